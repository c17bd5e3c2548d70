// Resource ids of the window tests.
#pragma once

#define IDR_TESTFRAME 100
#define IDD_DLGINIT 101

// Command ids have to stay distinct, because message maps pick the handler by number alone.
#define ID_VIEW_CMD 32001
#define ID_FRAME_CMD 32002
#define ID_APP_CMD 32003
#define ID_SHARED_CMD 32004
#define ID_PASS_CMD 32005
#define ID_CHECKED_CMD 32006
#define ID_DISABLED_CMD 32007
#define ID_NOHANDLER_CMD 32008

#define IDC_COMBO 1001
#define IDC_LIST 1002
