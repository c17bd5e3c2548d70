// CDeviceIfAny: the base of every bus interface, the object through which the connection worker
// talks to one meter at one bus address. It holds the meter's memory map once the meter is
// identified, a queue of write jobs, the addresses still to read and the completed reads, and turns
// them into single bus transactions, one per call of Cyclic: pieces cut at the meter's alignment
// and maximum block, writes before reads, optional write enable with read-back compare, retries
// with back-off, and a settling wait after writes into the meter's "SCR" area.
//
// The worker alone creates, steps and deletes it; the subclasses supply the bus (Read, Write,
// WriteEnable) and identify the meter in their own Cyclic before handing over to this step.
#pragma once

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/Range.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CDeviceIfAny
{
public:
    // Status values (GetState).
    static constexpr int32_t kStatusUnidentified = 0;
    static constexpr int32_t kStatusReady = 1;
    static constexpr int32_t kStatusBusy = 2;
    static constexpr int32_t kStatusRetrying = 3;
    static constexpr int32_t kStatusFailed = 4;

    // Waits returned by Cyclic.
    static constexpr int32_t kWaitNone = 0;
    static constexpr int32_t kWaitRetry = 50;
    static constexpr int32_t kWaitIdle = -1;

    // The retry policy of every real bus: three quick attempts, then eight spaced by 500 ms.
    static constexpr uint32_t kBusTries = 11;
    static constexpr uint32_t kBusBackOffThreshold = 8;
    static constexpr uint32_t kBusBackOffDelayMs = 500;

    explicit CDeviceIfAny(int32_t address);
    virtual ~CDeviceIfAny();
    CDeviceIfAny(const CDeviceIfAny&) = delete;
    CDeviceIfAny& operator=(const CDeviceIfAny&) = delete;

    // ---- Virtual operations ----
    // Takes the map and caches the range of its "SCR" variable.
    virtual void SetMap(std::unique_ptr<CDeviceMmAny> map);
    // One block read from the meter; an empty range on failure.
    virtual CRange Read(const CRange& range);
    // One block with data written; true when the meter acknowledged it.
    virtual bool Write(const CRange& range);
    virtual bool WriteEnable();
    virtual bool IsIdle() const;
    virtual void SetFailed();
    // One transaction step; the milliseconds the caller may wait before the next call.
    virtual int32_t Cyclic();
    virtual bool IsReady() const { return false; }
    virtual void AckReady() {}
    virtual bool IsClosed() const = 0;

    // ---- Worker operations ----
    // The status, with ready reported as busy while work is queued or under way.
    int32_t GetState() const;
    void QueueRead(const CRange& range);
    // A write job; the id names the map's write it belongs to (GetUnfinishedWrites).
    void QueueWrite(const CRange& range, uint32_t writeId = 0);
    // The ids of the writes the meter has not yet taken in full, queued, under way or held by the
    // object for later: what a failed object never wrote.
    virtual std::vector<uint32_t> GetUnfinishedWrites() const;
    bool HasReadResults() const { return !m_readResults.empty(); }
    // The oldest completed read, removed.
    CRange TakeReadResult();
    CDeviceMmAny* GetMap() const { return m_map.get(); }
    // Hands the map over to the worker once the meter is identified.
    std::unique_ptr<CDeviceMmAny> TakeMap() { return std::move(m_map); }

    int32_t GetAddress() const { return m_address; }
    uint32_t GetAlignment() const { return m_alignment; }
    uint32_t GetMaxBlock() const { return m_maxBlock; }
    uint32_t GetSettleTime() const { return m_settleTime; }
    bool IsWriteEnableUsed() const { return m_writeEnable; }

protected:
    // Transaction steps.
    static constexpr int32_t kStepPick = 0;
    static constexpr int32_t kStepRead = 1;
    static constexpr int32_t kStepWrite = 2;
    static constexpr int32_t kStepVerify = 3;

    // Builds a map with build and installs it; a failure shows its text in the "DB ERROR" box while
    // database error reporting is on, raises link error 9 and fails the object. True when installed.
    bool InstallBuiltMap(const std::function<std::unique_ptr<CDeviceMmAny>()>& build);
    // Puts the object into status 4 with a link error.
    void Fail(int linkError);
    void SetRetryPolicy(uint32_t tries, uint32_t backOffThreshold, uint32_t backOffDelayMs);

    std::unique_ptr<CDeviceMmAny> m_map;
    int32_t m_address;
    int32_t m_status = kStatusUnidentified;
    struct CWriteJob
    {
        CRange range;
        uint32_t writeId;
    };
    std::deque<CWriteJob> m_writeQueue;
    CRange m_readRequest;
    std::deque<CRange> m_readResults;
    int32_t m_step = kStepPick;
    uint32_t m_triesLeft = 0;
    CRange m_currentPiece;
    // The write the current piece belongs to.
    uint32_t m_currentWriteId = 0;
    uint32_t m_lastAttempt = 0;
    uint32_t m_tries = 1;
    uint32_t m_backOffThreshold = 0;
    uint32_t m_backOffDelay = 0;
    uint32_t m_alignment = 16;
    uint32_t m_maxBlock = 16;
    uint32_t m_settleTime = 100;
    bool m_writeEnable = false;
    CRange m_scrRange;

private:
    int32_t PickNextPiece();
    int32_t ReadStep();
    int32_t WriteStep();
    // True when the back-off delay has not yet passed since the last attempt.
    bool MustBackOff() const;
};
