// CVzMenuControlBar, in sections: statics and construction; creation (taking over the frame's menu)
// and destruction; building the buttons; delayed work; MDI children and hooks; overrides of the tool
// bar. The hook tables are in VzMenuControlBarHook.cpp, the keyboard in VzMenuControlBarKeyboard.cpp,
// the system menus in VzMenuControlBarSystemMenu.cpp and the MDI buttons in
// VzMenuControlBarMdiButtons.cpp.
#include "toolkit/bars/commandbars/VzMenuControlBar.h"

#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

// Shows a menu as a row of tool-bar buttons and keeps them in step with the frame and its MDI
// windows. OnCreate takes the frame's menu over and hooks the windows it has to watch; without a
// docking frame the bar runs in fixed mode and hooks its parent instead. RebuildMenuBar makes the
// buttons, either from the accelerator table's command tree or from the current menu, with the
// texts held by commands in the window's profile. Requests made at awkward moments set a pending
// flag and post a timer message, which OnTimer turns into a rebuild or a hook update.
IMPLEMENT_DYNCREATE(CVzMenuControlBar, CVzToolControlBar)

// ---- Statics and construction ----

const UINT CVzMenuControlBar::g_nMsgPrepareSystemMenu =
    ::RegisterWindowMessage(_T("CVzMenuControlBar::g_nMsgPrepareSystemMenu"));
bool CVzMenuControlBar::g_bAltUsed = false;
bool CVzMenuControlBar::g_bContextHelpAccel = false;

namespace {
// Menu item texts are read into a buffer of this many characters.
constexpr int kMenuTextChars = 1024;
// Class names are read into a buffer of this many characters when looking for the MDI client.
constexpr int kClassNameChars = 512;
// Re-framing a window: no size, move, z-order or activation change, frame changed, owner z-order
// kept.
constexpr UINT kReframeFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

// A menu-item title as the window-menu name is compared: trimmed, without any "&".
CString NormalizedPopupName(LPCTSTR lpszText)
{
    CString strName = lpszText ? lpszText : _T("");
    do {
        strName.Trim();
        strName.Remove(_T('&'));
    } while (strName.Find(_T('&')) >= 0);
    return strName;
}
} // namespace

CVzMenuControlBar::CVzMenuControlBar() : CVzHookSink(true) {}

// The buttons go first, because those built from a menu were given its sub-menu handles. Detach
// empties each menu object before DestroyMenu, so that the object's own destructor does not
// destroy the handle a second time.
CVzMenuControlBar::~CVzMenuControlBar()
{
    RemoveAllButtons();
    if (m_menuMdi.m_hMenu)
        ::DestroyMenu(m_menuMdi.Detach());
    if (m_menuFrame.m_hMenu)
        ::DestroyMenu(m_menuFrame.Detach());
}

BEGIN_MESSAGE_MAP(CVzMenuControlBar, CVzToolControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_REGISTERED_MESSAGE(g_nMsgTrackButtonMenu, OnTrackButtonMenu)
END_MESSAGE_MAP()

// ---- Creation and destruction ----

bool CVzMenuControlBar::HookWindow(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return false;
    // A window already hooked counts as success, so callers may ask again without hooking it
    // twice.
    return IsHookedToWindow(hWnd) || SetupHookWndSink(hWnd);
}

// Returns -1 only when the base creation fails. A bar that finds no menu or cannot hook its
// windows is still created and answers 0.
int CVzMenuControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CFrameWnd* pFrame = GetDockingFrame();
    if (!pFrame) {
        // No docking frame means fixed mode: the parent window plays the frame's part. The handle
        // is remembered so that PreSubclassWindow and this method do not both hook it.
        m_nBarOptions |= kOptFixedMode;
        if (!m_hWndHooked && IsHostHookWanted()) {
            m_hWndHooked = ::GetParent(m_hWnd);
            HookWindow(m_hWndHooked);
        }
        return 0;
    }
    if (!IsHostHookWanted())
        return 0;
    // A child window has no menu, and GetMenu's result is undefined for one, so only a frame
    // without WS_CHILD is asked.
    if (!(pFrame->GetStyle() & WS_CHILD)) {
        if (HMENU hMenu = ::GetMenu(pFrame->m_hWnd)) {
            // From here the bar owns the handle: SetMenu(nullptr) takes the menu off the frame
            // without destroying it, and the destructor or LoadMenuBar destroys it later.
            m_menuFrame.Attach(hMenu);
            RebuildMenuBar(false);
            ::SetMenu(pFrame->m_hWnd, nullptr);
        }
    }
    CWnd* pTopLevel = stat_GetNonChildAncestor(pFrame);
    bool bHooked = pTopLevel && HookWindow(pTopLevel->m_hWnd);
    // A frame nested in another window needs both windows hooked. HookWindow stands before the &&
    // so that the frame is hooked even when the top-level window could not be.
    if (pTopLevel && pTopLevel->m_hWnd != pFrame->m_hWnd)
        bHooked = HookWindow(pFrame->m_hWnd) && bHooked;
    if (!bHooked)
        return 0;
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) || IsMdiFrame()) {
        m_nOptionsA |= kOptMdiFrame;
        // The client window may not exist yet. The timer then repeats the search until OnTimer
        // finds it and hooks it.
        if (HWND hWndClient = GetMdiClientHandle())
            HookMdiClient(hWndClient);
        else
            SetTimer(kTimerFindMdiClient, kFindMdiClientPeriodMs, nullptr);
    }
    return 0;
}

