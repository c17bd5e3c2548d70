// CVzToolBoxWnd: the in-place editor of a caption's or an item's text.
#include "toolkit/toolbox/VzToolBoxWnd.h"

#include <algorithm>

namespace {
constexpr int kEditorInsetX = 3, kEditorInsetY = 2, kEditorIconGap = 3, kEditorMinSide = 9;
} // namespace

// ---- The editor window ----

bool CVzToolBoxWnd::CItemTextEditWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId)
{
    if (CEdit::Create(dwStyle, rect, pParent, nId))
        return true;
    // The object is gone when this returns false, so the caller must drop its pointer.
    delete this;
    return false;
}

void CVzToolBoxWnd::CItemTextEditWnd::EndEdit(bool bApply)
{
    if (m_bDone)
        return;
    // Set before any other step, because moving the focus or destroying the focused window sends
    // WM_KILLFOCUS, which calls EndEdit again.
    m_bDone = true;
    CVzToolBoxWnd* pBox = m_pItem->GetToolBox();
    if (bApply && pBox->OnItemEditEnd(m_pItem, true)) {
        CString strText;
        GetWindowText(strText);
        pBox->AssignItemText(m_pItem, pBox->GetItemTextRef(m_pItem), strText);
        pBox->InvalidateLayout(true, false);
        // The focus is already on its way to the toolbox when the edit ends by losing it.
        if (::GetFocus() == m_hWnd)
            pBox->FocusToolBox();
    }
    // Deletes this object.
    DestroyWindow();
}

LRESULT CVzToolBoxWnd::CItemTextEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CVzToolBoxWnd* pBox = m_pItem->GetToolBox();
    switch (message) {
    case WM_GETDLGCODE:
        // Claims every key, so that a dialog's keyboard handling does not take Enter, Escape, Tab
        // or the arrows before WM_KEYDOWN sees them.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
            EndEdit(true);
            return 0;
        case VK_ESCAPE:
            // The focus rule applies the text.
            pBox->FocusToolBox();
            return 0;
        case VK_TAB:
            return 0;
        case VK_HOME:
        case VK_END:
            // Plain Home and End move the caret in the text; with Ctrl held they leave the editor
            // as the arrow keys do.
            if (::GetKeyState(VK_CONTROL) >= 0)
                break;
            [[fallthrough]];
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN: {
            // The toolbox moves its selection from the renamed node.
            const HWND hWndBox = pBox->GetSafeHwnd();
            // The text is stored before the toolbox sees the key. This object may be deleted by
            // the call, so only locals and parameters are used after it.
            EndEdit(true);
            ::SendMessage(hWndBox, WM_KEYDOWN, wParam, lParam);
            return 0;
        }
        default:
            break;
        }
        break;
    case WM_CHAR:
        // The key-down was already dealt with above; the character that follows it is kept from
        // the edit control.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The edit control handles the loss of focus first and its result is kept in a local,
        // since EndEdit can delete this object.
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        // The text is applied only when the focus goes to the toolbox itself; any other window, or
        // none, discards it.
        EndEdit(HWND(wParam) == pBox->GetSafeHwnd());
        return lResult;
    }
    case WM_ACTIVATEAPP:
        if (!wParam) {
            EndEdit(false);
            return 0;
        }
        break;
    case WM_DESTROY:
        // However the window goes, the toolbox no longer has an editor.
        if (pBox->m_hWndEditor == m_hWnd)
            pBox->m_hWndEditor = nullptr;
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

// ---- The toolbox's side ----

bool CVzToolBoxWnd::EditItemText(TOOLBOX_ITEM_DATA* pItem)
{
    if (!pItem || pItem == &m_root || !m_hWnd || !IsWindowVisible())
        return false;
    SendMessage(WM_CANCELMODE);
    // An editor that is still open loses the focus to the toolbox here, and so applies its text
    // before the new one is made.
    FocusToolBox();
    if (pItem->IsItem()) {
        if (!(pItem->m_dwFlags & TOOLBOX_ITEM_DATA::kSelected)) {
            pItem->ModifyFlags(TOOLBOX_ITEM_DATA::kSelected, 0);
            InvalidateLayout(true, true);
        }
    } else {
        RecalcLayout(false, 0);
    }
    return CreateItemEditor(pItem) != nullptr;
}

