// CVzComboBoxBase's owner drawing: an item is a row of cells with their own widths and colours, or a
// single line of text; the autocomplete pop-up paints its entries through the same code.
#include "toolkit/controls/combo/VzComboBoxBase.h"

#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

namespace {

// Measures, paints and orders the items of an owner-drawn combo. An item with a record is handled
// as a row of cells, one without as plain text from the combo's own strings. DrawItem clears the
// background and passes records on to PaintItemCells, which takes a record instead of an index and
// so can serve another list too. Measuring and painting share the font from GetItemFont and the
// padding from GetItemCellPadding; if one of them changes its source, text no longer fits its row.
constexpr int kColorWindow = 5, kColorHighlight = 13, kColorHighlightText = 14, kColorFace = 15,
              kColorGrayText = 17, kColorButtonText = 18;
constexpr int kDefaultColumnWidth = 25;
constexpr int kMinItemExtent = 16;
constexpr UINT kItemTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

UINT TextFormat(const CString& strText)
{
    return strText.Find(_T('\t')) >= 0 ? kItemTextFormat | DT_EXPANDTABS : kItemTextFormat;
}

// The focus rectangle of a selected item, always drawn white on black.
void DrawItemFocus(CDC& dc, const RECT& rcItem)
{
    const COLORREF clrOldText = dc.SetTextColor(RGB(255, 255, 255));
    const COLORREF clrOldBack = dc.SetBkColor(RGB(0, 0, 0));
    dc.DrawFocusRect(&rcItem);
    dc.SetTextColor(clrOldText);
    dc.SetBkColor(clrOldBack);
}

} // namespace

HFONT CVzComboBoxBase::GetItemFont()
{
    if (const HFONT hFont = GetComboFont())
        return hFont;
    return HFONT(GetBridgePaintManager()->fontNormal.GetSafeHandle());
}

// A column without an entry is 25 wide, a stored 0 hides the column, and other values are raised
// to at least 25: 10 gives 25, 60 stays 60.
int CVzComboBoxBase::GetColumnWidth(int nCell) const
{
    int nWidth = 0;
    if (!m_mapColumnWidths.Lookup(nCell, nWidth))
        return kDefaultColumnWidth;
    return nWidth == 0 ? 0 : std::max(nWidth, kDefaultColumnWidth);
}

void CVzComboBoxBase::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An itemID of UINT(-1), which Windows sends for an empty combo or an edit part without
    // selection, becomes -1 here and is rejected below.
    const int nItem = int(lpDrawItemStruct->itemID);
    if (!DrawsItems() || nItem < 0 || nItem >= GetCount())
        return;
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rcItem = lpDrawItemStruct->rcItem;
    const UINT nState = lpDrawItemStruct->itemState;
    if ((lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
        CRect rcFill = rcItem;
        // Below the last item no other item paints, so its fill is stretched to the client bottom
        // where that lies lower.
        if (nItem == GetCount() - 1) {
            CRect rcClient;
            GetClientRect(&rcClient);
            rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
        }
        // The combo's own background colour applies just to the edit part; -1 means no colour is
        // set, and the theme's window colour, or face colour for a disabled combo, steps in.
        COLORREF clrFill = (nState & ODS_COMBOBOXEDIT) != 0 ? GetBkColor() : COLORREF(-1);
        if (clrFill == COLORREF(-1))
            clrFill = ThemeColor(IsWindowEnabled() ? kColorWindow : kColorFace);
        dc.FillSolidRect(&rcFill, clrFill);
    }
    // The background is already filled at this point, so the cells need to paint only their own
    // colours and the highlight.
    if (const LB_ITEM* pItem = GetItemRecord(nItem)) {
        PaintItemCells(dc, rcItem, GetItemCellPadding(nItem), nState, pItem);
        return;
    }
    const bool bSelected = (nState & ODS_SELECTED) != 0;
    if (bSelected)
        dc.FillSolidRect(&rcItem, ThemeColor(kColorHighlight));
    CString strText;
    GetLBText(nItem, strText);
    if (!strText.IsEmpty()) {
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF clrOld =
            dc.SetTextColor(ThemeColor(bSelected ? kColorHighlightText : kColorButtonText));
        CFont* pOldFont = dc.SelectObject(CFont::FromHandle(GetItemFont()));
        CRect rcText = rcItem;
        rcText.DeflateRect(2, 0);
        dc.DrawText(strText, &rcText, TextFormat(strText));
        dc.SelectObject(pOldFont);
        dc.SetTextColor(clrOld);
        dc.SetBkMode(nOldMode);
    }
    if (bSelected)
        DrawItemFocus(dc, rcItem);
}

