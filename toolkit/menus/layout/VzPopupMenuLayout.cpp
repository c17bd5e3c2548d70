// The menu's geometry: which items are displayed, the content extent, the window size, the margins and
// the special areas (scroll areas, expand button), item rectangles, the caption and the scroll limit.
//
// Sections: preparing the items, sizes and margins, special areas, item rectangles, caption.
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/layout/VzPopupMenuFileButtons.h"
#include "toolkit/menus/window/VzFileMenuPanel.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;
constexpr int kMinIconColumn = 22, kMinContentWidth = 80, kMinWindowExtra = 10;
constexpr int kAxisH = 0;

} // namespace

// ---- Preparing the items ----

void CVzPopupMenuWnd::PrepareItems()
{
    if (IsButtonLayout()) {
        PrepareItemsButtonLayout();
        return;
    }
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    // All items share one icon column: the widest of the scaled minimum, the items' own columns
    // and the paint manager's minimum. Tool buttons do not take part in the result and keep their
    // own width.
    int nColumn = pPM->ScaleForDpi(kMinIconColumn, kAxisH);
    for (int i = 0; i < ItemGetCount(); ++i)
        nColumn = std::max(nColumn, m_arrItems[i].m_nIconColumnWidth);
    nColumn = std::max(nColumn, pPM->GetMenuIconAreaMinWidth());
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        if (!(item.m_nFlagsA & ITEM::kA_ToolButton))
            item.SetMinIconColumnWidth(nColumn);
        // Empty rectangles make GetItemRect compute them again for the new set of displayed items.
        item.m_rcBand = item.m_rcInner = RECT{};
    }

    m_nMenuState &= ~kStateExpandButton;
    m_nContentWidth = m_nContentHeight = 0;
    const bool bShowAll = (m_nMenuState & kStateExpanded) || (m_dwTrackFlags & TPMX_SHOW_ALL);
    // nPendingSeparator is the displayed separator that has no displayed item after it yet, or -1.
    // For A, separator, hidden B, separator, C the first separator becomes pending, B leaves it
    // so, the second one is therefore hidden, and C sets it back to -1.
    int nPendingSeparator = -1, nDisplayed = 0;
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        item.m_nPosition = i;
        bool bDisplayed = true;
        // The sub-menu is prepared before this item is judged, since AreAllItemsHidden is asked of
        // it further down.
        if (item.IsSubMenu() && item.m_pSubMenu)
            item.m_pSubMenu->PrepareItems();
        if (item.IsSeparator()) {
            // Separators never lead, never follow one another and never end the menu, expanded or not:
            // a menu whose dynamic items are gone would otherwise show doubled lines.
            bDisplayed = nPendingSeparator < 0 && nDisplayed > 0;
            if (bDisplayed)
                nPendingSeparator = i;
        } else if (bShowAll) {
            bDisplayed = true;
        } else if (item.IsSubMenu()) {
            // A sub-menu with a command node goes by how rarely that node is used, though
            // customize mode shows it regardless. One without a node disappears only when its
            // sub-menu exists, everything in it is hidden and the item is not unbound.
            if (item.m_pCmdNode)
                bDisplayed = IsCustomizeMode() || !item.IsNodeRarelyUsed(item.m_pCmdNode);
            else
                bDisplayed = item.IsUnbound() || !item.m_pSubMenu || !item.m_pSubMenu->AreAllItemsHidden();
        } else if (item.m_pCmdNode && !item.HasToggleCallback()) {
            bDisplayed = !item.IsNodeRarelyUsed(item.m_pCmdNode);
        }
        item.m_nFlagsA =
            bDisplayed ? (item.m_nFlagsA | ITEM::kA_Displayed) : (item.m_nFlagsA & ~ITEM::kA_Displayed);
        if (!item.IsDisplayed())
            continue;
        // The count is what lets a separator appear at all: while it is 0, a separator would lead
        // the menu.
        ++nDisplayed;
        if (!item.IsSeparator())
            nPendingSeparator = -1;
    }
    // Heights add up and the widest item sets the width. A separator still pending at the end is
    // counted here as well and taken off again below.
    for (int i = 0; i < ItemGetCount(); ++i) {
        const ITEM& item = m_arrItems[i];
        if (item.IsDisplayed()) {
            m_nContentHeight += item.GetMeasuredHeight();
            m_nContentWidth = std::max(m_nContentWidth, item.GetMeasuredWidth());
        } else if (!item.IsSeparator()) {
            // A hidden separator reveals nothing: only hidden items need the expand button.
            m_nMenuState |= kStateExpandButton;
        }
    }
    // Nothing displayed followed this separator, so it would end the menu. Its height has to leave
    // the total along with its flag, or an empty strip would remain at the bottom.
    if (nPendingSeparator >= 0 && !(m_arrItems[nPendingSeparator].m_nFlagsA & ITEM::kA_AlwaysDisplayed)) {
        m_arrItems[nPendingSeparator].m_nFlagsA &= ~ITEM::kA_Displayed;
        m_nContentHeight -= m_arrItems[nPendingSeparator].GetMeasuredHeight();
    }
    // Once a resizable or file menu has a window, the window dictates the width and the items
    // follow it: a client width of 300 with margins of 3 on both sides gives 294. Before that the
    // widest item counts.
    if (GetSafeHwnd() && IsResizableOrFileMenu()) {
        RECT rcMargins;
        ApplyBorderMetrics(rcMargins);
        RECT rcClient;
        GetClientRect(&rcClient);
        m_nContentWidth = rcClient.right - rcClient.left - rcMargins.left - rcMargins.right;
    }
    m_nContentWidth = std::max(m_nContentWidth, kMinContentWidth);
}

