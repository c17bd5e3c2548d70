// The toolkit scroll bar: side, metrics and layout input, its place in the parent's layout pass,
// painting through the theme, the hover animation and the messages of a toolkit-drawn bar. Hover and
// press tracking are in VzScrollBarTracking.cpp, hook-spy mode in VzScrollBarHookSpy.cpp, the part tips
// in VzScrollBarTips.cpp, the context menu in VzScrollBarMenu.cpp.
#include "toolkit/grid/scroll/VzScrollBar.h"

#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include "framework/include/afxpriv.h"
#include "framework/include/AfxWindowsX.h"

// Makes a Windows scroll bar control paint, place and animate itself through the toolkit's theme,
// while the system's control goes on holding the range, page and position. When the toolkit draws
// the bar, WindowProc offers a message to HandleToolkitMessage first and passes on what that
// declines. Painting reads the values back in GetBarMetrics, lays out the parts in MakePaintData
// and hands the result to the theme. In the parent's layout pass OnSizeParent takes the bar's
// strip, using the corner flags that SyncSiblingBar must have set before. Tracking, capture and
// painting share m_dwTrackState and m_dwBarOptions.
IMPLEMENT_DYNCREATE(CVzScrollBar, CScrollBar)
IMPLEMENT_DYNCREATE(CVzZoomScrollBar, CVzScrollBar)

BEGIN_MESSAGE_MAP(CVzScrollBar, CScrollBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

namespace {

// A thumb is never shorter than this when the bar measures itself from the system.
constexpr int kSystemThumbMin = 9;

} // namespace

CVzScrollBar::CVzScrollBar()
    : CVzAnimationSingleton(true, 0, kAnimationStepCount, kAnimationStepTime),
      m_dwBarFlags(kBarPlacesItself | kBarSkinVariant | kBarBuffered)
{
    // The toolkit draws the bar only where the system's scroll bars can be replaced cleanly.
    if (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt4OrLater)
        m_dwBarFlags |= kBarToolkitDraws;
}

CVzScrollBar::~CVzScrollBar() = default;

// Settles only the axis when no orientation was set: a vertical style answers left and anything
// else top, even for a bar standing at the right or bottom. Code that needs the true edge has to
// ask GetOrientation.
int CVzScrollBar::GetBarSide() const
{
    if (m_eOrientation != kOrientationFromStyle)
        return m_eOrientation;
    const bool vertical = m_hWnd && (::GetWindowLongW(m_hWnd, GWL_STYLE) & SBS_VERT) != 0;
    return vertical ? CVzPaintManager::PAINTSCROLLBARDATA::kSideLeft
                    : CVzPaintManager::PAINTSCROLLBARDATA::kSideTop;
}

int CVzScrollBar::GetButtonExtent(bool bHorizontal) const
{
    // Zero stands for not measured, so a bar asked before MeasureMetrics has run still gets the
    // system's arrow length.
    const int nMeasured = bHorizontal ? m_nHorzButtonWidth : m_nVertButtonHeight;
    return nMeasured ? nMeasured : ::GetSystemMetrics(bHorizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
}

int CVzScrollBar::GetMinThumbLength(bool bHorizontal) const
{
    const int nMeasured = bHorizontal ? m_nHorzThumbMin : m_nVertThumbMin;
    return nMeasured ? nMeasured : kSystemThumbMin;
}

// Gathers what the layout needs in stages and returns early with what it has: side and lengths
// without a window, the client rectangle as well for a disabled bar, and the scroll values only
// for an enabled one.
CVzScrollBar::PaintData::BarMetrics CVzScrollBar::GetBarMetrics() const
{
    CVzPaintManager::PAINTSCROLLBARDATA::BarMetrics metrics;
    metrics.nSide = GetBarSide();
    // Relies on the order of the side constants: top and bottom come before left and right.
    const bool horizontal = metrics.nSide <= CVzPaintManager::PAINTSCROLLBARDATA::kSideBottom;
    metrics.nButtonExtent = GetButtonExtent(horizontal);
    metrics.nMinThumbLength = GetMinThumbLength(horizontal);
    if (!m_hWnd || !::GetClientRect(m_hWnd, &metrics.rcBar))
        return metrics;
    metrics.bEnabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    if (!metrics.bEnabled)
        return metrics;
    SCROLLINFO& info = metrics.info;
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &info)) {
        // Without the full information, the range and position alone: no page, tracking at the position.
        info = {sizeof(SCROLLINFO), SIF_ALL};
        ::GetScrollRange(m_hWnd, SB_CTL, &info.nMin, &info.nMax);
        // With no separate track position to be had, both are set to the current one, so the thumb
        // is laid out where the bar stands.
        info.nPos = info.nTrackPos = ::GetScrollPos(m_hWnd, SB_CTL);
    }
    return metrics;
}

