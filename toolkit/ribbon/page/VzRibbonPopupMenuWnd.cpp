// CVzRibbonPopupMenuWnd
//   ---- Building ----
//   ---- Window ----
//   ---- Owner ----
//   ---- Input elsewhere (hook spy) ----
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"

#include "framework/include/AfxWindowsX.h"

IMPLEMENT_DYNCREATE(CVzRibbonPopupMenuWnd, CVzPopupControlMenuWnd)

CVzRibbonPopupMenuWnd::CVzRibbonPopupMenuWnd()
{
    m_page.SetPopupKind(CVzRibbonPage::kKindPopup);
    // The page is a member: its window's end must not delete it.
    m_page.m_bKeepObjectOnDestroy = true;
}

CVzRibbonPopupMenuWnd::~CVzRibbonPopupMenuWnd()
{
    m_hookSpy.UnregisterSpy();
    if (m_page.GetSafeHwnd())
        m_page.DestroyWindow();
}

// ---- Building ----

bool CVzRibbonPopupMenuWnd::BuildFromGroup(CVzRibbonButtonGroup& group)
{
    const CVzRibbonNode* pNode = group.GetRibbonNode();
    CVzCustomizeCmdTreeNode* pCopy = pNode ? pNode->CloneBySerialize() : nullptr;
    if (!pCopy)
        return false;
    CVzRibbonPage* pOwner = group.GetPage();
    m_pOwnerTab = nullptr;
    m_pOwnerGroup = &group;
    m_hWndOwnerPage = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    m_nOwnerIndex = pOwner ? pOwner->FindButtonIndex(&group) : -1;
    m_page.SetPopupKind(CVzRibbonPage::kKindPopup);
    m_page.SetOwnerPageWindow(m_hWndOwnerPage);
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
    m_pOwnerGroup = nullptr;
    CVzRibbonPage* pOwner = tab.GetPage();
    m_hWndOwnerPage = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    m_nOwnerIndex = pOwner ? pOwner->FindButtonIndex(&tab) : -1;
    m_page.SetPopupKind(CVzRibbonPage::kKindPopup | CVzRibbonPage::kKindTabPagePopup);
    m_page.SetOwnerPageWindow(m_hWndOwnerPage);
    // The page owns the copy from here on, whatever the build answers.
    m_page.SetButtonsFromNode(pCopy);
    m_page.ApplyLevelToChildren(nullptr, CVzRibbonNode::kMaxLevel, true, false, true);
    m_sizeControl = size;
    return true;
}

// ---- Window ----

void CVzRibbonPopupMenuWnd::ApplyBorderMetrics(RECT& rcMargins)
{
    CVzPopupControlMenuWnd::ApplyBorderMetrics(rcMargins);
    if (CVzPaintManager* pTheme = GetPaintManager())
        pTheme->GetRibbonPopupBorders(rcMargins, &m_page);
}

HWND CVzRibbonPopupMenuWnd::CreateControl(const RECT& rect)
{
    if (!m_page.CreateBar(nullptr, this, kPageId, kPageStyle))
        return nullptr;
    // Commands and their update go where those of the page that opened the pop-up go.
    CVzRibbonPage* pOwnerPage = GetOwnerPage();
    if (pOwnerPage) {
        CWnd* pOwner = pOwnerPage->GetOwner();
        m_page.SetOwner(pOwner ? pOwner : pOwnerPage->GetParent());
        if (pOwnerPage->GetExStyle() & WS_EX_LAYOUTRTL)
            m_page.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    }
    m_page.MoveWindow(&rect, FALSE);
    m_page.InvalidateLayout(false);
    m_page.DoUpdateCmdUI(true);
    return m_page.GetSafeHwnd();
}

BOOL CVzRibbonPopupMenuWnd::DestroyWindow()
{
    m_hookSpy.UnregisterSpy();
    if (!m_hWnd)
        return TRUE;
    ReleaseOwnerGroup();
    return CVzPopupControlMenuWnd::DestroyWindow();
}

LRESULT CVzRibbonPopupMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CWnd* pOwner = GetOwnerPage())
            if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(pOwner->m_hWnd))
                g_CmdManager->ProfileWndAdd(lpszProfile, m_hWnd);
        // The spy closes the pop-up on input elsewhere and routes the keys to its pages.
        m_hookSpy.RegisterSpy(kHookKinds);
        if (CVzRibbonButtonGroup* pGroup = GetLiveOwnerGroup())
            pGroup->SetDropDownShown(true);
        break;
    case WM_DESTROY:
        if (IsGroupPopup())
            EndGroupDropDown();
        m_hookSpy.UnregisterSpy();
        g_CmdManager->ProfileWndRemove(m_hWnd);
        break;
    default:
        break;
    }
    return CVzPopupControlMenuWnd::WindowProc(message, wParam, lParam);
}

