// Navigation panes in the Office 2007 and 2010 skinned looks: items from their state skins or, without
// them, from the theme's four gradient pairs; captions, section headers and splitters on white with the
// theme's lines and gradients; the section font and item colours of the theme. High contrast keeps the
// classic look; screens without gradients the Office 2003 one.
#include "toolkit/paint/ops/panes/VzPanePaintHelpers.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

namespace {

// Theme colour indexes for ColorByIndex. The frame line is shared by captions, items, header top
// lines and splitters, so a change to it shows in them together.
constexpr int kIdFrameLine = 3027, kIdCaptionTop = 3028, kIdCaptionBottom = 3029;
// Header gradients take the second pair while the header is hot.
constexpr int kIdSectionTop = 3030, kIdSectionBottom = 3031, kIdSectionHotTop = 3032, kIdSectionHotBottom = 3033;
constexpr int kIdSectionBottomLine = 3034;
// The configuration button's triangle.
constexpr int kGlyphSmallTriangleDown = 47;
// Passed to PaintGripDots in place of the base look's nine; at a pitch of four the row is 20
// pixels wide.
constexpr int kGripDotCount = 5;
// Indexes of the navigation-pane colours.
enum NavPaneColor
{
    // The values index m_arrNavPaneColor directly, so inserting or moving one shifts the colours
    // of those after it.
    kSplitterTop,
    kSplitterBottom,
    kGripDots,
    kSectionText,
    kHotItemCaption,
    kItemCaption,
    kConfigGlyph
};
// Item skins by size, and their states: normal, selected, pressed, hot, hot-selected.
constexpr int kSkinLarge = 0, kSkinSmall = 1;
// The upper of an item's two gradients covers this part of its height.
constexpr int kUpperGradientNumerator = 2, kUpperGradientDenominator = 5;
// Nine-part drawing mode of the item skins: stretched.
constexpr int kSkinDrawMode = 2;

// Hover is tested first, so an item both hovered and pressed gets the hot skin (3, or 4 if
// selected), not the pressed one. Without hover, press beats selection: pressed and selected gives
// 2. The result indexes the skins, their paddings and the caption colours.
int ItemState(bool bHover, bool bPressed, bool bSelected)
{
    if (bHover)
        return bSelected ? 4 : 3;
    return bPressed ? 2 : bSelected ? 1 : 0;
}

// The gradient pair: normal, hot or pressed, selected, hot (or pressed) and selected.
int GradientPair(bool bHover, bool bPressed, bool bSelected)
{
    // Unlike ItemState, press counts the same as hover here, so pressed and selected without hover
    // gives pair 3, not a pressed pair of its own.
    const bool bHot = bHover || bPressed;
    return bSelected ? (bHot ? 3 : 2) : (bHot ? 1 : 0);
}

// Paints one pixel row across the rectangle's width. For a bottom line callers pass rect.bottom -
// 1, as the bottom edge itself lies outside the rectangle.
void FillRow(CDC& dc, const RECT& rect, int y, COLORREF color)
{
    dc.FillSolidRect(rect.left, y, rect.right - rect.left, 1, color);
}

} // namespace

// ---- Caption ----

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneCaption(dc, rect, lpszText);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    FillRow(dc, rect, rect.bottom - 1, ColorByIndex(kIdFrameLine));
    // The gradient leaves the left column and top row white and stops above the frame line in the
    // last row.
    const RECT inner = {rect.left + 1, rect.top + 1, rect.right, rect.bottom - 1};
    // The bottom colour comes before the top one, the same order as in the splitter's gradient.
    PanePaint::PaintVerticalGradient(dc, inner, ColorByIndex(kIdCaptionBottom), ColorByIndex(kIdCaptionTop),
                                     ColorByIndex(COLOR_3DSHADOW));
    PaintNavigationPaneCaptionText(dc, rect, lpszText);
}

