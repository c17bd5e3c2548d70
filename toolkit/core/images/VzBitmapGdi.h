// GDI bitmap helpers used by the image conversions and the clipboard.
#pragma once

#include <windows.h>

class CBitmap;

// A packed DIB (header, colour table, bits) of the bitmap in GMEM_FIXED global memory, or null.
HGLOBAL CreateDibFromHBitmap(HBITMAP bitmap, HPALETTE palette);
// A copy of an area of the bitmap (the whole for null): a 32-bit DIB section whose bits pointer is
// returned when bits is given, else a bitmap compatible with the source. Null on failure.
HBITMAP CopyHBitmapArea(HBITMAP bitmap, const RECT* rect, void** bits);
// Replaces the target's bitmap with a CopyHBitmapArea copy of the source's; false when the source
// has no bitmap or the copy fails (the target is then left without one).
bool CopyBitmapIntoGdiObject(CBitmap& target, const CBitmap& source, const RECT* rect, void** bits);
