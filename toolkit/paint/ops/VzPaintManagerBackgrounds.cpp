// Window, client-area, document, bar and dock-bar backgrounds: plain fills in the classic looks, the
// visual-style face, and the client-area gradient that transparent children of the Office look show.
#include "VzDockOuterBar.h"
#include "VzPaintManagerAutoPtr.h"
#include "VzPaintManagerNativeXP.h"
#include "VzPaintManagerStudio2010.h"

namespace {

// These are indexes for ColorByIndex, not colours; the manager in use decides what each one
// yields.
constexpr int kIdWindowBackground = 1000;
constexpr int kIdClientGradientTrailing = 3000, kIdClientGradientLeading = 3001;
// Only this many pixels at the leading edge of a client area carry its gradient.
constexpr int kClientGradientExtent = 686;
constexpr int kClientGradientSteps = 64;
constexpr int kBarGradientSteps = 256;
// Deeper screens fill the plain part solidly; shallower ones dither it like the gradient.
constexpr int kSolidFillMinBits = 17;
// The Studio 2010 plain host: the frame colour lightened by these fractions, bottom and top.
constexpr double kPlainHostLightenBottom = 0.1, kPlainHostLightenTop = 0.3;
constexpr RECT kNoPadding = {0, 0, 0, 0};
constexpr int kDocumentPatternMode = 5;

// RectVisible tests against the clipping region, so an area wholly clipped away counts as hidden
// even if its window is on the screen.
bool IsEmptyOrHidden(CDC& dc, const RECT& rect)
{
    return ::IsRectEmpty(&rect) || !dc.RectVisible(&rect);
}

// Looks only in MFC's permanent handle map, so no temporary wrapper is made. A window that has no
// attached CWnd answers false, whatever its window class is.
bool IsKindOfWindow(HWND hWnd, CRuntimeClass* pClass)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd && pWnd->IsKindOf(pClass);
}

// The host a transparent window shows through: the first ancestor (or the window) that is top-level or
// a frame. Tool bars that could host the window first are left to the command bars.
HWND FindPlainHost(HWND hWnd)
{
    // The walk starts at the window itself, so a top-level window is its own host. Testing
    // WS_CHILD before climbing also matters because GetParent returns the owner of a top-level
    // popup.
    for (HWND hHost = hWnd; hHost; hHost = ::GetParent(hHost))
        if (!(::GetWindowLongW(hHost, GWL_STYLE) & WS_CHILD) || IsKindOfWindow(hHost, RUNTIME_CLASS(CFrameWnd)))
            return hHost;
    return nullptr;
}

// A screen rectangle in the painted window's coordinates: its client area's for client painting, else
// relative to the window's top-left corner.
RECT ScreenRectInWindow(RECT rect, HWND hWnd, bool bClientArea)
{
    if (bClientArea) {
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        // A window device context has its origin at the window's corner: with the window at x =
        // 100, a screen x of 130 becomes 30.
        RECT rcWnd = {};
        ::GetWindowRect(hWnd, &rcWnd);
        ::OffsetRect(&rect, -rcWnd.left, -rcWnd.top);
    }
    return rect;
}

