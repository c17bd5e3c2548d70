// CVzPropertyGridCtrl, in sections: construction and window class, creation, children and layout,
// store and rebuild, commands, context menu, reset and check state, messages.
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/scroll/VzGlobalWindowClass.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"
#include "toolkit/grid/property/bars/VzPropertyGridTipBar.h"
#include "toolkit/grid/property/bars/VzPropertyGridToolBar.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"
#include "toolkit/grid/property/windows/VzPropertyGridWndCategorized.h"
#include "toolkit/grid/property/windows/VzPropertyGridWndSorted.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include "framework/include/afxpriv.h"

#include <memory>
#include <type_traits>

// Hosts the views of one property store and its optional bars in a single window, and keeps the
// views in step with each other. The children are made on first need by EnsureChildWindows, which
// most entry points call. GetGridWindows then lists the views with the visible one in front, and
// layout, focus, refresh and view switching build on that order. Changes of store, cell or check
// state are written to hidden views too, so that a switch needs only hiding, showing and a new
// layout. Bits in m_nStateBits and m_nOptionBits2 prevent double creation and re-entrance, and
// PostNcDestroy puts them back for another window.
IMPLEMENT_DYNCREATE(CVzPropertyGridCtrl, CWnd)

const UINT CVzPropertyGridCtrl::g_nMsgInitPropertyGridCtrl =
    ::RegisterWindowMessage(_T("CVzPropertyGridCtrl::g_nMsgInitPropertyGridCtrl"));

// The init message gets its number from RegisterWindowMessage at run time, so it needs the
// registered form of the map entry instead of a constant one.
BEGIN_MESSAGE_MAP(CVzPropertyGridCtrl, CWnd)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_CONTEXTMENU()
ON_REGISTERED_MESSAGE(CVzPropertyGridCtrl::g_nMsgInitPropertyGridCtrl, OnInitPropertyGridCtrl)
END_MESSAGE_MAP()

namespace {

// Stands in when the resources give no text for the reset command, and in the context menu when
// the command is not found in the profile.
constexpr LPCTSTR kDefaultResetText = _T("Reset");

using GridWindows = CTypedPtrArray<CPtrArray, CVzPropertyGridWnd*>;

} // namespace

// ---- Construction and window class ----

CVzPropertyGridCtrl::CVzPropertyGridCtrl()
{
    // Registering here lets a dialog template name the class: a control that is a member of the
    // dialog object is constructed before the dialog's windows are created.
    stat_RegisterWindowClass();
    // Address, thread and process together keep the profiles of controls that live at the same
    // time apart. The name must not change while the window exists, because PostNcDestroy closes
    // the profile by it.
    m_strProfileName.Format(_T("VzPropertyGridCtrl-%p-%d-%d"), static_cast<void*>(this),
                            static_cast<int>(::GetCurrentThreadId()),
                            static_cast<int>(::GetCurrentProcessId()));
}

CVzPropertyGridCtrl::~CVzPropertyGridCtrl() = default;

bool CVzPropertyGridCtrl::stat_RegisterWindowClass()
{
    // The flag is shared by all instances and handed to the helper, since the class is needed from
    // several places: constructor, Create and PreCreateWindow.
    static bool g_bRegistered = false;
    return VzRegisterGlobalWindowClass(kWindowClassName, g_bRegistered, CS_GLOBALCLASS | CS_DBLCLKS);
}

// ---- Creation ----

