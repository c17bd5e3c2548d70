// CVzShellDialogFile; this file holds construction, initialisation, anchors, OK, Cancel and the message
// routing. Navigation and buttons: VzShellDialogFileNavigation.cpp; name resolution:
// VzShellDialogFileNames.cpp; collapse: VzShellDialogFileCollapse.cpp; profile state:
// VzShellDialogFileState.cpp.
//   ---- Construction ----
//   ---- Initialisation ----   texts, icon buttons, view menu, start folder
//   ---- Anchors ----
//   ---- OK and Cancel ----
//   ---- Message routing ----
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include "toolkit/shell/dialogs/ComApartmentScope.h"
#include "toolkit/shell/dialogs/ShellDialogStart.h"
#include "toolkit/shell/messages/ShellItemExecuteData.h"
#include "toolkit/core/commands/VzCmdManager.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/controls/msgbox/VzShowMsgBox.h"

namespace {
const LPCTSTR kTrimBlanks = _T(" \r\n\t");
const LPCTSTR kPlacementSection = _T("ShellFileDialog");

// Piece nPiece (from 0) of a text of pieces separated by vertical bars, trimmed of blanks; a missing
// piece is empty. bTrimLeftOnly keeps trailing blanks (the OK text and the labels).
CString PieceOf(const CString& strPieces, int nPiece, int nMaxPieces, bool bTrimLeftOnly)
{
    // With "Open|Save|Save As" and three pieces at most, piece 1 starts at 5, after the bar at 4,
    // and ends at the bar at 9, which gives "Save". Piece 2 starts at 10 and runs to the end of
    // the text.
    int nStart = 0;
    for (int i = 0; i < nPiece; ++i) {
        // Bars are looked for only up to the last permitted piece, so the last piece keeps any
        // further bars as plain text. An nPiece at or beyond nMaxPieces comes back empty.
        const int nBar = i + 1 < nMaxPieces ? strPieces.Find(_T('|'), nStart) : -1;
        if (nBar < 0)
            return CString();
        nStart = nBar + 1;
    }
    const int nEnd = nPiece + 1 < nMaxPieces ? strPieces.Find(_T('|'), nStart) : -1;
    CString strPiece = nEnd < 0 ? strPieces.Mid(nStart) : strPieces.Mid(nStart, nEnd - nStart);
    if (bTrimLeftOnly)
        strPiece.TrimLeft(kTrimBlanks);
    else
        strPiece.Trim(kTrimBlanks);
    return strPiece;
}

// Gives a control either the override, taken whole and never split at bars, or the chosen half of
// its template text. The template text is read from the window and then overwritten, so this works
// once per created window: a second call for piece 1 of "Open|Save" would find "Save" without a
// bar and set an empty text.
void SetPieceText(CWnd& wnd, int nPiece, const CString& strOverride)
{
    if (wnd.m_hWnd == NULL)
        return;
    if (!strOverride.IsEmpty()) {
        wnd.SetWindowText(strOverride);
        return;
    }
    CString strPieces;
    wnd.GetWindowText(strPieces);
    wnd.SetWindowText(PieceOf(strPieces, nPiece, 2, true));
}
} // namespace

// ---- Construction ----

CVzShellDialogFile::CVzShellDialogFile(FileDialogMode eMode, CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_VZ_SHELL_FILE, pParent), m_eMode(eMode), m_bEnableCollapse(false),
      m_bStartCollapsed(false), m_bShowFileName(true), m_bReadOnlyFileName(false), m_bShowFileType(true),
      m_bPathMustExist(false), m_bFileMustExist(false), m_bPromptOverwrite(true), m_bResolveShortcuts(true),
      m_bAnimateCollapse(false), m_bUseSplitter(true), m_bShowFolderTree(true), m_bStartInCurrentDirectory(true),
      m_bFollowCurrentDirectory(true), m_bRestoreDirectoryOnOK(false), m_bRestoreDirectoryOnCancel(false),
      m_bSaveLayout(true), m_bRememberFolder(true), m_bSaveWindowPosition(true)
{
    m_bSubclassChildren = true;
    // Only file-system folders and the places that hold them.
    m_wndTree.m_dwAttributesRequire = SFGAO_FILESYSANCESTOR;
    // Process id, thread id and object address together keep the profile names of dialogs that
    // exist at the same time apart. SetupViewMenu opens the profile under this name and
    // OnDialogClosing destroys it.
    m_strCommandProfileName.Format(_T("CVzShellDialogFile-%d-%d-%p"), static_cast<int>(::GetCurrentProcessId()),
                                   static_cast<int>(::GetCurrentThreadId()), static_cast<const void*>(this));
}

CVzShellDialogFile::~CVzShellDialogFile() = default;

INT_PTR CVzShellDialogFile::DoModal()
{
    // A named local, so that it lives until the modal loop below has returned; a temporary would
    // be gone before the dialog opened.
    const ComApartmentScope apartment;
    return CVzNCW<CVzResizableDialog>::DoModal();
}

