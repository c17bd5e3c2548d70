// CVzTabWnd layout: measuring items, placing the items area, the items (one row with scrolling, equal
// shares, groups, several rows) and the strip buttons, keeping an item in view, and docking the window
// into its parent's layout through WM_SIZEPARENT.
#include "toolkit/bars/tabs/VzTabWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// Along, Across and AreaLength let one layout code serve both directions: along is the way the
// items follow each other, across is the thickness of the strip.
int Along(const CSize& size, bool bHorz)
{
    return bHorz ? size.cx : size.cy;
}

int Across(const CSize& size, bool bHorz)
{
    return bHorz ? size.cy : size.cx;
}

int AreaLength(const CRect& rect, bool bHorz)
{
    return bHorz ? rect.Width() : rect.Height();
}

// The rectangle placed along the strip at [nStart, nStart + nLength) and across it at
// [nCross, nCross + nThickness).
CRect PlaceAlong(bool bHorz, int nStart, int nLength, int nCross, int nThickness)
{
    return bHorz ? CRect(nStart, nCross, nStart + nLength, nCross + nThickness)
                 : CRect(nCross, nStart, nCross + nThickness, nStart + nLength);
}

} // namespace

// ---- Measuring ----

CSize CVzTabWnd::TAB_ITEM_INFO::Measure(CDC* pDC)
{
    CClientDC dcScreen(nullptr);
    // Without a DC from the caller the text is measured on the screen's DC.
    CDC& dc = pDC ? *pDC : static_cast<CDC&>(dcScreen);
    const bool bHorz = m_pWndTab->IsHorizontal();
    const CString sText = GetText();
    CFont font;
    m_pWndTab->GetItemFont(font, IsSelected(), 0);
    RECT rcText;
    CVzPaintManager::stat_CalcTextRect(rcText, dc, HFONT(font.GetSafeHandle()), sText, DT_SINGLELINE | DT_CALCRECT);
    m_sizeText = CSize(rcText.right - rcText.left, rcText.bottom - rcText.top);
    // The text is also measured in the font of the opposite selection state and the larger size is
    // kept, so selecting an item does not change its length and push its neighbours.
    if (m_pWndTab->IsMeasureWithBothFonts()) {
        CFont other;
        m_pWndTab->GetItemFont(other, !IsSelected(), 0);
        CVzPaintManager::stat_CalcTextRect(rcText, dc, HFONT(other.GetSafeHandle()), sText,
                                           DT_SINGLELINE | DT_CALCRECT);
        m_sizeText.cx = std::max(int(m_sizeText.cx), int(rcText.right - rcText.left));
        m_sizeText.cy = std::max(int(m_sizeText.cy), int(rcText.bottom - rcText.top));
    }
    m_sizeIcon = GetIconSize();
    CSize sizeClose = m_pWndTab->GetItemCloseButtonSize(this);
    const bool bClose = sizeClose.cx > 0 && sizeClose.cy > 0;
    const int cxText = int(m_sizeText.cx), cyText = int(m_sizeText.cy);
    const int cxIcon = int(m_sizeIcon.cx), cyIcon = int(m_sizeIcon.cy);
    const int cxClose = int(sizeClose.cx), cyClose = int(sizeClose.cy);
    int cx = 0, cy = 0;
    if (bHorz) {
        // Text of 40 with an icon of 16 gives 40 + 19 + 7 = 66; a close button of 16 adds 19 more
        // and makes 85. The 3 is the gap beside the icon or button and is left out with it.
        cx = cxText + (cxIcon > 0 ? cxIcon + 3 : 0) + 7;
        cy = std::max(cyText, cyIcon) + 4;
        if (bClose) {
            cx += cxClose + 3;
            cy = std::max(cy, cyClose);
        }
        cx = std::max(cx, kMinItemLength);
        cy = std::max(cy, kMinItemThickness);
    } else {
        // The stored text size gets the padding, but cxText and cyText were read before it, which
        // is why the sums below add 10 and 2 again. The text's width runs along the strip here, so
        // it goes into cy.
        m_sizeText += CSize(10, 2);
        cx = std::max(cyText + 2, cxIcon) + 4;
        cy = (cyIcon > 0 ? cyIcon + 3 : 0) + cxText + 10 + 7;
        if (bClose) {
            cx = std::max(cx, cxClose);
            cy += cyClose + 3;
        }
        cx = std::max(cx, kMinItemThickness);
        cy = std::max(cy, kMinItemLength);
    }
    CSize size(cx, cy);
    // The adjustment comes after the minimums, so its result is final and may go below them.
    m_pWndTab->OnMeasureItemAdjust(this, dc, size);
    m_size = size;
    return m_size;
}

void CVzTabWnd::OnMeasureItemAdjust(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size)
{
    SIZE adjusted = size;
    g_PaintManagerHolder.GetPaintManager()->AdjustTabItemSize(this, FindItemIndex(pItem), dc, adjusted);
    size = adjusted;
}

