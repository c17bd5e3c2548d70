#pragma once
// The tip of a bar's non-client area button, shown through the bar: the docked bar, the auto-hide slider
// and the floating frame that shows the bar's buttons in its caption all show it the same way.
#include "framework/include/afxwin.h"

class CVzBarNcAreaButton;
class CVzControlBar;
class CVzPopupMenuTipWnd;

// Shows pButton's tip text at its rectangle; the button is placed in the coordinates of the window whose
// screen rectangle is rcReference, and ptScreen is the cursor. Nothing shows when the button has no text,
// nor, with bOnlyForAnId, when its tool hit test answered no positive id (the bar's own caption).
void ShowNcAreaButtonTip(CVzControlBar& bar, CVzPopupMenuTipWnd& tipWnd, CVzBarNcAreaButton& button,
                         const CRect& rcReference, CPoint ptScreen, bool bOnlyForAnId = false);
