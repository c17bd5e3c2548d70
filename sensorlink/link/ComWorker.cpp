// CComWorker. Sections: the pass, the search (idle, interface, address, open), identification and
// initial read, connection set-up, connected, helpers.
#include "sensorlink/link/ComWorker.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/ShowMessageBox.h"
#include "sensorlink/link/Link.h"
#include "sensorlink/protocols/DeviceIfModBusVQBase.h"
#include "sensorlink/protocols/LinkClock.h"

namespace {

// One row per bus: the address range the search may walk on it, and whether it needs a COM port.
// StepNextInterface turns a row into the current and last address; StepTryConnect uses the port
// flag.
struct InterfaceRow
{
    const wchar_t* name;
    // The single address tried when the address mode is none of 1, 2 and 3.
    uint32_t defaultAddress;
    uint32_t firstAddress;
    uint32_t lastAddress;
    bool usesComPort;
};

// Indexed by the interface bit's position; positions above 2 use the last row.
const InterfaceRow kInterfaces[] = {
    {L"I2C", 127, 0, 127, false},
    {L"ModBus", 254, 1, 254, true},
    {L"QJ-Bus", 254, 224, 254, true},
};

// A mask bit, not a row index: ModBus is bit value 2 but sits in row 1 of the table.
constexpr int32_t kInterfaceModBus = 2;

const wchar_t* const kMeterIdName = L"MeterId";
const wchar_t* const kPollRateName = L"PollRate";
const wchar_t* const kSyncroName = L"Syncro";
const wchar_t* const kOnConnectName = L"OnConnect";
const wchar_t* const kWarningCaption = L"Warning";
const wchar_t* const kSensorPeriodWarning =
    L"The measurement period is out of range for given sensor type!\nPlease correct measurement period in "
    L"the "
    L"connection configuration.\nFor  given session will be used minimum allowed measurement period.";
const wchar_t* const kOwnPeriodWarning =
    L"The measurement period is out of supported range!\nPlease correct measurement period in the connection "
    L"configuration.\nFor  given session will be used default measurement period.";

// Bits 1, 2 and 4 give rows 0, 1 and 2. A larger bit is clamped to the last row rather than
// reading past the table; StepTryConnect then rejects it with an exception.
const InterfaceRow& RowOf(uint32_t bit)
{
    const uint32_t index = BitIndex(bit);
    return kInterfaces[index < 3 ? index : 2];
}

} // namespace

// ---- The pass ----

bool CComWorker::RunPass()
{
    if (!TakeCommand())
        return false;
    uint32_t sleep = 0;
    switch (m_link.m_state) {
    case _IDLE:
        sleep = StepIdle();
        break;
    case _NEXT_INTERFACE:
        sleep = StepNextInterface();
        break;
    case _NEXT_ADDRESS:
        sleep = StepNextAddress();
        break;
    case _TRY_CONNECT:
        sleep = StepTryConnect();
        break;
    case _WAIT_CONNECT:
        sleep = StepWaitConnect();
        break;
    case _INITIAL_READ:
        sleep = StepInitialRead();
        break;
    case _CONNECTED:
        sleep = StepConnected();
        break;
    default:
        throw CLinkError("Unknown wt com state");
    }
    if (sleep != 0)
        TheLinkClock().Sleep(sleep);
    return true;
}

