// DPI scaling and the theme's part of the system-change fan-out.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <atomic>

namespace {

constexpr int kScreenBitsUnknown = -1;
// Constant-initialized: static constructors of other files may ask before this file's run.
std::atomic<int> g_nScreenBitsPerPixel{kScreenBitsUnknown};

} // namespace

bool CVzPaintManager::IsDpiScalingEnabled(int nAxis) const
{
    if (nAxis < 0 || nAxis > 2)
        return false;
    return (g_PaintManagerHolder.m_nScalingFlags & (1 << nAxis)) != 0;
}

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
    const int cached = g_nScreenBitsPerPixel.load(std::memory_order_relaxed);
    if (cached != kScreenBitsUnknown)
        return cached;
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen)
        return 0;
    const int bits = ::GetDeviceCaps(hScreen, BITSPIXEL) * ::GetDeviceCaps(hScreen, PLANES);
    ::ReleaseDC(nullptr, hScreen);
    g_nScreenBitsPerPixel.store(bits, std::memory_order_relaxed);
    return bits;
}

void CVzPaintManager::stat_ForgetScreenBitsPerPixel()
{
    g_nScreenBitsPerPixel.store(kScreenBitsUnknown, std::memory_order_relaxed);
}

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
