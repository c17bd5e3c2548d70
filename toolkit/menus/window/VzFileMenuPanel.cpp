/*
 * Finds the panel for a menu directly below a file-style root control menu; with another parent
 * the outputs are zeroed and the answer is false.
 */
#include "toolkit/menus/window/VzFileMenuPanel.h"

#include "toolkit/pickers/VzPopupControlMenuWnd.h"

bool VzFileMenuPanel::Query(const CVzPopupMenuWnd& menu, RECT& rcPanel, SIZE& sizeMin)
{
    rcPanel = {};
    sizeMin = {};
    auto* pRoot = DYNAMIC_DOWNCAST(CVzPopupControlMenuWnd, menu.GetParentMenu());
    if (!pRoot || !pRoot->IsRoot() || !(pRoot->GetTrackFlags() & CVzPopupMenuWnd::TPMX_FILE_MENU))
        return false;
    return pRoot->GetFileMenuPanel(rcPanel, sizeMin);
}