// Copies the mailbox into the worker's own members, so the steps can use the request without the
// lock. A connect or disconnect only raises m_abort here; the current step does the unwinding to
// idle.
bool CComWorker::TakeCommand()
{
    bool refresh = false;
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        refresh = m_link.m_refreshRequest && m_link.m_state == _CONNECTED;
        // Cleared in every state: a refresh asked for while not connected is dropped, not kept for
        // the next connection.
        m_link.m_refreshRequest = false;
        const int command = m_link.m_command;
        // Exit stays in the mailbox, as the reset to kCommandNone below is skipped.
        if (command == CLink::kCommandExit)
            return false;
        if (command == CLink::kCommandDisconnect) {
            m_abort = true;
            // A disconnect also cancels a connect that was taken but not yet started by StepIdle.
            m_connectPending = false;
            m_link.m_connectRequest = false;
        } else if (command == CLink::kCommandConnect) {
            m_interfacesLeft = m_link.m_connectMask;
            m_addressMode = static_cast<int32_t>(m_link.m_connectAddressMode);
            m_address = m_link.m_connectAddress;
            m_option = m_link.m_connectOption;
            // The port is resolved once per connect command, so a later change of the port setting
            // waits for the next connect. Baud rate and parity differ: StepTryConnect reads them
            // again for each ModBus attempt.
            m_port = m_link.m_ports.ResolvePort(m_link.m_comPort);
            // Set for a connect too, so that a running search or connection ends first. StepIdle
            // then clears the flag and finds m_connectPending; without that second flag the new
            // request would be lost in the unwinding.
            m_abort = true;
            m_connectPending = true;
        }
        m_link.m_command = CLink::kCommandNone;
    }
    if (refresh)
        m_link.PostMeterState(kEventRefresh);
    return true;
}

void CComWorker::Cleanup()
{
    m_device.reset();
    CSingleLock lock(&m_link.m_linkLock, TRUE);
    m_link.m_map.reset();
}

// ---- The search ----

uint32_t CComWorker::StepIdle()
{
    m_poll.Reset();
    // Reaching idle completes an abort. Left set, the flag would send the next search straight
    // back here from StepNextInterface.
    m_abort = false;
    if (!m_connectPending)
        return 2 * kPassSleepMs;
    m_connectPending = false;
    // State and request flag change under one lock, so a thread holding it sees either the waiting
    // request or the started search, with no gap between them.
    CSingleLock lock(&m_link.m_linkLock, TRUE);
    m_link.m_state = _NEXT_INTERFACE;
    m_link.m_connectRequest = false;
    return kPassSleepMs;
}

uint32_t CComWorker::AbortToIdle()
{
    m_abort = false;
    SetState(_IDLE);
    return kPassSleepMs;
}

// Interfaces are tried from the lowest bit up, each removed from the mask when picked. Mask 5
// gives I2C (1), leaving 4, then QJ-Bus (4), leaving 0; the next call reports that no meter was
// found.
uint32_t CComWorker::StepNextInterface()
{
    if (m_abort)
        return AbortToIdle();
    if (m_interfacesLeft != 0) {
        const uint32_t bit = LowestSetBit(m_interfacesLeft);
        m_interfacesLeft &= ~bit;
        m_interfaceBit = static_cast<int32_t>(bit);
        const InterfaceRow& row = RowOf(bit);
        switch (m_addressMode) {
        // Whole range: on ModBus 1 to 254, so up to 254 attempts.
        case 1:
            m_currentAddress = row.firstAddress;
            m_lastAddress = row.lastAddress;
            break;
        // From the given address to the end of the row: address 200 on ModBus tries 200 to 254. A
        // start above the last address is still tried once, because StepNextAddress compares only
        // after an attempt.
        case 2:
            m_currentAddress = static_cast<uint32_t>(m_address);
            m_lastAddress = row.lastAddress;
            break;
        case 3:
            m_currentAddress = static_cast<uint32_t>(m_address);
            m_lastAddress = static_cast<uint32_t>(m_address);
            break;
        default:
            m_currentAddress = row.defaultAddress;
            m_lastAddress = row.defaultAddress;
            break;
        }
        SetState(_TRY_CONNECT);
        return kPassSleepMs;
    }
    SetState(_IDLE);
    m_link.m_status.SetError(kComErrorNoMeter);
    if (m_link.m_status.HasUnknownDeviceTexts())
        m_link.PostMeterState(kEventUnknownMeter);
    return kPassSleepMs;
}

