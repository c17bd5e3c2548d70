// COM-port enumeration; see ComPortEnum.h. The set-up API is reached through GetProcAddress so
// the program starts on systems whose set-up library lacks a function.
#include "sensorlink/link/ComPortEnum.h"

#include "sensorlink/LinkUtil.h"

#include <windows.h>
#include <setupapi.h>

namespace {

// Finds the PC's COM ports in two independent ways that both append to the caller's vectors.
// EnumComPortsSetupApi loads the set-up library through CSetupApi, walks the present devices of
// the COM-port class, and takes the number from each device's "PortName" and the text from its
// description. EnumComPortsProbe needs no such library: it tries to open each port number and
// judges by the error whether the port exists. The two text helpers do the strict parsing of port
// names.
constexpr int kLastProbedPort = 255;
constexpr DWORD kRegistryBufferBytes = 512;

// The device-interface class of COM ports.
const GUID kComPortInterfaceClass = {
    0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};

using OpenDevRegKeyFn = HKEY(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, DWORD, DWORD, REGSAM);
using GetClassDevsFn = HDEVINFO(WINAPI*)(const GUID*, PCWSTR, HWND, DWORD);
using GetRegistryPropertyFn = BOOL(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD, PDWORD);
using DestroyInfoListFn = BOOL(WINAPI*)(HDEVINFO);
using EnumDeviceInfoFn = BOOL(WINAPI*)(HDEVINFO, DWORD, PSP_DEVINFO_DATA);

// The set-up library for one enumeration; unloaded when it goes out of scope.
class CSetupApi
{
public:
    // A failed load leaves the module null, which Resolve reports and the destructor skips.
    CSetupApi() : m_module(LoadLibraryW(L"SETUPAPI.DLL")) {}
    ~CSetupApi()
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    // A copy would free the same module a second time.
    CSetupApi(const CSetupApi&) = delete;
    CSetupApi& operator=(const CSetupApi&) = delete;

    // False (last error set) when the library or a function is missing.
    bool Resolve()
    {
        // The last error is still the one LoadLibraryW set.
        if (m_module == nullptr)
            return false;
        openDevRegKey = reinterpret_cast<OpenDevRegKeyFn>(GetProcAddress(m_module, "SetupDiOpenDevRegKey"));
        getClassDevs = reinterpret_cast<GetClassDevsFn>(GetProcAddress(m_module, "SetupDiGetClassDevsW"));
        getRegistryProperty = reinterpret_cast<GetRegistryPropertyFn>(
            GetProcAddress(m_module, "SetupDiGetDeviceRegistryPropertyW"));
        destroyInfoList =
            reinterpret_cast<DestroyInfoListFn>(GetProcAddress(m_module, "SetupDiDestroyDeviceInfoList"));
        enumDeviceInfo =
            reinterpret_cast<EnumDeviceInfoFn>(GetProcAddress(m_module, "SetupDiEnumDeviceInfo"));
        if (openDevRegKey && getClassDevs && getRegistryProperty && destroyInfoList && enumDeviceInfo)
            return true;
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return false;
    }

    // Null until Resolve succeeds, and valid only while this object keeps the library loaded.
    OpenDevRegKeyFn openDevRegKey = nullptr;
    GetClassDevsFn getClassDevs = nullptr;
    GetRegistryPropertyFn getRegistryProperty = nullptr;
    DestroyInfoListFn destroyInfoList = nullptr;
    EnumDeviceInfoFn enumDeviceInfo = nullptr;

private:
    HMODULE m_module;
};

// "PortName" from the device's hardware key; empty when the key or a string value is missing.
CString ReadPortName(CSetupApi& api, HDEVINFO set, SP_DEVINFO_DATA& device)
{
    // The set-up API reports failure here with INVALID_HANDLE_VALUE rather than null, so both are
    // tested.
    const HKEY key = api.openDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_QUERY_VALUE);
    if (key == INVALID_HANDLE_VALUE || key == nullptr)
        return CString();
    // Zeroed and one character longer than the 512 bytes offered to the query, so a registry
    // string stored without its terminator still ends.
    wchar_t buffer[kRegistryBufferBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kRegistryBufferBytes;
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    // Closed before the result is looked at, so the early return below does not leak the key. A
    // value longer than the buffer fails the query and gives an empty name.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return CString();
    return CString(buffer);
}

CString ReadDescription(CSetupApi& api, HDEVINFO set, SP_DEVINFO_DATA& device)
{
    wchar_t buffer[kRegistryBufferBytes / sizeof(wchar_t) + 1] = {};
    DWORD type = 0;
    // The size passed leaves out the spare last character, which stays zero and ends the text.
    if (!api.getRegistryProperty(set, &device, SPDRP_DEVICEDESC, &type, reinterpret_cast<BYTE*>(buffer),
                                 kRegistryBufferBytes, nullptr) ||
        type != REG_SZ)
        return CString();
    return CString(buffer);
}

} // namespace

// Signs, spaces and letters all fail the test, and so does empty text.
bool IsDecimalText(const CString& text, bool allowColons)
{
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (!(c >= L'0' && c <= L'9') && !(allowColons && c == L':'))
            return false;
    }
    return true;
}

bool ParseComPortName(const CString& portName, int& port)
{
    if (portName.GetLength() <= 3 || portName.Left(3).CompareNoCase(L"COM") != 0)
        return false;
    // The digits are checked first because _wtoi stops quietly at the first other character:
    // "COM3x" would pass as 3. "com12" gives 12; on failure the port is left unchanged.
    const CString digits = portName.Mid(3);
    if (!IsDecimalText(digits, false))
        return false;
    port = _wtoi(digits);
    return true;
}

bool EnumComPortsSetupApi(std::vector<int>& ports, std::vector<CString>& descriptions)
{
    CSetupApi api;
    if (!api.Resolve())
        return false;
    const HDEVINFO set =
        api.getClassDevs(&kComPortInterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return false;
    SP_DEVINFO_DATA device = {};
    // The set-up API rejects the structure unless its size is filled in.
    device.cbSize = sizeof(device);
    // The call returns false past the last device, which ends the loop.
    for (DWORD index = 0; api.enumDeviceInfo(set, index, &device); ++index) {
        int port = 0;
        // A device without a COM name (a printer port, a modem) contributes no description either,
        // so ports and descriptions stay paired.
        if (!ParseComPortName(ReadPortName(api, set, device), port))
            continue;
        ports.push_back(port);
        // A device without a readable description adds an empty string, which keeps both vectors
        // the same length.
        descriptions.push_back(ReadDescription(api, set, device));
    }
    api.destroyInfoList(set);
    // Also true when no port was found; a caller that needs ports must check the vector.
    return true;
}

bool EnumComPortsProbe(std::vector<int>& ports)
{
    for (int port = 1; port <= kLastProbedPort; ++port) {
        // The device prefix is needed from COM10 up; plain names work only for COM1 to COM9.
        const CString name = FormatString(L"\\\\.\\COM%d", port);
        const HANDLE handle =
            CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // The handle is closed at once, since an open one would keep other programs, and the link
        // itself, off the port.
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            ports.push_back(port);
            continue;
        }
        // A port held by another program still exists.
        switch (GetLastError()) {
        case ERROR_ACCESS_DENIED:
        case ERROR_GEN_FAILURE:
        case ERROR_SHARING_VIOLATION:
        case ERROR_SEM_TIMEOUT:
            ports.push_back(port);
            break;
        // Other errors, such as file not found, count as no such port.
        default:
            break;
        }
    }
    return true;
}
