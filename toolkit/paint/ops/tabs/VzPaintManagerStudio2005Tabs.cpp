// Tabs of the Studio 2005 look: compact outlined tabs with cut corners. The selected tab is filled
// (near-white in docking style 3, the light border colour in style 1); other tabs show a separator
// (style 3) or share one gradient across the strip (style 1). Buttons get a push-button face when hot.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/tabs/VzStudioTabContent.h"
#include "toolkit/paint/ops/tabs/VzTabItemContext.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

#include <vector>

namespace {

// Paints compact tabs from plain GDI shapes instead of skin images, and supplies the matching
// sizes, offsets and strip background. For an item, the docking style and the selection decide
// between a bare separator and a filled region with an outline; the content is then drawn by the
// shared Studio painter. Outline and region come from two point tables that belong together: the
// fill lies inside the outline, so a change to one needs the same change in the other. High
// contrast is passed to older looks or leaves the size as measured.
constexpr int kColorTextDisabled = 1017, kGradientSteps = 256;
constexpr COLORREF kSelectedFill = RGB(252, 252, 254);
// Content insets from the item: left, top (vertical strips one more), right, bottom.
constexpr int kContentLeft = 3, kContentTop = 2, kContentTopVertical = 3, kContentRight = 2,
              kContentBottom = 2;
// Document tabs of docking style 2 are this thick; the first and last grow by the extra along the strip.
constexpr int kDocumentTabThickness = 19, kDocumentTabEndExtra = 12;
constexpr int kGroupedFirstItemOffset = 3;
constexpr int kStyleCompactFilled = 1, kStyleDocument = 2, kStyleCompact = 3;

// Needs at least one point, since points[0] is read without a test. LineTo leaves out the end
// point of a line, so callers give a last point one pixel beyond the last one they want painted.
void Polyline(CDC& dc, const std::vector<POINT>& points, COLORREF color)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    if (!pen)
        return;
    // The old pen must be selected back before the delete, as GDI doesn't delete a pen that is
    // still in use by a device context.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, pen);
    ::MoveToEx(dc.m_hDC, points[0].x, points[0].y, nullptr);
    for (size_t i = 1; i < points.size(); ++i)
        ::LineTo(dc.m_hDC, points[i].x, points[i].y);
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(pen);
}

} // namespace

// The outline and fill region of a compact tab by orientation (0 top, 1 bottom, 2 left, 3 right).
std::vector<POINT> CVzPaintManagerStudio2005::TabOutlinePoints(const RECT& r, int nOrientation)
{
    // The last point of each outline lies one step too far because Polyline doesn't paint it. For
    // a top tab with B = 20 both sides therefore end on row 19: the left starts at B - 1, the
    // right runs toward B and stops before it. The far side, R on horizontal strips and B on
    // vertical ones, lies one pixel outside the item's rectangle.
    const LONG L = r.left, T = r.top, R = r.right, B = r.bottom;
    switch (nOrientation) {
    case 0:
        return {{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 2, T}, {R, T + 2}, {R, B}};
    case 1:
        return {{L, T}, {L, B - 3}, {L + 2, B - 1}, {R - 2, B - 1}, {R, B - 3}, {R, T - 1}};
    case 2:
        return {{R - 1, T}, {L + 2, T}, {L, T + 2}, {L, B - 2}, {L + 2, B}, {R, B}};
    default:
        return {{L, T}, {R - 3, T}, {R - 1, T + 2}, {R - 1, B - 2}, {R - 3, B}, {L - 1, B}};
    }
}

