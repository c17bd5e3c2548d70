// Resource ids of the menu tests.
#pragma once

#define IDR_TEST_MENU 2100
#define ID_TEST_OPEN 2101
#define ID_TEST_SAVE 2102
#define ID_TEST_GRID 2103
#define ID_TEST_PRINT 2104
#define ID_TEST_EXPORT_TEXT 2105
#define ID_TEST_EXIT 2106
