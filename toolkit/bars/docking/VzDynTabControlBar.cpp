// CVzDynTabControlBar, in sections: creation and the strip; inserting, removing and selecting tabs;
// the strip following the bars' visibility; sizes, caption and layout.
#include "toolkit/bars/docking/VzDynTabControlBar.h"

#include <algorithm>

#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Holds several control bars in one docked or floating container and gives each inserted bar a
// tab. The bars live in the inner dock bar, while the strip keeps one item per bar and finds it by
// the bar's pointer, so a change to one side has to be matched on the other. InsertBar moves a bar
// into both, whereas InsertBarTab touches the strip alone, for drag previews. UpdateBarTab carries
// a bar's visibility over to its item, and FitChildWindow then divides the area between strip and
// bars. The strip object can exist before its window does, so methods test its m_hWnd before
// working on it.
IMPLEMENT_DYNCREATE(CVzDynTabControlBar, CVzDynControlBar)

// ---- Creation and the strip ----

CVzDynTabControlBar::~CVzDynTabControlBar()
{
    delete m_pTabWnd;
}

// Makes only the C++ object, on first use; the window comes later, in WM_CREATE. A non-null result
// therefore does not mean a usable window. The container owns the object and deletes it in its
// destructor.
CVzDynTabWnd* CVzDynTabControlBar::GetTabWindow()
{
    if (!m_pTabWnd)
        m_pTabWnd = new CVzDynTabWnd;
    return m_pTabWnd;
}

CVzDockDynBar* CVzDynTabControlBar::CreateInnerDockBar()
{
    return new CVzDockDynTabBar(0);
}

// The cast is unchecked and relies on CreateInnerDockBar making a CVzDockDynTabBar. The result is
// null as long as there is no inner dock bar.
CVzDockDynTabBar* CVzDynTabControlBar::GetTabDockBar() const
{
    return static_cast<CVzDockDynTabBar*>(m_pInnerDockBar);
}

LRESULT CVzDynTabControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_CREATE: {
        // A tabbed container never takes the floating dock bar's id: its inner dock bar would float.
        if (UINT(GetDlgCtrlID()) == kDockBarFloat)
            SetDlgCtrlID(kDockBarTop);
        if (CVzDynControlBar::WindowProc(nMsg, wParam, lParam) == -1)
            return -1;
        const auto* pCreate = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const int cx = std::max(pCreate->cx, kMinInitialStripWidth);
        // The strip starts along the bottom edge and never gets a negative top. If
        // kInitialStripHeight were 20, a height of 100 would give 80 to 100, and a height of 10
        // would give 0 to 20. FitChildWindow sets the real place later.
        const CRect rcStrip(0, std::max(0, pCreate->cy - kInitialStripHeight), cx, std::max(pCreate->cy, kInitialStripHeight));
        const DWORD dwTabStyle = CVzDynTabWnd::kDefaultTabStyle | (CVzDynTabWnd::kTabsAtTop ? 0 : 1);
        if (!GetTabWindow()->Create(this, rcStrip, kTabWndId, WS_CHILD | WS_VISIBLE, dwTabStyle))
            return -1;
        return 0;
    }
    case WM_NCCALCSIZE:
        // The negative inflation shrinks the proposed window rectangle into the client rectangle.
        // The cast holds for both forms of the message, because rgrc[0] lies at the very start of
        // the structure, where the plain RECT form has its rectangle.
        if (!IsFloating())
            return CVzDynControlBar::WindowProc(nMsg, wParam, lParam);
        // Floating, a one-pixel ring of the frame's background stands between the frame and the bars.
        ::InflateRect(&reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0], -kFloatingInset,
                      -kFloatingInset);
        return 0;
    // Focus given to the container goes on to the selected bar, but only if that bar is really
    // visible and QueryFocusChangingEnabled agrees. The base class handles the message first, so
    // its result is returned unchanged.
    case WM_SETFOCUS: {
        const LRESULT lResult = CVzDynControlBar::WindowProc(nMsg, wParam, lParam);
        CVzControlBar* pBar = GetSelectedBar();
        if (pBar && pBar->m_hWnd && pBar->IsWindowVisible() && QueryFocusChangingEnabled(this, pBar))
            pBar->SetFocus();
        return lResult;
    }
    default:
        return CVzDynControlBar::WindowProc(nMsg, wParam, lParam);
    }
}

