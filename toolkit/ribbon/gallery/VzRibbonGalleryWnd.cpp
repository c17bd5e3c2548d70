// CVzRibbonGalleryWnd
//   ---- State ----
//   ---- Scroll bar and scrolling ----
//   ---- Items: measure and paint through the theme ----
//   ---- Item events ----
//   ---- Messages ----
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRibbonGalleryItemData.h"
#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "framework/include/afxpriv.h"

#include <algorithm>

// Runs the window that shows a gallery's items, either in place on a ribbon page or inside a
// pop-up menu, with a flag bit choosing between the two. Fonts, sizes and painting are asked of
// the theme first, through a small record built per item, and fall back to the toolbox base when
// the theme gives no answer. Item events run the base handler, then go to the owner button, or to
// the page when there is no button. The flag also picks the scroll bar, so set it before the bar
// is created; layout and scroll changes post that bar an update.
IMPLEMENT_DYNCREATE(CVzRibbonGalleryWnd, CVzToolBoxWnd)

namespace {

constexpr UINT kInplaceScrollBarId = 1;

CVzPaintManager::PAINTRIBBONGALLERYITEMDATA MakeItemData(CVzRibbonGalleryWnd& wnd,
                                                         const CVzToolBoxWnd::TOOLBOX_ITEM_DATA& item)
{
    // The record holds the icon by address, with const cast away, so it must not outlive the item
    // it was made from.
    CVzPaintManager::PAINTRIBBONGALLERYITEMDATA data;
    data.m_lpszText = item.GetText();
    data.m_pIcon = const_cast<CVzCmdIcon*>(&item.GetIcon());
    data.m_dwState = item.GetFlags();
    const CVzToolBoxWnd::TOOLBOX_ITEM_DATA* pGroup = item.GetParent();
    data.m_bListRow = pGroup && (pGroup->GetFlags() & CVzToolBoxWnd::TOOLBOX_ITEM_DATA::kList);
    // The test for a null group matters: with no caption group set, an item without a parent would
    // otherwise compare equal to null and count as a caption row.
    data.m_bCaptionRow = pGroup && pGroup == wnd.GetCaptionGroupItem();
    return data;
}

} // namespace

CVzRibbonGalleryWnd::CVzRibbonGalleryWnd() = default;

// ---- State ----

void CVzRibbonGalleryWnd::SetInplace(bool bInplace)
{
    // The bit operations are done in int, so the result is cast back to the flag byte. From the
    // initial 0x02, setting this bit gives 0x03, and clearing the no-wheel bit then leaves 0x01.
    m_nFlags = bInplace ? BYTE(m_nFlags | kFlagInplace) : BYTE(m_nFlags & ~kFlagInplace);
}

void CVzRibbonGalleryWnd::SetNoWheel(bool bNoWheel)
{
    m_nFlags = bNoWheel ? BYTE(m_nFlags | kFlagNoWheel) : BYTE(m_nFlags & ~kFlagNoWheel);
}

bool CVzRibbonGalleryWnd::IsOwnerButtonHot() const
{
    if (!IsInplace() || !m_pOwnerButton)
        return false;
    const CVzToolControlBar* pBar = m_pOwnerButton->GetBar();
    // The hot index must be zero or more before the comparison, so a negative one never counts as
    // a match, whatever the lookup returns for the button.
    return pBar && pBar->GetHotButton() >= 0 && pBar->GetHotButton() == pBar->FindButtonIndex(m_pOwnerButton);
}

bool CVzRibbonGalleryWnd::IsPopupOpen() const
{
    return IsInplace() && m_pOwnerButton && m_pOwnerButton->IsDropDownShown();
}

bool CVzRibbonGalleryWnd::IsMouseOver() const
{
    if (!m_hWnd)
        return false;
    POINT pt;
    ::GetCursorPos(&pt);
    // This asks which window is really under the pointer, so a window covering the gallery makes
    // the answer false even inside its rectangle. The null test comes first because an uncreated
    // scroll bar also has a null handle.
    const HWND hWndUnder = ::WindowFromPoint(pt);
    return hWndUnder && (hWndUnder == m_hWnd || hWndUnder == m_wndInplaceScrollBar.GetSafeHwnd());
}

CVzRibbonGalleryInplaceScrollBar* CVzRibbonGalleryWnd::GetInplaceScrollBar() const
{
    // Null both in a pop-up and before the bar is created, so callers need this one test before
    // touching the bar.
    return IsInplace() && m_wndInplaceScrollBar.GetSafeHwnd()
               ? const_cast<CVzRibbonGalleryInplaceScrollBar*>(&m_wndInplaceScrollBar)
               : nullptr;
}

