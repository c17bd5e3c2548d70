// The customize site's bars: registration with their initial and current trees, bar records and lists,
// resetting, redrawing, user tool bars, the node factory and the command filters.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "framework/include/afxext.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeTexts.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {

// Command item states that keep a command out of customization.
constexpr DWORD kItemStatesNotCustomizable = 0x40 | 0x80 | 0x100;
// The toolkit's own commands, never offered for customization.
bool IsSiteCommand(UINT nCmdId)
{
    // Both ends of the range belong to it: 30222 and 30233 match, 30234 and 30235 do not, and
    // 30236 matches again through its own test.
    return nCmdId == 30189 || nCmdId == 30190 || nCmdId == 30213 || (nCmdId >= 30222 && nCmdId <= 30233) ||
           nCmdId == 30236 || nCmdId == 30401;
}
bool IsRecentFileCommand(UINT nCmdId)
{
    // Two blocks of sixteen ids with both ends included, so 0xE11F matches and 0xE120 does not.
    return (nCmdId >= 0xE110 && nCmdId <= 0xE11F) || (nCmdId >= 0xE210 && nCmdId <= 0xE21F);
}
// Style of a user tool bar: WS_CHILD, CBRS_GRIPPER, CBRS_ALIGN_TOP, CBRS_BORDER_BOTTOM, CBRS_TOOLTIPS,
// CBRS_FLYBY, CBRS_SIZE_DYNAMIC and 0x8.
constexpr DWORD kUserToolbarStyle = 0x4040283C;
// Command state of a user tool bar's toggle command.
constexpr DWORD kItemStateUserToolbar = 0x80;
// The frame's top dock bar.
constexpr UINT kTopDockBarId = 0xE81B;

// Takes the bar out of its dock bar. A floating frame goes with its last bar, and its windows with it:
// the bar window (and with it the bar) would go along, so a floating bar first leaves the floating
// frame's windows, hidden, for the caller to keep or destroy.
void TakeOutOfDockBar(CControlBar& bar, CFrameWnd& frame)
{
    CDockBar* pDockBar = bar.m_pDockBar;
    if (!pDockBar)
        return;
    // Read before RemoveControlBar, because the dock bar object may no longer exist after that
    // call and the flag is still needed below.
    const bool bFloating = pDockBar->m_bFloating != FALSE;
    if (bFloating && bar.m_hWnd) {
        // Hidden before the change of parent, so the bar does not flash up inside the main frame;
        // position, size, z-order and activation stay as they are.
        bar.SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar.SetParent(&frame);
    }
    pDockBar->RemoveControlBar(&bar);
    // The floating dock bar may have gone with its frame.
    if (bFloating)
        bar.m_pDockBar = nullptr;
}

} // namespace

// ---- Registration ----

CVzCustomizeSite::BAR_INFO* CVzCustomizeSite::LookupBar(const CVzToolControlBar* pBar) const
{
    // Null for a null or unregistered bar. The map is keyed by non-const pointers, so the cast
    // serves only the lookup and the bar is not changed.
    BAR_INFO* pInfo = nullptr;
    return pBar && m_mapBars.Lookup(const_cast<CVzToolControlBar*>(pBar), pInfo) ? pInfo : nullptr;
}

bool CVzCustomizeSite::IsBarRegistered(const CVzToolControlBar* pBar) const
{
    return pBar && (pBar == m_pMenuBar || LookupBar(pBar));
}

