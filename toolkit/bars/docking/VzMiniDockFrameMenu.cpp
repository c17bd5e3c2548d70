// CVzMiniDockFrameWnd's caption menu: a right press on the caption of a floating frame opens the bars
// context menu of the frame the bar docks to.
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

void CVzMiniDockFrameWnd::OnNcRButtonDown(UINT nHitTest)
{
    if (IsResizing())
        EndResize();
    if (nHitTest != HTCAPTION || CVzControlBar::stat_IsFrameInHelpMode(this))
        return;
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    if (pSite && pSite->IsCustomizeMode())
        return;
    CControlBar* pBar = GetFloatingBar();
    CFrameWnd* pFrame = pBar ? CVzControlBar::stat_GetDockingFrame(pBar) : GetParentFrame();
    if (!pFrame)
        return;
    CPoint ptCursor;
    if (!::GetCursorPos(&ptCursor))
        return;
    CWnd* pSource = pBar ? static_cast<CWnd*>(pBar) : this;
    CVzPopupMenuWnd* pPopup = CVzControlBar::stat_BuildBarsContextMenu(
        m_hWnd, pFrame->m_hWnd, pFrame, CVzControlBar::POPUP_MENU_EVENT_DATA::kFloatingFrameNcMenu, pSource,
        WM_NCRBUTTONDOWN);
    if (pPopup)
        CVzControlBar::stat_TrackBarsContextMenu(pPopup, ptCursor);
}
