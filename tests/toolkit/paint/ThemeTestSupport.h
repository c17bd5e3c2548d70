// Shared pieces of the theme tests: a theme built as the holder installs one, a theme in high contrast,
// a theme whose colour scheme the test chooses, and the holder's DPI and OS flags set for one test.
#pragma once

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <memory>

namespace theme_test {

// What the holder runs on install, without replacing the holder's current theme.
template <class Theme> void Install(Theme& theme)
{
    theme.InitFontsAndSystemColors();
    theme.InitColorMap();
    theme.InitDerivedColorsAndBrushes();
}

template <class Theme> std::unique_ptr<Theme> MakeInstalled()
{
    auto theme = std::make_unique<Theme>();
    Install(*theme);
    return theme;
}

// A theme that believes the desktop is in high contrast.
template <class Base> class HighContrastTheme : public Base
{
public:
    bool IsHighContrast() const override { return true; }
};

// A theme that sees the visual-style level and themed state the test gives it.
template <class Base> class LevelTheme : public Base
{
public:
    LevelTheme(int nLevel, bool bThemed) : m_nLevel(nLevel), m_bThemed(bThemed) {}
    int QueryVisualStyleLevel() const override { return m_nLevel; }
    bool IsThemedColorScheme() const override { return m_bThemed; }

private:
    int m_nLevel;
    bool m_bThemed;
};

// The same for the Office 2003 branch, with accent colours given by the test instead of the task band's
// (which a test desktop does not have); without them the theme's own answer stands.
template <class Base> class SchemeTheme : public LevelTheme<Base>
{
public:
    SchemeTheme(int nLevel, bool bThemed, COLORREF clrAccent = COLORREF(-1),
                COLORREF clrSecond = COLORREF(-1))
        : LevelTheme<Base>(nLevel, bThemed), m_clrAccent(clrAccent), m_clrSecond(clrSecond)
    {
    }
    bool GetThemeAccentColors(COLORREF* pFirst, COLORREF* pSecond) const override
    {
        if (m_clrAccent == COLORREF(-1) || !this->IsThemedColorScheme())
            return Base::GetThemeAccentColors(pFirst, pSecond);
        if (pFirst)
            *pFirst = m_clrAccent;
        if (pSecond)
            *pSecond = m_clrSecond;
        return true;
    }

private:
    COLORREF m_clrAccent, m_clrSecond;
};

inline COLORREF Hls(COLORREF color, double hue, double lightness, double saturation)
{
    return AdjustRgbByHls(color, hue, lightness, saturation);
}

constexpr COLORREF Hex(DWORD rrggbb)
{
    return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

// The holder's DPI for one test; the detected values and scaling flags come back afterwards.
class DpiOverride
{
public:
    DpiOverride(int x, int y)
        : m_x(g_PaintManagerHolder.m_nDpiX), m_y(g_PaintManagerHolder.m_nDpiY),
          m_average(g_PaintManagerHolder.m_nDpiAverage), m_flags(g_PaintManagerHolder.m_nScalingFlags)
    {
        g_PaintManagerHolder.m_nDpiX = x;
        g_PaintManagerHolder.m_nDpiY = y;
        g_PaintManagerHolder.m_nDpiAverage = (x + y) / 2;
    }
    ~DpiOverride()
    {
        g_PaintManagerHolder.m_nDpiX = m_x;
        g_PaintManagerHolder.m_nDpiY = m_y;
        g_PaintManagerHolder.m_nDpiAverage = m_average;
        g_PaintManagerHolder.m_nScalingFlags = m_flags;
    }

private:
    int m_x, m_y, m_average;
    BYTE m_flags;
};

// The holder's second OS flag byte for one test.
class OsFlagsOverride
{
public:
    explicit OsFlagsOverride(BYTE flagsB) : m_flagsB(g_PaintManagerHolder.m_nOsFlagsB)
    {
        g_PaintManagerHolder.m_nOsFlagsB = flagsB;
    }
    ~OsFlagsOverride() { g_PaintManagerHolder.m_nOsFlagsB = m_flagsB; }

private:
    BYTE m_flagsB;
};

// The screen depth every theme sees for one test; the screen's own afterwards.
class ScreenDepthOverride
{
public:
    explicit ScreenDepthOverride(int nBits) { CVzPaintManager::stat_SetScreenBitsPerPixelOverride(nBits); }
    ~ScreenDepthOverride() { CVzPaintManager::stat_SetScreenBitsPerPixelOverride(0); }
    ScreenDepthOverride(const ScreenDepthOverride&) = delete;
    ScreenDepthOverride& operator=(const ScreenDepthOverride&) = delete;
};

} // namespace theme_test