// Fetches the gaps before the first item, after the last one and at the strip's outer edge from
// the paint manager; RecalcLayout starts them at zero.
void CVzTabWnd::QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap)
{
    g_PaintManagerHolder.GetPaintManager()->QueryTabItemLayoutMetrics(this, nStartGap, nEndGap, nEdgeGap);
}

int CVzTabWnd::GetEdgeMargin(int nOrientation)
{
    int nGap = 0;
    // The paint manager's answer wins, even a zero one. The default margin is used only when it
    // gives none and the orientation is one of 0 to 3.
    if (g_PaintManagerHolder.GetPaintManager()->QueryTabStripPageGap(nGap, nOrientation, this))
        return nGap;
    return nOrientation >= 0 && nOrientation <= 3 ? kDefaultEdgeMargin : 0;
}

CSize CVzTabWnd::GetButtonSize(CDC* pDC, int nLargestThickness) const
{
    // Three quarters of the smaller side of a small caption button, plus one, and at least 12: a
    // side of 20 gives 15 + 1 = 16. The result is square, so it fits both directions.
    const int nSmall = std::min(::MulDiv(::GetSystemMetrics(SM_CXSMSIZE), 3, 4),
                                ::MulDiv(::GetSystemMetrics(SM_CYSMSIZE), 3, 4));
    const int nSide = std::max(12, nSmall + 1);
    return CSize(nSide, nSide);
}

// ---- The layout ----

void CVzTabWnd::UpdateTabWnd(bool bRedraw)
{
    // The dirty mark is set even if nothing is redrawn now, so that a later RecalcLayout picks the
    // change up. A hidden window is not laid out here, and a failed layout is not painted.
    m_nStateFlags |= kStateLayoutDirty;
    if (m_hWnd && bRedraw && IsWindowVisible() && RecalcLayout()) {
        Invalidate();
        UpdateWindow();
    }
}

// OnSizeParent and CalcStripRect set the override to try out a layout for another rectangle than
// the client area, and clear it right after.
void CVzTabWnd::GetLayoutRect(CRect& rect) const
{
    if (!m_rcLayoutOverride.IsRectEmpty())
        rect = m_rcLayoutOverride;
    else
        GetClientRect(&rect);
}

