// CVzRibbonBar sections: the quick access toolbar's commands (add, remove, reset, place above or
// below) and the two context menus that offer them with "Minimize the Ribbon".
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/res/RibbonResources.h"

namespace {

constexpr DWORD kContextMenuFlags = 0x108900;
constexpr UINT kResetStyle = MB_YESNO | MB_ICONEXCLAMATION;

// The menu's items in resource order, and which of them a menu keeps.
struct MenuChoice
{
    // Everything starts as not kept, so a menu names only the items it wants; the bar's own menu
    // sets just the two placement choices and so loses Add and Remove.
    bool bAdd = false, bRemove = false, bBelow = false, bAbove = false;
};

// Tells a button the user added, which removal deletes for good, from one that is only hidden and
// can be shown again by a reset.
bool IsUserAdded(const CVzBarButton* pButton)
{
    return CVzRibbonNode::stat_IsUserQuickAccess(pButton->GetCmdNode());
}

// Removes the items the choice does not keep, puts separators after the add or remove item and
// before "Minimize the Ribbon", and checks that item while the ribbon is minimised.
void TrimContextMenu(CVzPopupMenuWnd& menu, const MenuChoice& choice, bool bCanAdd, bool bMinimised)
{
    const std::pair<UINT, bool> keep[] = {{ID_VZ_RIBBON_QATB_ADD, choice.bAdd},
                                          {ID_VZ_RIBBON_QATB_REMOVE, choice.bRemove},
                                          {ID_VZ_RIBBON_QATB_BELOW, choice.bBelow},
                                          {ID_VZ_RIBBON_QATB_ABOVE, choice.bAbove}};
    for (const auto& [nId, bKeep] : keep) {
        // Each index is looked up afresh because a removal shifts the items after it. An item the
        // resource lacks gives a negative index and is passed over.
        const int nIndex = menu.ItemFindByCmdID(nId);
        if (nIndex >= 0 && !bKeep)
            menu.ItemRemove(nIndex);
    }
    for (UINT nId : {UINT(ID_VZ_RIBBON_QATB_ADD), UINT(ID_VZ_RIBBON_QATB_REMOVE)}) {
        const int nIndex = menu.ItemFindByCmdID(nId);
        if (nIndex < 0)
            continue;
        // The separator goes in after the item, so nIndex still names the item when it is enabled
        // or greyed below.
        menu.ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSeparator), nIndex + 1);
        if (nId == ID_VZ_RIBBON_QATB_ADD)
            menu.ItemEnable(nIndex, bCanAdd);
    }
    const int nMinimise = menu.ItemFindByCmdID(ID_VZ_RIBBON_MINIMIZE);
    if (nMinimise < 0)
        return;
    // The item is set up before a separator goes in at nMinimise, since that insertion moves the
    // item to nMinimise + 1.
    CVzPopupMenuWnd::MENUITEMDATA& item = menu.ItemGetInfo(nMinimise);
    item.m_nFlagsB |= CVzPopupMenuWnd::MENUITEMDATA::kB_ForceEnabled;
    item.SetEnabled(true);
    item.SetChecked(bMinimised);
    // If nothing is left between the Add or Remove item and this one, the separator inserted above
    // already stands here, and a second would double it. At index 0 there is nothing to separate.
    if (nMinimise > 0 && !menu.ItemGetInfo(nMinimise - 1).IsSeparator())
        menu.ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSeparator), nMinimise);
}

} // namespace

// ---- Commands ----

CVzBarButton* CVzRibbonBar::TakeContextButton()
{
    const int nIndex = m_nContextButton;
    // The stored index is used up even when it turns out to be invalid, so one menu choice cannot
    // act again on a later command.
    m_nContextButton = -1;
    if (!m_pRootNode || nIndex < 0 || nIndex >= GetButtonCount())
        return nullptr;
    return GetButton(nIndex);
}

// Only reads the stored index, unlike TakeContextButton, so the menu can grey its Add item with it
// and OnAddToQuickAccess can ask again when the command arrives.
bool CVzRibbonBar::CanAddContextButton() const
{
    if (!m_pRootNode || m_nContextButton < 0 || m_nContextButton >= GetButtonCount())
        return false;
    const CVzBarButton* pButton = GetButton(m_nContextButton);
    const CVzRibbonNode* pNode = DYNAMIC_DOWNCAST(CVzRibbonNode, pButton->GetCmdNode());
    const CVzRibbonNodeQuickAccessButtonsCollection* pQuick = GetQuickAccessNode();
    if (FindQuickAccessButton(pButton, false) >= 0 || !pNode || !pQuick)
        return false;
    // The comparison runs over the collection's nodes and not over visible buttons, so a hidden
    // button whose node is still in the collection also blocks a second one with its command.
    if (IsQuickAccessUnique())
        for (INT_PTR i = 0; i < pQuick->GetNodeCount(); ++i)
            if (pQuick->GetNodeAt(i)->GetCmdID(false) == pNode->GetCmdID(false))
                return false;
    return true;
}