// ---- Items ----

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                             CVzCmdIcon* pIcon, bool bLarge, bool bHover,
                                                             bool bPressed, bool bSelected)
{
    // Both cases go to the Office 2003 item, while the other methods here send high contrast
    // straight to the base look.
    if (IsHighContrast() || !PanePaint::CanPaintGradients()) {
        CVzPaintManagerOffice2003::PaintNavigationPaneItem(dc, rect, lpszText, pIcon, bLarge, bHover, bPressed,
                                                           bSelected);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    const int state = ItemState(bHover, bPressed, bSelected);
    CVzBitmap& skin = m_arrNavPaneImages[bLarge ? kSkinLarge : kSkinSmall][state];
    const COLORREF frame = ColorByIndex(kIdFrameLine);
    // Stays "not given" unless a large item is painted from a skin; PaintNavigationPaneItemCaption
    // then picks the theme's colour.
    COLORREF clrCaption = COLORREF(-1);
    if (!skin.IsEmpty()) {
        RECT target = rect;
        // The skin leaves the item's last row free. A small one also starts a pixel higher and so
        // keeps the full height: for rows 0 to 24 the target is -1 to 23, for a large item 0 to
        // 23.
        target.bottom -= 1;
        if (!bLarge)
            target.top -= 1;
        const SIZE size = skin.GetSize();
        const RECT source = {0, 0, size.cx, size.cy};
        // The whole bitmap is the source. The padding must come from the same size and state as
        // the skin, since it says where the nine parts are cut.
        skin.AlphaBlendNineParts(dc.m_hDC, target, source, m_arrNavPaneImagePadding[bLarge ? kSkinLarge : kSkinSmall][state],
                                 kSkinDrawMode, true, true, 255);
        // The side lines go over the skin's outer columns, so they must follow the blend. The
        // caption colour of the state is needed for large items alone, as small ones show no
        // caption.
        if (bLarge) {
            dc.FillSolidRect(rect.left, rect.top, 1, rect.bottom - rect.top, frame);
            dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.bottom - rect.top, frame);
            clrCaption = m_arrNavPaneCaptionColors[state];
        }
    } else {
        RECT body = rect;
        if (bLarge) {
            // The frame takes the outermost pixel on each side, and the gradients fill what is
            // left inside it.
            dc.Draw3dRect(&rect, frame, frame);
            ::InflateRect(&body, -1, -1);
        }
        // Four colours belong to a state: two for the upper gradient, then two for the lower. Hot
        // and selected is pair 3, so it reads entries 12 to 15.
        const COLORREF* pair = &m_arrNavPaneGradient[4 * GradientPair(bHover, bPressed, bSelected)];
        RECT upper = body, lower = body;
        // Both parts share this edge, so neither a gap nor an overlap arises. MulDiv rounds to the
        // nearest: a body 30 high gives 12 and 18, one 32 high gives 13 and 19.
        upper.bottom = lower.top =
            body.top + ::MulDiv(body.bottom - body.top, kUpperGradientNumerator, kUpperGradientDenominator);
        stat_PaintGradientRect(dc, upper, pair[1], pair[0], true, PanePaint::kGradientSteps);
        stat_PaintGradientRect(dc, lower, pair[3], pair[2], true, PanePaint::kGradientSteps);
    }
    // Contrast text is off, since the caption's colour comes from the theme or from the skin's
    // state.
    PaintNavigationPaneItemContent(dc, rect, lpszText, pIcon, bLarge, bHover, bPressed, bSelected, false,
                                   clrCaption);
}

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneItemCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                                    bool bHover, bool bPressed, bool bSelected,
                                                                    bool bContrastText, COLORREF clrCaption)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneItemCaption(dc, rect, lpszText, bHover, bPressed, bSelected,
                                                        bContrastText, clrCaption);
        return;
    }
    if (!lpszText || !dc.RectVisible(&rect))
        return;
    // A colour from the skin wins. Otherwise hover and press share the hot colour, and selection
    // makes no difference.
    if (clrCaption == COLORREF(-1))
        clrCaption = m_arrNavPaneColor[bHover || bPressed ? kHotItemCaption : kItemCaption];
    const PanePaint::ScopedFont font(dc, PanePaint::CreateIconTitleFont(L"Arial", FW_BOLD, 0));
    const COLORREF oldColor = dc.SetTextColor(clrCaption);
    PaintNavigationPaneItemText(dc, rect, lpszText);
    dc.SetTextColor(oldColor);
}

