/*
 * Routes the calls of the application's windows to one replaceable link object. GetAppLink hands
 * out whatever g_link points to, at first the worker link, whose methods pass straight on to
 * global functions. SetAppLink swaps the pointer without taking ownership, so a link set there
 * must outlive its use, and a reference fetched earlier keeps naming the old link.
 */
#include "app/link/AppLink.h"

#include "sensorlink/link/ComApi.h"

namespace {

class CWorkerAppLink : public CAppLink
{
public:
    bool StartThread(HWND mainWindow) override { return ComStartThread(mainWindow); }
    void StopThread() override { ComStopThread(); }
    void CheckFatalError() override { ComCheckFatalError(); }

    void Connect(uint32_t interfaceMask, uint32_t addressMode, int32_t address, uint32_t options) override
    {
        ComConnect(interfaceMask, addressMode, address, options);
    }
    void Disconnect() override { ComDisconnect(); }
    uint32_t GetSupportedInterfaces() override { return ComGetSupportedInterfaces(); }
    CString GetInterfaceName(uint32_t bit) override { return ComGetInterfaceName(bit); }
    int SetComPort(int32_t port) override { return ComSetComPort(port); }
    int SetBaudRate(int32_t baudRate) override { return ComSetBaudRate(baudRate); }
    int SetParity(uint8_t parity) override { return ComSetParity(parity); }
    int SetOwnMeasPeriod(int32_t periodMs) override { return ComSetOwnMeasPeriod(periodMs); }
    void RefreshPortList(CArray<device_ComPort>& ports) override { ComRefreshPortList(ports); }

    int GetLinkState() override { return ComGetLinkState(); }
    // Null asks for the state alone; GetConnectionDetails makes the same call with a structure to
    // fill.
    int GetConnectionInfo() override { return ComGetConnectionInfo(nullptr); }
    int GetPendingError() override { return ComGetPendingError(); }
    CString GetErrorText(int code) override { return ComGetErrorText(code); }
    void AckValuesMessage() override { ComAckValuesMessage(); }
    int GetConnectionDetails(ComConnectionInfo& info) override { return ComGetConnectionInfo(&info); }
    CString GetPortText() override { return ComGetPortText(); }
    CString GetUnknownDeviceText(int key) override { return ComGetUnknownDeviceText(key); }

    // The leading :: picks the global function; without it the method would call itself without
    // end.
    int StartDbUpdateCheck() override { return ::StartDbUpdateCheck(); }
    int GetDbUpdateState() override { return ::GetDbUpdateState(); }
    bool GetDbVersions(CString& installed, CString& downloaded) override
    {
        return ::GetDbVersions(&installed, &downloaded);
    }
    bool GetProgramVersions(CString& program, CString& server) override
    {
        return ::GetProgramVersions(&program, &server);
    }
    bool InstallDownloadedDb() override { return ::InstallDownloadedDb(); }
};

CWorkerAppLink g_workerLink;
CAppLink* g_link = &g_workerLink;

} // namespace

CAppLink& GetAppLink()
{
    return *g_link;
}

CAppLink* SetAppLink(CAppLink* link)
{
    CAppLink* previous = g_link;
    // Null falls back to the worker link, so g_link is never null and GetAppLink can dereference
    // it unchecked. Passing the returned pointer to a later call puts the earlier link back.
    g_link = link != nullptr ? link : &g_workerLink;
    return previous;
}