// Tells which edge of the parent the bar belongs to. Without an alignment style a vertical bar
// counts as right and a horizontal one as bottom.
int CVzScrollBar::GetOrientation() const
{
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    if (m_eOrientation != kOrientationFromStyle)
        return m_eOrientation;
    const DWORD dwStyle = m_hWnd ? DWORD(::GetWindowLongW(m_hWnd, GWL_STYLE)) : 0;
    // The axis has to be tested first: SBS_LEFTALIGN and SBS_TOPALIGN are the same bit, and only
    // SBS_VERT tells which of them is meant.
    if (dwStyle & SBS_VERT)
        return (dwStyle & SBS_LEFTALIGN) ? Bar::kSideLeft : Bar::kSideRight;
    return (dwStyle & SBS_TOPALIGN) ? Bar::kSideTop : Bar::kSideBottom;
}

// Records on this bar at which of its ends a crossing bar meets it, for OnSizeParent to shorten it
// there. It acts only when pOther comes directly after this bar in the window order; for any other
// pair the flags stay as they were.
void CVzScrollBar::SyncSiblingBar(CVzScrollBar* pOther)
{
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    if (!pOther || !m_hWnd || !pOther->m_hWnd || ::GetWindow(m_hWnd, GW_HWNDNEXT) != pOther->m_hWnd)
        return;
    // Both bars are cleared before the visibility test, so a bar whose sibling was hidden gets its
    // full length back at the next layout pass.
    m_dwBarFlags &= ~(kBarSiblingAtStart | kBarSiblingAtEnd);
    pOther->m_dwBarFlags &= ~(kBarSiblingAtStart | kBarSiblingAtEnd);
    if ((m_dwBarFlags & kBarNoSiblingLink) || !IsWindowVisible() || !pOther->IsWindowVisible())
        return;
    const bool bHorizontal = IsHorizontalOrientation();
    // Two bars along the same axis share no corner.
    if (bHorizontal == pOther->IsHorizontalOrientation())
        return;
    const int nOtherSide = pOther->GetOrientation();
    // Only this bar is marked, never pOther, so just one of the two gives way. A bottom bar
    // followed by a right-hand one gets kBarSiblingAtEnd and is cut at its right end.
    if (bHorizontal)
        m_dwBarFlags |= nOtherSide == Bar::kSideLeft ? kBarSiblingAtStart : kBarSiblingAtEnd;
    else
        m_dwBarFlags |= nOtherSide == Bar::kSideTop ? kBarSiblingAtStart : kBarSiblingAtEnd;
}

// The outcome of FitCompanions for one window beside the bar, carried out by PlaceCompanion. A
// null hWnd means there is nothing to place.
struct CVzScrollBar::CompanionPlace
{
    HWND hWnd = nullptr;
    // Hidden by its option, or because the bar would keep too little room beside it.
    bool bHide = false;
    // In the coordinates of the bar's parent; it holds the final place only when bHide is false.
    CRect rc;
};

