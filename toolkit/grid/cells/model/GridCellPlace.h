// GridCellPlace: where a cell stands while the grid paints, measures, hit-tests or edits it: the grid,
// the visible and real position, the area types, the rectangles and the paint flags. GridCellLayout:
// the parts a cell's rectangle is divided into. Every cell operation that needs the grid takes them.
#pragma once

#include "framework/include/afxwin.h"

class CVzGridWnd;

struct GridCellPlace
{
    CVzGridWnd* pGrid = nullptr;
    int nShownColumn = -1, nShownRow = -1;
    int nColumn = -1, nRow = -1;
    // -1 the near outer area (left or top), 0 inner, 1 the far outer area.
    int nColumnType = 0, nRowType = 0;
    // The cell with joined neighbours and extra space, the cell itself and its visible part.
    CRect rcExtra, rcCell, rcVisible;
    // Area flags of GridHitInfo and the paint flags of the grid's walk.
    DWORD dwArea = 0;
    DWORD dwPaintFlags = 0;

    bool IsOuter() const { return nColumnType != 0 || nRowType != 0; }
    bool IsCorner() const { return nColumnType != 0 && nRowType != 0; }
};

struct GridCellLayout
{
    CRect rcText, rcFocusArrow, rcIcon, rcCheck, rcSortArrow, rcUp, rcDown, rcDropDown, rcEllipsis, rcContent;
    // Which way the focus arrow points (5 left, 4 right, 3 top, 2 bottom outer area); -1 none.
    int nFocusGlyph = -1;

    // The rectangle of a button kind (0 ellipsis, 1 drop-down, 2 up, 3 down); null for another kind.
    CRect* ButtonRect(int nKind);
};

// The measured sizes CalcLayout divides a cell by.
struct GridCellPartSizes
{
    CSize szFocusArrow, szIcon, szCheck, szSortArrow;
    int nUpDownWidth = 0, nDropDownWidth = 0, nEllipsisWidth = 0;
};

// What a cell tells of one of its buttons.
struct GridCellButtonInfo
{
    bool bExists = false, bEnabled = false, bPressed = false, bTracking = false;
    UINT nRepeatPeriod = 0;
};
