// CVzToolBoxWnd: the keyboard. Arrows, Home, End and the page keys move the selection within the
// active group (tiles by rows and columns); with Ctrl they switch the active group.
#include "toolkit/toolbox/VzToolBoxWnd.h"

using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::SelectionStart()
{
    // With no active group, SelectNextGroup activates the first visible one, so m_pActiveGroup can
    // be used below. Null is left for a toolbox without visible groups or a group without visible
    // items.
    if (!m_pActiveGroup && !SelectNextGroup(false))
        return nullptr;
    Item* pStart = m_pActiveGroup->GetSelectedChild();
    return pStart ? pStart : m_pActiveGroup->GetRelative(Item::kFirstChild, 0, true);
}

bool CVzToolBoxWnd::ExpandAllGroups(int nAction, bool bUpdateNow, bool bEnsureVisible)
{
    if (!(m_dwToolBoxStyle & kStyleTreeMode))
        return false;
    // A group that fails does not stop the others. The result is true only if every visible group
    // succeeded, and so also when there is none.
    bool bAll = true;
    for (Item* pGroup = m_root.GetFirstChild(); pGroup; pGroup = pGroup->GetNextSibling())
        if ((pGroup->GetFlags() & Item::kVisible) && !ExpandGroup(pGroup, nAction, bUpdateNow, bEnsureVisible))
            bAll = false;
    return bAll;
}

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::SelectNextGroup(bool bBackwards)
{
    // Without an active group both directions start at the first visible one. There is no
    // wrap-around: past either end the target is null and nothing changes.
    Item* pTarget = m_pActiveGroup ? m_pActiveGroup->GetRelative(Item::kSibling, bBackwards ? -1 : 1, true)
                                   : m_root.GetRelative(Item::kFirstChild, 0, true);
    if (!pTarget)
        return nullptr;
    // Sent before the switch, so that the press, the hover and the rename editor end while the
    // nodes are still in their old places.
    SendMessage(WM_CANCELMODE);
    if (m_dwToolBoxStyle & kStyleTreeMode) {
        // This covers the target as well, so the target's own ExpandGroup call has to come after
        // it to have the last word.
        ExpandAllGroups(1, false, false);
        ExpandGroup(pTarget, 2, false, false);
    }
    ActivateItem(pTarget, true, true);
    OnSelectionChanged(nullptr, pTarget);
    return m_pActiveGroup;
}

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::SelectEdgeGroup(bool bFirst)
{
    Item* pTarget = m_root.GetRelative(bFirst ? Item::kFirstChild : Item::kLastChild, 0, true);
    // An edge group that is already active is returned without cancelling the tracking or
    // notifying anyone.
    if (pTarget && pTarget != m_pActiveGroup) {
        SendMessage(WM_CANCELMODE);
        ActivateItem(pTarget, true, true);
        OnSelectionChanged(nullptr, pTarget);
    }
    return pTarget ? m_pActiveGroup : nullptr;
}

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::SelectEdgeItem(bool bFirst)
{
    if (!m_pActiveGroup && !SelectNextGroup(false))
        return nullptr;
    Item* pTarget = m_pActiveGroup->GetRelative(bFirst ? Item::kFirstChild : Item::kLastChild, 0, true);
    // An item already selected is returned as it is, with no activation or notification.
    if (!pTarget || (pTarget->GetFlags() & Item::kSelected))
        return pTarget;
    ActivateItem(pTarget, true, true);
    OnSelectionChanged(nullptr, pTarget);
    return pTarget;
}

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::MoveSelection(bool bBackwards, bool bVertical, bool bListsOnly,
                                                               bool bTilesOnly)
{
    if (bListsOnly && bTilesOnly)
        return nullptr;
    Item* pStart = SelectionStart();
    if (!pStart)
        return nullptr;
    // SelectionStart succeeded, so there is an active group here. Left and Right ask for tiles
    // only and therefore do nothing in a list.
    const bool bList = (m_pActiveGroup->GetFlags() & Item::kList) != 0;
    if ((bList && bTilesOnly) || (!bList && bListsOnly))
        return nullptr;
    // From the first item too when nothing is selected yet.
    Item* pTarget = bList || !bVertical ? pStart->GetRelative(Item::kSibling, bBackwards ? -1 : 1, true)
                                        : pStart->GetRelative(Item::kTileVertical, bBackwards ? -1 : 1, true);
    // At the end of the siblings the selection stays where it is.
    if (!pTarget)
        return pStart;
    // Only a vertical step between tiles can leave the group. Selecting the target clears the flag
    // among its own siblings alone, so with kStyleOneSelection the start, in another group, must
    // be cleared by hand; without that style each group keeps its selected item.
    if (pTarget->GetParent() != m_pActiveGroup) {
        ActivateItem(pTarget->GetParent(), false, false);
        if (m_dwToolBoxStyle & kStyleOneSelection)
            pStart->ModifyFlags(0, Item::kSelected);
    }
    pTarget->ModifyFlags(Item::kSelected, 0);
    InvalidateLayout(true, true);
    // For a newly selected item this is a second notification: ModifyFlags has already reported
    // the old and new items. This one also comes when the flag was set before.
    OnSelectionChanged(nullptr, pTarget);
    return pTarget;
}

