// CModbusMeter. Sections: framing and faults, identification, memory, low-power lines.
#include "tools/metersim/ModbusMeter.h"

#include "sensorlink/FrameChecksum.h"
#include "sensorlink/LinkUtil.h"

namespace {

// The read codes and the write codes differ only in the memory they reach; KindOf turns that
// difference into the kind number the memory calls take.
constexpr BYTE kDeviceIdentification = 0x2B;
constexpr BYTE kMeiReadDeviceId = 0x0E;
constexpr BYTE kReadIndividual = 0x04;
constexpr BYTE kConformityIndividual = 0x81;
constexpr BYTE kReadRam = 0x44;
constexpr BYTE kReadEeprom = 0x46;
constexpr BYTE kWriteRam = 0x41;
constexpr BYTE kWriteEeprom = 0x43;
constexpr BYTE kWriteEnable = 0x47;
constexpr BYTE kWriteEnableKey = 0xD6;

// The CRC goes out low byte first, as Modbus RTU requires, and CrcHolds compares in the same
// order.
std::vector<BYTE> WithCrc(std::vector<BYTE> frame)
{
    const uint16_t crc = Crc16Update(frame.data(), kCrc16Initial, frame.size());
    frame.push_back(static_cast<BYTE>(crc));
    frame.push_back(static_cast<BYTE>(crc >> 8));
    return frame;
}

bool CrcHolds(const std::vector<BYTE>& frame)
{
    // Address, function and two CRC bytes are the shortest frame. This also guarantees OnBurst a
    // PDU of at least one byte, so pdu[0] can be read.
    if (frame.size() < 4)
        return false;
    const uint16_t crc = Crc16Update(frame.data(), kCrc16Initial, frame.size() - 2);
    return frame[frame.size() - 2] == static_cast<BYTE>(crc) && frame.back() == static_cast<BYTE>(crc >> 8);
}

uint32_t KindOf(BYTE function)
{
    return function == kReadEeprom || function == kWriteEeprom ? 1 : 0;
}

} // namespace

CModbusMeter::CModbusMeter(const CMeterModel& model, CMeterMemory memory, int address)
    : CSimMeter(model, std::move(memory), address), m_rtsSet(model.lowPower)
{
}

// ---- Framing and faults ----

CTimedAnswer CModbusMeter::OnBurst(const std::vector<BYTE>& burst, uint32_t nowMs)
{
    // These tests come before TakeFault, so a burst the meter would not hear uses up no planned
    // fault. CrcHolds must precede burst[0], since it proves the size.
    if (!IsAwake(nowMs) || !CrcHolds(burst) || burst[0] != GetAddress())
        return {};
    // AnswerWrite is given no time and takes it from here, so this has to be set before AnswerPdu
    // runs.
    m_lastBurstMs = nowMs;
    const MeterFault fault = TakeFault();
    if (fault == MeterFault::Unheard)
        return {};
    const std::vector<BYTE> pdu(burst.begin() + 1, burst.end() - 2);
    // A busy meter never reaches AnswerPdu, so the refused command changes neither the memory nor
    // the write-enable latch.
    std::vector<BYTE> answer = fault == MeterFault::Busy ? Exception(pdu[0], kExceptionBusy) : AnswerPdu(pdu);
    if (answer.empty())
        return {};
    const BYTE address =
        static_cast<BYTE>(fault == MeterFault::WrongAddress ? GetAddress() + 1 : GetAddress());
    // The address goes in before the CRC is computed, so a wrong-address answer is still a valid
    // frame. Disturb comes last because its faults apply to the finished frame.
    answer.insert(answer.begin(), address);
    return Disturb(WithCrc(std::move(answer)), fault);
}

std::vector<BYTE> CModbusMeter::Exception(BYTE function, BYTE code)
{
    // An exception repeats the function with its top bit set: a refused 0x44 comes back as 0xC4
    // and the code.
    return {static_cast<BYTE>(function | 0x80), code};
}

std::vector<BYTE> CModbusMeter::AnswerPdu(const std::vector<BYTE>& pdu)
{
    switch (pdu[0]) {
    case kDeviceIdentification:
        return AnswerIdentification(pdu);
    case kReadRam:
    case kReadEeprom:
        return AnswerRead(pdu);
    case kWriteRam:
    case kWriteEeprom:
        return AnswerWrite(pdu);
    case kWriteEnable:
        if (pdu.size() != 4 || pdu[1] != 0x01 || pdu[2] != 0x01 || pdu[3] != kWriteEnableKey)
            return Exception(pdu[0], kExceptionIllegalValue);
        EnableWrite();
        return {kWriteEnable};
    default:
        return Exception(pdu[0], kExceptionIllegalFunction);
    }
}

