// CDeviceIfAny. Sections: construction and map, worker operations, transaction step, helpers.
#include "sensorlink/protocols/DeviceIfAny.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/ShowMessageBox.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/protocols/LinkClock.h"
#include "sensorlink/protocols/LinkReport.h"

#include <algorithm>

// ---- Construction and map ----

CDeviceIfAny::CDeviceIfAny(int32_t address) : m_address(address) {}

CDeviceIfAny::~CDeviceIfAny() = default;

void CDeviceIfAny::SetMap(std::unique_ptr<CDeviceMmAny> map)
{
    m_map = std::move(map);
    // A null map leaves the "SCR" range empty, which turns off the settling wait in WriteStep.
    m_scrRange = m_map ? m_map->GetVariableRange(L"SCR") : CRange();
}

CRange CDeviceIfAny::Read(const CRange&)
{
    // An empty range counts as a failed attempt in ReadStep, so a subclass that keeps this Read
    // runs out of tries on its first piece.
    return CRange();
}

bool CDeviceIfAny::Write(const CRange&)
{
    return false;
}

bool CDeviceIfAny::WriteEnable()
{
    return true;
}

bool CDeviceIfAny::IsIdle() const
{
    // Completed reads still waiting in m_readResults do not count as work here. An unidentified or
    // failed object is not idle even when its queues are empty.
    return m_status == kStatusReady && m_writeQueue.empty() && m_readRequest.IsEmpty() && m_step == kStepPick;
}

void CDeviceIfAny::SetFailed()
{
    m_status = kStatusFailed;
}

// ---- Worker operations ----

int32_t CDeviceIfAny::GetState() const
{
    // WriteStep leaves the status at ready while the read-back is still to come, and there may be
    // more pieces to pick; the step and queue tests keep that gap from showing as ready.
    if (m_status == kStatusReady &&
        (!m_writeQueue.empty() || !m_readRequest.IsEmpty() || m_step != kStepPick))
        return kStatusBusy;
    return m_status;
}

void CDeviceIfAny::QueueRead(const CRange& range)
{
    // Reads gather in one range instead of a queue of jobs, so a single request has no id and no
    // place in an order.
    m_readRequest.Add(range);
    m_readRequest.ClearData();
}

void CDeviceIfAny::QueueWrite(const CRange& range, uint32_t writeId)
{
    // A range of three blocks becomes three jobs with the same id, which is why
    // GetUnfinishedWrites has to drop duplicates.
    for (size_t i = 0; i < range.GetBlockCount(); ++i)
        m_writeQueue.push_back({range.GetBlock(i), writeId});
}

std::vector<uint32_t> CDeviceIfAny::GetUnfinishedWrites() const
{
    std::vector<uint32_t> unfinished;
    const auto add = [&unfinished](uint32_t writeId) {
        if (std::find(unfinished.begin(), unfinished.end(), writeId) == unfinished.end())
            unfinished.push_back(writeId);
    };
    // A piece waiting for its read-back counts as taken by the meter. If the compare then fails,
    // ReadStep returns to kStepWrite and the id shows up here again.
    if (m_step == kStepWrite)
        add(m_currentWriteId);
    for (const CWriteJob& job : m_writeQueue)
        add(job.writeId);
    return unfinished;
}

CRange CDeviceIfAny::TakeReadResult()
{
    if (m_readResults.empty())
        return CRange();
    CRange result = std::move(m_readResults.front());
    m_readResults.pop_front();
    return result;
}

// ---- Transaction step ----

int32_t CDeviceIfAny::Cyclic()
{
    // A failed object starts no further transaction and leaves its write queue as it is, so
    // GetUnfinishedWrites can still name what was not written.
    if (m_status == kStatusFailed)
        return kWaitIdle;
    switch (m_step) {
    case kStepPick:
        return PickNextPiece();
    case kStepRead:
    case kStepVerify:
        return ReadStep();
    default:
        return WriteStep();
    }
}

int32_t CDeviceIfAny::PickNextPiece()
{
    if (!m_writeQueue.empty()) {
        CWriteJob job = std::move(m_writeQueue.front());
        m_writeQueue.pop_front();
        m_currentWriteId = job.writeId;
        if (job.range.SimpleRangeTestSplit(m_alignment, m_maxBlock)) {
            auto [piece, rest] = job.range.Split(m_alignment, m_maxBlock);
            m_currentPiece = std::move(piece);
            // The rest returns to the front, so the pieces of one block go out in succession
            // before the next job starts.
            m_writeQueue.push_front({std::move(rest), job.writeId});
        } else {
            m_currentPiece = std::move(job.range);
        }
        m_step = kStepWrite;
    } else if (m_readRequest.IsEmpty()) {
        return kWaitIdle;
    } else {
        CRange block = m_readRequest.GetBlock(0);
        m_readRequest.RemoveBlock(0);
        if (block.SimpleRangeTestSplit(m_alignment, m_maxBlock)) {
            auto [piece, rest] = block.Split(m_alignment, m_maxBlock);
            m_currentPiece = std::move(piece);
            // The rest rejoins the request, and a write queued in the meantime goes out before it,
            // because writes are looked at first.
            m_readRequest.Add(rest);
        } else {
            m_currentPiece = std::move(block);
        }
        m_step = kStepRead;
    }
    // The tries are counted per piece: a long range gets a fresh budget for each piece cut from
    // it.
    m_triesLeft = m_tries;
    m_lastAttempt = TheLinkClock().Now();
    m_status = kStatusBusy;
    return kWaitNone;
}

