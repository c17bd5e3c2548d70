// CVzShellDialogBrowseFor
//   ---- Window ----    template, shown controls, start folder
//   ---- Events ----    caret changes, new folders, OK and Cancel
//   ---- State ----     registry names
#include "toolkit/shell/dialogs/VzShellDialogBrowseFor.h"

#include "toolkit/shell/dialogs/ComApartmentScope.h"
#include "toolkit/shell/dialogs/CreateDirectoryPath.h"
#include "toolkit/shell/dialogs/ShellDialogStart.h"
#include "toolkit/shell/dialogs/ShellDialogStateNames.h"
#include "toolkit/shell/messages/ShellItemExecuteData.h"

namespace {
const LPCTSTR kTrimBlanks = _T(" \r\n\t");
const LPCTSTR kPlacementSection = _T("ShellBrowseForDialog");

// The child's rectangle in the dialog's client coordinates, which MoveWindow expects for a child
// window.
CRect ChildRect(CWnd& dialog, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

} // namespace

// ---- Window ----

CVzShellDialogBrowseFor::CVzShellDialogBrowseFor(CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_VZ_SHELL_BROWSE, pParent), m_bShowFolderEdit(false),
      m_bShowNewFolderButton(false), m_bEditShowsPath(false), m_bStartInCurrentDirectory(true),
      m_bFollowCurrentDirectory(true), m_bRestoreDirectoryOnOK(false), m_bRestoreDirectoryOnCancel(false),
      m_bRememberFolder(true), m_bSaveWindowPosition(true)
{
    m_bSubclassChildren = true;
    // SFGAO_FILESYSANCESTOR also covers places that merely contain file system folders, so My
    // Computer qualifies although it has no path.
    m_wndTree.m_dwAttributesRequire = SFGAO_FILESYSANCESTOR;
}

INT_PTR CVzShellDialogBrowseFor::DoModal()
{
    // Declared ahead of the base call so that it outlasts the modal loop, with the start and close
    // steps that run inside it.
    const ComApartmentScope apartment;
    return CVzNCW<CVzResizableDialog>::DoModal();
}

void CVzShellDialogBrowseFor::DoDataExchange(CDataExchange* pDX)
{
    CVzNCW<CVzResizableDialog>::DoDataExchange(pDX);
    DDX_Control(pDX, kIdDescription, m_wndDescription);
    DDX_Control(pDX, kIdTree, m_wndTree);
    DDX_Control(pDX, kIdFolderLabel, m_wndFolderLabel);
    DDX_Control(pDX, kIdEdit, m_wndEdit);
    DDX_Control(pDX, kIdNewFolder, m_wndNewFolder);
    DDX_Control(pDX, IDOK, m_wndOk);
    DDX_Control(pDX, IDCANCEL, m_wndCancel);
}

// Turns the caller's members into a start folder, builds the tree and then fills the same members
// with what the caret rests on. The caller's input and the dialog's results share m_pidlFolder and
// m_strFolderPath, which is why the input is copied out first.
BOOL CVzShellDialogBrowseFor::OnInitDialog()
{
    CString strProfile, strCompany, strProduct;
    ShellDialogStateKeys(strProfile, strCompany, strProduct);
    // Taken before the tree exists, because OnTreeSelChanged overwrites these members with each
    // selection it can read.
    const CString strInitialPath = m_strFolderPath;
    m_strFolderPath.Empty();
    CVzPIDL pidlCandidate(m_pidlFolder);
    if (!pidlCandidate.IsEmpty() && !CVzPIDL::stat_PidlPathParses(pidlCandidate))
        pidlCandidate.Empty();
    m_pidlFolder.Empty();

    // The base call runs DoDataExchange, which attaches the control members; the tree and the
    // other controls cannot be used before it.
    CVzNCW<CVzResizableDialog>::OnInitDialog();
    // The first argument is removed, the second added. TVS_SHOWSELALWAYS keeps the chosen folder
    // marked while the focus is in the edit.
    m_wndTree.ModifyStyle(TVS_SINGLEEXPAND, TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT);
    LayoutShownControls();
    m_wndTree.SetRootFolder(m_pidlRoot.IsEmpty() ? nullptr : static_cast<LPCITEMIDLIST>(m_pidlRoot));
    // Must come before the start folder is chosen: OnTreeItemDelayedFocus below may already change
    // the current directory, and the value saved would then be the wrong one.
    m_strSavedCurrentDirectory = CurrentDirectoryToRestore(m_bRestoreDirectoryOnOK || m_bRestoreDirectoryOnCancel);
    // With remembering off the registry is not read and the caller's folder stays the candidate.
    const bool bRemembered =
        m_bRememberFolder && ReadRememberedStartFolder(strProfile, strCompany, strProduct, pidlCandidate);
    ChooseStartFolder(pidlCandidate, bRemembered, strInitialPath);
    // Called directly so that the results and the edit match the start folder at once, without
    // waiting for the tree's messages.
    OnTreeSelChanged();
    OnTreeItemDelayedFocus();

    const POINT kKeep = {-1, -1};
    AnchorControl(m_wndDescription.m_hWnd, {0, 0}, {100, 0});
    AnchorControl(m_wndFolderLabel.m_hWnd, {0, 100}, kKeep);
    AnchorControl(m_wndEdit.m_hWnd, {0, 100}, {100, 100});
    AnchorControl(m_wndNewFolder.m_hWnd, {0, 100}, kKeep);
    AnchorControl(m_wndOk.m_hWnd, {100, 100}, kKeep);
    AnchorControl(m_wndCancel.m_hWnd, {100, 100}, kKeep);
    AnchorControl(m_wndTree.m_hWnd, {0, 0}, {100, 100});
    // Over the window that opened it, unless a placement kept from an earlier run replaces this.
    CenterWindow();
    if (m_bSaveWindowPosition)
        EnableSaveRestore(kPlacementSection, strProfile);
    GotoDlgCtrl(&m_wndTree);
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // control in tab order.
    return FALSE;
}

// Texts the caller set; hidden controls leave their room to the tree.
void CVzShellDialogBrowseFor::LayoutShownControls()
{
    CRect rcTree = ChildRect(*this, m_wndTree);
    const CRect rcTreeBefore = rcTree;
    if (!m_strDescription.IsEmpty()) {
        m_wndDescription.SetWindowText(m_strDescription);
    } else {
        m_wndDescription.ShowWindow(SW_HIDE);
        // Without a description the tree grows up to where that text began.
        rcTree.top = ChildRect(*this, m_wndDescription).top;
    }
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    const struct {
        CWnd* pWnd;
        const CString* pText;
    } texts[] = {{&m_wndOk, &m_strOkButtonText},
                 {&m_wndCancel, &m_strCancelButtonText},
                 {&m_wndNewFolder, &m_strNewFolderButtonText},
                 {&m_wndFolderLabel, &m_strFolderLabel}};
    for (const auto& text : texts) {
        // An empty member keeps the text from the dialog template.
        if (!text.pText->IsEmpty())
            text.pWnd->SetWindowText(*text.pText);
    }
    // The label and the New Folder button go with the edit, since the button takes the new
    // folder's name from it. The tree then reaches down to the edit's lower edge.
    if (!m_bShowFolderEdit) {
        m_wndEdit.ShowWindow(SW_HIDE);
        m_wndFolderLabel.ShowWindow(SW_HIDE);
        m_wndNewFolder.ShowWindow(SW_HIDE);
        rcTree.bottom = ChildRect(*this, m_wndEdit).bottom;
    } else if (!m_bShowNewFolderButton) {
        // The edit keeps its row here, so the tree does not grow.
        m_wndNewFolder.ShowWindow(SW_HIDE);
    }
    if (rcTree != rcTreeBefore)
        m_wndTree.MoveWindow(&rcTree);
}

// The remembered folder, else the current directory, else the folder given as a list or as a path, else
// My Computer. Only when none of them was found sound does the caret go to the tree's first item.
void CVzShellDialogBrowseFor::ChooseStartFolder(CVzPIDL pidlCandidate, bool bRemembered, const CString& strInitialPath)
{
    bool bFound = bRemembered;
    if (!bFound) {
        WCHAR szCurrent[MAX_PATH] = {};
        // The current directory ends the search as soon as the tree can select it. If that fails,
        // the caller's folder is tried next.
        if (m_bStartInCurrentDirectory && ::GetCurrentDirectoryW(MAX_PATH, szCurrent) != 0 &&
            m_wndTree.SelectPath(szCurrent))
            return;
        // The path is a fallback for a list that is empty or not a folder; a usable list wins over
        // it.
        if ((pidlCandidate.IsEmpty() || !pidlCandidate.IsFolder()) && !strInitialPath.IsEmpty()) {
            CVzPIDL pidlPath;
            if (pidlPath.ParseFromPath(strInitialPath, m_hWnd) && pidlPath.IsFolder()) {
                bFound = CVzPIDL::stat_PidlPathParses(pidlPath);
                // A path that does not parse back empties the candidate, which sends the search on
                // to My Computer.
                pidlCandidate = bFound ? pidlPath : CVzPIDL();
            }
        }
        if (!bFound && pidlCandidate.IsEmpty())
            bFound = pidlCandidate.GetSpecialFolderLocation(m_hWnd, CSIDL_DRIVES) && !pidlCandidate.IsEmpty();
    }
    if (!pidlCandidate.IsEmpty()) {
        // Top-level items are looked up directly first; SelectPidl then takes the folders deeper
        // in the tree. Both ways open the item found.
        if (HTREEITEM hTop = m_wndTree.FindChildItemByPidl(TVI_ROOT, pidlCandidate)) {
            m_wndTree.FocusItem(hTop, true, true, false);
            m_wndTree.ExpandWithNotify(hTop, TVE_EXPAND);
            return;
        }
        if (m_wndTree.SelectPidl(pidlCandidate)) {
            m_wndTree.ExpandWithNotify(m_wndTree.GetSelectedItem(), TVE_EXPAND);
            return;
        }
    }
    // bFound stays false for a list the caller gave, so if the tree cannot find that folder the
    // caret goes to the first item. A remembered folder the tree cannot find leaves the caret
    // where it is.
    if (!bFound && m_wndTree.GetChildItem(TVI_ROOT) != NULL)
        m_wndTree.FocusItem(m_wndTree.GetChildItem(TVI_ROOT), true, true, false);
}

// ---- Events ----

BOOL CVzShellDialogBrowseFor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kIdNewFolder && HIWORD(wParam) == BN_CLICKED) {
        OnMakeNewFolder();
        return TRUE;
    }
    return CVzNCW<CVzResizableDialog>::OnCommand(wParam, lParam);
}

