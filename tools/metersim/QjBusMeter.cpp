/*
 * Plays the meter's side of a two-step exchange: a burst holding just the address byte arms the
 * meter, and the next burst is taken as its command. m_addressed carries that state from one
 * OnBurst call to the next. A command whose sum holds draws its fault, then goes to AnswerFrame,
 * which handles the short fixed commands and leaves the rest to AnswerMemory. OnBurst finally adds
 * the status byte and sum around the result. A frame that is not understood gets silence.
 */
#include "tools/metersim/QjBusMeter.h"

#include "sensorlink/FrameChecksum.h"

namespace {

constexpr BYTE kReadRam = 0x44;
constexpr BYTE kReadEeprom = 0x46;
constexpr BYTE kWriteRam = 0x41;
constexpr BYTE kWriteEeprom = 0x43;
constexpr BYTE kWriteEnableKey = 0xD6;

// The sum is kept modulo 256: 0x89, 0xF0 and 0x1C add up to 0x195, which gives 0x95. The caller
// must keep count within the vector's size.
BYTE Sum8(const std::vector<BYTE>& bytes, size_t count)
{
    BYTE sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum = static_cast<BYTE>(sum + bytes[i]);
    return sum;
}

uint16_t Crc(const std::vector<BYTE>& bytes, size_t from, size_t count)
{
    return Crc16Update(bytes.data() + from, kCrc16Initial, count);
}

void AppendCrc(std::vector<BYTE>& bytes, size_t from)
{
    const uint16_t crc = Crc(bytes, from, bytes.size() - from);
    bytes.push_back(static_cast<BYTE>(crc));
    bytes.push_back(static_cast<BYTE>(crc >> 8));
}

} // namespace

CQjBusMeter::CQjBusMeter(const CMeterModel& model, CMeterMemory memory, int address)
    : CSimMeter(model, std::move(memory), address)
{
}

CTimedAnswer CQjBusMeter::OnBurst(const std::vector<BYTE>& burst, uint32_t)
{
    // The address byte, again or for the first time, starts an exchange.
    if (burst.size() == 1 && burst[0] == GetAddress()) {
        m_addressed = true;
        return Acknowledge();
    }
    if (!m_addressed)
        return {};
    // The handshake is spent before the frame is checked, so after a damaged command the address
    // has to be sent again.
    m_addressed = false;
    if (burst.size() < 2 || Sum8(burst, burst.size() - 1) != burst.back())
        return {};
    const MeterFault fault = TakeFault();
    if (fault == MeterFault::Unheard)
        return {};
    if (fault == MeterFault::Busy)
        return {{kStatusBusy}};
    const std::vector<BYTE> frame(burst.begin(), burst.end() - 1);
    std::vector<BYTE> answer;
    bool withSum = true;
    if (!AnswerFrame(frame, answer, withSum))
        return {};
    // The status byte is inserted before the sum is taken, because the sum covers it.
    answer.insert(answer.begin(), fault == MeterFault::AlternativeStatus ? kStatusOkAlternative : kStatusOk);
    if (withSum)
        answer.push_back(Sum8(answer, answer.size()));
    // These answers carry no address, so a wrong-address fault is played as silence. The command
    // has already been carried out by then.
    return Disturb(std::move(answer), fault == MeterFault::WrongAddress ? MeterFault::Silence : fault);
}

CTimedAnswer CQjBusMeter::Acknowledge()
{
    // Only the handshake's own faults are taken here; the others wait for the frame's answer.
    switch (Faults().PeekNext()) {
    case MeterFault::DoubleHandshake:
        TakeFault();
        return {{kAcknowledge, kAcknowledge}};
    case MeterFault::WrongHandshake:
        TakeFault();
        return {{kWrongAcknowledge}};
    default:
        return {{kAcknowledge}};
    }
}

bool CQjBusMeter::AnswerFrame(const std::vector<BYTE>& frame, std::vector<BYTE>& answer, bool& withSum)
{
    if (frame == std::vector<BYTE>{0x81, 0x41}) {
        answer = {static_cast<BYTE>(GetModel().partNumber)};
        return true;
    }
    if (frame == std::vector<BYTE>{0x89, 0xF0, 0x1C}) {
        answer = {static_cast<BYTE>(GetModel().typeNumber)};
        return true;
    }
    // The answer stays empty and the sum is switched off, which leaves the status byte alone on
    // the wire.
    if (frame == std::vector<BYTE>{0xB1, kWriteEnableKey}) {
        EnableWrite();
        withSum = false;
        return true;
    }
    return AnswerMemory(frame, answer);
}

// A read of two bytes at offset 8 is 28 44 00 08 02 and its CRC: seven bytes, so the header is (7
// - 2) x 8 = 40. As the header is one byte, a frame can have at most 33 bytes and a write at most
// 26 data bytes.
bool CQjBusMeter::AnswerMemory(const std::vector<BYTE>& frame, std::vector<BYTE>& answer)
{
    // Header ((bytes after it - 1) x 8), then the request and its CRC-16.
    if (frame.size() < 7 || frame[0] != (frame.size() - 2) * 8)
        return false;
    // The CRC leaves out the header and its own two bytes, hence size - 3 from index 1.
    const uint16_t crc = Crc(frame, 1, frame.size() - 3);
    if (frame[frame.size() - 2] != static_cast<BYTE>(crc) || frame.back() != static_cast<BYTE>(crc >> 8))
        return false;
    const BYTE function = frame[1];
    const uint32_t kind = function == kReadEeprom || function == kWriteEeprom ? 1 : 0;
    const uint32_t offset = (frame[2] << 8) | frame[3];
    const uint32_t count = frame[4];
    if (function == kReadRam || function == kReadEeprom) {
        std::vector<BYTE> data;
        if (frame.size() != 7 || count == 0 || !Memory().Read(kind, offset, count, data))
            return false;
        answer = {function, static_cast<BYTE>(count)};
        answer.insert(answer.end(), data.begin(), data.end());
        // This CRC covers function, count and data but not the status byte, which OnBurst puts in
        // front later.
        AppendCrc(answer, 0);
        return true;
    }
    if (function == kWriteRam || function == kWriteEeprom) {
        if (count == 0 || frame.size() != 7 + count)
            return false;
        TakeWrite(kind, offset, std::vector<BYTE>(frame.begin() + 5, frame.begin() + 5 + count));
        answer = {function};
        AppendCrc(answer, 0);
        return true;
    }
    return false;
}
