// CVzRibbonPage section: the file menu's bottom buttons, Options and Exit, which the menu asks the page
// to measure and paint and whose clicks it reports, and what their items do.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/res/RibbonResources.h"

UINT CVzRibbonPage::stat_FileMenuItemOfButton(DWORD dwCode)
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

LRESULT CVzRibbonPage::OnFileMenuButtonQuery(WPARAM wParam, LPARAM)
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

LRESULT CVzRibbonPage::OnFileMenuButtonInvocation(WPARAM wParam, LPARAM)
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

void CVzRibbonPage::OnFileMenuCommand(UINT nItem)
{
    if (nItem == ID_VZ_RIBBON_FILE_OPTIONS)
        ShowOptionsDialog();
    else if (nItem == ID_VZ_RIBBON_FILE_EXIT)
        OnFileMenuExit();
}

void CVzRibbonPage::OnFileMenuExit()
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent && !(pParent->GetStyle() & WS_CHILD))
        pParent->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

BOOL CVzRibbonPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_VZ_RIBBON_FILE_OPTIONS:
    case ID_VZ_RIBBON_FILE_EXIT:
        OnFileMenuCommand(LOWORD(wParam));
        return TRUE;
    default:
        return CVzMenuControlBar::OnCommand(wParam, lParam);
    }
}
