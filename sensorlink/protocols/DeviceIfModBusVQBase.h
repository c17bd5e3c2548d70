// CDeviceIfModBusVQBase: the Modbus interface with what the worker needs to know of a low-power
// sensor: whether the identified meter's map describes one (sensor kind), its measurement-period
// limits from "PollRateMin" and "PollRateMax", the period in use and the ready flag of a completed
// wake-up read. CDeviceIfModBusVQ adds the wake-up cycle itself.
#pragma once

#include "sensorlink/protocols/DeviceIfModBus.h"

class CDeviceIfModBusVQBase : public CDeviceIfModBus
{
public:
    // Sensor kinds.
    static constexpr int32_t kOrdinarySensor = 0;
    static constexpr int32_t kProbeFailed = 1;
    static constexpr int32_t kLowPowerSensor = 2;
    static constexpr uint32_t kDefaultPeriodMs = 16000;

    CDeviceIfModBusVQBase(int32_t address, int32_t port, DWORD baudRate, BYTE parity, uint32_t connectOption);

    void SetMap(std::unique_ptr<CDeviceMmAny> map) override;
    bool IsReady() const override { return m_ready; }
    void AckReady() override { m_ready = false; }

    virtual bool IsLowPower() const { return m_lowPower; }
    // Accepted when the period lies within the sensor's limits; it then starts now.
    virtual bool SetPeriod(uint32_t periodMs);

    uint32_t GetPeriod() const { return m_period; }
    uint32_t GetMinPeriod() const { return m_minPeriod; }
    uint32_t GetMaxPeriod() const { return m_maxPeriod; }
    int32_t GetSensorKind() const { return m_sensorKind; }

protected:
    uint32_t m_period = kDefaultPeriodMs;
    uint32_t m_periodStart = 0;
    bool m_lowPower = false;
    uint32_t m_minPeriod = kDefaultPeriodMs;
    uint32_t m_maxPeriod = kDefaultPeriodMs;
    bool m_ready = false;
    int32_t m_sensorKind = kOrdinarySensor;
    CRange m_syncroRange;
};
