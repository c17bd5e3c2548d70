// CVzControlBar's programmatic docking: the frame-level set-up with the toolkit's outer dock bars,
// floating a bar in a floating frame, docking it at a frame side in a circle of dock bars, the
// double-click toggle, a row of its own and the tool-bar rectangle record's place in the row order.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "toolkit/bars/controlbar/VzBarBeingFloated.h"
#include "toolkit/bars/controlbar/VzDockBarAlignmentMap.h"
#include "toolkit/bars/controlbar/VzToolBarRectRecord.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

bool CVzControlBar::stat_FrameEnableDocking(CFrameWnd* pFrame, DWORD dwDockStyle, bool bToolkitFloatingFrames)
{
    if (!pFrame || !pFrame->m_hWnd || !pFrame->EnableDocking(dwDockStyle))
        return false;
    if (bToolkitFloatingFrames)
        pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CVzMiniDockFrameWnd);
    for (const DockBarAlignment& side : DockBarAlignmentMap) {
        if ((side.dwAlignment & dwDockStyle & CBRS_ALIGN_ANY) == 0)
            continue;
        CControlBar* pOld = pFrame->GetControlBar(side.nDockBarId);
        if (pOld && pOld->IsKindOf(RUNTIME_CLASS(CVzDockBar)))
            continue;
        if (pOld) {
            pFrame->RemoveControlBar(pOld);
            pOld->m_pDockSite = nullptr;
            if (pOld->m_bAutoDelete)
                pOld->DestroyWindow();
            else
                delete pOld;
        }
        auto* pDockBar = new CVzDockOuterBar;
        pDockBar->m_bAutoDelete = TRUE;
        if (!pDockBar->Create(pFrame, CVzDockBar::kCircleWindowStyle | side.dwAlignment, side.nDockBarId)) {
            if (pDockBar->m_hWnd)
                pDockBar->DestroyWindow();
            else
                delete pDockBar;
            return false;
        }
    }
    // Toolkit bars float in the toolkit's frames (CreateFloatingFrame) with or without the flag; the flag
    // gives the framework's floating of other bars the same frames.
    return true;
}

