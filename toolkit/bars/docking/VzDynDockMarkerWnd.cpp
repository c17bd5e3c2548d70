// CVzDynDockMarkerWnd, in sections: the window class, the owner window and the two sets; creation and
// destruction; painting; hover and highlight; fading; the outer and inner sets of a drag.
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"

#include "toolkit/bars/controlbar/VzBarWindowClass.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynDockHighlightWnd.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Shows small top-most marker windows during a bar drag, tells which drop each stands for and
// opens a highlight over the place. The outer set serves the sides of the frame, the inner set the
// window under the cursor; both sets, the inner target and the owner window are shared by the
// whole drag. The theme is handed a set and creates its markers. In each marker one timer follows
// the cursor and a second one runs fades. Markers delete themselves with their windows, and
// stat_ResetFeedback clears everything, the owner last.
IMPLEMENT_DYNAMIC(CVzDynDockMarkerWnd, CWnd)

LPCTSTR const CVzDynDockMarkerWnd::kWindowClassName = _T("VaraZER-DynDockMarker");

namespace {
// Fades need layered windows and more than 256 colours.
constexpr int kFadeMinBitsPerPixel = 9;
constexpr BYTE kOpaque = 255;
constexpr int kFullPercent = 100;
// Drop kinds of the marker positions: outer set, inner set over a bar, inner set over another window.
constexpr int kOuterKinds[] = {14, 15, 16, 17};
constexpr int kInnerWindowKinds[] = {18, 19, 20, 21};
constexpr int kBarKinds[] = {22, 23, 24, 25};
constexpr int kBarCentreKind = 26;

// The window the inner set now stands over; null when there is none or when the target refused the
// dragged bar.
HWND g_hWndInnerTarget = nullptr;
// The hidden window that owns markers and highlights, made on first need and deleted by
// stat_ResetFeedback.
CWnd* g_pOwnerWnd = nullptr;

// The sets hold untyped pointers, so only markers may be put in them; the index must be in range.
CVzDynDockMarkerWnd* MarkerAt(CPtrArray& arrSet, INT_PTR nIndex)
{
    return static_cast<CVzDynDockMarkerWnd*>(arrSet[nIndex]);
}

bool IsLiveMarker(CVzDynDockMarkerWnd* pMarker)
{
    return pMarker && pMarker->m_hWnd && ::IsWindow(pMarker->m_hWnd);
}

// The area the frame's outer dock bars leave free, measured by the layout query of every child in
// z-order up to the first inner-circle dock bar (the view excepted); screen coordinates.
CRect OuterReferenceRect(CFrameWnd* pFrame)
{
    CRect rcArea;
    pFrame->GetClientRect(rcArea);
    // The structure is zeroed, so hDWP is null and WM_SIZEPARENT only shrinks the rectangle
    // without moving a window. In a client area of 800 by 600, a top bar 30 high leaves (0, 30,
    // 800, 600).
    AFX_SIZEPARENTPARAMS layout = {};
    layout.rect = rcArea;
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        // The view takes what the bars leave over, so it must not take part in the measuring.
        if (pChild->GetDlgCtrlID() == AFX_IDW_PANE_FIRST)
            continue;
        // Depends on the z-order: the outer dock bars have to come before the first dock bar of
        // another circle, where the measuring stops.
        if (CVzDockBar* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, CWnd::FromHandlePermanent(pChild->m_hWnd)))
            if (pDockBar->GetCircleNo() != 0)
                break;
        // GetWindow may return a temporary object, so the permanent map is asked whether the child
        // has a real one. Only such children get the toolkit's query and may exclude themselves
        // from the layout.
        if (CWnd::FromHandlePermanent(pChild->m_hWnd)) {
            CVzControlBar::QueryRepositionCalcEffectData query;
            query.m_dwFlags = CVzControlBar::QueryRepositionCalcEffectData::kModeQuery;
            query.m_pParent = pFrame;
            query.m_nIDFirst = 0;
            query.m_nIDLast = 0xFFFF;
            query.m_nIDLeftOver = AFX_IDW_PANE_FIRST;
            query.m_pRect = &layout.rect;
            query.m_pRectClient = &layout.rect;
            pChild->SendMessage(CVzControlBar::g_nMsgQueryRepositionCalcEffect, WPARAM(&query), 0);
            if (query.IsExcludedFromQuery())
                continue;
        }
        pChild->SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
    }
    CRect rcReference(layout.rect);
    pFrame->ClientToScreen(rcReference);
    return rcReference;
}