bool CVzPropertyGridCtrl::Create(CWnd* pParent, UINT nId, const RECT& rect, DWORD dwStyle, DWORD dwExStyle)
{
    if (!stat_RegisterWindowClass())
        return false;
    // Must be set before CreateEx, which runs PreSubclassWindow: the bit stops the posted
    // initialization there, and the message sent below does it at once instead. The caller thus
    // gets a control whose children have already been set up.
    m_nStateBits |= kStateInCreate;
    if (!CreateEx(dwExStyle, kWindowClassName, _T(""), dwStyle, rect, pParent, nId)) {
        m_nStateBits &= ~kStateInCreate;
        return false;
    }
    // The handler answers 1, so 0 means that the message did not reach it. DestroyWindow then
    // leads to PostNcDestroy, which clears the creation bit.
    if (SendMessage(g_nMsgInitPropertyGridCtrl) == 0) {
        if (GetSafeHwnd())
            DestroyWindow();
        return false;
    }
    m_nStateBits &= ~kStateInCreate;
    return true;
}

BOOL CVzPropertyGridCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs) || !stat_RegisterWindowClass())
        return FALSE;
    // Replaces whatever class the caller asked for, so that the window always has the class
    // registered above.
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CVzPropertyGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Runs for created and for subclassed windows, which makes it the one place to open the
    // profile. The handle is already valid here, and the reset command below is allocated in this
    // profile.
    g_CmdManager->OpenCommandProfile(m_strProfileName, m_hWnd);
    if (CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(m_strProfileName, kResetCommandId)) {
        CString strText;
        if (!g_ResourceManager->LoadString(strText, kResetCommandId) || strText.IsEmpty())
            strText = kDefaultResetText;
        pItem->m_sMenuText = strText;
    }
    // A subclassed dialog item initializes itself once the message loop runs.
    if (!(m_nStateBits & kStateInCreate))
        PostMessage(g_nMsgInitPropertyGridCtrl);
}

LRESULT CVzPropertyGridCtrl::OnInitPropertyGridCtrl(WPARAM, LPARAM)
{
    EnsureChildWindows();
    return 1;
}

void CVzPropertyGridCtrl::PostNcDestroy()
{
    // Clears the marks of the old window, so that a window created later with the same object
    // makes its own children.
    m_nOptionBits2 &= ~kState2ChildrenCreated;
    m_nStateBits &= ~kStateInCreate;
    g_CmdManager->ProfileDestroy(m_strProfileName, true);
    m_nStateBits &= ~(kStatePreTranslateGuard | kStateCmdUiGuard);
    // WM_DESTROY switched this bit off in WindowProc; a next window needs it on again.
    m_nStateBits |= kOptIdleCmdUi;
    CWnd::PostNcDestroy();
}

// ---- Children and layout ----

template <class Child, class Make> bool CVzPropertyGridCtrl::CreateChild(Make make)
{
    auto pChild = std::make_unique<Child>(this);
    // Grid windows and bars keep their self-delete flag in different members. The test is made at
    // compile time because the branch for the other kind need not compile for this one.
    if constexpr (std::is_base_of_v<CVzPropertyGridWnd, Child>)
        pChild->m_nViewFlags |= CVzPropertyGridWnd::kViewAutoDelete;
    else
        pChild->m_nOptions |= Child::kOptAutoDelete;
    try {
        if (!make(*pChild))
            return false;
    } catch (CException* pException) {
        // Framework exceptions are thrown as pointers and must be released with Delete. The caller
        // sees only false, the same as when the creation call itself fails.
        pException->Delete();
        return false;
    }
    // Layout queries go to the children in Z order: it must be their creation order.
    pChild->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The window owns the object from now on: it deletes itself when destroyed.
    pChild.release();
    return true;
}

// Makes the bars whose option bits are set, in the order combo box, toolbar, tip bar. That order
// also decides how they are laid out, and a failure ends the row before the next bar.
bool CVzPropertyGridCtrl::CreateBars()
{
    if ((m_nStateBits & kOptComboBar) &&
        !CreateChild<CVzPropertyGridComboBoxBar>([&](auto& bar) { return bar.Create(this, true); }))
        return false;
    if ((m_nStateBits & kOptToolBar) &&
        !CreateChild<CVzPropertyGridToolBar>([&](auto& bar) { return bar.Create(this, true); }))
        return false;
    if ((m_nStateBits & kOptTipBar) &&
        !CreateChild<CVzPropertyGridTipBar>([&](auto& bar) { return bar.Create(this, true); }))
        return false;
    return true;
}

