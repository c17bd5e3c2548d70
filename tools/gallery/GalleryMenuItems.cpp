// Gallery section of pop-up menu parts: menu items over their flag combinations (selection, disabled,
// marks, icon, sub-menu and split arrows, second line, alternative background, in-place field),
// separators, the menu border with its caption and the joint with its button.
#include "tools/gallery/GallerySections.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// One menu item to paint. The rows of kItems are filled by position, so reordering these fields
// silently changes the meaning of every row.
struct ItemCase
{
    LPCWSTR caption;
    bool bSelected, bEnabled, bChecked, bRadio, bIndeterminate, bIcon, bPopup, bSplit, bAlternative,
        bSecondLine, bField;
};

// Some flags come in pairs: the indeterminate row is also checked, and the split row is also a
// sub-menu. The radio row, in contrast, leaves bChecked false.
constexpr ItemCase kItems[] = {
    {L"normal", false, true, false, false, false, false, false, false, false, false, false},
    {L"selected", true, true, false, false, false, false, false, false, false, false, false},
    {L"disabled", false, false, false, false, false, false, false, false, false, false, false},
    {L"disabled selected", true, false, false, false, false, false, false, false, false, false, false},
    {L"checked", false, true, true, false, false, false, false, false, false, false, false},
    {L"checked selected", true, true, true, false, false, false, false, false, false, false, false},
    {L"radio", false, true, false, true, false, false, false, false, false, false, false},
    {L"indeterminate", false, true, true, false, true, false, false, false, false, false, false},
    {L"icon", false, true, false, false, false, true, false, false, false, false, false},
    {L"icon selected", true, true, false, false, false, true, false, false, false, false, false},
    {L"icon checked", false, true, true, false, false, true, false, false, false, false, false},
    {L"icon disabled", false, false, false, false, false, true, false, false, false, false, false},
    {L"sub-menu", false, true, false, false, false, false, true, false, false, false, false},
    {L"sub-menu selected", true, true, false, false, false, false, true, false, false, false, false},
    {L"split selected", true, true, false, false, false, false, true, true, false, false, false},
    {L"rarely used", false, true, false, false, false, false, false, false, true, false, false},
    {L"second line", false, true, false, false, false, false, false, false, false, true, false},
    {L"field", false, true, false, false, false, false, false, false, false, false, true},
};

} // namespace

// Paints the items, then the separators, then the frame parts, all against one menu object that
// has no items of its own. The records built here carry everything that differs between the cases.
void GalleryMenuItems(CGallerySheet& sheet, CVzPaintManager& theme)
{
    sheet.Heading(L"Menu items");
    CVzPopupMenuWnd menu;
    CVzCmdIcon icon;
    MakeGallerySampleIcon(icon, theme.ScaleForDpi(16, 2));
    // Items and separators share this icon column width, so their columns line up.
    const int nColumn = theme.ScaleForDpi(24, 0);
    for (const ItemCase& item : kItems) {
        // Items with a second line get a height of 38 instead of 22, before scaling, to make room
        // for it.
        const SIZE size = {theme.ScaleForDpi(180, 0), theme.ScaleForDpi(item.bSecondLine ? 38 : 22, 1)};
        const RECT cell = sheet.Cell(item.caption, size);
        // The cell is passed twice, as two rectangles of the record. The shortcut text is left
        // empty for items with a field or a second line.
        CVzPaintManager::PAINTMENUITEMDATA data(
            &menu, cell, cell, nColumn, L"&Menu item", (item.bField || item.bSecondLine) ? L"" : L"Ctrl+M",
            item.bIcon ? &icon : nullptr, item.bPopup, item.bSelected, item.bChecked, item.bRadio,
            item.bIndeterminate, item.bEnabled, item.bAlternative, false, false, 0, nullptr);
        // The split arrow, second line and field are not among the constructor arguments, so they
        // are set on the record before it is painted.
        data.m_bSplitArrow = item.bSplit;
        if (item.bSecondLine)
            data.m_sSecondLineText = L"Second line";
        if (item.bField) {
            // The field starts 70 pixels right of the icon column and stops 8 short of the right
            // edge. With a column of 24 and a cell 180 wide it runs from 94 to 172.
            data.m_rcInplaceEdit = {cell.left + nColumn + 70, cell.top + 4, cell.right - 8, cell.bottom - 5};
            data.m_sInplaceEditText = L"Value";
        }
        theme.PaintMenuItem(sheet.Dc(), data);
    }
    for (bool bAlternative : {false, true}) {
        const RECT cell = sheet.Cell(bAlternative ? L"separator, rarely used" : L"separator",
                                     {theme.ScaleForDpi(180, 0), theme.GetSeparatorItemHeight()});
        theme.PaintMenuSeparator(sheet.Dc(), cell, nColumn, bAlternative, false, &menu);
    }

    sheet.Heading(L"Menu frame");
    // Set only after the items and separators, so those are painted for a menu without a caption,
    // while the measuring and frame calls below see one.
    menu.SetCaptionText(L"Caption");
    SIZE caption;
    // Only the height of the measured size is used; the width comes from the cell.
    theme.MeasureMenuCaption(caption, sheet.Dc(), L"Caption", &menu);
    const RECT cell =
        sheet.Cell(L"border and caption", {theme.ScaleForDpi(180, 0), theme.ScaleForDpi(60, 1)});
    sheet.Dc().FillSolidRect(&cell, theme.GetMenuBackgroundColor(&menu));
    // The background is filled first and the border goes over it, at the full size of the cell.
    theme.PaintMenuBorder(sheet.Dc(), cell, &menu);
    RECT borders;
    theme.GetMenuBorderMetrics(borders, &menu);
    // The caption lies inside the borders. With borders of 2, a caption height of 18 and a cell of
    // 180 by 60 at the origin, it covers 2 to 178 across and 2 to 20 down.
    const RECT rcCaption = {cell.left + borders.left, cell.top + borders.top, cell.right - borders.right,
                            cell.top + borders.top + caption.cy};
    theme.PaintMenuCaption(sheet.Dc(), rcCaption, L"Caption", &menu);
    const RECT cellJoint =
        sheet.Cell(L"joint with a button", {theme.ScaleForDpi(120, 0), theme.ScaleForDpi(70, 1)});
    const RECT rcButton = {cellJoint.left + 4, cellJoint.top, cellJoint.left + 50, cellJoint.top + 20};
    // The menu begins exactly at the button's bottom edge, so the two rectangles touch without a
    // gap. That matches kCombineBelow in the call below.
    const RECT rcMenu = {cellJoint.left, rcButton.bottom, cellJoint.right, cellJoint.bottom};
    sheet.Dc().FillSolidRect(&rcMenu, theme.GetMenuBackgroundColor(&menu));
    theme.PaintMenuBorder(sheet.Dc(), rcMenu, &menu);
    // Themes that don't join a menu to its button skip this, and the cell then shows only the
    // menu, with the button's place left unpainted.
    if (theme.IsMenuCombinedWithButton(nullptr))
        theme.PaintMenuCombinedArea(sheet.Dc(), rcButton, rcMenu, CVzPopupBaseWnd::kCombineBelow, &menu);
}
