// CVzDynAutoHideArea, in sections: creation, binding and z-order; finding the strips; bars entering and
// leaving; layout in the frame; choosing a tab and the keys.
#include "toolkit/bars/docking/VzDynAutoHideArea.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzBarTabIcon.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Turns auto-hidden bars into tabs along a frame edge and passes the chosen one to a shared slider
// window. A tab's item data is the bar's own pointer, so texts, icons, flash painting and look-ups
// go back to the bar through it. Create comes first and ties the strip to the dock bars of its
// edge; AddBar then inserts tabs, and OnSelectionChange closes the bar that is out and slides the
// new one in two passes. The bits in m_nAreaState let AddBar move the selection without starting a
// slide. WindowProc keeps layout, slider and drop target in step with the strip's window.
IMPLEMENT_DYNCREATE(CVzDynAutoHideArea, CVzTabWnd)

namespace {
constexpr UINT kEdgeTop = CVzControlBar::kDockBarTop, kEdgeBottom = CVzControlBar::kDockBarBottom,
               kEdgeLeft = CVzControlBar::kDockBarLeft, kEdgeRight = CVzControlBar::kDockBarRight;
// Z-order only: no size, move, redraw, activation or copying of bits.
constexpr UINT kZOrderOnly = 0x11B;
// Shown or hidden by the frame's layout, without a move.
constexpr UINT kShowStrip = 0x267, kHideStrip = 0x287;
constexpr DWORD kRightToLeftExStyles = WS_EX_LAYOUTRTL | WS_EX_RTLREADING;

// The last tab text handed out; valid until the next strip asks.
CString g_strTabText;

// The result is the orientation part of the tab style that Create ORs in: the right edge gives
// 0xC080 | 3 = 0xC083. An id that is none of the four edges counts as top.
int OrientationOfEdge(UINT nEdgeID)
{
    switch (nEdgeID) {
    case kEdgeLeft:
        return 2;
    case kEdgeRight:
        return 3;
    case kEdgeBottom:
        return 1;
    default:
        return 0;
    }
}
} // namespace

// ---- Creation, binding and z-order ----

void CVzDynAutoHideArea::OnAutoHideAreaNotify1()
{
    if (m_pSlider)
        m_pSlider->OnAutoHideAreaNotify1(this);
}

void CVzDynAutoHideArea::OnAutoHideAreaNotify2()
{
    if (m_pSlider)
        m_pSlider->OnAutoHideAreaNotify2(this);
}

bool CVzDynAutoHideArea::Create(CFrameWnd* pFrame, CVzDynAutoHideSlider* pSlider, UINT nEdgeID)
{
    // Set before the window exists, because messages sent during creation already reach
    // WindowProc, which reads m_pSlider.
    m_pSlider = pSlider;
    // The empty rectangle is enough here, as the frame's layout gives the strip its size. The edge
    // id becomes the window's control id, by which stat_FindFrameAreas and AdjustDockBarEdge later
    // tell the edges apart.
    if (!pFrame || !CVzTabWnd::Create(pFrame, CRect(0, 0, 0, 0), nEdgeID, WS_CHILD | WS_VISIBLE,
                                      kAreaTabStyle | DWORD(OrientationOfEdge(nEdgeID))))
        return false;
    // A child of a mirrored frame inherits the mirrored layout. The strip drops it and works in
    // plain left-to-right coordinates; AdjustDockBarEdge allows for the frame's mirroring itself.
    if (GetExStyle() & kRightToLeftExStyles)
        ModifyStyleEx(kRightToLeftExStyles, 0, SWP_FRAMECHANGED);
    // Walks from the outer dock bar of the edge inward and gives the whole chain the same strip.
    // The walk happens once, so the dock bars must exist before Create runs.
    for (CVzDockBar* pDockBar = CVzDockBar::stat_FindDockBar(pFrame, 0, nEdgeID, false); pDockBar;
         pDockBar = pDockBar->GetInnerDockBar())
        pDockBar->m_pAutoHideArea = this;
    AdjustZOrder();
    // Without OLE on this thread the registration fails and the strip simply takes no drags.
    if (m_dropTarget.Register(this))
        m_dropTarget.SetSlider(pSlider);
    return true;
}

CFrameWnd* CVzDynAutoHideArea::GetFrame() const
{
    return m_hWnd ? GetParentFrame() : nullptr;
}

