// CI2cBridgeMeter: a simulated USB-to-I2C bridge with one meter behind it. It takes the bridge's
// output reports (set-up, supply switching, I2C writes and reads) and queues the input reports the
// bridge answers with; the meter behind it speaks the I2C memory protocol (command with length,
// address, data, 8-bit sum; answers start with the command plus one, or with the command itself
// while the meter is busy).
#pragma once

#include "tools/metersim/SimMeter.h"

#include <deque>

class CI2cBridgeMeter : public CSimMeter
{
public:
    enum class Supply
    {
        Off,
        On,
        On3V3,
    };

    static constexpr USHORT kReportLength = 64;
    // A busy meter stays busy for this many read polls.
    static constexpr int kBusyPolls = 3;

    CI2cBridgeMeter(const CMeterModel& model, CMeterMemory memory, int address);

    // One output report, id byte first.
    void OnOutputReport(const std::vector<BYTE>& report);
    // The next input report, id byte first; false when none waits.
    bool TakeInputReport(std::vector<BYTE>& report);

    Supply GetSupply() const { return m_supply; }
    USHORT GetInputReportLength() const { return m_inputLength; }
    USHORT GetOutputReportLength() const { return m_outputLength; }
    void SetReportLengths(USHORT input, USHORT output);
    // Every output report taken, as sent.
    const std::vector<std::vector<BYTE>>& GetOutputLog() const { return m_outputLog; }

private:
    void OnI2cWrite(const std::vector<BYTE>& report);
    void OnI2cRead(const std::vector<BYTE>& report);
    // The meter's answer to the command it last took.
    void PrepareAnswer(const std::vector<BYTE>& payload);
    void QueueReport(std::vector<BYTE> report, bool shortened = false);

    Supply m_supply = Supply::Off;
    USHORT m_inputLength = kReportLength;
    USHORT m_outputLength = kReportLength;
    std::vector<BYTE> m_answer;
    BYTE m_busyCommand = 0;
    int m_busyPollsLeft = 0;
    MeterFault m_answerFault = MeterFault::None;
    std::deque<std::vector<BYTE>> m_inputReports;
    std::vector<std::vector<BYTE>> m_outputLog;
};
