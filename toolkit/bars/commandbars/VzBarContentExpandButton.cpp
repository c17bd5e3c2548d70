// The content-expand (chevron) button and the label button of the tool bar.
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzDockBar.h"

// Runs the chevron that stands for the buttons a tool bar had no room for, and keeps the bar's
// labels from being greyed. A press either closes the chevron's open menu or goes to OnTrackPopup,
// which creates a pop-up, settles its flags, lets the hidden buttons put themselves in, adds the
// bar's own sub-menus and hands the menu over for tracking. The command target is notified before
// and after the filling and may do the filling itself. The tool bar's static menu flags and
// tracking button are shared state, so the order in which they are changed matters.
IMPLEMENT_DYNCREATE(CVzBarContentExpandButton, CVzBarButton)
IMPLEMENT_DYNCREATE(CVzBarLabelButton, CVzBarButton)

namespace {
// The pop-up menu's combine bits, which the theme may replace.
constexpr DWORD kCombineMask = CVzPopupMenuWnd::TPMX_COMBINE_DEFAULT | CVzPopupMenuWnd::TPMX_COMBINE_ASK;
// The chevron's thickness along the bar.
constexpr int kChevronExtent = 11;
// These texts stand in when the resource strings cannot be loaded.
LPCTSTR const kDefaultTip = _T("Where are buttons?");
LPCTSTR const kDefaultPanelsText = _T("&Show/hide panels");
} // namespace

CVzBarContentExpandButton::CVzBarContentExpandButton(CVzToolControlBar* pBar) : CVzBarButton(pBar, 0, 0)
{
    SetCmdID(CVzToolControlBar::kContentExpandCmdId, false, false);
    // The theme paints the chevron itself; it does not fade.
    SetFlagBit0(false);
}

// An empty chevron is painted disabled and opens no menu. A bar with kBarKeepContentExpand never
// has one, because its menu can offer the panels even when no button is hidden.
bool CVzBarContentExpandButton::IsEmptyChevron() const
{
    return m_arrHidden.GetSize() == 0 &&
           !(m_pBar && (m_pBar->m_nBarFlags & CVzToolControlBar::kBarKeepContentExpand));
}

CSize CVzBarContentExpandButton::CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz)
{
    SIZE sizeThemed = {};
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // The theme's size wins. Otherwise the chevron is 11 along the bar and takes the default
    // across it: with a default of 23 x 22 that is 11 x 22 on a horizontal bar and 23 x 11 on a
    // vertical one.
    if (pPM && pPM->GetChevronButtonSize(sizeThemed, sizeDefault, dc, bHorz, this))
        m_size = sizeThemed;
    else
        m_size = bHorz ? CSize(kChevronExtent, sizeDefault.cy) : CSize(sizeDefault.cx, kChevronExtent);
    return m_size;
}

void CVzBarContentExpandButton::Paint(CDC& dc)
{
    if (!IsPaintAble(dc) || !m_pBar)
        return;
    const bool bCustomize = IsCustomizeMode();
    const bool bEnabled = bCustomize || !IsDisabled();
    const bool bEmpty = IsEmptyChevron();
    const bool bPushed = !bEmpty && bEnabled && IsPressed() && !bCustomize;
    // The chevron does not look hot while a menu is up, its own or another's.
    const bool bHover = !bEmpty && bEnabled && !bCustomize && IsHover() &&
                        !CVzToolControlBar::g_bMenuTracking && !CVzPopupMenuWnd::stat_IsTopMenuOpen();
    // Having no hidden buttons is passed apart from the enabled state: a bar that keeps its
    // chevron can have none hidden and still paint it enabled.
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintContentExpandButton(dc, m_rc, IsHorizontalLayout(), m_arrHidden.GetSize() == 0,
                                      bEnabled && !bEmpty, bPushed, bHover, this, 0, !bHover && !bPushed);
}

void CVzBarContentExpandButton::OnHover(CPoint point, bool bEntering)
{
    if (!IsCustomizeMode())
        CVzBarButton::OnHover(point, bEntering);
}

void CVzBarContentExpandButton::OnClick(CPoint point, bool bDown)
{
    if (IsCustomizeMode() || !bDown || !m_pBar)
        return;
    // Cleared before OnTrackPopup reads it, so a menu opened by a click does not get TPMX_SHOW_ALL
    // on its account.
    CVzToolControlBar::g_bMenuExpanded = false;
    // A second press on the same chevron closes its menu instead of opening it again. Clearing the
    // tracking button lets the next press open it.
    if (CVzToolControlBar::g_pTrackingMenuButton == this && CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
        return;
    }
    OnTrackPopup(point, false, false);
}

