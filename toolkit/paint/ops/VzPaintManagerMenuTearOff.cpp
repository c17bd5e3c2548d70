// The menus' tear-off bar in the base theme: a strip of the highlight colour.
#include "VzPaintManager.h"

namespace {

constexpr int kTearOffBarHeight = 8;
constexpr int kIdTearOffBar = COLOR_HIGHLIGHT;

} // namespace

int CVzPaintManager::GetMenuTearOffBarHeight() const
{
    return kTearOffBarHeight;
}

void CVzPaintManager::PaintMenuTearOffBar(CDC& dc, const RECT& rect, bool bHover, bool bPushed, CObject* pSource,
                                          LPARAM lParam)
{
    // One pixel stays free on the left and at the bottom, apart from the menu's border and first item.
    RECT rc = rect;
    ++rc.left;
    --rc.bottom;
    if (::IsRectEmpty(&rc))
        return;
    dc.FillSolidRect(&rc, ColorByIndex(kIdTearOffBar, pSource, lParam));
}
