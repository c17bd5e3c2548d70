// Report-grid parts: the base look declines everything; the Office 2007 look's header separators, group
// area and column text colours.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

// Declining means two things here: the paint methods return false, and the surface keeps its
// background, which the empty painted bounds confirm after all four calls.
TEST(ReportGridTest, BaseThemeDeclinesEveryPart)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    CVzReportGridWnd grid;
    CVzReportGridColumn column;
    // Links the column to its grid, so that the theme is asked about a column that has one.
    column.SetReportGrid(&grid);
    Surface surface(40, 20);
    const RECT rect = {0, 0, 40, 20};
    EXPECT_FALSE(theme->PaintReportHeaderCell(surface.Dc(), rect, &column, 0));
    EXPECT_FALSE(theme->PaintReportSortArrow(surface.Dc(), rect, true, &column));
    EXPECT_FALSE(theme->PaintReportGroupAreaBackground(surface.Dc(), rect, L"text", &grid));
    EXPECT_FALSE(theme->PaintReportGroupAreaItem(surface.Dc(), rect, &column));
    // COLORREF(-1) stands for no colour of its own; it cannot be mistaken for a real RGB() value.
    EXPECT_EQ(theme->GetReportGroupAreaColor(&grid), COLORREF(-1));
    EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty());
}

TEST(ReportGridTest, ColumnTextColours)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    CVzReportGridColumn column;
    CVzReportGridWnd grid;
    const DWORD selected = CVzReportGridColumn::kStateSelected;
    // The source decides first: a grid instead of a column gets COLORREF(-1). For a column the
    // selected state picks the highlight text colour, otherwise the theme's normal text colour.
    // The rows hold bare pointers, so the three themes above must outlive them.
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        CObject* source;
        DWORD state;
        COLORREF expected;
    } rows[] = {
        {"base", base.get(), &column, 0, base->ColorByIndex(COLOR_BTNTEXT)},
        {"base selected", base.get(), &column, selected, base->ColorByIndex(COLOR_HIGHLIGHTTEXT)},
        {"base grid", base.get(), &grid, 0, COLORREF(-1)},
        {"native", native.get(), &column, selected, ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {"office", office.get(), &column, 0,
         office->IsHighContrast() ? office->ColorByIndex(COLOR_BTNTEXT) : office->m_arrScrollHeaderColors[10]},
        {"office selected", office.get(), &column, selected, office->ColorByIndex(COLOR_HIGHLIGHTTEXT)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.theme->GetReportColumnTextColor(row.source, row.state), row.expected) << row.name;
}

TEST(ReportGridTest, OfficeHeaderSeparatorsAndGroupArea)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (office->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    const COLORREF* colors = office->m_arrScrollHeaderColors;
    CVzReportGridWnd grid;
    grid.ModifyGridStyle2(CVzReportGridWnd::kStyle2FitColumns, 0, false);
    // The first argument sets options and the second clears them, so the grid starts with neither
    // styled groups nor preview rows and the first cells are drawn unframed.
    grid.ModifyReportOptions(0, CVzReportGridWnd::kOptionStyledGroups | CVzReportGridWnd::kOptionPreview,
                             false);
    // The order of registration matters: the separator is expected on the first column and not on
    // the last one.
    CVzReportGridColumn& first = *grid.ColumnRegister(L"First", L"", true, false);
    CVzReportGridColumn& last = *grid.ColumnRegister(L"Last", L"", true, false);
    const RECT rect = {0, 0, 40, 20};
    Surface middle(40, 20), end(40, 20);
    EXPECT_TRUE(office->PaintReportHeaderCell(middle.Dc(), rect, &first, 0));
    EXPECT_TRUE(office->PaintReportHeaderCell(end.Dc(), rect, &last, 0));
    // The separator stands on the cell's last pixel column, x = 39 of a width of 40. The last
    // column has none, so the same pixel keeps the background there.
    EXPECT_EQ(middle.Pixel(39, 10), colors[8]);
    EXPECT_EQ(middle.Pixel(39, 1), PaintTest::kBackground); // 3 pixels short of the top
    EXPECT_EQ(end.Pixel(39, 10), PaintTest::kBackground);
    EXPECT_EQ(end.Pixel(1, 1), colors[5]); // the gradient starts one pixel in

    // Checks the left edge before either option is set; the loop below expects the frame colour at
    // this very pixel.
    EXPECT_NE(middle.Pixel(0, 10), colors[7]);
    // Either the styled groups or the preview rows frame the cell.
    for (DWORD option : {CVzReportGridWnd::kOptionStyledGroups, CVzReportGridWnd::kOptionPreview}) {
        // Clears both options and sets one, so each pass shows that this option alone is enough
        // for the frame.
        grid.ModifyReportOptions(
            option, CVzReportGridWnd::kOptionStyledGroups | CVzReportGridWnd::kOptionPreview, false);
        Surface framed(40, 20);
        office->PaintReportHeaderCell(framed.Dc(), rect, &first, 0);
        // The frame is sampled on the left edge, x = 0, and on the bottom row, y = 19 of a height
        // of 20.
        EXPECT_EQ(framed.Pixel(0, 10), colors[7]) << "option " << option;
        EXPECT_EQ(framed.Pixel(20, 19), colors[7]) << "option " << option;
    }

    // Null and empty texts must both give the plain area, and the background is reported as
    // painted in all three cases.
    for (LPCWSTR text : {static_cast<LPCWSTR>(nullptr), L"", L"Group by"}) {
        Surface area(120, 24);
        EXPECT_TRUE(office->PaintReportGroupAreaBackground(area.Dc(), RECT{0, 0, 120, 24}, text, &grid));
        // Stays true only if all 120 x 24 pixels have the fill colour. That is expected without
        // text, while "Group by" must change at least one pixel.
        bool onlyFill = true;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x)
                onlyFill = onlyFill && area.Pixel(x, y) == colors[11];
        // The pointer is tested before its first character is read, because one of the texts is
        // null.
        EXPECT_EQ(onlyFill, !(text && *text));
    }
}

} // namespace
