// CVzEditBase's standard edit commands (undo, cut, copy, paste, clear, select all): their command
// handling and update states, and the context menu that offers them.
#include "toolkit/controls/edits/VzEditBase.h"

#include "framework/include/afxres.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// Offers the standard edit commands through command routing and in a context menu, both driven by
// the kEditMenu table. OnCmdMsg answers for the ids in the table: it takes their state from the
// selection, the read-only style, the undo state and the clipboard, and runs them as messages sent
// to the edit's own window. OnContextMenu settles the position, and TrackEditContextMenu fills the
// menu row by row and tracks it. If no menu can be shown, the default handling of the message
// takes over.
struct EditCommandRow
{
    UINT nID; // 0 for a separator
    LPCTSTR lpszDefaultText;
};

// The rows give the menu's order and also decide which ids OnCmdMsg claims. A new row needs a case
// in IsEditCommandEnabled and in RunEditCommand as well, or its command stays disabled and does
// nothing.
const EditCommandRow kEditMenu[] = {
    {ID_EDIT_UNDO, _T("&Undo")},
    {0, NULL},
    {ID_EDIT_CUT, _T("Cu&t")},
    {ID_EDIT_COPY, _T("&Copy")},
    {ID_EDIT_PASTE, _T("&Paste")},
    {ID_EDIT_CLEAR, _T("Cl&ear")},
    {0, NULL},
    {ID_EDIT_SELECT_ALL, _T("Select &All")},
};

bool IsEditCommand(UINT nID)
{
    for (const EditCommandRow& row : kEditMenu) {
        // The test for 0 keeps the separator rows from matching an id of 0.
        if (row.nID != 0 && row.nID == nID)
            return true;
    }
    return false;
}

bool IsTextOnClipboard()
{
    if (::IsClipboardFormatAvailable(CF_TEXT))
        return true;
    return (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt4OrLater) != 0 &&
           ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

// A string resource made fit for a menu: tabs become blanks, returns go, and of a text with line
// feeds (prompt and tip) only the last line stays.
CString MenuTextOfResource(CString strText)
{
    strText.Replace(_T('\t'), _T(' '));
    strText.Remove(_T('\r'));
    strText.Trim();
    // The trim above has already removed a trailing line feed, so the last line is not empty. In
    // "Copy the selection\nCopy" the feed is at 18, and Mid(19) leaves "Copy".
    const int nFeed = strText.ReverseFind(_T('\n'));
    if (nFeed >= 0) {
        strText = strText.Mid(nFeed + 1);
        strText.Trim();
    }
    return strText;
}

} // namespace

bool CVzEditBase::IsEditCommandEnabled(UINT nID)
{
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    const bool bSelection = nStart != nEnd;
    const bool bReadOnly = IsReadOnly();
    switch (nID) {
    case ID_EDIT_CLEAR:
    case ID_EDIT_CUT:
        return bSelection && !bReadOnly;
    case ID_EDIT_COPY:
        return bSelection;
    case ID_EDIT_PASTE:
        return !bReadOnly && IsTextOnClipboard();
    case ID_EDIT_SELECT_ALL: {
        const int nLength = GetWindowTextLength();
        // Off when everything is selected already: with 5 characters, a selection of 0 to 5
        // disables the command and 2 to 5 enables it.
        return nLength > 0 && (nStart != 0 || nEnd != nLength);
    }
    case ID_EDIT_UNDO:
        return CanUndo() && !bReadOnly;
    default:
        return false;
    }
}

void CVzEditBase::RunEditCommand(UINT nID)
{
    switch (nID) {
    case ID_EDIT_CLEAR:
        // Commands go out as window messages and so pass through WindowProc, where paste, undo and
        // the selection change also cancel a running Alt+digits entry.
        SendMessage(WM_CLEAR);
        break;
    case ID_EDIT_COPY:
        SendMessage(WM_COPY);
        break;
    case ID_EDIT_CUT:
        SendMessage(WM_CUT);
        break;
    case ID_EDIT_PASTE:
        SendMessage(WM_PASTE);
        break;
    case ID_EDIT_SELECT_ALL:
        // A start of 0 with an end of -1 selects the whole text, whatever its length.
        SendMessage(EM_SETSEL, 0, -1);
        SendMessage(EM_SCROLLCARET);
        break;
    case ID_EDIT_UNDO:
        SendMessage(EM_UNDO);
        break;
    default:
        break;
    }
}

