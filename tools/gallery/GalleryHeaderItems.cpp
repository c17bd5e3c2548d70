// Gallery section of header controls: the background, then items normal, hot, pressed (under the mouse
// and left), sorted both ways, with an icon, with a button (idle, hot and pressed on the button), and one
// too narrow for its sort arrow.
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/controls/header/VzHeaderCtrl.h"
#include "toolkit/paint/VzPaintHeaderItemData.h"

// Paints the bare background once, then runs each table row through the same three steps:
// background, layout by CVzHeaderCtrl::LayoutItemParts, and painting from the filled record. A new
// case needs only a new row.
void GalleryHeaderItems(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Header items");
    const int nHeight = theme.ScaleForDpi(22, 1);
    theme.PaintHeaderBackground(sheet.Dc(),
                                sheet.Cell(L"background", SIZE{theme.ScaleForDpi(120, 0), nHeight}), nullptr);
    CVzCmdIcon icon, noIcon;
    MakeGallerySampleIcon(icon, theme.ScaleForDpi(16, 2));
    // The table below keeps pointers to these two, so they must stay alive until the loop ends.
    // Only the descending one has its order set; the other keeps its initial state.
    CVzListCtrlDataSortOrder::COLUMN_INFO ascending, descending;
    descending.SetAscending(false);
    const struct
    {
        LPCWSTR name;
        // Widths are unscaled and go through ScaleForDpi in the loop. The 18 of the last row
        // leaves too little room for the arrow.
        int width;
        bool hot, pressed, buttonStates, withIcon, withButton;
        const CVzListCtrlDataSortOrder::COLUMN_INFO* sort;
    } items[] = {
        {L"normal", 120, false, false, false, false, false, nullptr},
        {L"hot", 120, true, false, false, false, false, nullptr},
        {L"pressed, hot", 120, true, true, false, false, false, nullptr},
        {L"pressed, left", 120, false, true, false, false, false, nullptr},
        {L"ascending", 120, false, false, false, false, false, &ascending},
        {L"descending", 120, false, false, false, false, false, &descending},
        {L"icon, sorted", 120, false, false, false, true, false, &ascending},
        {L"button", 120, false, false, false, false, true, nullptr},
        {L"button hot", 120, true, false, true, false, true, nullptr},
        {L"button pressed", 120, true, true, true, false, true, nullptr},
        {L"too narrow", 18, false, false, false, false, false, &ascending},
    };
    for (const auto& item : items) {
        const RECT cell = sheet.Cell(item.name, SIZE{theme.ScaleForDpi(item.width, 0), nHeight});
        theme.PaintHeaderBackground(sheet.Dc(), cell, nullptr);
        CVzPaintManager::PAINTHEADERITEMDATA data;
        // The layout sees only the cell, the icons and the sort order. Mouse state and text are
        // set afterwards, so they can't move the parts. An item without an icon or button passes
        // the empty noIcon in its place.
        CVzHeaderCtrl::LayoutItemParts(theme, nullptr, 0, 1, cell, item.withIcon ? icon : noIcon,
                                       item.withButton ? icon : noIcon, item.sort, data);
        data.m_bHot = item.hot;
        data.m_bPressed = item.pressed;
        // Set only in the rows where the mouse is on the button; plain hot and pressed items leave
        // it false.
        data.m_bButtonStates = item.buttonStates;
        data.m_lpszText = L"Column";
        data.PaintWith(theme, sheet.Dc());
    }
}
