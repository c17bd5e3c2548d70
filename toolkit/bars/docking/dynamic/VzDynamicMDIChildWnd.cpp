/*
 * Lends a dynamic bar's child window to an MDI document window and gives it back at the end.
 * AttachBar reparents the child here, each WM_SIZE refits it to the client area, and WM_DESTROY
 * returns it through ReturnChild before the menu and accelerator table are destroyed. Only window
 * handles are stored, so each use looks the bar up again and copes with one that has gone.
 */
#include "toolkit/bars/docking/dynamic/VzDynamicMDIChildWnd.h"

#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"

IMPLEMENT_DYNCREATE(CVzDynamicMDIChildWnd, CMDIChildWnd)

CVzDynamicControlBar* CVzDynamicMDIChildWnd::GetBar() const
{
    // FromHandlePermanent creates no temporary wrapper, so a handle without a lasting object, or
    // with one of another class, also gives null.
    return m_hWndBar && ::IsWindow(m_hWndBar)
               ? DYNAMIC_DOWNCAST(CVzDynamicControlBar, CWnd::FromHandlePermanent(m_hWndBar))
               : nullptr;
}

void CVzDynamicMDIChildWnd::AttachBar(CVzDynamicControlBar* pBar, HMENU hMenu, HACCEL hAccel)
{
    m_hWndBar = pBar->m_hWnd;
    m_hWndChild = pBar->GetChildWindow();
    m_hMenuOwned = hMenu;
    m_hAccelOwned = hAccel;
    if (hMenu)
        m_hMenuShared = hMenu;
    if (hAccel)
        m_hAccelTable = hAccel;
    if (m_hWndChild) {
        ::SetParent(m_hWndChild, m_hWnd);
        ::ShowWindow(m_hWndChild, SW_SHOWNA);
        FitChild();
    }
}

void CVzDynamicMDIChildWnd::FitChild()
{
    // A child that has since been moved to another parent is left alone.
    if (!m_hWndChild || ::GetParent(m_hWndChild) != m_hWnd)
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    ::SetWindowPos(m_hWndChild, nullptr, 0, 0, rcClient.Width(), rcClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVzDynamicMDIChildWnd::ReturnChild()
{
    CVzDynamicControlBar* pBar = GetBar();
    if (!pBar || !m_hWndChild || !::IsWindow(m_hWndChild) || ::GetParent(m_hWndChild) != m_hWnd)
        return;
    ::ShowWindow(m_hWndChild, SW_HIDE);
    ::SetParent(m_hWndChild, pBar->m_hWnd);
    pBar->FitChildWindow();
    ::ShowWindow(m_hWndChild, SW_SHOWNA);
}

LRESULT CVzDynamicMDIChildWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SIZE: {
        const LRESULT lResult = CMDIChildWnd::WindowProc(nMsg, wParam, lParam);
        FitChild();
        return lResult;
    }
    case WM_CLOSE:
        // Closing the document hides it; its window goes as the bar leaves the document area.
        if (CVzDynamicControlBar* pBar = GetBar()) {
            // The object is gone with its window: only the handle is looked at afterwards.
            const HWND hWnd = m_hWnd;
            pBar->SetBarState(CVzDynamicControlBar::kStateDocument, false);
            if (::IsWindow(hWnd))
                MDIDestroy();
            return 0;
        }
        // Without a living bar the base class closes the window.
        break;
    case WM_DESTROY:
        // WM_DESTROY arrives before the child windows are destroyed, so reparenting now keeps the
        // bar's child alive.
        ReturnChild();
        // The frame's copies are cleared before the handles are destroyed; a shared menu or table
        // from elsewhere differs and stays.
        if (m_hMenuShared == m_hMenuOwned)
            m_hMenuShared = nullptr;
        if (m_hAccelTable == m_hAccelOwned)
            m_hAccelTable = nullptr;
        if (m_hMenuOwned)
            ::DestroyMenu(m_hMenuOwned);
        if (m_hAccelOwned)
            ::DestroyAcceleratorTable(m_hAccelOwned);
        m_hMenuOwned = nullptr;
        m_hAccelOwned = nullptr;
        break;
    default:
        break;
    }
    return CMDIChildWnd::WindowProc(nMsg, wParam, lParam);
}
