// Window, client-area, document, bar and dock-bar backgrounds: plain fills in the classic looks, the
// visual-style face and rebar, and in the Office look the client-area gradient and the tool-bar
// gradients that transparent children show.
//
// Sections: helpers; base; visual styles; Office 2003 family; Studio 2010.
#include "framework/include/afxext.h"

#include "toolkit/bars/commandbars/ToolbarChildPaintContext.h"
#include "toolkit/paint/ops/backgrounds/VzBarHost.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <initializer_list>

namespace {

constexpr int kIdWindowBackground = 1000;
// The leading colour sits at the left edge of a client area, or at the right edge in a
// right-to-left layout. A floating host in a left-to-right layout uses the same pair vertically,
// with trailing at the top and leading at the bottom.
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
// The tool-bar pattern over a panel host.
constexpr RECT kPanelPatternPadding = {3, 3, 3, 3};
constexpr int kPanelPatternMode = 2;
// A tool bar's corner ellipse up to this size grows by this much on the 9x line.
constexpr LONG kSmallCornerMax = 4, kSmallCornerGrowth = 3;

// The callers read a true answer differently: the bar painters return false for it, while
// StartTransparentPaint counts the work as done.
bool IsEmptyOrHidden(CDC& dc, const RECT& rect)
{
    return ::IsRectEmpty(&rect) || !dc.RectVisible(&rect);
}

// A screen rectangle in the painted window's coordinates: its client area's for client painting, else
// relative to the window's top-left corner.
RECT ScreenRectInWindow(RECT rect, HWND hWnd, bool bClientArea)
{
    // MapWindowPoints takes two points as a rectangle, so left stays below right even when the
    // window is mirrored.
    if (bClientArea) {
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        // Painting outside the client area has its origin at the window's corner. With the window
        // at (100, 50), a screen span of 80 to 400 across becomes -20 to 300.
        RECT rcWnd = {};
        ::GetWindowRect(hWnd, &rcWnd);
        ::OffsetRect(&rect, -rcWnd.left, -rcWnd.top);
    }
    return rect;
}

// The host's client area goes through screen coordinates because the target may be the window's
// client area or its whole rectangle, and ScreenRectInWindow handles both.
RECT HostClientInWindow(HWND hHost, HWND hWnd, bool bClientArea)
{
    RECT rect = {};
    ::GetClientRect(hHost, &rect);
    ::MapWindowPoints(hHost, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return ScreenRectInWindow(rect, hWnd, bClientArea);
}

// A window hosted on a tool bar shows the bar's row bands behind it; false when it is on none.
bool PaintToolBarRowsBehind(CDC& dc, HWND hWnd, bool bClientArea)
{
    ToolbarChildPaintContext context;
    if (!context.Attach(hWnd))
        return false;
    // The row rectangles must be in the coordinates of the dc before the rows are painted, so the
    // conversion comes first.
    if (bClientArea)
        context.RectsToClient();
    else
        context.RectsToWindow();
    context.PaintRowBackgrounds(dc);
    return true;
}

// The steps every transparent look takes first: no window erases, a painting ancestor ends it, and a
// theme that refuses transparency leaves the erasing to the caller. Given a host, it is found too (none:
// erase), a window on a tool bar gets the bar's rows (done), and the host's client area is set in the
// window's coordinates (empty or hidden: done).
enum class TransparentStart
{
    // The window painters turn this into a false return, which leaves the erasing to their caller.
    Erase,
    Done,
    // Nothing has been drawn yet, and the painter still has to draw the host's background.
    PaintHost,
};

// pHost and prcHost go together: prcHost is written without a check once a host was asked for, so
// pass both or neither. The rectangle is set only on the way past the tool-bar rows; after an
// earlier return it keeps the caller's value.
TransparentStart StartTransparentPaint(CVzPaintManager& theme, bool bClientArea, CDC& dc, CWnd* pWnd,
                                       LPARAM lParam, VzBarHost::Host* pHost, RECT* prcHost,
                                       bool bVisualStyles = false)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return TransparentStart::Erase;
    if (theme.PaintInheritedBackground(bClientArea, dc, pWnd, lParam))
        return TransparentStart::Done;
    if (!theme.QueryBackgroundTransparency(pWnd, lParam))
        return TransparentStart::Erase;
    // Studio 2010 passes no host because it classifies hosts by its own walk in FindStudioHost,
    // and it then checks for tool-bar rows and an empty rectangle itself.
    if (!pHost)
        return TransparentStart::PaintHost;
    if (!VzBarHost::Find(pWnd->m_hWnd, bVisualStyles, *pHost))
        return TransparentStart::Erase;
    // The rows come before the host rectangle is computed: for a window on a tool bar they are the
    // whole background, and a host fill afterwards would cover them.
    if (PaintToolBarRowsBehind(dc, pWnd->m_hWnd, bClientArea))
        return TransparentStart::Done;
    *prcHost = HostClientInWindow(pHost->hWnd, pWnd->m_hWnd, bClientArea);
    return IsEmptyOrHidden(dc, *prcHost) ? TransparentStart::Done : TransparentStart::PaintHost;
}

// Whether a tool bar takes the tool-bar look: docked in a row, counting as docked, or living outside a
// frame's plain layout (no frame, a floating frame, or a frame whose dock bars are the toolkit's).
bool HasToolBarLook(const CVzToolControlBar& bar)
{
    const bool bCountsAsDocked = (bar.m_nBarFlags & CVzToolControlBar::kBarThemedBackground) != 0;
    // With a dock site, a bar sitting in a dock bar passes unless it inherits its background. A
    // floating bar passes only with the themed-background flag, since floating rules out the
    // dock-bar alternative.
    if (bar.m_pDockSite)
        return (bar.IsFloating() || !(bar.m_nBarFlags & CVzToolControlBar::kBarInheritBackground)) &&
               ((bar.m_pDockBar && !bar.IsFloating()) || bCountsAsDocked);
    CWnd* pParent = bar.GetParent();
    if (!pParent || bCountsAsDocked)
        return true;
    // A parent that is neither a frame nor a child window, such as a popup dialog, has no frame
    // layout to blend with, so the bar gets the look.
    if (!pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) && !(pParent->GetStyle() & WS_CHILD))
        return true;
    CFrameWnd* pFrame = bar.GetParentFrame();
    if (!pFrame || pFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
        return true;
    // FromHandlePermanent creates no temporary wrapper, so a top dock bar that is absent or has no
    // permanent MFC object gives null and the answer is false.
    CWnd* pTopDockBar = CWnd::FromHandlePermanent(::GetDlgItem(pFrame->m_hWnd, AFX_IDW_DOCKBAR_TOP));
    return pTopDockBar && pTopDockBar->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar));
}

