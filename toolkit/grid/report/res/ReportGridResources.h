// Resource ids of the report grid's drawn bitmaps (make_report_bitmaps.py writes them).
#pragma once

// The 8 x 22 header background every report grid shares.
constexpr unsigned kIdbReportHeader = 30449;
