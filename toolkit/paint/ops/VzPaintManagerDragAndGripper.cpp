// Customisation drag marks, size grippers and the small fixed metrics of toolbars and menus; the
// Office 2003 family lifts horizontal toolbar buttons a pixel and draws its grippers as dots.
//
// Sections: metrics, drag marks, grippers.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

#include <vsstyle.h>

namespace {

// Answers size queries from fixed constants and paints drag marks and grippers straight from the
// rectangle and DC passed in, keeping no state between calls. The SIZE and POINT getters fill the
// caller's reference and return the same value. The Office 2003 overrides test high contrast first
// and hand such calls to the inherited version, so a change to the base result reaches them there
// too.
constexpr SIZE kDragMarkerExtent = {6, 6};
constexpr int kFixedExtent = 8;
constexpr SIZE kResizingGripperSize = {16, 16};
constexpr int kSmallVerticalMetric = 6, kLargeVerticalMetric = 24, kMediumVerticalMetric = 19;
constexpr POINT kOffice2003HorzButtonOffset = {0, -1};
constexpr SIZE kOffice2003ExpandOutset = {4, 4};
// The insertion bar is 2 pixels thick; its caps a 1 x 6 line at the end and a 2 x 4 block inside it.
constexpr int kMarkerHalf = 1, kCapLineHalf = 3, kCapBlockHalf = 2, kCapBlockDepth = 2;
// Gripper lines: three groups 4 pixels apart; dots 2 pixels square, 4 apart, over a shade.
constexpr int kGripperGroups = 3, kGripperGroupStep = 4, kGripperFirstOffset = 2;
constexpr int kDotSize = 2, kDotStep = 4;
constexpr int kIdDotShade = 3002, kIdDot = 3003;

// An inverted rectangle is refused before GDI sees it; one of zero width or height passes the
// comparisons and is left to RectVisible, which tests against the clipping region.
bool IsPaintable(CDC& dc, const RECT& rect)
{
    return rect.right >= rect.left && rect.bottom >= rect.top && dc.RectVisible(&rect);
}

} // namespace

// ---- Metrics ----

SIZE CVzPaintManager::GetDragMarkerExtent(SIZE& size) const
{
    size = kDragMarkerExtent;
    return size;
}

int CVzPaintManager::GetFixedExtent() const
{
    return kFixedExtent;
}

// The base stores no settings: it leaves the archive untouched and reports success, so
// bThrowOnError plays no part.
bool CVzPaintManager::SerializeThemeSettings(CArchive& ar, bool bThrowOnError)
{
    return true;
}

POINT CVzPaintManager::GetToolBarButtonOffset(POINT& pt, bool bHorzBar) const
{
    pt = {0, 0};
    return pt;
}

POINT CVzPaintManagerOffice2003::GetToolBarButtonOffset(POINT& pt, bool bHorzBar) const
{
    // Vertical bars and high contrast take the inherited offset, which is zero in the base.
    if (IsHighContrast() || !bHorzBar)
        return CVzPaintManagerXP::GetToolBarButtonOffset(pt, bHorzBar);
    pt = kOffice2003HorzButtonOffset;
    return pt;
}

SIZE CVzPaintManager::GetContentExpandButtonOutset(SIZE& size) const
{
    size = {0, 0};
    return size;
}

SIZE CVzPaintManagerOffice2003::GetContentExpandButtonOutset(SIZE& size) const
{
    if (IsHighContrast())
        return CVzPaintManagerXP::GetContentExpandButtonOutset(size);
    size = kOffice2003ExpandOutset;
    return size;
}

SIZE CVzPaintManager::GetResizingGripperSize(SIZE& size, CWnd* pWnd, LPARAM lParam) const
{
    // Plain pixels without DPI scaling, unlike the vertical metrics below. The classic lines start
    // at most 12 pixels in from the corner, so they fit into these 16.
    size = kResizingGripperSize;
    return size;
}

int CVzPaintManager::GetSmallVerticalMetric() const
{
    // The second argument picks the axis: 1 goes with heights here, and the header metrics pass 0
    // for widths.
    return ScaleForDpi(kSmallVerticalMetric, 1);
}

int CVzPaintManager::GetLargeVerticalMetric() const
{
    return ScaleForDpi(kLargeVerticalMetric, 1);
}

int CVzPaintManager::GetMediumVerticalMetric() const
{
    return ScaleForDpi(kMediumVerticalMetric, 1);
}

// ---- Drag marks ----