// Computes the items area, scroll range, buttons and item rectangles in that order, as each step
// needs the one before. Returns false only if the visible items do not match m_nVisibleItemCount;
// having nothing to do counts as success.
bool CVzTabWnd::RecalcLayout()
{
    if (!m_hWnd || !(m_nStateFlags & kStateLayoutDirty))
        return true;
    // The mark is cleared before the work and stays cleared for an empty rectangle, so whoever
    // changes the size later has to set it again.
    m_nStateFlags &= ~kStateLayoutDirty;
    m_rcItemsArea.SetRectEmpty();
    m_rcRestArea.SetRectEmpty();
    m_nFirstVisibleIndex = m_nLastVisibleIndex = -1;
    CRect rcLayout;
    GetLayoutRect(rcLayout);
    if (rcLayout.IsRectEmpty())
        return true;
    m_rcItemsArea = rcLayout;
    const int nOrientation = GetOrientation();
    const bool bHorz = IsHorizontal();
    // Measured on the screen's DC, never the window's: the strip's class keeps its own DC, which is the
    // paint's DC while a paint lays the strip out, and releasing it there reset the paint's DC, so that
    // nothing of the paint reached the screen.
    CClientDC dc(nullptr);
    const bool bGroup = (m_dwTabWndStyle & kStyleGroupMode) != 0;
    const bool bFit = (m_dwTabWndStyle & kStyleFit) && !bGroup;
    const bool bMulti = IsMultiRow();
    const int nCount = GetItemCount();
    int nLargest = 0;
    int nRowGap = 0, nRowsThickness = 0;

    // Measuring pass.
    if (!bMulti) {
        m_nItemsExtent = m_nScrollMax = bGroup ? 10 : 0;
    } else {
        m_nItemsExtent = m_nScrollMax = 0;
        nRowGap = GetMultiRowGap();
        // The room for the strip buttons is taken off first, because rows are broken against the
        // length left for items.
        const int nRowAvailable =
            AreaLength(rcLayout, bHorz) - CalcButtonsExtent(Along(GetButtonSize(&dc, kMinItemThickness), bHorz), kButtonGap);
        int nRowLength = 0, nRowThickness = 0;
        TAB_ITEM_INFO* pPrevVisible = nullptr;
        for (int i = 0; i < nCount; ++i) {
            TAB_ITEM_INFO* pItem = m_arrItems[i];
            pItem->SetRowBreak(false);
            CSize size(0, 0);
            // A hidden item keeps a zero size and so changes neither the row's length nor its
            // thickness.
            if (pItem->IsVisible())
                size = pItem->Measure(&dc);
            nLargest = std::max(nLargest, Across(size, bHorz));
            nRowLength += Along(size, bHorz);
            // A first item longer than the row breaks nothing before it: an empty row would stand there.
            if (nRowLength > nRowAvailable && pPrevVisible) {
                // The break goes on the last visible item before the overflow. With 100 available
                // and three items of 40, the third makes 120, so the second ends its row and the
                // third opens a new one at 40.
                pPrevVisible->SetRowBreak(true);
                nRowsThickness += std::max(nRowThickness, Across(size, bHorz)) + nRowGap;
                nRowLength = Along(size, bHorz);
                nRowThickness = Across(size, bHorz);
            } else {
                nRowThickness = std::max(nRowThickness, Across(size, bHorz));
            }
            if (pItem->IsVisible())
                pPrevVisible = pItem;
        }
        nRowsThickness += nRowThickness;
        // With several rows the extent holds the thickness of all rows together, not a length
        // along the strip.
        m_nItemsExtent = nRowsThickness;
    }
    if (!bMulti && !bGroup) {
        for (int i = 0; i < nCount; ++i) {
            TAB_ITEM_INFO* pItem = m_arrItems[i];
            pItem->SetRowBreak(false);
            if (!pItem->IsVisible())
                continue;
            const CSize size = pItem->Measure(&dc);
            m_nItemsExtent += Along(size, bHorz);
            nLargest = std::max(nLargest, Across(size, bHorz));
        }
    } else if (!bMulti && (m_dwTabWndStyle & kStyleGroupFullSize)) {
        bool bFirstGroup = true;
        for (int i = 0; i < nCount; ++i) {
            TAB_ITEM_INFO* pItem = m_arrItems[i];
            pItem->SetRowBreak(false);
            if (!pItem->IsVisible())
                continue;
            const CSize size = pItem->Measure(&dc);
            // The gap goes before each group start except in front of the first visible item.
            // LayoutSingleRow inserts the same gap; if the two differed, the scroll range would
            // not match the placed items.
            if ((pItem->IsGroupStart() || bFirstGroup) && !bFirstGroup)
                m_nItemsExtent += kGroupGap;
            if (pItem->IsGroupStart() || bFirstGroup)
                bFirstGroup = false;
            m_nItemsExtent += Along(size, bHorz);
            nLargest = std::max(nLargest, Across(size, bHorz));
        }
    } else if (!bMulti) {
        // Items of a group other than its active one shrink to their icon part.
        bool bFirstGroup = true;
        for (int i = 0; i < nCount;) {
            if (!m_arrItems[i]->IsVisible()) {
                m_arrItems[i]->SetRowBreak(false);
                ++i;
                continue;
            }
            int nEnd = i + 1;
            // A group runs to the item before the next start, or to the end of the strip.
            while (nEnd < nCount && !m_arrItems[nEnd]->IsGroupStart())
                ++nEnd;
            int nFull = 0, nCollapsed = 0;
            for (int j = i; j < nEnd; ++j) {
                TAB_ITEM_INFO* pItem = m_arrItems[j];
                pItem->SetRowBreak(false);
                const CSize size = pItem->Measure(&dc);
                const int nLength = Along(size, bHorz);
                nFull = std::max(nFull, nLength);
                // What remains of the length without the text and its gap to the icon: 66 - 40 - 3
                // = 23. In a vertical strip Measure has padded the stored text width by 10, and
                // the same padding is in the length, so the result agrees.
                const int nIconPart = nLength - pItem->m_sizeText.cx - (pItem->m_sizeIcon.cx > 0 ? 3 : 0);
                nCollapsed = std::max(nCollapsed, nIconPart);
                nLargest = std::max(nLargest, Across(size, bHorz));
            }
            if (!bFirstGroup)
                m_nItemsExtent += kGroupGap;
            bFirstGroup = false;
            // One item at full length and the rest collapsed: three items with 66 and 23 take 2 *
            // 23 + 66 = 112. Both lengths are the group's maximum, so the group keeps its length
            // when another of its items becomes active.
            m_nItemsExtent += (nEnd - i - 1) * nCollapsed + nFull;
            for (int j = i; j < nEnd; ++j) {
                TAB_ITEM_INFO* pItem = m_arrItems[j];
                // This replaces the length Measure stored; PlaceItem later reads it from m_size.
                const int nLength = pItem->IsGroupActive() ? nFull : nCollapsed;
                if (bHorz)
                    pItem->m_size.cx = nLength;
                else
                    pItem->m_size.cy = nLength;
            }
            i = nEnd;
        }
    }

    // Spacings, buttons and the items area.
    int nStartGap = 0, nEndGap = 0, nEdgeGap = 0;
    QueryItemLayout(nStartGap, nEndGap, nEdgeGap);
    // The end gap without the buttons is kept, because the buttons themselves are placed from it
    // further down.
    const int nLayoutEndGap = nEndGap;
    const CSize sizeButton = GetButtonSize(&dc, nLargest);
    const int nButtonLength = Along(sizeButton, bHorz);
    nEndGap += CalcButtonsExtent(nButtonLength, kButtonGap);
    const int nThickness = std::max(int(kMinItemThickness), nLargest);
    CRect& area = m_rcItemsArea;
    const int nAcross = bMulti ? nRowsThickness : nThickness;
    if (!bMulti) {
        // The area is cut to the strip's thickness at the edge it belongs to: 0 top, 1 bottom, 2
        // left, otherwise right. It never reaches past the layout rectangle.
        switch (nOrientation) {
        case 0:
            area.top += nEdgeGap;
            area.bottom = std::min(area.top + nAcross, rcLayout.bottom);
            break;
        case 1:
            area.bottom -= nEdgeGap;
            area.top = std::max(rcLayout.top, area.bottom - nAcross);
            break;
        case 2:
            area.left += nEdgeGap;
            area.right = std::min(area.left + nAcross, rcLayout.right);
            break;
        default:
            area.right -= nEdgeGap;
            area.left = std::max(rcLayout.left, area.right - nAcross);
            break;
        }
    } else if (bHorz) {
        // Rows always grow from the top or left edge.
        area.top = rcLayout.top + nEdgeGap;
        area.bottom = std::min(area.top + nAcross, rcLayout.bottom);
    } else {
        area.left = rcLayout.left + nEdgeGap;
        area.right = std::min(area.left + nAcross, rcLayout.right);
    }
    if (bHorz) {
        area.left += nStartGap;
        area.right -= nEndGap;
    } else {
        area.top += nStartGap;
        area.bottom -= nEndGap;
    }
    // Gaps and buttons can be longer than a small window; the area then becomes empty instead of
    // inverted, and the lengths taken from it stay at zero or above.
    if (area.right < area.left)
        area.right = area.left;
    if (area.bottom < area.top)
        area.bottom = area.top;
    // Several rows grow from the top or left edge too: a bottom or right strip's rest lies before them.
    switch (nOrientation) {
    case 0:
        if (area.bottom < rcLayout.bottom)
            m_rcRestArea.SetRect(rcLayout.left, area.bottom, rcLayout.right, rcLayout.bottom);
        break;
    case 1:
        if (area.top > rcLayout.top)
            m_rcRestArea.SetRect(rcLayout.left, rcLayout.top, rcLayout.right, area.top);
        break;
    case 2:
        if (area.right < rcLayout.right)
            m_rcRestArea.SetRect(area.right, rcLayout.top, rcLayout.right, rcLayout.bottom);
        break;
    default:
        if (area.left > rcLayout.left)
            m_rcRestArea.SetRect(rcLayout.left, rcLayout.top, area.left, rcLayout.bottom);
        break;
    }
    if (bMulti) {
        m_nScrollPos = m_nScrollMax = 0;
    } else {
        // Items of 500 in an area of 300 can scroll by 200. A position left over from a longer
        // strip is pulled back, for instance from 250 to 200, so no blank space stays behind the
        // last item.
        m_nScrollMax = std::max(0, m_nItemsExtent - AreaLength(area, bHorz));
        m_nScrollPos = std::min(m_nScrollPos, m_nScrollMax);
    }

    // Equal shares.
    int nFitShare = 0;
    // Shares apply if the items overflow, or always with kStyleFitAlways. Five visible items in
    // 300 get 60 each, but never less than kMinItemLength, so very many items may still run past
    // the area.
    if (bFit && m_nVisibleItemCount > 0 && (HasScrollRange() || (m_dwTabWndStyle & kStyleFitAlways)))
        nFitShare = std::max(int(kMinItemLength), AreaLength(area, bHorz) / m_nVisibleItemCount);

    // Strip buttons: from the end of the strip backwards.
    CRect rcButton = area;
    const int nAreaThickness = bHorz ? area.Height() : area.Width();
    const int nButtonThickness = Across(sizeButton, bHorz);
    if (bHorz) {
        // The first button is set against the end of the strip, outside the items area, and
        // centred across the area's thickness.
        rcButton.right = rcLayout.right - nLayoutEndGap - 2;
        rcButton.left = rcButton.right - sizeButton.cx;
        rcButton.top = area.top + (nAreaThickness - nButtonThickness) / 2;
        rcButton.bottom = rcButton.top + sizeButton.cy;
    } else {
        rcButton.bottom = rcLayout.bottom - nLayoutEndGap - 2;
        rcButton.top = rcButton.bottom - sizeButton.cy;
        rcButton.left = area.left + (nAreaThickness - nButtonThickness) / 2;
        rcButton.right = rcButton.left + sizeButton.cx;
    }
    // This must follow the scroll computation, since the enable bits of the scroll buttons come
    // from the position and the maximum.
    PlaceButtons(rcButton, nButtonLength, kButtonGap);

    // The items.
    m_nStateFlags &= ~kStateShrunk;
    m_nFirstVisibleIndex = m_nLastVisibleIndex = -1;
    if (!bMulti)
        LayoutSingleRow(nFitShare);
    else
        LayoutRows(bFit ? 1 : 0);
    int nPlaced = 0;
    for (int i = 0; i < nCount; ++i)
        if (m_arrItems[i]->IsVisible())
            ++nPlaced;
    // The running count was used as the divisor for the shares, so a mismatch makes the placement
    // unreliable. UpdateTabWnd does not repaint after this result.
    if (nPlaced != m_nVisibleItemCount)
        return false;
    // Callers see either two valid indexes in ascending order or -1 for both.
    if (m_nFirstVisibleIndex < 0 || m_nLastVisibleIndex < 0)
        m_nFirstVisibleIndex = m_nLastVisibleIndex = -1;
    else
        m_nLastVisibleIndex = std::max(m_nLastVisibleIndex, m_nFirstVisibleIndex);
    return true;
}