// Goes through screen coordinates because the target may be the window's client area or its whole
// rectangle, and ScreenRectInWindow handles both.
RECT HostClientInWindow(HWND hHost, HWND hWnd, bool bClientArea)
{
    RECT rect = {};
    ::GetClientRect(hHost, &rect);
    ::MapWindowPoints(hHost, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return ScreenRectInWindow(rect, hWnd, bClientArea);
}

// The steps every transparent look takes first: no window erases, a painting ancestor ends it, and a
// theme that refuses transparency leaves the erasing to the caller. Given prcHost, the plain host is
// found too (none: erase) and its client area set in the window's coordinates (empty or hidden: done).
enum class TransparentStart
{
    Erase,
    Done,
    PaintHost,
};

// Callers turn Erase into false and Done into true, and paint only on PaintHost. The order counts:
// an ancestor that paints its background into the window wins even where the theme would refuse
// transparency.
TransparentStart StartTransparentPaint(CVzPaintManager& theme, bool bClientArea, CDC& dc, CWnd* pWnd,
                                       LPARAM lParam, RECT* prcHost)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return TransparentStart::Erase;
    if (theme.PaintInheritedBackground(bClientArea, dc, pWnd, lParam))
        return TransparentStart::Done;
    if (!theme.QueryBackgroundTransparency(pWnd, lParam))
        return TransparentStart::Erase;
    // A caller that passes null looks for its host itself, as the Studio 2010 look does with its
    // wider choice of hosts.
    if (!prcHost)
        return TransparentStart::PaintHost;
    const HWND hHost = FindPlainHost(pWnd->m_hWnd);
    if (!hHost)
        return TransparentStart::Erase;
    *prcHost = HostClientInWindow(hHost, pWnd->m_hWnd, bClientArea);
    // With nothing of the host visible there is nothing to paint, yet the answer is Done, so that
    // the caller does not erase with another colour.
    return IsEmptyOrHidden(dc, *prcHost) ? TransparentStart::Done : TransparentStart::PaintHost;
}

// The window's own area in the coordinates of the device context being painted. Its top-left
// corner is at 0, 0 in both cases: a window of 200 by 100 pixels gives 0, 0, 200, 100 wherever it
// stands.
RECT PaintedArea(HWND hWnd, bool bClientArea)
{
    RECT rect = {};
    if (bClientArea) {
        ::GetClientRect(hWnd, &rect);
    } else {
        ::GetWindowRect(hWnd, &rect);
        ::OffsetRect(&rect, -rect.left, -rect.top);
    }
    return rect;
}

// The same area as PaintedArea gives, but left in screen coordinates.
RECT ScreenArea(HWND hWnd, bool bClientArea)
{
    RECT rect = {};
    if (bClientArea) {
        ::GetClientRect(hWnd, &rect);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        ::GetWindowRect(hWnd, &rect);
    }
    return rect;
}

} // namespace

// One flat colour over all of rcPaint. The Office 2003 override comes back to this fill in high
// contrast.
bool CVzPaintManager::PaintClientAreaBackground(bool bClientCoords, CDC& dc, const RECT& rcPaint,
                                                const RECT& rcWndScreen, LPARAM lParam)
{
    dc.FillSolidRect(&rcPaint, ColorByIndex(kIdWindowBackground, nullptr, lParam));
    return true;
}

// The result tells the caller whether the background is done: false, given here for a missing
// window, leaves the erasing to it.
bool CVzPaintManager::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return false;
    if (PaintInheritedBackground(bClientArea, dc, pWnd, lParam))
        return true;
    const RECT rect = PaintedArea(pWnd->m_hWnd, bClientArea);
    dc.FillSolidRect(&rect, ColorByIndex(kIdWindowBackground, pWnd, lParam));
    return true;
}

bool CVzPaintManager::PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    // A missing window counts as handled here, where PaintWindowBackground answers false.
    if (!pWnd || !pWnd->GetSafeHwnd())
        return true;
    const RECT rect = PaintedArea(pWnd->m_hWnd, true);
    if (dc.RectVisible(&rect))
        dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DFACE, pWnd, lParam));
    return true;
}

bool CVzPaintManager::PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam)
{
    // False here means that nothing was painted, not that painting failed.
    if (IsEmptyOrHidden(dc, rect))
        return false;
    dc.FillSolidRect(&rect, ColorByIndex(kIdWindowBackground, pBar, lParam));
    return true;
}

bool CVzPaintManager::PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    // The fill is only the fallback: when an ancestor has painted its background into the bar,
    // filling would cover it.
    if (!PaintInheritedBackground(true, dc, pDockBar, lParam))
        dc.FillSolidRect(&rect, ColorByIndex(kIdWindowBackground, pDockBar, lParam));
    return true;
}