bool InheritsBarBackground(CObject* pBar)
{
    auto* pToolBar = pBar ? DYNAMIC_DOWNCAST(CVzToolControlBar, pBar) : nullptr;
    return pToolBar && (pToolBar->m_nBarFlags & CVzToolControlBar::kBarInheritBackground);
}

// A fixed-size bar docked in a dock bar shows the rebar of that dock bar behind it: the dock bar's window
// rectangle in the painted window's coordinates. False for any other bar.
bool DockedRebarRect(CObject* pSource, HWND hWnd, bool bClientArea, RECT& rcDockBar)
{
    // Each condition has to hold before rcDockBar is written; on false the caller's rectangle is
    // left as it was.
    auto* pBar = pSource ? DYNAMIC_DOWNCAST(CVzControlBar, pSource) : nullptr;
    if (!pBar || !pBar->m_pDockBar || !pBar->m_pDockBar->GetSafeHwnd() || !pBar->IsFixedMode() ||
        pBar->IsFloating())
        return false;
    ::GetWindowRect(pBar->m_pDockBar->m_hWnd, &rcDockBar);
    rcDockBar = ScreenRectInWindow(rcDockBar, hWnd, bClientArea);
    return true;
}

// The result starts at (0, 0) for a window without mirroring, whichever area is painted. A window
// from (100, 50) to (500, 350) gives 0, 0, 400, 300 when its whole rectangle is painted.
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

// The same area as PaintedArea, but in screen coordinates, as the rcWndScreen argument of
// PaintClientAreaBackground expects.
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

// The classic look is one flat colour, so neither the coordinate flag nor the screen rectangle
// matters here. The Office override needs no more than rcPaint either, but falls back to this fill
// in high contrast.
bool CVzPaintManager::PaintClientAreaBackground(bool bClientCoords, CDC& dc, const RECT& rcPaint,
                                                const RECT& rcWndScreen, LPARAM lParam)
{
    dc.FillSolidRect(&rcPaint, ColorByIndex(kIdWindowBackground, nullptr, lParam));
    return true;
}

