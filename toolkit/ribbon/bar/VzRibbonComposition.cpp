// The system's side of the ribbon's composition calls: the theme holder's run-time binding, which
// answers "no" where the system has no composition library.
#include "toolkit/ribbon/bar/VzRibbonComposition.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <dwmapi.h>

namespace {

class CSystemComposition : public IVzRibbonComposition
{
public:
    bool IsCompositionEnabled() override { return g_PaintManagerHolder.m_dwm.IsCompositionEnabled() != FALSE; }
    bool DefWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        return g_PaintManagerHolder.m_dwm.DwmDefWindowProc(hWnd, nMessage, wParam, lParam, &lResult) != FALSE;
    }
    bool GetCaptionButtonBounds(HWND hWnd, RECT& rcBounds) override
    {
        return SUCCEEDED(g_PaintManagerHolder.m_dwm.DwmGetWindowAttribute(hWnd, DWMWA_CAPTION_BUTTON_BOUNDS,
                                                                          &rcBounds, sizeof(rcBounds)));
    }
    bool ExtendFrameIntoClientArea(HWND hWnd, const MARGINS& margins) override
    {
        return SUCCEEDED(g_PaintManagerHolder.m_dwm.DwmExtendFrameIntoClientArea(hWnd, &margins));
    }
    bool SetWindowAttribute(HWND hWnd, DWORD dwAttribute, const void* pValue, DWORD cbValue) override
    {
        return SUCCEEDED(g_PaintManagerHolder.m_dwm.DwmSetWindowAttribute(hWnd, dwAttribute, pValue, cbValue));
    }
};

} // namespace

IVzRibbonComposition& IVzRibbonComposition::stat_System()
{
    static CSystemComposition s_system;
    return s_system;
}
