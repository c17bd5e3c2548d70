// The skinned window frame's metrics: borders from the active frame skin's padding and the caption band
// above the top border. High contrast falls back to the system's frame.
#include "VzPaintManagerAutoPtr.h"
#include "VzPaintManagerOffice2007_Impl.h"

namespace {

bool IsMaximisedTopLevel(CWnd* pWnd)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0 && ::IsZoomed(hWnd);
}

} // namespace

bool CVzPaintManagerOffice2007_Impl::IsNcFrameSupported(CWnd* pWnd, LPARAM lParam)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || IsHighContrast())
        return false;
    return true;
}

int CVzPaintManagerOffice2007_Impl::GetFrameVerticalMetric(bool bActive, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return 0;
    return ScaleForDpi(bActive ? m_nCaptionHeightActive : m_nCaptionHeightInactive, 1);
}

HRGN CVzPaintManagerOffice2007_Impl::CreateNcFrameRegion(const RECT& rcWindow, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast() || IsMaximisedTopLevel(pWnd))
        return nullptr;
    // The skin's caption band counts as part of its top padding, unscaled as the skin holds it.
    RECT padding = m_rcNcFramePaddingActive;
    padding.top += m_nCaptionHeightActive;
    return m_bmpNcFrameActive.CreateSkinFrameRegionWhole(false, rcWindow, padding, 0, 0);
}

void CVzPaintManagerOffice2007_Impl::GetNcFrameBorders(RECT& rcBorders, RECT& rcBordersWithCaption, CWnd* pWnd,
                                                       LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManager::GetNcFrameBorders(rcBorders, rcBordersWithCaption, pWnd, lParam);
        return;
    }
    // Without composition a maximised window's borders lie outside the screen.
    if (IsMaximisedTopLevel(pWnd) && !g_PaintManagerHolder.m_dwm.IsCompositionEnabled())
        rcBorders = {};
    else
        rcBorders = m_rcNcFramePaddingActive;
    rcBordersWithCaption = rcBorders;
    rcBordersWithCaption.top += ScaleForDpi(m_nCaptionHeightActive, 1);
}

bool CVzPaintManagerOffice2007_Impl::IsStatusBarSkinned(CObject* pStatusBar, LPARAM lParam)
{
    return !IsHighContrast();
}
