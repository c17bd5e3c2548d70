// Scroll-bar painting without a skin: a zoom slider's round parts over its groove, else the bar's
// parts through the visual styles, else classic frame controls.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/skins/VzPaintScrollBarData.h"
#include "toolkit/paint/VzPmBridge.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"

#include <vsstyle.h>

#include <algorithm>

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;

// The notch across the groove is this long.
constexpr int kNotchLength = 7;
// Extended colours: a window's background, a disabled glyph.
constexpr int kColorWindowBackground = CVzPaintManager::kFirstExtendedColorId;
constexpr int kColorDisabledGlyph = CVzPaintManager::kFirstExtendedColorId + 17;

// Fills a rectangle without creating a brush: ExtTextOut with ETO_OPAQUE and no text paints it in
// the background colour, which is put back afterwards. kNoColor paints nothing, so the pixels
// already there stay.
void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    if (color == kNoColor)
        return;
    const COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

bool Visible(HDC dc, const RECT& rect)
{
    return !::IsRectEmpty(&rect) && ::RectVisible(dc, &rect);
}

// The visual-style part and state of one bar part.
struct ThemedPart
{
    int nPart;
    int nState;
};

} // namespace

void CVzPaintManager::PAINTSCROLLBARDATA::Paint(HDC dc, CVzPaintManager& theme)
{
    if (IsRectEmpty(&m_rcBar) || !RectVisible(dc, &m_rcBar))
        return;
    if (const SCROLLBARSKINDATA* pSkin =
            theme.GetScrollBarSkin(IsHorizontal(), m_pSource, m_lParam, (m_nFlags & kSkinVariant) != 0)) {
        PaintSkinned(dc, *pSkin, 255, &theme);
        return;
    }
    if (m_bZoomSlider) {
        PaintZoomBackground(dc, theme);
        // Unskinned, the notch of a vertical slider sits a pixel below the groove's middle.
        PaintZoomGroove(dc, IsHorizontal() ? 0 : 1, theme.ColorByIndex(COLOR_BTNSHADOW, m_pSource, m_lParam),
                        theme.ColorByIndex(COLOR_BTNHIGHLIGHT, m_pSource, m_lParam));
        PaintZoomParts(dc, theme);
        return;
    }
    ::FillRect(dc, &m_rcBar, HBRUSH(theme.brushLightFaceSys.GetSafeHandle()));
    // PaintThemedParts returns false before it has drawn anything, so the classic parts start from
    // the plain fill above.
    if (!PaintThemedParts(dc))
        PaintClassicParts(dc, theme);
}

// A slider on a themed status bar shows the bar's background behind itself and, when the bar has a pane
// for the slider's id, that pane's, painted by the slider's own theme; without such a pane, and on any
// other parent, the slider's rectangle is then filled with its own window background.
void CVzPaintManager::PAINTSCROLLBARDATA::PaintZoomBackground(HDC dc, CVzPaintManager& theme) const
{
    const HWND hWnd = m_pSource ? m_pSource->GetSafeHwnd() : nullptr;
    if (hWnd && PaintStatusBarBehind(dc, hWnd))
        return;
    if (hWnd && theme.QueryBackgroundTransparency(m_pSource, m_lParam)) {
        // Excluding the child areas narrows the clip region. Saving and restoring the DC confines
        // that to this one call, so the fallback fill below still reaches the whole rectangle.
        const int saved = ::SaveDC(dc);
        stat_ExcludeChildAreas(dc, hWnd);
        const bool painted = theme.PaintWindowBackground(true, *CDC::FromHandle(dc), m_pSource, m_lParam);
        ::RestoreDC(dc, saved);
        if (painted)
            return;
    }
    FillSolid(dc, m_rcBar, theme.ColorByIndex(kColorWindowBackground, m_pSource, m_lParam));
}

