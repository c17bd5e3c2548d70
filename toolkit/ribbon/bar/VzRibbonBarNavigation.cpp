// CVzRibbonBar's keyboard navigation: in keyboard mode Tab walks the ribbon's areas in their order (the
// file button, the quick access buttons above, the selected tab, the right buttons, the groups' content,
// the quick access buttons below) and the arrow keys move the highlight by the tool bar's positions,
// with the rules of the tab row: moves along the row go tab by tab, on to the right buttons and around
// to the file button; a move out of the groups onto the tab row lands on the selected tab. A move onto
// a tab chooses it, except Left from the file button round to the last tab and Alt onto the selected
// tab. Without the navigation flags' horizontal and vertical moves the bar leaves the keys alone, and
// the row's rules need the horizontal one.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"

// ---- Areas ----

bool CVzRibbonBar::IsNavigableButton(const CVzBarButton* pButton) const
{
    if (!pButton || !pButton->IsNavigable() || pButton->GetRect().IsRectEmpty())
        return false;
    // A collapsed group stands for its content; an expanded one only holds buttons.
    if (const auto* pGroup = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, const_cast<CVzBarButton*>(pButton)))
        return pGroup->IsCollapsed() && pGroup->IsShown();
    for (CVzBarButton* pChild : pButton->Children())
        if (pChild->IsShown())
            return false;
    return pButton->IsShown();
}

CVzRibbonBar::NavArea CVzRibbonBar::GetNavigationArea(const CVzBarButton* pButton) const
{
    if (!pButton)
        return NavArea::None;
    if (pButton == m_pFileButton)
        return NavArea::File;
    if (FindTabButton(pButton) >= 0)
        return NavArea::Tab;
    if (FindRightButton(pButton) >= 0)
        return NavArea::Right;
    if (pButton == static_cast<const CVzBarButton*>(m_pQuickAccessExpand))
        return NavArea::QuickAccessExpand;
    if (FindQuickAccessButton(pButton, true) >= 0)
        return NavArea::QuickAccess;
    return NavArea::Groups;
}

bool CVzRibbonBar::IsQuickAccessInCaption() const
{
    return IsQuickAccessToolbarAbove() && IsCaptionIntegrated() && !m_rcCaptionQuickAccess.IsRectEmpty();
}

CVzRibbonButtonTabPage* CVzRibbonBar::GetSelectedTab() const
{
    for (int i = 0; i < GetTabButtonCount(); ++i)
        if (GetTabButton(i)->IsSelectedTab())
            return GetTabButton(i);
    return nullptr;
}

void CVzRibbonBar::CollectTabOrder(CArray<CVzBarButton*, CVzBarButton*>& order) const
{
    const auto add = [&](CVzBarButton* pButton) {
        if (IsNavigableButton(pButton))
            order.Add(pButton);
    };
    const auto addQuickAccess = [&]() {
        for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i)
            add(m_arrQuickAccess[i]);
    };
    add(m_pFileButton);
    if (IsQuickAccessToolbarAbove())
        addQuickAccess();
    add(GetSelectedTab());
    for (INT_PTR i = 0; i < m_arrRight.GetSize(); ++i)
        add(m_arrRight[i]);
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetNavigationArea(GetButton(i)) == NavArea::Groups)
            add(GetButton(i));
    if (!IsQuickAccessToolbarAbove())
        addQuickAccess();
}

// ---- Moves ----

CVzBarButton* CVzRibbonBar::NearestInRow(const CVzBarButton* pFrom, bool bForward, NavArea area) const
{
    const auto count = [&]() {
        return area == NavArea::Tab ? GetTabButtonCount() : area == NavArea::Right ? GetRightButtonCount() : 0;
    };
    const auto at = [&](int i) -> CVzBarButton* {
        return area == NavArea::Tab ? static_cast<CVzBarButton*>(GetTabButton(i)) : GetRightButton(i);
    };
    const int nCount = count();
    int nFrom = bForward ? -1 : nCount;
    for (int i = 0; i < nCount; ++i)
        if (at(i) == pFrom)
            nFrom = i;
    for (int i = nFrom + (bForward ? 1 : -1); i >= 0 && i < nCount; i += bForward ? 1 : -1)
        if (IsNavigableButton(at(i)))
            return at(i);
    return nullptr;
}

