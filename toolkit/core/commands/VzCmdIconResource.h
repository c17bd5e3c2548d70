// Command icons from a module's icon resources. A 32-bit image of the size asked for is read straight
// from the resource bytes: made into an HICON and converted back (an image list, GDI bitmaps and a
// screen DC per icon) it cost several milliseconds an icon, and a tab strip loads one per tab. Other
// images go through the system's icon loading. The tab page containers and bars that show resource
// icons call it.
#pragma once

#include "toolkit/core/commands/VzCmdIcon.h"

// The 32-bit image of icon group `name` that is `size` large, with its alpha channel. False, with
// `image` empty, when the group has no such image, the image has no alpha (an old-style mask icon) or
// the data is malformed.
bool LoadIconResourceImage(CVzBitmap& image, HMODULE module, LPCWSTR name, SIZE size);

// The icon of group `name` at `size`: read straight where LoadIconResourceImage can, else loaded by
// the system and converted. False, with `icon` empty, when the module has no such icon.
bool LoadCmdIconResource(CVzCmdIcon& icon, HMODULE module, LPCWSTR name, SIZE size);
