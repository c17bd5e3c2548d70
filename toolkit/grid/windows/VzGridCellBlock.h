// The cells of grid ranges in the grid's private transfer form, shared by the clipboard and by drag
// and drop: the ranges (a count, then each as left, right, top, bottom), then the cells (a count,
// then each as column, row and the cell with its class). Blocks come from other processes: every
// count is checked against the block's size, and only cell classes are made from it.
// The clipboard's block: three zero words, the bounding rectangle, three zero words, the cell block.
// The drag block: three words (the second zero), the cell the drag started on, the bounding
// rectangle, the cell block.
#pragma once

#include "toolkit/grid/data/GridRangeSet.h"
#include "toolkit/grid/data/VzGridDataProvider.h"

#include "framework/include/afx.h"

#include <map>
#include <utility>
#include <vector>

class CVzGridCell;

// Growth of a transfer block, and the archive's buffer.
constexpr UINT kVzCellBlockGrowBy = 4096;
constexpr UINT kVzCellBlockArchiveBuffer = 4096;

// Cells of ranges in grid numbers, each once, row by row.
struct VzCollectedCells : CVzGridDataProvider::IDataProviderForEachCallBack
{
    int nColumnOffset = 0, nRowOffset = 0;
    // (row, column) -> cell, so that the map walks row by row.
    std::map<std::pair<int, int>, CVzGridCell*> cells;

    bool OnCell(LPARAM, CVzGridCell* pCell, ULONG, ULONG nColumn, ULONG nRow, const GridRangeSet&) override
    {
        cells.emplace(std::make_pair(int(nRow) - nRowOffset, int(nColumn) - nColumnOffset), pCell);
        return true;
    }
};

// A cell read from a block: on the heap until it is placed.
struct VzLoadedCell
{
    int nColumn, nRow;
    CVzGridCell* pCell;
};

void VzWriteRect(CArchive& ar, const CRect& rc);
CRect VzReadRect(CArchive& ar);
void VzWriteCellBlock(CArchive& ar, const GridRangeSet& ranges, const VzCollectedCells& collected);
// Raises the archive exception on a count the block cannot hold or a class that is no cell.
void VzReadCellBlock(CArchive& ar, size_t nBlockSize, GridRangeSet& ranges,
                     std::vector<VzLoadedCell>& loaded);
void VzFreeLoadedCells(std::vector<VzLoadedCell>& loaded);

void VzWriteClipboardBlock(CArchive& ar, const GridRangeSet& ranges, const VzCollectedCells& collected);
void VzWriteDragBlock(CArchive& ar, CPoint ptOrigin, const GridRangeSet& ranges,
                      const VzCollectedCells& collected);
// The distance a block moves from ptFrom to ptTo; false when it is farther than any two grid
// positions lie apart (bounds no grid wrote), so that no position moved by it can overflow.
bool VzBlockOffset(CPoint ptTo, CPoint ptFrom, CSize& offset);
// The ranges moved by the offset and clipped to the inner cells of a grid of nColumns x nRows; the
// ranges that fall wholly outside are left out.
GridRangeSet VzMovedRangesInGrid(const GridRangeSet& ranges, CSize offset, int nColumns, int nRows);
// Whether every range moved by the offset lies within those inner cells.
bool VzMovedRangesFitGrid(const GridRangeSet& ranges, CSize offset, int nColumns, int nRows);

// Read a whole block; false, with nothing loaded and no exception, when the bytes are no such block.
bool VzReadClipboardBlock(const std::vector<BYTE>& bytes, CRect& rcBounds, GridRangeSet& ranges,
                          std::vector<VzLoadedCell>& loaded);
// Without pLoaded the cells are read and freed again: tracking a drag needs the origin and ranges.
bool VzReadDragBlock(const std::vector<BYTE>& bytes, CPoint& ptOrigin, GridRangeSet& ranges,
                     std::vector<VzLoadedCell>* pLoaded);
