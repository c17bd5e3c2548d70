// CVzDockOuterBar's layout of one row on its records: placing the bars, fitting or wrapping what runs
// past the end, the common thickness of each line, and the moves toward the places the user gave the
// bars. No window is touched here.
#include "toolkit/bars/docking/VzDockOuterBar.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzToolBarRectRecord.h"
#include "toolkit/bars/docking/VzRowAxis.h"

using namespace VzRowAxis;

namespace {
using Item = CVzDockOuterBar::OuterLayoutItemData;
using Items = CVzDockOuterBar::OuterLayoutItems;

// A bar whose record ranks it: an order number and a remembered place.
bool IsRanked(const Item& item)
{
    return item.pRectRecord && item.pRectRecord->nOrder != 0 && !item.pRectRecord->rcRemembered.IsRectEmpty();
}

// The order of row[nFirst..nLast]: the ranked bars by order number (ties in row order), then the
// others in row order.
std::vector<size_t> RowOrder(const Items& row, size_t nFirst, size_t nLast)
{
    std::vector<size_t> order, unranked;
    for (size_t i = nFirst; i <= nLast; ++i)
        (IsRanked(row[i]) ? order : unranked).push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return row[a].pRectRecord->nOrder < row[b].pRectRecord->nOrder;
    });
    order.insert(order.end(), unranked.begin(), unranked.end());
    return order;
}

// Gives every record a number (after the row's own), a remembered place and a remembered length no
// longer than the bar asks for.
void CompleteRecords(Items& row, const std::vector<size_t>& order, bool bHorz)
{
    int nNext = int(row.size()) + 1;
    for (size_t i : order) {
        VzToolBarRectRecord* pRecord = row[i].pRectRecord;
        if (!pRecord)
            continue;
        if (pRecord->nOrder == 0)
            pRecord->nOrder = nNext++;
        if (pRecord->rcRemembered.IsRectEmpty())
            pRecord->rcRemembered = row[i].rcCurrent;
        int& nLength = pRecord->RememberedLength(bHorz);
        if (nLength == 0)
            nLength = LengthOf(row[i].rcCurrent, bHorz);
        nLength = std::min<int>(nLength, AlongOf(row[i].sizePreferred, bHorz));
        pRecord->bDefault = false;
    }
}

// After a squeeze: bars ranked higher take back their remembered lengths from the bars ranked after
// them, the lowest first, each giving up what it has above its minimum. rects holds row[nFirst..].
void GiveLengthsBack(const Items& row, size_t nFirst, size_t nLast, std::vector<CRect>& rects, bool bHorz)
{
    const std::vector<size_t> order = RowOrder(row, nFirst, nLast);
    bool bChanged = false;
    for (size_t k = order.size() - 1; k-- > 0;) {
        const Item& item = row[order[k]];
        if (!item.pRectRecord || item.pRectRecord->nOrder == 0)
            continue;
        CRect& rc = rects[order[k] - nFirst];
        LONG nWanted = item.pRectRecord->RememberedLength(bHorz) - LengthOf(rc, bHorz);
        LONG nGot = 0;
        for (size_t j = order.size() - 1; j > k && nWanted > 0; --j) {
            CRect& rcDonor = rects[order[j] - nFirst];
            const LONG nGive =
                std::min(nWanted, LengthOf(rcDonor, bHorz) - AlongOf(row[order[j]].sizeMin, bHorz));
            if (nGive <= 0)
                continue;
            EndOf(rcDonor, bHorz) -= nGive;
            nWanted -= nGive;
            nGot += nGive;
        }
        if (nGot > 0) {
            EndOf(rc, bHorz) += nGot;
            bChanged = true;
        }
    }
    if (!bChanged)
        return;
    LONG nPos = 0;
    for (CRect& rc : rects) {
        MoveAlong(rc, bHorz, nPos);
        nPos = EndOf(rc, bHorz);
    }
}

