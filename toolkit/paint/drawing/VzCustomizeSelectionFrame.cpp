/*
 * Draws the outer rectangle on the edge of the given area and the second one pixel further inside
 * it.
 */
#include "toolkit/paint/drawing/VzCustomizeSelectionFrame.h"

#include "toolkit/paint/VzPaintManager.h"

void VzPaintCustomizeSelectionFrame(CVzPaintManager& pm, CDC& dc, const RECT& rect)
{
    const COLORREF clrFrame = pm.ColorByIndex(COLOR_BTNTEXT);
    CRect rc(rect);
    dc.Draw3dRect(rc, clrFrame, clrFrame);
    rc.DeflateRect(1, 1);
    dc.Draw3dRect(rc, clrFrame, clrFrame);
}
