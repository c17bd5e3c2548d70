// The Studio themes' menu-item hooks: the two-line icon-column edge, the icon column's floor and the
// image selection of Studio 2008, and the image selection of Studio 2010.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Draws the line between a menu's icon column and the rest, and the highlight behind a selected
// item. One theme takes the highlight from a cache of images, chosen by system and visual style,
// and the other from a single bitmap that it built itself. Both selection methods return false
// when they draw nothing, and all the painting here is skipped in high contrast.
constexpr int kIdStudioEdgeDark = 5000, kIdStudioEdgeLight = 5001;
constexpr int kStudio2008IconAreaMin = 28;
constexpr RECT kSelectionPadding = {3, 3, 3, 3};

} // namespace

void CVzPaintManagerStudio2008::PaintMenuIconColumnEdge(CDC& dc, const PAINTMENUITEMDATA& data,
                                                        const RECT& rcIconColumn, const RECT& rcRest)
{
    if (IsHighContrast() || data.m_bNoIconColumnBackground)
        return;
    const int nHeight = rcIconColumn.bottom - rcIconColumn.top;
    // The dark line is the last column inside the icon column and the light one the first column
    // after it: with a right edge of 28 they are at 27 and 28.
    dc.FillSolidRect(rcIconColumn.right - 1, rcIconColumn.top, 1, nHeight,
                     ColorByIndex(kIdStudioEdgeDark, data.m_pSource, data.m_lParam));
    dc.FillSolidRect(rcIconColumn.right, rcIconColumn.top, 1, nHeight,
                     ColorByIndex(kIdStudioEdgeLight, data.m_pSource, data.m_lParam));
}

int CVzPaintManagerStudio2008::GetMenuIconAreaMinWidth() const
{
    return kStudio2008IconAreaMin;
}

// Maps to 0 to 5, so the cache needs six entries. The level is not the index: 4 gives 3, while 3,
// 5 and 6 share 4.
int CVzPaintManagerStudio2008::SelectionImageIndex(bool bVistaOrLater, int nVisualStyleLevel)
{
    if (bVistaOrLater)
        return 0;
    switch (nVisualStyleLevel) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 3:
    case 5:
    case 6:
        return 4;
    default:
        return 5;
    }
}

bool CVzPaintManagerStudio2008::PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA& data,
                                                       const RECT& rcItem)
{
    if (IsHighContrast() || !data.m_bSelected)
        return false;
    const bool bVistaOrLater =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsVistaOrLater) != 0;
    CVzBitmapCache& image = m_arrImageCache[SelectionImageIndex(bVistaOrLater, QueryVisualStyleLevel())];
    return !image.IsEmpty() && image.AlphaBlendNinePartsWhole(dc.m_hDC, rcItem, kSelectionPadding,
                                                              CVzBitmap::NinePartsStretch, true, true);
}

bool CVzPaintManagerStudio2010::PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA& data,
                                                       const RECT& rcItem)
{
    if (m_bmpMenuSelection.IsEmpty() || IsHighContrast() || !data.m_bSelected)
        return false;
    const SIZE size = m_bmpMenuSelection.GetSize();
    // The whole bitmap is the source. The padding of 3 keeps its frame and softened corners from
    // being stretched.
    return m_bmpMenuSelection.AlphaBlendNineParts(dc.m_hDC, rcItem, RECT{0, 0, size.cx, size.cy},
                                                  kSelectionPadding, CVzBitmap::NinePartsStretch, true, true);
}