// MFC lays out a frame's children in z-order, so this order lets the top and bottom strips take
// their room before the left and right ones. It runs at the end of Create, when some edges may
// still lack a strip; those are skipped, and the next Create puts its strip into the chain. With
// just top and bottom made, the order is right dock bar, top, bottom.
void CVzDynAutoHideArea::AdjustZOrder()
{
    CFrameWnd* pFrame = GetFrame();
    CVzDockBar* pRight = pFrame ? CVzDockBar::stat_FindDockBar(pFrame, 0, kEdgeRight, false) : nullptr;
    if (!pRight)
        return;
    HWND hWndAfter = pRight->m_hWnd;
    for (UINT nEdge : {kEdgeTop, kEdgeBottom, kEdgeLeft, kEdgeRight}) {
        CVzDockBar* pDockBar = CVzDockBar::stat_FindDockBar(pFrame, 0, nEdge, false);
        CVzDynAutoHideArea* pArea = pDockBar ? pDockBar->GetAutoHideArea() : nullptr;
        if (!pArea || !pArea->m_hWnd)
            continue;
        // A strip already in its place is left alone, so repeated calls cost no window messages.
        if (::GetWindow(hWndAfter, GW_HWNDNEXT) != pArea->m_hWnd)
            ::SetWindowPos(pArea->m_hWnd, hWndAfter, 0, 0, 0, 0, kZOrderOnly);
        hWndAfter = pArea->m_hWnd;
    }
}

bool CVzDynAutoHideArea::IsFrameActive() const
{
    CFrameWnd* pFrame = GetFrame();
    if (!pFrame)
        return false;
    // No tab is chosen under an open menu, nor for a frame disabled or hidden on the way up.
    if (!CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, ::GetActiveWindow(), true, true, true) &&
        !(m_nAreaState & kStateFrameActive))
        return false;
    const HWND hFocus = ::GetFocus();
    if (!hFocus)
        return false;
    const auto isFrameOrInside = [pFrame](HWND hWnd) {
        return hWnd && (hWnd == pFrame->m_hWnd || ::IsChild(pFrame->m_hWnd, hWnd));
    };
    if (isFrameOrInside(hFocus))
        return true;
    // The focus in a floating mini frame of the frame.
    if (CFrameWnd* pFocusFrame = CWnd::FromHandle(hFocus)->GetParentFrame()) {
        // For a floating window ::GetParent returns the owner, which links the mini frame back to
        // this frame.
        if (pFocusFrame == pFrame || isFrameOrInside(::GetParent(pFocusFrame->m_hWnd)))
            return true;
    }
    // An MDI child also counts as active while it is the active child, even if the focus is
    // elsewhere, such as in a bar of the main frame.
    auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pFrame);
    CMDIFrameWnd* pMdiFrame = pChild ? pChild->GetMDIFrame() : nullptr;
    return pMdiFrame && pMdiFrame->MDIGetActive() == pChild;
}

// ---- Finding the strips ----

