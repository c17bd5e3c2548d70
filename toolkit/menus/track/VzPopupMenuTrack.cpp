// Opening a menu: TrackPopupMenuEx (closing what is open, the site, the modal wait) and the preparation
// and showing of one level (TrackPopupMenuInternal), with the static helpers the toolkit asks whether a
// menu is open.
//
// Sections: tracking, preparing and showing, capture and deactivation, static helpers.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

namespace {

// Coordinates below this mean "at the cursor".
constexpr int kAtCursor = -32000;
// Half the side of the square that serves as exclude area without one.
constexpr int kAnchorHalfSquare = 3;
constexpr DWORD kCustomizeClearedBits = 0x8F0, kCustomizeAddedBits = 0x2001700;
// The track flags a root menu keeps from its former showing.
constexpr DWORD kKeptLayoutBits = CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT | CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT_BACKGROUND;

// Whether the frame of the window (the window itself when it is a frame; a mini frame's owner frame)
// is in context-help mode.
bool IsFrameInHelpMode(HWND hWnd)
{
    // Looks only among windows that already have a permanent MFC object, so a null handle or a
    // window MFC does not wrap ends in false.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return false;
    CFrameWnd* pFrame =
        pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetParentFrame();
    // Climbs past mini frames and decides on the first other frame met; frames above that one are
    // not asked.
    for (; pFrame; pFrame = pFrame->GetParentFrame())
        if (!pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            return pFrame->m_bHelpMode != FALSE;
    return false;
}

// The class comparison ignores case. A null handle gives false before any call is made with it.
bool IsDroppedComboBox(HWND hWnd)
{
    WCHAR szClass[32] = {};
    return hWnd && ::GetClassNameW(hWnd, szClass, 32) && ::lstrcmpiW(szClass, L"ComboBox") == 0 &&
           ::SendMessage(hWnd, CB_GETDROPPEDSTATE, 0, 0);
}

} // namespace

// ---- Tracking ----

bool CVzPopupMenuWnd::TrackPopupMenuEx(DWORD dwTrackFlags, int x, int y, const RECT* prcExclude, LPARAM lCookie,
                                       DrawExcludeAreaProc pfnDraw, UINT* pnResultCmdId, bool bCookieValid)
{
    CVzPopupMenuSite& site = GetSite();
    // A menu that holds the window this one opens from stays open under it (a drop-down of a control
    // inside the menu).
    const auto HoldsCmdTarget = [this](const CVzPopupMenuWnd* pMenu) {
        // A menu without a window, or this menu itself, never counts as the holder.
        return pMenu && pMenu != this && pMenu->GetSafeHwnd() && m_hWndCmdTarget &&
               ::IsChild(pMenu->m_hWnd, m_hWndCmdTarget);
    };
    if (CVzPopupMenuWnd* pOpen = site.GetTopMenu()) {
        if (pOpen != this && !HoldsCmdTarget(pOpen))
            pOpen->m_dwTrackFlags |= TPMX_CLOSING;
        // With a menu already open the new one appears at once, without animation, even when the
        // open one is this menu.
        dwTrackFlags |= TPMX_NO_ANIMATION;
    }
    // An older standalone or bar-owned root menu goes before the new one shows.
    for (CVzPopupMenuWnd* pMenu : VzPopupMenuLiveList::All()) {
        if (pMenu == this || !pMenu->IsRoot() || !pMenu->IsClosedByNewMenus() || !pMenu->GetSafeHwnd() ||
            !(pMenu->m_dwTrackFlags & (TPMX_STANDALONE | TPMX_BAR_OWNED)) || HoldsCmdTarget(pMenu))
            continue;
        // Read before DestroyWindow, because the site may no longer name the menu as its top once
        // the window is gone.
        const bool bWasTop = pMenu == site.GetTopMenu();
        pMenu->m_dwTrackFlags |= TPMX_CLOSING;
        pMenu->DestroyWindow();
        if (bWasTop)
            site.CloseAll();
        CVzMenuBarsLink::NotifyMenuTrackingEnded();
        CVzMenuBarsLink::ReleasePressedButtons();
        // Only the first match is closed. Leaving here also means the loop does not step on
        // through the list after a window has been destroyed.
        break;
    }
    // A resizable menu has a shadow only through the shadow window: a painted one would be computed
    // again over the screen at every step of a resize.
    if ((dwTrackFlags & TPMX_RESIZABLE) && !m_shadowWnd.IsSupported())
        dwTrackFlags |= TPMX_NO_SHADOW;
    bool bTipClosed = site.DestroyTipWnd();
    if (m_pMenuTipWnd && m_pMenuTipWnd->GetSafeHwnd() && m_pMenuTipWnd->IsWindowVisible()) {
        m_pMenuTipWnd->Hide();
        bTipClosed = true;
    }
    CWnd::CancelToolTips();
    // Lets the windows that lay under a tip paint themselves before the menu comes up over them.
    if (bTipClosed)
        CVzPaintManager::stat_PassPaintMessagesAll();
    // Cleared early so that a caller finds 0 after any of the failure returns below.
    if (pnResultCmdId)
        *pnResultCmdId = 0;

    if (IsFrameInHelpMode(m_hWndCmdTarget))
        dwTrackFlags |= TPMX_HELP_MODE;
    // The mode bits build on each other in this order: customize mode replaces its set of bits
    // first, then help mode, whether passed in or found on the frame, adds the showing of all
    // items.
    if (dwTrackFlags & TPMX_CUSTOMIZE_MODE)
        dwTrackFlags = (dwTrackFlags & ~kCustomizeClearedBits) | kCustomizeAddedBits;
    if (dwTrackFlags & TPMX_HELP_MODE)
        dwTrackFlags |= TPMX_SHOW_ALL;

    // The focus may be on the combo box itself or on the edit field inside it, so the parent is
    // tried as well. An open list is folded up before the menu appears.
    HWND hWndFocus = ::GetFocus();
    if (IsDroppedComboBox(hWndFocus))
        ::SendMessage(hWndFocus, CB_SHOWDROPDOWN, FALSE, 0);
    else if (hWndFocus && IsDroppedComboBox(::GetParent(hWndFocus)))
        ::SendMessage(::GetParent(hWndFocus), CB_SHOWDROPDOWN, FALSE, 0);

    if (site.GetTopMenu()) {
        // A site in the middle of closing takes no new menu; the caller gets false and the closing
        // goes on undisturbed.
        if (site.IsClosing())
            return false;
        if (!(dwTrackFlags & TPMX_STANDALONE))
            site.CloseAll();
    }
    // A customize pop-up opens while a command drag holds the capture, and must leave it there.
    HWND hWndCapture = (dwTrackFlags & TPMX_CUSTOMIZE_MODE) ? nullptr : ::GetCapture();
    // The menu that stays open under this one keeps its hold on the mouse.
    if (CVzPopupMenuWnd* pTop = site.GetTopMenu();
        hWndCapture && (dwTrackFlags & TPMX_STANDALONE) && HoldsCmdTarget(pTop) &&
        (hWndCapture == pTop->m_hWnd || ::IsChild(pTop->m_hWnd, hWndCapture)))
        hWndCapture = nullptr;
    if (hWndCapture) {
        // Only a window of this thread is made to give up the mouse. WM_CANCELMODE then lets it
        // end the drag or other mode that the capture served.
        if (::GetWindowThreadProcessId(hWndCapture, nullptr) == ::GetCurrentThreadId()) {
            ::ReleaseCapture();
            ::SendMessage(hWndCapture, WM_CANCELMODE, 0, 0);
        }
    }
    // The messages sent above run other windows' code, so the top menu is looked up again, and the
    // command target is tested below in case it has been destroyed meanwhile.
    if (site.GetTopMenu() && !((dwTrackFlags & TPMX_STANDALONE) && HoldsCmdTarget(site.GetTopMenu())))
        site.CloseAll();
    if (!::IsWindow(m_hWndCmdTarget))
        return false;

    // Standalone and customize menus are not entered as the site's top menu, so the failure path
    // below must not close the site on their behalf.
    const bool bOwnedElsewhere = (dwTrackFlags & (TPMX_STANDALONE | TPMX_CUSTOMIZE_MODE)) != 0;
    if (!bOwnedElsewhere) {
        site.SetTopMenu(this);
        site.SetCmdResultPtr(pnResultCmdId);
    }
    // Stored before the command update, so that handlers called from there see the flags of this
    // showing and not those of the last one.
    m_dwTrackFlags = dwTrackFlags;
    if (!(dwTrackFlags & (TPMX_CUSTOMIZE_MODE | TPMX_HELP_MODE)))
        UpdateItemsCmdUI();
    if (!TrackPopupMenuInternal(dwTrackFlags, x, y, prcExclude, lCookie, pfnDraw, bCookieValid)) {
        // Cleans up only while this menu is still the registered top one; a handler may already
        // have closed it or put another in its place.
        if (!bOwnedElsewhere && site.GetTopMenu() == this)
            site.CloseAll();
        return false;
    }
    // Without the modal flag the call returns with the menu still open, and the program's own
    // message loop drives it from here.
    if (!(dwTrackFlags & TPMX_MODAL))
        return true;

    // The menu may be deleted while messages run: only its handle and a copy of its flags are used here.
    HWND hWndMenu = m_hWnd;
    // The inner loop empties the queue and WaitMessage sleeps until more arrives. The wait ends
    // when the site has no top menu, this menu's window is gone or the program is asked to quit.
    while (site.GetTopMenu()) {
        MSG msg;
        bool bQuit = false;
        // The message is only looked at here and stays queued, so that AfxPumpMessage fetches it
        // and gives it MFC's usual pre-translation.
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!AfxPumpMessage()) {
                // The quit request belongs to the program's own loop, with its exit code.
                AfxPostQuitMessage(int(AfxGetThreadState()->m_msgCur.wParam));
                bQuit = true;
                break;
            }
            if (!::IsWindow(hWndMenu))
                break;
        }
        if (bQuit || !::IsWindow(hWndMenu))
            break;
        ::WaitMessage();
    }
    // The menu object may be gone by now: this is compared as an address only, and the flags come
    // from the local copy. While a menu bar is tracking, the site is left as it is.
    if (!CVzMenuBarsLink::IsMenuTracking() && !(dwTrackFlags & TPMX_STANDALONE) && site.GetTopMenu() == this)
        site.CloseAll();
    return true;
}

