/*
 * Asks the button's hit test for its text and has the bar show it at the button's screen
 * rectangle.
 */
#include "toolkit/bars/docking/VzNcAreaButtonTip.h"

#include <cstdlib>

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"

void ShowNcAreaButtonTip(CVzControlBar& bar, CVzPopupMenuTipWnd& tipWnd, CVzBarNcAreaButton& button,
                         const CRect& rcReference, CPoint ptScreen, bool bOnlyForAnId)
{
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    info.hinst = AfxGetInstanceHandle();
    const INT_PTR nHit = button.OnToolHitTest(ptScreen - rcReference.TopLeft(), &info);
    // The callback marker is the value -1, not a string to read or free.
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACK)
        return;
    if ((nHit > 0 || !bOnlyForAnId) && *info.lpszText) {
        CRect rcScreen = button.GetRect();
        rcScreen.OffsetRect(rcReference.TopLeft());
        bar.ShowTipAtRect(&tipWnd, rcScreen, info.lpszText);
    }
    // The text is the caller's to free, even when empty or not shown.
    free(info.lpszText);
}
