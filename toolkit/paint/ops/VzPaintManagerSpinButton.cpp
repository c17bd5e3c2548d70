// Spin controls: the non-client margins that join a spin to its edit, the two arrow buttons in every
// theme's look and the Marlett arrow drawn on them.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/VzSpinArrowFont.h"

#include <vsstyle.h>

#include <algorithm>

namespace {

// A spin button is painted in layers: background, then frame, then arrow, with the pressed and
// hover flags cleared first if the button is disabled. The themes differ in the lower layers and
// share the arrow, which is a Marlett glyph or, where that font is not available, a drawn
// triangle. In high contrast the two Office themes use the XP button. The native theme hands the
// complete button to the visual style and uses the base look when controls are not styled. The
// margins for a spin joined to an edit are worked out separately from painting.
constexpr int kIdFace = 1000, kIdHot = 1001, kIdEdgeLight = 1006, kIdEdgeDark = 1007, kIdEdgeShadow = 1009,
              kIdEdgeHighlight = 1010, kIdEdgeDarkest = 1012, kIdTextDisabled = 1017;
constexpr int kIdXpHot = 2003, kIdXpHotBorder = 2004;
// Office 2003 spin gradients: hot, pressed, hot and pressed (start and end each).
constexpr int kIdSpinHotStart = 3021, kIdSpinPressedStart = 3023, kIdSpinHotPressedStart = 3025;
// The arrow of a hovered button of a hot-tracking spin.
constexpr COLORREF kHotTrackArrow = RGB(0, 0, 128);
// Margins round a spin joined to its edit: classic and visual-style frame widths, and the gap kept
// from the buddy's scroll bar.
constexpr int kClassicNcMargin = 3, kStyledNcMargin = 1, kScrollBarGap = 2;
// Small buttons still get an arrow of this size, so that the glyph remains readable.
constexpr int kMinArrowPoints = 6;

RECT Margins(int nFrame, bool bAlignRight, bool bAlignLeft, bool bBuddyHasScrollBars)
{
    const int gap = bBuddyHasScrollBars ? kScrollBarGap : 0;
    // The top and bottom margins do not depend on alignment. A frame of 3 on a right-aligned spin
    // whose buddy has scroll bars gives left 2, top 3, right 3, bottom 3. If both alignment flags
    // are set, right wins; if neither is, the side margins remain 0.
    RECT margins = {0, nFrame, 0, nFrame};
    if (bAlignRight) {
        margins.right = nFrame;
        margins.left = gap;
    } else if (bAlignLeft) {
        margins.left = nFrame;
        margins.right = gap;
    }
    return margins;
}

// The window the visual style draws a spin for: the source window, or the bar of a bar button.
HWND SpinWindowOf(const CObject* pSource)
{
    if (!pSource || !pSource->IsKindOf(RUNTIME_CLASS(CVzBarButton)))
        return CVzPaintManager::WindowOfSource(pSource);
    const CVzToolControlBar* pBar = static_cast<const CVzBarButton*>(pSource)->GetBar();
    // A bar button that is not on a bar yields a null window.
    return pBar ? pBar->GetSafeHwnd() : nullptr;
}

} // namespace

RECT CVzPaintManager::GetSpinButtonNcMargins(RECT& rcMargins, bool bAlignRight, bool bAlignLeft,
                                             bool bBuddyHasScrollBars) const
{
    // The result is delivered twice, through the reference and as the return value; the caller's
    // previous margins are overwritten.
    rcMargins = Margins(kClassicNcMargin, bAlignRight, bAlignLeft, bBuddyHasScrollBars);
    return rcMargins;
}

RECT CVzPaintManagerNativeXP::GetSpinButtonNcMargins(RECT& rcMargins, bool bAlignRight, bool bAlignLeft,
                                                     bool bBuddyHasScrollBars) const
{
    // The frame width follows the current styling state at the time of the call, so margins
    // fetched earlier do not fit after that state changes.
    rcMargins = Margins(AreControlsStyled() ? kStyledNcMargin : kClassicNcMargin, bAlignRight, bAlignLeft,
                        bBuddyHasScrollBars);
    return rcMargins;
}

