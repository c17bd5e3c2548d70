// The visual-styles look's control-bar strips: captions in the system's caption colours (a floating one
// filled only with the bar's own colour) and the rebar's gripper part for a tool bar's grip.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vssym32.h>

void CVzPaintManagerNativeXP::PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintBarGripper(dc, data);
        return;
    }
    if (data.m_bFloating || data.m_bResizableBar) {
        const bool bCustom = data.m_bCustomColors && data.m_clrCustomBackground != COLORREF(-1);
        if (!data.m_bFloating || data.m_bResizableBar || bCustom) {
            CVzPaintManager::PaintBarGripper(dc, data);
            return;
        }
        const COLORREF text = data.m_clrCustomText != COLORREF(-1) ? data.m_clrCustomText
                                                                    : ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        PaintBarCaptionTitle(dc, data, data.m_bVertical ? fontCaptionBoldVertLeft : fontCaptionBold, text);
        return;
    }
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.OpenThemeForWindow(WindowOfSource(data.m_pSource), L"REBAR"))
        return;
    const RECT& bar = data.m_rcBar;
    const int nPart = data.m_bVertical ? RP_GRIPPER : RP_GRIPPERVERT;
    SIZE size = {};
    if (SUCCEEDED(uxTheme.GetThemePartSize(dc.m_hDC, nPart, 0, nullptr, TS_TRUE, &size))) {
        // The part at its own size, centred across the strip and as long as the strip.
        RECT part = bar;
        if (data.m_bVertical) {
            part.left = bar.left + (bar.right - bar.left - size.cx) / 2;
            part.right = part.left + size.cx;
        } else {
            part.top = bar.top + (bar.bottom - bar.top - size.cy) / 2;
            part.bottom = part.top + size.cy;
        }
        uxTheme.DrawThemeBackground(dc.m_hDC, nPart, 0, &part, &bar);
    }
    uxTheme.CloseCurrentTheme(false);
}
