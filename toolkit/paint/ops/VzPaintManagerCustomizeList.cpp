// The paint manager's parts of customization outside the bars themselves: the selection frame's
// margins and the background and sunken frame of the customize dialog's command list.
#include "toolkit/paint/VzPaintManager.h"

namespace {
// The colour indexes of the list's background and of its four nested frames (outer to inner, top-left
// and bottom-right).
constexpr int kListBackColor = 1000;
constexpr int kSunkenFrameColors[4][2] = {{1000, 1012}, {1006, 1009}, {1000, 1000}, {1000, 1000}};
} // namespace

SIZE CVzPaintManager::GetCustomizeSelectionMargins(SIZE& size) const
{
    // A button marked during a customization drag is repainted with the room its marks take around it.
    return GetDragMarkerExtent(size);
}

COLORREF CVzPaintManager::GetControlBkColor(CObject* pSource, LPARAM lParam)
{
    return ColorByIndex(kListBackColor, pSource, lParam);
}

void CVzPaintManager::PaintSunkenBorder(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    CRect rc(rect);
    for (const auto& colors : kSunkenFrameColors) {
        dc.Draw3dRect(rc, ColorByIndex(colors[0], pSource, lParam), ColorByIndex(colors[1], pSource, lParam));
        rc.DeflateRect(1, 1);
    }
}
