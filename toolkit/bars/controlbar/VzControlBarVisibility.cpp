// CVzControlBar visibility and caption flashing: delayed and immediate showing through the docking
// frame, toggling by control id, the show/hide command state, the child window's enabling, finding a
// bar by its creator's cookie, the flash timer and the system-change notifications.
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/controlbar/VzModalLoop.h"

#include "toolkit/bars/controlbar/VzDelayedShowMark.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/dialogs/VzWindowPlacement.h"

void CVzControlBar::DelayShow(BOOL bShow)
{
    // The container that lays this bar out shares its room out again at its next layout.
    VzMarkDelayedShow(*this, bShow != FALSE);
    auto* pFloatingFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, GetParentFrame());
    if (IsFloating() && !IsVisible() && !IsFixedMode()) {
        // Floated again, the frame docks the bar where it is dropped next.
        if (pFloatingFrame)
            pFloatingFrame->ModifyStyle(0, FWS_SNAPTOBARS);
        CControlBar::DelayShow(bShow);
        return;
    }
    // An auto-hidden bar shows through its strip only.
    if (IsAutoHidden())
        bShow = FALSE;
    CControlBar::DelayShow(bShow);
    if (!bShow || !pFloatingFrame || !m_pDockBar || !m_pDockBar->m_hWnd)
        return;
    // Shown in a floating frame: a container holding the bar shows with it, else the frame itself.
    if (auto* pHolder = DYNAMIC_DOWNCAST(CVzControlBar, m_pDockBar->GetParent())) {
        pHolder->DelayShow(TRUE);
    } else {
        pFloatingFrame->RecalcLayout();
        pFloatingFrame->ShowWindow(SW_SHOWNA);
    }
}

bool CVzControlBar::MakeVisible()
{
    if (IsInFixedMode())
        return (GetStyle() & WS_VISIBLE) != 0;
    if ((GetStyle() & WS_VISIBLE) && !(m_nStateFlags & delayShow))
        return true;
    if (m_nStateFlags & tempHide)
        return false;
    // A bar that hides while an OLE item is active in place stays hidden until the item deactivates.
    if ((m_dwStyle & CBRS_HIDE_INPLACE) && IsOleInPlaceActive())
        return false;
    CFrameWnd* pFrame = GetDockingFrame();
    if (!pFrame)
        return false;
    stat_ToggleBarByCtrlId(pFrame, UINT(GetDlgCtrlID()), false);
    // The messages that showing the bar has queued (sizes, paints) run before the caller goes on.
    VzModalLoop::PumpPendingMessages();
    return ::IsWindow(m_hWnd) && (GetStyle() & WS_VISIBLE) != 0;
}

void CVzControlBar::ShowBarByFrame(bool bShow, bool bDelay, bool)
{
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->ShowControlBar(this, bShow, bDelay);
    else if (m_hWnd)
        // A bar in a window that is no frame shows and hides itself.
        ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVzControlBar::ToggleVisibility(bool bHideIfVisible)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (!pFrame)
        return;
    const bool bVisible = IsVisible() != FALSE;
    if (IsFixedDockStyle() || (bVisible && bHideIfVisible)) {
        pFrame->ShowControlBar(this, !bVisible, FALSE);
        return;
    }
    if (IsAutoHidden()) {
        // Shown through its strip: the tab's selection slides it out.
        int nIndex = -1;
        CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(this, &nIndex);
        CVzDynAutoHideSlider* pSlider = pArea ? pArea->GetSlider() : nullptr;
        if (!pSlider || (pSlider->IsShown() && pSlider->GetBar() == this))
            return;
        pArea->SelectItem(nIndex, true, true);
        if (pSlider->m_hWnd && QueryFocusChangingEnabled(this, pSlider))
            pSlider->SetFocus();
        return;
    }
    if (!bVisible) {
        SetLayoutResetPending(true);
        pFrame->ShowControlBar(this, TRUE, FALSE);
        if (auto* pFloating = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, GetParentFrame())) {
            RedistributeRowOnShowHide();
            pFloating->RecalcLayout();
        }
    }
    // A bar behind another tab of its group comes to the front.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar()); pTabbed && pTabbed != this) {
        // The group keeps the size it shows now wherever it goes next.
        CRect rcTabbed;
        pTabbed->GetWindowRect(rcTabbed);
        pTabbed->m_sizeDockedH = pTabbed->m_sizeDockedV = pTabbed->m_sizeFloated = rcTabbed.Size();
        if (pTabbed->m_pDockContext)
            pTabbed->m_pDockContext->m_sizeLast = rcTabbed.Size();
        if (CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow(); pTabWnd && pTabWnd->m_hWnd)
            pTabWnd->SelectBar(this);
        pTabbed->SetLayoutResetPending(true);
    }
    if (CFrameWnd* pParentFrame = GetParentFrame(); pParentFrame && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pParentFrame->BringWindowToTop();
    pFrame->DelayRecalcLayout();
    if (QueryFocusChangingEnabled(this, this))
        SetFocus();
}

