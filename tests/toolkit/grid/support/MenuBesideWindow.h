// The grid tests' open toolkit menu: one item, open at the window's right edge, away from the cells and
// bars the tests use. The menu deletes itself when it closes; callers close it with
// CVzPopupMenuWnd::stat_CloseOpenMenus and call this through ASSERT_NO_FATAL_FAILURE.
#pragma once

#include "tests/support/WindowTestHarness.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <gtest/gtest.h>

inline void OpenMenuBesideWindow(HWND hWnd)
{
    auto* pMenu = new CVzPopupMenuWnd;
    pMenu->CreateRootMenu(hWnd);
    ASSERT_TRUE(pMenu->ItemInsertSpecial(1000, -1, L"Menu item"));
    RECT rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, rcWindow.right - 10, rcWindow.top + 10));
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the menu beside the window did not open";
}
