// CVzDynControlBar, in sections: construction and the inner dock bar; sizes and layout; the queries
// and notifications it answers together with its inner bars.
#include "toolkit/bars/docking/VzDynControlBar.h"

#include <algorithm>

#include "toolkit/bars/docking/VzDockDynBar.h"

// Implements a docking container that holds other bars in an inner dock bar and acts as one bar
// towards its frame. The inner dock bar is made while the container handles WM_CREATE, and
// everything that needs it checks for its window first. Layout calls pass down through it, while
// minimum extents and permissions are gathered upward from the bars inside. Because those calls
// are virtual, a container nested in another answers for its own bars in turn. Shows are queued on
// the inner bars first and then settled by one frame layout.
IMPLEMENT_DYNCREATE(CVzDynControlBar, CVzControlBar)

namespace {
// WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN with the top alignment and every border:
// the inner dock bar's orientation follows its control id, the container's.
constexpr DWORD kInnerDockBarStyle = 0x56000000 | CBRS_ALIGN_TOP | CBRS_BORDER_ANY;
} // namespace

// ---- Construction and the inner dock bar ----

CVzDynControlBar::CVzDynControlBar()
{
    // The object is deleted along with its window, so containers must be allocated with new.
    m_bAutoDelete = TRUE;
    // Containers never list themselves in the bars context menu.
    m_nBarOptions &= ~kOptInBarsMenu;
}

// Called during WM_CREATE, not from the constructor, so a derived class's override takes effect.
// It must return a heap object that has no window yet: CreateInner creates the window, and deletes
// the object if none came into being.
CVzDockDynBar* CVzDynControlBar::CreateInnerDockBar()
{
    return new CVzDockDynBar(0);
}

LRESULT CVzDynControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg != WM_CREATE)
        return CVzControlBar::WindowProc(nMsg, wParam, lParam);
    // The base class goes first because CreateInner needs the finished container window for its
    // control id and as the new parent. A result of -1 from either step makes the window's
    // creation fail.
    if (CVzControlBar::WindowProc(nMsg, wParam, lParam) == -1)
        return -1;
    return CreateInner();
}

int CVzDynControlBar::CreateInner()
{
    m_pInnerDockBar = CreateInnerDockBar();
    if (!m_pInnerDockBar)
        return -1;
    if (!m_pInnerDockBar->Create(GetParent(), kInnerDockBarStyle, UINT(GetDlgCtrlID()))) {
        if (m_pInnerDockBar->m_hWnd)
            m_pInnerDockBar->DestroyWindow();
        else
            delete m_pInnerDockBar;
        // Cleared so that later calls, which test this pointer, treat the container as having no
        // inner bars.
        m_pInnerDockBar = nullptr;
        return -1;
    }
    // Creation under the container's parent can register the inner bar with a frame. It is taken
    // off that list before the move, otherwise the frame would go on handling it as a bar of its
    // own.
    if (m_pInnerDockBar->m_pDockSite)
        m_pInnerDockBar->m_pDockSite->RemoveControlBar(m_pInnerDockBar);
    m_pInnerDockBar->SetParent(this);
    EnableToolTips();
    return 0;
}

// Appends to the array without emptying it, so callers pass a fresh one. Bars that are not
// CVzControlBar are left out, and without an inner window nothing is added.
void CVzDynControlBar::CollectInnerBars(CArray<CVzControlBar*, CVzControlBar*>& arrBars) const
{
    if (!m_pInnerDockBar || !m_pInnerDockBar->m_hWnd)
        return;
    CArray<CControlBar*, CControlBar*> arrAll;
    m_pInnerDockBar->CollectBars(arrAll);
    for (INT_PTR i = 0; i < arrAll.GetSize(); ++i)
        if (auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, arrAll[i]))
            arrBars.Add(pBar);
}

// ---- Sizes and layout ----

void CVzDynControlBar::CalcInnerMinSize(CSize& size)
{
    size = CSize(0, 0);
    if (!m_pInnerDockBar || !m_pInnerDockBar->m_hWnd)
        return;
    CVzDockDynBar::VisibleLayout_t layout;
    m_pInnerDockBar->BuildVisibleLayout(layout);
    size.cx = m_pInnerDockBar->IsHorzInner() ? layout.m_nSumMinThickness : layout.m_nMaxMinLength;
    size.cy = layout.m_nMaxMinLength;
}

