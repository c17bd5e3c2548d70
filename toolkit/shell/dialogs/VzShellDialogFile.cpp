// CVzShellDialogFile
//   ---- Construction and window ----  template, controls, texts, layout, collapse
//   ---- Navigation and buttons ----   history, up one level, new folder, delete, refresh, view menu
//   ---- Events ----                   tree, list, type combo, Enter in the name edit
//   ---- OK ----                       typed folders, name resolution, overwrite question
//   ---- State ----                    registry names, layout archive, last folder
#include "VzShellDialogFile.h"

#include "ShellDialogButtonGlyph.h"
#include "ShellDialogModal.h"
#include "ShellDialogStateNames.h"
#include "ShellFolderName.h"
#include "VzShellDialogCreateFolder.h"
#include "ShellItemExecuteData.h"
#include "VzCmdProfile.h"
#include "VzIntegrityCheckSum.h"
#include "VzRegistryArchive.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr WORD kTemplateWidthDlu = 322, kTemplateHeightDlu = 161;
constexpr int kMargin = 7, kRowHeight = 24, kLabelWidth = 80, kButtonWidth = 80, kCollapseWidth = 28;
constexpr int kNavButtonWidth = 26, kLocationLabelWidth = 48;
// Typing settles for this long before the typed names are resolved and OK follows them.
constexpr UINT_PTR kNameTimer = 999;
constexpr UINT kNameTimerDelayMs = 100;
// The dialog's texts, one piece per kind of mode.
const LPCTSTR kCaptions = _T("Open|Save|Save As");
const LPCTSTR kOkTexts = _T("&Open|&Save");
const LPCTSTR kNameLabels = _T("File &name:|File &names:");
const LPCTSTR kTypeLabels = _T("Files of &type:|Save as &type:");
constexpr UINT kMemFileGrowBytes = 1024;
constexpr int kArchiveBufferBytes = 4096;
const LPCTSTR kTrimBlanks = _T(" \r\n\t");

bool PathExists(const CString& strPath)
{
    return !strPath.IsEmpty() && ::GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolderPath(const CString& strPath)
{
    const DWORD dw = strPath.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsAbsolutePath(const CString& strName)
{
    return strName.Left(1) == _T("\\") || strName.Left(1) == _T("/") ||
           (strName.GetLength() >= 2 && _istalpha(strName[0]) && strName[1] == _T(':'));
}

CString FileNameOf(const CString& strPath)
{
    return strPath.Mid(strPath.ReverseFind(_T('\\')) + 1);
}

// Piece nPiece of a text of pieces separated by vertical bars, trimmed.
CString PieceOf(LPCTSTR lpszPieces, int nPiece)
{
    CString strPieces(lpszPieces);
    int nStart = 0;
    for (int i = 0; i < nPiece && nStart >= 0; ++i) {
        nStart = strPieces.Find(_T('|'), nStart);
        if (nStart >= 0)
            ++nStart;
    }
    if (nStart < 0)
        return CString();
    const int nEnd = strPieces.Find(_T('|'), nStart);
    CString strPiece = nEnd < 0 ? strPieces.Mid(nStart) : strPieces.Mid(nStart, nEnd - nStart);
    strPiece.Trim(kTrimBlanks);
    return strPiece;
}
} // namespace

CString MakeFileDialogStateKey(LPCTSTR lpszProfileName, LPCTSTR lpszCompany, LPCTSTR lpszProduct)
{
    return MakeProfileRegistryPath(lpszCompany, lpszProduct, lpszProfileName, _T("FileDialogInterrior"));
}

// ---- Construction and window ----

CVzShellDialogFile::CVzShellDialogFile(Mode eMode, CWnd* pParent) : CDialog(), m_eMode(eMode)
{
    m_pParentWnd = pParent;
}

CVzShellDialogFile::~CVzShellDialogFile() = default;

INT_PTR CVzShellDialogFile::DoModal()
{
    return RunShellDialogModal(*this, m_template, kTemplateWidthDlu, kTemplateHeightDlu, m_pParentWnd);
}

BOOL CVzShellDialogFile::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateControls();
    SetTexts();
    SetupNavigationButtons();
    // Laid out before the first moves, so that the tree scrolls its caret into view at its real size.
    Layout();
    m_wndTypes.SetFilter(m_strFilter.IsEmpty() ? CString(_T("All files (*.*)|*.*||")) : m_strFilter);
    m_wndTypes.SetCurSel(m_nInitialFilterIndex < m_wndTypes.GetEntryCount() ? m_nInitialFilterIndex : 0);
    m_nPreviousType = m_wndTypes.GetCurSel();
    ApplyTypePatterns();

    CVzPIDL pidlStart;
    if (!m_strInitialFolder.IsEmpty())
        pidlStart.ParseFromPath(m_strInitialFolder, m_hWnd);
    if (m_bSaveRestoreState)
        LoadState();
    if (pidlStart.IsEmpty() && m_bSaveRestoreState) {
        CString strProfile, strCompany, strProduct;
        ShellDialogStateKeys(strProfile, strCompany, strProduct);
        pidlStart.TransferThroughRegistry(strProfile, strCompany, strProduct, false, HKEY_CURRENT_USER, false);
    }
    if (pidlStart.IsEmpty()) {
        WCHAR szCurrent[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
        pidlStart.ParseFromPath(szCurrent, m_hWnd);
    }
    m_wndTree.SetRootFolder(nullptr);
    m_arrHistory.RemoveAll();
    m_nHistoryPos = -1;
    m_bSyncingLocation = true;
    m_wndList.NavigateTo(pidlStart, true);
    m_wndTree.SelectPidl(m_wndList.GetCurrentFolder());
    m_bSyncingLocation = false;
    Layout();
    if (!m_strInitialFileName.IsEmpty()) {
        m_bSyncingName = true;
        m_wndName.SetWindowText(m_strInitialFileName);
        m_bSyncingName = false;
        m_wndOk.EnableWindow(ResolveTypedNames(true));
    } else {
        m_wndOk.EnableWindow(!m_bFileMustExist);
    }
    m_wndName.SetFocus();
    return FALSE;
}

void CVzShellDialogFile::CreateControls()
{
    const CRect rcNone(0, 0, 10, 10);
    m_wndTree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                         TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                     rcNone, this, kIdTree);
    m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_EDITLABELS |
                         LVS_SHOWSELALWAYS | (m_eMode == OpenMultiple ? 0 : LVS_SINGLESEL),
                     rcNone, this, kIdList);
    m_wndLocationLabel.Create(_T("Look &in:"), WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, rcNone, this,
                              kIdLocationLabel);
    m_wndLocation.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 10, 300),
                         this, kIdLocation);
    m_wndNameLabel.Create(_T("File &name:"), WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, rcNone, this, kIdNameLabel);
    m_wndName.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rcNone, this, kIdNameEdit);
    m_wndTypeLabel.Create(_T("Files of &type:"), WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, rcNone, this,
                          kIdTypeLabel);
    m_wndTypes.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 10, 200),
                      this, kIdTypeCombo);
    m_wndOk.Create(IsSaveMode() ? _T("&Save") : _T("&Open"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                   rcNone, this, IDOK);
    m_wndCancel.Create(_T("&Cancel"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rcNone, this, IDCANCEL);
    m_wndCollapse.Create(_T("<<"), WS_CHILD | (m_bEnableCollapse ? WS_VISIBLE : 0) | WS_TABSTOP, rcNone, this,
                         kIdCollapse);
    const struct {
        CVzIconButton* pButton;
        UINT nId;
    } buttons[] = {{&m_btnBack, kIdBack},           {&m_btnForward, kIdForward}, {&m_btnUp, kIdUp},
                   {&m_btnDelete, kIdDelete},       {&m_btnNewFolder, kIdNewFolder},
                   {&m_btnRefresh, kIdRefresh},     {&m_btnViewMenu, kIdViewMenu}};
    for (const auto& button : buttons)
        button.pButton->Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rcNone, this, button.nId);
    const HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndTree), static_cast<CWnd*>(&m_wndList),
                       static_cast<CWnd*>(&m_wndLocationLabel), static_cast<CWnd*>(&m_wndLocation),
                       static_cast<CWnd*>(&m_wndNameLabel), static_cast<CWnd*>(&m_wndName),
                       static_cast<CWnd*>(&m_wndTypeLabel), static_cast<CWnd*>(&m_wndTypes),
                       static_cast<CWnd*>(&m_wndOk), static_cast<CWnd*>(&m_wndCancel),
                       static_cast<CWnd*>(&m_wndCollapse)})
        pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
}