// Make New Folder: the folder the edit names, under the chosen one.
void CVzShellDialogBrowseFor::OnMakeNewFolder()
{
    CString strText;
    m_wndEdit.GetWindowText(strText);
    strText.Trim(kTrimBlanks);
    // A blank edit does nothing. The result of MakeNewFolder is not used, so a failed attempt
    // shows no message.
    if (!strText.IsEmpty())
        MakeNewFolder(strText);
}

BOOL CVzShellDialogBrowseFor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class goes first, so its own handling of the notification is done when the
    // selection is read; its answer is what gets returned.
    const BOOL bHandled = CVzNCW<CVzResizableDialog>::OnNotify(wParam, lParam, pResult);
    auto pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader->idFrom == kIdTree && pHeader->code == TVN_SELCHANGEDW)
        OnTreeSelChanged();
    return bHandled;
}

LRESULT CVzShellDialogBrowseFor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzTreeCtrl::g_nMsgTreeItemDelayedFocus) {
        // The sender is compared as a CVzTreeCtrl pointer, the cast giving the address of that
        // base part. Of the two low bits of lParam, 1 alone is ignored; 0, 2 and 3 update the
        // edit. The message ends here in either case.
        if (wParam == reinterpret_cast<WPARAM>(static_cast<CVzTreeCtrl*>(&m_wndTree)) && !((lParam & 1) && !(lParam & 2)))
            OnTreeItemDelayedFocus();
        return 0;
    }
    if (message == CVzShellBase::g_nMsgShellItemExecute) {
        // Enter on a tree item chooses it; a double click only opens it.
        auto pData = reinterpret_cast<ShellItemExecuteData*>(lParam);
        if (pData != nullptr && pData->hWndSender == m_wndTree.m_hWnd && pData->nItem != 0 &&
            pData->nParameter == WM_KEYDOWN) {
            // Marked before SendMessage, which runs OnOK to its end before it returns. Just the
            // lowest bit is set, so other bits keep their value.
            pData->bHandled |= 1;
            SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        return 0;
    }
    return CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
}