// ---- Sizes and margins ----

void CVzPopupMenuWnd::ApplyBorderMetrics(RECT& rcMargins)
{
    // The result is overwritten as a whole and stays all zero without a paint manager, so callers
    // need not clear it.
    rcMargins = RECT{};
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    pPM->GetMenuBorderMetrics(rcMargins, this);
    // MeasureCaption also fills m_sizeCaption, which CalcPopupSize reads after calling this
    // method; the order there matters.
    rcMargins.top += MeasureCaption().cy;
    int nBarHeight = 0, nGripperWidth = 0;
    pPM->GetMenuResizeBarMetrics(nBarHeight, nGripperWidth, this);
    // The resize bar counts as part of the bottom margin, so item areas end above it and the file
    // menu's buttons are placed inside that margin.
    rcMargins.bottom += nBarHeight;
}

SIZE CVzPopupMenuWnd::CalcPopupSize()
{
    const int s = GetShadowSize();
    RECT m;
    ApplyBorderMetrics(m);
    CVzPaintManager* pPM = GetPaintManager();
    // With a shadow of 4, margins of 3 on each side, no left area and content of 120 by 200, the
    // size is 130 by 210, and the height ends as 211. The caption, the bottom buttons and the file
    // panel can only enlarge this.
    int cx = m_nLeftAreaWidth + m.left + m.right + s + m_nContentWidth;
    int cy = m.top + m.bottom + s + m_nContentHeight;
    if ((m_nMenuState & kStateExpandButton) && pPM)
        cy += pPM->GetMenuExpandButtonHeight();
    cx = std::max(cx, 2 * s + kMinWindowExtra);
    cy = std::max(cy, 2 * s + kMinWindowExtra);
    ++cy;
    // A menu that displays nothing gets one more pixel of height.
    bool bAnyDisplayed = false;
    for (int i = 0; i < ItemGetCount() && !bAnyDisplayed; ++i)
        bAnyDisplayed = m_arrItems[i].IsDisplayed();
    if (!bAnyDisplayed)
        ++cy;
    // The caption's width has no part in the content width, so a long caption over short items has
    // to widen the window here.
    cx = std::max(cx, int(m.left + m_sizeCaption.cx + m.right));
    // A file menu of a few short items would otherwise place its bottom buttons past its left edge.
    if (const int nButtons = VzPopupMenuFileButtons::GetRequiredWidth(*this))
        cx = std::max(cx, s + nButtons);
    RECT rcPanel;
    SIZE sizeMin;
    VzFileMenuPanel::Query(*this, rcPanel, sizeMin);
    cx = std::max(cx, int(sizeMin.cx) - s);
    cy = std::max(cy, int(sizeMin.cy) - s);
    return {cx, cy};
}

bool CVzPopupMenuWnd::HasTearOffBar() const
{
    if (m_dwTrackFlags & TPMX_TEAROFF)
        return true;
    if (!m_pCmdNode)
        return false;
    // Without the track flag, the command behind the menu's own node decides. A missing profile
    // name or an unknown command means no tear-off bar.
    LPCTSTR lpszProfile = GetCmdProfileName();
    const CVzCmdItem* pCmdItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, m_pCmdNode->GetCmdID(true)) : nullptr;
    return pCmdItem && pCmdItem->IsTearOff();
}

