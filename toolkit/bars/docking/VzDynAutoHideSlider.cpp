// CVzDynAutoHideSlider, in sections: the window class and creation; the bar and strip shown; sliding
// out and back; the non-client geometry and painting; the mouse on the caption, its buttons and the
// inner edge; closing when the cursor stays away; the other messages.
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"

#include <algorithm>

#include "framework/include/AfxWindowsX.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/controlbar/VzBarWindowClass.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzNcAreaButtonTip.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

IMPLEMENT_DYNCREATE(CVzDynAutoHideSlider, CWnd)

LPCTSTR const CVzDynAutoHideSlider::kWindowClassName = _T("VaraZER-AutohideSlider");
// The slide reads the time and waits through these two pointers, so both have to be replaced
// together if it is to run on another clock.
CVzDynAutoHideSlider::ClockProc CVzDynAutoHideSlider::g_pfnClock = ::GetTickCount;
CVzDynAutoHideSlider::WaitProc CVzDynAutoHideSlider::g_pfnWait = ::Sleep;

namespace {
// The edges are the control ids of the dock bars. A strip carries the id of its edge too, which is
// how GetEdge finds the side.
constexpr UINT kEdgeTop = CVzControlBar::kDockBarTop, kEdgeBottom = CVzControlBar::kDockBarBottom,
               kEdgeLeft = CVzControlBar::kDockBarLeft, kEdgeRight = CVzControlBar::kDockBarRight;
constexpr DWORD kRightToLeftExStyles = WS_EX_LAYOUTRTL | WS_EX_RTLREADING;
// RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME.
constexpr UINT kRedrawNow = 0xB85;
// The content shown: no size, move, z-order or activation change, frame changed, shown.
constexpr UINT kShowContent = 0x273;
// The slider hidden without a move.
constexpr UINT kHideSlider = 0x283;
// The width of the band along the inner side that resizes the slider.
constexpr int kResizeBand = 5;
// Theme colours of the slider: the face, and the 3-D frame along the inner side.
constexpr int kFaceColor = COLOR_3DFACE, kLightColor = COLOR_3DHIGHLIGHT, kShadowColor = COLOR_3DSHADOW,
              kLighterColor = COLOR_3DLIGHT, kDarkColor = COLOR_3DDKSHADOW;

// Falls back to the system colour when there is no paint manager, so painting works without one.
COLORREF ThemeColor(int nIndex, CObject* pSource)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? pPM->ColorByIndex(nIndex, pSource) : ::GetSysColor(nIndex);
}

// The bar's caption shows neither active nor a hovered button once the slider takes or gives it back.
void ClearActiveAndHover(CVzControlBar& bar)
{
    bar.m_nNcButtonStates &= ~CVzControlBar::kNcActive;
    // The point (-1, -1) lies outside the window, so no button can find itself under the cursor.
    for (INT_PTR i = 0; i < bar.m_arrNcButtons.GetSize(); ++i)
        bar.m_arrNcButtons[i]->OnNcAreaHitTest(CPoint(-1, -1));
}

bool IsVerticalEdge(UINT nEdge)
{
    return nEdge == kEdgeLeft || nEdge == kEdgeRight;
}

// A right-to-left frame lays its left edge's bars out at the right of its (mirrored) client area and
// its right edge's at the left: in its client coordinates the two edges exchange their roles.
bool IsMirrored(const CWnd* pFrame)
{
    return pFrame && (pFrame->GetExStyle() & WS_EX_LAYOUTRTL);
}

// Exchanges left and right when mirrored and leaves top and bottom alone: kEdgeLeft becomes
// kEdgeRight, kEdgeTop stays kEdgeTop. Applied twice it gives back the edge it started from.
UINT EdgeInClient(UINT nEdge, bool bMirrored)
{
    if (!bMirrored)
        return nEdge;
    return nEdge == kEdgeLeft ? kEdgeRight : nEdge == kEdgeRight ? kEdgeLeft : nEdge;
}
} // namespace

// ---- Window class and creation ----

bool CVzDynAutoHideSlider::stat_RegisterWindowClass()
{
    static bool s_bRegistered = false;
    // CS_DBLCLKS matters because the caption is hit-tested as client area: without the style a
    // double click there would arrive as two single presses.
    return VzBarWindowClass::Register(kWindowClassName, CS_GLOBALCLASS | CS_DBLCLKS, s_bRegistered);
}

BOOL CVzDynAutoHideSlider::PreCreateWindow(CREATESTRUCT& cs)
{
    // Create registers the class as well; doing it here covers a window made in another way, for
    // instance through dynamic creation.
    if (!stat_RegisterWindowClass())
        return FALSE;
    cs.lpszClass = kWindowClassName;
    return CWnd::PreCreateWindow(cs);
}

// The window starts empty and without WS_VISIBLE; SlideWindow gives it a size and shows it. A
// tooltip control that cannot be created does not make the creation fail.
bool CVzDynAutoHideSlider::Create(CFrameWnd* pFrame)
{
    if (!pFrame || !pFrame->m_hWnd || !stat_RegisterWindowClass())
        return false;
    // Without WS_CLIPCHILDREN the frame would paint its own client area over the slider.
    if (!(pFrame->GetStyle() & WS_CLIPCHILDREN))
        pFrame->ModifyStyle(0, WS_CLIPCHILDREN, 0);
    if (!CWnd::Create(kWindowClassName, _T(""), WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pFrame, kSliderId))
        return false;
    // A child inherits the mirrored layout of a right-to-left parent. The slider drops it, so that
    // its own coordinates run left to right and its insets and content can go by the sides seen on
    // the screen. Just its place in the frame has to allow for mirroring.
    if (GetExStyle() & kRightToLeftExStyles)
        ModifyStyleEx(kRightToLeftExStyles, 0, SWP_FRAMECHANGED);
    EnableToolTips();
    if (m_wndToolTip.Create(this))
        m_wndToolTip.Activate(TRUE);
    return true;
}

// Decides which of two tip mechanisms is used: with a tip window UpdateNcHover shows the tips, and
// without one OnToolHitTest and m_wndToolTip do.
CVzPopupMenuTipWnd* CVzDynAutoHideSlider::GetTipWindow() const
{
    CVzControlBar* pBar = GetBar();
    return pBar ? pBar->GetBarTipWindow() : nullptr;
}