// ---- Preparing and showing ----

void CVzPopupMenuWnd::ResetTrackingState()
{
    SetExcludeArea(RECT{}, false);
    // Clears every state bit outside 0xC0. TrackPopupMenuInternal therefore saves the root and
    // expand-button bits before the call and puts them back after it.
    m_nMenuState &= 0xC0;
    m_nScrollOffset = 0;
    m_dwTrackFlags = 0;
    SetCurrentIndex(-1);
    m_nPendingIndex = m_nHoverIndex = -1;
    ::SetRectEmpty(&m_rcScrollUp);
    ::SetRectEmpty(&m_rcScrollDown);
    ::SetRectEmpty(&m_rcExpandButton);
    SetDrawCallback(nullptr, 0, false);
    m_nScrollDelta = 0;
    m_nScrollStep = kScrollStepStart;
    m_nExpandHoverCounter = 0;
    AnimationInit();
}

// Shows one level in a fixed order: notify the receivers, reset the former state, lay out, place,
// create the window, animate, show, take the capture. Several of these steps run code that can
// destroy the menu, which is why IsAlive is asked again and again; after a false nothing of the
// menu may be used.
bool CVzPopupMenuWnd::TrackPopupMenuInternal(DWORD dwTrackFlags, int x, int y, const RECT* prcExclude,
                                             LPARAM lCookie, DrawExcludeAreaProc pfnDraw, bool bCookieValid)
{
    CVzPopupMenuSite& site = GetSite();
    m_bDeactivated = false;
    m_bFading = false;
    CVzPaintManager::stat_PassPaintMessagesAll();
    POINT ptCursor = {};
    const bool bHaveCursor = ::GetCursorPos(&ptCursor) != FALSE;
    // Without a readable cursor position a far-off point is stored, so later comparisons with the
    // cursor do not match by chance.
    m_ptCursorAtOpen = bHaveCursor ? ptCursor : POINT{-32767, -32767};
    if (IsRoot()) {
        // The high bit of the key state tells that a button is down now. Only a root menu records
        // this; a sub-menu clears the flag.
        m_bStartClick = (::GetAsyncKeyState(VK_LBUTTON) | ::GetAsyncKeyState(VK_RBUTTON)) & 0x8000;
        m_ptStartClick = m_ptCursorAtOpen;
    } else {
        m_bStartClick = false;
    }
    const bool bShowAll = !g_OptHideRarelyUsed || (dwTrackFlags & TPMX_SHOW_ALL);
    // A menu shown before gives up its old window first, as a new one is created further down.
    if (m_hWnd)
        DestroyWindow();

    const bool bCustomize = (dwTrackFlags & TPMX_CUSTOMIZE_MODE) || IsCustomizeMode();
    const DWORD dwKeptFlags = m_dwTrackFlags;
    // Set for the time of the notifications, so that a receiver asking the menu reads the flags of
    // this showing; the former ones are kept aside for the layout bits.
    m_dwTrackFlags = dwTrackFlags;
    // Pass 0 is for the whole tree and pass 1 for this level. The top menu or one without a parent
    // gets both, a sub-menu skips pass 0, and customize mode starts at pass 1.
    for (int nPass = bCustomize ? 1 : 0; nPass < 2; ++nPass) {
        const bool bOneLevel = nPass == 1;
        if (!bOneLevel && !(site.GetTopMenu() == this || !m_pParentMenu))
            continue;
        PrepareMenuData prepare(this, bOneLevel);
        prepare.Notify();
        // A receiver can refuse the showing. At this point no new window exists, so there is
        // nothing to take down.
        if (prepare.m_nFlags & PrepareMenuData::kCancel)
            return false;
        // A receiver that changed the items asks for this: command states are brought up to date
        // first, then the tree is laid out with them.
        if (prepare.m_nFlags & PrepareMenuData::kRelayout) {
            UpdateItemsCmdUI();
            RelayoutMenuTree();
        }
    }
    if (!bCustomize)
        SetUpSystemCommands();

    const BYTE nKeptState = m_nMenuState & (kStateRoot | kStateExpandButton);
    ResetTrackingState();
    m_nMenuState |= nKeptState;
    m_dwTrackFlags = dwTrackFlags | (dwKeptFlags & kKeptLayoutBits);
    SetDrawCallback(pfnDraw, lCookie, bCookieValid);

    // A root menu is laid out at each showing but expanded only when all items are wanted. A
    // sub-menu follows its parent: under an expanded one it is expanded and laid out too,
    // otherwise it is left alone here.
    if (IsRoot() || (m_pParentMenu && (m_pParentMenu->m_nMenuState & kStateExpanded))) {
        if (bShowAll || !IsRoot())
            m_nMenuState |= kStateExpanded;
        RelayoutMenuTree();
    }

    POINT ptAnchor = {x, y};
    // The test is strict: (-32768, 50) means the cursor, with both coordinates replaced, while
    // -32000 itself is taken as a real position. A bar-owned menu keeps what its bar passed in.
    if ((x < kAtCursor || y < kAtCursor) && !(dwTrackFlags & TPMX_BAR_OWNED)) {
        if (!bHaveCursor)
            return false;
        ptAnchor = ptCursor;
    }
    SetTrackPoint(ptAnchor);
    if (prcExclude) {
        bool bCombined = (dwTrackFlags & TPMX_COMBINE_DEFAULT) != 0;
        // The theme is asked only when the caller left the choice open; TPMX_COMBINE_DEFAULT
        // settles it without asking.
        if (!bCombined && (dwTrackFlags & TPMX_COMBINE_ASK)) {
            CVzPaintManager* pPM = GetPaintManager();
            // The theme hears of the object the menu drops from: a root menu's cookie, and for a sub-menu
            // its parent menu (the sub-menu's cookie is its item's index there, no object).
            CObject* pOpener = m_pParentMenu ? static_cast<CObject*>(m_pParentMenu)
                               : bCookieValid ? reinterpret_cast<CObject*>(lCookie)
                                              : nullptr;
            bCombined = pPM && pPM->IsMenuCombinedWithButton(pOpener);
        }
        SetExcludeArea(*prcExclude, bCombined);
    } else {
        // An anchor at (100, 200) gives the area from (97, 197) to (103, 203), never drawn as
        // combined with a button.
        SetExcludeArea(RECT{ptAnchor.x - kAnchorHalfSquare, ptAnchor.y - kAnchorHalfSquare,
                            ptAnchor.x + kAnchorHalfSquare, ptAnchor.y + kAnchorHalfSquare},
                       false);
    }
    CalcTrackPosition(false);
    if (!CreatePopupWindow(m_hWndCmdTarget))
        return false;
    PrepareBitmapShadow();
    if (dwTrackFlags & TPMX_SELECT_FIRST) {
        const int nFirst = FindNextItem(kFindCurrentOrFirst);
        if (nFirst >= 0)
            TrackItem(nFirst, false, false, false, false);
        // Selecting an item notifies others, and one of them may have closed the menu.
        if (!IsAlive())
            return false;
    }
    int nKind = g_DefaultAnimation;
    // Customize mode and a tracking menu bar show menus at once, whatever the default animation
    // is.
    if ((dwTrackFlags & TPMX_NO_ANIMATION) || bCustomize || CVzMenuBarsLink::IsMenuTracking())
        nKind = kAnimationNone;
    SetAnimationKind(nKind);
    SetPendingSound(2);
    AnimationStart();
    if (!IsAlive())
        return false;
    // Shown without activation, so the application's window keeps the focus and its active look.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!IsAlive())
        return false;
    // A layered window stays invisible until its attributes are set; 255 makes it fully opaque.
    if (GetExStyle() & WS_EX_LAYERED)
        ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    // Without a running animation the finishing work is done right here, and it may end the menu
    // as well.
    if (IsAnimationIdle())
        OnAnimationFinished();
    if (!IsAlive())
        return false;
    if (!bCustomize)
        TakeSiteCapture();
    // Only a root menu that still hides items behind its expand button gets the timer; a delay of
    // 0 or less leaves the expanding to the user.
    if (IsRoot() && (m_nMenuState & kStateExpandButton) && !(m_nMenuState & kStateExpanded) &&
        g_AutoExpandDelay > 0)
        SetTimer(kTimerAutoExpand, UINT(g_AutoExpandDelay), nullptr);
    return true;
}

