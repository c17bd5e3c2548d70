// Extension classes of the framework. This layer's frames and views are in afxwin.h; the control
// bars, status bar, splitters and docking that belong here come with the later frame classes.
#pragma once

#include "afxwin.h"
#include "afxcmn.h"
#include "afxdlgs.h"
