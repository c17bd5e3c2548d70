// CVzGridCellComboBox sections: the value an unrestricted editor leaves, the selected item's colours in
// the cell, and the items' order.
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include <algorithm>

namespace {

// Paint flags: the print and drag-image passes, and the grid window holding the focus.
constexpr DWORD kComboPrintOrDrag = 0xC00, kComboWindowFocused = 0x40;

// A colour of all one bits means "not set"; black, which is 0, counts as a set colour.
bool IsColorSet(COLORREF color)
{
    return color != COLORREF(-1) && color != CLR_INVALID;
}

bool IsShownSelected(const GridCellPlace& place)
{
    return place.pGrid && !place.IsOuter() && place.pGrid->IsCellSelected(place.nColumn, place.nRow);
}

// Compares instead of subtracting, because unsigned values would wrap: Order(DWORD(1), DWORD(2))
// gives -1, where 1 - 2 would be a huge positive number.
template <class T> int Order(T left, T right)
{
    return left < right ? -1 : right < left ? 1 : 0;
}

} // namespace

// ---- Value ----

void CVzGridCellComboBox::OnEditComplete(const GridCellPlace& place, HWND hWndEditor, LPCTSTR pszText,
                                         bool bApply)
{
    if (bApply && pszText) {
        CString strCurrent;
        GetText(strCurrent);
        // Text equal to the current text leaves the selection alone, so another item with the same
        // text cannot take its place. The selection is settled before the base class receives the
        // edit.
        if (strCurrent != pszText)
            SetCurSel(FindItemText(pszText, -1, false), false);
    }
    CVzGridCellString::OnEditComplete(place, hWndEditor, pszText, bApply);
}

// ---- Look ----

COLORREF CVzGridCellComboBox::GetTextColorForState(const GridCellPlace& place) const
{
    const COLORREF base = CVzGridCellString::GetTextColorForState(place);
    if (IsColorSet(base) || (place.dwPaintFlags & kComboPrintOrDrag))
        return base;
    // The item's colour gives way when the cell is selected and the window has the focus. The
    // background rule below gives way for a selected cell with or without the focus.
    if ((place.dwPaintFlags & kComboWindowFocused) && IsShownSelected(place))
        return base;
    const ITEM_INFO* pItem = GetItemInfo(GetCurSel());
    return pItem && IsColorSet(pItem->textColor) ? pItem->textColor : base;
}

COLORREF CVzGridCellComboBox::GetBkColorForState(const GridCellPlace& place) const
{
    const COLORREF base = CVzGridCellString::GetBkColorForState(place);
    if (IsColorSet(base) || (place.dwPaintFlags & kComboPrintOrDrag) || IsShownSelected(place))
        return base;
    const ITEM_INFO* pItem = GetItemInfo(GetCurSel());
    return pItem && IsColorSet(pItem->bkColor) ? pItem->bkColor : base;
}

// ---- Items ----

int CVzGridCellComboBox::FindItemIndex(const ITEM_INFO* pItem) const
{
    return m_items.Find(pItem);
}

// Answers the changed item, or null when the index names none, so the caller can tell whether
// anything was set.
CVzGridCellComboBox::ITEM_INFO* CVzGridCellComboBox::SetItemEnabled(int nIndex, bool bEnabled)
{
    ITEM_INFO* pItem = GetItemInfo(nIndex);
    if (pItem)
        pItem->bEnabled = bEnabled;
    return pItem;
}

int CVzGridCellComboBox::CompareItems(const ITEM_INFO& left, const ITEM_INFO& right) const
{
    // Texts by their UTF-16 units as unsigned numbers.
    const int nText = wcscmp(left.strText, right.strText);
    // wcscmp promises no more than a sign, so its result is brought down to -1 or 1.
    if (nText != 0)
        return nText < 0 ? -1 : 1;
    // Position in this list is priority: with equal texts, check state 0 comes before 1 whatever
    // the colours are, and a disabled item comes before an enabled one. Colours compare as
    // unsigned, which puts an unset colour after the real ones. The result is 0 when the texts and
    // all these fields are equal.
    const int orders[] = {
        Order(left.nCheck, right.nCheck),
        Order(left.bEnabled, right.bEnabled),
        Order(DWORD(left.bkColor), DWORD(right.bkColor)),
        Order(DWORD(left.textColor), DWORD(right.textColor)),
        Order(left.nIndent, right.nIndent),
        Order(left.nListIcon, right.nListIcon),
        Order(left.nCellIcon, right.nCellIcon),
        Order(left.nHighlightedListIcon, right.nHighlightedListIcon),
        Order(left.dwValue, right.dwValue),
    };
    for (const int nOrder : orders)
        if (nOrder != 0)
            return nOrder;
    return 0;
}

bool CVzGridCellComboBox::SortItems(bool bAscending)
{
    // The selection is remembered as a pointer because sorting changes indexes: if the selected
    // item moves from 2 to 0, the lookup after the sort sets m_nSelected to 0.
    const ITEM_INFO* pSelected = GetItemInfo(GetCurSel());
    bool bSorted = true;
    // Both exception families are caught here, so a failed sort still reaches the lookup below.
    // MFC exceptions arrive as pointers and have to be deleted.
    try {
        m_items.Sort(bAscending);
    } catch (CException* pException) {
        pException->Delete();
        bSorted = false;
    } catch (const std::exception&) {
        bSorted = false;
    }
    // The swaps made before a failure stand; the selection follows its item either way.
    if (pSelected)
        m_nSelected = FindItemIndex(pSelected);
    // Set last, so that the selection lookup cannot overwrite the error code.
    if (!bSorted)
        ::SetLastError(ERROR_INVALID_PARAMETER);
    return bSorted;
}