void CVzRibbonBar::AfterQuickAccessChange()
{
    RecalcRibbonLayout();
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    // Quick access buttons shown in an integrated caption lie in the parent's non-client area, so
    // that is repainted too. The wParam of 1 asks for the whole frame; a child parent is skipped.
    if (pParent && !(pParent->GetStyle() & WS_CHILD) && pPM && pPM->IsRibbonCaptionIntegrated() &&
        IsQuickAccessToolbarAbove())
        pParent->SendMessage(WM_NCPAINT, 1);
}

void CVzRibbonBar::OnAddToQuickAccess()
{
    // Passing this check means the root node exists, the index is in range and the button has a
    // CVzRibbonNode, which is why the result of TakeContextButton and the cast below need no
    // checks of their own.
    if (!CanAddContextButton()) {
        m_nContextButton = -1;
        return;
    }
    CVzBarButton* pButton = TakeContextButton();
    auto* pNode = static_cast<CVzRibbonNode*>(pButton->GetCmdNode());
    // The original node stays with its button in the ribbon; the toolbar gets a separate copy.
    CVzCustomizeCmdTreeNode* pCopy = pNode->CloneBySerialize();
    // AppendUserQuickAccessNode takes over the copy whether it succeeds or fails, so only a copy
    // of the wrong type is deleted here.
    if (auto* pRibbonCopy = DYNAMIC_DOWNCAST(CVzRibbonNode, pCopy); pRibbonCopy && AppendUserQuickAccessNode(pRibbonCopy))
        AfterQuickAccessChange();
    else if (!pRibbonCopy)
        delete pCopy;
}

// Owns pNode from the call on: it ends up in the quick access collection, or is deleted before
// false is returned.
bool CVzRibbonBar::AppendUserQuickAccessNode(CVzRibbonNode* pNode)
{
    CVzRibbonNodeQuickAccessButtonsCollection* pQuick = GetQuickAccessNode();
    if (!pQuick) {
        delete pNode;
        return false;
    }
    CDWordArray rules;
    rules.Add(kQuickAccessRule);
    pNode->SetRuleList(rules);
    // Marks the node as a user's addition, the kind RemoveQuickAccessButton deletes instead of
    // hiding.
    pNode->ModifyStyle(CVzRibbonNode::kStyleUserQuickAccess);
    pQuick->AppendNode(pNode);
    CVzBarButton* pNew = pNode->CreateRibbonButton(this, nullptr);
    // The button goes in at the end of the bar, so the indexes of the existing buttons do not
    // change.
    if (!pNew || !InsertButtonObject(GetButtonCount(), pNew, false)) {
        delete pNew;
        // Taking the node from its parent deletes it.
        pNode->RemoveFromParent(false);
        return false;
    }
    return true;
}

// Needs a button that has a command node. The layout is left to the caller, so a reset can remove
// many buttons and recalculate once.
void CVzRibbonBar::RemoveQuickAccessButton(CVzBarButton* pButton)
{
    if (!IsUserAdded(pButton)) {
        pButton->ModifyStyle(CVzBarButton::kStyleHidden);
        return;
    }
    // The node is fetched first because the button is not to be used once RemoveButton has taken
    // it out.
    CVzCustomizeCmdTreeNode* pNode = pButton->GetCmdNode();
    // The quick access list holds plain pointers, so its entry goes before the button does.
    for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i)
        if (m_arrQuickAccess[i] == pButton) {
            m_arrQuickAccess.RemoveAt(i);
            break;
        }
    RemoveButton(FindButtonIndex(pButton), false);
    // Taking the node from its parent deletes it.
    pNode->RemoveFromParent(false);
}

void CVzRibbonBar::OnRemoveFromQuickAccess()
{
    CVzBarButton* pButton = TakeContextButton();
    // The context button is already taken by now, so a refusal here also leaves no index behind.
    // The expand button is refused although it sits in the quick access list.
    if (!pButton || FindQuickAccessButton(pButton, false) < 0 || pButton == m_pQuickAccessExpand ||
        !pButton->GetCmdNode())
        return;
    RemoveQuickAccessButton(pButton);
    AfterQuickAccessChange();
}

