// The one-pixel themed border of a window wrapped by CVzWRB, and the frame the property grid draws
// around its windows and its tip text: the pane-border colour above and left, the highlight below and
// right.
#include "toolkit/paint/VzPaintManager.h"

namespace {

constexpr int kIdThinBorderDark = 1033;

} // namespace

void CVzPaintManager::PaintThinControlBorder(CDC& dc, const RECT& rect, CWnd*, LPARAM)
{
    dc.Draw3dRect(&rect, ColorByIndex(kIdThinBorderDark), ColorByIndex(COLOR_3DHIGHLIGHT));
}

void CVzPaintManager::PaintFrame3dRect(CDC& dc, const RECT& rect, CWnd*, LPARAM)
{
    dc.Draw3dRect(&rect, ColorByIndex(kIdThinBorderDark), ColorByIndex(COLOR_3DHIGHLIGHT));
}
