// Resource ids of the resource-manager and resource-dialog tests (range 2000-3999).
#pragma once

// Strings: block 126 (ids 2000-2015) exists in English and German, block 127 only in English.
#define IDS_RES_BOTH 2000
#define IDS_RES_ENGLISH_IN_SHARED_BLOCK 2001
#define IDS_RES_LAST_OF_BLOCK 2015
#define IDS_RES_ENGLISH_ONLY 2016
#define IDS_RES_SHEET_CAPTION 2017
#define IDS_RES_PAGE_CAPTION 2018
#define IDS_RES_MISSING 2040

#define IDR_RES_MENU 2100
#define IDR_RES_ACCEL 2200
#define IDB_RES_BITMAP 2300

#define IDD_RES_DIALOG 2400
#define IDC_RES_COMBO 2401
#define IDC_RES_LIST 2402
#define IDD_RES_PAGE 2500
#define IDD_RES_PAGE_SHEET_FONT 2501
#define IDD_RES_LONG_FACE 2502
#define IDD_RES_MISSING 2599

#define ID_RES_COMMAND_OPEN 2601
#define ID_RES_COMMAND_SAVE 2602
#define ID_RES_COMMAND_QUIT 2603
