// See LinkFatal.h.
#include "sensorlink/link/LinkFatal.h"

#include "sensorlink/ShowMessageBox.h"

#include <windows.h>

// Holds the calling thread until the box is closed, then ends the whole process.
void ShowFatalErrorAndExit(const CString& text, const CString& caption)
{
    ShowMessageBox(nullptr, text, caption, MB_ICONHAND | MB_OK);
    ExitProcess(1);
}