bool CVzControlBar::stat_ToggleBarByCtrlId(CFrameWnd* pFrame, UINT nID, bool bHideIfVisible)
{
    CControlBar* pBar = pFrame ? pFrame->GetControlBar(nID) : nullptr;
    if (!pBar)
        return false;
    if (CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar))
        pVzBar->ToggleVisibility(bHideIfVisible);
    else
        pFrame->ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return true;
}

void CVzControlBar::OnUpdateShowBarCmdUI(CCmdUI* pCmdUI, bool bCheck)
{
    pCmdUI->Enable(CanBeClosedByUser());
    if (bCheck || IsFixedDockStyle())
        pCmdUI->SetCheck(IsVisible() ? 1 : 0);
}

CWnd* CVzControlBar::GetContentWindow() const
{
    // A container's children are bars, which see to their own content.
    if (!m_hWnd || IsKindOf(RUNTIME_CLASS(CVzDynControlBar)))
        return nullptr;
    if (CWnd* pChild = GetWindow(GW_CHILD))
        return pChild;
    // Slid out, an auto-hidden bar's content sits in the slider.
    CVzDynAutoHideArea* pArea = IsAutoHidden() ? CVzDynAutoHideArea::stat_FindAreaOfBar(this) : nullptr;
    CVzDynAutoHideSlider* pSlider = pArea ? pArea->GetSlider() : nullptr;
    return pSlider && pSlider->m_hWnd ? pSlider->GetWindow(GW_CHILD) : nullptr;
}

void CVzControlBar::DisableChildWindow()
{
    if (CWnd* pContent = GetContentWindow())
        pContent->EnableWindow(FALSE);
}

void CVzControlBar::EnableChildWindow()
{
    if (CWnd* pContent = GetContentWindow())
        pContent->EnableWindow(TRUE);
}

CVzControlBar* CVzControlBar::stat_FindBarByCookie(CFrameWnd* pFrame, LPARAM lCookie)
{
    if (!pFrame || !pFrame->m_hWnd || lCookie == 0)
        return nullptr;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        CVzControlBar* pVzBar = pBar->IsDockBar() ? nullptr : DYNAMIC_DOWNCAST(CVzControlBar, pBar);
        if (pVzBar && pVzBar->GetCookie() == lCookie)
            return pVzBar;
    }
    return nullptr;
}

// ---- Window placement ----

bool CVzControlBar::stat_GetWindowPlacement(CWnd* pWnd, WINDOWPLACEMENT& placement)
{
    return GetWindowPlacementSafe(pWnd ? pWnd->GetSafeHwnd() : nullptr, placement);
}

bool CVzControlBar::stat_SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT& placement)
{
    return SetWindowPlacementSafe(pWnd ? pWnd->GetSafeHwnd() : nullptr, placement);
}

bool CVzControlBar::stat_LoadWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry,
                                             bool bForceHidden)
{
    return LoadWindowPlacementFromProfile(pWnd ? pWnd->GetSafeHwnd() : nullptr, lpszSection, lpszEntry,
                                          bForceHidden);
}

bool CVzControlBar::stat_SaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return SaveWindowPlacementToProfile(pWnd ? pWnd->GetSafeHwnd() : nullptr, lpszSection, lpszEntry);
}

// ---- Caption flashing ----

bool CVzControlBar::FlashCaption(int nCount, int nPeriodMs, COLORREF clrText, COLORREF clrBack)
{
    if (!m_hWnd)
        return false;
    m_nFlashAndUpdateFlags &= ~kFlashHighlighted;
    if (nCount < 1 || nPeriodMs < 1) {
        // The running timer, if any, ends at its next tick.
        m_nFlashCount = 0;
        OnFlashCaptionTimer();
        return true;
    }
    m_clrFlashText = clrText;
    m_clrFlashBack = clrBack;
    m_nFlashCount = nCount;
    m_nFlashPeriod = nPeriodMs;
    return SetTimer(m_nFlashTimerId, UINT(nPeriodMs), nullptr) != 0;
}