// ---- The bar and strip shown ----

CVzControlBar* CVzDynAutoHideSlider::GetBar() const
{
    // The bar and the strip are kept as window handles, not pointers, so one destroyed while it is
    // shown comes back as null here instead of as a dangling pointer. Callers have to expect null
    // even while the slider is shown.
    return ::IsWindow(m_hWndBar) ? DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(m_hWndBar)) : nullptr;
}

CVzDynAutoHideArea* CVzDynAutoHideSlider::GetArea() const
{
    return ::IsWindow(m_hWndArea) ? DYNAMIC_DOWNCAST(CVzDynAutoHideArea, CWnd::FromHandlePermanent(m_hWndArea))
                                  : nullptr;
}

UINT CVzDynAutoHideSlider::GetEdge() const
{
    CVzDynAutoHideArea* pArea = GetArea();
    // This is the side on the screen. Zero stands for no strip and matches none of the edge
    // constants, so a switch over the edge ends in its default branch.
    return pArea ? UINT(pArea->GetDlgCtrlID()) : 0;
}

UINT CVzDynAutoHideSlider::GetEdgeInFrame() const
{
    // The side in the frame's client coordinates, for rectangles passed to SetWindowPos. In a
    // right-to-left frame the strip of the left edge gives kEdgeRight here, while GetEdge still
    // says kEdgeLeft.
    return EdgeInClient(GetEdge(), IsMirrored(GetParent()));
}

CVzDynAutoHideSlider* CVzDynAutoHideSlider::stat_FindSliderShowing(const CVzControlBar* pBar)
{
    CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(pBar);
    CVzDynAutoHideSlider* pSlider = pArea ? pArea->GetSlider() : nullptr;
    // The strip's slider may be hidden or may show the bar of another tab, so the bar is compared
    // as well.
    return pSlider && pSlider->m_hWnd && pSlider->IsShown() && pSlider->GetBar() == pBar ? pSlider : nullptr;
}

// ---- Sliding out and back ----

CRect CVzDynAutoHideSlider::CalcAvailableRect(CFrameWnd* pFrame) const
{
    // Starts from the whole client area and moves each side inwards past what is docked there.
    // With a client width of 800 and a visible strip from x 0 to 22 on the left, the available
    // area starts at x 22.
    CRect rcClient;
    pFrame->GetClientRect(rcClient);
    CRect rcAvailable = rcClient;
    const bool bMirrored = IsMirrored(pFrame);
    for (UINT nEdge : {kEdgeTop, kEdgeBottom, kEdgeLeft, kEdgeRight}) {
        CVzDockBar* pDockBar = CVzDockBar::stat_FindDockBar(pFrame, 0, nEdge, false);
        if (!pDockBar)
            continue;
        CWnd* pWnd = pDockBar->GetAutoHideArea();
        // A visible strip marks the limit of its edge; the dock bar does so when there is no
        // visible strip. With both hidden the edge takes no room.
        if (!pWnd || !pWnd->m_hWnd || !pWnd->IsWindowVisible())
            pWnd = pDockBar->IsWindowVisible() ? pDockBar : nullptr;
        if (!pWnd)
            continue;
        CRect rcEdge;
        pWnd->GetWindowRect(rcEdge);
        pFrame->ScreenToClient(rcEdge);
        // Mapped into mirrored coordinates a rectangle may come out with its sides exchanged.
        rcEdge.NormalizeRect();
        switch (EdgeInClient(nEdge, bMirrored)) {
        case kEdgeTop:
            rcAvailable.top = std::max(rcAvailable.top, rcEdge.bottom);
            break;
        case kEdgeBottom:
            rcAvailable.bottom = std::min(rcAvailable.bottom, rcEdge.top);
            break;
        case kEdgeLeft:
            rcAvailable.left = std::max(rcAvailable.left, rcEdge.right);
            break;
        default:
            rcAvailable.right = std::min(rcAvailable.right, rcEdge.left);
            break;
        }
    }
    return rcAvailable;
}

// Cuts rcFull to a thickness while the side at the frame's edge stays in place. A full rectangle
// from x 22 to 222 cut to 100 runs from 22 to 122 at the left edge and from 122 to 222 at the
// right. The edge comes from the strip, so m_hWndArea has to be set before the call.
CRect CVzDynAutoHideSlider::SliderRectAt(const CRect& rcFull, int nThickness) const
{
    CRect rc = rcFull;
    switch (GetEdgeInFrame()) {
    case kEdgeTop:
        rc.bottom = rc.top + nThickness;
        break;
    case kEdgeBottom:
        rc.top = rc.bottom - nThickness;
        break;
    case kEdgeLeft:
        rc.right = rc.left + nThickness;
        break;
    default:
        rc.left = rc.right - nThickness;
        break;
    }
    return rc;
}

// Keeps the content at its full size m_sizeContent during a slide and shifts it, so it is not laid
// out anew at each step. At the left edge, a client width of 60 and a content 200 wide give x =
// -140, and the rightmost 60 pixels show. At the bottom and right edges the content stays at the
// origin.
void CVzDynAutoHideSlider::PlaceContent(const CRect& rcSlider, UINT nFlags)
{
    HWND hContent = ::GetWindow(m_hWnd, GW_CHILD);
    if (!hContent)
        return;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    CalcNcInsets(nLeft, nTop, nRight, nBottom);
    // In the thinnest steps the insets are larger than the slider, so the client size is held at
    // zero.
    const CSize sizeClient(std::max(0, rcSlider.Width() - nLeft - nRight), std::max(0, rcSlider.Height() - nTop - nBottom));
    // Against the inner side: the content seems to come out of the edge.
    CPoint pt(0, 0);
    if (GetEdge() == kEdgeTop)
        pt.y = sizeClient.cy - m_sizeContent.cy;
    else if (GetEdge() == kEdgeLeft)
        pt.x = sizeClient.cx - m_sizeContent.cx;
    ::SetWindowPos(hContent, HWND_BOTTOM, pt.x, pt.y, m_sizeContent.cx, m_sizeContent.cy, nFlags);
}