// Needs a slider whose direct parent is a themed CVzStatusControlBar and whose own window supplies
// a paint manager through CVzPmBridge; each of these tests returns before anything is painted.
bool CVzPaintManager::PAINTSCROLLBARDATA::PaintStatusBarBehind(HDC dc, HWND hWnd) const
{
    // FromHandlePermanent creates no temporary wrapper, so the run-time class test sees the
    // window's real class, on which the static_cast below relies.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hWnd));
    if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CVzStatusControlBar)))
        return false;
    CVzStatusControlBar* pStatusBar = static_cast<CVzStatusControlBar*>(pParent);
    if (!(pStatusBar->m_nOptions & CVzStatusControlBar::kOptionThemed))
        return false;
    CVzPmBridge* pBridge = dynamic_cast<CVzPmBridge*>(m_pSource);
    CVzPaintManager* pTheme = pBridge ? pBridge->GetBridgePaintManager() : nullptr;
    if (!pTheme)
        return false;
    // The bar's client coordinates are moved onto the slider's, so that the bar's background and
    // panes meet their surroundings seamlessly.
    RECT rcSlider = {};
    ::GetWindowRect(hWnd, &rcSlider);
    ::MapWindowPoints(HWND_DESKTOP, pStatusBar->m_hWnd, reinterpret_cast<POINT*>(&rcSlider), 2);
    RECT rcBar = {};
    pStatusBar->GetClientRect(&rcBar);
    CDC& cdc = *CDC::FromHandle(dc);
    // With the slider at (200, 3) in the bar's client area, the viewport moves by (-200, -3), so
    // the bar's point (200, 3) lands on the slider's (0, 0). ptOld keeps the old origin, which is
    // put back right after the call.
    POINT ptOld = {};
    ::OffsetViewportOrgEx(dc, -rcSlider.left, -rcSlider.top, &ptOld);
    const bool painted = pTheme->PaintStatusBarBackground(cdc, rcBar, pStatusBar);
    ::SetViewportOrgEx(dc, ptOld.x, ptOld.y, nullptr);
    if (!painted) {
        // The viewport is back at the slider's origin here, so the bar's rectangle is shifted by
        // hand: a bar 600 wide and 22 high with the slider at (200, 3) becomes (-200, -3, 400,
        // 19).
        RECT rcFill = rcBar;
        ::OffsetRect(&rcFill, -rcSlider.left, -rcSlider.top);
        if (!pTheme->QueryBackgroundTransparency(pStatusBar, 0) ||
            !pTheme->PaintWindowBackground(true, cdc, pStatusBar))
            FillSolid(dc, rcFill, pTheme->ColorByIndex(kColorWindowBackground, pStatusBar));
    }
    // Panes are matched by command id, so the slider's control id has to equal its pane's id.
    // Without a match the caller paints over the background just drawn.
    const int nPane = pStatusBar->CommandToIndex(UINT(::GetDlgCtrlID(hWnd)));
    if (nPane < 0)
        return false;
    RECT rcPane = {};
    pStatusBar->GetItemRect(nPane, &rcPane);
    ::OffsetViewportOrgEx(dc, -rcSlider.left, -rcSlider.top, &ptOld);
    pTheme->PaintStatusBarPane(cdc, nPane, rcPane, pStatusBar);
    ::SetViewportOrgEx(dc, ptOld.x, ptOld.y, nullptr);
    return true;
}

// Each line is drawn dark, then light one pixel down and to the right, which makes it look etched.
// For a horizontal track from (0, 0) to (100, 20) with nOffset 0 the dark groove is (0, 10, 100,
// 11) and the dark notch (50, 6, 51, 13); the light ones are (1, 11, 101, 12) and (51, 7, 52, 14),
// so the light groove ends a pixel beyond the track.
void CVzPaintManager::PAINTSCROLLBARDATA::PaintZoomGroove(HDC dc, int nOffset, COLORREF clrDark,
                                                          COLORREF clrLight) const
{
    const RECT& t = m_rcTrack;
    const int width = t.right - t.left, height = t.bottom - t.top;
    RECT groove, notch;
    if (IsHorizontal()) {
        const int y = t.top + height / 2, x = t.left + width / 2 + nOffset, top = t.top + (height - kNotchLength) / 2;
        groove = {t.left, y, t.right, y + 1};
        notch = {x, top, x + 1, top + kNotchLength};
    } else {
        // The notch of a vertical slider sits a pixel further right than the groove's middle.
        const int x = t.left + width / 2, y = t.top + height / 2 + nOffset,
                  left = t.left + (width - kNotchLength) / 2 + 1;
        groove = {x, t.top, x + 1, t.bottom};
        notch = {left, y, left + kNotchLength, y + 1};
    }
    for (const COLORREF color : {clrDark, clrLight}) {
        FillSolid(dc, groove, color);
        FillSolid(dc, notch, color);
        ::OffsetRect(&groove, 1, 1);
        ::OffsetRect(&notch, 1, 1);
    }
}

