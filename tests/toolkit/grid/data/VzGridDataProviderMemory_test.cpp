// Dense provider: random operation sequences checked against a reference table after every step
// (sorts followed through their swap events), rollback when the table allocator fails, and the
// contract's rules for defaults, fills, walks, moves, lists and texts.
#include <gtest/gtest.h>

#include "TestValueCell.h"
#include "VzAlloc.h"
#include "VzGridDataProviderMemory.h"
#include "VzGridJoinManager.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Cell values by column, then row; -1 for no cell.
using Table = std::vector<std::vector<int>>;

struct Model
{
    ULONG nRows = 0;
    Table columns;
};

Table Snapshot(CVzGridDataProvider& provider)
{
    Table table(provider.GetColumnTotal(), std::vector<int>(provider.GetRowTotal()));
    for (ULONG c = 0; c < provider.GetColumnTotal(); c++)
        for (ULONG r = 0; r < provider.GetRowTotal(); r++)
            table[c][r] = ValueOf(provider.LookupCell(c, r, nullptr, false, false));
    return table;
}

// Records swaps and moves and replays them on a model, as a grid following the provider would.
class CFollowingEvents : public CVzGridDataProvider::IDataProviderEvents
{
public:
    explicit CFollowingEvents(Model& model) : m_model(model) {}
    void OnSortEnter(bool) override { m_log += "enter "; }
    void OnSortLeave(bool) override { m_log += "leave "; }
    void OnSeriesSwap(bool bColumns, ULONG nFirst, ULONG nSecond, ULONG nCounter) override
    {
        EXPECT_EQ(m_nSwaps++, nCounter);
        if (bColumns)
            std::swap(m_model.columns[nFirst], m_model.columns[nSecond]);
        else
            for (auto& column : m_model.columns)
                std::swap(column[nFirst], column[nSecond]);
    }
    void OnSeriesMove(bool bColumns, ULONG nFrom, ULONG nTo) override
    {
        m_log += "move " + std::to_string(nFrom) + ">" + std::to_string(nTo) + " ";
    }
    Model& m_model;
    ULONG m_nSwaps = 0;
    std::string m_log;
};

template <class T> void MoveInModel(std::vector<T>& items, ULONG nFrom, ULONG nTo)
{
    T item = items[nFrom];
    items.erase(items.begin() + nFrom);
    items.insert(items.begin() + (nFrom < nTo ? nTo - 1 : nTo), item);
}

