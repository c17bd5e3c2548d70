// Tool-bar operations of the themes: the bar rectangle's border adjustment, the extra room a bar keeps,
// whether its rows are painted with the theme's gradient, one row's background, and the content-expand
// (chevron) button at the end of a bar.
//
// Sections: bar metrics; row backgrounds; content-expand button (base, XP, Office 2003, Studio 2010,
// visual styles).
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/bars/VzPaintBarDocking.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <vsstyle.h>

#include <algorithm>

namespace {

// Extra room of a tool bar that is not a menu bar.
constexpr int kToolBarExtraSpace = 6;
// The push-button record's alignment: centred in both directions.
constexpr int kCentredAlignment = 9;
// Gradient steps of the row and chevron fills.
constexpr int kGradientSteps = 256;
// The chevron's glyphs sit this many pixels (times the pushed offset) from the button's ends.
constexpr int kGlyphDistance = 3;
// Colours: bar texts; the embossed disabled arrow; the Office 2003 chevron fills and glyphs.
constexpr int kIdBarText = 1015, kIndexHighlight = 20, kIndexShadow = 16;
// Each state has two colours, the ends of its gradient. The glyph is drawn in its own colour over
// a copy in the shade colour.
constexpr int kIdChevronNormal1 = 3004, kIdChevronNormal2 = 3005, kIdChevronHover1 = 3006,
              kIdChevronHover2 = 3007, kIdChevronPushed1 = 3008, kIdChevronPushed2 = 3009,
              kIdChevronGlyphShade = 3012, kIdChevronGlyph = 3013;
// Without a themed colour scheme the Office 2003 chevron's gradient covers three fifths of its thickness.
constexpr int kChevronGradientShare = 3, kChevronShareDenominator = 5;
// On the 9x line: outsets up to this grow by the growth; the glyphs move toward the bar's end.
constexpr int kWin9xOutsetLimit = 5, kWin9xOutsetGrowth = 3, kWin9xGlyphShift = 2;

// The Studio 2010 chevron skin's nine-part padding.
constexpr RECT kStudioExpandPadding = {3, 3, 3, 3};

// True when the screen has more bits per pixel than a palette screen. The themes use it to choose
// between their gradients and the plainer inherited look.
bool DeepScreen()
{
    return CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

// Lets callers pass either a bar or one of its buttons. Null or an object of another class gives
// null, so the result must be tested.
CVzToolControlBar* ToolBarOf(CObject* pObject)
{
    if (!pObject)
        return nullptr;
    if (pObject->IsKindOf(RUNTIME_CLASS(CVzBarButton)))
        return static_cast<CVzBarButton*>(pObject)->GetBar();
    return DYNAMIC_DOWNCAST(CVzToolControlBar, pObject);
}

// Null, or an object that is not a control bar, counts as not docked vertically and is thus
// treated as horizontal.
bool IsDockedVertically(CObject* pBar)
{
    CVzControlBar* pControlBar = pBar ? DYNAMIC_DOWNCAST(CVzControlBar, pBar) : nullptr;
    return pControlBar && pControlBar->IsDockedVertically();
}

// The rows of a floating tool bar that belongs to a frame's docking take the gradient: not a panel, a bar
// with a dock bar, and a dock site without the fixed mode or the mark that paints it as a docked bar.
bool HasRowGradients(const CVzToolControlBar& bar, bool bExcludeMenuAndPanelBars)
{
    if ((bar.m_nBarFlags & CVzToolControlBar::kBarPanelMode) || !bar.m_pDockBar || !bar.IsFloating() ||
        !DeepScreen())
        return false;
    // Office 2003 passes true and Studio 2010 false, so menu and panel bars can have row gradients
    // in the latter alone.
    if (bExcludeMenuAndPanelBars &&
        (bar.IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) || bar.IsKindOf(RUNTIME_CLASS(CVzPanelControlBar))))
        return false;
    // Either side is enough: a bar in fixed mode, or one without a dock site, still passes if it
    // has the themed-background flag.
    return (bar.m_pDockSite && !bar.IsInFixedMode()) || (bar.m_nBarFlags & CVzToolControlBar::kBarThemedBackground);
}

// The bar of a content-expand button that ends a tool bar docked in a row (not a menu bar): the button
// then becomes the bar's rounded end. Null for any other button.
CVzToolControlBar* RowEndBar(CObject* pHelperSrc)
{
    // The class test comes before the cast, so a null or different source object ends up as a null
    // bar.
    CVzToolControlBar* pBar = pHelperSrc && pHelperSrc->IsKindOf(RUNTIME_CLASS(CVzBarContentExpandButton))
                                  ? static_cast<CVzBarContentExpandButton*>(pHelperSrc)->GetBar()
                                  : nullptr;
    // The window must exist because callers go on to ask the bar for its client rectangle.
    if (!pBar || !pBar->m_hWnd || pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) ||
        !VzPaintBars::IsToolBarDockedInRow(*pBar))
        return nullptr;
    return pBar;
}