CVzRibbonGalleryPopupMenuWnd* CVzRibbonGalleryWnd::GetPopupMenu() const
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    return pParent ? DYNAMIC_DOWNCAST(CVzRibbonGalleryPopupMenuWnd, pParent) : nullptr;
}

bool CVzRibbonGalleryWnd::OnScrollBarPartClick(int nPart, bool bPressed)
{
    if (bPressed || nPart != CVzRibbonGalleryInplaceScrollBar::kPartPopup || !m_pOwnerButton)
        return false;
    const int nOver = CVzRibbonButtonGallery::kOverGalleryPoint;
    m_pOwnerButton->OnTrackPopup(CPoint(nOver, nOver), false, false);
    return true;
}

// ---- Scroll bar and scrolling ----

bool CVzRibbonGalleryWnd::CreateScrollBarCtrl()
{
    if (!IsInplace())
        return CVzToolBoxWnd::CreateScrollBarCtrl();
    // A repeated call succeeds without creating a second window on the same member object.
    if (m_wndInplaceScrollBar.GetSafeHwnd())
        return true;
    m_wndInplaceScrollBar.m_eOrientation = CVzScrollBar::PaintData::kSideRight;
    return m_wndInplaceScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0), this,
                                        kInplaceScrollBarId) != FALSE;
}

CScrollBar* CVzRibbonGalleryWnd::GetScrollBarCtrl(int nBar) const
{
    if (!IsInplace())
        return CVzToolBoxWnd::GetScrollBarCtrl(nBar);
    // In place there is no horizontal bar: any other bar code gives null instead of falling back
    // to the base.
    return nBar == SB_VERT ? GetInplaceScrollBar() : nullptr;
}

void CVzRibbonGalleryWnd::EnableScrollBarCtrl(int nBar, bool bEnable)
{
    CVzRibbonGalleryInplaceScrollBar* pBar = GetInplaceScrollBar();
    // With an in-place bar, SB_BOTH is handled here and does not reach the base; SB_HORZ still
    // does.
    if (!pBar || (nBar != SB_VERT && nBar != SB_BOTH)) {
        CVzToolBoxWnd::EnableScrollBarCtrl(nBar, bEnable);
        return;
    }
    if (!bEnable || !IsWindowEnabled()) {
        // Only the size and the mask are named, so the other fields are zero. With SIF_ALL that
        // sets minimum, maximum, page and position to 0 in one call.
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
        pBar->SetScrollInfo(&info, TRUE);
    }
    // This runs even when bEnable is false, because a disabled window gets no mouse input and its
    // pop-up part could not be clicked.
    if (!pBar->IsWindowEnabled())
        pBar->EnableWindow(TRUE);
    if (!pBar->IsWindowVisible())
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    PostPartStateUpdate();
}

void CVzRibbonGalleryWnd::GetClientLayoutRect(CRect& rcLayout)
{
    CVzToolBoxWnd::GetClientLayoutRect(rcLayout);
    // The theme adjusts the rectangle the base has just worked out, so the base call has to come
    // first.
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->AdjustRibbonGalleryItemsRect(rcLayout, *this);
}

bool CVzRibbonGalleryWnd::DoMouseWheel(UINT nFlags, short zDelta, int x, int y)
{
    // The wheel is off until SetNoWheel(false) is called, since the flags start with that bit set.
    // False tells the caller that the wheel was not used.
    return !IsNoWheel() && CVzToolBoxWnd::DoMouseWheel(nFlags, zDelta, x, y);
}

void CVzRibbonGalleryWnd::PostPartStateUpdate()
{
    // Posted, not sent, so the bar updates its parts from the message loop, after the scroll or
    // layout now under way has returned.
    if (CVzRibbonGalleryInplaceScrollBar* pBar = GetInplaceScrollBar())
        pBar->PostMessage(WM_IDLEUPDATECMDUI);
}

bool CVzRibbonGalleryWnd::ScrollByDelta(int dx, int dy, bool bDoScroll)
{
    // The update is posted whether or not anything moved, and also when bDoScroll is false.
    const bool bMoved = CVzToolBoxWnd::ScrollByDelta(dx, dy, bDoScroll);
    PostPartStateUpdate();
    return bMoved;
}

void CVzRibbonGalleryWnd::UpdateScrollBars()
{
    CVzToolBoxWnd::UpdateScrollBars();
    PostPartStateUpdate();
}

void CVzRibbonGalleryWnd::FocusToolBox()
{
    // A gallery in a menu leaves the focus where the menu keeps it.
    if (IsInplace() && m_hWnd)
        SetFocus();
}

