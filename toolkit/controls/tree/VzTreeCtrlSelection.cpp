// CVzTreeCtrl selection: the selected bits of the item records, the caret moves that go with them, item
// ranges in display order, radio groups and the delayed-focus notification.
#include "toolkit/controls/tree/VzTreeCtrl.h"

#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

// Selection is a flag in each item's record in m_itemInfos, kept apart from the native control's
// caret, so several items can be selected around one caret. FocusItem ties the two together: it
// marks the item, moves the caret, then starts the delayed-focus timer and notifies the parent.
// Ranges and single marks go through MarkItemSelected, which enforces single selection. An item
// without a record counts as not selected.
bool CVzTreeCtrl::IsItemSelected(HTREEITEM hItem)
{
    if (!hItem)
        return false;
    const auto found = m_itemInfos.find(hItem);
    return found != m_itemInfos.end() && found->second->IsSelected();
}

bool CVzTreeCtrl::CanTakeCaret(HTREEITEM hItem)
{
    return hItem && (IsItemEffectivelyEnabled(hItem) || (m_dwTreeStyle & kStyleCaretOnDisabled));
}

bool CVzTreeCtrl::CanBeSelected(HTREEITEM hItem)
{
    return hItem && (IsItemEffectivelyEnabled(hItem) || (m_dwTreeStyle & kStyleSelectDisabled));
}

// Appends without clearing the vector; the order is that of the record map, not of the display.
void CVzTreeCtrl::CollectAllSelected(std::vector<HTREEITEM>& items, HTREEITEM hExcept)
{
    for (const auto& entry : m_itemInfos)
        if (entry.first != hExcept && entry.second->IsSelected())
            items.push_back(entry.first);
}

void CVzTreeCtrl::MarkItemSelected(HTREEITEM hItem, bool bSelect, bool bToggle)
{
    if (!hItem)
        return;
    TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hItem);
    if (!pInfo)
        return;
    const bool bWas = pInfo->IsSelected();
    // Toggling only turns a select into a clear: an item already selected, with bSelect and
    // bToggle both true, ends cleared, while bSelect false clears whatever bToggle says.
    const bool bNow = (bSelect && bToggle && bWas) ? false : bSelect;
    pInfo->SetFlag(TREEITEMINFO_t::kSelected, bNow);
    std::vector<HTREEITEM> changed;
    if (bWas != bNow)
        changed.push_back(hItem);
    if (bNow && !(m_dwTreeStyle & kStyleMultiSelect)) {
        // Every other record, also those nested inside a selected item or a collapsed parent: a single
        // selection means one selected item.
        std::vector<HTREEITEM> others;
        CollectAllSelected(others, hItem);
        for (HTREEITEM hOther : others) {
            m_itemInfos[hOther]->SetFlag(TREEITEMINFO_t::kSelected, false);
            changed.push_back(hOther);
        }
    }
    if (m_hWnd && IsWindowVisible())
        for (HTREEITEM hChanged : changed)
            InvalidateItemRow(hChanged);
}

void CVzTreeCtrl::FocusItem(HTREEITEM hItem, bool bSelect, bool bExclusive, bool bAutoExpand)
{
    if (!hItem || !m_hWnd)
        return;
    bool bOthersCleared = false;
    if (bExclusive) {
        std::vector<HTREEITEM> others;
        CollectAllSelected(others, hItem);
        for (HTREEITEM hOther : others)
            m_itemInfos[hOther]->SetFlag(TREEITEMINFO_t::kSelected, false);
        // These rows were not invalidated one by one, so this forces the full repaint below even
        // when the caret stays and hItem is not selected.
        bOthersCleared = !others.empty();
    }
    if (bSelect)
        MarkItemSelected(hItem, true, false);
    bool bMoved = false;
    if (GetCaretItem() != hItem) {
        const HWND hWnd = m_hWnd;
        // Moving the caret sends selection-change notifications, whose handlers may refuse the
        // move, alter flags or destroy the window; hence the saved handle, the second look at the
        // caret and the repeated mark.
        Select(hItem, TVGN_CARET);
        if (!::IsWindow(hWnd))
            return;
        bMoved = GetCaretItem() == hItem;
        if (bSelect)
            MarkItemSelected(hItem, true, false);
    }
    if (bMoved || bSelect || bOthersCleared) {
        Invalidate(FALSE);
        // bAutoExpand is passed on as bByUser, so the parent receives code 3 with it and 1
        // without.
        if (bMoved)
            OnItemDelayedFocus(hItem, true, bAutoExpand);
    }
    if (bAutoExpand && (GetStyle() & TVS_SINGLEEXPAND) && ItemExists(hItem) && !IsItemExpanded(hItem))
        ExpandWithNotify(hItem, TVE_EXPAND);
}

