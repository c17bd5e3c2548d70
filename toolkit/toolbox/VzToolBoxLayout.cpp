// CVzToolBoxWnd: measuring the nodes, the accordion and tree layouts (captions, the active area with
// its scroll offset and arrow buttons, the items as rows or wrapped tiles), node rectangles and the
// hit test.
#include "toolkit/toolbox/VzToolBoxWnd.h"

#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;

namespace
{
// The minimum heights count unscaled pixels, while icon sizes are scaled by the theme before they
// are compared with them. kBaseWidth is the width of a node before any icon, text or inset is
// added.
constexpr int kDefaultIconSize = 16;
constexpr int kMinCaptionHeight = 15, kMinItemHeight = 16;
constexpr int kIconGap = 3, kBaseWidth = 6, kTextExtra = 2, kInsetExtra = 4;

// Callers skip hidden nodes completely, so a hidden node keeps whatever position and size it had
// before. GetItemRect does not test visibility, which is why HitTestItem asks here first.
bool IsVisible(const Item* p)
{
    return (p->GetFlags() & Item::kVisible) != 0;
}
} // namespace

// ---- Measuring ----

HFONT CVzToolBoxWnd::GetItemFont(const TOOLBOX_ITEM_DATA* pItem) const
{
    CVzPaintManager* pTheme = const_cast<CVzToolBoxWnd*>(this)->GetBridgePaintManager();
    // Without a theme the stock GUI font stands in, and both bold styles are then ignored.
    if (!pTheme)
        return HFONT(::GetStockObject(DEFAULT_GUI_FONT));
    // A null item falls through to the normal font. Captions and items each have their own style
    // bit for bold.
    const bool bBold = pItem && (pItem->IsGroup() ? (m_dwToolBoxStyle & kStyleBoldCaptions)
                                                  : (m_dwToolBoxStyle & kStyleBoldItems));
    // The handle still belongs to the theme's font object, so a caller may select it but must not
    // delete it.
    return HFONT((bBold ? pTheme->fontBold : pTheme->fontNormal).GetSafeHandle());
}

void CVzToolBoxWnd::MeasureItem(CSize& size, TOOLBOX_ITEM_DATA* pItem, CDC& dc)
{
    size = CSize(0, 0);
    const bool bCaption = pItem->IsGroup();
    // Hidden captions leave with the zero size set above, before the theme, icon or text is looked
    // at.
    if (bCaption && (m_dwToolBoxStyle & kStyleHiddenCaptions))
        return;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    const CVzCmdIcon& itemIcon = GetItemIconRef(pItem);
    const CString& strText = GetItemTextRef(pItem);
    const bool bIcon = !itemIcon.IsEmpty();
    // A node without an icon still takes the default icon's height into its minimum, so its row is
    // as tall as one with a 16 pixel icon. Its width does not count that icon, as nBase shows.
    CSize icon = bIcon ? CSize(itemIcon.GetSize()) : CSize(kDefaultIconSize, kDefaultIconSize);
    if (pTheme)
        icon = CSize(pTheme->ScaleForDpi(icon.cx, 0), pTheme->ScaleForDpi(icon.cy, 1));
    const int nMin = std::max<int>(icon.cy, bCaption ? kMinCaptionHeight : kMinItemHeight);
    const int nBase = bIcon ? icon.cx + kBaseWidth : kBaseWidth;
    // Captions and items of list groups are rows with text; anything else is a tile that shows its
    // icon alone, so its text must not widen it.
    const bool bTextRow = bCaption || (pItem->m_pParent->m_dwFlags & TOOLBOX_ITEM_DATA::kList);
    if (!bTextRow) {
        const CSize margins = GetTileMargins(pItem);
        // For an unscaled 16 by 16 icon and margins of 2 by 2 this gives 16 + 6 + 4 = 26 wide and
        // 16 + 4 + 2 = 22 tall.
        size = CSize(nBase + 2 * margins.cx, nMin + 2 * margins.cy + 2);
        return;
    }
    CRect rcText(0, 0, 0, 0);
    if (!strText.IsEmpty()) {
        CFont* pOld = dc.SelectObject(CFont::FromHandle(GetItemFont(pItem)));
        // DT_CALCRECT only grows the rectangle and draws nothing. It measures with the font
        // currently selected, so the item's own font has to be in the DC first, and the old one
        // goes back afterwards.
        dc.DrawText(strText, rcText, DT_CALCRECT | DT_SINGLELINE);
        dc.SelectObject(pOld);
    }
    // The icon gap counts only when there is both an icon and text. A 16 pixel icon with text 40
    // wide gives 22 + 40 + 2 + 3 = 67.
    int cx = nBase + rcText.Width() + kTextExtra + (bIcon && rcText.Width() > 0 ? kIconGap : 0);
    int cy = std::max<int>(rcText.Height(), nMin);
    // The expand glyph gets a cell as wide as the row is tall. The height is therefore settled
    // before it is added to the width.
    if (bCaption && (m_dwToolBoxStyle & kStyleExpandGlyphs)) {
        cy = std::max(cy, kDefaultIconSize);
        cx += cy;
    }
    // Painting takes two pixels off each side of a text row in these styles; the four extra pixels
    // make up for that.
    if (m_dwToolBoxStyle & (kStyleFlatCaptions | kStylePushButtonItems))
        cx += kInsetExtra;
    size = CSize(cx, cy + 2);
}