bool CVzPropertyGridCtrl::CreateGridWindows()
{
    if ((m_nStateBits & kOptCategorized) && !CreateChild<CVzPropertyGridWndCategorized>([&](auto& wnd) {
            return wnd.Create(this, kCategorizedId, true);
        }))
        return false;
    if ((m_nOptionBits2 & kOpt2Sorted) &&
        !CreateChild<CVzPropertyGridWndSorted>([&](auto& wnd) { return wnd.Create(this, kSortedId, false); }))
        return false;
    return true;
}

void CVzPropertyGridCtrl::EnsureChildWindows()
{
    // Children are made for a window only: marked before one exists, the control would stay empty.
    if (!GetSafeHwnd() || (m_nOptionBits2 & kState2ChildrenCreated))
        return;
    // Set before the first child is made, because RecalcLayout below calls this method again; with
    // the bit set that nested call returns at once.
    m_nOptionBits2 |= kState2ChildrenCreated;
    CreateBars();
    CreateGridWindows();
    RecalcLayout();
    // The view buttons show the view from the start.
    CVzControlBar::stat_UpdateChildBarsCmdUI(this, true);
}

// Collects the grid windows among the direct children. A view with the visible style goes to the
// front and the others to the end, so entry 0 is the active view when one is shown. The style is
// tested, not IsWindowVisible, so the order also holds while the control or its parent is hidden.
// With no visible view entry 0 is a hidden one, which is why callers test its style again.
void CVzPropertyGridCtrl::GetGridWindows(GridWindows& arrWindows)
{
    arrWindows.RemoveAll();
    if (!GetSafeHwnd())
        return;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
        if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CVzPropertyGridWnd)))
            continue;
        auto* pGridWnd = static_cast<CVzPropertyGridWnd*>(pWnd);
        if (pGridWnd->GetStyle() & WS_VISIBLE)
            arrWindows.InsertAt(0, pGridWnd);
        else
            arrWindows.Add(pGridWnd);
    }
}

CVzPropertyGridWnd* CVzPropertyGridCtrl::GetActiveGridWnd()
{
    EnsureChildWindows();
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    return arrWindows.IsEmpty() ? nullptr : arrWindows[0];
}

// Returns the first child of the class in Z order, or the next one behind pAfter, so passing the
// last result back in walks through all of them. Only windows with a permanent framework object
// are considered, since a temporary wrapper would not carry the real class.
CWnd* CVzPropertyGridCtrl::FindChildByClass(CRuntimeClass* pClass, CWnd* pAfter)
{
    if (!GetSafeHwnd())
        return nullptr;
    EnsureChildWindows();
    HWND hChild = pAfter && pAfter->GetSafeHwnd() ? ::GetWindow(pAfter->m_hWnd, GW_HWNDNEXT)
                                                  : ::GetWindow(m_hWnd, GW_CHILD);
    for (; hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
        if (pWnd && pWnd->IsKindOf(pClass))
            return pWnd;
    }
    return nullptr;
}

void CVzPropertyGridCtrl::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    EnsureChildWindows();
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    const bool bVisibleGrid = !arrWindows.IsEmpty() && (arrWindows[0]->GetStyle() & WS_VISIBLE);
    // RepositionBars lets the bars cut their strips off the client area and gives the rest to the
    // child with this id. Without a visible view no grid window is named for the remainder.
    const UINT nLeftOverId = bVisibleGrid ? static_cast<UINT>(arrWindows[0]->GetDlgCtrlID()) : 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcLeft;
    RepositionBars(0, 0xFFFF, nLeftOverId, reposDefault, &rcLeft, &rcClient, TRUE);
    // RepositionBars gave the remainder to the visible grid window; the hidden views follow it.
    if (bVisibleGrid) {
        arrWindows[0]->GetWindowRect(&rcLeft);
        ScreenToClient(&rcLeft);
        // Starts at 1, as entry 0 already has its place. Keeping hidden views at the same size
        // lets them appear without a jump when they are switched on.
        for (INT_PTR i = 1; i < arrWindows.GetSize(); ++i)
            arrWindows[i]->MoveWindow(&rcLeft, TRUE);
    }
}

void CVzPropertyGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no useful client area, so the children keep their last layout until
    // it is restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CVzPropertyGridCtrl::RedrawTipBar()
{
    if (!GetSafeHwnd())
        return;
    CWnd* pTipBar = FindChildByClass(RUNTIME_CLASS(CVzPropertyGridTipBar));
    if (pTipBar && (pTipBar->GetStyle() & WS_VISIBLE)) {
        pTipBar->Invalidate(TRUE);
        // Paints at once instead of waiting for the next paint message, so the tip follows the
        // selection without delay.
        pTipBar->UpdateWindow();
    }
}

// ---- Store and rebuild ----

CVzPropertyStore* CVzPropertyGridCtrl::SetPropertyStore(CVzPropertyStore* pStore)
{
    // Puts another store behind the views and returns the previous one, which is not deleted here.
    // The active view is locked around the rebuild, and unlocked before the focus is set.
    CVzPropertyGridWnd* pActive = GetActiveGridWnd();
    const bool bLocked = pActive && pActive->GetSafeHwnd();
    if (bLocked)
        pActive->LockUpdate(true);
    CVzPropertyStore* pPrevious = m_pStore;
    m_pStore = pStore;
    RebuildFromStore();
    if (bLocked) {
        pActive->LockUpdate(false);
        // The first row takes the focus only when the rebuild found no focused item to keep.
        CVzTreeGridCellNode* pRoot = pActive->GetRootNode();
        if (pRoot && pRoot->GetChildCount() > 0 && !pActive->GetFocusedItem())
            pActive->FocusNode(pRoot->GetChildAt(0), true);
    }
    return pPrevious;
}

void CVzPropertyGridCtrl::RebuildFromStore()
{
    EnsureChildWindows();
    CVzPropertyGridWnd* pActive = GetActiveGridWnd();
    if (pActive) {
        // The rows are about to be replaced, so an open editor is cancelled first, then the grid
        // window itself.
        if (HWND hWndEditor = pActive->GetActiveEditorWindow()) {
            ::SendMessage(hWndEditor, WM_CANCELMODE, 0, 0);
            pActive->SendMessage(WM_CANCELMODE);
        }
        CVzGridCell* pDropDown = CVzGridCell::stat_GetDropDownCell();
        // The open drop-down cell is shared by all grids; comparing data providers makes sure that
        // only a menu belonging to this view is closed.
        if (pDropDown && pDropDown->GetDataProvider() == pActive->GetDataProvider())
            CVzPopupMenuWnd::stat_CloseOpenMenus();
    }
    // Read before the rebuild, since the rows that carry the focus do not survive it. The item is
    // only looked up again afterwards; if the new rows do not hold it, the focus is left alone.
    CVzPropertyItem* pFocused = m_pStore && pActive ? pActive->GetFocusedItem() : nullptr;
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i)
        arrWindows[i]->RebuildRows();
    if (pFocused && pActive) {
        if (CVzTreeGridCellNode* pNode = pActive->FindNodeOfItem(pFocused))
            pActive->FocusNode(pNode, true);
    }
}