BOOL CVzDynTabControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_pTabWnd && m_pTabWnd->m_hWnd && m_pTabWnd->PreTranslateMessage(pMsg))
        return TRUE;
    return CVzDynControlBar::PreTranslateMessage(pMsg);
}

// ---- Tabs ----

void CVzDynTabControlBar::InsertBar(CVzControlBar* pBar, int& nIndex)
{
    CVzDockDynTabBar* pInner = GetTabDockBar();
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    if (!pBar || !pInner || !pInner->m_hWnd || !pTabWnd->m_hWnd)
        return;
    auto* pHolding = DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar);
    const bool bWasLocked = pHolding && pHolding->m_bLocked;
    if (pHolding)
        pHolding->m_bLocked = true;
    if (auto* pNested = DYNAMIC_DOWNCAST(CVzDynControlBar, pBar)) {
        // A nested container dissolves: each of its bars becomes a tab of its own. Each bar's own dock
        // bar stays locked while the bar moves out: left with one bar or none, the container would
        // collapse and be deleted under the loop and its callers. The emptied container is the
        // caller's to remove.
        CArray<CVzControlBar*, CVzControlBar*> arrBars;
        pNested->CollectInnerBars(arrBars);
        if (CVzDockDynBar* pNestedInner = pNested->GetInnerDockBar())
            pNestedInner->RemoveAllPlaceHolders(true);
        for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
            auto* pOwn = DYNAMIC_DOWNCAST(CVzDockBar, arrBars[i]->m_pDockBar);
            // The handle is saved before the move, since the dock bar object may be gone
            // afterwards and could not be asked for it.
            const HWND hWndOwn = pOwn ? pOwn->m_hWnd : nullptr;
            const bool bOwnWasLocked = pOwn && pOwn->m_bLocked;
            if (pOwn)
                pOwn->m_bLocked = true;
            InsertBar(arrBars[i], nIndex);
            // The lock is restored only if the saved handle still belongs to the same object. The
            // test compares pointers without following pOwn, so it works even when the dock bar
            // was deleted, or its handle reused, during the move.
            if (pOwn && ::IsWindow(hWndOwn) && CWnd::FromHandlePermanent(hWndOwn) == pOwn)
                pOwn->m_bLocked = bOwnWasLocked;
        }
    } else {
        // A shown bar moves hidden: it would flash over the strip at its old size otherwise.
        const bool bHiddenForMove = pBar->IsVisible() && pBar->IsTabShownOnUpdate();
        if (bHiddenForMove)
            pBar->ShowWindow(SW_HIDE);
        pInner->DockControlBar(pBar, nullptr, false, false);
        stat_UpdateOleCtlContainerFlags(m_pDockSite);
        if (!pInner->m_bLocked) {
            CRect rcClient;
            pInner->GetClientRect(rcClient);
            // The bar is sized in advance for the space left beside the strip, so that it
            // reappears at about its final size. The extra pixel matches FitChildWindow: with an
            // extent of 27, a client height of 300 becomes 272.
            const int nStrip = bHiddenForMove && !pTabWnd->IsMultiRow() ? CalcTabStripExtent() : 0;
            if (nStrip >= 1)
                rcClient.bottom -= nStrip + 1;
            pBar->SetWindowPos(nullptr, 0, 0, rcClient.Width(), rcClient.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            pBar->FitChildWindow();
        }
        if (bHiddenForMove)
            pBar->ShowWindow(SW_SHOWNA);
        CVzDockBar::stat_RemovePlaceHolderInFrame(m_pDockSite, pBar);
        pTabWnd->AddBarItem(pBar, nIndex, false, false);
        if (nIndex >= 0)
            ++nIndex;
    }
    if (pHolding && ::IsWindow(pHolding->m_hWnd))
        pHolding->m_bLocked = bWasLocked;
}

