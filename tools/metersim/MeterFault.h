// The faults a simulated meter injects on request, each for a number of its following answers:
// a test (or the simulator's command line) asks for "a bad CRC on the next two answers" and the
// meter behaves well again afterwards.
#pragma once

#include <afx.h>

#include <deque>

enum class MeterFault
{
    None,
    Silence,        // no answer at all
    BadCrc,         // the answer's CRC or sum is wrong
    ShortAnswer,    // the answer stops early
    GarbageBefore,  // stray bytes come before the answer
    SplitWithGaps,  // the answer comes in two parts with a quiet gap between them
    WrongAddress,   // another bus address answers (or nobody acknowledges the address)
    Busy,           // the meter says it is busy instead of answering
    ChangedMeterId, // from this answer on the meter carries another id
};

// Parses "silence", "bad-crc", "short", "garbage", "split", "wrong-address", "busy", "changed-id".
bool ParseMeterFault(const CString& text, MeterFault& fault);

class CFaultPlan
{
public:
    // The fault applies to the next count answers (after those already planned).
    void Inject(MeterFault fault, int count = 1);
    // The fault for the answer being made now, taken off the plan.
    MeterFault TakeForAnswer();
    bool IsEmpty() const { return m_planned.empty(); }
    void Clear() { m_planned.clear(); }

private:
    std::deque<MeterFault> m_planned;
};
