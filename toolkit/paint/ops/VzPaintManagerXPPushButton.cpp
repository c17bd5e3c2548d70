// Push buttons of the XP branch: one-colour frames over blended or gradient fills; Studio 2008 draws
// the buttons of a menu bar as rounded highlights instead.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/ops/ribbon/VzRibbonHandOff.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Keys of the theme's colour map, resolved through ColorByIndex. The fill and frame ids are the
// ones the menu items use, so buttons and menu selections match.
constexpr int kIdFace = 1000, kIdFaceHot = 1001, kIdPressedHot = 2003, kIdFrameHot = 2004;
constexpr int kIdMenuBarPushedTop = 3044, kIdMenuBarPushedBottom = 3043;
// How much lighter a default button, and how much lighter and more saturated an indeterminate one.
constexpr double kDefaultLighten = 0.2, kIndeterminateLighten = 0.5, kIndeterminateSaturate = 0.5;
constexpr int kGradientSteps = 256;
constexpr int kMenuBarCorner = 2;

// Gives the colour the device can really show, so that a solid fill is not dithered and the
// background colour set later equals it.
COLORREF Nearest(CDC& dc, COLORREF color)
{
    return dc.GetNearestColor(color);
}

// Accepts only a bar button whose bar is a menu bar; a null source, another class or a button
// without a bar gives false. The part of a slider button marked by kSliderPartParam is excluded
// and keeps the ordinary look.
bool IsMenuBarButton(const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    const CVzBarButton* pButton = data.m_pSource ? DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource) : nullptr;
    if (!pButton || !pButton->GetBar() || !pButton->GetBar()->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)))
        return false;
    return !(pButton->IsKindOf(RUNTIME_CLASS(CVzBarSliderButton)) &&
             data.m_lParam == CVzBarSliderButton::kSliderPartParam);
}

void RoundRectangle(CDC& dc, const RECT& rect, COLORREF pen, COLORREF brush)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, pen);
    HBRUSH hBrush = ::CreateSolidBrush(brush);
    // Draws only if both objects exist; one created without the other is still deleted below. The
    // old pen and brush are selected back first, because GDI objects should not be deleted while
    // selected into a DC.
    if (hPen && hBrush) {
        HGDIOBJ oldPen = ::SelectObject(dc.m_hDC, hPen), oldBrush = ::SelectObject(dc.m_hDC, hBrush);
        ::RoundRect(dc.m_hDC, rect.left, rect.top, rect.right, rect.bottom, kMenuBarCorner, kMenuBarCorner);
        ::SelectObject(dc.m_hDC, oldBrush);
        ::SelectObject(dc.m_hDC, oldPen);
    }
    if (hPen)
        ::DeleteObject(hPen);
    if (hBrush)
        ::DeleteObject(hBrush);
}

} // namespace

