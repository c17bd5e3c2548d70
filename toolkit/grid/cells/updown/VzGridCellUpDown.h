// CVzGridCellUpDown: a number cell with the up-down button pair; stepping, the editor's wheel and
// arrow keys and the value limits are the variant cell's. Its kinds edit the parts of a font, a colour
// and a rectangle within the limits of each. Its run-time class is recorded over the variant cell's, so
// class tests take it for no number cell.
#pragma once

#include "framework/include/AfxCollArrays.h"
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"

class CVzGridCellUpDown : public CVzGridCellNumber
{
    DECLARE_SERIAL(CVzGridCellUpDown)
public:
    explicit CVzGridCellUpDown(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

protected:
    // Stores an integer value as VT_I4.
    void SetIntValue(int nValue);
    // The value as an integer; false when it is none.
    bool GetIntValue(int& nValue) const;
    // The number cells' text check, then the number within the limits (E_INVALIDARG outside).
    HRESULT ParseTextWithin(LPCTSTR pszText, int nMinimum, int nMaximum) const;
    // The grid's hook first; else false at the limit, else the variant cell's answer.
    bool CanStepWithin(const GridCellPlace& place, bool bUp, int nLimit);
    // Adds each text (or the number when no texts are given) with its value as item data and selects
    // the entry equal to the cell's value.
    void FillList(CVzPopupInplaceListBox& list, const CStringArray* pTexts, const CArray<int, int>& values) const;
};
