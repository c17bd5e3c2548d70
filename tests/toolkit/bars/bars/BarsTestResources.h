// Resource ids of the bar tests: the tool bar resource with its button strip and the commands of its
// buttons (those of the application's own tool bar).
#pragma once

#define IDR_BARS_TEST_TOOLBAR 130
#define IDR_BARS_TEST_EMPTY 131
#define ID_BARS_NEW 4031
#define ID_BARS_OPEN 4030
#define ID_BARS_SAVE 57665
#define ID_BARS_CONNECT 40004
#define ID_BARS_DISCONNECT 4009
#define ID_BARS_READ 40005
#define ID_BARS_WRITE 4008
#define ID_BARS_LOG 4010
#define ID_BARS_HELP 57664
#define ID_BARS_ABOUT 57670
// The menu the customize tests build a command tree from: File (New, Open, separator, Save) and a
// sub-menu Meter (Connect, Disconnect).
#define IDR_BARS_TEST_MENU 132

#ifndef RC_INVOKED
// The button strip's transparent colour.
constexpr COLORREF kTransparent = RGB(0xC0, 0xC0, 0xC0);
// The application's tool-bar style: child, visible, clipping, gripper, top, bottom border, fly-by,
// tips, hidden in place, dynamic size.
constexpr DWORD kAppToolBarStyle = 0x5640283C;
#endif
