// The ribbon page: building its buttons from a node tree, sorting them into groups, tabs, right and
// quick access buttons, its state bits and the metrics its buttons ask of it.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

// Builds the buttons of a ribbon, or of a pop-up page dropped down from one, out of a tree of
// command nodes, and answers the layout's questions about them. SetButtonsFromNode empties the
// page, adopts the new root and has it build the buttons; InsertButtonObject files the top-level
// ones as tabs, right buttons, quick access buttons or groups. Those arrays only point at buttons
// the base bar holds, so they must be emptied together with it. State changes drop the layout
// through ResetLayout, and most metrics come from the installed paint manager, which may be
// absent.
IMPLEMENT_DYNCREATE(CVzRibbonPage, CVzMenuControlBar)

BEGIN_MESSAGE_MAP(CVzRibbonPage, CVzMenuControlBar)
ON_WM_WINDOWPOSCHANGED()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_NCCALCSIZE()
ON_WM_MOUSEACTIVATE()
ON_WM_MOUSEMOVE()
ON_REGISTERED_MESSAGE(CVzPopupMenuWnd::g_nMsgNotifyMenuClosed, OnMenuClosedNotify)
ON_REGISTERED_MESSAGE(CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery, OnFileMenuButtonQuery)
ON_REGISTERED_MESSAGE(CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation, OnFileMenuButtonInvocation)
END_MESSAGE_MAP()

namespace {

// The menus ask through the bars' link whether the page they notify lets them fade out.
const bool g_bMenuFadeLinked = [] {
    // Set while the module's static objects are initialised, so the menu code can ask about a page
    // without depending on the ribbon classes.
    CVzMenuBarsLink::pfnSuppressesMenuFade = [](HWND hWnd) {
        // The permanent map holds only windows attached to a CWnd object, so a foreign window
        // gives null here and the answer is false, without a temporary wrapper being made.
        const auto* pPage = DYNAMIC_DOWNCAST(CVzRibbonPage, CWnd::FromHandlePermanent(hWnd));
        return pPage && pPage->IsMenuFadeSuppressed();
    };
    return true;
}();

CVzPaintManager* Theme()
{
    // May be null. Callers in this file test the result and fall back to a fixed value.
    return g_PaintManagerHolder.GetPaintManager();
}

template <class T, class A> int IndexIn(const A& arr, const CVzBarButton* pButton)
{
    if (!pButton)
        return -1;
    // Compares base class pointers, so a caller may pass a button of another kind than the array
    // holds; it is simply not found.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (static_cast<const CVzBarButton*>(arr[i]) == pButton)
            return int(i);
    return -1;
}

template <class T, class A> T* AtIndex(const A& arr, int nIndex)
{
    return (nIndex < 0 || nIndex >= arr.GetSize()) ? nullptr : arr[nIndex];
}

CVzCustomizeCmdTreeNode* ParentNodeOf(const CVzBarButton* pButton)
{
    const CVzCustomizeCmdTreeNode* pNode = pButton->GetCmdNode();
    return pNode ? pNode->GetParent() : nullptr;
}

// The screen tip the button's node carries; null when it has none or an empty one.
const CVzCustomizeCmdScreenTip* ScreenTipOf(const CVzBarButton* pButton)
{
    const CVzCustomizeCmdTreeNode* pNode = pButton ? pButton->GetCmdNode() : nullptr;
    const CVzCustomizeCmdScreenTip* pScreenTip = pNode ? pNode->GetScreenTip(true) : nullptr;
    return pScreenTip && !pScreenTip->IsEmpty() ? pScreenTip : nullptr;
}

} // namespace

CVzRibbonPage::CVzRibbonPage()
{
    // A ribbon shows key tips; other tool bars only when allowed.
    m_nBarFlags = BYTE((m_nBarFlags & ~kBarKeepContentExpand) | kBarKeyTipsAllowed);
    m_nOptionsA |= kOptNoContentExpand;
    // The arrow keys move between the buttons by their places, across and down the groups.
    m_nNavigationFlags = kNavigateHorizontal | kNavigateVertical;
    ResetLayout();
    QueryBorderMetrics();
}

bool CVzRibbonPage::QueryBorderMetrics()
{
    SetBorders(0, 0, 0, 0);
    m_nGripperWidthAtLeft = m_nGripperHeightAtTop = 0;
    return true;
}

bool CVzRibbonPage::IsArrowKeyTarget(const CVzBarButton* pButton, UINT) const
{
    // A button of visual size 2 or more can still be a target, but only through the second test,
    // as a direct child of a tool group.
    if (pButton->IsRibbonStyle() && pButton->GetVisualSize() < 2)
        return true;
    const CVzBarButton* pParent = pButton->GetParentButton();
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonToolGroup));
}