void CVzShellDialogFile::DoDataExchange(CDataExchange* pDX)
{
    // Runs from the base OnInitDialog, through UpdateData. Until then the control members have no
    // window, which is why the texts, styles and anchors are set after that call.
    CVzNCW<CVzResizableDialog>::DoDataExchange(pDX);
    DDX_Control(pDX, kIdNameLabel, m_wndNameLabel);
    DDX_Control(pDX, kIdNameEdit, m_wndName);
    DDX_Control(pDX, kIdTypeLabel, m_wndTypeLabel);
    DDX_Control(pDX, kIdTypeCombo, m_wndTypes);
    DDX_Control(pDX, IDOK, m_wndOk);
    DDX_Control(pDX, IDCANCEL, m_wndCancel);
    DDX_Control(pDX, kIdBack, m_btnBack);
    DDX_Control(pDX, kIdForward, m_btnForward);
    DDX_Control(pDX, kIdLocationLabel, m_wndLocationLabel);
    DDX_Control(pDX, kIdLocation, m_wndLocation);
    DDX_Control(pDX, kIdUp, m_btnUp);
    DDX_Control(pDX, kIdDelete, m_btnDelete);
    DDX_Control(pDX, kIdNewFolder, m_btnNewFolder);
    DDX_Control(pDX, kIdRefresh, m_btnRefresh);
    DDX_Control(pDX, kIdViewMenu, m_btnViewMenu);
    DDX_Control(pDX, kIdTree, m_wndTree);
    DDX_Control(pDX, kIdList, m_wndList);
    DDX_Control(pDX, kIdCollapse, m_btnCollapse);
    DDX_Control(pDX, kIdExpand, m_btnExpand);
}

// ---- Initialisation ----

