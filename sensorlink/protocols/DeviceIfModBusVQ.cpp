// CDeviceIfModBusVQ. Sections: construction and map, RTS and CTS, wake-up cycle, cached transfers.
#include "sensorlink/protocols/DeviceIfModBusVQ.h"

#include "sensorlink/database/DeviceMmVQ.h"
#include "sensorlink/protocols/LinkClock.h"
#include "sensorlink/protocols/LinkReport.h"

#include <algorithm>

namespace {

// The smaller wait, compared unsigned so that "nothing to do" (-1) yields to any real wait.
int32_t SmallerWait(int32_t a, int32_t b)
{
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b) ? a : b;
}

constexpr int32_t kCycleWait = 2;
constexpr int32_t kCtsPollWait = 31;

// Drops every block of target that one of the ranges contains.
void RemoveContainedBlocks(CRange& target, std::initializer_list<const CRange*> ranges)
{
    for (size_t i = target.GetBlockCount(); i-- > 0;) {
        const auto block = std::next(target.GetBlocks().begin(), static_cast<ptrdiff_t>(i));
        for (const CRange* range : ranges) {
            if (range->ContainsBlock(block->first, block->second)) {
                target.RemoveBlock(i);
                break;
            }
        }
    }
}

} // namespace

// ---- Construction and map ----

CDeviceIfModBusVQ::CDeviceIfModBusVQ(int32_t address, int32_t port, DWORD baudRate, BYTE parity,
                                     uint32_t connectOption)
    : CDeviceIfModBusVQBase(address, port, baudRate, parity, connectOption)
{
    // A cleared RTS keeps a low-power sensor awake through identification.
    if (!IsClosed())
        SetRts(false);
}

CDeviceIfModBusVQ::~CDeviceIfModBusVQ()
{
    if (!IsClosed())
        SetRts(false);
}

void CDeviceIfModBusVQ::SetMap(std::unique_ptr<CDeviceMmAny> map)
{
    CDeviceIfModBusVQBase::SetMap(std::move(map));
    for (CRange* range :
         {&m_retained, &m_measured, &m_pollRest, &m_writable, &m_calcControl, &m_meterId, &m_pendingWrites})
        range->Clear();
    m_readList.clear();
    m_heldWrites.clear();
    if (!m_lowPower)
        return;
    m_lowPower = m_map->HasVariable(L"MeterId") && m_map->HasVariable(L"CalcControl");
    if (!m_lowPower) {
        m_sensorKind = kOrdinarySensor;
        return;
    }
    m_lowPower = ProbeWakeUp();
    if (!m_lowPower) {
        m_sensorKind = kProbeFailed;
        return;
    }
    TakeCachesFromMap();
}

void CDeviceIfModBusVQ::TakeCachesFromMap()
{
    m_meterId = m_map->GetVariableRange(L"MeterId");
    // One control byte, whatever length the database gives the variable; none when it has no
    // address (a string constant), and then no wake-up can succeed.
    const CRange calcControl = m_map->GetVariableRange(L"CalcControl");
    if (!calcControl.IsEmpty()) {
        const BYTE first = kCalcControlFirst;
        m_calcControl = CRange(calcControl.GetBlocks().begin()->first, 1, &first);
    }
    if (auto* lowPowerMap = dynamic_cast<CDeviceMmVQ*>(m_map.get())) {
        m_retained = lowPowerMap->GetRetainedRange();
        m_measured = lowPowerMap->GetMeasuredRange();
    }
    m_pollRest = m_map->GetPollRange();
    m_writable = m_map->GetWritableRamRange();
    m_readList = {&m_meterId, &m_retained, &m_measured, &m_pollRest, &m_writable};
    RemoveContainedBlocks(m_pollRest,
                          {&m_retained, &m_pendingWrites, &m_measured, &m_meterId, &m_calcControl});
    RemoveContainedBlocks(m_writable, {&m_retained, &m_calcControl});
}

bool CDeviceIfModBusVQ::SetPeriod(uint32_t periodMs)
{
    return periodMs >= kMinimumPeriodMs && CDeviceIfModBusVQBase::SetPeriod(periodMs);
}

std::vector<uint32_t> CDeviceIfModBusVQ::GetUnfinishedWrites() const
{
    std::vector<uint32_t> unfinished = CDeviceIfModBus::GetUnfinishedWrites();
    for (const CHeldWrite& held : m_heldWrites) {
        if (std::find(unfinished.begin(), unfinished.end(), held.writeId) == unfinished.end())
            unfinished.push_back(held.writeId);
    }
    return unfinished;
}

