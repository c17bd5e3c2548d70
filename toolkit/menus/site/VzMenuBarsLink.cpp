// The tool bars' entries the menus call; null until the command bars set them.
#include "toolkit/menus/site/VzMenuBarsLink.h"

bool (*CVzMenuBarsLink::pfnIsMenuTracking)() = nullptr;
void (*CVzMenuBarsLink::pfnNotifyMenuTrackingEnded)() = nullptr;
void (*CVzMenuBarsLink::pfnNotifyTopMenuChanged)() = nullptr;
void (*CVzMenuBarsLink::pfnReleasePressedButtons)() = nullptr;
bool (*CVzMenuBarsLink::pfnIsMenuButtonAt)(POINT) = nullptr;
void (*CVzMenuBarsLink::pfnClearMenuButton)() = nullptr;
bool (*CVzMenuBarsLink::pfnSuppressesMenuFade)(HWND) = nullptr;
bool (*CVzMenuBarsLink::pfnIsMdiDocButtonAt)(POINT) = nullptr;
LRESULT (*CVzMenuBarsLink::pfnSetMessageText)(CWnd*, UINT) = nullptr;