void CVzShellDialogFile::SetTexts()
{
    const int nModePiece = m_eMode == Save ? 1 : m_eMode == SaveAs ? 2 : 0;
    SetWindowText(m_strCaption.IsEmpty() ? PieceOf(kCaptions, nModePiece) : m_strCaption);
    m_wndOk.SetWindowText(m_strOkButtonText.IsEmpty() ? PieceOf(kOkTexts, IsSaveMode() ? 1 : 0) : m_strOkButtonText);
    m_wndNameLabel.SetWindowText(m_strFileNameLabel.IsEmpty() ? PieceOf(kNameLabels, m_eMode == OpenMultiple ? 1 : 0)
                                                              : m_strFileNameLabel);
    m_wndTypeLabel.SetWindowText(m_strFileTypeLabel.IsEmpty() ? PieceOf(kTypeLabels, IsSaveMode() ? 1 : 0)
                                                              : m_strFileTypeLabel);
    if (!m_strCancelButtonText.IsEmpty())
        m_wndCancel.SetWindowText(m_strCancelButtonText);
}

void CVzShellDialogFile::SetupNavigationButtons()
{
    const struct {
        CVzIconButton* pButton;
        ShellDialogGlyph eGlyph;
        LPCTSTR lpszTip;
    } buttons[] = {{&m_btnBack, ShellDialogGlyph::Back, _T("Back")},
                   {&m_btnForward, ShellDialogGlyph::Forward, _T("Forward")},
                   {&m_btnUp, ShellDialogGlyph::Up, _T("Up One Level")},
                   {&m_btnDelete, ShellDialogGlyph::Delete, _T("Delete")},
                   {&m_btnNewFolder, ShellDialogGlyph::NewFolder, _T("Create New Folder")},
                   {&m_btnRefresh, ShellDialogGlyph::Refresh, _T("Refresh")},
                   {&m_btnViewMenu, ShellDialogGlyph::ViewMenu, _T("View Menu")}};
    for (const auto& button : buttons) {
        if (button.pButton->m_hWnd == NULL)
            continue;
        button.pButton->SetWindowText(button.lpszTip);
        button.pButton->SetIconsFromHandles(nullptr, MakeShellDialogGlyphIcon(button.eGlyph), nullptr, nullptr);
        button.pButton->SetTooltipText(button.lpszTip);
    }
    m_btnBack.EnableWindow(FALSE);
    m_btnForward.EnableWindow(FALSE);
    m_btnDelete.EnableWindow(FALSE);
    m_btnNewFolder.EnableWindow(m_bAllowCreateFolder);
}

