// The button layout of a menu (TPMX_BUTTON_LAYOUT): every item is a tool button, the buttons stand in
// rows that end at a row break or before a separator, and a separator is a row of its own.
//
// Sections: preparing the items, rows, rectangles.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

// Spacing of the button rows.
constexpr int kButtonGap = 2, kFirstEditGap = 3, kEditGap = 6, kSeparatorExtra = 3, kRowsTop = 2;
constexpr int kMinContentHeight = 10, kMinContentWidth = 20, kContentExtra = 3;
// Wrapping: the smallest total worth wrapping, and the row limit as a share of the total.
constexpr int kWrapMinTotal = 150, kWrapSharePercent = 25, kWrapButtonExtra = 6;
// Display modes of a command node that show the text.
constexpr DWORD kNodeTextOnly = 2, kNodeTextAndImage = 3;

// The space an item takes in its row before the next one.
int RowAdvance(const ITEM& item, bool bFirstItem)
{
    // PrepareItemsButtonLayout and CalcButtonLayoutRects both advance by this value, so the
    // measured row width and the placed buttons agree. bFirstItem means item 0 of the menu, not
    // the first item of a row. A button 20 wide advances 22; an edit item 100 wide advances 108,
    // or 105 as item 0.
    return item.m_nMeasuredWidth + kButtonGap + (item.IsInplaceEdit() ? (bFirstItem ? kFirstEditGap : kEditGap) : 0);
}

} // namespace

// ---- Preparing the items ----

void CVzPopupMenuWnd::PrepareItemsButtonLayout()
{
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    // Every item counts as displayed in this layout, so there is nothing an expand button could
    // reveal.
    m_nMenuState &= ~kStateExpandButton;
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        item.m_nPosition = i;
        // GetItemRect returns a non-empty cached rectangle without computing it again, so
        // rectangles of an earlier layout have to go first.
        item.m_rcBand = item.m_rcInner = RECT{};
        item.m_nFlagsA |= ITEM::kA_ToolButton | ITEM::kA_Displayed;
        const DWORD dwMode = item.m_pCmdNode ? (item.m_pCmdNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleDisplayModeMask) : 0;
        // With a command node its display mode alone decides, even if the item has text; without a
        // node an item with no text is image-only.
        const bool bImageOnly = item.m_pCmdNode ? (dwMode != kNodeTextOnly && dwMode != kNodeTextAndImage)
                                                : item.m_sText.IsEmpty();
        // The flag is set or cleared before MeasureItem runs, so a choice left from an earlier
        // pass does not stick.
        item.m_nFlagsC = bImageOnly ? (item.m_nFlagsC | ITEM::kC_ImageOnly) : (item.m_nFlagsC & ~ITEM::kC_ImageOnly);
        item.MeasureItem(pPM);
        if (item.m_pSubMenu)
            item.m_pSubMenu->PrepareItems();
    }
    // CalcButtonLayoutRects computes the separator row the same way; the two have to change
    // together or the content height no longer fits the rows.
    const int nSeparatorRow = pPM->GetSeparatorItemHeight() + kSeparatorExtra;
    int nHeight = 0, nWidest = 0, nRowWidth = 0, nRowHeight = 0;
    for (int i = 0; i < ItemGetCount(); ++i) {
        const ITEM& item = m_arrItems[i];
        if (item.IsSeparator()) {
            // IsRowEnd already closed the row in front of a separator, so nRowHeight is 0 here and
            // just the separator's own row is added.
            nHeight += nRowHeight + nSeparatorRow;
            nWidest = std::max(nWidest, nRowWidth);
            nRowWidth = nRowHeight = 0;
            continue;
        }
        nRowWidth += RowAdvance(item, i == 0);
        nRowHeight = std::max(nRowHeight, item.m_nMeasuredHeight);
        if (IsRowEnd(i)) {
            nHeight += nRowHeight;
            nWidest = std::max(nWidest, nRowWidth);
            nRowWidth = nRowHeight = 0;
        }
    }
    // The last item is a row end only if it carries a row break, so a row still open is added
    // here; one already closed adds 0.
    nHeight += nRowHeight;
    nWidest = std::max(nWidest, nRowWidth);
    RECT m;
    ApplyBorderMetrics(m);
    // Rows of 22 and 22 give 44 + 3 = 47; a menu without items gets the minimum of 10.
    m_nContentHeight = std::max(nHeight + kContentExtra, kMinContentHeight);
    m_nContentWidth = std::max(int(m.left + nWidest + m.right + kContentExtra), kMinContentWidth);
}

// ---- Rows ----

bool CVzPopupMenuWnd::IsRowEnd(int nIndex) const
{
    // The last item of the menu is no row end unless it has the break flag, so callers test for
    // the end of the items themselves. The flag on an item means that the row ends after it.
    if (!IsIndexValid(nIndex))
        return false;
    if (IsIndexValid(nIndex + 1) && m_arrItems[nIndex + 1].IsSeparator())
        return true;
    return (m_arrItems[nIndex].m_nFlagsA & ITEM::kA_RowBreak) != 0;
}

