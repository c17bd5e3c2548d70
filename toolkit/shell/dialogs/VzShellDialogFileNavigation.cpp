// CVzShellDialogFile: following the controls, history, buttons, the view styles, the file type and the
// two timers.
//   ---- Following the controls ----
//   ---- History ----
//   ---- Buttons ----
//   ---- File type, selection and timers ----
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include "toolkit/shell/messages/ShellItemExecuteData.h"
#include "toolkit/shell/dialogs/VzShellDialogCreateFolder.h"

namespace {
const LPCTSTR kTrimBlanks = _T(" \r\n\t");
} // namespace

// ---- Following the controls ----

void CVzShellDialogFile::FollowCurrentDirectory(const CVzPIDL& pidl) const
{
    if (!m_bFollowCurrentDirectory)
        return;
    const CString strPath = pidl.GetFileSystemPath();
    if (!strPath.IsEmpty())
        ::SetCurrentDirectoryW(strPath);
}

// The list moved, on its own or on the tree's, the combo's or the history's behalf: the others follow,
// and a move that is not a history step becomes the newest history entry.
void CVzShellDialogFile::OnListLocationChanged()
{
    if (m_nGuards & kGuardList)
        return;
    const BYTE nGuards = m_nGuards;
    m_nGuards |= kGuardList;
    const CVzPIDL pidl(m_wndList.GetCurrentFolder());
    // The folder shown again: its content changed (a file written there), the list was filled anew.
    const CVzPIDL* pShown = m_nHistoryPos >= 0 ? m_arrHistory.GetAt(m_nHistoryPos) : nullptr;
    const bool bSameFolder = pShown != nullptr && pShown->IsEqual(pidl);
    m_btnDelete.EnableWindow(FALSE);
    if (!(nGuards & kGuardTree))
        m_wndTree.SelectPidl(pidl);
    if (!(nGuards & kGuardCombo))
        m_wndLocation.DelayFocusPIDL(pidl);
    if (!(nGuards & kGuardHistory) && !pidl.IsEmpty()) {
        m_arrHistory.RemoveFrom(m_nHistoryPos + 1);
        const CVzPIDL* pLast = m_arrHistory.GetAt(m_arrHistory.GetCount() - 1);
        if (pLast == nullptr || !pLast->IsEqual(pidl))
            m_arrHistory.InsertAt(-1, pidl);
        m_nHistoryPos = static_cast<int>(m_arrHistory.GetCount()) - 1;
        m_btnForward.EnableWindow(FALSE);
        m_btnBack.EnableWindow(m_nHistoryPos > 0);
    }
    m_btnUp.EnableWindow(!pidl.IsEmpty() && !pidl.IsDesktop());
    m_arrSelectedPidls.RemoveAll();
    // Another folder starts with no name typed, bar the one the dialog was given; clearing it is no
    // typing, so the name timer is not started. The same folder filled anew (a file written there, a
    // file type chosen) keeps what the user is typing.
    CString strText;
    m_wndName.GetWindowText(strText);
    if (!bSameFolder && (m_strInitialFileName.IsEmpty() || strText.CompareNoCase(m_strInitialFileName) != 0)) {
        m_nGuards |= kGuardFilling;
        m_wndName.SetWindowText(_T(""));
        m_nGuards = (m_nGuards & ~kGuardFilling) | (nGuards & kGuardFilling);
    }
    FollowCurrentDirectory(pidl);
    // Another folder starts with no file chosen; in the same one the names kept are checked again (a
    // change elsewhere in the folder left Open disabled beside a name that still names a file).
    if (bSameFolder)
        UpdateOkFromNames(false);
    else if (m_bFileMustExist)
        m_wndOk.EnableWindow(FALSE);
    m_nGuards &= ~kGuardList;
}

void CVzShellDialogFile::OnComboLocationChanged()
{
    if (IsGuarded(0))
        return;
    const CVzPIDL pidl(m_wndLocation.GetCurrentLocation());
    if (pidl.IsEmpty() || m_wndList.GetCurrentFolder().IsEqual(pidl))
        return;
    m_nGuards |= kGuardCombo;
    m_wndList.NavigateTo(pidl, true);
    if (::GetFocus() == m_wndList.m_hWnd && m_wndList.GetNextItem(-1, LVNI_FOCUSED) < 0)
        FocusFirstListRow(true);
    m_nGuards &= ~kGuardCombo;
}

void CVzShellDialogFile::OnTreeItemDelayedFocus()
{
    if (IsGuarded(0))
        return;
    CVzPIDL pidl;
    if (!m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidl) || m_wndList.GetCurrentFolder().IsEqual(pidl))
        return;
    m_nGuards |= kGuardTree;
    if (IsSaveMode() && pidl.GetFileSystemPath().IsEmpty())
        m_wndOk.EnableWindow(FALSE);
    m_wndList.NavigateTo(pidl, true);
    if (::GetFocus() == m_wndList.m_hWnd && m_wndList.GetNextItem(-1, LVNI_FOCUSED) < 0)
        FocusFirstListRow(true);
    m_nGuards &= ~kGuardTree;
}

