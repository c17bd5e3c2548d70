// Resource ids of the ribbon bar: its context menu with the quick access toolbar commands, the texts
// of the reset question and the file button, and the file menu's Exit and Options items, whose ids
// name their drawn icon (make_ribbon_bitmaps.py), their text and their command alike.
#pragma once

// The context menu of the bar and its buttons.
constexpr unsigned kIdrRibbonContextMenu = 30510;
// "Are you sure ...?" and its caption, asked before the quick access toolbar is reset.
constexpr unsigned kIdsRibbonResetQuestion = 30517, kIdsRibbonResetCaption = 30518;
// The file button's text.
constexpr unsigned kIdsRibbonFileButton = 30519;

#define ID_VZ_RIBBON_QATB_ADD 30511
#define ID_VZ_RIBBON_QATB_REMOVE 30512
#define ID_VZ_RIBBON_QATB_CUSTOMIZE 30513
#define ID_VZ_RIBBON_QATB_RESET 30514
#define ID_VZ_RIBBON_QATB_BELOW 30515
#define ID_VZ_RIBBON_QATB_ABOVE 30516
#define ID_VZ_RIBBON_MINIMIZE 30522
// The file menu's two closing items.
#define ID_VZ_RIBBON_FILE_EXIT 30520
#define ID_VZ_RIBBON_FILE_OPTIONS 30521
