// The Com* API over the process-wide link; see ComApi.h.
#include "sensorlink/link/ComApi.h"

namespace {

// Ties one interface bit to its display name and to whether a serial port has to be chosen for it.
struct InterfaceName
{
    uint32_t bit;
    const wchar_t* name;
    bool usesComPort;
};

// Each row must hold exactly one bit, because the lookup compares it with a single isolated bit; a
// row combining two would not be found.
const InterfaceName kInterfaceNames[] = {
    {1, L"I2C", false},
    {2, L"ModBus", true},
    {4, L"QJ-Bus", true},
};

// Looks up the lowest set bit, so a mask of several interfaces resolves to one row. Null comes
// back when no row has that bit.
const InterfaceName* FindInterface(uint32_t mask)
{
    // Adding 1 to the complement gives the two's complement negative, and the AND keeps the lowest
    // set bit: 6 (binary 110) yields 2, ModBus. A mask of 0 yields 0, which matches no row.
    const uint32_t lowest = mask & (~mask + 1);
    for (const InterfaceName& entry : kInterfaceNames) {
        if (entry.bit == lowest)
            return &entry;
    }
    return nullptr;
}

} // namespace

// Like the other calls that go through TheLink(), this acts on the one process-wide link, so its
// effects are seen by all callers.
bool ComStartThread(HWND mainWindow)
{
    return TheLink().ComStartThread(mainWindow);
}

void ComStopThread()
{
    TheLink().ComStopThread();
}

void ComCheckFatalError()
{
    TheLink().ComCheckFatalError();
}

void ComConnect(uint32_t interfaceMask, uint32_t addressMode, int32_t address, uint32_t option)
{
    TheLink().ComConnect(interfaceMask, addressMode, address, option);
}

void ComDisconnect()
{
    TheLink().ComDisconnect();
}

// Read from a class constant, so it needs no running link. The names come from the separate table
// above, which needs a row for each new interface bit.
uint32_t ComGetSupportedInterfaces()
{
    return CLink::kSupportedInterfaces;
}

// An unknown or zero mask gives an empty string, not an error.
CString ComGetInterfaceName(uint32_t mask)
{
    const InterfaceName* entry = FindInterface(mask);
    return entry != nullptr ? CString(entry->name) : CString();
}

// False means either no serial port or no known interface. For a mask of 3 the answer is that of
// I2C, false, although ModBus is also in the mask.
bool ComInterfaceUsesComPort(uint32_t mask)
{
    const InterfaceName* entry = FindInterface(mask);
    return entry != nullptr && entry->usesComPort;
}

int ComSetComPort(int32_t port)
{
    return TheLink().ComSetComPort(port);
}

int ComSetBaudRate(int32_t baudRate)
{
    return TheLink().ComSetBaudRate(baudRate);
}

int ComSetParity(uint8_t parity)
{
    return TheLink().ComSetParity(parity);
}

int ComSetOwnMeasPeriod(int32_t periodMs)
{
    return TheLink().ComSetOwnMeasPeriod(periodMs);
}

int ComGetLinkState()
{
    return TheLink().ComGetLinkState();
}

int ComGetConnectionInfo(ComConnectionInfo* info)
{
    return TheLink().ComGetConnectionInfo(info);
}

int ComGetPendingError()
{
    return TheLink().ComGetPendingError();
}

// Depends on the code alone and not on the link's state, so the text of a code can be had whether
// or not that error is pending.
CString ComGetErrorText(int code)
{
    return CLinkStatus::GetErrorText(code);
}

void ComSetError(int code)
{
    TheLink().ComSetError(code);
}

// Codes outside 0 to 3, negative ones included, fall through to "Unknown", so a caller always gets
// a displayable text.
CString ComGetLockStateText(int code)
{
    switch (code) {
    case 0:
        return L"Not connected";
    case 1:
        return L"Not suported";
    case 2:
        return L"Not locked";
    case 3:
        return L"Locked";
    default:
        return L"Unknown";
    }
}