void CVzDynAutoHideArea::stat_FindFrameAreas(CFrameWnd* pFrame, CVzDynAutoHideArea** ppTop,
                                             CVzDynAutoHideArea** ppBottom, CVzDynAutoHideArea** ppLeft,
                                             CVzDynAutoHideArea** ppRight)
{
    CVzDynAutoHideArea* pFound[4] = {};
    if (pFrame && pFrame->m_hWnd) {
        for (HWND hChild = ::GetWindow(pFrame->m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            // FromHandlePermanent creates no temporary wrapper and gives null for a window without
            // a C++ object, which the downcast turns into a skipped child.
            auto* pArea = DYNAMIC_DOWNCAST(CVzDynAutoHideArea, CWnd::FromHandlePermanent(hChild));
            if (!pArea)
                continue;
            const UINT nID = UINT(::GetDlgCtrlID(hChild));
            const int nSlot = nID == kEdgeTop ? 0 : nID == kEdgeBottom ? 1 : nID == kEdgeLeft ? 2 : nID == kEdgeRight ? 3 : -1;
            // If two strips carry the same edge id, the first in z-order wins.
            if (nSlot >= 0 && !pFound[nSlot])
                pFound[nSlot] = pArea;
        }
    }
    // Callers may pass null for edges they don't need. The others are written in every case, with
    // null where no strip was found, so the caller need not clear them first.
    CVzDynAutoHideArea** ppOut[4] = {ppTop, ppBottom, ppLeft, ppRight};
    for (int i = 0; i < 4; ++i)
        if (ppOut[i])
            *ppOut[i] = pFound[i];
}

void CVzDynAutoHideArea::stat_FindAreas(CWnd* pWnd, CVzDynAutoHideArea** ppTop, CVzDynAutoHideArea** ppBottom,
                                        CVzDynAutoHideArea** ppLeft, CVzDynAutoHideArea** ppRight)
{
    CFrameWnd* pFrame = nullptr;
    if (pWnd && pWnd->m_hWnd) {
        pFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetParentFrame();
        // A bar in a floating mini frame belongs to the strips of the frame that owns it, so the
        // search goes one frame further up.
        if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pFrame = pFrame->GetParentFrame();
    }
    stat_FindFrameAreas(pFrame, ppTop, ppBottom, ppLeft, ppRight);
}

// Searches the strips of the bar's docking frame in the order top, bottom, left, right. A null
// bar, a bar without a frame or one with no tab gives null and the index -1.
CVzDynAutoHideArea* CVzDynAutoHideArea::stat_FindAreaOfBar(const CVzControlBar* pBar, int* pnIndex)
{
    if (pnIndex)
        *pnIndex = -1;
    CFrameWnd* pFrame = pBar ? pBar->GetDockingFrame() : nullptr;
    CVzDynAutoHideArea* pAreas[4] = {};
    stat_FindFrameAreas(pFrame, &pAreas[0], &pAreas[1], &pAreas[2], &pAreas[3]);
    for (CVzDynAutoHideArea* pArea : pAreas) {
        const int nIndex = pArea ? pArea->FindItemByData(LPARAM(pBar)) : -1;
        if (nIndex >= 0) {
            if (pnIndex)
                *pnIndex = nIndex;
            return pArea;
        }
    }
    return nullptr;
}

CVzControlBar* CVzDynAutoHideArea::GetBarAt(int nIndex) const
{
    const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    // The cast undoes the one in AddBar. The item holds a bare pointer, so it must be deleted
    // before its bar is destroyed.
    return pItem ? reinterpret_cast<CVzControlBar*>(pItem->GetData()) : nullptr;
}

// ---- Bars entering and leaving ----

void CVzDynAutoHideArea::MarkGroupActive(int nIndex)
{
    // With kStateBusy set, OnSelectionChange returns before it touches the slider; with
    // kStateFrameActive set, the selection passes the active-window test. Both bits are cleared
    // outright at the end, so calls must not be nested.
    m_nAreaState |= kStateBusy | kStateFrameActive;
    SelectItem(nIndex, true, true);
    SelectItem(-1, false, false);
    m_nAreaState &= ~(kStateBusy | kStateFrameActive);
}

void CVzDynAutoHideArea::AddBar(CVzControlBar* pBar, bool bNoSlide)
{
    if (!pBar || !m_hWnd)
        return;
    CVzControlBar* pShown = pBar;
    // Tabs of a bar without a command icon have nothing to show but their text.
    const DWORD dwIconStyle = FindBarTabIcon(m_hWnd, UINT(pBar->GetDlgCtrlID())) ? 0 : kItemNoIcon;
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pBar)) {
        CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
        const int nTabs = pTabWnd->m_hWnd ? pTabWnd->GetItemCount() : 0;
        for (int i = 0; i < nTabs; ++i) {
            CVzControlBar* pTabBar = pTabWnd->GetBarAt(i);
            if (!pTabBar)
                continue;
            pTabBar->m_nNcButtonStates |= CVzControlBar::kNcAutoHidden;
            // The group start on the first tab separates the container from the tabs before it;
            // the following tabs join that group. A tab not shown on insert still gets its item,
            // but a hidden one.
            DWORD dwStyle = (i == 0 ? kItemGroupStart : 0) | dwIconStyle;
            if (!pTabBar->IsTabShownOnInsert())
                dwStyle |= kItemHidden;
            InsertItem(nullptr, CVzCmdIcon(), dwStyle, -1, LPARAM(pTabBar), false);
        }
        // The new items are the last nTabs of the strip. With 5 items before and a container of 3
        // tabs whose second is selected, this gives 8 - 3 + 1 = 6. A container without a selection
        // uses its first tab.
        const int nActive = GetItemCount() - nTabs + std::max(0, pTabWnd->GetSelectedIndex());
        MarkGroupActive(nActive);
        if (bNoSlide)
            return;
        // The first tab may have come into a strip that is still hidden and has no size. The
        // layout has to come before the slide, because a change of the strip's rectangle while the
        // slider is shown would close it again through OnWindowRectChanged.
        if (CFrameWnd* pFrame = pBar->GetDockingFrame())
            pFrame->RecalcLayout();
        pShown = GetBarAt(nActive);
    } else {
        InsertItem(nullptr, CVzCmdIcon(), kItemGroupStart | dwIconStyle, -1, LPARAM(pBar), false);
        pBar->m_nNcButtonStates |= CVzControlBar::kNcAutoHidden;
        MarkGroupActive(GetItemCount() - 1);
        if (bNoSlide)
            return;
        if (CFrameWnd* pFrame = pBar->GetDockingFrame())
            pFrame->RecalcLayout();
    }
    if (m_pSlider && pShown)
        m_pSlider->SlideWindow(pShown, true, false);
}

