// CQjBusMeter: a simulated meter on QJ-Bus. It acknowledges its address byte with 0xDF, then takes
// one command frame with its 8-bit sum: part number, type code, write enable, and memory reads and
// writes carried with a length header and a CRC-16 inside the frame. Answers start with the status
// byte 0x06 (or, asked for, its alternative 0x86) and end with the sum; a write enable answers the
// status byte alone; a busy meter answers 0x15 alone.
#pragma once

#include "tools/metersim/SimMeter.h"

class CQjBusMeter : public CSimMeter, public CSerialMeter
{
public:
    static constexpr BYTE kAcknowledge = 0xDF;
    // What a meter answering the handshake wrongly sends instead.
    static constexpr BYTE kWrongAcknowledge = 0xDE;
    static constexpr BYTE kStatusOk = 0x06;
    static constexpr BYTE kStatusOkAlternative = 0x86;
    static constexpr BYTE kStatusBusy = 0x15;

    CQjBusMeter(const CMeterModel& model, CMeterMemory memory, int address);

    CTimedAnswer OnBurst(const std::vector<BYTE>& burst, uint32_t nowMs) override;

private:
    // The acknowledgement of the address, with a handshake fault when one is planned next.
    CTimedAnswer Acknowledge();
    // The answer between status byte and sum; false when the frame is not understood.
    bool AnswerFrame(const std::vector<BYTE>& frame, std::vector<BYTE>& answer, bool& withSum);
    bool AnswerMemory(const std::vector<BYTE>& frame, std::vector<BYTE>& answer);

    bool m_addressed = false;
};
