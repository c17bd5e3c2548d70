// Navigation panes in the XP look and the Office 2003 look derived from it: one-pixel frames, items as
// flat push buttons, and in Office 2003 gradient captions, items, section headers and splitters drawn
// in the theme's colours (the XP look in high contrast).
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/panes/VzPanePaintHelpers.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

namespace {

// These are the idle item fills: XP takes the first on screens that can show gradients and the
// second elsewhere.
constexpr int kIdFace = 1000, kIdFaceLight = 2001;
constexpr int kIdFrameLine = 3027, kIdCaptionTop = 3028, kIdCaptionBottom = 3029;
// The hot pair replaces the normal one only in the header's gradient; the header's two lines keep
// their colours.
constexpr int kIdSectionTop = 3030, kIdSectionBottom = 3031, kIdSectionHotTop = 3032, kIdSectionHotBottom = 3033;
constexpr int kIdSectionBottomLine = 3034, kIdItemTop = 3035, kIdItemBottom = 3036;
// The visual-style levels whose colour schemes the caption gradient is made for.
constexpr int kFirstStyledLevel = 1, kLastStyledLevel = 6;

// An item of the XP family: large items framed, idle ones filled (or given the gradient from
// clrIdleBottom to clrIdleTop when both are set), the others a flat push button.
struct FlatItemLook
{
    // Used only for large items; small ones have no frame.
    COLORREF frame;
    // With a gradient set, this becomes the fallback for screens that cannot show one.
    COLORREF idleFill;
    // COLORREF(-1) has all bits set, while RGB() leaves the high byte zero, so no ordinary colour
    // can be mistaken for "unset". Only idleTop is tested, so set both members or neither.
    COLORREF idleBottom = COLORREF(-1), idleTop = COLORREF(-1);
};

// Paints the item's surface only; the callers draw icon and text over it afterwards, so this must
// run first.
void PaintFlatItemBody(CVzPaintManager& pm, CDC& dc, const RECT& rect, bool bLarge, bool bHover, bool bPressed,
                       bool bSelected, const FlatItemLook& look)
{
    // For a large item the body shrinks by one pixel on each side, so that neither the fill nor
    // the button covers the frame. A small item uses its whole rectangle.
    RECT body = rect;
    if (bLarge) {
        dc.Draw3dRect(&rect, look.frame, look.frame);
        ::InflateRect(&body, -1, -1);
    }
    // An idle item ends here, so the push button below can count on at least one of the three
    // states being set.
    if (!bHover && !bPressed && !bSelected) {
        if (look.idleTop != COLORREF(-1))
            PanePaint::PaintVerticalGradient(dc, body, look.idleBottom, look.idleTop, look.idleFill);
        else
            dc.FillSolidRect(&body, look.idleFill);
        return;
    }
    // An unselected item that gets this far is hovered or pressed and is drawn pushed. A selected
    // one is pushed only while hovered or pressed; at rest it is drawn hot but not pushed, which
    // keeps the two apart.
    const bool bPushed = bSelected ? bHover || bPressed : true;
    // The text is empty because the caller draws the content itself. Selected counts as hovered,
    // so a selected item stays highlighted after the mouse leaves it.
    CVzPaintManager::PAINTPUSHBUTTONDATA data(&pm, true, body, L"", nullptr, true, bSelected || bHover, bPushed,
                                              false, true, false, false, bHover, 0, nullptr, false, 0, false);
    pm.PaintPushButton(dc, data);
}

COLORREF IdleFill(const CVzPaintManager& pm)
{
    return pm.ColorByIndex(PanePaint::CanPaintGradients() ? kIdFace : kIdFaceLight);
}

} // namespace

// ---- XP ----

void CVzPaintManagerXP::PaintNavigationPaneBorder(CDC& dc, const RECT& rect)
{
    if (!dc.RectVisible(&rect))
        return;
    const COLORREF frame = ColorByIndex(COLOR_3DSHADOW);
    dc.Draw3dRect(&rect, frame, frame);
}

void CVzPaintManagerXP::PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText, CVzCmdIcon* pIcon,
                                                bool bLarge, bool bHover, bool bPressed, bool bSelected)
{
    if (!dc.RectVisible(&rect))
        return;
    // Only the frame and fill are given, so the gradient colours stay unset and an idle item gets
    // a plain fill.
    PaintFlatItemBody(*this, dc, rect, bLarge, bHover, bPressed, bSelected,
                      {ColorByIndex(COLOR_3DSHADOW), IdleFill(*this)});
    PaintNavigationPaneItemContent(dc, rect, lpszText, pIcon, bLarge, bHover, bPressed, bSelected, true,
                                   COLORREF(-1));
}