// Copies the item's value or default cell into its row in every view. The result says whether a
// row on display was invalidated, not whether a cell was copied: a hidden view takes the new cell
// but gives no repaint. False also comes back for a null item or a missing source cell.
bool CVzPropertyGridCtrl::RefreshItemCells(CVzPropertyItem* pItem, bool bUseValueCell, bool bUpdateNow)
{
    EnsureChildWindows();
    if (!pItem)
        return false;
    CVzGridCell* pSource = bUseValueCell ? pItem->GetValueCell() : pItem->GetDefaultCell();
    if (!pSource)
        return false;
    bool bInvalidated = false;
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
        CVzPropertyGridWnd* pGridWnd = arrWindows[i];
        CVzTreeGridCellNode* pNode = pGridWnd->FindNodeOfItem(pItem);
        CVzGridCell* pCell = pNode ? pGridWnd->GetRowCell(pNode, CVzPropertyGridWnd::kValueColumn) : nullptr;
        if (!pCell)
            continue;
        pCell->Assign(*pSource);
        if ((pGridWnd->GetStyle() & WS_VISIBLE) && pGridWnd->IsNodeDisplayed(pNode)) {
            pGridWnd->InvalidateRow(pNode);
            bInvalidated = true;
        }
    }
    if (bUpdateNow && bInvalidated) {
        if (CVzPropertyGridWnd* pActive = GetActiveGridWnd())
            pActive->UpdateWindow();
    }
    return bInvalidated;
}

void CVzPropertyGridCtrl::RefreshMixedCompoundRows(CVzPropertyItem* pItem)
{
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i)
        arrWindows[i]->RefreshMixedCompoundRows(pItem);
}

void CVzPropertyGridCtrl::RefreshCompoundRows(CVzPropertyItem* pItem)
{
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i)
        arrWindows[i]->RefreshCompoundRows(pItem);
}

// ---- Commands ----

BOOL CVzPropertyGridCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if ((nCode == CN_COMMAND || nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) && GetSafeHwnd()) {
        // Command ids double as child window ids: the id of a bar or view shows, hides or selects
        // that very child. Ids that match no child, or a child that is not handled, go on to the
        // normal routing.
        if (HWND hChild = ::GetDlgItem(m_hWnd, static_cast<int>(nID))) {
            CWnd* pChild = CWnd::FromHandlePermanent(hChild);
            // Only an update request carries a CCmdUI in pExtra, so for a real command the pointer
            // must not be cast.
            CCmdUI* pCmdUI = nCode == CN_COMMAND ? nullptr : static_cast<CCmdUI*>(pExtra);
            if (pChild && OnChildCommand(pChild, nID, nCode, pCmdUI))
                return TRUE;
        }
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CVzPropertyGridCtrl::OnChildCommand(CWnd* pChild, UINT, int nCode, CCmdUI* pCmdUI)
{
    const bool bUpdate = nCode != CN_COMMAND;
    if (pChild->IsKindOf(RUNTIME_CLASS(CControlBar))) {
        auto* pBar = static_cast<CControlBar*>(pChild);
        const bool bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
        if (bUpdate) {
            if (pCmdUI) {
                pCmdUI->Enable(TRUE);
                pCmdUI->SetCheck(bVisible ? 1 : 0);
            }
        } else {
            pBar->DelayShow(!bVisible);
            // DelayShow only notes the wish; the bar takes it up during the layout, so without
            // this call it would not change yet.
            RecalcLayout();
        }
        return true;
    }
    if (!pChild->IsKindOf(RUNTIME_CLASS(CVzPropertyGridWnd)))
        return false;
    auto* pGridWnd = static_cast<CVzPropertyGridWnd*>(pChild);
    const bool bVisible = (pGridWnd->GetStyle() & WS_VISIBLE) != 0;
    if (bUpdate) {
        if (pCmdUI) {
            pCmdUI->Enable(TRUE);
            pCmdUI->SetRadio(bVisible);
        }
        return true;
    }
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    // Choosing the view already shown, or having just one, changes nothing. The command still
    // counts as handled, so it is not routed further.
    if (bVisible || arrWindows.GetSize() < 2)
        return true;
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
        // The old view is hidden before the new one is shown, so that the layout below finds a
        // single visible view and gives the free area to it.
        if (arrWindows[i] != pGridWnd && (arrWindows[i]->GetStyle() & WS_VISIBLE))
            arrWindows[i]->ShowWindow(SW_HIDE);
    }
    pGridWnd->ShowWindow(SW_SHOW);
    RecalcLayout();
    pGridWnd->SetFocus();
    RedrawTipBar();
    // The view buttons show the new view at once, not only at the next idle time.
    CVzControlBar::stat_UpdateChildBarsCmdUI(this, true);
    return true;
}

