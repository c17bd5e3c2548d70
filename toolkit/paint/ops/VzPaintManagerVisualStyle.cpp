// Which system colour scheme is in force, and whether a theme takes its colours from it.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

namespace {

constexpr int kLevelNone = 0, kLevelThemed = 5, kLevelComposition = 6;

} // namespace

int CVzPaintManager::QueryVisualStyleLevel() const
{
    CVzPaintManagerAutoPtr& holder = g_PaintManagerHolder;
    // Before Vista only the XP schemes exist; their number is the level.
    if (holder.m_nXpColorScheme != 0 || (holder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsVistaOrLater) == 0)
        return holder.m_nXpColorScheme;
    if (holder.m_dwm.IsCompositionEnabled())
        return kLevelComposition;
    return holder.m_uxTheme.IsAppThemed() ? kLevelThemed : kLevelNone;
}

bool CVzPaintManager::IsThemedColorScheme() const
{
    return false;
}

bool CVzPaintManagerXP::IsThemedColorScheme() const
{
    return g_PaintManagerHolder.m_uxTheme.IsAppThemed() && QueryVisualStyleLevel() != kLevelNone;
}
