// Gallery section of report-grid parts: a header row of columns (normal, selected, the last one of a
// grid whose last column fills the rest), with its sort arrow and text colour, a framed header row and
// the group area with and without its hint text. Empty cells: the report grid paints its own.
#include "tools/gallery/GallerySections.h"

#include "toolkit/grid/report/VzReportGridWnd.h"

namespace {

void HeaderRow(CGallerySheet& sheet, CVzPaintManager& theme, CVzReportGridWnd& grid, LPCWSTR lpszCaption)
{
    CVzReportGridColumn* columns[3];
    LPCWSTR texts[] = {L"Name", L"Selected", L"Last"};
    for (int i = 0; i < 3; ++i)
        columns[i] = grid.ColumnRegister(texts[i], L"", true, false);
    const int width = theme.ScaleForDpi(80, 0), height = theme.ScaleForDpi(22, 1);
    const RECT row = sheet.Cell(lpszCaption, {width * 3, height});
    sheet.Dc().FillSolidRect(&row, theme.ColorByIndex(COLOR_WINDOW));
    for (int i = 0; i < 3; ++i) {
        const RECT r = {row.left + i * width, row.top, row.left + (i + 1) * width, row.bottom};
        const DWORD state = i == 1 ? CVzReportGridColumn::kStateSelected : 0;
        if (!theme.PaintReportHeaderCell(sheet.Dc(), r, columns[i], state))
            continue;
        const COLORREF text = theme.GetReportColumnTextColor(columns[i], state);
        RECT label = r;
        label.left += theme.ScaleForDpi(6, 0);
        sheet.Dc().SetBkMode(TRANSPARENT);
        sheet.Dc().SetTextColor(text == COLORREF(-1) ? theme.ColorByIndex(COLOR_BTNTEXT) : text);
        sheet.Dc().DrawText(texts[i], -1, &label, DT_SINGLELINE | DT_VCENTER);
        const RECT arrow = {r.right - theme.ScaleForDpi(20, 0), r.top, r.right - theme.ScaleForDpi(4, 0), r.bottom};
        theme.PaintReportSortArrow(sheet.Dc(), arrow, i != 1, columns[i]);
    }
}

} // namespace

void GalleryReportGrid(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Report grid: header cells with sort arrows, group area (empty: the grid paints its own)");
    CVzReportGridWnd plain;
    plain.ModifyGridStyle2(CVzReportGridWnd::kStyle2FitColumns, 0, false);
    plain.ModifyReportOptions(0, CVzReportGridWnd::kOptionStyledGroups, false);
    HeaderRow(sheet, theme, plain, L"columns, last one fills");
    CVzReportGridWnd framed;
    HeaderRow(sheet, theme, framed, L"framed header option");
    const SIZE area = {theme.ScaleForDpi(240, 0), theme.ScaleForDpi(26, 1)};
    for (LPCWSTR text : {L"Drag a column header here to group by that column", L""}) {
        const RECT cell = sheet.Cell(*text ? L"group area with hint" : L"group area without text", area);
        theme.PaintReportGroupAreaBackground(sheet.Dc(), cell, text, nullptr);
    }
}
