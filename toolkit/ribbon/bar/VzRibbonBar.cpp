// CVzRibbonBar sections: construction and lifecycle, the node accessors, building from the root node,
// tab selection, minimising and the tab page pop-up, the tab row, the file menu's closing items, and
// mouse input. The quick access toolbar (VzRibbonBarQuickAccess.cpp), the key tips
// (VzRibbonBarKeyTips.cpp) and the caption (VzRibbonBarCaption.cpp) have files of their own.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <algorithm>
#include <cstdlib>

// Keeps a ribbon's tabs, File button and quick access buttons in step with a tree of command
// nodes, and shows the selected page in the bar or, while minimised, in a pop-up.
// SetButtonsFromNode builds the buttons from the tree; the tab and page methods work on that tree
// afterwards. A tab's command reaches OnButtonCommand, which has SelectTabPage replace the groups
// and then expands the bar or calls ShowTabPagePopup. PlaceTabRow shares out the tab row during
// layout. Mouse button and move messages are offered to the frame's caption before the bar handles
// them.
IMPLEMENT_DYNCREATE(CVzRibbonBar, CVzRibbonPage)

BEGIN_MESSAGE_MAP(CVzRibbonBar, CVzRibbonPage)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_MBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_NCHITTEST()
ON_UPDATE_COMMAND_UI(ID_VZ_RIBBON_QATB_ADD, OnUpdateAddToQuickAccess)
ON_UPDATE_COMMAND_UI_RANGE(ID_VZ_RIBBON_QATB_REMOVE, ID_VZ_RIBBON_MINIMIZE, OnUpdateBarCommand)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kIconKey = RGB(255, 0, 255);

// Looks at the root's direct children and gives the first match, or null without a root. The class
// passed in must be T's own or one derived from it, because the static_cast relies on that check.
template <class T> T* FirstChildOfKind(const CVzCustomizeCmdTreeNode* pRoot, CRuntimeClass* pClass)
{
    if (!pRoot)
        return nullptr;
    for (INT_PTR i = 0; i < pRoot->GetNodeCount(); ++i)
        if (CVzCustomizeCmdTreeNode* pNode = pRoot->GetNodeAt(i); pNode && pNode->IsKindOf(pClass))
            return static_cast<T*>(pNode);
    return nullptr;
}

} // namespace

// ---- Construction and lifecycle ----

CVzRibbonBar::CVzRibbonBar() = default;

CVzRibbonBar::~CVzRibbonBar()
{
    // The buttons go before the root node they point at.
    RemoveAllButtons();
}

// The window handle exists from here on, so this is the first chance to find the frame;
// SetButtonsFromNode tries again if none was found.
void CVzRibbonBar::PreSubclassWindow()
{
    CVzRibbonPage::PreSubclassWindow();
    FindNcFrame();
}

void CVzRibbonBar::PostNcDestroy()
{
    // Passes 0 where FindNcFrame passed this bar's bridge pointer. It has to come before
    // m_pNcFrame is cleared, since the frame's window handle is read through it.
    if (m_pNcFrame)
        CVzNcFrameImpl::stat_FindNcFrameImpl(m_pNcFrame->GetFrameHwnd(), 0);
    m_nContextButton = -1;
    m_nCaptionHeight = m_nFrameBorder = -1;
    m_nLastHitTest = -1;
    m_rcCaptionQuickAccess.SetRectEmpty();
    m_rcCaptionText.SetRectEmpty();
    m_pNcFrame = nullptr;
    CVzRibbonPage::PostNcDestroy();
}

void CVzRibbonBar::FindNcFrame()
{
    if (!m_hWnd)
        return;
    // An LPARAM carries no type, so the conversion to the bridge interface is made first: with
    // several base classes its address can differ from that of the bar.
    m_pNcFrame = CVzNcFrameImpl::stat_FindNcFrameImpl(m_hWnd, LPARAM(static_cast<IVzNcFrameImplBridge*>(this)));
    if (m_pNcFrame)
        m_pNcFrame->m_nOptions |= CVzNcFrameImpl::kOptionThemed;
}

// ---- Nodes ----

CVzRibbonNodeTabPageCollection* CVzRibbonBar::GetTabPageCollectionNode() const
{
    return FirstChildOfKind<CVzRibbonNodeTabPageCollection>(m_pRootNode, RUNTIME_CLASS(CVzRibbonNodeTabPageCollection));
}

CVzRibbonNodeFile* CVzRibbonBar::GetFileNode() const
{
    return FirstChildOfKind<CVzRibbonNodeFile>(m_pRootNode, RUNTIME_CLASS(CVzRibbonNodeFile));
}