CVzPaintManager* ThemeOr(CVzPaintManager* pPM)
{
    return pPM ? pPM : g_PaintManagerHolder.GetPaintManager();
}

// The window a compass over a bar stands for: the tabbed container that shows the bar, a tabbed
// container itself, inside a nested container the bar under the point, else the bar.
HWND BarTargetAt(CVzControlBar* pBar, CPoint pt)
{
    // The tabbed container comes first, so a compass over one tab stands for the whole group and
    // not for the bar inside it.
    if (CVzControlBar* pTabbed = pBar->GetParentTabbedBar())
        return pTabbed->m_hWnd;
    auto* pNested = DYNAMIC_DOWNCAST(CVzDynControlBar, pBar);
    return pNested ? CVzControlBar::stat_FindBarWindowAtPoint(pNested, pt) : pBar->m_hWnd;
}

// Whether the dragged bar may join the target's tab group or dock beside it.
bool AcceptsDrop(CVzControlBar* pDragged, CVzControlBar* pTarget)
{
    // Both bars have to agree to the same kind of docking. A bar cannot be dropped on itself or on
    // a container that already holds it.
    return pTarget != pDragged && !::IsChild(pTarget->m_hWnd, pDragged->m_hWnd) &&
           ((pDragged->CanDockTo(pTarget) && pTarget->CanDockTo(pDragged)) ||
            (pDragged->CanDockBesideBar(pTarget) && pTarget->CanDockBesideBar(pDragged)));
}

// The window the compass stands over: a bar floating in another mini frame under the cursor, else the
// frame's view or a bar docked in an inner circle under the cursor.
HWND InnerCandidateAt(CFrameWnd* pFrame, CVzControlBar* pDragged, CPoint pt)
{
    // Bars in this frame are passed over, or the frame moving under the cursor would become its
    // own target.
    CFrameWnd* pDraggedFrame = pDragged->GetParentFrame();
    // Floating bars are tried before the frame's children, since a mini frame can lie over the
    // frame. The first match in the frame's bar list wins.
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, static_cast<CObject*>(pFrame->m_listControlBars.GetNext(pos)));
        if (!pBar || !pBar->m_hWnd || !pBar->IsFloating() || pBar->IsFixedMode() || pBar->IsFixedDockStyle() ||
            !pBar->IsWindowVisible())
            continue;
        CFrameWnd* pMini = pBar->GetParentFrame();
        CRect rcMini, rcBar;
        if (!pMini || pMini == pDraggedFrame || !pMini->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)) ||
            !pMini->IsWindowVisible())
            continue;
        pMini->GetWindowRect(rcMini);
        pBar->GetWindowRect(rcBar);
        // The point has to lie in both rectangles, so a part of the bar reaching outside its frame
        // does not count.
        if (rcMini.PtInRect(pt) && rcBar.PtInRect(pt))
            return BarTargetAt(pBar, pt);
    }
    // The first visible child in z-order that holds the point settles the answer; children below
    // it are not looked at.
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        CRect rcChild;
        pChild->GetWindowRect(rcChild);
        if (!pChild->IsWindowVisible() || !rcChild.PtInRect(pt))
            continue;
        if (pChild->GetDlgCtrlID() == AFX_IDW_PANE_FIRST)
            return pChild->m_hWnd;
        auto* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, CWnd::FromHandlePermanent(pChild->m_hWnd));
        // Outer dock bars and other kinds of children get no compass.
        if (!pDockBar || pDockBar->GetCircleNo() == 0)
            return nullptr;
        for (CWnd* pInner = pDockBar->GetWindow(GW_CHILD); pInner; pInner = pInner->GetWindow(GW_HWNDNEXT)) {
            auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(pInner->m_hWnd));
            CRect rcBar;
            pInner->GetWindowRect(rcBar);
            if (pBar && pInner->IsWindowVisible() && rcBar.PtInRect(pt))
                return BarTargetAt(pBar, pt);
        }
        return nullptr;
    }
    return nullptr;
}
} // namespace

