// Provider operation sequences: random inserts, removals, fills, clears, moves, swaps, cell
// creation and sorts on the dense and the sparse provider, checked against a reference table after
// every step; sorts are followed through their swap events as a grid follows them.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ProviderModel.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"
#include "toolkit/grid/data/VzGridDataProviderSparse.h"
#include "toolkit/grid/data/VzMDP.h"

#include <random>

namespace {

// One random sequence of every structural and cell operation; after each step the provider must
// show exactly the reference table. A sparse provider's block fill touches only existing cells; a
// mapped provider also hides columns and rows, which then leave the table it shows.
void RunRandomSequence(CVzGridDataProvider& provider, bool bFillCreatesCells, bool bHides, unsigned nSeed)
{
    std::mt19937 random(nSeed);
    auto pick = [&](ULONG nMax) { return nMax == 0 ? 0 : ULONG(random() % (nMax + 1)); };
    Model model;
    for (int nStep = 0; nStep < 1500; nStep++) {
        const ULONG nColumns = (ULONG)model.columns.size();
        const int nOperation = random() % (bHides ? 11 : 10);
        std::string step = "step " + std::to_string(nStep) + " op " + std::to_string(nOperation);
        SCOPED_TRACE(step);
        switch (nOperation) {
        case 0: { // insert columns
            const ULONG nPos = pick(nColumns), nCount = pick(3);
            ASSERT_TRUE(provider.InsertColumns(nPos, nCount));
            model.columns.insert(model.columns.begin() + nPos, nCount, std::vector<int>(model.nRows, -1));
            break;
        }
        case 1: { // insert rows
            const ULONG nPos = pick(model.nRows), nCount = pick(3);
            ASSERT_TRUE(provider.InsertRows(nPos, nCount));
            for (auto& column : model.columns)
                column.insert(column.begin() + nPos, nCount, -1);
            model.nRows += nCount;
            break;
        }
        case 2: { // remove columns (bad requests refused without change)
            const ULONG nFirst = pick(nColumns), nCount = pick(3);
            const bool bValid = nFirst < nColumns && nFirst + nCount <= nColumns;
            ASSERT_EQ(bValid, provider.RemoveColumns(nFirst, nCount));
            if (bValid)
                model.columns.erase(model.columns.begin() + nFirst, model.columns.begin() + nFirst + nCount);
            break;
        }
        case 3: { // remove rows
            const ULONG nFirst = pick(model.nRows), nCount = pick(3);
            const bool bValid = nFirst < model.nRows && nFirst + nCount <= model.nRows;
            ASSERT_EQ(bValid, provider.RemoveRows(nFirst, nCount));
            if (bValid) {
                for (auto& column : model.columns)
                    column.erase(column.begin() + nFirst, column.begin() + nFirst + nCount);
                model.nRows -= nCount;
            }
            break;
        }
        case 4:
        case 5: { // fill or clear a block
            const ULONG c = pick(nColumns), r = pick(model.nRows), w = 1 + pick(2), h = 1 + pick(2);
            const bool bClear = nOperation == 5, bReplace = random() % 2;
            const bool bValid = c < nColumns && r < model.nRows && c + w <= nColumns && r + h <= model.nRows;
            CTestValueCell value(random() % 10);
            ULONG nChanged = 0;
            ASSERT_EQ(bValid, provider.FillCellBlock(c, r, w, h, bClear ? nullptr : &value, bReplace, nullptr,
                                                     false, false, &nChanged));
            ULONG nExpected = 0;
            for (ULONG x = c; bValid && x < c + w; x++)
                for (ULONG y = r; y < r + h; y++) {
                    if (model.columns[x][y] < 0 && (bClear || !bFillCreatesCells))
                        continue;
                    nExpected++;
                    model.columns[x][y] = bClear ? -1 : value.m_nValue;
                }
            EXPECT_EQ(nExpected, nChanged);
            break;
        }
        case 6: { // move a column or a row
            const bool bColumns = random() % 2;
            const ULONG nTotal = bColumns ? nColumns : model.nRows;
            const ULONG nFrom = pick(nTotal), nTo = pick(nTotal);
            CFollowingEvents events(model);
            ASSERT_EQ(nFrom < nTotal, provider.SeriesMove(bColumns, nFrom, nTo, &events));
            if (nFrom < nTotal && nFrom != nTo && nFrom + 1 != nTo) {
                if (bColumns)
                    MoveInModel(model.columns, nFrom, nTo);
                else
                    for (auto& column : model.columns)
                        MoveInModel(column, nFrom, nTo);
            }
            break;
        }
        case 7: { // exchange two series
            const bool bColumns = random() % 2;
            const ULONG nTotal = bColumns ? nColumns : model.nRows;
            if (nTotal == 0)
                break;
            const ULONG a = pick(nTotal - 1), b = pick(nTotal - 1);
            CFollowingEvents events(model);
            ULONG nCounter = 0;
            ASSERT_TRUE(provider.ExchangeSeries(a, b, nCounter, &events, bColumns));
            EXPECT_EQ(1u, nCounter);
            break;
        }
        case 8: { // make a cell of a class where there is none
            const ULONG c = pick(nColumns), r = pick(model.nRows);
            CVzGridCell* pCell = provider.LookupCell(c, r, RUNTIME_CLASS(CTestValueCell), false, false);
            ASSERT_EQ(c < nColumns && r < model.nRows, pCell != nullptr);
            if (pCell && model.columns[c][r] < 0) {
                static_cast<CTestValueCell*>(pCell)->m_nValue = int(random() % 10);
                model.columns[c][r] = static_cast<CTestValueCell*>(pCell)->m_nValue;
            }
            break;
        }
        case 10: { // hide columns or rows
            const bool bColumns = random() % 2;
            const ULONG nTotal = bColumns ? nColumns : model.nRows;
            const ULONG nFirst = pick(nTotal), nCount = pick(2);
            const bool bValid = nFirst + nCount <= nTotal;
            ASSERT_EQ(bValid,
                      bColumns ? provider.HideColumns(nFirst, nCount) : provider.HideRows(nFirst, nCount));
            if (bValid && bColumns) {
                model.columns.erase(model.columns.begin() + nFirst, model.columns.begin() + nFirst + nCount);
            } else if (bValid) {
                for (auto& column : model.columns)
                    column.erase(column.begin() + nFirst, column.begin() + nFirst + nCount);
                model.nRows -= nCount;
            }
            break;
        }
        default: { // sort rows by one or two columns, or columns by a row
            const bool bColumns = random() % 3 == 0;
            const ULONG nOther = bColumns ? model.nRows : nColumns;
            if (nOther == 0)
                break;
            CVzGridDataSortOrder order;
            order.Add((int)pick(nOther - 1), random() % 2);
            if (nOther > 1 && random() % 2)
                order.Add((order.GetAt(0).m_nIndex + 1) % (int)nOther, random() % 2);
            CFollowingEvents events(model);
            ASSERT_TRUE(provider.ApplySortOrder(order, bColumns, &events));
            ASSERT_TRUE(provider.ResortBySortOrder(bColumns, &events));
            // The series now stand in order of their keys (a missing cell, -1, sorts first).
            const Table shown = Snapshot(provider);
            auto key = [&](ULONG nSeries, int nIndex) {
                return bColumns ? shown[nSeries][nIndex] : shown[nIndex][nSeries];
            };
            const ULONG nSeries = bColumns ? nColumns : model.nRows;
            for (ULONG s = 1; s < nSeries; s++) {
                for (int i = 0; i < order.GetCount(); i++) {
                    const VzGridSortItem& item = order.GetAt(i);
                    const int nBefore = key(s - 1, item.m_nIndex), nAfter = key(s, item.m_nIndex);
                    if (nBefore == nAfter)
                        continue;
                    EXPECT_EQ(item.IsAscending(), nBefore < nAfter) << "series " << s;
                    break;
                }
            }
            CVzGridDataSortOrder none;
            ASSERT_TRUE(provider.ApplySortOrder(none, bColumns, nullptr));
            break;
        }
        }
        ASSERT_EQ(model.columns.size(), provider.GetColumnTotal());
        ASSERT_EQ(model.nRows, provider.GetRowTotal());
        ASSERT_EQ(model.columns, Snapshot(provider));
    }
}

TEST(ProviderSequences, DenseProviderMatchesReferenceTable)
{
    CVzGridDataProviderMemory provider;
    RunRandomSequence(provider, true, false, 42);
}

TEST(ProviderSequences, SparseProviderMatchesReferenceTable)
{
    CVzGridDataProviderSparse provider;
    RunRandomSequence(provider, false, false, 43);
}

TEST(ProviderSequences, MappedProviderWithHiddenLinesMatchesReferenceTable)
{
    for (unsigned nSeed : {44u, 45u, 46u}) {
        CVzMDP provider;
        // Hidden lines must stay hidden even when every shown one goes.
        provider.SetDropMappingWhenOuterOnly(true, false);
        provider.SetDropMappingWhenOuterOnly(false, false);
        RunRandomSequence(provider, true, true, nSeed);
    }
}

} // namespace
