// The native theme's construction, identity and general queries; its colour map is in
// ops/VzPaintManagerNativeXPColors.cpp.
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"

IMPLEMENT_SERIAL(CVzPaintManagerNativeXP, CVzPaintManager, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameNativeXP = 29756;
// Bits 1, 2 and 3 of both flag sets: visual-style window backgrounds, report headers and page containers.
constexpr BYTE kVisualStyleFlags = 0x0E;

} // namespace

CVzPaintManagerNativeXP::CVzPaintManagerNativeXP()
{
    m_nBackgroundFlags |= kVisualStyleFlags;
    m_nStyleFlags |= kVisualStyleFlags;
    m_nShortcutBarFlags |= kShortcutBarPushScrollButtons | kShortcutBarParentBackground | kShortcutBarPushItems;
}

UINT CVzPaintManagerNativeXP::GetThemeNameStringId() const
{
    return kThemeNameNativeXP;
}

CSize CVzPaintManagerNativeXP::GetPushedContentOffset() const
{
    // Visual-style buttons do not move their content when pressed; classic ones do.
    if (g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false))
        return CSize(0, 0);
    return CVzPaintManager::GetPushedContentOffset();
}

bool CVzPaintManagerNativeXP::QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const
{
    // Visual-style parts are partly transparent, so every window continues its parent's background; the
    // per-object query is still asked, for a derived theme that watches it.
    IsTransparentBackgroundFor(pSource, lParam);
    return true;
}

CVzAnimationParameters* CVzPaintManagerNativeXP::GetAnimationParameters(int nKind, CObject* pObject,
                                                                          CVzAnimationClient* pClient,
                                                                          LPARAM lParam)
{
    // Only buttons and spin controls fade between their visual-style states, and only while the desktop
    // composes; every other state change is immediate.
    const bool bAnimates =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsWin2000OrLater) != 0 &&
        pObject != nullptr && g_PaintManagerHolder.m_dwm.IsCompositionEnabled() &&
        (pObject->IsKindOf(RUNTIME_CLASS(CVzButton)) || pObject->IsKindOf(RUNTIME_CLASS(CVzSpinWnd)));
    return CVzAnimationParameters::GetStandardSet(bAnimates ? CVzAnimationParameters::kSevenSteps
                                                            : CVzAnimationParameters::kNoAnimation);
}
