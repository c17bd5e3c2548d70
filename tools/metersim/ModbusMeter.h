// CModbusMeter: a simulated meter on Modbus RTU. It answers Read Device Identification (vendor name
// and product code, or exception 1 when its model has none), the maker's memory reads and writes
// and the write-enable command, each in a frame with its address and CRC-16. A low-power model
// sleeps while RTS is set: it wakes some time after RTS is cleared, shows that on CTS, drops CTS
// once it has taken the wake-up write, and answers nothing while asleep.
#pragma once

#include "tools/metersim/SimMeter.h"

class CModbusMeter : public CSimMeter, public CSerialMeter
{
public:
    // A low-power meter is awake this long after RTS is cleared, and drops CTS this long after the
    // wake-up write: within the link's 62..250 ms and 200 ms windows.
    static constexpr uint32_t kWakeDelayMs = 120;
    static constexpr uint32_t kCtsDropDelayMs = 20;
    static constexpr BYTE kExceptionIllegalFunction = 0x01;
    static constexpr BYTE kExceptionIllegalAddress = 0x02;
    static constexpr BYTE kExceptionIllegalValue = 0x03;
    static constexpr BYTE kExceptionBusy = 0x06;

    CModbusMeter(const CMeterModel& model, CMeterMemory memory, int address);

    CTimedAnswer OnBurst(const std::vector<BYTE>& burst, uint32_t nowMs) override;
    void OnRts(bool set, uint32_t nowMs) override;
    bool GetCts(uint32_t nowMs, bool& on) override;

    // The answer PDU to a request PDU (no address, no CRC).
    std::vector<BYTE> AnswerPdu(const std::vector<BYTE>& pdu);
    bool IsAwake(uint32_t nowMs) const;
    int GetWakeUpCount() const { return m_wakeUps; }

private:
    std::vector<BYTE> AnswerIdentification(const std::vector<BYTE>& pdu) const;
    std::vector<BYTE> AnswerRead(const std::vector<BYTE>& pdu) const;
    std::vector<BYTE> AnswerWrite(const std::vector<BYTE>& pdu);
    static std::vector<BYTE> Exception(BYTE function, BYTE code);

    // A low-power meter starts asleep, as if RTS had been set.
    bool m_rtsSet;
    uint32_t m_rtsClearedAt = 0;
    // Since waking: whether the wake-up write came, and when.
    bool m_wakeWriteTaken = false;
    uint32_t m_wakeWriteAt = 0;
    uint32_t m_lastBurstMs = 0;
    int m_wakeUps = 0;
};
