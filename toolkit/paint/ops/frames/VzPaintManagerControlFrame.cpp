// Control frames and drop-down parts of the classic and XP looks (the Studio looks take XP's edit frame):
// the rings round edit-like controls, combo-box frames with their drop-down button, and the small metrics
// beside them.
//
// Sections: metrics, edit frames, combo frames.
#include "toolkit/paint/ops/frames/VzControlFrameColors.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

constexpr int kDropDownButtonWidth = 15;
constexpr RECT kContentMargins = {0, 3, 3, 3};
constexpr int kTextLineExtra = 2;
// A cold face ring is the face colour made a tenth darker.
constexpr double kColdFaceDarken = -0.1;
constexpr int kIdFace = 1000, kIdRaisedLight = 1006, kIdSunkenShadow = 1010, kIdSunkenLight = 1007;
constexpr int kIdXpRing = 2001, kIdXpHot = 2004;

// A cold drop-down button's frame: the caller's colour, else the combo's own background, else the
// window colour (the face colour when disabled).
COLORREF ComboButtonFrameColor(const CVzPaintManager& theme, const CVzPaintManager::PAINTCOMBOFRAMEDATA& data)
{
    // A forced colour is tested first, so the source is asked for its background only when the
    // caller left the colour at -1.
    if (data.m_clrForceFrame != COLORREF(-1))
        return data.m_clrForceFrame;
    const COLORREF own = VzControlFrameColors::BackgroundOf(data.m_pSource);
    return own != COLORREF(-1) ? own : theme.ColorByIndex(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE);
}

} // namespace

// ---- Metrics ----

int CVzPaintManager::GetDropDownButtonExtent(CObject* pSource, LPARAM lParam) const
{
    return ScaleForDpi(kDropDownButtonWidth, 0);
}

int CVzPaintManager::GetDropDownArrowExtent(CObject* pSource, LPARAM lParam) const
{
    return GetDropDownButtonExtent(pSource, lParam);
}

// Overwrites the caller's rectangle and returns a copy of it; what rcMargins held before is not
// read.
RECT CVzPaintManager::GetControlContentMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam) const
{
    rcMargins = kContentMargins;
    return rcMargins;
}

// Measures the theme's normal font, or the stock GUI font if none has been created, on a screen DC
// and adds two pixels: a tmHeight of 13 gives 15. Without a DC, or when the metrics cannot be
// read, the result is just 2. The old font goes back in before the DC is released, so fontNormal
// does not stay selected.
int CVzPaintManager::GetTextLineHeight(bool bFlag) const
{
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen)
        return kTextLineExtra;
    HGDIOBJ oldFont = ::SelectObject(hScreen, fontNormal.GetSafeHandle() ? fontNormal.GetSafeHandle()
                                                                           : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics = {};
    const int height = ::GetTextMetricsW(hScreen, &metrics) ? metrics.tmHeight : 0;
    ::SelectObject(hScreen, oldFont);
    ::ReleaseDC(nullptr, hScreen);
    return height + kTextLineExtra;
}

// Darkens through the HLS form of the colour and then takes the nearest colour the device can
// show, so the result depends on dc as well as on the index.
COLORREF CVzPaintManager::DarkenedFace(CDC& dc, int nColorIndex) const
{
    return dc.GetNearestColor(stat_AdjustColorHLS(ColorByIndex(nColorIndex), 0, kColdFaceDarken, 0));
}

// Cuts the button from the trailing edge at full height. With a rect from 0 to 100 and an extent
// of 15 the button spans 85 to 100, or 0 to 15 right to left. The extent is not limited to the
// rect's width, so in a narrower rect the button reaches past its other side.
RECT CVzPaintManager::ComboButtonRect(const RECT& rect, bool bRightToLeft, CObject* pSource, LPARAM lParam) const
{
    const int extent = GetDropDownButtonExtent(pSource, lParam);
    RECT button = rect;
    if (bRightToLeft)
        button.right = button.left + extent;
    else
        button.left = button.right - extent;
    return button;
}

// ---- Edit frames ----

COLORREF CVzPaintManager::ControlFrameInnerColor(const CObject* pSource) const
{
    const COLORREF own = VzControlFrameColors::BackgroundOf(pSource);
    return own != COLORREF(-1) ? own : ColorByIndex(COLOR_WINDOW);
}

// The face colour also stands in when a resizable dialog is found but reports -1 as its
// background.
COLORREF CVzPaintManager::ControlFrameOuterColor(const CObject* pSource) const
{
    const COLORREF dialog = VzControlFrameColors::ParentDialogOf(pSource);
    return dialog != COLORREF(-1) ? dialog : ColorByIndex(kIdFace);
}

