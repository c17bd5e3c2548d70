// CVzGridCellComboBox sections: the value an unrestricted editor leaves, the selected item's colours in
// the cell, and the items' order.
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include <algorithm>

namespace {

// Paint flags: the print and drag-image passes, and the grid window holding the focus.
constexpr DWORD kComboPrintOrDrag = 0xC00, kComboWindowFocused = 0x40;

bool IsColorSet(COLORREF color)
{
    return color != COLORREF(-1) && color != CLR_INVALID;
}

bool IsShownSelected(const GridCellPlace& place)
{
    return place.pGrid && !place.IsOuter() && place.pGrid->IsCellSelected(place.nColumn, place.nRow);
}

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
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[i].get() == pItem)
            return i;
    return -1;
}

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
    if (nText != 0)
        return nText < 0 ? -1 : 1;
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
    m_nItemsFlags = BYTE(bAscending ? m_nItemsFlags | kItemsAscending : m_nItemsFlags & ~kItemsAscending);
    const ITEM_INFO* pSelected = GetItemInfo(GetCurSel());
    bool bSorted = true;
    try {
        QuickSortItems(0, GetCount() - 1, bAscending);
    } catch (CException* pException) {
        pException->Delete();
        bSorted = false;
    } catch (const std::exception&) {
        bSorted = false;
    }
    // The swaps made before a failure stand; the selection follows its item either way.
    if (pSelected)
        m_nSelected = FindItemIndex(pSelected);
    if (!bSorted) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    m_nItemsFlags |= kItemsSorted;
    return true;
}

void CVzGridCellComboBox::QuickSortItems(int nLeft, int nRight, bool bAscending)
{
    const auto order = [&](int nFirst, int nSecond) {
        const int nOrder = CompareItems(*m_items[nFirst], *m_items[nSecond]);
        return bAscending ? nOrder : -nOrder;
    };
    while (nLeft < nRight) {
        int i = nLeft, j = nRight, nPivot = nLeft + (nRight - nLeft) / 2;
        while (i <= j) {
            while (order(i, nPivot) < 0)
                ++i;
            while (order(j, nPivot) > 0)
                --j;
            if (i > j)
                break;
            if (order(i, j) != 0) {
                std::swap(m_items[i], m_items[j]);
                // The pivot is an item, not a place: follow it.
                if (nPivot == i)
                    nPivot = j;
                else if (nPivot == j)
                    nPivot = i;
            }
            ++i;
            --j;
        }
        if (nLeft < j)
            QuickSortItems(nLeft, j, bAscending);
        nLeft = i;
    }
}
