// The toolkit's status bar. So far only its run-time class exists, by which the paint manager's holder
// recognises a frame's status bar; the bar itself is built with the command bars.
#pragma once

#include <afxwin.h>

class CVzStatusControlBar : public CWnd
{
    DECLARE_DYNCREATE(CVzStatusControlBar)
};
