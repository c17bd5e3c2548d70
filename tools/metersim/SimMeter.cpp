/*
 * Carries the steps the simulated meters share around one answer. A derived meter calls TakeFault
 * first, EnableWrite or TakeWrite while it carries out the command, and Disturb on the finished
 * frame, passing on the fault it took. A write has to pass the latch and the memory before it
 * reaches the log and the sensor.
 */
#include "tools/metersim/SimMeter.h"

#include "sensorlink/protocols/LinkClock.h"

namespace {

constexpr BYTE kGarbage[] = {0xFF, 0x00, 0x5A};
constexpr size_t kShortenBy = 3;
constexpr BYTE kSurplus = 0x00;

} // namespace

// The model is held by reference and must outlive the meter.
CSimMeter::CSimMeter(const CMeterModel& model, CMeterMemory memory, int address)
    : m_model(model), m_memory(std::move(memory)), m_address(address)
{
}

MeterFault CSimMeter::TakeFault()
{
    if (m_sensor)
        m_sensor->Update(m_memory, TheLinkClock().Now());
    const MeterFault fault = m_faults.TakeForAnswer();
    // The new id derives from the model's serial number, so repeating this fault gives the same id
    // again.
    if (fault == MeterFault::ChangedMeterId)
        m_memory.SetMeterId(m_model.serialNumber ^ 0x00FF0000u);
    return fault;
}

void CSimMeter::EnableWrite()
{
    m_writeEnabled = true;
    ++m_writeEnableCount;
}

void CSimMeter::TakeWrite(uint32_t kind, uint32_t offset, const std::vector<BYTE>& bytes)
{
    const bool enabled = m_writeEnabled;
    // Each write attempt uses up the latch, even one the memory then refuses.
    m_writeEnabled = false;
    if (m_model.needsWriteEnable && !enabled)
        return;
    if (!m_memory.Write(kind, offset, bytes))
        return;
    // Kind 1 at offset 0x32 is logged as 0x01000032.
    const uint32_t address = (kind << 24) | offset;
    m_writeLog.push_back({address, bytes});
    if (m_sensor)
        m_sensor->OnWrite(m_memory, address, bytes.size(), TheLinkClock().Now());
}

CTimedAnswer CSimMeter::Disturb(std::vector<BYTE> frame, MeterFault fault)
{
    CTimedAnswer answer;
    switch (fault) {
    case MeterFault::Silence:
        return answer;
    case MeterFault::BadCrc:
        if (!frame.empty())
            frame.back() ^= 0x5A;
        break;
    case MeterFault::ShortAnswer:
        // Eight bytes become five; a frame of three or fewer becomes one byte, so it never turns
        // into silence.
        frame.resize(frame.size() > kShortenBy ? frame.size() - kShortenBy : 1);
        break;
    case MeterFault::GarbageBefore:
        frame.insert(frame.begin(), std::begin(kGarbage), std::end(kGarbage));
        break;
    case MeterFault::GarbageAfter:
        frame.insert(frame.end(), std::begin(kGarbage), std::end(kGarbage));
        break;
    case MeterFault::SplitWithGaps:
        answer.gapAfter = frame.size() / 2;
        answer.gapMs = kSplitGapMs;
        break;
    case MeterFault::SurplusByte:
        frame.push_back(kSurplus);
        break;
    case MeterFault::LateSurplusByte:
        // The size is taken before the extra byte is added, so the gap falls just ahead of it.
        answer.gapAfter = frame.size();
        answer.gapCharacters = 1;
        frame.push_back(kSurplus);
        break;
    default:
        break;
    }
    answer.bytes = std::move(frame);
    return answer;
}
