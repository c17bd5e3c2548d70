// CVzControlBar context menus: the announcement record sent to the bar's frame before and after the
// toolkit fills a menu, the bars context menu (the dock bar fills it), the bar's own right-button paths
// and showing a filled menu.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include "toolkit/bars/controlbar/VzModalLoop.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
// Track flag of every bars context menu: the items are painted by the toolkit.
constexpr DWORD kBarsMenuTrackFlags = 0x800;

// Event types whose menu lists the frame's bars.
bool IsBarsListEventType(int nEventType)
{
    return (nEventType >= 0 && nEventType <= 6) || nEventType == 11 || nEventType == 14;
}

// The bar menu tracked last. The menu site owns it once tracked; it counts as shown while it is still the
// site's top menu.
CVzPopupMenuWnd*& TrackedBarMenu()
{
    static CVzPopupMenuWnd* s_pMenu = nullptr;
    return s_pMenu;
}

CPoint CursorOrOrigin()
{
    POINT pt = {};
    if (!::GetCursorPos(&pt))
        return CPoint(0, 0);
    return CPoint(pt);
}
} // namespace

// ---- The announcement record ----

CVzControlBar::POPUP_MENU_EVENT_DATA::POPUP_MENU_EVENT_DATA(int nEventType, CVzPopupMenuWnd* pPopup,
                                                            CWnd* pSource, CPoint ptScreen, UINT nMessage,
                                                            CObject* pExtra)
    : m_nEventType(nEventType), m_pPopup(pPopup), m_pSource(pSource), m_nMessage(nMessage), m_pExtra(pExtra),
      m_ptScreen(ptScreen)
{
    if (m_ptScreen.x < 0 || m_ptScreen.y < 0)
        m_ptScreen = CursorOrOrigin();
}

bool CVzControlBar::POPUP_MENU_EVENT_DATA::IsBarsListEvent() const
{
    return IsBarsListEventType(m_nEventType);
}

bool CVzControlBar::POPUP_MENU_EVENT_DATA::NotifyTarget(bool bAfterFilling)
{
    m_bAfterFilling = bAfterFilling;
    CWnd* pTargetWnd = nullptr;
    m_pTarget = nullptr;
    if (m_pSource && m_pSource->IsKindOf(RUNTIME_CLASS(CControlBar)))
        m_pTarget = static_cast<CControlBar*>(m_pSource)->m_pDockSite;
    if (!m_pTarget && m_pSource && m_pSource->m_hWnd) {
        m_pTarget = m_pSource->GetParentFrame();
        // A floating bar's frame passes the event to the frame it floats for; any other mini frame
        // hears it itself.
        if (m_pTarget && m_pTarget->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) && m_pTarget->GetParentFrame())
            m_pTarget = m_pTarget->GetParentFrame();
    }
    pTargetWnd = m_pTarget;
    if (!pTargetWnd && m_pSource && m_pSource->m_hWnd)
        pTargetWnd = m_pSource->GetParent();
    if (!pTargetWnd || !pTargetWnd->m_hWnd)
        return false;
    return pTargetWnd->SendMessage(g_nMsgConstructPopupMenu, WPARAM(this), 0) != 0;
}

// ---- The bars context menu ----

bool CVzControlBar::AppendToBarsMenu(CVzPopupMenuWnd* pPopup)
{
    if (!(m_nBarOptions & kOptInBarsMenu) || g_bDockingLocked || !pPopup)
        return false;
    return pPopup->ItemInsert(UINT(GetDlgCtrlID()), -1);
}

bool CVzControlBar::AppendToBarsMenuAsCommand(CVzPopupMenuWnd* pPopup, LPCTSTR lpszProfile)
{
    CString strText;
    GetWindowText(strText);
    if (lpszProfile && !strText.IsEmpty()) {
        CVzCmdItem item{UINT(GetDlgCtrlID())};
        item.m_sMenuText = strText;
        item.LoadTipTextsFromResource();
        g_CmdManager->CmdSetup(lpszProfile, item, false);
    }
    return AppendToBarsMenu(pPopup);
}

CVzPopupMenuWnd* CVzControlBar::stat_GetShownBarMenu()
{
    CVzPopupMenuWnd* pMenu = TrackedBarMenu();
    if (pMenu && CVzPopupMenuWnd::GetSite().GetTopMenu() == pMenu && VzPopupMenuLiveList::Contains(pMenu))
        return pMenu;
    TrackedBarMenu() = nullptr;
    return nullptr;
}

void CVzControlBar::stat_CloseBarMenu()
{
    if (stat_GetShownBarMenu())
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    TrackedBarMenu() = nullptr;
}

