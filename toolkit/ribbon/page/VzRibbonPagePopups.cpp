// The ribbon page's pop-ups: its one group pop-up, the drop-down of a collapsed group, and the
// minimised ribbon's tab-page pop-up, each made at its first opening and kept to the page's end (they
// are tracked outside the menu site, which therefore never deletes them), or past it while the
// pop-up's own page still runs the command that ended it; the closing of the pop-ups that host a page
// whose command ran or whose menu closed; and the input of a pop-up page: no activation, and a right
// press handed to the owning ribbon's context menus; and the wheel over the page, which scrolls its tabs.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

#include "framework/include/AfxWindowsX.h"

#include <vector>

// ---- Owners ----

CVzRibbonPage* CVzRibbonPage::GetOwningRibbon() const
{
    if (!IsPopupPage() || !m_hWnd)
        return nullptr;
    auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, GetParent());
    if (!pPopup || !pPopup->IsAlive())
        return nullptr;
    // The page that opened the pop-up: a minimised ribbon's drop-down sends its commands to the frame.
    CVzRibbonPage* pOwner = pPopup->GetOwnerPage();
    if (!pOwner || pOwner == this)
        return nullptr;
    return pOwner->IsPopupPage() ? pOwner->GetOwningRibbon() : pOwner;
}

// ---- Group pop-up ----

CVzRibbonPopupMenuWnd* CVzRibbonPage::PrepareGroupPopup(CVzRibbonButtonGroup& group)
{
    if (m_pGroupPopup) {
        if (m_pGroupPopup->GetSafeHwnd())
            m_pGroupPopup->DestroyWindow();
        return m_pGroupPopup.get();
    }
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

namespace {

// The pop-ups let go of while their pages' code ran; the thread timer that deletes them.
std::vector<CVzRibbonPopupMenuWnd*> g_letGoPopups;
UINT_PTR g_nLetGoTimer = 0;

void CALLBACK DeleteLetGoPopups(HWND, UINT, UINT_PTR, DWORD)
{
    std::vector<CVzRibbonPopupMenuWnd*> ready;
    for (auto it = g_letGoPopups.begin(); it != g_letGoPopups.end();) {
        if ((*it)->GetPage().IsRunning()) {
            ++it;
            continue;
        }
        ready.push_back(*it);
        it = g_letGoPopups.erase(it);
    }
    if (g_letGoPopups.empty() && g_nLetGoTimer) {
        ::KillTimer(nullptr, g_nLetGoTimer);
        g_nLetGoTimer = 0;
    }
    // A deleted pop-up's page lets go of its own kept pop-up: that one joins the list.
    for (CVzRibbonPopupMenuWnd* pPopup : ready)
        delete pPopup;
}

} // namespace

void CVzRibbonPage::ReleaseKeptPopup(std::unique_ptr<CVzRibbonPopupMenuWnd>& pKept)
{
    // Moved out first: the pop-up's end calls back into the page.
    std::unique_ptr<CVzRibbonPopupMenuWnd> pPopup = std::move(pKept);
    if (!pPopup || !pPopup->GetPage().IsRunning())
        return;
    g_letGoPopups.push_back(pPopup.release());
    if (!g_nLetGoTimer)
        g_nLetGoTimer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &DeleteLetGoPopups);
}

BOOL CVzRibbonPage::PreTranslateMessage(MSG* pMsg)
{
    const CRunning running(IsPopupPage() ? this : nullptr);
    const bool bKey = pMsg && pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_UNICHAR;
    CVzRibbonPopupMenuWnd* pInner = GetGroupPopup();
    if (bKey && IsTabPagePopup() && pInner && pInner->GetSafeHwnd() && pInner->GetPage().GetSafeHwnd())
        return pInner->GetPage().TranslateMenuMessage(pMsg);
    return CVzMenuControlBar::PreTranslateMessage(pMsg);
}

bool CVzRibbonPage::TranslateMenuMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_MOUSEWHEEL && m_hWnd && IsActiveWindowRelated()) {
        const CPoint ptScreen(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        const HWND hWndUnder = ::WindowFromPoint(ptScreen);
        if (hWndUnder && (hWndUnder == m_hWnd || hWndUnder == ::GetParent(m_hWnd)) &&
            OnTabRowMouseWheel(GET_KEYSTATE_WPARAM(pMsg->wParam), GET_WHEEL_DELTA_WPARAM(pMsg->wParam), ptScreen))
            return true;
    }
    return CVzMenuControlBar::TranslateMenuMessage(pMsg);
}

// ---- Closing ----

