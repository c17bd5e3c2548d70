// CVzGridJoinManager: setting blocks, following inserted and removed lines, and the notifications.
#include "toolkit/grid/data/VzGridJoinManager.h"

#include "toolkit/grid/data/VzGridDataProvider.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CVzGridJoinManager, CObject)

namespace {

// The block's start and length along the changed axis.
ULONG& Start(ULONG& nColumn, ULONG& nRow, bool bColumns)
{
    // Returned by reference so that callers can change the block through it. Given a block's
    // column and row it picks the start, given its two extents it picks the length.
    return bColumns ? nColumn : nRow;
}

} // namespace

void CVzGridJoinManager::Store(const Block& block)
{
    // The key holds the column in its low half and the row in its high half. An entry already
    // under that key gets the new extent, which is how a grown block is updated without being
    // removed.
    m_mapJoins.SetAt(VzMakeKey64(block.nColumn, block.nRow), CSize((int)block.nColumns, (int)block.nRows));
}

void CVzGridJoinManager::SetJoin(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                 CVzGridDataProvider* pProvider)
{
    // Only a block anchored at this very cell is replaced; one that merely covers the cell stays.
    const CSize current = GetJoin(nColumn, nRow);
    if (current.cx > 1 || current.cy > 1) {
        // The old block leaves the map before the provider hears of it, so a GetJoin made from
        // that notification answers 1 x 1. Setting the same extent again still reports both the
        // removal and the new block.
        m_mapJoins.RemoveKey64(nColumn, nRow);
        NotifyUnjoined(nColumn, nRow, current.cx, current.cy, pProvider);
    }
    if (nColumns > 1 || nRows > 1) {
        Store({nColumn, nRow, nColumns, nRows});
        NotifyJoined(nColumn, nRow, nColumns, nRows, pProvider);
    }
}

CSize CVzGridJoinManager::GetJoin(ULONG nColumn, ULONG nRow) const
{
    // A failed lookup leaves size untouched, so the 1 x 1 set here is the answer for a cell
    // without a block.
    CSize size(1, 1);
    m_mapJoins.Lookup64(nColumn, nRow, size);
    return size;
}

// The four public handlers only choose the axis; OnInserted and OnRemoved do the work for both.
void CVzGridJoinManager::OnColumnsInserted(ULONG nPosition, ULONG nCount, CVzGridDataProvider* pProvider)
{
    OnInserted(true, nPosition, nCount, pProvider);
}

void CVzGridJoinManager::OnRowsInserted(ULONG nPosition, ULONG nCount, CVzGridDataProvider* pProvider)
{
    OnInserted(false, nPosition, nCount, pProvider);
}

void CVzGridJoinManager::OnColumnsRemoved(ULONG nFirst, ULONG nCount, CVzGridDataProvider* pProvider)
{
    OnRemoved(true, nFirst, nCount, pProvider);
}

void CVzGridJoinManager::OnRowsRemoved(ULONG nFirst, ULONG nCount, CVzGridDataProvider* pProvider)
{
    OnRemoved(false, nFirst, nCount, pProvider);
}

void CVzGridJoinManager::OnInserted(bool bColumns, ULONG nPosition, ULONG nCount,
                                    CVzGridDataProvider* pProvider)
{
    if (nCount == 0 || m_mapJoins.IsEmpty())
        return;
    // Blocks are collected first and changed afterwards, because the iteration position points at
    // a map node and removing the last entry frees the nodes.
    std::vector<Block> moved, grown;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nKey;
    CSize size;
    while (m_mapJoins.GetNextAssocK8V8(pos, nKey, size)) {
        Block block{VzKeyLow(nKey), VzKeyHigh(nKey), (ULONG)size.cx, (ULONG)size.cy};
        const ULONG nStart = Start(block.nColumn, block.nRow, bColumns);
        const ULONG nLength = Start(block.nColumns, block.nRows, bColumns);
        // For a block covering 5 to 7, inserting 2 at 5 moves it to 7, inserting at 6 or 7 makes
        // it 5 long, and inserting at 8 leaves it alone.
        if (nStart >= nPosition)
            moved.push_back(block);
        else if (nPosition < nStart + nLength)
            grown.push_back(block);
    }
    // Every moved key leaves first, so that no block overwrites another on its way.
    for (const Block& block : moved)
        m_mapJoins.RemoveKey64(block.nColumn, block.nRow);
    // All moved blocks shift by the same count, so their new keys stay distinct and lie beyond the
    // blocks that keep their start.
    for (Block block : moved) {
        const Block old = block;
        Start(block.nColumn, block.nRow, bColumns) += nCount;
        Store(block);
        NotifyMoved(old.nColumn, old.nRow, block.nColumn, block.nRow, block.nColumns, block.nRows, pProvider);
    }
    // A grown block keeps its anchor and so its key; storing it again just overwrites the extent.
    for (Block block : grown) {
        const Block old = block;
        Start(block.nColumns, block.nRows, bColumns) += nCount;
        Store(block);
        NotifyResized(block.nColumn, block.nRow, old.nColumns, old.nRows, block.nColumns, block.nRows,
                      pProvider);
    }
}

