// CVzGridCellComboBox sections: type-ahead on the focused cell, stepping through the items (by the
// up and down buttons, the editor's keys and wheel), and the drop-down list filled with the items.
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

#include <algorithm>

namespace {

// Pixels added once to the measured width of an entry.
constexpr int kItemTextGap = 3;
// An entry without text is this wide and high in the list.
constexpr int kMinItemExtent = 12;

// CharLower converts a single character when the pointer's high part is zero and the character
// sits in the low word; it returns the result the same way, hence the casts.
TCHAR Lowered(TCHAR ch)
{
    return TCHAR(reinterpret_cast<UINT_PTR>(::CharLower(reinterpret_cast<LPTSTR>(UINT_PTR(ch)))));
}

// The character a key makes with the current keyboard state; 0 when none.
TCHAR CharacterOfKey(UINT nVirtKey, UINT nFlags)
{
    BYTE state[256] = {};
    if (!::GetKeyboardState(state))
        return 0;
    WCHAR chars[4] = {};
    // The low byte of the key flags is the scan code. ToUnicodeEx returns 0 for a key without a
    // character, a negative number for a dead key and 2 or more for several characters, so just a
    // result of 1 is taken.
    const int nChars = ::ToUnicodeEx(nVirtKey, nFlags & 0xFF, state, chars, 4, 0, ::GetKeyboardLayout(0));
    return nChars == 1 ? TCHAR(chars[0]) : 0;
}

// Ends the editor applying with the key; the editor completes exactly once.
void EndEditor(HWND hWndEditor, UINT nKey)
{
    // FromHandlePermanent finds existing window objects and creates no temporary one. For a handle
    // without such an object, or one of another class, the cast gives null and nothing happens.
    if (auto* pEditor = dynamic_cast<CVzGridInplaceEdit*>(CWnd::FromHandlePermanent(hWndEditor)))
        pEditor->EndEdit(true, nKey);
}

} // namespace

// ---- Type-ahead ----

int CVzGridCellComboBox::FindTypedItem(TCHAR ch, bool bSkipDisabled) const
{
    const int nCount = GetCount();
    if (nCount <= 0)
        return -1;
    // The search begins behind the selected item and reaches that item last, so repeating a letter
    // walks through the items that start with it. With Apple, Banana, Avocado and Apple selected,
    // "a" finds Avocado at 2; the next "a" starts at 0 again and finds Apple.
    const int nStart = m_nSelected < 0 || m_nSelected >= nCount - 1 ? 0 : m_nSelected + 1;
    const TCHAR chLower = Lowered(ch);
    for (int n = 0; n < nCount; ++n) {
        const ITEM_INFO* pItem = GetItemInfo((nStart + n) % nCount);
        // An empty text has no first character to compare.
        if ((bSkipDisabled && !pItem->bEnabled) || pItem->strText.IsEmpty())
            continue;
        if (Lowered(pItem->strText[0]) == chLower)
            return (nStart + n) % nCount;
    }
    return -1;
}

bool CVzGridCellComboBox::OnKey(CVzGridWnd& grid, int nKeyEvent, UINT nChar, UINT nRepeat, UINT nFlags)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleReadOnly))
        return false;
    // Typing opens the editor when the grid asks for it and neither cell style forbids it. In that
    // case the key goes to the base class and there is no type-ahead.
    const bool bTypingEdits = (grid.GetGridStyle() & CVzGridWnd::kEditOnTyping) &&
                              !(GetStyleEx() & kVzCellStyleExNoTypingEdit) &&
                              !(GetStyle() & kVzCellStyleNoEditor);
    if (nKeyEvent == kVzKeyDown && !bTypingEdits) {
        const TCHAR ch = CharacterOfKey(nChar, nFlags);
        // Keys that make no letter or digit, such as the arrows, give -1 and go on to the base
        // class, as does a letter whose match is already selected.
        const int nMatch = ch && ::IsCharAlphaNumeric(ch) ? FindTypedItem(ch, true) : -1;
        if (nMatch >= 0 && nMatch != GetCurSel()) {
            SetCurSel(nMatch, true);
            const CPoint ptFocus = grid.GetFocusCell();
            if (ptFocus.x >= 0 && ptFocus.y >= 0)
                grid.OnCellValueChanged(this, ptFocus.x, ptFocus.y, 0, 0, false);
            return true;
        }
    }
    return CVzGridCellString::OnKey(grid, nKeyEvent, nChar, nRepeat, nFlags);
}