void CVzMenuControlBar::OnDestroy()
{
    // The MDI button's command is removed while the window still exists, because the profile name
    // is looked up from its handle.
    if (m_nMdiButtonCmdId != 0) {
        if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd))
            g_CmdManager->CmdRemove(lpszProfile, m_nMdiButtonCmdId);
        m_nMdiButtonCmdId = 0;
    }
    RemoveAllWndHooks();
    m_hWndHooked = nullptr;
    CControlBar::OnDestroy();
}

// Also runs when the bar is attached to an existing control, where WM_CREATE never arrives.
// OnCreate's hooking is therefore repeated here for a bar already in fixed mode, and skipped once
// a window is remembered.
void CVzMenuControlBar::PreSubclassWindow()
{
    CVzToolControlBar::PreSubclassWindow();
    m_nOptionsB &= ~kStateAltNumpad;
    if (IsInFixedMode() && !m_hWndHooked && IsHostHookWanted()) {
        m_hWndHooked = ::GetParent(m_hWnd);
        HookWindow(m_hWndHooked);
    }
}

BOOL CVzMenuControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (IsInFixedMode() && TranslateMenuMessage(pMsg))
        return TRUE;
    return CVzToolControlBar::PreTranslateMessage(pMsg);
}

HWND CVzMenuControlBar::GetFrameWindowHandle() const
{
    const CFrameWnd* pFrame = IsInFixedMode() ? nullptr : GetDockingFrame();
    return pFrame ? pFrame->m_hWnd : nullptr;
}

// Accepts the windows OnCreate hooks: the parent in fixed mode, otherwise the docking frame or its
// top-level ancestor.
bool CVzMenuControlBar::IsFrameWindowOf(HWND hWnd) const
{
    if (IsInFixedMode())
        return hWnd == m_hWndHooked;
    HWND hWndFrame = GetFrameWindowHandle();
    if (!hWndFrame)
        return false;
    if (hWnd == hWndFrame)
        return true;
    CWnd* pTopLevel = stat_GetNonChildAncestor(CWnd::FromHandle(hWndFrame));
    return pTopLevel && pTopLevel->m_hWnd == hWnd;
}

// ---- Building the buttons ----

HMENU CVzMenuControlBar::GetCurrentMenu() const
{
    // The MDI menu, when there is one, takes precedence over the frame's. The caller gets a handle
    // the bar still owns and must not destroy it.
    if (m_menuMdi.m_hMenu)
        return m_menuMdi.m_hMenu;
    return m_menuFrame.m_hMenu;
}

void CVzMenuControlBar::SetMdiWindowPopupName(LPCTSTR lpszName)
{
    // Stored in normalized form, since RebuildMenuBar normalizes each item title the same way: a
    // title "&Window" matches the name "Window". The comparison is case-sensitive.
    m_strMdiWindowPopupName = NormalizedPopupName(lpszName);
}