// ---- Buttons ----

bool CVzPaintManager::PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                      bool bFlat, bool bFlatBorder, bool bPressed, bool bHover, bool bHotTrack,
                                      CObject* pSource, LPARAM lParam)
{
    // Done on the local copies before anything is drawn, so that frame and arrow agree on the
    // state.
    if (!bEnabled)
        bPressed = bHover = false;
    dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DFACE));
    RECT frame = rect;
    if (bPressed) {
        // A flat button without a flat border gets no pressed frame; its arrow still moves when
        // pressed.
        if (!bFlat || bFlatBorder)
            dc.Draw3dRect(&frame, ColorByIndex(kIdEdgeHighlight), ColorByIndex(kIdEdgeDark));
    } else {
        // At rest a flat button has no frame; with a flat border it gains one under the mouse.
        if (!bFlat || (bFlatBorder && bHover))
            dc.Draw3dRect(&frame, ColorByIndex(kIdEdgeLight), ColorByIndex(kIdEdgeShadow));
        // Hover gives a full button two nested rings: a dark one on the outer edge, and the normal
        // raised frame one pixel further in.
        if (!bFlat && bHover) {
            dc.Draw3dRect(&frame, ColorByIndex(kIdEdgeShadow), ColorByIndex(kIdEdgeDarkest));
            ::InflateRect(&frame, -1, -1);
            dc.Draw3dRect(&frame, ColorByIndex(kIdEdgeLight), ColorByIndex(kIdEdgeShadow));
        }
    }
    // The arrow goes last, because the background fill would cover it.
    PaintSpinButtonArrow(dc, rect, bUpOrLeft, bHorz, bEnabled, bPressed, bHover, bHotTrack, pSource, lParam);
    return true;
}

// The flat look with one frame colour; shared by XP and the high-contrast Office looks.
bool CVzPaintManagerXP::PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                        bool bFlat, bool bFlatBorder, bool bPressed, bool bHover, bool bHotTrack,
                                        CObject* pSource, LPARAM lParam)
{
    // A disabled button shows neither hover nor press, whatever the control reports.
    if (!bEnabled)
        bPressed = bHover = false;
    // The resting colour, kept unless hover or press replaces it below. A pressed button takes the
    // same fill whether or not the mouse is still over it.
    COLORREF fill = ColorByIndex(bFlat ? kIdFace : COLOR_3DFACE);
    if (bHover)
        fill = ColorByIndex(bPressed ? kIdXpHot : kIdHot);
    else if (bPressed)
        fill = ColorByIndex(kIdXpHot);
    dc.FillSolidRect(&rect, fill);
    // The frame is drawn over the fill by a helper that the Office 2003 button uses too.
    PaintSpinButtonFrameXp(dc, rect, bFlat, bFlatBorder, bPressed, bHover);
    PaintSpinButtonArrow(dc, rect, bUpOrLeft, bHorz, bEnabled, bPressed, bHover, bHotTrack,
                         pSource, lParam);
    return true;
}

void CVzPaintManagerXP::PaintSpinButtonFrameXp(CDC& dc, const RECT& rect, bool bFlat, bool bFlatBorder,
                                               bool bPressed, bool bHover)
{
    // A full button has a frame in every state. A flat one needs both a flat border and a hover or
    // press.
    const bool drawn = !bFlat || (bFlatBorder && (bPressed || bHover));
    if (!drawn)
        return;
    // The plain shadow colour is reached only by a full button at rest, since a flat button that
    // gets this far is hovered or pressed.
    const COLORREF frame = ColorByIndex((bHover || bPressed || bFlat) ? kIdXpHotBorder : COLOR_3DSHADOW);
    dc.Draw3dRect(&rect, frame, frame);
}

