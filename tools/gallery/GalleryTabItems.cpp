// Gallery section of the shared tab-item painter: selected, unselected and grouped items of strips on
// every side of the page, with icon, text and close button, in the classic colours.
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Crosses four strip sides with five item kinds, giving 20 cells. For each one it lays out the
// item, a piece of page beside it and a close box, then hands them to the shared static painter
// with colours looked up from the theme. The strip gives the geometry and the kind gives the state
// flags and colours.
struct Strip
{
    LPCWSTR name;
    bool horz, topLeft;
};
constexpr Strip kStrips[] = {
    {L"top", true, true}, {L"bottom", true, false}, {L"left", false, true}, {L"right", false, false}};

struct ItemKind
{
    LPCWSTR name;
    // The active group's item is selected and grouped at once, so that row sets all three flags.
    bool selected, grouped, groupActive, enabled;
};
constexpr ItemKind kKinds[] = {
    {L"selected", true, false, false, true},  {L"unselected", false, false, false, true},
    {L"grouped", false, true, false, true},   {L"group active", true, true, true, true},
    {L"disabled", false, false, false, false},
};

} // namespace

void GalleryTabItems(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Tab items (shared classic painter)");
    CVzCmdIcon icon, close;
    MakeGallerySampleIcon(icon, theme.ScaleForDpi(16, 2));
    MakeGallerySampleIcon(close, theme.ScaleForDpi(8, 2));
    const int length = theme.ScaleForDpi(84, 2), across = theme.ScaleForDpi(24, 2);
    for (const Strip& strip : kStrips)
        for (const ItemKind& kind : kKinds) {
            CString caption;
            caption.Format(L"%s %s", strip.name, kind.name);
            // The extra 8 pixels are the 4 on each side that the InflateRect below takes off
            // again, so the item is exactly length by across.
            const SIZE cellSize = strip.horz ? SIZE{length + 8, across + 8} : SIZE{across + 8, length + 8};
            const RECT cell = sheet.Cell(caption, cellSize);
            // The page beside the strip shows how a selected tab joins it.
            RECT page = cell, item = cell;
            ::InflateRect(&item, -4, -4);
            // Moves one edge of the page to the item's near side. For a top strip the page starts
            // at item.bottom and fills the 4 pixels down to the cell's edge.
            if (strip.horz)
                strip.topLeft ? (page.top = item.bottom) : (page.bottom = item.top);
            else
                strip.topLeft ? (page.left = item.right) : (page.right = item.left);
            sheet.Dc().FillSolidRect(&page, theme.ColorByIndex(COLOR_3DFACE));
            const int closeSize = theme.ScaleForDpi(8, 2);
            // The box sits 4 pixels from the item's right or bottom end and is centred across it:
            // in an item 24 high, a box of 8 runs from 8 to 16.
            const RECT rcClose =
                strip.horz ? RECT{item.right - closeSize - 4, (item.top + item.bottom - closeSize) / 2,
                                  item.right - 4, (item.top + item.bottom + closeSize) / 2}
                           : RECT{(item.left + item.right - closeSize) / 2, item.bottom - closeSize - 4,
                                  (item.left + item.right + closeSize) / 2, item.bottom - 4};
            // Vertical strips pass no text and show the icon alone. Only selected kinds pass a
            // close icon, though rcClose is filled in for all of them.
            CVzPaintManager::stat_PaintTabItemImpl(
                sheet.Dc(), cell, strip.topLeft, strip.horz, kind.selected, kind.enabled, false, kind.grouped,
                kind.groupActive, false, !icon.IsEmpty(), item, 0, 0, &theme.fontNormal,
                strip.horz ? L"&Page" : nullptr, false, &icon, kind.selected ? &close : nullptr, 0, rcClose,
                theme.ColorByIndex(kind.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT),
                theme.ColorByIndex(kind.selected ? COLOR_3DFACE : COLOR_3DLIGHT),
                theme.ColorByIndex(COLOR_3DHIGHLIGHT), theme.ColorByIndex(COLOR_3DDKSHADOW),
                theme.ColorByIndex(COLOR_3DSHADOW), true, nullptr, false);
        }
}
