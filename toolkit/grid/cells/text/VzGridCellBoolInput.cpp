// CVzGridCellBool sections: stepping, the read-only editor and its keys, the drop-down list of the
// two texts. Each asks the grid's hook first where the grid has one.
#include "toolkit/grid/cells/text/VzGridCellBool.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

namespace {

void CompleteBoolEditor(HWND hWndEditor, UINT nKey)
{
    // Only a window with a permanent CWnd of the grid's editor class is completed; for other
    // handles the lookup or the cast gives null and nothing happens.
    if (auto* pEditor = dynamic_cast<CVzGridInplaceEdit*>(CWnd::FromHandlePermanent(hWndEditor)))
        pEditor->EndEdit(true, nKey);
}

} // namespace

// ---- Stepping ----

bool CVzGridCellBool::CanStepUp(const GridCellPlace& place)
{
    bool bAnswer = false;
    // A hook that returns true has decided the matter, and its bAnswer counts even when it is
    // false.
    if (place.pGrid && place.pGrid->CanStepUpHook(this, place, bAnswer))
        return bAnswer;
    return !IsDisabled() && !IsValueHidden() && !IsEmpty();
}

bool CVzGridCellBool::CanStepDown(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepDownHook(this, place, bAnswer))
        return bAnswer;
    return !IsDisabled() && !IsValueHidden() && !IsEmpty();
}

// With two values, up and down are the same move. The conditions of CanStepUp are not tested again
// here: a step on a cell emptied by Empty, which holds false, stores true and ends the empty
// state.
bool CVzGridCellBool::StepUp(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepUpHook(this, place))
        return true;
    SetValue(!GetValue());
    return true;
}

bool CVzGridCellBool::StepDown(const GridCellPlace& place)
{
    // A hook that returns true has taken over the step, so the value is not negated a second time.
    if (place.pGrid && place.pGrid->StepDownHook(this, place))
        return true;
    SetValue(!GetValue());
    return true;
}

// ---- The editor ----

HWND CVzGridCellBool::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                          int nPrevColumn, int nPrevRow)
{
    const DWORD dwStyle = GetStyle();
    // The constructor turns the drop-down button on, so this case arises only once that style has
    // been cleared.
    if ((dwStyle & kVzCheckKindBox) && !(dwStyle & kVzStyleDropDownButton) && m_strTrue.IsEmpty() &&
        m_strFalse.IsEmpty())
        return nullptr;
    return CVzGridCellEx::CreateInplaceEditor(place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
}

void CVzGridCellBool::QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly,
                                         bool& bPassword, COLORREF& clrBack, COLORREF& clrText)
{
    // The base class goes first so that its colours stay while its answers for the two flags are
    // overruled below.
    CVzGridCellEx::QueryEditorOptions(place, hWndEditor, bReadOnly, bPassword, clrBack, clrText);
    bReadOnly = true;
    bPassword = false;
}

