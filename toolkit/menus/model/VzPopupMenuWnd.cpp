// CVzPopupMenuWnd: construction, the global options, the track-flag queries, the menu's answers to the
// pop-up base and the creation of menu objects for a window.
//
// Sections: options, construction, relations and track flags, answers to the base, instantiation.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/menus/track/VzPopupMenuTearOff.h"

#include "framework/include/AfxWindowsX.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/menus/track/VzPopupMenuFileButtonKeyTips.h"

// Registers the runtime class with a creator, which CreateObject in stat_InstantiateForWindow
// needs. It requires a constructor without arguments, so everything else a menu needs must be set
// after construction.
IMPLEMENT_DYNCREATE(CVzPopupMenuWnd, CVzPopupBaseWnd)

namespace {

// The cursor over an in-place edit item: an I-beam over its field, the arrow on the rest of the item;
// false when the cursor is over no such item.
bool SetEditItemCursor(CVzPopupMenuWnd& menu)
{
    POINT pt;
    if (!::GetCursorPos(&pt))
        return false;
    menu.ScreenToClient(&pt);
    const int nIndex = menu.HitTestItem(pt);
    // HitTestItem can also answer with area codes such as the scroll areas, which are no item
    // indexes. Without the range test ItemGetInfo would throw on them.
    if (nIndex < 0 || nIndex >= menu.ItemGetCount())
        return false;
    const CVzPopupMenuWnd::MENUITEMDATA& item = menu.ItemGetInfo(nIndex);
    RECT rcInner, rcEdit;
    if (!item.IsInplaceEditAllowed() || item.HasToggleCallback() || !menu.GetItemRect(nIndex, rcInner, true))
        return false;
    item.GetContentRect(rcEdit, rcInner, menu.IsRightToLeft());
    ::SetCursor(::LoadCursor(nullptr, ::PtInRect(&rcEdit, pt) ? IDC_IBEAM : IDC_ARROW));
    return true;
}

} // namespace

// ---- Options ----

bool CVzPopupMenuWnd::g_OptShadows = true;
bool CVzPopupMenuWnd::g_OptHideRarelyUsed = true;
bool CVzPopupMenuWnd::g_OptExpandAfterDelay = true;
bool CVzPopupMenuWnd::g_OptHighlightRarelyUsed = true;
bool CVzPopupMenuWnd::g_OptMenuScreenTips = true;
bool CVzPopupMenuWnd::g_OptItemHelpKey = false;
bool CVzPopupMenuWnd::g_OptAnimateExpanding = true;
bool CVzPopupMenuWnd::g_OptLargeIcons = false;
bool CVzPopupMenuWnd::g_OptSwallowClosingClick = true;
bool CVzPopupMenuWnd::g_OptSelectDisabledItems = false;
bool CVzPopupMenuWnd::g_OptStatusTextForAll = false;
bool CVzPopupMenuWnd::g_OptSysMenuNoSizing = false;
bool CVzPopupMenuWnd::g_OptFirstLetterMnemonic = false;
bool CVzPopupMenuWnd::g_OptCheckActiveMdiWindow = false;
bool CVzPopupMenuWnd::g_OptMruFullPathText = false;
bool CVzPopupMenuWnd::g_OptMruFullPathTip = false;
bool CVzPopupMenuWnd::g_OptUseWorkArea = true;
CRecentFileList* CVzPopupMenuWnd::g_pRecentFileList = nullptr;
int CVzPopupMenuWnd::g_AutoExpandDelay = 4000;
int CVzPopupMenuWnd::g_DefaultAnimation = CVzPopupBaseWnd::kAnimationNone;
int CVzPopupMenuWnd::g_KeyRepeatThrottle = 20;
// The constructor copies this and the step time into each menu, so a change affects only menus
// made later.
int CVzPopupMenuWnd::g_FadeOutSteps = 8;
int CVzPopupMenuWnd::g_FadeOutStepTime = 20;
int CVzPopupMenuWnd::g_SubMenuOpenDelay = 300;
int CVzPopupMenuWnd::g_SubMenuCloseDelay = 300;
int CVzPopupMenuWnd::g_ScrollStepMax = 400;