// Keeps the results for the caller in step with the caret. When the selected item yields no list,
// the earlier results stay; a virtual folder gives a display name with an empty path.
void CVzShellDialogBrowseFor::OnTreeSelChanged()
{
    CVzPIDL pidl;
    if (!m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidl))
        return;
    m_pidlFolder = pidl;
    m_strDisplayName = pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
    m_strFolderPath = pidl.GetFileSystemPath();
}

// Once the caret rests (or at once for a move the user made) the edit shows the folder and the current
// directory follows it.
void CVzShellDialogBrowseFor::OnTreeItemDelayedFocus()
{
    CVzPIDL pidl;
    HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    if (!m_wndTree.GetItemPidl(hCaret, pidl))
        return;
    const CString strPath = pidl.GetFileSystemPath();
    const CString strTreeText = m_wndTree.GetItemText(hCaret);
    // The path appears just when asked for and present; My Computer, for one, shows its tree text
    // instead.
    m_wndEdit.SetWindowText(m_bEditShowsPath && !strPath.IsEmpty() ? strPath : strTreeText);
    if (m_bFollowCurrentDirectory && !strPath.IsEmpty())
        ::SetCurrentDirectoryW(strPath);
}

// The typed text is a path as the user would type it at a prompt in the chosen folder: relative levels
// go under it, a full path or ".." goes where it points.
bool CVzShellDialogBrowseFor::MakeNewFolder(LPCTSTR lpszName)
{
    HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    CVzPIDL pidlParent;
    CString strName(lpszName);
    strName.Trim(kTrimBlanks);
    // New folders need a parent that is a folder in the tree and, as checked next, a directory on
    // disk; virtual places are refused.
    if (hCaret == NULL || !m_wndTree.GetItemPidl(hCaret, pidlParent) || !pidlParent.IsFolder())
        return false;
    const CString strParent = pidlParent.GetFileSystemPath();
    const DWORD dwParent = strParent.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(strParent);
    if (dwParent == INVALID_FILE_ATTRIBUTES || !(dwParent & FILE_ATTRIBUTE_DIRECTORY) || strName.IsEmpty())
        return false;
    WCHAR szSaved[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szSaved);
    // The directory is switched just long enough for AfxFullPath to resolve the text. Under
    // C:\work, "a\b" gives C:\work\a\b, "..\x" gives C:\x, and D:\x stays as it is. It is put back
    // before a folder is made, so a failure there does not leave it changed.
    if (!::SetCurrentDirectoryW(strParent))
        return false;
    WCHAR szFull[MAX_PATH] = {};
    const BOOL bFull = AfxFullPath(szFull, strName);
    ::SetCurrentDirectoryW(szSaved);
    // An existing folder counts as success, so typing its name simply moves the caret to it.
    if (!bFull || !CreateDirectoryPath(szFull))
        return false;
    // An open item has its children filled again so that the new one appears; a closed one is
    // expanded instead.
    if (m_wndTree.GetItemState(hCaret, TVIS_EXPANDED) & TVIS_EXPANDED)
        m_wndTree.FillItemChildren(hCaret, false);
    else
        m_wndTree.ExpandWithNotify(hCaret, TVE_EXPAND);
    // Matches a plain name directly under the caret. A text such as "a\b" or a full path is no
    // child's label, so the tree goes to the full path instead.
    if (const HTREEITEM hChild = m_wndTree.FindItemByText(hCaret, strName, TVGN_CHILD, TVGN_NEXT)) {
        m_wndTree.FocusItem(hChild, true, true, false);
        m_wndTree.Invalidate();
    } else {
        m_wndTree.SelectPath(szFull);
    }
    m_wndTree.UpdateWindow();
    // Brings the results, the edit and the current directory in line with the new caret now, ahead
    // of any delayed message.
    OnTreeSelChanged();
    OnTreeItemDelayedFocus();
    return true;
}

