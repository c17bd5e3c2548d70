// The ribbon hand-off of the push-button painters.
#include "toolkit/paint/ops/ribbon/VzRibbonHandOff.h"

#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

bool VzRibbonHandOff::PaintAsRibbonButton(CVzPaintManager& theme, CDC& dc,
                                          CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    const CVzBarButton* pButton = data.m_pSource ? DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource) : nullptr;
    const CVzToolControlBar* pBar = CVzBarButton::stat_GetBarSafe(pButton);
    if (!pButton)
        return false;
    // The document-window buttons keep the push-button look of their theme; Office 2010 frames them
    // through the ribbon itself (PaintPushButtonMdiRight).
    const bool bOnPage = pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzRibbonPage)) &&
                         !pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton));
    if (!pButton->IsOnRibbonPage() && !bOnPage)
        return false;
    theme.PaintRibbonButton(dc, data);
    return true;
}