// Moves row[i] along by up to nDelta: into the gap toward its neighbour (or the row's end), and with
// bPush further by pushing the neighbours, each as far as its own gap and the row's ends allow.
// Answers how far it moved.
LONG MoveAlongRow(Items& row, size_t i, LONG nDelta, bool bPush, bool bHorz, LONG nAvailable)
{
    CRect& rc = row[i].rcComputed;
    LONG nMoved = 0;
    if (nDelta > 0) {
        const bool bLast = i + 1 >= row.size();
        const LONG nLimit = bLast ? nAvailable : StartOf(row[i + 1].rcComputed, bHorz);
        const LONG nGap = std::max<LONG>(0, nLimit - EndOf(rc, bHorz));
        nMoved = std::min(nDelta, nGap);
        if (bPush && !bLast && nDelta > nGap)
            nMoved += MoveAlongRow(row, i + 1, nDelta - nGap, true, bHorz, nAvailable);
    } else {
        const bool bFirst = i == 0;
        const LONG nLimit = bFirst ? 0 : EndOf(row[i - 1].rcComputed, bHorz);
        const LONG nGap = std::max<LONG>(0, StartOf(rc, bHorz) - nLimit);
        nMoved = std::max(nDelta, -nGap);
        if (bPush && !bFirst && -nDelta > nGap)
            nMoved += MoveAlongRow(row, i - 1, nDelta + nGap, true, bHorz, nAvailable);
    }
    MoveAlong(rc, bHorz, StartOf(rc, bHorz) + nMoved);
    return nMoved;
}

// The ranked bars of a one-line row move toward their remembered starts, the front of the order last
// so that it wins: first pushing their neighbours, then only into the gaps left.
void MoveToRememberedPlaces(Items& row, const std::vector<size_t>& order, bool bHorz, LONG nAvailable)
{
    for (bool bPush : {true, false}) {
        for (size_t k = order.size(); k-- > 0;) {
            Item& item = row[order[k]];
            if (!IsRanked(item))
                continue;
            const LONG nDelta =
                StartOf(item.pRectRecord->rcRemembered, bHorz) - StartOf(item.rcComputed, bHorz);
            if (nDelta != 0)
                MoveAlongRow(row, order[k], nDelta, bPush, bHorz, nAvailable);
        }
    }
}
} // namespace

bool CVzDockOuterBar::FitRowItems(OuterLayoutItems& row, size_t nFirst, size_t nLast, bool bHorz,
                                  LONG nAvailable)
{
    std::vector<CRect> rects;
    LONG nSum = 0;
    for (size_t i = nFirst; i <= nLast; ++i) {
        rects.push_back(row[i].rcComputed);
        nSum += LengthOf(row[i].rcComputed, bHorz);
    }
    const LONG nFree = nAvailable - nSum;
    if (nFree >= 1) {
        // Pushed back toward the row start, each bar only as far as it ends too late.
        LONG nLimit = nAvailable;
        for (size_t k = rects.size(); k-- > 0;) {
            if (EndOf(rects[k], bHorz) > nLimit)
                MoveAlong(rects[k], bHorz, nLimit - LengthOf(rects[k], bHorz));
            nLimit = StartOf(rects[k], bHorz);
        }
        if (StartOf(rects.front(), bHorz) < 0)
            return false;
    } else {
        // Laid end to end back from the row's end, squeezed from the last bar toward the first.
        LONG nOverflow = -nFree;
        LONG nEnd = nAvailable;
        for (size_t k = rects.size(); k-- > 0;) {
            LONG nLength = LengthOf(rects[k], bHorz);
            const LONG nShrink =
                std::min(nOverflow, std::max<LONG>(0, nLength - AlongOf(row[nFirst + k].sizeMin, bHorz)));
            nLength -= nShrink;
            nOverflow -= nShrink;
            EndOf(rects[k], bHorz) = nEnd;
            StartOf(rects[k], bHorz) = nEnd - nLength;
            nEnd -= nLength;
        }
        if (nOverflow > 0 || StartOf(rects.front(), bHorz) < 0)
            return false;
        if (StartOf(rects.front(), bHorz) == 0 && rects.size() > 1)
            GiveLengthsBack(row, nFirst, nLast, rects, bHorz);
    }
    for (size_t k = 0; k < rects.size(); ++k)
        row[nFirst + k].rcComputed = rects[k];
    return true;
}