// Draws three one-pixel rings from the inside out. For a frame from 10 to 110, the inner ring lies
// at 11 to 109. When bTight is set, the middle ring covers that one and the outer ring lands on
// the frame itself, so clrInner does not show. Otherwise the middle ring lies on the frame and the
// outer one at 9 to 111, one pixel outside rcFrame, where the dc's clipping must let it through.
void CVzPaintManager::PaintControlFrameRings(CDC& dc, const RECT& rcFrame, bool bTight, COLORREF clrInner,
                                             COLORREF clrMiddleTopLeft, COLORREF clrMiddleBottomRight,
                                             COLORREF clrOuterTopLeft, COLORREF clrOuterBottomRight)
{
    RECT ring = rcFrame;
    ::InflateRect(&ring, -1, -1);
    dc.Draw3dRect(&ring, clrInner, clrInner);
    // A hot or focused frame draws its middle ring over the inner one: a two-pixel edge inside the frame.
    if (!bTight)
        ::InflateRect(&ring, 1, 1);
    dc.Draw3dRect(&ring, clrMiddleTopLeft, clrMiddleBottomRight);
    ::InflateRect(&ring, 1, 1);
    dc.Draw3dRect(&ring, clrOuterTopLeft, clrOuterBottomRight);
}

void CVzPaintManager::PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data)
{
    const COLORREF inner = ControlFrameInnerColor(data.m_pSource), outer = ControlFrameOuterColor(data.m_pSource);
    const bool active = data.m_bHover || data.m_bFocus;
    // Disabled is tested first, so hover and focus change only where the rings lie, not their
    // colours.
    if (!data.m_bEnabled) {
        const COLORREF face = ColorByIndex(kIdFace);
        PaintControlFrameRings(dc, data.m_rcFrame, active, inner, face, face, outer, outer);
    } else if (data.m_bHover && data.m_bFocus)
        PaintControlFrameRings(dc, data.m_rcFrame, true, inner, ColorByIndex(COLOR_3DDKSHADOW),
                               ColorByIndex(COLOR_3DFACE), ColorByIndex(COLOR_3DSHADOW),
                               ColorByIndex(COLOR_3DHIGHLIGHT));
    else if (active)
        PaintControlFrameRings(dc, data.m_rcFrame, true, inner, ColorByIndex(COLOR_3DSHADOW),
                               ColorByIndex(COLOR_3DHIGHLIGHT), outer, outer);
    else {
        const COLORREF middle = DarkenedFace(dc, COLOR_3DFACE);
        PaintControlFrameRings(dc, data.m_rcFrame, false, inner, middle, middle, outer, outer);
    }
}

void CVzPaintManagerXP::PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data)
{
    if (IsHighContrast()) {
        // The qualified call runs the base body directly; a virtual call would come back here.
        CVzPaintManager::PaintControlFrame(dc, data);
        return;
    }
    const COLORREF inner = ControlFrameInnerColor(data.m_pSource);
    const bool active = data.m_bHover || data.m_bFocus;
    // The outer ring normally blends into the dialog. Hover and focus together give it the middle
    // ring's colour, which makes the edge two pixels thick.
    COLORREF middle, outer = ControlFrameOuterColor(data.m_pSource);
    if (!data.m_bEnabled)
        middle = ColorByIndex(kIdFace);
    else if (active) {
        middle = ColorByIndex(kIdXpHot);
        if (data.m_bHover && data.m_bFocus)
            outer = middle;
    } else
        middle = DarkenedFace(dc, kIdFace);
    PaintControlFrameRings(dc, data.m_rcFrame, active, inner, middle, middle, outer, outer);
}

void CVzPaintManagerStudio2005::PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data)
{
    CVzPaintManagerXP::PaintControlFrame(dc, data);
}

// ---- Combo frames ----

void CVzPaintManager::PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data)
{
    const bool hot = data.m_bHover || data.m_bPushed;
    // Used only for the ring of a disabled combo further down. A forced frame colour gives way
    // while the combo is hot.
    const COLORREF frame = data.m_clrForceFrame != COLORREF(-1) && !hot ? data.m_clrForceFrame
                                                                         : ColorByIndex(kIdRaisedLight);
    COLORREF face = ColorByIndex(kIdFace);
    COLORREF outerTopLeft = data.m_clrForceOuter, outerBottomRight = data.m_clrForceOuter;
    // Without a forced outer colour the outer ring takes the plain face and the ring inside it the
    // darkened one. With a forced colour the inner ring keeps the plain face.
    if (data.m_clrForceOuter == COLORREF(-1)) {
        outerTopLeft = outerBottomRight = face;
        face = DarkenedFace(dc, kIdFace);
    }
    // Hot colours replace the outer ring even when the caller forced one, so this must follow the
    // choice above.
    if (hot) {
        outerTopLeft = ColorByIndex(kIdSunkenShadow);
        outerBottomRight = ColorByIndex(kIdSunkenLight);
    }
    const COLORREF buttonFrame = ComboButtonFrameColor(*this, data);
    RECT rect = data.m_rcClient;
    dc.Draw3dRect(&rect, outerTopLeft, outerBottomRight);
    ::InflateRect(&rect, -1, -1);
    const COLORREF ring = data.m_bEnabled ? face : frame;
    dc.Draw3dRect(&rect, ring, ring);
    // The button is cut from the rect already shrunk by one, so it stays inside the outer ring.
    // For a client area 100 by 20 and an extent of 15, rect is 1 to 99, the button 84 to 99, and
    // after its own shrink 85 to 98.
    RECT button = ComboButtonRect(rect, data.m_bRightToLeft, data.m_pSource, data.m_lParam);
    if (hot)
        dc.Draw3dRect(&button, face, face);
    ::InflateRect(&button, -1, -1);
    // Hover is passed only while the button is not pushed, so the two states do not reach the
    // push-button painter together.
    PAINTPUSHBUTTONDATA push(data.m_pSource, true, button, L"", nullptr, true, data.m_bHover && !data.m_bPushed,
                             data.m_bPushed, false, data.m_bEnabled, true, false, false, 1 | 8, nullptr, false, 0,
                             false);
    PaintPushButton(dc, push);
    // Drawn after the push button, since it replaces the edge pixels of what was just painted.
    if (!hot)
        dc.Draw3dRect(&button, buttonFrame, buttonFrame);
    // The button is already painted, so the shift moves only the arrow.
    if (data.m_bPushed)
        ::OffsetRect(&button, 1, 1);
    const COLORREF colors[2] = {0, ColorByIndex(COLOR_BTNTEXT)};
    PaintGlyphCentered(dc, button, glyphArrowDownSmall, colors);
}