// ---- Window class, owner window and sets ----

bool CVzDynDockMarkerWnd::stat_RegisterWindowClass()
{
    // The flag is handed to Register on each call, so it has to outlive them.
    static bool s_bRegistered = false;
    return VzBarWindowClass::Register(kWindowClassName, CS_GLOBALCLASS, s_bRegistered);
}

// The set points at markers without owning them: PostNcDestroy takes a marker out when its window
// goes.
CPtrArray& CVzDynDockMarkerWnd::stat_OuterSet()
{
    static CPtrArray s_set;
    return s_set;
}

CPtrArray& CVzDynDockMarkerWnd::stat_InnerSet()
{
    static CPtrArray s_set;
    return s_set;
}

CWnd* CVzDynDockMarkerWnd::stat_GetOwnerWindow(bool bCreate)
{
    // The handle is tested as well, so an owner whose window has gone is replaced and not handed
    // out.
    if (g_pOwnerWnd && ::IsWindow(g_pOwnerWnd->m_hWnd))
        return g_pOwnerWnd;
    if (!bCreate || !stat_RegisterWindowClass())
        return nullptr;
    auto* pOwner = new CWnd;
    if (!pOwner->CreateEx(WS_EX_TOPMOST, kWindowClassName, _T(""), WS_POPUP, 0, 0, 0, 0, ::GetDesktopWindow(),
                          nullptr)) {
        delete pOwner;
        return nullptr;
    }
    g_pOwnerWnd = pOwner;
    return g_pOwnerWnd;
}

// ---- Creation and destruction ----

CVzDynDockMarkerWnd::CVzDynDockMarkerWnd(CVzDynDockMarkerWnd* pEnclosing, HWND hWndTarget, int nPosition,
                                         const CVzBitmap& bmpHover, const CVzBitmap& bmpNormal, HRGN hRegion,
                                         int nLeft, int nTop, int nRight, int nBottom,
                                         const CVzBitmap* pBmpBackground, int xPicture, int yPicture,
                                         bool bOuter)
    : m_bOuter(bOuter), m_nPosition(nPosition), m_hWndTarget(hWndTarget), m_pEnclosing(pEnclosing),
      m_bmpHover(bmpHover), m_bmpNormal(bmpNormal), m_ptPicture(xPicture, yPicture)
{
    if (pBmpBackground)
        m_bmpBackground = *pBmpBackground;
    // The marker takes over the caller's region here, so the caller must not delete it.
    if (hRegion)
        m_rgn.Attach(hRegion);
    RegisterBridge(true);
    CWnd* pOwner = stat_GetOwnerWindow(true);
    if (!pOwner)
        return;
    const bool bLayered = g_PaintManagerHolder.m_bLayeredWindowsPossible;
    if (!CreateEx(WS_EX_TOPMOST | (bLayered ? WS_EX_LAYERED : 0), kWindowClassName, _T(""), WS_POPUP, nLeft,
                  nTop, nRight - nLeft, nBottom - nTop, pOwner->m_hWnd, nullptr))
        return;
    // A layered window stays invisible until its attributes are set, so it starts fully opaque.
    if (bLayered && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes)
        g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(m_hWnd, 0, kOpaque, LWA_ALPHA);
    if (m_rgn.m_hObject) {
        // The window takes a copy: the marker keeps its own region for the life of the object.
        HRGN hCopy = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hCopy, HRGN(m_rgn.m_hObject), nullptr, RGN_COPY);
        // After a successful SetWindowRgn the system owns the copy; it is deleted here only when
        // the call fails.
        if (!::SetWindowRgn(m_hWnd, hCopy, FALSE))
            ::DeleteObject(hCopy);
    }
    // The timer polls the cursor position, so hovering does not depend on mouse messages reaching
    // this window.
    SetTimer(kHoverTimerId, kHoverPeriodMs, nullptr);
}