void CVzPaintManager::PaintDragInsertionMarker(CDC& dc, const RECT& rcItem, bool bBefore, bool bHorzLayout)
{
    const COLORREF color = ColorByIndex(COLOR_BTNTEXT);
    auto fill = [&](int left, int top, int right, int bottom) {
        const RECT part = {left, top, right, bottom};
        dc.FillSolidRect(&part, color);
    };
    if (bHorzLayout) {
        const int top = rcItem.top - 1, bottom = rcItem.bottom + 1;
        // The mark is centred on the item's edge. For an item {10, 0, 30, 20} and bBefore, x is
        // 10: the bar covers columns 9 to 10 and rows -1 to 20, the top cap line columns 7 to 12
        // in row -1, its block columns 8 to 11 in rows 0 and 1. The lower cap mirrors this with
        // its line in row 20 and its block in rows 18 and 19.
        const int x = bBefore ? rcItem.left : rcItem.right;
        fill(x - kMarkerHalf, top, x + kMarkerHalf, bottom);
        for (const bool atTop : {true, false}) {
            const int end = atTop ? top : bottom - 1;
            fill(x - kCapLineHalf, end, x + kCapLineHalf, end + 1);
            const int blockTop = atTop ? top + 1 : bottom - 1 - kCapBlockDepth;
            fill(x - kCapBlockHalf, blockTop, x + kCapBlockHalf, blockTop + kCapBlockDepth);
        }
    } else {
        const int left = rcItem.left - 1;
        // After the item the bar stops a pixel short on the right.
        const int right = rcItem.right + 1 - (bBefore ? 0 : 1);
        // The same figure turned a quarter: the bar runs along the item's top or bottom edge and
        // the cap lines stand upright at its two ends.
        const int y = bBefore ? rcItem.top : rcItem.bottom;
        fill(left, y - kMarkerHalf, right, y + kMarkerHalf);
        for (const bool atLeft : {true, false}) {
            const int end = atLeft ? left : right - 1;
            fill(end, y - kCapLineHalf, end + 1, y + kCapLineHalf);
            const int blockLeft = atLeft ? left + 1 : right - 1 - kCapBlockDepth;
            fill(blockLeft, y - kCapBlockHalf, blockLeft + kCapBlockDepth, y + kCapBlockHalf);
        }
    }
}

void CVzPaintManager::PaintDragSourceFrame(CDC& dc, const RECT& rect)
{
    if (!dc.RectVisible(&rect))
        return;
    const COLORREF color = ColorByIndex(COLOR_BTNTEXT);
    RECT frame = rect;
    // One colour for both edge pairs gives a plain outline; the second one, a pixel further in,
    // makes the frame two pixels thick without leaving rect.
    dc.Draw3dRect(&frame, color, color);
    ::InflateRect(&frame, -1, -1);
    dc.Draw3dRect(&frame, color, color);
}

// ---- Grippers ----

void CVzPaintManager::PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (!IsPaintable(dc, rect))
        return;
    CPen window(PS_SOLID, 1, ColorByIndex(COLOR_WINDOW)), shadow(PS_SOLID, 1, ColorByIndex(COLOR_3DSHADOW));
    // The previous pen must go back before the two local pens are destroyed, since GDI does not
    // delete a pen that is still selected.
    CPen* pOld = dc.SelectObject(&shadow);
    // Draws a diagonal from the bottom row to the right column. LineTo leaves out its end point,
    // which lies just outside rect, so exactly n pixels are set, all inside.
    auto line = [&](int n) {
        dc.MoveTo(rect.right - n, rect.bottom - 1);
        dc.LineTo(rect.right, rect.bottom - n - 1);
    };
    for (int group = 0; group < kGripperGroups; ++group) {
        // n takes the values 2, 6 and 10: shadow lines at 2 and 3 with a light one at 4, then 6, 7
        // and 8, then 10, 11 and 12. Offsets 5 and 9 stay unpainted and let the background
        // separate the groups.
        const int n = kGripperFirstOffset + kGripperGroupStep * group;
        dc.SelectObject(&shadow);
        line(n);
        line(n + 1);
        dc.SelectObject(&window);
        line(n + 2);
    }
    dc.SelectObject(pOld);
}

void CVzPaintManagerNativeXP::PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (!IsPaintable(dc, rect))
        return;
    // A menu's gripper keeps the classic lines: the status bar's part does not suit the menu's face.
    if (!AreControlsStyled() || VzPaintMenu::MenuOf(pSource)) {
        CVzPaintManager::PaintResizingGripper(dc, rect, pSource, lParam);
        return;
    }
    g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), L"STATUS", dc.m_hDC,
                                                 SP_GRIPPER, 0, rect);
}

void CVzPaintManagerOffice2003::PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    // Tested before visibility because the inherited painter makes its own check.
    if (IsHighContrast() || stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits) {
        CVzPaintManagerXP::PaintResizingGripper(dc, rect, pSource, lParam);
        return;
    }
    if (!IsPaintable(dc, rect))
        return;
    const COLORREF shade = ColorByIndex(kIdDotShade), dot = ColorByIndex(kIdDot);
    // A triangle in the corner: three dots up the right column, two in the next, one in the third.
    for (int column = 0; column < kGripperGroups; ++column)
        for (int row = 0; row < kGripperGroups - column; ++row) {
            // With the corner at (100, 100), the first shade covers pixels 98 to 99 both ways and
            // its dot 97 to 98; in the third column the shade covers x 90 to 91 and the dot 89 to
            // 90.
            const int right = rect.right - kDotStep * column, bottom = rect.bottom - kDotStep * row;
            // The shade goes first: the dot overlaps it by one pixel and must end up on top.
            dc.FillSolidRect(right - kDotSize, bottom - kDotSize, kDotSize, kDotSize, shade);
            dc.FillSolidRect(right - kDotSize - 1, bottom - kDotSize - 1, kDotSize, kDotSize, dot);
        }
}
