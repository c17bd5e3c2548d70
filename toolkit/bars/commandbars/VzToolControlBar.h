// The toolkit's tool bar. So far only its run-time class exists, by which the themes give tool-bar
// separators their own look; the bar itself is built with the command bars.
#pragma once

#include <afxwin.h>

class CVzToolControlBar : public CWnd
{
    DECLARE_DYNCREATE(CVzToolControlBar)
};
