// CComPoll. Sections: connection set-up, the poll step, the counter-following period, extra reads.
#include "sensorlink/link/ComPoll.h"

#include "sensorlink/link/Link.h"
#include "sensorlink/protocols/DeviceIfAny.h"
#include "sensorlink/protocols/LinkClock.h"

#include <algorithm>

namespace {

// Each pass of ComPollCycle first finishes a poll in flight; otherwise it may start one chunk of
// an extra read and then decides by mode whether a poll is due. A read is only queued here: later
// passes wait until the device is idle and then take the values from the link's map. The map, the
// history and the extra-read fields belong to the link and are used under its link lock.
// StartConnection goes before the Set methods, which leave the time base as it set it. In
// following mode, ComAdjustSyncPeriod derives the period from the counter readings.
const wchar_t* const kSyncroName = L"Syncro";

// Serves as the sign that queued reads are done: CompletePoll takes values from the map only after
// it holds.
bool IsIdle(const CDeviceIfAny& device)
{
    return device.GetState() == CDeviceIfAny::kStatusReady;
}

} // namespace

// ---- Connection set-up ----

void CComPoll::StartConnection(uint32_t now)
{
    m_stepSeen = false;
    m_timeBase = now;
    m_pollInProgress = false;
    m_counterReadOutstanding = false;
    m_extraChunkOutstanding = false;
    m_extraChunk.Clear();
    CSingleLock lock(&m_link.m_linkLock, TRUE);
    // With no chunk outstanding, no later result could set this flag, so it is set here.
    m_link.m_extraComplete = true;
    m_link.m_extraRequest.Clear();
    m_link.m_extraData.Clear();
}

void CComPoll::SetPeriodic(uint32_t periodMs)
{
    m_mode = kModePeriodic;
    m_syncState = kSyncPeriodic;
    m_period = periodMs;
}

// The given counter is the base of the first step count; the start period is only a first guess
// that the readings then adapt.
void CComPoll::SetFollowing(const CRange& counterRange, uint8_t counter)
{
    m_mode = kModeFollowing;
    m_syncState = kSyncFollowing;
    m_counterRange = counterRange;
    m_lastCounter = counter;
    m_period = CComWorker::kFollowingStartPeriodMs;
    m_counterReadOutstanding = false;
    m_repeats = 0;
    m_misses = 0;
    m_settleCount = 0;
}

void CComPoll::SetSensorReady(uint32_t periodMs)
{
    m_mode = kModeSensorReady;
    m_syncState = kSyncPeriodic;
    m_period = periodMs;
}

// The in-flight flags stay as they are; StartConnection clears them for the next connection.
void CComPoll::Reset()
{
    m_mode = kModeNone;
    m_syncState = 0;
    m_period = 0;
    m_averagedPeriod = 0;
}

void CComPoll::BringPollForward(uint32_t now)
{
    if (m_mode != kModePeriodic || m_syncState != kSyncPeriodic)
        return;
    // Signed, so that an overdue poll gives a negative value and is left alone. With time base
    // 10000, period 5000 and now 11000 the poll is due in 4000 ms; the base becomes 6500 and the
    // poll comes at 11500.
    const int32_t dueIn = static_cast<int32_t>(m_timeBase + m_period - now);
    if (dueIn > static_cast<int32_t>(kPollForwardThresholdMs))
        m_timeBase = now - m_period + kPollForwardDelayMs;
}

// ---- The poll step ----

uint32_t CComPoll::ComPollCycle(CDeviceIfAny& device)
{
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        if (!m_link.m_map)
            return kWaitMs;
    }
    CLinkClock& clock = TheLinkClock();
    if (m_pollInProgress) {
        if (IsIdle(device))
            CompletePoll(clock.Now());
        return kWaitMs;
    }
    // Placed after the in-flight test, so no chunk is queued while a poll is running.
    const uint32_t wait = StartExtraChunk(device);
    const uint32_t now = clock.Now();
    switch (m_mode) {
    case kModePeriodic:
        // The unsigned difference stays right when the clock value wraps. With period 1000 and
        // base 5000, a pass at 6030 moves the base to 6000, so the 30 ms delay does not add up; a
        // pass at 7500 sets it to 7500.
        if (now - m_timeBase < m_period)
            return wait;
        // A poll that fell behind by more than a period restarts its cadence instead of catching up.
        if (now - m_timeBase > 2 * m_period)
            m_timeBase = now;
        else
            m_timeBase += m_period;
        QueuePoll(device);
        return wait;
    case kModeSensorReady:
        // The sensor's report alone triggers the poll; the period is not consulted in this mode.
        if (device.IsReady()) {
            device.AckReady();
            m_timeBase = now;
            QueuePoll(device);
        }
        return wait;
    case kModeFollowing:
        return FollowCounter(device, now, wait);
    default:
        return wait;
    }
}

