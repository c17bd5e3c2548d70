#include "toolkit/grid/cells/choices/VzGridCellDropListComboBox.h"

#include "toolkit/grid/data/GridHitInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/grid/cells/text/VzCheckState.h"

IMPLEMENT_SERIAL(CVzGridCellDropListComboBox, CVzGridCellComboBox, VERSIONABLE_SCHEMA | 1)

CVzGridCellDropListComboBox::CVzGridCellDropListComboBox(CVzGridDataProvider* pDataProvider)
    : CVzGridCellComboBox(pDataProvider)
{
    ModifyStyle(kVzStyleNoEditor, 0);
}

bool CVzGridCellDropListComboBox::OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent,
                                          UINT nKeyFlags)
{
    if (IsDisabled())
        return false;
    const HWND hWndGrid = grid.GetSafeHwnd();
    const bool bBase = CVzGridCellComboBox::OnClick(grid, hit, nButton, nEvent, nKeyFlags);
    if (!::IsWindow(hWndGrid))
        return true;
    // A click the base took (a header sort or drag) has had its release: a button press would wait for
    // another one, holding the mouse.
    const DWORD dwParts = GridHitInfo::kPartButton | GridHitInfo::kPartCheck;
    if (bBase || (GetStyle() & kVzCellStyleReadOnly) || nButton != 1 || (nEvent != 1 && nEvent != 2) ||
        (hit.m_dwWhereFlags & dwParts) || (nKeyFlags & (MK_SHIFT | MK_CONTROL)))
        return bBase;
    // The whole cell acts as its drop-down button.
    GridHitInfo hitButton = hit;
    hitButton.m_dwWhereFlags |= GridHitInfo::kPartButton;
    hitButton.m_nCellPartCode = kVzCellButtonDropDown;
    if (hitButton.m_rcCellPart.IsRectEmpty())
        hitButton.m_rcCellPart = hit.m_rcCellInner;
    return grid.TrackCellButton(this, hitButton);
}