// ---- Section headers ----

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneSectionHeader(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                                      bool bHot, bool bReserved,
                                                                      bool bHasExpandButton, bool bExpanded,
                                                                      bool bTopLine)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneSectionHeader(dc, rect, lpszText, bHot, bReserved, bHasExpandButton,
                                                          bExpanded, bTopLine);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    // The left column, the top row and the bottom row stay outside the gradient.
    RECT inner = {rect.left + 1, rect.top + 1, rect.right, rect.bottom - 1};
    // The line takes the first row and the gradient moves down by one, which leaves a white row
    // between them. In a header 20 high the gradient covers rows 2 to 18 instead of 1 to 18.
    if (bTopLine) {
        FillRow(dc, rect, rect.top, ColorByIndex(kIdFrameLine));
        inner.top += 1;
    }
    FillRow(dc, rect, rect.bottom - 1, ColorByIndex(kIdSectionBottomLine));
    if (PanePaint::CanPaintGradients()) {
        // The same colour is passed first and last with the other between them, so the gradient
        // ends in the colour it began with.
        const COLORREF edge = ColorByIndex(bHot ? kIdSectionHotBottom : kIdSectionBottom);
        stat_PaintGradientRect3Colors(dc, inner, edge, ColorByIndex(bHot ? kIdSectionHotTop : kIdSectionTop), edge,
                                      false, 1, 2, PanePaint::kGradientSteps);
    } else if (!::IsRectEmpty(&inner)) {
        // A very low header has no inside: a height of 2 without a top line gives an inner
        // rectangle from 1 to 1, which the empty test keeps from being filled.
        dc.FillSolidRect(&inner, ColorByIndex(COLOR_3DSHADOW));
    }
    // The glyph and the caption follow the gradient, which would paint over them.
    if (bHasExpandButton)
        PanePaint::PaintSectionExpandGlyph(*this, dc, rect, bExpanded);
    PaintNavigationPaneSectionCaption(dc, rect, lpszText);
}

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneSectionCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneSectionCaption(dc, rect, lpszText);
        return;
    }
    if (!lpszText || !dc.RectVisible(&rect))
        return;
    // An empty face name is passed as null, just as the base look does, so the choice of face is
    // left to CreateIconTitleFont.
    const PanePaint::ScopedFont font(
        dc, PanePaint::CreateIconTitleFont(m_strNavPaneFontFace.IsEmpty() ? nullptr : LPCWSTR(m_strNavPaneFontFace),
                                           m_bNavPaneFontOption ? FW_BOLD : FW_NORMAL, 0));
    const COLORREF oldColor = dc.SetTextColor(m_arrNavPaneColor[kSectionText]);
    PaintNavigationPaneSectionText(dc, rect, lpszText);
    dc.SetTextColor(oldColor);
}

// ---- Configuration button, splitter and grip ----

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneConfigButton(CDC& dc, const RECT& rect, bool bHover,
                                                                     bool bPressed)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneConfigButton(dc, rect, bHover, bPressed);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    // A light triangle under the glyph's own, one pixel lower: an engraved look.
    const GLYPHDATA& triangle = stat_GetGlyph(kGlyphSmallTriangleDown);
    const COLORREF light[2] = {0, ColorByIndex(COLOR_WINDOW)};
    PaintGlyphCentered(dc, rect, triangle, light);
    RECT raised = rect;
    ::OffsetRect(&raised, 0, -1);
    const COLORREF glyph[2] = {0, m_arrNavPaneColor[kConfigGlyph]};
    // The coloured triangle has to come second: it covers the light one except where that shows a
    // pixel lower.
    PaintGlyphCentered(dc, raised, triangle, glyph);
}

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneSplitter(dc, rect, bGrip);
        return;
    }
    // High contrast is tested before this, so it gets the base splitter even on a screen without
    // gradients.
    if (!PanePaint::CanPaintGradients()) {
        CVzPaintManagerOffice2003::PaintNavigationPaneSplitter(dc, rect, bGrip);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    stat_PaintGradientRect(dc, rect, m_arrNavPaneColor[kSplitterBottom], m_arrNavPaneColor[kSplitterTop], true,
                           PanePaint::kGradientSteps);
    // The line replaces the gradient's first row and must therefore follow it.
    FillRow(dc, rect, rect.top, ColorByIndex(kIdFrameLine));
    if (bGrip)
        PaintNavigationPaneSplitterGrip(dc, rect, 0);
}

void CVzPaintManagerOffice2007_Impl::PaintNavigationPaneSplitterGrip(CDC& dc, const RECT& rect, int nOffsetY)
{
    // The test is repeated here because the grip may be painted without the splitter method above.
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneSplitterGrip(dc, rect, nOffsetY);
        return;
    }
    PaintGripDots(dc, rect, m_arrNavPaneColor[kGripDots], ColorByIndex(COLOR_WINDOW), nOffsetY, kGripDotCount);
}

// ---- Office 2010 ----

void CVzPaintManagerOffice2010_Impl::PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip)
{
    CVzPaintManagerOffice2007_Impl::PaintNavigationPaneSplitter(dc, rect, bGrip);
    // The inherited method doesn't tell which of its ways it took, so its conditions are repeated
    // here. The bottom line belongs to the gradient splitter; the high-contrast and Office 2003
    // ones stay as they were painted. If the conditions above change, these must follow.
    if (!IsHighContrast() && PanePaint::CanPaintGradients() && dc.RectVisible(&rect))
        FillRow(dc, rect, rect.bottom - 1, ColorByIndex(kIdFrameLine));
}

// Outside high contrast this returns without drawing, so a caller that asks for a grip needs no
// test of its own.
void CVzPaintManagerOffice2010_Impl::PaintNavigationPaneSplitterGrip(CDC& dc, const RECT& rect, int nOffsetY)
{
    // Office 2010 splitters show no grip dots.
    if (IsHighContrast())
        CVzPaintManager::PaintNavigationPaneSplitterGrip(dc, rect, nOffsetY);
}