CVzRibbonNodeQuickAccessButtonsCollection* CVzRibbonBar::GetQuickAccessNode() const
{
    return FirstChildOfKind<CVzRibbonNodeQuickAccessButtonsCollection>(m_pRootNode, RUNTIME_CLASS(CVzRibbonNodeQuickAccessButtonsCollection));
}

// ---- Building ----

bool CVzRibbonBar::SetButtonsFromNode(CVzCustomizeCmdTreeNode* pNode)
{
    // The tree already in use counts as success and nothing is rebuilt. A null node is not caught
    // here and goes on to the base class.
    if (pNode && pNode == m_pRootNode)
        return true;
    // A node of the wrong kind is refused before menus are closed or buttons change.
    if (pNode && !DYNAMIC_DOWNCAST(CVzRibbonNode, pNode))
        return false;
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    if (!m_pNcFrame)
        FindNcFrame();
    // Cleared before the base class rebuilds the buttons, so that nothing reached meanwhile uses
    // the former File button. CreateFileButton below sets it again if the tree has a File node.
    m_pFileButton = nullptr;
    const bool bBuilt = CVzRibbonPage::SetButtonsFromNode(pNode);
    // With no tree there is nothing to lay out: success is reported whatever the base returned.
    if (!pNode)
        return true;
    CreateFileButton();
    ResetLayout();
    UpdateLevelRange();
    // The frame refreshes its composition attributes and gives the caption's height to the client area
    // while the bar shares it.
    if (m_pNcFrame)
        m_pNcFrame->ApplyDwmRenderingPolicy();
    // Position, size and order stay as they are; SWP_FRAMECHANGED still makes Windows send
    // WM_NCCALCSIZE, so the client area is worked out anew.
    if (m_pNcFrame && m_pNcFrame->GetFrameHwnd())
        ::SetWindowPos(m_pNcFrame->GetFrameHwnd(), nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The document-window buttons are made hidden: a tree built over a maximised child shows them now.
    if (IsMdiFrame())
        SyncMdiDocButtons(false);
    RecalcButtonLayout();
    return bBuilt;
}

// The File button goes in at index 0, before the buttons already made. Once inserted it belongs to
// the bar and m_pFileButton just points at it; if the insertion fails it is still this method's to
// delete.
bool CVzRibbonBar::CreateFileButton()
{
    if (!GetFileNode())
        return false;
    auto* pButton = new CVzRibbonButtonFile(this, 1, 0);
    if (!CVzMenuControlBar::InsertButtonObject(0, pButton, false)) {
        delete pButton;
        m_pFileButton = nullptr;
        return false;
    }
    m_pFileButton = pButton;
    return true;
}

// ---- Tabs ----

int CVzRibbonBar::GetSelectedTabIndex() const
{
    const CVzRibbonNodeTabPageCollection* pTabs = GetTabPageCollectionNode();
    return pTabs ? pTabs->GetSelectedTabPage() : -1;
}

// Asked by SelectTabPage before the selection changes; false leaves the old page selected. The
// last argument is SelectTabPage's own bAnimate by reference and is read after this call, so a
// change made to it here decides whether the tabs fade.
bool CVzRibbonBar::OnTabPageSelecting(int, int, bool&)
{
    return GetTabPageCollectionNode() != nullptr;
}

// Null spares no tab, as the mouse wheel needs; SelectTabPage spares the tab being chosen.
void CVzRibbonBar::ClearTabStates(const CVzBarButton* pExcept)
{
    for (int i = 0; i < GetTabButtonCount(); ++i) {
        CVzRibbonButtonTabPage* pTab = GetTabButton(i);
        if (pTab == pExcept)
            continue;
        pTab->SetHover(false);
        pTab->ModifyStyle(0, CVzBarButton::kStyleChecked | CVzBarButton::kStylePressed);
    }
}

// Switches the page: the old page's groups are discarded, the new page's buttons built and laid
// out, and the two tabs faded. It works without a window too, leaving out the layout and painting.
// True also when the page was selected already.
bool CVzRibbonBar::SelectTabPage(int nIndex, bool bAnimate)
{
    CVzRibbonNodeTabPageCollection* pTabs = GetTabPageCollectionNode();
    if (!pTabs || pTabs->GetNodeCount() == 0)
        return false;
    const int nOld = pTabs->GetSelectedTabPage();
    // Any two negative indexes mean the same, no page, so going from -1 to -2 is no change.
    if (nIndex == nOld || (nIndex < 0 && nOld < 0))
        return true;
    // With three pages, 3 is refused and so is -1: a selection can be moved but not taken away.
    // The old index is checked as well because tabOf reads its node below.
    if (nIndex >= pTabs->GetNodeCount() || nOld >= pTabs->GetNodeCount() || nIndex < 0)
        return false;
    CVzToolControlBar::stat_BroadcastClosePopups();
    CVzToolControlBar::stat_ReleasePressedButtons();
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    ResetLayout();
    // Kept as a pointer because indexes shift when the groups go. The button may itself be one of
    // those discarded, so afterwards the pointer serves as a search key and must not be
    // dereferenced.
    const CVzBarButton* pKeyboard = IsKeyboardMode() ? GetButton(GetKeyboardSelection()) : nullptr;
    if (!OnTabPageSelecting(nOld, nIndex, bAnimate))
        return false;
    StopAllAnimations();
    // Hosted controls of the new page's buttons wait for the layout below.
    LockUpdates();
    // Choosing a tab opens a minimised ribbon, except in pop-up mode, where it stays minimised and
    // the page is shown by ShowTabPagePopup.
    if (!IsTabPopupMode() && !IsExpanded())
        SetExpanded(true, true);
    // Finds a page's tab button through the node both share, as the position among the buttons
    // need not equal the page's index. Null when no button stands for the page.
    const auto tabOf = [&](int nPage) {
        for (int i = 0; i < GetTabButtonCount(); ++i)
            if (GetTabButton(i)->GetCmdNode() == pTabs->GetNodeAt(nPage))
                return GetTabButton(i);
        return static_cast<CVzRibbonButtonTabPage*>(nullptr);
    };
    // The new tab keeps its hover and pressed look: the pointer or the key that chose it is still on it.
    ClearTabStates(tabOf(nIndex));
    // The two tabs fade from their looks before the switch; a tab left by the keys does not.
    CVzRibbonButtonTabPage* pOldTab = bAnimate && !pKeyboard && nOld >= 0 ? tabOf(nOld) : nullptr;
    // The new tab fades in even when the keyboard chose it; the keyboard condition above concerns
    // the old tab alone.
    CVzRibbonButtonTabPage* pNewTab = bAnimate ? tabOf(nIndex) : nullptr;
    const CVzBitmap oldLook = pOldTab ? pOldTab->CaptureSwitchLook(CVzRibbonButtonTabPage::kAnimSwitchFromBefore)
                                      : CVzBitmap();
    const CVzBitmap newLook = pNewTab ? pNewTab->CaptureSwitchLook(CVzRibbonButtonTabPage::kAnimSwitchToBefore)
                                      : CVzBitmap();
    // Both captures must be finished by now, because from here on the tabs count as switched. The
    // fades at the end start from those bitmaps.
    pTabs->SetSelectedTabPage(nIndex);
    CArray<CVzRibbonButtonGroup*, CVzRibbonButtonGroup*> groups;
    groups.Copy(m_arrGroups);
    // The member list is emptied before the first group is discarded, so code reached from
    // DiscardButtonTree cannot find a dead group in it. The loop works on the copy.
    m_arrGroups.RemoveAll();
    for (INT_PTR i = groups.GetSize() - 1; i >= 0; --i)
        DiscardButtonTree(groups[i]);
    if (auto* pPage = DYNAMIC_DOWNCAST(CVzRibbonNode, pTabs->GetNodeAt(nIndex))) {
        // Commands added to the page since the ribbon was built join the profile now.
        if (m_hWnd)
            pPage->SyncWithWindowProfile(m_hWnd, true);
        pPage->BuildRibbonButtons(this, nullptr, false);
    }
    UpdateLevelRange();
    if (pKeyboard) {
        // The groups went: the highlighted button keeps the highlight at its new index.
        const int nKeyboard = FindButtonIndex(pKeyboard);
        // Negative when the highlighted button belonged to the page that went: there is nothing
        // left to highlight, so keyboard mode ends.
        if (nKeyboard < 0)
            LeaveKeyboardMode(true);
        else
            SetKeyboardSelection(nKeyboard);
    }
    // The new page's buttons show their commands' states at once, not at the next idle update.
    DoUpdateCmdUI(true);
    // Pairs with LockUpdates above. No path returns between the two; an early return added there
    // would leave the bar locked.
    UnlockUpdates();
    if (m_hWnd) {
        m_nLayoutBits |= kLayoutResetRequested;
        RecalcButtonLayout();
        Invalidate();
        // The hot index named a button of the page that went.
        TrackHover(CPoint(kNoLimit, kNoLimit));
    }
    if (pOldTab)
        pOldTab->FadeFromSwitchLook(oldLook, CVzRibbonButtonTabPage::kAnimSwitchFromAfter);
    if (pNewTab)
        pNewTab->FadeFromSwitchLook(newLook, CVzRibbonButtonTabPage::kAnimSwitchToAfter);
    // Told last, when the new page is built, laid out and selected.
    OnTabPageSelected(nOld, nIndex);
    return true;
}

// A tab's command first selects its page if another is selected, then expands the ribbon or, in
// pop-up mode while minimised, drops the page down. In the end the base class handles it like
// other buttons' commands.
bool CVzRibbonBar::OnButtonCommand(CVzBarButton* pButton)
{
    CVzRibbonButtonTabPage* pTab = DYNAMIC_DOWNCAST(CVzRibbonButtonTabPage, pButton);
    if (!pTab)
        return CVzRibbonPage::OnButtonCommand(pButton);
    CVzCustomizeCmdTreeNode* pNode = pTab->GetCmdNode();
    CVzRibbonNodeTabPageCollection* pTabs =
        pNode ? DYNAMIC_DOWNCAST(CVzRibbonNodeTabPageCollection, pNode->GetParent()) : nullptr;
    if (pTabs && DYNAMIC_DOWNCAST(CVzRibbonNodeTabPage, pNode)) {
        for (int i = 0; i < pTabs->GetNodeCount(); ++i)
            if (pTabs->GetNodeAt(i) == pNode && i != pTabs->GetSelectedTabPage())
                SelectTabPage(i, true);
    } else if (!IsKeyTipMode()) {
        ResetLayout();
    }
    if (!IsTabPopupMode()) {
        SetExpandedAndRecalc(true);
    } else if (!IsExpanded() && !CVzToolControlBar::g_bMenuTracking) {
        // Time and place are noted before the pop-up is shown, so the time spent showing it counts
        // towards the double-click interval. They are kept if the pop-up opened, for
        // CloseRibbonPopups to judge a second click.
        TabPopupClick click;
        click.nTab = FindTabButton(pTab);
        click.dwTime = ::GetTickCount();
        ::GetCursorPos(&click.ptScreen);
        if (ShowTabPagePopup(pTab, false))
            m_tabPopupClick = click;
    }
    return CVzRibbonPage::OnButtonCommand(pButton);
}

// Recognises the second click of a double click on a tab. The first click dropped the page down;
// if the pop-up closes while the left button is down again, soon enough and near enough and still
// over the same tab, the ribbon is expanded for good.
void CVzRibbonBar::CloseRibbonPopups()
{
    CVzRibbonPage::CloseRibbonPopups();
    const TabPopupClick click = m_tabPopupClick;
    // Forgotten at once, so one noted click can expand the ribbon one time at most.
    m_tabPopupClick = TabPopupClick();
    CVzRibbonButtonTabPage* pTab = GetTabButton(click.nTab);
    // GetAsyncKeyState is negative while the button is down, so >= 0 means it is up. The unsigned
    // subtraction holds across the tick counter's wrap: a click at 0xFFFFFF00 and a close at 0x64
    // are 0x164, or 356 ms, apart.
    if (!pTab || !m_hWnd || IsExpanded() || !IsTabPopupMode() || ::GetAsyncKeyState(VK_LBUTTON) >= 0 ||
        ::GetTickCount() - click.dwTime > ::GetDoubleClickTime())
        return;
    POINT pt = {};
    ::GetCursorPos(&pt);
    // The system metric is the full width of a rectangle centred on the first click, hence the
    // half: a width of 4 allows 2 pixels to either side.
    if (std::abs(pt.x - click.ptScreen.x) > ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        std::abs(pt.y - click.ptScreen.y) > ::GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        return;
    CPoint ptClient = pt;
    ScreenToClient(&ptClient);
    if (pTab->GetRect().PtInRect(ptClient))
        SetExpandedAndRecalc(true);
}

void CVzRibbonBar::OnTabClicked(CVzRibbonButtonTabPage*)
{
    // The command hook above expanded the ribbon or dropped the page down.
}

// Moves the selection by one tab for a wheel message, whatever the size of the delta. False means
// the wheel was not used, and OnMouseWheel passes it to the base class.
bool CVzRibbonBar::OnTabRowMouseWheel(UINT, short nDelta, CPoint)
{
    if (nDelta == 0 || !IsExpanded() || IsKeyboardMode() || !m_hWnd || !IsWindowEnabled() ||
        GetTabButtonCount() < 2)
        return false;
    if (CWnd* pParent = GetParent(); pParent && !pParent->IsWindowEnabled())
        return false;
    // With the focus in the bar or a control inside it, the wheel is left to them.
    const HWND hWndFocus = ::GetFocus();
    if (hWndFocus && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus)))
        return false;
    int nSelected = -1;
    for (int i = 0; i < GetTabButtonCount(); ++i)
        if (GetTabButton(i)->IsSelectedTab())
            nSelected = i;
    if (nSelected < 0)
        return false;
    const int nStep = nDelta > 0 ? -1 : 1;
    // Tabs that cannot be navigated to are skipped: from tab 2 with the wheel turned back, a
    // disabled tab 3 leads to tab 4. There is no wrapping; past either end the loop finishes and
    // false is returned.
    for (int i = nSelected + nStep; i >= 0 && i < GetTabButtonCount(); i += nStep) {
        CVzRibbonButtonTabPage* pTab = GetTabButton(i);
        if (!pTab->IsNavigable())
            continue;
        Invalidate();
        LeaveKeyboardMode(false);
        ClearTabStates(nullptr);
        // Sent as the tab's own command instead of calling SelectTabPage directly.
        pTab->DeliverCommand();
        return true;
    }
    return false;
}

