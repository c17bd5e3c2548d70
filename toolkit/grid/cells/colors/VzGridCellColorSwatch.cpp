// CVzGridCellColor: the swatch in the icon area, which shows the cell's colour beside its text.
#include "toolkit/grid/cells/colors/VzGridCellColor.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// The built-in glyph an undefined colour's swatch shows, and the theme colour under it.
constexpr int kNoColorGlyph = 7;
constexpr int kNoColorFace = COLOR_BTNFACE;

} // namespace

void CVzGridCellColor::PaintIcon(CDC& dc, const GridCellPlace&, const CRect& rcIcon)
{
    if (rcIcon.IsRectEmpty())
        return;
    const COLORREF clrOldBack = dc.GetBkColor();
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (IsDisabled() || IsValueHidden() || IsEmpty()) {
        dc.FillSolidRect(rcIcon, pTheme ? pTheme->ColorByIndex(kNoColorFace) : ::GetSysColor(kNoColorFace));
        if (pTheme) {
            const COLORREF colors[2] = {COLORREF(-1), pTheme->ColorByIndex(COLOR_BTNTEXT)};
            pTheme->PaintGlyphCentered(dc, rcIcon, CVzPaintManager::stat_GetGlyph(kNoColorGlyph), colors);
        }
    } else {
        // The extra byte (alpha) is no part of the colour painted.
        dc.FillSolidRect(rcIcon, GetColor() & 0x00FFFFFF);
    }
    dc.Draw3dRect(rcIcon, RGB(0, 0, 0), RGB(0, 0, 0));
    dc.SetBkColor(clrOldBack);
}

CRect CVzGridCellColor::GetContentMargins(const GridCellPlace&) const
{
    return CRect(m_nSwatchWidth > 0 ? 3 : 1, 1, 1, 1);
}

CRect CVzGridCellColor::GetIconMargins(const GridCellPlace&) const
{
    return CRect(m_nSwatchWidth > 0 ? 3 : 1, 1, 1, 1);
}
