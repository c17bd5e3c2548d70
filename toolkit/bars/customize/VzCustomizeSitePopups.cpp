// The customize site's pop-ups: a bar button's drop-down shown in customize mode, as a menu whose items
// are dragged and edited rather than run. One such menu is open at a time and one may be saved (hidden)
// while a drag looks into another; the site owns both menu objects.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// A node counts as its own ancestor here; a null pNode gives false.
bool IsSelfOrAncestor(const CVzCustomizeCmdTreeNode* pCandidate, const CVzCustomizeCmdTreeNode* pNode)
{
    for (const CVzCustomizeCmdTreeNode* p = pNode; p; p = p->GetParent())
        if (p == pCandidate)
            return true;
    return false;
}

} // namespace

CVzCustomizeCmdTreeNode* CVzCustomizeSite::GetPopupNode() const
{
    return m_popupOpen.m_pMenu ? m_popupOpen.m_pNode : nullptr;
}

CVzPopupMenuWnd* CVzCustomizeSite::GetPopupWnd() const
{
    return m_popupOpen.m_pMenu;
}

void CVzCustomizeSite::DestroyPopup(CustomizePopup& popup)
{
    CVzPopupMenuWnd* pMenu = popup.m_pMenu;
    // The slot is emptied before the window goes, so code that runs during DestroyWindow and asks
    // the site no longer finds the dying menu.
    popup = CustomizePopup();
    if (!pMenu)
        return;
    if (pMenu->m_hWnd)
        pMenu->DestroyWindow();
    delete pMenu;
}

bool CVzCustomizeSite::ShowCustomizePopup(CVzCustomizeCmdTreeNode* pNode, CWnd* /*pParent*/, int x, int y,
                                          DWORD dwTrackFlags, const RECT* prcExclude)
{
    if (!IsInstalled() || !pNode || !m_hWndFrame)
        return false;
    // The node's menu, or a sub-menu of it, is open already; a dragged pop-up never opens.
    if ((m_popupOpen.IsOpen() && IsSelfOrAncestor(m_popupOpen.m_pNode, pNode)) || pNode == m_pDraggedNode)
        return false;
    // Suppose A is open and nothing is saved. Showing B gives 1, and A is hidden and saved.
    // Showing C then gives 0: B is destroyed and A stays saved. Showing A again gives -1, which
    // brings the saved menu back without building a new one.
    const int nCode = m_popupSaved.IsOpen() && m_popupSaved.m_pNode == pNode ? -1
                      : m_popupOpen.IsOpen() && !m_popupSaved.IsOpen()       ? 1
                                                                             : 0;
    // Must come before the new menu is made: codes 0 and 1 leave the open slot empty, so the
    // assignments at the end overwrite no menu.
    UpdateCustomizePopups(nCode);
    if (nCode == -1)
        return true;
    CVzPopupMenuWnd* pMenu =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWndFrame, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pMenu)
        return false;
    if (!pMenu->CreateRootMenu(m_hWndFrame) || !pMenu->BuildFromCmdTreeNode(m_hWndFrame, pNode) ||
        !pMenu->TrackPopupMenuEx(dwTrackFlags | CVzPopupMenuWnd::TPMX_CUSTOMIZE_MODE, x, y, prcExclude)) {
        // The menu is not in a slot yet, so it has to be destroyed and deleted here.
        if (pMenu->m_hWnd)
            pMenu->DestroyWindow();
        delete pMenu;
        return false;
    }
    m_popupOpen.m_pMenu = pMenu;
    m_popupOpen.m_hWnd = pMenu->m_hWnd;
    m_popupOpen.m_pNode = pNode;
    return true;
}

// Code -3 drops the saved menu and shows the open one, -2 drops both, a positive code hides and
// saves the open one, and 0 drops the open one while the saved one stays hidden. Any other code,
// such as -1, drops the open one and brings back the saved one.
void CVzCustomizeSite::UpdateCustomizePopups(int nCode)
{
    if (!IsInstalled())
        return;
    auto showChain = [](CustomizePopup& popup, int nCmdShow) {
        if (popup.IsOpen())
            popup.m_pMenu->ShowSubMenuChain(nCmdShow);
    };
    if (nCode == -3) {
        DestroyPopup(m_popupSaved);
        showChain(m_popupOpen, SW_SHOWNA);
    } else if (nCode == -2) {
        DestroyPopup(m_popupOpen);
        DestroyPopup(m_popupSaved);
    } else if (nCode > 0) {
        // The slots own their menus through plain pointers, so the old saved menu must be
        // destroyed before its slot is overwritten. Resetting the open slot afterwards leaves the
        // menu with one owner.
        DestroyPopup(m_popupSaved);
        m_popupSaved = m_popupOpen;
        m_popupOpen = CustomizePopup();
        showChain(m_popupSaved, SW_HIDE);
    } else if (nCode == 0) {
        showChain(m_popupSaved, SW_HIDE);
        DestroyPopup(m_popupOpen);
    } else {
        DestroyPopup(m_popupOpen);
        m_popupOpen = m_popupSaved;
        m_popupSaved = CustomizePopup();
        showChain(m_popupOpen, SW_SHOWNA);
    }
    // The bars are repainted whatever the code, since the node GetPopupNode reports may have
    // changed.
    ForEachVisibleBar([](CVzToolControlBar& bar) { bar.Invalidate(TRUE); });
    if (m_pMenuBar && m_pMenuBar->m_hWnd && m_pMenuBar->IsWindowVisible())
        m_pMenuBar->Invalidate(TRUE);
}

void CVzCustomizeSite::CloseCustomizePopup()
{
    if (!IsInstalled() || !m_popupOpen.m_pMenu)
        return;
    // With nothing saved, code 1 hides the open menu and keeps it in the saved slot, so showing
    // the same node again brings it back. With a menu saved, the open one is destroyed.
    UpdateCustomizePopups(m_popupSaved.m_pMenu ? 0 : 1);
}
