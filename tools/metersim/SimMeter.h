// CSimMeter: what every simulated meter shares whatever its bus: its model, its memory image, its
// bus address, the fault plan, the write-enable latch, a log of the memory writes it took, and
// optionally the sensor that keeps its measured values moving.
// CSerialMeter is the face a meter on a serial line shows to the line: bursts of bytes in, timed
// answers out, and the RTS and CTS lines.
#pragma once

#include "tools/metersim/MeterFault.h"
#include "tools/metersim/MeterMemory.h"
#include "tools/metersim/MeterModel.h"
#include "tools/metersim/MeterSensor.h"

#include <cstdint>
#include <memory>
#include <vector>

// An answer as it goes over the wire: the bytes, optionally with a quiet gap after some of them,
// of milliseconds or of character times at the line's settings.
struct CTimedAnswer
{
    std::vector<BYTE> bytes;
    size_t gapAfter = 0;
    uint32_t gapMs = 0;
    uint32_t gapCharacters = 0;

    bool HasGap() const { return gapMs != 0 || gapCharacters != 0; }
};

class CSimMeter
{
public:
    // A memory write the meter took, as the link addresses it (kind in the top byte).
    struct WrittenBlock
    {
        uint32_t address;
        std::vector<BYTE> bytes;
    };

    // A gap between the two halves of a split answer, well above the link's 16 ms.
    static constexpr uint32_t kSplitGapMs = 40;

    CSimMeter(const CMeterModel& model, CMeterMemory memory, int address);
    virtual ~CSimMeter() = default;

    const CMeterModel& GetModel() const { return m_model; }
    CMeterMemory& Memory() { return m_memory; }
    const CMeterMemory& Memory() const { return m_memory; }
    CFaultPlan& Faults() { return m_faults; }
    int GetAddress() const { return m_address; }
    const std::vector<WrittenBlock>& GetWriteLog() const { return m_writeLog; }
    int GetWriteEnableCount() const { return m_writeEnableCount; }
    // From now on the measured values come from the sensor, at the link clock's time; without one
    // the memory keeps whatever is put into it.
    void AttachSensor(std::unique_ptr<CMeterSensor> sensor) { m_sensor = std::move(sensor); }

protected:
    // Every answer starts here: the sensor brings the measured values up to the clock, and a fault
    // that changes the meter itself rather than one answer is applied.
    MeterFault TakeFault();
    // Arms the latch for the next memory write.
    void EnableWrite();
    // Stores a memory write when the meter takes it (write enable armed where needed); the write is
    // acknowledged either way, as the meters do, so only a read-back shows a lost write.
    void TakeWrite(uint32_t kind, uint32_t offset, const std::vector<BYTE>& bytes);
    // The byte-level faults on a finished answer frame: bad check bytes, short, garbage before or
    // after, split, a surplus byte at once or after a character time.
    static CTimedAnswer Disturb(std::vector<BYTE> frame, MeterFault fault);

private:
    const CMeterModel& m_model;
    CMeterMemory m_memory;
    int m_address;
    CFaultPlan m_faults;
    bool m_writeEnabled = false;
    int m_writeEnableCount = 0;
    std::vector<WrittenBlock> m_writeLog;
    std::unique_ptr<CMeterSensor> m_sensor;
};

class CSerialMeter
{
public:
    virtual ~CSerialMeter() = default;
    // A burst of bytes the PC sent, complete at nowMs; the answer, empty for silence.
    virtual CTimedAnswer OnBurst(const std::vector<BYTE>& burst, uint32_t nowMs) = 0;
    virtual void OnRts(bool set, uint32_t nowMs) {}
    // The CTS line as the meter drives it; false when the meter has no modem lines.
    virtual bool GetCts(uint32_t nowMs, bool& on)
    {
        on = false;
        return true;
    }
};