// Hiding with bOnlySelected hides just the selected bar and leaves the container and its other
// tabs alone. Every other case, including having no selected bar with a window, goes to the base
// class.
void CVzDynTabControlBar::ShowBarByFrame(bool bShow, bool bDelay, bool bOnlySelected)
{
    CVzControlBar* pSelected = (!bShow && bOnlySelected) ? GetSelectedBar() : nullptr;
    if (!pSelected || !pSelected->m_hWnd) {
        CVzDynControlBar::ShowBarByFrame(bShow, bDelay, bOnlySelected);
        return;
    }
    // The selected bar is always told to delay, so the layout is recalculated at most once, below,
    // and only when the caller did not ask for a delay.
    pSelected->ShowBarByFrame(false, true);
    if (!bDelay)
        if (CFrameWnd* pParentFrame = GetParentFrame())
            pParentFrame->RecalcLayout();
}

// Adds items to the strip without docking the bars, which stay where they are. The third argument
// of AddBarItem is true here and false in InsertBar; that is what sets a preview apart from a real
// tab. Nested containers are flattened and nIndex advances as in InsertBar.
void CVzDynTabControlBar::InsertBarTab(CVzControlBar* pBar, int& nIndex)
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    if (!pBar || !pTabWnd->m_hWnd)
        return;
    if (auto* pNested = DYNAMIC_DOWNCAST(CVzDynControlBar, pBar)) {
        CArray<CVzControlBar*, CVzControlBar*> arrBars;
        pNested->CollectInnerBars(arrBars);
        for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
            InsertBarTab(arrBars[i], nIndex);
        return;
    }
    pTabWnd->AddBarItem(pBar, nIndex, true, false);
    if (nIndex >= 0)
        ++nIndex;
}

void CVzDynTabControlBar::InsertPreviewAt(CVzControlBar* pBar, int nIndex, bool bRedraw)
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    // An index equal to the item count is still valid and means the end. With three tabs, 0 to 3
    // are kept and 4 becomes -1.
    if (nIndex < 0 || nIndex > pTabWnd->GetItemCount())
        nIndex = -1;
    InsertBarTab(pBar, nIndex);
    pTabWnd->UpdateTabWnd(bRedraw);
}

// With bFinish false the costly closing steps are left out, so a caller can insert several bars
// and finish once with the last.
void CVzDynTabControlBar::InsertBarAt(CVzControlBar* pBar, int nIndex, bool bRedraw, bool bFinish)
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    // Previews go before the range check, because they count as items. With three real tabs and
    // one preview, index 4 would pass the check now but becomes -1 once the preview is gone.
    if (pTabWnd->m_hWnd)
        pTabWnd->RemovePreviews(false);
    if (nIndex < 0 || nIndex > pTabWnd->GetItemCount())
        nIndex = -1;
    InsertBar(pBar, nIndex);
    pTabWnd->UpdateTabWnd(bRedraw);
    if (!bFinish)
        return;
    CVzDockBar::stat_OptimizeCircles(m_pDockSite);
    if (m_hWnd)
        FitChildWindow(-1, -1, true);
    CVzPaintManager::stat_PassPaintMessagesAll();
}

void CVzDynTabControlBar::RestoreDraggedTab(CVzControlBar* pBar, int nIndex)
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    // The bar must already belong to this container: only its tab is put back and selected here,
    // and nothing is docked.
    if (!pBar || !pTabWnd->m_hWnd || !::IsWindow(pBar->m_hWnd) || pBar->GetParentTabbedBar() != this)
        return;
    pTabWnd->RemovePreviews(false);
    if (nIndex < 0 || nIndex > pTabWnd->GetItemCount())
        nIndex = -1;
    const int nOld = FindBarTab(pBar);
    if (nOld >= 0 && nOld != nIndex)
        pTabWnd->DeleteItems(nOld, 1, false);
    pTabWnd->AddBarItem(pBar, nIndex, false, false);
    pTabWnd->SelectBar(pBar);
    FitChildWindow(-1, -1, true);
}

