// Tabs of the Studio 2008 look: the system's tab item where visual styles are on, else a plain
// three-segment outline with a near-white selected tab; hot items repaint with visual styles.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/ops/tabs/VzStudioTabContent.h"

#include <vector>

namespace {

// Paints and measures tab items in two ways that AreControlsStyled() chooses between; in high
// contrast the painting goes to the XP painter instead. Painting resolves the item's state and
// colours into a TabItemContext, then moves and grows a copy of the item rectangle and draws the
// background into it. Text and icon come last and are laid out inside that adjusted rectangle, so
// a raised or widened tab takes its content along. The size and metric functions test the same
// styling switch as the painter and have to stay in step with it.
constexpr int kColorTextDisabled = 1017;
constexpr COLORREF kSelectedFill = RGB(252, 252, 254);
constexpr int kGrow = 2, kToPage = 2, kTextItemHeightStyled = 18, kTextItemHeightPlain = 21, kAlongExtra = 4;
constexpr int kContentLeft = 3, kContentTop = 2, kContentTopVertical = 3, kContentRight = 2,
              kContentBottom = 2;

// The region closes the outline by itself, from the last point back to the first, so the open page
// side is filled too. If the region cannot be created, nothing is drawn.
void FillPolygon(CDC& dc, const std::vector<POINT>& points, COLORREF color)
{
    CRgn rgn;
    if (!rgn.CreatePolygonRgn(const_cast<POINT*>(points.data()), int(points.size()), WINDING))
        return;
    CBrush brush(color);
    dc.FillRgn(&rgn, &brush);
}

void PolylinePen(CDC& dc, const std::vector<POINT>& points, COLORREF color)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    if (!pen)
        return;
    // The old pen goes back before DeleteObject, because GDI does not delete a pen that is still
    // selected into a DC.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, pen);
    ::Polyline(dc.m_hDC, points.data(), int(points.size()));
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(pen);
}

} // namespace

// The outline of an item without visual styles: the rectangle moved and grown as the strip asks, and
// the four points from one page-side corner round to the other.
std::vector<POINT> CVzPaintManagerStudio2008::PlainTabOutline(RECT& r, int nOrientation, bool bSelected,
                                                              bool bGroupedMode)
{
    // r is the caller's rectangle and stays changed after the return, since the content is placed
    // in it. The one-pixel extensions of the end points go into the points alone, not into r.
    std::vector<POINT> points;
    switch (nOrientation) {
    case 0:
        ::OffsetRect(&r, 0, kToPage);
        // A top item spanning 0 to 20 moves to 2 to 22. When selected it moves back to 0 to 20,
        // two pixels above its neighbours, and its end points reach down to 21.
        if (bSelected)
            r.top -= kGrow, r.bottom -= kGrow;
        points = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}};
        if (bSelected || bGroupedMode)
            ++points[0].y, ++points[3].y;
        break;
    case 1:
        if (bSelected)
            r.bottom += kGrow;
        // The three pixels come off after the selected tab has grown: a bottom edge at 20 ends at
        // 17 for a normal item and at 19 for a selected one.
        r.bottom -= 3;
        points = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top - 1}};
        if (bSelected || bGroupedMode)
            points[0].y = r.top - 1, points[3].y = r.top - 2;
        break;
    case 2:
        ::OffsetRect(&r, kToPage, 0);
        // Vertical tabs grow on both sides: 0 to 60 becomes 2 to 62 after the shift, and 0 to 64
        // when selected.
        if (bSelected)
            r.left -= kGrow, r.right += kGrow;
        points = {{r.right, r.top}, {r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
        if (bSelected || bGroupedMode)
            ++points[0].x, ++points[3].x;
        break;
    default:
        if (bSelected)
            r.left -= kGrow, r.right += kGrow;
        r.right -= 3;
        points = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left - 1, r.bottom}};
        if (bSelected || bGroupedMode)
            points[0].x = r.left - 1, points[3].x = r.left - 2;
        break;
    }
    return points;
}