bool CVzControlBar::stat_ShowBarMenu(CVzPopupMenuWnd* pPopup, DWORD dwTrackFlags, CPoint ptScreen,
                                     const RECT* prcExclude,
                                     void (*pfnDrawExcludeArea)(LPARAM, CDC&, CVzPopupBaseWnd*, const RECT&, int),
                                     LPARAM lDrawCookie)
{
    if (!pPopup)
        return false;
    if (!pPopup->TrackPopupMenuEx(dwTrackFlags, ptScreen.x, ptScreen.y, prcExclude, lDrawCookie, pfnDrawExcludeArea,
                                  nullptr, pfnDrawExcludeArea != nullptr)) {
        // A menu the site already took was deleted when the site closed.
        if (VzPopupMenuLiveList::Contains(pPopup))
            delete pPopup;
        return false;
    }
    TrackedBarMenu() = pPopup;
    return true;
}

// ---- The bar's own paths ----

CVzPopupMenuWnd* CVzControlBar::stat_BuildBarsContextMenu(HWND hWndMenuFor, HWND hWndCmdTarget,
                                                          CFrameWnd* pFrame, int nEventType, CWnd* pSource,
                                                          UINT nMessage)
{
    CVzPopupMenuWnd* pPopup =
        CVzPopupMenuWnd::stat_InstantiateForWindow(hWndMenuFor, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return nullptr;
    if (!pPopup->CreateRootMenu(hWndCmdTarget) ||
        !CVzDockBar::stat_FillBarsContextMenu(pFrame, pPopup, nEventType, pSource, nMessage) ||
        pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return nullptr;
    }
    return pPopup;
}

bool CVzControlBar::stat_TrackBarsContextMenu(CVzPopupMenuWnd* pPopup, CPoint ptScreen)
{
    return stat_ShowBarMenu(pPopup, kBarsMenuTrackFlags, ptScreen);
}

void CVzControlBar::ShowBarsContextMenu(int nEventType, bool bClientArea)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (IsInFixedMode() || !pFrame || stat_IsFrameInHelpMode(this)) {
        Default();
        return;
    }
    POINT ptCursor = {};
    if (!::GetCursorPos(&ptCursor))
        return;
    if (bClientArea && !IsFixedMode()) {
        CPoint ptClient(ptCursor);
        ScreenToClient(&ptClient);
        CRect rcClient;
        GetClientRect(rcClient);
        if (rcClient.PtInRect(ptClient))
            return;
    }
    CWnd* pOwner = GetOwner();
    HWND hWndOwner = pOwner ? pOwner->m_hWnd : ::GetParent(m_hWnd);
    CVzPopupMenuWnd* pPopup =
        stat_BuildBarsContextMenu(m_hWnd, hWndOwner, pFrame, nEventType, this, WM_RBUTTONUP);
    if (!pPopup)
        return;
    // The bar's content (a client-area menu) or its owner (a caption menu) takes the focus, so that the
    // command the menu sends finds the bar's frame active.
    const HWND hWndBar = m_hWnd;
    CWnd* pFocus = bClientArea ? GetWindow(GW_CHILD) : CWnd::FromHandle(hWndOwner);
    if (pFocus && pFocus->m_hWnd && QueryFocusChangingEnabled(this, pFocus)) {
        pFocus->SetFocus();
        if (bClientArea) {
            // What the focus change queued (the content's own activation, a frame's layout) runs before
            // the menu shows; it may take the bar away.
            VzModalLoop::PumpPendingMessages();
            if (!::IsWindow(hWndBar)) {
                delete pPopup;
                return;
            }
            m_nNcButtonStates |= kNcActive;
            SendMessage(WM_NCPAINT);
        }
    }
    stat_TrackBarsContextMenu(pPopup, CPoint(ptCursor));
}

void CVzControlBar::OnContextMenu(CWnd*, CPoint point)
{
    // The context-menu key gives (-1, -1), which always lies outside; a point inside the client area
    // came from a child window, which handles its own menu.
    CPoint ptClient = point;
    if (point.x != -1 || point.y != -1)
        ScreenToClient(&ptClient);
    CRect rcClient;
    GetClientRect(rcClient);
    if ((point.x == -1 && point.y == -1) || !rcClient.PtInRect(ptClient))
        OnRButtonUp(0, ptClient);
}

void CVzControlBar::OnRButtonUp(UINT, CPoint)
{
    if (IsCustomizeMode())
        return;
    ShowBarsContextMenu(POPUP_MENU_EVENT_DATA::kBarMenu, true);
}

void CVzControlBar::OnNcRButtonUp(UINT, CPoint)
{
    if (IsCustomizeMode())
        return;
    ShowBarsContextMenu(POPUP_MENU_EVENT_DATA::kBarNcMenu, false);
}