// Gives the bar a record and, for a tool bar, a node in each of two parallel trees: m_pBarsTree
// for the initial state and m_pBarsTreeCurrent for the customized one. SetBarCustomizeSite is
// tested last, so a null, known or refusing bar fails before anything is allocated. The menu bar
// gets no initial node here; GetBarInfo takes its trees from an accelerator table.
bool CVzCustomizeSite::RegisterBar(CVzToolControlBar* pBar)
{
    if (!pBar || IsBarRegistered(pBar) || !pBar->SetBarCustomizeSite(this))
        return false;
    if (!m_pBarsTree)
        m_pBarsTree = CreateCmdTreeNode();
    if (!m_pBarsTreeCurrent)
        m_pBarsTreeCurrent = CreateCmdTreeNode();
    auto* pInfo = new BAR_INFO;
    if (pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar))) {
        m_pMenuBar = static_cast<CVzMenuControlBar*>(pBar);
    } else {
        // The window's control id becomes the node's command id, so a bar registered before its
        // window exists gets a node with id 0.
        const UINT nId = pBar->m_hWnd ? UINT(pBar->GetDlgCtrlID()) : 0;
        pInfo->m_pInitialTree = CreateCmdTreeNode(nId, nId);
        m_pBarsTree->InsertNode(pInfo->m_pInitialTree, -1, this);
    }
    pBar->OnCustomizeGetBarInfo(pInfo->m_strName, pInfo->m_pInitialTree);
    m_mapBars.SetAt(pBar, pInfo);
    RegisterDropTarget(pBar, pBar);
    // Cloned only after OnCustomizeGetBarInfo has had the initial node, so the current tree starts
    // out equal to it. ResetBar later copies the initial children back over the current ones.
    if (pInfo->m_pInitialTree) {
        pInfo->m_pCurrentTree = pInfo->m_pInitialTree->Clone(this, true);
        m_pBarsTreeCurrent->InsertNode(pInfo->m_pCurrentTree, -1, this);
        pBar->OnCustomizeUpdateInitialState(pInfo->m_pCurrentTree, false);
    }
    return true;
}

// Drops the site's references to the bar. The lists and the toggle map are cleaned even when the
// bar has no record, as is the case once DeleteUserToolbar has removed it.
void CVzCustomizeSite::OnBarDestroyed(CVzToolControlBar* pBar)
{
    UnregisterDropTarget(pBar);
    BAR_INFO* pInfo = LookupBar(pBar);
    if (pBar == m_pMenuBar)
        m_pMenuBar = nullptr;
    if (m_pActiveBar == pBar)
        m_pActiveBar = nullptr;
    // Runs backwards so that RemoveAt does not shift an entry that is still to be tested.
    for (INT_PTR i = m_arrUserBars.GetSize() - 1; i >= 0; --i)
        if (m_arrUserBars[i] == pBar)
            m_arrUserBars.RemoveAt(i);
    for (INT_PTR i = m_arrCustomizeBars.GetSize() - 1; i >= 0; --i)
        if (m_arrCustomizeBars[i] == pBar)
            m_arrCustomizeBars.RemoveAt(i);
    // GetNextAssoc has moved pos on before RemoveKey deletes the entry just read, so the walk
    // stays valid. There is no early exit: each command mapped to this bar goes.
    for (POSITION pos = m_mapToggleCmds.GetStartPosition(); pos;) {
        UINT nCmdId = 0;
        CVzToolControlBar* pToggled = nullptr;
        m_mapToggleCmds.GetNextAssoc(pos, nCmdId, pToggled);
        if (pToggled == pBar)
            m_mapToggleCmds.RemoveKey(nCmdId);
    }
    if (!pInfo)
        return;
    // Both nodes leave their parent trees before the record that points to them is deleted.
    if (pInfo->m_pInitialTree)
        pInfo->m_pInitialTree->RemoveFromParent(false);
    if (pInfo->m_pCurrentTree)
        pInfo->m_pCurrentTree->RemoveFromParent(false);
    delete pInfo;
    m_mapBars.RemoveKey(pBar);
}

