// Tree grid provider speed over 10^5 nodes (1000 branches of 100 leaves, each with a text cell): building
// the tree node by node, looking up every displayed row's cell the way a grid paints (after one change
// of structure), collapsing and expanding a branch in the middle, moving a branch across the tree and
// sorting the top level by random keys. Figures in microseconds per operation.
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/tree/VzTreeGridCellNode.h"
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int kBranches = 1000;
constexpr int kLeaves = 100;
constexpr ULONG kOuterRows = 1;

using Clock = std::chrono::steady_clock;

double MicrosecondsPer(Clock::time_point start, double nOperations)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / nOperations;
}

} // namespace

int main()
{
    CVzTreeGridDataProvider provider;
    provider.SetOuterCellReserve(0, kOuterRows);
    provider.InsertColumns(0, 2);
    provider.InsertRows(0, kOuterRows);
    std::mt19937 random(7);

    Clock::time_point start = Clock::now();
    for (int b = 0; b < kBranches; ++b) {
        CVzTreeGridCellNode* pBranch = provider.InsertNodes(nullptr, -1, 1);
        CString strKey;
        strKey.Format(_T("%08u"), unsigned(random()));
        provider.GetNodeCell(pBranch, 0, RUNTIME_CLASS(CVzGridCellString), true)->SetText(strKey, false);
        provider.ExpandNode(pBranch, CVzTreeGridDataProvider::kExpand);
        for (int l = 0; l < kLeaves; ++l)
            provider.GetNodeCell(provider.InsertNodes(pBranch, -1, 1), 0, RUNTIME_CLASS(CVzGridCellString),
                                 true);
    }
    const double nNodes = double(kBranches) * (kLeaves + 1);
    std::printf("build:            %8.2f us per node (%d rows)\n", MicrosecondsPer(start, nNodes),
                provider.GetDisplayedRowCount());

    start = Clock::now();
    const ULONG nRows = provider.GetRowTotal();
    for (ULONG r = kOuterRows; r < nRows; ++r)
        provider.LookupCell(0, r, nullptr, false, false);
    std::printf("row lookups:      %8.3f us per row\n", MicrosecondsPer(start, nRows - kOuterRows));

    CVzTreeGridCellNode* pMiddle = provider.GetRootNode()->GetChildAt(kBranches / 2);
    constexpr int kToggles = 100;
    start = Clock::now();
    for (int i = 0; i < kToggles; ++i)
        provider.ExpandNode(pMiddle, CVzTreeGridDataProvider::kToggle);
    std::printf("collapse/expand:  %8.2f us per toggle\n", MicrosecondsPer(start, kToggles));

    constexpr int kMoves = 20;
    start = Clock::now();
    for (int i = 0; i < kMoves; ++i)
        provider.MoveNode(provider.GetRootNode()->GetChildAt(i % 2 ? 0 : kBranches - 1), nullptr,
                          i % 2 ? -1 : 0);
    std::printf("branch move:      %8.2f us per move of %d nodes across the tree\n",
                MicrosecondsPer(start, kMoves), kLeaves + 1);

    CVzGridDataSortOrder order;
    order.Add(0, true);
    start = Clock::now();
    const bool bSorted = provider.SortChildren(nullptr, order, nullptr);
    std::printf("sort top level:   %8.2f ms for %d branches (%s)\n", MicrosecondsPer(start, 1000.0),
                kBranches, bSorted ? "sorted" : "failed");
    return bSorted ? 0 : 1;
}