// Answers 1 on success and 0 on the first failure; buttons inserted before a failure stay. The MDI
// updates and the layout below run in either case.
int CVzMenuControlBar::RebuildMenuBar(bool bRecalcFrame)
{
    SetButtons(nullptr, 0);
    LPCTSTR lpszProfile = m_hWnd ? g_CmdManager->ProfileNameFromWnd(m_hWnd) : nullptr;
    // Commands made by an earlier build carry kPopupCmdState. Removing them by that mask keeps
    // repeated rebuilds from piling up commands in the profile.
    if (lpszProfile)
        g_CmdManager->CmdRemoveByMask(lpszProfile, kPopupCmdState);
    int nResult = 1;
    // Must come before the tree is fetched, so that a table switched at the site takes effect in
    // this build.
    SyncAccelTableFromSite();
    CVzCustomizeCmdTreeNode* pTree = m_pAccelTable ? m_pAccelTable->GetTree(false) : nullptr;
    // A command tree outranks the menu: with a tree hMenu stays null and the loop below is
    // skipped.
    HMENU hMenu = pTree ? nullptr : GetCurrentMenu();
    if (pTree)
        nResult = SetButtonsFromNode(pTree) ? 1 : 0;
    if (hMenu && lpszProfile) {
        // GetMenuItemCount answers -1 on failure; the loop then runs no pass and the bar stays
        // without menu buttons.
        const int nCount = ::GetMenuItemCount(hMenu);
        for (int nItem = 0; nItem < nCount && nResult; ++nItem) {
            TCHAR szText[kMenuTextChars + 1] = {};
            // Set up afresh for each item, because GetMenuItemInfo overwrites cch with the length
            // of the text it read.
            MENUITEMINFO info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
            info.dwTypeData = szText;
            info.cch = kMenuTextChars;
            if (!::GetMenuItemInfo(hMenu, UINT(nItem), TRUE, &info)) {
                nResult = 0;
                break;
            }
            // Each item yields exactly one button, separators included, so the item index is also
            // the button index. Right to left, every button goes in at 0 and pushes the others
            // along: items A, B, C end up as C, B, A.
            const int nPos = IsRightToLeftOrder() ? 0 : nItem;
            if (!info.hSubMenu && info.wID == 0) {
                nResult = InsertButton(nPos, 0, false) ? 1 : 0;
                continue;
            }
            bool bWindowMenu = false;
            CVzCmdItem* pItem = info.hSubMenu ? nullptr : g_CmdManager->CmdGetPtr(lpszProfile, info.wID);
            if (!pItem) {
                // A pop-up item gets a command of its own. So does a command the profile does not hold:
                // a new one with option 0x01, else its own id, registered here so that the button has
                // the texts below and delivers the item's command.
                const bool bOwnId = !info.hSubMenu && !(m_nOptionsA & kOptAllocUnknownCmds);
                // Id 0 asks the profile for a fresh id. An unknown plain item with id 500 is
                // allocated as 500 when the option is off, and under a fresh id when it is on.
                pItem = g_CmdManager->CmdAllocPtr(lpszProfile, bOwnId ? info.wID : 0);
                if (!pItem) {
                    nResult = 0;
                    break;
                }
                pItem->m_dwStateFlags |= kPopupCmdState;
                pItem->SetBasic(true);
                if (!info.hSubMenu)
                    pItem->SetEnabled(true);
            }
            if (info.hSubMenu && IsMdiFrame() && !m_strMdiWindowPopupName.IsEmpty())
                bWindowMenu = NormalizedPopupName(szText) == m_strMdiWindowPopupName;
            // Only empty texts are filled in, so a text the profile already holds for the command
            // wins over the menu's title.
            if (pItem->m_sMenuText.IsEmpty())
                pItem->m_sMenuText = szText;
            if (pItem->m_sToolbarText.IsEmpty())
                pItem->m_sToolbarText = szText;
            if (!InsertButton(nPos, pItem->m_nCmdId, false)) {
                nResult = 0;
                break;
            }
            if (info.hSubMenu) {
                // Has to follow InsertButton, since the sub-menu is attached to the button now
                // standing at nPos.
                SetButtonMenu(nPos, info.hSubMenu, false, false, false);
                if (bWindowMenu)
                    SetButtonAppendMdiWindowsMenu(nPos, true);
            }
        }
    }
    if (nResult && !pTree)
        AppendNewContentExpandButton();
    // While an item is active in place the frame shows the merged menu, without the child's buttons.
    if (IsMdiFrame() && !IsOleInPlaceActive() && SyncMdiDocButtons(false))
        bRecalcFrame = true;
    if (IsMdiFrame())
        SyncMdiChildHook();
    // A docked bar has its parent frame laid out at once; a mini frame is also re-framed, because
    // its border has to follow the new size. Without a dock site only a recalculation is
    // requested.
    if (bRecalcFrame && m_pDockSite && m_hWnd) {
        CFrameWnd* pParentFrame = GetParentFrame();
        if (pParentFrame) {
            pParentFrame->RecalcLayout(TRUE);
            if (pParentFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
                pParentFrame->SetWindowPos(nullptr, 0, 0, 0, 0, kReframeFlags);
        }
        Invalidate(TRUE);
        RequestFrameRecalc();
        UpdateWindow();
    } else if (bRecalcFrame && m_hWnd) {
        RequestFrameRecalc();
    }
    return nResult;
}

bool CVzMenuControlBar::LoadMenuBar(UINT nResourceId)
{
    if (m_menuMdi.m_hMenu)
        ::DestroyMenu(m_menuMdi.Detach());
    if (m_menuFrame.m_hMenu)
        ::DestroyMenu(m_menuFrame.Detach());
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return false;
    if (!g_ResourceManager->LoadMenuById(m_menuFrame, nResourceId))
        return false;
    // The profile learns the menu's commands before the buttons are built, because RebuildMenuBar
    // looks each plain item up there.
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd);
    if (!lpszProfile ||
        !g_CmdManager->UpdateFromMenuHandle(lpszProfile, m_menuFrame.m_hMenu, false, true, true))
        return false;
    return RebuildMenuBar(true) != 0;
}