// The place of the glyphs of a button stretched over the bar's end: the button's own size at the end.
CRect GlyphArea(const CRect& rcStretched, const RECT& rcButton, bool bHorz)
{
    // Takes the length from the button and the thickness from the stretched rectangle. A button 12
    // pixels wide stretched to a right edge of 300 has its glyphs between 288 and 300.
    return bHorz ? CRect(rcStretched.right - (rcButton.right - rcButton.left), rcStretched.top,
                         rcStretched.right, rcStretched.bottom)
                 : CRect(rcStretched.left, rcStretched.bottom - (rcButton.bottom - rcButton.top),
                         rcStretched.right, rcStretched.bottom);
}

// Places the two glyphs at opposite ends of the button and centres them across it. The caller
// supplies the distance from the ends, the shift and the colour, so the same routine serves for
// plain, pushed and embossed glyphs.
void PaintChevronGlyphs(CVzPaintManager& theme, CDC& dc, const RECT& rcButton, bool bHorz, bool bArrowOnly,
                        const CVzPaintManager::GLYPHDATA& arrow, const CVzPaintManager::GLYPHDATA& chevron,
                        int nDistance, CSize sizeShift, COLORREF color, bool bSwapVertical)
{
    const COLORREF colors[2] = {0, color};
    const CRect rc(rcButton);
    CPoint ptArrow, ptChevron;
    if (bHorz) {
        // In a button from row 0 to 24 with a distance of 3, an arrow 4 pixels high starts at 24 -
        // 3 - 4 = 17 and the chevron at 3.
        ptArrow =
            CPoint(rc.left + (rc.Width() - arrow.m_nWidth) / 2, rc.bottom - nDistance - arrow.m_nHeight);
        ptChevron = CPoint(rc.left + (rc.Width() - chevron.m_nWidth) / 2, rc.top + nDistance);
    } else {
        // On a vertical bar the arrow is at the left, the chevron at the right, and both are
        // centred on the height.
        ptArrow = CPoint(rc.left + nDistance, rc.top + (rc.Height() - arrow.m_nHeight) / 2);
        ptChevron =
            CPoint(rc.right - nDistance - chevron.m_nWidth, rc.top + (rc.Height() - chevron.m_nHeight) / 2);
        // Exchanges the two sides, for vertical bars alone; the horizontal layout ignores the
        // flag.
        if (bSwapVertical) {
            ptArrow.x = rc.right - nDistance - arrow.m_nWidth;
            ptChevron.x = rc.left + nDistance;
        }
    }
    theme.PaintGlyph(dc, ptArrow.x + sizeShift.cx, ptArrow.y + sizeShift.cy, arrow, colors);
    // Callers pass the bar's complete visibility as this flag, so the chevron shows when some of
    // the bar does not fit.
    if (!bArrowOnly)
        theme.PaintGlyph(dc, ptChevron.x + sizeShift.cx, ptChevron.y + sizeShift.cy, chevron, colors);
}

} // namespace

// ---- Bar metrics ----

void CVzPaintManager::AdjustToolBarRect(CObject* pBar, RECT& rect) const
{
    // Negative values shrink the rectangle, two pixels at each end along the bar and one on each
    // long side. A horizontal bar of 100 by 26 becomes 96 by 24.
    if (IsDockedVertically(pBar))
        ::InflateRect(&rect, -1, -2);
    else
        ::InflateRect(&rect, -2, -1);
}

// Takes one pixel off every side whatever the bar's direction, so the bar argument is not needed.
void CVzPaintManagerXP::AdjustToolBarRect(CObject*, RECT& rect) const
{
    ::InflateRect(&rect, -1, -1);
}

