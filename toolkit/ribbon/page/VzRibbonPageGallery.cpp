// The ribbon page's gallery operations: what an application overrides to fill its galleries and follow
// their items. A page in a ribbon pop-up forwards them to the page that owns the pop-up; an ordinary
// page closes the menus when an item is clicked.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/ribbon/gallery/VzRibbonButtonGallery.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

CVzRibbonPage* CVzRibbonPage::GetGalleryEventOwner() const
{
    return GetOwningRibbon();
}

void CVzRibbonPage::OnGalleryInit(CVzRibbonGalleryWnd& wnd, CVzRibbonNode* pNode,
                                  CVzRibbonGalleryPopupMenuWnd* pPopup)
{
    if (CVzRibbonPage* pOwner = GetGalleryEventOwner())
        pOwner->OnGalleryInit(wnd, pNode, pPopup);
}

void CVzRibbonPage::OnGalleryItemClick(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                       CVzRibbonButtonGallery* pButton, GalleryItem* pItem)
{
    if (IsPopupPage()) {
        CVzRibbonPage* pOwner = GetGalleryEventOwner();
        if (!pOwner || !pOwner->m_hWnd)
            return;
        const HWND hWndOwner = pOwner->m_hWnd;
        pOwner->OnGalleryItemClick(wnd, pPopup, pButton, pItem);
        if (::IsWindow(hWndOwner) && m_hWnd)
            GetParent()->PostMessage(WM_CLOSE);
    } else {
        // A key the gallery itself handled in its menu leaves the menu open.
        if (pPopup && (pPopup->GetGalleryOptions() & CVzRibbonGalleryPopupMenuWnd::kOptKeyHandled))
            return;
        auto* pHost = wnd.GetSafeHwnd() ? DYNAMIC_DOWNCAST(CVzPopupMenuWnd, wnd.GetParent()) : nullptr;
        if (pHost && pHost->IsAlive())
            pHost->EndTracking(0);
    }
    CVzToolControlBar::stat_ReleasePressedButtons();
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    // The ribbons' own pop-ups are no menus of the menu site: they close on their own call.
    CVzToolControlBar::stat_BroadcastClosePopups();
}

void CVzRibbonPage::OnGalleryItemInsert(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                        GalleryItem* pItem)
{
    if (CVzRibbonPage* pOwner = GetGalleryEventOwner())
        pOwner->OnGalleryItemInsert(wnd, pPopup, pItem);
}

void CVzRibbonPage::OnGalleryItemRemove(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                        GalleryItem* pItem)
{
    if (CVzRibbonPage* pOwner = GetGalleryEventOwner())
        pOwner->OnGalleryItemRemove(wnd, pPopup, pItem);
}

void CVzRibbonPage::OnGalleryItemFocusChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                             GalleryItem* pOld, GalleryItem* pNew)
{
    if (CVzRibbonPage* pOwner = GetGalleryEventOwner())
        pOwner->OnGalleryItemFocusChange(wnd, pPopup, pOld, pNew);
}

void CVzRibbonPage::OnGalleryItemSelectionChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                                 GalleryItem* pOld, GalleryItem* pNew)
{
    if (CVzRibbonPage* pOwner = GetGalleryEventOwner())
        pOwner->OnGalleryItemSelectionChange(wnd, pPopup, pOld, pNew);
}

void CVzRibbonPage::OnGalleryItemHoverChange(CVzRibbonGalleryWnd& wnd, CVzRibbonGalleryPopupMenuWnd* pPopup,
                                             GalleryItem* pOld, GalleryItem* pNew)
{
    if (CVzRibbonPage* pOwner = GetGalleryEventOwner())
        pOwner->OnGalleryItemHoverChange(wnd, pPopup, pOld, pNew);
}

void CVzRibbonPage::PlaceGalleries(CDC& dc)
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (auto* pGallery = DYNAMIC_DOWNCAST(CVzRibbonButtonGallery, GetButton(i)))
            pGallery->OnAfterLayout(dc);
}