int CVzPopupMenuWnd::GetTearOffBarHeight()
{
    // The height is 0 when there is no bar, so callers add it without asking first.
    CVzPaintManager* pPM = HasTearOffBar() ? GetPaintManager() : nullptr;
    return pPM ? pPM->GetMenuTearOffBarHeight() : 0;
}

// ---- Special areas ----

void CVzPopupMenuWnd::CalcItemGeometry()
{
    RECT q;
    GetPopupClientRect(q);
    RECT m;
    ApplyBorderMetrics(m);
    CVzPaintManager* pPM = GetPaintManager();
    const int e = pPM ? pPM->GetMenuExpandButtonHeight() : 0;
    const int a = m_nLeftAreaWidth;
    const int h = GetTearOffBarHeight();
    // Areas the menu does not have stay empty, and GetItemRect reports an empty area as absent.
    // The rectangles depend on the client size, the margins and the state flags, so this has to
    // run again after one of them changes.
    m_rcExpandButton = m_rcScrollUp = m_rcScrollDown = m_rcTearOffBar = RECT{};
    if (h > 0) {
        m_rcTearOffBar = {q.left + m.left + a + 1, q.top + m.top, q.right - m.right - 1, q.top + m.top + h};
        ::OffsetRect(&m_rcTearOffBar, 0, 1);
    }
    // The expand button sits directly above the bottom margin, raised by one pixel.
    if (m_nMenuState & kStateExpandButton) {
        m_rcExpandButton = {q.left + m.left + a, q.bottom - m.bottom - e, q.right - m.right,
                            q.bottom - m.bottom};
        ::OffsetRect(&m_rcExpandButton, 0, -1);
    }
    // The lower scroll area makes room for the expand button. With both present, a height e of 12,
    // no tear-off bar and the bottom margin starting at 200, the button covers 187 to 199 and the
    // scroll area 175 to 187.
    if (m_nMenuState & kStateScrolling) {
        m_rcScrollUp = {q.left + m.left + a + 1, q.top + m.top, q.right - m.right - 1, q.top + m.top + e};
        ::OffsetRect(&m_rcScrollUp, 0, 1);
        m_rcScrollDown = {q.left + m.left + a + 1, q.bottom - m.bottom - e, q.right - m.right - 1,
                          q.bottom - m.bottom};
        ::OffsetRect(&m_rcScrollDown, 0, -1 - ((m_nMenuState & kStateExpandButton) ? e : 0));
        ::OffsetRect(&m_rcScrollUp, 0, h);
        ::OffsetRect(&m_rcScrollDown, 0, h);
    }
}

int CVzPopupMenuWnd::GetMinScrollOffset()
{
    RECT q;
    GetPopupClientRect(q);
    RECT m;
    ApplyBorderMetrics(m);
    CVzPaintManager* pPM = GetPaintManager();
    const int s = GetShadowSize();
    // This is how far the content reaches past the client area. With a shadow of 4, content of
    // 500, margins of 3 above and below and a client area from 0 to 300, it is 4 + 500 + 6 - 300 =
    // 210; an expand button of 12 makes the lowest offset -222.
    int nOverflow = std::max(0, int(s + m_nContentHeight + q.top + m.top + m.bottom - q.bottom));
    if ((m_nMenuState & kStateExpandButton) && pPM)
        nOverflow += pPM->GetMenuExpandButtonHeight();
    return -(nOverflow + GetTearOffBarHeight());
}

// ---- Item rectangles ----

void CVzPopupMenuWnd::ClearItemRects()
{
    // The cached rectangles include the scroll offset, margins and content size. After a change to
    // one of these they have to be emptied, or GetItemRect goes on returning the old places.
    for (int i = 0; i < ItemGetCount(); ++i)
        m_arrItems[i].m_rcBand = m_arrItems[i].m_rcInner = RECT{};
}