// Turns the button's state into colours without drawing. The solid fills are always set; gradient
// ids are set only for some highlighted states, and where a usable pair exists the painter prefers
// it to the solid fill.
CVzPaintManagerXP::PushButtonColors CVzPaintManagerXP::ChoosePushButtonColors(const PAINTPUSHBUTTONDATA& data) const
{
    PushButtonColors colors;
    // A forced background wins over every state and leaves the gradient ids alone, but the frame
    // colour at the end still follows the state.
    if (data.m_clrForceBk != COLORREF(-1)) {
        colors.fill = colors.background = colors.dropDownBackground = data.m_clrForceBk;
    } else if (!(data.m_bHover || data.m_bPushed || data.m_bIndeterminate || data.m_bDefaultPushButton ||
                 data.m_bPushedDropDown)) {
        colors.fill = colors.background = colors.dropDownBackground =
            ColorByIndex(data.m_bFlat ? kIdFace : COLOR_3DFACE);
    } else {
        // Starts from the hot colour for all areas; the cases below then replace single ones. A
        // button that is pushed and hovered gets 2003, one that is pushed without hover stays at
        // 1001.
        colors.fill = colors.background = colors.dropDownBackground = ColorByIndex(kIdFaceHot);
        if (data.m_bPushed || data.m_bPushedDropDown) {
            // This lighter fill lasts only when just the drop-down is pushed; if the body is
            // pushed too, the next test overwrites it.
            if (data.m_bDefaultPushButton)
                colors.fill = stat_AdjustColorHLS(ColorByIndex(kIdPressedHot), 0, kDefaultLighten, 0);
            const COLORREF pressed = ColorByIndex(data.m_bHover ? kIdPressedHot : kIdFaceHot);
            if (data.m_bPushed)
                colors.fill = pressed;
            if (data.m_bPushedDropDown)
                colors.dropDownBackground = pressed;
        }
        // With the pointer elsewhere, a pushed body must not make its separate drop-down look
        // pushed, so that part returns to the face colour.
        if (data.m_bSeparatedDropDown && data.m_bPushed && !data.m_bHover && !data.m_bPushedDropDown)
            colors.dropDownBackground = ColorByIndex(kIdFace);
        // Indeterminate is shown by a lighter, more saturated fill, but only at rest: hover and
        // push colours take precedence.
        if (data.m_bIndeterminate && !data.m_bHover && !data.m_bPushed)
            colors.fill = stat_AdjustColorHLS(colors.fill, 0, kIndeterminateLighten, kIndeterminateSaturate);
        // A push of either part counts. Hover with push takes the hover-pushed pair, hover alone
        // or a resting default button the hover pair, push alone the pushed pair. A button that is
        // only indeterminate gets no pair and shows its solid fill.
        const bool pushed = data.m_bPushed || data.m_bPushedDropDown;
        if (data.m_bHover && pushed) {
            colors.gradientStartId = m_nIdPushButtonHoverPushedStart;
            colors.gradientEndId = m_nIdPushButtonHoverPushedEnd;
        } else if (data.m_bHover || (data.m_bDefaultPushButton && !pushed)) {
            colors.gradientStartId = m_nIdPushButtonHoverStart;
            colors.gradientEndId = m_nIdPushButtonHoverEnd;
        } else if (pushed) {
            colors.gradientStartId = m_nIdPushButtonPushedStart;
            colors.gradientEndId = m_nIdPushButtonPushedEnd;
        }
    }
    colors.frame = ColorByIndex(data.m_bHover || data.m_bPushed || data.m_bPushedDropDown || data.m_bFlat
                                    ? kIdFrameHot
                                    : COLOR_3DSHADOW);
    return colors;
}

void CVzPaintManagerXP::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    // The hand-off is asked first; if it has painted the button, nothing may be drawn over it.
    if (VzRibbonHandOff::PaintAsRibbonButton(*this, dc, data))
        return;
    // Also in high contrast: the colour table then maps the XP look's colours to system colours.
    PaintPushButtonXp(dc, data, PushButtonLook::Xp);
}

