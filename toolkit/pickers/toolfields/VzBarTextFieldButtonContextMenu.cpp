// CVzBarTextFieldButton's context menu: cut, copy and paste on the open editor's selection, or on the
// whole field text without an editor, through the clipboard.
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"

#include "framework/include/afxres.h"

#include <algorithm>
#include <iterator>

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// Builds a modal pop-up menu, takes the chosen command id back from it and carries the command out
// here. Text and selection are captured before the menu opens, and the new text is put together
// from that capture. SetFieldText must accept the new text before an open editor is refreshed with
// it. Messages run while the menu is open, so stat_IsInBar has to confirm the button and its bar
// before any member is used again.
struct MenuCommand
{
    UINT nCmdId;
    LPCTSTR lpszDefault;
};
// The order is shared with bEnabled in ShowContextMenu, which is read by the same index, so a
// change here needs the same change there.
const MenuCommand kCommands[] = {
    {ID_EDIT_CUT, _T("Cu&t")}, {ID_EDIT_COPY, _T("&Copy")}, {ID_EDIT_PASTE, _T("&Paste")}};

// Modal, answering the chosen command instead of delivering it, without command updates.
constexpr DWORD kMenuTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::TPMX_NO_DELIVERY |
                                  CVzPopupMenuWnd::TPMX_NO_CMD_UI | CVzPopupMenuWnd::TPMX_OWNERDRAW;

// The command's menu text: the command manager's, else its string resource made fit for a menu
// (tabs as blanks, no returns, only the last line), else the default. The menu lists only commands the
// profile holds, so the command is added to it when missing.
CString CommandText(LPCTSTR lpszProfile, const MenuCommand& command)
{
    CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(lpszProfile, command.nCmdId);
    if (!pItem)
        pItem = g_CmdManager->CmdAllocPtr(lpszProfile, command.nCmdId);
    if (!pItem)
        return CString();
    if (!pItem->m_sMenuText.IsEmpty())
        return pItem->m_sMenuText;
    CString strText;
    if (g_ResourceManager->LoadString(strText, command.nCmdId)) {
        strText.Replace(_T('\t'), _T(' '));
        strText.Remove(_T('\r'));
        // A resource such as "Cut the selection\nCut" yields "Cut". One that ends in a line feed
        // leaves nothing, and the default text is used.
        const int nFeed = strText.ReverseFind(_T('\n'));
        if (nFeed >= 0)
            strText = strText.Mid(nFeed + 1);
        strText.Trim();
    }
    return strText.IsEmpty() ? CString(command.lpszDefault) : strText;
}

bool IsTextOnClipboard()
{
    // Windows converts between the two formats by itself; either is enough, as TakeFromClipboard
    // reads both. The clipboard need not be opened for this test.
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

bool PutOnClipboard(HWND hWndOwner, const CString& strText)
{
    if (!::OpenClipboard(hWndOwner))
        return false;
    bool bDone = false;
    // Room for the terminating zero is included: "abc" takes (3 + 1) * 2 = 8 bytes.
    const SIZE_T nBytes = (SIZE_T(strText.GetLength()) + 1) * sizeof(WCHAR);
    if (::EmptyClipboard()) {
        if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, nBytes)) {
            if (void* pData = ::GlobalLock(hMem)) {
                memcpy(pData, LPCWSTR(strText), nBytes);
                ::GlobalUnlock(hMem);
                // On success the system owns the memory and it must not be freed here. After a
                // failed lock or a refused hand-over it is still ours, hence the GlobalFree below.
                bDone = ::SetClipboardData(CF_UNICODETEXT, hMem) != nullptr;
            }
            if (!bDone)
                ::GlobalFree(hMem);
        }
    }
    ::CloseClipboard();
    return bDone;
}

bool TakeFromClipboard(HWND hWndOwner, CString& strText)
{
    if (!::OpenClipboard(hWndOwner))
        return false;
    bool bDone = false;
    // The handle belongs to the clipboard: it is locked and copied from, never freed. The text has
    // to be copied before CloseClipboard, after which the handle may no longer be valid.
    if (HANDLE hUnicode = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* pText = static_cast<LPCWSTR>(::GlobalLock(hUnicode))) {
            strText = pText;
            ::GlobalUnlock(hUnicode);
            bDone = true;
        }
    } else if (HANDLE hAnsi = ::GetClipboardData(CF_TEXT)) {
        if (auto* pText = static_cast<LPCSTR>(::GlobalLock(hAnsi))) {
            strText = CString(pText);
            ::GlobalUnlock(hAnsi);
            bDone = true;
        }
    }
    ::CloseClipboard();
    return bDone;
}

} // namespace