void CVzDynAutoHideArea::RemoveBar(CVzControlBar* pBar, bool bHide)
{
    if (!pBar || !m_hWnd)
        return;
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pBar)) {
        CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
        CVzControlBar* pKept = nullptr;
        int nKeptPosition = 0;
        // Walks from the last tab to the first and removes the inactive ones by recursion, while
        // the group's active tab is held back. Going backward matters for nKeptPosition: the tabs
        // before the active one are still in the strip when the offset is taken. If the group
        // starts at 4 and its active tab is at 6, the position is 2; a forward walk would already
        // have removed the two before it.
        for (int i = (pTabWnd->m_hWnd ? pTabWnd->GetItemCount() : 0) - 1; i >= 0; --i) {
            CVzControlBar* pTabBar = pTabWnd->GetBarAt(i);
            const int nIndex = pTabBar ? FindItemByData(LPARAM(pTabBar)) : -1;
            if (nIndex < 0)
                continue;
            TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
            if (!pKept && pItem->IsGroupActive()) {
                pKept = pTabBar;
                nKeptPosition = nIndex - pItem->GetGroupFirst()->GetIndex();
                continue;
            }
            RemoveBar(pTabBar, bHide);
        }
        pTabbed->m_nNcButtonStates &= ~CVzControlBar::kNcAutoHidden;
        if (pKept) {
            pKept->m_nNcButtonStates &= ~CVzControlBar::kNcAutoHidden;
            // The index is looked up again, since the removals after the loop met this tab have
            // shifted it.
            DeleteItems(FindItemByData(LPARAM(pKept)), 1, true);
        }
        if (bHide) {
            if (pFrame) {
                pFrame->ShowControlBar(pTabbed, TRUE, TRUE);
                pFrame->DelayRecalcLayout();
            }
            return;
        }
        pTabbed->ReserveRowExtent();
        // The delayed calls for the single bars merely note the change. The container's call is
        // not delayed, so one layout brings them all back, and the old active tab can then be
        // selected.
        if (pFrame) {
            if (pKept)
                pFrame->ShowControlBar(pKept, TRUE, TRUE);
            pFrame->ShowControlBar(pTabbed, TRUE, FALSE);
        }
        pTabbed->SelectVisibleTab(nKeptPosition, false, false);
        return;
    }
    pBar->m_nNcButtonStates &= ~CVzControlBar::kNcAutoHidden;
    DeleteItems(FindItemByData(LPARAM(pBar)), 1, true);
    if (bHide) {
        if (pFrame)
            pFrame->DelayRecalcLayout();
        return;
    }
    // A bar inside a tabbed container has no place of its own in a row; the container reserves the
    // room for it in the branch above.
    if (!DYNAMIC_DOWNCAST(CVzDockDynTabBar, pBar->m_pDockBar))
        pBar->ReserveRowExtent();
    if (pFrame)
        pFrame->ShowControlBar(pBar, TRUE, TRUE);
}

// ---- Layout in the frame ----

void CVzDynAutoHideArea::OnSizeParentLayout()
{
    CFrameWnd* pFrame = GetFrame();
    const bool bShow = GetItemCount() > 0 && !(pFrame && CVzControlBar::stat_IsPrintPreviewMode(pFrame));
    // The style bit is read instead of IsWindowVisible, which would also report false while the
    // frame itself is hidden. The window is touched just when the wanted state differs, so a
    // repeated layout sends no needless messages.
    const bool bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        SetWindowPos(nullptr, 0, 0, 0, 0, kShowStrip);
    else if (!bShow && bVisible)
        SetWindowPos(nullptr, 0, 0, 0, 0, kHideStrip);
}