bool CVzPaintManager::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return false;
    // An ancestor that paints ends the work here; filling afterwards would cover what it drew.
    if (PaintInheritedBackground(bClientArea, dc, pWnd, lParam))
        return true;
    const RECT rect = PaintedArea(pWnd->m_hWnd, bClientArea);
    dc.FillSolidRect(&rect, ColorByIndex(kIdWindowBackground, pWnd, lParam));
    return true;
}

bool CVzPaintManager::PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    // Without a window nothing is drawn, yet the answer is true, unlike PaintWindowBackground,
    // which returns false in that case.
    if (!pWnd || !pWnd->GetSafeHwnd())
        return true;
    const RECT rect = PaintedArea(pWnd->m_hWnd, true);
    if (dc.RectVisible(&rect))
        dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DFACE, pWnd, lParam));
    return true;
}

// A tool bar that inherits its background takes it from the painting ancestor first.
bool CVzPaintManager::PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    if (InheritsBarBackground(pBar) && PaintInheritedBackground(true, dc, pBar, lParam))
        return true;
    dc.FillSolidRect(&rect, ColorByIndex(kIdWindowBackground, pBar, lParam));
    return true;
}

bool CVzPaintManager::PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    // Either the ancestor or the fill covers the bar, so past the visibility test the answer is
    // true in both cases.
    if (!PaintInheritedBackground(true, dc, pDockBar, lParam))
        dc.FillSolidRect(&rect, ColorByIndex(kIdWindowBackground, pDockBar, lParam));
    return true;
}

// ---- Visual styles: the system's button face, the rebar background behind dock bars ----

bool CVzPaintManagerNativeXP::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintWindowBackground(bClientArea, dc, pWnd, lParam);
    VzBarHost::Host host;
    RECT rcHost = {};
    const TransparentStart start =
        StartTransparentPaint(*this, bClientArea, dc, pWnd, lParam, &host, &rcHost, true);
    if (start != TransparentStart::PaintHost)
        return start == TransparentStart::Done;
    // A fixed-size bar docked in a dock bar shows the rebar behind its children.
    RECT rcDockBar = {};
    // Both tests are needed: the host kind says docked, while DockedRebarRect also requires a
    // fixed-size control bar with a live dock bar. A host that fails the second test gets the
    // plain button face below.
    if (host.kind == VzBarHost::Kind::Docked &&
        DockedRebarRect(CWnd::FromHandlePermanent(host.hWnd), pWnd->m_hWnd, bClientArea, rcDockBar)) {
        // The rebar is laid out over the whole dock bar so that its pattern lines up between
        // neighbouring bars. The clip keeps the drawing inside the host, and RestoreDC removes it
        // again for later painting.
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(&rcHost);
        g_PaintManagerHolder.m_uxTheme.DrawClassPart(host.hWnd, L"REBAR", dc.m_hDC, 0, 0, rcDockBar);
        dc.RestoreDC(nSaved);
        return true;
    }
    dc.FillSolidRect(&rcHost, ::GetSysColor(COLOR_BTNFACE));
    return true;
}

