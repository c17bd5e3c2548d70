// The auto-hide strip's context menu: the bars of its tabs that list themselves in bars menus, each a
// command of the frame (its control id), the tab groups apart.
#include "toolkit/bars/docking/VzDynAutoHideArea.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
constexpr DWORD kStripMenuTrackFlags = 0x800;
} // namespace

// The popup belongs to this method until it is handed to stat_ShowBarMenu, so a return after its
// creation has to delete it first.
void CVzDynAutoHideArea::ShowContextMenu(CPoint ptScreen)
{
    CFrameWnd* pFrame = GetFrame();
    const CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    // No menu opens while the slider moves or a delayed selection is pending; -1 means that none
    // is.
    if (!pFrame || CVzControlBar::g_bDockingLocked || (pSite && pSite->IsCustomizeMode()) || CVzControlBar::stat_IsFrameInHelpMode(this) ||
        (m_pSlider && m_pSlider->IsAnimating()) || m_nDelayedSelIndex != -1)
        return;
    // WM_CONTEXTMENU carries (-1, -1) when the keyboard asked for the menu, which then opens at
    // the cursor.
    if (ptScreen == CPoint(-1, -1))
        ::GetCursorPos(&ptScreen);
    CVzPopupMenuWnd* pPopup = CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return;
    if (!pPopup->CreateRootMenu(pFrame->m_hWnd)) {
        delete pPopup;
        return;
    }
    CVzControlBar::POPUP_MENU_EVENT_DATA data(CVzControlBar::POPUP_MENU_EVENT_DATA::kAutoHideAreaMenu, pPopup, this,
                                              ptScreen, WM_CONTEXTMENU);
    // A true answer to this first call leaves out the strip's own list. The second call comes
    // either way and before the count is tested, so items it adds or removes still decide whether
    // a menu opens.
    if (!data.NotifyTarget(false)) {
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(pFrame->m_hWnd);
        for (int i = 0; i < GetItemCount(); ++i) {
            CVzControlBar* pBar = GetBarAt(i);
            if (!pBar || !pBar->m_hWnd || !(pBar->m_nBarOptions & CVzControlBar::kOptInBarsMenu))
                continue;
            // The count keeps a separator (command 0) from coming first in a menu that is still
            // empty.
            if (GetItemAt(i)->IsGroupStart() && pPopup->ItemGetCount() > 0)
                pPopup->ItemInsert(0, -1);
            // The bar's command carries its caption, as in the frame's bars menu.
            CString strText;
            pBar->GetWindowTextForCaption(CVzControlBar::kCaptionModeAutoHideTab, strText);
            // Without a profile the command is still inserted, but its text is not set here.
            if (lpszProfile) {
                CVzCmdItem item(UINT(pBar->GetDlgCtrlID()));
                item.m_sMenuText = strText;
                g_CmdManager->CmdSetup(lpszProfile, item, false);
            }
            pPopup->ItemInsert(UINT(pBar->GetDlgCtrlID()), -1);
        }
    }
    data.NotifyTarget(true);
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return;
    }
    if (CVzControlBar::QueryFocusChangingEnabled(pFrame, pFrame))
        pFrame->SetFocus();
    CVzControlBar::stat_ShowBarMenu(pPopup, kStripMenuTrackFlags, ptScreen);
}