// Adds one sample per display value and one time under the same lock hold, so a reader under the
// lock never sees values without their time.
void CComPoll::CompletePoll(uint32_t now)
{
    m_pollInProgress = false;
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        std::vector<CMeasData> values;
        m_link.m_map->GetDisplayValues(values);
        for (const CMeasData& value : values)
            m_link.m_history[value.m_name].push_back(static_cast<float>(value.m_value));
        m_link.m_sampleTimes.push_back(now);
    }
    m_link.PostNewValues();
}

void CComPoll::QueuePoll(CDeviceIfAny& device)
{
    CRange pollRange;
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        pollRange = m_link.m_map->GetPollRange();
    }
    device.QueueRead(pollRange);
    m_pollInProgress = true;
}

void CComPoll::QueueCounterRead(CDeviceIfAny& device)
{
    device.QueueRead(m_counterRange);
    m_counterReadOutstanding = true;
}

// Runs over several passes: queue a counter read once the period is over, wait for its answer,
// then either read the counter again or queue the poll. Reading again leaves the time base alone,
// so a counter that stands still ends in the late case.
uint32_t CComPoll::FollowCounter(CDeviceIfAny& device, uint32_t now, uint32_t wait)
{
    if (!m_counterReadOutstanding) {
        if (now - m_timeBase < m_period)
            return wait;
        QueueCounterRead(device);
        return kCounterWaitMs;
    }
    // Tested before the idle state, so a device that stays busy cannot hold up the poll for good.
    const bool late = now - m_timeBase >= 2 * m_period;
    if (!late && !IsIdle(device))
        return kCounterWaitMs;
    m_counterReadOutstanding = false;
    uint8_t counter = 0;
    {
        CSingleLock lock(&m_link.m_linkLock, TRUE);
        counter = static_cast<uint8_t>(m_link.m_map->GetVariableInt(kSyncroName) & 0xFF);
    }
    if (ComAdjustSyncPeriod(late, counter, now) == kReadCounterAgain) {
        QueueCounterRead(device);
        return kCounterWaitMs;
    }
    QueuePoll(device);
    return wait;
}

// ---- The counter-following period ----
// Cases: no answer for two periods (late), the same counter again, exactly one step, several steps.

int CComPoll::ComAdjustSyncPeriod(bool late, uint8_t counter, uint32_t now)
{
    if (late) {
        m_syncState = kSyncFollowing;
        m_period = std::min<uint32_t>(2 * m_period, kMaximumPeriodMs);
        m_stepSeen = false;
        m_repeats = 0;
        m_misses = 0;
        m_settleCount = 0;
        m_timeBase = now;
        return kPollNow;
    }
    // The cast keeps the difference right across the 8-bit wrap: from 255 to 0 is one step.
    const uint32_t steps = static_cast<uint8_t>(counter - m_lastCounter);
    m_lastCounter = counter;
    if (steps == 0) {
        ++m_repeats;
        return kReadCounterAgain;
    }
    if (steps == 1)
        return AdjustAfterOneStep(counter, now);
    return AdjustAfterMissedSteps(steps, now);
}

