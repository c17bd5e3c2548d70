// Umbrella header of the window half of the MFC-compatible layer: message maps and command routing,
// the per-thread state and handle maps, windows, GDI wrappers, menus, the application and thread
// loops, dialogs with data exchange, the standard controls, and frames with views. Toolkit and
// application code include this (or afxext.h, afxcmn.h, afxdlgs.h) after afx.h.
#pragma once

#include "framework/include/afx.h"

#include <commctrl.h>

#ifndef DYNAMIC_DOWNCAST
// The object as T when it is one, else null. A function, so that an argument such as list.GetNext(pos)
// is evaluated once.
template <class T, class P>
inline T* AfxDynamicDownCastAs(const CRuntimeClass* pClass, const P& object)
{
    return object != nullptr && object->IsKindOf(pClass) ? static_cast<T*>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) (::AfxDynamicDownCastAs<class_name>(RUNTIME_CLASS(class_name), (object)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
#endif

// Resource types of the framework's resource editors.
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#include "framework/include/AfxMsgMap.h"
#include "framework/include/AfxCmdTarget.h"
#include "framework/include/AfxCmdUI.h"
#include "framework/include/AfxThreadState.h"
#include "framework/include/AfxGdiObject.h"
#include "framework/include/AfxDC.h"
#include "framework/include/AfxMenu.h"
#include "framework/include/AfxWnd.h"
#include "framework/include/AfxWinThread.h"
#include "framework/include/AfxWinApp.h"
#include "framework/include/AfxDataExchange.h"
#include "framework/include/AfxDialog.h"
#include "framework/include/AfxStatic.h"
#include "framework/include/AfxButton.h"
#include "framework/include/AfxEdit.h"
#include "framework/include/AfxListBox.h"
#include "framework/include/AfxComboBox.h"
#include "framework/include/AfxScrollBar.h"
#include "framework/include/AfxFrameWnd.h"
#include "framework/include/AfxMiniFrameWnd.h"
