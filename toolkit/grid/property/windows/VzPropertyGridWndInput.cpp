// CVzPropertyGridWnd: focus and expansion kept in step with the other views, keys (Tab, Enter, Space,
// Ctrl+Left/Right, check toggling), Tab inside an editor, the mouse, and the application of edits.
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"

namespace {

// Keys are read as the thread saw them with the message, so posted input and real input agree.
bool IsKeyDown(int nVirtKey)
{
    // The high bit means the key is down; the low bit is the toggle state of keys such as Caps
    // Lock and is masked out.
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// Whether the key is held now, whatever the messages still queued say.
bool IsKeyHeldNow(int nVirtKey)
{
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

// Null gives false, so the result of an item lookup can be passed in directly.
bool IsValue(const CVzPropertyItem* pItem)
{
    return pItem && pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue));
}

using GridWindows = CTypedPtrArray<CPtrArray, CVzPropertyGridWnd*>;

} // namespace

// ---- Focus and expansion ----

CPoint CVzPropertyGridWnd::SetFocusCell(CPoint* pptOld, CPoint ptNew, bool bEnsureColumn, bool bEnsureRow,
                                        bool bSelect, bool bRedraw, bool* pbRefused)
{
    // The focus always stands in the value column.
    if (GetColumnCount() >= kColumnCount)
        ptNew.x = kValueColumn;
    // The base moves the focus first, so GetFocusedItem below already reads the new row.
    const CPoint ptResult =
        CVzGridWnd::SetFocusCell(pptOld, ptNew, bEnsureColumn, bEnsureRow, bSelect, bRedraw, pbRefused);
    // A focus change mirrored in from another window ends here; without the guard the windows
    // would keep passing it back and forth.
    if (m_bFocusSyncGuard)
        return ptResult;
    m_bFocusSyncGuard = true;
    if (m_pCtrl) {
        if (CVzPropertyItem* pItem = GetFocusedItem()) {
            GridWindows arrWindows;
            m_pCtrl->GetGridWindows(arrWindows);
            for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
                CVzPropertyGridWnd* pOther = arrWindows[i];
                // The views share items but not nodes, so the row is looked up again in each
                // window. A window with no row for the item keeps its own focus.
                CVzTreeGridCellNode* pNode = pOther->FindNodeOfItem(pItem);
                if (pOther == this || !pNode || pNode == pOther->GetFocusedNode())
                    continue;
                // The other window's guard goes up before its focus moves, so that a SetFocusCell
                // run by this move does not start a round of its own.
                pOther->m_bFocusSyncGuard = true;
                pOther->SetFocusedNode(pNode, pOther->GetFocusCell().x, false);
                pOther->m_bFocusSyncGuard = false;
            }
        }
        // Runs once for an outer focus change, also when no item is focused, so the tip area does
        // not keep describing the old item.
        m_pCtrl->RedrawTipBar();
    }
    m_bFocusSyncGuard = false;
    return ptResult;
}

// The base changes the node; afterwards the state is stored in the item's flag bit 0, from which
// FillRows restores it when rows are rebuilt, and is carried over to the item's rows in the other
// windows.
bool CVzPropertyGridWnd::ExpandNode(CVzTreeGridCellNode* pNode, int nMode, bool bRedraw)
{
    if (!CVzTreeGridWnd::ExpandNode(pNode, nMode, bRedraw))
        return false;
    CVzPropertyItem* pItem = FindItemOfNode(pNode);
    // FindItemOfNode climbs to an ancestor when the node has no item of its own. Looking back from
    // item to node makes sure that the state recorded is that of the item's own row.
    if (!pItem || FindNodeOfItem(pItem) != pNode)
        return true;
    // Read after the base call, because with kToggle the mode alone does not tell the outcome.
    const bool bExpanded = pNode->IsExpanded();
    if (pItem->GetFlagBit0() != bExpanded)
        pItem->SetFlagBit0(bExpanded);
    if (m_pCtrl) {
        GridWindows arrWindows;
        m_pCtrl->GetGridWindows(arrWindows);
        for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
            CVzPropertyGridWnd* pOther = arrWindows[i];
            // This window yields null here and is passed over below.
            CVzTreeGridCellNode* pOtherNode = pOther == this ? nullptr : pOther->FindNodeOfItem(pItem);
            // The base version is named explicitly, so the other window does not loop over the
            // windows again. A toggle is enough since the states are known to differ: expanded
            // here and collapsed there, one toggle expands it.
            if (pOtherNode && pOtherNode->IsExpanded() != bExpanded)
                pOther->CVzTreeGridWnd::ExpandNode(pOtherNode, CVzTreeGridDataProvider::kToggle, true);
        }
    }
    return true;
}