void CVzShellDialogFile::Layout()
{
    if (m_wndList.m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kMargin, kMargin);
    const int yType = rc.bottom - kRowHeight;
    const int yName = yType - kRowHeight - 4;
    const int xField = rc.left + kCollapseWidth + 4 + kLabelWidth;
    const int xButton = rc.right - kButtonWidth;
    m_wndCollapse.MoveWindow(rc.left, yName, kCollapseWidth, kRowHeight);
    m_wndNameLabel.MoveWindow(rc.left + kCollapseWidth + 4, yName, kLabelWidth, kRowHeight);
    m_wndName.MoveWindow(xField, yName, xButton - 6 - xField, kRowHeight);
    m_wndOk.MoveWindow(xButton, yName, kButtonWidth, kRowHeight);
    m_wndTypeLabel.MoveWindow(rc.left + kCollapseWidth + 4, yType, kLabelWidth, kRowHeight);
    m_wndTypes.MoveWindow(xField, yType, xButton - 6 - xField, kRowHeight + 200);
    m_wndCancel.MoveWindow(xButton, yType, kButtonWidth, kRowHeight);
    const int yPanesBottom = yName - 6;
    if (m_nTreeWidth <= 0)
        m_nTreeWidth = rc.Width() / 3;
    // Back and Forward, the location label and combo, then the other five buttons at the right.
    m_btnBack.MoveWindow(rc.left, rc.top, kNavButtonWidth, kRowHeight);
    m_btnForward.MoveWindow(rc.left + kNavButtonWidth, rc.top, kNavButtonWidth, kRowHeight);
    const int xLabel = rc.left + 2 * kNavButtonWidth + 6;
    const int xRightButtons = rc.right - 5 * kNavButtonWidth;
    m_wndLocationLabel.MoveWindow(xLabel, rc.top, kLocationLabelWidth, kRowHeight);
    const int xCombo = xLabel + kLocationLabelWidth;
    m_wndLocation.MoveWindow(xCombo, rc.top, std::max(0, xRightButtons - 4 - xCombo), kRowHeight + 300);
    int xNavButton = xRightButtons;
    for (CVzIconButton* pButton : {&m_btnUp, &m_btnDelete, &m_btnNewFolder, &m_btnRefresh, &m_btnViewMenu}) {
        pButton->MoveWindow(xNavButton, rc.top, kNavButtonWidth, kRowHeight);
        xNavButton += kNavButtonWidth;
    }
    const int yPanesTop = rc.top + kRowHeight + 6;
    const int nPaneHeight = std::max(0, yPanesBottom - yPanesTop);
    m_wndTree.MoveWindow(rc.left, yPanesTop, m_nTreeWidth, nPaneHeight);
    m_wndList.MoveWindow(rc.left + m_nTreeWidth + 4, yPanesTop, std::max(0, rc.Width() - m_nTreeWidth - 4),
                         nPaneHeight);
    m_wndTree.ShowWindow(m_bCollapsed ? SW_HIDE : SW_SHOW);
    m_wndList.ShowWindow(m_bCollapsed ? SW_HIDE : SW_SHOW);
}

void CVzShellDialogFile::SetCollapsed(bool bCollapsed)
{
    if (!m_bEnableCollapse || bCollapsed == m_bCollapsed || m_hWnd == NULL) {
        m_bCollapsed = m_bEnableCollapse && bCollapsed;
        return;
    }
    CRect rcWindow, rcList;
    GetWindowRect(&rcWindow);
    m_wndList.GetWindowRect(&rcList);
    const int nPanes = rcList.Height() + 6;
    m_bCollapsed = bCollapsed;
    // Collapsing takes the panes' height off the window; expanding gives it back.
    const int nHeight = bCollapsed ? rcWindow.Height() - nPanes : rcWindow.Height() + m_nCollapsedPanes;
    if (bCollapsed)
        m_nCollapsedPanes = nPanes;
    m_wndCollapse.SetWindowText(bCollapsed ? _T(">>") : _T("<<"));
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    if (!bCollapsed) {
        // The hidden tree could not scroll its caret into view.
        m_bSyncingLocation = true;
        m_wndTree.SelectPidl(m_wndList.GetCurrentFolder());
        m_bSyncingLocation = false;
    }
}

// ---- Navigation and buttons ----

void CVzShellDialogFile::OnListLocationChanged()
{
    const CVzPIDL& pidl = m_wndList.GetCurrentFolder();
    if (!m_bHistoryNavigating && !pidl.IsEmpty()) {
        // A move of its own: the folders ahead of the current one are dropped.
        m_arrHistory.RemoveFrom(m_nHistoryPos + 1);
        const CVzPIDL* pLast = m_arrHistory.GetAt(m_arrHistory.GetCount() - 1);
        if (pLast == nullptr || !pLast->IsEqual(pidl))
            m_arrHistory.InsertAt(-1, pidl);
        m_nHistoryPos = static_cast<int>(m_arrHistory.GetCount()) - 1;
        m_btnForward.EnableWindow(FALSE);
    }
    m_btnBack.EnableWindow(m_nHistoryPos > 0);
    m_btnUp.EnableWindow(!pidl.IsEmpty() && !pidl.IsDesktop());
    m_btnDelete.EnableWindow(FALSE);
    m_arrSelectedPidls.RemoveAll();
    if (m_bFileMustExist)
        m_wndOk.EnableWindow(FALSE);
}

