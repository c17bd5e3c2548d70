// The parts of a tab strip around its items in the classic looks (base, XP, Office 2003, Studio): the client
// area with the band joining the items to the page, the strip's buttons, the MDI tab window's border
// and the layout margins.
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/paint/ops/tabs/VzTabItemContext.h"

namespace {

// Paints what surrounds the tab items (strip background, band and edge line toward the page,
// buttons, border) and hands out layout numbers. The base and XP versions pick colours and leave
// the client area to one shared helper. The Office 2003 version paints frame strips itself and
// passes other cases to XP. The Studio version runs the Office 2003 one first and then repaints
// the band when an item is selected. A change to XP's client area therefore also shows in the two
// later looks, wherever they fall back to it.
constexpr int kColorTextDisabled = 1017, kColorWindowFace = 1000, kColorXPTabBackground = 2000,
              kColorXPTabStrip = 2001;
// Handed out by QueryTabItemLayoutMetrics as they stand, without DPI scaling.
constexpr int kFirstItemOffset = 4, kStripExtra = 2, kEdgeMargin = 2;
constexpr COLORREF kStudioSelectedBand = RGB(252, 252, 254);

// The strips that continue their frame's background in the Office 2003 look: the MDI document tabs, the
// docking system's tab windows and a tab window that takes part in its frame's layout.
const CVzTabWnd* FrameStrip(CObject* pHelperSrc)
{
    const CVzTabWnd* pTabs = pHelperSrc ? DYNAMIC_DOWNCAST(CVzTabWnd, pHelperSrc) : nullptr;
    // One match is enough, and IsKindOf also accepts derived classes. The Office 2003 painter uses
    // the result as a yes or no, while the Studio painter also reads the selected index from it.
    if (pTabs && (pTabs->IsMdiTabs() || pTabs->IsKindOf(RUNTIME_CLASS(CVzDynTabWnd)) ||
                  pTabs->IsKindOf(RUNTIME_CLASS(CVzDynAutoHideArea)) || pTabs->IsDockBySizeParent()))
        return pTabs;
    return nullptr;
}

} // namespace

// ---- Base theme ----

void CVzPaintManager::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                         const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                                         CObject* pHelperSrc, LPARAM lParam)
{
    // Ungrouped items stand on a dark strip; the band toward the page is face-coloured.
    const int nFill = bGroupedMode || IsHighContrast() ? COLOR_3DFACE : COLOR_3DSHADOW;
    // Orientations 1 and 3 (bottom row, right column) get the dark edge and the others the light
    // one: a left strip, orientation 2, takes COLOR_3DHIGHLIGHT.
    const int nEdge = nOrientation == 1 || nOrientation == 3 ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT;
    stat_PaintRectWithEdgeLine(dc, rcClient, rcTabNearBorderArea, nOrientation, bGroupedMode,
                               ColorByIndex(nFill), ColorByIndex(COLOR_3DFACE), ColorByIndex(nEdge));
}

void CVzPaintManager::PaintTabClientAreaFlat(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                             const RECT& rcTabNearBorderArea, int nOrientation,
                                             bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // A source that is not a tab window gets no painting at all, not even the fallback fill.
    if (!VzTabs::IsTabWindow(pHelperSrc))
        return;
    // The face colour is the fallback for when no window background was painted. The line comes
    // after both, because either background would cover it.
    if (!PaintWindowBackground(true, dc, DYNAMIC_DOWNCAST(CWnd, pHelperSrc), lParam))
        dc.FillSolidRect(&rcClient, ColorByIndex(kColorWindowFace));
    // One pixel outside the item area, across the whole client: light toward a page below or right.
    const RECT line = VzTabs::LineOutsideItems(rcClient, rcTabItemsArea, nOrientation);
    const int nColor = nOrientation == 1 || nOrientation == 3 ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT;
    dc.FillSolidRect(&line, ColorByIndex(nColor));
}

void CVzPaintManager::PaintTabButton(CDC& dc, const RECT& rcButton, int nButtonCode, bool bTopLeft,
                                     bool bHorz, bool bEnabled, bool bHover, bool bPushed, bool bGroupedMode,
                                     CObject* pHelperSrc, LPARAM lParam, bool bFlat)
{
    // Pushing swaps highlight and dark shadow, which turns the raised edge into a sunken one.
    stat_PaintTabButtonGlyph(dc, rcButton, nButtonCode, bHorz, bEnabled, bHover, bPushed,
                             ColorByIndex(bEnabled ? COLOR_BTNTEXT : kColorTextDisabled),
                             ColorByIndex(bPushed ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT),
                             ColorByIndex(bPushed ? COLOR_3DHIGHLIGHT : COLOR_3DDKSHADOW), bFlat);
}

void CVzPaintManager::PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc, LPARAM lParam)
{
    // Draw3dRect takes the top and left colour first, so dark before light makes the border look
    // sunken.
    dc.Draw3dRect(&rcWindow, ColorByIndex(COLOR_3DSHADOW), ColorByIndex(COLOR_3DHIGHLIGHT));
}

