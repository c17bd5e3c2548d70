// A link for the application's window tests: answers with scripted states and records what the
// windows asked of it.
#pragma once

#include "app/link/AppLink.h"

#include <vector>

// Replaces the real link with plain fields that a test sets before it acts and reads afterwards.
// Calls coming from the windows either raise a counter, overwrite the last value set or, for
// Connect, append a record, so repeated connects keep their order and arguments. Queries hand back
// the scripted fields without deriving a state from earlier calls: after Connect, GetLinkState
// still returns what the test put there. No method here resets anything, so counts add up over the
// object's life.
struct ConnectCall
{
    uint32_t interfaceMask;
    uint32_t addressMode;
    int32_t address;
    uint32_t options;
};

class CFakeAppLink : public CAppLink
{
public:
    // No thread is started; the call is counted and the window kept, and the result is the flag
    // the test set beforehand.
    bool StartThread(HWND mainWindow) override
    {
        m_mainWindow = mainWindow;
        ++m_starts;
        return m_newerProgramRequired;
    }
    void StopThread() override { ++m_stops; }
    void CheckFatalError() override { ++m_fatalChecks; }

    void Connect(uint32_t interfaceMask, uint32_t addressMode, int32_t address, uint32_t options) override
    {
        m_connects.push_back({interfaceMask, addressMode, address, options});
    }
    void Disconnect() override { ++m_disconnects; }
    // 7 is 1 + 2 + 4, the three bits GetInterfaceName has names for.
    uint32_t GetSupportedInterfaces() override { return 7; }
    CString GetInterfaceName(uint32_t bit) override
    {
        return bit == 1 ? L"I2C" : bit == 2 ? L"ModBus" : bit == 4 ? L"QJ-Bus" : L"";
    }
    int SetComPort(int32_t port) override
    {
        m_comPort = port;
        return 0;
    }
    int SetBaudRate(int32_t baudRate) override
    {
        m_baudRate = baudRate;
        return 0;
    }
    int SetParity(uint8_t parity) override
    {
        m_parity = parity;
        return 0;
    }
    int SetOwnMeasPeriod(int32_t periodMs) override
    {
        m_periodMs = periodMs;
        return 0;
    }
    void RefreshPortList(CArray<device_ComPort>& ports) override
    {
        // Emptied first, so a second refresh replaces the list instead of doubling it.
        ports.RemoveAll();
        for (const device_ComPort& port : m_ports)
            ports.Add(port);
    }

    int GetLinkState() override { return m_linkState; }
    int GetConnectionInfo() override { return m_connectionInfo; }
    int GetPendingError() override { return m_pendingError; }
    // Code 0 gives an empty text even when m_errorText is set; otherwise code 12 reads "error text
    // 12" unless m_errorText overrides it.
    CString GetErrorText(int code) override
    {
        CString text;
        if (code != 0 && !m_errorText.IsEmpty())
            text = m_errorText;
        else if (code != 0)
            text.Format(L"error text %d", code);
        return text;
    }
    void AckValuesMessage() override { ++m_acks; }
    int GetConnectionDetails(ComConnectionInfo& info) override
    {
        info = m_connectionDetails;
        return m_connectionInfo;
    }
    CString GetPortText() override { return m_portText; }
    CString GetUnknownDeviceText(int key) override
    {
        // The range test comes first and guards the array: key 3 or -1 gives an empty text, as
        // does an empty slot, while "X" in slot 0 gives "X ?".
        return key >= 0 && key < 3 && !m_unknownDevice[key].IsEmpty() ? m_unknownDevice[key] + L" ?" : CString();
    }

    int StartDbUpdateCheck() override
    {
        ++m_updateChecks;
        return 0;
    }
    int GetDbUpdateState() override { return m_updateState; }
    bool GetDbVersions(CString& installed, CString& downloaded) override
    {
        installed = L"1.0";
        downloaded = L"1.1";
        return m_newerDatabase;
    }
    bool GetProgramVersions(CString& program, CString& server) override
    {
        program = L"1.0.0.0";
        server = L"1.0.0.0";
        return false;
    }
    bool InstallDownloadedDb() override { return m_installSucceeds; }

    HWND m_mainWindow = nullptr;
    int m_starts = 0;
    int m_stops = 0;
    int m_fatalChecks = 0;
    bool m_newerProgramRequired = false;
    bool m_installSucceeds = false;
    std::vector<ConnectCall> m_connects;
    int m_disconnects = 0;
    int32_t m_comPort = 0;
    int32_t m_baudRate = 0;
    // Starts at a value other than 0, so a recorded parity of 0 proves that SetParity was called.
    uint8_t m_parity = 0xFF;
    int32_t m_periodMs = -1;
    std::vector<device_ComPort> m_ports;
    int m_linkState = 4;
    int m_connectionInfo = 0;
    int m_pendingError = 0;
    // When set, the text of every error code.
    CString m_errorText;
    ComConnectionInfo m_connectionDetails;
    CString m_portText = L"COM3";
    CString m_unknownDevice[3];
    int m_acks = 0;
    int m_updateChecks = 0;
    int m_updateState = 0;
    bool m_newerDatabase = false;
};