// Returns -1 when the strip has no window, so callers need only test for a negative index.
int CVzDynTabControlBar::FindBarTab(CVzControlBar* pBar)
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    return pTabWnd->m_hWnd ? pTabWnd->FindItemByData(LPARAM(pBar)) : -1;
}

// Removes the item only. The bar itself stays in its dock bar, and a bar without a tab is ignored.
void CVzDynTabControlBar::RemoveBarTab(CVzControlBar* pBar)
{
    const int nIndex = FindBarTab(pBar);
    if (nIndex >= 0)
        GetTabWindow()->DeleteItems(nIndex, 1, true);
}

void CVzDynTabControlBar::RemoveSelectedTab()
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    if (pTabWnd->GetItemCount() > 0 && pTabWnd->GetSelectedItem())
        pTabWnd->DeleteItems(pTabWnd->GetSelectedIndex(), 1, true);
}

// nPosition counts visible tabs, not items. If item 0 is hidden and items 1 and 2 are visible,
// position 1 selects item 2. When there are too few visible tabs, the number is used as a plain
// item index instead.
void CVzDynTabControlBar::SelectVisibleTab(int nPosition, bool bEnsureVisible, bool bRedraw)
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    int nVisible = 0;
    for (int i = 0; i < pTabWnd->GetItemCount(); ++i) {
        if (!pTabWnd->GetItemAt(i)->IsVisible())
            continue;
        if (nVisible++ == nPosition) {
            pTabWnd->SelectItem(i, bEnsureVisible, bRedraw);
            return;
        }
    }
    pTabWnd->SelectItem(nPosition, bEnsureVisible, bRedraw);
}

// Acts only when there are at least two tabs and none is selected. The children are walked from
// the top of the Z order, so the uppermost bar that has a tab becomes the selected one.
void CVzDynTabControlBar::SelectTopBar()
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    CVzDockDynTabBar* pInner = GetTabDockBar();
    if (!pTabWnd->m_hWnd || pTabWnd->GetItemCount() < 2 || pTabWnd->GetSelectedIndex() >= 0 || !pInner)
        return;
    for (CWnd* pChild = pInner->GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, pChild);
        if (pBar && pTabWnd->FindItemByData(LPARAM(pBar)) >= 0) {
            pTabWnd->SelectBar(pBar);
            return;
        }
    }
}

CVzControlBar* CVzDynTabControlBar::GetSelectedBar() const
{
    if (m_pTabWnd && m_pTabWnd->m_hWnd)
        if (CVzControlBar* pBar = m_pTabWnd->GetBarAt(m_pTabWnd->GetSelectedIndex()))
            return pBar;
    // Without a bar at the selected index, the topmost child of the inner dock bar stands in,
    // provided the strip has items. The result is null if that child is not a control bar, so
    // callers must test it.
    if (!m_pTabWnd || !m_pTabWnd->m_hWnd || m_pTabWnd->GetItemCount() == 0 || !m_pInnerDockBar ||
        !m_pInnerDockBar->m_hWnd)
        return nullptr;
    return DYNAMIC_DOWNCAST(CVzControlBar, m_pInnerDockBar->GetWindow(GW_CHILD));
}

bool CVzDynTabControlBar::IsTabbedNcButtonsMode() const
{
    CVzControlBar* pSelected = m_pTabWnd ? m_pTabWnd->GetBarAt(m_pTabWnd->GetSelectedIndex()) : nullptr;
    return pSelected ? pSelected->IsTabbedNcButtonsMode() : g_bTabbedNcButtonsMode;
}

bool CVzDynTabControlBar::IsTabWindowVisible() const
{
    // Reads the strip's own WS_VISIBLE style, so the answer does not depend on whether a parent
    // window is hidden.
    return m_pTabWnd && m_pTabWnd->m_hWnd && (m_pTabWnd->GetStyle() & WS_VISIBLE);
}

