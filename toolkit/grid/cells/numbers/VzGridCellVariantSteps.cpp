// CVzGridCellVariant: stepping the value with the up-down buttons, and with the wheel and the Up and
// Down keys while the in-place editor runs.
#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"

#include "toolkit/grid/windows/VzGridWnd.h"

bool CVzGridCellVariant::CanStepUp(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepUpHook(this, place, bAnswer))
        return bAnswer;
    return CanIncrease(nullptr);
}

bool CVzGridCellVariant::CanStepDown(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepDownHook(this, place, bAnswer))
        return bAnswer;
    return CanDecrease(nullptr);
}

bool CVzGridCellVariant::StepUp(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepUpHook(this, place))
        return true;
    return Increase(nullptr);
}

bool CVzGridCellVariant::StepDown(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepDownHook(this, place))
        return true;
    return Decrease(nullptr);
}

bool CVzGridCellVariant::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    if ((GetStyle() & kVzCellStyleReadOnly) == 0 && (GetStyle() & kVzCellStyleUpDown) != 0) {
        if (msg.message == WM_MOUSEWHEEL && GET_WHEEL_DELTA_WPARAM(msg.wParam) != 0) {
            StepFromEditor(place, hWndEditor, GET_WHEEL_DELTA_WPARAM(msg.wParam) > 0, false);
            return true;
        }
        const bool bArrowsLeave =
            place.pGrid && (place.pGrid->GetGridStyle() & CVzGridWnd::kEditorLeavesUpDown) != 0;
        if (msg.message == WM_KEYDOWN && (msg.wParam == VK_UP || msg.wParam == VK_DOWN) && !bArrowsLeave) {
            StepFromEditor(place, hWndEditor, msg.wParam == VK_UP, true);
            return true;
        }
    }
    return CVzGridCellEx::OnEditorMessage(place, msg, hWndEditor);
}

void CVzGridCellVariant::StepFromEditor(const GridCellPlace& place, HWND hWndEditor, bool bUp, bool bSelectAll)
{
    bool bChanged = false;
    CString strEditor;
    if (::IsWindow(hWndEditor)) {
        const int nLength = ::GetWindowTextLength(hWndEditor);
        ::GetWindowText(hWndEditor, strEditor.GetBuffer(nLength + 1), nLength + 1);
        strEditor.ReleaseBuffer();
    }
    CString strCell;
    GetShownText(strCell);
    if (strEditor != strCell) {
        // A changed text that is no value of the cell's type stops the step: stepping the old value
        // would write it over what the user typed. ParseText converts every text but a lone sign, which
        // it lets pass as the start of a number.
        const bool bSignOnly =
            (strEditor == _T("+") || strEditor == _T("-")) && m_value.vt != VT_BSTR && m_value.vt != VT_EMPTY;
        if (strEditor.IsEmpty() || bSignOnly || ParseText(strEditor) != S_OK)
            return;
        SetText(strEditor, false);
        bChanged = true;
    }
    if (bUp ? CanStepUp(place) : CanStepDown(place))
        bChanged = (bUp ? StepUp(place) : StepDown(place)) || bChanged;
    if (bChanged && place.pGrid) {
        place.pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
        if (place.pGrid->GetSafeHwnd())
            place.pGrid->InvalidateRect(place.rcCell, FALSE);
    }
    if (!::IsWindow(hWndEditor))
        return;
    CString strNew;
    GetShownText(strNew);
    ::SetWindowText(hWndEditor, strNew);
    if (bSelectAll)
        ::SendMessage(hWndEditor, EM_SETSEL, 0, -1);
}