void CVzPaintManagerOffice2003::AdjustToolBarRect(CObject* pBar, RECT& rect) const
{
    // In the normal case the rectangle is left as it came, with no border taken off.
    if (IsHighContrast() || !DeepScreen())
        CVzPaintManagerXP::AdjustToolBarRect(pBar, rect);
}

int CVzPaintManager::GetToolBarExtraSpace(CObject* pBar) const
{
    // Null also gets the extra room, since only a menu bar is exempt.
    return pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) ? 0 : kToolBarExtraSpace;
}

int CVzPaintManagerOffice2003::GetToolBarExtraSpace(CObject* pBar) const
{
    const CVzToolControlBar* pToolBar = ToolBarOf(pBar);
    // A floating bar that is not in panel mode gets no extra room. Any other case, also one where
    // no bar is found, takes the inherited value.
    if (!IsHighContrast() && DeepScreen() && pToolBar && pToolBar->IsFloating() &&
        !(pToolBar->m_nBarFlags & CVzToolControlBar::kBarPanelMode))
        return 0;
    return CVzPaintManagerXP::GetToolBarExtraSpace(pBar);
}

// ---- Row backgrounds ----

bool CVzPaintManager::IsToolBarGradientBackground(CObject*) const
{
    return false;
}

bool CVzPaintManagerOffice2003::IsToolBarGradientBackground(CObject* pBar) const
{
    // High contrast is settled before the bar is looked up, by handing the question to the parent
    // theme.
    if (IsHighContrast())
        return CVzPaintManagerXP::IsToolBarGradientBackground(pBar);
    const CVzToolControlBar* pToolBar = ToolBarOf(pBar);
    return pToolBar && HasRowGradients(*pToolBar, true);
}

bool CVzPaintManagerStudio2010::IsToolBarGradientBackground(CObject* pBar) const
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::IsToolBarGradientBackground(pBar);
    const CVzToolControlBar* pToolBar = ToolBarOf(pBar);
    return pToolBar && HasRowGradients(*pToolBar, false);
}

// The base look adds nothing to a row. Themes with gradients override this.
void CVzPaintManager::PaintToolBarRowBackground(CDC&, CObject*, int, const RECT&) {}

void CVzPaintManagerOffice2003::PaintToolBarRowBackground(CDC& dc, CObject* pBar, int, const RECT& rcRow)
{
    if (IsHighContrast())
        return;
    // Just describes the row and leaves the colours and the drawing to PaintGradientBackground.
    // The bar goes along as the source object.
    PAINTGRADIENTBACKGROUNDDATA data;
    data.m_pDC = &dc;
    data.m_rcArea = rcRow;
    data.m_bVertical = true;
    data.m_pSource = pBar;
    PaintGradientBackground(data);
}

void CVzPaintManagerStudio2010::PaintToolBarRowBackground(CDC& dc, CObject* pBar, int nRowIndex,
                                                          const RECT& rcRow)
{
    // The parent's version returns at once in high contrast, so the row stays as it is.
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintToolBarRowBackground(dc, pBar, nRowIndex, rcRow);
        return;
    }
    // Uses this theme's own two tool-bar colours instead of the parent's shared gradient routine.
    // Each row gets the full gradient, whatever its index.
    stat_PaintGradientRect(dc, rcRow, m_clrToolBar2, m_clrToolBar1, true, kGradientSteps);
}

// ---- Content-expand button ----

