/*
 * Builds a three-column report grid, fills it with records and turns its sort order and rows into
 * short strings that tests compare. MakeGrid has to come first, since the other helpers work on
 * the grid it creates and look up the columns it registers. Records and orders both find their
 * columns by name through Column.
 */
#include "tests/toolkit/grid/report/ReportGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"

void ReportGridFixture::TearDown()
{
    // A grid made without a parent has no window to destroy; where there is one, it goes before
    // the object that owns it.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->DestroyWindow();
    m_pGrid.reset();
}

CVzReportGridWnd& ReportGridFixture::MakeGrid(HWND hParent, const RECT& rect)
{
    m_pGrid = NewGrid();
    // With a null parent the grid stays windowless, and the columns are still registered below.
    if (hParent) {
        EXPECT_TRUE(m_pGrid->Create(CWnd::FromHandle(hParent), rect, 300, 0,
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN));
    }
    // No in-place editing: its modal loop would wait for input the tests do not send.
    m_pGrid->ModifyGridStyle(0, CVzGridWnd::kEditOnPress | CVzGridWnd::kEditOnDoubleClick | CVzGridWnd::kEditOnTyping,
                             false);
    const wchar_t* names[][2] = {{L"Country", L"Place"}, {L"City", L"Place"}, {L"Name", L"Person"}};
    const int widths[] = {120, 120, 140};
    for (int i = 0; i < 3; ++i) {
        CVzReportGridColumn* pColumn = m_pGrid->ColumnRegister(names[i][0], names[i][1], true, false);
        EXPECT_NE(pColumn, nullptr) << i;
        if (pColumn)
            pColumn->SetExtent(widths[i], 0);
    }
    return *m_pGrid;
}

CVzReportGridItem* ReportGridFixture::AddRecord(const ReportRecord& record)
{
    std::vector<CVzReportGridItem*> items;
    EXPECT_TRUE(Grid().ItemInsert(1, items, false, false));
    // Without exactly one new item there is nothing to fill, so the caller gets null.
    if (items.size() != 1)
        return nullptr;
    const wchar_t* texts[] = {record.country, record.city, record.name};
    const wchar_t* columns[] = {L"Country", L"City", L"Name"};
    for (int i = 0; i < 3; ++i) {
        // A null text skips the cell lookup too, so the record gets no text cell there, unlike
        // with an empty string.
        if (!texts[i])
            continue;
        CVzGridCell* pCell = Grid().ItemGetCell(Column(columns[i]), items[0], RUNTIME_CLASS(CVzGridCellString));
        EXPECT_NE(pCell, nullptr);
        if (pCell)
            pCell->SetText(texts[i], false);
    }
    return items[0];
}

void ReportGridFixture::AddRecords(const std::vector<ReportRecord>& records)
{
    for (const ReportRecord& record : records)
        AddRecord(record);
}

CVzReportGridColumn* ReportGridFixture::Column(const wchar_t* name)
{
    // The category is derived from the name: "Name" is sought under Person, any other name under
    // Place. A column moved to another category is therefore not found here and fails the test.
    CVzReportGridColumn* pColumn = Grid().ColumnFind(name, std::wstring(name) == L"Name" ? L"Person" : L"Place");
    EXPECT_NE(pColumn, nullptr) << std::wstring(name);
    return pColumn;
}

CVzReportGridSortOrder ReportGridFixture::Order(const std::vector<std::wstring>& entries, int nGroups)
{
    CVzReportGridSortOrder order;
    // The first character is the direction and the rest the column name: "-Name" sorts Name
    // descending. Entries keep their order, so the first nGroups of them become the groups.
    for (const std::wstring& entry : entries)
        order.InsertAt(Column(entry.substr(1).c_str()), -1, entry[0] == L'+');
    order.SetGroupCount(nGroups);
    return order;
}

// Two ascending columns, both grouped, read "+Country,+City/2"; the number after the slash is the
// group count.
std::wstring ReportGridFixture::OrderText()
{
    std::wstring text;
    const CVzReportGridSortOrder& order = Grid().GetSortOrder();
    for (int i = 0; i < order.GetCount(); ++i) {
        bool ascending = true;
        CVzReportGridColumn* pColumn = order.GetAt(i, &ascending);
        text += (i ? L"," : L"") + std::wstring(ascending ? L"+" : L"-") + std::wstring(pColumn->GetColumnName());
    }
    return text + L"/" + std::to_wstring(order.GetGroupCount());
}

std::wstring ReportGridFixture::NameOf(CVzTreeGridCellNode* pNode)
{
    if (!pNode)
        return L"(none)";
    CVzGridCell* pCell = Grid().ItemGetCell(Column(L"Name"), Grid().NodeToItem(pNode));
    CString text;
    if (pCell)
        pCell->GetText(text);
    return std::wstring(text);
}

std::wstring ReportGridFixture::Rows()
{
    std::wstring rows;
    for (int i = 0; i < Grid().GetRowCount(); ++i) {
        CVzTreeGridCellNode* pNode = Grid().GetNodeAtRow(i);
        if (!rows.empty())
            rows += L"|";
        // A row with children is a group and shows its caption in brackets; a childless one shows
        // its record's name. The level passed for the caption is the depth less one, so depth 1
        // asks for level 0.
        if (pNode->GetChildCount() > 0) {
            CString caption;
            Grid().GetGroupRowCaption(pNode, caption, pNode->GetDepth() - 1);
            rows += L"[" + std::wstring(caption) + L"]";
        } else {
            rows += NameOf(pNode);
        }
    }
    return rows;
}

// Searches the grid's current rows from the top, so the first of several equal names wins; group
// rows are passed over.
CVzReportGridItem* ReportGridFixture::Record(const wchar_t* name)
{
    for (int i = 0; i < Grid().GetRowCount(); ++i) {
        CVzTreeGridCellNode* pNode = Grid().GetNodeAtRow(i);
        if (pNode->GetChildCount() == 0 && NameOf(pNode) == name)
            return Grid().NodeToItem(pNode);
    }
    return nullptr;
}
