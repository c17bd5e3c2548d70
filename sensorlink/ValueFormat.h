// printf formats of display values. They come from the device database, so they are checked
// before use: a format is used only when it holds at most one numeric conversion (and any number
// of "%%"); anything printf could misread is replaced by a plain format rather than handed to it.
#pragma once

#include "framework/include/afx.h"

enum class ValueFormatKind
{
    Invalid, // not usable: empty, several conversions, a non-numeric or unfinished one, an unsupported
             // modifier, or a width or precision of more than four digits
    Integer, // d i u o x X, or no conversion at all: formatted with the value rounded to an integer
    Real,    // e E f g G: formatted with the double
};

// The format check used to choose how a value is formatted: false when the first conversion is
// e, f, g, E or G (after flags, width, precision and the modifiers H, I, L), true otherwise, also
// for a format without a conversion.
bool IsIntegerFormat(const CString& format);

// Classifies a format taken from the database.
ValueFormatKind ClassifyValueFormat(const CString& format);

// The value formatted with the format when it is valid: an integer conversion receives
// RoundToInt of the value, a real one the double. An invalid format falls back to "%f".
CString FormatValueText(const CString& format, double value);
