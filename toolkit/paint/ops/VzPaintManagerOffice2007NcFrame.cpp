// The skinned window frame's metrics: borders from the active frame skin's padding and the caption band
// above the top border, the hit-test areas and the caption layout. High contrast falls back to the
// system's frame.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// A null window, or one without a handle yet, gives false. Child windows are ruled out too, so a
// maximised MDI child keeps its full borders.
bool IsMaximisedTopLevel(CWnd* pWnd)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0 && ::IsZoomed(hWnd);
}

// Space between the caption text and its neighbours, and the extra inset of a maximised caption.
constexpr int kCaptionGap = 4;
// Caption buttons of a maximised window sit lower and further in, under the screen edge.
constexpr int kMaximisedButtonShiftX = -2;
constexpr int kMaximisedButtonShiftY = 5;

// Reflects a rectangle, given relative to the window's left edge, for right-to-left windows. In a
// width of 100, the span 80 to 90 becomes 9 to 19, so its own width stays 10. Empty rectangles are
// left untouched; otherwise an absent button would be moved to the far side.
void MirrorInWidth(RECT& rc, int nWidth)
{
    if (::IsRectEmpty(&rc))
        return;
    const LONG left = rc.left;
    rc.left = nWidth - rc.right - 1;
    rc.right = nWidth - left - 1;
}

// Reads through pWnd without a check, like ExStyleOf below, so callers must rule out a null window
// first.
LONG StyleOf(CWnd* pWnd)
{
    return ::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_STYLE);
}

LONG ExStyleOf(CWnd* pWnd)
{
    return ::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_EXSTYLE);
}

// Completes sizable flags passed as false from the window's track sizes: an axis is sizable when its
// minimum track size is below its maximum. A window that handles WM_GETMINMAXINFO itself (non-zero
// answer) keeps the caller's flags.
void CompleteSizableFlags(bool& bHorz, bool& bVert, CWnd* pWnd, const MINMAXINFO* pMinMaxInfo)
{
    // Flags are only ever raised from false to true. A window without a sizing border keeps what
    // the caller passed, and when both are already true the window is not asked at all.
    if ((StyleOf(pWnd) & WS_THICKFRAME) == 0 || (bHorz && bVert))
        return;
    MINMAXINFO info = {};
    if (pMinMaxInfo != nullptr) {
        // Limits the caller already has are used directly, which spares sending the window a
        // message.
        info = *pMinMaxInfo;
    } else {
        CVzPaintManager::MONITORINFODATA monitor;
        CVzPaintManager::stat_QueryMonitorInfoForWnd(monitor, pWnd);
        const RECT& work = monitor.m_rcWorkArea;
        // The structure is filled from the monitor's work area and the system minimums before it
        // is sent, so any field the window leaves alone still holds a usable limit.
        info.ptMaxSize = {work.right - work.left, work.bottom - work.top};
        info.ptMaxTrackSize = info.ptMaxSize;
        info.ptMaxPosition = {work.left, work.top};
        info.ptMinTrackSize = {::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK)};
        if (::SendMessageW(pWnd->GetSafeHwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)) != 0)
            return;
    }
    // A window with a minimum width of 136 and a maximum of 1920 is sizable across; one that sets
    // both to 400 is fixed on that axis.
    bHorz = bHorz || info.ptMinTrackSize.x < info.ptMaxTrackSize.x;
    bVert = bVert || info.ptMinTrackSize.y < info.ptMaxTrackSize.y;
}

} // namespace

// Tells whether the skinned frame hangs over the screen edge. Borders, hit-test areas and painting
// all ask this one method and must go on agreeing, or the caption would be drawn in one place and
// clicked in another.
bool CVzPaintManagerOffice2007_Impl::IsNcFrameShifted(CWnd* pWnd) const
{
    return IsMaximisedTopLevel(pWnd) && !g_PaintManagerHolder.m_dwm.IsCompositionEnabled();
}

bool CVzPaintManagerOffice2007_Impl::IsNcFrameSupported(CWnd* pWnd, LPARAM lParam)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || IsHighContrast())
        return false;
    return true;
}

