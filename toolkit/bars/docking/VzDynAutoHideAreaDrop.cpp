// The auto-hide strip as an OLE drop target: a drag that rests over a tab slides its bar out, so that
// the drag can go on into the bar's content; the strip itself never accepts a drop.
#include "toolkit/bars/docking/VzDynAutoHideArea.h"

#include "toolkit/bars/customize/VzCustomizeSite.h"

DROPEFFECT CVzDynAutoHideArea::CDynDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    m_pArea->OnOleDragOver(point);
    return DROPEFFECT_NONE;
}

DROPEFFECT CVzDynAutoHideArea::CDynDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    m_pArea->OnOleDragOver(point);
    return DROPEFFECT_NONE;
}

void CVzDynAutoHideArea::OnOleDragOver(CPoint point)
{
    // A command dragged in customize mode is not a reason to slide bars out.
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    if (!m_hWnd || (pSite && (pSite->IsCustomizeMode() || pSite->GetDraggedNode())))
        return;
    const int nIndex = HitTest(point);
    if (nIndex >= 0 && nIndex != GetSelectedIndex())
        SelectItem(nIndex, true, true);
}