int32_t CDeviceIfAny::ReadStep()
{
    // The budget is tested before the attempt, so the object fails on the call after its last
    // unsuccessful try. The step is reset first, as Fail changes only the status.
    if (m_triesLeft == 0) {
        m_step = kStepPick;
        Fail(LinkErrorCode::kConnectionLost);
        return kWaitNone;
    }
    if (MustBackOff())
        return kWaitRetry;
    --m_triesLeft;
    CRange result = Read(m_currentPiece);
    if (result.IsEmpty()) {
        m_status = kStatusRetrying;
        m_lastAttempt = TheLinkClock().Now();
        return kWaitRetry;
    }
    // With write enable the piece still holds its data and is compared here. Without it WriteStep
    // has cleared the data, and a non-empty answer is enough.
    if (m_step == kStepVerify && m_currentPiece.HasData() && !(result == m_currentPiece)) {
        // The write did not stick: write again; this read-back costs no try.
        ++m_triesLeft;
        // Each round of write and read-back costs one try net, the write's own, so a piece that
        // never sticks still ends in failure.
        m_step = kStepWrite;
        m_status = kStatusRetrying;
        m_lastAttempt = TheLinkClock().Now();
        return kWaitNone;
    }
    // Read-backs land here too, so the worker gets the bytes the meter returned after a write just
    // like those of an ordinary read.
    m_readResults.push_back(std::move(result));
    m_status = kStatusReady;
    m_step = kStepPick;
    return kWaitNone;
}

int32_t CDeviceIfAny::WriteStep()
{
    if (m_triesLeft == 0) {
        // The piece the meter never took stays queued, so that the failure counts it as unwritten.
        m_writeQueue.push_front({std::move(m_currentPiece), m_currentWriteId});
        m_currentPiece.Clear();
        m_step = kStepPick;
        Fail(LinkErrorCode::kConnectionLost);
        return kWaitNone;
    }
    if (MustBackOff())
        return kWaitRetry;
    --m_triesLeft;
    // Write enable is sent again before each attempt, not once per job, and a refusal costs the
    // same single try as a failed write.
    if ((m_writeEnable && !WriteEnable()) || !Write(m_currentPiece)) {
        m_status = kStatusRetrying;
        m_lastAttempt = TheLinkClock().Now();
        return kWaitRetry;
    }
    // Without write enable the read-back is an ordinary read whose bytes go to the map.
    if (!m_writeEnable)
        m_currentPiece.ClearData();
    // The wait comes before the read-back is started, and it blocks the calling thread for the
    // whole settling time.
    if (!m_scrRange.IsEmpty() && m_scrRange.Intersects(m_currentPiece))
        TheLinkClock().Sleep(m_settleTime);
    m_status = kStatusReady;
    m_step = kStepVerify;
    m_lastAttempt = TheLinkClock().Now();
    // Fresh tries are given only where no compare follows. With the compare, refilling here would
    // let a write that never sticks repeat without end.
    if (!m_writeEnable)
        m_triesLeft = m_tries;
    return kWaitNone;
}

bool CDeviceIfAny::MustBackOff() const
{
    // With 11 tries, threshold 8 and 500 ms, the attempts at 11, 10 and 9 tries left start at once
    // and later ones wait. A call that comes too early costs no try.
    return m_triesLeft <= m_backOffThreshold && TheLinkClock().Now() - m_lastAttempt < m_backOffDelay;
}

// ---- Helpers ----

bool CDeviceIfAny::InstallBuiltMap(const std::function<std::unique_ptr<CDeviceMmAny>()>& build)
{
    CString failure;
    try {
        // SetMap runs only after build has returned, so a build that throws leaves the present map
        // in place.
        SetMap(build());
        return true;
    } catch (const CLinkError& error) {
        failure = error.GetText();
    } catch (const std::exception& error) {
        failure = AnsiToText(error.what());
    }
    if (!failure.IsEmpty() && IsDbErrorReportingOn())
        ShowMessageBox(nullptr, failure.GetString(), CDeviceDb::kErrorCaption, CDeviceDb::kErrorBoxStyle);
    Fail(LinkErrorCode::kUnknownMapAndType);
    return false;
}

void CDeviceIfAny::Fail(int linkError)
{
    // SetFailed sets the same status without reporting an error.
    ReportLinkError(linkError);
    m_status = kStatusFailed;
}

void CDeviceIfAny::SetRetryPolicy(uint32_t tries, uint32_t backOffThreshold, uint32_t backOffDelayMs)
{
    // The new count applies from the next piece on, since m_triesLeft is loaded when a piece is
    // picked. A count of 0 would fail each piece without an attempt.
    m_tries = tries;
    m_backOffThreshold = backOffThreshold;
    m_backOffDelay = backOffDelayMs;
}