// ---- Visual styles: the system's button face, the rebar background behind dock bars ----

bool CVzPaintManagerNativeXP::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintWindowBackground(bClientArea, dc, pWnd, lParam);
    RECT rcHost = {};
    const TransparentStart start = StartTransparentPaint(*this, bClientArea, dc, pWnd, lParam, &rcHost);
    // Done becomes true and Erase becomes false, the caller's sign to erase the window itself.
    if (start != TransparentStart::PaintHost)
        return start == TransparentStart::Done;
    // The rectangle is the host's client area and may reach far beyond the window; the device
    // context's clipping keeps the fill inside.
    dc.FillSolidRect(&rcHost, ::GetSysColor(COLOR_BTNFACE));
    return true;
}

bool CVzPaintManagerNativeXP::PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam)
{
    // The base answers an empty or hidden area too.
    if (!AreControlsStyled() || IsEmptyOrHidden(dc, rect))
        return CVzPaintManager::PaintControlBarClientArea(dc, rect, pBar, lParam);
    dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return true;
}

bool CVzPaintManagerNativeXP::PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam)
{
    // The base answers an empty or hidden area too.
    if (!AreControlsStyled() || IsEmptyOrHidden(dc, rect))
        return CVzPaintManager::PaintDockBarClientArea(dc, rect, pDockBar, lParam);
    if (PaintInheritedBackground(true, dc, pDockBar, lParam))
        return true;
    // The clip to rect is needed only for the theme drawing, so the saved state is restored before
    // returning, whether the drawing worked or not.
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&rect);
    const bool bPainted = g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pDockBar), L"REBAR",
                                                                       dc.m_hDC, 0, 0, rect);
    dc.RestoreDC(nSaved);
    return bPainted;
}

// ---- Office 2003 family: the client-area gradient behind transparent windows ----

bool CVzPaintManagerOffice2003::PaintClientAreaBackground(bool bClientCoords, CDC& dc, const RECT& rcPaint,
                                                          const RECT& rcWndScreen, LPARAM lParam)
{
    // High contrast keeps to the single window background colour, without a gradient.
    if (IsHighContrast())
        return CVzPaintManager::PaintClientAreaBackground(bClientCoords, dc, rcPaint, rcWndScreen, lParam);
    const COLORREF leading = ColorByIndex(kIdClientGradientLeading, nullptr, lParam);
    const COLORREF trailing = ColorByIndex(kIdClientGradientTrailing, nullptr, lParam);
    // Equal end colours need no gradient steps, so one solid fill covers the whole area.
    if (leading == trailing) {
        dc.FillSolidRect(&rcPaint, leading);
        return true;
    }
    // In a mirrored device context x grows leftwards, so the rectangle's right end shows at the
    // left of the screen. Taking the gradient from that end and swapping its colours keeps the
    // leading colour on the same physical side.
    const bool bRTL = (dc.GetLayout() & LAYOUT_RTL) != 0;
    RECT gradient = rcPaint, plain = rcPaint;
    // An area narrower than the extent gets the full colour range squeezed into its width, and the
    // plain part becomes empty. An area 1000 wide from 0 splits into gradient 0 to 686 and plain
    // 686 to 1000, or, when mirrored, plain 0 to 314 and gradient 314 to 1000.
    if (rcPaint.right - rcPaint.left < kClientGradientExtent) {
        plain.right = plain.left;
    } else if (bRTL) {
        gradient.left = plain.right = rcPaint.right - kClientGradientExtent;
    } else {
        gradient.right = plain.left = rcPaint.left + kClientGradientExtent;
    }
    stat_PaintGradientRect(dc, gradient, bRTL ? trailing : leading, bRTL ? leading : trailing, false,
                           kClientGradientSteps);
    // The plain part continues in the trailing colour, where the gradient ends, so no seam shows
    // between them.
    if (!::IsRectEmpty(&plain)) {
        if (stat_GetScreenBitsPerPixel() >= kSolidFillMinBits)
            dc.FillSolidRect(&plain, trailing);
        else
            stat_PaintGradientRect(dc, plain, trailing, trailing, false, kClientGradientSteps);
    }
    return true;
}

