// CVzRibbonBar section: the file menu's bottom buttons, Options and Exit, which the menu asks the bar
// to measure and paint and whose clicks it reports.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/res/RibbonResources.h"

UINT CVzRibbonBar::stat_FileMenuItemOfButton(DWORD dwCode)
{
    switch (dwCode) {
    case CVzPopupMenuWnd::TPMX_FILE_BUTTON_1:
        return ID_VZ_RIBBON_FILE_OPTIONS;
    case CVzPopupMenuWnd::TPMX_FILE_BUTTON_2:
        return ID_VZ_RIBBON_FILE_EXIT;
    default:
        return 0;
    }
}

LRESULT CVzRibbonBar::OnFileMenuButtonQuery(WPARAM wParam, LPARAM)
{
    auto* pQuery = reinterpret_cast<CVzRibbonFileButtonQueryData*>(wParam);
    const UINT nItem = pQuery ? stat_FileMenuItemOfButton(pQuery->m_dwCode) : 0;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (!nItem || !pTheme)
        return 0;
    QueryFileMenuItem(nItem, pQuery->m_icon, pQuery->m_strText);
    pTheme->MeasureOrPaintRibbonFileMenuButton(*pQuery);
    return 0;
}

LRESULT CVzRibbonBar::OnFileMenuButtonInvocation(WPARAM wParam, LPARAM)
{
    auto* pInvocation = reinterpret_cast<CVzRibbonFileButtonInvocationData*>(wParam);
    const UINT nItem = pInvocation ? stat_FileMenuItemOfButton(pInvocation->m_dwCode) : 0;
    if (!nItem || !m_hWnd)
        return 0;
    pInvocation->m_nFlags |= CVzRibbonFileButtonInvocationData::kHandled;
    // Posted: the menu reports the click from inside its input hook, where no dialog may run.
    PostMessage(WM_COMMAND, nItem);
    return 0;
}