// Each output pointer may be null to skip that value. On false, the outputs are left untouched, so
// callers initialize them first, as ResetBar does.
bool CVzCustomizeSite::GetBarInfo(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode** ppCurrent,
                                  CVzCustomizeCmdTreeNode** ppInitial, CString* pstrName, bool* pbUserBar)
{
    BAR_INFO* pInfo = LookupBar(pBar);
    if (!pInfo)
        return false;
    CVzCustomizeCmdTreeNode* pCurrent = pInfo->m_pCurrentTree;
    CVzCustomizeCmdTreeNode* pInitial = pInfo->m_pInitialTree;
    // The menu bar's trees belong to an accelerator table: its own if it has one, otherwise the
    // first table if active. With neither, both trees come back null while the result is still
    // true, so callers must test the trees as well.
    if (pBar == m_pMenuBar) {
        CustomizeAccelTable* pTable = m_pMenuBar->GetAccelTable();
        if (!pTable)
            pTable = GetFirstAccelTableIfActive();
        pCurrent = pTable ? pTable->GetTree(false) : nullptr;
        pInitial = pTable ? pTable->GetTree(true) : nullptr;
    }
    if (ppCurrent)
        *ppCurrent = pCurrent;
    if (ppInitial)
        *ppInitial = pInitial;
    if (pstrName)
        *pstrName = pInfo->m_strName;
    if (pbUserBar)
        *pbUserBar = pInfo->m_bUserBar;
    return true;
}

// Both arrays are emptied first. Built-in bars come from the frame and need a record, while user
// bars come from m_arrUserBars; without a frame window only the built-in list stays empty. The
// menu bar is in neither of the frame-derived results.
void CVzCustomizeSite::GetBarLists(CArray<CVzToolControlBar*, CVzToolControlBar*>& arrBuiltIn,
                                   CArray<CVzToolControlBar*, CVzToolControlBar*>& arrUser)
{
    arrBuiltIn.RemoveAll();
    arrUser.RemoveAll();
    CArray<CVzToolControlBar*, CVzToolControlBar*> arrBars;
    if (m_pFrame && m_pFrame->m_hWnd)
        CollectFrameToolBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
        const BAR_INFO* pInfo = LookupBar(arrBars[i]);
        if (pInfo && !pInfo->m_bUserBar && !arrBars[i]->IsMenuBar() && arrBars[i]->IsCustomizable())
            arrBuiltIn.Add(arrBars[i]);
    }
    for (INT_PTR i = 0; i < m_arrUserBars.GetSize(); ++i)
        if (m_arrUserBars[i]->IsCustomizable())
            arrUser.Add(m_arrUserBars[i]);
}

// ---- Resetting and redrawing ----

void CVzCustomizeSite::RebuildBarFromTree(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode* pTree)
{
    // Asked before the buttons are cleared, since the rebuild from the tree starts with an empty
    // bar and the expand button has to be put back at the end.
    const bool bHadContentExpand = pBar->GetContentExpandButton() != nullptr;
    pBar->SetButtons(nullptr, 0);
    pBar->SetButtonsFromNode(pTree);
    if (bHadContentExpand)
        pBar->EnsureContentExpandButton();
}

// Returns the bar to its initial tree and rebuilds its buttons. It fails without a record or
// without both trees, which includes a menu bar that has no accelerator table.
bool CVzCustomizeSite::ResetBar(CVzToolControlBar* pBar, bool bRecalc)
{
    CVzCustomizeCmdTreeNode *pCurrent = nullptr, *pInitial = nullptr;
    bool bUserBar = false;
    if (!GetBarInfo(pBar, &pCurrent, &pInitial, nullptr, &bUserBar) || !pCurrent || !pInitial)
        return false;
    UpdateCustomizePopups(-2);
    // The old buttons go before the current tree's children are replaced, so none made from the
    // old children remains during the exchange.
    pBar->SetButtons(nullptr, 0);
    // A user bar is only rebuilt from its current tree; copying the initial tree over it would
    // discard what the user put there.
    if (!bUserBar)
        pCurrent->CloneChildrenFrom(this, *pInitial);
    if (pBar == m_pMenuBar)
        m_pMenuBar->RebuildMenuBar(bRecalc);
    else
        pBar->SetButtonsFromNode(pCurrent);
    if (bRecalc && pBar->m_hWnd) {
        // A bar in fixed mode skips the frame layout but is still repainted below.
        if (!pBar->IsInFixedMode()) {
            CFrameWnd* pFrame = pBar->GetParentFrame();
            if (pFrame)
                pFrame->DelayRecalcLayout(TRUE);
            // The new buttons may change the bar's borders and gripper.
            pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                                   SWP_NOACTIVATE);
            pBar->RequestFrameRecalc();
            if (pFrame)
                pFrame->RecalcLayout();
        }
        pBar->Invalidate();
        // A wParam of 1 stands for the whole window frame instead of an update region, so borders
        // and gripper are redrawn too.
        pBar->PostMessage(WM_NCPAINT, 1);
        CVzPaintManager::stat_PassPaintMessages(pBar->m_hWnd);
    }
    return true;
}