void CVzShellDialogFile::MoveToHistoryEntry()
{
    const CVzPIDL* pEntry = m_arrHistory.GetAt(m_nHistoryPos);
    if (pEntry == nullptr)
        return;
    const CVzPIDL pidl(*pEntry);
    m_bHistoryNavigating = true;
    m_wndList.NavigateTo(pidl, true);
    m_bHistoryNavigating = false;
    m_btnBack.EnableWindow(m_nHistoryPos > 0);
    m_btnForward.EnableWindow(m_nHistoryPos + 1 < m_arrHistory.GetCount());
}

void CVzShellDialogFile::NavigateBack()
{
    if (m_nHistoryPos > static_cast<int>(m_arrHistory.GetCount()))
        m_nHistoryPos = static_cast<int>(m_arrHistory.GetCount());
    if (m_arrHistory.GetCount() < 2 || m_nHistoryPos <= 0) {
        m_btnBack.EnableWindow(FALSE);
        return;
    }
    --m_nHistoryPos;
    MoveToHistoryEntry();
}

void CVzShellDialogFile::NavigateForward()
{
    if (m_arrHistory.GetCount() == 0 || m_nHistoryPos + 1 >= m_arrHistory.GetCount()) {
        m_btnForward.EnableWindow(FALSE);
        return;
    }
    ++m_nHistoryPos;
    MoveToHistoryEntry();
}

void CVzShellDialogFile::NavigateUp()
{
    const CVzPIDL& pidl = m_wndList.GetCurrentFolder();
    if (pidl.IsEmpty() || pidl.IsDesktop())
        return;
    CVzPIDL parent;
    parent.Attach(CVzPIDL::stat_CopyParent(pidl));
    if (!parent.IsEmpty())
        m_wndList.NavigateTo(parent, true);
}

void CVzShellDialogFile::OnCreateNewFolder()
{
    if (!m_bAllowCreateFolder)
        return;
    CVzShellDialogCreateFolder dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    if (hCaret == NULL || m_wndTree.CreateFolder(hCaret, dialog.GetFolderName()) == NULL) {
        CString strText;
        strText.Format(_T("The folder \"%s\" could not be created."), dialog.GetFolderName().GetString());
        CString strCaption;
        GetWindowText(strCaption);
        ::MessageBoxW(m_hWnd, strText, strCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CVzShellDialogFile::OnDeleteItems()
{
    if (m_bAllowDelete)
        m_wndList.PostMessage(WM_KEYDOWN, VK_DELETE, 0);
}

void CVzShellDialogFile::OnRefresh()
{
    const CVzPIDL pidl(m_wndList.GetCurrentFolder());
    m_bSyncingLocation = true;
    m_wndTree.SetRootFolder(m_wndTree.m_pidlRoot.IsEmpty() ? nullptr : static_cast<LPCITEMIDLIST>(m_wndTree.m_pidlRoot));
    m_wndTree.SelectPidl(pidl);
    m_bSyncingLocation = false;
    m_wndList.Refresh();
    OnListLocationChanged();
}

void CVzShellDialogFile::OnListSelectionChanged()
{
    bool bDeletable = false;
    for (int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED); nRow >= 0 && !bDeletable;
         nRow = m_wndList.GetNextItem(nRow, LVNI_SELECTED))
        bDeletable = !m_wndList.IsSpecialItem(nRow);
    m_btnDelete.EnableWindow(m_bAllowDelete && bDeletable);
}

void CVzShellDialogFile::SetListViewStyle(DWORD dwView)
{
    if ((m_wndList.GetStyle() & LVS_TYPEMASK) == (dwView & LVS_TYPEMASK))
        return;
    m_wndList.ModifyStyle(LVS_TYPEMASK, dwView & LVS_TYPEMASK);
    m_wndList.Invalidate();
    m_wndList.UpdateWindow();
}

void CVzShellDialogFile::ShowViewMenu()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const struct {
        UINT nId;
        DWORD dwView;
        LPCTSTR lpszText;
    } items[] = {{kIdViewTiles, LVS_SMALLICON, _T("&Tiles")},
                 {kIdViewIcons, LVS_ICON, _T("&Icons")},
                 {kIdViewList, LVS_LIST, _T("&List")},
                 {kIdViewDetails, LVS_REPORT, _T("&Details")}};
    const DWORD dwView = m_wndList.GetStyle() & LVS_TYPEMASK;
    for (const auto& item : items) {
        menu.AppendMenu(MF_STRING, item.nId, item.lpszText);
        if (item.dwView == dwView)
            menu.CheckMenuRadioItem(kIdViewTiles, kIdViewDetails, item.nId, MF_BYCOMMAND);
    }
    CRect rcButton;
    m_btnViewMenu.GetWindowRect(&rcButton);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rcButton.left, rcButton.bottom, this);
}

// ---- Events ----