bool CVzRibbonPage::IsHostedInPopup() const
{
    // The hot button too: the pop-up holds the menu-tracking flag for as long as it is open, and the
    // button under the pointer is the one that must light up.
    return GetParent() && GetParent()->IsKindOf(RUNTIME_CLASS(CVzPopupBaseWnd));
}

CVzRibbonPage::~CVzRibbonPage()
{
    // First, while the group or tab it drops down still exists.
    ReleaseKeptPopup(m_pGroupPopup);
    ReleaseKeptPopup(m_pTabPagePopup);
    RemoveAllButtons();
    // A pop-up page owns its node tree, while a ribbon leaves its tree to whoever supplied it. The
    // tree goes after the buttons because they keep pointers to its nodes.
    if (IsPopupPage())
        delete m_pRootNode;
}

// ---- Building ----

void CVzRibbonPage::RemoveAllButtons()
{
    // The open drop-downs close before the buttons they drop down from go; the pop-ups are kept.
    if (m_pGroupPopup && m_pGroupPopup->GetSafeHwnd())
        m_pGroupPopup->DestroyWindow();
    if (CVzRibbonPopupMenuWnd* pTabPopup = GetLiveTabPagePopup())
        pTabPopup->DestroyWindow();
    // The arrays and the expand pointer do not own their buttons. They are cleared before the base
    // class removes the buttons, so none of them is left pointing at a button that is gone.
    m_arrGroups.RemoveAll();
    m_arrTabs.RemoveAll();
    m_arrRight.RemoveAll();
    m_arrQuickAccess.RemoveAll();
    m_pQuickAccessExpand = nullptr;
    CVzMenuControlBar::RemoveAllButtons();
}

bool CVzRibbonPage::SetButtons(const UINT*, int)
{
    // Loading the site's state rebuilds its menu bar from the keyboard tables' menu trees; this page
    // builds from its node tree and keeps its buttons.
    if (m_bLoadingState)
        return true;
    // A null node empties the page: the command ids passed in are not used to build anything.
    return SetButtonsFromNode(nullptr);
}

CVzBarButton* CVzRibbonPage::OnCreateBarButton(UINT nCmdId)
{
    return new CVzRibbonButton(this, nCmdId, 0);
}

bool CVzRibbonPage::SetButtonsFromNode(CVzCustomizeCmdTreeNode* pNode)
{
    m_nLayoutBits |= kLayoutResetRequested;
    ResetLayout();
    // Setting the same root again only requests a new layout. Going on would make a pop-up page
    // build from the tree it already shows after clearing its root. A null node does not stop
    // here, so it always clears the page.
    if (pNode && pNode == m_pRootNode)
        return true;
    RemoveAllButtons();
    // Runs after RemoveAllButtons, when no button of this page refers to the old tree any more.
    if (IsPopupPage() && m_pRootNode != pNode)
        delete m_pRootNode;
    m_pRootNode = nullptr;
    RebuildKeysAndCategories();
    if (!pNode)
        return true;
    CVzRibbonNode* pRoot = DYNAMIC_DOWNCAST(CVzRibbonNode, pNode);
    // A node that is not a ribbon node leaves the page empty and without a root. The page has not
    // adopted it, so it stays the caller's to free.
    if (!pRoot)
        return false;
    m_pRootNode = pRoot;
    // The tree's commands, with the nodes' texts, styles and icons, go into the profile of the window
    // the site serves: a pop-up page's is its ribbon's.
    if (const HWND hWndServed = GetSiteServedWindow())
        pRoot->SyncWithWindowProfile(hWndServed, true);
    // A tab-page pop-up shows the tab page's groups, not its tab.
    const bool bBuilt = IsTabPagePopup() ? pRoot->CVzRibbonNode::BuildRibbonButtons(this, nullptr, false)
                                         : pRoot->BuildRibbonButtons(this, nullptr, false);
    // The second rebuild is needed because the first ran on the emptied page; this one takes in
    // the buttons just built. The layout steps follow in order: drop the old layout, find the
    // range of levels for the new buttons, then place them.
    RebuildKeysAndCategories();
    m_nLayoutBits |= kLayoutResetRequested;
    ResetLayout();
    UpdateLevelRange();
    RecalcButtonLayout();
    return bBuilt;
}