bool CVzPaintManagerOffice2003::PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz,
                                                bool bEnabled, bool bFlat, bool bFlatBorder, bool bPressed,
                                                bool bHover, bool bHotTrack, CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerXP::PaintSpinButton(dc, rect, bUpOrLeft, bHorz, bEnabled, bFlat, bFlatBorder,
                                                  bPressed, bHover, bHotTrack, pSource, lParam);
    if (!bEnabled)
        bPressed = bHover = false;
    // Stays -1 at rest, which selects the solid fill further down. The start and end colours have
    // adjacent ids, so a hovered button uses 3021 and 3022, and a hovered and pressed one 3025 and
    // 3026.
    int firstId = -1;
    if (bEnabled && bHover)
        firstId = bPressed ? kIdSpinHotPressedStart : kIdSpinHotStart;
    else if (bEnabled && bPressed)
        firstId = kIdSpinPressedStart;
    const COLORREF first = firstId < 0 ? COLORREF(-1) : ColorByIndex(firstId);
    const COLORREF second = firstId < 0 ? COLORREF(-1) : ColorByIndex(firstId + 1);
    // Both colours must be known: COLORREF(-1) marks a missing one, and a gradient with one end
    // missing gives way to the solid fill.
    if (first != COLORREF(-1) && second != COLORREF(-1)) {
        // A vertical spin shades from the top down: the second colour lies at the bottom.
        if (bHorz)
            stat_PaintGradientRect(dc, rect, first, second, false, 256);
        else
            stat_PaintGradientRect(dc, rect, second, first, true, 256);
    } else
        dc.FillSolidRect(&rect, ColorByIndex(bFlat ? kIdFace : COLOR_3DFACE));
    // Everything but the background is shared with XP, so a change to that frame helper shows in
    // both looks.
    PaintSpinButtonFrameXp(dc, rect, bFlat, bFlatBorder, bPressed, bHover);
    PaintSpinButtonArrow(dc, rect, bUpOrLeft, bHorz, bEnabled, bPressed, bHover, bHotTrack,
                         pSource, lParam);
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz,
                                                     bool bEnabled, bool bFlat, bool bFlatBorder, bool bPressed,
                                                     bool bHover, bool bHotTrack, CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerXP::PaintSpinButton(dc, rect, bUpOrLeft, bHorz, bEnabled, bFlat, bFlatBorder,
                                                  bPressed, bHover, bHotTrack, pSource, lParam);
    if (!bEnabled)
        bPressed = bHover = false;
    // The background and border come from the push button painter, so a spin button follows the
    // theme's button skin. The record carries the already cleared hover and press flags.
    PAINTPUSHBUTTONDATA data;
    data.m_pSource = pSource;
    data.m_lParam = lParam;
    data.m_rcButton = rect;
    data.m_bFlat = bFlat;
    data.m_bHover = bHover;
    data.m_bPushed = bPressed;
    data.m_bEnabled = bEnabled;
    data.m_bDrawBorder = bFlatBorder;
    data.m_bTransparentBackground = true;
    PaintPushButton(dc, data);
    // The record holds no arrow, so it is drawn on top once the button has been painted.
    PaintSpinButtonArrow(dc, rect, bUpOrLeft, bHorz, bEnabled, bPressed, bHover, bHotTrack,
                         pSource, lParam);
    return true;
}

bool CVzPaintManagerNativeXP::PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz,
                                              bool bEnabled, bool bFlat, bool bFlatBorder, bool bPressed,
                                              bool bHover, bool bHotTrack, CObject* pSource, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintSpinButton(dc, rect, bUpOrLeft, bHorz, bEnabled, bFlat, bFlatBorder, bPressed,
                                                bHover, bHotTrack, pSource, lParam);
    // Up and left share one flag: for a horizontal spin bUpOrLeft selects SPNP_UPHORZ, for a
    // vertical one SPNP_UP.
    const int part = bHorz ? (bUpOrLeft ? SPNP_UPHORZ : SPNP_DOWNHORZ) : (bUpOrLeft ? SPNP_UP : SPNP_DOWN);
    // The state numbers are the same for all four parts.
    const int state = !bEnabled ? UPS_DISABLED : bPressed ? UPS_PRESSED : bHover ? UPS_HOT : UPS_NORMAL;
    // No separate arrow is drawn, as the visual style's spin parts include it. The result is the
    // style's own, so it can be false.
    return g_PaintManagerHolder.m_uxTheme.DrawClassPart(SpinWindowOf(pSource), L"SPIN", dc.m_hDC, part, state,
                                                        rect);
}

