// See LinkFatal.h.
#include "link/LinkFatal.h"

#include "ShowMessageBox.h"

#include <windows.h>

void ShowFatalErrorAndExit(const CString& text, const CString& caption)
{
    ShowMessageBox(nullptr, text, caption, MB_ICONHAND | MB_OK);
    ExitProcess(1);
}