void CVzPaintManager::PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz,
                                               bool bBarIsCompletelyVisible, bool bEnabled, bool bPushed,
                                               bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                               bool bTransparentBackground)
{
    CRect rc(rcButton);
    // A rectangle with swapped edges would give negative widths in the centring below, so it is
    // put in order first.
    rc.NormalizeRect();
    // Nothing is drawn when the button lies wholly outside the clipping region.
    if (!dc.RectVisible(rc))
        return;
    // The push button is painted with an empty text, as its face alone; the glyphs go on top
    // afterwards.
    PAINTPUSHBUTTONDATA data(pHelperSrc, true, rc, L"", nullptr, true, bHover, bPushed, false, bEnabled, true,
                             false, false, kCentredAlignment, nullptr, false, 0, bTransparentBackground);
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
    const CSize sizePushed = GetPushedContentOffset();
    // The distance grows with the pushed offset: an offset of 1 gives 3 and one of 2 gives 6. The
    // maximum with 1 keeps it at 3 when the theme has no offset.
    const int nDistance = kGlyphDistance * std::max<int>(1, bHorz ? sizePushed.cy : sizePushed.cx);
    const CSize sizeShift = bPushed ? sizePushed : CSize(0, 0);
    const GLYPHDATA& arrow = bHorz ? glyphArrowDownSmall : glyphArrowDownSmallTurned90;
    const GLYPHDATA& chevron = bHorz ? glyphChevronRight : glyphChevronRightTurned90;
    if (bEnabled) {
        PaintChevronGlyphs(*this, dc, rc, bHorz, bBarIsCompletelyVisible, arrow, chevron, nDistance,
                           sizeShift, ColorByIndex(kIdBarText, pHelperSrc), false);
        return;
    }
    // A disabled button shows the arrow without the chevron. The highlight copy, one pixel down
    // and right, has to come first so that the shadow-coloured arrow covers it and leaves just a
    // light rim.
    PaintChevronGlyphs(*this, dc, rc, bHorz, true, arrow, chevron, nDistance, sizeShift + CSize(1, 1),
                       ColorByIndex(kIndexHighlight, pHelperSrc), false);
    PaintChevronGlyphs(*this, dc, rc, bHorz, true, arrow, chevron, nDistance, sizeShift,
                       ColorByIndex(kIndexShadow, pHelperSrc), false);
}

void CVzPaintManagerXP::PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz,
                                                 bool bBarIsCompletelyVisible, bool bEnabled, bool bPushed,
                                                 bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                                 bool bTransparentBackground)
{
    CRect rc(rcButton);
    rc.NormalizeRect();
    if (!dc.RectVisible(rc))
        return;
    PAINTPUSHBUTTONDATA data(pHelperSrc, true, rc, L"", nullptr, true, bHover, bPushed, false, bEnabled, true,
                             false, false, kCentredAlignment, nullptr, false, 0, bTransparentBackground);
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
    const CSize sizePushed = GetPushedContentOffset();
    const int nDistance = kGlyphDistance * std::max<int>(1, bHorz ? sizePushed.cy : sizePushed.cx);
    const CSize sizeShift = bPushed ? sizePushed : CSize(0, 0);
    // These pointers are followed without a test, so the theme must have set all four glyphs
    // before it paints.
    const GLYPHDATA& arrow = bHorz ? *m_pGlyphExpandArrow : *m_pGlyphExpandArrowVertical;
    const GLYPHDATA& chevron = bHorz ? *m_pGlyphExpandChevron : *m_pGlyphExpandChevronVertical;
    // The flag changes vertical bars alone, where it puts the chevron at the left and the arrow at
    // the right.
    const bool bSwap = (m_nXpStyleFlags & kXpExpandButtonFlag) != 0;
    // The chevron sits one pixel further toward the bar's end than in the base look.
    CRect rcChevron = rc;
    rcChevron.OffsetRect(bHorz ? 1 : 0, bHorz ? 0 : 1);
    // Unlike the base look, a disabled arrow is drawn once in the shadow colour, with no highlight
    // under it.
    if (!bEnabled) {
        PaintChevronGlyphs(*this, dc, rc, bHorz, true, arrow, chevron, nDistance, sizeShift,
                           ColorByIndex(kIndexShadow, pHelperSrc), bSwap);
        return;
    }
    const COLORREF color = ColorByIndex(kIdBarText, pHelperSrc);
    // Asks for the arrow alone even when the chevron is due, because the helper places both glyphs
    // in the same rectangle and the chevron needs the shifted one.
    PaintChevronGlyphs(*this, dc, rc, bHorz, true, arrow, chevron, nDistance, sizeShift, color, bSwap);
    if (!bBarIsCompletelyVisible) {
        const COLORREF colors[2] = {0, color};
        CRect rcGlyphs = rcChevron;
        const GLYPHDATA& onlyChevron = chevron;
        // Repeats the helper's arithmetic on the shifted rectangle. A chevron 8 pixels wide in a
        // horizontal button from 0 to 12 would start at 2 in the base look and starts at 3 here.
        CPoint pt = bHorz ? CPoint(rcGlyphs.left + (rcGlyphs.Width() - onlyChevron.m_nWidth) / 2,
                                   rcGlyphs.top + nDistance)
                          : CPoint(bSwap ? rcGlyphs.left + nDistance
                                         : rcGlyphs.right - nDistance - onlyChevron.m_nWidth,
                                   rcGlyphs.top + (rcGlyphs.Height() - onlyChevron.m_nHeight) / 2);
        PaintGlyph(dc, pt.x + sizeShift.cx, pt.y + sizeShift.cy, onlyChevron, colors);
    }
}

