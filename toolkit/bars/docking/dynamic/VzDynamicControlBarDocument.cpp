// CVzDynamicControlBar's document state: its child window moves into the frame's document area, as a
// page of the site's tab page container or in an MDI document window, and back into the bar.
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"

#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"
#include "toolkit/bars/docking/dynamic/VzDynamicMDIChildWnd.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {
// The MDI document window's class: redrawn on every size change, double clicks, nothing else.
constexpr UINT kDocumentClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr DWORD kDocumentStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS;
// SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS, behind its siblings.
constexpr UINT kPagePlacement = SWP_NOACTIVATE | SWP_NOCOPYBITS;
} // namespace

void CVzDynamicControlBar::AttachAsDocument()
{
    const HWND hWndChild = GetChildWindow();
    CVzDynamicBarSite* pSite = GetBarSite();
    if (!hWndChild || !pSite)
        return;
    const int nMode = pSite->GetDocumentMode();
    const HWND hWndParent = ::GetParent(hWndChild);
    if (hWndParent != m_hWnd) {
        // Already a document: bring it forward.
        CWnd* pParent = CWnd::FromHandlePermanent(hWndParent);
        if (auto* pMdiChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pParent)) {
            if (pSite->GetActiveMdiChild() != hWndParent)
                pMdiChild->MDIActivate();
        } else if (DYNAMIC_DOWNCAST(CVzTabPageContainerWnd, pParent) && nMode == CVzDynamicBarSite::kModeTabPages) {
            // The page's item keeps the page window as its data (the container finds its pages by it);
            // the site finds the bar by its child window.
            pSite->AddDocument(this);
        }
        return;
    }
    if (nMode == CVzDynamicBarSite::kModeNone)
        return;
    CString strTitle;
    GetWindowTextForCaption(kCaptionModeCaption, strTitle);
    if (nMode == CVzDynamicBarSite::kModeTabPages)
        InsertDocumentPage(*pSite, strTitle);
    else
        CreateMdiDocument(*pSite, strTitle);
}

void CVzDynamicControlBar::InsertDocumentPage(CVzDynamicBarSite& site, const CString& strTitle)
{
    CVzTabPageContainerWnd* pContainer = site.GetTabPageContainer();
    if (!pContainer || !pContainer->m_hWnd)
        return;
    const HWND hWndChild = GetChildWindow();
    ::ShowWindow(hWndChild, SW_HIDE);
    ::SetParent(hWndChild, pContainer->m_hWnd);
    CRect rcClient;
    pContainer->GetClientRect(rcClient);
    ::SetWindowPos(hWndChild, HWND_BOTTOM, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(),
                   kPagePlacement);
    const int nPos = (m_nDynamicFlags & kDocumentFirst) ? 0 : -1;
    if (!pContainer->InsertPage(hWndChild, m_icon, strTitle, nPos, true)) {
        // No page: the child goes home.
        ::SetParent(hWndChild, m_hWnd);
        ::ShowWindow(hWndChild, SW_SHOWNA);
        FitChildWindow();
        return;
    }
    pContainer->RecalcLayout();
    site.AddDocument(this);
}

void CVzDynamicControlBar::CreateMdiDocument(CVzDynamicBarSite& site, const CString& strTitle)
{
    auto* pMdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pDockSite);
    if (!pMdiFrame)
        return;
    bool bActiveMaximized = false;
    const bool bHasActive = site.GetActiveMdiChild(&bActiveMaximized) != nullptr;
    const bool bMaximize = !bHasActive || bActiveMaximized;
    CMDIChildWnd* pChild = CreateMdiChildObject();
    if (!pChild)
        return;
    auto* pDynamicChild = DYNAMIC_DOWNCAST(CVzDynamicMDIChildWnd, pChild);
    const LPCTSTR lpszClass = AfxRegisterWndClass(kDocumentClassStyle, nullptr, nullptr, nullptr);
    if (!pChild->Create(lpszClass, strTitle, kDocumentStyle | (bMaximize ? WS_MAXIMIZE : 0), CFrameWnd::rectDefault,
                        pMdiFrame)) {
        // The framework deletes a frame whose creation failed once it had a window; otherwise it is ours.
        if (!pChild->m_hWnd)
            delete pChild;
        return;
    }
    if (!m_icon.IsEmpty() && !pChild->GetIcon(FALSE))
        pChild->SetIcon(m_icon.CreateHIcon(false), FALSE);
    pChild->SetWindowText(strTitle);
    CMenu menu;
    HMENU hMenu = nullptr;
    HACCEL hAccel = nullptr;
    if (m_nDocumentMenuId && g_ResourceManager->LoadMenuById(menu, UINT(m_nDocumentMenuId)))
        hMenu = menu.Detach();
    if (m_nDocumentMenuId && m_bDocumentAccelerators)
        hAccel = g_ResourceManager->LoadAcceleratorsById(UINT(m_nDocumentMenuId));
    if (pDynamicChild)
        pDynamicChild->AttachBar(this, hMenu, hAccel);
    else if (hMenu)
        ::DestroyMenu(hMenu);
    pChild->MDIActivate();
    pMdiFrame->RecalcLayout();
    site.AddDocument(this);
}

void CVzDynamicControlBar::DetachFromDocument()
{
    const HWND hWndChild = GetChildWindow();
    CVzDynamicBarSite* pSite = GetBarSite();
    if (!hWndChild || ::GetParent(hWndChild) == m_hWnd || !pSite)
        return;
    const int nMode = pSite->GetDocumentMode();
    if (nMode == CVzDynamicBarSite::kModeNone)
        return;
    pSite->RemoveDocument(this);
    if (nMode == CVzDynamicBarSite::kModeMdi || nMode == CVzDynamicBarSite::kModeMdiTabbed) {
        // The document window hands the child back as it goes.
        if (CWnd* pDocument = CWnd::FromHandlePermanent(::GetParent(hWndChild)))
            pDocument->DestroyWindow();
        return;
    }
    CVzTabPageContainerWnd* pContainer = pSite->GetTabPageContainer();
    if (!pContainer || !pContainer->m_hWnd)
        return;
    const int nPage = pContainer->FindPageByHwnd(hWndChild, -1, true, true);
    if (nPage < 0)
        return;
    ::ShowWindow(hWndChild, SW_HIDE);
    ::SetParent(hWndChild, m_hWnd);
    pContainer->RemovePages(nPage, 1, false);
    CRect rcClient;
    GetClientRect(rcClient);
    ::SetWindowPos(hWndChild, nullptr, 0, 0, rcClient.Width(), rcClient.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->DelayRecalcLayout();
    pContainer->RecalcLayout();
    pContainer->Invalidate();
}
