// CWin32HidBridge. Sections: search, capabilities, report transfers.
#include "sensorlink/protocols/Win32HidBridge.h"

#include "sensorlink/protocols/HidBridgeSearch.h"

#include <setupapi.h>
// mingw's HID headers declare the functions without C linkage.
extern "C" {
#include <hidsdi.h>
}

#include <vector>

namespace {

// Owns a device information set of the set-up API.
class CDeviceInfoSet
{
public:
    explicit CDeviceInfoSet(HDEVINFO set) : m_set(set) {}
    ~CDeviceInfoSet()
    {
        if (m_set != INVALID_HANDLE_VALUE)
            SetupDiDestroyDeviceInfoList(m_set);
    }
    // A copy would destroy the same set a second time.
    CDeviceInfoSet(const CDeviceInfoSet&) = delete;
    CDeviceInfoSet& operator=(const CDeviceInfoSet&) = delete;
    HDEVINFO Get() const { return m_set; }

private:
    HDEVINFO m_set;
};

// The device path of one enumerated interface; empty when the details cannot be read.
std::wstring InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interfaceData)
{
    DWORD size = 0;
    // This call passes no buffer and is expected to fail; it is made for the size it reports. The
    // size stays 0 when even that cannot be told, which the next check catches.
    SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
        return {};
    std::vector<BYTE> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // The API wants the size of the fixed structure here, not that of the whole buffer with the
    // path behind it.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, detail, size, nullptr, nullptr))
        return {};
    return detail->DevicePath;
}

} // namespace

// ---- Search ----

std::unique_ptr<CHidBridge> CWin32HidBridge::Find(USHORT vendorId, USHORT productId)
{
    // Lists the present HID interfaces and lets FindFirstBridge open them in turn. The device set
    // must outlive the search, because nextPath enumerates it lazily, one path per call.
    GUID hidClass;
    HidD_GetHidGuid(&hidClass);
    const CDeviceInfoSet devices(
        SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (devices.Get() == INVALID_HANDLE_VALUE)
        return nullptr;
    // Kept outside the lambda, so each call goes on after the interface the last one returned
    // instead of starting over.
    DWORD index = 0;
    const auto nextPath = [&](std::wstring& path) {
        SP_DEVICE_INTERFACE_DATA interfaceData{};
        interfaceData.cbSize = sizeof(interfaceData);
        while (SetupDiEnumDeviceInterfaces(devices.Get(), nullptr, &hidClass, index++, &interfaceData)) {
            path = InterfacePath(devices.Get(), interfaceData);
            // An interface whose path cannot be read is passed over; only a failed enumeration
            // call ends the search.
            if (!path.empty())
                return true;
        }
        return false;
    };
    return FindFirstBridge<CWin32HidBridge>(
        nextPath, [&](const std::wstring& path) { return OpenIfMatching(path.c_str(), vendorId, productId); },
        [](CWin32HidBridge& bridge) { return bridge.ReadCapabilities(); });
}

// Opens the device at path and keeps it if its vendor and product ids both match. Null means it
// could not be opened, is another device or got no event, and the search then moves on to the next
// path.
std::unique_ptr<CWin32HidBridge> CWin32HidBridge::OpenIfMatching(const wchar_t* path, USHORT vendorId,
                                                                 USHORT productId)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Overlapped mode is what lets Complete give up on a transfer after a time limit; without it
    // ReadFile would block until a report came.
    const HANDLE device = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inheritable, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return nullptr;
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof(attributes);
    if (!HidD_GetAttributes(device, &attributes) || attributes.VendorID != vendorId ||
        attributes.ProductID != productId) {
        CloseHandle(device);
        return nullptr;
    }
    // Manual reset, starting signalled: every transfer resets it after its wait.
    const HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    if (!event) {
        CloseHandle(device);
        return nullptr;
    }
    // From here the bridge owns both handles and its destructor closes them. The earlier exits
    // have no bridge yet, so they close the device themselves.
    std::unique_ptr<CWin32HidBridge> bridge(new CWin32HidBridge(device, event));
    // GetOverlappedResult and the wait in Complete depend on this: the system signals the event in
    // the structure when a transfer ends.
    bridge->m_overlapped.hEvent = event;
    return bridge;
}

CWin32HidBridge::~CWin32HidBridge()
{
    CloseHandle(m_event);
    CloseHandle(m_device);
}

// ---- Capabilities ----

bool CWin32HidBridge::ReadCapabilities()
{
    // Fills in the report lengths. ReadReport sizes its buffer by the input length, so this must
    // succeed before the bridge is handed out, which the search ensures.
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!HidD_GetPreparsedData(m_device, &preparsed))
        return false;
    HIDP_CAPS capabilities{};
    const bool read = HidP_GetCaps(preparsed, &capabilities) == HIDP_STATUS_SUCCESS;
    // Freed before the result is looked at, so the failure path releases it as well.
    HidD_FreePreparsedData(preparsed);
    if (!read)
        return false;
    m_inputLength = capabilities.InputReportByteLength;
    m_outputLength = capabilities.OutputReportByteLength;
    return true;
}

// ---- Report transfers ----

CHidBridge::Result CWin32HidBridge::Complete(DWORD waitMs, DWORD& transferred)
{
    transferred = 0;
    const DWORD waited = WaitForSingleObject(m_event, waitMs);
    ResetEvent(m_event);
    // Anything but a signalled event leaves the transfer pending, so it is cancelled. Only a real
    // time-out is reported as TimedOut; a failed wait counts as Failed.
    if (waited != WAIT_OBJECT_0) {
        CancelIo(m_device);
        return waited == WAIT_TIMEOUT ? Result::TimedOut : Result::Failed;
    }
    // FALSE means no further waiting, as the event has already told that the transfer is over. A
    // transfer that ended with an error shows up here.
    if (!GetOverlappedResult(m_device, &m_overlapped, &transferred, FALSE))
        return Result::Failed;
    return Result::Done;
}

CHidBridge::Result CWin32HidBridge::WriteReport(const std::vector<BYTE>& report, DWORD waitMs)
{
    m_overlapped.Offset = 0;
    m_overlapped.OffsetHigh = 0;
    // With overlapped transfers a false return and ERROR_IO_PENDING mean the write is under way.
    // An immediate success goes through Complete as well.
    if (!WriteFile(m_device, report.data(), static_cast<DWORD>(report.size()), nullptr, &m_overlapped) &&
        GetLastError() != ERROR_IO_PENDING)
        return Result::Failed;
    DWORD written = 0;
    return Complete(waitMs, written);
}

CHidBridge::Result CWin32HidBridge::ReadReport(std::vector<BYTE>& report, DWORD waitMs)
{
    // The buffer gets its full size before the read starts, since the system writes into it while
    // the transfer is pending.
    report.assign(m_inputLength, 0);
    m_overlapped.Offset = 0;
    m_overlapped.OffsetHigh = 0;
    if (!ReadFile(m_device, report.data(), m_inputLength, nullptr, &m_overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        report.clear();
        return Result::Failed;
    }
    DWORD received = 0;
    const Result result = Complete(waitMs, received);
    // Cut to the bytes that came: with an input length of 65 and 10 transferred, the report holds
    // 10. After a time-out or failure it is empty, so zero filling is not taken for data.
    report.resize(result == Result::Done ? received : 0);
    return result;
}