// The item's m_rcItem must be set already, as PlaceItem does. The button rectangle is in client
// coordinates with the scroll position worked in, so it is out of date after scrolling until the
// next layout.
void CVzTabWnd::CenterCloseButton(TAB_ITEM_INFO* pItem)
{
    // An item without a button keeps an empty rectangle, not the one of an earlier layout.
    pItem->m_rcCloseButton.SetRectEmpty();
    const CSize size = GetItemCloseButtonSize(pItem);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const CRect rcClient = GetItemClientRect(pItem);
    CRect& rc = pItem->m_rcCloseButton;
    if (IsHorizontal()) {
        rc.right = rcClient.right - 3;
        rc.left = rc.right - size.cx;
        // Centred across the item: a button of 16 in an item of 22 starts 3 below the top.
        rc.top = rcClient.top + (rcClient.Height() - size.cy) / 2;
        rc.bottom = rc.top + size.cy;
    } else {
        rc.bottom = rcClient.bottom - 5;
        rc.top = rc.bottom - size.cy;
        rc.left = rcClient.left + (rcClient.Width() - size.cx) / 2;
        rc.right = rc.left + size.cx;
    }
    RECT adjusted = rc;
    g_PaintManagerHolder.GetPaintManager()->AdjustTabItemRect(adjusted, this);
    rc = adjusted;
}

