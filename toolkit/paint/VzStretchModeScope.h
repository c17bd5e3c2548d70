// CVzStretchModeScope: sets a DC's stretch mode for smooth stretching of pictures (HALFTONE where the
// system smooths well, COLORONCOLOR elsewhere) and puts the DC's own mode back when it goes.
#pragma once

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

class CVzStretchModeScope
{
public:
    explicit CVzStretchModeScope(CDC& dc)
        : m_hDC(dc.GetSafeHdc()),
          m_nOldMode(::SetStretchBltMode(
              m_hDC, (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt) != 0
                         ? HALFTONE
                         : COLORONCOLOR))
    {
    }
    ~CVzStretchModeScope() { ::SetStretchBltMode(m_hDC, m_nOldMode); }
    CVzStretchModeScope(const CVzStretchModeScope&) = delete;
    CVzStretchModeScope& operator=(const CVzStretchModeScope&) = delete;

private:
    HDC m_hDC;
    int m_nOldMode;
};