// Hover and tips are cleared before the first step. Afterwards the site's record of the animating
// menu is brought in line: set while steps remain, and cleared only if it names this menu, so
// another menu's animation is not forgotten.
void CVzPopupMenuWnd::AnimationStart()
{
    if (IsCustomizeMode()) {
        CVzPopupBaseWnd::AnimationStart();
        return;
    }
    HoverItem(-1);
    HideTips(false);
    if (!IsAlive())
        return;
    CVzPopupBaseWnd::AnimationStart();
    CVzPopupMenuSite& site = GetSite();
    if (!IsAnimationIdle())
        site.SetAnimatingMenu(this);
    else if (site.GetAnimatingMenu() == this)
        site.SetAnimatingMenu(nullptr);
}

// Order matters: the site first stops treating this menu as animating, then learns that it is
// shown. The shadow window comes last, when the menu has survived both and stands at its final
// size.
void CVzPopupMenuWnd::OnAnimationFinished()
{
    CVzPopupBaseWnd::OnAnimationFinished();
    CVzPopupMenuSite& site = GetSite();
    if (site.GetAnimatingMenu() == this)
        site.SetAnimatingMenu(nullptr);
    site.SetShownMenu(this);
    if (!IsAlive())
        return;
    Invalidate(FALSE);
    if (!IsCustomizeMode())
        TakeSiteCapture();
    if (IsAlive() && UseShadowWindow())
        CreateShadowWindow();
}