// A double click or Enter on a file row accepts it; folders are opened by the list itself.
void CVzShellDialogFile::OnShellItemExecute(LPARAM lParam)
{
    auto pData = reinterpret_cast<ShellItemExecuteData*>(lParam);
    if ((m_nGuards & kGuardFilling) || pData == nullptr || pData->hWndSender != m_wndList.m_hWnd)
        return;
    const int nItem = static_cast<int>(pData->nItem);
    const CVzShellItemData* pRecord =
        nItem >= 0 && nItem < m_wndList.GetItemCount() ? m_wndList.GetItemRecord(nItem) : nullptr;
    if (pRecord == nullptr || pRecord->m_nKind != CVzShellItemData::kOrdinary ||
        (pRecord->m_pidl.GetAttributes(SFGAO_FOLDER) & SFGAO_FOLDER))
        return;
    pData->bHandled |= 1;
    SyncNameFromSelection();
    SendMessage(WM_COMMAND, IDOK, 0);
}

void CVzShellDialogFile::FocusFirstListRow(bool bSelectAlone)
{
    int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED);
    if (nRow >= 0 && !bSelectAlone) {
        m_wndList.SetItemState(nRow, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    if (nRow < 0 && m_wndList.GetItemCount() > 0) {
        nRow = 0;
        for (int i = m_wndList.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_wndList.GetNextItem(i, LVNI_SELECTED))
            m_wndList.SetItemState(i, 0, LVIS_SELECTED);
        m_wndList.SetItemState(nRow, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        if (bSelectAlone)
            SyncNameFromSelection();
    } else if (nRow >= 0) {
        m_wndList.SetItemState(nRow, LVIS_FOCUSED, LVIS_FOCUSED);
    }
}

// ---- History ----

void CVzShellDialogFile::MoveToHistoryEntry()
{
    const CVzPIDL* pEntry = m_arrHistory.GetAt(m_nHistoryPos);
    if (pEntry == nullptr)
        return;
    const CVzPIDL pidl(*pEntry);
    m_nGuards |= kGuardHistory;
    m_wndList.NavigateTo(pidl, true);
    m_nGuards &= ~kGuardHistory;
    m_btnUp.EnableWindow(!m_wndList.GetCurrentFolder().IsDesktop());
}

void CVzShellDialogFile::NavigateBack()
{
    if (m_nHistoryPos > static_cast<int>(m_arrHistory.GetCount()))
        m_nHistoryPos = static_cast<int>(m_arrHistory.GetCount());
    if (m_arrHistory.GetCount() < 2 || m_nHistoryPos <= 0) {
        m_btnBack.EnableWindow(FALSE);
        return;
    }
    m_btnForward.EnableWindow(TRUE);
    --m_nHistoryPos;
    if (m_nHistoryPos == 0)
        m_btnBack.EnableWindow(FALSE);
    MoveToHistoryEntry();
}

void CVzShellDialogFile::NavigateForward()
{
    if (m_arrHistory.GetCount() == 0 || m_nHistoryPos + 1 >= m_arrHistory.GetCount()) {
        m_btnForward.EnableWindow(FALSE);
        return;
    }
    m_btnBack.EnableWindow(TRUE);
    ++m_nHistoryPos;
    if (m_nHistoryPos + 1 >= m_arrHistory.GetCount())
        m_btnForward.EnableWindow(FALSE);
    MoveToHistoryEntry();
}

// ---- Buttons ----

// The tree's parent item, so that a dialog rooted in a folder never goes above it.
void CVzShellDialogFile::NavigateUp()
{
    const HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    const HTREEITEM hParent = hCaret != NULL ? m_wndTree.GetParentItem(hCaret) : NULL;
    CVzPIDL parent;
    if (hParent == NULL || hParent == TVI_ROOT || !m_wndTree.GetItemPidl(hParent, parent))
        return;
    m_wndTree.DelayFocusPIDL(parent);
    m_wndList.DelayFocusPIDL(parent);
    m_wndLocation.DelayFocusPIDL(parent);
}

void CVzShellDialogFile::OnCreateNewFolder()
{
    if (!m_bAllowCreateFolder)
        return;
    CVzShellDialogCreateFolder dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    if (hCaret != NULL)
        m_wndTree.ExpandWithNotify(hCaret, TVE_EXPAND);
    // A folder that cannot be made changes nothing.
    HTREEITEM hNew = hCaret != NULL ? m_wndTree.CreateFolder(dialog.GetFolderName(), hCaret) : NULL;
    if (hNew != NULL)
        m_wndTree.FocusItem(hNew, true, true, false);
}

void CVzShellDialogFile::OnDeleteItems()
{
    if (m_bAllowDelete)
        m_wndList.PostMessage(WM_KEYDOWN, VK_DELETE, 0);
}

void CVzShellDialogFile::OnRefresh()
{
    m_wndTree.RefreshExpandedItems(TVI_ROOT);
    m_wndList.Refresh();
    if (::GetFocus() == m_wndList.m_hWnd && m_wndList.GetNextItem(-1, LVNI_FOCUSED) < 0)
        FocusFirstListRow(true);
    const BYTE nGuards = m_nGuards;
    // The history keeps one entry for the folder shown again.
    OnListLocationChanged();
    m_nGuards = nGuards;
}

void CVzShellDialogFile::SetListViewStyle(DWORD dwView)
{
    if ((m_wndList.GetStyle() & LVS_TYPEMASK) == (dwView & LVS_TYPEMASK))
        return;
    m_wndList.ModifyStyle(LVS_TYPEMASK, dwView & LVS_TYPEMASK);
    m_wndList.Invalidate();
    m_wndList.UpdateWindow();
}

void CVzShellDialogFile::OnViewTiles()
{
    SetListViewStyle(LVS_SMALLICON);
}

void CVzShellDialogFile::OnViewIcons()
{
    SetListViewStyle(LVS_ICON);
}

void CVzShellDialogFile::OnViewList()
{
    SetListViewStyle(LVS_LIST);
}

void CVzShellDialogFile::OnViewDetails()
{
    SetListViewStyle(LVS_REPORT);
}

// ---- File type, selection and timers ----

void CVzShellDialogFile::ApplyFilterToList()
{
    CStringList patterns;
    m_wndTypes.GetFilterPatterns(nullptr, patterns);
    if (!patterns.IsEmpty())
        m_wndList.SetFilePatterns(patterns);
}

// The list shows the new type's files; in a save dialog the typed name takes the new type's fixed
// extension in place of the one typed.
void CVzShellDialogFile::OnFileTypeChanged()
{
    CStringList patterns;
    m_wndTypes.GetFilterPatterns(nullptr, patterns);
    if (patterns.IsEmpty())
        return;
    CString strName, strCut;
    bool bHadExtension = false;
    if (IsSaveMode() && m_wndName.m_hWnd != NULL) {
        m_wndName.GetWindowText(strName);
        strName.Trim(kTrimBlanks);
        const int nDot = strName.ReverseFind(_T('.'));
        if (nDot >= 0) {
            strCut = strName.Left(nDot);
            bHadExtension = true;
        }
    }
    m_wndList.SetFilePatterns(patterns);
    m_wndList.Refresh();
    if (::GetFocus() == m_wndList.m_hWnd && m_wndList.GetNextItem(-1, LVNI_FOCUSED) < 0)
        FocusFirstListRow(true);
    if (strName.IsEmpty() || !bHadExtension)
        return;
    const CString strFirst = patterns.GetHead();
    const int nDot = strFirst.ReverseFind(_T('.'));
    const CString strExtension = nDot >= 0 ? strFirst.Mid(nDot) : CString();
    if (nDot < 0 || strExtension.FindOneOf(_T("*?")) >= 0)
        return;
    CString strNew = strCut + strExtension;
    if (strNew.Left(1) == _T("\"") && strNew.Right(1) != _T("\""))
        strNew += _T("\"");
    m_wndName.SetWindowText(strNew);
}

void CVzShellDialogFile::OnListSelectionChanged()
{
    const int nSelected = m_wndList.GetSelectedCount();
    bool bDeletable = false;
    for (int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED); nRow >= 0 && !bDeletable;
         nRow = m_wndList.GetNextItem(nRow, LVNI_SELECTED))
        bDeletable = !m_wndList.IsSpecialItem(nRow);
    m_btnDelete.EnableWindow(m_bAllowDelete && nSelected > 0 && bDeletable);
    UpdateOkFromNames(false);
    KillTimer(kSelectionTimerId);
    if (m_nBusy == 0)
        SetTimer(kSelectionTimerId, kSelectionTimerDelay, nullptr);
}

void CVzShellDialogFile::OnFileNameChanged()
{
    if ((m_nGuards & kGuardFilling) || m_nBusy != 0)
        return;
    KillTimer(kNameTimerId);
    SetTimer(kNameTimerId, kNameTimerDelay, nullptr);
}

// A save dialog places a typed name in the shown folder, so a folder without a file-system path (My
// Computer) leaves OK disabled. Otherwise OK follows the typed names.
void CVzShellDialogFile::UpdateOkFromNames(bool bSelectRows)
{
    CVzPIDL pidlCaret;
    m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidlCaret);
    if (IsSaveMode() && pidlCaret.GetFileSystemPath().IsEmpty())
        m_wndOk.EnableWindow(FALSE);
    else
        m_wndOk.EnableWindow(ResolveTypedNames(bSelectRows));
}

void CVzShellDialogFile::OnTimer(UINT_PTR nId)
{
    KillTimer(nId);
    if (m_hWnd == NULL || !ContinueModal())
        return;
    if (nId == kSelectionTimerId)
        SyncNameFromSelection();
    UpdateOkFromNames(nId == kNameTimerId);
}