CSize CVzDynControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    const CSize size = CVzControlBar::CalcDynamicLayout(nLength, dwMode);
    // A mere layout query must end here: the steps below apply pending shows and may hide the
    // container.
    if (!m_pDockBar || m_pDockBar->m_bLayoutQuery || !m_pInnerDockBar || !m_pInnerDockBar->m_hWnd)
        return size;
    // Pending shows are applied before the visible bars are counted, otherwise a container whose
    // only bar is just being shown would count 0 and hide itself.
    if (m_pInnerDockBar->ApplyDelayedShows()) {
        m_pInnerDockBar->MarkResized();
        m_pInnerDockBar->OnDynamicLayoutUpdate();
    }
    CVzDockDynBar::VisibleLayout_t layout;
    m_pInnerDockBar->BuildVisibleLayout(layout);
    if (layout.m_nVisibleBars == 0) {
        // Hidden at once; the frame's layout asked for inside its own layout is the running one.
        if (m_pDockSite)
            m_pDockSite->ShowControlBar(this, FALSE, FALSE);
        return CSize(0, 0);
    }
    if (IsFloating() && !m_pInnerDockBar->m_bLocked)
        m_pInnerDockBar->OnDynamicLayoutUpdate();
    return size;
}

bool CVzDynControlBar::IsBarWithGripper(bool* pbGripperAtTop, bool* pbTextOnGripper) const
{
    if (pbGripperAtTop)
        *pbGripperAtTop = false;
    if (pbTextOnGripper)
        *pbTextOnGripper = false;
    return false;
}

// Shows or hides the inner bars, then the container, all delayed, so that a single RecalcLayout at
// the end covers them; with bDelay that layout is left to the caller.
void CVzDynControlBar::ShowBarByFrame(bool bShow, bool bDelay, bool)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (m_pInnerDockBar && m_pInnerDockBar->m_hWnd) {
        CArray<CControlBar*, CControlBar*> arrBars;
        m_pInnerDockBar->CollectBars(arrBars);
        for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
            if (auto* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, arrBars[i]))
                pVzBar->ShowBarByFrame(bShow, true);
            else if (pFrame)
                pFrame->ShowControlBar(arrBars[i], bShow, TRUE);
        }
    }
    // The order matters. A nested container has just set its own flag in the loop above; this call
    // clears the flags of the whole tree, and the next line sets the outermost one again, leaving
    // one pending reset instead of one per level.
    SetLayoutResetPending(false);
    m_bLayoutResetPending = true;
    CVzControlBar::ShowBarByFrame(bShow, true);
    if (!bDelay)
        if (CFrameWnd* pParentFrame = GetParentFrame())
            pParentFrame->RecalcLayout();
}

// The largest minimum among the inner bars, not their sum: 80 and 120 give 120. With no inner bars
// it is 0.
int CVzDynControlBar::GetMinExtentHorz() const
{
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    int nMax = 0;
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        nMax = std::max(nMax, arrBars[i]->GetMinExtentHorz());
    return nMax;
}

int CVzDynControlBar::GetMinExtentVert() const
{
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    int nMax = 0;
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        nMax = std::max(nMax, arrBars[i]->GetMinExtentVert());
    return nMax;
}

CSize CVzDynControlBar::GetDefaultFloatingSize() const
{
    CSize size;
    // The cast is needed only because CalcInnerMinSize is a non-const virtual; the version here
    // changes nothing but the size passed in.
    const_cast<CVzDynControlBar*>(this)->CalcInnerMinSize(size);
    return size;
}