void CVzDynAutoHideArea::QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap)
{
    CVzTabWnd::QueryItemLayout(nStartGap, nEndGap, nEdgeGap);
    nEdgeGap = 0;
    if (!IsHorizontal())
        return;
    // The horizontal strips leave the frame's corners to the vertical ones.
    CFrameWnd* pFrame = GetFrame();
    CVzDockBar* pLeft = pFrame ? CVzDockBar::stat_FindDockBar(pFrame, 0, kEdgeLeft, false) : nullptr;
    CVzDockBar* pRight = pFrame ? CVzDockBar::stat_FindDockBar(pFrame, 0, kEdgeRight, false) : nullptr;
    CVzDynAutoHideArea* pLeftArea = pLeft ? pLeft->GetAutoHideArea() : nullptr;
    CVzDynAutoHideArea* pRightArea = pRight ? pRight->GetAutoHideArea() : nullptr;
    if (!pLeftArea || !pRightArea)
        return;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // The strip's own height serves as the width of the corner. A strip 24 high, with tabs at the
    // left edge and none at the right, starts its tabs 24 further in and leaves the end gap as it
    // was.
    if (pLeftArea->GetItemCount() > 0)
        nStartGap += rcWindow.Height();
    if (pRightArea->GetItemCount() > 0)
        nEndGap += rcWindow.Height();
}

void CVzDynAutoHideArea::OnItemInserted(int nIndex, TAB_ITEM_INFO* pItem)
{
    CVzTabWnd::OnItemInserted(nIndex, pItem);
    UpdateTabWnd(false);
}

LPCTSTR CVzDynAutoHideArea::OnQueryItemText(const TAB_ITEM_INFO* pItem) const
{
    CVzControlBar* pBar = pItem ? reinterpret_cast<CVzControlBar*>(pItem->GetData()) : nullptr;
    // Emptied first, so that a bar without a window gives an empty text and not that of the tab
    // asked before.
    g_strTabText.Empty();
    if (pBar && pBar->m_hWnd)
        pBar->GetWindowTextForCaption(CVzControlBar::kCaptionModeAutoHideTab, g_strTabText);
    return g_strTabText;
}

CVzCmdIcon* CVzDynAutoHideArea::OnQueryItemIcon(const TAB_ITEM_INFO* pItem) const
{
    CVzControlBar* pBar = pItem ? reinterpret_cast<CVzControlBar*>(pItem->GetData()) : nullptr;
    return pBar && pBar->m_hWnd ? FindBarTabIcon(m_hWnd, UINT(pBar->GetDlgCtrlID())) : nullptr;
}

void CVzDynAutoHideArea::OnPaintItem(CDC& dc, const CRect& rcItemsArea, int nIndex, TAB_ITEM_INFO* pItem,
                                     bool bTopLeft, bool bHorz, bool bSelected, bool bCenteredText, bool bGroupMode,
                                     bool bInGroupActive, bool bInvertedVerticalText, const CRect& rcItem,
                                     CSize sizeText, CFont* pFont, LPCTSTR lpszText, CVzCmdIcon* pIcon)
{
    CVzControlBar* pBar = pItem ? reinterpret_cast<CVzControlBar*>(pItem->GetData()) : nullptr;
    bool bHighlighted = false;
    // In the phase of the flash that is not highlighted the tab is painted as usual, which makes
    // it blink.
    if (!pBar || !pBar->IsCaptionFlashing(&bHighlighted) || !bHighlighted) {
        CVzTabWnd::OnPaintItem(dc, rcItemsArea, nIndex, pItem, bTopLeft, bHorz, bSelected, bCenteredText,
                               bGroupMode, bInGroupActive, bInvertedVerticalText, rcItem, sizeText, pFont, lpszText,
                               pIcon);
        return;
    }
    // The base painter is bypassed on this path, so the item's centering style has to be applied
    // here.
    if (pItem->GetItemStyle() & kItemCenterText)
        bCenteredText = true;
    g_PaintManagerHolder.GetPaintManager()->PaintTabItem(
        dc, rcItemsArea, bTopLeft, bHorz, true, bCenteredText, false, bInGroupActive, bInvertedVerticalText, rcItem,
        sizeText.cx, sizeText.cy, pFont, lpszText, pIcon, this, nIndex, pBar->m_clrFlashText, pBar->m_clrFlashBack,
        COLORREF(-1), COLORREF(-1), COLORREF(-1), false);
}

