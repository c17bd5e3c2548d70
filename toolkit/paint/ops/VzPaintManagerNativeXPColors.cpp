// The native theme's colours: the menu background and the task-pane colours of the visual-style scheme.
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzRgbHex.h"

#include <algorithm>
#include <iterator>

namespace {

// Task-pane ids 1021 to 1030 by scheme.
constexpr int kTaskPaneIdCount = 10;
// The position in each table is the id: entry i is installed as 1021 + i, so 0x215DC6 at index 2
// becomes id 1023. Reordering a row would move colours to other ids.
constexpr DWORD kBlue[kTaskPaneIdCount] = {0x7BA2E7, 0x6375D6, 0x215DC6, 0x428EFF, 0xFFFFFF,
                                           0x428EFF, 0xFFFFFF, 0x0049B5, 0xC6D3F7, 0x295DCE};
constexpr DWORD kOlive[kTaskPaneIdCount] = {0xCCD9AD, 0xA5BD84, 0x56662D, 0x72921D, 0xFFFFFF,
                                            0xE0E7B8, 0xFFFCEC, 0x778C40, 0xE0E7B8, 0x96A867};
constexpr DWORD kSilver[kTaskPaneIdCount] = {0xC4C8D4, 0xB1B3C8, 0x3F3D3D, 0x7E7C7C, 0xFFFFFF,
                                             0xE6E6E6, 0xFFFFFF, 0x777792, 0xD6D7E0, 0xB4B6C7};

} // namespace

// Both conditions must hold; a themed application at style level 0 still counts as unthemed here.
bool CVzPaintManagerNativeXP::IsThemedColorScheme() const
{
    return g_PaintManagerHolder.m_uxTheme.IsAppThemed() && QueryVisualStyleLevel() != 0;
}

COLORREF CVzPaintManagerNativeXP::GetMenuBackgroundColor(CObject* pSource, LPARAM lParam) const
{
    // With themed controls the system's menu colour is returned directly, past the colour map and
    // the source.
    if (g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false))
        return ::GetSysColor(COLOR_MENU);
    return CVzPaintManager::GetMenuBackgroundColor(pSource, lParam);
}

void CVzPaintManagerNativeXP::InitColorMap()
{
    // The base map comes first, as the task-pane ids are then set on top of it.
    CVzPaintManager::InitColorMap();
    if (stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits && IsThemedColorScheme()) {
        COLORREF colors[kTaskPaneIdCount];
        const int level = QueryVisualStyleLevel();
        // Levels 1 and 4 to 6 share the blue table. Another level, such as 7, gives null and takes
        // the blended colours below; level 0 was ruled out by the scheme test.
        const DWORD* fixed = level == 2                                 ? kOlive
                             : level == 3                               ? kSilver
                             : level == 1 || (level >= 4 && level <= 6) ? kBlue
                                                                        : nullptr;
        if (fixed) {
            for (int i = 0; i < kTaskPaneIdCount; ++i)
                colors[i] = RgbHex(fixed[i]);
        } else {
            auto entry = [this](int index) { return ColorByIndex(index); };
            auto blend = [&entry](int a, int b, int weight) {
                return BlendRgbByAlpha(entry(a), entry(b), weight);
            };
            // Same id order as the fixed tables: the fifth value, the plain highlight text colour,
            // goes to 1025.
            const COLORREF values[kTaskPaneIdCount] = {
                blend(COLOR_INACTIVECAPTION, COLOR_WINDOW, 128),
                blend(COLOR_ACTIVECAPTION, COLOR_WINDOW, 192),
                blend(COLOR_HIGHLIGHT, COLOR_WINDOWTEXT, 192),
                blend(COLOR_HIGHLIGHT, COLOR_WINDOWTEXT, 240),
                entry(COLOR_HIGHLIGHTTEXT),
                blend(COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT, 128),
                entry(COLOR_WINDOW),
                entry(COLOR_ACTIVECAPTION),
                blend(COLOR_INACTIVECAPTION, COLOR_WINDOW, 92),
                blend(COLOR_ACTIVECAPTION, COLOR_WINDOW, 92),
            };
            std::copy(std::begin(values), std::end(values), colors);
        }
        for (int i = 0; i < kTaskPaneIdCount; ++i)
            colorIdMap.SetAt(1021 + i, InstallColor(colors[i]));
    }
    // Runs on palette and unthemed screens too, and last, so the cached colour matches the
    // finished map.
    m_clrCachedText = ColorByIndex(COLOR_BTNTEXT);
}
