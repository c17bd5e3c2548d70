// Gallery sections of grid cells: the cell buttons of every type in every state, the sort arrows, and a
// small grid of header and data cells painted by the theme's cell backgrounds (empty in the looks that
// leave backgrounds to the grid).
#include "tools/gallery/GallerySections.h"

#include "toolkit/paint/VzGridPaintSite.h"

#include <array>

namespace {

// A grid of two header rows over data rows: what the cell backgrounds ask of a grid window.
class CGalleryGrid : public CObject, public CVzGridPaintSite
{
public:
    // Both GetGroupColumnCount and the layout in GalleryGridBackgrounds use this, so the count
    // reported to the theme always matches the columns painted.
    static constexpr LONG kColumns = 4;
    // The row index counts data rows from 0 below the header, so nRow 1 is the third painted row.
    // Header cells are painted with row area -1 and can't match. COLORREF(-1) is returned for
    // every other cell.
    COLORREF QueryCellBackgroundColor(LONG nColumn, LONG nRow, int nColumnArea, int nRowArea, DWORD dwAreaCode,
                                      DWORD dwStateFlags) const override
    {
        // One coloured cell shows the grid's own colours winning over the theme's.
        return nColumn == 2 && nRow == 1 && nRowArea == 0 ? RGB(255, 240, 200) : COLORREF(-1);
    }
    // The brush stays owned by the grid: whoever asks for it must not delete it, and it is valid
    // only while the grid lives. Any other index gives null.
    HBRUSH GetStateBrush(int nBrushIndex) const override
    {
        return nBrushIndex == kBrushLightState ? m_selection : nullptr;
    }
    // The index goes straight to GetSysColor, so it must be a COLOR_ constant.
    COLORREF GetGridColor(int nColorIndex) const override { return ::GetSysColor(nColorIndex); }
    LONG GetGroupColumnCount(bool bSecondGroup) const override { return kColumns; }

    // A brush must not be selected into a DC when it is deleted. The grid is a local of
    // GalleryGridBackgrounds, so this runs after the last cell is painted.
    ~CGalleryGrid() override { ::DeleteObject(m_selection); }

private:
    // Each grid creates its own brush. CObject blocks copying, so two grids can't delete the same
    // handle.
    HBRUSH m_selection = ::CreateSolidBrush(RGB(200, 220, 255));
};

// Area codes of the grid's header row and its first group of data cells.
constexpr DWORD kHeaderRowCode = 257, kDataCode = 260;

} // namespace

// Paints one run of button types for each state. Only the cell with type 0 carries the state name;
// the others in its run get an empty label.
void GalleryGridCellButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Grid cell buttons (ellipsis, drop-down, spin up, spin down, image 1, image 2)");
    const struct
    {
        LPCWSTR name;
        bool pressed, hot, focused, enabled;
    } states[] = {{L"normal", false, false, false, true},  {L"hot", false, true, false, true},
                  {L"pressed", true, true, false, true},   {L"focused", false, false, true, true},
                  {L"disabled", false, false, false, false}};
    // The shadow is the system shadow colour with only the second of the three HLS adjustments
    // applied, by 0.35.
    const COLORREF face = theme.ColorByIndex(COLOR_3DFACE), light = theme.ColorByIndex(COLOR_3DHIGHLIGHT),
                   shadow = CVzPaintManager::stat_AdjustColorHLS(theme.ColorByIndex(COLOR_3DSHADOW), 0, 0.35, 0),
                   window = theme.ColorByIndex(COLOR_WINDOW), text = theme.ColorByIndex(COLOR_BTNTEXT);
    // No window is ever created for this object, so its handle is null; it only fills the
    // painter's last argument.
    CWnd source;
    const SIZE size = {theme.ScaleForDpi(17, 0), theme.ScaleForDpi(17, 1)};
    for (const auto& state : states)
        for (int type = CVzPaintManager::kGridButtonEllipsis; type <= CVzPaintManager::kGridButtonImage2; ++type) {
            const RECT cell = sheet.Cell(type == 0 ? state.name : L"", size);
            // A disabled button is never passed as pressed, even if a new row in the table sets
            // both flags.
            theme.PaintGridCellButton(sheet.Dc(), cell, type, state.pressed && state.enabled, state.hot,
                                      state.focused, state.enabled, face, light, shadow, window, text, 0, &source);
        }
}

void GallerySortArrows(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Grid and report sort arrows (up, down, left, right; empty: the cell draws its own)");
    // The painter receives this as a bare array, so the order of the four entries matters.
    const COLORREF colors[4] = {0, theme.ColorByIndex(COLOR_3DHIGHLIGHT), theme.ColorByIndex(COLOR_3DSHADOW),
                                theme.ColorByIndex(COLOR_BTNTEXT)};
    const SIZE size = {theme.ScaleForDpi(24, 0), theme.ScaleForDpi(20, 1)};
    const struct
    {
        LPCWSTR name;
        bool turned, ascending;
    } arrows[] = {{L"grid up", false, true},
                  {L"grid down", false, false},
                  {L"grid left", true, true},
                  {L"grid right", true, false}};
    for (const auto& arrow : arrows) {
        const RECT cell = sheet.Cell(arrow.name, size);
        // The face colour is filled first, so a theme that paints no arrow still leaves a visible,
        // empty cell.
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        theme.PaintGridSortArrow(sheet.Dc(), cell, arrow.turned, arrow.ascending, colors, nullptr);
    }
    for (bool ascending : {true, false}) {
        const RECT cell = sheet.Cell(ascending ? L"report up" : L"report down", size);
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
        theme.PaintReportSortArrow(sheet.Dc(), cell, ascending, nullptr);
    }
}

void GalleryGridBackgrounds(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Grid cell backgrounds (header row, data rows with a selection and a coloured cell)");
    CGalleryGrid grid;
    const int width = theme.ScaleForDpi(60, 0), height = theme.ScaleForDpi(20, 1);
    // The one gallery cell is an exact multiple of the grid cell size, so the rectangles worked
    // out below fill it without a remainder.
    const RECT cell = sheet.Cell(L"4 columns x 4 rows", {width * CGalleryGrid::kColumns, height * 4});
    sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_WINDOW));
    for (LONG row = 0; row < 4; ++row)
        for (LONG column = 0; column < CGalleryGrid::kColumns; ++column) {
            // Both edges come from the index, so neighbours share an edge: with a width of 60,
            // column 2 runs from 120 to 180.
            const RECT r = {cell.left + column * width, cell.top + row * height, cell.left + (column + 1) * width,
                            cell.top + (row + 1) * height};
            const bool header = row == 0;
            // Painted row 2 gets the state 0x01, which is also the row holding the coloured cell,
            // so column 2 shows both at once.
            const DWORD state = !header && row == 2 ? 0x01 : 0;
            // Header cells pass row 0 with row area -1; data rows pass row - 1 with area 0, so
            // painted row 3 is data row 2.
            theme.PaintGridCellBackground(sheet.Dc(), r, column, header ? 0 : row - 1, 0, header ? -1 : 0,
                                          header ? kHeaderRowCode : kDataCode, state, &grid);
        }
    const RECT frame = sheet.Cell(L"frame only", {width, height});
    // Nothing is filled beforehand here, so the cell shows only what the theme paints for state
    // 0x200.
    theme.PaintGridCellBackground(sheet.Dc(), frame, 0, 0, 0, 0, kDataCode, 0x200, &grid);
}