// ---- Capture and deactivation ----

void CVzPopupMenuWnd::TakeSiteCapture()
{
    // A standalone menu never becomes the site's captured menu; GetKeyboardMenu relies on this and
    // returns such a menu itself.
    if (m_dwTrackFlags & TPMX_STANDALONE)
        return;
    GetSite().SetCapturedMenu(m_hWnd ? this : nullptr);
    if (m_hWnd)
        ShowItemKeyTips(true);
}

void CVzPopupMenuWnd::ReleaseSiteCapture()
{
    CVzPopupMenuSite& site = GetSite();
    // Gives up only its own hold, so a sub-menu that has taken over the capture meanwhile keeps
    // it.
    if (site.GetCapturedMenu() == this)
        site.SetCapturedMenu(nullptr);
}

CVzPopupMenuWnd* CVzPopupMenuWnd::GetKeyboardMenu()
{
    return (m_dwTrackFlags & TPMX_STANDALONE) ? this : GetSite().GetCapturedMenu();
}

// Spreads the mark up to the parents and down the open sub-menus. The flag is set before either
// step and stops the recursion: called on B in A-B-C, it marks B, then A, which finds B done and
// returns, then C.
void CVzPopupMenuWnd::SetDeactivated()
{
    if (m_bDeactivated)
        return;
    m_bDeactivated = true;
    if (m_pParentMenu && !m_pParentMenu->m_bDeactivated)
        m_pParentMenu->SetDeactivated();
    if (IsIndexValid(m_nCurrentIndex)) {
        CVzPopupMenuWnd* pSub = m_arrItems[m_nCurrentIndex].m_pSubMenu;
        if (pSub && !pSub->m_bDeactivated)
            pSub->SetDeactivated();
    }
}

