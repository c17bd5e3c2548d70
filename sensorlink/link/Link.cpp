// CLink. Sections: lifecycle, the worker thread, connection control and settings, state and
// errors, COM ports, memory map, poll hand-over and extra reads, messages.
#include "sensorlink/link/Link.h"

#include "sensorlink/ExeVersion.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/ShowMessageBox.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/link/DbUpdate.h"
#include "sensorlink/link/LinkFatal.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int kAccepted = 0;
// The setters hand this code (7) back as their result only; they raise no error flag for a refused
// value.
constexpr int kRefused = kComErrorInternal;
const int32_t kBaudRates[] = {9600, 19200, 38400, 57600, 115200};
constexpr uint8_t kLastParity = 2;

} // namespace

CLink::CLink() = default;

CLink::~CLink()
{
    // The link lives until the process ends; a worker still running then is stopped with it.
    if (m_thread != nullptr)
        ComStopThread();
}

// ---- Lifecycle ----

bool CLink::ComStartThread(HWND window)
{
    // Held to the end of the start, so a worker that asks for the link lock waits until the setup
    // here is complete.
    CSingleLock lock(&m_linkLock, TRUE);
    Prepare(window);
    m_ftdi.Load();
    InitExpressionFunctions();
    // Each load decides afresh whether the database is missing.
    m_status.ClearError(kComErrorDeviceDefinition);
    for (int code : LoadDeviceDb(CString()))
        m_status.SetError(code);
    // Installed before the worker exists, so that errors the bus interfaces report from its first
    // pass on reach the status.
    InstallLinkReport(&m_report);
    const bool newerProgramRequired =
        InitDbUpdate(GetDbVersion(), GetExeVersion(), GetDbRequiredProgramVersion());
    m_running = true;
    // Created suspended because auto-delete must be off before the thread can run: otherwise a
    // worker that ended early would delete its own object, and ComStopThread would wait on and
    // delete a dangling pointer.
    m_thread = AfxBeginThread(&CLink::ComThreadProc, this, THREAD_PRIORITY_ABOVE_NORMAL, 0, CREATE_SUSPENDED);
    if (m_thread == nullptr)
        ShowFatalErrorAndExit(kErrorCreatingThread, kFatalCaption);
    m_thread->m_bAutoDelete = FALSE;
    m_thread->ResumeThread();
    return newerProgramRequired;
}

void CLink::Prepare(HWND window)
{
    m_window = window;
    m_started = true;
}

// Asks the worker to exit, waits for it, and only then takes down what it may use. A worker that
// outlasts kStopWaitMs ends the process. Without a thread, as after Prepare alone or on a second
// call, the wait is skipped and the rest still runs.
void CLink::ComStopThread()
{
    {
        // The lock is given back before the wait: the worker needs it to store a fatal text, and
        // holding it here would keep the thread from ending.
        CSingleLock lock(&m_linkLock, TRUE);
        m_command = kCommandExit;
    }
    if (m_thread != nullptr && WaitForSingleObject(m_thread->m_hThread, kStopWaitMs) != WAIT_OBJECT_0)
        ShowFatalErrorAndExit(kErrorKillingThread, kFatalCaption);
    delete m_thread;
    m_thread = nullptr;
    StopDbUpdateThread();
    InstallLinkReport(nullptr);
    m_window = nullptr;
    m_ftdi.Unload();
    // From here on ComRefreshPortList copies the existing list but no longer rebuilds it.
    m_started = false;
}

void CLink::ComCheckFatalError()
{
    CString text;
    {
        CSingleLock lock(&m_linkLock, TRUE);
        if (m_fatalText.IsEmpty() || m_fatalShown)
            return;
        // Set under the lock before the box opens, so another call made while the box is up
        // returns at once instead of opening a second one.
        m_fatalShown = true;
        text = m_fatalText;
    }
    // Shown after the lock is released, so the open box does not block other users of the link.
    ShowFatalErrorAndExit(text, kFatalThreadCaption);
}

CString CLink::GetFatalText()
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_fatalText;
}

// ---- The worker thread ----

UINT AFX_CDECL CLink::ComThreadProc(LPVOID parameter)
{
    return static_cast<CLink*>(parameter)->RunWorker();
}