// ---- Context menu ----

void CVzPropertyGridCtrl::ShowItemContextMenu(CWnd* pWnd, int xScreen, int yScreen, const CPoint* pptClient,
                                              CVzPropertyItem* pItem, CVzPropertyGridWnd* pGridWnd)
{
    if (!pItem || !GetSafeHwnd())
        return;
    // The look flag of the grid window decides whether the parents' flags count as well; without a
    // grid window only the item's own flag is asked.
    const bool bWithParents = pGridWnd && (pGridWnd->m_nLookFlags & CVzPropertyGridWnd::kLookCheckRelatives);
    if (!pItem->GetFlagBit1WithParents(bWithParents))
        return;
    CVzPopupMenuWnd* pMenu =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), LPARAM(this), 0);
    if (!pMenu)
        return;
    if (!pMenu->CreateRootMenu(m_hWnd)) {
        // Until it is tracked the menu belongs to this method, so the exits between here and
        // TrackPopupMenuEx delete it.
        delete pMenu;
        return;
    }
    // Reset goes to the grid window exactly when it applies: a modified value of a row.
    HWND hWndTarget = m_hWnd;
    if (pptClient && pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue)) && pGridWnd &&
        pGridWnd->GetSafeHwnd() && pItem->IsModified())
        hWndTarget = pGridWnd->m_hWnd;
    if (m_nOptionBits2 & kOpt2ResetInMenu) {
        CString strText = kDefaultResetText;
        if (CVzCmdItem* pCmd = g_CmdManager->CmdGetPtr(m_strProfileName, kResetCommandId))
            strText = pCmd->m_sMenuText;
        // The entry is inserted even when it does not apply, then disabled: the target still being
        // the control's own window is the sign that there is nothing to reset.
        if (pMenu->ItemInsert(kResetCommandId, -1, strText, static_cast<const CVzCmdIcon*>(nullptr),
                              hWndTarget))
            pMenu->ItemEnable(pMenu->ItemGetCount() - 1, hWndTarget != m_hWnd);
    }
    // The last word before the menu opens: the hook may add or remove entries or refuse the menu,
    // and an empty menu is not shown either.
    if (!OnPrepareItemContextMenu(pMenu, pWnd, xScreen, yScreen, pptClient, pItem, pGridWnd) ||
        pMenu->ItemGetCount() == 0) {
        delete pMenu;
        return;
    }
    pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_OWNERDRAW, xScreen, yScreen);
}

void CVzPropertyGridCtrl::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // Default is not called, so the message does not climb to the parent window.
    ShowItemContextMenu(pWnd, point.x, point.y, nullptr, nullptr, nullptr);
}

// ---- Reset and check state ----

