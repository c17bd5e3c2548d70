/*
 * Builds and tracks the context menu of a tab strip, and tells whether the strip's frame is being
 * customized. The popup starts empty and is filled through the menu event; one still empty
 * afterwards is dropped. Until the popup is handed to the tracking call, each early return has to
 * delete it here.
 */
#include "toolkit/bars/tabs/VzTabStripMenu.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

void ShowTabStripMenu(CVzTabWnd& strip, HWND hWndOwner, int nEventType, CPoint ptScreen)
{
    CPoint ptClient = ptScreen;
    strip.ScreenToClient(&ptClient);
    const int nIndex = strip.HitTest(ptClient);
    if (nIndex >= 0)
        strip.SelectItem(nIndex, true, true);
    CVzPopupMenuWnd* pPopup =
        CVzPopupMenuWnd::stat_InstantiateForWindow(strip.m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return;
    if (!pPopup->CreateRootMenu(hWndOwner)) {
        delete pPopup;
        return;
    }
    CVzControlBar::POPUP_MENU_EVENT_DATA data(nEventType, pPopup, &strip, ptScreen, WM_CONTEXTMENU, nullptr);
    if (data.NotifyTarget(false))
        data.NotifyTarget(true);
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return;
    }
    ::SetFocus(hWndOwner);
    // The owner settles after the focus change before the menu measures its place.
    MSG msg;
    for (UINT nMessage : {UINT(WM_WINDOWPOSCHANGING), UINT(WM_WINDOWPOSCHANGED), UINT(WM_SIZE)})
        while (::PeekMessage(&msg, nullptr, nMessage, nMessage, PM_REMOVE))
            ::DispatchMessage(&msg);
    // The handle is copied because the strip's window may be gone when tracking returns; a menu
    // command can close the page or frame it belongs to. IsWindow on the copy then skips the
    // repaint without touching the strip object.
    const HWND hWndStrip = strip.m_hWnd;
    if (!::IsWindow(hWndStrip)) {
        delete pPopup;
        return;
    }
    CVzControlBar::stat_ShowBarMenu(pPopup, kTabStripMenuTrackFlags, ptScreen);
    if (::IsWindow(hWndStrip))
        ::RedrawWindow(hWndStrip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

bool IsTabStripInCustomizeMode(HWND hWndStrip)
{
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(hWndStrip);
    return pSite && pSite->IsCustomizeMode();
}