bool CDeviceIfModBusVQ::IsIdle() const
{
    return (m_cycleStep == kCycleIdentify || m_cycleStep == kCycleSleeping) && CDeviceIfModBus::IsIdle();
}

// ---- RTS and CTS ----

bool CDeviceIfModBusVQ::SetRts(bool set)
{
    if (!Line()->SetRts(set))
        return false;
    m_rtsCleared = !set;
    return true;
}

bool CDeviceIfModBusVQ::IsCtsOff()
{
    bool on = false;
    return !IsClosed() && Line()->GetCts(on) && !on;
}

bool CDeviceIfModBusVQ::ProbeWakeUp()
{
    if (IsClosed())
        return false;
    CLinkClock& clock = TheLinkClock();
    const bool wasCleared = m_rtsCleared;
    bool passed = SetRts(true);
    clock.Sleep(kProbePulseMs);
    passed = SetRts(false) && passed;
    const uint32_t start = clock.Now();
    clock.Sleep(kProbeFirstCheckMs);
    // A sleeping sensor still has CTS off here and raises it once awake. A modem status that
    // cannot be read, now or while waiting, fails the probe: nothing was seen of the sensor.
    bool ctsOn = true;
    passed = passed && Line()->GetCts(ctsOn) && !ctsOn;
    while (passed && !ctsOn) {
        if (clock.Now() - start >= kCtsOnWithinMs) {
            passed = false;
            break;
        }
        clock.Sleep(kProbePollMs);
        passed = Line()->GetCts(ctsOn);
    }
    const bool restored = SetRts(!wasCleared);
    return passed && restored;
}

// ---- Wake-up cycle ----

int32_t CDeviceIfModBusVQ::Cyclic()
{
    // Steps: identify (plain Modbus), sleeping until the period ends, about to wake once the queue
    // drains, wake (clear RTS), wait for CTS on, write, wait for CTS off, read; failures end it all.
    if (!m_lowPower)
        m_cycleStep = kCycleIdentify;
    CLinkClock& clock = TheLinkClock();
    switch (m_cycleStep) {
    case kCycleIdentify: {
        const int32_t wait = CDeviceIfModBus::Cyclic();
        if (CDeviceIfModBus::IsIdle() && m_lowPower)
            m_cycleStep = kCycleSleeping;
        return wait;
    }
    case kCycleSleeping: {
        const int32_t wait = CDeviceIfModBus::Cyclic();
        const uint32_t elapsed = clock.Now() - m_periodStart;
        if (elapsed >= m_period)
            m_cycleStep = kCycleAboutToWake;
        return elapsed + kWakeLeadMs < m_period ? wait : SmallerWait(wait, kCycleWait);
    }
    case kCycleAboutToWake: {
        const int32_t wait = SmallerWait(CDeviceIfModBus::Cyclic(), kCycleWait);
        if (!CDeviceIfModBus::IsIdle()) {
            const int32_t state = GetState();
            if (state == kStatusRetrying || state == kStatusFailed)
                m_cycleStep = kCycleIdentify;
            return wait;
        }
        [[fallthrough]];
    }
    case kCycleWake:
        if (!SetRts(false))
            return FailCycle();
        m_periodStart = clock.Now();
        m_cycleStep = kCycleWaitCtsOn;
        return kCtsPollWait;
    case kCycleWaitCtsOn: {
        // An unreadable modem status is no sign of an awake sensor.
        bool ctsOn = false;
        if (!Line()->GetCts(ctsOn))
            return FailCycle();
        if (!ctsOn)
            return clock.Now() - m_periodStart < kCtsOnWithinMs ? kCtsPollWait : FailCycle();
        m_cycleStep = kCycleWrite;
        [[fallthrough]];
    }
    case kCycleWrite:
        if (!WriteWakeData())
            return FailCycle();
        m_writeDone = clock.Now();
        m_cycleStep = kCycleWaitCtsOff;
        [[fallthrough]];
    case kCycleWaitCtsOff:
        if (!IsCtsOff())
            return clock.Now() - m_writeDone >= kCtsOffAfterWriteMs ? FailCycle() : kCycleWait;
        m_cycleStep = kCycleRead;
        [[fallthrough]];
    case kCycleRead:
        if (!ReadWakeData())
            return FailCycle();
        m_ready = true;
        ++m_wakeUpCounter;
        if (!SetRts(true))
            return FailCycle();
        m_cycleStep = kCycleSleeping;
        m_calcControl.CopyDataFrom(CRange(m_calcControl.GetBlocks().begin()->first, 1, &kCalcControlNext));
        return kCycleWait;
    default:
        return FailCycle();
    }
}

