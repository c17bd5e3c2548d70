// The application's message box: the toolkit box whose Help button opens the program's help file at
// the box's help context. The application object installs it as the process's message box.
#pragma once

#include "toolkit/controls/msgbox/VzMsgBox.h"

class CVzMsgBoxHelp : public CVzMsgBox
{
public:
    using CVzMsgBox::CVzMsgBox;

protected:
    void ShowHelp() override;
};

// Shows the box modally and answers the button pressed. Boxes asked for from other threads (the
// connection worker's) are the system's: the toolkit's windows belong to the user-interface thread.
int ShowToolkitMessageBox(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style, int helpContext);