bool CVzRibbonGalleryWnd::ExpandGroup(TOOLBOX_ITEM_DATA* pGroup, int, bool bUpdateNow, bool bEnsureVisible)
{
    // The caller's action is ignored and 2 is passed in its place.
    return CVzToolBoxWnd::ExpandGroup(pGroup, 2, bUpdateNow, bEnsureVisible);
}

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzRibbonGalleryWnd::InsertItem(TOOLBOX_ITEM_DATA* pParent, LPCTSTR pszText,
                                                                  const CVzCmdIcon* pIcon, int nPosition,
                                                                  bool bUpdateNow)
{
    // The base is told not to update yet, so that a new group has its expanded flag before the
    // layout below runs with the caller's own choice.
    TOOLBOX_ITEM_DATA* pItem = CVzToolBoxWnd::InsertItem(pParent, pszText, pIcon, nPosition, false);
    // Groups are always open.
    if (pItem && pItem->IsGroup())
        pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kExpanded, 0);
    InvalidateLayout(bUpdateNow, false);
    return pItem;
}

// ---- Items: measure and paint through the theme ----

HFONT CVzRibbonGalleryWnd::GetItemFont(const TOOLBOX_ITEM_DATA* pItem) const
{
    auto* pThis = const_cast<CVzRibbonGalleryWnd*>(this);
    CVzPaintManager* pTheme = pThis->GetBridgePaintManager();
    // A null item skips the theme, and a null font from the theme also ends at the base's font.
    if (pTheme && pItem)
        if (const HFONT hFont = pTheme->GetRibbonGalleryItemFont(*pThis, MakeItemData(*pThis, *pItem)))
            return hFont;
    return CVzToolBoxWnd::GetItemFont(pItem);
}

void CVzRibbonGalleryWnd::MeasureItem(CSize& size, TOOLBOX_ITEM_DATA* pItem, CDC& dc)
{
    // Negative sizes mark "not measured". If either one is still negative after the theme's turn,
    // the base measures the item.
    size = CSize(-1, -1);
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->MeasureRibbonGalleryItem(size, dc, *this, MakeItemData(*this, *pItem));
    if (size.cx < 0 || size.cy < 0)
        CVzToolBoxWnd::MeasureItem(size, pItem, dc);
    // A size of 0 by 0 is kept, so an item can take no room at all. Otherwise the height is raised
    // to the minimum: 40 by 10 becomes 40 by 22, and so does 40 by 0.
    if (size.cx != 0 || size.cy != 0)
        size.cy = std::max<int>(size.cy, kMinItemHeight);
}

void CVzRibbonGalleryWnd::PaintBackground(CDC& dc, const CRect& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // A region without a GDI handle is passed as null, so the theme never gets an empty region
    // object. The base paints when there is no theme or when it declines.
    if (!pTheme ||
        !pTheme->PaintRibbonGalleryBackground(
            dc, rect, m_rcActiveArea, m_rgnActiveArea.GetSafeHandle() ? &m_rgnActiveArea : nullptr,
            m_rcCollapsingArea, m_rgnCollapsingArea.GetSafeHandle() ? &m_rgnCollapsingArea : nullptr, *this))
        CVzToolBoxWnd::PaintBackground(dc, rect);
}

void CVzRibbonGalleryWnd::PaintItem(TOOLBOX_ITEM_DATA* pItem, const CRect& rect, CDC& dc)
{
    // A fade between the item's looks is all there is to paint meanwhile, also where the theme paints it.
    if (dc.RectVisible(rect) && pItem->PaintAnimationFrame(dc))
        return;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    CVzPaintManager::PAINTRIBBONGALLERYITEMDATA data = MakeItemData(*this, *pItem);
    // The font is filled in here and not in MakeItemData, because GetItemFont itself calls
    // MakeItemData and the two would recurse without end.
    data.m_hFont = GetItemFont(pItem);
    if (!pTheme || !pTheme->PaintRibbonGalleryItem(dc, *this, rect, data))
        CVzToolBoxWnd::PaintItem(pItem, rect, dc);
}

void CVzRibbonGalleryWnd::PaintItemGlyph(const CRect& rcRow, const CRect& rcBox, bool bState, CDC& dc)
{
    PaintExpandGlyph(nullptr, rcRow, rcBox, bState, dc);
}

// ---- Item events ----

CVzRibbonPage* CVzRibbonGalleryWnd::GetEventPage() const
{
    // The page is found from the window's parent, not from the owner button. Before the window
    // exists the result is null, so events raised that early stop at the base handler.
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (!pParent || !pParent->m_hWnd)
        return nullptr;
    if (CVzRibbonGalleryPopupMenuWnd* pPopup = GetPopupMenu())
        return pPopup->GetOwnerPage();
    return DYNAMIC_DOWNCAST(CVzRibbonPage, pParent);
}

