// The Office look's control-bar grip and frame: a docked tool bar's grip strip continues the bar's rounded
// gradient and carries a line of embossed dots; resizable bars keep XP's caption over the client-area
// gradient when inactive; docked bars get no frame. Studio 2005 fills resizable bars' captions by its
// docking style; Studio 2010 draws its captions from its caption skins and a shorter dot line.
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/bars/VzPaintBarDocking.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

constexpr int kIdDotShade = 3002, kIdDot = 3003;
constexpr int kIdCaptionTrailing = 3000, kIdCaptionLeading = 3001;
constexpr int kCaptionGradientSteps = 256;
// Studio 2005 captions: the active gradient's two ends and the inactive fill; docking style 1 is classic.
constexpr int kIdStudioCaptionFirst = 4002, kIdStudioCaptionSecond = 4001, kIdStudioCaptionInactive = 4000;
constexpr int kClassicDockingStyle = 1, kLastDockingStyle = 3;
// Grip dots: 2 x 2 pixels every 4, their shade 1 pixel down and right, the line kept 5 pixels off each
// end of the client area.
constexpr int kDotSize = 2, kDotPitch = 4, kDotLineInset = 5;
// The Studio 2010 dot line: 4 pixels off each end, 2 more at a vertical line's top, 3 fewer pixels counted
// along a horizontal one.
constexpr int kStudioDotLineInset = 4, kStudioVerticalStartExtra = 2, kStudioHorizontalShortfall = 3;
// An inactive caption's gradient reaches this far below the client area's top.
constexpr int kCaptionGradientOverlap = 4;

// The client area in window coordinates.
RECT ClientInWindow(HWND hWnd)
{
    RECT rcWindow = {}, rcClient = {};
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    return rcClient;
}

} // namespace

// A grip's strip gets the bar gradient except on a docked tool bar with its gradient option (which shows
// its own) and on a bar outside any dock bar, unless that is a tool bar with its floating-gradient option.
// An auto-hide slider's caption always lies over the bar gradient.
void CVzPaintManagerOffice2003::PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data)
{
    CWnd* pWindow =
        data.m_pSource && WindowOfSource(data.m_pSource) ? static_cast<CWnd*>(data.m_pSource) : nullptr;
    auto* pBar = pWindow ? DYNAMIC_DOWNCAST(CVzControlBar, pWindow) : nullptr;
    const bool bSlider = pWindow && pWindow->IsKindOf(RUNTIME_CLASS(CVzDynAutoHideSlider));
    if (IsHighContrast() || data.m_bFloating || (!pBar && !bSlider) ||
        stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits ||
        (pBar && VzPaintBars::IsFloatingInDockBar(*pBar))) {
        CVzPaintManagerXP::PaintBarGripper(dc, data);
        return;
    }
    const RECT client = ClientInWindow(pWindow->m_hWnd);
    if (data.m_bResizableBar || bSlider) {
        data.m_bReserved = !data.m_bActive;
        data.m_bNoBackground = !data.m_bActive;
        if (!data.m_bActive || bSlider) {
            RECT band = data.m_rcBar;
            band.bottom = std::min<LONG>(band.bottom, client.top + kCaptionGradientOverlap);
            const bool bRTL = data.m_bRightToLeft;
            stat_PaintGradientRect(dc, band, ColorByIndex(bRTL ? kIdCaptionLeading : kIdCaptionTrailing),
                                   ColorByIndex(bRTL ? kIdCaptionTrailing : kIdCaptionLeading), false,
                                   kCaptionGradientSteps);
        }
        CVzPaintManagerXP::PaintBarGripper(dc, data);
        return;
    }
    auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, pBar);
    const bool bMenuBar = pToolBar && pToolBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar));
    // A panel's strip shows what the bar painted behind it.
    const bool bPanel = pToolBar && pToolBar->IsKindOf(RUNTIME_CLASS(CVzPanelControlBar));
    const bool bLeftUnpainted = pBar->m_pDockBar ? VzPaintBars::IsDockedToolBarWithGradient(pBar)
                                                 : !(pToolBar && pToolBar->HasFloatingGradient());
    if (!bMenuBar && !bPanel && !bLeftUnpainted)
        PaintGripBackground(dc, data, client);
    PaintGripperDotLine(dc, data, client, GripDotLine{kDotLineInset, 0, 0});
}

void CVzPaintManagerOffice2003::PaintGripBackground(CDC& dc, const PAINTBARCAPTIONDATA& data, const RECT& client)
{
    const RECT strip = data.m_bVertical ? RECT{0, client.top, client.right, client.bottom}
                                        : RECT{client.left, 0, client.right, client.bottom};
    SIZE corner = {};
    GetContentExpandButtonOutset(corner);
    const bool bRounded = corner.cx > 0 && corner.cy > 0;
    const int nSaved = dc.SaveDC();
    CRgn clip;
    if (bRounded && clip.CreateRoundRectRgn(strip.left, strip.top, strip.right, strip.bottom, corner.cx, corner.cy))
        IntersectClipLogical(dc, clip);
    PAINTGRADIENTBACKGROUNDDATA gradient;
    gradient.m_pDC = &dc;
    gradient.m_rcArea = strip;
    gradient.m_bVertical = data.m_bVertical;
    gradient.m_pSource = data.m_pSource;
    gradient.m_lParam = data.m_lParam;
    PaintGradientBackground(gradient);
    dc.RestoreDC(nSaved);
    if (bRounded && m_nIdAccentDark >= 0) {
        const COLORREF line = ColorByIndex(m_nIdAccentDark, data.m_pSource, data.m_lParam);
        if (data.m_bVertical)
            dc.FillSolidRect(strip.left, strip.bottom - 2, strip.right - strip.left, 1, line);
        else
            dc.FillSolidRect(strip.right - 2, strip.top, 1, strip.bottom - strip.top, line);
    }
}

