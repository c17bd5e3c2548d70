#include "app/frame/FramePane.h"

#include "app/frame/MainFrame.h"

bool IsKeyForTheFrame(const CWnd& pane, const MSG& msg)
{
    if (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR)
        return true;
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    // The frame's accelerators make commands of F6 and Shift+F6; only those keys of its table go there,
    // the edit keys of the same table stay with the focused control.
    if (msg.wParam == VK_F6 && ::GetKeyState(VK_CONTROL) >= 0)
        return true;
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(pane.GetParentFrame());
    return pFrame != nullptr && pFrame->GetMenuBar().GetSafeHwnd() != nullptr && pFrame->GetMenuBar().IsKeyboardMode();
}