// nPos is where the item starts and is moved on to where the next one starts. Positions count from
// 0 at the beginning of the items area, without scrolling, while nCross is a client coordinate.
void CVzTabWnd::PlaceItem(TAB_ITEM_INFO* pItem, int& nPos, int nCross, int nFitShare)
{
    const bool bHorz = IsHorizontal();
    pItem->SetShrunk(false);
    int nLength = Along(pItem->m_size, bHorz);
    if (nFitShare > 0) {
        // With a share of 60, an item of 85 is cut to 60 and marked as shrunk, and one of 40 is
        // widened to 60 without the mark. The strip's own flag records that at least one item was
        // cut.
        if (nLength > nFitShare) {
            pItem->SetShrunk(true);
            m_nStateFlags |= kStateShrunk;
        }
        nLength = nFitShare;
    }
    pItem->m_rcItem = PlaceAlong(bHorz, nPos, nLength, nCross, Across(pItem->m_size, bHorz));
    nPos += nLength;
    CenterCloseButton(pItem);
}

void CVzTabWnd::LayoutSingleRow(int nFitShare)
{
    const bool bHorz = IsHorizontal();
    const bool bGroup = (m_dwTabWndStyle & kStyleGroupMode) != 0;
    const int nCross = bHorz ? m_rcItemsArea.top : m_rcItemsArea.left;
    const int nAreaLength = AreaLength(m_rcItemsArea, bHorz);
    // All visible items are placed, including those scrolled out of view, so EnsureVisible can
    // work from their rectangles.
    int nPos = 0;
    bool bFirstPlaced = true;
    for (int i = 0; i < GetItemCount(); ++i) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        if (!pItem->IsVisible())
            continue;
        if (bGroup && pItem->IsGroupStart() && !bFirstPlaced)
            nPos += kGroupGap;
        bFirstPlaced = false;
        PlaceItem(pItem, nPos, nCross, nFitShare);
        const CRect rcClient = GetItemClientRect(pItem);
        // Position relative to the start of the area after scrolling: an item at 120 to 180 with a
        // scroll position of 100 leads at 20 and trails at 80.
        const int nLeading = (bHorz ? rcClient.left : rcClient.top) - (bHorz ? m_rcItemsArea.left : m_rcItemsArea.top);
        const int nTrailing = nLeading + Along(pItem->m_rcItem.Size(), bHorz);
        // The first item whose end is not before the area is the first visible one. The last index
        // is overwritten as long as items begin before the area's end plus 8, so the furthest of
        // them remains.
        if (m_nFirstVisibleIndex < 0 && nTrailing >= 0)
            m_nFirstVisibleIndex = i;
        if (nLeading <= nAreaLength + 8)
            m_nLastVisibleIndex = i;
    }
}