TEST(VzGridDataProviderMemory, RandomOperationsMatchReferenceTable)
{
    std::mt19937 random(42);
    auto pick = [&](ULONG nMax) { return nMax == 0 ? 0 : ULONG(random() % (nMax + 1)); };
    CVzGridDataProviderMemory provider;
    Model model;
    for (int nStep = 0; nStep < 1500; nStep++) {
        const ULONG nColumns = (ULONG)model.columns.size();
        const int nOperation = random() % 9;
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
                    nExpected += !bClear || model.columns[x][y] >= 0;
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
            // The series now stand in order of their keys.
            const ULONG nSeries = bColumns ? nColumns : model.nRows;
            for (ULONG s = 1; s < nSeries; s++) {
                EXPECT_LE(provider.CompareSeries(s - 1, s, bColumns, order), 0) << "series " << s;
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

// Hands out blocks until a number of calls is used up, then refuses.
class CFailingAllocator : public CVzAlloc
{
public:
    CFailingAllocator() : CVzAlloc(1, false, nullptr, true, 1) {}
    STDMETHODIMP_(void*) Alloc(SIZE_T nBytes) override { return Refuse() ? nullptr : CVzAlloc::Alloc(nBytes); }
    STDMETHODIMP_(void*) Realloc(void* p, SIZE_T nBytes) override
    {
        return Refuse() ? nullptr : CVzAlloc::Realloc(p, nBytes);
    }
    bool Refuse() { return m_nCallsLeft >= 0 && m_nCallsLeft-- == 0; }
    int m_nCallsLeft = -1;
};

TEST(VzGridDataProviderMemory, FailedInsertsLeaveTheTableAsItWas)
{
    CFailingAllocator* pTables = new CFailingAllocator;
    CVzGridDataProviderMemory provider(nullptr, nullptr, pTables);
    ASSERT_TRUE(provider.InsertColumns(0, 4));
    ASSERT_TRUE(provider.InsertRows(0, 5));
    CTestValueCell value(7);
    ASSERT_TRUE(provider.FillCellBlock(0, 0, 4, 5, &value, true, nullptr, false, false));
    ASSERT_TRUE(provider.FillCellBlock(1, 2, 1, 1, nullptr, false, nullptr, false, false));
    const Table before = Snapshot(provider);

    struct Row
    {
        const char* name;
        int nCallsLeft;
        bool (*operation)(CVzGridDataProvider&);
    } rows[] = {
        {"table does not grow", 0, [](CVzGridDataProvider& p) { return p.InsertColumns(2, 3); }},
        {"second new column array", 2, [](CVzGridDataProvider& p) { return p.InsertColumns(2, 3); }},
        {"third column array to grow", 2, [](CVzGridDataProvider& p) { return p.InsertRows(1, 4); }},
        {"first column array to grow", 0, [](CVzGridDataProvider& p) { return p.InsertRows(5, 1); }},
    };
    for (const Row& row : rows) {
        pTables->m_nCallsLeft = row.nCallsLeft;
        EXPECT_FALSE(row.operation(provider)) << row.name;
        pTables->m_nCallsLeft = -1;
        EXPECT_EQ(before, Snapshot(provider)) << row.name;
    }
    EXPECT_TRUE(provider.InsertRows(5, 1));
    EXPECT_TRUE(provider.InsertColumns(4, 1));
    EXPECT_EQ(7, ValueOf(provider.LookupCell(3, 4, nullptr, false, false)));
    pTables->Release();
}

TEST(VzGridDataProviderMemory, FillStopsAtAFailingCellAndKeepsWhatWasDone)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 2);
    provider.InsertRows(0, 3);
    CTestValueCell value(1);
    ASSERT_TRUE(provider.FillCellBlock(0, 0, 2, 3, &value, true, nullptr, false, false));
    CTestValueCell failing(CTestValueCell::kThrowOnAssign);
    ULONG nChanged = 99;
    EXPECT_FALSE(provider.FillCellBlock(0, 0, 2, 3, &failing, true, nullptr, false, false, &nChanged));
    EXPECT_EQ(0u, nChanged);
    EXPECT_FALSE(provider.FillCellBlock(0, 0, 2, 3, &failing, false, nullptr, false, false, &nChanged));
    EXPECT_EQ(0u, nChanged);
    EXPECT_EQ(1, ValueOf(provider.LookupCell(0, 0, nullptr, false, false)));
    EXPECT_FALSE(provider.FillCellBlock(0, 0, 0, 3, &value, true, nullptr, false, false));
    EXPECT_FALSE(provider.FillCellBlock(1, 0, 2, 1, &value, true, nullptr, false, false));
}

TEST(VzGridDataProviderMemory, ShapeRules)
{
    CVzGridDataProviderMemory provider;
    EXPECT_TRUE(provider.InsertRows(0, 6));
    EXPECT_EQ(0u, provider.GetColumnTotal());
    EXPECT_EQ(6u, provider.GetRowTotal());
    EXPECT_FALSE(provider.InsertRows(7, 1));
    EXPECT_TRUE(provider.InsertColumns(0, 2));
    EXPECT_NE(nullptr, provider.LookupCell(1, 5, RUNTIME_CLASS(CTestValueCell), false, false));
    EXPECT_EQ(nullptr, provider.LookupCell(2, 0, RUNTIME_CLASS(CTestValueCell), false, false));
    EXPECT_EQ(nullptr, provider.LookupCell(0, 0, RUNTIME_CLASS(CObject), false, false)) << "not a cell class";

    EXPECT_TRUE(provider.RemoveColumns(0, 2));
    EXPECT_EQ(6u, provider.GetRowTotal());
    EXPECT_FALSE(provider.RemoveColumns(0, 0)) << "no column 0 to start at";
    EXPECT_TRUE(provider.InsertColumns(0, 3));
    EXPECT_TRUE(provider.RemoveRows(0, 6));
    EXPECT_EQ(3u, provider.GetColumnTotal());
    EXPECT_TRUE(provider.InsertRows(0, 2));
    EXPECT_NE(nullptr, provider.LookupCell(2, 1, RUNTIME_CLASS(CTestValueCell), false, false));
}

TEST(VzGridDataProviderMemory, MovesLandBeforeTheTarget)
{
    struct Row
    {
        ULONG nFrom, nTo, nLandsAt;
    } rows[] = {{2, 5, 4}, {5, 2, 2}, {0, 7, 6}, {3, 3, 3}, {3, 4, 3}};
    for (const Row& row : rows) {
        CVzGridDataProviderMemory provider;
        provider.InsertColumns(0, 1);
        provider.InsertRows(0, 7);
        for (ULONG r = 0; r < 7; r++)
            static_cast<CTestValueCell*>(provider.LookupCell(0, r, RUNTIME_CLASS(CTestValueCell), false, false))
                ->m_nValue = (int)r;
        CVzGridDataSortOrder order;
        order.Add((int)row.nFrom, true);
        provider.ApplySortOrder(order, true, nullptr);
        ASSERT_TRUE(provider.SeriesMove(false, row.nFrom, row.nTo, nullptr));
        EXPECT_EQ((int)row.nFrom, ValueOf(provider.LookupCell(0, row.nLandsAt, nullptr, false, false)))
            << row.nFrom << ">" << row.nTo;
        CVzGridDataSortOrder followed;
        provider.CopySortOrder(followed, true);
        EXPECT_EQ((int)row.nLandsAt, followed.GetAt(0).m_nIndex) << "the order follows the moved row";
    }
    CVzGridDataProviderMemory provider;
    provider.InsertRows(0, 3);
    EXPECT_FALSE(provider.SeriesMove(false, 3, 0, nullptr));
    EXPECT_FALSE(provider.SeriesMove(false, 0, 4, nullptr));
}

TEST(VzGridDataProviderMemory, SortPlacesMissingKeysFirstAndKeepsOuterRows)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 2);
    provider.InsertRows(0, 6);
    const int keys[] = {100, 5, -1, 3, 9, -1};
    for (ULONG r = 0; r < 6; r++) {
        if (keys[r] >= 0)
            static_cast<CTestValueCell*>(provider.LookupCell(0, r, RUNTIME_CLASS(CTestValueCell), false, false))
                ->m_nValue = keys[r];
        static_cast<CTestValueCell*>(provider.LookupCell(1, r, RUNTIME_CLASS(CTestValueCell), false, false))
            ->m_nValue = (int)r;
    }
    provider.SetOuterCellReserve(0, 1);
    CVzGridDataSortOrder order;
    order.Add(0, true);
    Model model;
    model.columns = Snapshot(provider);
    CFollowingEvents events(model);
    ASSERT_TRUE(provider.ApplySortOrder(order, false, &events));
    EXPECT_EQ(model.columns, Snapshot(provider));
    std::vector<int> sortedKeys;
    for (ULONG r = 0; r < 6; r++)
        sortedKeys.push_back(ValueOf(provider.LookupCell(0, r, nullptr, false, false)));
    EXPECT_EQ((std::vector<int>{100, -1, -1, 3, 5, 9}), sortedKeys) << "row 0 is an outer row";
    EXPECT_EQ("enter leave ", events.m_log);

    // A default fills a missing key for comparing without being stored.
    CTestValueCell fallback(4);
    provider.SetColumnDefaultCell(0, &fallback);
    order.RemoveAll();
    order.Add(0, false);
    ASSERT_TRUE(provider.ApplySortOrder(order, false, nullptr));
    sortedKeys.clear();
    for (ULONG r = 0; r < 6; r++)
        sortedKeys.push_back(ValueOf(provider.LookupCell(0, r, nullptr, false, false)));
    EXPECT_EQ((std::vector<int>{100, 9, 5, -1, -1, 3}), sortedKeys);

    CVzGridDataSortOrder invalid;
    invalid.Add(5, true);
    EXPECT_FALSE(provider.ApplySortOrder(invalid, false, nullptr));
    invalid.RemoveAll();
    invalid.Add(1, true);
    invalid.Add(1, true);
    EXPECT_FALSE(provider.ApplySortOrder(invalid, false, nullptr));
    provider.SetSortPermissions(CVzGridDataProviderSortable::kSortColumns);
    EXPECT_TRUE(provider.ResortBySortOrder(false, nullptr)) << "not permitted: nothing to do";
}

