/*
 * Compares texts by code unit, stores them in VARIANTs and tests whether they convert to a type.
 */
#include "toolkit/grid/cells/model/VzCellText.h"

int VzCompareCodeUnits(LPCTSTR pszLeft, LPCTSTR pszRight)
{
    // Both pointers must be non-null. A text that ends first meets its terminator, 0, against a
    // larger unit and orders first.
    for (;; ++pszLeft, ++pszRight) {
        const unsigned nLeft = (unsigned)(WCHAR)*pszLeft;
        const unsigned nRight = (unsigned)(WCHAR)*pszRight;
        if (nLeft != nRight)
            return nLeft < nRight ? -1 : 1;
        if (!nLeft)
            return 0;
    }
}

void VzSetVariantText(VARIANT& value, LPCTSTR pszText, int nLength)
{
    // Frees the old value first, so the text must not point into it.
    VariantClear(&value);
    BSTR bstrText = SysAllocStringLen(pszText ? pszText : L"", pszText ? (UINT)nLength : 0);
    if (!bstrText)
        return;
    value.vt = VT_BSTR;
    value.bstrVal = bstrText;
}

HRESULT VzConvertTextTo(LPCTSTR pszText, VARTYPE vt)
{
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(pszText);
    if (!text.bstrVal)
        return E_OUTOFMEMORY;
    // Converts in place; the clear below frees whichever value results.
    const HRESULT hr = VariantChangeType(&text, &text, 0, vt);
    VariantClear(&text);
    return hr;
}
