// Gallery section of the buttons a pop-up menu adds around its items: the show-all-items button, the
// scroll buttons and the tear-off handle, each normal, hot and pressed.
#include "tools/gallery/GallerySections.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"
// After the menu, whose item record it completes.
#include "toolkit/menus/model/VzPopupMenuItemData.h"

void GalleryMenuButtons(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Menu buttons (show all items, scroll up and down, tear-off handle)");
    // One item whose icon column the show-all-items button continues.
    CVzPopupMenuWnd menu;
    if (menu.ItemInsertSpecial(1, -1, L"Item"))
        menu.ItemGetInfo(0).m_nIconColumnWidth = theme.ScaleForDpi(24, 0);
    const struct
    {
        LPCWSTR name;
        bool hover, pushed;
    } states[] = {{L"normal", false, false}, {L"hot", true, false}, {L"pressed", true, true}};
    const int nWidth = theme.ScaleForDpi(120, 0);
    for (const auto& state : states) {
        const RECT cell =
            sheet.Cell(CString(L"show all ") + state.name, {nWidth, theme.GetMenuExpandButtonHeight()});
        theme.PaintMenuExpandButton(sheet.Dc(), cell, state.pushed, state.hover, &menu);
    }
    for (bool bTop : {true, false})
        for (const auto& state : states) {
            const RECT cell = sheet.Cell(CString(bTop ? L"scroll up " : L"scroll down ") + state.name,
                                         {nWidth, theme.ScaleForDpi(16, 1)});
            sheet.Dc().FillSolidRect(&cell, theme.GetMenuBackgroundColor(&menu));
            theme.PaintMenuScrollButton(sheet.Dc(), state.hover, state.pushed, bTop, cell, &menu);
        }
    for (const auto& state : states) {
        const RECT cell = sheet.Cell(CString(L"tear-off ") + state.name, {nWidth, theme.ScaleForDpi(9, 1)});
        sheet.Dc().FillSolidRect(&cell, theme.GetMenuBackgroundColor(&menu));
        theme.PaintMenuTearOffBar(sheet.Dc(), cell, state.hover, state.pushed, &menu);
    }
}
