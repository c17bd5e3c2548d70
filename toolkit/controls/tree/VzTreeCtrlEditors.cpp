// CVzTreeCtrl in-place editing: opening the label editor (TVM_EDITLABELW) and the value editors by the
// record's editor kind, ending them, and taking their text back into the item.
#include "toolkit/controls/tree/VzTreeCtrl.h"

#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"
#include "toolkit/controls/tree/VzTreeInplaceEditors.h"

#include <algorithm>

namespace {

// Both label notifications ask the native control for these fields. TVIF_TEXT is left out because
// TVM_GETITEMW would need a buffer for it; the text comes from GetItemText and the bit is added by
// hand.
constexpr UINT kEditItemMask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_CHILDREN;
constexpr DWORD kLabelEditorStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_WANTRETURN | ES_AUTOHSCROLL;
constexpr DWORD kValueEditStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_AUTOHSCROLL;
constexpr DWORD kValueComboStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | CBS_AUTOHSCROLL;

// The text goes in before the selection, since setting it resets the selection. The focus comes
// last because moving it runs other windows' handlers, which may end the editor; callers therefore
// keep the window handle and test it afterwards instead of using the object again.
void StartEditing(CEdit& edit, LPCTSTR lpszText)
{
    edit.SetWindowText(lpszText);
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET);
    edit.SetFocus();
}

} // namespace

// Answers the editor's window, or null when the item is gone, the parent vetoes the edit, the
// label has no rectangle or the editor ends while it takes the focus.
HWND CVzTreeCtrl::OnEditLabel(HTREEITEM hItem)
{
    KillTimer(kTimerDelayedEdit);
    m_wndContentExpand.Dismiss();
    if (!hItem || !ItemExists(hItem))
        return nullptr;
    // The handle is copied because the messages sent below can destroy the tree, after which
    // m_hWnd no longer names the old window. The item is looked up again for the same reason.
    const HWND hWnd = m_hWnd;
    SendMessage(WM_CANCELMODE);
    if (!::IsWindow(hWnd) || !ItemExists(hItem))
        return nullptr;
    // Scrolling has to come before the label rectangle is read, or the editor would open at the
    // old position.
    EnsureVisible(hItem);

    NMTVDISPINFOW notify = {};
    notify.hdr.code = TVN_BEGINLABELEDITW;
    notify.item.mask = kEditItemMask;
    notify.item.hItem = hItem;
    notify.item.stateMask = UINT(-1);
    ::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&notify.item));
    // The parent gets this string's own buffer, sized to the text and its terminator.
    // ReleaseBuffer measures it again, so a label the parent shortens in place is what the editor
    // starts with.
    CString strLabel = GetItemText(hItem);
    notify.item.mask |= TVIF_TEXT;
    notify.item.pszText = strLabel.GetBuffer();
    notify.item.cchTextMax = strLabel.GetLength() + 1;
    const LRESULT lVeto = NotifyParent(notify.hdr);
    strLabel.ReleaseBuffer();
    // A nonzero answer to TVN_BEGINLABELEDITW refuses the edit.
    if (lVeto || !::IsWindow(hWnd) || !ItemExists(hItem))
        return nullptr;

    RECT rect = {};
    if (!GetItemPartRect(hItem, rect, partLabel))
        return nullptr;
    rect.right += kLabelEditorExtraWidth;
    const TREEITEMINFO_t& info = ItemInfoRef(hItem);
    const DWORD dwStyle =
        kLabelEditorStyle | info.m_dwLabelEditorStyle | (m_bReadOnlyLabelEditor ? DWORD(ES_READONLY) : 0);
    CInplaceEdit* pEdit = CInplaceEdit::stat_Create(true, dwStyle, rect, this);
    if (!pEdit)
        return nullptr;
    // An item without its own font is edited in the tree's font.
    CFont* pFont = GetItemFont(hItem);
    const HGDIOBJ hFont = pFont ? pFont->GetSafeHandle() : reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont));
    const HWND hEditor = pEdit->m_hWnd;
    // Both fields are set before the focus moves, so an editor that ends during StartEditing
    // already finds its item; ApplyEditedText drops any text while m_hEditedItem is null.
    m_hWndEditor = hEditor;
    m_hEditedItem = hItem;
    StartEditing(*pEdit, strLabel);
    return ::IsWindow(hEditor) ? hEditor : nullptr;
}

