// CLinkStatus; see LinkStatus.h.
#include "sensorlink/link/LinkStatus.h"

#include <iterator>

namespace {

const wchar_t* const kErrorTexts[] = {
    L"",
    L"Hardware driver missing / error",
    L"Specified hardware is missing",
    L"Error opening hardware",
    L"No meter was found",
    L"Connection to meter was lost",
    L"Interface not supported",
    L"Internal program error",
    L"Com driver reported error",
    L"Unknown map and type pair",
    L"Unsuported device (unknown product code)",
    L"Could not load device definition file",
    L"Id number of device changed",
    L"Write protection violation",
};

// The order in which pending errors are shown. A missing device database (11) comes after the port
// and product-code errors: it stays raised until a database loads, and ahead of them it would hide
// every one of them for the whole run.
const int kReportOrder[] = {7, 6, 2, 1, 8, 3, 10, 11, 9, 4, 13, 12, 5};
// Cleared when a new connection is asked for; 11 (the database) stays until a database loads.
const int kConnectList[] = {7, 6, 2, 1, 8, 3, 10, 9, 4, 12, 5, 13};
// Cleared once a connection stands: what the search raised on the way no longer applies.
const int kConnectedList[] = {6, 2, 1, 8, 3, 10, 9, 4, 5};

} // namespace

CString CLinkStatus::GetErrorText(int code)
{
    if (code < 0 || code > kErrorCount)
        return L"Unknown error";
    return kErrorTexts[code];
}

void CLinkStatus::SetError(int code)
{
    if (code == 0 || code > kErrorCount)
        return;
    CSingleLock lock(&m_lock, TRUE);
    if (code > 0) {
        m_flags[code] = true;
        m_errorCheck = 1;
        return;
    }
    if (code == kClearConnectedList)
        ClearListLocked(kConnectedList, std::size(kConnectedList));
    else if (code == kClearConnectList || code == kClearConnectListAgain)
        ClearListLocked(kConnectList, std::size(kConnectList));
    m_errorCheck = -1;
}

void CLinkStatus::ClearError(int code)
{
    if (code <= 0 || code > kErrorCount)
        return;
    CSingleLock lock(&m_lock, TRUE);
    m_flags[code] = false;
    m_errorCheck = -1;
}

int CLinkStatus::GetPendingError(bool connecting)
{
    CSingleLock lock(&m_lock, TRUE);
    if (connecting || m_errorCheck == 0)
        return 0;
    for (int code : kReportOrder) {
        if (m_flags[code])
            return code;
    }
    m_errorCheck = 0;
    return 0;
}

bool CLinkStatus::IsErrorSet(int code)
{
    CSingleLock lock(&m_lock, TRUE);
    return code > 0 && code <= kErrorCount && m_flags[code];
}

void CLinkStatus::SetUnknownDeviceText(int key, const CString& text)
{
    CSingleLock lock(&m_lock, TRUE);
    m_unknownDeviceTexts[key] = text;
}

CString CLinkStatus::GetUnknownDeviceText(int key)
{
    CSingleLock lock(&m_lock, TRUE);
    const auto found = m_unknownDeviceTexts.find(key);
    return found == m_unknownDeviceTexts.end() ? CString() : found->second + L" ?";
}

bool CLinkStatus::HasUnknownDeviceTexts()
{
    CSingleLock lock(&m_lock, TRUE);
    return !m_unknownDeviceTexts.empty();
}

void CLinkStatus::ClearUnknownDeviceTexts()
{
    CSingleLock lock(&m_lock, TRUE);
    m_unknownDeviceTexts.clear();
}

void CLinkStatus::ClearListLocked(const int* codes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        m_flags[codes[i]] = false;
}