// The bar takes its strip off the remaining rectangle at its side; where a sibling meets it, the
// corner is left to the sibling.
LRESULT CVzScrollBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar leaves the layout rectangle whole, so the windows placed after it take its
    // room.
    if (!(m_dwBarFlags & kBarPlacesItself) || !IsWindowVisible())
        return 0;
    const int cyHorzBar = m_nHorzBarHeight ? m_nHorzBarHeight : ::GetSystemMetrics(SM_CYHSCROLL);
    const int cxVertBar = m_nVertBarWidth ? m_nVertBarWidth : ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rcBar(pLayout->rect);
    // Each case cuts the strip from the rectangle passed on to the next child and adds its
    // thickness to the total. With a 17 pixel bar at the bottom of a 300 by 200 rectangle at the
    // origin, the bar gets 183 to 200 and the rest ends at 183.
    switch (GetOrientation()) {
    case Bar::kSideTop:
        rcBar.bottom = rcBar.top + cyHorzBar;
        pLayout->rect.top = rcBar.bottom;
        pLayout->sizeTotal.cy += cyHorzBar;
        break;
    case Bar::kSideBottom:
        rcBar.top = rcBar.bottom - cyHorzBar;
        pLayout->rect.bottom = rcBar.top;
        pLayout->sizeTotal.cy += cyHorzBar;
        break;
    case Bar::kSideLeft:
        rcBar.right = rcBar.left + cxVertBar;
        pLayout->rect.left = rcBar.right;
        pLayout->sizeTotal.cx += cxVertBar;
        break;
    default:
        rcBar.left = rcBar.right - cxVertBar;
        pLayout->rect.right = rcBar.left;
        pLayout->sizeTotal.cx += cxVertBar;
        break;
    }
    // The corner is as long as the crossing bar is thick, so a horizontal bar is cut by the
    // vertical bar's width. With a sibling at the end, a bar from 0 to 300 and a 17 pixel wide
    // sibling, the bar ends at 283.
    const int nCorner = IsHorizontalOrientation() ? cxVertBar : cyHorzBar;
    LONG& nStart = IsHorizontalOrientation() ? rcBar.left : rcBar.top;
    LONG& nEnd = IsHorizontalOrientation() ? rcBar.right : rcBar.bottom;
    if (m_dwBarFlags & kBarSiblingAtStart)
        nStart += nCorner;
    if (m_dwBarFlags & kBarSiblingAtEnd)
        nEnd -= nCorner;
    CompanionPlace start, end;
    FitCompanions(*pLayout, rcBar, start, end);
    // Without hDWP the pass only measures: the strip has been taken off the rectangle, but no
    // window may move.
    if (pLayout->hDWP) {
        AfxRepositionWindow(pLayout, m_hWnd, rcBar);
        PlaceCompanion(start);
        PlaceCompanion(end);
    }
    return 0;
}