void CVzRibbonPage::ClosePopupChain() const
{
    // Posted: the pop-ups close after the message that closes them, as menus do.
    const CVzRibbonPage* pPage = this;
    for (int nDepth = 0; pPage && pPage->IsPopupPage() && nDepth < CVzRibbonPopupMenuWnd::kMaxOwnerDepth; ++nDepth) {
        auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, pPage->GetParent());
        if (!pPopup || !pPopup->GetSafeHwnd())
            break;
        pPopup->PostMessage(WM_CLOSE);
        pPage = pPopup->GetOwnerPage();
    }
}

bool CVzRibbonPage::OnButtonCommand(CVzBarButton*)
{
    ClosePopupChain();
    return false;
}

void CVzRibbonPage::KeepTabPagePopup(CVzRibbonPopupMenuWnd* pPopup)
{
    m_pTabPagePopup.reset(pPopup);
}

CVzRibbonPopupMenuWnd* CVzRibbonPage::GetLiveTabPagePopup() const
{
    return m_pTabPagePopup && m_pTabPagePopup->GetSafeHwnd() ? m_pTabPagePopup.get() : nullptr;
}

namespace {

// The page shown in the pop-up while both have windows, null otherwise.
CVzRibbonPage* LivePageOf(CVzRibbonPopupMenuWnd* pPopup)
{
    return pPopup && pPopup->GetSafeHwnd() && pPopup->GetPage().GetSafeHwnd() ? &pPopup->GetPage() : nullptr;
}

} // namespace

LRESULT CVzRibbonPage::OnMenuClosedNotify(WPARAM wParam, LPARAM lParam)
{
    TrackHover(CPoint(kNoLimit, kNoLimit), false);
    if (wParam && IsPopupPage())
        ClosePopupChain();
    // The dropped-down tab page hears it, or the group open inside that page in its stead.
    CVzRibbonPage* pTabPage = LivePageOf(m_pTabPagePopup.get());
    if (CVzRibbonPage* pInner = pTabPage ? LivePageOf(pTabPage->GetGroupPopup()) : nullptr)
        pTabPage = pInner;
    if (pTabPage && pTabPage != this)
        pTabPage->SendMessage(CVzPopupMenuWnd::g_nMsgNotifyMenuClosed, wParam, lParam);
    if (CVzRibbonPage* pGroupPage = LivePageOf(m_pGroupPopup.get()))
        pGroupPage->SendMessage(CVzPopupMenuWnd::g_nMsgNotifyMenuClosed, wParam, lParam);
    return 0;
}

void CVzRibbonPage::OnPopupPageEnd()
{
    if (!IsPopupPage())
        return;
    // The kept pop-up opens again, by the mouse too: no keyboard highlight or key tips wait for it.
    LeaveKeyboardMode(false);
    auto* pPopup = DYNAMIC_DOWNCAST(CVzRibbonPopupMenuWnd, GetParent());
    CVzRibbonPage* pParentPage = pPopup ? pPopup->GetOwnerPage() : nullptr;
    if (!pParentPage || !pParentPage->GetSafeHwnd())
        return;
    pParentPage->Invalidate();
    // The tab that dropped the page down lets go of its pressed look.
    if (IsTabPagePopup())
        CVzToolControlBar::stat_ReleasePressedButtons();
}

// ---- Input of a pop-up page ----

void CVzRibbonPage::ActivateOwnerFrame()
{
    if (!IsPopupPage())
        CVzMenuControlBar::ActivateOwnerFrame();
}

bool CVzRibbonPage::IsActiveWindowRelated() const
{
    if (!IsPopupPage())
        return CVzMenuControlBar::IsActiveWindowRelated();
    const CVzRibbonPage* pOwner = GetOwningRibbon();
    return pOwner && pOwner->IsActiveWindowRelated();
}

int CVzRibbonPage::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage)
{
    if (IsPopupPage())
        return MA_NOACTIVATE;
    return CVzMenuControlBar::OnMouseActivate(pDesktopWnd, nHitTest, nMessage);
}

void CVzRibbonPage::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsKeyboardMode())
        CVzMenuControlBar::OnMouseMove(nFlags, point);
}

void CVzRibbonPage::OnRButtonDown(UINT nFlags, CPoint point)
{
    auto* pRibbon = DYNAMIC_DOWNCAST(CVzRibbonBar, GetOwningRibbon());
    if (!pRibbon || !pRibbon->m_hWnd)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (CVzBarButton* pButton = GetButton(HitTestButton(point))) {
        CVzBarButton* pRibbonButton = pRibbon->GetButton(pRibbon->CommandToIndex(pButton->GetCmdID()));
        if (!pRibbonButton)
            return;
        if (pRibbon->ShowButtonContextMenu(pRibbonButton, nFlags, ptScreen))
            return;
    }
    pRibbon->ShowBarContextMenu(nFlags, ptScreen);
}