bool CVzPopupMenuWnd::GetItemRect(int nIndex, RECT& rect, bool bInner)
{
    rect = RECT{};
    const RECT* pSpecial = nullptr;
    // An area counts only while the menu's state has it; otherwise pSpecial stays null and the
    // call fails with an empty rectangle.
    switch (nIndex) {
    case kAreaScrollUp:
        pSpecial = (m_nMenuState & kStateScrolling) ? &m_rcScrollUp : nullptr;
        break;
    case kAreaScrollDown:
        pSpecial = (m_nMenuState & kStateScrolling) ? &m_rcScrollDown : nullptr;
        break;
    case kAreaExpandButton:
        pSpecial = (m_nMenuState & kStateExpandButton) ? &m_rcExpandButton : nullptr;
        break;
    case kAreaTearOffBar:
        pSpecial = HasTearOffBar() ? &m_rcTearOffBar : nullptr;
        break;
    default:
        break;
    }
    // These two areas are negative as well, so they have to be answered before the test for
    // negative indexes, which would report them as absent.
    if (VzPopupMenuFileButtons::IsFileButtonArea(nIndex))
        return VzPopupMenuFileButtons::GetRect(*this, nIndex, rect);
    if (nIndex < 0) {
        if (!pSpecial)
            return false;
        rect = *pSpecial;
        if (bInner && (nIndex == kAreaExpandButton || nIndex == kAreaTearOffBar))
            ::InflateRect(&rect, -1, 0);
        return !::IsRectEmpty(&rect);
    }
    if (!IsIndexValid(nIndex) || !m_arrItems[nIndex].IsDisplayed())
        return false;
    ITEM& item = m_arrItems[nIndex];
    // An empty cached rectangle means not computed yet. Band and inner rectangle are filled
    // together, so a request for one spares the work for the other.
    const RECT& rcCached = item.GetCachedRect(!bInner);
    if (!::IsRectEmpty(&rcCached)) {
        rect = rcCached;
        return true;
    }
    if (IsButtonLayout())
        return GetItemRectButtonLayout(nIndex, rect, bInner);
    RECT m;
    ApplyBorderMetrics(m);
    RECT q;
    GetPopupClientRect(q);
    // The last displayed item need not be the last item of the menu: trailing ones may be hidden.
    // Its band is cut by one pixel below.
    int nLastDisplayed = -1;
    for (int i = 0; i < ItemGetCount(); ++i)
        if (m_arrItems[i].IsDisplayed())
            nLastDisplayed = i;
    // Hidden items take no space, so the top is the sum of the displayed heights before this item,
    // shifted by the scroll offset.
    int y = m_nScrollOffset + m.top;
    for (int i = 0; i < nIndex; ++i)
        if (m_arrItems[i].IsDisplayed())
            y += m_arrItems[i].GetMeasuredHeight();
    int nLeft, nTop, nRight, nBottom;
    item.GetMargins(&nLeft, &nTop, &nRight, &nBottom);
    RECT band;
    band.left = m.left;
    // A tool button's band is just as wide as the button, while other items fill the whole content
    // width.
    band.right = m.left + ((item.m_nFlagsA & ITEM::kA_ToolButton) ? item.m_nMeasuredWidth : m_nContentWidth);
    band.top = y + 1;
    // Bands start one pixel below y, and the last one gives that pixel back so that it ends with
    // the content. Two items 20 high from y = 3 get 4 to 24 and 24 to 43.
    band.bottom = band.top + item.GetMeasuredHeight() - (nIndex == nLastDisplayed ? 1 : 0);
    RECT inner = {band.left + nLeft, band.top + nTop, band.right - nRight,
                  band.top + nTop + item.m_nMeasuredHeight};
    const int dx = q.left + m_nLeftAreaWidth, dy = q.top + GetTearOffBarHeight();
    ::OffsetRect(&band, dx, dy);
    ::OffsetRect(&inner, dx, dy);
    item.m_rcBand = band;
    item.m_rcInner = inner;
    rect = bInner ? inner : band;
    return true;
}

