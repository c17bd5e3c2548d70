// The Office 2003 theme's construction, identity and general queries; its colours are in
// ops/VzPaintManagerOffice2003Colors.cpp.
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

IMPLEMENT_SERIAL(CVzPaintManagerOffice2003, CVzPaintManagerXP, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameOffice2003 = 29752;
// Background flags bits 1 and 3, style flags bits 1, 2 and 3: the gradient window backgrounds and the
// report-header and page-container variants.
constexpr BYTE kBackgroundFlags = 0x0A;
constexpr BYTE kStyleFlags = 0x0E;

} // namespace

CVzPaintManagerOffice2003::CVzPaintManagerOffice2003()
{
    // Clears the hot-icon shadow and gripper bits inherited from the XP theme, then sets the
    // expand-button bit; other bits stay. The cast is needed because the bit operations work in
    // int.
    m_nXpStyleFlags = BYTE((m_nXpStyleFlags & ~(kXpShadowHotIcons | kXpGripperFlag)) | kXpExpandButtonFlag);
    m_nBackgroundFlags |= kBackgroundFlags;
    m_nStyleFlags |= kStyleFlags;
    m_nShortcutBarFlags |= kShortcutBarPushScrollButtons | kShortcutBarPushItems;
    // Only addresses are stored, so these glyph objects must outlive the theme.
    m_pGlyphExpandArrow = &glyphBarArrowDown;
    m_pGlyphExpandChevron = &glyphChevronRightSmall;
    m_pGlyphExpandArrowVertical = &glyphBarArrowDownTurned270;
    m_pGlyphExpandChevronVertical = &glyphChevronRightSmallTurned90;
    m_arrIdMenuIconColumn[0] = 3015, m_arrIdMenuIconColumn[1] = 3016, m_arrIdMenuIconColumn[2] = 3017;
    m_arrIdMenuIconColumnAlternative[0] = 3018, m_arrIdMenuIconColumnAlternative[1] = 3019,
    m_arrIdMenuIconColumnAlternative[2] = 3020;
    // The three gradients reuse the column ids above: 3015 to 3017 spans the normal column, 3016
    // to 3018 crosses into the alternative one, and 3020 to 3019 runs backwards.
    m_nIdMenuGradient1Start = 3015;
    m_nIdMenuGradient1End = 3017;
    m_nIdMenuGradient2Start = 3016;
    m_nIdMenuGradient2End = 3018;
    m_nIdMenuGradient3Start = 3020;
    m_nIdMenuGradient3End = 3019;
}

UINT CVzPaintManagerOffice2003::GetThemeNameStringId() const
{
    return kThemeNameOffice2003;
}

bool CVzPaintManagerOffice2003::QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const
{
    // High contrast is tested first, so the per-object answer then holds whatever the screen
    // depth.
    if (IsHighContrast())
        return IsTransparentBackgroundFor(pSource, lParam);
    // The comparison is strict: a depth equal to kPaletteScreenMaxBits still gives false.
    return stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits;
}