// ---- Items of a group ----

int CVzToolBoxWnd::MeasureGroupItems(TOOLBOX_ITEM_DATA* pGroup, CDC& dc, int nWidth)
{
    // This pass sets sizes, tile columns and row ends, and returns the total height with one pixel
    // of gap after each row. Real tops come later from PlaceGroupItems, which relies on these
    // results.
    const bool bList = (pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kList) != 0;
    int nHeight = 0, x = 0, nRowHeight = 0;
    TOOLBOX_ITEM_DATA* pPrevious = nullptr;
    for (TOOLBOX_ITEM_DATA* p = pGroup->m_pFirstChild; p; p = p->m_pNext) {
        if (!IsVisible(p))
            continue;
        p->m_nLeft = p->m_nTop = 0;
        // The old row break must go before the new wrapping, since a different width can end the
        // rows at other tiles.
        p->m_dwFlags &= ~TOOLBOX_ITEM_DATA::kRowEnd;
        const CSize size = p->Measure(dc);
        if (bList) {
            nHeight += size.cy + 1;
            continue;
        }
        // A tile that does not fit starts a new row, unless the row is still empty.
        if (pPrevious && x + size.cx > nWidth) {
            pPrevious->m_dwFlags |= TOOLBOX_ITEM_DATA::kRowEnd;
            nHeight += nRowHeight + 1;
            x = nRowHeight = 0;
        }
        p->m_nLeft = x;
        x += size.cx;
        nRowHeight = std::max<int>(nRowHeight, size.cy);
        pPrevious = p;
    }
    // The last row gets no kRowEnd mark, so its height is added here. PlaceGroupItems and
    // RowHeightOf must cope with the missing mark too.
    if (!bList && nRowHeight > 0)
        nHeight += nRowHeight + 1;
    return nHeight;
}

int CVzToolBoxWnd::PlaceGroupItems(TOOLBOX_ITEM_DATA* pGroup, int y)
{
    // Needs the sizes and kRowEnd marks of a preceding MeasureGroupItems. The result is the y just
    // below the last row and its gap, or the y passed in when no item is visible.
    const bool bList = (pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kList) != 0;
    int nRowHeight = 0;
    for (TOOLBOX_ITEM_DATA* p = pGroup->m_pFirstChild; p; p = p->m_pNext) {
        if (!IsVisible(p))
            continue;
        p->m_nTop = y;
        if (bList) {
            y += p->m_size.cy + 1;
            continue;
        }
        // Tiles in one row share the same top even when their heights differ; y moves on by the
        // tallest of them.
        nRowHeight = std::max<int>(nRowHeight, p->m_size.cy);
        if (p->m_dwFlags & TOOLBOX_ITEM_DATA::kRowEnd) {
            y += nRowHeight + 1;
            nRowHeight = 0;
        }
    }
    return nRowHeight > 0 ? y + nRowHeight + 1 : y;
}

