// A window's back-buffer bitmap kept from one paint to the next, so that painting does not make and
// free a screen-sized bitmap each time: made compatible with the DC first painted, grown when a paint
// needs more, freed with its owner.
#pragma once

#include "framework/include/afxwin.h"

class CVzBackBuffer
{
public:
    // A bitmap of at least cx by cy pixels compatible with pDC; null when none can be made.
    HBITMAP Get(CDC* pDC, int cx, int cy);
    void Free();

private:
    CBitmap m_bitmap;
    CSize m_size{0, 0};
};
