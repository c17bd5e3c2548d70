// Reading a number typed into the miscellaneous parameters page's grid, which shows its numbers
// grouped ("1,013.20"). A text is taken only when it reads one way; "250,5" is neither 250.5 nor 2505
// there, and the page refuses it rather than guess.
#pragma once

#include "framework/include/afx.h"

// The grid's separators: the locale's, or a cell's own.
struct NumberSeparators
{
    CString group;
    CString decimal;
};

// An optional sign, digits whose groups after each group separator hold exactly three digits, at most
// one decimal separator with the digits after it, an optional exponent; white space may lead and
// follow. False for any other text, and for a number too large for a double.
bool ReadGroupedNumber(const CString& text, const NumberSeparators& separators, double& value);
// The refusal of a row's text that is not such a number, with an example in the grid's separators:
// "Altitude: "250,5" is not a number as the grid writes them ..."
CString GroupedNumberRefusal(const CString& field, const CString& text, const NumberSeparators& separators);