// ---- Construction ----

CVzPopupMenuWnd::CVzPopupMenuWnd() : m_nFadeOutSteps(g_FadeOutSteps), m_nFadeOutStepTime(g_FadeOutStepTime)
{
    // The menu stays in the live list for as long as the object exists; the destructor takes it
    // out before anything else.
    VzPopupMenuLiveList::Add(this);
}

CVzPopupMenuWnd::~CVzPopupMenuWnd()
{
    VzPopupMenuLiveList::Remove(this);
    CVzPopupMenuSite& site = GetSite();
    // The tree is closed while the items still exist, as closing works on open sub-menus that
    // DestroyAllItems then deletes.
    CloseMenuTree(true);
    DestroyAllItems();
    site.RemoveFadingMenu(this);
    // A menu deleted while the site still points at it leaves no dangling pointer behind.
    if (site.GetCapturedMenu() == this)
        site.SetCapturedMenu(nullptr);
    if (site.GetShownMenu() == this)
        site.SetShownMenu(nullptr);
    if (site.GetAnimatingMenu() == this)
        site.SetAnimatingMenu(nullptr);
    if (site.GetTopMenu() == this)
        site.ForgetTopMenu();
    if (m_hWindowRegion)
        ::DeleteObject(m_hWindowRegion);
    delete m_pMenuTipWnd;
    delete m_pScreenTipWnd;
    delete m_pTypedKeyTip;
    VzPopupMenuFileButtonKeyTips::Forget(*this);
    // The window goes while the fading flag is down, so that its end notifies nobody twice.
    m_bFading = false;
    // The window must go here and not in a base destructor: in this body the object is still a
    // CVzPopupMenuWnd, so WM_DESTROY reaches the WindowProc below. An override in a derived class
    // is no longer called by then. The item list is already empty at this point.
    if (m_hWnd)
        CVzPopupBaseWnd::DestroyWindow();
}

// Makes this menu an empty root for the given target window. A menu that hangs under a parent is
// refused and left unchanged.
bool CVzPopupMenuWnd::CreateRootMenu(HWND hWndCmdTarget)
{
    if (m_pParentMenu)
        return false;
    // Runs before the new target is stored, so the sub-menus being taken down are still given the
    // old one.
    ItemRemove(-1);
    m_hWndCmdTarget = hWndCmdTarget;
    SetRoot(true);
    return true;
}

// ---- Relations and track flags ----

void CVzPopupMenuWnd::SetRoot(bool bRoot)
{
    // A root never has a parent, so becoming one drops the link. Clearing the mark does not set a
    // parent; InsertPreparedRecord does that later.
    if (bRoot) {
        m_nMenuState |= kStateRoot;
        m_pParentMenu = nullptr;
    } else {
        m_nMenuState &= ~kStateRoot;
    }
}

DWORD CVzPopupMenuWnd::GetTrackFlags() const
{
    // The file-menu flag is reported for a root only, even if a sub-menu's own flags contain it.
    return IsRoot() ? m_dwTrackFlags : (m_dwTrackFlags & ~TPMX_FILE_MENU);
}

// True for a root with the file-menu flag and for the sub-menus directly under it. One level
// deeper the parent is no root, so the answer is false.
bool CVzPopupMenuWnd::IsFileMenuStyle() const
{
    if (IsRoot())
        return (m_dwTrackFlags & TPMX_FILE_MENU) != 0;
    return m_pParentMenu && m_pParentMenu->IsRoot() && (m_pParentMenu->m_dwTrackFlags & TPMX_FILE_MENU);
}

bool CVzPopupMenuWnd::IsResizableOrFileMenu() const
{
    if (m_dwTrackFlags & TPMX_RESIZABLE)
        return true;
    return m_pParentMenu && m_pParentMenu->IsRoot() && (m_pParentMenu->m_dwTrackFlags & TPMX_FILE_MENU);
}