// ---- Minimising and the tab page pop-up ----

void CVzRibbonBar::SetExpandedAndRecalc(bool bExpanded)
{
    // Callers may ask for the present state, as a click on a tab of an expanded ribbon does; that
    // costs no new layout.
    if (bExpanded == IsExpanded())
        return;
    ResetLayout();
    SetExpanded(bExpanded, false);
    RecalcRibbonLayout();
    CVzPaintManager::stat_PassPaintMessagesAll();
}

// Returns the former mode, so a caller can put it back later. The layout is marked as out of date
// but not recalculated here.
bool CVzRibbonBar::SetTabPopupMode(bool bOn)
{
    const bool bOld = IsTabPopupMode();
    if (bOld == bOn)
        return bOld;
    m_nTabPopupBits = bOn ? BYTE(m_nTabPopupBits | kTabPopupMode) : BYTE(m_nTabPopupBits & ~kTabPopupMode);
    ResetLayout();
    return bOld;
}

// Drops a tab's page down under the tab row of a minimised ribbon. The page is selected first,
// then the kept pop-up is filled from it and shown, and finally key tips, keyboard or mouse decide
// how input goes on. False when the mode does not fit or a step fails.
bool CVzRibbonBar::ShowTabPagePopup(CVzRibbonButtonTabPage* pTab, bool bByKeyboard)
{
    const int nTab = FindTabButton(pTab);
    if (!IsTabPopupMode() || IsExpanded() || nTab < 0 || !m_hWnd)
        return false;
    CVzRibbonNodeTabPageCollection* pTabs = GetTabPageCollectionNode();
    // Selected without a fade before the pop-up is filled. If the page is selected already,
    // SelectTabPage returns at once.
    for (int i = 0; pTabs && i < pTabs->GetNodeCount(); ++i)
        if (pTabs->GetNodeAt(i) == pTab->GetCmdNode())
            SelectTabPage(i, false);
    const bool bKeyTips = IsKeyTipMode();
    StopAllAnimations();
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nTop = rcClient.top + GetTopOffset();
    const int nHeight = pPM ? pPM->GetRibbonPageBodyHeight(nullptr) : 0;
    // With a client width of 800, a top offset of 50 and a body height of 94 the pop-up covers
    // 0,50 to 800,144, and a 24-high tab row is 0,26 to 800,50. At least one pixel of height is
    // kept when no theme gives one.
    CRect rcPopup(rcClient.left, nTop, rcClient.right, nTop + std::max(nHeight, 1));
    CRect rcTabRow(rcClient.left, nTop - GetTabRowHeight(), rcClient.right, nTop);
    // One pop-up serves every drop-down: made at the first, its window destroyed before each later one.
    CVzRibbonPopupMenuWnd* pPopup = GetTabPagePopup();
    if (!pPopup) {
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
            m_hWnd, RUNTIME_CLASS(CVzRibbonPopupMenuWnd), LPARAM(pTab), 0);
        pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pMenu);
        if (!pPopup) {
            // Reached for an object of another class and also for null, which delete accepts.
            delete pMenu;
            return false;
        }
        KeepTabPagePopup(pPopup);
    } else if (pPopup->GetSafeHwnd()) {
        pPopup->DestroyWindow();
    }
    // The page's commands go where the tab's would: the docking frame, else the bar's parent.
    const CWnd* pTarget = pTab->GetCmdTargetWnd();
    if (!pTarget || !pPopup->CreateRootMenu(pTarget->m_hWnd) || !pPopup->BuildFromTabPage(*pTab, rcPopup.Size()))
        return false;
    ClientToScreen(&rcPopup);
    ClientToScreen(&rcTabRow);
    CVzPaintManager::stat_PassPaintMessagesAll();
    // On its own, as a group's drop-down: the menu site neither tracks nor deletes the kept pop-up. The
    // bar is the cookie: the callback paints only buttons, and the page keeps clear of the tab row.
    constexpr DWORD kFlags = CVzPopupMenuWnd::TPMX_BAR_OWNED | CVzPopupMenuWnd::TPMX_STANDALONE |
                             CVzPopupMenuWnd::TPMX_NO_ANIMATION | CVzPopupMenuWnd::TPMX_OWNERDRAW |
                             CVzPopupMenuWnd::TPMX_SHOW_ALL;
    if (!pPopup->TrackPopupMenuEx(kFlags, rcPopup.left, rcPopup.top, &rcTabRow, LPARAM(this),
                                  &CVzToolControlBar::stat_PaintButtonIntoMenu, nullptr, true)) {
        CVzToolControlBar::stat_ReleasePressedButtons();
        return false;
    }
    CVzRibbonPage& page = pPopup->GetPage();
    if (bKeyTips) {
        // The key tips go on in the dropped-down page: the next key chooses among its buttons.
        LeaveKeyboardMode(false);
        SetPressedButton(-1);
        Invalidate();
        page.SetKeyboardModeFlag(true);
        page.ShowKeyTips();
        ShowKeyTips(false, false);
    } else if (bByKeyboard) {
        // Opened by a key: the first navigable button of the page gets the highlight, so the arrow
        // keys have a place to start from.
        page.SetKeyboardModeFlag(true);
        for (int i = 0; i < page.GetButtonCount(); ++i)
            if (page.GetButton(i)->IsNavigable()) {
                page.SetKeyboardSelection(i);
                break;
            }
        page.UpdateKeyboardSelection(true);
    } else {
        // Opened by the mouse: the tab is recorded as the button whose menu is tracked.
        // OnButtonCommand tests this flag and opens no further pop-up while it is set.
        CVzToolControlBar::g_bMenuTracking = true;
        CVzToolControlBar::g_pTrackingMenuButton = pTab;
        SetPressedButton(FindButtonIndex(pTab));
    }
    return true;
}

