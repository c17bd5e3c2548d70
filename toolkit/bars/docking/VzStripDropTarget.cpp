// The customize-mode test shared by the docking strips' drop targets.
#include "toolkit/bars/docking/VzStripDropTarget.h"

#include "toolkit/bars/customize/VzCustomizeSite.h"

bool VzIsCustomizeDragOver(HWND hWnd)
{
    const CVzCustomizeSite* pSite = hWnd ? CVzCustomizeSite::stat_FindForWindow(hWnd) : nullptr;
    return pSite && (pSite->IsCustomizeMode() || pSite->GetDraggedNode());
}
