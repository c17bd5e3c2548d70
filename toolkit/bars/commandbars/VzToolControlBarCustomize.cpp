// The tool bar's part in customization: the site serving it, the bar's name and initial tree for the
// site, buttons rebuilt from command tree nodes, and the queries of the add-or-remove-buttons menu.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {
// A node flag that keeps the command out of the add-or-remove-buttons list.
constexpr DWORD kStyleNotInShowHideList = 0x200;
} // namespace

// The site is stored in either case; the result only tells whether this bar takes part in
// customization, which a panel-mode bar does not.
bool CVzToolControlBar::SetBarCustomizeSite(CVzCustomizeSite* pSite)
{
    m_pCustomizeSite = pSite;
    return IsCustomizable() && !(m_nBarFlags & kBarPanelMode);
}

// Goes through the whole bar list, as several bars can share one site, and clears just the
// pointers to this one.
void CVzToolControlBar::stat_ForgetCustomizeSite(const CVzCustomizeSite* pSite)
{
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i) {
        // Bars of other classes come back as null and are skipped.
        auto* pBar = DYNAMIC_DOWNCAST(CVzToolControlBar, stat_GetBarAt(i));
        if (pBar && pBar->m_pCustomizeSite == pSite)
            pBar->m_pCustomizeSite = nullptr;
    }
}

bool CVzToolControlBar::IsCustomizeMode() const
{
    return IsCustomizable() && m_pCustomizeSite && m_pCustomizeSite->IsInstalled() &&
           m_pCustomizeSite->IsCustomizeMode();
}

void CVzToolControlBar::DisableChildWindow()
{
    if (!m_hWnd)
        return;
    // Only a bar held by a CVzDockBar registers as a drop target; the cast gives null for other
    // parents and for no parent.
    if (IsCustomizable() && m_pCustomizeSite && DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar))
        m_pCustomizeSite->RegisterDropTarget(this, this);
    // The hidden buttons come back in customize mode: the neighbours give way in the row.
    if (!IsDocked() || !IsWindowVisible() || GetButtonCount() == 0 || !m_pContentExpand ||
        m_pContentExpand->m_arrHidden.IsEmpty())
        return;
    for (const bool bForward : {false, true})
        if (CControlBar* pNeighbour = stat_FindRowNeighbour(this, bForward, false, false))
            pNeighbour->Invalidate();
    Invalidate();
}

// The name comes from the first source that gives text: the command item, the string resource with
// the bar's id, the window title, then a generated name. An id of 0xE800 would give "Toolbar
// #0000E800". The tree is filled only when one is passed.
void CVzToolControlBar::OnCustomizeGetBarInfo(CString& strName, CVzCustomizeCmdTreeNode* pInitialTree)
{
    const UINT nId = m_hWnd ? UINT(GetDlgCtrlID()) : 0;
    LPCTSTR lpszProfile = m_hWnd ? g_CmdManager->ProfileNameFromWnd(m_hWnd) : nullptr;
    const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nId) : nullptr;
    if (pItem)
        pItem->GetPreferredText(strName);
    if (strName.IsEmpty() && nId)
        g_ResourceManager->LoadString(strName, nId);
    if (strName.IsEmpty() && m_hWnd)
        GetWindowText(strName);
    if (strName.IsEmpty())
        strName.Format(_T("Toolbar #%08X"), nId);
    if (!pInitialTree)
        return;
    pInitialTree->SetName(strName);
    const int nCount = GetButtonCount();
    for (int i = 0; i < nCount; ++i) {
        // A right-to-left bar stores its buttons reversed, so it is read from the end to give the
        // tree logical order: of three buttons, i = 0 takes index 2.
        CVzBarButton* pButton = m_arrButtons[IsRightToLeftOrder() ? nCount - 1 - i : i];
        if (pButton != m_pContentExpand)
            pButton->CreateInitialCmdNode(m_pCustomizeSite, pInitialTree);
    }
}

