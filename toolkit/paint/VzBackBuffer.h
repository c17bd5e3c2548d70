// A window's back buffer kept from one paint to the next: a memory DC holding a bitmap, so that
// painting neither makes and frees a screen-sized bitmap nor a DC each time (selecting a bitmap into
// a new DC costs round trips to the window system). Made compatible with the DC first painted, grown
// when a paint needs more, freed with its owner.
#pragma once

#include "framework/include/afxwin.h"

class CVzBackBuffer
{
public:
    CVzBackBuffer() = default;
    CVzBackBuffer(const CVzBackBuffer&) = delete;
    CVzBackBuffer& operator=(const CVzBackBuffer&) = delete;
    ~CVzBackBuffer() { Free(); }

    // The memory DC with a bitmap of at least cx by cy pixels compatible with pDC, its state saved
    // for Release; null when none can be made.
    HDC Acquire(CDC* pDC, int cx, int cy);
    // Gives the DC back in the state Acquire found it (objects, clipping, origin, modes).
    void Release();
    void Free();

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CSize m_size{0, 0};
    int m_nSavedState = 0;
};