TEST(VzGridDataProviderMemory, DefaultCells)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 3);
    provider.InsertRows(0, 3);
    CTestValueCell columnDefault(11), rowDefault(22);
    EXPECT_FALSE(provider.SetColumnDefaultCell(1, nullptr));
    EXPECT_TRUE(provider.SetColumnDefaultCell(1, &columnDefault));
    EXPECT_TRUE(provider.SetRowDefaultCell(2, &rowDefault));
    CVzGridCell* pStored = provider.GetColumnDefaultCell(1);
    ASSERT_NE(nullptr, pStored);
    EXPECT_NE(&columnDefault, pStored) << "the provider keeps a copy";
    EXPECT_EQ(&provider, pStored->GetDataProvider());
    EXPECT_TRUE(provider.SetColumnDefaultCell(1, pStored));
    EXPECT_EQ(pStored, provider.GetColumnDefaultCell(1));

    EXPECT_EQ(nullptr, provider.LookupCell(1, 0, nullptr, false, true));
    EXPECT_EQ(11, ValueOf(provider.LookupCell(1, 0, nullptr, true, true)));
    EXPECT_EQ(22, ValueOf(provider.LookupCell(0, 2, nullptr, true, false)));
    EXPECT_EQ(nullptr, provider.LookupCell(0, 0, nullptr, true, true));
    EXPECT_EQ(11, ValueOf(provider.LookupCellWithDefaults(1, 1, true)));

    // Filling through a default: the default's clone takes the given content.
    CTestValueCell content(5);
    ASSERT_TRUE(provider.FillCellBlock(1, 2, 1, 1, &content, false, nullptr, true, true));
    EXPECT_EQ(5, ValueOf(provider.LookupCell(1, 2, nullptr, false, false)));

    CTestValueCell failing(CTestValueCell::kThrowOnAssign);
    EXPECT_FALSE(provider.SetColumnDefaultCell(1, &failing));
    EXPECT_EQ(11, ValueOf(provider.GetColumnDefaultCell(1))) << "a failed copy keeps the old default";
    EXPECT_TRUE(provider.SetColumnDefaultCell(1, nullptr));
    EXPECT_EQ(nullptr, provider.GetColumnDefaultCell(1));
    provider.ClearRowDefaultCells();
    EXPECT_EQ(nullptr, provider.GetRowDefaultCell(2));

    ULONG nColumns = 9, nRows = 9;
    EXPECT_FALSE(provider.SetOuterCellReserve(1, 2));
    provider.GetOuterCellReserve(&nColumns, &nRows);
    EXPECT_EQ(1u, nColumns);
    EXPECT_EQ(2u, nRows);
}