// ---- Owner ----

CVzRibbonPage* CVzRibbonPopupMenuWnd::GetOwnerPage() const
{
    if (!m_hWndOwnerPage || !::IsWindow(m_hWndOwnerPage))
        return nullptr;
    return DYNAMIC_DOWNCAST(CVzRibbonPage, CWnd::FromHandlePermanent(m_hWndOwnerPage));
}

CVzRibbonButtonGroup* CVzRibbonPopupMenuWnd::GetLiveOwnerGroup() const
{
    CVzRibbonPage* pPage = m_pOwnerGroup ? GetOwnerPage() : nullptr;
    return pPage && m_nOwnerIndex >= 0 && m_nOwnerIndex < pPage->GetButtonCount() &&
                   pPage->GetButton(m_nOwnerIndex) == m_pOwnerGroup
               ? m_pOwnerGroup
               : nullptr;
}

void CVzRibbonPopupMenuWnd::ReleaseOwnerGroup()
{
    // Once: a pop-up that fades out ends its window later, when another may be open already.
    CVzRibbonButtonGroup* pGroup = GetLiveOwnerGroup();
    m_pOwnerGroup = nullptr;
    CVzRibbonPage* pPage = pGroup ? GetOwnerPage() : nullptr;
    if (!pPage)
        return;
    pGroup->SetDropDownShown(false);
    pGroup->SetHover(false);
    pGroup->ModifyStyle(0, CVzBarButton::kStylePressed);
    const CRect rcGroup = pGroup->GetRect();
    pPage->InvalidateRect(&rcGroup);
    if (CVzToolControlBar::g_pTrackingMenuButton == pGroup)
        CVzToolControlBar::g_pTrackingMenuButton = nullptr;
}

void CVzRibbonPopupMenuWnd::EndGroupDropDown()
{
    CVzRibbonPage* pPage = GetOwnerPage();
    if (!pPage)
        return;
    // The group forgotten before (by DestroyWindow) leaves the whole page to repaint.
    if (!GetLiveOwnerGroup())
        pPage->Invalidate();
    ReleaseOwnerGroup();
    // Keyboard mode ends with the pop-up, also when its key tips were already hidden.
    pPage->LeaveKeyboardMode(true);
    // A group dropped down inside a minimised ribbon's page leaves that page's menu to its own closing:
    // closed from here, amid this window's end, it took the frame's activation with it.
    if (!pPage->IsPopupPage())
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    CVzToolControlBar::stat_ReleasePressedButtons();
    pPage->SendMessage(WM_CANCELMODE);
}

// ---- Input elsewhere (hook spy) ----

bool CVzRibbonPopupMenuWnd::IsOwnWindow(HWND hWnd) const
{
    return hWnd && m_hWnd && (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd));
}

bool CVzRibbonPopupMenuWnd::IsOwnerChainPage(HWND hWnd, bool& bTabPagePopup) const
{
    bTabPagePopup = false;
    bool bFound = false;
    CVzRibbonPage* pPage = GetOwnerPage();
    // Up through the pop-ups the pages stand in; bounded, as a chain of owners never loops.
    for (int nDepth = 0; pPage && nDepth < kMaxOwnerDepth; ++nDepth) {
        bFound = bFound || pPage->m_hWnd == hWnd;
        bTabPagePopup = bTabPagePopup || pPage->IsTabPagePopup();
        auto* pPopup = pPage->IsPopupPage() ? DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pPage->GetParent()) : nullptr;
        pPage = pPopup ? pPopup->GetOwnerPage() : nullptr;
    }
    return bFound;
}

bool CVzRibbonPopupMenuWnd::IsOverOwnerButton(HWND hWnd, POINT ptScreen) const
{
    CVzRibbonPage* pPage = GetOwnerPage();
    if (!pPage || hWnd != pPage->m_hWnd || m_nOwnerIndex < 0)
        return false;
    CPoint pt(ptScreen);
    pPage->ScreenToClient(&pt);
    return pPage->HitTestButton(pt) == m_nOwnerIndex;
}

void CVzRibbonPopupMenuWnd::CloseFromOutside()
{
    DestroyWindow();
    CVzToolControlBar::stat_ReleasePressedButtons();
}

namespace {

// The window lies in an open toolkit menu other than the given one.
bool IsInOtherMenu(HWND hWnd, const CWnd* pExcept)
{
    for (HWND h = hWnd; h; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd && pWnd != pExcept && pWnd->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)))
            return true;
    }
    return false;
}

} // namespace

CVzRibbonPage* CVzRibbonPopupMenuWnd::GetInnerGroupPage()
{
    CVzRibbonPopupMenuWnd* pInner = m_page.GetGroupPopup();
    return pInner && pInner->GetSafeHwnd() ? &pInner->GetPage() : nullptr;
}

