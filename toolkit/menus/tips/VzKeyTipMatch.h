// The one rule by which a typed key continues a key tip, shared by menu items and a file menu's bottom
// buttons: the tip begins with the keys typed so far and its next key is the typed character, letters
// compared without case.
#pragma once

#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"

namespace VzKeyTipMatch {

inline WCHAR UpperChar(DWORD dwKey)
{
    return WCHAR(
        LOWORD(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR(WORD(dwKey)))))));
}

inline bool ContinuesWith(const CVzCustomizeCmdKeyTip& tip, const CVzCustomizeCmdKeyTip& typed, WCHAR ch)
{
    const INT_PTR nTyped = typed.GetKeyCount();
    return tip.StartsWith(typed, nTyped) && nTyped < tip.GetKeyCount() &&
           UpperChar(tip.GetKeyAt(nTyped)) == UpperChar(ch);
}

} // namespace VzKeyTipMatch
