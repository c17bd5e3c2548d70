#include "app/frame/FramePane.h"

#include "app/frame/MainFrame.h"

bool IsKeyForTheFrame(const CWnd& pane, const MSG& msg)
{
    if (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR)
        return true;
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(pane.GetParentFrame());
    return pFrame != nullptr && pFrame->GetMenuBar().GetSafeHwnd() != nullptr && pFrame->GetMenuBar().IsKeyboardMode();
}
