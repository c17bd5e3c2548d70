// Umbrella header of the window half of the MFC-compatible layer: message maps and command routing,
// the per-thread state and handle maps, windows, GDI wrappers, menus, the application and thread
// loops, dialogs with data exchange, the standard controls, and frames with views. Toolkit and
// application code include this (or afxext.h, afxcmn.h, afxdlgs.h) after afx.h.
#pragma once

#include "afx.h"

#include <commctrl.h>

#ifndef DYNAMIC_DOWNCAST
// The object as class_name when it is one, else null.
#define DYNAMIC_DOWNCAST(class_name, object)                                                                 \
    ((object) != NULL && (object)->IsKindOf(RUNTIME_CLASS(class_name)) ? static_cast<class_name*>(object)    \
                                                                       : static_cast<class_name*>(NULL))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
#endif

// Resource types of the framework's resource editors.
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#include "AfxMsgMap.h"
#include "AfxCmdTarget.h"
#include "AfxCmdUI.h"
#include "AfxThreadState.h"
#include "AfxGdiObject.h"
#include "AfxDC.h"
#include "AfxMenu.h"
#include "AfxWnd.h"
#include "AfxWinThread.h"
#include "AfxWinApp.h"
#include "AfxDataExchange.h"
#include "AfxDialog.h"
#include "AfxStatic.h"
#include "AfxButton.h"
#include "AfxEdit.h"
#include "AfxListBox.h"
#include "AfxComboBox.h"
#include "AfxScrollBar.h"
#include "AfxFrameWnd.h"
#include "AfxMiniFrameWnd.h"