void CVzDynAutoHideArea::AdjustDockBarEdge()
{
    CFrameWnd* pFrame = GetFrame();
    const UINT nID = UINT(GetDlgCtrlID());
    CVzDockBar* pDockBar = pFrame ? CVzDockBar::stat_FindDockBar(pFrame, 0, nID, false) : nullptr;
    if (!pDockBar || !(GetStyle() & WS_VISIBLE))
        return;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    UINT nEdge = nID;
    // In a mirrored frame the left and right edges trade places, so the opposite side of the
    // rectangle has to move.
    if (pFrame->GetExStyle() & WS_EX_LAYOUTRTL)
        nEdge = nID == kEdgeLeft ? kEdgeRight : nID == kEdgeRight ? kEdgeLeft : nID;
    // The change is added to what m_rcRemembered holds: with a top strip 24 high, a bottom of 60
    // becomes 84. A second call for the same layout would move the edge twice.
    CRect& rcEdge = pDockBar->m_rcRemembered;
    switch (nEdge) {
    case kEdgeTop:
        rcEdge.bottom += rcWindow.Height();
        break;
    case kEdgeLeft:
        rcEdge.right += rcWindow.Width();
        break;
    case kEdgeRight:
        rcEdge.left -= rcWindow.Width();
        break;
    default:
        rcEdge.top -= rcWindow.Height();
        break;
    }
}

void CVzDynAutoHideArea::OnWindowRectChanged(bool bFromPosChanged)
{
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // One resize can bring both WM_SIZE and WM_WINDOWPOSCHANGED; the remembered rectangle lets the
    // second one pass without effect.
    if (rcWindow == m_rcLastWindow)
        return;
    m_rcLastWindow = rcWindow;
    // A slider in the middle of its animation is left alone, and so is one being resized when the
    // change came from WM_WINDOWPOSCHANGED. The message is posted, not sent, so the slider closes
    // after the current size or position change is finished.
    if (m_pSlider && m_pSlider->m_hWnd && m_pSlider->IsShown() && !m_pSlider->IsAnimating() &&
        !(bFromPosChanged && m_pSlider->IsResizing()))
        m_pSlider->PostMessage(WM_CANCELMODE);
}

void CVzDynAutoHideArea::FollowThemeTabTexts()
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const bool bAllTexts = pPM && pPM->QueryAutoHideAreaTabStyle() == 1;
    // Without this early return each paint would mark the layout dirty again.
    if (bAllTexts == ((GetTabWndStyle() & kStyleGroupFullSize) != 0))
        return;
    // Marks the layout dirty; the paint that follows lays the strip out again.
    ModifyStyle(bAllTexts ? 0 : kStyleGroupFullSize, bAllTexts ? kStyleGroupFullSize : 0, false);
}