void CVzPropertyGridCtrl::ResetItem(CVzPropertyGridWnd*, CVzPropertyItem* pItem)
{
    if (!pItem)
        return;
    // Must come before the refreshing below, which reads the item's cells and texts. The result is
    // ignored, so the rows are brought up to date even if nothing was modified.
    pItem->ResetToDefault();
    if (pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound))) {
        static_cast<CVzPropertyValueCompound*>(pItem)->RefreshInAllGrids(this, true, true);
    } else if (pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound))) {
        static_cast<CVzPropertyValueMixedCompound*>(pItem)->RefreshInAllGrids(this, true, true);
        RefreshMixedCompoundRows(pItem);
    }
    CVzGridCell* pDefault = pItem->GetDefaultCell();
    const bool bMixed = pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixed));
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
        CVzPropertyGridWnd* pGridWnd = arrWindows[i];
        CVzTreeGridCellNode* pNode = pGridWnd->FindNodeOfItem(pItem);
        CVzGridCell* pCell = pNode ? pGridWnd->GetRowCell(pNode, CVzPropertyGridWnd::kValueColumn) : nullptr;
        if (pCell && pDefault) {
            pCell->Assign(*pDefault);
            // The row shows the default again, so the mark for an edited cell goes. Text hiding is
            // set anew because members of a mixed value can have different defaults and still
            // disagree after the reset.
            pCell->ModifyStyleEx(CVzPropertyItem::kCellEdited, 0);
            CVzPropertyItem::stat_SetCellTextHidden(pCell, bMixed && pItem->AreChildValuesMixed());
        }
        // Two calls, as a mixed compound is not derived from the plain compound class and each
        // call climbs through one kind only.
        RefreshEnclosingRows(pGridWnd, pItem, false);
        RefreshEnclosingRows(pGridWnd, pItem, true);
        if (pGridWnd->GetStyle() & WS_VISIBLE)
            pGridWnd->Invalidate();
    }
}

// Climbs from the item's parent and rewrites each enclosing row's text, since it is composed of or
// compared from the values below. The climb ends at the first ancestor of another class. An
// ancestor without a row in this view is skipped, but those above it are still visited.
void CVzPropertyGridCtrl::RefreshEnclosingRows(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem,
                                               bool bMixed)
{
    CRuntimeClass* pClass =
        bMixed ? RUNTIME_CLASS(CVzPropertyValueMixedCompound) : RUNTIME_CLASS(CVzPropertyValueCompound);
    for (CVzPropertyItem* pAncestor = pItem->GetParent(); pAncestor && pAncestor->IsKindOf(pClass);
         pAncestor = pAncestor->GetParent()) {
        CVzTreeGridCellNode* pNode = pGridWnd->FindNodeOfItem(pAncestor);
        CVzGridCell* pRowCell =
            pNode ? pGridWnd->GetRowCell(pNode, CVzPropertyGridWnd::kValueColumn) : nullptr;
        if (!pRowCell)
            continue;
        const CString strText = pAncestor->GetValueText();
        pRowCell->SetText(strText, false);
        // A mixed compound's value cell is a member's: that member's text is composed of its own parts
        // (their reset brought it up to date), never the common text, which is empty while they differ.
        if (CVzGridCell* pOwnCell = bMixed ? nullptr : pAncestor->GetValueCell())
            pOwnCell->SetText(strText, false);
        pRowCell->ModifyStyleEx(CVzPropertyItem::kCellEdited, 0);
        if (bMixed)
            CVzPropertyItem::stat_SetCellTextHidden(pRowCell, pAncestor->AreChildValuesMixed());
    }
}

// Sets or clears the flag on the item and, if asked, brings the ancestors in line. Checking turns
// every ancestor on. Clearing keeps a parent on while one of its children is still on: with A on
// and B just cleared the parent stays on, and once A is cleared too it goes off. Working upwards
// matters, because each parent reads children that were settled in the step before.
void CVzPropertyGridCtrl::SetItemFlagBit1(CVzPropertyItem* pItem, bool bChecked, bool bWithRelatives)
{
    if (!pItem)
        return;
    pItem->SetFlagBit1Deep(bWithRelatives, bChecked);
    if (bWithRelatives) {
        for (CVzPropertyItem* pParent = pItem->GetParent(); pParent; pParent = pParent->GetParent()) {
            bool bParentChecked = bChecked;
            if (!bChecked) {
                for (int i = 0; i < pParent->GetChildCount() && !bParentChecked; ++i) {
                    CVzPropertyItem* pChild = pParent->GetChildAt(i);
                    bParentChecked = pChild && pChild->GetFlagBit1WithParents(false);
                }
            }
            pParent->SetFlagBit1Deep(false, bParentChecked);
        }
    }
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
        // Check boxes are refreshed in hidden views as well; only the repaint is left to the
        // visible one.
        arrWindows[i]->RefreshCheckBoxes(m_pStore, true);
        if (arrWindows[i]->GetStyle() & WS_VISIBLE)
            arrWindows[i]->Invalidate();
    }
}

