// The colours an edit-like control or combo box supplies to the theme's frame painters: its own
// background and the colour of the dialog it sits on. Both answer -1 when the control gives none.
#pragma once

#include "framework/include/afxwin.h"

namespace VzControlFrameColors {

// The background an edit, combo box or duration (or date-time) field reports of itself; -1 for any other
// source or none set.
COLORREF BackgroundOf(const CObject* pSource);
// The colour round an edit: a resizable dialog parent's own background (-1 while its theme paints it),
// the system face under any other dialog, -1 elsewhere.
COLORREF ParentDialogOf(const CObject* pSource);

} // namespace VzControlFrameColors
