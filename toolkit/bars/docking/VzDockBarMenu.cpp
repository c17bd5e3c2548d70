// CVzDockBar's mouse menus: the bars context menu of a right click between the docked bars, closing
// menus and tips on cancel mode, and the outer dock bar's double click that opens customize mode.
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
// Entries of the row array up to this value are row breaks and placeholders, not bars.
constexpr UINT_PTR kDockBarMenuPlaceHolderMax = 0xFFFF;

bool IsSiteInCustomizeMode(HWND hWnd)
{
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(hWnd);
    return pSite && pSite->IsCustomizeMode();
}
} // namespace

CControlBar* CVzDockBar::GetFirstDockedBar() const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        if (UINT_PTR(m_arrBars[i]) > kDockBarMenuPlaceHolderMax)
            return static_cast<CControlBar*>(m_arrBars[i]);
    return nullptr;
}

void CVzDockBar::OnDockBarContextMenu(CPoint ptScreen)
{
    CControlBar* pFirst = GetFirstDockedBar();
    if (!pFirst || !pFirst->m_hWnd || IsSiteInCustomizeMode(m_hWnd) ||
        CVzControlBar::stat_IsFrameInHelpMode(this))
        return;
    // The context-menu key gives no point: the menu opens at the cursor.
    if (ptScreen.x == -1 && ptScreen.y == -1 && !::GetCursorPos(&ptScreen))
        return;
    CWnd* pOwner = pFirst->GetOwner();
    if (!pOwner)
        pOwner = pFirst->GetParent();
    if (!pOwner)
        return;
    CVzPopupMenuWnd* pPopup = CVzControlBar::stat_BuildBarsContextMenu(
        m_hWnd, pOwner->m_hWnd, CVzControlBar::stat_GetDockingFrame(this),
        CVzControlBar::POPUP_MENU_EVENT_DATA::kDockBarMenu, this, WM_CONTEXTMENU);
    if (!pPopup)
        return;
    pOwner->SetFocus();
    CVzControlBar::stat_TrackBarsContextMenu(pPopup, ptScreen);
}

void CVzDockBar::OnDockBarCancelMode()
{
    if (CVzControlBar::stat_IsFrameInHelpMode(this))
        return;
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    CancelToolTips(FALSE);
}

bool CVzDockOuterBar::OnOuterBarDoubleClick()
{
    if (CVzControlBar::stat_IsFrameInHelpMode(this))
        return true;
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    if (!pSite)
        return false;
    if (!pSite->IsCustomizeMode())
        pSite->EnterCustomizeMode(false);
    return true;
}

LRESULT CVzDockOuterBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_LBUTTONDBLCLK && OnOuterBarDoubleClick())
        return 0;
    return CVzDockBar::WindowProc(nMsg, wParam, lParam);
}
