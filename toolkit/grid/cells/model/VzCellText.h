// Text helpers shared by the cells: the exact order texts sort in and the VARIANT form of a text.
#pragma once

#include "framework/include/afx.h"

#include <oleauto.h>

// Exact UTF-16 code-unit order, as -1, 0 or 1: no locale, no case folding; a prefix orders first.
int VzCompareCodeUnits(LPCTSTR pszLeft, LPCTSTR pszRight);
// Clears the VARIANT and stores a BSTR copy of the text; a copy that cannot be allocated leaves it
// VT_EMPTY, as callers of a cell's value expect no error from it.
void VzSetVariantText(VARIANT& value, LPCTSTR pszText, int nLength);
// Whether a text converts to the type (LCID 0, no flags): the conversion's HRESULT, E_OUTOFMEMORY
// when the text cannot be copied.
HRESULT VzConvertTextTo(LPCTSTR pszText, VARTYPE vt);