// ---- Keys ----

void CVzPropertyGridWnd::TabToRow(bool bBack, bool bFromEditor)
{
    CVzTreeGridCellNode* pNode = GetFocusedNode();
    const int nRow = GetNodeRowIndex(pNode);
    // A negative index means there is no focused row to start from, so nothing moves.
    if (nRow < 0)
        return;
    // WM_NEXTDLGCTL goes two levels up, to the window in which this window's parent is one of the
    // controls. A wParam of 1 asks for the previous control and 0 for the next.
    CWnd* pGrandParent = GetParent() ? GetParent()->GetParent() : nullptr;
    // Going back from the first row leaves the grid, whether or not an editor was open.
    if (bBack && nRow == 0) {
        if (pGrandParent)
            pGrandParent->PostMessage(WM_NEXTDLGCTL, 1, 0);
        return;
    }
    // Going forward from the last row leaves the grid only when Tab came from an editor; otherwise
    // the focus stays where it is.
    if (!bBack && nRow + 1 >= GetRowCount()) {
        if (bFromEditor && pGrandParent)
            pGrandParent->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    // From row 3, Shift+Tab goes to row 2 and Tab to row 4. The bounds were checked above, so the
    // target row exists.
    SetFocusCell(nullptr, CPoint(kValueColumn, nRow + (bBack ? -1 : 1)), true, true, true, true);
    // An editor opens at once on a value row. A category just takes the focus, and so does a value
    // reached because the previous row's editor would not open.
    if (IsValue(GetFocusedItem()) && !m_bEditFailed)
        EditCellAt(-1, -1, 0, 0, nullptr);
}

// Returns true when the key is used up here. Tab walks the rows, expanding and editing on the way,
// Ctrl+Left/Right moves the divider, and Enter or Space edits a value or toggles a category; the
// rest goes to the base.
bool CVzPropertyGridWnd::HandleKeyDown(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags)
{
    CVzTreeGridCellNode* pNode = GetFocusedNode();
    CVzPropertyItem* pItem = FindItemOfNode(pNode);
    if (!bDown)
        return CVzTreeGridWnd::OnBaseGridKey(bDown, nChar, nRepeat, nFlags);
    const bool bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT), bAlt = IsKeyDown(VK_MENU);
    switch (nChar) {
    case VK_TAB: {
        // With no focused row the key leaves the switch and reaches the base handling at the end.
        if (!pNode)
            break;
        const bool bBackTab = IsKeyHeldNow(VK_SHIFT);
        // This Tab was posted by OnEditorKey after an editor closed. Its direction was stored
        // then, so the present state of Shift does not count.
        if (m_nPendingEditorTab != kNoEditorTab) {
            const bool bBack = m_nPendingEditorTab == kEditorShiftTab;
            // Cleared before TabToRow, which may open the next editor; a mark left standing would
            // be taken for that editor's Tab.
            m_nPendingEditorTab = kNoEditorTab;
            // Expanding first makes the next row the first child: with the focus on collapsed row
            // 4, row 5 becomes its first part instead of the row after the whole compound.
            if (!bBack && pNode->GetChildCount() > 0 && !pNode->IsExpanded())
                ExpandNode(pNode, CVzTreeGridDataProvider::kExpand, true);
            TabToRow(bBack, true);
            return true;
        }
        if (!GetActiveEditorWindow()) {
            if (!pItem) {
                // A row without an item is handled like Enter: the code after the switch finds no
                // value and toggles the node.
                nChar = VK_RETURN;
                break;
            }
            // Tested before the expansion below, so Shift+Tab on a collapsed first row leaves the
            // grid instead of opening that row.
            if (bBackTab && GetNodeRowIndex(pNode) == 0) {
                TabToRow(true, false);
                return true;
            }
            // A collapsed row uses up one Tab for expanding, in either direction; the next Tab
            // steps on or edits.
            if (pNode->GetChildCount() > 0 && !pNode->IsExpanded()) {
                ExpandNode(pNode, CVzTreeGridDataProvider::kExpand, true);
                return true;
            }
            if (!bBackTab && IsValue(pItem)) {
                // When no editor opens, the flag stays set through the TabToRow call below, which
                // then moves one row without trying to edit there. It is cleared right after, so
                // it covers a single step.
                m_bEditFailed = !EditCellAt(-1, -1, 0, 0, nullptr);
                if (!m_bEditFailed)
                    return true;
            }
        }
        TabToRow(bBackTab, false);
        m_bEditFailed = false;
        return true;
    }
    case VK_LEFT:
    case VK_RIGHT:
        // With Alt or Shift held as well, the arrow goes to the base instead.
        if (bCtrl && !bAlt && !bShift)
            return MoveDivider(nChar == VK_RIGHT);
        break;
    default:
        break;
    }
    // Also reached by a Tab that was turned into VK_RETURN above.
    if (nChar == VK_RETURN || nChar == VK_SPACE) {
        if (IsValue(pItem)) {
            // The focus may stand in either column by now, so the value cell is fetched by its
            // column, not by the focus.
            CVzGridCell* pCell = GetRowCell(pNode, kValueColumn);
            // A check box toggles with the typed character instead (Space always, Enter when it has no
            // editor): the cell's own key handling reports the change, which applies it at once. Enter
            // on a check box with an editor opens the editor.
            if (pCell && (pCell->GetStyle() & kVzCellStyleCheckKindMask) &&
                (nChar == VK_SPACE || (pCell->GetStyle() & kVzCellStyleNoEditor)))
                return true;
            EditCellAt(kValueColumn, GetNodeRowIndex(pNode), 0, 0, nullptr);
            return true;
        }
        // The row is not a value here, so the key opens or closes it and then still passes through
        // the base handling.
        if (pNode)
            ExpandNode(pNode, CVzTreeGridDataProvider::kToggle, true);
    }
    return CVzTreeGridWnd::OnBaseGridKey(bDown, nChar, nRepeat, nFlags);
}

