// The double buffer every toolkit control paints into: built on the stack over the target DC and a
// rectangle, it takes the drawing and copies exactly that rectangle back when it goes. It can also
// draw straight onto the target, or give a monochrome or 32-bit DIB buffer for image work.
#pragma once

#include "framework/include/afxwin.h"

class CVzBackBuffer;

class CVzMemoryDC : public CDC
{
public:
    static constexpr int MDCOPT_TO_MEMORY = 0x001;
    static constexpr int MDCOPT_FILL_SURFACE = 0x002;
    static constexpr int MDCOPT_FORCE_BLACK = 0x004;
    static constexpr int MDCOPT_FORCE_DIB = 0x008;
    static constexpr int MDCOPT_NO_COPY_OPT = 0x010;
    static constexpr int MDCOPT_FILL_BITS = 0x020;
    static constexpr int MDCOPT_RTL_COMPATIBILITY = 0x040;
    static constexpr int MDCOPT_DIB_NEGATIVE_HEIGHT = 0x080;
    static constexpr int MDCOPT_FORCE_PRINT = 0x100;
    static constexpr int MDCOPT_DEFAULT = MDCOPT_TO_MEMORY | MDCOPT_FILL_SURFACE;

    CVzMemoryDC(CDC* pDC, const RECT* pRect = nullptr, int nFlags = MDCOPT_DEFAULT);
    // Buffered in the window's kept bitmap instead of one made for this paint (default flags).
    CVzMemoryDC(CDC* pDC, const RECT& rect, CVzBackBuffer& keptBuffer);
    CVzMemoryDC(const CVzMemoryDC&) = delete;
    CVzMemoryDC& operator=(const CVzMemoryDC&) = delete;
    ~CVzMemoryDC() override;

    // Ends buffering, copying the buffer back when asked; answers 0 when there was nothing to end.
    int FlushToTarget(bool bCopyBack = true);

    bool IsBuffering() const { return m_bBuffering; }
    // The DIB section's bits (flag 0x008), else null.
    void* GetDibBits() const { return m_pDibBits; }
    const RECT& GetRect() const { return m_rect; }

private:
    void SetUp(CDC* pDC, const RECT* pRect, int nFlags);
    bool CreateBufferBitmap(CDC* pDC, int nFlags, int cx, int cy);
    // The own bitmap, when made, as the one to buffer in.
    bool TakeBitmap(bool bMade);
    void BorrowTarget(CDC* pDC);

    CBitmap m_bitmap;
    CVzBackBuffer* m_pKeptBuffer = nullptr;
    HBITMAP m_hBuffer = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    CDC* m_pTarget = nullptr;
    RECT m_rect = {};
    bool m_bBuffering = false;
    void* m_pDibBits = nullptr;
};
