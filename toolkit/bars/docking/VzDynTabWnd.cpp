// CVzDynTabWnd, in sections: the items of the container's bars; selection and clicks; keys and messages.
#include "toolkit/bars/docking/VzDynTabWnd.h"

#include "framework/include/AfxWindowsX.h"

#include <cstdlib>

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzBarTabIcon.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/tabs/VzTabStripMenu.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Serves as the switch between bars stacked in one container: an item holds its bar's pointer as
// data, and the text, icon, painting, drag and menu code reads the bar back from it.
// OnSelectionChange may refuse a change beforehand; afterwards it raises the bar, lays out the
// dock bar and passes the bar's text up to the container. Items marked as previews stand for a bar
// in the middle of a drag, so GetBarAt hides them by default. OLE drags and Ctrl+Page Up/Down
// select through SelectItem, and item changes in a multi-row strip make the container fit its
// children again.
IMPLEMENT_DYNCREATE(CVzDynTabWnd, CVzTabWnd)

namespace {
// SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE: to the top of the z-order only.
constexpr UINT kToTopFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
// The last item text handed out; valid until the next strip asks.
CString g_strItemText;
} // namespace

CVzDynTabWnd::CVzDynTabWnd() : m_dropTarget(this)
{
    // The container places its strip; the frame's layout never does.
    m_bDockBySizeParent = false;
}

// Found through the parent window, not a stored pointer, so the answer is null before the strip
// has a window and when the parent is no tabbed container. Callers test for that.
CVzDynTabControlBar* CVzDynTabWnd::GetContainer() const
{
    return m_hWnd ? DYNAMIC_DOWNCAST(CVzDynTabControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd)))
                  : nullptr;
}

int CVzDynTabWnd::HitTestScreen(CPoint ptScreen) const
{
    if (!m_hWnd)
        return -1;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    const int nIndex = HitTest(pt);
    // Negative hit codes, such as those of the strip's own buttons, all become -1, so a caller can
    // use the result as an index after one test.
    return nIndex >= 0 ? nIndex : -1;
}

// ---- Items ----

CVzControlBar* CVzDynTabWnd::GetBarAt(int nIndex, bool bSkipPreviews) const
{
    const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    if (!pItem || (bSkipPreviews && (pItem->GetItemStyle() & kItemPreview)))
        return nullptr;
    return reinterpret_cast<CVzControlBar*>(pItem->GetData());
}

void CVzDynTabWnd::AddBarItem(CVzControlBar* pBar, int nIndex, bool bPreview, bool bRedraw)
{
    // One item per bar is the rule, as lookups go by the bar pointer. A preview counts as the
    // bar's item too, so a second call for the same bar just refreshes the strip.
    if (FindItemByData(LPARAM(pBar)) >= 0) {
        UpdateTabWnd(bRedraw);
        return;
    }
    // An index equal to the count is still accepted: with 3 items, 3 stays and means the end,
    // while 4 or -2 becomes -1, which appends.
    if (nIndex < 0 || nIndex > GetItemCount())
        nIndex = -1;
    // A bar that is hidden, or does not want its tab shown on insertion, gets its item all the
    // same, with the hidden style. SelectBar clears that style later.
    DWORD dwStyle = (pBar->IsVisible() && pBar->IsTabShownOnInsert()) ? 0 : kItemHidden;
    if (bPreview)
        dwStyle |= kItemPreview;
    // A tab without a command icon centres its text.
    if (!FindBarTabIcon(m_hWnd, UINT(pBar->GetDlgCtrlID())))
        dwStyle |= kItemNoIcon;
    // Text and icon are left empty because OnQueryItemText and OnQueryItemIcon ask the bar for
    // them when needed, so a renamed bar needs no change to its item.
    InsertItem(nullptr, CVzCmdIcon(), dwStyle, nIndex, LPARAM(pBar), bRedraw);
    FitContainerToRows();
}

