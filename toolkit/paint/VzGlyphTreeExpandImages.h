// The built-in tree-expand images as 24-bit BMP files in memory: 9 x 9 plus and minus boxes keyed with
// magenta corners, 11 x 11 ones whose corners the loader makes soft. LoadTreeExpandButtonIcon reads them.
#pragma once

#include <windows.h>

extern const BYTE kTreeExpandPlusSmall[306];
extern const BYTE kTreeExpandMinusSmall[306];
extern const BYTE kTreeExpandPlusLarge[450];
extern const BYTE kTreeExpandMinusLarge[450];