// Tab inside an editor is split in two: the editor is told to commit here, and a Tab posted to the
// grid moves on later in HandleKeyDown. Other messages go to the base hook.
bool CVzPropertyGridWnd::OnEditorKey(CVzGridCell* pCell, const GridCellPlace& place, MSG& msg,
                                             HWND hWndEditor)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB)
        return CVzTreeGridWnd::OnEditorMessageHook(pCell, place, msg, hWndEditor);
    // Read before the commit, while the thread's key state still belongs to this Tab message.
    const bool bShift = IsKeyDown(VK_SHIFT);
    // The editor commits on Enter and closes.
    ::SendMessage(hWndEditor, WM_KEYDOWN, VK_RETURN, 0);
    // The commit runs value-change handling, which may destroy this window; the mark and the
    // posted key would then have no receiver.
    if (!::IsWindow(m_hWnd))
        return true;
    // The next row is chosen once the editing loop has ended.
    m_nPendingEditorTab = bShift ? kEditorShiftTab : kEditorTab;
    // Posted, not sent, so the editing code that called this hook returns before HandleKeyDown
    // opens another editor.
    PostMessage(WM_KEYDOWN, VK_TAB, 0);
    return true;
}

// ---- Mouse ----

// The mouse and focus messages a double click leaves behind; they would reach the editor about to open
// and close it again.
void CVzPropertyGridWnd::DropPendingClickMessages()
{
    // Each pair is the first and last message of an inclusive PeekMessage range; a single message
    // is written as a range of one.
    static constexpr UINT kRanges[][2] = {{WM_MOUSEFIRST, WM_MOUSELAST},  {WM_SETFOCUS, WM_KILLFOCUS},
                                         {WM_MOUSEACTIVATE, WM_MOUSEACTIVATE}, {WM_NCACTIVATE, WM_NCACTIVATE},
                                         {WM_NCHITTEST, WM_NCHITTEST}};
    MSG msg;
    for (const auto& range : kRanges) {
        // The filter by m_hWnd also covers messages for its child windows. The removed messages
        // are thrown away undispatched, hence the empty body.
        while (::PeekMessage(&msg, m_hWnd, range[0], range[1], PM_REMOVE)) {
        }
    }
}

