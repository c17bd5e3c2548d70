// ToolbarChildPaintContext: lets a control hosted on a tool bar (a combo box, an edit) paint the bar's
// row backgrounds behind itself, so that it sits seamlessly on the bar's gradient. The themes build one
// for a single background paint and drop it when the call ends.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

class CVzToolControlBar;

class ToolbarChildPaintContext
{
public:
    ToolbarChildPaintContext() = default;
    ToolbarChildPaintContext(const ToolbarChildPaintContext&) = delete;
    ToolbarChildPaintContext& operator=(const ToolbarChildPaintContext&) = delete;
    ~ToolbarChildPaintContext() { Reset(); }

    void Reset();
    // Finds the tool bar the window sits on (below its frame) and collects that bar's row bands; false
    // when the window is not on a tool bar inside a frame, or the theme gives the bar no row background.
    bool Attach(HWND hWnd);
    // The bands, kept in the bar's client coordinates, into the child's client or window coordinates.
    void RectsToClient();
    void RectsToWindow();
    // The bar's theme paints the row background of every band visible in the DC.
    void PaintRowBackgrounds(CDC& dc) const;
    // Called by the bar while it collects its rows.
    void AddBand(const RECT& rcBand, int nLastIndex);

    int GetBandCount() const { return int(m_arrBands.GetSize()); }
    const CRect& GetBand(int nIndex) const { return m_arrBands[nIndex]; }
    CVzToolControlBar* GetBar() const { return m_pBar; }

private:
    void MapBands(HWND hWndTo, POINT offset);

    CArray<CRect, const CRect&> m_arrBands;
    CArray<int, int> m_arrLastIndexes;
    HWND m_hWnd = nullptr;
    CVzToolControlBar* m_pBar = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
