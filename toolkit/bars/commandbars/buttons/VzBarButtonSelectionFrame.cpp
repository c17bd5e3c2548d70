/*
 * Draws the theme's drag-source frame around a button's rectangle, and does nothing unless the
 * button has a bar in customize mode and is itself marked.
 */
#include "toolkit/bars/commandbars/buttons/VzBarButtonSelectionFrame.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

void VzPaintBarButtonSelectionFrame(const CVzBarButton& button, CDC& dc)
{
    const CVzToolControlBar* pBar = button.GetBar();
    if (!pBar || !pBar->IsCustomizeMode() || !button.IsCustomizeDropHighlight())
        return;
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintDragSourceFrame(dc, button.GetRect());
}