uint32_t CComWorker::StepNextAddress()
{
    if (m_abort)
        return AbortToIdle();
    if (m_currentAddress < m_lastAddress) {
        m_currentAddress = m_currentAddress + 1;
        SetState(_TRY_CONNECT);
    } else {
        SetState(_NEXT_INTERFACE);
    }
    return kPassSleepMs;
}

uint32_t CComWorker::StepTryConnect()
{
    if (m_abort)
        return AbortToIdle();
    const int32_t bit = m_interfaceBit;
    if (bit != 1 && bit != 2 && bit != 4)
        throw CLinkError("Invalid interface mask detected in _TRY_CONNECT");
    // Without a usable port every address on this bus would fail alike, so the search moves to the
    // next interface, not the next address. A failed open below does the same.
    if (RowOf(static_cast<uint32_t>(bit)).usesComPort && m_port <= 0) {
        m_link.m_status.SetError(kComErrorHardwareMissing);
        SetState(_NEXT_INTERFACE);
        return kPassSleepMs;
    }
    CDeviceRequest request;
    request.interfaceBit = bit;
    request.address = static_cast<int32_t>(m_currentAddress.load());
    request.port = m_port;
    request.option = m_option;
    if (bit == kInterfaceModBus) {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        m_baudRate = m_link.m_baudRate;
        m_parity = m_link.m_parity;
    }
    request.baudRate = m_baudRate;
    request.parity = m_parity;
    m_device = m_link.m_deviceFactory(request);
    if (!m_device || m_device->IsClosed()) {
        m_link.m_status.SetError(kComErrorOpeningHardware);
        m_device.reset();
        SetState(_NEXT_INTERFACE);
        return kPassSleepMs;
    }
    SetState(_WAIT_CONNECT);
    return kPassSleepMs;
}

// ---- Identification and initial read ----

int32_t CComWorker::StepDevice()
{
    if (!m_abort)
        return m_device->Cyclic();
    m_device->SetFailed();
    return CDeviceIfAny::kWaitIdle;
}

// Steps the object until it has identified a meter or failed. A failure here means nothing usable
// at this address, so the search goes on with the next one.
uint32_t CComWorker::StepWaitConnect()
{
    if (!m_device)
        throw CLinkError("Device pointer NULL in _WAIT_CONNECT");
    const int32_t wait = StepDevice();
    const int32_t state = m_device->GetState();
    if (state == CDeviceIfAny::kStatusReady || state == CDeviceIfAny::kStatusRetrying) {
        CRange initialRead;
        {
            CSingleLock lock(&m_link.m_linkLock, TRUE);
            m_link.m_state = _INITIAL_READ;
            // Replaces the map kept from the last meter, whose values stayed readable during the
            // search. State and map change under one lock, so no reader sees _INITIAL_READ with
            // the old map.
            m_link.m_map = m_device->TakeMap();
            if (m_link.m_map)
                initialRead = m_link.m_map->GetInitialReadRange();
        }
        // Without a map the range is empty; StepInitialRead then throws on the missing map.
        m_device->QueueRead(initialRead);
        return 0;
    }
    if (state == CDeviceIfAny::kStatusFailed) {
        m_device.reset();
        SetState(_NEXT_ADDRESS);
        return 0;
    }
    return SleepForWait(wait);
}

uint32_t CComWorker::StepInitialRead()
{
    if (!m_device)
        throw CLinkError("Device pointer NULL in _INITIAL_READ");
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        if (!m_link.m_map)
            throw CLinkError("Map pointer NULL in _INITIAL_READ");
    }
    const int32_t wait = StepDevice();
    const int32_t state = m_device->GetState();
    if (state == CDeviceIfAny::kStatusReady) {
        {
            // Every result is the meter's memory: an extra chunk left outstanding by the last
            // connection is answered by nothing read here.
            CSingleLock lock(&m_link.m_linkLock, TRUE);
            CollectResults(*m_link.m_map, false);
        }
        // Called after the lock's scope has closed: the link lock is a semaphore with a count of
        // one, so taking it again on the same thread would block forever.
        SetUpConnection();
        return 0;
    }
    if (state == CDeviceIfAny::kStatusFailed) {
        AbandonMeter();
        return 0;
    }
    return SleepForWait(wait);
}

