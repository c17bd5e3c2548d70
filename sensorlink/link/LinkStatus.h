// CLinkStatus: the link's error flags, the error-check flag and the identification texts of a meter
// the database does not know, all under the status lock. The worker, the bus interfaces and the
// database loader raise errors here; the main frame's timer reads the pending one.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxmt.h"

#include <array>
#include <map>

// The link error codes; each has a text (ComGetErrorText) and a flag that stays set until cleared.
enum ComErrorCode : int
{
    kComErrorNone = 0,
    kComErrorDriver = 1,
    kComErrorHardwareMissing = 2,
    kComErrorOpeningHardware = 3,
    kComErrorNoMeter = 4,
    kComErrorConnectionLost = 5,
    kComErrorInterfaceNotSupported = 6,
    kComErrorInternal = 7,
    kComErrorComDriver = 8,
    kComErrorUnknownMapType = 9,
    kComErrorUnknownProductCode = 10,
    kComErrorDeviceDefinition = 11,
    kComErrorIdChanged = 12,
    kComErrorWriteProtection = 13,
};

// Negative arguments of SetError: the lists of flags they clear.
enum LinkErrorClear : int
{
    kClearConnectList = -1,
    kClearConnectListAgain = -2,
    kClearConnectedList = -3,
};

class CLinkStatus
{
public:
    static constexpr int kErrorCount = 13;

    CLinkStatus() = default;
    CLinkStatus(const CLinkStatus&) = delete;
    CLinkStatus& operator=(const CLinkStatus&) = delete;

    static CString GetErrorText(int code);

    // 1..13 raises the code; -1 and -2 clear the connect list, -3 the connected list, any negative
    // code re-arms the error check; 0 and 14 and above do nothing.
    void SetError(int code);
    // Lowers one raised code (1..13) and re-arms the error check.
    void ClearError(int code);
    // The first raised code in display order; 0 while connecting (the caller says so) or once a
    // check found nothing and no error was raised or cleared since.
    int GetPendingError(bool connecting);
    bool IsErrorSet(int code);

    void SetUnknownDeviceText(int key, const CString& text);
    // The stored text followed by " ?", empty when there is none.
    CString GetUnknownDeviceText(int key);
    bool HasUnknownDeviceTexts();
    void ClearUnknownDeviceTexts();

    // Held by callers that must raise or clear under one acquisition with other work.
    CSemaphore& GetLock() { return m_lock; }

private:
    void ClearListLocked(const int* codes, size_t count);

    CSemaphore m_lock{1, 1};
    std::array<bool, kErrorCount + 1> m_flags{};
    // -1 re-armed, 1 an error was raised, 0 a check found nothing pending.
    int m_errorCheck = -1;
    std::map<int, CString> m_unknownDeviceTexts;
};
