// The auto-hide strip as an OLE drop target: a drag that rests over a tab slides its bar out, so that
// the drag can go on into the bar's content; the strip itself never accepts a drop.
#include "toolkit/bars/docking/VzDynAutoHideArea.h"

void CVzDynAutoHideArea::OnOleDragOver(CPoint point)
{
    // A command dragged in customize mode is not a reason to slide bars out.
    if (!m_hWnd || VzIsCustomizeDragOver(m_hWnd))
        return;
    const int nIndex = HitTest(point);
    if (nIndex >= 0 && nIndex != GetSelectedIndex())
        SelectItem(nIndex, true, true);
}