HWND CVzToolBoxWnd::CreateItemEditor(TOOLBOX_ITEM_DATA* pItem)
{
    const DWORD dwNeeded = TOOLBOX_ITEM_DATA::kEditable | TOOLBOX_ITEM_DATA::kVisible;
    // Both bits must be set; a plain non-zero test would also admit a node that has just one of
    // them.
    if (!pItem || !m_hWnd || (pItem->m_dwFlags & dwNeeded) != dwNeeded)
        return nullptr;
    // An item qualifies only inside the active group, and only while that group has the list flag;
    // groups pass the next test without this.
    const bool bListItem = pItem->IsItem() && pItem->m_pParent == m_pActiveGroup &&
                           (m_pActiveGroup->m_dwFlags & TOOLBOX_ITEM_DATA::kList);
    if (!pItem->IsGroup() && !bListItem)
        return nullptr;
    RecalcLayout(false, 0);
    CRect rect;
    if (!GetItemRect(rect, pItem))
        return nullptr;
    // A 100 by 20 node leaves 94 by 16 here; an icon 16 wide then takes 19 more from the left,
    // leaving a width of 75.
    rect.DeflateRect(kEditorInsetX, kEditorInsetY);
    const CVzCmdIcon& icon = GetItemIconRef(pItem);
    if (!icon.IsEmpty())
        rect.left += icon.GetSize().cx + kEditorIconGap;
    // A node partly scrolled out gets its editor moved into view.
    if (rect.top < m_rcLayout.top)
        rect.OffsetRect(0, m_rcLayout.top - rect.top);
    else if (rect.bottom > m_rcLayout.bottom)
        rect.OffsetRect(0, m_rcLayout.bottom - rect.bottom);
    // The shift above is vertical only and cannot help a node taller than the layout area, so what
    // still sticks out is cut off.
    rect.IntersectRect(rect, m_rcLayout);
    // A node 13 high shrinks to 9 and is refused; one 14 high leaves 10 and passes.
    if (rect.Width() <= kEditorMinSide || rect.Height() <= kEditorMinSide)
        return nullptr;
    auto* pEdit = new CItemTextEditWnd(pItem);
    // Created hidden and shown once font, text and selection are set. A failed Create has already
    // deleted the object, so there is nothing to free.
    if (!pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, rect, this, kEditorId))
        return nullptr;
    HFONT hFont = GetItemFont(pItem);
    pEdit->SetFont(CFont::FromHandle(hFont ? hFont : HFONT(::GetStockObject(DEFAULT_GUI_FONT))));
    pEdit->SetWindowText(GetItemTextRef(pItem));
    pEdit->SetSel(0, -1);
    m_hWndEditor = pEdit->GetSafeHwnd();
    pEdit->ShowWindow(SW_SHOW);
    pEdit->SetFocus();
    // Read from the member, not from pEdit: if the focus change already ended the edit, the object
    // is deleted and WM_DESTROY has set the member to null.
    return m_hWndEditor;
}

void CVzToolBoxWnd::DestroyItemEditor(HWND hWndEditor)
{
    if (hWndEditor && ::IsWindow(hWndEditor))
        ::DestroyWindow(hWndEditor);
}

bool CVzToolBoxWnd::OnItemEditEnd(TOOLBOX_ITEM_DATA*, bool)
{
    // Posted, not sent, because EndEdit calls this while it still needs the window to read the
    // text.
    if (m_hWndEditor)
        ::PostMessage(m_hWndEditor, WM_CLOSE, 0, 0);
    m_hWndEditor = nullptr;
    return true;
}

void CVzToolBoxWnd::AssignItemText(TOOLBOX_ITEM_DATA*, CString& strMember, LPCTSTR pszText)
{
    strMember = pszText ? pszText : _T("");
}

// Opens the editor without the focus and selection steps of EditItemText.
bool CVzToolBoxWnd::RenameOnClick(TOOLBOX_ITEM_DATA* pItem)
{
    SendMessage(WM_CANCELMODE);
    return CreateItemEditor(pItem) != nullptr;
}
