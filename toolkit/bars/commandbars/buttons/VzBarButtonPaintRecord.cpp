/*
 * Copies a button's direction-dependent layout into a push-button paint record and picks the icon
 * to paint, enlarging it into an object that the caller owns.
 */
#include "toolkit/bars/commandbars/buttons/VzBarButtonPaintRecord.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"

void VzFillBarButtonLayout(const CVzBarButton& button, CVzPaintManager::PAINTPUSHBUTTONDATA& data, bool bHorz)
{
    data.m_rcContentMargins = button.GetContentMargins(bHorz);
    data.m_nIconAlignment = button.GetContentArrangement(bHorz);
    data.m_nTextAlignment = button.GetTextAlignment(bHorz);
    data.m_nDerivedTextAlignment = CVzPaintManager::PAINTPUSHBUTTONDATA::DeriveTextAlignment(data.m_nTextAlignment);
    data.m_rcIconMargins = button.GetIconMargins(bHorz);
    data.m_rcTextMargins = button.GetTextMargins(bHorz);
}

CVzCmdIcon* VzBarButtonPaintIcon(const CVzBarButton& button, CVzCmdIcon& scaled)
{
    CVzCmdIcon* pIcon = button.GetIcon();
    if (!pIcon || pIcon->IsEmpty() || !button.IsLargeIcon())
        return pIcon;
    const CSize size = pIcon->GetSize();
    scaled.AssignScaled(*pIcon, SIZE{size.cx * 2, size.cy * 2});
    // The result may point at the caller's `scaled`, so that object has to outlive the paint call
    // that uses the pointer.
    return scaled.IsEmpty() ? pIcon : &scaled;
}