// The base handles the click first. Then two cases are added: button 2 moves the focus to the row
// under the pointer, and a double click on a value's name opens the editor of its value.
bool CVzPropertyGridWnd::HandleMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point)
{
    GridHitInfo hit(point);
    // Taken before the base call, which may expand or scroll rows and so change what lies under
    // the point.
    HitTest(hit, false, false, false);
    const bool bHandled = CVzTreeGridWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point);
    // Handlers run by the base may have destroyed the window; the click then counts as handled and
    // nothing more is touched.
    if (!::IsWindow(m_hWnd))
        return true;
    // A hit outside the inner cells gives null, which switches off both cases below.
    CVzTreeGridCellNode* pHitNode = hit.IsInnerCell() ? GetNodeAtRow(hit.m_nCellRow) : nullptr;
    if (nButton == 2 && nEvent == 1 && pHitNode && pHitNode != GetFocusedNode()) {
        // The window takes the keyboard focus before the cell focus moves, so the keys that follow
        // go to the newly focused row.
        if (::GetFocus() != m_hWnd)
            SetFocus();
        SetFocusCell(nullptr, CPoint(kValueColumn, hit.m_nCellRow), true, true, true, true);
        return true;
    }
    if (nButton == 1 && nEvent == 2 && pHitNode && hit.m_nCellColumn == kNameColumn &&
        IsValue(FindItemOfNode(pHitNode))) {
        // Once more after a pause of a third of the double-click time: the system may still deliver
        // what the second click brings.
        DropPendingClickMessages();
        ::Sleep(::GetDoubleClickTime() / 3);
        DropPendingClickMessages();
        // The name was clicked, but the value column is edited, since that is where a property's
        // editor lives.
        EditCellAt(kValueColumn, hit.m_nCellRow, 0, 0, nullptr);
        return true;
    }
    return bHandled;
}

// Makes the edited row the focused one before the base opens the editor. Editing can be asked for
// on another row, and the tip bar and the other views follow the focus.
bool CVzPropertyGridWnd::BeginInplaceEdit(int nShownColumn, int nShownRow, int nColumn, int nRow,
                                             int nColumnType, int nRowType, const CRect& rcExtra,
                                             const CRect& rcCell, const CRect& rcEditor, bool bRestart,
                                             LPCTSTR pszInitialText, HWND hWndParent)
{
    if (nColumnType == 0 && nRowType == 0 && nRow != GetFocusCell().y) {
        // Starts as false, so the edit goes ahead unless SetFocusCell reports a refusal; a refused
        // focus change cancels the edit.
        bool bRefused = false;
        SetFocusCell(nullptr, CPoint(GetFocusCell().x, nRow), true, true, true, true, &bRefused);
        if (bRefused)
            return false;
    }
    return CVzTreeGridWnd::OnBaseGridBeginEdit(nShownColumn, nShownRow, nColumn, nRow, nColumnType, nRowType,
                                               rcExtra, rcCell, rcEditor, bRestart, pszInitialText,
                                               hWndParent);
}