// Ends the whole search, unlike a failed identification: the state becomes idle and the remaining
// addresses and interfaces are not tried.
void CComWorker::AbandonMeter()
{
    m_device.reset();
    CSingleLock lock(&m_link.m_linkLock, TRUE);
    m_link.m_map.reset();
    m_link.m_state = _IDLE;
}

// ---- Connection set-up ----

int32_t CComWorker::GetSensorKind() const
{
    // The cast gives null for another object type and for a null device, and both count as an
    // ordinary sensor.
    const auto* lowPower = dynamic_cast<const CDeviceIfModBusVQBase*>(m_device.get());
    return (m_interfaceBit == kInterfaceModBus && lowPower != nullptr) ? lowPower->GetSensorKind()
                                                                       : CDeviceIfModBusVQBase::kOrdinarySensor;
}

// Decides the poll mode in order of precedence: low-power sensor, then a PollRate value, then a
// Syncro variable, else the user's own period. The mode is read under the lock but applied after
// it, because the last step may show a message box and the helpers must not hold up other threads.
void CComWorker::SetUpConnection()
{
    m_poll.StartConnection(TheLinkClock().Now());
    const int32_t sensorKind = GetSensorKind();
    int32_t mode = CComPoll::kModeNone;
    uint32_t pollRate = 0;
    CRange counterRange;
    uint8_t counter = 0;
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        CDeviceMmAny& map = *m_link.m_map;
        CMeasData value;
        if (sensorKind == CDeviceIfModBusVQBase::kLowPowerSensor) {
            mode = CComPoll::kModeSensorReady;
        } else if (map.GetDisplayValue(kPollRateName, value)) {
            mode = CComPoll::kModePeriodic;
            pollRate = value.GetValueUInt();
        } else if (map.HasVariable(kSyncroName)) {
            mode = CComPoll::kModeFollowing;
            counterRange = map.GetVariableRange(kSyncroName);
            // Only the low byte is kept as the starting counter: 300 becomes 44.
            counter = static_cast<uint8_t>(map.GetVariableInt(kSyncroName) & 0xFF);
        }
    }
    switch (mode) {
    case CComPoll::kModePeriodic:
        // The meter's rate is forced into 1000 to 60000 ms: 250 becomes 1000, 90000 becomes 60000.
        m_poll.SetPeriodic(std::clamp(pollRate, kMinimumPeriodMs, kMaximumPeriodMs));
        break;
    case CComPoll::kModeFollowing:
        m_poll.SetFollowing(counterRange, counter);
        break;
    case CComPoll::kModeSensorReady:
        SetUpSensorReady();
        break;
    default:
        SetUpOwnPeriod();
        break;
    }
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        CDeviceMmAny& map = *m_link.m_map;
        // Remembered for the identity watch in StepConnected, which compares it after each batch
        // of read results.
        m_meterId = map.HasVariable(kMeterIdName) ? map.GetVariableInt(kMeterIdName) : 0;
        // Its get expression may act on the meter's map; the value itself is not wanted.
        CMeasData onConnect;
        map.GetDisplayValue(kOnConnectName, onConnect);
        m_link.m_state = _CONNECTED;
    }
    m_link.m_deviceStatus = CDeviceIfAny::kStatusReady;
    m_link.m_status.SetError(kClearConnectedList);
    // Posted after the state is _CONNECTED and the lock is free, so the receiver can call back
    // into the link at once.
    m_link.PostMeterState(kEventConnected);
}