// A fixed-size bar docked in a dock bar shows the dock bar's rebar; a class that cannot be opened leaves
// the area unpainted.
bool CVzPaintManagerNativeXP::PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam)
{
    // The base answers an empty or hidden area too.
    if (!AreControlsStyled() || IsEmptyOrHidden(dc, rect))
        return CVzPaintManager::PaintControlBarClientArea(dc, rect, pBar, lParam);
    if (InheritsBarBackground(pBar) && PaintInheritedBackground(true, dc, pBar, lParam))
        return true;
    // A source without a window cannot be placed inside a dock bar, so it skips the rebar and
    // takes the button face.
    const HWND hBar = WindowOfSource(pBar);
    RECT rcDockBar = {};
    if (hBar && DockedRebarRect(pBar, hBar, true, rcDockBar))
        return g_PaintManagerHolder.m_uxTheme.DrawClassPart(hBar, L"REBAR", dc.m_hDC, 0, 0, rcDockBar);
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
    // Here the dock bar is itself the rebar, so the part is drawn over the given rectangle and
    // clipped to it. The result is kept until the dc is restored, so the clip is removed after a
    // failed draw too.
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
    if (IsHighContrast())
        return CVzPaintManager::PaintClientAreaBackground(bClientCoords, dc, rcPaint, rcWndScreen, lParam);
    const COLORREF leading = ColorByIndex(kIdClientGradientLeading, nullptr, lParam);
    const COLORREF trailing = ColorByIndex(kIdClientGradientTrailing, nullptr, lParam);
    // Equal ends would give a gradient of one colour, so a single fill does the same work.
    if (leading == trailing) {
        dc.FillSolidRect(&rcPaint, leading);
        return true;
    }
    const bool bRTL = (dc.GetLayout() & LAYOUT_RTL) != 0;
    // For a rectangle from 0 to 1000, left-to-right painting puts the gradient at 0 to 686 and the
    // plain part at 686 to 1000. Right-to-left puts the gradient at 314 to 1000 and the plain part
    // at 0 to 314.
    RECT gradient = rcPaint, plain = rcPaint;
    // A narrower area keeps the whole rectangle as gradient, so both end colours still appear,
    // squeezed into the smaller width. Collapsing plain to zero width makes the fill below skip
    // it.
    if (rcPaint.right - rcPaint.left < kClientGradientExtent) {
        plain.right = plain.left;
    } else if (bRTL) {
        gradient.left = plain.right = rcPaint.right - kClientGradientExtent;
    } else {
        gradient.right = plain.left = rcPaint.left + kClientGradientExtent;
    }
    // A horizontal gradient runs from its first colour at the left, so the two colours change
    // places in right-to-left layout to keep the leading one at the outer edge.
    stat_PaintGradientRect(dc, gradient, bRTL ? trailing : leading, bRTL ? leading : trailing, false,
                           kClientGradientSteps);
    if (!::IsRectEmpty(&plain)) {
        // At 16 bits the plain part goes through the gradient painter with the same colour at both
        // ends, so it matches the neighbouring gradient; at 24 or 32 bits a solid fill is enough.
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
    VzBarHost::Host host;
    RECT rcHost = {};
    const TransparentStart start = StartTransparentPaint(*this, bClientArea, dc, pWnd, lParam, &host, &rcHost);
    if (start != TransparentStart::PaintHost)
        return start == TransparentStart::Done;
    switch (host.kind) {
    case VzBarHost::Kind::Floating: {
        const bool bRTL = (dc.GetLayout() & LAYOUT_RTL) != 0;
        // A vertical gradient takes its bottom colour first, which is why bottom precedes top in
        // the left-to-right call below.
        const COLORREF top = ColorByIndex(kIdClientGradientTrailing, pWnd, lParam);
        const COLORREF bottom = ColorByIndex(kIdClientGradientLeading, pWnd, lParam);
        // A colour map without the gradient's top colour gives the host its bottom colour alone.
        int nMapped = 0;
        if (!colorIdMap.Lookup(kIdClientGradientTrailing, nMapped))
            dc.FillSolidRect(&rcHost, bottom);
        else
            stat_PaintGradientRect(dc, rcHost, bRTL ? top : bottom, bRTL ? bottom : top, true, kBarGradientSteps);
        break;
    }
    case VzBarHost::Kind::Docked: {
        PAINTGRADIENTBACKGROUNDDATA data;
        data.m_pDC = &dc;
        data.m_rcArea = rcHost;
        // The gradient runs across the bar's thickness: a horizontal bar is shaded from top to
        // bottom, a vertical one from side to side.
        data.m_bVertical = host.bHorizontal;
        // FromHandle wraps the host even when it has no permanent MFC object. Such a temporary
        // wrapper is good for this call but must not be stored.
        data.m_pSource = CWnd::FromHandle(host.hWnd);
        data.m_lParam = lParam;
        PaintGradientBackground(data);
        break;
    }
    case VzBarHost::Kind::Plain:
        // The gradient is measured from the host's rectangle, not from the painted window's, so a
        // child shows the piece that lies behind it and neighbouring children join without a seam.
        PaintClientAreaBackground(bClientArea, dc, rcHost, ScreenArea(pWnd->m_hWnd, bClientArea), lParam);
        break;
    }
    return true;
}

// SelectClipRgn reads the region in device coordinates and ignores the viewport origin, so the
// region is moved first. With the origin at (10, 5), a region from (0, 0) to (100, 20) becomes
// (10, 5) to (110, 25). The caller's region stays moved, but it may be destroyed afterwards
// because the dc keeps a copy.
void CVzPaintManagerOffice2003::IntersectClipLogical(CDC& dc, CRgn& region)
{
    POINT origin = {};
    ::GetViewportOrgEx(dc.m_hDC, &origin);
    region.OffsetRgn(origin);
    dc.SelectClipRgn(&region, RGN_AND);
}

// The gripper query of the bars is their gripper style here.
bool CVzPaintManagerOffice2003::PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar,
                                                          LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    if (IsHighContrast())
        return CVzPaintManager::PaintControlBarClientArea(dc, rect, pBar, lParam);
    auto* pToolBar = WindowOfSource(pBar) ? DYNAMIC_DOWNCAST(CVzToolControlBar, pBar) : nullptr;
    // Menu and panel bars show only their host's background.
    const bool bHostOnly = pToolBar && (pToolBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) ||
                                        pToolBar->IsKindOf(RUNTIME_CLASS(CVzPanelControlBar)));
    // Palette screens and bars without the look drop to the transparent path below, and from there
    // to the base fill if that path leaves the erasing to the caller.
    if (pToolBar && stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits &&
        (bHostOnly || HasToolBarLook(*pToolBar)))
        return PaintToolBarLook(dc, rect, *pToolBar, bHostOnly, lParam);
    // The window test comes first because the cast to CWnd relies on pBar being a window.
    if (WindowOfSource(pBar) && QueryBackgroundTransparency(pBar, lParam) &&
        PaintWindowBackground(true, dc, static_cast<CWnd*>(pBar), lParam))
        return true;
    return CVzPaintManager::PaintControlBarClientArea(dc, rect, pBar, lParam);
}

