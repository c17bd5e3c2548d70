// The part of WM_SIZEPARENT that every toolkit bar and dock bar shares: taking the bar's strip off the
// frame's remaining area at the side its style aligns it to.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

namespace VzBarLayout {
// Sizes the bar with CalcDynamicLayout in the mode its style gives (cut to the remaining area), takes
// its strip off that area, adds it to the total and moves the bar there when the layout moves windows.
// bMirrored exchanges left and right (a frame laid out right to left).
void TakeStrip(CControlBar& bar, AFX_SIZEPARENTPARAMS* lpLayout, DWORD dwStyle, bool bMirrored);
} // namespace VzBarLayout