// ---- Arrow ----

void CVzPaintManager::PaintSpinButtonArrow(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                           bool bPressed, bool bHover, bool bHotTrack, CObject* pSource,
                                           LPARAM lParam)
{
    // The shorter side sets the size, so the glyph fits a wide, low button as well as a narrow,
    // tall one.
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    // MulDiv rounds to the nearest integer: a side of 15 gives 10 points, while a side of 8 gives
    // 5, which is then raised to 6.
    int points = ::MulDiv(side, 2, 3);
    if (points <= 5)
        points = kMinArrowPoints;
    // The resolution is read from the screen, not from the target device context. If no screen
    // context can be had, both values are 0.
    HDC hScreen = ::GetDC(nullptr);
    const int dpiX = hScreen ? ::GetDeviceCaps(hScreen, LOGPIXELSX) : 0;
    const int dpiY = hScreen ? ::GetDeviceCaps(hScreen, LOGPIXELSY) : 0;
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    LOGFONTW lf = {};
    lf.lfHeight = VzSpinArrowFont::Height(points, dpiX, dpiY);
    lf.lfCharSet = SYMBOL_CHARSET;
    ::lstrcpyW(lf.lfFaceName, L"Marlett");
    HFONT font = ::CreateFontIndirectW(&lf);
    // Nothing has been selected or changed yet, so leaving here needs no clean-up, and the button
    // stays without an arrow.
    if (!font)
        return;
    // Marlett's triangles: 3 left, 4 right, 5 up, 6 down.
    const WCHAR glyph[2] = {bHorz ? (bUpOrLeft ? L'3' : L'4') : (bUpOrLeft ? L'5' : L'6'), 0};
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, font);
    WCHAR face[LF_FACESIZE] = {};
    // CreateFontIndirect succeeds even for a font that is not installed, because GDI substitutes
    // another. Asking for the face actually selected is what reveals the substitution.
    if (!::GetTextFaceW(dc.m_hDC, LF_FACESIZE, face) || ::lstrcmpiW(face, L"Marlett") != 0) {
        // Without the symbol font the mapper would draw the digit itself: the triangle is drawn instead.
        ::SelectObject(dc.m_hDC, oldFont);
        ::DeleteObject(font);
        // The font is already deselected and deleted here, so the fallback starts from the
        // caller's device context state. Hover and hot tracking are merged into one flag, as the
        // triangle needs them just for its colour.
        PaintSpinButtonTriangle(dc, rect, bUpOrLeft, bHorz, bEnabled, bPressed, bHover && bHotTrack);
        return;
    }
    RECT measured = {};
    ::DrawTextW(dc.m_hDC, glyph, 1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int cx = measured.right - measured.left, cy = measured.bottom - measured.top;
    // The glyph is centred by its measured size. Right and bottom stay 0 until the position is
    // final.
    RECT box = {rect.left + (rect.right - rect.left - cx) / 2, rect.top + (rect.bottom - rect.top - cy) / 2, 0, 0};
    // A glyph of even width has no middle column, so it is moved one pixel to the right: in a
    // button 17 wide, a glyph 8 wide starts at 5, not 4.
    if (cx % 2 == 0)
        ++box.left;
    // The arrow moves with the press by the same offset the theme reports for pushed button
    // content.
    if (bPressed) {
        const CSize offset = GetPushedContentOffset();
        box.left += offset.cx;
        box.top += offset.cy;
    }
    // Computed after the shifts above, so that the box keeps the measured size wherever it has
    // moved.
    box.right = box.left + cx;
    box.bottom = box.top + cy;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF oldColor;
    if (!bEnabled) {
        // Engraved: a light copy one pixel down and right under the grey one.
        oldColor = dc.SetTextColor(ColorByIndex(COLOR_WINDOW));
        // The light copy is drawn before the grey one, which then covers all but its lower right
        // rim.
        RECT shifted = box;
        ::OffsetRect(&shifted, 1, 1);
        ::DrawTextW(dc.m_hDC, glyph, 1, &shifted, DT_SINGLELINE | DT_NOCLIP);
        dc.SetTextColor(ColorByIndex(kIdTextDisabled));
    } else
        oldColor = dc.SetTextColor((bHover && bHotTrack) ? kHotTrackArrow : ColorByIndex(COLOR_BTNTEXT));
    ::DrawTextW(dc.m_hDC, glyph, 1, &box, DT_SINGLELINE | DT_NOCLIP);
    // Text colour, background mode and font are put back, because the device context belongs to
    // the caller. The font can be deleted once it is no longer selected.
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    ::SelectObject(dc.m_hDC, oldFont);
    ::DeleteObject(font);
}

