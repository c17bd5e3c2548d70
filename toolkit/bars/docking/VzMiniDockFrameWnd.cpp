#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

#include "toolkit/bars/controlbar/VzControlBar.h"

IMPLEMENT_DYNCREATE(CVzMiniDockFrameWnd, CMiniDockFrameWnd)

CVzControlBar* CVzMiniDockFrameWnd::GetFloatingVzBar() const
{
    const HWND hDockBar = m_hWnd ? ::GetWindow(m_hWnd, GW_CHILD) : nullptr;
    const HWND hBar = hDockBar ? ::GetWindow(hDockBar, GW_CHILD) : nullptr;
    return hBar ? DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(hBar)) : nullptr;
}