// Paints the button as part of the bar's outline. It widens the rectangle, clips it to the piece
// between two rounded shapes, fills that by state and puts the glyphs over it. Everything after
// SaveDC happens under that clip.
void CVzPaintManagerOffice2003::PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz,
                                                         bool bBarIsCompletelyVisible, bool bEnabled,
                                                         bool bPushed, bool bHover, CObject* pHelperSrc,
                                                         LPARAM lParam, bool bTransparentBackground)
{
    CVzToolControlBar* pBar = RowEndBar(pHelperSrc);
    // The rounded end is drawn when all four conditions hold: no high contrast, enough colours, a
    // bar docked in a row and a transparent background. Otherwise the XP button is painted in the
    // given rectangle.
    if (IsHighContrast() || !DeepScreen() || !pBar || !QueryBackgroundTransparency(pBar, 0)) {
        CVzPaintManagerXP::PaintContentExpandButton(dc, rcButton, bHorz, bBarIsCompletelyVisible, bEnabled,
                                                    bPushed, bHover, pHelperSrc, lParam,
                                                    bTransparentBackground);
        return;
    }
    // The button becomes the rounded end of the bar: moved to the end of the client area, stretched
    // across it and reaching back toward the bar's start by the outset.
    CRect rcClient;
    pBar->GetClientRect(rcClient);
    SIZE sizeOutset = {};
    GetContentExpandButtonOutset(sizeOutset);
    // The 9x line's narrower bar ends: small outsets reach further back, the glyphs sit nearer the end.
    const bool bWin9x = (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManagerAutoPtr::kOsWin9x) != 0;
    if (bWin9x) {
        // Works through pointers so that the new values land in sizeOutset. A value of 5 becomes
        // 8, while 0 and 6 stay as they are.
        for (LONG* pValue : {&sizeOutset.cx, &sizeOutset.cy})
            if (*pValue >= 1 && *pValue <= kWin9xOutsetLimit)
                *pValue += kWin9xOutsetGrowth;
    }
    CRect rc(rcButton);
    rc.NormalizeRect();
    if (bHorz) {
        // Moves the button without resizing it, so its right edge meets the client edge.
        rc.OffsetRect(rcClient.right - rc.right, 0);
        rc.top = rcClient.top;
        rc.bottom = rcClient.bottom - 1;
        // With a client width of 300, a button 12 wide and an outset of 10, the left edge goes
        // from 288 to 277.
        rc.left -= sizeOutset.cx + 1;
    } else {
        rc.OffsetRect(0, rcClient.bottom - rc.bottom);
        rc.left = rcClient.left;
        rc.right = rcClient.right - 1;
        rc.top -= sizeOutset.cy + 1;
    }
    // The rest of the bar, from its start up to the stretched button, over the full thickness.
    const CRect rcStart = bHorz ? CRect(rcClient.left, rcClient.top, rc.left, rcClient.bottom)
                                : CRect(rcClient.left, rcClient.top, rcClient.right, rc.top);
    CRgn rgnWhole, rgnStart;
    // Paired with RestoreDC at the end, which takes the clip away again.
    const int nSaved = dc.SaveDC();
    // The extra pixel makes up for the last column and row that CreateRoundRectRgn leaves out. If
    // either region cannot be created, painting goes on without this clip and the button has
    // square ends.
    if (rgnWhole.CreateRoundRectRgn(rcClient.left, rcClient.top, rcClient.right + 1, rcClient.bottom + 1,
                                    sizeOutset.cx, sizeOutset.cy) &&
        rgnStart.CreateRoundRectRgn(rcStart.left, rcStart.top, rcStart.right + 1, rcStart.bottom + 1,
                                    sizeOutset.cx, sizeOutset.cy)) {
        // Taking the rounded start from the rounded whole leaves a piece that is round outside and
        // curves around the start inside.
        rgnWhole.CombineRgn(&rgnWhole, &rgnStart, RGN_DIFF);
        // The region is in client coordinates of the DC's origin.
        CPoint ptOrigin = dc.GetViewportOrg();
        rgnWhole.OffsetRgn(ptOrigin);
        // RGN_AND narrows the clip the caller has set instead of replacing it.
        dc.SelectClipRgn(&rgnWhole, RGN_AND);
    }
    int nFirst = kIdChevronNormal1, nSecond = kIdChevronNormal2;
    CRect rcFill = rc;
    // Pushed is tested before hover, so a button that is both shows the pushed colours.
    if (bPushed) {
        nFirst = kIdChevronPushed1;
        nSecond = kIdChevronPushed2;
    } else if (bHover) {
        nFirst = kIdChevronHover1;
        nSecond = kIdChevronHover2;
        // The hover fill is one pixel larger on each side; the clip region cuts off what goes past
        // the rounded shape.
        rcFill.InflateRect(1, 1);
    }
    const COLORREF clrLow = ColorByIndex(nFirst, pHelperSrc), clrHigh = ColorByIndex(nSecond, pHelperSrc);
    // The two colours change places on a vertical bar, where the gradient runs sideways.
    const COLORREF clr1 = bHorz ? clrLow : clrHigh, clr2 = bHorz ? clrHigh : clrLow;
    if (bPushed || bHover || IsThemedColorScheme()) {
        stat_PaintGradientRect(dc, rcFill, clr1, clr2, bHorz, kGradientSteps);
    } else {
        CRect rcGradient = rcFill;
        CRect rcRest = rcFill;
        if (bHorz) {
            // One assignment sets both edges, so the parts meet without a gap. A height of 25
            // gives 15 rows of gradient and 10 of solid colour; MulDiv rounds to the nearest, so
            // 26 gives 16.
            rcGradient.bottom = rcRest.top =
                rcFill.top + ::MulDiv(rcFill.Height(), kChevronGradientShare, kChevronShareDenominator);
        } else {
            rcGradient.right = rcRest.left =
                rcFill.left + ::MulDiv(rcFill.Width(), kChevronGradientShare, kChevronShareDenominator);
        }
        stat_PaintGradientRect(dc, rcGradient, clr1, clr2, bHorz, kGradientSteps);
        dc.FillSolidRect(rcRest, ColorByIndex(kIdChevronNormal2, pHelperSrc));
    }
    // Embossed glyphs: a light shade one pixel down and right, then the glyph itself.
    CRect rcGlyphs = GlyphArea(rc, rcButton, bHorz);
    if (bWin9x)
        rcGlyphs.OffsetRect(bHorz ? kWin9xGlyphShift : 0, bHorz ? 0 : kWin9xGlyphShift);
    const GLYPHDATA& arrow = bHorz ? *m_pGlyphExpandArrow : *m_pGlyphExpandArrowVertical;
    const GLYPHDATA& chevron = bHorz ? *m_pGlyphExpandChevron : *m_pGlyphExpandChevronVertical;
    const bool bSwap = (m_nXpStyleFlags & kXpExpandButtonFlag) != 0;
    // The shade must be painted before the glyph, which would otherwise be partly covered. Both
    // passes use the fixed distance and no pushed shift, so pressing changes the colours and
    // leaves the glyphs in place.
    PaintChevronGlyphs(*this, dc, rcGlyphs, bHorz, bBarIsCompletelyVisible, arrow, chevron, kGlyphDistance,
                       CSize(1, 1), ColorByIndex(kIdChevronGlyphShade, pHelperSrc), bSwap);
    PaintChevronGlyphs(*this, dc, rcGlyphs, bHorz, bBarIsCompletelyVisible, arrow, chevron, kGlyphDistance,
                       CSize(0, 0), ColorByIndex(kIdChevronGlyph, pHelperSrc), bSwap);
    dc.RestoreDC(nSaved);
}