LRESULT CVzDynAutoHideArea::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SIZEPARENT: {
        const LRESULT lResult = CVzTabWnd::WindowProc(nMsg, wParam, lParam);
        // Comes after the base handler because it reads the strip's window rectangle and its
        // visible style.
        AdjustDockBarEdge();
        return lResult;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: {
        const LRESULT lResult = CVzTabWnd::WindowProc(nMsg, wParam, lParam);
        OnWindowRectChanged(nMsg == WM_WINDOWPOSCHANGED);
        return lResult;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // Skips the tab window's own mouse handling. The system's default for the button's release
        // sends the WM_CONTEXTMENU handled below.
        return DefWindowProc(nMsg, wParam, lParam);
    case WM_CONTEXTMENU:
        // The halves are signed, since screen coordinates are negative on a monitor left of or
        // above the primary one: 0xFFF6 means -10.
        ShowContextMenu(CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
    case WM_PAINT:
        FollowThemeTabTexts();
        return CVzTabWnd::WindowProc(nMsg, wParam, lParam);
    case WM_DESTROY:
        // OLE must give up the window while its handle is still valid, hence before the base
        // handles the destruction.
        m_dropTarget.Revoke();
        return CVzTabWnd::WindowProc(nMsg, wParam, lParam);
    default:
        return CVzTabWnd::WindowProc(nMsg, wParam, lParam);
    }
}

// ---- Choosing a tab and the keys ----

bool CVzDynAutoHideArea::OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore)
{
    const bool bBase = CVzTabWnd::OnSelectionChange(nOldIndex, nNewIndex, bBefore);
    const bool bSliderVisible = m_pSlider && m_pSlider->m_hWnd && m_pSlider->IsWindowVisible();
    // Choosing the tab that is already out changes nothing. If the slider has closed meanwhile,
    // the same index goes on, so the tab can slide its bar out again.
    if (nOldIndex == nNewIndex && bSliderVisible)
        return bBase;
    if (bBefore) {
        // Returning false refuses the choice. Clearing the selection, with index -1, is let
        // through even when the frame is inactive.
        if (nNewIndex >= 0 && !IsFrameActive())
            return false;
        if (nNewIndex < 0 || (m_nAreaState & kStateBusy) || !m_pSlider)
            return bBase;
        // The first pass puts the old bar away without animation, so that the slider is free when
        // the second pass slides the new one out.
        if (CVzControlBar* pShown = m_pSlider->GetBar())
            m_pSlider->SlideWindow(pShown, false, false);
        return bBase;
    }
    if ((m_nAreaState & kStateBusy) || nNewIndex < 0 || GetVisibleItemCount() == 0 || !m_pSlider)
        return bBase;
    CVzControlBar* pBar = GetBarAt(nNewIndex);
    if (pBar && ::IsWindow(pBar->m_hWnd) && !pBar->IsCustomizeMode()) {
        const bool bAnimate = !m_bNoAnimation;
        // The request from SwitchByKey holds for one slide; the next tab chosen by other means is
        // animated again.
        m_bNoAnimation = false;
        m_pSlider->SlideWindow(pBar, true, bAnimate);
    }
    return bBase;
}

bool CVzDynAutoHideArea::SwitchByKey(bool bForward)
{
    const int nCount = GetItemCount();
    const int nSelected = GetSelectedIndex();
    // With false the key stays unconsumed and PreTranslateMessage hands it to the base.
    if (GetVisibleItemCount() == 0 || nSelected < 0)
        return false;
    int nFound = -1;
    for (int nStep = 1; nStep < nCount && nFound < 0; ++nStep) {
        // Goes once round the strip and leaves out the selected tab. With 5 tabs and tab 1
        // selected, forward tries 2, 3, 4, 0 and backward 0, 4, 3, 2. Adding nCount - nStep
        // instead of subtracting nStep keeps the left side of the % from going negative.
        const int nIndex = (nSelected + (bForward ? nStep : nCount - nStep)) % nCount;
        const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
        CVzControlBar* pBar = GetBarAt(nIndex);
        if (pItem && pItem->IsVisible() && !(pItem->GetItemStyle() & CVzDynTabWnd::kItemPreview) && pBar &&
            pBar->m_hWnd && !pBar->IsWindowVisible())
            nFound = nIndex;
    }
    if (nFound < 0)
        return true;
    CVzControlBar* pBar = GetBarAt(nFound);
    CancelToolTips(FALSE);
    // Fetched before the selection, because the slide can move the content out of the bar and into
    // the slider.
    const HWND hContent = ::GetWindow(pBar->m_hWnd, GW_CHILD);
    m_bNoAnimation = true;
    SelectItem(nFound, true, true);
    // The focus moves just when the content really ended up in the slider. If the choice was
    // refused, its parent is no slider and the focus stays where it was.
    if (hContent && ::IsWindowVisible(hContent) && ::IsWindowEnabled(hContent) &&
        DYNAMIC_DOWNCAST(CVzDynAutoHideSlider, CWnd::FromHandlePermanent(::GetParent(hContent))) &&
        CVzControlBar::QueryFocusChangingEnabled(pBar, CWnd::FromHandle(hContent)))
        ::SetFocus(hContent);
    return true;
}

BOOL CVzDynAutoHideArea::PreTranslateMessage(MSG* pMsg)
{
    // SwitchByKey stands last in the condition, so it runs for Ctrl+Page Up or Down without Shift
    // or Alt and for no other key.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
        !(::GetKeyState(VK_MENU) & 0x8000) && SwitchByKey(pMsg->wParam == VK_NEXT))
        return TRUE;
    return CVzTabWnd::PreTranslateMessage(pMsg);
}