void CComWorker::SetUpSensorReady()
{
    // The reference cast throws on a wrong type. It holds here because this mode is chosen only
    // when GetSensorKind has already made the same cast succeed.
    auto& lowPower = dynamic_cast<CDeviceIfModBusVQBase&>(*m_device);
    // Copied once, as the user-interface thread may change the atomic between the test and the
    // use. Zero means no own period: the sensor's current one is kept.
    const int32_t ownPeriod = m_link.m_ownMeasPeriod;
    if (ownPeriod != 0 && !lowPower.SetPeriod(static_cast<uint32_t>(ownPeriod))) {
        ShowMessageBox(nullptr, kSensorPeriodWarning, kWarningCaption, MB_ICONWARNING | MB_OK);
        lowPower.SetPeriod(lowPower.GetMinPeriod());
    }
    m_poll.SetSensorReady(lowPower.GetPeriod());
}

void CComWorker::SetUpOwnPeriod()
{
    const int32_t ownPeriod = m_link.m_ownMeasPeriod;
    uint32_t period = kDefaultPeriodMs;
    // Both limits are included: 400 and 120000 are accepted, 399 gives the warning and 1000 ms.
    // Zero takes the default silently.
    if (ownPeriod >= kMinimumOwnPeriodMs && ownPeriod <= kMaximumOwnPeriodMs)
        period = static_cast<uint32_t>(ownPeriod);
    else if (ownPeriod != 0)
        ShowMessageBox(nullptr, kOwnPeriodWarning, kWarningCaption, MB_ICONWARNING | MB_OK);
    m_poll.SetPeriodic(period);
}

// ---- Connected ----

uint32_t CComWorker::StepConnected()
{
    if (!m_device)
        throw CLinkError("Device pointer NULL in _CONNECTED");
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        if (!m_link.m_map)
            throw CLinkError("Map pointer NULL in _CONNECTED");
    }
    int32_t wait = CDeviceIfAny::kWaitIdle;
    if (GetSensorKind() == CDeviceIfModBusVQBase::kProbeFailed) {
        // A low-power sensor that did not answer its wake-up probe cannot be read.
        m_link.m_status.SetError(kComErrorDriver);
        m_abort = true;
        m_device->SetFailed();
    } else if (m_abort) {
        wait = FinishWrites();
    } else {
        QueuePendingWrites();
        const uint32_t pollWait = m_poll.ComPollCycle(*m_device);
        // A negative wait turns into a huge unsigned number (-1 becomes 4294967295), so the poll's
        // wait wins the minimum. If both are that large, the cast back is negative and
        // SleepForWait makes it one normal pass.
        const uint32_t deviceWait = static_cast<uint32_t>(m_device->Cyclic());
        wait = static_cast<int32_t>(std::min(pollWait, deviceWait));
    }
    // An aborted connection goes straight to its end: its results are not wanted.
    if (!m_abort && m_device->HasReadResults()) {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        CDeviceMmAny& map = *m_link.m_map;
        CollectResults(map, true);
        // Checked after the results are in the map, since the id is itself read from there. A
        // different id means another meter now answers, so the connection ends instead of mixing
        // two meters' values.
        if (map.GetVariableInt(kMeterIdName) != m_meterId) {
            m_device->SetFailed();
            m_link.m_status.SetError(kComErrorIdChanged);
        }
    }
    const int32_t state = m_device->GetState();
    m_link.m_deviceStatus = state;
    // A low-power sensor's object holds writes for its next wake-up: they stay remembered until then.
    if (state == CDeviceIfAny::kStatusReady && m_writesOutstanding &&
        m_device->GetUnfinishedWrites().empty()) {
        m_writesOutstanding = false;
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        m_link.m_map->ForgetWritesMade();
    }
    if (state == CDeviceIfAny::kStatusFailed) {
        DropDevice();
        return 0;
    }
    return SleepForWait(wait);
}