// Cuts the items into rows at the breaks set by the measuring pass, decides the order of the rows
// and places them one below or beside the other. The item order inside a row does not change.
void CVzTabWnd::LayoutRows(int nFitShares)
{
    const bool bHorz = IsHorizontal();
    const int nCount = GetItemCount();
    const int nAreaLength = AreaLength(m_rcItemsArea, bHorz);
    // Rows as [first, last] index ranges.
    CArray<CPoint, CPoint> rows;
    int nRowStart = -1;
    for (int i = 0; i < nCount; ++i) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        if (!pItem->IsVisible()) {
            pItem->SetRowBreak(false);
            continue;
        }
        if (nRowStart < 0)
            nRowStart = i;
        // The range ends at the marked item; the next visible item opens the following row.
        if (pItem->IsRowBreak()) {
            rows.Add(CPoint(nRowStart, i));
            nRowStart = -1;
        }
    }
    // The last row has no break of its own. Its range may include hidden items at the end, which
    // the loops below skip.
    if (nRowStart >= 0)
        rows.Add(CPoint(nRowStart, nCount - 1));
    const int nRows = int(rows.GetSize());
    int nSelectedRow = -1;
    const TAB_ITEM_INFO* pSelected = GetSelectedItem();
    if (pSelected && pSelected->IsVisible())
        for (int r = 0; r < nRows; ++r)
            if (m_nSelIndex >= rows[r].x && m_nSelIndex <= rows[r].y)
                nSelectedRow = r;
    // The selected row touches the content: last for top and left strips, first for bottom and right.
    CArray<int, int> order;
    const bool bTopLeft = IsOrientation0Or2();
    // With no visible selection, or with the selected row already last in a top or left strip, the
    // rows keep their natural order.
    if (nSelectedRow < 0 || (bTopLeft && nSelectedRow == nRows - 1)) {
        for (int r = 0; r < nRows; ++r)
            order.Add(r);
    } else if (bTopLeft) {
        // The rows are rotated, not swapped. With three rows and row 0 selected, a top strip shows
        // 1, 2, 0; with row 1 selected, a bottom strip shows 1, 2, 0 as well, the selected row now
        // being first.
        for (int r = nSelectedRow + 1; r < nRows; ++r)
            order.Add(r);
        for (int r = 0; r <= nSelectedRow; ++r)
            order.Add(r);
    } else {
        for (int r = nSelectedRow; r < nRows; ++r)
            order.Add(r);
        for (int r = 0; r < nSelectedRow; ++r)
            order.Add(r);
    }
    int nCross = bHorz ? m_rcItemsArea.top : m_rcItemsArea.left;
    for (INT_PTR k = 0; k < order.GetSize(); ++k) {
        const CPoint row = rows[order[k]];
        int nVisibleInRow = 0, nRowThickness = 0;
        for (int i = row.x; i <= row.y; ++i)
            if (m_arrItems[i]->IsVisible()) {
                ++nVisibleInRow;
                // Each row is as thick as its thickest visible item, and the next row starts after
                // that plus the row gap.
                nRowThickness = std::max(nRowThickness, Across(m_arrItems[i]->m_size, bHorz));
            }
        int nShare = 0;
        if (nFitShares && nVisibleInRow > 0 && (HasScrollRange() || (m_dwTabWndStyle & kStyleFitAlways)))
            nShare = std::max(int(kMinItemLength), nAreaLength / nVisibleInRow);
        int nPos = 0;
        for (int i = row.x; i <= row.y; ++i)
            if (m_arrItems[i]->IsVisible())
                PlaceItem(m_arrItems[i], nPos, nCross, nShare);
        nCross += nRowThickness + GetMultiRowGap();
    }
    // Several rows do not scroll, so the first and last visible indexes span every item that is
    // not hidden.
    for (int i = 0; i < nCount; ++i)
        if (m_arrItems[i]->IsVisible()) {
            if (m_nFirstVisibleIndex < 0)
                m_nFirstVisibleIndex = i;
            m_nLastVisibleIndex = i;
        }
}

// Turns the stored rectangle into client coordinates. Only the direction along the strip is
// shifted, since PlaceItem stored the other one as a client coordinate already.
CRect CVzTabWnd::GetItemClientRect(const TAB_ITEM_INFO* pItem) const
{
    CRect rc = pItem->m_rcItem;
    if (IsHorizontal())
        rc.OffsetRect(m_rcItemsArea.left - m_nScrollPos, 0);
    else
        rc.OffsetRect(0, m_rcItemsArea.top - m_nScrollPos);
    return rc;
}

// ---- Strip buttons ----

int CVzTabWnd::CalcButtonsExtent(int nButtonSize, int nGap) const
{
    const bool bMulti = IsMultiRow();
    int nExtent = 0;
    bool bFirst = true;
    auto count = [&](int nAdd) {
        // One extra gap separates the buttons from the items and is added once. With size 16 and
        // gap 2, a tab list button alone takes 18 + 2 = 20; after a close button, which took 20
        // itself, it adds 18.
        nExtent += nAdd + (bFirst ? nGap : 0);
        bFirst = false;
    };
    if (m_dwTabWndStyle & kStyleShowClose) {
        nExtent += nButtonSize + 2 * nGap;
        bFirst = false;
    }
    if (m_dwTabWndStyle & kStyleShowHelp)
        count(nButtonSize + nGap);
    if (m_dwTabWndStyle & kStyleShowTabList)
        count(nButtonSize + nGap);
    if (!(m_dwTabWndStyle & kStyleFit) && !bMulti) {
        if (m_dwTabWndStyle & kStyleShowHome)
            count(nButtonSize + nGap);
        count(2 * (nButtonSize + nGap));
        if (m_dwTabWndStyle & kStyleShowEnd)
            count(nButtonSize + nGap);
    }
    return nExtent;
}

