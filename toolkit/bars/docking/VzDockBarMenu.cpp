// CVzDockBar's menus: the bars context menu (one item per listed bar of the frame) every bar's right click
// fills, the menu of a right click between the docked bars, closing menus and tips on cancel mode, and
// the outer dock bar's double click that opens customize mode.
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
// Entries of the row array up to this value are row breaks and placeholders, not bars.
constexpr UINT_PTR kDockBarMenuPlaceHolderMax = 0xFFFF;

bool IsSiteInCustomizeMode(HWND hWnd)
{
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(hWnd);
    return pSite && pSite->IsCustomizeMode();
}

// The frame bar query's mask that takes every bar of the frame, with no filter.
constexpr DWORD kEveryFrameBar = 0xFFF;

bool IsSeparatorAt(const CVzPopupMenuWnd& popup, int nIndex)
{
    return nIndex >= 0 && nIndex < popup.ItemGetCount() && popup.ItemGetInfo(nIndex).IsSeparator();
}

// Event types whose unhandled menu offers "Customize toolbars": the menus of the bars and their frames.
bool OffersCustomizeItem(int nEventType)
{
    return (nEventType >= 0 && nEventType <= 3) || nEventType == 5;
}

// Appends the customize command, always enabled, when a customize site serves the source and the
// frame's profile knows the command; a tool bar kept out of customization offers nothing.
void AppendCustomizeItem(CVzPopupMenuWnd& popup, CWnd* pSource, LPCTSTR lpszProfile)
{
    if (!pSource || !pSource->m_hWnd || !lpszProfile ||
        !CVzCustomizeSite::stat_FindForWindow(pSource->m_hWnd))
        return;
    const CVzToolControlBar* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, pSource);
    if (pToolBar && !pToolBar->IsCustomizable())
        return;
    if (!g_CmdManager->CmdGetPtr(lpszProfile, CVzCustomizeSite::kCmdCustomize))
        return;
    const int nCount = popup.ItemGetCount();
    if (nCount > 0 && !IsSeparatorAt(popup, nCount - 1))
        popup.ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSeparator), -1);
    if (!popup.ItemInsert(CVzCustomizeSite::kCmdCustomize, -1))
        return;
    CVzPopupMenuWnd::MENUITEMDATA& item = popup.ItemGetInfo(popup.ItemGetCount() - 1);
    item.m_nFlagsB |= CVzPopupMenuWnd::MENUITEMDATA::kB_ForceEnabled;
    item.SetEnabled(true);
}
} // namespace

bool CVzDockBar::stat_FillBarsContextMenu(CFrameWnd* pFrame, CVzPopupMenuWnd* pPopup, int nEventType,
                                          CWnd* pSource, UINT nMessage, CObject* pExtra)
{
    CVzControlBar::POPUP_MENU_EVENT_DATA data(nEventType, pPopup, pSource, CPoint(-1, -1), nMessage, pExtra);
    if (!data.NotifyTarget(false) && pFrame && pPopup) {
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(pFrame->GetSafeHwnd());
        // Bars an OLE server hides while its item is active in place are not offered then.
        const bool bInPlaceActive = CVzControlBar::stat_IsOleInPlaceActive(pFrame);
        // Every bar of the frame in the order the bars were made, wherever they are.
        CArray<CVzControlBar*, CVzControlBar*> arrBars;
        CVzControlBar::stat_CollectFrameBars(nullptr, pFrame, arrBars, kEveryFrameBar, CPoint(-1, -1));
        CVzControlBar* pLastAdded = nullptr;
        for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
            CVzControlBar* pVzBar = arrBars[i];
            if (!pVzBar->m_hWnd || pVzBar->IsKindOf(RUNTIME_CLASS(CVzDynControlBar)) ||
                (pVzBar->m_nStateFlags & CControlBar::tempHide) ||
                (bInPlaceActive && (pVzBar->m_dwStyle & CBRS_HIDE_INPLACE)))
                continue;
            CString strText;
            pVzBar->GetWindowText(strText);
            if (strText.IsEmpty())
                continue;
            // Fixed-size and resizable bars form separate groups.
            if (pLastAdded && pLastAdded->IsFixedDockStyle() != pVzBar->IsFixedDockStyle())
                pPopup->ItemInsert(0, -1);
            if (pVzBar->AppendToBarsMenuAsCommand(pPopup, lpszProfile))
                pLastAdded = pVzBar;
        }
        for (int i = pPopup->ItemGetCount() - 1; i > 0; --i)
            if (IsSeparatorAt(*pPopup, i) && IsSeparatorAt(*pPopup, i - 1))
                pPopup->ItemRemove(i);
        if (OffersCustomizeItem(nEventType))
            AppendCustomizeItem(*pPopup, pSource, lpszProfile);
    }
    data.NotifyTarget(true);
    if (pPopup) {
        const int nLast = pPopup->ItemGetCount() - 1;
        if (IsSeparatorAt(*pPopup, nLast))
            pPopup->ItemRemove(nLast);
    }
    return true;
}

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