// The slide is a plain loop, so each step has to be painted at once to be seen. Then it waits for
// what is left of the step, and a step that took longer is not followed by a wait. The unsigned
// difference stays right when the tick count wraps: from 0xFFFFFFFB to 5 is 10 ms.
void CVzDynAutoHideSlider::FinishSlideStep(DWORD dwStart)
{
    RedrawWindow(nullptr, nullptr, kRedrawNow);
    CVzPaintManager::stat_PassPaintMessagesAll(true, true, true);
    const DWORD dwElapsed = g_pfnClock() - dwStart;
    if (dwElapsed < DWORD(kSlideStepMs))
        g_pfnWait(DWORD(kSlideStepMs) - dwElapsed);
}

// Moves the content window between the bar and the slider. pBar matters for showing; hiding works
// on the bar that GetBar reports. Showing another bar first hides the current one, and showing
// gives up without a message when the frame has no room or the bar is on no strip.
void CVzDynAutoHideSlider::SlideWindow(CVzControlBar* pBar, bool bShow, bool bAnimate)
{
    if (!m_hWnd)
        return;
    const bool bAnimated = bAnimate && kSlideSteps > 0 && kSlideStepMs > 0;
    if (!bShow) {
        if (!IsShown())
            return;
        // Both are fetched now because the handles behind them are cleared further down, while the
        // bar and strip are still needed after that.
        CVzControlBar* pShown = GetBar();
        CVzDynAutoHideArea* pArea = GetArea();
        if (pArea)
            pArea->SelectItem(-1, false, false);
        // Hooks and timers go before the first step, so neither can act on a slider that is
        // already closing.
        RemoveHooks();
        KillTimer(kTimerPoll);
        KillTimer(kTimerClose);
        if (bAnimated) {
            m_nState |= kStateAnimating;
            const int nFull = IsVerticalEdge(GetEdge()) ? m_rcFull.Width() : m_rcFull.Height();
            for (int k = 0; k < kSlideSteps; ++k) {
                const DWORD dwStart = g_pfnClock();
                // The thickness falls from step to step down to zero. Were kSlideSteps 4 and the
                // full thickness 200, the steps would be 120, 80, 40 and 0.
                const CRect rc = SliderRectAt(m_rcFull, ::MulDiv(nFull, kSlideSteps - 1 - k, kSlideSteps + 1));
                SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER);
                PlaceContent(rc, SWP_NOZORDER);
                FinishSlideStep(dwStart);
            }
            m_nState &= ~kStateAnimating;
        }
        if (pShown)
            ClearActiveAndHover(*pShown);
        m_nState &= ~kStateCloseTimer;
        const HWND hContent = ::GetWindow(m_hWnd, GW_CHILD);
        const HWND hFocus = ::GetFocus();
        // Has to be asked before the content returns to its bar: after SetParent a focused control
        // is no longer a child of the slider.
        const bool bFocusInside = hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
        if (hContent && pShown && ::IsWindow(pShown->m_hWnd)) {
            ::SetParent(hContent, pShown->m_hWnd);
            CVzControlBar::stat_UpdateOleCtlContainerFlags(CVzControlBar::stat_GetDockingFrame(pShown));
            // The content takes the bar's own client size, since the slider may have shown it at
            // another one.
            CRect rcClient;
            pShown->GetClientRect(rcClient);
            ::SetWindowPos(hContent, HWND_BOTTOM, 0, 0, rcClient.Width(), rcClient.Height(),
                           SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        }
        SetWindowPos(nullptr, 0, 0, 0, 0, kHideSlider);
        if (pArea)
            pArea->SelectItem(-1, false, false);
        m_nState &= ~(kStateShown | kStateFocusInside | kStateCloseTimer);
        // From here GetBar and GetArea return null, and the slider's geometry and painting treat
        // it as empty. The content has been handed back by now, and the code below goes on with
        // the local pShown.
        m_hWndArea = m_hWndBar = nullptr;
        m_nResizeCode = HTCLIENT;
        // The buttons belong to the bar, so no pointer to one may stay behind once the bar is no
        // longer shown.
        m_pHoveredButton = m_pPressedButton = m_pTipButton = nullptr;
        m_rcAvailable.SetRectEmpty();
        if (pShown && ::IsWindow(pShown->m_hWnd))
            pShown->RefreshNcArea();
        // The focused control has left the slider with the content, so the frame takes the focus
        // if the focus query allows it.
        if (bFocusInside)
            if (CFrameWnd* pFrame = GetParentFrame(); pFrame && CVzControlBar::QueryFocusChangingEnabled(pFrame, pFrame))
                pFrame->SetFocus();
        return;
    }

    if (!pBar || !::IsWindow(pBar->m_hWnd))
        return;
    // Menus and tips are closed even when the bar turns out to be shown already.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CancelToolTips();
    if (IsShown() && GetBar() == pBar)
        return;
    // There is one window, one pair of handles and one content at a time, so the old bar must be
    // completely put back before the new one is set up.
    if (IsShown())
        SlideWindow(GetBar(), false, bAnimated);
    int nIndex = -1;
    CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(pBar, &nIndex);
    CFrameWnd* pFrame = GetParentFrame();
    if (!pArea || !pFrame)
        return;
    const CRect rcAvailable = CalcAvailableRect(pFrame);
    CRect rcClient;
    pFrame->GetClientRect(rcClient);
    CRect rcPlaced;
    // When docked bars leave no room, the available rectangle can have its left beyond its right,
    // say 500 and 300. The intersection is then empty and fails the size test below.
    rcPlaced.IntersectRect(rcAvailable, rcClient);
    if (rcPlaced.Width() < kMinExtent || rcPlaced.Height() < kMinExtent)
        return;
    // The remembered docked size, from the container for a bar in a nested one.
    CVzControlBar* pSizeBar = pBar;
    // A bar inside a nested dock bar takes its docked size from the container around that dock
    // bar.
    if (DYNAMIC_DOWNCAST(CVzDockDynBar, pBar->m_pDockBar))
        if (auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, pBar->m_pDockBar->GetParent()))
            pSizeBar = pContainer;
    const UINT nEdge = UINT(pArea->GetDlgCtrlID());
    const bool bVertical = IsVerticalEdge(nEdge);
    const CSize sizeDocked = bVertical ? pSizeBar->m_sizeDockedV : pSizeBar->m_sizeDockedH;
    // The docked size is raised to kMinExtent and then cut to the placed area: a docked width of
    // 300 in an area 250 wide gives 250, and a width of 0 gives kMinExtent.
    int nWidth = std::min<int>(rcPlaced.Width(), std::max<int>(sizeDocked.cx, kMinExtent));
    int nHeight = std::min<int>(rcPlaced.Height(), std::max<int>(sizeDocked.cy, kMinExtent));
    if (nWidth < kMinExtent || nHeight < kMinExtent)
        return;
    // A remembered extent from a larger frame is kept, but the slider never leaves the placed area.
    if (bVertical && pBar->GetAutoHideExtentHorz() >= 0)
        nWidth = std::min(pBar->GetAutoHideExtentHorz(), rcPlaced.Width());
    // A negative extent means that none is remembered, and the docked size stands. An extent
    // stored by ResizeTo replaces it: 700 in an area 500 high opens at 500.
    if (!bVertical && pBar->GetAutoHideExtentVert() >= 0)
        nHeight = std::min(pBar->GetAutoHideExtentVert(), rcPlaced.Height());
    // The state and both handles come before any geometry: SliderRectAt and CalcNcInsets find the
    // edge and the caption through GetArea and GetBar.
    m_nState |= kStateShown;
    m_hWndBar = pBar->m_hWnd;
    m_hWndArea = pArea->m_hWnd;
    // Kept for ResizeTo, which limits the drag to this area.
    m_rcAvailable = rcAvailable;
    m_rcFull = SliderRectAt(rcPlaced, bVertical ? nWidth : nHeight);
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    CalcNcInsets(nLeft, nTop, nRight, nBottom);
    // The content gets its final size before the first step, and PlaceContent just shifts it from
    // then on.
    m_sizeContent = CSize(std::max(0, m_rcFull.Width() - nLeft - nRight), std::max(0, m_rcFull.Height() - nTop - nBottom));
    if (HWND hContent = ::GetWindow(pBar->m_hWnd, GW_CHILD)) {
        ::SetParent(hContent, m_hWnd);
        // The slider now hosts the content's controls: their accelerators pass through it.
        CVzControlBar::stat_UpdateOleCtlContainerFlags(CVzControlBar::stat_GetDockingFrame(pBar));
        ::SetWindowPos(hContent, nullptr, 0, 0, 0, 0, kShowContent);
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Until now the window had no bar and so no insets. SWP_FRAMECHANGED makes the system ask for
    // WM_NCCALCSIZE again; the first placement carries it, which is the final one when there is no
    // animation.
    bool bFirst = true;
    if (bAnimated) {
        m_nState |= kStateAnimating;
        const int nFull = bVertical ? m_rcFull.Width() : m_rcFull.Height();
        for (int k = 0; k < kSlideSteps; ++k) {
            const DWORD dwStart = g_pfnClock();
            // The thickness grows from zero and stops short of the full size. Were kSlideSteps 4
            // and the full thickness 200, the steps would be 0, 40, 80 and 120, and the placement
            // after the loop brings 200.
            const CRect rc = SliderRectAt(m_rcFull, ::MulDiv(nFull, k, kSlideSteps + 1));
            SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                         SWP_NOZORDER | SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_NOACTIVATE | (bFirst ? SWP_FRAMECHANGED : 0));
            bFirst = false;
            PlaceContent(rc, SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_NOACTIVATE);
            FinishSlideStep(dwStart);
        }
        // Cleared before the final placement, so that the WM_SIZE it causes fits the content to
        // the client area again.
        m_nState &= ~kStateAnimating;
    }
    SetWindowPos(nullptr, m_rcFull.left, m_rcFull.top, m_rcFull.Width(), m_rcFull.Height(),
                 SWP_NOZORDER | SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_NOACTIVATE | (bFirst ? SWP_FRAMECHANGED : 0));
    // The size is read back from the window because WM_NCCALCSIZE takes one more pixel beside the
    // caption than CalcNcInsets counts.
    CRect rcClientNow;
    GetClientRect(rcClientNow);
    m_sizeContent = rcClientNow.Size();
    if (HWND hContent = ::GetWindow(m_hWnd, GW_CHILD))
        ::SetWindowPos(hContent, HWND_BOTTOM, 0, 0, m_sizeContent.cx, m_sizeContent.cy,
                       SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, kRedrawNow | RDW_FRAME);
    // The hooks and the poll timer start after the last step, so they first see the slider in its
    // final place.
    InstallHooks();
    ClearActiveAndHover(*pBar);
    SetTimer(kTimerPoll, kPollMs, nullptr);
}