// Takes the companions' lengths off the two ends of rcBar, which comes in as the bar's strip and
// goes out as what is left for the bar itself. Nothing is moved here, so it can also run in a
// measuring pass.
void CVzScrollBar::FitCompanions(const AFX_SIZEPARENTPARAMS&, CRect& rcBar, CompanionPlace& start,
                                 CompanionPlace& end) const
{
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    // A bar at the left has no room for companions beside the corner it shares.
    if (GetOrientation() == Bar::kSideLeft)
        return;
    const bool bHorizontal = IsHorizontalOrientation();
    const int nButton = ::GetSystemMetrics(bHorizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
    const HWND hWndParent = ::GetParent(m_hWnd);
    const auto Fit = [&](CompanionPlace& place, HWND hWnd, BYTE nHideOption, bool bAtEnd) {
        if (!hWnd || !::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
            return;
        place.hWnd = hWnd;
        if (m_dwBarOptions & nHideOption) {
            place.bHide = true;
            return;
        }
        ::GetWindowRect(hWnd, place.rc);
        ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<POINT*>(&place.rc), 2);
        // Keeps the length from coming out negative should the mapping have swapped the edges.
        place.rc.NormalizeRect();
        const int nLength = bHorizontal ? place.rc.Width() : place.rc.Height();
        // The bar must keep more than its two arrows. With 17 pixel arrows and a companion of 60,
        // a bar of 200 keeps 140 and the companion stays; a bar of 94 would keep just 34, so the
        // companion is hidden and the bar has its whole length.
        if ((bHorizontal ? rcBar.Width() : rcBar.Height()) - nLength <= 2 * nButton) {
            place.bHide = true;
            return;
        }
        // A companion keeps its own length but takes the bar's thickness and position across it.
        place.rc = rcBar;
        LONG& nBarStart = bHorizontal ? rcBar.left : rcBar.top;
        LONG& nBarEnd = bHorizontal ? rcBar.right : rcBar.bottom;
        LONG& nPlaceStart = bHorizontal ? place.rc.left : place.rc.top;
        LONG& nPlaceEnd = bHorizontal ? place.rc.right : place.rc.bottom;
        if (bAtEnd) {
            nPlaceStart = nBarEnd - nLength;
            nBarEnd = nPlaceStart;
        } else {
            nPlaceEnd = nBarStart + nLength;
            nBarStart = nPlaceEnd;
        }
    };
    // The end companion goes first and so wins when room is short, as the start one is measured
    // against what remains. With a bar of 200 and two companions of 60, the end one gets 140 to
    // 200, the start one 0 to 60 and the bar 60 to 140.
    Fit(end, m_hWndCompanionEnd, kOptionHideEndCompanion, true);
    Fit(start, m_hWndCompanionStart, kOptionHideStartCompanion, false);
}

void CVzScrollBar::PlaceCompanion(const CompanionPlace& place)
{
    if (!place.hWnd)
        return;
    if (place.bHide) {
        ::SetWindowPos(place.hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    CRect rcNow;
    ::GetWindowRect(place.hWnd, rcNow);
    ::MapWindowPoints(nullptr, ::GetParent(place.hWnd), reinterpret_cast<POINT*>(&rcNow), 2);
    // A companion already in place is left alone, which spares it a needless move and repaint on
    // each layout pass.
    if (rcNow != place.rc)
        ::SetWindowPos(place.hWnd, nullptr, place.rc.left, place.rc.top, place.rc.Width(), place.rc.Height(),
                       SWP_NOACTIVATE | SWP_NOZORDER);
}

// Builds a snapshot of the bar for one paint from the tracking state, the metrics and, for a zoom
// slider, the skin. The metrics must be complete before Layout, which is handed them last.
CVzScrollBar::PaintData CVzScrollBar::MakePaintData() const
{
    const bool bEnabled = m_hWnd && ::IsWindowEnabled(m_hWnd);
    // A press whose pointer has left the part sets kTrackOutside too, and the part then looks
    // released although the press goes on.
    const bool bPressed = (m_dwTrackState & (kTrackPressed | kTrackOutside)) == kTrackPressed;
    // A disabled bar shows no part as tracked or pressed, whatever the tracking state still says.
    PaintData data(bEnabled && bPressed, bEnabled ? m_nTrackedPart : PaintData::PartNone);
    data.m_pSource = const_cast<CVzScrollBar*>(this);
    if (!(m_dwBarFlags & kBarSkinVariant))
        data.m_nFlags &= ~PaintData::kSkinVariant;
    PaintData::BarMetrics metrics = GetBarMetrics();
    if (IsKindOf(RUNTIME_CLASS(CVzZoomScrollBar))) {
        // A zoom slider's buttons and thumb are as long as their skin images, scaled for the screen.
        metrics.bZoomSlider = true;
        // The fallback length, kept when there is no theme or no skin for the slider.
        metrics.nZoomThumbLength = metrics.nMinThumbLength;
        const bool bHorizontal = metrics.nSide <= PaintData::kSideBottom;
        CVzPaintManager* pTheme = const_cast<CVzScrollBar*>(this)->GetBridgePaintManager();
        const CVzPaintManager::SCROLLBARSKINDATA* pSkin =
            pTheme ? pTheme->GetScrollBarSkin(bHorizontal, data.m_pSource, 0, false) : nullptr;
        if (pSkin) {
            using Skin = CVzPaintManager::SCROLLBARSKINDATA;
            const int nAxis = bHorizontal ? 0 : 1;
            const SIZE button = pSkin->GetPart(Skin::StateOtherHot, Skin::PartFirstButton).GetSize();
            const SIZE thumb = pSkin->GetPart(Skin::StateOtherHot, Skin::PartThumb).GetSize();
            metrics.nButtonExtent = pTheme->ScaleForDpi(bHorizontal ? button.cx : button.cy, nAxis);
            metrics.nZoomThumbLength = pTheme->ScaleForDpi(bHorizontal ? thumb.cx : thumb.cy, nAxis);
            metrics.nMinThumbLength = bHorizontal ? thumb.cx : thumb.cy;
        }
    }
    data.Layout(metrics);
    return data;
}

void CVzScrollBar::PaintThemed(CDC& dc)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    PaintData data = MakePaintData();
    pTheme->PaintScrollBar(dc, data);
}

// Fills all six measures, from the theme where it supplies them and otherwise from the system. It
// has to run again whenever the theme or the system's settings change, as layout and painting use
// the stored values.
void CVzScrollBar::MeasureMetrics()
{
    CVzPaintManager* pTheme = IsToolkitDrawn() ? GetBridgePaintManager() : nullptr;
    if (pTheme && pTheme->GetScrollBarMetrics(&m_nHorzBarHeight, &m_nVertBarWidth, &m_nHorzButtonWidth,
                                              &m_nVertButtonHeight, &m_nHorzThumbMin, &m_nVertThumbMin, this))
        return;
    m_nHorzBarHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    m_nVertBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    m_nHorzButtonWidth = ::GetSystemMetrics(SM_CXHSCROLL);
    m_nVertButtonHeight = ::GetSystemMetrics(SM_CYVSCROLL);
    m_nHorzThumbMin = m_nVertThumbMin = kSystemThumbMin;
}

// Names the messages after which the system's control may redraw itself at once.
// HandleToolkitMessage wraps these so that the system's look never shows over the toolkit's.
bool CVzScrollBar::IsRedrawSuspendMessage(UINT message) const
{
    if (!IsToolkitDrawn())
        return false;
    switch (message) {
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_ENABLE_ARROWS:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
        return true;
    default:
        return false;
    }
}

// ---- Hover animation ----

bool CVzScrollBar::IsAnimationSiteEnabled() const
{
    return IsToolkitDrawn() && CVzAnimationSingleton::IsAnimationSiteEnabled();
}

bool CVzScrollBar::IsAnimationEnabled() const
{
    return IsToolkitDrawn() && CVzAnimationSingleton::IsAnimationEnabled();
}

// Draws the complete current look; the rectangle and the other animation arguments are not used.
void CVzScrollBar::RenderAnimationState(CDC& dc, const RECT&, bool, int)
{
    PaintThemed(dc);
}

CVzAnimationParameters* CVzScrollBar::GetAnimationParameters(int nType) const
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    auto* pThis = const_cast<CVzScrollBar*>(this);
    return pTheme ? pTheme->GetAnimationParameters(nType, pThis, pThis, 0) : nullptr;
}

void CVzScrollBar::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // The looks captured under the old theme fade no more.
    CVzAnimationSingleton::OnPaintManagerChanged(pTheme);
    // The notice may concern another theme than the one this bar paints with, and then its
    // measures still hold.
    if (pTheme != GetBridgePaintManager() || !IsToolkitDrawn())
        return;
    // Measured before the frame change and repaint below, so that these already meet the new
    // sizes.
    MeasureMetrics();
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                           SWP_NOACTIVATE);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void CVzScrollBar::PreSubclassWindow()
{
    CScrollBar::PreSubclassWindow();
    // The object may be attached to a window again after an earlier one was destroyed, so tracking
    // starts from nothing.
    m_dwTrackState = 0;
    m_nTrackedPart = PaintData::PartNone;
    m_nTrackPos = -1;
    // A mirrored bar would run its thumb against its range; only a zoom slider keeps the mirroring.
    if (!IsKindOf(RUNTIME_CLASS(CVzZoomScrollBar)))
        ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    MeasureMetrics();
    VzControlAnimation::Reset(*this, m_hWnd);
    if (m_dwBarOptions & kOptionHookSpy)
        RegisterSpy(kHookSpyMask);
}