bool CVzPaintManagerOffice2003::PaintToolBarLook(CDC& dc, const RECT& rect, CVzToolControlBar& bar,
                                                 bool bHostOnly, LPARAM lParam)
{
    // An undocked bar is measured against its direct parent, a bar with a dock site against its
    // frame. The rectangle computed from it serves only as a visibility test.
    CWnd* pFrame = !bar.m_pDockSite ? bar.GetParent() : bar.GetParentFrame();
    if (!pFrame)
        return false;
    RECT rcFrame = {};
    ::GetClientRect(pFrame->m_hWnd, &rcFrame);
    ::MapWindowPoints(pFrame->m_hWnd, bar.m_hWnd, reinterpret_cast<POINT*>(&rcFrame), 2);
    if (IsEmptyOrHidden(dc, rcFrame))
        return false;
    // A bar that is not docked counts as horizontal, so it is shaded from top to bottom.
    const bool bHorz = !(bar.IsDocked() && bar.IsDockedVertically());
    // The host goes down first. The clip set later rounds off the bar's own gradient, and the
    // host's background has to be there already to show in the cut corners.
    PaintWindowBackground(true, dc, &bar, lParam);
    const bool bCountsAsDocked = (bar.m_nBarFlags & CVzToolControlBar::kBarThemedBackground) != 0;
    // Menu and panel bars stop at the host's background. So does a bar that has no dock site or is
    // temporarily hidden, unless its flags count it as docked.
    if (bHostOnly || ((!bar.m_pDockSite || (bar.m_nStateFlags & CControlBar::tempHide)) && !bCountsAsDocked))
        return true;

    // This is the whole window in client coordinates, so left and top may be negative. The
    // gradient therefore spans the bar's borders too, and the client area shows the matching
    // middle part.
    RECT rcBar = {};
    ::GetWindowRect(bar.m_hWnd, &rcBar);
    ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&rcBar), 2);
    SIZE corner = {};
    GetContentExpandButtonOutset(corner);
    // On the 9x line a small corner ellipse is made rounder.
    if (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManagerAutoPtr::kOsWin9x) {
        // An extent of 2 becomes 5, while 0 and 5 stay as they are.
        for (LONG* pExtent : {&corner.cx, &corner.cy})
            if (*pExtent >= 1 && *pExtent <= kSmallCornerMax)
                *pExtent += kSmallCornerGrowth;
    }
    int nSeparatorId = kNoColorId;
    // The state is saved before the clip is narrowed, and the restore at the end undoes the clip
    // whether or not one was set.
    const int nSaved = dc.SaveDC();
    if (corner.cx > 0 && corner.cy > 0 && bar.IsDocked()) {
        nSeparatorId = m_nIdAccentDark;
        // The clip regions use the size of rect but start at (0, 0), so rect is taken to begin at
        // the client origin.
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        CRgn clip;
        // A bar with a gripper keeps that end square: a rectangle over the gripper end is joined
        // to the rounded shape and fills in its corners. With a corner of 7 by 7, a horizontal bar
        // 26 high gets a rectangle 9 wide and 25 high.
        if ((bar.m_dwStyle & CBRS_GRIPPER) != 0) {
            CRgn rounded, grip;
            // CombineRgn needs an existing region to write into, hence the empty one made for
            // clip. If a step fails, clip is deleted and the bar is painted unclipped with square
            // corners.
            const bool bMade = rounded.CreateRoundRectRgn(0, 0, w, h, corner.cx, corner.cy) &&
                               grip.CreateRectRgn(0, 0, bHorz ? corner.cx + 2 : w - 1, bHorz ? h - 1 : corner.cy + 2) &&
                               clip.CreateRectRgn(0, 0, 0, 0) && clip.CombineRgn(&rounded, &grip, RGN_OR) != ERROR;
            if (!bMade)
                clip.DeleteObject();
        } else {
            clip.CreateRoundRectRgn(0, 0, w - 1, h - 1, corner.cx, corner.cy);
        }
        if (clip.GetSafeHandle())
            IntersectClipLogical(dc, clip);
    }
    PAINTGRADIENTBACKGROUNDDATA data;
    data.m_pDC = &dc;
    data.m_rcArea = rcBar;
    data.m_bVertical = bHorz;
    data.m_pSource = &bar;
    data.m_lParam = lParam;
    PaintGradientBackground(data);
    if (nSeparatorId >= 0) {
        RECT rcClient = {};
        ::GetClientRect(bar.m_hWnd, &rcClient);
        // The line is one pixel thick and one pixel in from the edge: in a client area 26 high it
        // fills row 24 and leaves row 25. It is drawn after the gradient, which would otherwise
        // cover it, and still under the rounded clip.
        const RECT line = bHorz ? RECT{rcClient.left, rcClient.bottom - 2, rcClient.right, rcClient.bottom - 1}
                                : RECT{rcClient.right - 2, rcClient.top, rcClient.right - 1, rcClient.bottom};
        dc.FillSolidRect(&line, ColorByIndex(nSeparatorId, &bar, lParam));
    }
    dc.RestoreDC(nSaved);
    return true;
}

