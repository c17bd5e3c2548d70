// A report grid with three columns (Country and City in the category "Place", Name in "Person") and
// records given as rows of three texts (null leaves the cell out). Helpers describe the displayed rows
// as text ("[Country : Norway]" for a group row, the Name for a record) and build sort orders.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/grid/report/VzReportGridWnd.h"

struct ReportRecord
{
    const wchar_t* country;
    const wchar_t* city;
    const wchar_t* name;
};

class ReportGridFixture : public testing::Test
{
protected:
    void TearDown() override;

    // The grid object MakeGrid makes: a test may watch it through a class of its own.
    virtual std::unique_ptr<CVzReportGridWnd> NewGrid() { return std::make_unique<CVzReportGridWnd>(); }
    // Without a parent the grid has no window.
    CVzReportGridWnd& MakeGrid(HWND hParent = nullptr, const RECT& rect = RECT{0, 0, 420, 300});
    CVzReportGridItem* AddRecord(const ReportRecord& record);
    void AddRecords(const std::vector<ReportRecord>& records);
    CVzReportGridWnd& Grid() { return *m_pGrid; }
    CVzReportGridColumn* Column(const wchar_t* name);
    // Group columns first, then sort columns; each entry "+Name" ascending or "-Name" descending.
    CVzReportGridSortOrder Order(const std::vector<std::wstring>& entries, int nGroups);
    // The grid's sort order as "+Country,-Name/1": entries with their directions, then the group count.
    std::wstring OrderText();
    // Every displayed row joined by '|'.
    std::wstring Rows();
    // The record's Name.
    std::wstring NameOf(CVzTreeGridCellNode* pNode);
    CVzReportGridItem* Record(const wchar_t* name);

    std::unique_ptr<CVzReportGridWnd> m_pGrid;
};