// ---- Layout ----

int CVzRibbonBar::GetTabOverlap() const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? pPM->GetRibbonTabBottomOverlap(this) : 0;
}

int CVzRibbonBar::GetTabRowHeight() const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? pPM->GetRibbonCaptionRowHeight(this) : 0;
}

int CVzRibbonBar::GetCaptionQuickAccessLeft() const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM ? pPM->GetRibbonQuickAccessLeft(const_cast<CVzRibbonBar*>(this)) : -1;
}

// Hands out the row from the left: the File button, then the quick access buttons if they stand
// above the ribbon and outside the caption, and what remains goes to the base class.
void CVzRibbonBar::PlaceTabRow(CDC& dc, const CRect& rcRow)
{
    CRect rcRest = rcRow;
    if (m_pFileButton) {
        const CSize size = m_pFileButton->CalculateLayout(dc, CSize(10, 10), true);
        // A button not placed by the bar gets its rectangle here, centred in height: 20 pixels in
        // a row of 24 start 2 below its top. In both cases its right edge limits what is left of
        // the row.
        if (!m_pFileButton->IsPlacedByBar()) {
            const int nTop = rcRow.top + (rcRow.Height() - size.cy) / 2;
            m_pFileButton->SetRect(CRect(CPoint(rcRow.left + kTabRowInset, nTop), size));
        }
        rcRest.left = std::max(rcRest.left, m_pFileButton->GetRect().right + kTabRowInset);
    }
    const bool bInCaption = IsQuickAccessInCaption(m_pFileButton && m_pFileButton->IsPlacedInCaption());
    if (!bInCaption) {
        m_rcCaptionQuickAccess.SetRectEmpty();
        m_rcCaptionText.SetRectEmpty();
        if (IsQuickAccessToolbarAbove()) {
            int x = rcRest.left;
            for (int i = 0; i < GetQuickAccessButtonCount(true); ++i) {
                CVzBarButton* pButton = GetQuickAccessButton(i, true);
                if (!pButton->IsVisible())
                    continue;
                const CSize size = pButton->CalculateLayout(dc, GetDefaultButtonSize(), true);
                pButton->SetRect(CRect(CPoint(x, rcRest.top + (rcRest.Height() - size.cy) / 2), size));
                x += size.cx;
            }
            // The gap of 2 is added just when a visible button was placed; otherwise the row's
            // start does not move.
            if (x > rcRest.left)
                rcRest.left = x + 2;
        } else {
            PlaceQuickAccessBelow(dc);
        }
    }
    CVzRibbonPage::PlaceTabRow(dc, rcRest);
}

