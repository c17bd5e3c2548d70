// Reading a CVzBitmap's archive form from global memory that stays its owner's, as the clipboard's
// does.
#pragma once

#include <windows.h>

class CVzBitmap;

// False, with the image empty, when the memory cannot be locked or holds no image; never throws, as
// the memory may come from any program.
bool LoadBitmapFromGlobalMemory(CVzBitmap& image, HGLOBAL memory);
