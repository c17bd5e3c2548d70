// The window out of which an auto-hidden bar slides from its frame's edge. So far only its run-time class
// exists, by which a page dialog inside it hands its keys to it; sliding bars out comes with docking.
#pragma once

#include "framework/include/afxwin.h"

class CVzDynAutoHideSlider : public CWnd
{
    DECLARE_DYNAMIC(CVzDynAutoHideSlider)
};
