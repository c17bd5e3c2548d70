/*
 * Looks up a window's icon by asking the window first and its class second, and turns an icon
 * handle into a square command icon of the requested size.
 */
#include "toolkit/bars/commandbars/VzWindowIcon.h"

#include "toolkit/core/commands/VzCmdIcon.h"

HICON FindWindowIcon(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    HICON hIcon = HICON(::SendMessage(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = HICON(::SendMessage(hWnd, WM_GETICON, ICON_BIG, 0));
    if (!hIcon)
        hIcon = HICON(::GetClassLongPtr(hWnd, GCLP_HICONSM));
    if (!hIcon)
        hIcon = HICON(::GetClassLongPtr(hWnd, GCLP_HICON));
    return hIcon;
}

void AssignWindowIcon(HICON hIcon, CVzCmdIcon& icon, int nSize)
{
    // Emptied first, so a null or unreadable handle leaves no earlier picture behind.
    icon.Empty();
    CVzCmdIcon iconFull;
    if (hIcon && iconFull.AssignFromHIcon(hIcon, true))
        icon.AssignScaled(iconFull, SIZE{nSize, nSize});
}
