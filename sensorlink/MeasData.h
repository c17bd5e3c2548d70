// CMeasData: one display value of a meter ("CO2_Value", "ABC_Target"): its texts, its limits,
// and the get and set expressions that convert between it and the memory map's variables. The
// memory map owns the expressions; copies handed to callers carry the evaluated value and none.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <limits>

namespace Expr {
class Expression;
}

class CMeasData
{
public:
    static constexpr BYTE kArgumentX = 0x01;
    static constexpr BYTE kArgumentY = 0x02;
    static constexpr BYTE kArgumentZ = 0x04;

    // With a get expression its evaluation (any exception gives 0); otherwise the stored value, or 0
    // when it is NaN.
    double GetValue() const;
    // GetValue() + copysign(0.2, GetValue()), truncated to an unsigned 32-bit pattern.
    uint32_t GetValueUInt() const;
    // The same rounding to a signed integer.
    int32_t GetRoundedValue() const;
    // The value as text: empty for the no-value marker when noval is set; with a format, the format
    // (checked first, see ValueFormat.h); without one, "%f" when useDefaultFormat, else empty.
    CString FormatValue(bool useDefaultFormat) const;
    // Evaluates the set expression; false when there is none or it failed.
    bool EvaluateSet() const;

    // A copy for a caller: the evaluated value in m_value and no expression references.
    CMeasData MakeEvaluatedCopy() const;
    // The answer to a read of a name the map does not hold: texts, flags and expressions cleared,
    // the value NaN; colour and limits stay as they were.
    void ClearReadResult();

    // The short name when there is one, else the name.
    const CString& GetShownName() const;
    const CString& GetUnit() const { return m_unit; }
    // "%s [%s]" of the shown name and the unit.
    CString GetLabelWithUnit() const;

    CString m_name;
    CString m_shortName;
    CString m_format;
    CString m_unit;
    int32_t m_colour = 0;
    BYTE m_display = 0;
    BYTE m_noGraph = 0;
    CString m_prop;
    // Used when there is no get expression.
    double m_value = std::numeric_limits<double>::quiet_NaN();
    // The range a write accepts; the default (1 above 0) accepts nothing.
    double m_minimum = 1.0;
    double m_maximum = 0.0;
    // The no-value marker is a legal value: shown as empty, accepted by writes.
    BYTE m_noval = 0;
    // The arguments the set expression names (bit 0 x, bit 1 y, bit 2 z): a write checks each of
    // them against the limits.
    BYTE m_setArguments = kArgumentX;
    BYTE m_settable = 0;
    // Owned by the memory map.
    Expr::Expression* m_getExpression = nullptr;
    Expr::Expression* m_setExpression = nullptr;
};