CVzBarButton* CVzRibbonBar::LastQuickAccess() const
{
    for (INT_PTR i = m_arrQuickAccess.GetSize() - 1; i >= 0; --i)
        if (IsNavigableButton(m_arrQuickAccess[i]))
            return m_arrQuickAccess[i];
    return nullptr;
}

CVzBarButton* CVzRibbonBar::NavigableFile() const
{
    return IsNavigableButton(m_pFileButton) ? m_pFileButton : nullptr;
}

CVzBarButton* CVzRibbonBar::FindRowMove(CVzBarButton* pFrom, bool bRight, bool& bRowRule) const
{
    bRowRule = true;
    switch (GetNavigationArea(pFrom)) {
    case NavArea::Tab:
        if (CVzBarButton* pTab = NearestInRow(pFrom, bRight, NavArea::Tab))
            return pTab;
        if (!bRight && IsQuickAccessToolbarAbove() && !IsQuickAccessInCaption())
            if (CVzBarButton* pQuick = LastQuickAccess())
                return pQuick;
        if (bRight)
            if (CVzBarButton* pRight = NearestInRow(nullptr, true, NavArea::Right))
                return pRight;
        return NavigableFile();
    case NavArea::Right:
        if (CVzBarButton* pRight = NearestInRow(pFrom, bRight, NavArea::Right))
            return pRight;
        if (!bRight)
            if (CVzBarButton* pTab = NearestInRow(nullptr, false, NavArea::Tab))
                return pTab;
        return NavigableFile();
    case NavArea::File:
        if (!bRight) {
            if (IsQuickAccessInCaption())
                return LastQuickAccess() ? LastQuickAccess() : pFrom;
            if (CVzBarButton* pRight = NearestInRow(nullptr, false, NavArea::Right))
                return pRight;
            if (CVzBarButton* pTab = NearestInRow(nullptr, false, NavArea::Tab))
                return pTab;
            return pFrom;
        }
        break;
    case NavArea::QuickAccessExpand:
        if (bRight && IsQuickAccessInCaption())
            return NavigableFile() ? NavigableFile() : pFrom;
        break;
    default:
        break;
    }
    bRowRule = false;
    return nullptr;
}

bool CVzRibbonBar::OnNavigationAccept(UINT nKey, int, CVzBarButton* pFrom, CVzBarButton* pTo)
{
    // A sideways move out of a group never lands on a tab.
    const bool bHorz = nKey == VK_LEFT || nKey == VK_RIGHT;
    return !(bHorz && pFrom && pFrom->GetParentButton() && DYNAMIC_DOWNCAST(CVzRibbonButtonTabPage, pTo));
}