void CVzDynControlBar::FitChildWindow(int cx, int cy, bool bRepaint)
{
    if (!m_pInnerDockBar || !m_pInnerDockBar->m_hWnd)
        return;
    CRect rcTarget(0, 0, cx, cy);
    // One negative argument, as in the defaults, is enough to replace both with the whole client
    // area.
    if (cx < 0 || cy < 0)
        GetClientRect(rcTarget);
    CRect rcInner;
    m_pInnerDockBar->GetWindowRect(rcInner);
    // Brought into the container's client coordinates, those of rcTarget, so that the two can be
    // compared.
    ScreenToClient(rcInner);
    if (rcInner != rcTarget) {
        // Its WM_SIZE distributes the space.
        m_pInnerDockBar->MoveWindow(rcTarget, bRepaint);
    } else if (bRepaint) {
        // With the rectangle unchanged no WM_SIZE would come, so the space is distributed by hand.
        // An empty layout or a target without area is skipped.
        CVzDockDynBar::VisibleLayout_t layout;
        m_pInnerDockBar->BuildVisibleLayout(layout);
        m_pInnerDockBar->MarkResized();
        if (!layout.IsEmpty() && rcTarget.Width() > 0 && rcTarget.Height() > 0)
            m_pInnerDockBar->DistributeLayout(layout, rcTarget.Size());
    }
    m_pInnerDockBar->OnDynamicLayoutUpdate();
}

// ---- Queries and notifications with the inner bars ----

bool CVzDynControlBar::AllInnerBars(bool (CVzControlBar::*pfnQuery)() const) const
{
    // The call through the member pointer is still virtual, so each bar's override answers. The
    // first refusal ends the loop, and an empty container yields true, leaving the decision to the
    // base class check in the callers.
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (!(arrBars[i]->*pfnQuery)())
            return false;
    return true;
}

bool CVzDynControlBar::IsRowResizingAllowed() const
{
    return AllInnerBars(&CVzControlBar::IsRowResizingAllowed) && CVzControlBar::IsRowResizingAllowed();
}

bool CVzDynControlBar::IsInRowResizingAllowed() const
{
    return AllInnerBars(&CVzControlBar::IsInRowResizingAllowed) && CVzControlBar::IsInRowResizingAllowed();
}

bool CVzDynControlBar::IsDragAllowed() const
{
    return AllInnerBars(&CVzControlBar::IsDragAllowed) && CVzControlBar::IsDragAllowed();
}

bool CVzDynControlBar::CanBeMovedByUser() const
{
    return AllInnerBars(&CVzControlBar::CanBeMovedByUser) && CVzControlBar::CanBeMovedByUser();
}

bool CVzDynControlBar::CanShowOptionsMenu() const
{
    return AllInnerBars(&CVzControlBar::CanShowOptionsMenu) && CVzControlBar::CanShowOptionsMenu();
}

bool CVzDynControlBar::CanBeClosedByUser() const
{
    return AllInnerBars(&CVzControlBar::CanBeClosedByUser) && CVzControlBar::CanBeClosedByUser();
}

bool CVzDynControlBar::CanBeAutoHiddenByUser() const
{
    return AllInnerBars(&CVzControlBar::CanBeAutoHiddenByUser) && CVzControlBar::CanBeAutoHiddenByUser();
}

bool CVzDynControlBar::CanDockTo(CVzControlBar* pOther) const
{
    // The container's own refusal comes first and spares asking the bars; after that a single
    // inner bar can still veto the docking.
    if (!CVzControlBar::CanDockTo(pOther))
        return false;
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (!arrBars[i]->CanDockTo(pOther))
            return false;
    return true;
}

void CVzDynControlBar::OnBarChangeNotify(CVzControlBar* pBar, int nCode, bool bBegin, bool bEnd)
{
    // Inner bars hear of the change before the container does, with pBar passed on unchanged.
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        arrBars[i]->OnBarChangeNotify(pBar, nCode, bBegin, bEnd);
    CVzControlBar::OnBarChangeNotify(pBar, nCode, bBegin, bEnd);
}

void CVzDynControlBar::OnFrameBarCheckUpdate(bool bCheck)
{
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        arrBars[i]->OnFrameBarCheckUpdate(bCheck);
}

bool CVzDynControlBar::IsLayoutResetPending() const
{
    // One pending flag anywhere in the tree is enough, whereas SetLayoutResetPending writes the
    // same value to every level.
    if (m_bLayoutResetPending)
        return true;
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        if (arrBars[i]->IsLayoutResetPending())
            return true;
    return false;
}

void CVzDynControlBar::SetLayoutResetPending(bool bPending)
{
    m_bLayoutResetPending = bPending;
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CollectInnerBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        arrBars[i]->SetLayoutResetPending(bPending);
}
