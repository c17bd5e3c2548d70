// Resource ids of the ribbon bar: its context menu with the quick access toolbar commands, the texts
// of the reset question and the file button, and the file menu's Exit and Options items, whose ids
// name their drawn icon (make_ribbon_bitmaps.py), their text and their command alike.
#pragma once

// The context menu of the bar and its buttons.
constexpr unsigned kIdrRibbonContextMenu = 30510;
// "Are you sure ...?" and its caption, asked before the quick access toolbar is reset.
constexpr unsigned kIdsRibbonResetQuestion = 30517, kIdsRibbonResetCaption = 30518;
// The caption of the quick access toolbar expand button's menu.
constexpr unsigned kIdsRibbonQuickAccessMenuCaption = 30523;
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

// The options dialog (template 30524): its tab list, the placeholder of the page area; its pages'
// banner (bitmap) and the quick access toolbar page (template 30525) with its controls and texts.
constexpr unsigned kIddRibbonOptions = 30524, kIddRibbonOptionsCustomizeQATB = 30525;
constexpr unsigned kIdbRibbonOptionsBanner = 29514;
constexpr unsigned kIdsRibbonOptionsCustomizeCaption = 30544, kIdsRibbonOptionsTabFormat = 30545;
#define IDC_VZ_RIBBON_OPTIONS_TABS 30526
#define IDC_VZ_RIBBON_OPTIONS_PLACEHOLDER 30527
#define IDC_VZ_RIBBON_QATB_ADD 30528
#define IDC_VZ_RIBBON_QATB_REMOVE 30529
#define IDC_VZ_RIBBON_QATB_SOURCE_LABEL 30530
#define IDC_VZ_RIBBON_QATB_TARGET_LABEL 30531
#define IDC_VZ_RIBBON_QATB_SOURCE 30532
#define IDC_VZ_RIBBON_QATB_TARGET 30533
#define IDC_VZ_RIBBON_QATB_COMMANDS 30534
#define IDC_VZ_RIBBON_QATB_TOOLBAR 30535
#define IDC_VZ_RIBBON_QATB_RESET 30536
#define IDC_VZ_RIBBON_QATB_MODIFY 30537
#define IDC_VZ_RIBBON_QATB_BELOW 30538
#define IDC_VZ_RIBBON_QATB_KEYS_LABEL 30539
#define IDC_VZ_RIBBON_QATB_KEYBOARD 30540
#define IDC_VZ_RIBBON_QATB_UP 30541
#define IDC_VZ_RIBBON_QATB_DOWN 30542
#define IDC_VZ_RIBBON_OPTIONS_HEADER 30543