// Also covers a window destroyed along with its owner, which does not pass through DestroyWindow.
// The handle is already detached by then, so SetHover only removes the highlight.
CVzDynDockMarkerWnd::~CVzDynDockMarkerWnd()
{
    SetHover(false);
    UnregisterBridge();
}

BOOL CVzDynDockMarkerWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!stat_RegisterWindowClass() || !CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

// The highlight goes first, so it does not stay on the screen after its marker.
BOOL CVzDynDockMarkerWnd::DestroyWindow()
{
    SetHover(false);
    return CWnd::DestroyWindow();
}

// Reached however the window dies, so neither set keeps a pointer to a deleted marker. The loop
// runs backwards because RemoveAt shifts the entries behind the removed one.
void CVzDynDockMarkerWnd::PostNcDestroy()
{
    // A marker lives as long as its window; a set only points at it.
    for (CPtrArray* pSet : {&stat_OuterSet(), &stat_InnerSet()})
        for (INT_PTR i = pSet->GetSize() - 1; i >= 0; --i)
            if (MarkerAt(*pSet, i) == this)
                pSet->RemoveAt(i);
    // No member may be used after this, so code that destroys a marker's window has to leave the
    // marker alone afterwards.
    delete this;
}

// ---- Painting and messages ----

void CVzDynDockMarkerWnd::PaintMarker(CDC& dc)
{
    CRect rcClient;
    GetClientRect(rcClient);
    if (!m_bmpBackground.IsEmpty())
        m_bmpBackground.DrawWhole(dc.m_hDC, rcClient);
    // The picture follows m_nHoverState, which the hover timer sets; SetHover changes only the
    // opacity and the highlight. Background, picture and theme overlay are drawn in that order,
    // each over the last.
    const CVzBitmap& bmp = m_nHoverState == kHovered ? m_bmpHover : m_bmpNormal;
    const SIZE size = bmp.GetSize();
    if (!bmp.IsEmpty())
        bmp.DrawAt(dc.m_hDC, m_ptPicture.x, m_ptPicture.y, size.cx, size.cy);
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintDockMarkerOverlay(dc, rcClient, m_nPosition, m_nHoverState == kHovered, this);
}