bool CVzPaintManagerOffice2003::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManager::PaintWindowBackground(bClientArea, dc, pWnd, lParam);
    RECT rcHost = {};
    const TransparentStart start = StartTransparentPaint(*this, bClientArea, dc, pWnd, lParam, &rcHost);
    if (start != TransparentStart::PaintHost)
        return start == TransparentStart::Done;
    // The gradient is laid over the host's area, not the window's, so that neighbouring
    // transparent windows join without a break. A child at x = 200 in a host 1000 wide passes -200
    // to 800: its gradient runs on to 486 and the rest is plain.
    PaintClientAreaBackground(bClientArea, dc, rcHost, ScreenArea(pWnd->m_hWnd, bClientArea), lParam);
    return true;
}

bool CVzPaintManagerOffice2003::PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar,
                                                          LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    // The cast to CWnd relies on WindowOfSource having found a window for the bar. If the
    // transparent painting answers false, the flat fill below still covers the bar.
    if (!IsHighContrast() && WindowOfSource(pBar) && QueryBackgroundTransparency(pBar, lParam) &&
        PaintWindowBackground(true, dc, static_cast<CWnd*>(pBar), lParam))
        return true;
    return CVzPaintManager::PaintControlBarClientArea(dc, rect, pBar, lParam);
}

bool CVzPaintManagerOffice2003::PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar,
                                                       LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    // The gradient is only for outer dock bars on screens deeper than a palette; others take the
    // base fill, which also asks for an inherited background first.
    if (IsHighContrast() || stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits || !pDockBar ||
        !pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar)))
        return CVzPaintManager::PaintDockBarClientArea(dc, rect, pDockBar, lParam);
    auto* pOuterBar = static_cast<CVzDockOuterBar*>(pDockBar);
    CFrameWnd* pFrame = pOuterBar->GetSafeHwnd() ? pOuterBar->GetParentFrame() : nullptr;
    if (!pFrame)
        return CVzPaintManager::PaintDockBarClientArea(dc, rect, pDockBar, lParam);
    // The frame's client area is mapped into the bar's coordinates, so that the dock bars at all
    // edges show parts of one common gradient.
    RECT rcFrame = {};
    ::GetClientRect(pFrame->m_hWnd, &rcFrame);
    ::MapWindowPoints(pFrame->m_hWnd, pOuterBar->m_hWnd, reinterpret_cast<POINT*>(&rcFrame), 2);
    if (IsEmptyOrHidden(dc, rcFrame))
        return false;
    // The gradient covers the frame's area rather than rect, and is skipped when an ancestor has
    // already painted the bar.
    if (!PaintInheritedBackground(true, dc, pDockBar, lParam))
        PaintClientAreaBackground(true, dc, rcFrame, rect, lParam);
    return true;
}

// ---- Studio 2010: the lightened frame colour, the document gradient and its pattern ----

void CVzPaintManagerStudio2010::PaintDocumentArea(CDC& dc, const RECT& rect)
{
    RECT upper = rect, lower = rect;
    // The halves share this edge without gap or overlap; an odd height gives the lower one the
    // extra pixel, as 101 splits into 50 and 51.
    upper.bottom = lower.top = rect.top + (rect.bottom - rect.top) / 2;
    // For vertical gradients the bottom colour comes first. Both halves have m_clrDocument2 at the
    // middle, so the colours run on without a step.
    stat_PaintGradientRect(dc, upper, m_clrDocument2, m_clrDocument1, true, kBarGradientSteps);
    stat_PaintGradientRect(dc, lower, m_clrDocument3, m_clrDocument2, true, kBarGradientSteps);
    // The pattern is blended with what is already there, so it has to follow both gradients.
    m_bmpDocumentPattern.AlphaBlendNinePartsWhole(dc.m_hDC, rect, kNoPadding, kDocumentPatternMode, true, true);
}