// ---- The editor ----

void CVzGridCellComboBox::ShowSelectionIn(HWND hWndEditor) const
{
    // Without a selection the editor's text is cleared.
    const ITEM_INFO* pItem = GetItemInfo(GetCurSel());
    ::SetWindowText(hWndEditor, pItem ? LPCTSTR(pItem->strText) : _T(""));
    ::SendMessage(hWndEditor, EM_SETSEL, 0, -1);
}

bool CVzGridCellComboBox::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    if (GetStyle() & kVzCellStyleReadOnly)
        return CVzGridCellString::OnEditorMessage(place, msg, hWndEditor);
    // F4 opens the list from the editor of any cell; the rest is for cells restricted to their items.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F4) {
        // QueryButtonInfo reports the button disabled for a cell without items, so F4 then goes on
        // to the handling below instead of opening an empty list.
        GridCellButtonInfo info;
        if ((GetStyle() & kVzCellStyleDropDown) && QueryButtonInfo(kVzCellButtonDropDown, place, info) &&
            info.bEnabled) {
            // The place is the editor's own, and ending the edit deletes the editor: the press works
            // on a copy.
            const GridCellPlace placeAtPress = place;
            EndEditor(hWndEditor, VK_F4);
            OnButtonPressed(placeAtPress, kVzCellButtonDropDown, CRect());
            return true;
        }
    }
    // An unrestricted cell takes free text, so its editor keeps the usual handling of keys, wheel
    // and clicks.
    if (!IsRestrictedToItems())
        return CVzGridCellString::OnEditorMessage(place, msg, hWndEditor);
    switch (msg.message) {
    case WM_LBUTTONDBLCLK:
        StepUp(place);
        // The new text has to be in the editor before it ends, because ending it applies what it
        // shows.
        ShowSelectionIn(hWndEditor);
        EndEditor(hWndEditor, 0);
        return true;
    case WM_MOUSEWHEEL: {
        // The delta is signed: -120, a turn towards the user, selects the previous item and 120
        // the next. A message moves one item however large its delta is, so 240 is still one step.
        const short nDelta = GET_WHEEL_DELTA_WPARAM(msg.wParam);
        if (nDelta == 0)
            return true;
        if (nDelta < 0)
            StepUp(place);
        else
            StepDown(place);
        ShowSelectionIn(hWndEditor);
        // The editor stays open after a wheel step, so the grid is told of the new value here,
        // provided that the editor window still exists.
        if (::IsWindow(hWndEditor) && place.pGrid) {
            place.pGrid->OnCellValueChanged(this, place.nColumn, place.nRow, place.nColumnType,
                                            place.nRowType, false);
            CRect rcEditor;
            ::GetWindowRect(hWndEditor, rcEditor);
            place.pGrid->ScreenToClient(rcEditor);
            CRect rcClient;
            place.pGrid->GetClientRect(rcClient);
            // The strip spans the grid's whole width at the editor's height: an editor from 40 to
            // 60 in a client area 500 wide gives (0, 40, 500, 60). The editor's rectangle comes in
            // screen coordinates and is converted first.
            place.pGrid->InvalidateRect(CRect(rcClient.left, rcEditor.top, rcClient.right, rcEditor.bottom));
        }
        return true;
    }
    case WM_KEYDOWN:
        switch (msg.wParam) {
        case VK_DOWN:
        case VK_UP:
            // The grid wants these keys for itself: this leaves the inner switch, then the outer
            // one, and the base class gets the message.
            if (place.pGrid && (place.pGrid->GetGridStyle() & CVzGridWnd::kEditorLeavesUpDown))
                break;
            // Down selects the previous item, Up the next.
            if (msg.wParam == VK_DOWN)
                StepUp(place);
            else
                StepDown(place);
            ShowSelectionIn(hWndEditor);
            return true;
        // Swallowed, so that the key cannot cut the item's text down to something no item has.
        case VK_DELETE:
            return true;
        default:
            break;
        }
        break;
    case WM_CHAR: {
        const TCHAR ch = TCHAR(msg.wParam);
        // Disabled items can be found here, while OnKey skips them.
        const int nMatch = ::IsCharAlphaNumeric(ch) ? FindTypedItem(ch, false) : -1;
        if (nMatch >= 0 && nMatch != GetCurSel()) {
            SetCurSel(nMatch, true);
            ShowSelectionIn(hWndEditor);
            // A match that changes the selection also closes the editor, passing on the character
            // as its key. Without one the editor stays open.
            EndEditor(hWndEditor, UINT(ch));
        }
        // Characters are swallowed whether they matched or not, so typing cannot change the text
        // of a restricted cell directly.
        return true;
    }
    default:
        break;
    }
    return CVzGridCellString::OnEditorMessage(place, msg, hWndEditor);
}