// Shared by OK and Cancel. The folder under the caret is written with the same keys that
// OnInitDialog reads it by, and the saved directory is put back just when remembering is off.
void CVzShellDialogBrowseFor::StoreAtClose(bool bRestoreDirectory)
{
    CVzPIDL pidl;
    if (m_bRememberFolder) {
        if (m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidl)) {
            CString strProfile, strCompany, strProduct;
            ShellDialogStateKeys(strProfile, strCompany, strProduct);
            pidl.TransferThroughRegistry(strProfile, strCompany, strProduct, true, HKEY_CURRENT_USER, false);
        }
    } else if (bRestoreDirectory && !m_strSavedCurrentDirectory.IsEmpty()) {
        ::SetCurrentDirectoryW(m_strSavedCurrentDirectory);
    }
}

void CVzShellDialogBrowseFor::OnOK()
{
    // Runs before the base class ends the dialog, while the tree can still be asked for its
    // selection.
    StoreAtClose(m_bRestoreDirectoryOnOK);
    CVzNCW<CVzResizableDialog>::OnOK();
    m_strSavedCurrentDirectory.Empty();
}

void CVzShellDialogBrowseFor::OnCancel()
{
    StoreAtClose(m_bRestoreDirectoryOnCancel);
    CVzNCW<CVzResizableDialog>::OnCancel();
    m_strSavedCurrentDirectory.Empty();
    // Browsing has already filled these results through OnTreeSelChanged. They are emptied so that
    // a cancelled run leaves no folder behind for the caller.
    m_pidlFolder.Empty();
    m_strDisplayName.Empty();
    m_strFolderPath.Empty();
}

// ---- State ----

void CVzShellDialogBrowseFor::ShellDialogStateKeys(CString& strProfile, CString& strCompany,
                                                   CString& strProduct) const
{
    // The section serves both the remembered folder and the window placement, so a caller that
    // sets its own separates both from other uses of the dialog.
    strProfile = m_strStateSection.IsEmpty() ? CString(_T("ShellBrowseForDialog-")) : m_strStateSection;
    ResolveShellDialogStateNames(m_strStateCompany, m_strStateProduct, _T("Shell-BrowseFor-Dialog"), strCompany,
                                 strProduct);
}
