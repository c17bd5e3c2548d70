// The context-help loop of a tool bar: while a button's drop-down is open in the frame's help mode, the
// next click on a bar, menu command or system command names the help context the user asked about.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// No help context: the loop was refused or ended without a choice.
constexpr int kHelpNone = -3;
// System commands are offset into the help ids of the frame's own commands.
constexpr int kSystemCommandHelpBase = 0x1EF00;

bool g_bHelpModeLoopRunning = false;

// The frame whose help mode the bar serves: its dock site, or the frame above a floating mini frame.
CFrameWnd* HelpModeFrame(CVzToolControlBar& bar)
{
    if (bar.m_pDockSite)
        return bar.m_pDockSite;
    CFrameWnd* pFrame = bar.GetParentFrame();
    while (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    return pFrame;
}

int SystemCommandHelpId(WPARAM wParam)
{
    switch (wParam & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_CLOSE:
    case SC_RESTORE:
    case SC_TASKLIST:
        return kSystemCommandHelpBase + int((wParam - 0xF000) / 16);
    default:
        return int(wParam);
    }
}

void RemovePeekedMessage(const MSG& msg)
{
    MSG removed;
    ::PeekMessage(&removed, msg.hwnd, msg.message, msg.message, PM_REMOVE);
}

// Runs the examined message as the thread's loop would. Only that message is taken: a hook that eats
// it (the menus' mouse hook choosing an item) must not let the message behind it, the chosen command,
// be dispatched unexamined.
void DispatchPeekedMessage(const MSG& msg)
{
    MSG removed;
    if (!::PeekMessage(&removed, msg.hwnd, msg.message, msg.message, PM_REMOVE))
        return;
    CWinThread* pThread = AfxGetThread();
    if (!pThread || !pThread->PreTranslateMessage(&removed)) {
        ::TranslateMessage(&removed);
        ::DispatchMessage(&removed);
    }
}

} // namespace

int CVzToolControlBar::stat_RunHelpModeLoop(CVzToolControlBar* pBar)
{
    CFrameWnd* pFrame = pBar && pBar->m_hWnd ? HelpModeFrame(*pBar) : nullptr;
    if (!pFrame || !pFrame->m_bHelpMode || g_bHelpModeLoopRunning)
        return kHelpNone;
    const HWND hWndBar = pBar->m_hWnd, hWndFrame = pFrame->m_hWnd;
    g_bHelpModeLoopRunning = true;
    int nAnswer = kHelpNone;
    for (;;) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!::IsWindow(hWndBar) || !::IsWindow(hWndFrame) || !pFrame->m_bHelpMode)
                break;
            ::WaitMessage();
            continue;
        }
        auto* pControlBar = DYNAMIC_DOWNCAST(CVzControlBar, CWnd::FromHandlePermanent(msg.hwnd));
        const CPoint point(short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)));
        if (msg.message == WM_LBUTTONDOWN && pControlBar) {
            const int nContext = pControlBar->GetHelpContextId(point.x, point.y);
            if (nContext > 0) {
                RemovePeekedMessage(msg);
                nAnswer = nContext;
                break;
            }
        } else if (msg.message == WM_MOUSEMOVE && pControlBar) {
            if (pControlBar->OnTrackingMouseMove(UINT(msg.wParam), point)) {
                RemovePeekedMessage(msg);
                continue;
            }
        } else if (msg.message == WM_COMMAND && HIWORD(msg.wParam) <= 1) {
            // A menu or accelerator command names its own help; it is not carried out.
            RemovePeekedMessage(msg);
            nAnswer = LOWORD(msg.wParam);
            break;
        } else if (msg.message == WM_SYSCOMMAND) {
            RemovePeekedMessage(msg);
            nAnswer = SystemCommandHelpId(msg.wParam);
            break;
        }
        // WM_QUIT stays for the thread's own loop.
        if (msg.message == WM_QUIT)
            break;
        DispatchPeekedMessage(msg);
    }
    g_bHelpModeLoopRunning = false;
    return nAnswer;
}
