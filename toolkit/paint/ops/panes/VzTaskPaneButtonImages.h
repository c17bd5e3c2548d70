// The built-in task-group expand-button images as 24-bit BMP files in memory: 19 x 19, pure green
// marking the transparent pixels, one for normal and one for special groups. The visual-styles theme
// draws them, tinted to the caption's colour, where the Luna shell style's bitmaps are not available.
#pragma once

#include <windows.h>

extern const BYTE kTaskPaneButtonNormal[1194];
extern const BYTE kTaskPaneButtonSpecial[1194];