// The fill polygon for the same four shapes. A region leaves out its right and bottom edges, so a
// top tab from 10 to 60 is filled in columns 11 to 59, between outline sides at 10 and 60. On the
// page side the points reach past the item, so the fill can run over the strip's edge.
std::vector<POINT> CVzPaintManagerStudio2005::TabRegionPoints(const RECT& r, int nOrientation)
{
    const LONG L = r.left, T = r.top, R = r.right, B = r.bottom;
    switch (nOrientation) {
    case 0:
        return {{L + 1, B + 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 1, T + 1}, {R, T + 2}, {R, B + 1}};
    case 1:
        return {{L + 1, T - 1}, {L + 1, B - 3}, {L + 2, B - 1}, {R - 2, B - 1}, {R, B - 3}, {R, T - 1}};
    case 2:
        return {{R + 1, T + 1}, {L + 2, T + 1}, {L + 1, T + 2}, {L + 1, B - 2}, {L + 2, B}, {R + 1, B}};
    default:
        return {{L - 1, T + 1}, {R - 3, T}, {R - 1, T + 2}, {R - 1, B - 2}, {R - 3, B}, {L - 1, B}};
    }
}

void CVzPaintManagerStudio2005::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz,
                                             bool bSelected, bool bCenteredText, bool bGroupedMode,
                                             bool bInGroupActive, bool bInvertedVerticalText,
                                             const RECT& rcItem, int cxText, int cyText, CFont* pFont,
                                             LPCWSTR sText, CVzCmdIcon* pIcon, CObject* pHelperSrc,
                                             LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                                             COLORREF clrBorderLight, COLORREF clrBorderDark,
                                             COLORREF clrBorderDarkest, bool bOnGlass)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, bCenteredText,
                                        bGroupedMode, bInGroupActive, bInvertedVerticalText, rcItem, cxText,
                                        cyText, pFont, sText, pIcon, pHelperSrc, lParam, clrText, clrBk,
                                        clrBorderLight, clrBorderDark, clrBorderDarkest, bOnGlass);
        return;
    }
    TabItemContext context;
    const bool bSelectedColors =
        VzTabs::ResolveTabItemColors(context, bSelected, pHelperSrc, lParam, clrText, clrBk);
    // COLORREF(-1) marks a colour the caller didn't give; the theme's table then supplies it.
    auto pick = [&](COLORREF given, int nIndex) {
        return given != COLORREF(-1) ? given : ColorByIndex(nIndex);
    };
    // A text colour from the caller wins even for a disabled item.
    const COLORREF text = pick(clrText, context.bEnabled ? COLOR_BTNTEXT : kColorTextDisabled);
    // Despite its name this isn't used for a border: it is the fill of a selected tab in style 1.
    const COLORREF light = pick(clrBorderLight, bGroupedMode ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT);
    // A given background replaces both ends, so the gradient becomes a single colour.
    const COLORREF gradientStart = pick(clrBk, COLOR_3DHIGHLIGHT), gradientEnd = pick(clrBk, COLOR_3DLIGHT);
    const int o = TabOrientation(bHorz, bTopLeft, bGroupedMode);
    // Style 2's document tab keeps the compact shape here: no theme of this system sets it.
    const int nStyle = m_nDockingStyle == kStyleCompact ? kStyleCompact : kStyleCompactFilled;
    const COLORREF outline = ColorByIndex(COLOR_3DSHADOW);

    // In style 3 an unselected item of an ungrouped strip has neither fill nor outline, so the
    // strip's background shows through.
    if (nStyle == kStyleCompact && !bSelectedColors && !bGroupedMode) {
        // Only a separator at the trailing end; the last item of a tab window has none.
        if (!context.bLastItem) {
            const LONG L = rcItem.left, T = rcItem.top, R = rcItem.right, B = rcItem.bottom;
            switch (o) {
            // The end point isn't painted: for an item from 0 to 20 the line covers rows 3 to 17
            // here and rows 16 up to 2 on a bottom strip. Vertical strips draw it across the lower
            // edge instead.
            case 0:
                Polyline(dc, {{R, T + 3}, {R, B - 2}}, outline);
                break;
            case 1:
                Polyline(dc, {{R, B - 4}, {R, T + 1}}, outline);
                break;
            case 2:
                Polyline(dc, {{L + 3, B}, {R - 2, B}}, outline);
                break;
            default:
                Polyline(dc, {{R - 4, B}, {L + 1, B}}, outline);
                break;
            }
        }
    } else {
        // Style 3 fills only the selected item of an ungrouped strip; a grouped one keeps its outline.
        if (nStyle == kStyleCompactFilled || (bSelectedColors && !bGroupedMode)) {
            // The region uses the same orientation number as the outline drawn later, so the two
            // fit together.
            const std::vector<POINT> region = TabRegionPoints(rcItem, o);
            CRgn rgn;
            // If the region can't be created, only the fill is lost; outline and content are still
            // drawn.
            if (rgn.CreatePolygonRgn(const_cast<POINT*>(region.data()), int(region.size()), WINDING)) {
                // The clip region has to be gone again before the outline is drawn, because the
                // outline lies outside the fill. SaveDC here and RestoreDC after the fill limit it
                // to these steps.
                const int nSaved = dc.SaveDC();
                // RGN_AND narrows the clip already set on the device context, so painting doesn't
                // escape the area the caller allowed.
                dc.SelectClipRgn(&rgn, RGN_AND);
                if (nStyle == kStyleCompact)
                    dc.FillSolidRect(&rcItem, context.clrTint != kNoColor ? context.clrTint : kSelectedFill);
                else if ((bSelectedColors && !bGroupedMode) ||
                         stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits) {
                    // A tint comes first, then the light colour for a selected item. The face
                    // colour is reached only on screens with few colours, where it replaces the
                    // gradient for unselected items.
                    const COLORREF fill = context.clrTint != kNoColor ? context.clrTint
                                          : bSelectedColors           ? light
                                                                      : ColorByIndex(COLOR_3DFACE);
                    RECT bounds;
                    // The region's box is used instead of rcItem because the region extends past
                    // the item on the page side; filling rcItem would leave that part unpainted.
                    rgn.GetRgnBox(&bounds);
                    dc.FillSolidRect(&bounds, fill);
                } else {
                    // One gradient across the whole strip, shared by all its items.
                    const COLORREF start = context.clrTint != kNoColor ? context.clrTint : gradientStart;
                    const COLORREF end = context.clrTint != kNoColor ? context.clrTint : gradientEnd;
                    // The gradient is computed for the whole items area and cut to this tab by the
                    // clip region. With an area of 300 pixels and a tab from 100 to 160, the tab
                    // shows just that stretch, and its neighbours carry on the same run of colour.
                    stat_PaintGradientRect(dc, rcTabItemsArea, start, end, bHorz, kGradientSteps);
                }
                dc.RestoreDC(nSaved);
            }
        }
        // Drawn after the fill and without its clip. A grouped style 3 item gets this outline and
        // no fill.
        Polyline(dc, TabOutlinePoints(rcItem, o), outline);
    }

    // A horizontal item at (0, 0, 60, 20) leaves (3, 2, 58, 18) for the content; on a vertical
    // strip the top would be 3.
    const RECT rcContent = {rcItem.left + kContentLeft,
                            rcItem.top + (bHorz ? kContentTop : kContentTopVertical),
                            rcItem.right - kContentRight, rcItem.bottom - kContentBottom};
    const VzTabs::StudioContent content =
        VzTabs::MakeStudioContent(context, rcContent, bHorz, bCenteredText, bGroupedMode, bInGroupActive,
                                  bInvertedVerticalText, cxText, cyText, pFont, sText, pIcon, text);
    VzTabs::PaintStudioContent(dc, *this, content);
}

