// What the menus ask of the tool bars while menus are tracked: whether a menu bar or tool bar is running
// its drop-down menus, telling the bars that tracking ended, and the bars' way of showing status prompts.
// The menus library sits below the command bars, so the bars fill these in when they start; without bars
// no bar runs menus and nothing is told.
#pragma once

#include <windows.h>

class CWnd;

struct CVzMenuBarsLink
{
    // The tool bars' menu-tracking flag.
    static bool (*pfnIsMenuTracking)();
    // Every live tool bar learns that menu tracking ended.
    static void (*pfnNotifyMenuTrackingEnded)();
    // Every live tool bar learns that a top-level pop-up menu started or was destroyed.
    static void (*pfnNotifyTopMenuChanged)();
    // Clears the menu-tracking flag and releases every tool bar's pressed button.
    static void (*pfnReleasePressedButtons)();
    // Whether the tool bars' current menu button (the one whose menu is open) is at the screen point,
    // and forgetting that button.
    static bool (*pfnIsMenuButtonAt)(POINT ptScreen);
    static void (*pfnClearMenuButton)();
    // Whether the window is a bar that keeps the menus it is notified of from fading out.
    static bool (*pfnSuppressesMenuFade)(HWND hWnd);
    // Whether the screen point is on a menu bar's document button (the maximised MDI child's icon).
    static bool (*pfnIsMdiDocButtonAt)(POINT ptScreen);
    // Shows the prompt of a command (or the idle prompt) for the window, as the bars show theirs.
    static LRESULT (*pfnSetMessageText)(CWnd* pWnd, UINT nCmdId);

    static bool IsMenuTracking() { return pfnIsMenuTracking && pfnIsMenuTracking(); }
    static void NotifyMenuTrackingEnded()
    {
        if (pfnNotifyMenuTrackingEnded)
            pfnNotifyMenuTrackingEnded();
    }
    static void NotifyTopMenuChanged()
    {
        if (pfnNotifyTopMenuChanged)
            pfnNotifyTopMenuChanged();
    }
    static void ReleasePressedButtons()
    {
        if (pfnReleasePressedButtons)
            pfnReleasePressedButtons();
    }
    static bool SuppressesMenuFade(HWND hWnd)
    {
        return hWnd && pfnSuppressesMenuFade && pfnSuppressesMenuFade(hWnd);
    }
    static bool IsMenuButtonAt(POINT ptScreen) { return pfnIsMenuButtonAt && pfnIsMenuButtonAt(ptScreen); }
    static bool IsMdiDocButtonAt(POINT ptScreen) { return pfnIsMdiDocButtonAt && pfnIsMdiDocButtonAt(ptScreen); }
    // False when no bars are linked in to show the prompt.
    static bool SetMessageText(CWnd* pWnd, UINT nCmdId)
    {
        if (!pfnSetMessageText)
            return false;
        pfnSetMessageText(pWnd, nCmdId);
        return true;
    }
    static void ClearMenuButton()
    {
        if (pfnClearMenuButton)
            pfnClearMenuButton();
    }
    // The bars learn that tracking ended and, while they track menus, release their buttons.
    static void TrackingEnded()
    {
        NotifyMenuTrackingEnded();
        if (IsMenuTracking())
            ReleasePressedButtons();
    }
};
