// Theme palettes are written as 0xRRGGBB, the way colour values are usually read; COLORREF stores the
// channels the other way round.
#pragma once

#include <windows.h>

constexpr COLORREF RgbHex(DWORD rrggbb)
{
    return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}