void CVzRibbonBar::OnResetQuickAccess()
{
    // A reset can take buttons out of the bar, after which a kept index could name a different
    // button.
    m_nContextButton = -1;
    if (!m_pRootNode)
        return;
    if (!stat_ConfirmQuickAccessReset(m_hWnd))
        return;
    ResetQuickAccessButtons(false);
    AfterQuickAccessChange();
}

bool CVzRibbonBar::stat_ConfirmQuickAccessReset(HWND hWndOwner)
{
    CString strQuestion, strCaption;
    // The order matters: if either string fails to load, no question is shown and the answer
    // counts as No.
    return g_ResourceManager->LoadString(strQuestion, kIdsRibbonResetQuestion) &&
           g_ResourceManager->LoadString(strCaption, kIdsRibbonResetCaption) &&
           ShowVzMsgBox(hWndOwner, strQuestion, strCaption, kResetStyle) == IDYES;
}

void CVzRibbonBar::ResetQuickAccessButtons(bool bHideDefaults)
{
    // Walks backwards because RemoveQuickAccessButton takes entries out of this same list. With
    // six entries, removing number 3 moves 4 and 5 down, and both have been visited already.
    for (INT_PTR i = m_arrQuickAccess.GetSize() - 1; i >= 0; --i) {
        CVzBarButton* pButton = m_arrQuickAccess[i];
        if (pButton == m_pQuickAccessExpand)
            continue;
        // The first argument of ModifyStyle adds a style and the second clears one, so a button
        // that is not the user's is hidden when bHideDefaults is true and shown again when it is
        // false.
        if (IsUserAdded(pButton))
            RemoveQuickAccessButton(pButton);
        else
            pButton->ModifyStyle(bHideDefaults ? CVzBarButton::kStyleHidden : 0,
                                 bHideDefaults ? 0 : CVzBarButton::kStyleHidden);
    }
}

void CVzRibbonBar::OnPlaceQuickAccess(bool bAbove)
{
    m_nContextButton = -1;
    SetQuickAccessToolbarAbove(bAbove, false);
    // Set before the recalculation so that the new layout sees the request.
    m_nLayoutBits |= kLayoutResetRequested;
    RecalcRibbonLayout();
    // Unlike AfterQuickAccessChange, this repaints the frame for both placements, because a
    // toolbar that moves below may leave its old picture in the caption.
    if (CWnd* pParent = m_hWnd ? GetParent() : nullptr)
        pParent->SendMessage(WM_NCPAINT, 1);
    CVzPaintManager::stat_PassPaintMessagesAll();
}

// ---- Context menus ----

bool CVzRibbonBar::ShowButtonContextMenu(CVzBarButton* pButton, UINT nFlags, CPoint ptScreen)
{
    if (!pButton || !m_hWnd || pButton == m_pFileButton || pButton == m_pQuickAccessExpand ||
        FindTabButton(pButton) >= 0 || FindRightButton(pButton) >= 0)
        return false;
    CVzBarButton* pTarget = pButton;
    CVzBarButton* pRibbon = pButton;
    // A launcher stands for the group that holds it, so the search starts from its parent.
    if (pRibbon->IsLauncherKind())
        pRibbon = pRibbon->GetParentButton();
    if (pRibbon && pRibbon->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup))) {
        // Climbs to the outermost group, which becomes the target: a click in a group nested in
        // another offers the outer one. A group held by anything other than a group gets no menu.
        while (pRibbon->GetParentButton()) {
            pRibbon = pRibbon->GetParentButton();
            if (!pRibbon->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonGroup)))
                return false;
        }
        pTarget = pRibbon;
    } else if (pRibbon && pRibbon->GetChildCount() > 0) {
        return false;
    }
    const bool bQuick = FindQuickAccessButton(pTarget, false) >= 0;
    MenuChoice choice;
    choice.bAdd = !bQuick;
    choice.bRemove = bQuick;
    choice.bBelow = bQuick && IsQuickAccessToolbarAbove();
    choice.bAbove = bQuick && !IsQuickAccessToolbarAbove();
    // Set before the menu is trimmed, because CanAddContextButton reads it. It stays set when the
    // menu is shown, for the Add or Remove command to take.
    m_nContextButton = FindButtonIndex(pTarget);
    CVzPopupMenuWnd* pMenu =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pMenu)
        return false;
    const bool bBuilt = pMenu->CreateRootMenu(m_hWnd) && pMenu->LoadMenuResource(m_hWnd, kIdrRibbonContextMenu);
    if (bBuilt)
        TrimContextMenu(*pMenu, choice, CanAddContextButton(), !IsExpanded());
    // The hook can veto the menu by returning false or by emptying it; tracking is tried only
    // after both checks.
    if (!bBuilt || !OnPrepareButtonContextMenu(pMenu, pTarget, nFlags, ptScreen) || pMenu->ItemGetCount() == 0 ||
        !pMenu->TrackPopupMenuEx(kContextMenuFlags, ptScreen.x, ptScreen.y)) {
        // The menu may already have destroyed itself on the failed path, so the pointer is deleted
        // only while the live list still holds it.
        if (VzPopupMenuLiveList::Contains(pMenu))
            delete pMenu;
        m_nContextButton = -1;
        return false;
    }
    return true;
}