// Returns -1 when no menu was opened, otherwise the result of TrackMenuUnderButton. The point is
// ignored, as the menu is placed by the button.
int CVzBarContentExpandButton::OnTrackPopup(CPoint, bool bSelectFirst, bool bNoAnimation)
{
    if (!m_pBar || !m_pBar->m_hWnd || IsCustomizeMode() || IsDisabled())
        return -1;
    const int nIndex = m_pBar->FindButtonIndex(this);
    // A chevron whose menu is already being tracked must not open a second one.
    if ((CVzToolControlBar::g_bMenuTracking && m_pBar->GetPressedButton() == nIndex) || IsEmptyChevron())
        return -1;
    // The tracking flag is set again once the menu is up: a menu that fails to open leaves it clear.
    CVzToolControlBar::stat_ReleasePressedButtons();
    BringFloatingBarForward(*m_pBar);
    CWnd* pTarget = GetCmdTargetWnd();
    CVzPopupMenuWnd* pPopup = CVzPopupMenuWnd::stat_InstantiateForWindow(
        m_pBar->m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), LPARAM(this), 0);
    if (!pPopup)
        return -1;
    // Until the menu is handed to TrackMenuUnderButton it belongs to this method, so each early
    // return from here on has to delete it.
    if (!pPopup->CreateRootMenu(pTarget ? pTarget->m_hWnd : nullptr)) {
        delete pPopup;
        return -1;
    }
    // The buttons put themselves in by the menu's layout, so it is known before they do.
    using MENU = CVzPopupMenuWnd;
    const DWORD dwTrackFlags = GetTrackPopupFlags() | MENU::TPMX_OWNERDRAW |
                               (IsOnRibbonPage() ? MENU::TPMX_BAR_OWNED | MENU::TPMX_SHOW_ALL : 0) |
                               (CVzToolControlBar::g_bMenuExpanded ? MENU::TPMX_SHOW_ALL : 0);
    pPopup->SetTrackFlags(dwTrackFlags);
    CVzControlBar::POPUP_MENU_EVENT_DATA data(CVzControlBar::POPUP_MENU_EVENT_DATA::kContentExpandMenu,
                                              pPopup, m_pBar, CPoint(-1, -1), WM_NCLBUTTONDOWN, this);
    // A receiver that fills the menu itself takes the place of the hidden buttons and the panels; the
    // add-or-remove list is the bar's own and follows either way.
    const bool bFilledByTarget = data.NotifyTarget(false);
    // If the target filled the menu, this index lies past its items, and the row breaks set below
    // leave them alone.
    int nFirstSubMenu = pPopup->ItemGetCount();
    if (!bFilledByTarget) {
        // The hidden buttons, a leading separator left out.
        for (INT_PTR i = 0; i < m_arrHidden.GetSize(); ++i) {
            CVzBarButton* pButton = m_arrHidden[i];
            // The test is on the menu's count, not on i, so a separator is also dropped when the
            // buttons before it put nothing in.
            if (pButton->IsSeparator() && pPopup->ItemGetCount() == 0)
                continue;
            pButton->PutToPopupMenu(pPopup);
        }
        if (dwTrackFlags & CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT) {
            // A grid of buttons: the groups' separators give way to rows of about equal width.
            pPopup->ItemRemoveSeparators();
            pPopup->WrapButtonRows(true, 0, -1);
        }
        // Hidden buttons A, separator, B, separator leave a separator at the end; it goes before
        // the panels part is added.
        const int nLast = pPopup->ItemGetCount() - 1;
        if (nLast >= 0 && pPopup->ItemGetInfo(nLast).IsSeparator())
            pPopup->ItemRemove(nLast);
        const bool bKeepAvailable = (m_pBar->m_nBarFlags & CVzToolControlBar::kBarKeepContentExpand) != 0;
        if (!m_pBar->IsInFixedMode() && bKeepAvailable) {
            if (pPopup->ItemGetCount() > 0)
                pPopup->ItemInsert(0, -1);
        }
        // Taken after the item inserted above, so the row breaks begin with the panels sub-menu.
        nFirstSubMenu = pPopup->ItemGetCount();
        if (!m_pBar->IsInFixedMode() && bKeepAvailable)
            AppendPanelsSubMenu(*pPopup);
    }
    if (!m_pBar->IsInFixedMode() && m_pBar->IsCustomizable() && m_pBar->GetBarCustomizeSite())
        CVzDockBar::stat_FillAddRemoveButtonsMenu(pPopup, m_pBar);
    // Among the buttons' rows the sub-menus stand one per row.
    for (int i = nFirstSubMenu; i < pPopup->ItemGetCount(); ++i)
        pPopup->ItemSetRowBreak(i, true);
    // Nothing after the last item: no separator either.
    const int nEnd = pPopup->ItemGetCount() - 1;
    if (nEnd >= 0 && pPopup->ItemGetInfo(nEnd).IsSeparator())
        pPopup->ItemRemove(nEnd);
    // The target hears of the finished menu before the count is checked, so items it adds or
    // removes now still decide whether the menu opens.
    data.NotifyTarget(true);
    if (pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return -1;
    }
    const int nResult = TrackMenuUnderButton(pPopup, dwTrackFlags, nIndex, bSelectFirst, bNoAnimation);
    // The menu's "Reset Toolbar" and add-or-remove lists act on the bar whose chevron opened it.
    if (CVzToolControlBar::g_pTrackingMenuButton == this)
        if (CVzCustomizeSite* pSite = m_pBar->GetBarCustomizeSite())
            pSite->SetActiveBar(m_pBar);
    return nResult;
}