void CVzDynTabWnd::FitContainerToRows()
{
    // A strip of several rows may have gained or lost one: the bars below it take what it left.
    CVzDynTabControlBar* pContainer = GetContainer();
    if (IsMultiRow() && pContainer && pContainer->m_hWnd)
        pContainer->FitChildWindow();
}

bool CVzDynTabWnd::RemovePreviews(bool bRedraw)
{
    bool bRemoved = false;
    // The search starts afresh after each deletion, since deleting an item shifts the indices
    // behind it. The deletions do not redraw; one update follows when something was removed.
    for (int nIndex = FindItemByStyle(kItemPreview); nIndex >= 0; nIndex = FindItemByStyle(kItemPreview)) {
        DeleteItems(nIndex, 1, false);
        bRemoved = true;
    }
    if (bRemoved) {
        UpdateTabWnd(bRedraw);
        FitContainerToRows();
    }
    return bRemoved;
}

void CVzDynTabWnd::OnPaintItem(CDC& dc, const CRect& rcItemsArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                               bool bHorz, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                               bool bInvertedVerticalText, const CRect& rcItem, CSize sizeText, CFont* pFont,
                               LPCTSTR lpszText, CVzCmdIcon* pIcon)
{
    if (pItem && HasPreviews()) {
        // A run of previews shows as one selected tab, its first.
        const TAB_ITEM_INFO* pPrev = GetItemAt(nIndex - 1);
        // With previews at 2 and 3, item 2 is drawn selected because item 1 is no preview, and
        // item 3 is not because item 2 is one. The item that is really selected loses its selected
        // look meanwhile.
        bSelected = (pItem->GetItemStyle() & kItemPreview) && !(pPrev && (pPrev->GetItemStyle() & kItemPreview));
    }
    CVzControlBar* pBar = pItem ? reinterpret_cast<CVzControlBar*>(pItem->GetData()) : nullptr;
    bool bHighlighted = false;
    // The flash is painted here in full and returns, because the base call takes no colours. In
    // the other phase of the flash the tab falls through to its normal look.
    if (pBar && pBar->IsCaptionFlashing(&bHighlighted) && bHighlighted) {
        if (pItem->GetItemStyle() & kItemCenterText)
            bCenteredText = true;
        g_PaintManagerHolder.GetPaintManager()->PaintTabItem(
            dc, rcItemsArea, bTopLeft, bHorz, true, bCenteredText, bGroupMode, bInGroupActive,
            bInvertedVerticalText, rcItem, sizeText.cx, sizeText.cy, pFont, lpszText, pIcon, this, nIndex,
            pBar->m_clrFlashText, pBar->m_clrFlashBack, COLORREF(-1), COLORREF(-1), COLORREF(-1), false);
        return;
    }
    CVzTabWnd::OnPaintItem(dc, rcItemsArea, nIndex, pItem, bTopLeft, bHorz, bSelected, bCenteredText, bGroupMode,
                           bInGroupActive, bInvertedVerticalText, rcItem, sizeText, pFont, lpszText, pIcon);
}

int CVzDynTabWnd::SelectBar(CVzControlBar* pBar)
{
    const int nIndex = FindItemByData(LPARAM(pBar));
    // An unknown bar gives -1, for which there is no item, so nothing is selected and -1 goes back
    // to the caller. The hidden style is cleared before the selection so that the tab being
    // selected is a visible one.
    if (TAB_ITEM_INFO* pItem = GetItemAt(nIndex)) {
        pItem->ModifyItemStyle(kItemHidden, 0);
        SelectItem(nIndex, true, true);
        if (pBar->m_hWnd && CVzControlBar::QueryFocusChangingEnabled(pBar, pBar))
            pBar->SetFocus();
    }
    return nIndex;
}

