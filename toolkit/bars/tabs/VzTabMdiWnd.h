// CVzTabMdiWnd: the MDI document tab strip in the theme's tab look (CVzTMWI<> over the plain strip).
// The paint manager's holder recognises a frame's MDI tabs by this run-time class.
#pragma once

#include "toolkit/bars/tabs/VzTMWI.h"

class CVzTabMdiWnd : public CVzTMWI<CVzTabWnd>
{
    DECLARE_DYNCREATE(CVzTabMdiWnd)
};