void CVzControlBar::OnFlashCaptionTimer()
{
    if (m_nFlashCount <= 0) {
        m_nFlashAndUpdateFlags &= ~kFlashHighlighted;
        KillTimer(m_nFlashTimerId);
        RedrawFlashingCaption();
        return;
    }
    if (m_nFlashAndUpdateFlags & kFlashHighlighted) {
        m_nFlashAndUpdateFlags &= ~kFlashHighlighted;
        RedrawFlashingCaption();
        if (--m_nFlashCount == 0)
            KillTimer(m_nFlashTimerId);
    } else {
        m_nFlashAndUpdateFlags |= kFlashHighlighted;
        RedrawFlashingCaption();
    }
}

bool CVzControlBar::IsCaptionFlashing(bool* pbHighlighted) const
{
    if (!m_hWnd || m_nFlashCount == 0)
        return false;
    if (pbHighlighted)
        *pbHighlighted = (m_nFlashAndUpdateFlags & kFlashHighlighted) != 0;
    return true;
}

void CVzControlBar::RedrawFlashingCaption()
{
    // The caption shows where the bar is seen: its strip tab and slider, its tab group's caption and
    // tabs, its own caption; a floating frame draws the caption of its single bar.
    if (IsAutoHidden()) {
        CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(this);
        if (!pArea)
            return;
        pArea->Invalidate();
        CVzDynAutoHideSlider* pSlider = pArea->GetSlider();
        if (pSlider && pSlider->GetBar() == this && pSlider->IsWindowVisible())
            pSlider->SendMessage(WM_NCPAINT);
    } else if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar());
               pTabbed && pTabbed != this) {
        if (pTabbed->IsWindowVisible())
            pTabbed->SendMessage(WM_NCPAINT);
        CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
        if (pTabWnd && pTabWnd->m_hWnd && pTabWnd->IsWindowVisible())
            pTabWnd->Invalidate();
    } else if (IsWindowVisible()) {
        SendMessage(WM_NCPAINT);
    }
    if (auto* pFloating = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, GetParentFrame()))
        pFloating->SendMessage(WM_NCPAINT);
}

void CVzControlBar::ShowNewText(LPCTSTR lpszText)
{
    if (IsAutoHidden()) {
        if (CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(this)) {
            pArea->UpdateTabWnd(true);
            CVzDynAutoHideSlider* pSlider = pArea->GetSlider();
            if (pSlider && pSlider->m_hWnd && (pSlider->GetStyle() & WS_VISIBLE))
                pSlider->SendMessage(WM_NCPAINT);
        }
        return;
    }
    // A floating frame is named after its bar.
    auto* pFloatingFrame = IsFloating() ? DYNAMIC_DOWNCAST(CMiniDockFrameWnd, GetParentFrame()) : nullptr;
    if (pFloatingFrame) {
        if (m_pDockBar && m_pDockBar->m_hWnd)
            m_pDockBar->SetWindowText(lpszText ? lpszText : _T(""));
        pFloatingFrame->SetWindowText(lpszText ? lpszText : _T(""));
        pFloatingFrame->DelayRecalcLayout();
        pFloatingFrame->SendMessage(WM_NCPAINT);
    }
    if (!IsWindowVisible())
        return;
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar());
    if (!pTabbed || pTabbed == this || !DYNAMIC_DOWNCAST(CVzDockDynTabBar, GetParent())) {
        RefreshNcArea();
        return;
    }
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    if (pTabWnd && pTabWnd->m_hWnd && pTabWnd->IsWindowVisible())
        pTabWnd->Invalidate(TRUE);
    if (CFrameWnd* pFrame = pTabbed->GetParentFrame()) {
        pFrame->DelayRecalcLayout();
        pFrame->PostMessage(WM_NULL);
    }
    if (pTabWnd && pTabWnd->m_hWnd && pTabWnd->GetBarAt(pTabWnd->GetSelectedIndex()) == this)
        pTabbed->SetWindowText(lpszText ? lpszText : _T(""));
    pTabbed->RefreshNcArea();
}

void CVzControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nFlashTimerId)
        OnFlashCaptionTimer();
    else
        CControlBar::OnTimer(nIDEvent);
}

// ---- System changes ----

void CVzControlBar::OnSysColorChange()
{
    CControlBar::OnSysColorChange();
    RequestFrameRecalc();
}

void CVzControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CControlBar::OnSettingChange(uFlags, lpszSection);
    g_PaintManagerHolder.OnSettingChange(this, uFlags, lpszSection);
    g_CmdManager.OnSettingChange(g_PaintManagerHolder.GetPaintManager(), this, uFlags, lpszSection);
    RequestFrameRecalc();
}