CVzBarButton* CVzRibbonBar::FindNavigationTarget(UINT nKey, bool bShift, bool& bClick)
{
    CVzBarButton* pFrom = GetButton(GetKeyboardSelection());
    if (pFrom && !IsNavigableButton(pFrom))
        pFrom = nullptr;
    // A move onto a tab clicks it, except where a rule below says otherwise.
    bClick = true;
    if (!pFrom || nKey == VK_MENU) {
        if (!IsExpanded() && NavigableFile())
            return NavigableFile();
        if (CVzRibbonButtonTabPage* pSelected = GetSelectedTab(); pSelected && IsNavigableButton(pSelected)) {
            bClick = false;
            return pSelected;
        }
        if (CVzBarButton* pFirst = NearestInRow(nullptr, true, NavArea::Tab))
            return pFirst;
        return GetButton(CVzRibbonPage::HandleNavigationKey(nKey, FindButtonIndex(pFrom)));
    }
    if (nKey == VK_TAB) {
        CArray<CVzBarButton*, CVzBarButton*> order;
        CollectTabOrder(order);
        const int nCount = int(order.GetSize());
        if (nCount == 0)
            return nullptr;
        int nAt = -1;
        for (int i = 0; i < nCount; ++i)
            if (order[i] == pFrom)
                nAt = i;
        if (nAt < 0)
            return order[bShift ? nCount - 1 : 0];
        return order[(nAt + (bShift ? nCount - 1 : 1)) % nCount];
    }
    const NavArea from = GetNavigationArea(pFrom);
    if ((nKey == VK_LEFT || nKey == VK_RIGHT) && (m_nNavigationFlags & kNavigateHorizontal)) {
        bool bRowRule = false;
        if (CVzBarButton* pRow = FindRowMove(pFrom, nKey == VK_RIGHT, bRowRule); bRowRule) {
            // Left from the file button round to the last tab only highlights it.
            bClick = from != NavArea::File;
            return pRow ? pRow : pFrom;
        }
    }
    // Every other move is the tool bar's by position, then the ribbon's rules for where it lands.
    CVzBarButton* pTarget = GetButton(CVzRibbonPage::HandleNavigationKey(nKey, FindButtonIndex(pFrom)));
    if (!pTarget)
        return pFrom;
    const NavArea to = GetNavigationArea(pTarget);
    // Out of the groups onto the tab row: the selected tab.
    // The content-expand button is one of the quick access buttons here.
    const bool bToQuickAccess = to == NavArea::QuickAccess || to == NavArea::QuickAccessExpand;
    const bool bFromQuickAccess = from == NavArea::QuickAccess || from == NavArea::QuickAccessExpand;
    if (from == NavArea::Groups &&
        ((to == NavArea::Tab && !static_cast<CVzRibbonButtonTabPage*>(pTarget)->IsSelectedTab()) ||
         (bToQuickAccess && IsQuickAccessToolbarAbove()) || to == NavArea::File))
        if (CVzRibbonButtonTabPage* pSelected = GetSelectedTab(); pSelected && IsNavigableButton(pSelected))
            pTarget = pSelected;
    if (GetNavigationArea(pTarget) == NavArea::Right && from != NavArea::Tab && from != NavArea::Right &&
        !bFromQuickAccess)
        return pFrom;
    return pTarget;
}

bool CVzRibbonBar::HandleRibbonNavigationKey(UINT nKey, bool bShift)
{
    if (!(m_nNavigationFlags & (kNavigateHorizontal | kNavigateVertical)))
        return false;
    if (nKey != VK_TAB && nKey != VK_MENU && (nKey < VK_LEFT || nKey > VK_DOWN))
        return false;
    bool bClick = false;
    CVzBarButton* pTarget = FindNavigationTarget(nKey, bShift, bClick);
    if (!pTarget)
        return true;
    // A tab the move clicks is chosen as a click chooses it: its page, with the switch's fade, and a
    // minimised ribbon expanded unless it drops its pages down. Its command does not go to the frame and
    // a page does not drop down: the frame's command ends keyboard mode and a dropped-down page takes
    // the keys, so either would end the navigation the move belongs to. The new page's groups replace
    // the old ones, so the highlight moves onto the tab first.
    if (auto* pTab = DYNAMIC_DOWNCAST(CVzRibbonButtonTabPage, pTarget); pTab && bClick) {
        SetKeyboardSelection(FindButtonIndex(pTab));
        UpdateKeyboardSelection(true);
        if (!pTab->IsSelectedTab())
            SelectTabPage(FindTabButton(pTab), true);
        if (!IsTabPopupMode())
            SetExpandedAndRecalc(true);
        // The change of page clears every tab's pressed look, the highlight's too.
        pTab->ModifyStyle(CVzBarButton::kStylePressed, 0);
        Invalidate();
    }
    const int nIndex = FindButtonIndex(pTarget);
    if (nIndex < 0)
        return true;
    SetKeyboardSelection(nIndex);
    UpdateKeyboardSelection(true);
    return true;
}
