/*
 * Sends a box's Help request to the help file and chooses the toolkit or the system box by the
 * calling thread.
 */
#include "app/shell/MsgBoxHelp.h"

#include "app/shell/HelpFile.h"

void CVzMsgBoxHelp::ShowHelp()
{
    // Id 0 opens nothing here, although OpenHelpTopic would take it as the contents.
    if (GetHelpId() != 0)
        OpenHelpTopic(GetHelpId());
}

int ShowToolkitMessageBox(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style, int helpContext)
{
    CWinThread* app = AfxGetApp();
    if (app == nullptr || app->m_nThreadID != ::GetCurrentThreadId())
        return ::MessageBoxW(parent, text, caption, style);
    // Remembered answers are never used: no unique id, no extra flags.
    CVzMsgBoxHelp box(parent, text, caption, style, static_cast<UINT>(helpContext), nullptr, 0);
    return static_cast<int>(box.DoModal());
}