// ---- Non-client geometry and painting ----

void CVzDynAutoHideSlider::CalcNcInsets(int& nLeft, int& nTop, int& nRight, int& nBottom) const
{
    // Gives the widths around the client area: kBorder on each side, kInnerExtra more on the side
    // facing the frame's middle, and the caption's height or width. The sides are those of the
    // screen, so a caller working in the frame's coordinates has to exchange left and right when
    // the frame is mirrored. Without a bar or a strip the insets are zero.
    nLeft = nTop = nRight = nBottom = 0;
    CVzControlBar* pBar = GetBar();
    if (!pBar || !GetArea())
        return;
    nLeft = nTop = nRight = nBottom = kBorder;
    switch (GetEdge()) {
    case kEdgeTop:
        nBottom += kInnerExtra;
        break;
    case kEdgeBottom:
        nTop += kInnerExtra;
        break;
    case kEdgeLeft:
        nRight += kInnerExtra;
        break;
    default:
        nLeft += kInnerExtra;
        break;
    }
    bool bGripperAtTop = false;
    // bGripperAtTop is filled in by this call. For a tabbed bar it does not matter, since its
    // caption goes to the top in either case.
    if (pBar->IsBarWithGripper(&bGripperAtTop) || pBar->GetParentTabbedBar()) {
        // A tabbed bar shows its own caption in the slider: its container's caption stays behind.
        if (bGripperAtTop || pBar->GetParentTabbedBar())
            nTop += pBar->m_nGripperHeightAtTop;
        else
            nLeft += pBar->m_nGripperWidthAtLeft;
    }
}

