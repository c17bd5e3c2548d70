// Gallery section of separators and bar borders: toolbar, button and status-bar separators in both
// directions, dock-bar border lines and status-bar pane frames, with the docking styles.
#include "tools/gallery/GallerySections.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

// Paints separators for each source in both directions, then three border variants, and ends with
// a cell whose caption reports two theme settings. The bars and the button are plain locals
// without windows of their own, handed to the theme as the object being painted for; the null
// source covers a separator with no owner.
void GallerySeparators(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Separators and bar borders");
    CVzToolControlBar toolBar;
    CVzStatusControlBar statusBar;
    CVzBarButton button(&toolBar);
    const struct
    {
        LPCWSTR name;
        CObject* pSource;
    } sources[] = {{L"", nullptr}, {L"tool bar", &toolBar}, {L"button", &button}, {L"status bar", &statusBar}};
    for (const auto& source : sources)
        for (bool vertical : {true, false}) {
            // A separator's cell is long in its own direction: 8 by 24 when vertical, 40 by 8 when
            // horizontal, before scaling.
            const SIZE size = vertical ? SIZE{theme.ScaleForDpi(8, 0), theme.ScaleForDpi(24, 1)}
                                       : SIZE{theme.ScaleForDpi(40, 0), theme.ScaleForDpi(8, 1)};
            // The CString conversion is needed because two string pointers cannot be added.
            const RECT cell = sheet.Cell(CString(source.name) + (vertical ? L" |" : L" -"), size);
            theme.PaintSeparator(sheet.Dc(), cell, vertical, false, source.pSource);
        }
    const struct
    {
        LPCWSTR name;
        int kind;
        DWORD style;
    } borders[] = {{L"dock bar borders", 0, 0xF00}, {L"3-D borders", 0, 0xF80}, {L"status pane", 2, 0}};
    for (const auto& border : borders) {
        const RECT cell = sheet.Cell(border.name, {theme.ScaleForDpi(60, 0), theme.ScaleForDpi(20, 1)});
        // The borders are drawn over this fill, not over the bare sheet.
        sheet.Dc().FillSolidRect(&cell, theme.ColorByIndex(COLOR_WINDOW));
        // The status bar is the owner in all three rows; only kind, style and rectangle change.
        CVzPaintManager::PAINTCONTROLBARBORDERSDATA data(&statusBar, border.kind, border.style, cell);
        theme.PaintControlBarBorders(sheet.Dc(), data);
    }
    CString styles;
    styles.Format(L"dock markers %d, auto-hide tab style %d", theme.QueryDockMarkerType(),
                  theme.QueryAutoHideAreaTabStyle());
    // Nothing is painted in this cell. Its width of 200 gives the caption room, since Cell
    // shortens longer text with an ellipsis.
    sheet.Cell(styles, {theme.ScaleForDpi(200, 0), 4});
}