BOOL CVzEditBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if ((m_nOptions & kOptEditCommands) != 0 && IsEditCommand(nID) &&
        (nCode == CN_COMMAND || nCode == int(CN_UPDATE_COMMAND_UI))) {
        if (nCode == CN_COMMAND) {
            // With handler info given, the framework only asks whether a handler exists; the
            // answer is TRUE, but the command must not run.
            if (pHandlerInfo == NULL)
                RunEditCommand(nID);
        } else {
            static_cast<CCmdUI*>(pExtra)->Enable(IsEditCommandEnabled(nID));
        }
        return TRUE;
    }
    return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CString CVzEditBase::EditCommandText(LPCTSTR lpszProfile, UINT nID, LPCTSTR lpszDefault)
{
    CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(lpszProfile, nID);
    if (pItem == NULL)
        pItem = g_CmdManager->CmdAllocPtr(lpszProfile, nID);
    // The empty string makes TrackEditContextMenu leave this command out of the menu.
    if (pItem == NULL)
        return CString();
    // The item's own menu text wins, then the string resource with the command's id, then the
    // default from the table. The text found is returned without being stored in the item.
    CString strText = pItem->m_sMenuText;
    if (strText.IsEmpty()) {
        CString strResource;
        if (g_ResourceManager->LoadString(strResource, nID))
            strText = MenuTextOfResource(strResource);
    }
    if (strText.IsEmpty())
        strText = lpszDefault;
    pItem->SetBasic(true);
    return strText;
}

bool CVzEditBase::TrackEditContextMenu(CPoint ptScreen)
{
    const LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    if (lpszProfile == NULL)
        return false;
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        ::GetParent(m_hWnd), RUNTIME_CLASS(CVzPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0);
    if (pMenu == NULL)
        return false;
    if (!pMenu->CreateRootMenu(m_hWnd)) {
        // Tracking has not begun, so the menu still belongs to this method and has to be deleted
        // here.
        delete pMenu;
        return false;
    }
    for (const EditCommandRow& row : kEditMenu) {
        if (row.nID == 0) {
            pMenu->ItemInsert(0);
            continue;
        }
        const CString strText = EditCommandText(lpszProfile, row.nID, row.lpszDefaultText);
        // The new item is the last one, hence the index of count less one. The text is set only if
        // the insertion succeeded, or it would land on the item before.
        if (!strText.IsEmpty() && pMenu->ItemInsert(row.nID))
            pMenu->ItemSetText(pMenu->ItemGetCount() - 1, strText);
    }
    SetFocus();
    // Kept in a local because messages run while the modal menu is open and may destroy the edit;
    // the check after tracking must not rely on a member.
    const HWND hWnd = m_hWnd;
    // The site owns the tracked menu and deletes it when it closes; the chosen command comes back to
    // this edit as WM_COMMAND after the menu is gone, and its states come from the edit's update handlers.
    if (!pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::TPMX_OWNERDRAW, ptScreen.x,
                                 ptScreen.y, NULL, reinterpret_cast<LPARAM>(this), NULL, NULL, true))
        return false;
    if (::IsWindow(hWnd))
        ::RedrawWindow(m_hWnd, NULL, NULL,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW |
                           RDW_FRAME);
    return true;
}

void CVzEditBase::OnContextMenu(CWnd*, CPoint point)
{
    // Without the edit commands option, the control's own context menu appears.
    if ((m_nOptions & kOptEditCommands) == 0) {
        Default();
        return;
    }
    CRect rcScreen;
    GetClientRect(&rcScreen);
    ClientToScreen(&rcScreen);
    // A menu asked for from the keyboard comes with a point outside the edit.
    if (!rcScreen.PtInRect(point))
        point = rcScreen.CenterPoint();
    // A false return means that no toolkit menu was shown, so the user still gets the system's
    // menu.
    if (!TrackEditContextMenu(point))
        Default();
}