bool CVzPaintManagerOffice2003::PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar,
                                                       LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    // The remaining work needs a dock bar of the toolkit's outer kind, whose class test makes the
    // cast below valid. Other dock bars get the flat base fill.
    if (IsHighContrast() || stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits || !pDockBar ||
        !pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar)))
        return CVzPaintManager::PaintDockBarClientArea(dc, rect, pDockBar, lParam);
    auto* pOuterBar = static_cast<CVzDockOuterBar*>(pDockBar);
    CFrameWnd* pFrame = pOuterBar->GetSafeHwnd() ? pOuterBar->GetParentFrame() : nullptr;
    if (!pFrame)
        return CVzPaintManager::PaintDockBarClientArea(dc, rect, pDockBar, lParam);
    RECT rcFrame = {};
    ::GetClientRect(pFrame->m_hWnd, &rcFrame);
    ::MapWindowPoints(pFrame->m_hWnd, pOuterBar->m_hWnd, reinterpret_cast<POINT*>(&rcFrame), 2);
    if (IsEmptyOrHidden(dc, rcFrame))
        return false;
    // The gradient is placed by the frame's client area, so the dock bar shows its own slice of
    // it. A bar 100 wide whose left edge is 900 into the frame sees the frame start at -900 and
    // the gradient end at -214, so it shows the plain trailing colour.
    if (!PaintInheritedBackground(true, dc, pDockBar, lParam))
        PaintClientAreaBackground(true, dc, rcFrame, rect, lParam);
    return true;
}

// ---- Studio 2010: the lightened frame colour, the document gradient and its pattern ----

void CVzPaintManagerStudio2010::PaintDocumentArea(CDC& dc, const RECT& rect)
{
    RECT upper = rect, lower = rect;
    // Both halves share the split row and m_clrDocument2 meets itself there, so no edge shows. A
    // height of 401 splits at 200. The pattern is blended last because the gradients would cover
    // it.
    upper.bottom = lower.top = rect.top + (rect.bottom - rect.top) / 2;
    stat_PaintGradientRect(dc, upper, m_clrDocument2, m_clrDocument1, true, kBarGradientSteps);
    stat_PaintGradientRect(dc, lower, m_clrDocument3, m_clrDocument2, true, kBarGradientSteps);
    m_bmpDocumentPattern.AlphaBlendNinePartsWhole(dc.m_hDC, rect, kNoPadding, kDocumentPatternMode, true, true);
}

