// Pieces of the number cells' texts that do not depend on a cell: the locale values read through the
// resource manager, the plain decimal form of a VARIANT, grouping texts, exponents and fractions.
#pragma once

#include "framework/include/afx.h"

#include <oleauto.h>

// Limits of the number texts.
constexpr int kVzNumberTextMax = 100;
constexpr int kVzMaxNumberDigits = 9;

// A locale text of the resource manager's locale; empty when the locale does not answer.
CString VzLocaleText(LCTYPE lcType);
// A locale number (LOCALE_IDIGITS and the like); 0 when the locale does not answer.
int VzLocaleNumber(LCTYPE lcType);

// The value (read through its reference when it has one) as a plain decimal text with "." as point and
// no grouping; a Boolean is 0 or -1, an error its code; false for texts, empty values and other types.
bool VzPlainNumberText(const VARIANT& value, CString& strPlain);
// Digits after the last "." of a plain text.
int VzDigitsAfterPoint(const CString& strPlain);
// A grouping text such as "3;0" or "3;2;0" as the NUMBERFMT number 3 or 32.
UINT VzGroupingNumber(const CString& strGrouping);
// Whether the value converts to a double and to an equal 64-bit integer.
bool VzIsWholeNumber(const VARIANT& value);
// printf's exponent as three digits at least ("1.24e+04" becomes "1.24e+004"), whatever the runtime.
void VzNormalizeExponent(CString& strText);

// A value split into whole part, numerator and denominator; the sign is carried by the whole part,
// or by the numerator when the whole part is 0.
struct VzFraction
{
    LONGLONG nWhole = 0;
    LONGLONG nNumerator = 0;
    LONGLONG nDenominator = 1;
};
// x as a whole part and a proper fraction, from the continued fraction of its fractional part: within
// the tolerance, or with denominators up to the maximum. A fraction of one becomes one more whole (0/0);
// the sign goes to the whole part, or to the numerator when the whole part is 0. Answers the error left.
double stat_ApproximateFractionTolerance(double x, LONGLONG& nWhole, LONGLONG& nNumerator,
                                         LONGLONG& nDenominator, double dTolerance);
double stat_ApproximateFractionMaxDen(double x, LONGLONG& nWhole, LONGLONG& nNumerator, LONGLONG& nDenominator,
                                      LONGLONG nMaxDenominator);
// floor(x), or ceil(x) when the part above the floor is at least one half (-2.5 gives -2).
double stat_RoundHalfUp(double x);
// The same fraction on a fixed denominator, rounded half up; a full numerator stays a fraction (2/2).
VzFraction VzFixDenominator(const VzFraction& fraction, LONGLONG nDenominator);
// "2  1/2", "-1/2", "3" or "0".
CString VzFractionText(const VzFraction& fraction);