UINT CLink::RunWorker()
{
    m_running = true;
    UINT result = 0;
    CString fatal;
    try {
        while (m_worker.RunPass()) {
        }
    } catch (const CLinkError& error) {
        // The link's own texts and those thrown by the map and the sensor expressions.
        fatal = error.GetText();
    } catch (CException* exception) {
        // MFC exceptions are thrown as pointers, and the handler that ends them has to free them.
        exception->Delete();
        fatal = L"Unknown exception";
    } catch (...) {
        fatal = L"Unknown exception";
    }
    if (!fatal.IsEmpty()) {
        // The text is stored for ComCheckFatalError to show from its caller's thread; the lock is
        // released again before the cleanup below.
        CSingleLock lock(&m_linkLock, TRUE);
        m_fatalText = fatal;
        result = 1;
    }
    m_worker.Cleanup();
    m_running = false;
    return result;
}

// ---- Connection control and settings ----

void CLink::ComConnect(uint32_t interfaceMask, uint32_t addressMode, int32_t address, uint32_t option)
{
    // Old errors go first, so that one raised by the checks below survives for ComGetPendingError.
    m_status.SetError(kClearConnectList);
    m_status.ClearUnknownDeviceTexts();
    bool portsBuilt = false;
    {
        CSingleLock lock(&m_linkLock, TRUE);
        portsBuilt = m_ports.IsBuilt();
    }
    // The list is built outside the lock because ComRefreshPortList takes it itself. The lock is a
    // semaphore with a count of one, so a second acquisition by the same thread would wait
    // forever.
    if (!portsBuilt) {
        CArray<device_ComPort> discarded;
        ComRefreshPortList(discarded);
    }
    {
        CSingleLock lock(&m_linkLock, TRUE);
        // Any bit outside 7 refuses the whole request: 5 (I2C and QJ-Bus) passes, 9 does not
        // because of bit 8. A refusal leaves the earlier command and connection settings as they
        // were.
        if (interfaceMask & ~kSupportedInterfaces) {
            m_status.SetError(kComErrorInterfaceNotSupported);
            return;
        }
        if (addressMode > kLastAddressMode) {
            m_status.SetError(kComErrorInternal);
            return;
        }
        m_connectMask = interfaceMask;
        m_connectAddressMode = addressMode;
        m_connectAddress = address;
        m_connectOption = option;
        m_command = kCommandConnect;
        // Makes the state queries report "connecting" while the worker is still idle, so the
        // caller does not see a failure right after asking.
        m_connectRequest = true;
    }
}

void CLink::ComDisconnect()
{
    CSingleLock lock(&m_linkLock, TRUE);
    // There is one command slot, so this replaces a command still waiting in it.
    m_command = kCommandDisconnect;
    m_status.SetError(kClearConnectList);
}

int CLink::ComSetComPort(int32_t port)
{
    // The cable marker is let through before the range test; any other port must be 1 or higher.
    if (port != CComPortList::kCablePort && port <= 0)
        return kRefused;
    CSingleLock lock(&m_linkLock, TRUE);
    m_comPort = port;
    return kAccepted;
}

int CLink::ComSetBaudRate(int32_t baudRate)
{
    // Only the listed rates are taken: 19200 is stored, while 14400 is refused and the previous
    // rate stays.
    if (std::find(std::begin(kBaudRates), std::end(kBaudRates), baudRate) == std::end(kBaudRates))
        return kRefused;
    CSingleLock lock(&m_linkLock, TRUE);
    m_baudRate = baudRate;
    return kAccepted;
}

int CLink::ComSetParity(uint8_t parity)
{
    if (parity > kLastParity)
        return kRefused;
    CSingleLock lock(&m_linkLock, TRUE);
    m_parity = parity;
    return kAccepted;
}

int CLink::ComSetOwnMeasPeriod(int32_t periodMs)
{
    // Needs no link lock because the field is atomic; the value is stored without a range check.
    m_ownMeasPeriod = periodMs;
    return kAccepted;
}

// ---- State and errors ----

bool CLink::IsConnecting() const
{
    // Read once, so both comparisons judge the same state even if the worker moves on in between.
    // The test relies on the search states lying in one unbroken run of the enum, from
    // _NEXT_INTERFACE to _INITIAL_READ.
    const int state = m_state;
    return state >= CComWorker::_NEXT_INTERFACE && state <= CComWorker::_INITIAL_READ;
}

// Gives 0 while a connection is being sought or has just been requested, the device's own status
// once connected, and the failed status otherwise.
int CLink::ComGetLinkState()
{
    CSingleLock lock(&m_linkLock, TRUE);
    if (IsConnecting() || (m_state == CComWorker::_IDLE && m_connectRequest))
        return 0;
    if (m_state == CComWorker::_CONNECTED)
        return m_deviceStatus;
    return CDeviceIfAny::kStatusFailed;
}

