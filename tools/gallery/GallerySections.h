// The gallery's sections: each paints one family of parts, in every state the family has, with the
// theme given (installed as the current theme, at the DPI the holder reports).
#pragma once

#include "tools/gallery/GallerySheet.h"
#include "toolkit/paint/VzPaintManager.h"

// Every section takes the sheet and the theme by reference and returns nothing, so no section can
// report that it ran out of room; that shows only when CGallerySheet::WritePng returns false. The
// sheet's own cursor decides where cells land, so the order of the calls is the order on the page.
// Icons are passed by reference, so this declaration is enough here.
class CVzCmdIcon;

void GalleryDrawingHelpers(CGallerySheet& sheet, CVzPaintManager& theme);
// Paints through the static stat_PaintTabItemImpl and asks the theme only for scaling, colours and
// the font. GalleryTabStrips goes through the theme's own tab methods instead.
void GalleryTabItems(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryIconsAndGlyphs(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryPushButtons(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryCheckRadio(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryProgressBars(CGallerySheet& sheet, CVzPaintManager& theme);
void GallerySpinSlider(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryControlFrames(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryDragAndGrippers(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryCaptionButtons(CGallerySheet& sheet, CVzPaintManager& theme);
void GallerySeparators(CGallerySheet& sheet, CVzPaintManager& theme);
// The docked-bar cells need a hidden host window and a bar on it; if either cannot be created,
// those cells are left out and the section goes on.
void GalleryToolBarChevrons(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryBarButtonVariants(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryToolBarFields(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryBackgrounds(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryBarGrippers(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryDockMarkers(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryGridCellButtons(CGallerySheet& sheet, CVzPaintManager& theme);
void GallerySortArrows(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryGridBackgrounds(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryReportGrid(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryDatePickers(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryPageContainers(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryDurationButtons(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryMenuItems(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryMenuButtons(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryHeaderItems(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryTabStrips(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryTips(CGallerySheet& sheet, CVzPaintManager& theme);
// Works on a real status bar in a hidden host. If the host cannot be created, only the heading
// appears.
void GalleryStatusBars(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryRibbonButtons(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryRibbonGroups(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryRibbonGalleries(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryRibbonFrame(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryShortcutBars(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryNavigationPanes(CGallerySheet& sheet, CVzPaintManager& theme);
void GalleryTaskPanes(CGallerySheet& sheet, CVzPaintManager& theme);

// A sample command icon of the given size: a coloured disc over a square, transparent around.
bool MakeGallerySampleIcon(CVzCmdIcon& icon, int nSize);
