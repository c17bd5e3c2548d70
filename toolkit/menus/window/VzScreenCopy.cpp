// A copy of what the screen shows in a rectangle.
#include "toolkit/menus/window/VzScreenCopy.h"

// Reads the screen through a window DC. *ppOldBitmap is written only after the bitmap is selected,
// so callers start it at null and restore it even when the final copy fails.
bool VzCopyScreenRect(CDC& dcCopy, CBitmap& bmpCopy, CBitmap** ppOldBitmap, const RECT& rcScreen)
{
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    CWindowDC dcScreen(nullptr);
    if (cx <= 0 || cy <= 0 || !dcCopy.CreateCompatibleDC(&dcScreen) ||
        !bmpCopy.CreateCompatibleBitmap(&dcScreen, cx, cy))
        return false;
    *ppOldBitmap = dcCopy.SelectObject(&bmpCopy);
    return dcCopy.BitBlt(0, 0, cx, cy, &dcScreen, rcScreen.left, rcScreen.top, SRCCOPY) != FALSE;
}