void CVzPaintManagerXP::PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintComboFrame(dc, data);
        return;
    }
    const bool hot = data.m_bHover || data.m_bPushed;
    // Hover or push overrides a forced frame colour, as it does a forced outer colour below.
    const bool customFrame = data.m_clrForceFrame != COLORREF(-1) && !hot;
    const COLORREF buttonFrame = ComboButtonFrameColor(*this, data);
    // A forced outer colour wins while cold; otherwise an enabled cold combo gets the darkened
    // face, and a hot or disabled one the plain face.
    const COLORREF face = data.m_clrForceOuter != COLORREF(-1) && !hot ? data.m_clrForceOuter
                          : data.m_bEnabled && !hot                    ? DarkenedFace(dc, kIdFace)
                                                                       : ColorByIndex(kIdFace);
    const COLORREF ring = customFrame ? data.m_clrForceFrame : ColorByIndex(kIdXpRing);
    const COLORREF hotRing = ColorByIndex(kIdXpHot);
    // m_clrForceOuterXp counts only while hot; a cold combo's outermost ring takes face, which may
    // hold m_clrForceOuter.
    const COLORREF outermost = hot && data.m_clrForceOuterXp != COLORREF(-1) ? data.m_clrForceOuterXp : face;
    RECT rect = data.m_rcClient;
    // A menu's own field rings the whole rectangle the menu gave; a field inside a menu item has no
    // outermost ring of its own.
    const bool menuSource = VzPaintMenu::MenuOf(data.m_pSource) != nullptr;
    // A field inside a menu item skips the drawing but not the shrink, so its ring lies where an
    // ordinary combo's does.
    if (!menuSource) {
        if (!data.m_bInMenuItem)
            dc.Draw3dRect(&rect, outermost, outermost);
        ::InflateRect(&rect, -1, -1);
    }
    dc.Draw3dRect(&rect, ring, ring);
    if (hot)
        dc.Draw3dRect(&rect, hotRing, hotRing);
    // An enabled button shares its outer edges with the ring and is painted over it. A disabled
    // one is pulled in by a pixel on each side, which leaves the ring whole.
    RECT button = ComboButtonRect(rect, data.m_bRightToLeft, data.m_pSource, data.m_lParam);
    if (!data.m_bEnabled)
        ::InflateRect(&button, -1, -1);
    // A cold button in a menu keeps off the ring at its top, right and bottom.
    RECT painted = button;
    // Only the painted part shrinks; the left edge stays. A button at 85 to 100 across and 0 to 20
    // down is painted at 85 to 99 and 1 to 19, while the arrow is still centred in the full
    // button.
    if (menuSource && !hot)
        ++painted.top, --painted.right, --painted.bottom;
    const bool listBox = data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CListBox));
    PAINTPUSHBUTTONDATA push(data.m_pSource, true, painted, L"", nullptr, true, data.m_bHover, data.m_bPushed, false,
                             data.m_bEnabled, true, false, false, 1 | 8, nullptr, false, 0,
                             !(data.m_bEnabled && !listBox));
    PaintPushButton(dc, push);
    if (!hot)
        dc.Draw3dRect(&button, buttonFrame, buttonFrame);
    // Pushed is tested before enabled, so a pushed button keeps the dark arrow even if disabled.
    // The grey comes straight from the system, not through the theme's ColorByIndex.
    const COLORREF colors[2] = {0, data.m_bPushed    ? ColorByIndex(COLOR_3DDKSHADOW)
                                   : data.m_bEnabled ? ColorByIndex(COLOR_BTNTEXT)
                                                     : ::GetSysColor(COLOR_GRAYTEXT)};
    PaintGlyphCentered(dc, button, glyphArrowDownSmall, colors);
}
