// CVzADLG: the dialog layer between the resource dialog and the window-state layer; it adds nothing
// of its own in this system.
#pragma once

#include "toolkit/core/resources/VzResDlg.h"

class CVzADLG : public CVzResDlg
{
public:
    using CVzResDlg::CVzResDlg;
};