// The question uses the window title, which for user bars has its ampersands removed, unlike the
// name that RenameUserToolbar stores in the record. Without a window the answer is false and
// nothing is asked.
bool CVzCustomizeSite::ConfirmResetBar(CVzToolControlBar* pBar)
{
    if (!pBar || !pBar->m_hWnd)
        return false;
    CString strName;
    pBar->GetWindowText(strName);
    return VzCustomizeAskYesNo(m_hWndFrame, kStrResetToolbar, _T("Reset changes made to '%s' toolbar?"), strName);
}

void CVzCustomizeSite::SetActiveBar(CVzToolControlBar* pBar)
{
    // A null or unregistered bar clears the active bar, so m_pActiveBar is not set to a bar the
    // site has no knowledge of.
    m_pActiveBar = IsBarRegistered(pBar) ? pBar : nullptr;
}

// Visits the menu bar too, as it also has a record. The visitor must not register or remove bars,
// because the walk holds a position in m_mapBars. The order is that of the hash map, not of the
// screen.
void CVzCustomizeSite::ForEachVisibleBar(const std::function<void(CVzToolControlBar&)>& visit) const
{
    for (POSITION pos = m_mapBars.GetStartPosition(); pos;) {
        CVzToolControlBar* pBar = nullptr;
        BAR_INFO* pInfo = nullptr;
        m_mapBars.GetNextAssoc(pos, pBar, pInfo);
        if (pBar->m_hWnd && pBar->IsWindowVisible())
            visit(*pBar);
    }
}

// Counts buttons, not bars, and updates each affected bar once at most: two matches in one bar and
// one in another return 3 with two UpdateWindow calls. Hidden buttons are neither redrawn nor
// counted.
int CVzCustomizeSite::RedrawCommandButtons(UINT nCmdId, bool bUpdate)
{
    int nCount = 0;
    ForEachVisibleBar([&](CVzToolControlBar& bar) {
        bool bRedrawn = false;
        for (int i = 0; i < bar.GetButtonCount(); ++i) {
            CVzBarButton* pButton = bar.GetButton(i);
            if (pButton->GetCmdID(true) != nCmdId || (pButton->GetStyle() & CVzBarButton::kStyleHidden))
                continue;
            pButton->RedrawButton(false);
            bRedrawn = true;
            ++nCount;
        }
        if (bRedrawn && bUpdate)
            bar.UpdateWindow();
    });
    return nCount;
}

// Lays out each visible bar before painting it, and returns the number of bars, unlike
// RedrawCommandButtons, which counts buttons.
int CVzCustomizeSite::RecalcAllBars()
{
    int nCount = 0;
    ForEachVisibleBar([&](CVzToolControlBar& bar) {
        bar.RecalcButtonLayout();
        bar.Invalidate();
        bar.UpdateWindow();
        ++nCount;
    });
    return nCount;
}

