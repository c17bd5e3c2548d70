// CWriteRefusal: why the memory map will not take a write. The map checks every display-value and
// variable write before anything is queued; the meter functions turn a refusal into the message
// that names the field and the values it accepts.
#pragma once

#include "framework/include/afx.h"

struct CWriteRefusal
{
    enum class Reason
    {
        kNone,
        // No map, or no display value or variable of that name.
        kUnknown,
        kNotSettable,
        // An argument lies outside the value's limits.
        kOutOfRange,
        // A variable would receive an integer its storage cannot hold.
        kTooWide,
        // The set expression failed.
        kFailed,
    };

    bool IsRefused() const { return m_reason != Reason::kNone; }

    Reason m_reason = Reason::kNone;
    // kOutOfRange: the argument (0 x, 1 y, 2 z) and its value.
    int m_argument = 0;
    double m_value = 0.0;
    // kOutOfRange: the value's limits; kTooWide: what the variable holds.
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    // kOutOfRange: the value's unit.
    CString m_unit;
    // kTooWide: the variable and the integer that did not fit.
    CString m_variable;
    double m_integer = 0.0;
    // kTooWide restated in the field's terms: the argument and its value, the argument's range the
    // variable holds and the value's unit; the members above keep the variable's terms otherwise.
    bool m_inFieldTerms = false;
};
