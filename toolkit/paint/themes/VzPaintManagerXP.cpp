// The XP theme's construction, identity and general queries; its colour map is in
// ops/VzPaintManagerXPColors.cpp.
#include "toolkit/paint/themes/VzPaintManagerXP.h"

// Gives buttons and toolbar parts their flat look: the constructor picks the expand-button glyphs
// and turns on one style flag, and small overrides answer fixed metrics. Two helpers write the
// same six push-button gradient ids, one clearing them and the other filling them from a run of
// ids, so the last to run decides.
IMPLEMENT_SERIAL(CVzPaintManagerXP, CVzPaintManager, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameXP = 29751;
// Style flags bit 3: the flat report-header and page-container look.
constexpr BYTE kStyleFlagFlat = 0x08;

} // namespace

CVzPaintManagerXP::CVzPaintManagerXP()
    : m_pGlyphExpandArrow(&glyphArrowDownSmall), m_pGlyphExpandChevron(&glyphChevronRight),
      m_pGlyphExpandArrowVertical(&glyphArrowDownSmallTurned90),
      m_pGlyphExpandChevronVertical(&glyphChevronRightTurned90)
{
    // OR keeps the flags the base constructor has set.
    m_nStyleFlags |= kStyleFlagFlat;
}

UINT CVzPaintManagerXP::GetThemeNameStringId() const
{
    return kThemeNameXP;
}

int CVzPaintManagerXP::GetSeparatorItemHeight() const
{
    return 1;
}

CSize CVzPaintManagerXP::GetPushedContentOffset() const
{
    return CSize(0, 0);
}

void CVzPaintManagerXP::ResetPushButtonGradientIds()
{
    m_nIdPushButtonHoverStart = m_nIdPushButtonHoverEnd = kNoColorId;
    m_nIdPushButtonPushedStart = m_nIdPushButtonPushedEnd = kNoColorId;
    m_nIdPushButtonHoverPushedStart = m_nIdPushButtonHoverPushedEnd = kNoColorId;
}

// Needs six consecutive colour ids in this order: 100 gives hovered 100-101, pushed 102-103,
// hovered and pushed 104-105.
void CVzPaintManagerXP::SetPushButtonGradientIds(int nFirstId)
{
    m_nIdPushButtonHoverStart = nFirstId;
    m_nIdPushButtonHoverEnd = nFirstId + 1;
    m_nIdPushButtonPushedStart = nFirstId + 2;
    m_nIdPushButtonPushedEnd = nFirstId + 3;
    m_nIdPushButtonHoverPushedStart = nFirstId + 4;
    m_nIdPushButtonHoverPushedEnd = nFirstId + 5;
}