int CVzPaintManagerOffice2007_Impl::GetFrameVerticalMetric(bool bActive, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return 0;
    return ScaleForDpi(bActive ? m_nCaptionHeightActive : m_nCaptionHeightInactive, 1);
}

// Returns null, meaning no shaped region, in high contrast and for a maximised top-level window.
// The active skin is used whatever the activation state, so the window's outline does not change
// when it gains or loses focus.
HRGN CVzPaintManagerOffice2007_Impl::CreateNcFrameRegion(const RECT& rcWindow, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast() || IsMaximisedTopLevel(pWnd))
        return nullptr;
    // The skin's caption band counts as part of its top padding, unscaled as the skin holds it.
    RECT padding = m_rcNcFramePaddingActive;
    padding.top += m_nCaptionHeightActive;
    return m_bmpNcFrameActive.CreateSkinFrameRegionWhole(false, rcWindow, padding, 0, 0);
}

// Gives two sets that differ at the top alone: the second adds the scaled caption band. With a top
// padding of 4 and a caption of 26 at 96 DPI, the tops are 4 and 30, or 0 and 26 when the frame is
// shifted. The active skin's values serve inactive windows as well, so the client area does not
// jump on activation.
void CVzPaintManagerOffice2007_Impl::GetNcFrameBorders(RECT& rcBorders, RECT& rcBordersWithCaption, CWnd* pWnd,
                                                       LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManager::GetNcFrameBorders(rcBorders, rcBordersWithCaption, pWnd, lParam);
        return;
    }
    // Without composition a maximised window's borders lie outside the screen.
    if (IsNcFrameShifted(pWnd))
        rcBorders = {};
    else
        rcBorders = m_rcNcFramePaddingActive;
    rcBordersWithCaption = rcBorders;
    rcBordersWithCaption.top += ScaleForDpi(m_nCaptionHeightActive, 1);
}

bool CVzPaintManagerOffice2007_Impl::IsStatusBarSkinned(CObject* pStatusBar, LPARAM lParam)
{
    return !IsHighContrast();
}