int32_t CDeviceIfModBusVQ::FailCycle()
{
    SetRts(true);
    ReportLinkError(LinkErrorCode::kHardwareDriver);
    SetFailed();
    m_cycleStep = kCycleIdentify;
    return kWaitNone;
}

bool CDeviceIfModBusVQ::WriteWakeData()
{
    // Without a control byte the sensor is never told to measure.
    if (m_calcControl.IsEmpty())
        return false;
    // Before the first wake-up read nothing retained is known: the control byte goes alone.
    CRange data = m_calcControl;
    bool written = false;
    if (!m_retained.HasData()) {
        written = CDeviceIfModBus::Write(data);
    } else {
        data.Add(m_retained);
        data.Add(m_pendingWrites);
        written = WriteRange(data);
    }
    if (written)
        std::erase_if(m_heldWrites, [&data](const CHeldWrite& held) { return data.Contains(held.blocks); });
    return written;
}

bool CDeviceIfModBusVQ::ReadWakeData()
{
    CRange wanted;
    for (const CRange* range : m_readList)
        wanted.Add(*range);
    wanted.ClearData();
    const CRange result = ReadRange(wanted);
    if (result.IsEmpty())
        return false;
    for (CRange* range : m_readList) {
        if (range->IsEmpty() || !result.Contains(*range))
            continue;
        if (!range->HasData())
            range->ZeroFill();
        range->CopyDataFrom(result);
    }
    return true;
}

// ---- Cached transfers ----

template <typename Transfer> auto CDeviceIfModBusVQ::DirectTransfer(Transfer transfer)
{
    const bool wasSet = !m_rtsCleared;
    if (wasSet) {
        SetRts(false);
        TheLinkClock().Sleep(kDirectTransferWakeMs);
    }
    auto result = transfer();
    if (wasSet)
        SetRts(true);
    return result;
}

CRange CDeviceIfModBusVQ::Read(const CRange& range)
{
    if (!m_lowPower)
        return CDeviceIfModBus::Read(range);
    if (range.GetBlockCount() != 1)
        return CRange();
    const auto [start, length] = *range.GetBlocks().begin();
    CRange result;
    for (const CRange* cache :
         {&m_pollRest, &m_measured, &m_writable, &m_retained, &m_meterId, &m_calcControl}) {
        if (!cache->HasData() || !cache->IntersectsBlock(start, length))
            continue;
        const std::vector<BYTE> bytes = cache->GetData(start, length);
        if (!bytes.empty())
            result.AddBlock(start, length, bytes.data());
    }
    // "Syncro" reads as the wake-up counter, also where a cache holds the sensor's own byte there:
    // the poll follows the link's wake-ups, not the sensor's counter.
    if (m_syncroRange.IntersectsBlock(start, length)) {
        const auto [syncroStart, syncroLength] = *m_syncroRange.GetBlocks().begin();
        const std::vector<BYTE> counter(syncroLength, m_wakeUpCounter);
        result.AddBlock(syncroStart, syncroLength, counter.data());
    }
    if (result.GetBlockCount() == 1 && result.GetBlocks().begin()->first == start &&
        result.GetBlocks().begin()->second == length)
        return result;
    result = DirectTransfer([&] { return CDeviceIfModBus::Read(range); });
    if (!m_meterId.HasData() && !m_meterId.IsEmpty() && result.Contains(m_meterId)) {
        m_meterId.ZeroFill();
        m_meterId.CopyDataFrom(result);
    }
    return result;
}

bool CDeviceIfModBusVQ::Write(const CRange& range)
{
    if (!m_lowPower)
        return CDeviceIfModBus::Write(range);
    if (!range.HasData())
        return true;
    const uint32_t length = range.GetBlockCount() == 1 ? range.GetBlocks().begin()->second : 0;
    size_t copied = 0;
    if (m_writable.Intersects(range)) {
        copied = m_writable.CopyDataFrom(range);
        if (m_pendingWrites.Contains(range))
            m_pendingWrites.CopyDataFrom(range);
        else
            m_pendingWrites.Add(range);
    }
    if (m_retained.Intersects(range))
        copied += m_retained.CopyDataFrom(range);
    if (m_calcControl.Intersects(range))
        copied += m_calcControl.CopyDataFrom(range);
    // Held for the next wake-up, which writes it to the sensor; until then it is unfinished.
    if (length != 0 && copied >= length) {
        CRange blocks = range;
        blocks.ClearData();
        m_heldWrites.push_back({m_currentWriteId, std::move(blocks)});
        return true;
    }
    return DirectTransfer([&] { return CDeviceIfModBus::Write(range); });
}
