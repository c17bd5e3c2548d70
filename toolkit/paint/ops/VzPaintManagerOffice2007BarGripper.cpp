// The skinned looks' control-bar captions: the floating caption colour, the active caption's gradient and
// the bar gradient behind an inactive one, titles in the theme's caption text colours, for bars, auto-hide
// sliders and floating frames. Grips and anything else take the Office look.
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

constexpr int kIdActiveCaptionFirst = 3025, kIdActiveCaptionSecond = 3026;
constexpr int kCaptionGradientSteps = 256;

} // namespace

// Captions of bars, auto-hide sliders and floating frames (through the bar they carry) take the skinned
// look; grips and anything else the Office look.
void CVzPaintManagerOffice2007_Impl::PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintBarGripper(dc, data);
        return;
    }
    CObject* pSource = data.m_pSource;
    const bool bKnownSource = pSource && (pSource->IsKindOf(RUNTIME_CLASS(CVzControlBar)) ||
                                          pSource->IsKindOf(RUNTIME_CLASS(CVzDynAutoHideSlider)) ||
                                          pSource->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)));
    if (!bKnownSource || !(data.m_bResizableBar || data.m_bFloating) ||
        stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits) {
        CVzPaintManagerOffice2003::PaintBarGripper(dc, data);
        return;
    }
    auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, pSource);
    if (auto* pFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pSource)) {
        pBar = pFrame->GetFloatingVzBar();
        if (!pBar) {
            CVzPaintManagerOffice2003::PaintBarGripper(dc, data);
            return;
        }
    }
    // A tool-bar-like bar, and a nested container (whose bars have captions of their own), show a floating
    // caption; a tabbed container's caption is its selected bar's.
    const bool bNestedContainer = pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzDynControlBar)) &&
                                  !pBar->IsKindOf(RUNTIME_CLASS(CVzDynTabControlBar));
    if (pBar && (pBar->IsFixedMode() || bNestedContainer)) {
        data.m_bActive = 0;
        data.m_bResizableBar = 0;
        data.m_bFloating = 1;
    }
    if (pBar)
        pSource = pBar;
    const RECT& bar = data.m_rcBar;
    if (data.m_bCustomColors && data.m_clrCustomBackground != COLORREF(-1)) {
        dc.FillSolidRect(&bar, data.m_clrCustomBackground);
    } else if (!data.m_bNoBackground) {
        if (data.m_bFloating && !data.m_bResizableBar && m_clrFloatingCaptionBack != kNoColor) {
            dc.FillSolidRect(&bar, m_clrFloatingCaptionBack);
        } else if (data.m_bActive) {
            stat_PaintGradientRect(dc, bar, ColorByIndex(kIdActiveCaptionFirst, pSource, data.m_lParam),
                                   ColorByIndex(kIdActiveCaptionSecond, pSource, data.m_lParam),
                                   !data.m_bVertical, kCaptionGradientSteps);
        } else {
            PAINTGRADIENTBACKGROUNDDATA gradient;
            gradient.m_pDC = &dc;
            gradient.m_rcArea = bar;
            gradient.m_bVertical = !data.m_bVertical;
            gradient.m_pSource = pSource;
            gradient.m_lParam = data.m_lParam;
            PaintGradientBackground(gradient);
        }
    }
    COLORREF text = data.m_bCustomColors ? data.m_clrCustomText : COLORREF(-1);
    if (text == COLORREF(-1))
        text = !data.m_bResizableBar ? m_clrFloatingCaptionText
               : data.m_bActive      ? m_clrBarCaptionTextActive
                                     : m_clrBarCaptionTextInactive;
    PaintBarCaptionTitle(dc, data, data.m_bVertical ? fontCaptionBoldVertLeft : fontCaptionBold, text);
}