void CVzMenuControlBar::DropFrameWindowMenu()
{
    HWND hWndFrame = GetFrameWindowHandle();
    // An item active in place has merged its menu into the frame's window menu: it stays there.
    if (IsInFixedMode() || !hWndFrame || !::GetMenu(hWndFrame) || IsOleInPlaceActive())
        return;
    ::SetMenu(hWndFrame, nullptr);
    PostDelayedUpdate();
}

// ---- Delayed work ----

void CVzMenuControlBar::PostDelayedMdiSync()
{
    // A pending rebuild makes this request needless, since RebuildMenuBar updates the child hook
    // itself in an MDI frame. Without a window there is nothing to post to.
    if ((m_nOptionsA & (kOptMdiSyncPending | kOptRebuildPending)) || !m_hWnd)
        return;
    m_nOptionsA |= kOptMdiSyncPending;
    // No timer is started: a single WM_TIMER message is posted, and the flag merges further
    // requests into it until it is handled.
    PostMessage(WM_TIMER, kTimerMdiSync);
}

void CVzMenuControlBar::PostDelayedUpdate()
{
    if ((m_nOptionsA & kOptRebuildPending) || !m_hWnd)
        return;
    // The rebuild takes over a waiting MDI sync. If both messages are queued, the sync message
    // finds its flag cleared and does nothing, and the second one rebuilds.
    m_nOptionsA = BYTE((m_nOptionsA & ~kOptMdiSyncPending) | kOptRebuildPending);
    PostMessage(WM_TIMER, kTimerRebuild);
}

void CVzMenuControlBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kTimerMdiSync:
        KillTimer(nIDEvent);
        if (m_nOptionsA & kOptMdiSyncPending) {
            // Cleared before the work, so that a request raised during it can post a new message
            // instead of being swallowed. The rebuild below keeps the same order.
            m_nOptionsA &= ~kOptMdiSyncPending;
            SyncMdiChildHook();
        }
        return;
    case kTimerRebuild:
        KillTimer(nIDEvent);
        if (m_nOptionsA & kOptRebuildPending) {
            m_nOptionsA &= ~kOptRebuildPending;
            RebuildMenuBar(true);
        }
        return;
    case kTimerFindMdiClient:
        // Kept running until the client exists: a frame may create it after its bars.
        if (HWND hWndClient = GetMdiClientHandle()) {
            KillTimer(nIDEvent);
            HookMdiClient(hWndClient);
        }
        return;
    case kTimerDropFrameMenu:
        KillTimer(nIDEvent);
        DropFrameWindowMenu();
        return;
    default:
        CVzToolControlBar::OnTimer(nIDEvent);
    }
}