HWND CVzRibbonPage::GetSiteServedWindow() const
{
    // A ribbon serves its own window. A pop-up page has to find its ribbon's, and the result is
    // null when no ribbon can be reached, in which case SetButtonsFromNode skips the profile step.
    if (!IsPopupPage())
        return GetSafeHwnd();
    const CVzRibbonPage* pServing = GetOwningRibbon();
    // A pop-up page is built before its window exists: the page that opened it leads to the ribbon.
    if (!pServing && m_hWndOwnerPage && ::IsWindow(m_hWndOwnerPage)) {
        auto* pOwner = DYNAMIC_DOWNCAST(CVzRibbonPage, CWnd::FromHandlePermanent(m_hWndOwnerPage));
        // One step up is enough: the opener is either the ribbon itself or a pop-up page that can
        // name its ribbon. This covers a group opened from inside a dropped-down tab page.
        pServing = pOwner && pOwner->IsPopupPage() ? pOwner->GetOwningRibbon() : pOwner;
    }
    return pServing ? pServing->GetSafeHwnd() : nullptr;
}

bool CVzRibbonPage::InsertButtonObject(int nPos, CVzBarButton* pButton, bool bRecalc)
{
    // The base class takes the button first. If it refuses, nothing is filed and the false result
    // tells the caller that the page does not hold the button.
    if (!pButton || !CVzMenuControlBar::InsertButtonObject(nPos, pButton, bRecalc))
        return false;
    // Nested buttons live only in the bar's own list; the four arrays hold top-level buttons.
    if (pButton->GetParentButton())
        return true;
    CVzCustomizeCmdTreeNode* pParentNode = ParentNodeOf(pButton);
    // The order of the tests decides the array. A tab is filed as a tab whatever its parent node,
    // and a group under the right or quick access collection goes with that collection, so
    // m_arrGroups gets only the remaining groups.
    if (CVzRibbonButtonTabPage* pTab = DYNAMIC_DOWNCAST(CVzRibbonButtonTabPage, pButton)) {
        m_arrTabs.Add(pTab);
    } else if (DYNAMIC_DOWNCAST(CVzRibbonNodeRightButtonsCollection, pParentNode)) {
        m_arrRight.Add(pButton);
    } else if (DYNAMIC_DOWNCAST(CVzRibbonNodeQuickAccessButtonsCollection, pParentNode)) {
        if (m_pQuickAccessExpand) {
            // The expand button must stay last. With A, B and the expand button in the array, the
            // size is 3, so C goes in at index 2 and the order becomes A, B, C, expand.
            m_arrQuickAccess.InsertAt(m_arrQuickAccess.GetSize() - 1, pButton);
        } else {
            m_arrQuickAccess.Add(pButton);
            // The first quick access button brings the expand button with it, so a page without
            // quick access buttons has none.
            auto* pExpand = new CVzRibbonButtonQuickAccessContentExpand(this);
            // Calls the base version directly, so the expand button is not sorted by this method;
            // it is added to the array below. If the bar refuses it, it is still ours to delete,
            // the requested button stays in, and the next quick access button tries again because
            // m_pQuickAccessExpand is still null.
            if (!CVzMenuControlBar::InsertButtonObject(0, pExpand, false)) {
                delete pExpand;
                return true;
            }
            m_pQuickAccessExpand = pExpand;
            m_arrQuickAccess.Add(pExpand);
        }
    } else if (CVzRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, pButton)) {
        m_arrGroups.Add(pGroup);
    }
    return true;
}

void CVzRibbonPage::DiscardButtonTree(CVzBarButton* pButton)
{
    // Children go first, from the last to the first. The loop reads the count anew each time, so
    // it relies on a discarded child leaving its parent.
    while (pButton->GetChildCount() > 0)
        DiscardButtonTree(pButton->GetChild(pButton->GetChildCount() - 1));
    // A button the bar lists must be removed through the bar, so that no entry for it remains; one
    // that was never inserted is deleted directly.
    const int nIndex = FindButtonIndex(pButton);
    if (nIndex >= 0)
        RemoveButton(nIndex, false);
    else
        delete pButton;
}

// ---- Arrays ----

int CVzRibbonPage::FindGroup(const CVzBarButton* pGroup) const
{
    return IndexIn<CVzRibbonButtonGroup>(m_arrGroups, pGroup);
}
CVzRibbonButtonGroup* CVzRibbonPage::GetGroup(int nIndex) const
{
    return AtIndex<CVzRibbonButtonGroup>(m_arrGroups, nIndex);
}
int CVzRibbonPage::FindTabButton(const CVzBarButton* pButton) const
{
    return IndexIn<CVzRibbonButtonTabPage>(m_arrTabs, pButton);
}
CVzRibbonButtonTabPage* CVzRibbonPage::GetTabButton(int nIndex) const
{
    return AtIndex<CVzRibbonButtonTabPage>(m_arrTabs, nIndex);
}
int CVzRibbonPage::FindRightButton(const CVzBarButton* pButton) const
{
    return IndexIn<CVzBarButton>(m_arrRight, pButton);
}
CVzBarButton* CVzRibbonPage::GetRightButton(int nIndex) const
{
    return AtIndex<CVzBarButton>(m_arrRight, nIndex);
}

