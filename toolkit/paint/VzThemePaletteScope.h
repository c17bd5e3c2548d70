// CVzThemePaletteScope: selects and realizes the theme's palette into a DC of a palette device (256
// colours or fewer) for the painting of a menu or pop-up, and puts the DC's own palette back when it
// goes. On deeper devices, or for a theme without a palette, it does nothing.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzThemePaletteScope
{
public:
    CVzThemePaletteScope(CDC& dc, CVzPaintManager* pPM) : m_dc(dc)
    {
        if (!pPM || !pPM->palette.GetSafeHandle() || !(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE))
            return;
        m_pOldPalette = dc.SelectPalette(&pPM->palette, FALSE);
        dc.RealizePalette();
    }
    ~CVzThemePaletteScope()
    {
        if (m_pOldPalette)
            m_dc.SelectPalette(m_pOldPalette, FALSE);
    }
    CVzThemePaletteScope(const CVzThemePaletteScope&) = delete;
    CVzThemePaletteScope& operator=(const CVzThemePaletteScope&) = delete;

private:
    CDC& m_dc;
    CPalette* m_pOldPalette = nullptr;
};