// The order of the tests is the order of precedence. Scrolled items can lie beneath the tear-off
// bar, the scroll areas and the expand button, so these are asked before the items. Both output
// flags are cleared first and hold false for whatever is not an edit item.
int CVzPopupMenuWnd::HitTestItem(POINT ptClient, bool* pbInEdit, bool* pbInSubMenuPart)
{
    if (pbInEdit)
        *pbInEdit = false;
    if (pbInSubMenuPart)
        *pbInSubMenuPart = false;
    RECT q;
    GetPopupClientRect(q);
    if (!::PtInRect(&q, ptClient))
        return kAreaNone;
    if (const int nFileButton = VzPopupMenuFileButtons::HitTest(*this, ptClient); nFileButton != kAreaNone)
        return nFileButton;
    RECT rc;
    // In customize and help mode the bar still takes the point but answers kAreaNone, so an item
    // beneath it is not hit instead.
    if (GetItemRect(kAreaTearOffBar, rc, true) && ::PtInRect(&rc, ptClient))
        return IsCustomizeMode() || IsHelpMode() ? kAreaNone : kAreaTearOffBar;
    if (m_nMenuState & kStateScrolling) {
        // A scroll area with nothing left to scroll in its direction lets the point through to the
        // expand button or the items.
        if (m_nScrollOffset != 0 && ::PtInRect(&m_rcScrollUp, ptClient))
            return kAreaScrollUp;
        if (m_nScrollOffset != GetMinScrollOffset() && ::PtInRect(&m_rcScrollDown, ptClient))
            return kAreaScrollDown;
    }
    if ((m_nMenuState & kStateExpandButton) && GetItemRect(kAreaExpandButton, rc, true) &&
        ::PtInRect(&rc, ptClient))
        return kAreaExpandButton;
    for (int i = 0; i < ItemGetCount(); ++i) {
        if (!GetItemRect(i, rc, true) || !::PtInRect(&rc, ptClient))
            continue;
        const ITEM& item = m_arrItems[i];
        if (item.IsInplaceEdit()) {
            RECT rcEdit;
            // The point may lie on the item but outside its text field; the item is returned all
            // the same, and pbInEdit tells the two cases apart.
            item.GetContentRect(rcEdit, rc, IsRightToLeft());
            if (pbInEdit)
                *pbInEdit = ::PtInRect(&rcEdit, ptClient) != FALSE;
            if (pbInSubMenuPart && item.IsSubMenu()) {
                CVzPaintManager* pPM = GetPaintManager();
                const int nArrow = pPM ? pPM->GetMenuSubMenuArrowWidth(this) : 0;
                RECT rcStrip = rcEdit;
                // The arrow strip adjoins the text field, on its right or, in right-to-left menus,
                // on its left. With a field ending at 150 and an arrow 12 wide, x from 150 to 161
                // hits the strip.
                rcStrip.left = IsRightToLeft() ? rcEdit.left - nArrow : rcEdit.right;
                rcStrip.right = rcStrip.left + nArrow;
                *pbInSubMenuPart = ::PtInRect(&rcStrip, ptClient) != FALSE;
            }
        }
        return i;
    }
    return kAreaNone;
}

// Only the horizontal position is compared, so the caller has to know already that the point is
// over this item.
bool CVzPopupMenuWnd::IsInSplitDropDownPart(int nIndex, POINT ptClient)
{
    RECT rc;
    if (!IsIndexValid(nIndex) || !m_arrItems[nIndex].IsSplit() || !GetItemRect(nIndex, rc, true))
        return false;
    // The drop-down part lies at the far end of a split item (the near end in right-to-left).
    return IsRightToLeft() ? ptClient.x < rc.left + kSplitDropDownWidth
                           : ptClient.x >= rc.right - kSplitDropDownWidth;
}

// A sub-menu answers through its own node, else the item's; without a node it is rarely used when
// everything in it is hidden. A command item without a node, or with a toggle, never is.
static bool IsItemRarelyUsed(const CVzPopupMenuWnd::MENUITEMDATA& item)
{
    if (item.IsSubMenu()) {
        const CVzCustomizeCmdTreeNode* pNode = item.m_pSubMenu && item.m_pSubMenu->GetCmdNode()
                                                   ? item.m_pSubMenu->GetCmdNode()
                                                   : item.m_pCmdNode;
        if (pNode)
            return item.IsNodeRarelyUsed(pNode);
        return item.m_pSubMenu && item.m_pSubMenu->AreAllItemsHidden() &&
               !(item.m_nFlagsA & CVzPopupMenuWnd::MENUITEMDATA::kA_AlwaysDisplayed);
    }
    return item.m_pCmdNode && !item.HasToggleCallback() && item.IsNodeRarelyUsed(item.m_pCmdNode);
}