void CVzRibbonGalleryWnd::OnItemClick(TOOLBOX_ITEM_DATA* pItem)
{
    CVzToolBoxWnd::OnItemClick(pItem);
    CVzRibbonPage* pPage = GetEventPage();
    // The page acts as a gate even when the button takes the event: without a page neither is
    // told. The other item events below follow the same pattern.
    if (!pPage)
        return;
    if (m_pOwnerButton)
        m_pOwnerButton->OnGalleryItemClick(*this, GetPopupMenu(), pItem);
    else
        pPage->OnGalleryItemClick(*this, GetPopupMenu(), nullptr, pItem);
}

void CVzRibbonGalleryWnd::OnItemInserted(TOOLBOX_ITEM_DATA* pItem)
{
    CVzToolBoxWnd::OnItemInserted(pItem);
    CVzRibbonPage* pPage = GetEventPage();
    if (!pPage)
        return;
    if (m_pOwnerButton)
        m_pOwnerButton->OnGalleryItemInsert(*this, GetPopupMenu(), pItem);
    else
        pPage->OnGalleryItemInsert(*this, GetPopupMenu(), pItem);
}

void CVzRibbonGalleryWnd::OnItemRemoved(TOOLBOX_ITEM_DATA* pItem)
{
    // Cleared before the base and the listeners run, so none of them can get the removed group
    // back as the caption group, and no later item is compared with a stale pointer.
    if (pItem == m_pCaptionGroup)
        m_pCaptionGroup = nullptr;
    CVzToolBoxWnd::OnItemRemoved(pItem);
    CVzRibbonPage* pPage = GetEventPage();
    if (!pPage)
        return;
    if (m_pOwnerButton)
        m_pOwnerButton->OnGalleryItemRemove(*this, GetPopupMenu(), pItem);
    else
        pPage->OnGalleryItemRemove(*this, GetPopupMenu(), pItem);
}

void CVzRibbonGalleryWnd::OnActiveGroupChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew)
{
    CVzToolBoxWnd::OnActiveGroupChanged(pOld, pNew);
    CVzRibbonPage* pPage = GetEventPage();
    if (!pPage)
        return;
    // A change of the active group is reported to listeners under the name of a focus change.
    if (m_pOwnerButton)
        m_pOwnerButton->OnGalleryItemFocusChange(*this, GetPopupMenu(), pOld, pNew);
    else
        pPage->OnGalleryItemFocusChange(*this, GetPopupMenu(), pOld, pNew);
}

void CVzRibbonGalleryWnd::OnSelectionChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew)
{
    // The base goes first, so listeners are called after it has done its own work for the change.
    CVzToolBoxWnd::OnSelectionChanged(pOld, pNew);
    CVzRibbonPage* pPage = GetEventPage();
    if (!pPage)
        return;
    if (m_pOwnerButton)
        m_pOwnerButton->OnGalleryItemSelectionChange(*this, GetPopupMenu(), pOld, pNew);
    else
        pPage->OnGalleryItemSelectionChange(*this, GetPopupMenu(), pOld, pNew);
}

void CVzRibbonGalleryWnd::OnHoverChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew)
{
    CVzToolBoxWnd::OnHoverChanged(pOld, pNew);
    CVzRibbonPage* pPage = GetEventPage();
    if (!pPage)
        return;
    if (m_pOwnerButton)
        m_pOwnerButton->OnGalleryItemHoverChange(*this, GetPopupMenu(), pOld, pNew);
    else
        pPage->OnGalleryItemHoverChange(*this, GetPopupMenu(), pOld, pNew);
}

// ---- Messages ----

LRESULT CVzRibbonGalleryWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        // The click does not activate the window, but the mouse message that follows is still
        // delivered, so items remain clickable.
        return MA_NOACTIVATE;
    case WM_RBUTTONDOWN:
        if (m_pOwnerButton) {
            // The coordinates are signed 16-bit values: a low word of 0xFFFB must give -5, not
            // 65531. They are relative to the client area and are converted to screen coordinates
            // for the menu.
            CPoint ptScreen(short(LOWORD(lParam)), short(HIWORD(lParam)));
            ClientToScreen(&ptScreen);
            m_pOwnerButton->ShowContextMenu(UINT(wParam), ptScreen);
            return 0;
        }
        break;
    case WM_VSCROLL:
        // The in-place bar has set its position already: the items follow it.
        if (IsInplace() && HWND(lParam) == m_wndInplaceScrollBar.GetSafeHwnd() && lParam) {
            // The handle in lParam was also checked for null, because a window's own standard
            // scroll bar sends null, which would match an in-place bar that has not been created.
            InvalidateLayout(true, false);
            return 0;
        }
        break;
    default:
        break;
    }
    return CVzToolBoxWnd::WindowProc(message, wParam, lParam);
}