CVzMiniDockFrameWnd* CVzControlBar::CreateFloatingFrame(DWORD dwStyle)
{
    auto* pFrame = new CVzMiniDockFrameWnd;
    if (!m_pDockSite || !pFrame->Create(m_pDockSite, dwStyle)) {
        if (pFrame->m_hWnd)
            pFrame->DestroyWindow();
        else
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

// ---- Floating ----

namespace {
CVzControlBar* g_pBarBeingFloated = nullptr;
} // namespace

CVzBarBeingFloated::CVzBarBeingFloated(CVzControlBar* pBar) : m_pSaved(g_pBarBeingFloated)
{
    g_pBarBeingFloated = pBar;
}

CVzBarBeingFloated::~CVzBarBeingFloated()
{
    g_pBarBeingFloated = m_pSaved;
}

CVzControlBar* CVzControlBar::stat_GetBarBeingFloated()
{
    return g_pBarBeingFloated;
}

void CVzControlBar::FloatControlBar(int x, int y, DWORD dwStyle)
{
    if (!m_hWnd || !m_pDockSite)
        return;
    // A container nested in another container floats as the outermost one, with everything in it. A tab
    // group is what the user drags out by its caption: it floats alone, leaving the bars around it docked.
    if (IsKindOf(RUNTIME_CLASS(CVzDynControlBar)) && !IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar))) {
        CVzControlBar* pOutermost = this;
        while (CVzControlBar* pOuter = pOutermost->GetParentDynBar())
            pOutermost = pOuter;
        if (pOutermost != this) {
            pOutermost->FloatControlBar(x, y, dwStyle);
            return;
        }
    }
    const CVzBarBeingFloated beingFloated(this);
    CDockBar* pOldDockBar = m_pDockBar;
    if (pOldDockBar && pOldDockBar->m_bFloating && pOldDockBar->GetDockedCount() == 1) {
        // Alone in a floating frame already: the frame only moves, and is told where.
        CFrameWnd* pFloatingFrame = pOldDockBar->GetParentFrame();
        CRect rcFrame;
        pFloatingFrame->GetWindowRect(rcFrame);
        rcFrame.OffsetRect(x - rcFrame.left, y - rcFrame.top);
        pFloatingFrame->SendMessage(CVzPopupMenuWnd::g_nMsgCustomFloatPos, WPARAM(pFloatingFrame->m_hWnd),
                                    LPARAM(&rcFrame));
        pFloatingFrame->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_ptFloatPos = CPoint(x, y);
        return;
    }
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        dwStyle |= CBRS_SIZE_DYNAMIC;
        if (dwStyle & CBRS_ORIENT_VERT)
            dwStyle = (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    CVzMiniDockFrameWnd* pFloatingFrame = CreateFloatingFrame(dwStyle);
    if (!pFloatingFrame)
        return;
    // A tabbed bar leaves its container's strip.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar()); pTabbed && pTabbed != this)
        pTabbed->RemoveBarTab(this);
    if (!m_pDockContext)
        EnableDocking(CBRS_ALIGN_ANY);
    // By handle: a floating frame and a nested container go with the last bar leaving them.
    const HWND hWndOldDockBar = pOldDockBar ? pOldDockBar->m_hWnd : nullptr;
    CFrameWnd* pOldFrame = GetParentFrame();
    const HWND hWndOldFrame = pOldFrame ? pOldFrame->m_hWnd : nullptr;
    const bool bOldFrameFloats = pOldFrame && pOldFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
    const bool bWasVisible = (GetStyle() & WS_VISIBLE) != 0;
    pFloatingFrame->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!pFloatingFrame->GetOwner())
        pFloatingFrame->SetOwner(m_pDockSite);
    m_nTrackingModes |= kTrackInternalSizing;
    pFloatingFrame->m_wndDockBar.DockControlBar(this);
    m_nTrackingModes &= ~kTrackInternalSizing;
    pFloatingFrame->RecalcLayout();
    if (bWasVisible) {
        pFloatingFrame->ShowWindow(SW_SHOWNA);
        pFloatingFrame->UpdateWindow();
    }
    m_ptFloatPos = CPoint(x, y);
    if (m_pDockContext) {
        m_pDockContext->m_ptMRUFloatPos = m_ptFloatPos;
        m_pDockContext->m_dwMRUFloatStyle = dwStyle & CBRS_ALIGN_ANY;
    }
    // The place the bar left: its dock bar's containers tidied, its floating frame re-laid out (a frame
    // at idle time), the frame's placeholders and circles tidied.
    if (auto* pOldVzDockBar = DYNAMIC_DOWNCAST(CVzDockBar, CWnd::FromHandlePermanent(hWndOldDockBar)))
        pOldVzDockBar->OptimizeWithFloatingFrameHeld();
    if (CWnd* pOld = CWnd::FromHandlePermanent(hWndOldFrame); pOld && pOld == pOldFrame) {
        if (bOldFrameFloats)
            pOldFrame->RecalcLayout();
        else
            pOldFrame->DelayRecalcLayout();
    }
    if (!IsFixedDockStyle()) {
        CVzDockBar::stat_RemovePlaceHolderInFrame(m_pDockSite, this);
        CVzDockBar::stat_OptimizeCircles(m_pDockSite);
    }
    m_pDockSite->RecalcLayout();
    FitChildWindow();
    stat_UpdateOleCtlContainerFlags(m_pDockSite);
}