// Starts with the menu itself, so a root returns itself; a chain that ends without a root gives
// null.
CVzPopupMenuWnd* CVzPopupMenuWnd::FindRootMenu()
{
    for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        if (pMenu->IsRoot())
            return pMenu;
    return nullptr;
}

bool CVzPopupMenuWnd::IsPointInMenu(POINT ptClient) const
{
    if (!m_hWnd)
        return false;
    POINT pt = ptClient;
    ::ClientToScreen(m_hWnd, &pt);
    // Also false where another window covers this one at that point, or where a child window of
    // the menu lies there.
    return ::WindowFromPoint(pt) == m_hWnd;
}

void CVzPopupMenuWnd::ShowSubMenuChain(int nCmdShow)
{
    for (CVzPopupMenuWnd* pMenu = this; pMenu;) {
        if (pMenu->m_hWnd)
            pMenu->ShowWindow(nCmdShow);
        const int i = pMenu->m_nCurrentIndex;
        pMenu = pMenu->IsIndexValid(i) ? pMenu->m_arrItems[i].m_pSubMenu : nullptr;
        // The first menu may lack a window and is merely passed over, but a sub-menu without one
        // ends the walk, since nothing below it can be open.
        if (pMenu && !pMenu->m_hWnd)
            break;
    }
}