BOOL CVzShellDialogFile::OnInitDialog()
{
    // What an earlier run left is cleared first, so one object can be run more than once.
    m_strResultText.Empty();
    // Before the combo is subclassed, which lists the names.
    if (!m_strFilter.IsEmpty() || m_wndTypes.GetFilterCount() == 0)
        m_wndTypes.ParseFilterString(m_strFilter.IsEmpty() ? CString(kAllFilesFilter) : m_strFilter);
    CString strProfile, strCompany, strProduct;
    ShellDialogStateKeys(strProfile, strCompany, strProduct);
    // The start folder is copied out before its members are emptied below. They serve both ways:
    // the caller's start folder comes in through them, and OnOK writes the list's folder back into
    // them.
    const CString strInitialFolder = m_strInitialFolder;
    CVzPIDL pidlCandidate(m_pidlInitialFolder);
    // An item list that does not parse is dropped here, so ChooseStartFolder can fall back to the
    // path or to My Computer.
    if (!pidlCandidate.IsEmpty() && !CVzPIDL::stat_PidlPathParses(pidlCandidate))
        pidlCandidate.Empty();
    m_strInitialFolder.Empty();
    m_pidlInitialFolder.Empty();
    m_arrSelectedPidls.RemoveAll();
    m_arrResultPaths.RemoveAll();
    m_arrHiddenWindows.clear();
    m_arrMovedWindows.clear();
    m_nCollapseDistance = m_nCollapsedHeight = 0;
    m_arrHistory.RemoveAll();
    // No entry is current while the history is empty.
    m_nHistoryPos = -1;
    // Collapsing needs the name row, so the option overrides a caller's false.
    if (m_bEnableCollapse)
        m_bShowFileName = true;
    const bool bStartCollapsed = m_bEnableCollapse && m_bStartCollapsed;

    // Creates the link between members and controls; the code from here on may use their windows.
    CVzNCW<CVzResizableDialog>::OnInitDialog();
    if (m_bEnableCollapse) {
        if (CMenu* pSystemMenu = GetSystemMenu(FALSE))
            pSystemMenu->EnableMenuItem(SC_MAXIMIZE, MF_BYCOMMAND | MF_ENABLED);
        ModifyStyle(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
    }
    SetTexts();
    SetupViewMenu();
    SetupIconButtons();
    // The filter is in place before ChooseStartFolder sends the list to its first folder.
    ApplyFilterToList();

    m_wndTree.ModifyStyle(TVS_SINGLEEXPAND, TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT);
    m_wndTree.SetRootFolder(m_pidlRoot.IsEmpty() ? nullptr : static_cast<LPCITEMIDLIST>(m_pidlRoot));
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_UNDERLINEHOT | LVS_EX_UNDERLINECOLD);
    // The first argument holds the styles to remove, the second those to add. OpenMultiple takes
    // LVS_SINGLESEL away and the other modes add it, so the template's own setting does not
    // matter.
    m_wndList.ModifyStyle(LVS_SHOWSELALWAYS | (m_eMode == OpenMultiple ? LVS_SINGLESEL : 0),
                          LVS_EDITLABELS | LVS_AUTOARRANGE | (m_eMode == OpenMultiple ? 0 : LVS_SINGLESEL));
    // Only the view bits are compared and replaced; the style bits outside LVS_TYPEMASK stay as
    // they were set above.
    if ((m_wndList.GetStyle() & LVS_TYPEMASK) != (m_nListViewStyle & LVS_TYPEMASK))
        m_wndList.ModifyStyle(LVS_TYPEMASK, m_nListViewStyle & LVS_TYPEMASK);

    // Read before the start folder is chosen, so that a change of directory caused by that
    // navigation cannot end up in the saved value.
    m_strSavedCurrentDirectory = CurrentDirectoryToRestore(m_bRestoreDirectoryOnOK || m_bRestoreDirectoryOnCancel);
    // The profile is read only when the option is on. On success pidlCandidate is the remembered
    // folder, and ChooseStartFolder then skips the current directory and the initial path.
    const bool bRemembered =
        m_bRememberFolder && ReadRememberedStartFolder(strProfile, strCompany, strProduct, pidlCandidate);
    ChooseStartFolder(pidlCandidate, bRemembered, strInitialFolder);

    m_wndNameLabel.ShowWindow(m_bShowFileName ? SW_SHOW : SW_HIDE);
    m_wndName.ShowWindow(m_bShowFileName ? SW_SHOW : SW_HIDE);
    m_wndName.SetReadOnly(m_bReadOnlyFileName);
    m_wndTypeLabel.ShowWindow(m_bShowFileType ? SW_SHOW : SW_HIDE);
    m_wndTypes.ShowWindow(m_bShowFileType ? SW_SHOW : SW_HIDE);
    // The two buttons share one place, that of the collapse button. MoveWindow wants a child's
    // position in the parent's client coordinates, hence the conversion from screen coordinates.
    CRect rcCollapse;
    m_btnCollapse.GetWindowRect(&rcCollapse);
    ScreenToClient(&rcCollapse);
    m_btnExpand.MoveWindow(&rcCollapse, FALSE);
    if (m_bEnableCollapse) {
        m_btnCollapse.EnableWindow(TRUE);
        m_btnCollapse.ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (m_bUseSplitter) {
        if (!m_wndSplitter.CreateForTreeAndList(&m_wndTree, &m_wndList, this, m_bShowFolderTree, kSplitterStyle,
                                                kIdSplitter)) {
            // The dialog is still being initialised, so the cancel is posted and goes through
            // OnCancel once messages are processed. Returning at once matters too: the loop
            // further down removes queued WM_COMMAND messages and would swallow this one.
            PostMessage(WM_COMMAND, IDCANCEL);
            return FALSE;
        }
        // Themed scroll bars made before the panes moved into the splitter follow them there.
        for (const int nPart : {CVzNCSB<CVzShellListCtrl>::kPartCorner, CVzNCSB<CVzShellListCtrl>::kPartHorzBar,
                                CVzNCSB<CVzShellListCtrl>::kPartVertBar}) {
            for (CWnd* pPart : {m_wndTree.GetNcScrollPart(nPart), m_wndList.GetNcScrollPart(nPart)}) {
                if (pPart != nullptr)
                    pPart->SetParent(&m_wndSplitter);
            }
        }
    } else if (!m_bShowFolderTree) {
        CRect rcTree, rcList;
        m_wndTree.GetWindowRect(&rcTree);
        m_wndList.GetWindowRect(&rcList);
        ScreenToClient(&rcTree);
        ScreenToClient(&rcList);
        m_wndTree.ShowWindow(SW_HIDE);
        // The list takes over the hidden tree's width and keeps its own top and height. With the
        // tree's left edge at 10 and the list reaching from 200 to 500, the list moves to 10 and
        // becomes 490 wide.
        m_wndList.MoveWindow(rcTree.left, rcList.top, rcList.right - rcTree.left, rcList.Height());
    }

    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
    // The stored layout is read after the panes have their final parent, so it applies to the
    // splitter when there is one.
    if (m_bSaveLayout)
        TransferStateThroughRegistry(strProfile, strCompany, strProduct, false, HKEY_CURRENT_USER, false);
    // Needs the splitter decided: the anchor table picks its rows by whether the splitter has a
    // window.
    SetupAnchors();
    // The restored layout may already have collapsed the dialog, and collapsing twice is avoided
    // by asking first. Animation is switched off for this one call, since the window is only being
    // set up, and the caller's option is put back afterwards.
    if (bStartCollapsed && !IsCollapsed()) {
        const bool bAnimate = m_bAnimateCollapse;
        m_bAnimateCollapse = false;
        OnCollapse();
        m_bAnimateCollapse = bAnimate;
    }

    // While this guard is up, OnCommand ignores choices in the type combo and OnNotify ignores
    // selection changes in the list, so filling the controls does not count as user input.
    m_nGuards |= kGuardFilling;
    // An index that is negative, too large or already current leaves the combo alone. SetCurSel
    // sends the parent no notification, so the handler is called directly.
    if (m_nInitialFilterIndex >= 0 && m_nInitialFilterIndex != m_wndTypes.GetCurSel() &&
        m_nInitialFilterIndex < m_wndTypes.GetCount()) {
        m_wndTypes.SetCurSel(m_nInitialFilterIndex);
        OnFileTypeChanged();
    }
    MSG msg;
    // Takes WM_COMMAND messages posted during the set-up out of the queue and drops them, so they
    // cannot act on the finished dialog. Notifications that controls send rather than post do not
    // pass through the queue and are not affected.
    while (::PeekMessageW(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    m_btnForward.EnableWindow(FALSE);
    m_btnBack.EnableWindow(FALSE);
    m_btnDelete.EnableWindow(FALSE);
    m_btnNewFolder.EnableWindow(m_bAllowCreateFolder);
    if (!m_strInitialFileName.IsEmpty()) {
        // The text is set under the guard, which is then lifted just for UpdateOkFromNames, so
        // that OK reflects the given name from the start. It goes up again for the row focusing
        // below.
        m_wndName.SetWindowText(m_strInitialFileName);
        m_nGuards &= ~kGuardFilling;
        UpdateOkFromNames(true);
        m_nGuards |= kGuardFilling;
    } else if (m_bFileMustExist) {
        // With no name yet there is no existing file to accept, so OK starts disabled.
        m_wndOk.EnableWindow(FALSE);
    }
    // A row that already has the focus is kept; only a list without one gets its first row
    // focused.
    if (m_wndList.GetNextItem(-1, LVNI_FOCUSED) < 0)
        FocusFirstListRow(false);
    m_nGuards &= ~kGuardFilling;
    // Over the window that opened it, unless a placement kept from an earlier run replaces this.
    CenterWindow();
    if (m_bSaveWindowPosition)
        EnableSaveRestore(kPlacementSection, strProfile);
    if (m_bAutoComplete && m_wndName.m_hWnd != NULL)
        CVzShellBase::stat_SHAutoComplete(m_wndName.m_hWnd, m_dwAutoCompleteFlags);
    // The name edit takes the focus: typing a name is what the dialog is for.
    if (m_bShowFileName && !m_bReadOnlyFileName) {
        GotoDlgCtrl(&m_wndName);
        return FALSE;
    }
    // The name edit is hidden or read-only, so Windows may give the focus to the first control
    // that takes it.
    return TRUE;
}

void CVzShellDialogFile::SetTexts()
{
    // The template caption holds three pieces: both open modes use piece 0, Save piece 1 and
    // SaveAs piece 2. The controls below have only two pieces, so the save modes share one there.
    // Like SetPieceText, this consumes the template texts and must run once per created window.
    const int nCaptionPiece = m_eMode == Save ? 1 : m_eMode == SaveAs ? 2 : 0;
    if (m_strCaption.IsEmpty()) {
        CString strPieces;
        GetWindowText(strPieces);
        SetWindowText(PieceOf(strPieces, nCaptionPiece, 3, false));
    } else {
        SetWindowText(m_strCaption);
    }
    SetPieceText(m_wndOk, IsSaveMode() ? 1 : 0, m_strOkButtonText);
    SetPieceText(m_wndNameLabel, m_eMode == OpenMultiple ? 1 : 0, m_strFileNameLabel);
    SetPieceText(m_wndTypeLabel, IsSaveMode() ? 1 : 0, m_strFileTypeLabel);
    if (!m_strCancelButtonText.IsEmpty())
        m_wndCancel.SetWindowText(m_strCancelButtonText);
}

// Each icon button shows the bitmap resource of its control id: a fainter picture at rest and when
// pressed, a much fainter one when disabled, the full one under the mouse. The window text is the tip.
void CVzShellDialogFile::SetupIconButtons()
{
    constexpr double kRestFade = -0.35, kDisabledFade = -0.75;
    for (CVzIconButton* pButton : {&m_btnCollapse, &m_btnExpand, &m_btnRefresh, &m_btnForward, &m_btnBack,
                                   &m_btnViewMenu, &m_btnNewFolder, &m_btnDelete, &m_btnUp}) {
        // Buttons without a window are passed over.
        if (pButton->m_hWnd == NULL)
            continue;
        CVzBitmap bmpLoaded;
        if (bmpLoaded.LoadBmpResource(MAKEINTRESOURCEW(pButton->GetDlgCtrlID()), RT_BITMAP, nullptr, true)) {
            CVzCmdIcon& icon = pButton->GetIcon();
            // The fading is done on copies, because the untouched bitmap still serves as the
            // picture under the mouse.
            CVzBitmap bmpRest(bmpLoaded), bmpDisabled(bmpLoaded);
            bmpRest.AdjustAlpha(kRestFade);
            bmpDisabled.AdjustAlpha(kDisabledFade);
            icon.GetNormalImage() = bmpRest;
            icon.SetExplicitStateImage(CVzCmdIcon::stateDisabled, bmpDisabled);
            icon.SetExplicitStateImage(CVzCmdIcon::stateHover, bmpLoaded);
            icon.SetExplicitStateImage(CVzCmdIcon::statePressed, bmpRest);
            pButton->Invalidate();
        }
        // Outside the bitmap branch, so a button whose picture fails to load still gets its tip.
        CString strTip;
        pButton->GetWindowText(strTip);
        pButton->SetTooltipText(strTip);
    }
}

// The dialog's own command profile carries the view menu's commands, so the toolkit menu the View
// Menu button drops down shows and updates them.
void CVzShellDialogFile::SetupViewMenu()
{
    // The profile is opened before the menu is loaded, so it exists even when loading fails and
    // the method returns early. OnDialogClosing destroys it in both cases.
    g_CmdManager->OpenCommandProfile(m_strCommandProfileName, m_hWnd);
    CMenu menu;
    if (!g_ResourceManager->LoadMenuById(menu, IDR_VZ_SHELL_VIEW_MENU))
        return;
    g_CmdManager->UpdateFromMenuHandle(m_strCommandProfileName, menu.GetSafeHmenu(), true, true, true);
    // The zero at the end closes the list, which is passed without a length.
    static const UINT kBasicCommands[] = {kIdViewTiles, kIdViewIcons, kIdViewList, kIdViewDetails, 0};
    g_CmdManager->SetBasicCommands(m_strCommandProfileName, kBasicCommands);
    // A menu left from an earlier run is destroyed first, since Attach would otherwise lose its
    // handle. Detach then passes ownership to the button; without it the local CMenu would destroy
    // the menu on return.
    m_btnViewMenu.m_menu.DestroyMenu();
    m_btnViewMenu.m_menu.Attach(menu.Detach());
}

// The first of: the remembered folder, the process's current directory, the candidate when it is a
// folder, the initial folder path, My Computer. A start folder the tree cannot show ends on the tree's
// first item. The list follows the tree.
void CVzShellDialogFile::ChooseStartFolder(CVzPIDL pidlCandidate, bool bRemembered, const CString& strInitialPath)
{
    // Stays up while the tree is positioned, because the list is navigated once, by hand, at the
    // end. Each way through the method reaches the line that takes it down.
    m_nGuards |= kGuardTree;
    bool bTreeDone = false;
    if (!bRemembered) {
        WCHAR szCurrent[MAX_PATH] = {};
        // SelectPath both tests and selects: when the tree cannot show the current directory, the
        // search goes on with the candidate.
        if (m_bStartInCurrentDirectory && ::GetCurrentDirectoryW(MAX_PATH, szCurrent) != 0 &&
            m_wndTree.SelectPath(szCurrent)) {
            bTreeDone = true;
        } else if (pidlCandidate.IsEmpty() || !pidlCandidate.IsFolder()) {
            // A folder path replaces a candidate that is no folder; without one that candidate stays, for
            // the tree to look for (it ends on its first item when it has no such folder).
            CVzPIDL pidlPath;
            if (!strInitialPath.IsEmpty() && pidlPath.ParseFromPath(strInitialPath, m_hWnd) && pidlPath.IsFolder())
                pidlCandidate = CVzPIDL::stat_PidlPathParses(pidlPath) ? pidlPath : CVzPIDL();
            // Reached with an empty candidate when there was no usable path, or when the path's
            // item list did not parse.
            if (pidlCandidate.IsEmpty())
                pidlCandidate.GetSpecialFolderLocation(m_hWnd, CSIDL_DRIVES);
        }
    }
    if (!bTreeDone) {
        bool bSelected = false;
        if (!pidlCandidate.IsEmpty()) {
            // Items directly under the root are tried first, and SelectPidl is asked only when
            // none of them matches. Either way the item found is expanded, so its subfolders show
            // at once.
            if (HTREEITEM hTop = m_wndTree.FindChildItemByPidl(TVI_ROOT, pidlCandidate)) {
                m_wndTree.FocusItem(hTop, true, true, false);
                m_wndTree.ExpandWithNotify(hTop, TVE_EXPAND);
                bSelected = true;
            } else if (m_wndTree.SelectPidl(pidlCandidate)) {
                m_wndTree.ExpandWithNotify(m_wndTree.GetSelectedItem(), TVE_EXPAND);
                bSelected = true;
            }
        }
        if (!bSelected && m_wndTree.GetChildItem(TVI_ROOT) != NULL)
            m_wndTree.FocusItem(m_wndTree.GetChildItem(TVI_ROOT), true, true, false);
    }
    // The folder is read back from the tree rather than taken from the candidate, so the list also
    // agrees with the tree when that ended on its first item. If no item is selected the list is
    // not navigated.
    CVzPIDL pidlCaret;
    if (m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidlCaret))
        m_wndList.NavigateTo(pidlCaret, true);
    m_nGuards &= ~kGuardTree;
}

// ---- Anchors ----

void CVzShellDialogFile::SetupAnchors()
{
    // Passed as the second corner for controls that move without being stretched. The location
    // combo has {0, 0} and {100, 0} instead, so its right edge follows the dialog's width.
    const POINT kKeep = {-1, -1};
    // With a splitter, that one window is anchored to grow both ways and the list's row is null,
    // because the splitter lays out its panes. Without one, the tree grows only in height and the
    // list takes up the added width.
    const struct {
        CWnd* pWnd;
        POINT ptLeftTop, ptRightBottom;
    } anchors[] = {
        {&m_btnBack, {0, 0}, kKeep},
        {&m_btnForward, {0, 0}, kKeep},
        {&m_wndLocationLabel, {0, 0}, kKeep},
        {&m_wndLocation, {0, 0}, {100, 0}},
        {&m_btnUp, {100, 0}, kKeep},
        {&m_btnDelete, {100, 0}, kKeep},
        {&m_btnNewFolder, {100, 0}, kKeep},
        {&m_btnRefresh, {100, 0}, kKeep},
        {&m_btnViewMenu, {100, 0}, kKeep},
        {m_wndSplitter.m_hWnd != NULL ? static_cast<CWnd*>(&m_wndSplitter) : &m_wndTree, {0, 0},
         {m_wndSplitter.m_hWnd != NULL ? 100 : 0, 100}},
        {m_wndSplitter.m_hWnd != NULL ? nullptr : &m_wndList, {0, 0}, {100, 100}},
        {&m_btnCollapse, {0, 100}, kKeep},
        {&m_btnExpand, {0, 100}, kKeep},
        {&m_wndNameLabel, {0, 100}, kKeep},
        {&m_wndTypeLabel, {0, 100}, kKeep},
        {&m_wndName, {0, 100}, {100, 100}},
        {&m_wndTypes, {0, 100}, {100, 100}},
        {&m_wndOk, {100, 100}, kKeep},
        {&m_wndCancel, {100, 100}, kKeep},
    };
    // Skips the null row and controls that have no window, such as those a template leaves out.
    for (const auto& anchor : anchors) {
        if (anchor.pWnd != nullptr && anchor.pWnd->m_hWnd != NULL)
            AnchorControl(anchor.pWnd->m_hWnd, anchor.ptLeftTop, anchor.ptRightBottom);
    }
}

// ---- OK and Cancel ----

void CVzShellDialogFile::OnOK()
{
    // Text that names a folder opens it and leaves the dialog up; only other text is treated as a
    // file name.
    if (NavigateToTypedFolder())
        return;
    m_nBusy &= ~kBusyResolving;
    // File-must-exist is forced on for this one call, so the answer tells whether the names are
    // existing files, and the caller's option is put back directly after. That answer stands
    // unless neither must-exist option is set, in which case the count of result paths decides.
    const bool bFileMustExist = m_bFileMustExist;
    m_bFileMustExist = true;
    bool bAccepted = ResolveTypedNames(false);
    m_bFileMustExist = bFileMustExist;
    // Removing the empty slots means the selection no longer matches the typed names one for one.
    // It is remembered because the result text is then rebuilt from the items that are left.
    const bool bCompacted = m_arrSelectedPidls.RemoveEmptySlots() > 0;
    if (!m_bPathMustExist && !m_bFileMustExist) {
        // Without a must-exist option every name is taken, the new ones as paths in the list's folder;
        // several only where several are asked for.
        bAccepted = m_arrResultPaths.GetSize() > 0 && (m_eMode == OpenMultiple || m_arrResultPaths.GetSize() == 1);
    }
    // Wildcard text is a mask, never a result.
    for (INT_PTR i = 0; i < m_arrResultPaths.GetSize() && bAccepted; ++i)
        bAccepted = m_arrResultPaths[i].FindOneOf(_T("*?")) < 0;
    if (!bAccepted) {
        // The dialog stays open with OK disabled; the next check in UpdateOkFromNames decides on
        // it again.
        m_wndOk.EnableWindow(FALSE);
        return;
    }
    // The question is asked only when exactly one existing item was found, so a new name is saved
    // without it. Any answer but Yes leaves the dialog open with the name still there.
    if (IsSaveMode() && m_bPromptOverwrite && m_arrSelectedPidls.GetCount() == 1 &&
        ShowVzMsgBoxByIds(m_hWnd, IDS_VZ_SHELL_OVERWRITE, 0, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Existing files are handed back as they were named; new ones as the quoted paths built for them.
    CString strPathList;
    if (m_bFileMustExist) {
        if (m_arrSelectedPidls.GetCount() == 0) {
            m_wndOk.EnableWindow(FALSE);
            return;
        }
    } else {
        // Two new names in C:\a give "C:\a\x.txt" "C:\a\y.txt": each path is quoted, with a blank
        // before it, and the first blank is trimmed off.
        for (INT_PTR i = 0; i < m_arrResultPaths.GetSize(); ++i)
            strPathList += _T(" \"") + m_arrResultPaths[i] + _T("\"");
        strPathList.TrimLeft(_T(' '));
    }
    if (m_bResolveShortcuts)
        ResolveShortcutResults();
    CString strNameText;
    // Rebuilt from the remaining items, each in quotes and parted by blanks. An item without a
    // file-system path appears under its display name.
    if (bCompacted) {
        for (INT_PTR i = 0; i < m_arrSelectedPidls.GetCount(); ++i) {
            const CVzPIDL* pPidl = m_arrSelectedPidls.GetAt(i);
            CString strPath = pPidl->GetFileSystemPath();
            if (strPath.IsEmpty())
                strPath = pPidl->GetDisplayName(nullptr, SHGDN_NORMAL);
            strNameText += (i > 0 ? _T(" \"") : _T("\"")) + strPath + _T("\"");
        }
    } else {
        m_wndName.GetWindowText(strNameText);
    }
    // The path list is empty when files must exist, so the name text is used then. The save modes
    // use the name text in either case.
    m_strResultText = !strPathList.IsEmpty() && !IsSaveMode() ? strPathList : strNameText;
    m_pidlInitialFolder = m_wndList.GetCurrentFolder();
    m_strInitialFolder = m_wndList.GetCurrentFolder().GetFileSystemPath();
    // Must come before OnDialogClosing, which empties the saved current directory, and before the
    // base OnOK ends the dialog, while the list can still be asked for its folder.
    StoreStateAtClose(m_bRestoreDirectoryOnOK);
    OnDialogClosing();
    CVzNCW<CVzResizableDialog>::OnOK();
}

void CVzShellDialogFile::OnCancel()
{
    // Cancel stores the layout and folder as OK does, but leaves the result members as
    // initialisation emptied them.
    StoreStateAtClose(m_bRestoreDirectoryOnCancel);
    OnDialogClosing();
    CVzNCW<CVzResizableDialog>::OnCancel();
}

void CVzShellDialogFile::StoreStateAtClose(bool bRestoreDirectory)
{
    CString strProfile, strCompany, strProduct;
    ShellDialogStateKeys(strProfile, strCompany, strProduct);
    if (m_bSaveLayout)
        TransferStateThroughRegistry(strProfile, strCompany, strProduct, true, HKEY_CURRENT_USER, false);
    CVzPIDL pidlFolder(m_wndList.GetCurrentFolder());
    if (m_bRememberFolder) {
        // An empty current folder is not written, so the folder stored earlier survives.
        if (!pidlFolder.IsEmpty())
            pidlFolder.TransferThroughRegistry(strProfile, strCompany, strProduct, true, HKEY_CURRENT_USER, false);
    } else if (bRestoreDirectory && !m_strSavedCurrentDirectory.IsEmpty()) {
        ::SetCurrentDirectoryW(m_strSavedCurrentDirectory);
    }
}

void CVzShellDialogFile::OnDialogClosing()
{
    // The timers are stopped first, so that no name or selection check starts on state that is
    // being cleared.
    KillTimer(kNameTimerId);
    KillTimer(kSelectionTimerId);
    m_arrHiddenWindows.clear();
    m_arrMovedWindows.clear();
    m_nCollapseDistance = m_nCollapsedHeight = 0;
    // Ends the profile that SetupViewMenu opened for this run; the next run opens it again.
    g_CmdManager->ProfileDestroy(m_strCommandProfileName, true);
    m_bAnimating = false;
    m_nGuards &= ~kGuardFilling;
    m_strSavedCurrentDirectory.Empty();
}

// ---- Message routing ----

BOOL CVzShellDialogFile::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nId == kIdTypeCombo && nCode == CBN_SELENDOK) {
        // TRUE is returned under the guard as well, so the base class does not see the
        // notification.
        if (!(m_nGuards & kGuardFilling))
            OnFileTypeChanged();
        return TRUE;
    }
    if (nId == kIdNameEdit && nCode == EN_CHANGE) {
        OnFileNameChanged();
        return TRUE;
    }
    // Button clicks arrive with BN_CLICKED, menu and accelerator commands with a zero lParam, and
    // the view commands come from the drop-down menu. OK and Cancel are not in the switch and
    // reach OnOK and OnCancel through the base class.
    if (nCode == BN_CLICKED || lParam == 0) {
        switch (nId) {
        case kIdCollapse:
            OnCollapse();
            return TRUE;
        case kIdExpand:
            OnExpand();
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
        case kIdViewTiles:
            OnViewTiles();
            return TRUE;
        case kIdViewIcons:
            OnViewIcons();
            return TRUE;
        case kIdViewList:
            OnViewList();
            return TRUE;
        case kIdViewDetails:
            OnViewDetails();
            return TRUE;
        default:
            break;
        }
    }
    return CVzNCW<CVzResizableDialog>::OnCommand(wParam, lParam);
}

// Lets command routing find the four view commands: an update request enables the item and sets
// its radio mark from the list's present style, and a command runs the handler.
BOOL CVzShellDialogFile::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    static const struct {
        UINT nId;
        DWORD dwView;
        void (CVzShellDialogFile::*pHandler)();
    } kViews[] = {{kIdViewTiles, LVS_SMALLICON, &CVzShellDialogFile::OnViewTiles},
                  {kIdViewIcons, LVS_ICON, &CVzShellDialogFile::OnViewIcons},
                  {kIdViewList, LVS_LIST, &CVzShellDialogFile::OnViewList},
                  {kIdViewDetails, LVS_REPORT, &CVzShellDialogFile::OnViewDetails}};
    for (const auto& view : kViews) {
        if (view.nId != nID)
            continue;
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr) {
            auto pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(TRUE);
            pCmdUI->SetRadio(m_wndList.m_hWnd != NULL && (m_wndList.GetStyle() & LVS_TYPEMASK) == view.dwView);
            return TRUE;
        }
        if (nCode == static_cast<int>(CN_COMMAND)) {
            // With a pHandlerInfo the caller only asks whether a handler exists, so the answer is
            // TRUE and nothing is run.
            if (pHandlerInfo == nullptr)
                (this->*view.pHandler)();
            return TRUE;
        }
    }
    return CVzNCW<CVzResizableDialog>::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CVzShellDialogFile::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader->idFrom == kIdList && pHeader->code == LVN_ITEMCHANGED) {
        auto pView = reinterpret_cast<NMLISTVIEW*>(lParam);
        // The exclusive or leaves only the bits that changed. A row that merely gains the focus,
        // from 0 to LVIS_FOCUSED, has no LVIS_SELECTED bit left and is ignored; one that goes from
        // focused to focused and selected passes.
        if ((pView->uChanged & LVIF_STATE) && ((pView->uNewState ^ pView->uOldState) & LVIS_SELECTED) &&
            !(m_nGuards & kGuardFilling))
            OnListSelectionChanged();
        *pResult = 0;
        return TRUE;
    }
    const BOOL bHandled = CVzNCW<CVzResizableDialog>::OnNotify(wParam, lParam, pResult);
    // Checked after the base class has handled the notification, so a row it focused is kept. A
    // list entered by keyboard thus has a row to start from.
    if (pHeader->idFrom == kIdList && pHeader->code == NM_SETFOCUS && m_wndList.GetNextItem(-1, LVNI_FOCUSED) < 0)
        FocusFirstListRow(true);
    return bHandled;
}

