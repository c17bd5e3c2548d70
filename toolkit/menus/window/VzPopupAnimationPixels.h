// The per-pixel show animations of pop-ups (fade, noise, boxes, circles, holes): one frame composed from
// the background and content images into the frame image. Images are 32-bit rows in pixel-memory order
// of a bottom-up DIB (row 0 is the bottom row), so the 32 x 32 cells start at the bottom-left corner.
#pragma once

#include <windows.h>

namespace VzPopupAnimationPixels {

// A source of random numbers for the noise kind (rand() by default).
using RandomProc = int (*)();

// Composes one frame of a per-pixel kind at progress p (previous progress q) into pFrame; false for
// other kinds and when nothing changes (q equals p for the kinds that only draw on change).
bool Compose(int nKind, int p, int q, int cx, int cy, const DWORD* pBackground, const DWORD* pContent,
             DWORD* pFrame, RandomProc pfnRandom = nullptr);

} // namespace VzPopupAnimationPixels