void CVzPaintManager::PAINTSCROLLBARDATA::PaintZoomParts(HDC dc, CVzPaintManager& theme) const
{
    const auto color = [&](int index) { return theme.ColorByIndex(index, m_pSource, m_lParam); };
    // The thumb comes last so that it lies over a button it overlaps.
    for (const int part : {PartSecondButton, PartFirstButton, PartThumb}) {
        const RECT rect = GetPartRect(part);
        if (IsRectEmpty(&rect))
            continue;
        // The circle's diameter is the shorter side rounded down to an even number, so that its
        // radius is whole, and the circle is centred in the part. A part 17 wide and 21 high gives
        // a side of 16, placed 0 from the left and 2 from the top.
        const int side = std::min(rect.right - rect.left, rect.bottom - rect.top) & ~1;
        RECT square = {rect.left + (rect.right - rect.left - side) / 2, rect.top + (rect.bottom - rect.top - side) / 2};
        square.right = square.left + side;
        square.bottom = square.top + side;
        if (part == PartThumb)
            ++square.right, ++square.bottom;
        // A disabled slider shows neither state, even when m_nHotPart still names a part.
        const bool hot = IsEnabled() && part == m_nHotPart;
        const bool pressed = hot && (m_nFlags & kPressed);
        HBRUSH brush = pressed ? HBRUSH(theme.brushLighterShadow.GetSafeHandle())
                       : hot   ? HBRUSH(theme.brushLighterFace.GetSafeHandle())
                               : theme.BrushByIndex(COLOR_3DFACE);
        // With the null pen GDI leaves the disc a pixel short at the right and bottom, which the +
        // 1 in the call makes up for; the outline is drawn separately below.
        const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        const HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        ::Ellipse(dc, square.left, square.top, square.right + 1, square.bottom + 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);

        const int radius = side / 2;
        const POINT centre = {square.left + radius, square.top + radius};
        // Two outlines give the part its relief. The outer one keeps its colours; the inner one
        // swaps light and dark when pressed, so that the part looks pushed in.
        stat_PaintShadedEllipseOutline(dc, centre, radius, radius, color(COLOR_BTNHIGHLIGHT), color(COLOR_3DDKSHADOW));
        stat_PaintShadedEllipseOutline(dc, centre, radius - 1, radius - 1,
                                       color(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                                       color(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        // The reach of the plus and minus strokes from the centre: a side of 16 gives radius 8 and
        // a reach of 3, hence strokes 7 pixels long. A radius below 3 gives 0, and the part gets
        // no sign.
        const int sign = (radius - 1) / 2;
        if (part == PartThumb || sign < 1)
            continue;
        // Zoom out (minus) on the first button, zoom in (plus) on the second.
        const COLORREF glyph = color(IsEnabled() ? COLOR_BTNTEXT : kColorDisabledGlyph);
        FillSolid(dc, {centre.x - sign, centre.y, centre.x + sign + 1, centre.y + 1}, glyph);
        if (part == PartSecondButton)
            FillSolid(dc, {centre.x, centre.y - sign, centre.x + 1, centre.y + sign + 1}, glyph);
    }
}

// Draws nothing until the theme is open, so that a false result lets Paint fall back to the
// classic parts. The theme stays open in the shared CVzUxTheme object until the close at the end,
// so a return added in between would have to close it too.
bool CVzPaintManager::PAINTSCROLLBARDATA::PaintThemedParts(HDC dc) const
{
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    const HWND hWnd = m_pSource && m_pSource->GetSafeHwnd() ? m_pSource->GetSafeHwnd() : ::GetDesktopWindow();
    if (!uxTheme.IsControlsThemed(false) || !uxTheme.OpenThemeForWindow(hWnd, L"SCROLLBAR"))
        return false;
    const bool horizontal = IsHorizontal(), enabled = IsEnabled(), pressed = (m_nFlags & kPressed) != 0;
    // While some part is hot, the arrows that are not hot themselves take the hover look; before
    // Vista they stay normal.
    const bool hover = (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsVistaOrLater) &&
                       m_nHotPart != PartNone;
    // Arrow states come in blocks of four per direction (normal, hot, pressed, disabled) and one
    // hover state per direction from Vista on.
    const auto arrow = [&](int part, int firstState, int hoverState) {
        // Disabled outranks the other states. Since ABS_RIGHTNORMAL is 13, the right arrow becomes
        // 14 when hot, 15 when pressed and 16 when disabled.
        const bool hot = part == m_nHotPart;
        const int state = !enabled           ? firstState + 3
                          : hot && pressed   ? firstState + 2
                          : hot              ? firstState + 1
                          : hover            ? hoverState
                                             : firstState;
        return ThemedPart{SBP_ARROWBTN, state};
    };
    const auto track = [&](int part, int themePart) {
        const bool hot = part == m_nHotPart;
        return ThemedPart{themePart, !enabled ? 4 : hot && pressed ? 3 : hot ? 2 : 1};
    };
    const struct
    {
        RECT rect;
        ThemedPart themed;
    } parts[] = {
        {m_rcFirstButton, horizontal ? arrow(PartFirstButton, ABS_LEFTNORMAL, ABS_LEFTHOVER)
                                     : arrow(PartFirstButton, ABS_UPNORMAL, ABS_UPHOVER)},
        {m_rcSecondButton, horizontal ? arrow(PartSecondButton, ABS_RIGHTNORMAL, ABS_RIGHTHOVER)
                                      : arrow(PartSecondButton, ABS_DOWNNORMAL, ABS_DOWNHOVER)},
        {m_rcPageAfter, track(PartPageAfter, horizontal ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT)},
        {m_rcPageBefore, track(PartPageBefore, horizontal ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT)},
    };
    for (const auto& part : parts) {
        if (Visible(dc, part.rect))
            uxTheme.DrawThemeBackground(dc, part.themed.nPart, part.themed.nState, &part.rect, nullptr);
    }
    // A disabled bar shows its track without a thumb. The gripper is drawn second because it lies
    // on the thumb.
    if (enabled && Visible(dc, m_rcThumb)) {
        const bool hot = m_nHotPart == PartThumb;
        const int state = hot && pressed ? SCRBS_PRESSED : hot ? SCRBS_HOT : SCRBS_NORMAL;
        uxTheme.DrawThemeBackground(dc, horizontal ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, state, &m_rcThumb, nullptr);
        uxTheme.DrawThemeBackground(dc, horizontal ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, 0, &m_rcThumb, nullptr);
    }
    uxTheme.CloseCurrentTheme(false);
    return true;
}

void CVzPaintManager::PAINTSCROLLBARDATA::PaintClassicParts(HDC dc, CVzPaintManager& theme) const
{
    const bool horizontal = IsHorizontal(), enabled = IsEnabled(), pressed = (m_nFlags & kPressed) != 0;
    const UINT base = enabled ? 0 : DFCS_INACTIVE;
    const auto pushed = [&](int part) { return enabled && pressed && m_nHotPart == part ? DFCS_PUSHED | DFCS_FLAT : 0u; };
    // DrawFrameControl takes a non-const rectangle, so this const method hands it a copy.
    RECT rect = m_rcFirstButton;
    if (Visible(dc, rect))
        ::DrawFrameControl(dc, &rect, DFC_SCROLL,
                           (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | base | pushed(PartFirstButton));
    rect = m_rcSecondButton;
    if (Visible(dc, rect))
        ::DrawFrameControl(dc, &rect, DFC_SCROLL,
                           (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | base | pushed(PartSecondButton));
    // A disabled bar ends with its inactive arrows: no thumb and no pressed page.
    if (!enabled)
        return;
    // A page area that is not pressed needs no painting here, as it shows the fill Paint laid over
    // the whole bar.
    const HBRUSH pressedPage = HBRUSH(theme.brushDarkShadowSys.GetSafeHandle());
    for (const int part : {PartPageBefore, PartPageAfter}) {
        rect = GetPartRect(part);
        if (Visible(dc, rect) && pressed && m_nHotPart == part)
            ::FillRect(dc, &rect, pressedPage);
    }
    rect = m_rcThumb;
    if (Visible(dc, rect))
        ::DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
}