// Returns 2 when connected, 1 while connecting or requested, and 0 otherwise. A null info asks for
// the state alone; with a result of 0 info is not written.
int CLink::ComGetConnectionInfo(ComConnectionInfo* info)
{
    CSingleLock lock(&m_linkLock, TRUE);
    const CComPoll& poll = m_worker.GetPoll();
    const bool connected = m_state == CComWorker::_CONNECTED;
    if (connected || IsConnecting()) {
        if (info != nullptr) {
            info->interfaceBit = m_worker.GetInterfaceBit();
            info->address = static_cast<int32_t>(m_worker.GetCurrentAddress());
            info->syncState = poll.GetSyncState();
            // The measured average counts only once the sync is locked and the average is not
            // zero. For example, a locked poll averaging 998 reports 998, while one averaging 0
            // reports the plain period.
            const bool averaged =
                poll.GetSyncState() == CComPoll::kSyncLocked && poll.GetAveragedPeriod() != 0;
            info->periodMs = static_cast<int32_t>(averaged ? poll.GetAveragedPeriod() : poll.GetPeriod());
        }
        return connected ? 2 : 1;
    }
    if (m_state == CComWorker::_IDLE && m_connectRequest) {
        if (info != nullptr)
            *info = ComConnectionInfo();
        return 1;
    }
    return 0;
}

int CLink::ComGetPendingError()
{
    // The status itself knows nothing of the worker, so the connecting state is passed in; while
    // it is true, raised errors are held back but stay set.
    return m_status.GetPendingError(IsConnecting());
}

void CLink::ComRequestRefresh()
{
    CSingleLock lock(&m_linkLock, TRUE);
    m_refreshRequest = true;
}

// ---- COM ports ----

void CLink::ComRefreshPortList(CArray<device_ComPort>& ports)
{
    CSingleLock lock(&m_linkLock, TRUE);
    ports.RemoveAll();
    // Before the start the list is not marked as built, so a later ComConnect still builds it.
    if (m_started) {
        m_ports.Rebuild(m_portSources);
        // Has to follow the rebuild, since it marks an entry in the fresh list or adds one.
        ComFindCablePort();
        m_ports.SetBuilt();
    }
    m_ports.CopyTo(ports);
}

// Part of the rebuild, under the link lock: the first entry on the cable's port gets the mark, or
// an entry for the port is added.
void CLink::ComFindCablePort()
{
    int cablePort = 0;
    if (m_ftdi.FindCablePort(cablePort))
        m_ports.MarkCablePort(cablePort);
}

CString CLink::ComGetPortText()
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_ports.GetPortText(m_comPort);
}

// ---- Memory map ----

bool CLink::ComReadValue(const CString& name, CMeasData& value)
{
    CSingleLock lock(&m_linkLock, TRUE);
    if (m_map)
        return m_map->GetDisplayValue(name, value);
    // Without a map the read result is cleared, so the caller does not go on with one from an
    // earlier read.
    value.ClearReadResult();
    return false;
}

void CLink::ComGetDisplayValues(std::vector<CMeasData>& values)
{
    CSingleLock lock(&m_linkLock, TRUE);
    // Cleared even without a map, so the caller gets an empty list and not its previous values.
    values.clear();
    if (m_map)
        m_map->GetDisplayValues(values);
}

void CLink::ComGetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop)
{
    CSingleLock lock(&m_linkLock, TRUE);
    values.clear();
    if (m_map)
        m_map->GetDisplayValuesByProp(values, prop);
}

bool CLink::ComWriteValue(const CString& name, double x, double y, double z)
{
    CSingleLock lock(&m_linkLock, TRUE);
    // Connection test and write share one hold of the lock.
    return m_map && m_state == CComWorker::_CONNECTED && m_map->SetValue(name, x, y, z);
}

bool CLink::ComWriteVariableInt(const CString& name, int32_t value)
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_map && m_state == CComWorker::_CONNECTED && m_map->WriteVariableInt(name, value);
}

std::vector<CString> CLink::ComTakeDroppedWrites()
{
    CSingleLock lock(&m_linkLock, TRUE);
    // Hands the names over and leaves an empty list, so each dropped write is reported once.
    return std::exchange(m_droppedWrites, {});
}

CWriteRefusal CLink::ComCheckWriteValue(const CString& name, double x, double y, double z)
{
    CSingleLock lock(&m_linkLock, TRUE);
    // Unlike ComWriteValue this does not ask for a connection, so a write that passes here can
    // still be turned down there.
    return m_map ? m_map->CheckValue(name, x, y, z) : CWriteRefusal{CWriteRefusal::Reason::kUnknown};
}