CVzCmdIcon* CVzDynTabWnd::OnQueryItemIcon(const TAB_ITEM_INFO* pItem) const
{
    CVzControlBar* pBar = pItem ? reinterpret_cast<CVzControlBar*>(pItem->GetData()) : nullptr;
    return pBar && pBar->m_hWnd ? FindBarTabIcon(m_hWnd, UINT(pBar->GetDlgCtrlID())) : nullptr;
}

LPCTSTR CVzDynTabWnd::OnQueryItemText(const TAB_ITEM_INFO* pItem) const
{
    CVzControlBar* pBar = pItem ? reinterpret_cast<CVzControlBar*>(pItem->GetData()) : nullptr;
    g_strItemText.Empty();
    // A bar without a window yields an empty string, not a null pointer.
    if (pBar && pBar->m_hWnd)
        pBar->GetWindowTextForCaption(CVzControlBar::kCaptionModeTabStrip, g_strItemText);
    return g_strItemText;
}

// ---- Selection and clicks ----

bool CVzDynTabWnd::OnItemClick(int nIndex, bool bDown, int nButton, UINT nFlags)
{
    // The right button selects nothing: it opens the strip's menu.
    if (nButton != kButtonLeft)
        return false;
    return CVzTabWnd::OnItemClick(nIndex, bDown, nButton, nFlags);
}

// Before the change the container is asked first and the base second, and either can refuse. After
// it, the order is: raise the bar, refresh the container's frame, lay out the stacked bars, hand
// the new text upwards, and tell the container last, when everything already shows the new tab.
bool CVzDynTabWnd::OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore)
{
    CVzDynTabControlBar* pContainer = GetContainer();
    if (bBefore) {
        if (pContainer && !pContainer->OnTabSelectionChange(nOldIndex, nNewIndex, true))
            return false;
        return CVzTabWnd::OnSelectionChange(nOldIndex, nNewIndex, true);
    }
    CVzControlBar* pBar = GetBarAt(nNewIndex);
    // A preview has no bar here, so selecting one changes nothing on the screen.
    if (!pContainer || !pBar || GetVisibleItemCount() == 0 || !::IsWindow(pBar->m_hWnd))
        return true;
    CVzDockDynTabBar* pDockBar = pContainer->GetTabDockBar();
    // A lock held around the change (a container dissolving into another's tabs) stays.
    const bool bWasLocked = pDockBar && pDockBar->m_bLocked;
    // Raising and focusing a bar can send messages that reach the dock bar; its lock is held
    // across both calls and put back before the layout below.
    if (pDockBar)
        pDockBar->m_bLocked = true;
    pBar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kToTopFlags);
    if (CVzControlBar::QueryFocusChangingEnabled(pBar, pBar))
        pBar->SetFocus();
    if (pDockBar)
        pDockBar->m_bLocked = bWasLocked;
    pContainer->RefreshNcArea();
    if (pDockBar)
        pDockBar->LayoutTabbedBars(true);
    CString strText;
    pBar->GetWindowText(strText);
    pContainer->SetWindowText(strText);
    if (pContainer->m_pDockBar && pContainer->m_pDockBar->m_hWnd)
        pContainer->m_pDockBar->SetWindowText(strText);
    // The floating frame draws its own caption, so it is told to repaint its non-client area now
    // that the text differs.
    if (CFrameWnd* pFrame = pContainer->GetParentFrame(); pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame->SendMessage(WM_NCPAINT);
    pContainer->OnTabSelectionChange(nOldIndex, nNewIndex, false);
    return true;
}

// ---- Dragging a tab ----

bool CVzDynTabWnd::CanStartItemDrag(int nIndex)
{
    CVzControlBar* pBar = GetBarAt(nIndex);
    return pBar && pBar->m_hWnd && pBar->CanBeMovedByUser() && pBar->IsDragAllowed();
}

