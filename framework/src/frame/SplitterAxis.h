// One direction of a splitter's grid, rows or columns, as the members that describe it: splitting,
// removing and sizing work the same way along either.
#pragma once

#include "framework/include/afxext.h"

struct SplitterAxis
{
    int CSplitterWnd::*pnCount;
    int CSplitterWnd::*pnMax;
    CSplitterWnd::CRowColInfo* CSplitterWnd::*ppInfo;
    int CSplitterWnd::*pnBorder;
    int CSplitterWnd::*pnBorderShare;
    int CSplitterWnd::*pnSplitter;
    int CSplitterWnd::*pnGap;
    BOOL CSplitterWnd::*pbHasScroll;
    // The shared scroll bars along this direction: one per row (vertical) or per column (horizontal).
    int nScrollFirst;
    DWORD dwScrollBarStyle;
    bool bRows;

    // The pane at position nLine of this direction and nAcross of the other.
    int Row(int nLine, int nAcross) const { return bRows ? nLine : nAcross; }
    int Col(int nLine, int nAcross) const { return bRows ? nAcross : nLine; }
    LONG Coordinate(POINT pt) const { return bRows ? pt.y : pt.x; }
    const SplitterAxis& Across() const;
};

inline const SplitterAxis kSplitterRows = {&CSplitterWnd::m_nRows,
                                           &CSplitterWnd::m_nMaxRows,
                                           &CSplitterWnd::m_pRowInfo,
                                           &CSplitterWnd::m_cyBorder,
                                           &CSplitterWnd::m_cyBorderShare,
                                           &CSplitterWnd::m_cySplitter,
                                           &CSplitterWnd::m_cySplitterGap,
                                           &CSplitterWnd::m_bHasVScroll,
                                           AFX_IDW_VSCROLL_FIRST,
                                           SBS_VERT,
                                           true};
inline const SplitterAxis kSplitterColumns = {&CSplitterWnd::m_nCols,
                                              &CSplitterWnd::m_nMaxCols,
                                              &CSplitterWnd::m_pColInfo,
                                              &CSplitterWnd::m_cxBorder,
                                              &CSplitterWnd::m_cxBorderShare,
                                              &CSplitterWnd::m_cxSplitter,
                                              &CSplitterWnd::m_cxSplitterGap,
                                              &CSplitterWnd::m_bHasHScroll,
                                              AFX_IDW_HSCROLL_FIRST,
                                              SBS_HORZ,
                                              false};

inline const SplitterAxis& SplitterAxis::Across() const
{
    return bRows ? kSplitterColumns : kSplitterRows;
}