int CVzRibbonPage::FindQuickAccessButton(const CVzBarButton* pButton, bool bSkipHidden) const
{
    if (!pButton)
        return -1;
    int nPos = 0;
    for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i) {
        const CVzBarButton* p = m_arrQuickAccess[i];
        // Tested before the hidden style, so a hidden button is found too and gets the position of
        // the next visible one. For A, hidden B and C, skipping hidden ones gives A 0, B 1 and C
        // 1; without skipping, C is 2.
        if (p == pButton)
            return nPos;
        if (!bSkipHidden || !(p->GetStyle() & CVzBarButton::kStyleHidden))
            ++nPos;
    }
    return -1;
}

CVzBarButton* CVzRibbonPage::GetQuickAccessButton(int nIndex, bool bSkipHidden) const
{
    int nPos = 0;
    for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i) {
        CVzBarButton* p = m_arrQuickAccess[i];
        // Hidden buttons use up no index here, which matches FindQuickAccessButton: with A, hidden
        // B and C, index 1 gives C when hidden ones are skipped. A negative or too large index
        // runs through the array and gives null.
        if (bSkipHidden && (p->GetStyle() & CVzBarButton::kStyleHidden))
            continue;
        if (nPos++ == nIndex)
            return p;
    }
    return nullptr;
}

int CVzRibbonPage::GetQuickAccessButtonCount(bool bSkipHidden) const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i)
        if (!bSkipHidden || !(m_arrQuickAccess[i]->GetStyle() & CVzBarButton::kStyleHidden))
            ++nCount;
    return nCount;
}

// ---- State ----

bool CVzRibbonPage::SetExpanded(bool bExpanded, bool bRecalc)
{
    // False means that nothing changed, not that something failed.
    if (bExpanded == IsExpanded())
        return false;
    ResetLayout();
    m_nRibbonBits =
        bExpanded ? BYTE(m_nRibbonBits | kRibbonExpanded) : BYTE(m_nRibbonBits & ~kRibbonExpanded);
    // Collapsing hides all the groups, but expanding shows only those without the hidden style, so
    // a group hidden by its command does not reappear with the ribbon.
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i)
        if (!bExpanded || !(m_arrGroups[i]->GetStyle() & CVzBarButton::kStyleHidden))
            m_arrGroups[i]->SetVisible(bExpanded);
    // Once the ribbon is expanded its groups are shown in place, so the dropped-down tab page
    // closes. The message is sent rather than posted, so the pop-up has handled it before the
    // layout is recalculated.
    if (CVzRibbonPopupMenuWnd* pTabPopup = bExpanded ? GetLiveTabPagePopup() : nullptr)
        pTabPopup->SendMessage(WM_CLOSE);
    if (bRecalc)
        RecalcRibbonLayout();
    return true;
}

void CVzRibbonPage::SetQuickAccessToolbarAbove(bool bAbove, bool bRecalc)
{
    if (bAbove == IsQuickAccessToolbarAbove())
        return;
    m_nRibbonBits = bAbove ? BYTE(m_nRibbonBits | kRibbonQuickAccessAbove)
                           : BYTE(m_nRibbonBits & ~kRibbonQuickAccessAbove);
    ResetLayout();
    if (bRecalc)
        RecalcRibbonLayout();
}

int CVzRibbonPage::GetQuickAccessBelowHeight() const
{
    CVzPaintManager* pPM = Theme();
    return pPM ? pPM->GetRibbonQuickAccessBelowHeight(this) : 0;
}

int CVzRibbonPage::GetQuickAccessBelowInset() const
{
    CVzPaintManager* pPM = Theme();
    return pPM ? pPM->GetRibbonQuickAccessBelowInset(this) : kQuickAccessBelowCentred;
}

bool CVzRibbonPage::SetLayoutIncremental(bool bOn)
{
    // Returns the previous setting, so a caller can switch the mode for a while and then put the
    // old one back. The layout is dropped only on a real change.
    const bool bOld = IsLayoutIncremental();
    if (bOld == bOn)
        return bOld;
    m_nLayoutBits =
        bOn ? BYTE(m_nLayoutBits | kLayoutIncremental) : BYTE(m_nLayoutBits & ~kLayoutIncremental);
    ResetLayout();
    return bOld;
}