bool CVzPaintManagerStudio2010::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintWindowBackground(bClientArea, dc, pWnd, lParam);
    // No host rectangle is asked for, because the loop below also accepts outer dock bars and uses
    // the host's whole window rectangle instead of its client area.
    const TransparentStart start = StartTransparentPaint(*this, bClientArea, dc, pWnd, lParam, nullptr);
    if (start != TransparentStart::PaintHost)
        return start == TransparentStart::Done;
    // The host: a top-level window is plain, a frame a document, an outer dock bar a plain frame fill.
    for (HWND hHost = pWnd->m_hWnd; hHost; hHost = ::GetParent(hHost)) {
        // The three tests exclude each other in this order, so a top-level frame window counts as
        // top-level and gets the plain gradient; only a child frame is painted as a document.
        const bool bTopLevel = !(::GetWindowLongW(hHost, GWL_STYLE) & WS_CHILD);
        const bool bFrame = !bTopLevel && IsKindOfWindow(hHost, RUNTIME_CLASS(CFrameWnd));
        const bool bOuterBar = !bTopLevel && !bFrame && IsKindOfWindow(hHost, RUNTIME_CLASS(CVzDockOuterBar));
        // Any other window is passed over and the walk goes on to its parent.
        if (!bTopLevel && !bFrame && !bOuterBar)
            continue;
        RECT rcHost = {};
        ::GetWindowRect(hHost, &rcHost);
        rcHost = ScreenRectInWindow(rcHost, pWnd->m_hWnd, bClientArea);
        if (bTopLevel) {
            stat_PaintGradientRect(dc, rcHost, stat_AdjustColorHLS(m_clrFrameBase, 0.0, kPlainHostLightenBottom, 0.0),
                                   stat_AdjustColorHLS(m_clrFrameBase, 0.0, kPlainHostLightenTop, 0.0), true,
                                   kBarGradientSteps);
        } else if (!IsEmptyOrHidden(dc, rcHost)) {
            if (bFrame)
                PaintDocumentArea(dc, rcHost);
            else
                dc.FillSolidRect(&rcHost, m_clrFrameBase);
        }
        // The nearest host ends the walk, even when it is hidden and nothing was painted.
        return true;
    }
    // Reached when the parents run out without a host; the caller then erases.
    return false;
}

bool CVzPaintManagerStudio2010::PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    // Also hands on a missing window, so this look has no answer of its own for that case.
    if (IsHighContrast() || !pWnd || !pWnd->GetSafeHwnd())
        return CVzPaintManagerOffice2003::PaintDocumentBackground(dc, pWnd, lParam);
    const RECT rect = PaintedArea(pWnd->m_hWnd, true);
    PaintDocumentArea(dc, rect);
    return true;
}

bool CVzPaintManagerStudio2010::PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar,
                                                       LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    if (!IsHighContrast() && WindowOfSource(pDockBar)) {
        if (pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar))) {
            // The same colour as PaintWindowBackground gives an outer dock bar as host, so
            // transparent windows on the bar blend into it.
            dc.FillSolidRect(&rect, m_clrFrameBase);
            return true;
        }
        // Other dock bars are painted like transparent windows and show their host's background;
        // if that answers false, the Office 2003 painting takes over.
        if (PaintWindowBackground(true, dc, static_cast<CWnd*>(pDockBar), lParam))
            return true;
    }
    return CVzPaintManagerOffice2003::PaintDockBarClientArea(dc, rect, pDockBar, lParam);
}