class CCollectingCallBack : public CVzGridDataProvider::IDataProviderForEachCallBack
{
public:
    bool OnCell(LPARAM lParam, CVzGridCell* pCell, ULONG nVisit, ULONG nColumn, ULONG nRow,
                const GridRangeSet&) override
    {
        m_log += std::to_string(nVisit) + ":" + std::to_string(nColumn) + "," + std::to_string(nRow) + "=" +
                 std::to_string(ValueOf(pCell)) + " ";
        return --m_nLeft != 0 && lParam == 77;
    }
    std::string m_log;
    int m_nLeft = 100;
};

TEST(VzGridDataProviderMemory, WalkCells)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 4);
    provider.InsertRows(0, 4);
    GridRangeSet ranges(CRect(1, 1, 2, 2));
    ranges.Add(CRect(3, 0, 3, 0));
    CCollectingCallBack empty;
    EXPECT_TRUE(provider.WalkCells(ranges, &empty, 77, nullptr, nullptr, nullptr, nullptr, false, false));
    EXPECT_EQ("", empty.m_log);
    EXPECT_FALSE(provider.WalkCells(ranges, nullptr, 77, nullptr, nullptr, nullptr, nullptr, false, false));

    CTestValueCell value(3);
    provider.FillCellBlock(2, 0, 2, 2, &value, true, nullptr, false, false);
    CCollectingCallBack filled;
    ULONG nVisit = 0, nColumn = 0, nRow = 0;
    EXPECT_TRUE(provider.WalkCells(ranges, &filled, 77, &nVisit, &nColumn, &nRow, nullptr, false, false));
    EXPECT_EQ("1:2,1=3 4:3,0=3 ", filled.m_log);
    EXPECT_EQ(4u, nVisit);
    EXPECT_EQ(3u, nColumn);

    CCollectingCallBack made;
    made.m_nLeft = 2;
    EXPECT_FALSE(provider.WalkCells(ranges, &made, 77, nullptr, nullptr, nullptr, RUNTIME_CLASS(CTestValueCell),
                                    false, false));
    EXPECT_EQ("0:1,1=0 1:2,1=3 ", made.m_log) << "a class makes the missing cells; false stops";
}