void CVzRibbonPage::InvalidateLayout(bool bNoRecalc)
{
    m_nLayoutBits |= kLayoutResetRequested;
    ResetLayout();
    // Without a window, or with bNoRecalc, the layout is only marked as stale and its
    // recalculation is left for later.
    if (m_hWnd && !bNoRecalc)
        RecalcButtonLayout();
}

void CVzRibbonPage::RecalcRibbonLayout()
{
    // The buttons are laid out first; then the frame arranges its bars again, since the ribbon's
    // height may have changed. Without a frame, the parent repositions its child bars over the
    // whole id range instead.
    RecalcButtonLayout();
    if (!m_hWnd)
        return;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    else if (CWnd* pParent = GetParent())
        pParent->RepositionBars(0, 0xFFFF, 0);
    Invalidate();
}

// ---- Metrics ----

CRect CVzRibbonPage::GetGroupAreaMargins() const
{
    CVzPaintManager* pPM = Theme();
    if (!pPM)
        return CRect(3, 3, 3, 3);
    // A collapsed group's drop-down frames its one group with the theme's pop-up margins.
    RECT rcMargins = {};
    // A dropped-down tab page counts as a pop-up page too, but takes the same margins as the
    // ribbon's page.
    return IsPopupPage() && !IsTabPagePopup() ? pPM->GetRibbonPopupPageMargins(rcMargins, this)
                                              : pPM->GetRibbonPageMargins(rcMargins, this);
}

CRect CVzRibbonPage::GetGroupMargins(const CVzRibbonButtonGroup* pGroup) const
{
    CVzPaintManager* pPM = Theme();
    return pPM ? pPM->GetRibbonButtonContentPadding(pGroup) : CRect(0, 0, 0, 0);
}

CRect CVzRibbonPage::GetButtonMargins(const CVzRibbonButton* pButton) const
{
    CVzPaintManager* pPM = Theme();
    return pPM ? pPM->GetRibbonButtonContentPadding(pButton) : CRect(0, 0, 0, 0);
}

int CVzRibbonPage::GetGroupSpacing(const CVzRibbonButtonGroup* pGroup, bool bBefore) const
{
    CVzPaintManager* pPM = Theme();
    return pPM ? pPM->GetRibbonGroupSideMargin(pGroup, bBefore) : 1;
}

int CVzRibbonPage::GetSeparatorExtent(const CVzRibbonButton*, bool) const
{
    return 2;
}

int CVzRibbonPage::GetGroupAreaHeight(const CVzRibbonButton* pButton) const
{
    CVzPaintManager* pPM = Theme();
    if (!pPM)
        return 0;
    // The theme gets null when the button is not a group. A minimised page has a height of its own
    // only while the quick access toolbar is above it; otherwise the group area takes no height.
    if (IsExpanded())
        return pPM->GetRibbonPageBodyHeight(
            DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, const_cast<CVzRibbonButton*>(pButton)));
    return IsQuickAccessToolbarAbove() ? pPM->GetRibbonMinimizedPageHeight(this) : 0;
}

bool CVzRibbonPage::GetKeyTipRowArea(const CVzBarButton& button, CRect& rcArea, CRect& rcRows) const
{
    rcArea = rcRows = GetGroupAreaRect();
    const CVzBarButton* pTop = &button;
    // Climbs to the outermost button, because the caption band belongs to the top group and not to
    // the tool groups nested in it.
    while (pTop->GetParentButton())
        pTop = pTop->GetParentButton();
    const auto* pGroup = DYNAMIC_DOWNCAST(CVzRibbonButtonGroup, const_cast<CVzBarButton*>(pTop));
    // The rows are the area less the caption band: for an area from 0 to 90 with a 16 pixel
    // caption at the bottom they run from 0 to 74. A button outside any group keeps the full area.
    if (pGroup && HasGroupCaption(pGroup)) {
        const int nBand = GetGroupCaptionHeight(pGroup);
        if (IsGroupCaptionAtTop(pGroup))
            rcRows.top += nBand;
        else
            rcRows.bottom -= nBand;
    }
    return true;
}

bool CVzRibbonPage::FitGroupToCaption(const CVzRibbonButtonGroup* pGroup) const
{
    // A pop-up page passes the question to its ribbon, so a group follows the same rule in both
    // places. ShowGroupCaptionTip does the same.
    if (const CVzRibbonPage* pOwner = IsPopupPage() ? GetOwningRibbon() : nullptr)
        return pOwner->FitGroupToCaption(pGroup);
    return true;
}

bool CVzRibbonPage::ShowGroupCaptionTip(const CVzRibbonButtonGroup* pGroup) const
{
    if (const CVzRibbonPage* pOwner = IsPopupPage() ? GetOwningRibbon() : nullptr)
        return pOwner->ShowGroupCaptionTip(pGroup);
    return pGroup && pGroup->IsCaptionWider();
}