CWriteRefusal CLink::ComCheckWriteVariableInt(const CString& name, int32_t value)
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_map ? m_map->CheckVariableInt(name, value) : CWriteRefusal{CWriteRefusal::Reason::kUnknown};
}

int32_t CLink::ComReadVariableInt(const CString& name)
{
    CSingleLock lock(&m_linkLock, TRUE);
    // A result of 0 may also mean that there is no map; ComHasVariable tells the two apart.
    return m_map ? m_map->GetVariableInt(name) : 0;
}

std::vector<BYTE> CLink::ComReadVariableBytes(const CString& name)
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_map ? m_map->GetVariableBytes(name) : std::vector<BYTE>();
}

CString CLink::ComReadVariableText(const CString& name)
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_map ? m_map->GetVariableText(name) : CString();
}

bool CLink::ComHasVariable(const CString& name)
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_map && m_map->HasVariable(name);
}

bool CLink::ComIsIntegerVariable(const CString& name)
{
    CSingleLock lock(&m_linkLock, TRUE);
    return m_map && m_map->IsIntegerVariable(name);
}

bool CLink::ComGetVariableWritable(const CString& name, BYTE& writable)
{
    CSingleLock lock(&m_linkLock, TRUE);
    bool isWritable = false;
    const bool found = m_map && m_map->GetVariableWritable(name, isWritable);
    // Written in every case: without a map it is 0, and only the return value tells that from a
    // read-only variable.
    writable = isWritable ? 1 : 0;
    return found;
}

CVariable* CLink::ComFindArrayVariable(const double* valueAddress)
{
    // The calling thread already holds the link lock, and taking the semaphore again here would
    // block it forever.
    return m_map ? m_map->FindArrayVariable(valueAddress) : nullptr;
}

// ---- Poll hand-over and extra reads ----

void CLink::ComTakeValueHistory(std::map<CString, std::vector<float>>& history,
                                std::vector<uint32_t>& sampleTimes)
{
    CSingleLock lock(&m_linkLock, TRUE);
    // Values and sample times leave under one hold of the lock, so that they belong to the same
    // samples.
    history = std::move(m_history);
    sampleTimes = std::move(m_sampleTimes);
    // A moved-from container has no guaranteed content; clearing makes sure the next samples start
    // from empty.
    m_history.clear();
    m_sampleTimes.clear();
}

void CLink::ComRequestExtraRead(const CRange& request)
{
    CSingleLock lock(&m_linkLock, TRUE);
    // Lowered first because ComIsExtraReadComplete reads it without the lock and must not report
    // the previous read as the new one. Data of that read not yet taken is dropped.
    m_extraComplete = false;
    m_extraData.Clear();
    m_extraRequest = request;
    m_extraRequest.ClearData();
}

bool CLink::ComIsExtraReadIdle()
{
    CSingleLock lock(&m_linkLock, TRUE);
    // Complete is not enough: data still waiting for ComTakeExtraReadData keeps the extra read
    // from being idle.
    return m_extraComplete && m_extraData.IsEmpty();
}

CRange CLink::ComTakeExtraReadData()
{
    CSingleLock lock(&m_linkLock, TRUE);
    if (!m_extraComplete)
        return CRange();
    CRange data = m_extraData;
    // The complete flag stays set, so after this the extra read is idle and a second take returns
    // an empty range.
    m_extraData.Clear();
    return data;
}

// ---- Messages ----

bool CLink::PostMeterState(WPARAM event)
{
    // Copied once, because ComStopThread may clear the window between the test and the post.
    const HWND window = m_window;
    if (window == nullptr)
        return false;
    // Set before posting: the window's thread may handle and acknowledge the message before
    // PostMessageW returns, and setting the flag afterwards would then block all later new-values
    // events.
    m_eventOutstanding = true;
    if (PostMessageW(window, kMeterStateMessage, event, kMeterStateCheck))
        return true;
    // Nobody will acknowledge an event that never arrived.
    m_eventOutstanding = false;
    return false;
}

void CLink::PostNewValues()
{
    // A window slow to acknowledge gets one message instead of a growing queue. Other events do
    // not pass this test, but they too hold back new values until acknowledged.
    if (m_window == nullptr || m_eventOutstanding)
        return;
    PostMeterState(kEventNewValues);
}

// ---- The process-wide link ----

CLink& TheLink()
{
    // Built on the first call, which C++ makes safe against concurrent first calls, and destroyed
    // at normal process exit, where the destructor stops a remaining worker.
    static CLink link;
    return link;
}