void CVzTabWnd::PlaceButtons(CRect rcButton, int nButtonSize, int nGap)
{
    // All rectangles are emptied first, so a button that is not placed this time keeps no old
    // position.
    for (CRect* pRect : {&m_rcBtnScrollBack, &m_rcBtnScrollForward, &m_rcBtnScrollHome, &m_rcBtnScrollEnd,
                         &m_rcBtnHelp, &m_rcBtnClose, &m_rcBtnTabList})
        pRect->SetRectEmpty();
    const bool bHorz = IsHorizontal();
    // Each placed button moves the running rectangle one step back towards the items. rcButton is
    // a copy, so the caller's rectangle does not move.
    auto place = [&](CRect& rcTarget) {
        rcTarget = rcButton;
        if (bHorz)
            rcButton.OffsetRect(-(nButtonSize + nGap), 0);
        else
            rcButton.OffsetRect(0, -(nButtonSize + nGap));
    };
    if (m_dwTabWndStyle & kStyleShowClose)
        place(m_rcBtnClose);
    if (m_dwTabWndStyle & kStyleShowTabList)
        place(m_rcBtnTabList);
    if (m_dwTabWndStyle & kStyleShowHelp)
        place(m_rcBtnHelp);
    // The enable bits are dropped before the early returns, so a strip that shows no scroll
    // buttons has none of them set.
    m_dwTabWndStyle &= ~kStyleButtonEnableBits;
    const bool bMulti = IsMultiRow();
    if (m_dwTabWndStyle & kStyleFit)
        return;
    if (!HasScrollRange() && ((m_dwTabWndStyle & kStyleAutoHideScroll) || bMulti))
        return;
    if ((m_dwTabWndStyle & kStyleShowEnd) && !bMulti)
        place(m_rcBtnScrollEnd);
    // Placing runs from the end backwards, so forward comes before back here and the strip reads
    // home, back, forward, end.
    place(m_rcBtnScrollForward);
    place(m_rcBtnScrollBack);
    if ((m_dwTabWndStyle & kStyleShowHome) && !bMulti)
        place(m_rcBtnScrollHome);
    if (HasScrollRange()) {
        // At position 0 only forward and end are enabled, at the maximum only back and home, and
        // in between all four.
        if (m_nScrollPos > 0)
            m_dwTabWndStyle |= kStyleEnableScrollBack | kStyleEnableHome;
        if (m_nScrollPos < m_nScrollMax)
            m_dwTabWndStyle |= kStyleEnableScrollForward | kStyleEnableEnd;
    }
}

// An unknown code gives an empty rectangle, just like a button that was not placed.
CRect CVzTabWnd::GetButtonRect(int nCode) const
{
    switch (nCode) {
    case kHitScrollBack:
        return m_rcBtnScrollBack;
    case kHitScrollForward:
        return m_rcBtnScrollForward;
    case kHitScrollHome:
        return m_rcBtnScrollHome;
    case kHitScrollEnd:
        return m_rcBtnScrollEnd;
    case kHitHelp:
        return m_rcBtnHelp;
    case kHitClose:
        return m_rcBtnClose;
    case kHitTabList:
        return m_rcBtnTabList;
    default:
        return CRect(0, 0, 0, 0);
    }
}

// ---- Keeping an item in view ----

bool CVzTabWnd::EnsureVisible(int nIndex, bool bRedraw)
{
    TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    if (!pItem || !pItem->IsVisible()) {
        UpdateTabWnd(bRedraw);
        return false;
    }
    // Brings the item's rectangle and the scroll range up to date, as both are used below. It does
    // nothing if the layout is current.
    RecalcLayout();
    if (HasScrollRange()) {
        const bool bHorz = IsHorizontal();
        const int nAreaLength = AreaLength(m_rcItemsArea, bHorz);
        const int nNear = bHorz ? pItem->m_rcItem.left : pItem->m_rcItem.top;
        const int nFar = bHorz ? pItem->m_rcItem.right : pItem->m_rcItem.bottom;
        const int nFarRelative = nFar - m_nScrollPos;
        const int nNearRelative = nNear - m_nScrollPos;
        if (nFarRelative > nAreaLength + kEnsureVisibleMargin) {
            // Done in two steps so the margin is added only as far as the range allows. With an
            // area of 300, a far edge at 450 and a margin of 20, position 0 goes to 130 and then
            // to 150, which puts the edge at the end of the area.
            m_nScrollPos += nFarRelative - nAreaLength - kEnsureVisibleMargin;
            m_nScrollPos += std::min(int(kEnsureVisibleMargin), m_nScrollMax - m_nScrollPos);
        } else if (nNearRelative < 0) {
            // Leaves the margin in front of the item, or less near the start: with a margin of 20,
            // an item at 120 gives 100 and one at 10 gives 0.
            m_nScrollPos = nNear - std::min(int(kEnsureVisibleMargin), nNear);
        }
        m_nScrollPos = std::max(0, std::min(m_nScrollPos, m_nScrollMax));
    }
    // Marks the layout dirty again, because the close buttons, the enable bits and the visible
    // indexes all depend on the scroll position.
    UpdateTabWnd(bRedraw);
    return true;
}