int CVzToolBoxWnd::RowHeightOf(TOOLBOX_ITEM_DATA* pItem)
{
    if (pItem->m_pParent->m_dwFlags & TOOLBOX_ITEM_DATA::kList)
        return pItem->m_size.cy;
    int nHeight = 0;
    // Walks from the first tile of the item's row to its kRowEnd mark, or to the end of the
    // siblings in the last row. The marks must be current, so this may run only after
    // MeasureGroupItems.
    TOOLBOX_ITEM_DATA* p = pItem->GetRelative(TOOLBOX_ITEM_DATA::kFirstInRow, 0, true);
    for (; p; p = p->GetRelative(TOOLBOX_ITEM_DATA::kSibling, 1, true)) {
        nHeight = std::max<int>(nHeight, p->m_size.cy);
        if (p->m_dwFlags & TOOLBOX_ITEM_DATA::kRowEnd)
            break;
    }
    return nHeight;
}

// ---- Layout ----

void CVzToolBoxWnd::RecalcLayout(bool bEnsureVisible, int nPass)
{
    // The dirty flag makes repeated calls cheap: PaintContent asks for a layout each time, and
    // nothing is computed unless the layout was invalidated.
    if (!m_hWnd || !m_bLayoutDirty)
        return;
    CClientDC dc(this);
    if (m_dwToolBoxStyle & kStyleTreeMode) {
        RecalcTreeLayout(bEnsureVisible, nPass, dc);
        UpdateAreaRegions();
        return;
    }
    // The accordion scrolls with its arrows, never with the bar.
    if (m_wndScrollBar.m_hWnd && m_wndScrollBar.IsWindowVisible())
        m_wndScrollBar.ShowWindow(SW_HIDE);
    RecalcAccordionLayout(bEnsureVisible, dc);
    UpdateAreaRegions();
}

void CVzToolBoxWnd::UpdateAreaRegions()
{
    // The old regions are deleted first because a CRgn can take a new handle only when it holds
    // none. An empty area leaves its region without a handle, and PaintContent then passes a null
    // region.
    m_rgnActiveArea.DeleteObject();
    m_rgnCollapsingArea.DeleteObject();
    if (!m_rcActiveArea.IsRectEmpty())
        m_rgnActiveArea.CreateRectRgnIndirect(m_rcActiveArea);
    if (!m_rcCollapsingArea.IsRectEmpty())
        m_rgnCollapsingArea.CreateRectRgnIndirect(m_rcCollapsingArea);
}