BOOL CVzShellDialogFile::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kIdTypeCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        OnTypeChanged();
        return TRUE;
    }
    if (LOWORD(wParam) == kIdNameEdit && HIWORD(wParam) == EN_CHANGE) {
        if (!m_bSyncingName && !m_bResolving) {
            KillTimer(kNameTimer);
            SetTimer(kNameTimer, kNameTimerDelayMs, nullptr);
        }
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
        switch (LOWORD(wParam)) {
        case kIdCollapse:
            SetCollapsed(!m_bCollapsed);
            return TRUE;
        case kIdBack:
            NavigateBack();
            return TRUE;
        case kIdForward:
            NavigateForward();
            return TRUE;
        case kIdUp:
            NavigateUp();
            return TRUE;
        case kIdDelete:
            OnDeleteItems();
            return TRUE;
        case kIdNewFolder:
            OnCreateNewFolder();
            return TRUE;
        case kIdRefresh:
            OnRefresh();
            return TRUE;
        case kIdViewMenu:
            ShowViewMenu();
            return TRUE;
        case kIdViewTiles:
            SetListViewStyle(LVS_SMALLICON);
            return TRUE;
        case kIdViewIcons:
            SetListViewStyle(LVS_ICON);
            return TRUE;
        case kIdViewList:
            SetListViewStyle(LVS_LIST);
            return TRUE;
        case kIdViewDetails:
            SetListViewStyle(LVS_REPORT);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CVzShellDialogFile::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const BOOL bHandled = CDialog::OnNotify(wParam, lParam, pResult);
    auto pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader->idFrom == kIdTree && pHeader->code == TVN_SELCHANGEDW && !m_bSyncingLocation) {
        CVzPIDL pidl;
        if (m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidl) && !m_wndList.GetCurrentFolder().IsEqual(pidl)) {
            m_bSyncingLocation = true;
            m_wndList.NavigateTo(pidl, true);
            m_bSyncingLocation = false;
        }
    } else if (pHeader->idFrom == kIdList && pHeader->code == LVN_ITEMCHANGED) {
        auto pView = reinterpret_cast<NMLISTVIEW*>(lParam);
        if ((pView->uChanged & LVIF_STATE) && ((pView->uNewState ^ pView->uOldState) & LVIS_SELECTED)) {
            SyncNameFromSelection();
            OnListSelectionChanged();
        }
    }
    return bHandled;
}