bool CVzRibbonPopupMenuWnd::OnOutsideClick(HWND hWnd, UINT message, POINT ptScreen)
{
    const bool bOwnerWindow = hWnd && hWnd == m_hWndOwnerPage;
    const bool bLeftButton = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
    // A menu opened from the pop-up's page (a button's drop-down) keeps the pop-up open under it.
    if (!(bOwnerWindow && bLeftButton) && IsInOtherMenu(hWnd, this))
        return false;
    if (!IsGroupPopup()) {
        // The group pop-up open inside decides about the clicks.
        if (GetInnerGroupPage())
            return false;
    } else {
        bool bTabPagePopup = false;
        if (!IsOwnerChainPage(hWnd, bTabPagePopup)) {
            CloseFromOutside();
            return true;
        }
        // A minimised ribbon's pop-up above this one decides about clicks on its own page.
        if (bTabPagePopup)
            return false;
    }
    const bool bOverOwner = IsOverOwnerButton(hWnd, ptScreen);
    // The release of the press that opened the pop-up.
    if (message == WM_LBUTTONUP && bOverOwner)
        return false;
    // A release on the ribbon, or on its glass caption, ends a press the ribbon itself handles.
    auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, m_page.GetOwningRibbon());
    if (pRibbon && ((message == WM_NCLBUTTONUP && pRibbon->IsCaptionComposited()) ||
                    (message == WM_LBUTTONUP && hWnd == pRibbon->m_hWnd)))
        return false;
    CloseFromOutside();
    // The press on the button that opened the pop-up only closes it; it does not open it again.
    return message == WM_LBUTTONDOWN && bOverOwner;
}

bool CVzRibbonPopupMenuWnd::CHookSpy::OnHookSpyMouseClickMsg(MSG& msg)
{
    if (!m_popup.m_hWnd)
        return false;
    const POINT ptScreen = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    HWND hWnd = msg.hwnd;
    // While the pop-up holds the mouse, a click beside it still is one elsewhere.
    if (m_popup.IsOwnWindow(hWnd)) {
        CRect rcPopup;
        m_popup.GetWindowRect(&rcPopup);
        if (rcPopup.PtInRect(ptScreen))
            return false;
        hWnd = ::WindowFromPoint(ptScreen);
        if (m_popup.IsOwnWindow(hWnd))
            return false;
    }
    return m_popup.OnOutsideClick(hWnd, msg.message, ptScreen);
}

bool CVzRibbonPopupMenuWnd::CHookSpy::OnHookSpyMouseWheelMsg(MSG& msg)
{
    if (!m_popup.m_hWnd || m_popup.IsOwnWindow(msg.hwnd))
        return false;
    const POINT ptScreen = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (!IsInOtherMenu(::WindowFromPoint(ptScreen), &m_popup))
        m_popup.CloseFromOutside();
    // The wheel goes on where it was turned.
    return false;
}

bool CVzRibbonPopupMenuWnd::CHookSpy::OnHookSpyKeyMsg(MSG& msg)
{
    // A key may run a command of the page that ends the ribbon keeping this pop-up.
    const CVzRibbonPage::CRunning running(&m_popup.m_page);
    return m_popup.m_hWnd && !m_popup.IsOwnWindow(msg.hwnd) && m_popup.OnKey(msg);
}

bool CVzRibbonPopupMenuWnd::OnKey(MSG& msg)
{
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        m_page.SendMessage(g_nMsgNotifyMenuClosed, kClosedByEscape, 0);
        if (m_hWnd)
            CloseFromOutside();
        return true;
    }
    if (!IsGroupPopup()) {
        // A collapsed group dropped down inside the minimised ribbon's page takes the keys.
        if (CVzRibbonPage* pInner = GetInnerGroupPage()) {
            if (!pInner->GetSafeHwnd())
                return false;
            MSG innerMsg = msg;
            innerMsg.hwnd = pInner->m_hWnd;
            pInner->TranslateMenuMessage(&innerMsg);
            return true;
        }
    } else {
        bool bTabPagePopup = false;
        IsOwnerChainPage(nullptr, bTabPagePopup);
        // Inside a minimised ribbon's pop-up the outer pop-up routes the keys.
        if (bTabPagePopup)
            return false;
    }
    // A menu opened from the page takes its own keys.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen() && IsInOtherMenu(msg.hwnd, this))
        return false;
    if (!m_page.GetSafeHwnd())
        return true;
    if (msg.message == WM_KEYDOWN && !m_page.IsKeyTipMode()) {
        m_page.SetKeyboardModeFlag(true);
        m_page.ShowKeyTips();
    }
    MSG pageMsg = msg;
    pageMsg.hwnd = m_page.m_hWnd;
    m_page.TranslateMenuMessage(&pageMsg);
    return true;
}