void CVzPaintManagerStudio2008::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz,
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
    // The context must be resolved before anything is drawn: the call may also replace clrText and
    // clrBk with the colours of a dynamic bar, and an item with such colours is then treated as
    // selected.
    TabItemContext context;
    const bool bSelectedColors =
        VzTabs::ResolveTabItemColors(context, bSelected, pHelperSrc, lParam, clrText, clrBk);
    const int o = bHorz ? (bTopLeft ? 0 : 1) : (bTopLeft ? 2 : 3);
    RECT r = rcItem;
    if (AreControlsStyled()) {
        const bool bVista = (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsVista) != 0;
        const bool bTint = context.clrTint != kNoColor;
        switch (o) {
        case 0:
            // A tinted top or left item stays where it is; the shift towards the page applies to
            // untinted ones.
            if (!bTint)
                ::OffsetRect(&r, 0, kToPage);
            break;
        case 1:
            ::OffsetRect(&r, 0, bVista ? -2 : -1);
            break;
        case 2:
            if (!bTint)
                ::OffsetRect(&r, kToPage, 0);
            break;
        default:
            if (bVista)
                ::OffsetRect(&r, -2, 0);
            break;
        }
        if (bSelected) {
            // A selected tab widens over a neighbour only where there is one, so the first and
            // last tabs do not grow past the row's ends. An untinted top tab {100, 0, 180, 20}
            // with neighbours on both sides ends as {98, 0, 182, 22}.
            if (context.bHasItemBefore)
                (bHorz ? r.left : r.top) -= kGrow;
            if (context.bHasItemAfter)
                (bHorz ? r.right : r.bottom) += kGrow;
            if (o == 0)
                r.top -= kGrow;
            else if (o == 1)
                r.bottom += kGrow;
            else
                r.left -= kGrow, r.right += kGrow;
        }
        const int nState =
            VzTabs::SystemTabState(context.bEnabled, bSelectedColors, context.bPressed, context.bHover);
        VzTabs::PaintSystemTabPart(dc, WindowOfSource(pHelperSrc), r, o, nState, context.clrTint);
    } else {
        // Only the growth along the strip happens here; PlainTabOutline does the growth across it,
        // so adding that here as well would apply it twice.
        if (bSelected) {
            if (context.bHasItemBefore)
                (bHorz ? r.left : r.top) -= kGrow;
            if (context.bHasItemAfter)
                (bHorz ? r.right : r.bottom) += kGrow;
        }
        const std::vector<POINT> points = PlainTabOutline(r, o, bSelected, bGroupedMode);
        // Other items get no fill, and what was painted behind them shows through. The outline
        // follows the fill so that the fill cannot cover it.
        if (bSelectedColors || (context.bHover && !bGroupedMode))
            FillPolygon(dc, points, context.clrTint != kNoColor ? context.clrTint : kSelectedFill);
        PolylinePen(dc, points, ColorByIndex(COLOR_3DSHADOW));
    }

    // Built from the adjusted r, not from rcItem: {98, 0, 182, 22} on a horizontal strip gives
    // {101, 2, 180, 20}.
    const RECT rcContent = {r.left + kContentLeft, r.top + (bHorz ? kContentTop : kContentTopVertical),
                            r.right - kContentRight, r.bottom - kContentBottom};
    const COLORREF text =
        clrText != kNoColor ? clrText : ColorByIndex(context.bEnabled ? COLOR_BTNTEXT : kColorTextDisabled);
    const VzTabs::StudioContent content =
        VzTabs::MakeStudioContent(context, rcContent, bHorz, bCenteredText, bGroupedMode, bInGroupActive,
                                  bInvertedVerticalText, cxText, cyText, pFont, sText, pIcon, text);
    VzTabs::PaintStudioContent(dc, *this, content);
}

bool CVzPaintManagerStudio2008::IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam)
{
    return AreControlsStyled();
}

void CVzPaintManagerStudio2008::AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size)
{
    // Grouped items keep the size they came with. For the others the size across the strip is
    // replaced and the size along it is increased: on a plain horizontal strip 80 x 17 becomes 84
    // x 21, on a vertical one 17 x 80 becomes 21 x 84.
    if (VzTabs::IsGroupedStrip(pTabWnd))
        return;
    const bool bStyled = AreControlsStyled();
    VzTabs::SetAcross(pTabWnd, size,
                      bStyled ? VzTabs::SystemTabItemHeight(dc, WindowOfSource(pTabWnd), kTextItemHeightStyled)
                              : kTextItemHeightPlain);
    VzTabs::AddAlongAcross(pTabWnd, size, kAlongExtra, 0);
}

void CVzPaintManagerStudio2008::QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset,
                                                          int& nStripExtra, int& nEdgeMargin)
{
    nFirstItemOffset = 0;
    nStripExtra = 0;
    // The condition covers both tests, so the margin of 2 is left to plain, ungrouped strips.
    nEdgeMargin = AreControlsStyled() || VzTabs::IsGroupedStrip(pTabWnd) ? 0 : 2;
}

bool CVzPaintManagerStudio2008::QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd)
{
    // Plain and OneNote strips leave both the gap and the return value to the Studio 2005 theme.
    if (!AreControlsStyled() || VzTabs::IsOneNoteStrip(pTabWnd))
        return CVzPaintManagerStudio2005::QueryTabStripPageGap(nGap, nOrientation, pTabWnd);
    nGap = 1;
    return true;
}
