#include "toolkit/grid/cells/text/VzEllipsisCells.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/grid/windows/VzGridWnd.h"

void VzRunEllipsisDialog(CVzGridCell& cell, const GridCellPlace& place, int nKind, const CRect& rcButton,
                         const std::function<bool(CString& strPath)>& runDialog)
{
    CVzGridWnd* pGrid = place.pGrid;
    if (!pGrid || pGrid->OnButtonPressedHook(&cell, place, nKind))
        return;
    if (nKind != kVzCellButtonEllipsis) {
        cell.CVzGridCell::OnButtonPressed(place, nKind, rcButton);
        return;
    }
    CVzGridCell::stat_FocusCellForAction(place);
    // The path lives in a string of its own size: no name list is cut at a fixed length.
    CString strPath;
    cell.GetText(strPath);
    const HWND hWndGrid = pGrid->GetSafeHwnd();
    if (!runDialog(strPath) || !::IsWindow(hWndGrid))
        return;
    cell.SetText(strPath, false);
    pGrid->OnCellValueChanged(&cell, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
}

bool VzPressEllipsisOnF4(CVzGridCell& cell, const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F4 || (cell.GetStyle() & kVzCellStyleReadOnly) ||
        !(cell.GetStyle() & kVzCellStyleEllipsis))
        return false;
    GridCellButtonInfo info;
    if (!cell.QueryButtonInfo(kVzCellButtonEllipsis, place, info) || !info.bEnabled)
        return false;
    // The place is the editor's own, and completing the edit deletes the editor: the press works on
    // a copy.
    const GridCellPlace placeAtPress = place;
    if (auto* pEditor = dynamic_cast<CVzGridInplaceEdit*>(CWnd::FromHandlePermanent(hWndEditor)))
        pEditor->CompleteEdit(true, VK_F4);
    cell.OnButtonPressed(placeAtPress, kVzCellButtonEllipsis, placeAtPress.rcCell);
    return true;
}