DWORD CVzBarContentExpandButton::GetTrackPopupFlags() const
{
    DWORD dwFlags = CVzBarButton::GetTrackPopupFlags();
    // The bar's answer settles the layout bit both ways, whatever the base class returned.
    if (m_pBar && m_pBar->QueryContentExpandMenuFlag())
        dwFlags |= CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT;
    else
        dwFlags &= ~CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // Both combine bits are cleared first, so flags that came with TPMX_COMBINE_DEFAULT leave with
    // TPMX_COMBINE_ASK in its place.
    if (pTheme && pTheme->QueryContentExpandButtonStyle())
        dwFlags = (dwFlags & ~kCombineMask) | CVzPopupMenuWnd::TPMX_COMBINE_ASK;
    return dwFlags;
}

// Relies on the caller having checked m_pBar. It may add nothing, when there is no docking frame
// or no bar to list, so the caller looks for a trailing separator afterwards.
void CVzBarContentExpandButton::AppendPanelsSubMenu(CVzPopupMenuWnd& popup)
{
    CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    if (!pFrame)
        return;
    CVzControlBar::POPUP_MENU_EVENT_DATA data(CVzControlBar::POPUP_MENU_EVENT_DATA::kContentExpandSubMenu,
                                              &popup, m_pBar, CPoint(-1, -1), WM_NCLBUTTONDOWN, this);
    if (!data.NotifyTarget(false)) {
        CString strText;
        if (!g_ResourceManager->LoadString(strText, kPanelsStringId))
            strText = kDefaultPanelsText;
        // The count before the insertion is the new item's index, because -1 appends.
        const int nItem = popup.ItemGetCount();
        if (popup.ItemInsert(UINT(CVzPopupMenuWnd::MENUITEMDATA::kCmdSubMenu), -1, strText)) {
            CVzPopupMenuWnd* pSubMenu = popup.ItemGetSubMenu(nItem);
            if (pSubMenu)
                CVzDockBar::stat_FillBarsContextMenu(
                    pFrame, pSubMenu, CVzControlBar::POPUP_MENU_EVENT_DATA::kContentExpandBarsMenu, m_pBar,
                    WM_NCLBUTTONDOWN, this);
            // A sub-menu that lists no bar is not offered.
            if (!pSubMenu || pSubMenu->ItemGetCount() == 0)
                popup.ItemRemove(nItem);
        }
    }
    data.NotifyTarget(true);
}

// The point is not tested: the tip covers the whole button, so the caller must already have found
// this button under the pointer.
INT_PTR CVzBarContentExpandButton::OnToolHitTest(CPoint, TOOLINFO* pTI)
{
    if (!pTI || !m_pBar)
        return -1;
    CString strTip;
    if (!g_ResourceManager->LoadString(strTip, kTipStringId))
        strTip = kDefaultTip;
    pTI->rect = m_rc;
    pTI->uId = kTipToolId;
    pTI->hwnd = m_pBar->m_hWnd;
    const size_t nChars = size_t(strTip.GetLength()) + 1;
    // The tip text must outlive the local string, so the caller gets a malloc copy to release with
    // free, as is the custom with MFC's tool hit tests. The default tip has 18 characters, so 19
    // are allocated with the terminator.
    LPTSTR lpszCopy = static_cast<LPTSTR>(malloc(nChars * sizeof(TCHAR)));
    if (!lpszCopy)
        return -1;
    _tcscpy_s(lpszCopy, nChars, strTip);
    pTI->lpszText = lpszCopy;
    return kTipToolId;
}

// A label has no command handler to enable it, so the update only strips the disabled bit. The
// style is written back only when that bit was set, and its other bits are kept.
void CVzBarLabelButton::OnUpdateCmdUI(CWnd*, BOOL, int nIndex)
{
    if (m_pBar && (m_pBar->GetButtonStyle(nIndex) & kStyleDisabled))
        m_pBar->SetButtonStyle(nIndex, m_pBar->GetButtonStyle(nIndex) & ~kStyleDisabled);
}
