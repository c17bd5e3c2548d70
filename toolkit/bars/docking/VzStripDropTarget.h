// The OLE drop target of a docking strip (an auto-hide strip or a tabbed container's strip): a drag
// entering or moving over the strip goes to the strip's OnOleDragOver, which may make the tab under it
// current; nothing is ever dropped on a strip.
#pragma once

#include "framework/include/AfxOleDropTarget.h"

// Whether a command is being dragged in customize mode over the window: the customize site serving it,
// when there is one, is in customize mode or drags a command node. Such a drag never chooses a tab.
bool VzIsCustomizeDragOver(HWND hWnd);

template <class TStrip>
class CVzStripDropTarget : public COleDropTarget
{
public:
    explicit CVzStripDropTarget(TStrip* pStrip) : m_pStrip(pStrip) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint point) override { return Forward(point); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point) override { return Forward(point); }

private:
    DROPEFFECT Forward(CPoint point)
    {
        m_pStrip->OnOleDragOver(point);
        return DROPEFFECT_NONE;
    }

    TStrip* m_pStrip;
};
