// Resource ids of the command tests (range 100-1999 of the core test resources).
#pragma once

#define IDR_CMD_TEST_MENU 100
#define IDR_CMD_TEST_TOOLBAR 101
#define IDR_CMD_TEST_BITMAP_ONLY 102
#define IDR_CMD_TEST_TRUNCATED 103

#define ID_CMD_TEST_OPEN 1001
#define ID_CMD_TEST_SAVE 1002
#define ID_CMD_TEST_RECENT 1003
#define ID_CMD_TEST_PRINT 1004
#define ID_CMD_TEST_TWO_LINES 1005
#define ID_CMD_TEST_TABBED 1006
#define ID_CMD_TEST_NO_STRING 1007