bool CVzPaintManagerStudio2010::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintWindowBackground(bClientArea, dc, pWnd, lParam);
    const TransparentStart start = StartTransparentPaint(*this, bClientArea, dc, pWnd, lParam, nullptr, nullptr);
    if (start != TransparentStart::PaintHost)
        return start == TransparentStart::Done;
    // When the walk finds no host, the false return leaves the erasing to the caller.
    StudioHost host;
    if (!FindStudioHost(pWnd->m_hWnd, host))
        return false;
    // A tab window shows the document behind it whatever hosts it.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVzTabWnd)))
        host.kind = StudioHost::Document;
    // Unlike the Office path, this takes the host's whole window rectangle, so borders count when
    // the gradient is placed.
    RECT rcHost = {};
    ::GetWindowRect(host.hWnd, &rcHost);
    rcHost = ScreenRectInWindow(rcHost, pWnd->m_hWnd, bClientArea);
    // A plain host is painted before the tool-bar rows are considered, so a window with such a
    // host does not get them.
    if (host.kind == StudioHost::Plain) {
        stat_PaintGradientRect(dc, rcHost, stat_AdjustColorHLS(m_clrFrameBase, 0.0, kPlainHostLightenBottom, 0.0),
                               stat_AdjustColorHLS(m_clrFrameBase, 0.0, kPlainHostLightenTop, 0.0), true,
                               kBarGradientSteps);
        return true;
    }
    if (PaintToolBarRowsBehind(dc, pWnd->m_hWnd, bClientArea) || IsEmptyOrHidden(dc, rcHost))
        return true;
    switch (host.kind) {
    case StudioHost::ToolBar:
        dc.FillSolidRect(&rcHost, m_clrFrameBase);
        if (host.bHorizontal) {
            // The gradient stops one pixel short, so a line of the frame colour from the fill
            // above remains at the bottom. A vertical bar keeps that line at its left side
            // instead.
            --rcHost.bottom;
            stat_PaintGradientRect(dc, rcHost, m_clrToolBar2, m_clrToolBar1, true, kBarGradientSteps);
        } else {
            ++rcHost.left;
            stat_PaintGradientRect(dc, rcHost, m_clrToolBar1, m_clrToolBar2, false, kBarGradientSteps);
        }
        break;
    case StudioHost::OuterDockBar:
        dc.FillSolidRect(&rcHost, m_clrFrameBase);
        break;
    case StudioHost::Panel:
        dc.FillSolidRect(&rcHost, m_clrFrameBase);
        // The pattern is stretched one pixel past the host, so its outermost row at the top, or
        // column at the right, falls outside the host's rectangle.
        if (host.bHorizontal)
            --rcHost.top;
        else
            ++rcHost.right;
        m_bmpToolBarPattern.AlphaBlendNinePartsWhole(dc.m_hDC, rcHost, kPanelPatternPadding, kPanelPatternMode,
                                                     true, true);
        break;
    default:
        // Plain hosts have returned above, so document hosts arrive here, including tab windows
        // whose kind was replaced.
        PaintDocumentArea(dc, rcHost);
        break;
    }
    return true;
}

