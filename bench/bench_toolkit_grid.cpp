// Grid data speed: a dense provider of 10 columns x 100000 rows (10^6 cells) filled cell by cell and
// by one block fill, its rows sorted by a column of random keys, and the cells walked; then the
// same 10^6 cells filled into and walked in a sparse provider. Each figure in nanoseconds per cell.
// Last, a grid window over 100000 rows of text cells scrolled page by page, in microseconds per page,
// by the grid's call and by the scroll message, and over 2000 rows where the thumb moves every page.
// With the argument "paging" only the window is measured (for a profiler or the window server's log).
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/scroll/VzNSB.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"
#include "toolkit/grid/data/VzGridDataProviderSparse.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr ULONG kColumns = 10;
constexpr ULONG kRows = 100000;
constexpr double kCells = double(kColumns) * kRows;

using Clock = std::chrono::steady_clock;

double NanosecondsPerCell(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kCells;
}

// A cell holding one number, compared by it.
class CBenchCell : public CVzGridCell
{
    DECLARE_DYNCREATE(CBenchCell)
public:
    void Assign(const CVzGridCell& other) override
    {
        m_nValue = static_cast<const CBenchCell&>(other).m_nValue;
    }
    int Compare(const CVzGridCell& other, DWORD, DWORD) const override
    {
        const int nOther = static_cast<const CBenchCell&>(other).m_nValue;
        return m_nValue < nOther ? -1 : (m_nValue > nOther ? 1 : 0);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    int m_nValue = 0;
};
IMPLEMENT_DYNCREATE(CBenchCell, CVzGridCell)

class CCountingEvents : public CVzGridDataProvider::IDataProviderEvents
{
public:
    void OnSortEnter(bool) override {}
    void OnSortLeave(bool) override {}
    void OnSeriesSwap(bool, ULONG, ULONG, ULONG) override { m_nSwaps++; }
    void OnSeriesMove(bool, ULONG, ULONG) override {}
    ULONG m_nSwaps = 0;
};

class CCountingWalk : public CVzGridDataProvider::IDataProviderForEachCallBack
{
public:
    bool OnCell(LPARAM, CVzGridCell* pCell, ULONG, ULONG, ULONG, const GridRangeSet&) override
    {
        m_nSum += static_cast<CBenchCell*>(pCell)->m_nValue;
        return true;
    }
    long long m_nSum = 0;
};

// Shapes the provider and makes every cell with a random value; the time per cell.
double FillCellByCell(CVzGridDataProvider& provider)
{
    provider.InsertColumns(0, kColumns);
    provider.InsertRows(0, kRows);
    std::mt19937 random(1);
    Clock::time_point start = Clock::now();
    for (ULONG c = 0; c < kColumns; c++)
        for (ULONG r = 0; r < kRows; r++)
            static_cast<CBenchCell*>(provider.LookupCell(c, r, RUNTIME_CLASS(CBenchCell), false, false))
                ->m_nValue = int(random() % 1000000);
    return NanosecondsPerCell(start);
}

// Walks the existing cells of the whole table; the time per cell.
double WalkAll(CVzGridDataProvider& provider)
{
    CCountingWalk walk;
    Clock::time_point start = Clock::now();
    provider.WalkCells(GridRangeSet(CRect(0, 0, kColumns - 1, kRows - 1)), &walk, 0, nullptr, nullptr,
                       nullptr, nullptr, false, false);
    return NanosecondsPerCell(start);
}

void BenchDense()
{
    CVzGridDataProviderMemory provider;
    std::printf("dense fill cell by cell   %8.1f ns/cell\n", FillCellByCell(provider));

    CVzGridDataSortOrder order;
    order.Add(0, true);
    CCountingEvents events;
    Clock::time_point start = Clock::now();
    const bool bSorted = provider.ApplySortOrder(order, false, &events);
    std::printf("dense sort rows by col 0  %8.1f ns/cell (%lu swaps)%s\n", NanosecondsPerCell(start),
                events.m_nSwaps, bSorted ? "" : " (failed)");

    std::printf("dense walk                %8.1f ns/cell\n", WalkAll(provider));

    CBenchCell value;
    value.m_nValue = 7;
    start = Clock::now();
    provider.FillCellBlock(0, 0, kColumns, kRows, &value, true, nullptr, false, false);
    std::printf("dense block fill, replace %8.1f ns/cell\n", NanosecondsPerCell(start));

    start = Clock::now();
    provider.RemoveRows(0, kRows);
    std::printf("dense remove all rows     %8.1f ns/cell\n", NanosecondsPerCell(start));
}

void BenchSparse()
{
    CVzGridDataProviderSparse provider;
    std::printf("sparse fill cell by cell  %8.1f ns/cell\n", FillCellByCell(provider));
    std::printf("sparse walk of the map    %8.1f ns/cell\n", WalkAll(provider));

    Clock::time_point start = Clock::now();
    provider.InsertRows(0, 1);
    std::printf("sparse insert a first row %8.1f ns/cell\n", NanosecondsPerCell(start));
}

// How a page is turned: by the grid's own call, as a program scrolls it, or by the scroll message
// that the PageDown and PageUp keys and a click in the bar's page area send.
enum class PageTurn
{
    kSetPositions,
    kScrollMessage
};

// A visible grid of text cells scrolled a page at a time; every page is painted at once, bars
// included. Paging runs down and, at the end, back up. Over 100000 rows the thumb moves a pixel only
// every few pages; over 2000 it moves on every page. The window's own scroll bars are the system's
// (drawn through the visual styles) or, for the comparison, the toolkit's (CVzNSB, as the report grid
// has them).
template <class TGrid> void BenchWindowPaging(const char* pszName, int nRows, PageTurn turn)
{
    constexpr int kWindowColumns = 6;
    constexpr int kPages = 500;
    TGrid grid;
    if (!grid.Create(nullptr, CRect(20, 20, 620, 460), 0,
                     DWORD(CVzGridBaseWnd::kModeItems) | (DWORD(CVzGridBaseWnd::kModeItems) << 2) |
                         CVzGridBaseWnd::kSelectCells | CVzGridBaseWnd::kStyleHorzLines |
                         CVzGridBaseWnd::kStyleVertLines,
                     WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL)) {
        std::printf("%-34s(no window)\n", pszName);
        return;
    }
    grid.InsertColumns(0, kWindowColumns, false);
    grid.InsertRows(0, nRows, false);
    CVzGridCellString text;
    text.SetText(_T("measured value 12.345"), false);
    grid.RangeAssignCells(0, 0, &text, kWindowColumns, nRows, 0, 0, true);
    grid.UpdateWindow();
    bool bDown = true;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kPages; ++i) {
        int nFirst = 0, nLast = 0, nAt = 0;
        grid.GetVisibleRowRange(nFirst, nLast, nAt);
        if (nLast >= nRows - 1)
            bDown = false;
        else if (nFirst == 0)
            bDown = true;
        if (turn == PageTurn::kScrollMessage)
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(bDown ? SB_PAGEDOWN : SB_PAGEUP, 0), 0);
        else
            grid.SetScrollPositions(0, bDown ? nLast : std::max(0, 2 * nFirst - nLast), true);
        grid.UpdateWindow();
    }
    const double dMicroseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kPages;
    int nFirst = 0, nLast = 0, nAt = 0;
    grid.GetVisibleRowRange(nFirst, nLast, nAt);
    std::printf("%-34s%8.1f us/page (rows %d to %d shown at the end)\n", pszName, dMicroseconds, nFirst, nLast);
    grid.DestroyWindow();
}

} // namespace

int main(int argc, char* argv[])
{
    const bool bPagingOnly = argc > 1 && std::strcmp(argv[1], "paging") == 0;
    if (!bPagingOnly) {
        BenchDense();
        BenchSparse();
    }
    BenchWindowPaging<CVzGridWnd>("grid window paging", kRows, PageTurn::kSetPositions);
    BenchWindowPaging<CVzNSB<CVzGridWnd>>("  with the toolkit's bars", kRows, PageTurn::kSetPositions);
    BenchWindowPaging<CVzGridWnd>("  by the page-down message", kRows, PageTurn::kScrollMessage);
    BenchWindowPaging<CVzGridWnd>("  2000 rows, thumb moves each page", 2000, PageTurn::kScrollMessage);
    return 0;
}
