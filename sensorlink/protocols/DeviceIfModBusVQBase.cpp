/*
 * Decides from the installed map whether the meter is a low-power sensor, then takes its period
 * limits and starts the shortest period, which SetPeriod can later change.
 */
#include "sensorlink/protocols/DeviceIfModBusVQBase.h"

#include "sensorlink/MeasData.h"
#include "sensorlink/protocols/LinkClock.h"
#include "sensorlink/protocols/LinkReport.h"

CDeviceIfModBusVQBase::CDeviceIfModBusVQBase(int32_t address, int32_t port, DWORD baudRate, BYTE parity,
                                             uint32_t connectOption)
    : CDeviceIfModBus(address, port, baudRate, parity, connectOption)
{
}

void CDeviceIfModBusVQBase::SetMap(std::unique_ptr<CDeviceMmAny> map)
{
    // The move empties the parameter, so the checks below use m_map.
    CDeviceIfAny::SetMap(std::move(map));
    CMeasData minimum;
    CMeasData maximum;
    m_lowPower = m_map && m_map->GetDisplayValue(L"PollRateMin", minimum) &&
                 m_map->GetDisplayValue(L"PollRateMax", maximum);
    if (!m_lowPower) {
        m_sensorKind = kOrdinarySensor;
        return;
    }
    m_sensorKind = kLowPowerSensor;
    m_minPeriod = minimum.GetValueUInt();
    m_maxPeriod = maximum.GetValueUInt();
    // The limits must be stored first because the virtual SetPeriod tests against them; the
    // CDeviceIfModBusVQ override also refuses periods under 3000 ms, so a minimum of 2000 clears
    // m_lowPower.
    m_lowPower = m_map->HasVariable(L"Syncro") && SetPeriod(m_minPeriod);
    m_syncroRange = m_map->GetVariableRange(L"Syncro");
    m_lowPower = m_lowPower && !m_syncroRange.IsEmpty();
    if (!m_lowPower)
        ReportLinkError(LinkErrorCode::kDefinitionFile);
}

bool CDeviceIfModBusVQBase::SetPeriod(uint32_t periodMs)
{
    // Both limits are inclusive, and a refused period leaves the current one running.
    if (periodMs < m_minPeriod || periodMs > m_maxPeriod)
        return false;
    m_period = periodMs;
    m_periodStart = TheLinkClock().Now();
    return true;
}