LRESULT CVzShellDialogFile::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzShellListCtrl::g_nMsgShellLocationChanged) {
        OnListLocationChanged();
        m_wndLocation.DelayFocusPIDL(m_wndList.GetCurrentFolder());
        if (!m_bSyncingLocation) {
            m_bSyncingLocation = true;
            m_wndTree.SelectPidl(m_wndList.GetCurrentFolder());
            m_bSyncingLocation = false;
        }
        return 0;
    }
    if (message == CVzShellComboBox::g_nMsgShellLocationChanged) {
        // The user picked a location in the combo: the list and the tree follow.
        const CVzPIDL pidl(m_wndLocation.GetCurrentLocation());
        if (!m_wndList.GetCurrentFolder().IsEqual(pidl))
            m_wndList.NavigateTo(pidl, true);
        return 0;
    }
    if (message == CVzShellBase::g_nMsgShellItemExecute) {
        // A file the user opens in the list is the answer; folders are opened by the list itself.
        auto pData = reinterpret_cast<ShellItemExecuteData*>(lParam);
        const CVzShellItemData* pRecord =
            pData->hWndSender == m_wndList.m_hWnd ? m_wndList.GetItemRecord(static_cast<int>(pData->nItem)) : nullptr;
        if (pRecord != nullptr && pRecord->m_nKind == CVzShellItemData::kOrdinary &&
            !(pRecord->m_pidl.GetAttributes(SFGAO_FOLDER) & SFGAO_FOLDER)) {
            pData->bHandled |= 1;
            SyncNameFromSelection();
            OnOK();
        }
        return 0;
    }
    if (message == WM_TIMER && wParam == kNameTimer) {
        KillTimer(kNameTimer);
        // The list's selection follows the typed names; OK is usable when they pass the checks.
        m_wndOk.EnableWindow(ResolveTypedNames(true));
        return 0;
    }
    if (message == WM_SIZE) {
        const LRESULT lResult = CDialog::WindowProc(message, wParam, lParam);
        Layout();
        return lResult;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CVzShellDialogFile::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_wndName.m_hWnd) {
        CString strText;
        m_wndName.GetWindowText(strText);
        strText.Trim(kTrimBlanks);
        CString strBare = strText;
        strBare.Trim(_T("\""));
        bool bEaten = strBare == _T(".");
        HTREEITEM hCaret = m_wndTree.GetSelectedItem();
        if (strBare == _T("..")) {
            bEaten = true;
            if (hCaret != NULL && m_wndTree.GetParentItem(hCaret) != NULL)
                m_wndTree.SelectItem(m_wndTree.GetParentItem(hCaret));
        } else if (strBare == _T("\\") || strBare == _T("/")) {
            bEaten = true;
            HTREEITEM hTop = m_wndTree.GetChildItem(TVI_ROOT);
            if (hTop != NULL)
                m_wndTree.SelectItem(hTop);
        } else if (!bEaten && !strBare.IsEmpty()) {
            const CString strPath = IsAbsolutePath(strBare) ? strBare : ListFolderPath() + _T("\\") + strBare;
            bEaten = IsFolderPath(strPath) && m_wndTree.SelectPath(strPath);
        }
        if (bEaten) {
            m_wndName.SetWindowText(_T(""));
            m_arrSelectedPidls.RemoveAll();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CVzShellDialogFile::ApplyTypePatterns()
{
    CStringList patterns;
    m_wndTypes.GetPatterns(-1, patterns);
    if (patterns.IsEmpty())
        patterns.AddTail(_T("*.*"));
    m_wndList.SetFilePatterns(patterns);
}

void CVzShellDialogFile::OnTypeChanged()
{
    const int nType = m_wndTypes.GetCurSel();
    ApplyTypePatterns();
    m_wndList.Refresh();
    if (IsSaveMode()) {
        // The typed name takes the extension of the new type in place of the old type's.
        CString strText;
        m_wndName.GetWindowText(strText);
        strText.Trim(kTrimBlanks);
        const CString strOld = m_wndTypes.GetDefaultExtension(m_nPreviousType);
        const CString strNew = m_wndTypes.GetDefaultExtension(nType);
        if (!strText.IsEmpty() && !strNew.IsEmpty() && strText.Find(_T('"')) < 0) {
            const int nDot = strText.ReverseFind(_T('.'));
            const int nSlash = std::max(strText.ReverseFind(_T('\\')), strText.ReverseFind(_T('/')));
            if (nDot > nSlash && (strOld.IsEmpty() || strText.Mid(nDot).CompareNoCase(strOld) == 0))
                strText = strText.Left(nDot);
            if (strText.Right(strNew.GetLength()).CompareNoCase(strNew) != 0)
                strText += strNew;
            m_wndName.SetWindowText(strText);
        }
    }
    m_nPreviousType = nType;
}

// ---- OK ----

CString CVzShellDialogFile::ListFolderPath() const
{
    CString strPath = m_wndList.GetCurrentFolder().GetFileSystemPath();
    if (strPath.IsEmpty()) {
        WCHAR szCurrent[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
        strPath = szCurrent;
    }
    strPath.TrimRight(_T('\\'));
    return strPath;
}

void CVzShellDialogFile::SplitNames(const CString& strText, CStringArray& names)
{
    names.RemoveAll();
    CString strName;
    bool bQuoted = false;
    auto flush = [&]() {
        strName.Trim(_T(" \r\n\t\""));
        bool bKnown = false;
        for (INT_PTR i = 0; i < names.GetSize() && !bKnown; ++i)
            bKnown = names[i].CompareNoCase(strName) == 0;
        if (!strName.IsEmpty() && !bKnown)
            names.Add(strName);
        strName.Empty();
    };
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        if (ch == _T('"')) {
            if (bQuoted)
                flush();
            bQuoted = !bQuoted;
        } else if (!bQuoted && (ch == _T(' ') || ch == _T('\t'))) {
            flush();
        } else {
            strName += ch;
        }
    }
    flush();
}

bool CVzShellDialogFile::stat_IsFolderOrAllFilesMask(LPCTSTR lpszPath)
{
    WIN32_FIND_DATAW find{};
    HANDLE hFind = ::FindFirstFileW(lpszPath, &find);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(hFind);
    return (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || CString(lpszPath).Right(3) == _T("*.*");
}

bool CVzShellDialogFile::AddExistingResult(const CString& strPath)
{
    // Wildcards are never results: such text is a mask, not a name.
    if (strPath.FindOneOf(_T("*?")) >= 0 || !PathExists(strPath) || IsFolderPath(strPath))
        return false;
    m_arrResultPaths.Add(strPath);
    const CVzPIDL pidl(strPath, m_hWnd);
    m_arrSelectedPidls.InsertAt(-1, pidl);
    return true;
}

bool CVzShellDialogFile::ResolveTypedNames(bool bSelectRows)
{
    if (m_bResolving || m_bSyncingName)
        return false;
    CString strText;
    m_wndName.GetWindowText(strText);
    strText.Trim(kTrimBlanks);
    if (strText.IsEmpty())
        return false;
    if (!m_bPathMustExist && !m_bFileMustExist)
        return true;
    m_bResolving = true;
    if (m_eMode != OpenMultiple && strText.Find(_T(' ')) >= 0) {
        strText.Remove(_T('"'));
        strText = _T("\"") + strText + _T("\"");
    }
    m_arrSelectedPidls.RemoveAll();
    m_arrResultPaths.RemoveAll();
    bool bAllResolved = true;
    CStringArray names;
    SplitNames(strText, names);

    // Selected rows first: a row whose name was typed is taken as it is.
    for (int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = m_wndList.GetNextItem(nRow, LVNI_SELECTED)) {
        const CVzShellItemData* pData = m_wndList.GetItemRecord(nRow);
        const DWORD dw = pData != nullptr ? pData->m_pidl.GetAttributes(CVzShellItemData::kAttributeMask) : 0;
        const CString strPath = pData != nullptr ? pData->m_pidl.GetFileSystemPath() : CString();
        INT_PTR nName = -1;
        for (INT_PTR i = 0; i < names.GetSize() && nName < 0 && !strPath.IsEmpty(); ++i) {
            if (names[i].CompareNoCase(FileNameOf(strPath)) == 0 ||
                names[i].CompareNoCase(m_wndList.GetItemText(nRow, 0)) == 0)
                nName = i;
        }
        if (!(dw & SFGAO_FILESYSTEM) || (dw & SFGAO_FOLDER) || nName < 0) {
            if (bSelectRows)
                m_wndList.SetItemState(nRow, 0, LVIS_SELECTED);
            continue;
        }
        names.RemoveAt(nName);
        m_arrSelectedPidls.InsertAt(-1, pData->m_pidl);
        m_arrResultPaths.Add(strPath);
    }

    CStringList patterns;
    m_wndTypes.GetPatterns(-1, patterns);
    const CString strFolder = ListFolderPath();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CString& strName = names[i];
        const CString strPath = IsAbsolutePath(strName) ? strName : strFolder + _T("\\") + strName;
        if (IsFolderPath(strPath)) {
            bAllResolved = false;
            continue;
        }
        bool bFound = AddExistingResult(strPath);
        for (POSITION pos = patterns.GetHeadPosition(); pos != nullptr && !bFound;) {
            const CString strExtension = ShellPatternExtension(patterns.GetNext(pos));
            if (!strExtension.IsEmpty())
                bFound = AddExistingResult(strPath + strExtension);
        }
        if (bFound) {
            if (bSelectRows) {
                const int nRow = m_wndList.FindItemByPidl(*m_arrSelectedPidls.GetAt(m_arrSelectedPidls.GetCount() - 1),
                                                          false, -1);
                if (nRow >= 0)
                    m_wndList.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
            }
            continue;
        }
        bAllResolved = false;
        CString strNew = strPath;
        const CString strExtension = m_wndTypes.GetDefaultExtension(-1);
        if (!strExtension.IsEmpty() && !(strNew.GetLength() > strExtension.GetLength() &&
                                         strNew.Right(strExtension.GetLength()).CompareNoCase(strExtension) == 0))
            strNew += strExtension;
        m_arrResultPaths.Add(strNew);
    }

    bool bAccepted = true;
    if (!m_bPathMustExist) {
        bAccepted = !m_bFileMustExist || bAllResolved;
    } else if (bAllResolved) {
        // Several results only where several are asked for.
        bAccepted = m_eMode == OpenMultiple ? m_arrResultPaths.GetSize() >= 1 : m_arrResultPaths.GetSize() == 1;
    } else {
        for (INT_PTR i = 0; i < m_arrResultPaths.GetSize() && bAccepted; ++i) {
            const CString& strPath = m_arrResultPaths[i];
            bAccepted = IsFolderPath(strPath.Left(strPath.ReverseFind(_T('\\')) + 1));
        }
        bAccepted = bAccepted && m_arrResultPaths.GetSize() > 0;
    }
    m_bResolving = false;
    return bAccepted;
}

void CVzShellDialogFile::SyncNameFromSelection()
{
    if (m_bResolving || m_bSyncingName)
        return;
    m_bSyncingName = true;
    CStringArray texts;
    for (int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = m_wndList.GetNextItem(nRow, LVNI_SELECTED)) {
        const CVzShellItemData* pData = m_wndList.GetItemRecord(nRow);
        if (pData == nullptr || pData->m_nKind != CVzShellItemData::kOrdinary || pData->m_pidl.IsDesktop())
            continue;
        const DWORD dw = pData->m_pidl.GetAttributes(SFGAO_FILESYSTEM | SFGAO_FOLDER);
        if ((dw & SFGAO_FILESYSTEM) && !(dw & SFGAO_FOLDER))
            texts.Add(m_wndList.GetItemText(nRow, 0));
    }
    CString strNew;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CString strText = texts[i];
        if (texts.GetSize() > 1 || strText.Find(_T(' '), 1) > 0) {
            strText.Trim(_T("\" "));
            strText = _T("\"") + strText + _T("\"");
            if (i + 1 < texts.GetSize())
                strText += _T(" ");
        }
        strNew += strText;
    }
    CString strOld;
    m_wndName.GetWindowText(strOld);
    if (strNew.CompareNoCase(strOld) != 0 && !strNew.IsEmpty())
        m_wndName.SetWindowText(strNew);
    m_wndName.SetSel(-1, -1);
    m_bSyncingName = false;
    m_wndOk.EnableWindow(ResolveTypedNames(false));
}

bool CVzShellDialogFile::NavigateToTypedFolder()
{
    CString strText;
    m_wndName.GetWindowText(strText);
    strText.Trim(_T(" \r\n\t\""));
    if (strText.IsEmpty())
        return false;
    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = strText;
    const int nRow = static_cast<int>(m_wndList.SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>(&find)));
    CVzPIDL pidl;
    if (const CVzShellItemData* pData = m_wndList.GetItemRecord(nRow);
        pData != nullptr && pData->m_nKind == CVzShellItemData::kOrdinary) {
        pidl = pData->m_pidl;
    } else {
        const CString strPath = IsAbsolutePath(strText) ? strText : ListFolderPath() + _T("\\") + strText;
        if (IsFolderPath(strPath))
            pidl.ParseFromPath(strPath, m_hWnd);
    }
    if (pidl.IsEmpty() || !pidl.IsFolder())
        return false;
    m_wndList.NavigateTo(pidl, true);
    m_wndName.SetWindowText(_T(""));
    return true;
}

