// Sliders: the channel, the thumb and the tick marks a themed slider asks the theme for. Tick marks
// stay the control's in every theme, so that they look alike everywhere.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>

namespace {

// Slider parts are painted on request, and the boolean result tells the caller whether the theme
// painted the part. The base theme draws the channel itself but treats the thumb as a push button:
// it fills a button record and passes it to the push button painter, so the thumb follows the
// theme's button look. The skinned theme does the same with a transparent background. The native
// theme maps orientation, tick sides and state to visual style parts, and uses the base versions
// when controls are not styled.
constexpr int kIdFace = 1000, kIdEdgeShadow = 1009;

CVzPaintManager::PAINTPUSHBUTTONDATA ThumbRecord(CObject* pSource, const RECT& rect, bool bHorz, bool bEnabled,
                                                 bool bPressed, bool bHover, bool bTransparent)
{
    // The record's constructor takes hover before pressed, the reverse of this helper's own
    // parameters; both are bool, so the compiler would not notice a swap.
    return CVzPaintManager::PAINTPUSHBUTTONDATA(pSource, bHorz, rect, L"", nullptr, false, bHover, bPressed, false,
                                                bEnabled, false, false, false, 0, nullptr, false, 0, bTransparent);
}

} // namespace

bool CVzPaintManager::PaintSliderChannel(CDC& dc, const RECT& rect, bool bHorz, bool bEnabled, CObject* pSource,
                                         LPARAM lParam)
{
    // A channel wholly outside the clipping region is not painted, and the caller is told so.
    if (!dc.RectVisible(&rect))
        return false;
    dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
    const COLORREF frame = ColorByIndex(kIdEdgeShadow);
    // Drawn after the fill, which covers the same rectangle and would erase it. One colour for
    // both edge pairs keeps the frame flat.
    dc.Draw3dRect(&rect, frame, frame);
    return true;
}

bool CVzPaintManagerNativeXP::PaintSliderChannel(CDC& dc, const RECT& rect, bool bHorz, bool bEnabled,
                                                 CObject* pSource, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintSliderChannel(dc, rect, bHorz, bEnabled, pSource, lParam);
    // The visual style's own success or failure is passed back, so a true result depends on the
    // style having drawn the part. The channel is requested in its normal state even for a
    // disabled slider.
    return g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), L"TRACKBAR", dc.m_hDC,
                                                        bHorz ? TKP_TRACK : TKP_TRACKVERT, TRS_NORMAL, rect);
}

bool CVzPaintManager::PaintSliderThumb(CDC& dc, const RECT& rect, bool bHorz, bool bTicksTopLeft,
                                       bool bTicksBottomRight, bool bEnabled, bool bPressed, bool bFocused,
                                       bool bHover, CObject* pSource, LPARAM lParam)
{
    if (!dc.RectVisible(&rect))
        return false;
    // The last argument asks for an opaque background. Tick sides and focus have no place in the
    // record, so they do not affect this thumb.
    PAINTPUSHBUTTONDATA data = ThumbRecord(pSource, rect, bHorz, bEnabled, bPressed, bHover, false);
    // The helper does not take lParam, so it has to be set before the record is painted.
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintSliderThumb(CDC& dc, const RECT& rect, bool bHorz, bool bTicksTopLeft,
                                                      bool bTicksBottomRight, bool bEnabled, bool bPressed,
                                                      bool bFocused, bool bHover, CObject* pSource, LPARAM lParam)
{
    // High contrast returns to the base thumb with its opaque background; the visibility test is
    // then made there.
    if (IsHighContrast())
        return CVzPaintManager::PaintSliderThumb(dc, rect, bHorz, bTicksTopLeft, bTicksBottomRight, bEnabled,
                                                 bPressed, bFocused, bHover, pSource, lParam);
    if (!dc.RectVisible(&rect))
        return false;
    // Unlike the base thumb, this one is marked transparent, so that the button painter can leave
    // the channel visible around it.
    PAINTPUSHBUTTONDATA data = ThumbRecord(pSource, rect, bHorz, bEnabled, bPressed, bHover, true);
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
    return true;
}

bool CVzPaintManagerNativeXP::PaintSliderThumb(CDC& dc, const RECT& rect, bool bHorz, bool bTicksTopLeft,
                                               bool bTicksBottomRight, bool bEnabled, bool bPressed, bool bFocused,
                                               bool bHover, CObject* pSource, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintSliderThumb(dc, rect, bHorz, bTicksTopLeft, bTicksBottomRight, bEnabled,
                                                 bPressed, bFocused, bHover, pSource, lParam);
    const bool both = bTicksTopLeft && bTicksBottomRight;
    int part;
    // The thumb points towards its ticks and has no point when both sides have them. With ticks on
    // neither side it takes the bottom part, or the right part on a vertical slider.
    if (bHorz)
        part = both ? TKP_THUMB : bTicksTopLeft ? TKP_THUMBTOP : TKP_THUMBBOTTOM;
    else
        part = both ? TKP_THUMBVERT : bTicksTopLeft ? TKP_THUMBLEFT : TKP_THUMBRIGHT;
    // The first match wins: disabled hides everything else, pressed beats hover, and focus shows
    // when the thumb is neither pressed nor hovered.
    const int state = !bEnabled ? TUS_DISABLED : bPressed ? TUS_PRESSED : bHover ? TUS_HOT
                                                                  : bFocused ? TUS_FOCUSED : TUS_NORMAL;
    return g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), L"TRACKBAR", dc.m_hDC, part, state,
                                                        rect);
}

bool CVzPaintManager::PaintSliderTicks(CDC& dc, const RECT& rect, bool bHorz, bool bEnabled, CObject* pSource,
                                       LPARAM lParam)
{
    // False reports that no tick was painted, for any orientation or state.
    return false;
}