void CVzBarTextFieldButton::ShowContextMenu(CPoint ptClient)
{
    if (!m_pBar || !m_pBar->m_hWnd || IsCustomizeMode() || IsDisabled())
        return;
    CVzToolControlBar::stat_ReleasePressedButtons();
    CEdit* pEdit = nullptr;
    // A control that is not a live edit window gets no menu, since its text and selection could
    // not be read.
    if (m_pCtrl) {
        pEdit = DYNAMIC_DOWNCAST(CEdit, m_pCtrl);
        if (!pEdit || !pEdit->m_hWnd)
            return;
    }
    CString strText;
    int nStart = 0, nEnd = 0;
    if (pEdit) {
        pEdit->GetWindowText(strText);
        pEdit->GetSel(nStart, nEnd);
    } else {
        // Without an editor the whole text counts as selected, so cut empties the field and paste
        // replaces everything. An empty field gives 0 to 0, which is no selection.
        strText = GetFieldText();
        nEnd = strText.GetLength();
    }
    const bool bReadOnly = IsReadOnly() || (pEdit && (pEdit->GetStyle() & ES_READONLY));
    const bool bSelection = nStart != nEnd;

    const LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd);
    if (!lpszProfile)
        return;
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        m_pBar->m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), LPARAM(this), 0);
    if (!pMenu)
        return;
    if (!pMenu->CreateRootMenu(m_pBar->m_hWnd)) {
        delete pMenu;
        return;
    }
    // In the order of kCommands. Copy stays available in a read-only field, and with only a caret
    // in the editor it takes the whole text; cut needs a real selection.
    const bool bEnabled[] = {bSelection && !bReadOnly, bSelection || !strText.IsEmpty(),
                             !bReadOnly && IsTextOnClipboard()};
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        const CString strText = CommandText(lpszProfile, kCommands[i]);
        if (strText.IsEmpty() || !pMenu->ItemInsert(kCommands[i].nCmdId))
            continue;
        // The entry just inserted is addressed as the last one, so a skipped command does not
        // shift the indexes.
        const int nItem = pMenu->ItemGetCount() - 1;
        pMenu->ItemSetText(nItem, strText);
        pMenu->ItemEnable(nItem, bEnabled[i]);
    }
    if (pMenu->ItemGetCount() == 0) {
        delete pMenu;
        return;
    }
    CPoint ptScreen = ptClient;
    m_pBar->ClientToScreen(&ptScreen);
    // Bar and window handle are kept in locals because the button itself may be deleted while the
    // menu is open; reading m_pBar afterwards would then touch freed memory.
    CVzToolControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->m_hWnd;
    UINT nChosen = 0;
    if (!pMenu->TrackPopupMenuEx(kMenuTrackFlags, ptScreen.x, ptScreen.y, nullptr, 0, nullptr, &nChosen))
        return;
    if (!stat_IsInBar(this, pBar, hWndBar))
        return;
    // The editor may have gone while the menu was open.
    if (pEdit && (m_pCtrl != pEdit || !pEdit->m_hWnd))
        pEdit = nullptr;
    const int nFrom = std::min(nStart, nEnd), nTo = std::max(nStart, nEnd);
    // With "Hello world" and a selection from 6 to 11 this is "world"; cut then leaves Left(6) +
    // Mid(11), that is "Hello ".
    const CString strSelected = bSelection ? strText.Mid(nFrom, nTo - nFrom) : strText;
    CString strNew;
    switch (nChosen) {
    case ID_EDIT_COPY:
        PutOnClipboard(hWndBar, strSelected);
        return;
    case ID_EDIT_CUT:
        // Nothing is removed unless the text has reached the clipboard, so a clipboard held by
        // another program costs no text.
        if (!PutOnClipboard(hWndBar, strSelected))
            return;
        strNew = strText.Left(nFrom) + strText.Mid(nTo);
        break;
    case ID_EDIT_PASTE: {
        CString strPasted;
        if (!TakeFromClipboard(hWndBar, strPasted))
            return;
        // With only a caret nFrom equals nTo, and the pasted text is inserted there without
        // replacing anything.
        strNew = strText.Left(nFrom) + strPasted + strText.Mid(nTo);
        break;
    }
    // Reached when the menu was closed without a choice, as nChosen starts at 0.
    default:
        return;
    }
    if (!SetFieldText(strNew, true))
        return;
    RedrawButton();
    if (pEdit) {
        // ApplyEdit later commits m_sEditBuffer, so the buffer has to follow the text shown in the
        // editor.
        m_sEditBuffer = strNew;
        pEdit->SetWindowText(strNew);
        pEdit->SetSel(nFrom, nFrom);
    }
}
