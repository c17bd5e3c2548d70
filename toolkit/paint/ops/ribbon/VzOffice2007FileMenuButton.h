// The skinned look of a file menu's bottom button (Options, Exit) in the Office 2007 and 2010 themes:
// the small ribbon button skin of a button standing alone, its icon at the left and its text after it.
#pragma once

#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

namespace VzOffice2007FileMenuButton {

void Paint(CVzPaintManagerOffice2007_Impl& theme, CDC& dc, const RECT& rect, const CString& strText,
           CVzCmdIcon* pIcon, bool bHover, bool bPushed);

} // namespace VzOffice2007FileMenuButton