void CVzShellDialogFile::OnOK()
{
    if (NavigateToTypedFolder())
        return;
    const bool bNeitherMustExist = !m_bPathMustExist && !m_bFileMustExist;
    if (bNeitherMustExist)
        m_bFileMustExist = true;
    bool bAccepted = ResolveTypedNames(false);
    if (bNeitherMustExist) {
        m_bFileMustExist = false;
        bAccepted = m_arrResultPaths.GetSize() > 0 && (m_eMode == OpenMultiple || m_arrResultPaths.GetSize() == 1);
    }
    for (INT_PTR i = 0; i < m_arrResultPaths.GetSize() && bAccepted; ++i) {
        const CString& strPath = m_arrResultPaths[i];
        bAccepted = strPath.FindOneOf(_T("*?")) < 0 && (!m_bFileMustExist || PathExists(strPath));
    }
    if (!bAccepted) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    if (IsSaveMode() && m_bPromptOverwrite && PathExists(m_arrResultPaths[0])) {
        CString strTitle;
        GetWindowText(strTitle);
        if (::MessageBoxW(m_hWnd, _T("Overwrite this file?"), strTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    m_arrSelectedPidls.RemoveEmptySlots();
    if (m_bSaveRestoreState)
        SaveState();
    EndDialog(IDOK);
}

void CVzShellDialogFile::OnCancel()
{
    if (m_bSaveRestoreState)
        SaveState();
    CDialog::OnCancel();
}

// ---- State ----

void CVzShellDialogFile::ShellDialogStateKeys(CString& strProfile, CString& strCompany, CString& strProduct) const
{
    strProfile = m_strStateSection;
    if (strProfile.IsEmpty()) {
        // The names depend on the file types, so dialogs for different files keep their own state.
        CVzIntegrityCheckSum checksum;
        for (int i = 0; i < m_wndTypes.GetEntryCount(); ++i) {
            const CString strName = m_wndTypes.GetEntryName(i);
            checksum.ChecksumFeed(strName.GetString(), strName.GetLength() * sizeof(TCHAR));
            CStringList patterns;
            m_wndTypes.GetPatterns(i, patterns);
            for (POSITION pos = patterns.GetHeadPosition(); pos != nullptr;) {
                const CString strPattern = patterns.GetNext(pos);
                checksum.ChecksumFeed(strPattern.GetString(), strPattern.GetLength() * sizeof(TCHAR));
            }
        }
        CString strText;
        checksum.ChecksumToText(strText);
        strProfile = _T("ShellFileDialog-") + strText;
    }
    ResolveShellDialogStateNames(m_strStateCompany, m_strStateProduct, _T("Shell-File-Dialog"), strCompany,
                                 strProduct);
}

bool CVzShellDialogFile::SerializeState(CArchive& ar, bool bThrow)
{
    try {
        if (ar.IsStoring()) {
            CRect rcTree, rcList;
            m_wndTree.GetWindowRect(&rcTree);
            m_wndList.GetWindowRect(&rcList);
            const DWORD values[] = {static_cast<DWORD>(m_bEnableCollapse && m_bCollapsed ? 1 : 0),
                                    static_cast<DWORD>(m_bCollapsed ? m_nTreeWidth : rcTree.Width()),
                                    static_cast<DWORD>(rcList.Width()),
                                    static_cast<DWORD>(m_wndList.GetStyle() & LVS_TYPEMASK)};
            for (DWORD dw : values)
                ar.Write(&dw, sizeof(dw));
        } else {
            DWORD values[4] = {};
            for (DWORD& dw : values) {
                if (ar.Read(&dw, sizeof(dw)) != sizeof(dw))
                    AfxThrowUserException();
            }
            m_bCollapsed = m_bEnableCollapse && (values[0] & 1) != 0;
            if (static_cast<int>(values[1]) > 0)
                m_nTreeWidth = static_cast<int>(values[1]);
            m_wndList.ModifyStyle(LVS_TYPEMASK, values[3] & LVS_TYPEMASK);
        }
        m_wndList.SerializeColumnState(ar, true, true, true, true);
        return true;
    } catch (CException* pException) {
        if (bThrow)
            throw;
        pException->Delete();
        return false;
    }
}

bool CVzShellDialogFile::TransferStateThroughRegistry(bool bStore)
{
    CString strProfile, strCompany, strProduct;
    ShellDialogStateKeys(strProfile, strCompany, strProduct);
    const CString strKey = MakeFileDialogStateKey(strProfile, strCompany, strProduct);
    try {
        CMemFile file(kMemFileGrowBytes);
        if (bStore) {
            {
                CArchive ar(&file, CArchive::store, kArchiveBufferBytes);
                if (!SerializeState(ar, false))
                    return false;
                ar.Close();
            }
            file.SeekToBegin();
            return RegistryArchiveStore(file, strKey, HKEY_CURRENT_USER, false);
        }
        if (!RegistryArchiveLoad(file, strKey, HKEY_CURRENT_USER, false))
            return false;
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load, kArchiveBufferBytes);
        return SerializeState(ar, false);
    } catch (CException* pException) {
        pException->Delete();
        return false;
    }
}

bool CVzShellDialogFile::SaveState()
{
    CString strProfile, strCompany, strProduct;
    ShellDialogStateKeys(strProfile, strCompany, strProduct);
    CVzPIDL folder(m_wndList.GetCurrentFolder());
    const bool bFolder =
        folder.IsEmpty() || folder.TransferThroughRegistry(strProfile, strCompany, strProduct, true, HKEY_CURRENT_USER, false);
    return TransferStateThroughRegistry(true) && bFolder;
}

void CVzShellDialogFile::LoadState()
{
    if (!TransferStateThroughRegistry(false))
        return;
    if (m_bCollapsed) {
        m_bCollapsed = false;
        Layout();
        SetCollapsed(true);
    }
}
