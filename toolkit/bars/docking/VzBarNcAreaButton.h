// The small buttons of a control bar's caption: close, auto-hide pin, options menu. So far only their
// run-time classes exist, by which the themes choose a caption button's look; the buttons themselves
// are built with the docking.
#pragma once

#include <afxwin.h>

class CVzBarNcAreaButton : public CObject
{
    DECLARE_DYNCREATE(CVzBarNcAreaButton)
};

// The caption button that drops the bar's options menu.
class CVzBarNcAreaButtonMenu : public CVzBarNcAreaButton
{
    DECLARE_DYNCREATE(CVzBarNcAreaButtonMenu)
};