void CVzPopupMenuWnd::RepaintWithParents(HWND hWndAfter)
{
    // The window placed first goes right behind the one above the given window.
    HWND hWndAbove = hWndAfter ? ::GetWindow(hWndAfter, GW_HWNDPREV) : nullptr;
    if (!hWndAbove)
        hWndAbove = (GetExStyle() & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP;
    // Each parent goes directly behind the menu handled before it, so this menu ends up in front
    // and the root at the back. Painting at once, from front to back, avoids waiting for the
    // queue.
    for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu) {
        if (!pMenu->IsAlive())
            continue;
        ::SetWindowPos(pMenu->m_hWnd, hWndAbove, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        pMenu->Invalidate(FALSE);
        pMenu->UpdateWindow();
        hWndAbove = pMenu->m_hWnd;
    }
}

void CVzPopupMenuWnd::RepaintSubMenuChain()
{
    CVzPopupMenuWnd* pDeepest = this;
    for (;;) {
        const int i = pDeepest->m_nCurrentIndex;
        CVzPopupMenuWnd* pSub = pDeepest->IsIndexValid(i) ? pDeepest->m_arrItems[i].m_pSubMenu : nullptr;
        // Stops at the last sub-menu that is really on screen; from there RepaintWithParents
        // covers the whole chain upwards, this menu included.
        if (!pSub || !pSub->m_hWnd || !pSub->IsWindowVisible())
            break;
        pDeepest = pSub;
    }
    pDeepest->RepaintWithParents();
}

// ---- Static helpers ----

bool CVzPopupMenuWnd::stat_IsTopMenuOpen()
{
    return !GetSite().HasNoTopMenu();
}

CVzPopupMenuWnd* CVzPopupMenuWnd::stat_GetTrackedMenu()
{
    CVzPopupMenuWnd* pTop = GetSite().GetTopMenu();
    // Stricter than stat_IsTopMenuOpen: a top menu still registered but no longer alive gives null
    // here.
    return pTop && pTop->IsAlive() ? pTop : nullptr;
}

void CVzPopupMenuWnd::stat_CloseOpenMenus()
{
    CVzPopupMenuSite& site = GetSite();
    // A closing already under way must not be started again from inside, and a running tear-off
    // still needs its menu, which it may show again.
    if (site.HasNoTopMenu() || site.IsClosing() || g_CurrentTearOff)
        return;
    site.CloseAll();
}

// Tests the cheap conditions first, then looks for a window common to both chains. A window
// belongs to its own chain, so the same handle twice succeeds if it counts. GetParent gives the
// owner of a pop-up, so the chains run through owners too.
bool CVzPopupMenuWnd::stat_WindowsShareAncestor(HWND hWndA, HWND hWndB, bool bNeedEnabled, bool bNeedVisible,
                                                bool bFailWhileMenuOpen)
{
    if (bFailWhileMenuOpen && stat_IsTopMenuOpen())
        return false;
    if (!::IsWindow(hWndA) || !::IsWindow(hWndB))
        return false;
    if (bNeedEnabled && (!::IsWindowEnabled(hWndA) || !::IsWindowEnabled(hWndB)))
        return false;
    if (bNeedVisible && (!(::GetWindowLongPtr(hWndA, GWL_STYLE) & WS_VISIBLE) ||
                         !(::GetWindowLongPtr(hWndB, GWL_STYLE) & WS_VISIBLE)))
        return false;
    // Either style bit is enough: a hidden pop-up counts, a hidden child is passed over without
    // ending the walk.
    auto counts = [](HWND hWnd) { return (::GetWindowLongPtr(hWnd, GWL_STYLE) & (WS_POPUP | WS_VISIBLE)) != 0; };
    for (HWND a = hWndA; a; a = ::GetParent(a)) {
        if (!counts(a))
            continue;
        for (HWND b = hWndB; b; b = ::GetParent(b))
            if (counts(b) && a == b)
                return true;
    }
    return false;
}

bool CVzPopupMenuWnd::stat_IsModifierKeyDown(LPARAM lParam)
{
    // Bit 29 of a key message's lParam is set while ALT is held; the keyboard itself is asked only
    // when that bit is clear.
    if (lParam & 0x20000000)
        return true;
    static constexpr int kKeys[] = {VK_MENU,    VK_RMENU, VK_LMENU,  VK_CONTROL, VK_RCONTROL,
                                    VK_LCONTROL, VK_SHIFT, VK_RSHIFT, VK_LSHIFT};
    for (int nKey : kKeys)
        if (::GetAsyncKeyState(nKey) & 0x8000)
            return true;
    return false;
}

CVzPopupMenuWnd* CVzPopupMenuWnd::stat_MenuFromPoint(POINT ptScreen)
{
    for (HWND hWnd = ::WindowFromPoint(ptScreen); hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)))
            return static_cast<CVzPopupMenuWnd*>(pWnd);
        // GetParent on a window that is no child would give its owner; stopping here keeps a
        // pop-up that merely belongs to a menu from being taken for the menu.
        if (!(::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}
