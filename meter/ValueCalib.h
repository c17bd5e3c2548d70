// CValueCalib: what CO2Calib and TempCalib share. Each covers a calibration value, an override and
// an out-of-service override of one measured quantity; the no-value marker 1e11 means "not set":
// written to the calibration value it restores the factory calibration, written to an override it
// switches the override off.
#pragma once

#include "meter/AnyCalib.h"

struct CalibValueNames
{
    const wchar_t* m_value;
    const wchar_t* m_override;
    const wchar_t* m_oos;
};

class CValueCalib : public CAnyCalib
{
public:
    void Refresh(bool full) override;

    // Writes the target, or 1e11 when restore is set.
    bool Calibrate(double target, bool restore);
    // Writes the value, or 1e11 when off.
    bool SetOverride(double value, bool on);
    bool SetOosOverride(double value, bool on);

    // The override's text while it is writable and active, else empty: what the page shows and
    // compares a typed value with.
    CString GetOverrideText() const;
    CString GetOosOverrideText() const;

    // The calibration value's settable flag alone: it need not be present.
    BYTE m_calibrationWritable = 0;
    // Settable and accepting the no-value marker.
    BYTE m_restorePossible = 0;
    BYTE m_overrideAvailable = 0;
    BYTE m_oosAvailable = 0;
    CString m_calibrationText;
    BYTE m_overrideOn = 0;
    BYTE m_oosOn = 0;
    // Empty while the override is off.
    CString m_overrideText;
    CString m_oosText;

protected:
    CValueCalib(int32_t kind, const CalibDescriptor* descriptor, const CalibValueNames& names)
        : CAnyCalib(kind, descriptor), m_names(names)
    {
    }
    ~CValueCalib() = default;

private:
    void Clear();

    const CalibValueNames m_names;
};
