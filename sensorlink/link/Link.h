// CLink: the sensor link as one object: the link lock and the status, the link settings, the
// COM-port list, the connection worker's mailbox and published state, the memory map of the last
// identified meter, and the values the poll hands over. Its operations are the Com* API that the
// user interface and the meter functions call (ComApi.h forwards them to TheLink()); the worker
// (CComWorker) and the poll (CComPoll) work on it from the worker thread.
//
// Locks: the link lock guards the mailbox, the map, the settings, the port list, the history and
// the extra read; the status lock (in CLinkStatus) the error flags and unknown-meter texts. Where
// both are held the link lock comes first. Values read without a lock are atomics.
#pragma once

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/Range.h"
#include "sensorlink/link/ComConnectionInfo.h"
#include "sensorlink/link/ComPortList.h"
#include "sensorlink/link/ComWorker.h"
#include "sensorlink/link/DeviceFactory.h"
#include "sensorlink/link/FtdiLibrary.h"
#include "sensorlink/link/LinkStatus.h"
#include "sensorlink/link/LinkStatusReport.h"

#include "framework/include/AfxWinThread.h"
#include "framework/include/afx.h"
#include "framework/include/afxmt.h"
#include "framework/include/afxtempl.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

// The meter-state message posted to the main window.
constexpr UINT kMeterStateMessage = 0x800A;
// Its check value: a message with any other is not the link's.
constexpr LPARAM kMeterStateCheck = 0x3217;
enum MeterStateEvent : WPARAM
{
    kEventConnected = 1,
    kEventLost = 2,
    kEventNewValues = 3,
    kEventUnknownMeter = 4,
    kEventRefresh = 5,
};

class CLink
{
public:
    // Worker commands.
    static constexpr int kCommandNone = 0;
    static constexpr int kCommandExit = 1;
    static constexpr int kCommandConnect = 2;
    static constexpr int kCommandDisconnect = 3;
    static constexpr uint32_t kSupportedInterfaces = 7;
    static constexpr uint32_t kLastAddressMode = 3;
    static constexpr DWORD kStopWaitMs = 4900;
    static constexpr const wchar_t* kFatalThreadCaption = L"Fatal error (com thread)";

    CLink();
    ~CLink();
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;

    // ---- Lifecycle ----
    bool ComStartThread(HWND window);
    void ComStopThread();
    void ComCheckFatalError();

    // ---- Connection control and settings ----
    void ComConnect(uint32_t interfaceMask, uint32_t addressMode, int32_t address, uint32_t option);
    void ComDisconnect();
    int ComSetComPort(int32_t port);
    int ComSetBaudRate(int32_t baudRate);
    int ComSetParity(uint8_t parity);
    int ComSetOwnMeasPeriod(int32_t periodMs);

    // ---- State and errors ----
    int ComGetLinkState();
    int ComGetConnectionInfo(ComConnectionInfo* info);
    int ComGetPendingError();
    void ComSetError(int code) { m_status.SetError(code); }
    void ComSetUnknownDeviceText(int key, const CString& text) { m_status.SetUnknownDeviceText(key, text); }
    CString ComGetUnknownDeviceText(int key) { return m_status.GetUnknownDeviceText(key); }
    void ComRequestRefresh();
    void ComAckValuesMessage() { m_eventOutstanding = false; }

    // ---- COM ports ----
    void ComRefreshPortList(CArray<device_ComPort>& ports);
    CString ComGetPortText();

