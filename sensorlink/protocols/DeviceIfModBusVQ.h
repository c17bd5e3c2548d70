// CDeviceIfModBusVQ: the Modbus interface the worker creates for every Modbus connection. For an
// ordinary meter it is CDeviceIfModBus. For a low-power sensor, which sleeps between measurements
// while RTS is set and shows on CTS that it is awake, it runs a wake-up cycle: once per period it
// clears RTS, waits for CTS, writes the control byte with the retained and pending data, waits for
// CTS to drop, reads everything the link needs in one go and sets RTS again. Between wake-ups reads
// are answered from its caches of that data, so the measurement poll never wakes the sensor.
#pragma once

#include "sensorlink/protocols/DeviceIfModBusVQBase.h"

#include <vector>

class CDeviceIfModBusVQ : public CDeviceIfModBusVQBase
{
public:
    // The shortest period the wake-up cycle runs at.
    static constexpr uint32_t kMinimumPeriodMs = 3000;
    // Wake-up timing: the probe's RTS pulse and CTS checks, and the cycle's waits.
    static constexpr uint32_t kProbePulseMs = 200;
    static constexpr uint32_t kProbeFirstCheckMs = 62;
    static constexpr uint32_t kProbePollMs = 31;
    static constexpr uint32_t kCtsOnWithinMs = 250;
    static constexpr uint32_t kCtsOffAfterWriteMs = 201;
    static constexpr uint32_t kDirectTransferWakeMs = 250;
    static constexpr uint32_t kWakeLeadMs = 150;
    // The control byte of the first wake-up and of every later one.
    static constexpr BYTE kCalcControlFirst = 0x10;
    static constexpr BYTE kCalcControlNext = 0x20;

    CDeviceIfModBusVQ(int32_t address, int32_t port, DWORD baudRate, BYTE parity, uint32_t connectOption);
    ~CDeviceIfModBusVQ() override;

    void SetMap(std::unique_ptr<CDeviceMmAny> map) override;
    CRange Read(const CRange& range) override;
    bool Write(const CRange& range) override;
    bool IsIdle() const override;
    int32_t Cyclic() override;
    bool SetPeriod(uint32_t periodMs) override;
    // Also the writes held for the next wake-up: they have not reached the sensor yet.
    std::vector<uint32_t> GetUnfinishedWrites() const override;

    // Pulses RTS and checks that the sensor answers on CTS as a sleeping low-power sensor does.
    bool ProbeWakeUp();
    // True when the modem status can be read and CTS is off.
    bool IsCtsOff();

    int32_t GetCycleStep() const { return m_cycleStep; }
    BYTE GetWakeUpCounter() const { return m_wakeUpCounter; }

private:
    // Cycle steps.
    enum
    {
        kCycleIdentify,
        kCycleSleeping,
        kCycleAboutToWake,
        kCycleWake,
        kCycleWaitCtsOn,
        kCycleWrite,
        kCycleWaitCtsOff,
        kCycleRead,
    };

    // Sets or clears RTS and records it; false when the driver refuses.
    bool SetRts(bool set);
    bool WriteWakeData();
    // The wake-up read: every cached range refreshed; false when nothing came.
    bool ReadWakeData();
    // Ends the cycle with link error 1 and fails the object.
    int32_t FailCycle();
    // Fills the caches from a freshly installed low-power map.
    void TakeCachesFromMap();
    // Runs a transfer outside the caches, waking the sensor first when it sleeps.
    template <typename Transfer> auto DirectTransfer(Transfer transfer);

    BYTE m_wakeUpCounter = 0;
    int32_t m_cycleStep = kCycleIdentify;
    bool m_rtsCleared = true;
    CRange m_retained;
    CRange m_measured;
    CRange m_pollRest;
    CRange m_writable;
    CRange m_calcControl;
    CRange m_meterId;
    CRange m_pendingWrites;
    uint32_t m_writeDone = 0;
    // A write answered from the caches, until a wake-up write that covers its blocks succeeds.
    struct CHeldWrite
    {
        uint32_t writeId;
        CRange blocks;
    };
    std::vector<CHeldWrite> m_heldWrites;
    std::vector<CRange*> m_readList;
};
