#include "toolkit/grid/cells/model/VzEditorButtonKey.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"

bool VzPressButtonOnF4(CVzGridCell& cell, const GridCellPlace& place, const MSG& msg, int nKind,
                       const std::function<void()>& endEditor)
{
    const DWORD dwStyle = cell.GetStyle();
    const DWORD dwButton = nKind == kVzCellButtonDropDown ? kVzCellStyleDropDown : kVzCellStyleEllipsis;
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F4 || (dwStyle & kVzCellStyleReadOnly) ||
        !(dwStyle & dwButton))
        return false;
    GridCellButtonInfo info;
    if (!cell.QueryButtonInfo(nKind, place, info) || !info.bEnabled)
        return false;
    // The place is the editor's own, and ending the edit deletes the editor: the press works on a copy.
    const GridCellPlace placeAtPress = place;
    endEditor();
    cell.OnButtonPressed(placeAtPress, nKind, placeAtPress.rcCell);
    return true;
}