bool CVzPaintManager::PaintMdiClientNcArea(CDC& dc, const RECT& rcWindow, const RECT& rcClient,
                                           const RECT& rcWindowOriginal, HWND hWndMdiClient,
                                           CObject* pHelperSrc, LPARAM lParam)
{
    // Nothing is drawn here; an overriding theme has to paint the area itself.
    return false;
}

// nEdgeMargin works in both directions: for a grouped strip the caller's value survives, so it
// must be set before the call. The other two are overwritten either way, with 4 and 2.
void CVzPaintManager::QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset, int& nStripExtra,
                                                int& nEdgeMargin)
{
    // A grouped strip keeps its edge margin unchanged.
    nFirstItemOffset = kFirstItemOffset;
    nStripExtra = kStripExtra;
    if (!VzTabs::IsGroupedStrip(pTabWnd))
        nEdgeMargin = kEdgeMargin;
}

bool CVzPaintManager::QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd)
{
    // nGap stays as the caller passed it, so it holds no result after false.
    return false;
}

// ---- XP theme ----

void CVzPaintManagerXP::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                           const RECT& rcTabNearBorderArea, int nOrientation,
                                           bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // At or below the palette limit, strip and band share one colour index and only the edge line
    // parts them. Unlike in the base theme, grouping has no say in this choice.
    const int nFill =
        stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits ? kColorXPTabStrip : kColorXPTabBackground;
    const int nEdge = nOrientation == 1 || nOrientation == 3 ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT;
    stat_PaintRectWithEdgeLine(dc, rcClient, rcTabNearBorderArea, nOrientation, bGroupedMode,
                               ColorByIndex(nFill), ColorByIndex(kColorXPTabBackground), ColorByIndex(nEdge));
}

void CVzPaintManagerXP::PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc, LPARAM lParam)
{
    // One colour for both pairs of sides gives a flat frame instead of the base theme's sunken
    // one.
    const COLORREF color = ColorByIndex(COLOR_3DSHADOW);
    dc.Draw3dRect(&rcWindow, color, color);
}

// ---- Office 2003 themes ----

void CVzPaintManagerOffice2003::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                   const RECT& rcTabNearBorderArea, int nOrientation,
                                                   bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pHelperSrc);
    // The frame background needs a frame strip, a real window to map coordinates with, and more
    // colours than a palette screen has. If one of these fails, or in high contrast, XP paints the
    // whole area.
    if (IsHighContrast() || !FrameStrip(pHelperSrc) || !pWnd ||
        stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits) {
        CVzPaintManagerXP::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea, nOrientation,
                                              bGroupedMode, pHelperSrc, lParam);
        return;
    }
    // The strip continues the frame's background: its own, else the frame's (or parent's) client area.
    if (!PaintWindowBackground(true, dc, pWnd, lParam)) {
        // The parent frame is preferred, and the direct parent stands in when there is none. With
        // neither, the background is left alone and just the band below is painted.
        CWnd* pHost = pWnd->GetParentFrame() ? static_cast<CWnd*>(pWnd->GetParentFrame()) : pWnd->GetParent();
        if (pHost) {
            RECT rcHost, rcScreen;
            pHost->GetClientRect(&rcHost);
            pHost->ClientToScreen(&rcHost);
            // The copy must be taken between the two conversions: rcScreen keeps screen
            // coordinates, while rcHost goes on into the strip's own. A host at screen
            // (100,100)-(900,700) and a strip whose client starts at (100,130) give rcHost
            // (0,-30)-(800,570), so the strip shows the host's background from its row 30 down.
            rcScreen = rcHost;
            pWnd->ScreenToClient(&rcHost);
            PaintClientAreaBackground(true, dc, rcHost, rcScreen, lParam);
        }
    }
    // A grouped strip gets neither band nor edge line, so the frame's background runs through.
    if (bGroupedMode)
        return;
    // The fill covers the whole band, so the edge line has to be drawn after it.
    dc.FillSolidRect(&rcTabNearBorderArea, ColorByIndex(kColorWindowFace));
    VzTabs::FillEdgeLine(dc, rcTabNearBorderArea, nOrientation, ColorByIndex(COLOR_3DSHADOW));
}

// ---- Studio 2005 and 2008 ----

void CVzPaintManagerStudio2005::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                   const RECT& rcTabNearBorderArea, int nOrientation,
                                                   bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // This must run first: the code below paints over its band and would otherwise be covered.
    CVzPaintManagerOffice2003::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                  nOrientation, bGroupedMode, pHelperSrc, lParam);
    const CVzTabWnd* pTabWnd = FrameStrip(pHelperSrc);
    // These tests match the ones that send Office 2003 to XP, so a strip painted in the XP look is
    // not given a Studio band. A negative index means no item is selected, and the face-coloured
    // band stays.
    if (bGroupedMode || IsHighContrast() || !pTabWnd || stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits ||
        pTabWnd->GetSelectedIndex() < 0)
        return;
    // The selected item's page shows through the band.
    dc.FillSolidRect(&rcTabNearBorderArea, kStudioSelectedBand);
    // The new fill has wiped out the edge line drawn by the Office 2003 step, so it is drawn
    // again.
    VzTabs::FillEdgeLine(dc, rcTabNearBorderArea, nOrientation, ColorByIndex(COLOR_3DSHADOW));
}