void CVzPaintManagerOffice2007_Impl::GetNcHitTestRect(RECT& rc, UINT nHitTest, bool bScreenCoords, bool bHorzSizable,
                                                      bool bVertSizable, CVzCmdIcon* pIcon, CWnd* pWnd,
                                                      const MINMAXINFO* pMinMaxInfo, LPARAM lParam)
{
    // Cleared first, because an empty rectangle is the answer for every case that does not apply:
    // high contrast, no window, an unknown code, or an edge that cannot be dragged.
    rc = {};
    if (IsHighContrast() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    RECT b = {}, withCaption = {};
    GetNcFrameBorders(b, withCaption, pWnd, lParam);
    RECT w = {};
    ::GetWindowRect(pWnd->GetSafeHwnd(), &w);
    // Without screen coordinates the window's own top left corner becomes the origin.
    if (!bScreenCoords)
        ::OffsetRect(&w, -w.left, -w.top);
    const bool bShifted = IsNcFrameShifted(pWnd);
    const bool bMaximized = ::IsZoomed(pWnd->GetSafeHwnd()) != FALSE;
    CompleteSizableFlags(bHorzSizable, bVertSizable, pWnd, pMinMaxInfo);
    // Top border plus caption band. When the frame is shifted the borders are zero, so this is the
    // caption band alone.
    const LONG H = withCaption.top;
    // Moves the caption areas up by the skin's top padding, as PaintNcFrame does with the frame.
    // With a padding of 4 and a caption of 26, the caption area runs from -4 to 22.
    const LONG shiftUp = bShifted ? m_rcNcFramePaddingActive.top : 0;
    const bool bEdges = !bMaximized;
    switch (nHitTest) {
    case HTCAPTION:
        rc = {w.left, w.top, w.right, w.top + H};
        // The sizing borders are cut off so that they answer with their own codes. With borders of
        // 4 and a caption of 26, a sizable window's caption area runs from 4 to 30.
        if (!bMaximized) {
            if (bHorzSizable) {
                rc.left += b.left;
                rc.right -= b.right;
            }
            if (bVertSizable)
                rc.top += b.top;
        }
        ::OffsetRect(&rc, 0, -shiftUp);
        break;
    case HTSYSMENU: {
        if ((StyleOf(pWnd) & WS_SYSMENU) == 0)
            break;
        const bool bIcon = pIcon != nullptr && !pIcon->IsEmpty();
        // The area is as wide as the icon plus 2 pixels, then scaled: 18 for a 16-pixel icon at 96
        // DPI. Without an icon the width is zero and the rectangle is empty.
        const int nWidth = bIcon ? ScaleForDpi(pIcon->GetSize().cx + 2, 1) : 0;
        rc.left = w.left + (!bMaximized && bHorzSizable ? b.left : 0);
        rc.top = w.top + (!bMaximized && bVertSizable ? b.top : 0);
        rc.right = rc.left + nWidth;
        rc.bottom = rc.top + H;
        ::OffsetRect(&rc, 0, -shiftUp);
        if (nWidth > 0 && (ExStyleOf(pWnd) & WS_EX_LAYOUTRTL) != 0)
            MirrorInWidth(rc, w.right - w.left);
        break;
    }
    case HTLEFT:
    case HTRIGHT:
        // Side edges exist just for a window that is not maximised and can change its width. When
        // the height can change too, the strip is shortened at both ends, which leaves the corners
        // to the diagonal codes; the top and bottom edges below do the same with the axes swapped.
        if (!bEdges || !bHorzSizable)
            break;
        rc = {w.left, w.top, w.left + b.left, w.bottom};
        if (nHitTest == HTRIGHT)
            rc = {w.right - b.right, w.top, w.right, w.bottom};
        if (bVertSizable) {
            rc.top += b.top;
            rc.bottom -= b.bottom;
        }
        break;
    case HTTOP:
    case HTBOTTOM:
        if (!bEdges || !bVertSizable)
            break;
        rc = {w.left, w.top, w.right, w.top + b.top};
        if (nHitTest == HTBOTTOM)
            rc = {w.left, w.bottom - b.bottom, w.right, w.bottom};
        if (bHorzSizable) {
            rc.left += b.left;
            rc.right -= b.right;
        }
        break;
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT: {
        // A corner drags both axes at once, so it needs both to be sizable. Each corner is as wide
        // as its side border and as high as its top or bottom border, exactly what the edge strips
        // above give up.
        if (!bEdges || !bHorzSizable || !bVertSizable)
            break;
        const bool bLeft = nHitTest == HTTOPLEFT || nHitTest == HTBOTTOMLEFT;
        const bool bTop = nHitTest == HTTOPLEFT || nHitTest == HTTOPRIGHT;
        rc.left = bLeft ? w.left : w.right - b.right;
        rc.right = bLeft ? w.left + b.left : w.right;
        rc.top = bTop ? w.top : w.bottom - b.bottom;
        rc.bottom = bTop ? w.top + b.top : w.bottom;
        break;
    }
    default:
        break;
    }
}

void CVzPaintManagerOffice2007_Impl::CalcNcCaptionLayout(CVzCmdIcon* pIcon, LPARAM lValue1, LPARAM lValue2,
                                                         RECT& rcIcon, RECT& rcText, RECT& rcHelp,
                                                         RECT& rcMinimize, RECT& rcMaximize, RECT& rcClose,
                                                         CWnd* pWnd, const MINMAXINFO* pMinMaxInfo, LPARAM lParam)
{
    if (IsHighContrast() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        CVzPaintManager::CalcNcCaptionLayout(pIcon, lValue1, lValue2, rcIcon, rcText, rcHelp, rcMinimize,
                                             rcMaximize, rcClose, pWnd, pMinMaxInfo, lParam);
        return;
    }
    // Parts that are not placed below stay empty, and PaintNcFrame skips empty rectangles. That is
    // how a missing button or icon goes undrawn.
    rcIcon = rcText = rcHelp = rcMinimize = rcMaximize = rcClose = {};
    RECT caption = {};
    // Both sizable flags are passed as true, so the borders are trimmed from any window that is
    // not maximised, even a fixed one, and the window is not asked for its track sizes. The result
    // is relative to the window, which the mirroring at the end relies on.
    GetNcHitTestRect(caption, HTCAPTION, false, true, true, pIcon, pWnd, pMinMaxInfo, lParam);
    rcText = caption;
    // Buttons are slightly smaller than the scaled caption band: a band of 30 gives buttons 28
    // wide and 27 high.
    const int nButtonWidth = ScaleForDpi(m_nCaptionHeightActive, 1) - 2;
    const int nButtonHeight = ScaleForDpi(m_nCaptionHeightActive, 1) - 3;
    RECT b = {}, withCaption = {};
    GetNcFrameBorders(b, withCaption, pWnd, lParam);
    const bool bMaximized = ::IsZoomed(pWnd->GetSafeHwnd()) != FALSE;
    const LONG style = StyleOf(pWnd);
    const LONG exStyle = ExStyleOf(pWnd);
    const int nMaximisedInset = bMaximized ? b.left + kCaptionGap : 0;
    if ((style & WS_SYSMENU) != 0) {
        LONG right = caption.right - (bMaximized ? b.right : 1);
        // Buttons are laid from right to left, each starting where the last one ended. The
        // maximised shift is applied before the next edge is read, so it also leaves a gap between
        // buttons. With right at 100 and a width of 28, the first button covers 70 to 98 and the
        // second 40 to 68.
        auto place = [&](RECT& button) {
            button = {right - nButtonWidth, caption.top, right, caption.top + nButtonHeight};
            if (bMaximized)
                ::OffsetRect(&button, kMaximisedButtonShiftX, kMaximisedButtonShiftY);
            right = button.left;
            rcText.right = button.left - kCaptionGap;
        };
        place(rcClose);
        rcText.right = caption.right - kCaptionGap;
        // The order of these calls fixes the order on screen: maximise next to close, then
        // minimise, then help furthest left. A button whose style is missing leaves no hole.
        if ((style & WS_MAXIMIZEBOX) != 0)
            place(rcMaximize);
        if ((style & WS_MINIMIZEBOX) != 0)
            place(rcMinimize);
        if ((exStyle & WS_EX_CONTEXTHELP) != 0)
            place(rcHelp);
        const SIZE iconSize = pIcon != nullptr && !pIcon->IsEmpty() ? pIcon->GetSize() : SIZE{};
        if (pIcon != nullptr && !pIcon->IsEmpty() && iconSize.cx > 0 && iconSize.cy > 0) {
            const int cx = ScaleForDpi(iconSize.cx, 1);
            const int cy = ScaleForDpi(iconSize.cy, 1);
            rcIcon.left = caption.left + (bMaximized ? kCaptionGap : 0);
            // Centres the icon in the caption height. In a caption from 4 to 30, a 16-pixel icon
            // runs from 9 to 25.
            rcIcon.top = caption.top + (caption.bottom - caption.top - cy) / 2;
            rcIcon.right = rcIcon.left + cx;
            rcIcon.bottom = rcIcon.top + cy;
            rcText.left = rcIcon.right + kCaptionGap;
        } else if (pIcon != nullptr) {
            // An icon object that is present but has nothing to show adds just the gap, doubled
            // when maximised. With no icon object at all, the branch below also adds the left
            // border of a maximised window.
            rcText.left += bMaximized ? 2 * kCaptionGap : kCaptionGap;
        } else {
            rcText.left += kCaptionGap + nMaximisedInset;
        }
    } else {
        rcText.right -= kCaptionGap;
        rcText.left += kCaptionGap + nMaximisedInset;
        if (bMaximized)
            rcText.top += m_rcNcFramePaddingActive.top;
    }
    // Mirroring comes last, so all the arithmetic above can assume a left-to-right caption.
    if ((exStyle & WS_EX_LAYOUTRTL) != 0) {
        RECT w = {};
        ::GetWindowRect(pWnd->GetSafeHwnd(), &w);
        for (RECT* part : {&rcIcon, &rcText, &rcHelp, &rcMinimize, &rcMaximize, &rcClose})
            MirrorInWidth(*part, w.right - w.left);
    }
}