// ---- The expand button ----

bool CVzRibbonBar::MeasureQuickAccessExpandButton(CDC& dc)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return m_pQuickAccessExpand && pPM && pPM->MeasureRibbonQuickAccessExpandButton(dc, m_pQuickAccessExpand);
}

bool CVzRibbonBar::PaintQuickAccessExpandButton(CDC& dc)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return m_pQuickAccessExpand && pPM && pPM->PaintRibbonQuickAccessExpandButton(dc, m_pQuickAccessExpand);
}

CSize CVzRibbonBar::MeasureQuickAccessExpandOffset() const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!m_pQuickAccessExpand || !pPM)
        return CSize(0, 0);
    // A null window gives a screen device context, so the measuring does not need the bar's
    // window.
    CClientDC dc(nullptr);
    SIZE extra = {};
    return pPM->GetRibbonQuickAccessExpandExtra(extra, dc, m_pQuickAccessExpand);
}

// Builds the menu without showing it. The caller must track or delete what it gets; null means
// there was no window or the menu could not be built.
CVzPopupMenuWnd* CVzRibbonBar::CreateQuickAccessMenu()
{
    if (!m_hWnd)
        return nullptr;
    MenuChoice choice;
    choice.bBelow = IsQuickAccessToolbarAbove();
    choice.bAbove = !IsQuickAccessToolbarAbove();
    CVzPopupMenuWnd* pMenu =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pMenu)
        return nullptr;
    if (!pMenu->CreateRootMenu(m_hWnd) || !pMenu->LoadMenuResource(m_hWnd, kIdrRibbonContextMenu)) {
        if (VzPopupMenuLiveList::Contains(pMenu))
            delete pMenu;
        return nullptr;
    }
    // False for adding has no effect here, as the choice drops the Add item altogether.
    TrimContextMenu(*pMenu, choice, false, !IsExpanded());
    return pMenu;
}

bool CVzRibbonBar::ShowBarContextMenu(UINT nFlags, CPoint ptScreen)
{
    if (!m_hWnd)
        return false;
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    if (IsCaptionIntegrated() && IsQuickAccessToolbarAbove() && m_pNcFrame) {
        // The caption text's place is kept in the frame's window coordinates.
        RECT rcWindow = {};
        ::GetWindowRect(m_pNcFrame->GetFrameHwnd(), &rcWindow);
        CPoint ptOrigin(0, 0);
        ClientToScreen(&ptOrigin);
        CRect rcText = m_rcCaptionText;
        // Shifts the rectangle from the frame's window coordinates to the bar's client ones. With
        // the frame at (100, 50) and the bar's client origin at (108, 80) on screen, the shift is
        // (-8, -30), so a text starting at (200, 5) is tested at (192, -25).
        rcText.OffsetRect(rcWindow.left - ptOrigin.x, rcWindow.top - ptOrigin.y);
        if (rcText.PtInRect(ptClient))
            return false;
    }
    CWnd* pParent = GetParent();
    // The parent is asked in screen coordinates, as WM_NCHITTEST expects, and the menu opens only
    // where it reports client area, not over a caption button or a sizing border.
    if (!pParent || pParent->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)) != HTCLIENT)
        return false;
    CVzPopupMenuWnd* pMenu = CreateQuickAccessMenu();
    if (!pMenu)
        return false;
    if (!OnPrepareBarContextMenu(pMenu, nFlags, ptScreen) || pMenu->ItemGetCount() == 0 ||
        !pMenu->TrackPopupMenuEx(kContextMenuFlags, ptScreen.x, ptScreen.y)) {
        if (VzPopupMenuLiveList::Contains(pMenu))
            delete pMenu;
        return false;
    }
    return true;
}