void CVzDynAutoHideSlider::CalcNcRects(CRect* prcInner, CRect* prcBorder, CRect* prcCaption) const
{
    // The rectangles count from the window's top-left corner, the coordinates of a window DC.
    // Without a bar or a strip they come out empty, and a caller may pass null for one it does not
    // need.
    CRect rcInner(0, 0, 0, 0), rcBorder(0, 0, 0, 0), rcCaption(0, 0, 0, 0);
    CVzControlBar* pBar = GetBar();
    if (pBar && GetArea()) {
        CRect rcWindow;
        GetWindowRect(rcWindow);
        rcWindow.OffsetRect(-rcWindow.TopLeft());
        rcInner = rcWindow;
        rcInner.DeflateRect(kBorder, kBorder);
        rcBorder = rcWindow;
        // Pushes the frame rectangle out of the window on all sides; the switch then brings the
        // inner side back. At the left edge of a window 200 wide, rcBorder.right is 200, and the
        // two lines PaintNc draws on that side fall at x 199 and 198.
        rcBorder.InflateRect(kBorder, kBorder);
        switch (GetEdge()) {
        case kEdgeTop:
            rcInner.bottom -= kInnerExtra;
            rcBorder.bottom = rcWindow.bottom;
            break;
        case kEdgeBottom:
            rcInner.top += kInnerExtra;
            rcBorder.top = rcWindow.top;
            break;
        case kEdgeLeft:
            rcInner.right -= kInnerExtra;
            rcBorder.right = rcWindow.right;
            break;
        default:
            rcInner.left += kInnerExtra;
            rcBorder.left = rcWindow.left;
            break;
        }
        bool bGripperAtTop = false;
        const bool bTabbed = pBar->GetParentTabbedBar() != nullptr;
        if (pBar->IsBarWithGripper(&bGripperAtTop) || bTabbed) {
            // The caption is a strip of the inner rectangle, across its top or down its left side,
            // so it stays clear of the border and the resize side.
            rcCaption = rcInner;
            if (bGripperAtTop || bTabbed)
                rcCaption.bottom = rcCaption.top + pBar->m_nGripperHeightAtTop;
            else
                rcCaption.right = rcCaption.left + pBar->m_nGripperWidthAtLeft;
        }
    }
    if (prcInner)
        *prcInner = rcInner;
    if (prcBorder)
        *prcBorder = rcBorder;
    if (prcCaption)
        *prcCaption = rcCaption;
}

// Draws from back to front: the background, the inner side's frame, the caption with its text, and
// the buttons on top.
void CVzDynAutoHideSlider::PaintNc()
{
    CRect rcWindow, rcClient;
    GetWindowRect(rcWindow);
    GetClientRect(rcClient);
    ClientToScreen(rcClient);
    // Both rectangles are moved to the window's own coordinates. The client area is then excluded
    // from the DC, so that this painting cannot cover the content.
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    CWindowDC dcWindow(this);
    dcWindow.ExcludeClipRect(rcClient);
    CVzMemoryDC dc(&dcWindow, &rcWindow);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // The paint manager's background is used if it offers one; otherwise the face colour fills the
    // whole window.
    if (!pPM || !pPM->QueryBackgroundTransparency(this, 0) || !pPM->PaintWindowBackground(false, dc, this))
        dc.FillSolidRect(rcWindow, ThemeColor(kFaceColor, this));
    CVzControlBar* pBar = GetBar();
    if (!pBar || !GetArea())
        return;
    CRect rcBorder, rcCaption;
    CalcNcRects(nullptr, &rcBorder, &rcCaption);
    dc.Draw3dRect(rcBorder, ThemeColor(kFaceColor, this), ThemeColor(kDarkColor, this));
    rcBorder.DeflateRect(1, 1);
    dc.Draw3dRect(rcBorder, ThemeColor(kLightColor, this), ThemeColor(kShadowColor, this));
    if (rcCaption.IsRectEmpty() || !pPM)
        return;
    // The bar's caption buttons line up in the slider's caption; the bar, hidden meanwhile, measures
    // its own caption again when it shows.
    pBar->SetGripRect(rcCaption);
    // From here the button rectangles count from the slider's top-left corner. ButtonAt and the
    // tips compare the cursor in the same coordinates.
    pBar->NcButtons_Reposition();
    // A caption down the left side (a bar docked along a horizontal edge with its gripper at the left)
    // reads vertically.
    bool bGripperAtTop = false;
    const bool bVerticalText = pBar->IsBarWithGripper(&bGripperAtTop) && !bGripperAtTop &&
                               !pBar->GetParentTabbedBar() && pBar->IsDockedHorizontally();
    CRect rcText = rcCaption;
    if (bVerticalText) {
        rcText.DeflateRect(0, 2);
        rcText.OffsetRect(-2, 0);
    } else {
        rcText.DeflateRect(2, 0);
    }
    pBar->NcButtons_CalcGripperTextLocation(rcText);
    CString strText;
    pBar->GetWindowTextForCaption(CVzControlBar::kCaptionModeSlider, strText);
    const int nSaved = dc.SaveDC();
    // Keeps a long caption text inside the caption. The clip is lifted again by RestoreDC before
    // the buttons are drawn.
    dc.IntersectClipRect(rcCaption);
    CVzPaintManager::PAINTBARCAPTIONDATA caption(pBar, rcCaption, rcText, (m_nState & kStateFocusInside) != 0, false,
                                                 bVerticalText, true, strText.IsEmpty() ? nullptr : LPCWSTR(strText),
                                                 g_ResourceManager->IsRightToLeftLanguage() != 0);
    bool bHighlighted = false;
    // The flash colours apply in the highlighted phase of a flash; between these phases the
    // caption has its usual colours.
    if (pBar->IsCaptionFlashing(&bHighlighted) && bHighlighted) {
        caption.m_bCustomColors = true;
        caption.m_clrCustomText = pBar->m_clrFlashText;
        caption.m_clrCustomBackground = pBar->m_clrFlashBack;
    }
    pPM->PaintBarGripper(dc, caption);
    dc.RestoreDC(nSaved);
    for (INT_PTR i = 0; i < pBar->m_arrNcButtons.GetSize(); ++i)
        if (pBar->m_arrNcButtons[i]->OnQueryVisibility())
            pBar->m_arrNcButtons[i]->OnNcAreaDraw(dc);
}