// Lays the visible quick access buttons out in the strip reserved at the bottom of the client
// area, each centred in height.
void CVzRibbonBar::PlaceQuickAccessBelow(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcStrip(rcClient.left, rcClient.bottom - GetBottomReservedHeight(), rcClient.right, rcClient.bottom);
    // Holds the whole strip in this case, stored before the side margins are taken off below.
    m_rcCaptionQuickAccess = rcStrip;
    // The theme's rule: centred, from the right, or (any other value) from the left.
    const int nInset = GetQuickAccessBelowInset();
    if (nInset != kQuickAccessBelowCentred)
        rcStrip.DeflateRect(2, 0);
    CArray<CVzBarButton*, CVzBarButton*> arrShown;
    for (int i = 0; i < GetQuickAccessButtonCount(true); ++i)
        if (CVzBarButton* pButton = GetQuickAccessButton(i, true); pButton->IsVisible())
            arrShown.Add(pButton);
    const auto place = [&](CVzBarButton* pButton, int x, const CSize& size) {
        pButton->SetRect(CRect(CPoint(x, rcStrip.top + (rcStrip.Height() - size.cy) / 2), size));
    };
    // Goes from the last button to the first so that their order on screen stays the same: with
    // widths 20 and 30 and a right edge at 400, the last starts at 370 and the first at 350.
    if (nInset == kQuickAccessBelowFromRight) {
        int x = rcStrip.right;
        for (INT_PTR i = arrShown.GetSize() - 1; i >= 0; --i) {
            const CSize size = arrShown[i]->CalculateLayout(dc, GetDefaultButtonSize(), true);
            x -= size.cx;
            place(arrShown[i], x, size);
        }
        return;
    }
    int x = rcStrip.left;
    for (INT_PTR i = 0; i < arrShown.GetSize(); ++i) {
        const CSize size = arrShown[i]->CalculateLayout(dc, GetDefaultButtonSize(), true);
        place(arrShown[i], x, size);
        x += size.cx;
    }
    // Half of the free width: buttons taking 100 of a 400-wide strip move right by 150. When they
    // are wider than the strip the shift is not positive and they stay at its left edge.
    const int nShift = (rcStrip.Width() - (x - rcStrip.left)) / 2;
    if (nInset == kQuickAccessBelowCentred && nShift > 0)
        for (INT_PTR i = 0; i < arrShown.GetSize(); ++i) {
            CRect rc = arrShown[i]->GetRect();
            rc.OffsetRect(nShift, 0);
            arrShown[i]->SetRect(rc);
        }
}

