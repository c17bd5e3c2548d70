// How the Office 2007 and 2010 skinned looks fade state changes: standard controls and galleries
// always, ribbon buttons by kind; the later ribbon looks leave the ribbon bar's own buttons still.
//
// The choice, in order: high contrast or an old system; standard controls; buttons of the ribbon bar
// itself; the ribbon page's buttons by kind.
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"
#include "toolkit/pickers/partedit/VzDurationWnd.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

namespace {

using Sets = CVzAnimationParameters;

// Whether the button belongs to the ribbon bar's own rows (file button, quick-access and tab rows, or
// a child of another button) rather than to a page body.
bool IsRibbonBarButton(const CVzBarButton& button)
{
    if (button.GetParentButton() || button.IsKindOf(RUNTIME_CLASS(CVzRibbonButtonFile)))
        return true;
    const CVzRibbonBar* pBar = DYNAMIC_DOWNCAST(CVzRibbonBar, button.GetBar());
    return pBar && pBar->FindButtonIndex(&button) >= 0;
}

// The later ribbon looks animate none of the ribbon bar's own buttons.
bool StillsRibbonBarButtons(const CVzPaintManager& theme)
{
    return theme.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_LunaBlue)) ||
           theme.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Silver)) ||
           theme.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R3_Obsidian)) ||
           theme.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl));
}

// The set for a button on a ribbon page (kind 0: the change that ends a hover).
int RibbonPageButtonSet(const CVzPaintManager& theme, int nKind, const CVzBarButton& button)
{
    const CVzBarButton* pParent = button.GetParentButton();
    if (button.IsKindOf(RUNTIME_CLASS(CVzRibbonButtonDialogLauncher)) && (nKind == 0 || nKind == 1))
        return Sets::kNoAnimation;
    const bool bGroup = button.IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup));
    // Office 2010's group buttons are flat: they do not fade.
    if (!pParent && !bGroup && theme.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl)))
        return Sets::kNoAnimation;
    if (bGroup)
        return pParent ? Sets::kNoAnimation : Sets::kFiveSteps;
    if (button.IsKindOf(RUNTIME_CLASS(CVzRibbonButtonTabPage)))
        return nKind != 0 ? Sets::kSevenSteps : Sets::kNoAnimation;
    if ((pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonToolGroup))) ||
        button.IsKindOf(RUNTIME_CLASS(CVzRibbonButtonFile)) ||
        button.IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)))
        return Sets::kFiveSteps;
    return nKind != 0 ? Sets::kFiveSteps : Sets::kNoAnimation;
}

int AnimationSet(const CVzPaintManager& theme, int nKind, CObject* pObject)
{
    if (theme.IsHighContrast() ||
        !(g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater))
        return Sets::kNoAnimation;
    if (!pObject)
        return Sets::kNoAnimation;
    if (pObject->IsKindOf(RUNTIME_CLASS(CVzButton)) || pObject->IsKindOf(RUNTIME_CLASS(CVzScrollBar)))
        return Sets::kSevenSteps;
    if (pObject->IsKindOf(RUNTIME_CLASS(CVzDatePickerWnd)) || pObject->IsKindOf(RUNTIME_CLASS(CVzDurationWnd)) ||
        pObject->IsKindOf(RUNTIME_CLASS(CVzSpinWnd)))
        return Sets::kSixSteps;
    if (pObject->IsKindOf(RUNTIME_CLASS(CVzRibbonGalleryWnd)))
        return Sets::kFiveSteps;
    const CVzBarButton* pButton = DYNAMIC_DOWNCAST(CVzBarButton, pObject);
    if (!pButton)
        return Sets::kNoAnimation;
    if (IsRibbonBarButton(*pButton) && StillsRibbonBarButtons(theme))
        return Sets::kNoAnimation;
    if (!DYNAMIC_DOWNCAST(CVzRibbonPage, pButton->GetBar()))
        return Sets::kNoAnimation;
    return RibbonPageButtonSet(theme, nKind, *pButton);
}

} // namespace

CVzAnimationParameters* CVzPaintManagerOffice2007_Impl::GetAnimationParameters(int nKind, CObject* pObject,
                                                                                 CVzAnimationClient* pClient,
                                                                                 LPARAM lParam)
{
    return CVzAnimationParameters::GetStandardSet(AnimationSet(*this, nKind, pObject));
}