void CVzControlBar::ToggleDockState()
{
    if (IsFixedDockStyle()) {
        if (!m_pDockContext)
            return;
        m_pDockContext->ToggleDocking();
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->DelayRecalcLayout();
        RefreshNcArea();
        return;
    }
    // A floating resizable bar docks again by dragging, not by a double click.
    CFrameWnd* pFrame = GetParentFrame();
    if (GetDockBarCtrlId() == kDockBarFloat || (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))))
        return;
    FloatAtLastPosition(CBRS_ALIGN_TOP);
}

// ---- Docking in circles ----

bool CVzControlBar::DockControlBarInCircle(UINT nDockBarID, int nCircle, CFrameWnd* pFrame, bool bRecalc)
{
    if (!pFrame)
        pFrame = m_pDockSite;
    const DWORD dwAlignment = LookupDockBarAlignment(nDockBarID);
    if (!m_hWnd || !pFrame || !pFrame->m_hWnd || dwAlignment == 0 || nCircle < 0)
        return false;
    // Missing circles are made on the way in; a frame without the toolkit's dock bars has none to make.
    CVzDockBar* pDockBar = CVzDockBar::stat_FindDockBar(pFrame, nCircle, nDockBarID, true);
    if (!pDockBar)
        return false;
    if (!m_pDockContext)
        EnableDocking(CBRS_ALIGN_ANY);
    const CVzBarBeingFloated beingDocked(this);
    pDockBar->DockControlBarAtEdge(this, false);
    if (bRecalc)
        pFrame->RecalcLayout();
    else
        pFrame->DelayRecalcLayout();
    stat_UpdateOleCtlContainerFlags(pFrame);
    return true;
}

bool CVzControlBar::DockControlBarInnerOuter(UINT nDockBarID, bool bInner, CFrameWnd* pFrame, bool bRecalc)
{
    if (!pFrame)
        pFrame = m_pDockSite;
    if (!m_hWnd || !pFrame || LookupDockBarAlignment(nDockBarID) == 0 ||
        !CVzDockBar::stat_FindDockBar(pFrame, 0, nDockBarID, false))
        return false;
    const CVzBarBeingFloated beingDocked(this);
    if (CFrameWnd* pFloatingFrame = GetParentFrame())
        if (pFloatingFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
            pFloatingFrame->ShowWindow(SW_HIDE);
    if (!CVzDockBar::stat_InsertCircle(pFrame, 1))
        return false;
    const int nCircle = bInner ? CVzDockBar::stat_CreateInnerCircle(pFrame) : 1;
    return nCircle >= 0 && DockControlBarInCircle(nDockBarID, nCircle, pFrame, bRecalc);
}

void CVzControlBar::PlaceOnOwnRow()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (!m_pDockBar || !pFrame)
        return;
    pFrame->RecalcLayout();
    CDockBar& dockBar = *m_pDockBar;
    const int nPos = dockBar.FindBar(this);
    if (nPos <= 0)
        return;
    if (nPos + 1 < dockBar.m_arrBars.GetSize() && dockBar.m_arrBars[nPos + 1])
        dockBar.m_arrBars.InsertAt(nPos + 1, static_cast<void*>(nullptr));
    if (dockBar.m_arrBars[nPos - 1]) {
        dockBar.m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
        (IsDockedHorizontally() ? m_sizeDockedH.cx : m_sizeDockedV.cy) = kWholeRowLength;
        pFrame->RecalcLayout();
    }
}

void CVzControlBar::ApplyToolBarRectRecord()
{
    CVzDockBar* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar);
    if (!GetToolBarRectRecord() || !pDockBar)
        return;
    pDockBar->BringBarToRowFront(this);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->DelayRecalcLayout();
}

void CVzControlBar::ResetToolBarRectRecord()
{
    if (VzToolBarRectRecord* pRecord = GetToolBarRectRecord())
        *pRecord = VzToolBarRectRecord();
}

bool CVzControlBar::IsInPrintPreview() const
{
    if (!m_pDockSite || IsInFixedMode())
        return false;
    return stat_IsPrintPreviewMode(GetDockingFrame());
}