bool CVzPopupMenuWnd::IsInstantShow() const
{
    // One bar-owned menu anywhere up the chain is enough, so sub-menus need not carry the flag
    // themselves. AdjustAnimationKind uses this to replace any animation with the instant kind.
    for (const CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        if (pMenu->m_dwTrackFlags & TPMX_BAR_OWNED)
            return true;
    return false;
}

LPCTSTR CVzPopupMenuWnd::GetCmdProfileName() const
{
    return g_CmdManager->ProfileNameFromWnd(m_hWndCmdTarget);
}

// ---- Answers to the base ----

bool CVzPopupMenuWnd::IsRightToLeft()
{
    // A sub-menu asks its parent, so the whole tree shares the direction of its topmost menu.
    return m_pParentMenu ? m_pParentMenu->IsRightToLeft() : CVzPopupBaseWnd::IsRightToLeft();
}

bool CVzPopupMenuWnd::IsCustomizeMode()
{
    // The mode is inherited: a flag on any ancestor puts all menus below it into customize mode.
    // Help mode is found in the same way.
    for (const CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        if (pMenu->m_dwTrackFlags & TPMX_CUSTOMIZE_MODE)
            return true;
    return false;
}

bool CVzPopupMenuWnd::IsHelpMode()
{
    for (const CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        if (pMenu->m_dwTrackFlags & TPMX_HELP_MODE)
            return true;
    return false;
}

void CVzPopupMenuWnd::AdjustAnimationKind(int& nKind)
{
    if (IsInstantShow())
        nKind = kAnimationInstant;
}

bool CVzPopupMenuWnd::UseBitmapShadow()
{
    // Only this menu's own flags count here; unlike the modes above, the shadow flags are not
    // looked up in the parents.
    return CVzPopupBaseWnd::UseBitmapShadow() && !(m_dwTrackFlags & TPMX_NO_SHADOW);
}

bool CVzPopupMenuWnd::UseShadowWindow()
{
    return !(m_dwTrackFlags & TPMX_NO_SHADOW_WINDOW) && CVzPopupBaseWnd::UseShadowWindow();
}

void CVzPopupMenuWnd::GetPopupClientRect(RECT& rect) const
{
    rect = m_rcClient;
}

bool CVzPopupMenuWnd::IsCombinedWithParentItem() const
{
    // The draw callback doubles as the state: installing another callback also ends the
    // combination with the parent item.
    return m_pfnDrawCallback == &CVzPopupMenuWnd::stat_PaintParentItem;
}

LRESULT CVzPopupMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCHITTEST && (m_dwTrackFlags & TPMX_RESIZABLE)) {
        // WM_NCHITTEST carries screen coordinates. A hit on the gripper is returned at once, so
        // that Windows treats that spot as a sizing border; HTNOWHERE leaves the answer to the
        // code below.
        const UINT nHit = HitTestResizeGripper({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (nHit != HTNOWHERE)
            return nHit;
    }
    // The site asks for the cursor after every move it handled: over the bar the drag cursor stays.
    if (message == WM_SETCURSOR && HWND(wParam) == m_hWnd && IsCursorOnTearOffBar()) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    // A child window passes WM_SETCURSOR up with its own handle in wParam. Comparing it with
    // m_hWnd leaves the cursor over an in-place field to that field.
    if (message == WM_SETCURSOR && HWND(wParam) == m_hWnd && !IsCustomizeMode() && !IsHelpMode() &&
        SetEditItemCursor(*this))
        return TRUE;
    if (IsCustomizeMode()) {
        // Meaningful for the mouse messages only; the WM_SETCURSOR case must not use it, as lParam
        // holds a hit code there.
        const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
        case WM_LBUTTONDOWN:
            if (OnCustomizeLButtonDown(pt))
                return 0;
            break;
        case WM_RBUTTONDOWN:
            if (OnCustomizeRButtonDown(pt))
                return 0;
            break;
        case WM_MOUSEMOVE: {
            const int nArea = HitTestItem(pt);
            if (nArea == kAreaScrollUp || nArea == kAreaScrollDown)
                StartScrolling(nArea);
            // Every move ends here in customize mode, so neither the switch below nor the base
            // class sees it.
            return 0;
        }
        case WM_SETCURSOR:
            if (OnCustomizeSetCursor())
                return TRUE;
            break;
        default:
            break;
        }
    }
    switch (message) {
    case kMsgStartTearOff:
        StartTearOff();
        return 0;
    case kMsgStartResize:
        // The start point travels packed in lParam, as in a mouse message, with signed coordinates
        // because a monitor can lie left of or above the primary one.
        TrackResize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (m_dwTrackFlags & TPMX_RESIZABLE_VERTICAL) != 0);
        return 0;
    case WM_TIMER:
        // Timers the menu does not know go on to the base class.
        if (OnMenuTimer(UINT_PTR(wParam)))
            return 0;
        break;
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp();
        return 0;
    case WM_MOUSEACTIVATE:
        // A click into a customized menu brings its whole open chain up, each sub-menu above its parent.
        if (IsCustomizeMode()) {
            RepaintSubMenuChain();
            return MA_NOACTIVATE;
        }
        break;
    case WM_SHOWWINDOW: {
        // The base class goes first, so the repaint is asked for once it has dealt with the
        // showing; its result is what gets returned.
        const LRESULT lResult = CVzPopupBaseWnd::WindowProc(message, wParam, lParam);
        if (wParam && IsCustomizeMode())
            Invalidate(FALSE);
        return lResult;
    }
    case WM_DESTROY:
        // On WM_DESTROY the window handle is still valid, so the drop target can still be
        // unregistered.
        if (CVzMenuNodeSite* pSite = GetCustomizeSite())
            pSite->UnregisterDropTarget(this);
        // A standalone or customized root does not report its end to the menu bar.
        if (IsRoot() && !(m_dwTrackFlags & (TPMX_STANDALONE | TPMX_CUSTOMIZE_MODE)))
            CVzMenuBarsLink::NotifyTopMenuChanged();
        // The in-place fields go with the window and delete themselves.
        for (int i = 0; i < ItemGetCount(); ++i)
            m_arrItems[i].m_pInplaceEdit = nullptr;
        // The cleanup below runs for both messages, hence twice for each window, so whatever is
        // added there must bear being repeated.
        [[fallthrough]];
    case WM_NCDESTROY:
        m_nMenuState &= ~kStateSubMenuPending;
        DestroyShadowWindow();
        m_shadowPopup.Destroy();
        m_shadowExclude.Destroy();
        break;
    default:
        break;
    }
    // The base class comes after the cleanup: on WM_NCDESTROY MFC detaches the handle, and m_hWnd
    // is null from then on.
    return CVzPopupBaseWnd::WindowProc(message, wParam, lParam);
}

// ---- Instantiation ----

CVzPopupMenuWnd* CVzPopupMenuWnd::stat_InstantiateForWindow(HWND hWnd, CRuntimeClass* pClass, LPARAM lCookie,
                                                            LPARAM lExtra)
{
    // Asks the window, then the parent of a child or the parent frame of a top-level frame window.
    while (hWnd && ::IsWindow(hWnd)) {
        InstantiateQueryData query(pClass, lCookie, lExtra);
        // The first window that handles the query ends the search, and its answer is returned as
        // it stands.
        if (query.Notify(hWnd))
            return query.m_pAnswer;
        if (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) {
            hWnd = ::GetParent(hWnd);
            continue;
        }
        // Looks only in the permanent handle map, so no temporary wrapper is made. A window
        // without its own CWnd object gives null, which ends the loop.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        CFrameWnd* pFrame =
            pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? pWnd->GetParentFrame() : nullptr;
        hWnd = pFrame ? pFrame->GetSafeHwnd() : nullptr;
    }
    // Nobody answered, so the class itself is used. The test makes the cast below valid;
    // CVzPopupMenuWnd itself passes it too.
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVzPopupMenuWnd)))
        return nullptr;
    // The caller receives a new object. The result is null if the class has no dynamic creation.
    return static_cast<CVzPopupMenuWnd*>(pClass->CreateObject());
}