// Paints cells from left to right, with rcArea.left moving on by each column's width. The mode and
// font of the device context are put back at the end, as it belongs to the caller.
void CVzComboBoxBase::PaintItemCells(CDC& dc, const RECT& rcItem, CSize sizeInset, UINT nState,
                                     const LB_ITEM* pItem)
{
    if (!DrawsItems() || pItem == NULL)
        return;
    bool bEnabledLook = true;
    // A closed, disabled combo greys its item whatever the item's own state. Otherwise the item
    // decides, and a disabled one gets neither highlight nor focus rectangle even when selected.
    if (!GetDroppedState() && !IsWindowEnabled())
        bEnabledLook = false;
    else
        bEnabledLook = pItem->IsEnabled();
    const bool bHighlight = (nState & ODS_SELECTED) != 0 && bEnabledLook;
    if (bHighlight)
        dc.FillSolidRect(&rcItem, ThemeColor(kColorHighlight));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(GetItemFont()));
    CRect rcArea = rcItem;
    rcArea.DeflateRect(sizeInset.cx, sizeInset.cy);
    const int nCells = int(pItem->m_arrCells.size());
    for (int i = 0; i < nCells; ++i) {
        const int nWidth = GetColumnWidth(i);
        // A hidden column takes no space: rcArea.left does not move, and the next cell starts in
        // its place.
        if (nWidth <= 0)
            continue;
        const LB_ITEM::CELL& cell = *pItem->m_arrCells[size_t(i)];
        COLORREF clrBack = (nState & ODS_COMBOBOXEDIT) != 0 ? GetBkColor() : COLORREF(-1);
        if (clrBack == COLORREF(-1))
            clrBack = cell.m_clrBack;
        // The fill runs to the item's right edge, not the column's. Later cells paint over it, so
        // the last colour used covers the rest of the row; this depends on painting from left to
        // right.
        if (clrBack != COLORREF(-1) && !bHighlight)
            dc.FillSolidRect(CRect(rcArea.left, rcArea.top, rcItem.right, rcArea.bottom), clrBack);
        if (!cell.m_strText.IsEmpty()) {
            COLORREF clrText = cell.m_clrText;
            // A selected item ignores the cell's own text colour, which might be unreadable on the
            // highlight. The combo's text colour comes next and the theme's last.
            if (clrText == COLORREF(-1) || (nState & ODS_SELECTED) != 0) {
                clrText = GetTextColor();
                if (clrText == COLORREF(-1))
                    clrText = ThemeColor(bHighlight     ? kColorHighlightText
                                         : bEnabledLook ? kColorButtonText
                                                        : kColorGrayText);
            }
            CRect rcCell = rcArea;
            // The last cell gets all the remaining width. In an area from 2 to 200 with columns of
            // 60 and 25, the first text spans 2 to 62 and the second 62 to 200.
            if (i < nCells - 1)
                rcCell.right = std::min(rcArea.right, rcArea.left + nWidth);
            const COLORREF clrOld = dc.SetTextColor(clrText);
            dc.DrawText(cell.m_strText, &rcCell, TextFormat(cell.m_strText) | DT_END_ELLIPSIS);
            dc.SetTextColor(clrOld);
        }
        rcArea.left += nWidth;
    }
    dc.SelectObject(pOldFont);
    dc.SetBkMode(nOldMode);
    if (bHighlight)
        DrawItemFocus(dc, rcItem);
}

