// Texts with mnemonic prefixes as turned (vertical) text shows them: DrawText does not resolve
// ampersands for rotated fonts, so the painters resolve them and underline the mnemonic themselves.
#pragma once

#include "framework/include/afxwin.h"

// The text as shown: single ampersands removed, doubled ones shown once; the mnemonic's index in the
// shown text through pMnemonic (-1 for none).
inline CString ResolvePrefixText(LPCWSTR lpszText, int* pMnemonic)
{
    CString shown;
    *pMnemonic = -1;
    for (const WCHAR* p = lpszText ? lpszText : L""; *p; ++p) {
        if (*p == L'&') {
            ++p;
            if (!*p)
                break;
            if (*p != L'&' && *pMnemonic < 0)
                *pMnemonic = shown.GetLength();
        }
        shown += *p;
    }
    return shown;
}