LRESULT CVzShellDialogFile::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzShellListCtrl::g_nMsgShellLocationChanged) {
        // The sender's address comes in wParam; messages from other lists are swallowed without
        // effect.
        if (reinterpret_cast<CVzShellListCtrl*>(wParam) == &m_wndList)
            OnListLocationChanged();
        return 0;
    }
    if (message == CVzShellComboBox::g_nMsgShellLocationChanged) {
        if (reinterpret_cast<CVzShellComboBox*>(wParam) == static_cast<CVzShellComboBox*>(&m_wndLocation))
            OnComboLocationChanged();
        return 0;
    }
    if (message == CVzTreeCtrl::g_nMsgTreeItemDelayedFocus) {
        // The list follows the tree once its caret rests, or at once for a move the user made.
        if (wParam == reinterpret_cast<WPARAM>(static_cast<CVzTreeCtrl*>(&m_wndTree)) && !((lParam & 1) && !(lParam & 2)))
            OnTreeItemDelayedFocus();
        return 0;
    }
    if (message == CVzShellBase::g_nMsgShellItemExecute) {
        OnShellItemExecute(lParam);
        return 0;
    }
    // Only the dialog's own two timers are taken; others go on to the base class.
    if (message == WM_TIMER && (wParam == kNameTimerId || wParam == kSelectionTimerId)) {
        OnTimer(wParam);
        return 0;
    }
    if (message == WM_NEXTDLGCTL) {
        // The base class moves the focus first, because only then can it be seen whether it landed
        // on the splitter.
        const LRESULT lResult = CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
        // The splitter itself takes no keys: the focus goes on to the tree.
        if (m_wndSplitter.m_hWnd != NULL && ::GetFocus() == m_wndSplitter.m_hWnd)
            m_wndTree.SetFocus();
        return lResult;
    }
    // The window is moved step by step while it animates; nothing else may lay it out meanwhile.
    if (m_bAnimating && (message == WM_SIZE || message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED))
        return 0;
    return CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
}

// Enter in the name edit that names no folder is OK's key: the dialog's key handling presses OK only
// while it is enabled, so Enter saves nowhere OK could not (a save in a place without a path, My
// Computer, would land in the process's current folder). The names are checked first rather than when
// the name timer fires, so a name typed just now counts.
BOOL CVzShellDialogFile::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_wndName.m_hWnd) {
        // The key is used up when the text named a folder, so it does not also press OK.
        if (OnEnterInNameEdit())
            return TRUE;
        // The check runs right here, so the pending timer would only repeat it.
        KillTimer(kNameTimerId);
        UpdateOkFromNames(false);
    }
    return CVzNCW<CVzResizableDialog>::PreTranslateMessage(pMsg);
}