// ---- Stepping and the drop-down button ----

bool CVzGridCellComboBox::CanStepUp(const GridCellPlace& place)
{
    bool bAnswer = false;
    // When the hook returns true, its answer is final and the cell's own conditions are not looked
    // at.
    if (place.pGrid && place.pGrid->CanStepUpHook(this, place, bAnswer))
        return bAnswer;
    return !IsDisabled() && !IsValueHidden() && !IsEmpty() && IsRestrictedToItems();
}

bool CVzGridCellComboBox::CanStepDown(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepDownHook(this, place, bAnswer))
        return bAnswer;
    // The same conditions as in CanStepUp: stepping wraps around, so neither direction has an end
    // at which it stops.
    return !IsDisabled() && !IsValueHidden() && !IsEmpty() && IsRestrictedToItems();
}

bool CVzGridCellComboBox::StepUp(const GridCellPlace& place)
{
    // A hook that returns true has dealt with the step, and the selection is not moved a second
    // time.
    if (place.pGrid && place.pGrid->StepUpHook(this, place))
        return true;
    StepSelection(false);
    return true;
}

bool CVzGridCellComboBox::StepDown(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepDownHook(this, place))
        return true;
    StepSelection(true);
    return true;
}

bool CVzGridCellComboBox::QueryButtonInfo(int nKind, const GridCellPlace& place, GridCellButtonInfo& info)
{
    const bool bExists = CVzGridCellString::QueryButtonInfo(nKind, place, info);
    // The base fills in the button's data first and this overrides it. The returned answer,
    // whether the button exists, is not affected.
    if (nKind == kVzCellButtonDropDown && GetCount() == 0)
        info.bEnabled = false;
    return bExists;
}

// ---- The drop-down list ----

bool CVzGridCellComboBox::OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListInitHook(this, info, list))
        return true;
    if (!(list.GetStyle() & LBS_HASSTRINGS))
        return true;
    for (int i = 0; i < GetCount(); ++i) {
        const ITEM_INFO* pItem = GetItemInfo(i);
        const int nIndex = list.AddString(pItem->strText);
        // AddString reports failure with a negative number; that entry is left out and the loop
        // goes on with the rest.
        if (nIndex < 0)
            continue;
        list.SetItemData(nIndex, pItem->dwValue);
        list.EnableItem(nIndex, pItem->bEnabled);
        list.SetItemBkColor(nIndex, pItem->bkColor == CLR_INVALID ? COLORREF(-1) : pItem->bkColor);
        list.SetItemTextColor(nIndex, pItem->textColor == CLR_INVALID ? COLORREF(-1) : pItem->textColor);
    }
    // List positions serve as item indexes here, in OnListSelEnd and in measuring and painting, so
    // the entries have to stand in item order.
    list.SetCurSel(GetCurSel());
    info.nSelectionAtStart = list.GetCurSel();
    return true;
}

bool CVzGridCellComboBox::OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListSelEndHook(this, info, list))
        return false;
    // Recorded before the checks below, so info carries the choice even when the cell is left
    // unchanged. The return value is false on every path.
    info.nOptions |= GridCellEventInfo::kChosen;
    info.nChosen = list.GetCurSel();
    if (!(list.GetStyle() & LBS_HASSTRINGS) || info.nChosen < 0 || info.nChosen >= list.GetCount())
        return false;
    CString strChosen, strCurrent;
    list.GetText(info.nChosen, strChosen);
    GetText(strCurrent);
    // For a combo box the bit stops an unchanged choice; it applies one for other cells.
    if ((GetStyleEx() & kVzCellStyleExApplyEqualChoice) && strChosen == strCurrent)
        return false;
    // SetText alone does not move the selection of an unrestricted cell, so the chosen item is
    // recorded here first.
    SetCurSel(info.nChosen, true);
    SetText(strChosen, false);
    if (info.pGrid)
        info.pGrid->OnCellValueChanged(this, info.nColumn, info.nRow, info.nColumnType, info.nRowType, false);
    return false;
}

