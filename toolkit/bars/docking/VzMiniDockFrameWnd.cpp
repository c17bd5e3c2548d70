#include "VzMiniDockFrameWnd.h"

#include "VzControlBar.h"

IMPLEMENT_DYNCREATE(CVzMiniDockFrameWnd, CMiniFrameWnd)

CVzControlBar* CVzMiniDockFrameWnd::GetFloatingVzBar() const
{
    if (!m_hWnd)
        return nullptr;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, pChild))
            return pBar;
        for (HWND hInner = ::GetWindow(hChild, GW_CHILD); hInner; hInner = ::GetWindow(hInner, GW_HWNDNEXT))
            if (auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(hInner)))
                return pBar;
    }
    return nullptr;
}