LRESULT CVzDynDockMarkerWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    // Without a non-client area the client rectangle is the whole marker.
    case WM_NCCALCSIZE:
        return 0;
    case WM_MOUSEACTIVATE:
        // Neither activates the marker nor passes the click on, so the active window stays as it
        // is.
        return MA_NOACTIVATEANDEAT;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        PaintMarker(*pDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        // The base class goes first, so the marker's picture ends up on top of what it prints.
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        PaintMarker(*CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return lResult;
    }
    case WM_TIMER:
        if (wParam == kHoverTimerId) {
            OnHoverTimer();
            return 0;
        }
        if (wParam == kFadeTimerId) {
            // The last step of a fade may delete this object, so the handler returns without
            // touching a member.
            OnFadeStep();
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

// ---- Drop kinds, hover and highlight ----

bool CVzDynDockMarkerWnd::IsDropMarker() const
{
    // The plate behind the compass is a marker too, but nothing can be dropped on it.
    return (m_nPosition >= kTop && m_nPosition <= kRight) || m_nPosition == kCentre;
}

int CVzDynDockMarkerWnd::GetDropKind() const
{
    if (!IsDropMarker())
        return 0;
    // A compass whose window was destroyed offers no drop until it goes.
    if (m_hWndTarget && !::IsWindow(m_hWndTarget))
        return 0;
    const bool bTargetIsBar =
        m_hWndTarget && DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(m_hWndTarget));
    // The centre stands for joining a tab group, so it offers a drop only over a bar.
    if (m_nPosition == kCentre)
        return bTargetIsBar ? kBarCentreKind : 0;
    if (!m_hWndTarget)
        return kOuterKinds[m_nPosition];
    // Positions serve as indexes, so kTop to kRight have to run from 0 to 3. Position 2 gives 16
    // without a target, 24 over a bar and 20 over another window.
    return bTargetIsBar ? kBarKinds[m_nPosition] : kInnerWindowKinds[m_nPosition];
}

// Opens or closes the highlight of this marker. Returns false only when a highlight was asked for
// and got no window, as when no bar is being dragged; closing is harmless when none is open.
bool CVzDynDockMarkerWnd::SetHover(bool bHover)
{
    // The drag sets the hover before the hover timer may have seen the cursor: the opacity follows the flag.
    if (m_hWnd && (GetExStyle() & WS_EX_LAYERED) && g_PaintManagerHolder.m_bLayeredWindowsPossible)
        ApplyOpacity(kFullPercent, bHover);
    if (!bHover) {
        if (m_pHighlight) {
            // The member is cleared before the window is destroyed, so a call arriving during the
            // destruction finds no highlight to delete again.
            CVzDynDockHighlightWnd* pHighlight = m_pHighlight;
            m_pHighlight = nullptr;
            if (pHighlight->m_hWnd)
                pHighlight->DestroyWindow();
            delete pHighlight;
        }
        return true;
    }
    if (m_pHighlight)
        SetHover(false);
    // Only one marker shows a highlight at a time. Pending paints are let through before the new
    // window opens, so traces of the old one are gone.
    stat_ClearHoverExcept(this, true);
    m_pHighlight = new CVzDynDockHighlightWnd(this);
    if (!m_pHighlight->m_hWnd) {
        // Drops the windowless highlight and returns the marker to its resting opacity.
        SetHover(false);
        return false;
    }
    // The markers stay above the highlight (the system need not keep owned windows above their owner).
    for (CPtrArray* pSet : {&stat_OuterSet(), &stat_InnerSet()})
        for (INT_PTR i = 0; i < pSet->GetSize(); ++i)
            if (IsLiveMarker(MarkerAt(*pSet, i)))
                MarkerAt(*pSet, i)->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0,
                                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                                                     SWP_NOOWNERZORDER);
    return true;
}