void CVzComboBoxBase::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!DrawsItems())
        return;
    // Set before the range check, so an itemID outside the list still gets a usable size.
    lpMeasureItemStruct->itemWidth = kMinItemExtent;
    lpMeasureItemStruct->itemHeight = kMinItemExtent;
    const int nItem = int(lpMeasureItemStruct->itemID);
    if (nItem >= 0 && nItem < GetCount())
        MeasureItemCells(lpMeasureItemStruct);
}

// Adds up the widths of the cells' texts and takes the tallest; empty cells add nothing, and the
// column widths are not consulted. Texts 40 and 30 wide with a spacing of 4 give 78, and an inset
// of 2 on both sides makes 82.
void CVzComboBoxBase::MeasureItemCells(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!DrawsItems())
        return;
    const int nItem = int(lpMeasureItemStruct->itemID);
    int cx = kMinItemExtent, cy = kMinItemExtent;
    if (nItem < 0 || nItem >= GetCount()) {
        lpMeasureItemStruct->itemWidth = UINT(cx);
        lpMeasureItemStruct->itemHeight = UINT(cy);
        return;
    }
    // A screen device context is enough for measuring, and its destructor releases it.
    CClientDC dc(NULL);
    const HFONT hFont = GetItemFont();
    if (const LB_ITEM* pItem = GetItemRecord(nItem)) {
        int nWidth = 0, nHeight = 0;
        for (const auto& pCell : pItem->m_arrCells) {
            if (pCell->m_strText.IsEmpty())
                continue;
            RECT rc = {};
            CVzPaintManager::stat_CalcTextRect(rc, dc, hFont, pCell->m_strText, TextFormat(pCell->m_strText));
            nWidth += rc.right - rc.left + GetItemCellSpacing().cx;
            nHeight = std::max(nHeight, int(rc.bottom - rc.top));
        }
        if (nWidth > 0) {
            cx = nWidth;
            cy = nHeight;
        }
    } else {
        CString strText;
        GetLBText(nItem, strText);
        if (!strText.IsEmpty()) {
            RECT rc = {};
            CVzPaintManager::stat_CalcTextRect(rc, dc, hFont, strText, DT_SINGLELINE | DT_NOPREFIX);
            cx = rc.right - rc.left;
            cy = rc.bottom - rc.top;
        }
    }
    const CSize sizeInset = GetItemCellPadding(nItem);
    lpMeasureItemStruct->itemWidth = UINT(cx + 2 * sizeInset.cx);
    // The minimum of 16 applies to the height before the inset: text 13 high with an inset of 1
    // gives 18. Width has no such floor once text was measured.
    lpMeasureItemStruct->itemHeight = UINT(std::max(kMinItemExtent, cy) + 2 * sizeInset.cy);
}

int CVzComboBoxBase::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    // Item data of a combo without strings is the caller's, never text: order by the records' texts.
    const LB_ITEM* pFirst = GetItemRecord(int(lpCompareItemStruct->itemID1));
    const LB_ITEM* pSecond = GetItemRecord(int(lpCompareItemStruct->itemID2));
    // Without both records there is nothing to order by, so the items count as equal.
    if (pFirst == NULL || pSecond == NULL)
        return 0;
    // The second item is compared against the first: the greater text comes first.
    const int nOrder = ::lstrcmpW(pSecond->FirstText(), pFirst->FirstText());
    // The result is reduced to the three values WM_COMPAREITEM defines. For "a" against "b" the
    // swapped comparison is positive, so 1 is returned and "a" sorts after "b".
    return nOrder < 0 ? -1 : nOrder > 0 ? 1 : 0;
}