void CVzDynTabControlBar::InvalidateTabWindow()
{
    if (IsTabWindowVisible())
        m_pTabWnd->Invalidate(TRUE);
}

// ---- The strip following the bars' visibility ----

void CVzDynTabControlBar::UpdateBarTab(CVzControlBar* pBar)
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    const int nIndex = FindBarTab(pBar);
    CVzTabWnd::TAB_ITEM_INFO* pItem = pTabWnd->GetItemAt(nIndex);
    if ((!m_pDockBar && !IsInFixedMode()) || !pItem)
        return;
    const bool bShown = pBar->IsVisible() && pBar->IsTabShownOnUpdate();
    const bool bWasHidden = !pItem->IsVisible();
    // Goes on only when the tab disagrees with the bar: a shown bar whose tab is hidden, or a
    // hidden bar whose tab is visible. In the other two cases the values differ and there is
    // nothing to change.
    if (bShown != bWasHidden)
        return;
    // The selection moves away before the tab is hidden. The next shown bar below this one in the
    // Z order takes over; if there is none, or it has no tab, nNext is passed on negative.
    if (!bShown && nIndex == pTabWnd->GetSelectedIndex()) {
        int nNext = -1;
        for (CWnd* pSibling = pBar->GetWindow(GW_HWNDNEXT); pSibling && nNext < 0;
             pSibling = pSibling->GetWindow(GW_HWNDNEXT)) {
            auto* pOther = DYNAMIC_DOWNCAST(CVzControlBar, pSibling);
            if (pOther && pOther->IsVisible() && pOther->IsTabShownOnUpdate())
                nNext = pTabWnd->FindItemByData(LPARAM(pOther));
        }
        pTabWnd->SelectItem(nNext, true, false);
    }
    // The first argument is the style to remove and the second the style to add, so the hidden
    // flag is cleared for a shown bar and set for a hidden one.
    pItem->ModifyItemStyle(bShown ? CVzTabWnd::kItemHidden : 0, bShown ? 0 : CVzTabWnd::kItemHidden);
    if (bShown)
        pTabWnd->SelectItem(nIndex, true, false);
    pTabWnd->UpdateTabWnd(true);
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame->DelayRecalcLayout();
    FitChildWindow(-1, -1, true);
}

// ---- Sizes, caption and layout ----

void CVzDynTabControlBar::CalcInnerMinSize(CSize& size)
{
    // The class-qualified calls bypass the overrides below. Those overrides call this method, so a
    // plain virtual call would recurse without end.
    size = CSize(CVzControlBar::GetMinExtentHorz(), CVzControlBar::GetMinExtentVert());
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
        CVzControlBar* pBar = arrBars[i];
        if (!pBar->IsVisible() || !pBar->IsTabShownOnUpdate())
            continue;
        // Width and height are maximised separately, since the bars share one area. Shown bars of
        // 120 by 40 and 80 by 90 need 120 by 90, if the container's own minimum is smaller. Hidden
        // bars do not count.
        size.cx = std::max<LONG>(size.cx, pBar->GetMinExtentHorz());
        size.cy = std::max<LONG>(size.cy, pBar->GetMinExtentVert());
    }
}

int CVzDynTabControlBar::GetMinExtentHorz() const
{
    CSize size;
    const_cast<CVzDynTabControlBar*>(this)->CalcInnerMinSize(size);
    return size.cx;
}

int CVzDynTabControlBar::GetMinExtentVert() const
{
    CSize size;
    const_cast<CVzDynTabControlBar*>(this)->CalcInnerMinSize(size);
    return size.cy;
}

bool CVzDynTabControlBar::IsBarWithGripper(bool* pbGripperAtTop, bool* pbTextOnGripper) const
{
    const bool bGripper = !IsSingleInFloatingFrame();
    if (pbGripperAtTop)
        *pbGripperAtTop = bGripper;
    if (pbTextOnGripper)
        *pbTextOnGripper = bGripper;
    return bGripper;
}