// ---- File menu ----

bool CVzRibbonBar::QueryFileMenuItem(UINT nItem, CVzCmdIcon& icon, CString& strText)
{
    if (nItem != ID_VZ_RIBBON_FILE_OPTIONS && nItem != ID_VZ_RIBBON_FILE_EXIT)
        return false;
    // An icon or text the caller brings is kept; the defaults fill in what is empty. After that
    // the File button may settle the item, and if it does not, the theme is asked.
    if (icon.IsEmpty()) {
        CVzBitmap bitmap;
        HBITMAP hBitmap = g_ResourceManager->LoadBitmapById(bitmap, nItem) ? bitmap.CreateDibSection() : nullptr;
        // The icon takes the handle; a failed assignment leaves it to be freed here.
        if (hBitmap && !icon.AssignFromHBitmap(hBitmap, kIconKey))
            ::DeleteObject(hBitmap);
    }
    if (strText.IsEmpty() && (!g_ResourceManager->LoadString(strText, nItem) || strText.IsEmpty()))
        strText = nItem == ID_VZ_RIBBON_FILE_OPTIONS ? L"Options" : L"Exit";
    if (m_pFileButton && m_pFileButton->QueryFileMenuItem(nItem, icon, strText))
        return true;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme && pTheme->QueryRibbonFileMenuItem(nItem, icon.IsEmpty() ? nullptr : &icon, strText, this);
}