void CVzToolBoxWnd::RecalcAccordionLayout(bool bEnsureVisible, CDC& dc)
{
    GetClientLayoutRect(m_rcLayout);
    const int W = m_rcLayout.Width(), H = m_rcLayout.Height();
    // Cleared before the work starts, so that an invalidation arriving during the calculation is
    // not lost.
    m_bLayoutDirty = false;
    m_nUpperHeight = m_nLowerHeight = m_nActiveHeight = m_nTreeHeight = m_nLowerStart = m_nCollapsingHeight = 0;
    m_pActiveGroup = m_pCollapsing = nullptr;
    m_rcActiveArea.SetRectEmpty();
    m_rcCollapsingArea.SetRectEmpty();
    m_rcActiveUp.SetRectEmpty();
    m_rcActiveDown.SetRectEmpty();
    m_rcCollapsingUp.SetRectEmpty();
    m_rcCollapsingDown.SetRectEmpty();

    // Captions: the heights above and including the active group, and below it.
    constexpr DWORD kLayoutFlags =
        TOOLBOX_ITEM_DATA::kSelected | TOOLBOX_ITEM_DATA::kLayoutActiveOrCollapsing | TOOLBOX_ITEM_DATA::kLayoutAfterActive;
    bool bCollapsingAbove = false;
    for (TOOLBOX_ITEM_DATA* pGroup = m_root.m_pFirstChild; pGroup; pGroup = pGroup->m_pNext) {
        if (!IsVisible(pGroup))
            continue;
        pGroup->m_nLeft = pGroup->m_nTop = 0;
        // Last pass's marks are dropped from each visible caption, because GetItemRect narrows the
        // captions that carry them to make room for arrows.
        pGroup->m_dwFlags &= ~kLayoutFlags;
        const CSize size = pGroup->Measure(dc);
        // The first visible group flagged active wins; later ones are treated as plain captions
        // below it.
        if (!m_pActiveGroup && (pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kActive)) {
            m_pActiveGroup = pGroup;
            m_nUpperHeight += size.cy + 1;
        } else {
            (m_pActiveGroup ? m_nLowerHeight : m_nUpperHeight) += size.cy + 1;
        }
        if (!m_pCollapsing && (pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kCollapsing)) {
            m_pCollapsing = pGroup;
            // No active group found yet means the closing group lies above it. This choice decides
            // which way the captions between the two move.
            bCollapsingAbove = !m_pActiveGroup;
        }
    }
    // When no group is active, every caption counts above.
    TOOLBOX_ITEM_DATA* pNextCaption = nullptr;
    int nSelectedRow = 0;
    if (m_pActiveGroup) {
        m_nActiveHeight = MeasureGroupItems(m_pActiveGroup, dc, W);
        m_pActiveGroup->m_dwFlags |= TOOLBOX_ITEM_DATA::kLayoutActiveOrCollapsing;
        pNextCaption = m_pActiveGroup->GetRelative(TOOLBOX_ITEM_DATA::kSibling, 1, true);
        if (pNextCaption)
            pNextCaption->m_dwFlags |= TOOLBOX_ITEM_DATA::kLayoutAfterActive;
        if (TOOLBOX_ITEM_DATA* pSelected = m_pActiveGroup->GetSelectedChild())
            nSelectedRow = RowHeightOf(pSelected) + 2;
    }
    // A negative percentage means that no switch is running. A group also cannot close and be
    // active at once, and clearing the pointer here turns off all switch handling below.
    if (m_pCollapsing == m_pActiveGroup || m_nAnimationPercent < 0)
        m_pCollapsing = nullptr;
    if (m_pCollapsing) {
        m_nCollapsingHeight = MeasureGroupItems(m_pCollapsing, dc, W);
        m_pCollapsing->m_dwFlags |= TOOLBOX_ITEM_DATA::kLayoutActiveOrCollapsing;
        if (TOOLBOX_ITEM_DATA* pAfter = m_pCollapsing->GetRelative(TOOLBOX_ITEM_DATA::kSibling, 1, true))
            pAfter->m_dwFlags |= TOOLBOX_ITEM_DATA::kLayoutAfterActive;
    }
    // In a low window the lower captions are pushed past the bottom rather than hide the selected
    // row. With H = 100, upper 63, lower 42 and a selected row of 20, the lower start is 83
    // instead of 58, E is 20, and the area runs from 63 to 81.
    m_nLowerStart = std::max(H - m_nLowerHeight, m_nUpperHeight + nSelectedRow);
    const int E = std::max(H - m_nLowerHeight - m_nUpperHeight, nSelectedRow);
    // During a group switch the area is shared: G for the opening group, E - G for the closing one.
    const int G = m_pCollapsing ? ::MulDiv(E, m_nAnimationPercent, 100) : E;
    const int nClosing = E - G;
    m_nActiveScrollMax = m_pActiveGroup ? std::max(0, m_nActiveHeight - (m_pCollapsing ? (bCollapsingAbove ? nClosing : G) : E) + 2) : 0;
    if (m_pActiveGroup && !m_pCollapsing && E > 0)
        m_rcActiveArea.SetRect(0, m_nUpperHeight, W, m_nUpperHeight + E - 2);
    else if (m_pActiveGroup && m_pCollapsing && bCollapsingAbove && nClosing > 0)
        m_rcActiveArea.SetRect(0, m_nUpperHeight + nClosing, W, m_nUpperHeight + E - 2);
    else if (m_pActiveGroup && m_pCollapsing && !bCollapsingAbove && G > 0)
        m_rcActiveArea.SetRect(0, m_nUpperHeight, W, m_nUpperHeight + G - 2);
    // A sliver of three pixels or less counts as no area at all, so nothing is painted or hit in
    // it.
    if (m_rcActiveArea.Height() <= 3 || m_rcActiveArea.Width() <= 3)
        m_rcActiveArea.SetRectEmpty();
    if (m_pCollapsing) {
        m_nCollapsingScrollMax = std::max(0, m_nCollapsingHeight - nClosing + 2);
        // Only the height is known yet; the rectangle is moved below the closing caption once the
        // caption tops are set.
        m_rcCollapsingArea.SetRect(0, 0, W, nClosing);
        if (m_rcCollapsingArea.Height() < 4 || m_rcCollapsingArea.Width() < 4)
            m_rcCollapsingArea.SetRectEmpty();
        m_nCollapsingScroll = std::clamp(m_nCollapsingScroll, 0, m_nCollapsingScrollMax);
    }
    // Content or window may have changed since the offset was set, so it is brought back into the
    // new range.
    m_nActiveScroll = std::clamp(m_nActiveScroll, 0, m_nActiveScrollMax);

    // Caption tops; after the active group the captions start at the lower start. During a switch the
    // captions between the two groups move with the share of the closing one.
    int y = 0;
    bool bBetween = false;
    for (TOOLBOX_ITEM_DATA* pGroup = m_root.m_pFirstChild; pGroup; pGroup = pGroup->m_pNext) {
        if (!IsVisible(pGroup))
            continue;
        int nOffset = 0;
        // Take four captions 20 tall, the first closing, the third active, H = 300 and 25 percent.
        // The second moves from 21 to 21 + 162 = 183 and the third from 42 to 204, so the active
        // items start at 225. The fourth stays at the lower start, 279.
        if (m_pCollapsing && bBetween)
            nOffset = bCollapsingAbove ? nClosing : -nClosing;
        pGroup->m_nTop = nOffset + y;
        y = pGroup == m_pActiveGroup ? m_nLowerStart : y + pGroup->m_size.cy + 1;
        if (m_pCollapsing) {
            const TOOLBOX_ITEM_DATA* pFirst = bCollapsingAbove ? m_pCollapsing : m_pActiveGroup;
            const TOOLBOX_ITEM_DATA* pLast = bCollapsingAbove ? m_pActiveGroup : m_pCollapsing;
            // The switch comes after the caption's own top is set, so the upper of the two groups
            // stays put and the lower one still moves with those between.
            if (pGroup == pFirst)
                bBetween = true;
            else if (pGroup == pLast)
                bBetween = false;
        }
    }
    if (!m_pActiveGroup)
        return;
    // Item tops are stored without the scroll offset; GetItemRect subtracts it. Code that compares
    // a top with the area, as below, has to subtract it too.
    PlaceGroupItems(m_pActiveGroup, m_pActiveGroup->m_nTop + m_pActiveGroup->m_size.cy + 1);
    if (m_pCollapsing) {
        const int nStart = m_pCollapsing->m_nTop + m_pCollapsing->m_size.cy + 1;
        PlaceGroupItems(m_pCollapsing, nStart);
        if (!m_rcCollapsingArea.IsRectEmpty())
            m_rcCollapsingArea.OffsetRect(0, nStart);
    }

    // The arrows of the active area, and during a switch those of the closing group.
    PlaceArrowPair(m_pActiveGroup, m_rcActiveUp, m_rcActiveDown);
    if (m_pCollapsing)
        PlaceArrowPair(m_pCollapsing, m_rcCollapsingUp, m_rcCollapsingDown);

    // The selected item brought into the area (not while the groups switch).
    TOOLBOX_ITEM_DATA* pSelected = m_pActiveGroup->GetSelectedChild();
    if (bEnsureVisible && !m_pCollapsing && m_nActiveScrollMax > 0 && pSelected && !m_rcActiveArea.IsRectEmpty()) {
        const int nTop = pSelected->m_nTop - m_nActiveScroll;
        // The bottom is that of the whole tile row, not just of the selected tile, so taller
        // neighbours come into view as well.
        const int nBottom = nSelectedRow > 0 ? nTop + nSelectedRow - 2 : nTop + pSelected->m_size.cy;
        if (m_rcActiveArea.bottom < nBottom)
            m_nActiveScroll += nBottom - m_rcActiveArea.bottom;
        if (nTop < m_rcActiveArea.top)
            m_nActiveScroll -= m_rcActiveArea.top - nTop;
        // A one-row group always meets this: a row 18 tall gives a content height of 19, and 20 >=
        // 19. Its row is then aligned with the top of the area.
        if (m_nActiveHeight > 0 && pSelected->m_size.cy + 2 >= m_nActiveHeight)
            m_nActiveScroll = pSelected->m_nTop - m_rcActiveArea.top;
        m_nActiveScroll = std::clamp(m_nActiveScroll, 0, m_nActiveScrollMax);
    }
}