void CVzGridCellComboBox::MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                          LPMEASUREITEMSTRUCT pMeasure)
{
    if (info.pGrid && info.pGrid->MeasureListItemHook(this, info, list, pMeasure))
        return;
    if (!(list.GetStyle() & LBS_HASSTRINGS))
        return;
    // Set before the early return, so an unknown item or one without text measures 12 by 12.
    pMeasure->itemWidth = pMeasure->itemHeight = kMinItemExtent;
    const int nItem = int(pMeasure->itemID);
    const ITEM_INFO* pItem = GetItemInfo(nItem);
    if (!pItem || pItem->strText.IsEmpty())
        return;
    // Measured in the font the entry is painted in.
    const HFONT hItemFont = CreateItemFont(info.pGrid, nItem);
    // The item's own font comes first, then the grid's, then the stock font. Just the first is
    // created for this call and deleted below.
    const HGDIOBJ hFont = hItemFont    ? HGDIOBJ(hItemFont)
                          : info.pGrid ? HGDIOBJ(info.pGrid->GetItemFont())
                                       : ::GetStockObject(DEFAULT_GUI_FONT);
    CWindowDC dc(nullptr);
    const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), hFont);
    // DT_CALCRECT measures without drawing, and DT_NOPREFIX counts an ampersand as an ordinary
    // character.
    UINT nFlags = DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX;
    if (pItem->strText.Find(_T('\t')) >= 0)
        nFlags |= DT_EXPANDTABS;
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(pItem->strText, rcText, nFlags);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    // Deleted after the old font is back in the device context, since a font must not be deleted
    // while it is selected there.
    if (hItemFont)
        ::DeleteObject(hItemFont);
    CVzCmdIcon listIcon, highlightedIcon, cellIcon;
    GetItemIcons(nItem, listIcon, highlightedIcon, cellIcon);
    const CSize szList = listIcon.IsEmpty() ? CSize(0, 0) : CSize(listIcon.GetSize());
    const CSize szHighlighted = highlightedIcon.IsEmpty() ? CSize(0, 0) : CSize(highlightedIcon.GetSize());
    const CSize margins = GetListItemMargins(info, nItem);
    // The wider of the two icons counts, so the entry has room for either. Icons 16 wide, a text
    // of 40 and an indent of 10 give 16 + 40 + 10 + 3 = 69, and side margins of 2 make it 73. A
    // negative indent counts as 0.
    const int nWidth = std::max(szList.cx, szHighlighted.cx) + rcText.Width() +
                       std::max(0, GetItemIndent(nItem)) + kItemTextGap;
    const int nHeight = std::max({szList.cy, szHighlighted.cy, LONG(rcText.Height())});
    pMeasure->itemWidth = UINT(nWidth + 2 * margins.cx);
    pMeasure->itemHeight = UINT(nHeight + 2 * margins.cy);
}

void CVzGridCellComboBox::PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                        LPDRAWITEMSTRUCT pDraw)
{
    if (info.pGrid && info.pGrid->PaintListItemHook(this, info, list, pDraw))
        return;
    PaintComboEntry(list, info, pDraw, false);
}

void CVzGridCellComboBox::PaintComboEntry(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                          LPDRAWITEMSTRUCT pDraw, bool bFocusWhenDisabled)
{
    // An empty list box sends the item number -1. It fails the index checks, so such an entry is
    // painted with no font of its own, no indent and empty icons.
    const int nItem = int(pDraw->itemID);
    const HFONT hFont = IsValidItemIndex(nItem) ? CreateItemFont(info.pGrid, nItem) : nullptr;
    CVzCmdIcon listIcon, highlightedIcon, cellIcon;
    GetItemIcons(nItem, listIcon, highlightedIcon, cellIcon);
    // A highlighted entry takes the highlighted icon even when that is empty; the ordinary list
    // icon does not stand in for it.
    CVzCmdIcon& icon = (pDraw->itemState & ODS_SELECTED) ? highlightedIcon : listIcon;
    const DWORD dwLook = kListLookTextPartBack | kListLookTextPartFocus |
                         (bFocusWhenDisabled ? DWORD(0) : kListLookFocusEnabledOnly);
    PaintListEntry(list, info, pDraw, nullptr, IsValidItemIndex(nItem) ? GetItemIndent(nItem) : 0, hFont,
                   &icon, dwLook);
    // CreateItemFont leaves deleting the font to its caller, so it goes once the entry is painted.
    if (hFont)
        ::DeleteObject(hFont);
}