LRESULT CVzDynAutoHideSlider::HitTest(CPoint ptScreen) const
{
    if (!IsShown() || IsAnimating())
        return HTCLIENT;
    // While the user drags, the code stays the same wherever the cursor is, so the resize cursor
    // does not change when it leaves the band.
    if (IsResizing())
        return m_nResizeCode;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // Just the side facing the frame's middle resizes. At the left edge with the window's right at
    // 222, x 217 to 221 gives HTRIGHT, which is kResizeBand pixels.
    switch (GetEdge()) {
    case kEdgeTop:
        return ptScreen.y >= rcWindow.bottom - kResizeBand ? HTBOTTOM : HTCLIENT;
    case kEdgeBottom:
        return ptScreen.y < rcWindow.top + kResizeBand ? HTTOP : HTCLIENT;
    case kEdgeLeft:
        return ptScreen.x >= rcWindow.right - kResizeBand ? HTRIGHT : HTCLIENT;
    case kEdgeRight:
        return ptScreen.x < rcWindow.left + kResizeBand ? HTLEFT : HTCLIENT;
    default:
        return HTCLIENT;
    }
}

// ptWindow counts from the window's top-left corner. Hidden buttons are passed over, and null
// means no button or no bar.
CVzBarNcAreaButton* CVzDynAutoHideSlider::ButtonAt(CPoint ptWindow) const
{
    CVzControlBar* pBar = GetBar();
    if (!pBar)
        return nullptr;
    for (INT_PTR i = 0; i < pBar->m_arrNcButtons.GetSize(); ++i) {
        CVzBarNcAreaButton* pButton = pBar->m_arrNcButtons[i];
        if (pButton->OnQueryVisibility() && pButton->GetRect().PtInRect(ptWindow))
            return pButton;
    }
    return nullptr;
}

// ---- The mouse on the caption, its buttons and the inner edge ----

void CVzDynAutoHideSlider::ResizeTo(CPoint ptScreen)
{
    CFrameWnd* pFrame = GetParentFrame();
    CVzControlBar* pBar = GetBar();
    if (!pFrame || !pBar)
        return;
    CPoint pt = ptScreen;
    pFrame->ScreenToClient(&pt);
    CRect rcLimit = m_rcAvailable;
    // The limits keep the slider at least kMinExtent thick and leave as much free before the
    // opposite side of the available area.
    rcLimit.DeflateRect(kMinExtent, kMinExtent);
    // In a very small area the limits can cross, and std::clamp needs the lower one not to exceed
    // the upper, hence the inner std::max.
    pt.x = std::clamp<LONG>(pt.x, rcLimit.left, std::max(rcLimit.left, rcLimit.right));
    pt.y = std::clamp<LONG>(pt.y, rcLimit.top, std::max(rcLimit.top, rcLimit.bottom));
    CRect rc;
    GetWindowRect(rc);
    pFrame->ScreenToClient(rc);
    rc.NormalizeRect();
    const CRect rcOld = rc;
    // The resize code names the slider's side on the screen; the frame may mirror it.
    int nSide = m_nResizeCode;
    if (IsMirrored(pFrame) && (nSide == HTLEFT || nSide == HTRIGHT))
        nSide = nSide == HTLEFT ? HTRIGHT : HTLEFT;
    switch (nSide) {
    case HTLEFT:
        rc.left = pt.x;
        break;
    case HTRIGHT:
        rc.right = pt.x;
        break;
    case HTTOP:
        rc.top = pt.y;
        break;
    default:
        rc.bottom = pt.y;
        break;
    }
    // A mouse move that changes nothing after clamping costs no repaint and stores no extent.
    if (rc == rcOld)
        return;
    // The extent is stored in the bar, so the next slide out opens at the size the user chose.
    // Exchanged sides make no difference here, as the width is the same.
    if (m_nResizeCode == HTLEFT || m_nResizeCode == HTRIGHT)
        pBar->SetAutoHideExtentHorz(rc.Width());
    else
        pBar->SetAutoHideExtentVert(rc.Height());
    // Sliding back starts from m_rcFull, so it has to follow the new size. The content follows
    // through the WM_SIZE that SetWindowPos causes.
    m_rcFull = rc;
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
    RedrawWindow(nullptr, nullptr, kRedrawNow | RDW_FRAME);
}

bool CVzDynAutoHideSlider::CanShowTips() const
{
    return IsShown() && GetBar() && !CVzToolControlBar::g_bMenuTracking && !CVzPopupMenuWnd::stat_IsTopMenuOpen() &&
           !CVzControlBar::stat_GetDraggingBar();
}

void CVzDynAutoHideSlider::UpdateNcHover()
{
    // An open menu leaves the hover as it is, so the button it came from does not change its look.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return;
    CVzControlBar* pBar = GetBar();
    CPoint ptCursor;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    CVzBarNcAreaButton* pButton = nullptr;
    if (CanShowTips() && !IsResizing() && ::GetCursorPos(&ptCursor) && rcWindow.PtInRect(ptCursor))
        pButton = ButtonAt(ptCursor - rcWindow.TopLeft());
    // The cursor is over no visible button, or tips are not allowed now: the last hovered button
    // is released, with a repaint if there was one.
    if (!pButton) {
        if (m_pHoveredButton) {
            m_pHoveredButton->ClearHoverAndPress();
            m_pHoveredButton = nullptr;
            SendMessage(WM_NCPAINT);
        }
        return;
    }
    const CPoint ptWindow = ptCursor - rcWindow.TopLeft();
    pButton->OnNcAreaHitTest(ptWindow);
    // pBar cannot be null here, as a button was found through the bar.
    if (CVzPopupMenuTipWnd* pTipWnd = GetTipWindow())
        ShowNcAreaButtonTip(*pBar, *pTipWnd, *pButton, rcWindow, ptCursor);
    // The caption is repainted when the hover passes to another button, not on each call.
    if (pButton != m_pHoveredButton) {
        if (m_pHoveredButton)
            m_pHoveredButton->ClearHoverAndPress();
        m_pHoveredButton = pButton;
        SendMessage(WM_NCPAINT);
    }
}