void CVzTreeCtrl::SelectItemRange(HTREEITEM hFrom, HTREEITEM hTo, bool bSelect, bool bVisibleOnly,
                                  bool bTakeDisabled, bool bToggle)
{
    if (!hFrom || !hTo)
        return;
    const auto apply = [&](HTREEITEM hItem) {
        if (!bTakeDisabled && !IsItemEffectivelyEnabled(hItem))
            return;
        // The anchor of a toggled range stays selected.
        if (bSelect && bToggle && hItem == m_hSelectionAnchor)
            MarkItemSelected(hItem, true, false);
        else
            MarkItemSelected(hItem, bSelect, bToggle);
    };
    if (hFrom == hTo) {
        apply(hFrom);
        return;
    }
    const bool bToIsAbove = IsItemAbove(hFrom, hTo, bVisibleOnly);
    const HTREEITEM hUpper = bToIsAbove ? hTo : hFrom, hLower = bToIsAbove ? hFrom : hTo;
    // Both ends are included, and the walk only goes forward, which is why the ends are ordered
    // first. Without kStyleMultiSelect each item selected clears the one before, so a plain
    // selecting range leaves just the last one applied.
    for (HTREEITEM hItem = hUpper; hItem; hItem = GetNextTreeItem(hItem, bVisibleOnly)) {
        apply(hItem);
        if (hItem == hLower)
            break;
    }
}

void CVzTreeCtrl::CollectSelectedItems(std::list<HTREEITEM>& items, HTREEITEM hStart, bool bRecurse,
                                       bool bDescendIntoSelected, bool bAtTail)
{
    items.clear();
    AppendSelectedItems(items, hStart, bRecurse, bDescendIntoSelected, bAtTail);
}

void CVzTreeCtrl::AppendSelectedItems(std::list<HTREEITEM>& items, HTREEITEM hStart, bool bRecurse,
                                      bool bDescendIntoSelected, bool bAtTail)
{
    if (!m_hWnd)
        return;
    for (HTREEITEM hChild = GetChildItem(hStart ? hStart : TVI_ROOT); hChild;
         hChild = GetNextSiblingItem(hChild)) {
        const bool bSelected = IsItemSelected(hChild);
        if (bSelected) {
            // Adding at the front reverses the order: selected siblings A, B, C come out as C, B,
            // A.
            if (bAtTail)
                items.push_back(hChild);
            else
                items.push_front(hChild);
        }
        // Without bDescendIntoSelected the branch below a selected item is skipped, so only the
        // topmost selected item on each path is listed.
        if (bRecurse && (!bSelected || bDescendIntoSelected))
            AppendSelectedItems(items, hChild, bRecurse, bDescendIntoSelected, bAtTail);
    }
}

void CVzTreeCtrl::CheckRadioItem(HTREEITEM hItem)
{
    TREEITEMINFO_t* pInfo = hItem ? ItemInfoFindOrCreate(hItem) : nullptr;
    if (!pInfo || pInfo->m_nCheckKind != checkRadio)
        return;
    pInfo->m_nCheckState = 1;
    ResetRadioGroup(hItem, pInfo->m_strRadioGroup);
}

void CVzTreeCtrl::ResetRadioGroup(HTREEITEM hItem, const CString& strGroup)
{
    // The group is the unbroken run of siblings with the same name around hItem. With groups x, x,
    // y, x, checking the first clears the second, stops at y and leaves the fourth as it was.
    for (UINT nRelation : {UINT(TVGN_NEXT), UINT(TVGN_PREVIOUS)})
        for (HTREEITEM hSibling = GetNextItem(hItem, nRelation); hSibling;
             hSibling = GetNextItem(hSibling, nRelation)) {
            TREEITEMINFO_t* pInfo = ItemInfoFindOrCreate(hSibling);
            if (!pInfo || pInfo->m_strRadioGroup != strGroup)
                break;
            pInfo->m_nCheckState = 0;
        }
}

void CVzTreeCtrl::OnItemDelayedFocus(HTREEITEM hItem, bool bStart, bool bByUser)
{
    LPARAM lCode = 0;
    if (bStart) {
        m_hDelayedFocusItem = hItem;
        // Restarting the timer makes the period count from the latest caret move, with one pending
        // item at a time.
        KillTimer(kTimerDelayedFocus);
        SetTimer(kTimerDelayedFocus, m_nDelayedFocusPeriod, nullptr);
        lCode = bByUser ? 3 : 1;
    } else {
        KillTimer(kTimerDelayedFocus);
        m_hDelayedFocusItem = nullptr;
    }
    if (const HWND hParent = ::GetParent(m_hWnd))
        ::SendMessage(hParent, g_nMsgTreeItemDelayedFocus, reinterpret_cast<WPARAM>(this), lCode);
}