void CVzScrollBar::PostNcDestroy()
{
    m_dwTrackState = 0;
    m_nTrackedPart = PaintData::PartNone;
    m_nTrackPos = -1;
    UnregisterSpy();
    CScrollBar::PostNcDestroy();
    // Must stay the last statement: no member may be touched once the object is gone.
    if (m_dwBarFlags & kBarDeleteOnDestroy)
        delete this;
}

// ---- Messages ----

LRESULT CVzScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // Runs before the switch below, so the erase and paint cases there serve only a bar the system
    // draws, or messages the toolkit declined.
    if (IsToolkitDrawn() && HandleToolkitMessage(message, wParam, lParam, lResult))
        return lResult;
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the background as erased; the buffered paint covers the whole client area, and
        // erasing first would flicker.
        if (m_dwBarFlags & kBarBuffered)
            return 1;
        break;
    case WM_PAINT:
        if (m_dwBarFlags & kBarBuffered) {
            OnPaintBar();
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
        lResult = CScrollBar::WindowProc(message, wParam, lParam);
        // Measured after the base class has handled the change, and only then is the result
        // returned.
        MeasureMetrics();
        return lResult;
    default:
        break;
    }
    return CScrollBar::WindowProc(message, wParam, lParam);
}

// Answers true when the message is dealt with and lResult is its result, false to let WindowProc
// go on with it. Cases that return true without setting lResult answer 0.
bool CVzScrollBar::HandleToolkitMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Decoded for every message but meaningful only where lParam packs a point: client coordinates
    // for the mouse messages, screen coordinates for WM_CONTEXTMENU.
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Only for a visible bar: WM_SETREDRAW with TRUE sets the visible style, so on a hidden bar it
    // would bring the bar up.
    if (IsRedrawSuspendMessage(message) && IsWindowVisible()) {
        // The system would draw its own bar over ours; it changes the values unseen and we repaint.
        CScrollBar::DefWindowProc(WM_SETREDRAW, FALSE, 0);
        lResult = CScrollBar::WindowProc(message, wParam, lParam);
        CScrollBar::DefWindowProc(WM_SETREDRAW, TRUE, 0);
        InvalidateBar();
        return true;
    }
    switch (message) {
    case WM_PRINT:
    case WM_PRINTCLIENT:
        PaintThemed(*CDC::FromHandle(HDC(wParam)));
        lResult = 1;
        return true;
    case SBM_GETSCROLLINFO: {
        lResult = CScrollBar::WindowProc(message, wParam, lParam);
        auto* pInfo = reinterpret_cast<SCROLLINFO*>(lParam);
        // During a thumb drag the position is known only to the toolkit's tracking, so it replaces
        // the system's answer. The size test makes sure the caller's structure has the nTrackPos
        // field.
        if (pInfo && pInfo->cbSize == sizeof(SCROLLINFO) && (pInfo->fMask & SIF_TRACKPOS) &&
            (m_dwTrackState & kTrackThumb))
            pInfo->nTrackPos = m_nTrackPos;
        return true;
    }
    case WM_ERASEBKGND:
        lResult = 1;
        return true;
    case WM_PAINT:
        OnPaintBar();
        return true;
    case WM_WINDOWPOSCHANGING:
        return true;
    case WM_SIZE:
        HideTip();
        [[fallthrough]];
    case WM_WINDOWPOSCHANGED:
        lResult = CScrollBar::WindowProc(message, wParam, lParam);
        VzControlAnimation::Reset(*this, m_hWnd);
        if (IsWindowVisible())
            InvalidateBar();
        return true;
    case WM_NCCALCSIZE:
        // Answering 0 without default handling leaves the proposed rectangle as it is, so the
        // client area covers the whole window.
        return true;
    case WM_NCHITTEST:
        lResult = HTCLIENT;
        return true;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        lResult = TRUE;
        return true;
    case WM_MOUSEACTIVATE:
        lResult = m_nMouseActivate;
        return true;
    case WM_SHOWWINDOW:
        lResult = CScrollBar::WindowProc(message, wParam, lParam);
        if (!wParam)
            HideTip();
        return true;
    case WM_ENABLE:
        lResult = CScrollBar::WindowProc(message, wParam, lParam);
        if (IsWindowVisible()) {
            if (!wParam)
                HideTip();
            InvalidateBar();
        }
        return true;
    case WM_TIMER:
        // A timer the animation does not claim goes on to the base class.
        return FilterAnimationTimerMessage(lResult, m_hWnd, message, wParam, lParam);
    case WM_CANCELMODE:
        OnCancelModeBar();
        return true;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. A plain release passes null and only clears
        // the flag; tracking is cancelled only when another window took the capture.
        if (HWND(lParam) == m_hWnd) {
            m_dwBarOptions |= kOptionHasCapture;
        } else {
            m_dwBarOptions &= ~kOptionHasCapture;
            if (lParam)
                SendMessage(WM_CANCELMODE);
        }
        return true;
    case WM_MOUSEMOVE:
        OnHover(point);
        return true;
    case WM_LBUTTONDOWN:
    // The second press of a fast pair may arrive as a double click; treating it as a press keeps
    // quick clicks on an arrow from being lost.
    case WM_LBUTTONDBLCLK:
        TrackPress(point);
        return true;
    case WM_RBUTTONDOWN:
        HideTip();
        if (m_dwMenuFlags & kMenuEnabled) {
            // The client point is kept for the menu's commands, while the message carries the
            // screen point, as WM_CONTEXTMENU expects.
            m_ptContextMenu = point;
            POINT ptScreen = point;
            ClientToScreen(&ptScreen);
            SendMessage(WM_CONTEXTMENU, WPARAM(m_hWnd), MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        return true;
    case WM_CONTEXTMENU:
        if (!(m_dwMenuFlags & kMenuEnabled))
            return false;
        TrackContextMenu(point);
        return true;
    case WM_COMMAND:
        // A nonzero lParam means the command came from a control, not from a menu; ids outside the
        // bar's own range are passed on too.
        if (lParam != 0 || LOWORD(wParam) < kCmdScrollHere || LOWORD(wParam) > kCmdLineOn)
            return false;
        OnContextMenuCommand(LOWORD(wParam));
        return true;
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        // These end here so that the system's control does not act on them beside the toolkit's
        // own tracking.
        HideTip();
        return true;
    default:
        return false;
    }
}

void CVzScrollBar::OnPaintBar()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Declared after dcPaint and so destroyed before it, while the window's paint context is still
    // open.
    CVzMemoryDC dcBuffer(&dcPaint, rcClient);
    // A bar the system draws is printed into the buffer. A toolkit bar shows the animation's frame
    // if there is one and its plain current look otherwise.
    if (!IsToolkitDrawn())
        CScrollBar::DefWindowProc(WM_PRINTCLIENT, WPARAM(dcBuffer.GetSafeHdc()), PRF_CLIENT);
    else if (!PaintAnimationFrame(dcBuffer))
        PaintThemed(dcBuffer);
}