// Returns -1 in every case, so the framework registers no tool of its own. The tip is put into
// m_wndToolTip instead, which gets its mouse messages from PreTranslateMessage.
INT_PTR CVzDynAutoHideSlider::OnToolHitTest(CPoint, TOOLINFO* pTI) const
{
    CVzControlBar* pBar = GetBar();
    CPoint ptCursor;
    if (!pTI || !pBar || !(pBar->m_dwStyle & CBRS_TOOLTIPS) || GetTipWindow() || !m_wndToolTip.m_hWnd ||
        !CanShowTips() || !::GetCursorPos(&ptCursor))
        return -1;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    const CPoint ptWindow = ptCursor - rcWindow.TopLeft();
    CVzBarNcAreaButton* pButton = ButtonAt(ptWindow);
    // A button already registered is left alone; registering it again at each mouse move would
    // restart its tip.
    if (!pButton || pButton == m_pTipButton)
        return -1;
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.hinst = AfxGetInstanceHandle();
    if (pButton->OnToolHitTest(ptWindow, &info) == 1) {
        // By the framework's convention the text is allocated with malloc and freed by the caller.
        // LPSTR_TEXTCALLBACK is a marker and not a pointer, so it must not be freed.
        if (info.lpszText != LPSTR_TEXTCALLBACK)
            free(info.lpszText);
        return -1;
    }
    m_pTipButton = pButton;
    // The tool's rectangle is in client coordinates, where the caption lies above the origin.
    CRect rcClient(0, 0, 0, 0);
    ClientToScreen(&rcClient);
    CRect rcTool = pButton->GetRect();
    // Goes from window to client coordinates: with the window at (100, 100) and the client origin
    // at (103, 125), a button at (150, 4) gives a tool at (147, -21).
    rcTool.OffsetRect(rcWindow.TopLeft() - rcClient.TopLeft());
    // Tool id 1 is used for each button in turn, so the last one's tool goes first.
    m_wndToolTip.DelTool(const_cast<CVzDynAutoHideSlider*>(this), 1);
    m_wndToolTip.AddTool(const_cast<CVzDynAutoHideSlider*>(this),
                         info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK ? info.lpszText : _T(""), rcTool, 1);
    if (info.lpszText != LPSTR_TEXTCALLBACK)
        free(info.lpszText);
    return -1;
}

// ---- Closing when the cursor stays away ----

bool CVzDynAutoHideSlider::IsCursorAway() const
{
    CPoint pt;
    // An unknown cursor position counts as not away, so the slider stays open.
    if (!::GetCursorPos(&pt))
        return false;
    CRect rcSlider, rcArea;
    GetWindowRect(rcSlider);
    if (rcSlider.PtInRect(pt))
        return false;
    CVzDynAutoHideArea* pArea = GetArea();
    if (!pArea)
        return true;
    pArea->GetWindowRect(rcArea);
    // The two pixels around the strip keep a cursor on its border, on the way to the slider, from
    // counting as away.
    rcArea.InflateRect(2, 2);
    return !rcArea.PtInRect(pt);
}