bool CVzRibbonPage::HasGroupCaption(const CVzRibbonButtonGroup* pGroup) const
{
    // A nested group counts as having a caption only in a dropped-down tab page.
    return pGroup && (IsTabPagePopup() || !pGroup->GetParentButton());
}

bool CVzRibbonPage::IsGroupCaptionAtTop(const CVzRibbonButtonGroup* pGroup) const
{
    CVzPaintManager* pPM = Theme();
    return pPM && pPM->IsRibbonGroupCaptionAtTop(pGroup);
}

int CVzRibbonPage::GetGroupCaptionHeight(const CVzRibbonButtonGroup* pGroup) const
{
    CVzPaintManager* pPM = Theme();
    // A nested group measures 0, so even where HasGroupCaption accepts it, its caption takes
    // nothing from its content.
    if (!pGroup || pGroup->GetParentButton() || !pPM)
        return 0;
    return pPM->GetRibbonGroupCaptionHeight(pGroup);
}

CRect CVzRibbonPage::CalcGroupCaptionRect(const CVzRibbonButtonGroup* pGroup) const
{
    if (!pGroup || !HasGroupCaption(pGroup))
        return CRect(0, 0, 0, 0);
    CRect rc = pGroup->GetRect();
    const int nHeight = GetGroupCaptionHeight(pGroup);
    if (IsGroupCaptionAtTop(pGroup))
        rc.bottom = rc.top + nHeight;
    else
        rc.top = rc.bottom - nHeight;
    return rc;
}

CRect CVzRibbonPage::CalcGroupContentRect(const CVzRibbonButtonGroup* pGroup) const
{
    if (!pGroup)
        return CRect(0, 0, 0, 0);
    // Must agree with CalcGroupCaptionRect, or caption and content overlap. For a group from 0 to
    // 100 with a 16 pixel caption at the bottom and margins of 3, the caption runs from 84 to 100
    // and the content from 3 to 81.
    CRect rc = pGroup->GetRect();
    if (HasGroupCaption(pGroup)) {
        const int nHeight = GetGroupCaptionHeight(pGroup);
        if (IsGroupCaptionAtTop(pGroup))
            rc.top += nHeight;
        else
            rc.bottom -= nHeight;
    }
    const CRect m = pGroup->GetMargins();
    rc.DeflateRect(m.left, m.top, m.right, m.bottom);
    return rc;
}

void CVzRibbonPage::GetGroupAlignment(const CVzRibbonButtonGroup* pGroup, bool& bCentre,
                                      bool& bDistribute) const
{
    const CVzCustomizeCmdTreeNode* pNode = pGroup ? pGroup->GetCmdNode() : nullptr;
    // A group without a node has no style bits, so both answers are false.
    const DWORD dwStyle = pNode ? pNode->GetStyle() : 0;
    bCentre = (dwStyle & CVzRibbonNode::kStyleCentre) != 0;
    bDistribute = (dwStyle & CVzRibbonNode::kStyleDistribute) != 0;
}

void CVzRibbonPage::GetToolGroupAlignment(const CVzRibbonButtonGroup* pGroup, bool& bCentreRows,
                                          bool& bDistribute, bool& bCentreInRow) const
{
    GetGroupAlignment(pGroup, bCentreRows, bDistribute);
    const CVzCustomizeCmdTreeNode* pNode = pGroup ? pGroup->GetCmdNode() : nullptr;
    bCentreInRow = pNode && (pNode->GetStyle() & CVzRibbonNode::kStyleCentreInRow);
}

// A page alone has no tab row; the bar that shows one asks its theme.
int CVzRibbonPage::GetTabOverlap() const
{
    return 0;
}

int CVzRibbonPage::GetTabRowHeight() const
{
    return 0;
}

int CVzRibbonPage::GetBottomReservedHeight() const
{
    // Room at the bottom is needed only while the quick access toolbar sits below the ribbon.
    return IsQuickAccessToolbarAbove() ? 0 : GetQuickAccessBelowHeight();
}

CFont* CVzRibbonPage::GetButtonFont(bool) const
{
    // The argument is ignored: the base class is always asked with true.
    return CVzMenuControlBar::GetButtonFont(true);
}

void CVzRibbonPage::OnTabClicked(CVzRibbonButtonTabPage*)
{
    if (!IsExpanded())
        SetExpandedAndRecalc(true);
}

