/*
 * Holds a font weight as an integer and offers named weights in a drop-down list. OnListInit fills
 * the list through the virtual GetListValues, with captions to show and weights as item data;
 * OnListSelEnd turns the chosen entry's item data back into the cell's value and tells the grid.
 */
#include "toolkit/grid/cells/updown/VzGridCellUpDownFontWeight.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

IMPLEMENT_SERIAL(CVzGridCellUpDownFontWeight, CVzGridCellUpDown, VERSIONABLE_SCHEMA | 1)

namespace {

struct NamedWeight
{
    int nWeight;
    LPCTSTR pszText;
};

// Caption and weight stand in one row because FillList matches the two arrays by index;
// GetListValues adds them in step.
constexpr NamedWeight kNamedWeights[] = {
    {100, _T("100 - Thin")},   {200, _T("200 - Ultra Light")}, {300, _T("300 - Light")},
    {400, _T("400 - Normal")}, {500, _T("500 - Medium")},      {600, _T("600 - Semi Bold")},
    {700, _T("700 - Bold")},   {800, _T("800 - Ultra Bold")},  {900, _T("900 - Heavy")},
};

} // namespace

CVzGridCellUpDownFontWeight::CVzGridCellUpDownFontWeight(CVzGridDataProvider* pDataProvider)
    : CVzGridCellUpDown(pDataProvider)
{
    ModifyStyle(kVzCellStyleDropDown, 0);
    SetIntValue(kDefaultWeight);
}

void CVzGridCellUpDownFontWeight::GetListValues(CStringArray& texts, CArray<int, int>& values) const
{
    texts.RemoveAll();
    values.RemoveAll();
    for (const NamedWeight& weight : kNamedWeights) {
        texts.Add(weight.pszText);
        values.Add(weight.nWeight);
    }
}

bool CVzGridCellUpDownFontWeight::OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListInitHook(this, info, list))
        return true;
    CStringArray texts;
    CArray<int, int> values;
    GetListValues(texts, values);
    FillList(list, &texts, values);
    // A weight without a name, such as 450, selects no entry and gives -1 here.
    info.nSelectionAtStart = list.GetCurSel();
    return true;
}

bool CVzGridCellUpDownFontWeight::OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    // When the hook returns true, nOptions and nChosen stay as the hook left them.
    if (info.pGrid && info.pGrid->OnListSelEndHook(this, info, list))
        return false;
    info.nOptions |= GridCellEventInfo::kChosen;
    info.nChosen = list.GetCurSel();
    // An owner-drawn list box without LBS_HASSTRINGS keeps no texts, so there would be no caption
    // to compare below.
    if (!(list.GetStyle() & LBS_HASSTRINGS) || info.nChosen < 0 || info.nChosen >= list.GetCount())
        return false;
    CString strChosen, strCurrent;
    list.GetText(info.nChosen, strChosen);
    GetText(strCurrent);
    if (!(GetStyleEx() & kVzCellStyleExApplyEqualChoice) && strChosen == strCurrent)
        return false;
    CString strWeight;
    // The number comes from the item data, not from the caption: choosing "700 - Bold" sets "700".
    strWeight.Format(_T("%d"), int(list.GetItemData(info.nChosen)));
    SetText(strWeight, false);
    if (info.pGrid)
        info.pGrid->OnCellValueChanged(this, info.nColumn, info.nRow, info.nColumnType, info.nRowType, false);
    return false;
}
