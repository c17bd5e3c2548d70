// The settings a number or currency cell may hold instead of the locale's: each number is the
// locale's when negative, each text when empty.
#pragma once

#include "framework/include/afx.h"

struct VzNumberSettings
{
    static constexpr BYTE kFixedDigits = 0x1;
    static constexpr BYTE kAutoDigits = 0x2;

    BYTE flags = kFixedDigits;
    int nDigits = -1;
    int nLeadingZero = -1;
    int nNegativeOrder = -1;
    CString strGrouping;
    CString strDecimalSeparator;
    CString strThousandSeparator;

    void SetFlag(BYTE flag, bool bSet) { flags = (BYTE)(bSet ? flags | flag : flags & ~flag); }
    // A cell of another kind assigned in: no flags, everything from the locale.
    void Clear() { *this = VzNumberSettings{0}; }
    // The setting when held, else the locale's.
    static int Choose(int nHeld, int nLocale) { return nHeld >= 0 ? nHeld : nLocale; }
    static void Choose(const CString& strHeld, CString& strValue)
    {
        if (!strHeld.IsEmpty())
            strValue = strHeld;
    }
};
