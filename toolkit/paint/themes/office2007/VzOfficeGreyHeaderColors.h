// The header and grid colours every Office 2007 and 2010 look uses except the 2007 blue ones:
// gradients, lines, sort arrows, group area and its text, as 0xRRGGBB.
#pragma once

#include <windows.h>

inline constexpr DWORD kOfficeGreyHeaderColors[13] = {0xFDFDFD, 0xD4D7DC, 0x9199A4, 0x9199A4, 0x9199A4,
                                                      0xFDFDFD, 0xD4D7DC, 0x4C535C, 0x9199A4, 0x9199A4,
                                                      0x000000, 0xEBEBEB, 0x464646};
