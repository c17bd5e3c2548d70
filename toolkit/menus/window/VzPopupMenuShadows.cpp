// The menu's separate shadow window (created when the show animation ends, gone when the menu hides)
// and the refresh of both kinds of shadow after what lies below the menus has changed.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/paint/VzPaintManager.h"

void CVzPopupMenuWnd::CreateShadowWindow()
{
    DestroyShadowWindow();
    CVzPaintManager* pPM = GetPaintManager();
    if (!m_hWnd || !pPM)
        return;
    RECT rcButton = {}, rcMenu = {};
    if (m_nPlacementFlags & kPlacementCombined) {
        // Joined to its button: the shadow falls outside both and never onto either.
        rcButton = m_rcExclude;
        GetPopupClientRect(rcMenu);
        ClientToScreen(&rcMenu);
    }
    m_shadowWnd.SetCombinedAreas(rcButton, rcMenu);
    m_shadowWnd.Create(this, pPM->GetMenuShadowSize());
}

void CVzPopupMenuWnd::DestroyShadowWindow()
{
    if (m_shadowWnd.GetSafeHwnd())
        m_shadowWnd.DestroyWindow();
}

void CVzPopupMenuWnd::RefreshShadows()
{
    if (!IsAlive())
        return;
    m_shadowPopup.Destroy();
    m_shadowExclude.Destroy();
    const HWND hWnd = m_hWnd;
    constexpr UINT kInPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (!HasShadowWindow())
        SetWindowPos(nullptr, 0, 0, 0, 0, kInPlace | SWP_HIDEWINDOW);
    if (m_pParentMenu && m_pParentMenu->IsAlive()) {
        m_pParentMenu->RefreshShadows();
    } else {
        if (CWnd* pTop = GetTopLevelParent())
            pTop->UpdateWindow();
        CVzPaintManager::stat_PassPaintMessagesAll();
    }
    if (!::IsWindow(hWnd))
        return;
    // The bitmap shadow darkens the screen as it is now, read while the window is still away.
    PrepareBitmapShadow();
    SetWindowPos(nullptr, 0, 0, 0, 0, kInPlace | SWP_SHOWWINDOW);
    CClientDC dc(this);
    PaintContent(dc, true);
}
