/*
 * Turns three named meter values into flags and texts for a page, and each user action into one
 * write of either a number or the no-value marker. Refresh fills the members and the text getters
 * return them; the setters change no member themselves but hand the write to WriteAndRefresh.
 */
#include "meter/ValueCalib.h"

#include "sensorlink/LinkUtil.h"
#include "meter/MeterValueAccess.h"

void CValueCalib::Clear()
{
    m_calibrationWritable = 0;
    m_restorePossible = 0;
    m_overrideAvailable = 0;
    m_oosAvailable = 0;
    m_calibrationText.Empty();
    m_overrideOn = 0;
    m_oosOn = 0;
    m_overrideText.Empty();
    m_oosText.Empty();
}

void CValueCalib::Refresh(bool)
{
    // Without a connection nothing is read, and the flags and texts of the last one are dropped.
    if (m_connected == 0) {
        Clear();
        return;
    }
    CMeasData calibration;
    CMeasData override;
    CMeasData oos;
    ReadValueByName(m_names.m_value, calibration);
    ReadValueByName(m_names.m_override, override);
    ReadValueByName(m_names.m_oos, oos);

    m_calibrationWritable = calibration.m_settable != 0 ? 1 : 0;
    m_restorePossible = calibration.m_settable != 0 && calibration.m_noval != 0 ? 1 : 0;
    m_overrideAvailable = IsValueWritable(override) ? 1 : 0;
    m_oosAvailable = IsValueWritable(oos) ? 1 : 0;
    m_calibrationText = ValueText(calibration);
    // The availability flags must be set before this. A writable override that reads 1e11 is
    // available but off, so its text stays empty.
    m_overrideOn = m_overrideAvailable != 0 && override.GetValue() != kNoValue ? 1 : 0;
    m_oosOn = m_oosAvailable != 0 && oos.GetValue() != kNoValue ? 1 : 0;
    m_overrideText = m_overrideOn != 0 ? ValueText(override) : CString();
    m_oosText = m_oosOn != 0 ? ValueText(oos) : CString();
}

bool CValueCalib::Calibrate(double target, bool restore)
{
    // With restore set, target is ignored.
    return WriteAndRefresh(WriteLabels{L"Target"}, m_names.m_value, restore ? kNoValue : target);
}

bool CValueCalib::SetOverride(double value, bool on)
{
    return WriteAndRefresh(WriteLabels{L"Override"}, m_names.m_override, on ? value : kNoValue);
}

bool CValueCalib::SetOosOverride(double value, bool on)
{
    return WriteAndRefresh(WriteLabels{L"Out of Service Override"}, m_names.m_oos, on ? value : kNoValue);
}

CString CValueCalib::GetOverrideText() const
{
    return m_overrideAvailable != 0 && m_overrideOn != 0 ? m_overrideText : CString();
}

CString CValueCalib::GetOosOverrideText() const
{
    return m_oosAvailable != 0 && m_oosOn != 0 ? m_oosText : CString();
}