// ---- MDI children and hooks ----

HWND CVzMenuControlBar::GetMdiClientHandle() const
{
    if (IsInFixedMode())
        return nullptr;
    CFrameWnd* pFrame = GetDockingFrame();
    if (!pFrame)
        return nullptr;
    // The framework's MDI frame knows its client; the member is null until the client has been
    // created.
    if (const auto* pMdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame))
        return pMdiFrame->m_hWndMDIClient;
    // Other frames have their direct children searched by class name. The lower-cased substring
    // test also accepts derived names, such as "MyMDIClient".
    for (HWND hWnd = ::GetWindow(pFrame->m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        TCHAR szClass[kClassNameChars + 1] = {};
        if (!::GetClassName(hWnd, szClass, kClassNameChars))
            continue;
        CString strClass(szClass);
        strClass.MakeLower();
        if (strClass.Find(_T("mdiclient")) >= 0)
            return hWnd;
    }
    return nullptr;
}

bool CVzMenuControlBar::HookMdiClient(HWND hWndMdiClient)
{
    // The order matters: the client is hooked first, so that the frame change forced next, which
    // moves and resizes nothing, already passes through the hook.
    if (!HookWindow(hWndMdiClient))
        return false;
    ::SetWindowPos(hWndMdiClient, nullptr, 0, 0, 0, 0, kReframeFlags | SWP_NOCOPYBITS);
    SyncMdiChildHook();
    return true;
}

HWND CVzMenuControlBar::GetActiveMdiChild(bool* pbMaximized) const
{
    // Set first, so that every early return leaves the caller a defined value.
    if (pbMaximized)
        *pbMaximized = false;
    if (!IsMdiFrame())
        return nullptr;
    HWND hWndClient = GetMdiClientHandle();
    if (!hWndClient)
        return nullptr;
    BOOL bMaximized = FALSE;
    HWND hWndChild = HWND(::SendMessage(hWndClient, WM_MDIGETACTIVE, 0, LPARAM(&bMaximized)));
    if (!hWndChild || !::IsWindow(hWndChild))
        return nullptr;
    const bool bMdiFrame = GetDockingFrame() && GetDockingFrame()->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
    // Visibility decides for frames not derived from CMDIFrameWnd: a hidden child does not count
    // as active there.
    const bool bVisible = (::GetWindowLong(hWndChild, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!bMdiFrame && !bVisible)
        return nullptr;
    // A child still being created hidden is active only for the MDI client.
    const auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWndChild));
    if (bMdiFrame && pChild && pChild->m_bPseudoInactive && !bVisible)
        return nullptr;
    if (pbMaximized)
        *pbMaximized = bMaximized || (::GetWindowLong(hWndChild, GWL_STYLE) & WS_MAXIMIZE);
    return hWndChild;
}

bool CVzMenuControlBar::SyncMdiChildHook()
{
    // In fixed mode m_hWndHooked is the parent window, not an MDI child, and must keep its hook.
    // While a bar is being dragged the hook stays as it is.
    if (IsInFixedMode() || stat_IsAnyBarDragging())
        return true;
    HWND hWndChild = GetActiveMdiChild(nullptr);
    if (hWndChild == m_hWndHooked)
        return true;
    // The old child is released only if it still exists and is still hooked; it may have been
    // destroyed since the last call.
    if (m_hWndHooked && ::IsWindow(m_hWndHooked) && IsHookedToWindow(m_hWndHooked))
        SetupHookWndSink(m_hWndHooked, true);
    m_hWndHooked = hWndChild;
    if (hWndChild)
        HookWindow(hWndChild);
    RequestFrameRecalc();
    return true;
}

bool CVzMenuControlBar::stat_IsAnyBarDragging()
{
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i) {
        const CVzControlBar* pBar = stat_GetBarAt(i);
        if (pBar && (pBar->m_nTrackingModes & kTrackDragging))
            return true;
    }
    return false;
}

// ---- Overrides of the tool bar ----

void CVzMenuControlBar::SetKeyboardModeFlag(bool bOn)
{
    m_nStateFlags =
        bOn ? BYTE(m_nStateFlags | kStateKeyboardMode) : BYTE(m_nStateFlags & ~kStateKeyboardMode);
}