CVzToolBoxWnd::TOOLBOX_ITEM_DATA* CVzToolBoxWnd::MoveSelectionByPage(bool bUp)
{
    Item* pStart = SelectionStart();
    if (!pStart)
        return nullptr;
    Item* pTarget = pStart->GetRelative(bUp ? Item::kPageUp : Item::kPageDown, 0, true);
    if (!pTarget)
        return pStart;
    // Paging does not leave the group. When there is no further row the target is the start
    // itself, which gets selected here if nothing was selected yet.
    pTarget->ModifyFlags(Item::kSelected, 0);
    InvalidateLayout(true, true);
    OnSelectionChanged(nullptr, pTarget);
    return pTarget;
}

bool CVzToolBoxWnd::HandleKeyDown(UINT nKey)
{
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    // Kept only to be compared with the state after the key, never dereferenced.
    const Item* pOldGroup = m_pActiveGroup;
    const Item* pOldItem = m_pActiveGroup ? m_pActiveGroup->GetSelectedChild() : nullptr;
    // bCtrl keeps its value, so Tab moves to the next item or row as Down does, while Ctrl+Tab
    // becomes Ctrl+Up and goes to the previous group.
    if (nKey == VK_TAB && (m_dwToolBoxStyle & kStyleOneSelection))
        nKey = bCtrl ? VK_UP : VK_DOWN;
    switch (nKey) {
    case VK_TAB:
        // A child window hands the focus on through its parent, backwards with Shift. The result
        // is false, so the base class receives the key too.
        if (!(GetStyle() & WS_POPUP) && GetParent()) {
            SendMessage(WM_CANCELMODE);
            GetParent()->SendMessage(WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0, 0);
        }
        return false;
    case VK_PRIOR:
    case VK_NEXT:
        MoveSelectionByPage(nKey == VK_PRIOR);
        break;
    case VK_HOME:
    case VK_END:
        if (bCtrl)
            SelectEdgeGroup(nKey == VK_HOME);
        else
            SelectEdgeItem(nKey == VK_HOME);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        MoveSelection(nKey == VK_LEFT, false, false, true);
        break;
    case VK_UP:
    case VK_DOWN:
        if (bCtrl)
            SelectNextGroup(nKey == VK_UP);
        else
            MoveSelection(nKey == VK_UP, true, false, false);
        break;
    default:
        return false;
    }
    // A key counts as handled only if the active group or its visible selected item changed; Down
    // on the last item of a list returns false and goes on to the base class.
    return m_pActiveGroup != pOldGroup ||
           (m_pActiveGroup ? m_pActiveGroup->GetSelectedChild() : nullptr) != pOldItem;
}