void CVzRibbonPage::CloseRibbonPopups()
{
    CVzMenuControlBar::CloseRibbonPopups();
    // The group pop-up closes with the menus; a group pop-up's own page leaves its nested one to the
    // chain that closes with it.
    CVzRibbonPopupMenuWnd* pPopup = m_pGroupPopup.get();
    // Posted, not sent, because this may be running in a call made from the pop-up itself, which
    // must not be destroyed before that call returns. One already closing gets no second message.
    if ((!IsPopupPage() || IsTabPagePopup()) && pPopup && pPopup->IsAlive() &&
        !(pPopup->GetTrackFlags() & CVzPopupMenuWnd::TPMX_CLOSING))
        pPopup->PostMessage(WM_CLOSE);
    // A minimised ribbon's dropped-down page goes too, unless a group is open inside it.
    CVzRibbonPopupMenuWnd* pTabPopup = GetLiveTabPagePopup();
    if (pTabPopup && !(pTabPopup->GetTrackFlags() & CVzPopupMenuWnd::TPMX_CLOSING)) {
        const CVzRibbonPopupMenuWnd* pInner = pTabPopup->GetPage().GetGroupPopup();
        if (!pInner || !pInner->IsAlive())
            pTabPopup->PostMessage(WM_CLOSE);
    }
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i)
        m_arrGroups[i]->SetDropDownShown(false);
    if (m_hWnd)
        Invalidate();
}

void CVzRibbonPage::ResolvePoint(CPoint& point) const
{
    CVzMenuControlBar::ResolvePoint(point);
    // A point already set to kNoLimit lies on no button, and the checks below need a window.
    if (point.x == kNoLimit || point.y == kNoLimit || !m_hWnd || IsCaptionComposited())
        return;
    // Only the file button needs the further check, because the window frame may claim part of its
    // area.
    const CVzBarButton* pButton = GetButton(HitTestButton(point));
    if (!pButton || !pButton->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonFile)))
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const LPARAM lPoint = MAKELPARAM(ptScreen.x, ptScreen.y);
    const HWND hWndTop = ::GetAncestor(m_hWnd, GA_ROOT);
    // WM_NCHITTEST takes screen coordinates. If the page or the top-level window answers anything
    // but HTCLIENT, such as a sizing border, the point is moved off all buttons, so that the frame
    // and not the file button responds there.
    if (::SendMessage(m_hWnd, WM_NCHITTEST, 0, lPoint) != HTCLIENT ||
        (hWndTop && ::SendMessage(hWndTop, WM_NCHITTEST, 0, lPoint) != HTCLIENT))
        point = CPoint(kNoLimit, kNoLimit);
}

bool CVzRibbonPage::TrackHover(CPoint point, bool)
{
    // The second argument is ignored and the base class always gets false.
    return CVzMenuControlBar::TrackHover(point, false);
}

// ---- Tips ----

CVzPopupMenuTipWnd* CVzRibbonPage::GetBarTipWindow() const
{
    // The base class still decides whether tips are shown at all; this only puts the page's own
    // tip window in place of the one it offers.
    return CVzMenuControlBar::GetBarTipWindow() ? &m_tipWnd : nullptr;
}

void CVzRibbonPage::ShowTipAtRect(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText)
{
    CRect rcTip = rcScreen;
    const CVzBarButton* pHot = GetButton(GetHotButton());
    // The content is taken again at each showing, so a hot button without a screen tip clears what
    // the previous one left.
    if (pTipWnd == &m_tipWnd)
        TakeScreenTipContent(pHot);
    // A plain tip stays at its button: only a screen tip moves clear of the ribbon.
    const bool bBelowPage = ScreenTipOf(pHot) && !pHot->GetRect().IsRectEmpty() &&
                            !pHot->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonFile)) &&
                            pHot != static_cast<const CVzBarButton*>(m_pQuickAccessExpand) &&
                            FindQuickAccessButton(pHot, false) < 0 && FindRightButton(pHot) < 0;
    if (bBelowPage && m_hWnd) {
        CRect rcButton = pHot->GetRect(), rcClient;
        ClientToScreen(&rcButton);
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        // Only the hot button's own tip moves.
        if (rcButton == rcTip) {
            // Stretching the rectangle to the page's full height makes the tip avoid the whole
            // ribbon while it keeps the button's left and right. A button from 30 to 50 on a page
            // from 0 to 120 gives a rectangle from 0 to 120.
            rcTip.top = rcClient.top;
            rcTip.bottom = rcClient.bottom;
        }
    }
    CVzMenuControlBar::ShowTipAtRect(pTipWnd, rcTip, lpszText);
}