void CVzPaintManagerStudio2005::AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size)
{
    // Only style 2 changes the measured size; the other styles and high contrast keep it.
    if (IsHighContrast() || m_nDockingStyle != kStyleDocument)
        return;
    // A strip of another class gives null here. Its last item then isn't recognised, but item 0
    // still gets the extra length.
    const CVzTabWnd* pStrip = DYNAMIC_DOWNCAST(CVzTabWnd, pTabWnd);
    const bool bLast = pStrip && nItem == pStrip->GetItemCount() - 1;
    // A single tab is both first and last but grows only once: 80 along the strip becomes 92.
    VzTabs::AddAlongAcross(pTabWnd, size, nItem == 0 || bLast ? kDocumentTabEndExtra : 0, 0);
    // Replaces the measured thickness, so a larger font doesn't make these tabs thicker.
    VzTabs::SetAcross(pTabWnd, size, kDocumentTabThickness);
}

void CVzPaintManagerStudio2005::AdjustTabItemRect(RECT& rcItem, CObject* pTabWnd)
{
    ::OffsetRect(&rcItem, 1, 0);
}

void CVzPaintManagerStudio2005::PaintTabClientAreaFlat(CDC& dc, const RECT& rcClient,
                                                       const RECT& rcTabItemsArea,
                                                       const RECT& rcTabNearBorderArea, int nOrientation,
                                                       bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // Other windows take the Office 2003 flat look, which also means no line beside the items.
    if (IsHighContrast() || !VzTabs::IsTabWindow(pHelperSrc)) {
        CVzPaintManagerOffice2003::PaintTabClientAreaFlat(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                          nOrientation, bGroupedMode, pHelperSrc, lParam);
        return;
    }
    // A false result means no background was painted, so the client area is filled with a theme
    // colour instead.
    if (!PaintWindowBackground(true, dc, DYNAMIC_DOWNCAST(CWnd, pHelperSrc), lParam))
        dc.FillSolidRect(&rcClient, ColorByIndex(1000));
    // Must follow the background, which would otherwise cover the line.
    const RECT line = VzTabs::LineOutsideItems(rcClient, rcTabItemsArea, nOrientation);
    dc.FillSolidRect(&line, ColorByIndex(COLOR_3DSHADOW));
}

