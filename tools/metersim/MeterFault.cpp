/*
 * Turns a fault's text name into its enum value and keeps the planned faults in a first-in,
 * first-out queue with one entry per answer.
 */
#include "tools/metersim/MeterFault.h"

namespace {

struct FaultName
{
    const wchar_t* name;
    MeterFault fault;
};

constexpr FaultName kFaultNames[] = {
    {L"none", MeterFault::None},
    {L"silence", MeterFault::Silence},
    {L"unheard", MeterFault::Unheard},
    {L"bad-crc", MeterFault::BadCrc},
    {L"short", MeterFault::ShortAnswer},
    {L"garbage", MeterFault::GarbageBefore},
    {L"split", MeterFault::SplitWithGaps},
    {L"wrong-address", MeterFault::WrongAddress},
    {L"busy", MeterFault::Busy},
    {L"changed-id", MeterFault::ChangedMeterId},
    {L"garbage-after", MeterFault::GarbageAfter},
    {L"surplus", MeterFault::SurplusByte},
    {L"late-surplus", MeterFault::LateSurplusByte},
    {L"double-ack", MeterFault::DoubleHandshake},
    {L"wrong-ack", MeterFault::WrongHandshake},
    {L"status-86", MeterFault::AlternativeStatus},
};

} // namespace

// The text must match a name exactly; on an unknown one fault keeps its old value.
bool ParseMeterFault(const CString& text, MeterFault& fault)
{
    for (const FaultName& entry : kFaultNames) {
        if (text == entry.name) {
            fault = entry.fault;
            return true;
        }
    }
    return false;
}

void CFaultPlan::Inject(MeterFault fault, int count)
{
    // None takes a place too: on an empty plan, Inject(None, 2) then Inject(BadCrc) spoils the
    // third answer. A count of 0 or less plans nothing.
    for (int i = 0; i < count; ++i)
        m_planned.push_back(fault);
}

MeterFault CFaultPlan::TakeForAnswer()
{
    // front() and pop_front() need a deque that is not empty.
    if (m_planned.empty())
        return MeterFault::None;
    const MeterFault fault = m_planned.front();
    m_planned.pop_front();
    return fault;
}