TEST(VzGridDataProviderMemory, IconAndFontLists)
{
    CVzGridDataProviderMemory provider;
    CVzCmdIcon icon;
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i, provider.AddIcon(&icon, -1, true));
    EXPECT_EQ(3, provider.AddIcon(new CVzCmdIcon, 99, false));
    EXPECT_EQ(-1, provider.AddIcon(nullptr, 0, true));
    EXPECT_EQ(nullptr, provider.GetIcon(4));
    EXPECT_EQ(3, provider.DeleteIcons(1, -1));
    EXPECT_EQ(0, provider.DeleteIcons(1, 1));
    EXPECT_EQ(1, provider.GetIconCount());

    HFONT hFont = CreateFontW(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ASSERT_NE(nullptr, hFont);
    EXPECT_EQ(0, provider.AddFont(hFont, 0, false));
    EXPECT_EQ(1, provider.AddFont(hFont, 5, true));
    HFONT hCopy = provider.GetFont(1);
    EXPECT_NE(hFont, hCopy);
    EXPECT_EQ(nullptr, provider.GetFont(2));
    EXPECT_EQ(2, provider.DeleteFonts(0, 5));
    LOGFONTW logFont;
    EXPECT_EQ((int)sizeof(logFont), GetObjectW(hFont, sizeof(logFont), &logFont)) << "not owned: not deleted";
    EXPECT_EQ(0, GetObjectW(hCopy, sizeof(logFont), &logFont)) << "the copy was owned and deleted";
    EXPECT_TRUE(DeleteObject(hFont));
}

TEST(VzGridDataProviderMemory, TextBuffersComeInBlocks)
{
    CVzAlloc* pTexts = new CVzAlloc(1, false, nullptr, false, 1);
    CVzGridDataProviderMemory provider(pTexts, nullptr, nullptr, 32);
    EXPECT_EQ(nullptr, provider.TextBufferAlloc(0));
    LPWSTR psz = provider.TextBufferAlloc(5);
    EXPECT_EQ(64u, pTexts->GetSize(psz));
    provider.TextBufferFree(psz);
    EXPECT_EQ(0, pTexts->DidAlloc(psz));
    pTexts->Release();
}

// A provider that owns a join manager has it follow its structural changes.
class CJoiningProvider : public CVzGridDataProviderMemory
{
public:
    CVzGridJoinManager* GetJoinManager() const override { return const_cast<CVzGridJoinManager*>(&m_joins); }
    void OnJoinMoved(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG) override { m_nMoves++; }
    CVzGridJoinManager m_joins;
    int m_nMoves = 0;
};

TEST(VzGridDataProviderMemory, JoinManagerFollowsInsertsAndRemovals)
{
    CJoiningProvider provider;
    provider.InsertColumns(0, 5);
    provider.InsertRows(0, 5);
    provider.m_joins.SetJoin(2, 2, 2, 2, &provider);
    provider.InsertColumns(0, 1);
    provider.InsertRows(1, 2);
    EXPECT_EQ(CSize(2, 2), provider.m_joins.GetJoin(3, 4));
    provider.RemoveColumns(0, 1);
    EXPECT_EQ(CSize(2, 2), provider.m_joins.GetJoin(2, 4));
    EXPECT_EQ(3, provider.m_nMoves);
}

} // namespace