// Blends the skin built for this state and direction over the bar's end, then adds the glyphs.
// Unlike the parent's version it needs no clip region, since the rounding is in the skin's alpha.
void CVzPaintManagerStudio2010::PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz,
                                                         bool bBarIsCompletelyVisible, bool bEnabled,
                                                         bool bPushed, bool bHover, CObject* pHelperSrc,
                                                         LPARAM lParam, bool bTransparentBackground)
{
    // High contrast is turned into a null bar, so one test covers both reasons to use the parent's
    // painting.
    CVzToolControlBar* pBar = IsHighContrast() ? nullptr : RowEndBar(pHelperSrc);
    if (!pBar) {
        CVzPaintManagerOffice2003::PaintContentExpandButton(dc, rcButton, bHorz, bBarIsCompletelyVisible,
                                                            bEnabled, bPushed, bHover, pHelperSrc, lParam,
                                                            bTransparentBackground);
        return;
    }
    // Stretched across the bar less one pixel and moved one pixel toward the bar's end.
    CRect rcClient;
    pBar->GetClientRect(rcClient);
    CRect rc(rcButton);
    rc.NormalizeRect();
    if (bHorz) {
        rc.top = rcClient.top;
        rc.bottom = rcClient.bottom - 1;
        // Moves the button and keeps its length: one from 288 to 300 is painted from 289 to 301.
        rc.OffsetRect(1, 0);
    } else {
        rc.left = rcClient.left;
        rc.right = rcClient.right - 1;
        rc.OffsetRect(0, 1);
    }
    const int nState = bPushed ? 2 : bHover ? 1 : 0;
    // Vertical skins fill the second half of the array. The builder stores them at the state plus
    // 3, so half the count has to be 3; a pushed button on a vertical bar then uses image 3 + 2 =
    // 5.
    CVzBitmap& skin = m_bmpExpandButton[(bHorz ? 0 : kExpandButtonCount / 2) + nState];
    // The glyphs below are drawn even if the skin could not be made.
    if (!skin.IsEmpty())
        skin.AlphaBlendNinePartsWhole(dc.m_hDC, rc, kStudioExpandPadding, CVzBitmap::NinePartsStretch, true,
                                      true);
    const GLYPHDATA& arrow = bHorz ? *m_pGlyphExpandArrow : *m_pGlyphExpandArrowVertical;
    const GLYPHDATA& chevron = bHorz ? *m_pGlyphExpandChevron : *m_pGlyphExpandChevronVertical;
    // The button was stretched across the bar but not along it, so the glyph area is the whole
    // rectangle. The final true puts the arrow at the right on vertical bars, whatever the XP flag
    // says.
    PaintChevronGlyphs(*this, dc, GlyphArea(rc, rcButton, bHorz), bHorz, bBarIsCompletelyVisible, arrow,
                       chevron, kGlyphDistance, CSize(0, 0), m_clrExpandGlyph[nState], true);
}