    // ---- Memory map ----
    bool ComReadValue(const CString& name, CMeasData& value);
    void ComGetDisplayValues(std::vector<CMeasData>& values);
    void ComGetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop);
    // Writes only while connected: a write into the map a lost connection left behind would never
    // go out.
    bool ComWriteValue(const CString& name, double x, double y, double z);
    bool ComWriteVariableInt(const CString& name, int32_t value);
    std::vector<CString> ComTakeDroppedWrites();
    // The map's answer to the write without making it; kUnknown without a map.
    CWriteRefusal ComCheckWriteValue(const CString& name, double x, double y, double z);
    CWriteRefusal ComCheckWriteVariableInt(const CString& name, int32_t value);
    int32_t ComReadVariableInt(const CString& name);
    std::vector<BYTE> ComReadVariableBytes(const CString& name);
    CString ComReadVariableText(const CString& name);
    bool ComHasVariable(const CString& name);
    bool ComIsIntegerVariable(const CString& name);
    bool ComGetVariableWritable(const CString& name, BYTE& writable);
    // No lock: only the array expression functions call it, while the map's expression is being
    // evaluated under the caller's link lock.
    CVariable* ComFindArrayVariable(const double* valueAddress);

    // ---- Poll hand-over and extra reads ----
    void ComTakeValueHistory(std::map<CString, std::vector<float>>& history,
                             std::vector<uint32_t>& sampleTimes);
    void ComRequestExtraRead(const CRange& request);
    bool ComIsExtraReadComplete() const { return m_extraComplete; }
    bool ComIsExtraReadIdle();
    CRange ComTakeExtraReadData();

    // ---- Seams and parts ----
    void SetDeviceFactory(DeviceFactory factory) { m_deviceFactory = std::move(factory); }
    void SetPortSources(const CComPortSources& sources) { m_portSources = sources; }
    // What ComStartThread does besides loading and starting the thread: the window of the
    // meter-state message, and the port list may now be built. Tests that run the worker's passes
    // themselves start the link with this alone.
    void Prepare(HWND window);
    CLinkStatus& GetStatus() { return m_status; }
    CLinkStatusReport& GetStatusReport() { return m_report; }
    CComWorker& GetWorker() { return m_worker; }
    CString GetFatalText();
    // The worker thread's body, run on the calling thread: passes until the exit command (0), or
    // until an exception, whose text becomes the fatal text (1); then the object and map go.
    UINT RunWorker();

private:
    friend class CComWorker;
    friend class CComPoll;

    static UINT AFX_CDECL ComThreadProc(LPVOID parameter);
    // Marks the port of the maker's USB cable in the port list.
    void ComFindCablePort();
    // Posts an event of the meter-state message; false without a window or when the post failed.
    bool PostMeterState(WPARAM event);
    // Event 3 only while no event is outstanding.
    void PostNewValues();
    bool IsConnecting() const;

    CSemaphore m_linkLock{1, 1};
    CLinkStatus m_status;
    CLinkStatusReport m_report{m_status};

    // Settings (link lock, the own period atomic).
    int32_t m_comPort = CComPortList::kCablePort;
    int32_t m_baudRate = 0;
    uint8_t m_parity = 0;
    std::atomic<int32_t> m_ownMeasPeriod{0};

    // COM ports (link lock).
    CComPortList m_ports;
    CComPortSources m_portSources = SystemComPortSources();
    CFtdiLibrary m_ftdi;
    std::atomic<bool> m_started{false};

    // Mailbox and published worker state (link lock; the state also atomic for the status reads).
    int m_command = kCommandNone;
    bool m_connectRequest = false;
    bool m_refreshRequest = false;
    uint32_t m_connectMask = 0;
    uint32_t m_connectAddressMode = 0;
    int32_t m_connectAddress = 0;
    uint32_t m_connectOption = 0;
    std::atomic<int> m_state{0};
    std::atomic<int> m_deviceStatus{4};
    std::atomic<bool> m_running{false};
    std::unique_ptr<CDeviceMmAny> m_map;
    // Names of the writes the worker dropped with a connection, not yet taken.
    std::vector<CString> m_droppedWrites;
    CString m_fatalText;
    bool m_fatalShown = false;

    std::atomic<HWND> m_window{nullptr};
    std::atomic<bool> m_eventOutstanding{false};

    // Poll hand-over (link lock; the complete flag atomic).
    std::map<CString, std::vector<float>> m_history;
    std::vector<uint32_t> m_sampleTimes;
    CRange m_extraRequest;
    CRange m_extraData;
    std::atomic<bool> m_extraComplete{true};

    DeviceFactory m_deviceFactory = &CreateBusDevice;
    CWinThread* m_thread = nullptr;
    CComWorker m_worker{*this};
};

// The process-wide link.
CLink& TheLink();
