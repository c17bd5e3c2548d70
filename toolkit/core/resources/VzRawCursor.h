// Cursors the toolkit keeps as raw cursor images (an RCDATA resource holding the hot spot and the
// DIB): the linker of this toolchain fails on cursor resources from more than one library in a program,
// so the drawn cursors are stored this way and made into cursors on load.
#pragma once

#include <windows.h>

// The cursor of the raw image with the id, found in the program's resource modules; null when there is
// none. The caller destroys it.
HCURSOR LoadRawCursorResource(UINT nId);