// ---- Applying edits ----

void CVzPropertyGridWnd::OnCellValueChanged(CVzGridCell* pCell, int nColumn, int nRow, int nColumnType,
                                            int nRowType, bool bAfterEdit)
{
    CVzTreeGridWnd::OnCellValueChanged(pCell, nColumn, nRow, nColumnType, nRowType, bAfterEdit);
    // Non-zero types mark cells outside the data area, which belong to no property.
    if (nColumnType == 0 && nRowType == 0)
        ApplyEditedValue(pCell, nColumn, nRow);
}

// Brings the item's row in each window to the content of pCell. That cell may itself be one of the
// rows: then the copy is skipped, but its text is still hidden or shown and its row repainted.
void CVzPropertyGridWnd::AssignRowCellEverywhere(CVzPropertyItem* pItem, const CVzGridCell* pCell,
                                                 bool bMixedHides)
{
    GridWindows arrWindows;
    // Without a control there is no list of sibling windows, so this window stands alone.
    if (m_pCtrl)
        m_pCtrl->GetGridWindows(arrWindows);
    else
        arrWindows.Add(this);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
        CVzPropertyGridWnd* pWnd = arrWindows[i];
        CVzTreeGridCellNode* pNode = pWnd->FindNodeOfItem(pItem);
        CVzGridCell* pRowCell = pWnd->GetRowCell(pNode, kValueColumn);
        // Covers both a window without a row for the item and a row without a value cell.
        if (!pRowCell)
            continue;
        if (pRowCell != pCell)
            pRowCell->Assign(*pCell);
        CVzPropertyItem::stat_SetCellTextHidden(pRowCell, bMixedHides);
        if (pWnd->IsNodeDisplayed(pNode))
            pWnd->InvalidateRow(pNode);
    }
}