// Runs on each tick while the marker is visible. It notices a target that has gone, then compares
// the window under the cursor with this one and acts only when the state changes.
void CVzDynDockMarkerWnd::OnHoverTimer()
{
    if (!IsWindowVisible())
        return;
    if (m_hWndTarget && !::IsWindow(m_hWndTarget)) {
        // The window the compass stood over is gone: the drag looks at the position again.
        stat_ShowMarkers(stat_InnerSet(), false, true);
        if (CVzControlBar* pBar = CVzControlBar::stat_GetDraggingBar()) {
            CPoint pt;
            ::GetCursorPos(&pt);
            pBar->ScreenToClient(&pt);
            // Posted and not sent, so the drag handles the move after this timer message is done.
            // The point is converted first because mouse messages carry client coordinates.
            pBar->PostMessage(WM_MOUSEMOVE, ::GetKeyState(VK_CONTROL) < 0 ? 0x11 : 0, MAKELPARAM(pt.x, pt.y));
        }
        return;
    }
    CPoint pt;
    const int nState = ::GetCursorPos(&pt) && ::WindowFromPoint(pt) == m_hWnd ? kHovered : kNotHovered;
    if (nState == m_nHoverState)
        return;
    m_nHoverState = nState;
    // Leaving closes the highlight here, but entering does not open it: that is left to the drag,
    // which calls SetHover(true).
    if (nState == kNotHovered)
        SetHover(false);
    if (!m_bOuter && m_nPosition != kCentrePlate) {
        if (CVzDynDockMarkerWnd* pPlate = stat_FindMarker(m_hWndTarget, kCentrePlate, false)) {
            // A part clears the plate's handle only if it is still its own. When the cursor passes
            // to a neighbour whose timer runs first, the late leave must not wipe out the
            // neighbour's entry.
            if (nState == kHovered)
                pPlate->m_hWndHoveredPart = m_hWnd;
            else if (pPlate->m_hWndHoveredPart == m_hWnd)
                pPlate->m_hWndHoveredPart = nullptr;
            pPlate->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Fading ----

bool CVzDynDockMarkerWnd::IsFadingPossible()
{
    return g_PaintManagerHolder.m_bLayeredWindowsPossible &&
           CVzPaintManager::stat_GetScreenBitsPerPixel() >= kFadeMinBitsPerPixel;
}

// Scales the theme's alpha for the hover state: 50 percent of an alpha of 200 gives 50 * 200 / 100
// = 100. Without a window, a theme or the layered-window function nothing changes.
void CVzDynDockMarkerWnd::ApplyOpacity(int nPercent, bool bHovered)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!m_hWnd || !pPM || !g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes)
        return;
    const int nAlpha = nPercent * pPM->GetDockMarkerAlpha(bHovered, this) / kFullPercent;
    g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(m_hWnd, 0, BYTE(nAlpha), LWA_ALPHA);
}

void CVzDynDockMarkerWnd::ShowMarker(bool bShow, bool bFade)
{
    if (!m_hWnd)
        return;
    if (bFade && IsFadingPossible()) {
        StartFade(bShow);
        return;
    }
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Starts a fade towards shown or hidden. A running fade is first brought to its end, and if the
// window is then already in the wanted state no new fade begins; asking twice to hide therefore
// hides the marker at once.
void CVzDynDockMarkerWnd::StartFade(bool bShow)
{
    if (m_nFadeFlags & kFadeRunning)
        StopFade();
    if (!m_hWnd || (IsWindowVisible() != FALSE) == bShow)
        return;
    if (IsFadingPossible()) {
        if (!(GetExStyle() & WS_EX_LAYERED))
            ModifyStyleEx(0, WS_EX_LAYERED);
        // A fade out starts from the full picture; the steps then go down from the resting opacity.
        m_nFadePercent = bShow ? 0 : kFullPercent;
        // The alpha is set before the window is shown, so a fade in does not flash at full
        // opacity.
        if (g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes)
            g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(m_hWnd, 0, bShow ? 0 : kOpaque, LWA_ALPHA);
        if (bShow)
            ShowWindow(SW_SHOWNOACTIVATE);
        CVzPaintManager::stat_PassPaintMessagesAll();
    }
    // Overwrites all flags, kFadeDestroyAtEnd among them, so a caller that wants the marker
    // destroyed has to set that flag after the fade has started.
    m_nFadeFlags = BYTE(kFadeRunning | (bShow ? kFadeShowing : 0));
    SetTimer(kFadeTimerId, kFadePeriodMs, nullptr);
    // The first step is taken at once and does not wait for a timer period.
    OnFadeStep();
}

void CVzDynDockMarkerWnd::OnFadeStep()
{
    const bool bShowing = (m_nFadeFlags & kFadeShowing) != 0;
    // The end is tested before the step, so the last opacity stays for one timer period before
    // StopFade runs. StopFade may delete the marker, hence the immediate return.
    if ((!bShowing && m_nFadePercent <= 0) || (bShowing && m_nFadePercent >= kFullPercent)) {
        StopFade();
        return;
    }
    m_nFadePercent += bShowing ? kFadeStep : -kFadeStep;
    if (IsFadingPossible()) {
        ApplyOpacity(m_nFadePercent, false);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// Brings a fade to its end state at any moment: the window is shown or hidden as kFadeShowing
// says, whatever percentage was reached.
void CVzDynDockMarkerWnd::StopFade()
{
    if (!m_hWnd)
        return;
    KillTimer(kFadeTimerId);
    const bool bShowing = (m_nFadeFlags & kFadeShowing) != 0;
    if (!bShowing && IsWindowVisible())
        ShowWindow(SW_HIDE);
    else if (bShowing && !IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Read before the flags are cleared, and acted on as the last statement because DestroyWindow
    // deletes this object.
    const bool bDestroy = (m_nFadeFlags & kFadeDestroyAtEnd) != 0;
    m_nFadeFlags &= ~(kFadeRunning | kFadeDestroyAtEnd);
    if (bDestroy)
        DestroyWindow();
}

// ---- The sets ----

void CVzDynDockMarkerWnd::stat_ShowMarkers(CPtrArray& arrSet, bool bShow, bool bFade)
{
    // Markers already in the wanted state are skipped, so a repeated call to show does not start
    // their fade again.
    for (INT_PTR i = 0; i < arrSet.GetSize(); ++i) {
        CVzDynDockMarkerWnd* pMarker = MarkerAt(arrSet, i);
        if (IsLiveMarker(pMarker) && (pMarker->IsWindowVisible() != FALSE) != bShow)
            pMarker->ShowMarker(bShow, bFade);
    }
    // Lets the windows uncovered or shown repaint now, before the drag goes on.
    CVzPaintManager::stat_PassPaintMessagesAll();
}

// The outer set switches at once; only the inner set fades.
void CVzDynDockMarkerWnd::stat_ShowMarkerSets(bool bShow)
{
    stat_ShowMarkers(stat_OuterSet(), bShow, false);
    stat_ShowMarkers(stat_InnerSet(), bShow, true);
}

// Closes the highlights of both sets apart from the one of pKeep; a null pKeep closes them all.
void CVzDynDockMarkerWnd::stat_ClearHoverExcept(CVzDynDockMarkerWnd* pKeep, bool bRepaint)
{
    for (CPtrArray* pSet : {&stat_OuterSet(), &stat_InnerSet()})
        for (INT_PTR i = 0; i < pSet->GetSize(); ++i) {
            CVzDynDockMarkerWnd* pMarker = MarkerAt(*pSet, i);
            if (pMarker != pKeep && pMarker->m_pHighlight)
                pMarker->SetHover(false);
        }
    if (bRepaint)
        CVzPaintManager::stat_PassPaintMessagesAll();
}

void CVzDynDockMarkerWnd::stat_ClearHover(bool bRepaint)
{
    stat_ClearHoverExcept(nullptr, bRepaint);
}

void CVzDynDockMarkerWnd::stat_DestroyMarkers(CPtrArray& arrSet, bool bFade)
{
    stat_ShowMarkers(arrSet, false, bFade);
    // A marker still fading out outlives its set until its fade ends.
    CPtrArray arrCopy;
    arrCopy.Copy(arrSet);
    // The set is emptied before any window is destroyed. PostNcDestroy removes markers from the
    // sets, which would shift entries under a loop over the set itself, and the set is free for
    // new markers while old ones fade.
    arrSet.RemoveAll();
    for (INT_PTR i = 0; i < arrCopy.GetSize(); ++i) {
        CVzDynDockMarkerWnd* pMarker = MarkerAt(arrCopy, i);
        if (!IsLiveMarker(pMarker))
            continue;
        // Hiding with a fade has set kFadeRunning by now, so the flag is added to a fade under way
        // and StopFade destroys the marker later. The others are destroyed at once.
        if (pMarker->m_nFadeFlags & kFadeRunning)
            pMarker->m_nFadeFlags |= kFadeDestroyAtEnd;
        else
            pMarker->DestroyWindow();
    }
}

// Ends all feedback without fades. The sets go first, then the target, so the next drag does not
// take an old window for its current one, and the owner last.
void CVzDynDockMarkerWnd::stat_ResetFeedback()
{
    stat_DestroyMarkers(stat_OuterSet(), false);
    stat_DestroyMarkers(stat_InnerSet(), false);
    g_hWndInnerTarget = nullptr;
    if (CWnd* pOwner = stat_GetOwnerWindow(false)) {
        // Markers that were still fading are owned windows: they go with their owner.
        g_pOwnerWnd = nullptr;
        pOwner->DestroyWindow();
        // The owner is a plain CWnd, which does not delete itself with its window as a marker
        // does.
        delete pOwner;
    }
}

// A null hWndTarget matches a marker of any target; the first match in the set is returned, or
// null.
CVzDynDockMarkerWnd* CVzDynDockMarkerWnd::stat_FindMarker(HWND hWndTarget, int nPosition, bool bOuter)
{
    CPtrArray& arrSet = bOuter ? stat_OuterSet() : stat_InnerSet();
    for (INT_PTR i = 0; i < arrSet.GetSize(); ++i) {
        CVzDynDockMarkerWnd* pMarker = MarkerAt(arrSet, i);
        if (pMarker->m_nPosition == nPosition && pMarker->m_bOuter == bOuter &&
            (!hWndTarget || pMarker->m_hWndTarget == hWndTarget))
            return pMarker;
    }
    return nullptr;
}

// The null test matters where no window lies under the point: a marker without a window would
// otherwise match it.
CVzDynDockMarkerWnd* CVzDynDockMarkerWnd::stat_FromPoint(CPoint ptScreen)
{
    const HWND hWnd = ::WindowFromPoint(ptScreen);
    for (CPtrArray* pSet : {&stat_OuterSet(), &stat_InnerSet()})
        for (INT_PTR i = 0; i < pSet->GetSize(); ++i)
            if (MarkerAt(*pSet, i)->m_hWnd == hWnd && hWnd)
                return MarkerAt(*pSet, i);
    return nullptr;
}

CVzDynDockMarkerWnd* CVzDynDockMarkerWnd::stat_FromCursor()
{
    CPoint pt;
    return ::GetCursorPos(&pt) ? stat_FromPoint(pt) : nullptr;
}

void CVzDynDockMarkerWnd::stat_CreateOuterMarkers(CFrameWnd* pFrame, bool bShow, CVzPaintManager* pPM)
{
    pPM = ThemeOr(pPM);
    if (!pFrame || !pFrame->m_hWnd || !pPM)
        return;
    // Measured when the markers are created; the rectangle is not followed if the layout changes
    // later.
    const CRect rcReference = OuterReferenceRect(pFrame);
    pPM->CreateDockMarkerWindows(nullptr, kSetOuter, rcReference, stat_OuterSet(),
                                 CVzControlBar::stat_GetDockMarkerType(), nullptr);
    stat_ShowMarkers(stat_OuterSet(), bShow, false);
}

// Makes the compass follow the cursor from target to target. It does nothing while the cursor is
// over a marker, since the marker hides the window below and the compass would vanish just when
// the user reaches for it.
void CVzDynDockMarkerWnd::stat_UpdateInnerMarkers(CFrameWnd* pFrame, bool bShow, CVzPaintManager* pPM)
{
    pPM = ThemeOr(pPM);
    CVzControlBar* pDragged = CVzControlBar::stat_GetDraggingBar();
    if (!pFrame || !pFrame->m_hWnd || !pPM || !pDragged || stat_FromCursor())
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    const HWND hWndCandidate = InnerCandidateAt(pFrame, pDragged, pt);
    // A destroyed target is forgotten before the comparison, so it cannot be taken for the current
    // one.
    if (g_hWndInnerTarget && !::IsWindow(g_hWndInnerTarget))
        g_hWndInnerTarget = nullptr;
    if (hWndCandidate == g_hWndInnerTarget) {
        // No target now (none before, or it was destroyed): a compass still there stood over a window
        // that is gone and must not come back.
        if (hWndCandidate)
            stat_ShowMarkers(stat_InnerSet(), bShow, true);
        else
            stat_DestroyMarkers(stat_InnerSet(), true);
        return;
    }
    // The old compass fades out on its own, already outside the set, while the new one is built.
    stat_DestroyMarkers(stat_InnerSet(), true);
    g_hWndInnerTarget = hWndCandidate;
    if (!hWndCandidate)
        return;
    auto* pTargetBar = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(hWndCandidate));
    if (pTargetBar && !AcceptsDrop(pDragged, pTargetBar)) {
        // With the target forgotten, the next call over the same bar does not count as unchanged
        // and asks again whether the drop is accepted.
        g_hWndInnerTarget = nullptr;
        return;
    }
    CRect rcTarget;
    ::GetWindowRect(hWndCandidate, rcTarget);
    // The set kind tells the theme whether the compass stands over a bar or another window, the
    // same distinction GetDropKind makes later.
    pPM->CreateDockMarkerWindows(hWndCandidate, pTargetBar ? kSetInnerBar : kSetInnerView, rcTarget,
                                 stat_InnerSet(), CVzControlBar::stat_GetDockMarkerType(), nullptr);
    stat_ShowMarkers(stat_InnerSet(), bShow, true);
}