void CVzPaintManager::PaintSpinButtonTriangle(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                              bool bPressed, bool bHotTracked)
{
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    // The triangle's depth from tip to base is a third of the shorter side, but at least 2 so that
    // a tiny button still shows a shape.
    const int height = std::max(2, side / 3);
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Uses the same offset as the glyph, so both kinds of arrow move alike when pressed.
    if (bPressed) {
        const CSize offset = GetPushedContentOffset();
        centre.x += offset.cx;
        centre.y += offset.cy;
    }
    // The tip points away from the button's partner: up, down, left or right.
    const int half = height / 2;
    POINT points[3];
    if (bHorz) {
        // Half the depth lies on either side of the centre, which keeps the triangle in the middle
        // of the button.
        const int tipX = bUpOrLeft ? centre.x - half : centre.x + half;
        const int baseX = bUpOrLeft ? tipX + height - 1 : tipX - height + 1;
        points[0] = {tipX, centre.y};
        points[1] = {baseX, centre.y - height + 1};
        points[2] = {baseX, centre.y + height - 1};
    } else {
        // For a side of 15 the depth is 5 and half is 2. An up arrow then has its tip at centre -
        // 2 and its base at centre + 2, and the base runs from centre - 4 to centre + 4, so it is
        // 9 pixels wide and 5 high.
        const int tipY = bUpOrLeft ? centre.y - half : centre.y + half;
        const int baseY = bUpOrLeft ? tipY + height - 1 : tipY - height + 1;
        points[0] = {centre.x, tipY};
        points[1] = {centre.x - height + 1, baseY};
        points[2] = {centre.x + height - 1, baseY};
    }
    // The offset applies to both axes, so 1 means one pixel right and one pixel down. The original
    // points are left as they are for the next call.
    const auto fill = [&dc, &points](int dx, COLORREF color) {
        POINT moved[3];
        for (int i = 0; i < 3; ++i)
            moved[i] = {points[i].x + dx, points[i].y + dx};
        HBRUSH brush = ::CreateSolidBrush(color);
        HPEN pen = ::CreatePen(PS_SOLID, 1, color);
        // Polygon outlines with the pen and fills with the brush, so both are needed in the same
        // colour. If either could not be created, nothing is drawn.
        if (brush && pen) {
            HGDIOBJ oldBrush = ::SelectObject(dc.m_hDC, brush);
            HGDIOBJ oldPen = ::SelectObject(dc.m_hDC, pen);
            ::Polygon(dc.m_hDC, moved, 3);
            ::SelectObject(dc.m_hDC, oldPen);
            ::SelectObject(dc.m_hDC, oldBrush);
        }
        // Reached whether or not the shape was drawn, so that one object is still released when
        // creating the other failed.
        if (pen)
            ::DeleteObject(pen);
        if (brush)
            ::DeleteObject(brush);
    };
    // A disabled arrow takes two fills, the light copy first, so that the grey triangle lies on
    // top as with the glyph.
    if (!bEnabled) {
        fill(1, ColorByIndex(COLOR_WINDOW));
        fill(0, ColorByIndex(kIdTextDisabled));
    } else
        fill(0, bHotTracked ? kHotTrackArrow : ColorByIndex(COLOR_BTNTEXT));
}