void CVzRibbonBar::OnFileMenuCommand(UINT nItem)
{
    // The File button has the first say; what it does not handle goes to the base class.
    if (m_pFileButton && m_pFileButton->OnFileMenuCommand(nItem))
        return;
    CVzRibbonPage::OnFileMenuCommand(nItem);
}

BOOL CVzRibbonBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_VZ_RIBBON_QATB_ADD:
        OnAddToQuickAccess();
        return TRUE;
    case ID_VZ_RIBBON_QATB_REMOVE:
        OnRemoveFromQuickAccess();
        return TRUE;
    case ID_VZ_RIBBON_QATB_CUSTOMIZE:
        // The button remembered from the context menu is dropped, as this command does not concern
        // it.
        m_nContextButton = -1;
        ShowOptionsDialog(kIddRibbonOptionsCustomizeQATB);
        return TRUE;
    case ID_VZ_RIBBON_QATB_RESET:
        OnResetQuickAccess();
        return TRUE;
    case ID_VZ_RIBBON_QATB_BELOW:
    case ID_VZ_RIBBON_QATB_ABOVE:
        OnPlaceQuickAccess(LOWORD(wParam) == ID_VZ_RIBBON_QATB_ABOVE);
        return TRUE;
    case ID_VZ_RIBBON_MINIMIZE:
        m_nContextButton = -1;
        SetExpandedAndRecalc(!IsExpanded());
        return TRUE;
    default:
        return CVzRibbonPage::OnCommand(wParam, lParam);
    }
}