// Common to the XP and Studio 2008 looks; look decides only how menu bar buttons are drawn and
// when gradients are allowed. Fills come first, then frames, arrow and content.
void CVzPaintManagerXP::PaintPushButtonXp(CDC& dc, PAINTPUSHBUTTONDATA& data, PushButtonLook look)
{
    if (::IsRectEmpty(&data.m_rcButton))
        return;
    const PushButtonLayout layout = LayoutPushButton(data, 1);
    const COLORREF oldText = dc.GetTextColor(), oldBk = dc.GetBkColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    PushButtonColors colors = ChoosePushButtonColors(data);
    colors.fill = Nearest(dc, colors.fill);
    // A forced background colour cancels transparency, since it would otherwise never be seen.
    const bool transparent = data.m_bTransparentBackground && data.m_clrForceBk == COLORREF(-1);
    const bool pushedAny = data.m_bPushed || data.m_bPushedDropDown;
    auto frame = [&](const RECT& rect) { dc.Draw3dRect(&rect, colors.frame, colors.frame); };

    if (data.m_bDropDown) {
        // A drop-down at rest is not filled here, unless a colour is forced.
        if (((data.m_bHover || data.m_bPushedDropDown) && !transparent) || data.m_clrForceBk != COLORREF(-1))
            dc.FillSolidRect(&layout.rcDropDown, colors.dropDownBackground);
        if (data.m_bSeparatedDropDown &&
            (!data.m_bFlat || (data.m_bDrawBorder && (layout.bPushedLook || data.m_bHover))))
            frame(layout.rcDropDown);
    }
    // When the drop-down is not separated, body is the whole button, so one fill and one frame
    // enclose both parts.
    const RECT body = data.m_bSeparatedDropDown ? layout.rcBody : data.m_rcButton;
    const bool bStudio2008 = look == PushButtonLook::Studio2008;
    if (bStudio2008 && IsMenuBarButton(data)) {
        // At rest a menu bar button gets neither fill nor frame, and the bar shows through.
        if (!transparent && (data.m_bHover || data.m_bPushed)) {
            // Nested layers, each one pixel further in: a body {0, 0, 60, 20} gets a white
            // surround, a framed fill in {1, 1, 59, 19} and, when pushed, a gradient in {2, 2, 58,
            // 18}.
            RoundRectangle(dc, body, RGB(255, 255, 255), RGB(255, 255, 255));
            RECT inner = body;
            ::InflateRect(&inner, -1, -1);
            RoundRectangle(dc, inner, colors.frame, colors.fill);
            if (data.m_bPushed) {
                ::InflateRect(&inner, -1, -1);
                if (stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits)
                    stat_PaintGradientRect(dc, inner, ColorByIndex(kIdMenuBarPushedBottom),
                                           ColorByIndex(kIdMenuBarPushedTop), true, kGradientSteps);
                else
                    dc.FillSolidRect(&inner, ColorByIndex(COLOR_WINDOW));
            }
        }
    } else {
        // A transparent button is normally left unfilled. Indeterminate is the exception, because
        // the fill is what shows that state.
        if (!(transparent && !data.m_bIndeterminate)) {
            // Both ids are needed, otherwise the solid fill is used. The Studio 2008 look also
            // gives up the gradient at palette depth.
            const bool gradient = colors.gradientStartId != kNoColorId && colors.gradientEndId != kNoColorId &&
                                  (!bStudio2008 || stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits);
            if (gradient) {
                COLORREF start = ColorByIndex(colors.gradientStartId), end = ColorByIndex(colors.gradientEndId);
                // A default button at rest shares the hover pair, so it is lightened to tell it
                // apart from a hovered one.
                if (data.m_bDefaultPushButton && !data.m_bHover && !pushedAny) {
                    start = stat_AdjustColorHLS(start, 0, kDefaultLighten, 0);
                    end = stat_AdjustColorHLS(end, 0, kDefaultLighten, 0);
                }
                // Horizontal buttons run top to bottom from the pair's first colour.
                stat_PaintGradientRect(dc, body, data.m_bHorz ? end : start, data.m_bHorz ? start : end,
                                       data.m_bHorz, kGradientSteps);
            } else
                dc.FillSolidRect(&body, colors.fill);
        }
        // Pushed and indeterminate buttons get a single frame, which a flat button shows only if
        // it is to draw a border.
        if (pushedAny || data.m_bIndeterminate) {
            if (!data.m_bFlat || data.m_bDrawBorder)
                frame(body);
        } else if (!data.m_bFlat) {
            frame(body);
            // A hovered button that is not flat gets a second frame round its full rectangle,
            // which joins a separate drop-down to the body.
            if (data.m_bHover)
                frame(data.m_rcButton);
        } else if (data.m_bHover && data.m_bDrawBorder)
            frame(body);
    }
    if (data.m_bDropDown && !data.m_bNoDropDownArrow) {
        // The theme may set its own arrow colours; COLORREF(-1) means it has not, and a system
        // colour is taken.
        COLORREF arrow = data.m_bEnabled ? m_clrArrowEnabled : m_clrArrowDisabled;
        if (arrow == COLORREF(-1))
            arrow = ColorByIndex(data.m_bEnabled ? COLOR_BTNTEXT : COLOR_3DSHADOW);
        PaintPushButtonArrow(dc, layout, arrow, true);
    }
    dc.SetBkColor(colors.fill);
    // The content goes into layout.rcBody even when the fill covered the whole button. Mode and
    // colours are restored only after it has been drawn.
    PaintPushButtonContent(dc, layout.rcBody, data);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
}

void CVzPaintManagerStudio2008::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    if (VzRibbonHandOff::PaintAsRibbonButton(*this, dc, data))
        return;
    // Only the look differs from the XP version: it turns on the rounded menu bar buttons and the
    // depth test for gradients.
    PaintPushButtonXp(dc, data, PushButtonLook::Studio2008);
}