int CComPoll::AdjustAfterOneStep(uint8_t counter, uint32_t now)
{
    uint32_t period = m_period;
    // No repeat means the step had already happened at the first read. The third such miss in a
    // row shortens the period by 1 percent, for example from 1000 to 990 ms.
    if (m_repeats == 0) {
        // The step came before a read could see the old value twice: the reads start too late.
        if (++m_misses > 2) {
            m_misses = 0;
            const uint32_t shrunk = period - period / 100;
            period = shrunk <= kMinimumSyncPeriodMs ? kMinimumSyncPeriodMs : shrunk;
        }
        m_timeBase += period;
        m_stepSeen = false;
    } else {
        m_misses = 0;
        // The distance between two steps can be measured only if the time base is itself a seen
        // step. Steps at 10000 and 11000 give 900 ms, so the next read starts at 11900, 100 ms
        // before the step due at 12000. Once locked, up to two repeats count as good timing and
        // the period stays.
        if (m_stepSeen && (m_syncState == kSyncFollowing || m_repeats > 2)) {
            period = now - m_timeBase - kStepLeadMs;
            m_repeats = 0;
        }
        m_timeBase = now;
        m_stepSeen = true;
        // Reached with a high count only when no earlier step was there to measure from, since
        // measuring sets the count to 0.
        if (m_repeats > 4) {
            // The counter is read far too often: lengthen the period.
            m_period = std::min<uint32_t>(period + period / 10, kMaximumPeriodMs);
            m_repeats = 0;
            m_settleCount = 0;
            return kPollNow;
        }
    }
    m_period = period;
    m_repeats = 0;
    // Two single steps only count up; the third can lock.
    if (m_settleCount < 2) {
        ++m_settleCount;
        return kPollNow;
    }
    if (m_syncState != kSyncLocked) {
        m_syncState = kSyncLocked;
        m_averagedPeriod = 0;
        m_referenceCounter = counter;
        m_referenceTime = m_timeBase;
    } else if (static_cast<uint8_t>(counter - m_referenceCounter) == kStepsPerAverage) {
        // Half the divisor is added to round to the nearest: 8020 ms over 8 steps gives 1003.
        m_averagedPeriod = (m_timeBase - m_referenceTime + kStepsPerAverage / 2) / kStepsPerAverage;
        m_referenceCounter = counter;
        m_referenceTime = m_timeBase;
    }
    return kPollNow;
}

int CComPoll::AdjustAfterMissedSteps(uint32_t steps, uint32_t now)
{
    m_timeBase = now;
    m_syncState = kSyncFollowing;
    m_repeats = 0;
    m_misses = 0;
    m_stepSeen = false;
    m_settleCount = 0;
    const uint32_t period = m_period;
    // The cut is what is taken off. At 4000 ms, 3 steps leave a quarter, 1000 ms, while 2 steps,
    // or more than 4, take off a fifth and leave 3200 ms.
    const uint32_t cut = (steps == 3 || steps == 4) ? period - period / (steps + 1) : period / 5;
    m_period = (cut < period && period - cut > kMinimumSyncPeriodMs) ? period - cut : kMinimumSyncPeriodMs;
    return kPollNow;
}

// ---- Extra reads ----

uint32_t CComPoll::StartExtraChunk(CDeviceIfAny& device)
{
    CSingleLock lock(&m_link.m_linkLock, TRUE);
    // One chunk at a time: the next waits until TakeExtraResult has the whole of the last one.
    if (m_extraChunkOutstanding || m_link.m_extraRequest.IsEmpty() || !IsIdle(device))
        return kWaitMs;
    CRange block = m_link.m_extraRequest.GetBlock(0);
    m_link.m_extraRequest.RemoveBlock(0);
    // The remainder goes back into the request, which therefore stays non-empty until its last
    // chunk is queued.
    if (block.SimpleRangeTestSplit(kExtraAlignment, kExtraChunkBytes)) {
        auto [first, rest] = block.Split(kExtraAlignment, kExtraChunkBytes);
        m_link.m_extraRequest.Add(rest);
        block = first;
    }
    m_extraChunk = block;
    device.QueueRead(m_extraChunk);
    m_extraChunkOutstanding = true;
    return kExtraWaitMs;
}

bool CComPoll::TakeExtraResult(const CRange& result)
{
    if (!m_extraChunkOutstanding || !result.Intersects(m_extraChunk))
        return false;
    m_link.m_extraData.Add(result);
    // An answer may cover only part of the chunk; the chunk stays outstanding until the collected
    // data holds all of it.
    if (m_link.m_extraData.Contains(m_extraChunk)) {
        m_extraChunkOutstanding = false;
        if (m_link.m_extraRequest.IsEmpty())
            m_link.m_extraComplete = true;
    }
    return true;
}
