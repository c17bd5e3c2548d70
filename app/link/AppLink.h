// The link operations the application's windows call, behind one interface: the main frame, its
// commands and the connection dialogs never call the Com* API directly, so tests run them against a
// link of their own. The installed link forwards to the connection worker and the update service.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxtempl.h"
#include <windows.h>

#include <cstdint>

#include "sensorlink/link/ComConnectionInfo.h"
#include "sensorlink/link/device_ComPort.h"

class CAppLink
{
public:
    virtual ~CAppLink() = default;

    // ---- Lifecycle ----
    // True when the installed database requires a newer program.
    virtual bool StartThread(HWND mainWindow) = 0;
    virtual void StopThread() = 0;
    virtual void CheckFatalError() = 0;

    // ---- Connection ----
    virtual void Connect(uint32_t interfaceMask, uint32_t addressMode, int32_t address, uint32_t options) = 0;
    virtual void Disconnect() = 0;
    virtual uint32_t GetSupportedInterfaces() = 0;
    virtual CString GetInterfaceName(uint32_t bit) = 0;
    virtual int SetComPort(int32_t port) = 0;
    virtual int SetBaudRate(int32_t baudRate) = 0;
    virtual int SetParity(uint8_t parity) = 0;
    virtual int SetOwnMeasPeriod(int32_t periodMs) = 0;
    virtual void RefreshPortList(CArray<device_ComPort>& ports) = 0;

    // ---- State ----
    // 0 connecting, 1 connected, 2 connected and busy, 3 retrying, 4 disconnected.
    virtual int GetLinkState() = 0;
    // 2 connected, 1 connecting, 0 idle.
    virtual int GetConnectionInfo() = 0;
    virtual int GetPendingError() = 0;
    virtual CString GetErrorText(int code) = 0;
    virtual void AckValuesMessage() = 0;
    // The connection state as GetConnectionInfo gives it, with the interface, address, synchronization
    // and period.
    virtual int GetConnectionDetails(ComConnectionInfo& info) = 0;
    // The COM port or cable the link uses, as text.
    virtual CString GetPortText() = 0;
    // What was read of a meter the database does not know (0 map version, 1 type id, 2 meter id), with
    // " ?" appended; empty when nothing was read.
    virtual CString GetUnknownDeviceText(int key) = 0;

    // ---- Update check ----
    virtual int StartDbUpdateCheck() = 0;
    // 2 finished, 3 failed, anything else still running or not started.
    virtual int GetDbUpdateState() = 0;
    virtual bool GetDbVersions(CString& installed, CString& downloaded) = 0;
    virtual bool GetProgramVersions(CString& program, CString& server) = 0;
    virtual bool InstallDownloadedDb() = 0;
};

// The link the application uses.
CAppLink& GetAppLink();
// Installs a link and returns the one it replaces; null restores the connection worker's link.
CAppLink* SetAppLink(CAppLink* link);