// ---- Office 2003 ----

void CVzPaintManagerOffice2003::PaintNavigationPaneBorder(CDC& dc, const RECT& rect)
{
    // The high-contrast test can come before the visibility test because the XP method checks
    // visibility itself.
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintNavigationPaneBorder(dc, rect);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    const COLORREF frame = ColorByIndex(kIdFrameLine);
    dc.Draw3dRect(&rect, frame, frame);
}

void CVzPaintManagerOffice2003::PaintNavigationPaneCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneCaption(dc, rect, lpszText);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    const int level = QueryVisualStyleLevel();
    // The gradient needs both a deep enough screen and a level from 1 to 6; level 0 or 7, for
    // example, gets the solid shadow colour. The text follows in either case.
    if (PanePaint::CanPaintGradients() && level >= kFirstStyledLevel && level <= kLastStyledLevel)
        stat_PaintGradientRect(dc, rect, ColorByIndex(kIdCaptionBottom), ColorByIndex(kIdCaptionTop), true,
                               PanePaint::kGradientSteps);
    else
        dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DSHADOW));
    PaintNavigationPaneCaptionText(dc, rect, lpszText);
}

void CVzPaintManagerOffice2003::PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                        CVzCmdIcon* pIcon, bool bLarge, bool bHover, bool bPressed,
                                                        bool bSelected)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintNavigationPaneItem(dc, rect, lpszText, pIcon, bLarge, bHover, bPressed, bSelected);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    // All four colours are set, so an idle item gets the gradient; the light face colour shows
    // only where gradients cannot be painted. Hovered, pressed and selected items do not use these
    // gradient colours.
    PaintFlatItemBody(*this, dc, rect, bLarge, bHover, bPressed, bSelected,
                      {ColorByIndex(kIdFrameLine), ColorByIndex(kIdFaceLight), ColorByIndex(kIdItemBottom),
                       ColorByIndex(kIdItemTop)});
    PaintNavigationPaneItemContent(dc, rect, lpszText, pIcon, bLarge, bHover, bPressed, bSelected, false,
                                   COLORREF(-1));
}

// Layers the header from back to front: gradient, the two edge lines, the chevron if wanted, then
// the caption.
void CVzPaintManagerOffice2003::PaintNavigationPaneSectionHeader(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                                 bool bHot, bool bReserved, bool bHasExpandButton,
                                                                 bool bExpanded, bool bTopLine)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintNavigationPaneSectionHeader(dc, rect, lpszText, bHot, bReserved, bHasExpandButton,
                                                          bExpanded, bTopLine);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    // A hot header swaps both ends of the gradient together. The shadow colour fills the header on
    // screens without gradients, hot or not.
    PanePaint::PaintVerticalGradient(dc, rect, ColorByIndex(bHot ? kIdSectionHotBottom : kIdSectionBottom),
                                     ColorByIndex(bHot ? kIdSectionHotTop : kIdSectionTop),
                                     ColorByIndex(COLOR_3DSHADOW));
    const int width = rect.right - rect.left;
    // The lines overwrite the gradient's last and first rows, so they must come after it. For a
    // header from y = 0 to 20 they lie on rows 19 and 0.
    dc.FillSolidRect(rect.left, rect.bottom - 1, width, 1, ColorByIndex(kIdSectionBottomLine));
    dc.FillSolidRect(rect.left, rect.top, width, 1, ColorByIndex(kIdSectionBottom));
    if (bHasExpandButton)
        PanePaint::PaintSectionExpandGlyph(*this, dc, rect, bExpanded);
    PaintNavigationPaneSectionCaption(dc, rect, lpszText);
}

void CVzPaintManagerOffice2003::PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip)
{
    // Without gradients the classic splitter always shows its grip.
    if (IsHighContrast() || !PanePaint::CanPaintGradients()) {
        // The caller's bGrip is replaced by true on this path and counts only for the gradient
        // splitter below.
        CVzPaintManager::PaintNavigationPaneSplitter(dc, rect, true);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    // Uses the caption's two colours. The screen depth has already been tested above, so the
    // gradient is called directly, without a fallback colour.
    stat_PaintGradientRect(dc, rect, ColorByIndex(kIdCaptionBottom), ColorByIndex(kIdCaptionTop), true,
                           PanePaint::kGradientSteps);
    if (bGrip)
        PaintNavigationPaneSplitterGrip(dc, rect, -1);
}
