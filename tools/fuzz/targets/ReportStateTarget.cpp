// The report grid's saved layouts as a caller reads them back from its own storage: the report state
// stream and the column filter stream, loaded into a grid with three registered columns and a few
// records. A refused stream must leave the grid as it was; a change after a refusal is a finding.
// Seeds: both streams of an arranged grid, with and without alignment and sort order.
#include "tools/fuzz/FuzzSeeds.h"

#include "framework/include/afx.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<CVzReportGridWnd> MakeGrid()
{
    auto pGrid = std::make_unique<CVzReportGridWnd>();
    const wchar_t* columns[][2] = {{L"Country", L"Place"}, {L"City", L"Place"}, {L"Name", L"Person"}};
    for (auto& column : columns)
        pGrid->ColumnRegister(column[0], column[1], true, false);
    const wchar_t* records[][3] = {{L"Sweden", L"Lund", L"Anna"}, {L"Norway", L"Oslo", L"Bjorn"},
                                   {L"Sweden", L"Malmo", L"Carl"}};
    for (auto& record : records) {
        std::vector<CVzReportGridItem*> items;
        pGrid->ItemInsert(1, items, false, false);
        for (int c = 0; c < 3; ++c)
            pGrid->ItemGetCell(pGrid->ColumnFind(columns[c][0], columns[c][1]), items[0],
                               RUNTIME_CLASS(CVzGridCellString))
                ->SetText(record[c], false);
    }
    return pGrid;
}

// Shown columns, sort order and preview: what a refused load must not change.
std::wstring Arrangement(CVzReportGridWnd& grid)
{
    std::wstring text;
    CVzReportGridDataProvider* pProvider = grid.GetReportDataProvider();
    for (int i = 0; i < pProvider->GetActiveColumnCount(); ++i)
        text += std::wstring(pProvider->GetActiveColumnAt(i)->GetColumnName()) + L",";
    const CVzReportGridSortOrder& order = grid.GetSortOrder();
    for (int i = 0; i < order.GetCount(); ++i)
        text += std::wstring(order.GetAt(i)->GetColumnName()) + (order.IsAscendingAt(i) ? L"+" : L"-");
    return text + std::to_wstring(order.GetGroupCount()) + (grid.IsPreviewEnabled() ? L"P" : L"");
}

void RunReportState(const FuzzInput& input)
{
    std::unique_ptr<CVzReportGridWnd> pGrid = MakeGrid();
    for (int variant = 0; variant < 4; ++variant) {
        const std::wstring before = Arrangement(*pGrid);
        CMemFile file(const_cast<BYTE*>(input.data()), UINT(input.size()));
        CArchive ar(&file, CArchive::load);
        bool bChanged = false;
        if (!pGrid->ReportStateSerialize(ar, (variant & 1) != 0, (variant & 2) != 0, false, &bChanged) &&
            Arrangement(*pGrid) != before)
            std::abort();
    }
    CMemFile file(const_cast<BYTE*>(input.data()), UINT(input.size()));
    CArchive ar(&file, CArchive::load);
    pGrid->ColumnsSerialize(ar, false, false);
}

std::vector<FuzzInput> ReportStateSeeds()
{
    std::unique_ptr<CVzReportGridWnd> pGrid = MakeGrid();
    CVzReportGridSortOrder order;
    order.InsertAt(pGrid->ColumnFind(L"Country", L"Place"), -1, true);
    order.InsertAt(pGrid->ColumnFind(L"Name", L"Person"), -1, false);
    order.SetGroupCount(1);
    pGrid->SetSortOrder(order, false, false);
    pGrid->ColumnFind(L"City", L"Place")->SetCondition(CVzGridCellHeaderFilter::kContains, L"lo");
    std::vector<FuzzInput> seeds;
    for (int variant = 0; variant < 4; ++variant)
        seeds.push_back(StoredArchive([&](CArchive& archive) {
            pGrid->ReportStateSerialize(archive, (variant & 1) != 0, (variant & 2) != 0, true, nullptr);
        }));
    seeds.push_back(StoredArchive([&](CArchive& archive) { pGrid->ColumnsSerialize(archive, false, true); }));
    return seeds;
}

} // namespace

FuzzTarget ReportStateTarget()
{
    using namespace std::string_literals;
    // Option words, counts at their limits, the wide-string marker and the columns' names.
    return {"reportstate",
            RunReportState,
            ReportStateSeeds,
            {"\x03\0\0\0"s, "\x0F\0\0\0"s, "\xFF\xFF\xFF\x7F"s, "\xFF\xFF\xFF\xFF"s, "\xFF\xFE\xFF"s, "\x3F\0\0\0"s,
             "P\0l\0a\0c\0e\0"s, "N\0a\0m\0e\0"s}};
}