void CVzPaintManagerOffice2003::PaintGripperDotLine(CDC& dc, const PAINTBARCAPTIONDATA& data, const RECT& client,
                                                    const GripDotLine& line)
{
    const RECT& strip = data.m_rcBar;
    const COLORREF shade = ColorByIndex(kIdDotShade, data.m_pSource, data.m_lParam);
    const COLORREF dot = ColorByIndex(kIdDot, data.m_pSource, data.m_lParam);
    // Along the client area's extent, deflated at both ends and moved one pixel back.
    const int first =
        (data.m_bVertical ? client.top + line.nVerticalStartExtra : client.left) + line.nInset - 1;
    const int last = (data.m_bVertical ? client.bottom : client.right) - line.nInset - 1;
    const int length = last - first - (data.m_bVertical ? 0 : line.nHorizontalShortfall);
    const int count = std::max(0, length) / kDotPitch;
    const int across = data.m_bVertical ? strip.left + (strip.right - strip.left - kDotSize) / 2 + 1
                                        : strip.top + (strip.bottom - strip.top - kDotSize) / 2 + 1;
    for (int i = 0, along = last - kDotPitch * count; i < count; ++i, along += kDotPitch) {
        const int x = data.m_bVertical ? across : along, y = data.m_bVertical ? along : across;
        dc.FillSolidRect(x + 1, y + 1, kDotSize, kDotSize, shade);
        dc.FillSolidRect(x, y, kDotSize, kDotSize, dot);
    }
}

void CVzPaintManagerOffice2003::PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data)
{
    if (!IsHighContrast() && !data.m_bFloating && data.m_pSource &&
        data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzControlBar)) &&
        stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits)
        return;
    CVzPaintManagerXP::PaintBarFrame(dc, data);
}

// ---- Studio 2010: caption skins and a shorter dot line ----

void CVzPaintManagerStudio2010::PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerStudio2005::PaintBarGripper(dc, data);
        return;
    }
    if (data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
        return;
    auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, data.m_pSource);
    if (!pBar) {
        CVzPaintManagerStudio2005::PaintBarGripper(dc, data);
        return;
    }
    if (!data.m_bResizableBar && !data.m_bFloating) {
        if (pBar->GetSafeHwnd())
            PaintGripperDotLine(dc, data, ClientInWindow(pBar->m_hWnd),
                                GripDotLine{kStudioDotLineInset, kStudioVerticalStartExtra, kStudioHorizontalShortfall});
        return;
    }
    const bool bActiveLook = data.m_bActive && data.m_bResizableBar;
    const RECT& bar = data.m_rcBar;
    if (data.m_bCustomColors && data.m_clrCustomBackground != COLORREF(-1)) {
        dc.FillSolidRect(&bar, data.m_clrCustomBackground);
    } else if (data.m_bVertical) {
        dc.FillSolidRect(&bar, bActiveLook ? m_clrCaptionActive[2] : m_clrCaptionInactive[2]);
    } else {
        CVzBitmap& skin = bActiveLook ? m_bmpCaptionActive : m_bmpCaptionInactive;
        const RECT padding = {2, skin.GetSize().cy / 2 + 1, 2, 0};
        skin.AlphaBlendNinePartsWhole(dc.m_hDC, bar, padding, CVzBitmap::NinePartsStretch, true, true);
    }
    COLORREF text = data.m_bCustomColors ? data.m_clrCustomText : COLORREF(-1);
    if (text == COLORREF(-1))
        text = bActiveLook ? m_clrCaptionTextActive : m_clrCaptionTextInactive;
    const bool bPlainFont = data.m_bResizableBar && !data.m_bFloating;
    CFont& font = bPlainFont ? (data.m_bVertical ? fontCaptionVertLeft : fontCaption)
                             : (data.m_bVertical ? fontCaptionBoldVertLeft : fontCaptionBold);
    PaintBarCaptionTitle(dc, data, font, text);
}

// ---- Studio 2005: resizable bars' captions by docking style ----

// Only docking styles 1 to 3 have captions here; any other is refused as the dock markers refuse it.
void CVzPaintManagerStudio2005::PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintBarGripper(dc, data);
        return;
    }
    if (m_nDockingStyle < kClassicDockingStyle || m_nDockingStyle > kLastDockingStyle)
        AfxThrowNotSupportedException();
    if (!data.m_bResizableBar) {
        CVzPaintManagerOffice2003::PaintBarGripper(dc, data);
        return;
    }
    if (m_nDockingStyle == kClassicDockingStyle) {
        CVzPaintManager::PaintBarGripper(dc, data);
        return;
    }
    const RECT& bar = data.m_rcBar;
    if (data.m_bCustomColors && data.m_clrCustomBackground != COLORREF(-1))
        dc.FillSolidRect(&bar, data.m_clrCustomBackground);
    else if (stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits)
        dc.FillSolidRect(&bar, ColorByIndex(data.m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    else if (data.m_bActive)
        stat_PaintGradientRect(dc, bar, ColorByIndex(kIdStudioCaptionFirst), ColorByIndex(kIdStudioCaptionSecond),
                               !data.m_bVertical, kCaptionGradientSteps);
    else
        dc.FillSolidRect(&bar, ColorByIndex(kIdStudioCaptionInactive));
    data.m_bReserved = 1;
    data.m_bNoBackground = 1;
    if (IsThemedColorScheme())
        CVzPaintManagerXP::PaintBarGripper(dc, data);
    else
        CVzPaintManager::PaintBarGripper(dc, data);
}