void CVzDynTabWnd::OnMouseMoveMsg(UINT nFlags, CPoint point)
{
    // A tab pulled off the strip drags its bar at once, wherever the cursor went since the press.
    const bool bPulled = m_nPressButton == kButtonLeft && GetItemAt(m_nPressCode) && !m_bPressOnItemClose &&
                         HitTest(point) < 0 &&
                         (std::abs(point.x - m_ptPress.x) > kDragThreshold ||
                          std::abs(point.y - m_ptPress.y) > kDragThreshold);
    if (bPulled && CanStartItemDrag(m_nPressCode)) {
        TrackItemDrag(m_nPressCode);
        return;
    }
    CVzTabWnd::OnMouseMoveMsg(nFlags, point);
}

bool CVzDynTabWnd::TrackItemDrag(int nIndex)
{
    // The bar must be read before the item is marked below: once it is a preview, GetBarAt answers
    // null for it.
    CVzControlBar* pBar = GetBarAt(nIndex);
    CPoint ptCursor;
    if (!pBar || !::GetCursorPos(&ptCursor))
        return false;
    // The strip lets go of the press; the bar's own drag takes the mouse from here. Its tab becomes a
    // preview: the first insertion preview in this strip takes its place.
    SendMessage(WM_CANCELMODE);
    GetItemAt(nIndex)->ModifyItemStyle(0, kItemPreview);
    // The handle is copied because the strip object may be gone when the drag loop returns;
    // nothing of it may be touched until IsWindow has confirmed the window.
    const HWND hWnd = m_hWnd;
    pBar->RunDragLoop(ptCursor, CPoint(0, 0), 0, 0);
    // The drag may have dissolved the container and the strip with it.
    if (!::IsWindow(hWnd))
        return false;
    // If the bar came back to this strip, its tab may still carry the mark set before the drag.
    // Left on, it would hide the bar from GetBarAt and keep the strip painting in preview style.
    for (int i = 0; i < GetItemCount(); ++i)
        GetItemAt(i)->ModifyItemStyle(kItemPreview, 0);
    UpdateTabWnd(true);
    return false;
}

// ---- OLE drags over the strip ----

void CVzDynTabWnd::OnOleDragOver(CPoint point)
{
    if (!m_hWnd || VzIsCustomizeDragOver(m_hWnd))
        return;
    const int nIndex = HitTest(point);
    CVzControlBar* pBar = GetBarAt(nIndex);
    if (!pBar)
        return;
    // Zero selects at once, a positive delay starts the timed selection, and a negative one
    // matches neither branch, so the tab stays as it is. OLE repeats this call while the cursor
    // rests, hence the test against the index already pending, which keeps the delay from starting
    // over.
    const int nDelay = pBar->GetDelayTime();
    if (nDelay == 0 && nIndex != GetSelectedIndex())
        SelectItem(nIndex, true, true);
    else if (nDelay > 0 && nIndex != m_nDelayedSelIndex)
        StartDelayedSelect(nIndex, UINT(nDelay));
}

// ---- Keys and messages ----

bool CVzDynTabWnd::SwitchByKey(bool bForward)
{
    const int nCount = GetItemCount();
    const int nSelected = GetSelectedIndex();
    if (!kCtrlPageSwitching || nSelected < 0 || GetVisibleItemCount() == 0)
        return false;
    CancelToolTips(FALSE);
    for (int nStep = 1; nStep < nCount; ++nStep) {
        // Adding nCount before the step is taken off keeps the index from going negative. With 5
        // items and 1 selected, forward tries 2, 3, 4, 0 and backward tries 0, 4, 3, 2.
        const int nIndex = (nSelected + (bForward ? nStep : nCount - nStep)) % nCount;
        const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
        // Previews have no bar here.
        CVzControlBar* pBar = GetBarAt(nIndex);
        // Bars lying under the top one pass IsWindowVisible, since being covered does not clear a
        // window's visible style; a bar that was really hidden is skipped.
        if (pItem && pItem->IsVisible() && pBar && pBar->m_hWnd && pBar->IsWindowVisible()) {
            SelectItem(nIndex, true, true);
            break;
        }
    }
    return true;
}

