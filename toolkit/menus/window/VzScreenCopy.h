// A copy of what the screen shows in a rectangle, for the bitmap shadows of pop-ups: the shadow darkens
// what lies below the pop-up, which the pop-up's own window no longer shows once it covers it.
#pragma once

#include "framework/include/afxwin.h"

// Copies the screen rectangle into a new bitmap selected into the new memory DC (the rectangle's
// top-left at 0, 0); false when a GDI step fails. The caller selects *ppOldBitmap back when it is set.
bool VzCopyScreenRect(CDC& dcCopy, CBitmap& bmpCopy, CBitmap** ppOldBitmap, const RECT& rcScreen);
