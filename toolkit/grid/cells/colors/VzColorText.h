// The nine text forms of a colour: names, decimal components, hexadecimal, hue-saturation-lightness
// and inverted (cyan-magenta-yellow) components, with the locale's list separator between numbers.
#pragma once

#include "framework/include/afx.h"

#include <windows.h>

enum VzColorTextForm
{
    kVzColorTextNone = 0,
    kVzColorTextRgb = 1,
    kVzColorTextNameOrRgb = 2,
    kVzColorTextHexRgb = 3,
    kVzColorTextRgba = 4,
    kVzColorTextNameAndAlpha = 5,
    kVzColorTextHexRgba = 6,
    kVzColorTextHls = 7,
    kVzColorTextCmy = 8,
};

// The name held for exactly that 32-bit colour (the first table row wins), or null.
LPCTSTR VzColorNameOf(COLORREF colour);
// The colour of a lower-case name, or (COLORREF)-1.
COLORREF VzNamedColorOf(LPCTSTR pszLowerName);

// Each channel from its minimum up to (not including) its maximum, the minimum alone when the two are
// equal; red in the low byte.
COLORREF stat_RandomColor(int nRedMin, int nRedMax, int nGreenMin, int nGreenMax, int nBlueMin, int nBlueMax);

CString VzFormatColorText(int nForm, COLORREF colour, const CString& strSeparator);
// Blanks anywhere are ignored; the colour is written only on success.
bool VzParseColorText(int nForm, LPCTSTR pszText, const CString& strSeparator, COLORREF& colour);