void CVzDynTabControlBar::GetWindowTextForCaption(int nMode, CString& strText) const
{
    strText.Empty();
    // The step of 2 depends on the numeric order of the caption modes, so renumbering them changes
    // which text is fetched. The text comes from the selected bar and stays empty when there is
    // none.
    if (nMode == kCaptionModeCaption || nMode == kCaptionModeFloating)
        nMode += 2;
    if (CVzControlBar* pBar = GetSelectedBar())
        pBar->GetWindowTextForCaption(nMode, strText);
}

int CVzDynTabControlBar::CalcTabStripExtent()
{
    CVzDynTabWnd* pTabWnd = GetTabWindow();
    if (!pTabWnd->m_hWnd)
        return 0;
    const int nOrientation = CVzDynTabWnd::kTabsAtTop ? 0 : 1;
    // The orientation is set before the strip is measured, so that the height belongs to the side
    // where the tabs are drawn.
    if (pTabWnd->GetOrientation() != nOrientation)
        pTabWnd->SetOrientation(nOrientation, false);
    CRect rcClient;
    GetClientRect(rcClient);
    const int nHeight = pTabWnd->CalcStripRect(rcClient).Height();
    int nMargin = 0;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !pPM->QueryTabStripPageGap(nMargin, nOrientation, pTabWnd))
        nMargin = kDefaultEdgeMargin;
    // A strip height of 22 and a gap of 3 give 27. The gap comes from the paint manager, or is
    // kDefaultEdgeMargin when there is no manager or it gives no answer.
    return nHeight + 2 + nMargin;
}

// A negative cx or cy means the current client area. Nothing happens until both the strip and the
// inner dock bar have windows.
void CVzDynTabControlBar::FitChildWindow(int cx, int cy, bool bRepaint)
{
    CVzDynTabWnd* pTabWnd = m_pTabWnd;
    CVzDockDynTabBar* pInner = GetTabDockBar();
    if (!pTabWnd || !pTabWnd->m_hWnd || !pInner || !pInner->m_hWnd)
        return;
    CRect rcArea(0, 0, cx, cy);
    if (cx < 0 || cy < 0)
        GetClientRect(rcArea);
    if (m_pDockBar && UINT(m_pDockBar->GetDlgCtrlID()) == kDockBarFloat)
        rcArea.DeflateRect(kFloatingInset, kFloatingInset);
    const int nThickness = CalcTabStripExtent();
    const bool bTop = CVzDynTabWnd::kTabsAtTop;
    // Strip and bars meet exactly. In an area 300 high with an extent of 27 and tabs at the
    // bottom, the strip runs from 272 to 300 and the bars end at 272. Both use the extent plus
    // one, so change them together.
    const CRect rcStrip(rcArea.left, bTop ? rcArea.top : rcArea.bottom - nThickness - 1, rcArea.right,
                        bTop ? rcArea.top + nThickness + 1 : rcArea.bottom);
    pTabWnd->SetWindowPos(nullptr, rcStrip.left, rcStrip.top, rcStrip.Width(), rcStrip.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    CRect rcBars = rcArea;
    // The strip shows only when at least two tabs are visible. Otherwise it is hidden and the bars
    // take the whole area.
    if (pTabWnd->GetVisibleItemCount() > 1) {
        pTabWnd->ShowWindow(SW_SHOWNA);
        (bTop ? rcBars.top : rcBars.bottom) += bTop ? nThickness + 1 : -(nThickness + 1);
    } else {
        pTabWnd->ShowWindow(SW_HIDE);
    }
    pInner->SetWindowPos(nullptr, rcBars.left, rcBars.top, rcBars.Width(), rcBars.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // The dock bar has its new size before its bars are laid out in it. Both windows were moved
    // with SWP_NOREDRAW, so the strip is invalidated explicitly afterwards.
    pInner->MarkResized();
    pInner->LayoutTabbedBars(true);
    pTabWnd->UpdateTabWnd(false);
    InvalidateTabWindow();
    if (bRepaint)
        pInner->OnDynamicLayoutUpdate();
}