// Depends on the button the context menu was opened for, unlike the bar's other commands.
void CVzRibbonBar::OnUpdateAddToQuickAccess(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanAddContextButton());
}

// Mapped to the whole numeric range from the remove to the minimise command, so an identifier
// placed between them is enabled here too.
void CVzRibbonBar::OnUpdateBarCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // Checked while the ribbon is minimised, since the command toggles that state.
    if (pCmdUI->m_nID == ID_VZ_RIBBON_MINIMIZE)
        pCmdUI->SetCheck(!IsExpanded());
}

// ---- Mouse ----

void CVzRibbonBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_LBUTTONDOWN, nFlags, point);
    CVzRibbonPage::OnLButtonDown(nFlags, point);
}

void CVzRibbonBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_LBUTTONUP, nFlags, point);
    CVzRibbonPage::OnLButtonUp(nFlags, point);
}

void CVzRibbonBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_LBUTTONDBLCLK, nFlags, point);
    // The forwarded double click may end with this window destroyed, so the base class is called
    // just while it still exists.
    if (m_hWnd && ::IsWindow(m_hWnd))
        CVzRibbonPage::OnLButtonDblClk(nFlags, point);
}

void CVzRibbonBar::OnMouseMove(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_MOUSEMOVE, nFlags, point);
    // A bar ignores the mouse over a window the user is not working in; a ribbon in its frame's caption
    // follows it as the caption does. (Its window counts as active only while it is: keys typed in the
    // application's other windows must not reach its key tips.)
    if (IsCaptionIntegrated() && !IsActiveWindowRelated() && !IsKeyboardMode()) {
        OnTrackingMouseMove(nFlags, point);
        return;
    }
    CVzRibbonPage::OnMouseMove(nFlags, point);
}

void CVzRibbonBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_RBUTTONDOWN, nFlags, point);
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // The button under the pointer is offered its context menu first, then the bar; the base class
    // sees the press if neither shows one.
    const int nIndex = HitTestButton(point);
    if (nIndex >= 0 && ShowButtonContextMenu(GetButton(nIndex), nFlags, ptScreen))
        return;
    if (ShowBarContextMenu(nFlags, ptScreen))
        return;
    CVzRibbonPage::OnRButtonDown(nFlags, point);
}

void CVzRibbonBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    // Not passed on to the base class: the context menu was dealt with when the button went down.
    ForwardCaptionMouseMessage(WM_RBUTTONUP, nFlags, point);
}

void CVzRibbonBar::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_RBUTTONDBLCLK, nFlags, point);
}

void CVzRibbonBar::OnMButtonDown(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_MBUTTONDOWN, nFlags, point);
    CVzRibbonPage::OnMButtonDown(nFlags, point);
}

void CVzRibbonBar::OnMButtonUp(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_MBUTTONUP, nFlags, point);
    CVzRibbonPage::OnMButtonUp(nFlags, point);
}

void CVzRibbonBar::OnMButtonDblClk(UINT nFlags, CPoint point)
{
    ForwardCaptionMouseMessage(WM_MBUTTONDBLCLK, nFlags, point);
    CVzRibbonPage::OnMButtonDblClk(nFlags, point);
}

BOOL CVzRibbonBar::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (OnTabRowMouseWheel(nFlags, zDelta, pt))
        return TRUE;
    return CVzRibbonPage::OnMouseWheel(nFlags, zDelta, pt);
}