void CVzPaintManagerNativeXP::PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz,
                                                       bool bBarIsCompletelyVisible, bool bEnabled,
                                                       bool bPushed, bool bHover, CObject* pHelperSrc,
                                                       LPARAM lParam, bool bTransparentBackground)
{
    // Without styled controls there is no theme part to draw, so the base class paints the whole
    // button.
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintContentExpandButton(dc, rcButton, bHorz, bBarIsCompletelyVisible, bEnabled,
                                                  bPushed, bHover, pHelperSrc, lParam,
                                                  bTransparentBackground);
        return;
    }
    CRect rc(rcButton);
    rc.NormalizeRect();
    if (!dc.RectVisible(rc))
        return;
    // The bar's window is needed just for opening the theme class; with no bar the handle is null.
    CVzToolControlBar* pBar = ToolBarOf(pHelperSrc);
    // A class that does not open leaves the button's background as it is; the glyphs still show.
    g_PaintManagerHolder.m_uxTheme.DrawClassPart(pBar ? pBar->GetSafeHwnd() : nullptr, VSCLASS_TOOLBAR,
                                                 dc.m_hDC, TP_BUTTON,
                                                 bPushed  ? TS_PRESSED
                                                 : bHover ? TS_HOT
                                                          : TS_NORMAL,
                                                 rc);
    // Takes system colours directly instead of the theme's colour table, with grey text for a
    // disabled button.
    const COLORREF color = ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // Uses the base look's glyphs in their plain layout. The pushed state shows in the background
    // part alone, as the glyphs get no shift.
    PaintChevronGlyphs(*this, dc, rc, bHorz, bBarIsCompletelyVisible,
                       bHorz ? glyphArrowDownSmall : glyphArrowDownSmallTurned90,
                       bHorz ? glyphChevronRight : glyphChevronRightTurned90, kGlyphDistance, CSize(0, 0),
                       color, false);
}