// Pairs each button that has an initial node with the next child of the current tree and replaces
// it by a freshly made one. Buttons without an initial node stay and use up no child.
void CVzToolControlBar::OnCustomizeUpdateInitialState(CVzCustomizeCmdTreeNode* pCurrentTree, bool bRecalc)
{
    if (!m_pCustomizeSite || !pCurrentTree)
        return;
    int nNode = 0;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pOld = m_arrButtons[i];
        CVzCustomizeCmdTreeNode* pInitial = pOld->GetCmdNode(true);
        if (!pInitial)
            continue;
        const INT_PTR nCount = pCurrentTree->GetNodeCount();
        const INT_PTR nChild = IsRightToLeftOrder() ? nCount - 1 - nNode : nNode;
        // Advances even when the replacement below fails, so one failure does not shift the
        // pairing of the later buttons.
        ++nNode;
        // When the current tree has no child left, the button is rebuilt from its initial node.
        CVzCustomizeCmdTreeNode* pCurrent = nChild >= 0 && nChild < nCount ? pCurrentTree->GetNodeAt(nChild) : nullptr;
        CVzBarButton* pFresh = m_pCustomizeSite->CreateBarButton(this, pInitial, pCurrent ? pCurrent : pInitial);
        // The new button goes in before the old one is removed from i + 1, so a failure leaves the
        // old button in place and the count stays right for the loop.
        if (!pFresh || !InsertButtonObject(i, pFresh, false)) {
            delete pFresh;
            continue;
        }
        RemoveButton(i + 1, false);
    }
    if (bRecalc)
        RequestFrameRecalc();
}

// Turns a button index into a position among the buttons that have nodes, counted from the logical
// start. In [A, |, B] with no node on the separator, index 2 gives 1 and sets bAfterGroupStart.
int CVzToolControlBar::OnCustomizeCalcVisibleIndex(int nIndex, bool& bAfterGroupStart) const
{
    bAfterGroupStart = false;
    if (!IsCustomizable() || GetButtonCount() == 0)
        return 0;
    const bool bBackward = IsRightToLeftOrder();
    int nVisible = 0;
    for (int i = bBackward ? GetButtonCount() - 1 : 0; bBackward ? i > nIndex : i < nIndex; bBackward ? --i : ++i)
        if (m_arrButtons[i]->GetCmdNode(false))
            ++nVisible;
    // The logical predecessor: the button to the right in a right-to-left bar.
    const int nNeighbour = bBackward ? nIndex + 1 : nIndex - 1;
    if (nNeighbour >= 0 && nNeighbour < GetButtonCount())
        bAfterGroupStart = m_arrButtons[nNeighbour]->IsSeparator();
    return nVisible;
}

bool CVzToolControlBar::IsInShowHideList(const CVzBarButton* pButton) const
{
    if (!pButton || pButton->IsSeparator() || pButton == m_pContentExpand ||
        pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)))
        return false;
    const CVzCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(false);
    return pNode && !(pNode->GetStyle() & kStyleNotInShowHideList);
}

bool CVzToolControlBar::OnCustomizeCanShowHideButtons() const
{
    if (!IsCustomizable() || (m_nBarFlags & kBarPanelMode) || IsMenuBar() || !m_hWnd || !IsWindowVisible())
        return false;
    // One listed button is enough to offer the menu.
    for (int i = 0; i < GetButtonCount(); ++i)
        if (IsInShowHideList(m_arrButtons[i]))
            return true;
    return false;
}

// Rebuilds the whole bar. The old buttons go first, so a null node succeeds with an empty bar,
// while a missing site fails with the bar already emptied.
bool CVzToolControlBar::SetButtonsFromNode(CVzCustomizeCmdTreeNode* pNode)
{
    SetButtons(nullptr, 0);
    if (!pNode)
        return true;
    if (!m_pCustomizeSite)
        return false;
    // In right-to-left order separators are inserted at the front instead of appended, so the
    // array ends up reversed against the tree, as the other methods expect.
    const bool bFront = IsRightToLeftOrder();
    try {
        for (INT_PTR i = 0; i < pNode->GetNodeCount(); ++i) {
            CVzCustomizeCmdTreeNode* pChild = pNode->GetNodeAt(i);
            // A first child that begins a group gets no separator: nothing stands before it.
            if (i > 0 && (pChild->GetStyle() & CVzCustomizeCmdTreeNode::kStyleGroupStart))
                InsertButton(bFront ? 0 : -1, 0, false);
            CVzBarButton* pButton = m_pCustomizeSite->CreateBarButton(this, nullptr, pChild);
            // Stops with the buttons placed so far and without an expand button.
            if (!pButton)
                return false;
            pButton->SetBar(this);
            PlaceBuiltButton(pButton);
        }
        // Added after the loop so that it stands behind all commands, where CountRealButtons and
        // RemoveStraySeparator look for it.
        AppendNewContentExpandButton();
    } catch (CException* pException) {
        // The array could not grow: the buttons placed so far stay the bar's.
        pException->Delete();
        return false;
    }
    return true;
}
