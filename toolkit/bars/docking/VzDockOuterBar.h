// The frame's outer dock bar (circle 0), one per side, put in place of the framework's dock bars when
// the toolkit enables docking on a frame. It holds the fixed-size bars (tool bars, the menu bar, panel
// bars) in rows laid out as a whole: a row too long for the frame squeezes its bars from the last
// toward the first, then wraps onto further lines, and gives lengths and places back by the tool bars'
// order numbers when there is room again. The paint manager's holder recognises a frame's dock bars by
// its run-time class.
#pragma once

#include <vector>

#include "toolkit/bars/docking/VzDockBar.h"

class CVzDockOuterBar : public CVzDockBar
{
    DECLARE_DYNCREATE(CVzDockOuterBar)
public:
    // One visible bar of the row being laid out. Rectangles are in dock bar client coordinates.
    struct OuterLayoutItemData
    {
        CControlBar* pBar = nullptr;
        CSize sizePreferred = CSize(0, 0);
        CSize sizeMin = CSize(0, 0);
        CRect rcComputed = CRect(0, 0, 0, 0);
        CRect rcCurrent = CRect(0, 0, 0, 0);
        // Noted from the bar with the record: its tool-bar rectangle record (null: it keeps array
        // order), whether its overflow fits or wraps the row (fixed-size and framework bars), whether it
        // takes the row's common thickness.
        VzToolBarRectRecord* pRectRecord = nullptr;
        bool bFitsRow = true;
        bool bCommonThickness = false;
    };
    using OuterLayoutItems = std::vector<OuterLayoutItemData>;

    CVzDockOuterBar() : CVzDockBar(0) {}

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // Lays out the visible bars of one array row at nOffset across the dock bar within nAvailable
    // along it: places, fits or wraps, evens the thickness and moves the bars toward their remembered
    // places; completes their records. The offset moves past the row's lines and the size grows to
    // cover them. Answers whether the row wrapped. Touches no window.
    static bool LayoutRow(OuterLayoutItems& row, bool bHorz, LONG nAvailable, LONG& nOffset,
                          CSize& sizeResult);
    // Fits row[nFirst..nLast] into nAvailable: pushed back toward the row start, or squeezed from the
    // last bar toward the first down to their minimum lengths with lengths then given back by order
    // number. False, changing nothing, when the part cannot fit.
    static bool FitRowItems(OuterLayoutItems& row, size_t nFirst, size_t nLast, bool bHorz, LONG nAvailable);
    // The bars of row[nFirst..nLast] that use a tool-bar rectangle record take the thickness of the
    // thickest of them.
    static void EqualizeRowThickness(OuterLayoutItems& row, size_t nFirst, size_t nLast, bool bHorz);

    // The slide of a bar along its row by nDistance: its place follows (its record's remembered place,
    // else its window's), it passes a neighbour once it reaches beyond the neighbour's middle and takes
    // the front of the row order; bWrapped tells whether the row takes more than one line.
    void SlideBarInOuterRow(CControlBar* pBar, int nDistance, bool& bWrapped);

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // WM_LBUTTONDBLCLK: customize mode opens at once when a site serves the frame; false (the default
    // handling) without a site.
    bool OnOuterBarDoubleClick();

    // Fills row with the records of the visible bars of the array row from nFirst (the entry after a
    // row break); invisible bars carry out their delayed show or hide when a layout record is given.
    // Answers the entry after the row.
    int CollectRow(int nFirst, bool bHorz, CSize sizeAvail, AFX_SIZEPARENTPARAMS* pLayout,
                   OuterLayoutItems& row);
    // Where the row keeps a bar from now on: its record's remembered place, or for a bar without a
    // record its window's place (the layout keeps a bar that stands further along there).
    static void KeepRowPlace(CControlBar* pBar, const CRect& rcPlace);
    // Moves the bars whose computed rectangle differs from their current one.
    void PlaceRow(const OuterLayoutItems& row, AFX_SIZEPARENTPARAMS& layout);
};