// Takes the text from an edited row cell into its item: compound text is checked first, then the
// value is applied, the parts and other views are refreshed, the ancestors get new composed texts,
// and last the control is told. Expects a cell of the value column that is the item's own row.
void CVzPropertyGridWnd::ApplyEditedValue(CVzGridCell* pCell, int nColumn, int nRow)
{
    CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow);
    CVzPropertyItem* pItem = FindItemOfNode(pNode);
    if (!pCell || nColumn != kValueColumn || !IsValue(pItem) || FindNodeOfItem(pItem) != pNode)
        return;
    // The hidden bit comes off before the text is read; whether the text is to be hidden is
    // decided anew once the value has been applied.
    pCell->ModifyStyleEx(0, kVzCellStyleExValueHidden);
    CString strText;
    pCell->GetText(strText);
    // The two compound kinds are separate classes, each with its own ParseValueText. A plain value
    // skips both checks, so pFailed stays null and it goes straight to ApplyFromCell.
    const bool bCompound = pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound));
    const bool bMixedCompound = pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound));
    // A part that rejects its token keeps every part as it was.
    CVzPropertyValue* pFailed = nullptr;
    if (bCompound)
        static_cast<CVzPropertyValueCompound*>(pItem)->ParseValueText(strText, true, &pFailed, nullptr,
                                                                      nullptr);
    else if (bMixedCompound)
        static_cast<CVzPropertyValueMixedCompound*>(pItem)->ParseValueText(strText, true, &pFailed, nullptr,
                                                                           nullptr);
    if (pFailed) {
        // The item has not been touched yet, so its own text is still the old one and replaces
        // what was typed.
        pCell->SetText(pItem->GetValueText(), false);
        InvalidateRow(pNode);
        return;
    }
    pItem->ApplyFromCell(pCell);
    const bool bMixed = pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixed));
    // Hidden again when the values behind a mixed item still differ after the edit.
    CVzPropertyItem::stat_SetCellTextHidden(pCell, bMixed && pItem->AreChildValuesMixed());
    if (m_pCtrl) {
        if (bCompound) {
            auto* pValue = static_cast<CVzPropertyValueCompound*>(pItem);
            pValue->UpdateParentValueTexts();
            // Second pass, now with the flag cleared, over the text saved before ApplyFromCell. No
            // failure output is asked for, since the first pass found no failing part.
            pValue->ParseValueText(strText, false, nullptr, nullptr, nullptr);
            m_pCtrl->RefreshCompoundRows(pItem);
        } else if (bMixedCompound) {
            auto* pValue = static_cast<CVzPropertyValueMixedCompound*>(pItem);
            pValue->UpdateParentValueTexts();
            pValue->ParseValueText(strText, false, nullptr, nullptr, nullptr);
            m_pCtrl->RefreshMixedCompoundRows(pItem);
        } else {
            GridWindows arrWindows;
            m_pCtrl->GetGridWindows(arrWindows);
            for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
                CVzPropertyGridWnd* pOther = arrWindows[i];
                // For this window the node is null, GetRowCell then returns null, and the edited
                // cell is not assigned to itself.
                CVzTreeGridCellNode* pOtherNode = pOther == this ? nullptr : pOther->FindNodeOfItem(pItem);
                if (CVzGridCell* pOtherCell = pOther->GetRowCell(pOtherNode, kValueColumn)) {
                    pOtherCell->Assign(*pCell);
                    pOther->InvalidateRow(pOtherNode);
                }
            }
        }
        // A changed part alters the text of the compound holding it, and that one the text of the
        // compound above. The climb goes from the inside out, so each level is composed from texts
        // already renewed.
        for (CVzPropertyItem* pAncestor = pItem->GetParent(); pAncestor; pAncestor = pAncestor->GetParent()) {
            // Null when the ancestor has no row here, as with categories in the sorted window; the
            // item's own texts are updated even so.
            CVzGridCell* pRowCell = GetRowCell(FindNodeOfItem(pAncestor), kValueColumn);
            if (pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound))) {
                auto* pCompound = static_cast<CVzPropertyValueCompound*>(pAncestor);
                const CString strComposed = pCompound->GetValueText();
                // The item's own cell is renewed along with the row, because InsertItemRow copies
                // from it and a rebuilt row would otherwise show the old text.
                if (CVzGridCell* pOwn = pCompound->GetValueCell())
                    pOwn->SetText(strComposed, false);
                if (pRowCell)
                    pRowCell->SetText(strComposed, false);
                pCompound->UpdateParentValueTexts();
            } else if (pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound))) {
                // The compounds joined in a mixed compound are renewed first, since the mixed text
                // below is read after them.
                for (int i = 0; i < pAncestor->GetChildCount(); ++i) {
                    CVzPropertyItem* pMember = pAncestor->GetChildAt(i);
                    if (!pMember->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
                        continue;
                    auto* pCompound = static_cast<CVzPropertyValueCompound*>(pMember);
                    pCompound->UpdateValueText();
                    pCompound->UpdateParentValueTexts();
                }
                if (pRowCell)
                    pRowCell->SetText(pAncestor->GetValueText(), false);
            } else {
                // Categories and stores have no composed text; the climb goes on to their parent.
                continue;
            }
            // This window's row cell now holds the new text and serves as the source for the same
            // row in the other windows.
            if (pRowCell)
                AssignRowCellEverywhere(pAncestor, pRowCell,
                                        pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixed)) &&
                                            pAncestor->AreChildValuesMixed());
        }
    }
    InvalidateRow(pNode);
    // Comes last, so that code reacting to the change finds item, ancestors and views in
    // agreement.
    if (m_pCtrl)
        m_pCtrl->OnItemValueApplied(this, pItem);
}

// Changes nothing in the row itself: the new state goes to the control, and kLookCheckRelatives
// decides whether related items are included.
void CVzPropertyGridWnd::OnItemCheckClicked(bool bChecked, CVzTreeGridCellNode* pNode)
{
    if (m_pCtrl)
        m_pCtrl->SetItemFlagBit1(FindItemOfNode(pNode), bChecked, (m_nLookFlags & kLookCheckRelatives) != 0);
}
