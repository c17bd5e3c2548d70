// CComPoll: the measurement poll of a connected meter, run by the worker once per pass. It reads
// the map's poll range periodically, following the sensor's own measurement counter ("Syncro")
// with an adaptive period, or whenever a low-power sensor reports a new measurement; hands every
// completed poll's values to the history and tells the main window with event 3; and reads an
// extra range for a caller in chunks between polls.
#pragma once

#include "sensorlink/Range.h"

#include <atomic>
#include <cstdint>

class CLink;
class CDeviceIfAny;

class CComPoll
{
public:
    enum PollMode : int32_t
    {
        kModeNone = 0,
        kModePeriodic = 1,
        kModeFollowing = 2,
        kModeSensorReady = 3,
    };
    enum SyncState : int32_t
    {
        kSyncPeriodic = 1,
        kSyncFollowing = 2,
        kSyncLocked = 3,
    };
    enum AdjustResult : int
    {
        kReadCounterAgain = 1,
        kPollNow = 2,
    };

    static constexpr uint32_t kWaitMs = 50;
    static constexpr uint32_t kCounterWaitMs = 2;
    static constexpr uint32_t kExtraWaitMs = 1;
    static constexpr uint32_t kExtraAlignment = 256;
    static constexpr uint32_t kExtraChunkBytes = 128;
    static constexpr uint32_t kMaximumPeriodMs = 120000;
    static constexpr uint32_t kMinimumSyncPeriodMs = 400;
    // The counter is read this long before the next step is expected.
    static constexpr uint32_t kStepLeadMs = 100;
    static constexpr uint32_t kStepsPerAverage = 8;

    explicit CComPoll(CLink& link) : m_link(link) {}

    // Connection set-up: the time base starts now and nothing is in flight; the extra read is
    // marked complete and emptied (link lock taken here).
    void StartConnection(uint32_t now);
    void SetPeriodic(uint32_t periodMs);
    void SetFollowing(const CRange& counterRange, uint8_t counter);
    void SetSensorReady(uint32_t periodMs);
    // Back to not connected: the published values read 0.
    void Reset();

    // One poll step; the wait in milliseconds. Takes the link lock where it touches shared state.
    uint32_t ComPollCycle(CDeviceIfAny& device);
    int ComAdjustSyncPeriod(bool late, uint8_t counter, uint32_t now);

    // A read result that answers the outstanding extra chunk goes to the extra data (the caller
    // holds the link lock); false for any other result.
    bool TakeExtraResult(const CRange& result);
    // After a write is queued: a periodic poll due more than 1000 ms from now comes 500 ms from now.
    void BringPollForward(uint32_t now);

    int32_t GetMode() const { return m_mode; }
    int32_t GetSyncState() const { return m_syncState; }
    uint32_t GetPeriod() const { return m_period; }
    uint32_t GetAveragedPeriod() const { return m_averagedPeriod; }
    uint32_t GetTimeBase() const { return m_timeBase; }

private:
    static constexpr uint32_t kPollForwardThresholdMs = 1000;
    static constexpr uint32_t kPollForwardDelayMs = 500;

    void CompletePoll(uint32_t now);
    uint32_t StartExtraChunk(CDeviceIfAny& device);
    void QueuePoll(CDeviceIfAny& device);
    void QueueCounterRead(CDeviceIfAny& device);
    uint32_t FollowCounter(CDeviceIfAny& device, uint32_t now, uint32_t wait);
    int AdjustAfterOneStep(uint8_t counter, uint32_t now);
    int AdjustAfterMissedSteps(uint32_t steps, uint32_t now);

    CLink& m_link;
    int32_t m_mode = kModeNone;
    // Published for ComGetConnectionInfo on the user-interface thread.
    std::atomic<int32_t> m_syncState{0};
    std::atomic<uint32_t> m_period{0};
    std::atomic<uint32_t> m_averagedPeriod{0};
    uint32_t m_timeBase = 0;
    bool m_pollInProgress = false;
    bool m_counterReadOutstanding = false;
    CRange m_counterRange;
    uint8_t m_lastCounter = 0;
    int32_t m_repeats = 0;
    int32_t m_misses = 0;
    int32_t m_settleCount = 0;
    bool m_stepSeen = false;
    uint8_t m_referenceCounter = 0;
    uint32_t m_referenceTime = 0;
    CRange m_extraChunk;
    bool m_extraChunkOutstanding = false;
};