void CVzPaintManagerStudio2005::PaintTabButton(CDC& dc, const RECT& rcButton, int nButtonCode, bool bTopLeft,
                                               bool bHorz, bool bEnabled, bool bHover, bool bPushed,
                                               bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam,
                                               bool bFlat)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintTabButton(dc, rcButton, nButtonCode, bTopLeft, bHorz, bEnabled,
                                                  bHover, bPushed, bGroupedMode, pHelperSrc, lParam, bFlat);
        return;
    }
    // Only an enabled button that is hovered or pushed gets a face. It has to be painted before
    // the glyph, which the base class draws over it.
    if (bEnabled && (bHover || bPushed)) {
        PAINTPUSHBUTTONDATA data(pHelperSrc, bHorz, rcButton, L"", nullptr, false, bHover, bPushed, false,
                                 true, true, false, false, 8, nullptr, false, 0, false);
        PaintPushButton(dc, data);
    }
    // The last argument is always true, whatever bFlat the caller passed: the base draws its flat
    // form, and the push-button face above supplies the hot look.
    CVzPaintManager::PaintTabButton(dc, rcButton, nButtonCode, bTopLeft, bHorz, bEnabled, bHover, bPushed,
                                    bGroupedMode, pHelperSrc, lParam, true);
}

void CVzPaintManagerStudio2005::QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset,
                                                          int& nStripExtra, int& nEdgeMargin)
{
    if (IsHighContrast()) {
        CVzPaintManager::QueryTabItemLayoutMetrics(pTabWnd, nFirstItemOffset, nStripExtra, nEdgeMargin);
        return;
    }
    // Only grouped strips start their first item 3 pixels in; ungrouped ones start at 0. The strip
    // extra and the edge margin are 2 in both cases.
    nFirstItemOffset = VzTabs::IsGroupedStrip(pTabWnd) ? kGroupedFirstItemOffset : 0;
    nStripExtra = 2;
    nEdgeMargin = 2;
}