void CVzMenuControlBar::RequestFrameRecalc()
{
    CVzToolControlBar::RequestFrameRecalc();
    CFrameWnd* pDockSite = m_pDockSite;
    // Only a floating bar goes on to lay out its dock site. The m_bInRecalcLayout test prevents a
    // nested layout when the request comes from within one.
    if (!pDockSite || !IsFloating() || pDockSite->m_bInRecalcLayout || !pDockSite->IsWindowVisible())
        return;
    CWnd* pTopLevel = stat_GetNonChildAncestor(pDockSite);
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (pTopLevel && ::GetWindowPlacement(pTopLevel->m_hWnd, &placement) &&
        placement.showCmd == SW_SHOWMINIMIZED)
        return;
    pDockSite->RecalcLayout(TRUE);
}

CVzBarContentExpandButton* CVzMenuControlBar::OnCreateContentExpandButton()
{
    return (m_nOptionsA & kOptNoContentExpand) ? nullptr : CVzToolControlBar::OnCreateContentExpandButton();
}

// Never true in fixed mode or while floating in a dock bar. A docked bar in customize mode takes
// the full row; otherwise it depends on the option that also suppresses the content-expand button.
bool CVzMenuControlBar::IsFullRowLayout() const
{
    if (IsInFixedMode())
        return false;
    if (m_pDockBar) {
        if (IsFloating())
            return false;
        if (IsCustomizeMode())
            return true;
    }
    return (m_nOptionsA & kOptNoContentExpand) != 0;
}

bool CVzMenuControlBar::IsRightToLeftOrder() const
{
    return g_ResourceManager->IsRightToLeftLanguage() != 0;
}

CSize CVzMenuControlBar::GetDefaultButtonSize() const
{
    // Width and height change places when the bar is not docked horizontally.
    return IsDockedHorizontally() ? CSize(kMenuButtonWidth, kMenuButtonHeight)
                                  : CSize(kMenuButtonHeight, kMenuButtonWidth);
}

int CVzMenuControlBar::FirstNavigableButton() const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_arrButtons[i]->IsNavigable())
            return i;
    return -1;
}

void CVzMenuControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on the button whose menu is open closes that menu through the menu site; passed on it
    // would open the menu again.
    if (!IsKeyboardMode() && m_nPressedIndex >= 0 && HitTestButton(point) == m_nPressedIndex)
        return;
    CVzToolControlBar::OnLButtonDown(nFlags, point);
}

void CVzMenuControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsKeyboardMode()) {
        CVzToolControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    // Keyboard mode is left before the tool bar sees the release, so that the click is handled as
    // in normal mode.
    SetKeyboardModeFlag(false);
    HideKeyTips();
    UpdateKeyboardSelection(false);
    CVzToolControlBar::OnLButtonUp(nFlags, point);
    Invalidate(TRUE);
}

void CVzMenuControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsKeyboardMode()) {
        CVzToolControlBar::OnMouseMove(nFlags, point);
        return;
    }
    // In keyboard mode the mouse moves the keyboard selection.
    const int nIndex = HitTestButton(point);
    // A point off the buttons keeps the selection, and moving within the selected button does not
    // track its menu again.
    if (nIndex >= 0 && nIndex != m_nKeyboardSelection)
        TrackButtonMenu(nIndex, false, false, false);
}

// ---- Customization ----

const ACCEL* CVzMenuControlBar::GetContextHelpAccel() const
{
    // Static, so that the pointer handed out stays valid after the call.
    static const ACCEL kContextHelp = {FVIRTKEY, VK_F1, ID_HELP};
    return g_bContextHelpAccel ? &kContextHelp : nullptr;
}

void CVzMenuControlBar::SetAccelTable(CustomizeAccelTable* pTable)
{
    // Buttons already built are left alone; the new table's tree shows at the next RebuildMenuBar.
    m_pAccelTable = pTable;
}

void CVzMenuControlBar::SyncAccelTableFromSite()
{
    CVzCustomizeSite* pSite = GetBarCustomizeSite();
    // Without a site, a table given through SetAccelTable stays in force. A site with no active
    // table clears it, and the next build falls back to the menu.
    if (!pSite)
        return;
    CustomizeAccelTable* pTable = pSite->GetActiveAccelTable();
    if (pTable != m_pAccelTable)
        SetAccelTable(pTable);
}
