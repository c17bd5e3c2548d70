// The face-type glyphs of the font-face cell: 11 x 11, 24-bit BMP images on magenta, which the cell
// makes transparent when it loads them.
#pragma once

#include "framework/include/afx.h"

extern const BYTE kFontFaceGlyphRaster[450];
extern const BYTE kFontFaceGlyphOutline[450];