void CVzScrollBar::OnCancelModeBar()
{
    // Releasing the capture and hiding the tip can send messages that lead back here; the flag
    // makes such a nested call do nothing.
    if (m_dwTrackState & kTrackCancelling)
        return;
    m_dwTrackState |= kTrackCancelling;
    m_nTrackedPart = PaintData::PartNone;
    // The state is cleared before the capture is released, so handlers run by the release already
    // find no press or hover.
    m_dwTrackState &= ~(kTrackPressed | kTrackOutside | kTrackHover);
    ReleaseTrackingCapture();
    HideTip();
    Invalidate();
    m_dwTrackState &= ~kTrackCancelling;
}

void CVzScrollBar::RedrawNow()
{
    // The guard matters: given a null window, InvalidateRect would have every window on the
    // desktop repainted.
    if (!m_hWnd)
        return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

void CVzScrollBar::InvalidateBar()
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // Paint messages wait until the queue is otherwise empty, so during a drag the stream of mouse
    // moves could hold them back; painting at once keeps the thumb with the pointer.
    if (GetCaptureWnd() == m_hWnd)
        ::UpdateWindow(m_hWnd);
}

// In hook-spy mode the capture is the flag alone: the spy brings the bar the mouse messages of
// whichever window holds the system's capture.
HWND CVzScrollBar::GetCaptureWnd() const
{
    if ((m_dwBarOptions & kOptionHookSpy) && (m_dwBarOptions & kOptionHasCapture))
        return m_hWnd;
    return ::GetCapture();
}

void CVzScrollBar::TakeCapture()
{
    if (!m_hWnd) {
        m_dwBarOptions &= ~kOptionHasCapture;
        return;
    }
    m_dwBarOptions |= kOptionHasCapture;
    // In hook-spy mode the system's capture stays with whichever window has it, and setting the
    // flag is all that happens.
    if (!(m_dwBarOptions & kOptionHookSpy) && ::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
}

void CVzScrollBar::ReleaseTrackingCapture()
{
    m_dwBarOptions &= ~kOptionHasCapture;
    // Released only when this bar holds it, so that another window's capture is not ended. The
    // flag is already down by then, ready for the WM_CAPTURECHANGED that the release sends.
    if (!(m_dwBarOptions & kOptionHookSpy) && m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}