void CVzToolBoxWnd::PlaceArrowPair(const TOOLBOX_ITEM_DATA* pGroup, CRect& rcUp, CRect& rcDown) const
{
    // A square plus one pixel at the right of the group's caption and of the next caption; after the
    // last group the down arrow sits at the bottom.
    const int W = m_rcLayout.Width(), H = m_rcLayout.Height();
    // A caption 20 tall gets arrows 21 wide and 20 tall. The down arrow uses this group's height
    // too, even when it sits on the next caption.
    const int nSide = pGroup->m_size.cy + 1;
    rcUp.SetRect(W - nSide, pGroup->m_nTop, W, pGroup->m_nTop + pGroup->m_size.cy);
    auto* pNext = const_cast<TOOLBOX_ITEM_DATA*>(pGroup)->GetRelative(TOOLBOX_ITEM_DATA::kSibling, 1, true);
    if (pNext) {
        rcDown.SetRect(W - nSide, pNext->m_nTop, W, pNext->m_nTop + pGroup->m_size.cy);
    } else {
        rcDown = rcUp;
        // Moves the copy so that its bottom edge lands on H - 1.
        rcDown.OffsetRect(0, H - 1 - rcDown.bottom);
    }
}

void CVzToolBoxWnd::RecalcTreeLayout(bool bEnsureVisible, int nPass, CDC& dc)
{
    CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
    const bool bBarVisible = pBar && pBar->IsWindowVisible();
    const bool bUseBar = (m_dwToolBoxStyle & kStyleTreeScrollBar) != 0;
    // A bar that may not hide stays and is disabled while the content fits.
    const bool bKeepBar = !CanHideScrollBar(false);
    if (!bUseBar && bBarVisible && !bKeepBar)
        pBar->ShowWindow(SW_HIDE);
    GetClientLayoutRect(m_rcLayout);
    const int W = m_rcLayout.Width(), H = m_rcLayout.Height();
    m_bLayoutDirty = false;
    m_nUpperHeight = m_nLowerHeight = m_nActiveHeight = m_nLowerStart = 0;
    m_rcActiveArea.SetRectEmpty();
    m_rcActiveUp.SetRectEmpty();
    m_rcActiveDown.SetRectEmpty();
    m_pActiveGroup = nullptr;
    // Tops are stored with the scroll already applied in tree mode, unlike in the accordion. A
    // hidden bar counts as position 0.
    const int nOffset = bUseBar && bBarVisible ? GetScrollBarPos(SB_VERT, false) : 0;
    int T = 0;
    TOOLBOX_ITEM_DATA* pSelected = nullptr;
    for (TOOLBOX_ITEM_DATA* pGroup = m_root.m_pFirstChild; pGroup; pGroup = pGroup->m_pNext) {
        if (!IsVisible(pGroup))
            continue;
        pGroup->m_nLeft = pGroup->m_nTop = 0;
        pGroup->m_dwFlags &= ~(TOOLBOX_ITEM_DATA::kLayoutActiveOrCollapsing | TOOLBOX_ITEM_DATA::kLayoutAfterActive);
        if (!m_pActiveGroup && (pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kActive))
            m_pActiveGroup = pGroup;
        pGroup->Measure(dc);
        pGroup->m_nTop = T - nOffset;
        T += pGroup->m_size.cy + 1;
        if (!(pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kExpanded))
            continue;
        MeasureGroupItems(pGroup, dc, W);
        // T counts in content coordinates, so the offset is taken off for placing and put back
        // after. With offset 30, T = 21 and two rows of 18, placing starts at -9 and ends at 29,
        // and T becomes 60.
        T = PlaceGroupItems(pGroup, T - nOffset) + nOffset + 1;
        if (pGroup == m_pActiveGroup)
            pSelected = pGroup->GetSelectedChild();
    }
    const int nOldTreeHeight = m_nTreeHeight;
    m_nTreeHeight = T;
    if (!bUseBar || !pBar)
        return;
    // A bar that stays takes the new range at once.
    if (bKeepBar && nPass == 0 && T != nOldTreeHeight) {
        UpdateScrollBars();
        m_bLayoutDirty = true;
        RecalcTreeLayout(bEnsureVisible, 1, dc);
        return;
    }
    // Showing or hiding the bar can change the width and so the wrapping, hence the whole layout
    // is repeated. Only pass 0 may do so; the 1 or -1 passed on keeps the two cases from undoing
    // each other in turn.
    if (nPass == 0 && T > H && !bBarVisible) {
        pBar->ShowWindow(SW_SHOW);
        m_bLayoutDirty = true;
        UpdateScrollBars();
        RecalcTreeLayout(bEnsureVisible, 1, dc);
        return;
    }
    if (nPass == 0 && T <= H && bBarVisible && !bKeepBar) {
        SetScrollBarPos(SB_VERT, 0, true);
        pBar->ShowWindow(SW_HIDE);
        m_bLayoutDirty = true;
        RecalcTreeLayout(bEnsureVisible, -1, dc);
        return;
    }
    // With H = 200 and offset 30, an item from 190 to 208 moves the position to 38, and one from
    // -12 to 6 moves it to 18. The repeated layout gets false, so this step runs once.
    if (bEnsureVisible && pSelected && bBarVisible) {
        const int nTop = pSelected->m_nTop, nBottom = nTop + pSelected->m_size.cy;
        int nPos = nOffset;
        if (nBottom > H && nTop >= 0)
            nPos += nBottom - H;
        else if (nTop < 0 && nBottom <= H)
            nPos += nTop;
        if (nPos != nOffset) {
            SetScrollBarPos(SB_VERT, std::max(0, nPos), true);
            m_bLayoutDirty = true;
            RecalcTreeLayout(false, nPass, dc);
        }
    }
}

