// The pop-up of a collapsed group: a control menu around a pop-up ribbon page.
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"

IMPLEMENT_DYNCREATE(CVzRibbonPopupMenuWnd, CVzPopupControlMenuWnd)

CVzRibbonPopupMenuWnd::CVzRibbonPopupMenuWnd()
{
    m_page.SetPopupKind(CVzRibbonPage::kKindPopup);
    // The page is a member: its window's end must not delete it.
    m_page.m_bKeepObjectOnDestroy = true;
}

CVzRibbonPopupMenuWnd::~CVzRibbonPopupMenuWnd()
{
    if (m_page.GetSafeHwnd())
        m_page.DestroyWindow();
}

bool CVzRibbonPopupMenuWnd::BuildFromGroup(CVzRibbonButtonGroup& group)
{
    const CVzRibbonNode* pNode = group.GetRibbonNode();
    CVzCustomizeCmdTreeNode* pCopy = pNode ? pNode->CloneBySerialize() : nullptr;
    if (!pCopy)
        return false;
    auto* pRoot = new CVzRibbonNode;
    pRoot->AppendNode(pCopy);
    // The page owns the root from here on, whatever the build answers.
    m_page.SetButtonsFromNode(pRoot);
    m_page.ApplyLevelToChildren(nullptr, CVzRibbonNode::kMaxLevel, true, false, true);
    CClientDC dc(nullptr);
    // Applied: a group pop-up runs no level search, so placing its groups keeps these edges.
    const CSize size = m_page.MeasureGroups(dc, CPoint(0, 0), true);
    int nHeight = m_page.GetGroupAreaHeight(nullptr);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const CVzRibbonPage* pOwner = group.GetPage();
    if (pPM && pOwner && !pOwner->IsTabPagePopup() && !pPM->ShowRibbonGroupCaptionInPopup(&m_page))
        nHeight -= pPM->GetRibbonGroupCaptionHeight(nullptr);
    m_sizeControl = {size.cx, nHeight};
    return true;
}

bool CVzRibbonPopupMenuWnd::BuildFromTabPage(CVzRibbonButtonTabPage& tab, CSize size)
{
    const CVzCustomizeCmdTreeNode* pNode = tab.GetCmdNode();
    CVzCustomizeCmdTreeNode* pCopy = pNode ? pNode->CloneBySerialize() : nullptr;
    if (!pCopy)
        return false;
    m_pOwnerTab = &tab;
    m_page.SetPopupKind(CVzRibbonPage::kKindPopup | CVzRibbonPage::kKindTabPagePopup);
    // The page owns the copy from here on, whatever the build answers.
    m_page.SetButtonsFromNode(pCopy);
    m_page.ApplyLevelToChildren(nullptr, CVzRibbonNode::kMaxLevel, true, false, true);
    m_sizeControl = size;
    return true;
}

HWND CVzRibbonPopupMenuWnd::CreateControl(const RECT& rect)
{
    if (!m_page.CreateBar(nullptr, this, kPageId, WS_CHILD | WS_VISIBLE | CBRS_TOP))
        return nullptr;
    m_page.MoveWindow(&rect, FALSE);
    m_page.InvalidateLayout(false);
    return m_page.GetSafeHwnd();
}