// ---- Docking into the parent's layout ----

LRESULT CVzTabWnd::OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout)
{
    if (!m_bDockBySizeParent || !pLayout)
        return 0;
    // The bars before this one have used up the room, so the strip is hidden, but only in a pass
    // that really positions windows.
    if (::IsRectEmpty(&pLayout->rect)) {
        if (pLayout->hDWP)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    OnSizeParentLayout();
    // The window's own style is tested, not IsWindowVisible, so a strip whose parent is still
    // hidden gets its place as well.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    HWND hWndParent = ::GetParent(m_hWnd);
    CRect rcLayout = pLayout->rect;
    ::MapWindowPoints(hWndParent, m_hWnd, reinterpret_cast<POINT*>(&rcLayout), 2);
    // The strip is laid out as if it filled all the free room, to learn how thick it has to be;
    // its current size may be unsuitable.
    m_rcLayoutOverride = rcLayout;
    m_nStateFlags |= kStateLayoutDirty;
    RecalcLayout();
    m_rcLayoutOverride.SetRectEmpty();
    if (m_rcItemsArea.IsRectEmpty() || m_rcItemsArea.Width() <= 0 || m_rcItemsArea.Height() <= 0)
        return 0;
    int nOrientation = GetOrientation();
    int nThickness = (nOrientation <= 1 ? m_rcItemsArea.Height() : m_rcItemsArea.Width()) +
                     GetEdgeMargin(nOrientation) + (nOrientation == 1 || nOrientation == 3 ? 2 : 0);
    // In a mirrored parent left and right change places, and the XOR turns 2 into 3 and back. Top
    // and bottom are not affected. The thickness was computed before, from the strip's own
    // orientation.
    if (nOrientation >= 2 && hWndParent && (::GetWindowLong(hWndParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
        nOrientation ^= 1;
    CRect rcWindow = pLayout->rect;
    // This refers to the parent's structure itself, so shrinking it below is what tells the
    // following bars how much room is left. CRect adds no data to RECT, which allows the cast.
    CRect& rcRest = *reinterpret_cast<CRect*>(&pLayout->rect);
    switch (nOrientation) {
    case 0:
        // The band is never thicker than the room left, so the remaining rectangle cannot turn
        // inside out.
        nThickness = std::min(nThickness, rcRest.Height());
        rcWindow.bottom = rcWindow.top + nThickness;
        rcRest.top += nThickness;
        pLayout->sizeTotal.cy += nThickness;
        break;
    case 1:
        nThickness = std::min(nThickness, rcRest.Height());
        rcWindow.top = rcWindow.bottom - nThickness;
        rcRest.bottom -= nThickness;
        pLayout->sizeTotal.cy += nThickness;
        break;
    case 2:
        nThickness = std::min(nThickness, rcRest.Width());
        rcWindow.right = rcWindow.left + nThickness;
        rcRest.left += nThickness;
        pLayout->sizeTotal.cx += nThickness;
        break;
    default:
        nThickness = std::min(nThickness, rcRest.Width());
        rcWindow.left = rcWindow.right - nThickness;
        rcRest.right -= nThickness;
        pLayout->sizeTotal.cx += nThickness;
        break;
    }
    if (pLayout->hDWP) {
        // Adds the move to the parent's deferred batch, so that the bars move together.
        AfxRepositionWindow(pLayout, m_hWnd, &rcWindow);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                           SWP_NOACTIVATE);
        // The layout above was made for the free rectangle, so it has to be redone for the
        // window's own area.
        UpdateTabWnd(true);
    }
    return 0;
}

// Lays the strip out for a rectangle other than its client area and returns the items area found.
// The items and buttons keep the positions of this trial until the next layout.
CRect CVzTabWnd::CalcStripRect(const CRect& rcIn)
{
    m_rcLayoutOverride = rcIn;
    m_nStateFlags |= kStateLayoutDirty;
    RecalcLayout();
    m_rcLayoutOverride.SetRectEmpty();
    // Marked dirty once more, so that the next RecalcLayout replaces the trial with a layout for
    // the real client area.
    m_nStateFlags |= kStateLayoutDirty;
    if (!m_rcItemsArea.IsRectEmpty())
        return m_rcItemsArea;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    return rcWindow;
}