void CVzDynTabWnd::ShowBarsMenu(CPoint ptScreen)
{
    CVzDynTabControlBar* pContainer = GetContainer();
    CFrameWnd* pDockSite = pContainer ? pContainer->m_pDockSite : nullptr;
    if (CVzControlBar::g_bDockingLocked || !pDockSite || !pDockSite->m_hWnd || IsTabStripInCustomizeMode(m_hWnd) ||
        CVzControlBar::stat_IsFrameInHelpMode(this))
        return;
    CVzPopupMenuWnd* pPopup = CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return;
    if (!pPopup->CreateRootMenu(pDockSite->m_hWnd)) {
        // Until stat_ShowBarMenu takes the menu, this method owns it and deletes it on the early
        // exits.
        delete pPopup;
        return;
    }
    CVzControlBar::POPUP_MENU_EVENT_DATA data(CVzControlBar::POPUP_MENU_EVENT_DATA::kTabbedStripMenu, pPopup, this,
                                              ptScreen, WM_CONTEXTMENU);
    // The tabbed bars, in tab order, each where it lists itself in bars menus.
    if (!data.NotifyTarget(false)) {
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(pDockSite->m_hWnd);
        for (int i = 0; i < GetItemCount(); ++i)
            if (CVzControlBar* pBar = GetBarAt(i))
                pBar->AppendToBarsMenuAsCommand(pPopup, lpszProfile);
    }
    data.NotifyTarget(true);
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return;
    }
    if (CVzControlBar::QueryFocusChangingEnabled(pDockSite, pDockSite))
        pDockSite->SetFocus();
    CVzControlBar::stat_ShowBarMenu(pPopup, kBarsMenuTrackFlags, ptScreen);
}

BOOL CVzDynTabWnd::PreTranslateMessage(MSG* pMsg)
{
    // Shift or Alt held together with Ctrl leaves the key to the base class, as does a SwitchByKey
    // that had no selected or visible tab to start from.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
        !(::GetKeyState(VK_MENU) & 0x8000) && SwitchByKey(pMsg->wParam == VK_NEXT))
        return TRUE;
    return CVzTabWnd::PreTranslateMessage(pMsg);
}

LRESULT CVzDynTabWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_LBUTTONDBLCLK: {
        const LRESULT lResult = CVzTabWnd::WindowProc(nMsg, wParam, lParam);
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CVzControlBar* pBar = GetBarAt(HitTest(point));
        if (pBar && pBar->CanBeMovedByUser())
            pBar->FloatAtLastPosition(CBRS_ALIGN_TOP);
        return lResult;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // These skip the base class on purpose: the default handling of the button's release
        // generates the WM_CONTEXTMENU that opens the menu below.
        return DefWindowProc(nMsg, wParam, lParam);
    case WM_CONTEXTMENU: {
        CPoint ptScreen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // A context menu asked for from the keyboard carries -1, -1 instead of a position; the
        // cursor's place is used then.
        if (ptScreen == CPoint(-1, -1))
            ::GetCursorPos(&ptScreen);
        ShowBarsMenu(ptScreen);
        return 0;
    }
    case WM_CREATE: {
        const LRESULT lResult = CVzTabWnd::WindowProc(nMsg, wParam, lParam);
        // Without OLE on this thread the registration fails and the strip simply takes no drags.
        if (lResult != -1)
            m_dropTarget.Register(this);
        return lResult;
    }
    case WM_DESTROY:
        // Revoked while the window handle is still valid, before the base class handles the
        // destruction.
        m_dropTarget.Revoke();
        return CVzTabWnd::WindowProc(nMsg, wParam, lParam);
    default:
        return CVzTabWnd::WindowProc(nMsg, wParam, lParam);
    }
}
