// Resource ids of the report grid's drawn bitmaps (make_report_bitmaps.py writes them).
#pragma once

// The 8 x 22 header background every report grid shares.
constexpr unsigned kIdbReportHeader = 30449;
// Five 16 x 16 command icons on a magenta key, for the header context menu's commands.
constexpr unsigned kIdbReportCommands = 30450;