// Sets the break flags from the measured widths, so the items have to be measured first. The
// content size is left alone: it follows the new rows when PrepareItemsButtonLayout runs again. An
// nLast outside the menu means the last item.
void CVzPopupMenuWnd::WrapButtonRows(bool bWrap, int nFirst, int nLast)
{
    if (nLast < 0 || nLast >= ItemGetCount())
        nLast = ItemGetCount() - 1;
    nFirst = std::max(nFirst, 0);
    int nTotal = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        // Old breaks go before the decision to wrap, so a call with bWrap false undoes an earlier
        // wrapping of the range.
        m_arrItems[i].m_nFlagsA &= ~ITEM::kA_RowBreak;
        if (!m_arrItems[i].IsSeparator())
            nTotal += m_arrItems[i].m_nMeasuredWidth + kWrapButtonExtra;
    }
    if (!bWrap || nTotal < kWrapMinTotal)
        return;
    // Ten buttons 24 wide count 30 each, 300 in all; 25 percent is 75, so the limit stays 150 and
    // the break falls after the fifth button. A total of 1000 gives a limit of 250.
    const int nLimit = std::max(kWrapMinTotal, nTotal * kWrapSharePercent / 100);
    int nRow = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        const ITEM& item = m_arrItems[i];
        if (item.IsSeparator()) {
            nRow = 0;
            continue;
        }
        const int nWidth = item.m_nMeasuredWidth + kWrapButtonExtra;
        // nRow > 0 means that item i - 1 is a button within the range, so the index is valid and
        // the break does not land on a separator. A button wider than the limit gets a row to
        // itself.
        if (nRow > 0 && nRow + nWidth > nLimit) {
            m_arrItems[i - 1].m_nFlagsA |= ITEM::kA_RowBreak;
            nRow = 0;
        }
        nRow += nWidth;
    }
}

// ---- Rectangles ----

void CVzPopupMenuWnd::CalcButtonLayoutRects()
{
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    RECT m, q;
    ApplyBorderMetrics(m);
    GetPopupClientRect(q);
    // The left margin is not part of dx because x and the separator's left edge start with it; the
    // same goes for the top margin and y.
    const int dx = q.left + m_nLeftAreaWidth, dy = q.top + GetTearOffBarHeight();
    const int nSeparatorRow = pPM->GetSeparatorItemHeight() + kSeparatorExtra;
    int y = m_nScrollOffset + m.top + kRowsTop;
    int nRowStart = 0;
    while (nRowStart < ItemGetCount()) {
        ITEM& first = m_arrItems[nRowStart];
        if (first.IsSeparator()) {
            RECT rc = {m.left + kButtonGap, y + 1, m.left + m_nContentWidth, y + 1 + nSeparatorRow};
            ::OffsetRect(&rc, dx, dy);
            first.m_rcBand = first.m_rcInner = rc;
            y += nSeparatorRow;
            ++nRowStart;
            continue;
        }
        // The row's end and height are found before a button is placed, since centring needs the
        // height of the tallest button in the row.
        int nRowEnd = nRowStart, nRowHeight = 0;
        for (;; ++nRowEnd) {
            nRowHeight = std::max(nRowHeight, m_arrItems[nRowEnd].m_nMeasuredHeight);
            if (IsRowEnd(nRowEnd) || nRowEnd + 1 >= ItemGetCount() || m_arrItems[nRowEnd + 1].IsSeparator())
                break;
        }
        int x = m.left + kButtonGap;
        for (int i = nRowStart; i <= nRowEnd; ++i) {
            ITEM& item = m_arrItems[i];
            // The gap left of an edit is part of what RowAdvance adds. At x = 10 an edit 100 wide
            // covers 13 to 113 and the next item starts at 118; as item 0 it covers 10 to 110 and
            // the next starts at 115. Both leave 5 behind it.
            const int xItem = x + (item.IsInplaceEdit() && i > 0 ? kFirstEditGap : 0);
            const int yItem = y + (nRowHeight - item.m_nMeasuredHeight) / 2;
            RECT rc = {xItem, yItem, xItem + item.m_nMeasuredWidth, yItem + item.m_nMeasuredHeight};
            ::OffsetRect(&rc, dx, dy);
            item.m_rcBand = item.m_rcInner = rc;
            x += RowAdvance(item, i == 0);
        }
        y += nRowHeight;
        nRowStart = nRowEnd + 1;
    }
}

// Buttons have no band around them: band and inner rectangle are one.
bool CVzPopupMenuWnd::GetItemRectButtonLayout(int nIndex, RECT& rect, bool bInner)
{
    rect = RECT{};
    if (!IsIndexValid(nIndex))
        return false;
    // One call fills the rectangles of the whole menu, so GetItemRect finds the other items in
    // their cache afterwards. Without a paint manager they stay empty and the result is false.
    CalcButtonLayoutRects();
    const ITEM& item = m_arrItems[nIndex];
    rect = bInner ? item.m_rcInner : item.m_rcBand;
    return !::IsRectEmpty(&rect);
}

void CVzPopupMenuWnd::BuildVisibleItemsButtonLayout(CDC* pDC, VisibleItems& items)
{
    items.RemoveAll();
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        // GetItemRect refuses an item that is not displayed, so the flag has to be set before the
        // call.
        item.m_nFlagsA |= ITEM::kA_Displayed;
        VisibleItemDefinition_t visible;
        if (!GetItemRect(i, visible.m_rcInner, true) || (pDC && !pDC->RectVisible(&visible.m_rcInner)))
            continue;
        visible.m_rcBand = visible.m_rcInner;
        visible.m_nIndex = i;
        visible.m_nCmdId = item.GetEffectiveCmdId();
        if (item.IsSeparator())
            visible.m_nFlags |= VisibleItemDefinition_t::kSeparator;
        if (item.IsSubMenu())
            visible.m_nFlags |= VisibleItemDefinition_t::kSubMenu;
        items.Add(visible);
    }
}