bool CVzRibbonPage::ShowHotButtonTip(CPoint point)
{
    CVzBarButton* pHot = GetButton(GetHotButton());
    // Buttons without a screen tip, and times when tips are off, a menu is open or customising is
    // on, are left to the base class.
    if (!ScreenTipOf(pHot) || !GetBarTipWindow() || CVzPopupMenuWnd::stat_IsTopMenuOpen() || IsCustomizeMode())
        return CVzMenuControlBar::ShowHotButtonTip(point);
    CRect rcButton = pHot->GetRect();
    ClientToScreen(&rcButton);
    // The rectangle must be exactly the button's screen rectangle: ShowTipAtRect compares the two
    // before it moves the tip clear of the page.
    ShowTipAtRect(&m_tipWnd, rcButton, pHot->GetText());
    return true;
}

void CVzRibbonPage::TakeScreenTipContent(const CVzBarButton* pButton)
{
    CVzCustomizeCmdScreenTip& content = m_tipWnd.m_content;
    content.Empty();
    const CVzCustomizeCmdScreenTip* pScreenTip = ScreenTipOf(pButton);
    if (!pScreenTip)
        return;
    // Works on a copy, so the shortcut added below does not end up in the node's own tip and pile
    // up with each showing.
    content.AssignFrom(*pScreenTip);
    const CVzCmdItem* pItem = pButton->GetCmdID() > 0 ? pButton->GetCmdItem() : nullptr;
    if (pItem && !pItem->m_sAccelText.IsEmpty()) {
        // The shortcut goes after the main caption, or after the main text when there is no
        // caption: "Paste" with the shortcut "Ctrl+V" becomes "Paste (Ctrl+V)".
        CString& strTitle = content.m_sCaptionMain.IsEmpty() ? content.m_sTextMain : content.m_sCaptionMain;
        strTitle += _T(" (") + pItem->m_sAccelText + _T(")");
    }
}

// ---- Messages ----

LRESULT CVzRibbonPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CRunning running(IsPopupPage() ? this : nullptr);
    if (message == WM_DESTROY) {
        // A tab's command may end the window; a page kept after it is no longer delivering one.
        m_bDeliveringTabCommand = false;
        OnPopupPageEnd();
    }
    // The keyboard tables follow the page's own site at once; a pop-up page has none.
    if (message == CVzCustomizeSite::g_nMsgSyncAccelTable) {
        if (!IsPopupPage())
            m_customizeSite.SyncAccelTables(false);
        return 0;
    }
    // A theme change posted while a theme was being installed: the queued copies are one change.
    if (message == g_PaintManagerHolder.m_nMsgPaintManagerChanged && m_hWnd) {
        MSG msg;
        // Removes the copies still queued for this window, so three posted changes cause one
        // refresh. That is enough because the handler is given the theme installed now, not one
        // named by a message.
        while (::PeekMessageW(&msg, m_hWnd, message, message, PM_REMOVE)) {
        }
        OnPaintManagerChanged(g_PaintManagerHolder.GetPaintManager());
        return 0;
    }
    // The base class handles the message first; the node tree is told afterwards, and only when
    // the page has a root.
    const LRESULT lResult = CVzMenuControlBar::WindowProc(message, wParam, lParam);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (m_pRootNode) {
        switch (message) {
        case WM_SYSCOLORCHANGE:
            m_pRootNode->OnSysColorChange(pPM);
            break;
        case WM_SETTINGCHANGE:
            m_pRootNode->OnSettingChange(pPM, wParam, lParam);
            break;
        case WM_DISPLAYCHANGE:
            // For this message wParam is the colour depth, and the low and high words of lParam
            // are the new screen width and height.
            m_pRootNode->OnDisplayChange(pPM, int(wParam), LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_THEMECHANGED:
            m_pRootNode->OnThemeChanged(pPM, wParam, lParam);
            break;
        default:
            break;
        }
    }
    return lResult;
}

void CVzRibbonPage::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    CVzMenuControlBar::OnPaintManagerChanged(pTheme);
    CVzPaintManager* pCurrent = g_PaintManagerHolder.GetPaintManager();
    // The window is refreshed only for the theme that is still installed. SWP_FRAMECHANGED has the
    // non-client area calculated again, as its size may depend on the theme.
    if (pTheme == pCurrent && m_hWnd) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    // Done even without a window, so that whatever the nodes derive from the theme's colours is up
    // to date before the page is shown.
    if (m_pRootNode)
        m_pRootNode->OnSysColorChange(pCurrent);
    m_nLayoutBits |= kLayoutResetRequested;
}

void CVzRibbonPage::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // Requested before the base class handles the change, so that a layout done during that call
    // already starts afresh.
    m_nLayoutBits |= kLayoutResetRequested;
    CVzMenuControlBar::OnWindowPosChanged(lpwndpos);
}