// Two timers share the work. The poll watches hover, focus and cursor, and starts the close timer
// once the cursor is away. The close timer looks again after kCloseMs and slides the bar back if
// that still holds.
void CVzDynAutoHideSlider::OnTimerTick(UINT_PTR nIDEvent)
{
    if (!IsShown() || !IsWindowVisible()) {
        KillTimer(nIDEvent);
        return;
    }
    if (IsResizing() || IsAnimating())
        return;
    if (nIDEvent == kTimerPoll) {
        // A cursor gone straight into the content (or out) leaves no message here: the poll sees it.
        UpdateNcHover();
        CFrameWnd* pFrame = GetParentFrame();
        const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
        if (CVzControlBar::stat_GetDraggingBar() || (pFrame && CVzControlBar::stat_IsPrintPreviewMode(pFrame)) ||
            (pSite && pSite->IsCustomizeMode())) {
            // WindowProc answers WM_CANCELMODE by sliding back without animation.
            SendMessage(WM_CANCELMODE);
            return;
        }
        const HWND hFocus = ::GetFocus();
        const bool bFocusInside = hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
        if (bFocusInside != ((m_nState & kStateFocusInside) != 0)) {
            // The caption shows the focus, so a change is stored and painted. The close test waits
            // for the next poll.
            m_nState ^= kStateFocusInside;
            SendMessage(WM_NCPAINT);
            return;
        }
        // SetTimer with the same id starts the count again, so without kStateCloseTimer each poll
        // would put the closing off.
        if ((m_nState & (kStateFocusInside | kStateCloseTimer)) || !IsCursorAway())
            return;
        m_nState |= kStateCloseTimer;
        SetTimer(kTimerClose, kCloseMs, nullptr);
        return;
    }
    // A menu open from the slider keeps it until the menu closes.
    if (CVzToolControlBar::g_bMenuTracking || CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return;
    // The close timer fires for one decision. If the cursor has come back meanwhile, the slider
    // stays, and a later poll can start the timer again. The return above for an open menu leaves
    // it running, so the question is asked again later.
    m_nState &= ~kStateCloseTimer;
    KillTimer(kTimerClose);
    if (IsCursorAway() && !(m_nState & kStateFocusInside))
        SlideWindow(GetBar(), false, true);
}

// ---- Messages ----

void CVzDynAutoHideSlider::OnSliderContextMenu()
{
    CVzControlBar* pBar = GetBar();
    if (!pBar || CVzControlBar::stat_IsFrameInHelpMode(pBar))
        return;
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(pBar->m_hWnd);
    if (pSite && pSite->IsCustomizeMode())
        return;
    // The content's own menus come from the client area; the slider's caption and edges offer the bars.
    CPoint ptCursor;
    if (!::GetCursorPos(&ptCursor))
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    ClientToScreen(rcClient);
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // The cursor's position decides, not the message's point, so a request from the keyboard opens
    // this menu just when the cursor is on the caption or an edge.
    if (!rcWindow.PtInRect(ptCursor) || rcClient.PtInRect(ptCursor))
        return;
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (!pFrame)
        return;
    CVzPopupMenuWnd* pPopup = CVzControlBar::stat_BuildBarsContextMenu(
        m_hWnd, pFrame->m_hWnd, pFrame, CVzControlBar::POPUP_MENU_EVENT_DATA::kAutoHideSliderMenu, pBar,
        WM_CONTEXTMENU);
    if (pPopup)
        CVzControlBar::stat_TrackBarsContextMenu(pPopup, ptCursor);
}

BOOL CVzDynAutoHideSlider::PreTranslateMessage(MSG* pMsg)
{
    // The strip sees each message first and may consume it. Relaying to the tip control consumes
    // nothing, so the controls and the base class still get their turn.
    if (CVzDynAutoHideArea* pArea = GetArea(); pArea && pArea->PreTranslateMessage(pMsg))
        return TRUE;
    if (GetBar() && !GetTipWindow() && m_wndToolTip.m_hWnd)
        m_wndToolTip.RelayEvent(pMsg);
    if (CVzControlBar::stat_PreTranslateForControls(this, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CVzDynAutoHideSlider::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_NCCALCSIZE: {
        // With nothing shown the rectangle is left as it is, and the whole window is client area.
        if (!GetBar() || !GetArea())
            return 0;
        // lParam points to a RECT or to NCCALCSIZE_PARAMS depending on wParam; the latter begins
        // with the rectangle wanted here, so one cast serves both.
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        CalcNcInsets(nLeft, nTop, nRight, nBottom);
        bool bGripperAtTop = false;
        CVzControlBar* pBar = GetBar();
        // One pixel more separates the caption from the content.
        if (pBar->IsBarWithGripper(&bGripperAtTop) || pBar->GetParentTabbedBar())
            (bGripperAtTop || pBar->GetParentTabbedBar() ? nTop : nLeft) += 1;
        // The rectangle is in the parent's client coordinates, mirrored in a right-to-left frame.
        if (IsMirrored(GetParent()))
            std::swap(nLeft, nRight);
        pRect->left += nLeft;
        pRect->top += nTop;
        // In the thinnest slide steps the insets exceed the window; the right side is then held at
        // the left one, and the client area is empty rather than negative.
        pRect->right = std::max(pRect->left, pRect->right - nRight);
        pRect->bottom = std::max(pRect->top, pRect->bottom - nBottom);
        return 0;
    }
    case WM_NCHITTEST:
        // The caption counts as client area: its buttons take their clicks through the thread hooks, and
        // the slider's own tip control sees the mouse moving over them.
        return HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_NCPAINT:
        PaintNc();
        return 0;
    case WM_PAINT: {
        // Needed even when there is content and nothing to draw: creating it validates the window,
        // which would otherwise get WM_PAINT again and again.
        CPaintDC dc(this);
        if (!GetWindow(GW_CHILD)) {
            // Without content the client area shows the background the caption and edges show.
            CRect rcClient;
            GetClientRect(rcClient);
            CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
            if (!pPM || !pPM->QueryBackgroundTransparency(this, 0) || !pPM->PaintWindowBackground(true, dc, this))
                dc.FillSolidRect(rcClient, ThemeColor(kFaceColor, this));
        }
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, so the slider does not flash before it is painted.
        return 1;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
        // The caption's presses are the thread hooks' (HandleMouseButton); nothing of the system's
        // caption handling (moving, maximizing) applies to the slider.
        return 0;
    case WM_NCRBUTTONDOWN:
        // The system would track the right button on a caption it hit-tests itself, and the slider's
        // caption is not one: the release asks for the menu instead.
        return 0;
    case WM_NCRBUTTONUP:
        SendMessage(WM_CONTEXTMENU, WPARAM(m_hWnd), lParam);
        return 0;
    case WM_SIZE: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        // During a slide PlaceContent sets the content's position, and resizing it here would undo
        // that.
        if (IsShown() && !IsAnimating()) {
            m_sizeContent = CSize(LOWORD(lParam), HIWORD(lParam));
            if (HWND hContent = ::GetWindow(m_hWnd, GW_CHILD))
                ::MoveWindow(hContent, 0, 0, m_sizeContent.cx, m_sizeContent.cy, TRUE);
        }
        return lResult;
    }
    case WM_SETFOCUS: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        CWnd* pContent = GetWindow(GW_CHILD);
        // The slider has no use for the keyboard itself and passes the focus on to the content.
        if (IsShown() && IsWindowVisible() && pContent && CVzControlBar::QueryFocusChangingEnabled(this, pContent))
            pContent->SetFocus();
        return lResult;
    }
    case WM_TIMER:
        if (wParam == kTimerPoll || wParam == kTimerClose) {
            OnTimerTick(wParam);
            return 0;
        }
        break;
    case WM_CANCELMODE: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        // Closes at once, without animation. A resize or a running slide is not interrupted.
        if (IsShown() && !IsAnimating() && !IsResizing())
            SlideWindow(GetBar(), false, false);
        return lResult;
    }
    case WM_CAPTURECHANGED:
        // Resizing holds the capture: losing it ends the resize where it is.
        if (HWND(lParam) != m_hWnd)
            m_nResizeCode = HTCLIENT;
        break;
    case WM_DESTROY:
        // The slider goes with its frame: the content shown goes with it rather than into a bar that
        // is being destroyed too.
        if (CWnd* pContent = GetWindow(GW_CHILD))
            pContent->DestroyWindow();
        // Hides the slider, which removes the hooks and timers and clears the handles. The content
        // is destroyed already, so there is none left to move back to the bar.
        SendMessage(WM_CANCELMODE);
        break;
    case WM_CONTEXTMENU:
        OnSliderContextMenu();
        return 0;
    case WM_CLOSE:
        // The default handling would destroy the window, which is used again for the next bar.
        return 0;
    case WM_SIZEPARENT:
        // The slider lies over the frame's content, so it claims no room when the frame lays out
        // its bars.
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}