// Opens an edit box or a combo box over rcValue, by the record's editor kind, and answers null for
// other kinds. Unlike OnEditLabel it sets neither m_hWndEditor nor m_hEditedItem, and
// ApplyEditedText needs the latter to find its item.
HWND CVzTreeCtrl::CreateInplaceEditor(HTREEITEM hItem, const RECT& rcValue)
{
    TREEITEMINFO_t* pInfo = hItem ? ItemInfoFindOrCreate(hItem) : nullptr;
    if (!pInfo)
        return nullptr;
    const WPARAM wFont = reinterpret_cast<WPARAM>(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    if (pInfo->m_nEditorKind == editorEdit) {
        CInplaceEdit* pEdit =
            CInplaceEdit::stat_Create(false, kValueEditStyle | pInfo->m_dwEditorStyle, rcValue, this);
        if (!pEdit)
            return nullptr;
        pEdit->SendMessage(WM_SETFONT, wFont);
        const HWND hEditor = pEdit->m_hWnd;
        StartEditing(*pEdit, pInfo->m_strValue);
        return ::IsWindow(hEditor) ? hEditor : nullptr;
    }
    if (pInfo->m_nEditorKind != editorDropDown && pInfo->m_nEditorKind != editorDropDownList)
        return nullptr;
    const bool bEditable = pInfo->m_nEditorKind == editorDropDown;
    RECT rect = rcValue;
    // The height a combo box is created with includes its dropped list: a value part 20 high with
    // a drop-down height of 200 gives a window of 220. A negative height adds nothing.
    rect.bottom += std::max(0, pInfo->m_nDropDownHeight);
    const DWORD dwStyle = (bEditable ? DWORD(CBS_DROPDOWN) : DWORD(CBS_DROPDOWNLIST)) | kValueComboStyle |
                          pInfo->m_dwEditorStyle;
    CInplaceComboBox* pCombo = CInplaceComboBox::stat_Create(dwStyle, rect, this);
    if (!pCombo)
        return nullptr;
    const HWND hEditor = pCombo->m_hWnd;
    pCombo->SendMessage(WM_SETFONT, wFont);
    for (int i = 0; i < pInfo->GetComboItemCount(); ++i) {
        const COMBOBOXITEMDATA_t& entry = *pInfo->GetComboItem(i);
        // With a sorting style in m_dwEditorStyle the entry may land elsewhere than at i, so its
        // data is attached at the index AddString answers. A negative index reports failure.
        const int nIndex = pCombo->AddString(entry.m_strText);
        if (nIndex >= 0)
            pCombo->SetItemData(nIndex, entry.m_dwData);
    }
    if (pInfo->GetComboItemCount() > 0) {
        // The search ignores case and wants the whole text. Only when it fails does a list without
        // an edit field accept an entry that merely begins with the value, so "Re" would choose
        // "Red".
        int nIndex = pCombo->FindStringExact(-1, pInfo->m_strValue);
        // An editable value that is none of the entries stays as it is instead of becoming another entry.
        if (nIndex < 0 && bEditable) {
            pCombo->SetWindowText(pInfo->m_strValue);
        } else {
            // Every entry starts with an empty value, which therefore selects none.
            if (nIndex < 0 && !pInfo->m_strValue.IsEmpty())
                nIndex = pCombo->FindString(-1, pInfo->m_strValue);
            // A value that is none of the entries leaves the list without a choice, which commits
            // nothing: entry 0 would replace the value when the editor is merely left.
            if (nIndex >= 0)
                pCombo->SetCurSel(nIndex);
        }
    } else if (bEditable) {
        pCombo->SetWindowText(pInfo->m_strValue);
    }
    pCombo->SetFocus();
    return ::IsWindow(hEditor) ? hEditor : nullptr;
}

// Ends whichever editor is open and forgets it. Calling it with no editor, or with one whose
// window is already gone, only clears the two fields.
void CVzTreeCtrl::CancelInplaceEditor()
{
    const HWND hEditor = m_hWndEditor;
    if (hEditor && ::IsWindow(hEditor)) {
        ::SendMessage(hEditor, WM_CANCELMODE, 0, 0);
        // The toolkit's editors end themselves (and may be doing so right now); any other window a
        // derived tree opened is destroyed here.
        CWnd* pEditor = CWnd::FromHandlePermanent(hEditor);
        // A null pEditor, as for a window MFC has no permanent object for, fails both casts and so
        // counts as a foreign window. The second IsWindow test covers one that closed itself on
        // WM_CANCELMODE.
        const bool bEndsItself = dynamic_cast<CInplaceEdit*>(pEditor) != nullptr ||
                                 dynamic_cast<CInplaceComboBox*>(pEditor) != nullptr;
        if (!bEndsItself && ::IsWindow(hEditor))
            ::DestroyWindow(hEditor);
    }
    // Cleared last, so that text handed to ApplyEditedText during the messages above still finds
    // its item.
    m_hWndEditor = nullptr;
    m_hEditedItem = nullptr;
}

// A value goes straight into the record and needs only a repaint. A label is first offered to the
// parent with TVN_ENDLABELEDITW, whose answer decides whether it is stored.
void CVzTreeCtrl::ApplyEditedText(const CString& strText, bool bLabelMode)
{
    // A local copy, because the parent's handler may cancel the editor and so clear m_hEditedItem.
    const HTREEITEM hItem = m_hEditedItem;
    if (!hItem || !ItemExists(hItem))
        return;
    if (!bLabelMode) {
        ItemInfoRef(hItem).m_strValue = strText;
        InvalidateItemRow(hItem);
        return;
    }
    NMTVDISPINFOW notify = {};
    notify.hdr.code = TVN_ENDLABELEDITW;
    notify.item.mask = kEditItemMask;
    notify.item.hItem = hItem;
    notify.item.stateMask = UINT(-1);
    ::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&notify.item));
    // For an unchanged label TVIF_TEXT stays off and pszText stays null, which is how the parent
    // tells that nothing new was typed.
    const bool bChanged = strText != GetItemText(hItem);
    CString strNew = strText;
    if (bChanged) {
        notify.item.mask |= TVIF_TEXT;
        notify.item.pszText = strNew.GetBuffer();
        notify.item.cchTextMax = strNew.GetLength() + 1;
    }
    const HWND hWnd = m_hWnd;
    const LRESULT lAccepted = NotifyParent(notify.hdr);
    if (bChanged)
        strNew.ReleaseBuffer();
    if (!::IsWindow(hWnd) || !ItemExists(hItem))
        return;
    // A changed label needs a nonzero answer from the parent; an unchanged one is written back
    // whatever the answer.
    if (lAccepted || !bChanged)
        SetItemText(hItem, strText);
}
