// Pagination of rows (or columns) into page bands.
#include <gtest/gtest.h>

#include "toolkit/print/VzPrintBands.h"

namespace {

TEST(PrintBands, RowsFillPagesAndOversizeRowsGetPagesOfTheirOwn)
{
    const struct
    {
        const char* name;
        std::vector<int> extents;
        int nPage;
        std::vector<VzPrintBand> expected;
    } rows[] = {
        {"10, 20 and 30 on 45", {10, 20, 30}, 45, {{0, 1}, {2, 2}}},
        {"all on one page", {10, 10, 10}, 30, {{0, 2}}},
        {"an oversize first row, then a fitting one", {50, 10}, 45, {{0, 0}, {1, 1}}},
        {"two oversize rows in a row", {50, 60, 10}, 45, {{0, 0}, {1, 1}, {2, 2}}},
        {"an oversize row after a fitting one", {10, 50, 10}, 45, {{0, 0}, {1, 1}, {2, 2}}},
        // The last row too large for a page of its own makes no empty page before it.
        {"a single oversize row", {100}, 45, {{0, 0}}},
        {"an oversize last row starting a page", {40, 100}, 45, {{0, 0}, {1, 1}}},
        {"hidden (zero) rows ride along", {0, 45, 0, 0}, 45, {{0, 3}}},
        {"no rows", {}, 45, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, VzSplitIntoBands(row.extents, row.nPage)) << row.name;
}

} // namespace
