// The toolkit's scroll bar and its zoom-slider kind: the system scroll-bar control with a dock side,
// the metrics the theme's scroll-bar layout and painting read from it, and its place in the parent's
// layout pass next to a sibling bar (so scrolling windows can lay their bars out like control bars).
#pragma once

#include <afxwin.h>

#include "VzPaintScrollBarData.h"

// Missing: the themed drawing, mouse tracking, tips and context menu; the system draws the bar.
class CVzScrollBar : public CScrollBar
{
    DECLARE_DYNCREATE(CVzScrollBar)
public:
    // m_dwBarFlags bits that the layout uses.
    static constexpr DWORD kBarPlacesItself = 0x02;
    static constexpr DWORD kBarNoSiblingLink = 0x04;
    static constexpr DWORD kBarSiblingAtStart = 0x10;
    static constexpr DWORD kBarSiblingAtEnd = 0x20;

    CVzScrollBar() = default;

    // The side the bar is docked at (PAINTSCROLLBARDATA::kSideTop...); without one set, a vertical
    // bar (SBS_VERT) lies at the left and any other at the top.
    virtual int GetBarSide() const;
    // The side the layout pass docks the bar at: the owner's side, else from the alignment style
    // (vertical bars at the right unless left-aligned, horizontal ones at the bottom unless top-aligned).
    int GetOrientation() const;
    bool IsHorizontalOrientation() const { return GetOrientation() <= CVzPaintManager::PAINTSCROLLBARDATA::kSideBottom; }
    // Links this bar with the other one when the other follows it in the z-order: this bar (the first)
    // leaves the corner where the two meet to the other.
    void SyncSiblingBar(CVzScrollBar* pOther);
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
    DWORD m_dwBarFlags = kBarPlacesItself;

protected:
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CVzZoomScrollBar : public CVzScrollBar
{
    DECLARE_DYNCREATE(CVzZoomScrollBar)
};
