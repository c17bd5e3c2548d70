/*
 * Supplies what the up-down cell kinds share: moving integers in and out of the cell's variant, a
 * range check for typed text, a limit check for stepping, and filling the drop-down list. Derived
 * cells pass their own limits to ParseTextWithin and CanStepWithin.
 */
#include "toolkit/grid/cells/updown/VzGridCellUpDown.h"

#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

IMPLEMENT_SERIAL(CVzGridCellUpDown, CVzGridCellVariant, VERSIONABLE_SCHEMA | 1)

CVzGridCellUpDown::CVzGridCellUpDown(CVzGridDataProvider* pDataProvider) : CVzGridCellNumber(pDataProvider)
{
    ModifyStyle(kVzCellStyleUpDown | kVzCellStyleAlignRight, 0);
}

void CVzGridCellUpDown::SetIntValue(int nValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = nValue;
    AssignVariant(value);
}

bool CVzGridCellUpDown::GetIntValue(int& nValue) const
{
    VARIANT converted;
    VariantInit(&converted);
    // A failed conversion leaves nValue as the caller set it. A VT_I4 result owns no memory, so it
    // needs no VariantClear.
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&GetValue()), 0, VT_I4)))
        return false;
    nValue = converted.lVal;
    return true;
}

HRESULT CVzGridCellUpDown::ParseTextWithin(LPCTSTR pszText, int nMinimum, int nMaximum) const
{
    // The base class is named outright because derived cells override ParseText to call this
    // method; a virtual call would recurse without end.
    const HRESULT hr = CVzGridCellNumber::ParseText(pszText);
    if (FAILED(hr))
        return hr;
    CString strText(pszText);
    NormalizeInputText(strText);
    VARIANT text, number;
    VariantInit(&number);
    text.vt = VT_BSTR;
    text.bstrVal = ::SysAllocString(CStringW(strText));
    if (text.bstrVal == nullptr)
        return E_OUTOFMEMORY;
    // Compared as a double so that fractions count: with a maximum of 255, 255.4 is refused, while
    // a VT_I4 conversion would round it to 255 and let it through.
    const HRESULT hrNumber = VariantChangeType(&number, &text, 0, VT_R8);
    VariantClear(&text);
    if (FAILED(hrNumber))
        return hrNumber;
    return number.dblVal >= nMinimum && number.dblVal <= nMaximum ? S_OK : E_INVALIDARG;
}

bool CVzGridCellUpDown::CanStepWithin(const GridCellPlace& place, bool bUp, int nLimit)
{
    bool bAnswer = false;
    // A hook that returns true settles the question with bAnswer, and the limit is not looked at.
    if (place.pGrid && (bUp ? place.pGrid->CanStepUpHook(this, place, bAnswer)
                            : place.pGrid->CanStepDownHook(this, place, bAnswer)))
        return bAnswer;
    int nValue = 0;
    if (GetIntValue(nValue) && (bUp ? nValue >= nLimit : nValue <= nLimit))
        return false;
    return bUp ? CanIncrease(nullptr) : CanDecrease(nullptr);
}

void CVzGridCellUpDown::FillList(CVzPopupInplaceListBox& list, const CStringArray* pTexts,
                                 const CArray<int, int>& values) const
{
    int nValue = 0;
    const bool bHasValue = GetIntValue(nValue);
    for (int i = 0; i < values.GetSize(); ++i) {
        CString strText;
        if (pTexts)
            strText = pTexts->GetAt(i);
        else
            strText.Format(_T("%d"), values[i]);
        const int nIndex = list.AddString(strText);
        if (nIndex < 0)
            continue;
        // The index from AddString is used rather than i, since the two differ once an entry was
        // skipped or if the list box sorts.
        list.SetItemData(nIndex, DWORD_PTR(values[i]));
        if (bHasValue && values[i] == nValue)
            list.SetCurSel(nIndex);
    }
}