// Collects the displayed items that touch the clip area of pDC, or all displayed ones when pDC is
// null, and marks runs of rarely used items so that neighbours know of each other.
void CVzPopupMenuWnd::BuildVisibleItems(CDC* pDC, VisibleItems& items)
{
    if (IsButtonLayout()) {
        BuildVisibleItemsButtonLayout(pDC, items);
        return;
    }
    items.RemoveAll();
    for (int i = 0; i < ItemGetCount(); ++i) {
        VisibleItemDefinition_t visible;
        // Calling for both rectangles also drops hidden items, for which GetItemRect returns
        // false.
        if (!GetItemRect(i, visible.m_rcInner, true) || !GetItemRect(i, visible.m_rcBand, false))
            continue;
        if (pDC && (!pDC->RectVisible(&visible.m_rcInner) || !pDC->RectVisible(&visible.m_rcBand)))
            continue;
        const ITEM& item = m_arrItems[i];
        visible.m_nIndex = i;
        visible.m_nCmdId = item.GetEffectiveCmdId();
        if (item.IsSeparator())
            visible.m_nFlags |= VisibleItemDefinition_t::kSeparator;
        if (item.IsSubMenu())
            visible.m_nFlags |= VisibleItemDefinition_t::kSubMenu;
        if (!item.IsSeparator() && !IsCustomizeMode() && IsItemRarelyUsed(item))
            visible.m_nFlags |= VisibleItemDefinition_t::kRarelyUsed;
        items.Add(visible);
    }
    // Neighbours are taken from the collected list, not from the menu, so hidden and clipped items
    // in between do not count.
    const INT_PTR nCount = items.GetSize();
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (i > 0 && (items[i - 1].m_nFlags & VisibleItemDefinition_t::kRarelyUsed))
            items[i].m_nFlags |= VisibleItemDefinition_t::kPreviousRarelyUsed;
        if (i + 1 < nCount && (items[i + 1].m_nFlags & VisibleItemDefinition_t::kRarelyUsed))
            items[i].m_nFlags |= VisibleItemDefinition_t::kNextRarelyUsed;
    }
    // A separator between two rarely used items belongs to their block.
    constexpr BYTE kBetweenRare = VisibleItemDefinition_t::kSeparator |
                                  VisibleItemDefinition_t::kPreviousRarelyUsed |
                                  VisibleItemDefinition_t::kNextRarelyUsed;
    // For rare A, separator, rare B the pass above gave the separator both neighbour flags. It now
    // becomes rarely used itself, A learns that its next item is rare and B that its previous one
    // is. The neighbour flags are set only where such neighbours exist, so i - 1 and i + 1 are
    // valid indexes here.
    for (INT_PTR i = 0; i < nCount; ++i) {
        if ((items[i].m_nFlags & kBetweenRare) != kBetweenRare || IsCustomizeMode())
            continue;
        items[i].m_nFlags |= VisibleItemDefinition_t::kRarelyUsed;
        items[i - 1].m_nFlags |= VisibleItemDefinition_t::kNextRarelyUsed;
        items[i + 1].m_nFlags |= VisibleItemDefinition_t::kPreviousRarelyUsed;
    }
}

// ---- Caption ----

void CVzPopupMenuWnd::SetCaptionText(LPCTSTR lpszText)
{
    m_sCaption = lpszText ? lpszText : L"";
    // A zero size makes MeasureCaption measure the new text at its next call; a null text counts
    // as an empty caption.
    m_sizeCaption = SIZE{};
}

SIZE CVzPopupMenuWnd::MeasureCaption()
{
    // The size is kept only if both dimensions are positive; a caption that measures as empty is
    // measured again on each call.
    if (m_sizeCaption.cx > 0 && m_sizeCaption.cy > 0)
        return m_sizeCaption;
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return SIZE{};
    // A null window gives a device context of the screen, so the caption can be measured before
    // the menu has a window.
    CWindowDC dc(nullptr);
    pPM->MeasureMenuCaption(m_sizeCaption, dc, m_sCaption, this);
    return m_sizeCaption;
}

void CVzPopupMenuWnd::PaintCaption(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pPM = GetPaintManager();
    // Painting relies on the size of an earlier MeasureCaption and does not measure by itself, so
    // a caption whose size was reset stays unpainted until it has been measured.
    if (!pPM || m_sizeCaption.cx <= 0 || m_sizeCaption.cy <= 0 || ::IsRectEmpty(&rect) ||
        !dc.RectVisible(&rect))
        return;
    pPM->PaintMenuCaption(dc, rect, m_sCaption, this);
}