void CVzGridJoinManager::OnRemoved(bool bColumns, ULONG nFirst, ULONG nCount, CVzGridDataProvider* pProvider)
{
    if (nCount == 0 || m_mapJoins.IsEmpty())
        return;
    // One past the last removed line. The examples below remove 3 lines at 4, so nEnd is 7.
    const ULONG nEnd = nFirst + nCount;
    std::vector<Block> blocks;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nKey;
    CSize size;
    while (m_mapJoins.GetNextAssocK8V8(pos, nKey, size)) {
        Block block{VzKeyLow(nKey), VzKeyHigh(nKey), (ULONG)size.cx, (ULONG)size.cy};
        // Blocks that end at or before nFirst are not collected and stay in the map untouched. The
        // others are all taken out below and come back only if something of them remains.
        if (Start(block.nColumn, block.nRow, bColumns) + Start(block.nColumns, block.nRows, bColumns) >
            nFirst)
            blocks.push_back(block);
    }
    for (const Block& block : blocks)
        m_mapJoins.RemoveKey64(block.nColumn, block.nRow);
    for (Block block : blocks) {
        const Block old = block;
        // These refer into the working copy, so writing them changes block; old keeps the former
        // place and extent for the notifications. nBlockEnd is computed before either is changed.
        ULONG& nStart = Start(block.nColumn, block.nRow, bColumns);
        ULONG& nLength = Start(block.nColumns, block.nRows, bColumns);
        const ULONG nBlockEnd = nStart + nLength;
        // Wholly behind the span, so only the position changes: a start of 8 becomes 5.
        if (nStart >= nEnd) {
            nStart -= nCount;
            Store(block);
            NotifyMoved(old.nColumn, old.nRow, block.nColumn, block.nRow, block.nColumns, block.nRows,
                        pProvider);
            continue;
        }
        const bool bReachesIn = nStart < nFirst;
        if (bReachesIn) {
            // Takes off just the overlap: a block from 2 with length 4 loses 6 - 4 = 2 lines, one
            // with length 8 loses 7 - 4 = 3. At least one line stays, since the block starts
            // before the span.
            nLength -= std::min(nBlockEnd, nEnd) - nFirst;
        } else {
            // The block started inside the span: what lies beyond the span is a block of its own.
            NotifyUnjoined(old.nColumn, old.nRow, old.nColumns, old.nRows, pProvider);
            // Nothing lies beyond the span, so the block is gone and the removal notice above is
            // its only one.
            if (nBlockEnd <= nEnd)
                continue;
            // The rest closes up to the start of the span: a block from 5 with length 4 ends at 9
            // and becomes one from 4 with length 9 - 7 = 2.
            nStart = nFirst;
            nLength = nBlockEnd - nEnd;
        }
        // A block shrunk to one cell is no block any more: it is dropped, not kept as 1 x 1.
        if (block.nColumns <= 1 && block.nRows <= 1) {
            // A block that started inside the span was already reported as removed above; a second
            // notice here would report it twice.
            if (bReachesIn)
                NotifyUnjoined(old.nColumn, old.nRow, old.nColumns, old.nRows, pProvider);
            continue;
        }
        Store(block);
        if (bReachesIn)
            NotifyResized(block.nColumn, block.nRow, old.nColumns, old.nRows, block.nColumns, block.nRows,
                          pProvider);
        else
            NotifyJoined(block.nColumn, block.nRow, block.nColumns, block.nRows, pProvider);
    }
}

// ---- Notifications ----

void CVzGridJoinManager::NotifyJoined(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                      CVzGridDataProvider* pProvider)
{
    // The provider may be null in each of these four methods; the register then changes without
    // telling anyone.
    if (pProvider)
        pProvider->OnJoinSet(nColumn, nRow, nColumns, nRows);
}

void CVzGridJoinManager::NotifyUnjoined(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                        CVzGridDataProvider* pProvider)
{
    // The extent passed on is the one the block had before the change.
    if (pProvider)
        pProvider->OnJoinRemoved(nColumn, nRow, nColumns, nRows);
}

void CVzGridJoinManager::NotifyMoved(ULONG nOldColumn, ULONG nOldRow, ULONG nNewColumn, ULONG nNewRow,
                                     ULONG nColumns, ULONG nRows, CVzGridDataProvider* pProvider)
{
    if (pProvider)
        pProvider->OnJoinMoved(nOldColumn, nOldRow, nNewColumn, nNewRow, nColumns, nRows);
}

void CVzGridJoinManager::NotifyResized(ULONG nColumn, ULONG nRow, ULONG nOldColumns, ULONG nOldRows,
                                       ULONG nNewColumns, ULONG nNewRows, CVzGridDataProvider* pProvider)
{
    // The anchor is given once because a resize leaves it in place; only the extents come as old
    // and new.
    if (pProvider)
        pProvider->OnJoinResized(nColumn, nRow, nOldColumns, nOldRows, nNewColumns, nNewRows);
}