void ComSetUnknownDeviceText(int key, const CString& text)
{
    TheLink().ComSetUnknownDeviceText(key, text);
}

CString ComGetUnknownDeviceText(int key)
{
    return TheLink().ComGetUnknownDeviceText(key);
}

void ComRequestRefresh()
{
    TheLink().ComRequestRefresh();
}

void ComAckValuesMessage()
{
    TheLink().ComAckValuesMessage();
}

void ComRefreshPortList(CArray<device_ComPort>& ports)
{
    TheLink().ComRefreshPortList(ports);
}

CString ComGetPortText()
{
    return TheLink().ComGetPortText();
}

// Success is the return value and the data comes through the reference, so test the result before
// using value.
bool ComReadValue(const CString& name, CMeasData& value)
{
    return TheLink().ComReadValue(name, value);
}

void ComGetDisplayValues(std::vector<CMeasData>& values)
{
    TheLink().ComGetDisplayValues(values);
}

void ComGetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop)
{
    TheLink().ComGetDisplayValuesByProp(values, prop);
}

bool ComWriteValue(const CString& name, double x, double y, double z)
{
    return TheLink().ComWriteValue(name, x, y, z);
}

std::vector<CString> ComTakeDroppedWrites()
{
    return TheLink().ComTakeDroppedWrites();
}

bool ComWriteVariableInt(const CString& name, int32_t value)
{
    return TheLink().ComWriteVariableInt(name, value);
}

// Takes the same arguments as ComWriteValue but answers with a CWriteRefusal, which can carry more
// than the plain bool of the write.
CWriteRefusal ComCheckWriteValue(const CString& name, double x, double y, double z)
{
    return TheLink().ComCheckWriteValue(name, x, y, z);
}

CWriteRefusal ComCheckWriteVariableInt(const CString& name, int32_t value)
{
    return TheLink().ComCheckWriteVariableInt(name, value);
}

// The integer comes back with no separate success flag, unlike ComReadValue, so the signature
// alone does not tell a failed read from a real value.
int32_t ComReadVariableInt(const CString& name)
{
    return TheLink().ComReadVariableInt(name);
}

std::vector<BYTE> ComReadVariableBytes(const CString& name)
{
    return TheLink().ComReadVariableBytes(name);
}

CString ComReadVariableText(const CString& name)
{
    return TheLink().ComReadVariableText(name);
}

bool ComHasVariable(const CString& name)
{
    return TheLink().ComHasVariable(name);
}

bool ComIsIntegerVariable(const CString& name)
{
    return TheLink().ComIsIntegerVariable(name);
}

// Two answers that must not be confused: the return value is the call's result, while the
// variable's own setting arrives in writable.
bool ComGetVariableWritable(const CString& name, BYTE& writable)
{
    return TheLink().ComGetVariableWritable(name, writable);
}

// Looks up by the address of a value, not by name, so the pointer must be the original one and not
// that of a copied double.
CVariable* ComFindArrayVariable(const double* valueAddress)
{
    return TheLink().ComFindArrayVariable(valueAddress);
}

// Fills two separate containers in one call, so values and sample times are handed over together.
void ComTakeValueHistory(std::map<CString, std::vector<float>>& history, std::vector<uint32_t>& sampleTimes)
{
    TheLink().ComTakeValueHistory(history, sampleTimes);
}

void ComRequestExtraRead(const CRange& request)
{
    TheLink().ComRequestExtraRead(request);
}

bool ComIsExtraReadComplete()
{
    return TheLink().ComIsExtraReadComplete();
}

bool ComIsExtraReadIdle()
{
    return TheLink().ComIsExtraReadIdle();
}

// Completion is asked separately through ComIsExtraReadComplete, as the returned range carries no
// status of its own here.
CRange ComTakeExtraReadData()
{
    return TheLink().ComTakeExtraReadData();
}
