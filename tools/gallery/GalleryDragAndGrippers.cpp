// Gallery section of customisation drag marks and size grippers, with the theme's small metrics.
#include "tools/gallery/GallerySections.h"

// Paints the insertion mark for both sides of an item in both directions, then the drag source
// frame and the size gripper, and ends with a line of figures read from the theme. Sizes that the
// theme owns are fetched through output parameters before the cell or text that uses them.
void GalleryDragAndGrippers(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Drag marks and size grippers");
    const SIZE itemSize = {theme.ScaleForDpi(40, 0), theme.ScaleForDpi(20, 1)};
    const struct
    {
        LPCWSTR name;
        bool before, horz;
    } markers[] = {{L"before, side by side", true, true},
                   {L"after, side by side", false, true},
                   {L"before, stacked", true, false},
                   {L"after, stacked", false, false}};
    for (const auto& marker : markers) {
        // The item sits 12 pixels in from the sides and 8 from the top and bottom, so a mark that
        // reaches past its edges still falls inside the cell.
        const RECT cell = sheet.Cell(marker.name, {itemSize.cx + 24, itemSize.cy + 16});
        RECT item = {cell.left + 12, cell.top + 8, cell.left + 12 + itemSize.cx, cell.top + 8 + itemSize.cy};
        sheet.Dc().FillSolidRect(&item, theme.ColorByIndex(COLOR_3DFACE));
        theme.PaintDragInsertionMarker(sheet.Dc(), item, marker.before, marker.horz);
    }
    RECT cell = sheet.Cell(L"drag source", {itemSize.cx, itemSize.cy});
    theme.PaintDragSourceFrame(sheet.Dc(), cell);
    SIZE gripper;
    theme.GetResizingGripperSize(gripper, nullptr);
    // Twice the gripper's size, which lets the sheet show where in a larger area the theme places
    // it.
    cell = sheet.Cell(L"size gripper", {gripper.cx * 2, gripper.cy * 2});
    sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_3DFACE));
    theme.PaintResizingGripper(sheet.Dc(), cell, nullptr);
    SIZE marker, outset;
    POINT offset;
    theme.GetDragMarkerExtent(marker);
    theme.GetContentExpandButtonOutset(outset);
    theme.GetToolBarButtonOffset(offset, true);
    CString metrics;
    metrics.Format(L"marker %ld, outset %ld, button offset %ld, metrics %d %d %d", marker.cx, outset.cx, offset.y,
                   theme.GetSmallVerticalMetric(), theme.GetMediumVerticalMetric(), theme.GetLargeVerticalMetric());
    // Nothing is painted here: the cell is requested for its caption, which carries the figures.
    sheet.Cell(metrics, {theme.ScaleForDpi(300, 0), 4});
}