void CVzToolBoxWnd::SetActiveScrollPos(int nPos, bool bUpdateNow)
{
    // The limit is that of the last layout; the next accordion layout clamps again with a fresh
    // one.
    m_nActiveScroll = std::clamp(nPos, 0, m_nActiveScrollMax);
    InvalidateLayout(bUpdateNow, false);
}

bool CVzToolBoxWnd::CanScrollActive(bool bUp) const
{
    return bUp ? m_nActiveScroll > 0 : m_nActiveScroll < m_nActiveScrollMax;
}

bool CVzToolBoxWnd::CanScrollCollapsing(bool bUp) const
{
    return bUp ? m_nCollapsingScroll > 0 : m_nCollapsingScroll < m_nCollapsingScrollMax;
}

// ---- Rectangles and hit test ----

bool CVzToolBoxWnd::GetItemRect(CRect& rect, const TOOLBOX_ITEM_DATA* pItem) const
{
    rect.SetRectEmpty();
    if (!pItem || !pItem->m_pParent)
        return false;
    const int W = m_rcLayout.Width();
    const bool bTree = (m_dwToolBoxStyle & kStyleTreeMode) != 0;
    if (pItem->IsGroup()) {
        rect.SetRect(0, pItem->m_nTop, W, pItem->m_nTop + pItem->m_size.cy);
        // The captions that carry the arrows stop two pixels short of them, so arrow and caption
        // do not overlap when painted or clicked.
        if (!bTree && (pItem->m_dwFlags & (TOOLBOX_ITEM_DATA::kLayoutActiveOrCollapsing |
                                           TOOLBOX_ITEM_DATA::kLayoutAfterActive)))
            rect.right -= m_rcActiveUp.Width() + 2;
        return true;
    }
    const TOOLBOX_ITEM_DATA* pGroup = pItem->m_pParent;
    // Items have a rectangle only while their group shows them: expanded in the tree, active or
    // closing in the accordion. Others may hold stale positions, so the caller gets false and an
    // empty rectangle.
    if (bTree ? !(pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kExpanded)
              : (pGroup != m_pActiveGroup && (!m_pCollapsing || pGroup != m_pCollapsing)))
        return false;
    if (pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kList)
        rect.SetRect(0, pItem->m_nTop, W, pItem->m_nTop + pItem->m_size.cy);
    else
        rect.SetRect(pItem->m_nLeft, pItem->m_nTop, pItem->m_nLeft + pItem->m_size.cx,
                     pItem->m_nTop + pItem->m_size.cy);
    if (!bTree)
        rect.OffsetRect(0, pGroup == m_pActiveGroup ? -m_nActiveScroll : -m_nCollapsingScroll);
    return true;
}

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::HitTestItem(int x, int y) const
{
    const CPoint pt(x, y);
    // The arrows come first, so a click on one never reaches a node behind it. Empty arrow
    // rectangles, as in tree mode, contain no point.
    if (m_rcActiveUp.PtInRect(pt) || m_rcActiveDown.PtInRect(pt))
        return nullptr;
    const bool bTree = (m_dwToolBoxStyle & kStyleTreeMode) != 0;
    const auto Hit = [&](const TOOLBOX_ITEM_DATA* p) {
        CRect rect;
        return IsVisible(p) && GetItemRect(rect, p) && rect.PtInRect(pt);
    };
    for (TOOLBOX_ITEM_DATA* pGroup = m_root.m_pFirstChild; pGroup; pGroup = pGroup->m_pNext) {
        if (Hit(pGroup))
            return pGroup;
        // In the accordion the point must also lie in the active area, since scrolled items keep
        // rectangles that can reach under the captions. Items of a closing group are never hit.
        const bool bItemsShown = bTree ? (pGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kExpanded) != 0
                                       : pGroup == m_pActiveGroup && m_rcActiveArea.PtInRect(pt);
        if (!IsVisible(pGroup) || !bItemsShown)
            continue;
        for (TOOLBOX_ITEM_DATA* p = pGroup->m_pFirstChild; p; p = p->m_pNext)
            if (Hit(p))
                return p;
    }
    return nullptr;
}