// ---- Messages ----

namespace {

// Gives null for no window, for a window without a permanent object and for another class, so the
// caller can test and use the result in one step.
CVzControlBar* AsControlBar(HWND hWnd)
{
    CWnd* pWnd = hWnd ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CVzControlBar)) ? static_cast<CVzControlBar*>(pWnd) : nullptr;
}

} // namespace

BOOL CVzPropertyGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    // Both style bits must be set: a control that is hidden or no child window does not offer its
    // keys to a parent bar.
    if (bKey && (GetStyle() & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE)) {
        // A control docked in a bar, or in the slider of an auto-hidden one, lets that window see its keys
        // first (the bar's accelerators).
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        if (pParent &&
            (pParent->IsKindOf(RUNTIME_CLASS(CVzControlBar)) ||
             pParent->IsKindOf(RUNTIME_CLASS(CVzDynAutoHideSlider))) &&
            pParent->PreTranslateMessage(pMsg))
            return TRUE;
    }
    // A bar or the base class may lead the same message back here. The nested call then gives up
    // at once, and the outer one carries on with the search.
    if (m_nStateBits & kStatePreTranslateGuard)
        return FALSE;
    m_nStateBits |= kStatePreTranslateGuard;
    BOOL bTaken = FALSE;
    if (IsWindowVisible()) {
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild && !bTaken;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (CVzControlBar* pBar = AsControlBar(hChild))
                bTaken = pBar->PreTranslateMessage(pMsg);
    }
    // The bars come first and the loop stops at the first one that takes the message, so the base
    // class only sees what no bar wanted.
    if (!bTaken)
        bTaken = CWnd::PreTranslateMessage(pMsg);
    m_nStateBits &= ~kStatePreTranslateGuard;
    return bTaken;
}

LRESULT CVzPropertyGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PRINT || message == WM_PRINTCLIENT) {
        if (lParam & PRF_CHILDREN)
            CVzPaintManager::stat_PrintChildWindows(m_hWnd, message, reinterpret_cast<HDC>(wParam),
                                                    static_cast<UINT>(lParam), false);
        // Print requests are answered here without the default handling; the children are drawn
        // only if the caller asked for them with PRF_CHILDREN.
        return 1;
    }
    if (message == WM_DESTROY) {
        // Stops the button updates below while the children are being torn down; PostNcDestroy
        // switches them on again.
        m_nStateBits &= ~kOptIdleCmdUi;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool bIdle = false;
    if (m_nStateBits & kOptIdleCmdUi) {
        MSG msg = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
        CWinThread* pThread = AfxGetThread();
        // Asked before the message is handled, and remembered. Messages such as WM_PAINT do not
        // count as idle, so painting does not set off another round of updates.
        bIdle = pThread && pThread->IsIdleMessage(&msg);
    }
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    // Handling the message may have destroyed the window, hence the test. The guard bit keeps
    // messages that the update itself causes from starting a nested update.
    if (bIdle && ::IsWindow(m_hWnd) && !(m_nStateBits & kStateCmdUiGuard)) {
        m_nStateBits |= kStateCmdUiGuard;
        CVzControlBar::stat_UpdateChildBarsCmdUI(this, true);
        m_nStateBits &= ~kStateCmdUiGuard;
    }
    return lResult;
}

void CVzPropertyGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    GridWindows arrWindows;
    GetGridWindows(arrWindows);
    // The control passes the focus on to the visible view, where the rows are; without a visible
    // view it keeps the focus itself.
    if (!arrWindows.IsEmpty() && (arrWindows[0]->GetStyle() & WS_VISIBLE))
        arrWindows[0]->SetFocus();
}