// ---- Identification ----

std::vector<BYTE> CModbusMeter::AnswerIdentification(const std::vector<BYTE>& pdu) const
{
    const CString vendor = GetModel().vendorName;
    if (vendor.IsEmpty())
        return Exception(pdu[0], kExceptionIllegalFunction);
    // Object 0 is the vendor name and object 1 the product code; a request for another object gets
    // exception 2.
    if (pdu.size() != 4 || pdu[1] != kMeiReadDeviceId || pdu[2] != kReadIndividual || pdu[3] > 1)
        return Exception(pdu[0], kExceptionIllegalAddress);
    const std::string value = TextToAnsi(pdu[3] == 0 ? vendor : CString(GetModel().productCode));
    // After the conformity level come "no more follows", next object 0 and an object count of 1,
    // then the object's id, length and text.
    std::vector<BYTE> answer = {kDeviceIdentification,
                                kMeiReadDeviceId,
                                kReadIndividual,
                                kConformityIndividual,
                                0x00,
                                0x00,
                                0x01,
                                pdu[3],
                                static_cast<BYTE>(value.size())};
    answer.insert(answer.end(), value.begin(), value.end());
    return answer;
}

// ---- Memory ----

std::vector<BYTE> CModbusMeter::AnswerRead(const std::vector<BYTE>& pdu) const
{
    // The request is function, offset with its high byte first, and count: 44 00 08 02 reads two
    // bytes at offset 8.
    if (pdu.size() != 4 || pdu[3] == 0)
        return Exception(pdu[0], kExceptionIllegalValue);
    std::vector<BYTE> data;
    if (!Memory().Read(KindOf(pdu[0]), (pdu[1] << 8) | pdu[2], pdu[3], data))
        return Exception(pdu[0], kExceptionIllegalAddress);
    std::vector<BYTE> answer = {pdu[0], pdu[3]};
    answer.insert(answer.end(), data.begin(), data.end());
    return answer;
}

std::vector<BYTE> CModbusMeter::AnswerWrite(const std::vector<BYTE>& pdu)
{
    // Four bytes precede the data, so a write of two bytes must be exactly six long.
    if (pdu.size() < 5 || pdu[3] == 0 || pdu.size() != 4u + pdu[3])
        return Exception(pdu[0], kExceptionIllegalValue);
    TakeWrite(KindOf(pdu[0]), (pdu[1] << 8) | pdu[2], std::vector<BYTE>(pdu.begin() + 4, pdu.end()));
    // Only the first write after waking is timed; later ones must not push back the moment CTS
    // drops.
    if (GetModel().lowPower && !m_wakeWriteTaken) {
        m_wakeWriteTaken = true;
        m_wakeWriteAt = m_lastBurstMs;
    }
    return {pdu[0]};
}

// ---- Low-power lines ----

bool CModbusMeter::IsAwake(uint32_t nowMs) const
{
    // The unsigned difference stays right when the millisecond counter wraps. With RTS cleared at
    // 1000, the meter is awake from 1120.
    return !GetModel().lowPower || (!m_rtsSet && nowMs - m_rtsClearedAt >= kWakeDelayMs);
}

void CModbusMeter::OnRts(bool set, uint32_t nowMs)
{
    // A repeated level is ignored; otherwise clearing RTS twice would restart the wake delay and
    // count a second wake-up.
    if (set == m_rtsSet)
        return;
    m_rtsSet = set;
    if (!set) {
        m_rtsClearedAt = nowMs;
        m_wakeWriteTaken = false;
        ++m_wakeUps;
    }
}

bool CModbusMeter::GetCts(uint32_t nowMs, bool& on)
{
    // After a wake-up write at 1500, CTS goes off at 1520 although the meter stays awake and keeps
    // answering. Other models report CTS off.
    on = GetModel().lowPower && IsAwake(nowMs) &&
         !(m_wakeWriteTaken && nowMs - m_wakeWriteAt >= kCtsDropDelayMs);
    return true;
}
