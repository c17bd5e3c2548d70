// The ribbon page's pop-ups: its one group pop-up, the drop-down of a collapsed group, made anew for
// each opening and kept until the next one or the page's end (it is tracked outside the menu site,
// which therefore never deletes it); and the closing of the pop-ups that host a page whose command ran.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

CVzRibbonPopupMenuWnd* CVzRibbonPage::NewGroupPopup(CVzRibbonButtonGroup& group)
{
    DiscardGroupPopup();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        m_hWnd, RUNTIME_CLASS(CVzRibbonPopupMenuWnd), LPARAM(&group), 0);
    auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pMenu);
    if (!pPopup) {
        delete pMenu;
        return nullptr;
    }
    m_pGroupPopup.reset(pPopup);
    return pPopup;
}

void CVzRibbonPage::DiscardGroupPopup()
{
    // Moved out first: the pop-up's end calls back into the page.
    std::unique_ptr<CVzRibbonPopupMenuWnd> pPopup = std::move(m_pGroupPopup);
}

bool CVzRibbonPage::OnButtonCommand(CVzBarButton*)
{
    // Posted: the pop-ups close after the command's own message, as menus do.
    const CVzRibbonPage* pPage = this;
    for (int nDepth = 0; pPage && pPage->IsPopupPage() && nDepth < CVzRibbonPopupMenuWnd::kMaxOwnerDepth; ++nDepth) {
        auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pPage->GetParent());
        if (!pPopup || !pPopup->GetSafeHwnd())
            break;
        pPopup->PostMessage(WM_CLOSE);
        pPage = pPopup->GetOwnerPage();
    }
    return false;
}