bool CVzGridCellBool::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    // In a read-only cell none of the keys and mouse actions below may change the value, so the
    // base class gets every message.
    if (GetStyle() & kVzCellStyleReadOnly)
        return CVzGridCellEx::OnEditorMessage(place, msg, hWndEditor);
    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam) {
        case VK_RETURN:
        case VK_ESCAPE:
            // The editor shows the value's text: completing with Escape changes nothing either.
            CompleteBoolEditor(hWndEditor, UINT(msg.wParam));
            return true;
        case VK_UP:
        case VK_DOWN: {
            // The keys name a value instead of stepping: Up on a cell that is already true changes
            // nothing, however often it is pressed.
            const bool bValue = msg.wParam == VK_UP;
            if (bValue != GetValue()) {
                SetValue(bValue);
                ::SetWindowText(hWndEditor, GetValueText(bValue));
                ::SendMessage(hWndEditor, EM_SETSEL, 0, -1);
            }
            return true;
        }
        case VK_F4: {
            GridCellButtonInfo info;
            // Without an enabled drop-down button the key is not used here and goes on to the base
            // class.
            if (!(GetStyle() & kVzStyleDropDownButton) ||
                !QueryButtonInfo(kVzCellButtonDropDown, place, info) || !info.bEnabled)
                break;
            // Completing the edit deletes the editor, whose place this is: the press works on a copy.
            const GridCellPlace placeAtPress = place;
            CompleteBoolEditor(hWndEditor, VK_F4);
            OnButtonPressed(placeAtPress, kVzCellButtonDropDown, placeAtPress.rcCell);
            return true;
        }
        default:
            break;
        }
    } else if (msg.message == WM_LBUTTONDBLCLK || msg.message == WM_MOUSEWHEEL) {
        // The wheel's direction and distance are not read: each wheel message negates the value
        // once, so two of them bring the old value back.
        SetValue(!GetValue());
        ::SetWindowText(hWndEditor, GetValueText(GetValue()));
        // Setting the text sends messages to the editor, and their handling may destroy it, so the
        // handle is checked before it is used again.
        if (!::IsWindow(hWndEditor))
            return true;
        // A double click ends the edit, with 0 because no key did it. The wheel leaves the editor
        // open, so that path has to tell the grid itself.
        if (msg.message == WM_LBUTTONDBLCLK) {
            CompleteBoolEditor(hWndEditor, 0);
            return true;
        }
        if (CVzGridWnd* pGrid = place.pGrid) {
            pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType, place.nRowType, false);
            CRect rcEditor;
            ::GetWindowRect(hWndEditor, rcEditor);
            // The window rectangle is in screen coordinates, while InvalidateRect expects the
            // grid's client coordinates.
            pGrid->ScreenToClient(rcEditor);
            CRect rcClient;
            pGrid->GetClientRect(rcClient);
            // Repaints a strip as high as the editor across the whole client width. An editor from
            // 40 to 60 in a client area 300 wide gives the strip (0, 40, 300, 60).
            pGrid->InvalidateRect(CRect(rcClient.left, rcEditor.top, rcClient.right, rcEditor.bottom), TRUE);
        }
        return true;
    }
    return CVzGridCellEx::OnEditorMessage(place, msg, hWndEditor);
}

// ---- The drop-down list ----

bool CVzGridCellBool::OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    // A hook that returns true has taken over the list, so the two texts are not added to it.
    if (info.pGrid && info.pGrid->OnListInitHook(this, info, list))
        return true;
    for (const bool bValue : {true, false}) {
        // The index comes from AddString, not from the loop, so data and selection reach the right
        // entry even if the list sorts its texts. Unsorted and with the value false, entry 0 gets
        // data 1, entry 1 gets data 0, and entry 1 is selected. A negative index means the entry
        // was not added.
        const int nIndex = list.AddString(GetValueText(bValue));
        if (nIndex >= 0) {
            list.SetItemData(nIndex, bValue ? 1 : 0);
            if (bValue == GetValue())
                list.SetCurSel(nIndex);
        }
    }
    info.nSelectionAtStart = list.GetCurSel();
    return true;
}

bool CVzGridCellBool::OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListSelEndHook(this, info, list))
        return false;
    info.nOptions |= GridCellEventInfo::kChosen;
    info.nChosen = list.GetCurSel();
    // Without LBS_HASSTRINGS the list keeps no texts to read back, and with no selection GetCurSel
    // gives -1; neither changes the value.
    if (!(list.GetStyle() & LBS_HASSTRINGS) || info.nChosen < 0 || info.nChosen >= list.GetCount())
        return false;
    CString strChosen, strCurrent;
    list.GetText(info.nChosen, strChosen);
    GetText(strCurrent);
    // The comparison is by text. An empty cell reads as "", so choosing a non-empty false text
    // there counts as a change and ends the empty state, although the stored value was false
    // already.
    if (!(GetStyleEx() & kVzCellStyleExApplyEqualChoice) && strChosen == strCurrent)
        return false;
    // The value comes from the entry's data, not its text or position, so entries added by other
    // code need nonzero data for true and 0 for false.
    SetValue(list.GetItemData(info.nChosen) != 0);
    if (info.pGrid)
        info.pGrid->OnCellValueChanged(this, info.nColumn, info.nRow, info.nColumnType, info.nRowType, false);
    return false;
}
