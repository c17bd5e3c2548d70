#include "toolkit/grid/windows/VzGridCellBlock.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

#include <memory>

namespace {

// Sizes the reader checks counts against: a range is four numbers, a cell at least its position and
// a class reference.
constexpr ULONGLONG kRangeBytes = 16, kMinCellBytes = 10;

void NormalizedRect(CRect& rc)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
}

} // namespace

void VzWriteRect(CArchive& ar, const CRect& rc)
{
    ar << INT32(rc.left) << INT32(rc.right) << INT32(rc.top) << INT32(rc.bottom);
}

CRect VzReadRect(CArchive& ar)
{
    INT32 nLeft, nRight, nTop, nBottom;
    ar >> nLeft >> nRight >> nTop >> nBottom;
    return CRect(nLeft, nTop, nRight, nBottom);
}

void VzWriteCellBlock(CArchive& ar, const GridRangeSet& ranges, const VzCollectedCells& collected)
{
    ar << INT32(ranges.GetRangeCount());
    for (int i = 0; i < ranges.GetRangeCount(); ++i) {
        CRect rc = ranges.GetRangeAt(i);
        NormalizedRect(rc);
        VzWriteRect(ar, rc);
    }
    ar << INT32(collected.cells.size());
    for (const auto& [pos, pCell] : collected.cells) {
        ar << INT32(pos.second) << INT32(pos.first);
        CVzGridCell::stat_StoreCell(pCell, ar, true);
    }
}

void VzReadCellBlock(CArchive& ar, size_t nBlockSize, GridRangeSet& ranges, std::vector<VzLoadedCell>& loaded)
{
    INT32 nRanges = 0;
    ar >> nRanges;
    if (nRanges < 0 || ULONGLONG(nRanges) * kRangeBytes > nBlockSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nRanges; ++i)
        ranges.AddRangeUnion(VzReadRect(ar));
    INT32 nCells = 0;
    ar >> nCells;
    if (nCells < 0 || ULONGLONG(nCells) * kMinCellBytes > nBlockSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCells; ++i) {
        INT32 nColumn, nRow;
        ar >> nColumn >> nRow;
        std::unique_ptr<CVzGridCell> pCell(CVzGridCell::stat_LoadCell(ar, nullptr, true));
        if (!pCell)
            AfxThrowArchiveException(CArchiveException::badClass);
        loaded.push_back({nColumn, nRow, pCell.release()});
    }
}

void VzFreeLoadedCells(std::vector<VzLoadedCell>& loaded)
{
    for (const VzLoadedCell& cell : loaded)
        delete cell.pCell;
    loaded.clear();
}
