// DPI scaling and the theme's part of the system-change fan-out.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <atomic>

namespace {

// Constant-initialized: static constructors of other files may ask before this file's run.
std::atomic<int> g_nScreenBitsOverride{0};

} // namespace

// A negative axis would make the shift in the flag test undefined, so the range check must stay
// ahead of it. Each axis has its own bit: flags of 5 scale axes 0 and 2 but not 1.
bool CVzPaintManager::IsDpiScalingEnabled(int nAxis) const
{
    if (nAxis < 0 || nAxis > 2)
        return false;
    return (g_PaintManagerHolder.m_nScalingFlags & (1 << nAxis)) != 0;
}

// MulDiv computes the product in 64 bits and rounds to nearest: at one and a half times
// kDefaultDpi, 5 becomes 8. An axis that is out of range or switched off returns the value
// unchanged.
int CVzPaintManager::ScaleForDpi(int nValue, int nAxis) const
{
    if (!IsDpiScalingEnabled(nAxis))
        return nValue;
    const int dpi = nAxis == 0   ? g_PaintManagerHolder.m_nDpiX
                    : nAxis == 1 ? g_PaintManagerHolder.m_nDpiY
                                 : g_PaintManagerHolder.m_nDpiAverage;
    return ::MulDiv(nValue, dpi, CVzPaintManagerAutoPtr::kDefaultDpi);
}

int CVzPaintManager::stat_GetScreenBitsPerPixel()
{
    // Zero stands for no override, so storing 0 returns to asking the screen.
    if (const int nOverride = g_nScreenBitsOverride.load(std::memory_order_relaxed))
        return nOverride;
    HDC hScreen = ::GetWindowDC(nullptr);
    if (!hScreen)
        return 0;
    const int bits = ::GetDeviceCaps(hScreen, BITSPIXEL);
    ::ReleaseDC(nullptr, hScreen);
    return bits;
}

void CVzPaintManager::stat_SetScreenBitsPerPixelOverride(int nBits)
{
    g_nScreenBitsOverride.store(nBits, std::memory_order_relaxed);
}

// InitColorMap is virtual, so a derived theme's own map is rebuilt here.
void CVzPaintManager::RebuildAfterSystemChange()
{
    OnThemeRefresh(this, 0);
    InitFontsAndSystemColors();
    InitColorMap();
    InitDerivedColorsAndBrushes();
}

void CVzPaintManager::OnSysColorChange()
{
    RebuildAfterSystemChange();
}

// The arguments are not looked at, so every settings notification costs a full rebuild.
void CVzPaintManager::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    RebuildAfterSystemChange();
}

void CVzPaintManager::OnDisplayChange(int nBitsPerPixel, int cx, int cy)
{
    RebuildAfterSystemChange();
}

void CVzPaintManager::OnThemeChanged(WPARAM wParam, LPARAM lParam)
{
    RebuildAfterSystemChange();
}
