// The faults a simulated meter injects on request, each for a number of its following answers:
// a test (or the simulator's command line) asks for "a bad CRC on the next two answers" and the
// meter behaves well again afterwards.
#pragma once

#include "framework/include/afx.h"

#include <deque>

enum class MeterFault
{
    None,
    Silence,         // no answer at all
    // The request never reaches the meter (a cut line, a meter without power): no answer, and nothing
    // it asked for is done. Serial buses only; the I2C bridge ignores it.
    Unheard,
    BadCrc,          // the answer's CRC or sum is wrong
    ShortAnswer,     // the answer stops early
    GarbageBefore,   // stray bytes come before the answer
    GarbageAfter,    // stray bytes follow the answer
    SplitWithGaps,   // the answer comes in two parts with a quiet gap between them
    WrongAddress,    // another bus address answers (or nobody acknowledges the address)
    Busy,            // the meter says it is busy instead of answering
    ChangedMeterId,  // from this answer on the meter carries another id
    SurplusByte,     // one byte more than the frame, right after it
    LateSurplusByte, // one byte more than the frame, after one character time of quiet line
    // QJ-Bus only, on the address handshake rather than the frame: the acknowledgement comes twice,
    // or another byte comes instead of it. Other buses ignore them.
    DoubleHandshake,
    WrongHandshake,
    // Not a fault: a QJ-Bus meter answers with its other good status byte, 0x86, instead of 0x06
    // (a write enable then answers 0x86 alone). Other buses ignore it.
    AlternativeStatus,
};

// Parses "none" (a good answer, to let a fault come later), "silence", "unheard", "bad-crc", "short",
// "garbage", "garbage-after", "split", "wrong-address", "busy", "changed-id", "surplus", "late-surplus",
// "double-ack", "wrong-ack", "status-86".
bool ParseMeterFault(const CString& text, MeterFault& fault);

class CFaultPlan
{
public:
    // The fault applies to the next count answers (after those already planned).
    void Inject(MeterFault fault, int count = 1);
    // The fault for the answer being made now, taken off the plan.
    MeterFault TakeForAnswer();
    // The fault the next answer would take, left on the plan.
    MeterFault PeekNext() const { return m_planned.empty() ? MeterFault::None : m_planned.front(); }
    bool IsEmpty() const { return m_planned.empty(); }
    void Clear() { m_planned.clear(); }

private:
    std::deque<MeterFault> m_planned;
};
