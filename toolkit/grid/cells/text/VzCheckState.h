// Check states as the style word holds them, and the texts the check and Boolean cells start with.
#pragma once

#include "framework/include/afx.h"

constexpr DWORD kVzCheckKindBox = 0x00010000;
constexpr DWORD kVzCheckKindRadio = 0x00020000;
constexpr DWORD kVzCheckKindMask = 0x00030000;
constexpr DWORD kVzCheckChecked = 0x00080000;
constexpr DWORD kVzStyleDropDownButton = 0x02000000;
constexpr DWORD kVzStyleNoEditor = 0x80000000;

enum VzCheckState { kVzUnchecked = 0, kVzChecked = 1, kVzIndeterminate = 2 };

extern const LPCTSTR g_pszVzTrueText;
extern const LPCTSTR g_pszVzFalseText;
extern const LPCTSTR g_pszVzIndeterminateText;

// Case-insensitive equality of two texts, as typed values are matched.
bool VzSameTextNoCase(LPCTSTR pszLeft, LPCTSTR pszRight);