// The walk starts at the window itself, so a bar can be its own host, and goes up until a window
// settles the kind. The order of the tests decides which kind wins. The host's handle and
// orientation are reset at each step, so no value is left over from a window that was passed.
bool CVzPaintManagerStudio2010::FindStudioHost(HWND hWnd, StudioHost& host)
{
    for (HWND hStep = hWnd; hStep; hStep = ::GetParent(hStep)) {
        CWnd* pStep = CWnd::FromHandlePermanent(hStep);
        host.hWnd = hStep;
        host.bHorizontal = true;
        // This test reads the style straight from the handle and comes before the wrapper test, so
        // a top-level window without an MFC object still ends the walk.
        if (!(::GetWindowLongW(hStep, GWL_STYLE) & WS_CHILD)) {
            host.kind = StudioHost::Plain;
            return true;
        }
        if (!pStep)
            continue;
        if (pStep->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            host.kind = StudioHost::Document;
            return true;
        }
        if (pStep->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar))) {
            host.kind = StudioHost::OuterDockBar;
            return true;
        }
        // This has to precede the tool-bar test: a panel bar that is also a tool bar would
        // otherwise be classified by its flags.
        if (pStep->IsKindOf(RUNTIME_CLASS(CVzPanelControlBar))) {
            host.kind = StudioHost::Plain;
            return true;
        }
        if (pStep->IsKindOf(RUNTIME_CLASS(CVzToolControlBar))) {
            ClassifyToolBarHost(*static_cast<CVzToolControlBar*>(pStep), host);
            return true;
        }
        // A dialog or form view carried by a panel shows the panel; any other ends the walk plainly.
        if (pStep->IsKindOf(RUNTIME_CLASS(CDialog)) || pStep->IsKindOf(RUNTIME_CLASS(CFormView))) {
            auto* pPanel =
                DYNAMIC_DOWNCAST(CVzPanelControlBar, CWnd::FromHandlePermanent(::GetParent(hStep)));
            host.kind = pPanel ? StudioHost::Panel : StudioHost::Plain;
            // The panel replaces the dialog as host, so the pattern is placed by the panel's
            // rectangle and follows its alignment.
            if (pPanel) {
                host.hWnd = pPanel->m_hWnd;
                host.bHorizontal = (pPanel->m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0;
            }
            return true;
        }
        auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, pStep);
        // A resizable bar with a dock site ends the walk as a plain surface; a fixed-size one is
        // passed over and the search goes on with its parent.
        if (pBar && pBar->m_pDockSite && !pBar->IsFixedMode()) {
            host.kind = StudioHost::Plain;
            return true;
        }
    }
    return false;
}

// The orientation is already horizontal on entry, and branches that do not set it keep that. A
// docked tool bar with none of the three flags passes the first two tests, takes its orientation
// from the docking and becomes a Panel; a docked menu bar becomes a ToolBar.
void CVzPaintManagerStudio2010::ClassifyToolBarHost(CVzToolControlBar& bar, StudioHost& host)
{
    const BYTE flags = bar.m_nBarFlags;
    const bool bPanelMode = (flags & CVzToolControlBar::kBarPanelMode) != 0;
    const bool bInherits = (flags & CVzToolControlBar::kBarInheritBackground) != 0;
    // Such a bar may have no docking state to ask, so its orientation comes from the alignment
    // style: left or right means vertical.
    if (!bar.m_pDockSite || !bar.m_pDockBar || (bInherits && !bPanelMode)) {
        host.bHorizontal = (bar.m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0;
        host.kind =
            (flags & CVzToolControlBar::kBarThemedBackground) ? StudioHost::Panel : StudioHost::ToolBar;
    } else if (bInherits) {
        // Inheriting bars without panel mode were taken by the first test, so this one is docked
        // in panel mode.
        host.kind = StudioHost::ToolBar;
    } else if (!bar.IsFloating()) {
        host.bHorizontal = bar.IsDockedHorizontally();
        host.kind = bar.IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) ? StudioHost::ToolBar : StudioHost::Panel;
    } else {
        host.kind = bPanelMode ? StudioHost::ToolBar : StudioHost::Plain;
    }
}

bool CVzPaintManagerStudio2010::PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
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
        // An outer dock bar gets the flat frame colour directly, the same colour
        // PaintWindowBackground gives children hosted on it. Other dock bars go through the host
        // search and reach the Office painter only if that leaves them unpainted.
        if (pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar))) {
            dc.FillSolidRect(&rect, m_clrFrameBase);
            return true;
        }
        if (PaintWindowBackground(true, dc, static_cast<CWnd*>(pDockBar), lParam))
            return true;
    }
    return CVzPaintManagerOffice2003::PaintDockBarClientArea(dc, rect, pDockBar, lParam);
}

bool CVzPaintManagerStudio2010::PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam)
{
    if (IsEmptyOrHidden(dc, rect))
        return false;
    // The bar is painted as a window, so FindStudioHost starts at the bar and can pick its own
    // look. The Office painter is the fallback for high contrast, a source without a window, or a
    // refusal.
    if (!IsHighContrast() && WindowOfSource(pBar) && PaintWindowBackground(true, dc, static_cast<CWnd*>(pBar), lParam))
        return true;
    return CVzPaintManagerOffice2003::PaintControlBarClientArea(dc, rect, pBar, lParam);
}
