// The toolkit's scroll bar and its zoom-slider kind: the system scroll-bar control with a dock side
// and the metrics the theme's scroll-bar layout and painting read from it.
#pragma once

#include <afxwin.h>

#include "VzPaintScrollBarData.h"

class CVzScrollBar : public CScrollBar
{
    DECLARE_DYNCREATE(CVzScrollBar)
public:
    CVzScrollBar() = default;

    // The side the bar is docked at (PAINTSCROLLBARDATA::kSideTop...); without one set, a vertical
    // bar (SBS_VERT) lies at the left and any other at the top.
    virtual int GetBarSide() const;
    // The length of an arrow button and the shortest thumb, along the bar.
    virtual int GetButtonExtent(bool bHorizontal) const;
    virtual int GetMinThumbLength(bool bHorizontal) const;
    // What the layout reads: client rectangle, side, enabled state and scroll information (the range
    // and position when the full information cannot be read).
    CVzPaintManager::PAINTSCROLLBARDATA::BarMetrics GetBarMetrics() const;

    // A side set by the owner; -1 leaves it to the window style.
    int m_nBarSide = -1;
    // Which of the theme's two skins per orientation the bar is painted with.
    bool m_bSkinVariant = true;
};

class CVzZoomScrollBar : public CVzScrollBar
{
    DECLARE_DYNCREATE(CVzZoomScrollBar)
};