void CVzDockOuterBar::EqualizeRowThickness(OuterLayoutItems& row, size_t nFirst, size_t nLast, bool bHorz)
{
    if (nLast <= nFirst)
        return;
    LONG nThickest = 0;
    for (size_t i = nFirst; i <= nLast; ++i) {
        CRect& rc = row[i].rcComputed;
        if (row[i].bCommonThickness)
            nThickest = std::max(nThickest, AcrossEndOf(rc, bHorz) - AcrossStartOf(rc, bHorz));
    }
    for (size_t i = nFirst; i <= nLast; ++i) {
        CRect& rc = row[i].rcComputed;
        if (row[i].bCommonThickness)
            AcrossEndOf(rc, bHorz) = AcrossStartOf(rc, bHorz) + nThickest;
    }
}

bool CVzDockOuterBar::LayoutRow(OuterLayoutItems& row, bool bHorz, LONG nAvailable, LONG& nOffset,
                                CSize& sizeResult)
{
    if (row.empty())
        return false;
    const std::vector<size_t> order = RowOrder(row, 0, row.size() - 1);
    CompleteRecords(row, order, bHorz);

    // Along the row: one after another; a fixed-size bar that runs past the end fits the line or
    // starts the next one.
    std::vector<size_t> lineStarts{0};
    LONG nRunning = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        Item& item = row[i];
        const bool bStartsWrappedLine = i == lineStarts.back() && lineStarts.size() > 1;
        LONG nStart = nRunning;
        // Bars keep a place further along that the user gave them.
        if (!bStartsWrappedLine)
            nStart = std::max(nStart, StartOf(item.rcCurrent, bHorz));
        item.rcComputed = CRect(CPoint(0, 0), item.sizePreferred);
        MoveAlong(item.rcComputed, bHorz, nStart);
        if (item.bFitsRow && EndOf(item.rcComputed, bHorz) >= nAvailable && i > lineStarts.back() &&
            !FitRowItems(row, lineStarts.back(), i, bHorz, nAvailable)) {
            // Placed again as the first bar of a new line.
            lineStarts.push_back(i);
            nRunning = 0;
            --i;
            continue;
        }
        if (item.bFitsRow && EndOf(item.rcComputed, bHorz) >= nAvailable && i == lineStarts.back())
            FitRowItems(row, i, i, bHorz, nAvailable);
        nRunning = EndOf(item.rcComputed, bHorz);
    }
    const bool bWrapped = lineStarts.size() > 1;

    // Across the row: the lines stacked, each as thick as its thickest bar.
    lineStarts.push_back(row.size());
    std::vector<LONG> lineOffsets, lineThicknesses;
    LONG nLineOffset = nOffset;
    for (size_t l = 0; l + 1 < lineStarts.size(); ++l) {
        LONG nThickness = 0;
        for (size_t i = lineStarts[l]; i < lineStarts[l + 1]; ++i) {
            CRect& rc = row[i].rcComputed;
            const LONG nBarThickness = AcrossOf(row[i].sizePreferred, bHorz);
            AcrossStartOf(rc, bHorz) = nLineOffset;
            AcrossEndOf(rc, bHorz) = nLineOffset + nBarThickness;
            nThickness = std::max(nThickness, nBarThickness);
        }
        EqualizeRowThickness(row, lineStarts[l], lineStarts[l + 1] - 1, bHorz);
        lineOffsets.push_back(nLineOffset);
        lineThicknesses.push_back(nThickness);
        nLineOffset += nThickness;
    }

    if (!bWrapped)
        MoveToRememberedPlaces(row, order, bHorz, nAvailable);

    // What still runs past the end is cut back, never below the bar's minimum length.
    for (Item& item : row) {
        CRect& rc = item.rcComputed;
        if (EndOf(rc, bHorz) > nAvailable)
            EndOf(rc, bHorz) = std::max(nAvailable, StartOf(rc, bHorz) + AlongOf(item.sizeMin, bHorz));
    }

    LONG& nResultLength = bHorz ? sizeResult.cx : sizeResult.cy;
    LONG& nResultThickness = bHorz ? sizeResult.cy : sizeResult.cx;
    for (size_t l = 0; l < lineThicknesses.size(); ++l) {
        if (lineThicknesses[l] == 0)
            continue;
        for (size_t i = lineStarts[l]; i < lineStarts[l + 1]; ++i)
            nResultLength = std::max(nResultLength, EndOf(row[i].rcComputed, bHorz));
        nResultThickness = std::max(nResultThickness, lineOffsets[l] + lineThicknesses[l] - 1);
    }
    nOffset = nLineOffset;
    return bWrapped;
}
