// What the window-state layer of the toolkit's dialogs needs of the pop-up menus to show a window's
// system menu: whether a menu is open, closing open menus, and tracking the system menu at a point.
// Until the toolkit's menu site tracks menus, the system's own menu tracking stands in; a test or the
// menu site installs another host.
#pragma once

#include <windows.h>

class CVzSystemMenuHost
{
public:
    // Track flags of the toolkit's menus that the system menu uses.
    static constexpr DWORD kTrackSystemMenu = 0x40000000;
    static constexpr DWORD kAlignDefault = 4;
    static constexpr DWORD kAlignMirrored = 3;
    static constexpr DWORD kFromKeyboard = 0x40;

    virtual ~CVzSystemMenuHost() = default;
    virtual bool IsMenuOpen() const;
    virtual void CloseOpenMenus();
    // Tracks the window's system menu at the screen point; true when tracking started. The stand-in
    // tracks modally and sends the chosen command on as WM_SYSCOMMAND.
    virtual bool TrackSystemMenu(HWND hWnd, HMENU hSystemMenu, POINT point, DWORD dwTrackFlags);

    static CVzSystemMenuHost& stat_Get();
    // Installs a host the caller keeps (null: the stand-in again); answers the previous one.
    static CVzSystemMenuHost* stat_Install(CVzSystemMenuHost* pHost);

private:
    bool m_bTracking = false;
};