void CComWorker::QueuePendingWrites()
{
    CSingleLock lock(&m_link.m_linkLock, TRUE);
    CDeviceMmAny& map = *m_link.m_map;
    uint32_t writeId = 0;
    for (CRange write = map.TakePendingWrite(&writeId); !write.IsEmpty();
         write = map.TakePendingWrite(&writeId)) {
        // Any overlap with the protected range refuses the whole write.
        if (write.Intersects(map.GetWriteProtectRange())) {
            // The write has left the map's queue and is not given to the object, so this id is the
            // one trace by which DropDevice can report it.
            m_refusedWriteId = writeId;
            m_device->SetFailed();
            m_link.m_status.SetError(kComErrorWriteProtection);
            break;
        }
        m_device->QueueWrite(write, writeId);
        m_writesOutstanding = true;
        m_poll.BringPollForward(TheLinkClock().Now());
    }
}

// A disconnect (or a new connect) that dropped the writes already made, a configuration applied
// just before above all, would leave the meter half-written with nothing said. The connection
// ends once they are done, or once the meter stopped answering them (the object then fails with
// its lost-connection error); nothing new is polled meanwhile, and without writes nothing is
// waited for.
int32_t CComWorker::FinishWrites()
{
    QueuePendingWrites();
    const int32_t state = m_device->GetState();
    // Only a busy or retrying object is waited for. Once it is ready, StepConnected clears
    // m_writesOutstanding and the next pass fails the object; writes still held in a ready object
    // do not delay the end.
    if (m_writesOutstanding && (state == CDeviceIfAny::kStatusBusy || state == CDeviceIfAny::kStatusRetrying))
        return m_device->Cyclic();
    m_device->SetFailed();
    return CDeviceIfAny::kWaitIdle;
}

// Copies each result into the map's memory but applies them together at the end, so values
// spanning several results are worked out from complete data.
void CComWorker::CollectResults(CDeviceMmAny& map, bool takeExtraReads)
{
    CRange collected;
    while (m_device->HasReadResults()) {
        const CRange result = m_device->TakeReadResult();
        if (takeExtraReads && m_poll.TakeExtraResult(result))
            continue;
        map.GetInitialReadRange().CopyDataFrom(result);
        // Only the addresses are gathered; the data is already in the map.
        CRange blocks = result;
        blocks.ClearData();
        collected.Add(blocks);
    }
    map.ApplyReadData(collected);
}

// The connection ends: the object goes, the map stays for the last meter's values. The writes the meter
// never took are dropped: the map shows what the meter holds again, and the user is told which.
void CComWorker::DropDevice()
{
    // Must be asked before the object is deleted, as the list goes with it.
    std::vector<uint32_t> unwritten = m_device->GetUnfinishedWrites();
    if (m_refusedWriteId != 0)
        unwritten.push_back(m_refusedWriteId);
    m_refusedWriteId = 0;
    m_device.reset();
    m_writesOutstanding = false;
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        for (const CString& name : m_link.m_map->DropWrites(unwritten))
            m_link.m_droppedWrites.push_back(name);
        m_link.m_state = _IDLE;
        m_link.m_history.clear();
        m_link.m_sampleTimes.clear();
    }
    m_link.PostMeterState(kEventLost);
}

// ---- Helpers ----

void CComWorker::SetState(int state)
{
    CSingleLock lock(&m_link.m_linkLock, TRUE);
    m_link.m_state = state;
}

// Waits are capped at one pass, so a new command is noticed within about 50 ms: 0 stays 0, 30
// stays 30, while 200 and negative waits become 50.
uint32_t CComWorker::SleepForWait(int32_t wait)
{
    if (wait == 0)
        return 0;
    if (wait > 0 && wait <= static_cast<int32_t>(kPassSleepMs))
        return static_cast<uint32_t>(wait);
    return kPassSleepMs;
}
