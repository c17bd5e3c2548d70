// The ribbon page's customize site and its state: the site's archive followed by one word of the
// page's display settings (bit 0 the quick access toolbar above the ribbon, bit 1 expanded).
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <memory>

namespace {

constexpr DWORD kStateAbove = 0x01, kStateExpanded = 0x02;
// The options the page installs its site with: the tool bars, commands, user tool bars, keyboard and
// options pages.
constexpr DWORD kPageSiteFlags = 47;

} // namespace

bool CVzRibbonPageCustomizeSite::SerializeState(CArchive& ar, bool bRethrow)
{
    return m_page.SerializeCustomizeState(ar, bRethrow);
}

void CVzRibbonPage::PreSubclassWindow()
{
    CVzMenuControlBar::PreSubclassWindow();
    if (IsPopupPage())
        return;
    if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWnd))
        g_CmdManager->ProfileWndAdd(lpszProfile, m_hWnd);
    if (m_customizeSite.InstallCustomizeSite(this, kPageSiteFlags))
        m_customizeSite.RegisterBar(this);
}

bool CVzRibbonPage::OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                 LPARAM& lParam)
{
    if (nMessage == CVzPopupMenuWnd::g_nMsgPopupNext || nMessage == CVzPopupMenuWnd::g_nMsgPopupPrev)
        return false;
    if (nMessage == CVzCustomizeSite::g_nMsgQueryCustomizeSite && m_hWnd &&
        CWnd::FromHandlePermanent(m_hWnd) == this && !stat_GetDraggingBar()) {
        if (wParam)
            *reinterpret_cast<CVzCustomizeSite**>(wParam) = &m_customizeSite;
        lResult = 1;
        return true;
    }
    return CVzMenuControlBar::OnHookWndMsg(lResult, hWndHooked, nMessage, wParam, lParam);
}

bool CVzRibbonPage::SerializeCustomizeState(CArchive& ar, bool bRethrow)
{
    {
        const std::unique_ptr<bool, void (*)(bool*)> loading(&(m_bLoadingState = ar.IsLoading() != FALSE),
                                                             [](bool* pFlag) { *pFlag = false; });
        if (!m_customizeSite.SerializeSiteState(ar, bRethrow))
            return false;
    }
    try {
        if (ar.IsStoring()) {
            ar << DWORD((IsQuickAccessToolbarAbove() ? kStateAbove : 0) | (IsExpanded() ? kStateExpanded : 0));
            return true;
        }
        ResetLayout();
        DWORD dwState = 0;
        ar >> dwState;
        SetQuickAccessToolbarAbove((dwState & kStateAbove) != 0, false);
        SetExpanded((dwState & kStateExpanded) != 0, false);
        return true;
    } catch (CException* pException) {
        if (bRethrow)
            throw;
        pException->Delete();
        return false;
    }
}