void CVzCustomizeSite::RecalcFrameLayout()
{
    // m_pFrame need not be a CFrameWnd, so the type is tested before the cast; for other windows
    // nothing happens.
    if (m_pFrame && m_pFrame->m_hWnd && m_pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        static_cast<CFrameWnd*>(m_pFrame)->RecalcLayout();
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

// ---- User tool bars ----

bool CVzCustomizeSite::CanCreateUserToolbars() const
{
    if (!m_pFrame || !m_pFrame->m_hWnd || !m_pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return false;
    // CreateUserToolbar docks new bars here, so the frame must have a top dock bar and it must be
    // of the toolkit's own class.
    CControlBar* pDockBar = static_cast<CFrameWnd*>(m_pFrame)->GetControlBar(kTopDockBarId);
    return pDockBar && pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockBar));
}

CVzToolControlBar* CVzCustomizeSite::GetBarForToggleCommand(UINT nCmdId) const
{
    CVzToolControlBar* pBar = nullptr;
    return m_mapToggleCmds.Lookup(nCmdId, pBar) ? pBar : nullptr;
}

// Ties together a command, a bar window and a record. The command id is also the window's control
// id, which is how RenameUserToolbar and DeleteUserToolbar find the command again from the bar. A
// bar passed in is used instead of a new one.
CVzToolControlBar* CVzCustomizeSite::CreateUserToolbar(LPCTSTR lpszName, UINT nCmdId, bool bHidden,
                                                       CVzToolControlBar* pBar)
{
    CVzCmdProfile* pProfile = GetFrameProfile();
    // Ids must fit in 16 bits: 0xFFFF is accepted, 0x10000 is refused.
    if (!CanCreateUserToolbars() || !pProfile || int(nCmdId) < 0 || nCmdId > 0xFFFF)
        return nullptr;
    auto* pFrame = static_cast<CFrameWnd*>(m_pFrame);
    // Id 0 asks for a fresh command.
    CVzCmdItem* pItem = nCmdId ? pProfile->CmdGetPtr(nCmdId) : nullptr;
    if (!pItem)
        pItem = pProfile->CmdAllocPtr(nCmdId);
    // A freshly allocated id can also fall outside 16 bits. It is then given back, but only when
    // the caller asked for a fresh one; a command requested by id is left in the profile.
    if (!pItem || pItem->m_nCmdId > 0xFFFF) {
        if (pItem && !nCmdId)
            pProfile->CmdRemove(pItem->m_nCmdId);
        return nullptr;
    }
    nCmdId = pItem->m_nCmdId;
    const CString strName = lpszName ? lpszName : L"";
    pItem->SetBasic(true);
    // This bit is also part of kItemStatesNotCustomizable, so IsCommandCustomizable rejects the
    // toggle command.
    pItem->m_dwStateFlags |= kItemStateUserToolbar;
    pItem->SetEnabled(true);
    pItem->m_sTipStatus = pItem->m_sTipTool = pItem->m_sToolbarText = pItem->m_sMenuText = strName;
    const bool bNewBar = pBar == nullptr;
    if (bNewBar)
        pBar = new CVzToolControlBar;
    // A passed bar that already has a window keeps it. On failure only a bar allocated here is
    // deleted; one passed in remains the caller's.
    if (!pBar->m_hWnd && !pBar->CreateBar(strName, pFrame, nCmdId, kUserToolbarStyle)) {
        if (bNewBar)
            delete pBar;
        return nullptr;
    }
    // MFC then deletes the bar object when its window is destroyed, which is what frees it in
    // DeleteUserToolbar.
    pBar->m_bAutoDelete = TRUE;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pBar->DockControlBarInnerOuter(kTopDockBarId, true, pFrame, false);
    CString strWindowText = strName;
    // The title shows no mnemonic marks: "&Tools" becomes "Tools", while the command texts keep
    // the ampersand.
    strWindowText.Remove(_T('&'));
    pBar->SetWindowText(strWindowText);
    // Must follow the window's creation, because RegisterBar takes the node's id from the control
    // id and would otherwise use 0.
    RegisterBar(pBar);
    m_mapToggleCmds.SetAt(nCmdId, pBar);
    m_arrUserBars.Add(pBar);
    // RegisterBar does not tell user bars apart. This flag is what allows renaming and deleting,
    // and keeps ResetBar from restoring the initial tree.
    if (BAR_INFO* pInfo = LookupBar(pBar))
        pInfo->m_bUserBar = true;
    pBar->EnsureContentExpandButton();
    pFrame->ShowControlBar(pBar, !bHidden, TRUE);
    pFrame->RecalcLayout();
    if (IsCustomizeMode()) {
        m_arrCustomizeBars.Add(pBar);
        SyncCustomizeForm();
    }
    return pBar;
}

// Works on user bars with a window only. The record and the command texts take the name as given,
// the window title takes it without ampersands.
bool CVzCustomizeSite::RenameUserToolbar(CVzToolControlBar* pBar, LPCTSTR lpszName)
{
    BAR_INFO* pInfo = LookupBar(pBar);
    if (!pInfo || !pInfo->m_bUserBar || !pBar->m_hWnd || !lpszName)
        return false;
    pInfo->m_strName = lpszName;
    CString strWindowText = lpszName;
    strWindowText.Remove(_T('&'));
    pBar->SetWindowText(strWindowText);
    if (CVzCmdItem* pItem = GetCmdItem(UINT(pBar->GetDlgCtrlID())))
        pItem->m_sTipStatus = pItem->m_sTipTool = pItem->m_sToolbarText = pItem->m_sMenuText = lpszName;
    RecalcFrameLayout();
    // A floating bar's parent is a mini frame of its own, whose non-client area the main frame's
    // redraw does not cover.
    if (CWnd* pMiniFrame = pBar->IsFloating() ? pBar->GetParentFrame() : nullptr)
        pMiniFrame->SendMessage(WM_NCPAINT);
    SyncCustomizeForm();
    return true;
}

// Undoes CreateUserToolbar: command, toggle entry, lists, trees and record go first, then the
// docking, and the window last. With bKeepWindow the bar and its window survive, detached from the
// site, and are the caller's to handle.
bool CVzCustomizeSite::DeleteUserToolbar(CVzToolControlBar* pBar, bool bKeepWindow)
{
    BAR_INFO* pInfo = LookupBar(pBar);
    if (!pInfo || !pInfo->m_bUserBar || !m_pFrame || !m_pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return false;
    auto* pFrame = static_cast<CFrameWnd*>(m_pFrame);
    // Open menus and the customize popup are closed before the buttons and nodes they may have
    // been opened from disappear.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CloseCustomizePopup();
    pBar->SetButtons(nullptr, 0);
    UnregisterDropTarget(pBar);
    // The id is read while the window still exists, as it is the key for both the command and the
    // toggle map.
    const UINT nCmdId = pBar->m_hWnd ? UINT(pBar->GetDlgCtrlID()) : 0;
    if (CVzCmdProfile* pProfile = GetFrameProfile())
        pProfile->CmdRemove(nCmdId);
    m_mapToggleCmds.RemoveKey(nCmdId);
    for (INT_PTR i = m_arrUserBars.GetSize() - 1; i >= 0; --i)
        if (m_arrUserBars[i] == pBar)
            m_arrUserBars.RemoveAt(i);
    if (m_pActiveBar == pBar)
        m_pActiveBar = nullptr;
    pInfo->m_pInitialTree->RemoveFromParent(false);
    pInfo->m_pCurrentTree->RemoveFromParent(false);
    delete pInfo;
    m_mapBars.RemoveKey(pBar);
    pBar->SetBarCustomizeSite(nullptr);
    TakeOutOfDockBar(*pBar, *pFrame);
    // Needed for a kept bar in particular: it is not destroyed, so it would otherwise stay in the
    // frame's list of control bars.
    POSITION pos = pFrame->m_listControlBars.Find(pBar);
    if (pos)
        pFrame->m_listControlBars.RemoveAt(pos);
    for (INT_PTR i = m_arrCustomizeBars.GetSize() - 1; i >= 0; --i)
        if (m_arrCustomizeBars[i] == pBar)
            m_arrCustomizeBars.RemoveAt(i);
    // With m_bAutoDelete set this also deletes the bar object, so pBar must not be used past this
    // point.
    if (!bKeepWindow && pBar->m_hWnd)
        pBar->DestroyWindow();
    pFrame->RecalcLayout();
    SyncCustomizeForm();
    return true;
}

void CVzCustomizeSite::DeleteAllUserToolbars()
{
    // Each pass shortens the array, either inside DeleteUserToolbar or, when that refuses, by
    // dropping the entry here, so the loop ends even if a bar cannot be deleted.
    while (m_arrUserBars.GetSize() > 0)
        if (!DeleteUserToolbar(m_arrUserBars[m_arrUserBars.GetSize() - 1], false))
            m_arrUserBars.RemoveAt(m_arrUserBars.GetSize() - 1);
}

// ---- Nodes and filters ----

CVzCustomizeCmdTreeNode* CVzCustomizeSite::CreateCmdTreeNode(UINT nBasicCmdId, UINT nEffectiveCmdId,
                                                             CVzCustomizeCmdTreeNode* pParent, DWORD dwStyle,
                                                             LPCTSTR lpszToolbarText, LPCTSTR lpszMenuText,
                                                             LPCTSTR lpszName, LPARAM lUserValue,
                                                             const CVzCmdIcon* pIcon, int nFieldWidth,
                                                             int nDropDownWidth, int nDropDownHeight)
{
    return new CVzCustomizeCmdTreeNode(nBasicCmdId, nEffectiveCmdId, pParent, dwStyle, lpszToolbarText, lpszMenuText,
                                       lpszName, lUserValue, pIcon, nFieldWidth, nDropDownWidth, nDropDownHeight);
}

// Searches initial trees only, those of the accelerator tables first and the bars tree last, so
// the result does not depend on the user's changes. Null if no popup node has the command.
CVzCustomizeCmdTreeNode* CVzCustomizeSite::FindMenuNodeById(UINT nCmdId) const
{
    auto findPopup = [nCmdId](const CVzCustomizeCmdTreeNode* pTree) -> CVzCustomizeCmdTreeNode* {
        // Depth first, each child tested before its own children; the root itself is not tested.
        // The lambda receives itself as a parameter because it cannot refer to itself by name
        // while its type is being deduced.
        auto visit = [nCmdId](const CVzCustomizeCmdTreeNode* pNode, auto& self) -> CVzCustomizeCmdTreeNode* {
            for (INT_PTR i = 0; i < pNode->GetNodeCount(); ++i) {
                CVzCustomizeCmdTreeNode* pChild = pNode->GetNodeAt(i);
                if (pChild->GetCmdID(false) == nCmdId && (pChild->GetStyle() & CVzCustomizeCmdTreeNode::kStyleMenuPopup))
                    return pChild;
                if (CVzCustomizeCmdTreeNode* pFound = self(pChild, self))
                    return pFound;
            }
            return nullptr;
        };
        return pTree ? visit(pTree, visit) : nullptr;
    };
    for (INT_PTR i = 0; i < m_arrAccelTables.GetSize(); ++i)
        if (CVzCustomizeCmdTreeNode* pFound = findPopup(m_arrAccelTables[i]->GetTree(true)))
            return pFound;
    return findPopup(m_pBarsTree);
}

bool CVzCustomizeSite::IsCommandDraggable(const CVzCmdItem& item) const
{
    return !IsRecentFileCommand(item.m_nCmdId) && !CVzCmdItem::IsSystemCommand(item.m_nCmdId) &&
           !CVzCmdItem::IsMdiWindowListCommand(item.m_nCmdId);
}

// Stricter than IsCommandDraggable, which it includes: a user tool bar's toggle command may be
// draggable, yet it fails here because of its 0x80 state bit.
bool CVzCustomizeSite::IsCommandCustomizable(const CVzCmdItem& item) const
{
    return !(item.m_dwStateFlags & kItemStatesNotCustomizable) && IsCommandDraggable(item) &&
           !IsSiteCommand(item.m_nCmdId);
}

LPARAM CVzCustomizeSite::SetDropHighlight(LPARAM lValue, HWND hWnd)
{
    const LPARAM lOld = m_lDropHighlight;
    const HWND hWndOld = m_hWndDropHighlight;
    // The new values are stored before the old window is invalidated, so its next paint already
    // finds the highlight moved. The new window is not invalidated here.
    m_lDropHighlight = lValue;
    m_hWndDropHighlight = hWnd;
    // The old window may have been destroyed since it was stored, hence the test before it is
    // used.
    if (hWndOld && ::IsWindow(hWndOld) && ::IsWindowVisible(hWndOld))
        ::InvalidateRect(hWndOld, nullptr, TRUE);
    return lOld;
}

// The window is optional; pass null to get the value alone.
LPARAM CVzCustomizeSite::GetDropHighlight(HWND* phWnd) const
{
    if (phWnd)
        *phWnd = m_hWndDropHighlight;
    return m_lDropHighlight;
}
