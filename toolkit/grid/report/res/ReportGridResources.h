// Resource ids of the report grid: its drawn bitmaps (make_report_bitmaps.py writes them), the header
// context menu and its commands (ReportGrid.rc).
#pragma once

// The 8 x 22 header background every report grid shares.
constexpr unsigned kIdbReportHeader = 30449;
// The context menu's command icons: five 16 x 16 tiles on a magenta key.
constexpr unsigned kIdbReportCommands = 30450;
// The header context menu.
constexpr unsigned kIdrReportColumnMenu = 30451;

#define ID_VZ_REPORT_ARRANGE_BY 30452
#define ID_VZ_REPORT_SORT_ASCENDING 30453
#define ID_VZ_REPORT_SORT_DESCENDING 30454
#define ID_VZ_REPORT_GROUP_BY 30455
#define ID_VZ_REPORT_GROUP_BOX 30456
#define ID_VZ_REPORT_BEST_FIT 30457
#define ID_VZ_REPORT_COLUMNS 30458
#define ID_VZ_REPORT_REMOVE_COLUMN 30459
#define ID_VZ_REPORT_FIELD_CHOOSER 30460
#define ID_VZ_REPORT_ALIGN_LEFT 30461
#define ID_VZ_REPORT_ALIGN_CENTER 30462
#define ID_VZ_REPORT_ALIGN_RIGHT 30463
#define ID_VZ_REPORT_ALIGN_BY_TYPE 30464
