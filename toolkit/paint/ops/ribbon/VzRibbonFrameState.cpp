// The ribbon bar's frame state as the theme's frame operations ask it.
#include "toolkit/paint/ops/ribbon/VzRibbonFrameState.h"

#include "toolkit/ribbon/bar/VzRibbonBar.h"

namespace VzRibbonFrameState {

bool IsFrameHosted(const CVzRibbonBar* pBar)
{
    return pBar && pBar->IsCaptionIntegrated();
}

HWND FrameOf(const CVzRibbonBar* pBar)
{
    if (!pBar)
        return nullptr;
    // The frame object can outlive its window or not have one yet, so its handle counts only while
    // it names an existing window.
    if (const CVzNcFrameImpl* pFrame = pBar->GetNcFrameImpl(); pFrame && ::IsWindow(pFrame->GetFrameHwnd()))
        return pFrame->GetFrameHwnd();
    // A bar without a window of its own has no top-level window to look up, and the result is
    // null.
    return pBar->m_hWnd ? ::GetAncestor(pBar->m_hWnd, GA_ROOT) : nullptr;
}

bool IsFrameMaximized(const CVzRibbonBar* pBar)
{
    const HWND hWnd = FrameOf(pBar);
    return hWnd && ::IsZoomed(hWnd);
}

bool IsFrameActive(const CVzRibbonBar* pBar)
{
    // The themed frame's own notion of being active goes first; the system is asked only if there
    // is no such frame or it has no handle.
    if (const CVzNcFrameImpl* pFrame = pBar ? pBar->GetNcFrameImpl() : nullptr; pFrame && pFrame->GetFrameHwnd())
        return pFrame->IsFrameActive();
    const HWND hWnd = FrameOf(pBar);
    // GetActiveWindow sees the calling thread's windows only.
    return hWnd && ::GetActiveWindow() == hWnd;
}

bool IsMinimized(const CVzRibbonBar* pBar)
{
    // False for a null bar as well, so false alone doesn't prove an expanded ribbon.
    return pBar && !pBar->IsExpanded();
}

CVzRibbonBar* AsBar(const CVzRibbonPage* pPage)
{
    return pPage ? DYNAMIC_DOWNCAST(CVzRibbonBar, const_cast<CVzRibbonPage*>(pPage)) : nullptr;
}

CVzRibbonBar* BarOf(const CVzBarButton* pButton)
{
    return pButton ? DYNAMIC_DOWNCAST(CVzRibbonBar, pButton->GetBar()) : nullptr;
}

bool IsRightToLeft(HWND hWnd)
{
    return hWnd && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

} // namespace VzRibbonFrameState
