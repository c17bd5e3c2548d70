// Shared pieces of the bar tests: a frame that records the bars menu announcements, a fixture that
// creates it bound to the default command profile, and small helpers.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/controlbar/VzTrackedArea.h"
#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"
#include "tests/support/WindowTestHarness.h"

inline void PrintTo(const CRect& rect, std::ostream* pStream)
{
    *pStream << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// The window's rectangle in its parent's client coordinates.
CRect RectInParent(HWND hWnd);

// Handles messages until the condition holds or the time is up; answers the condition.
bool PumpWhileWaitingFor(const std::function<bool()>& done, DWORD dwBoundMs = 10000);

// A picture of the window with the pop-ups (tips, key tips) laid over it at their screen places, each
// painted through WM_PRINT, on a margin of the window's colour.
bool WritePictureWithPopups(HWND hWnd, const std::vector<HWND>& popups, const std::filesystem::path& path);

// One announcement of a bar menu as the frame saw it.
struct MenuEvent
{
    int nEventType;
    bool bAfterFilling;
    int nItemCount;
    bool operator==(const MenuEvent& other) const
    {
        return nEventType == other.nEventType && bAfterFilling == other.bAfterFilling &&
               nItemCount == other.nItemCount;
    }
};

inline void PrintTo(const MenuEvent& event, std::ostream* pStream)
{
    *pStream << "{type " << event.nEventType << (event.bAfterFilling ? ", after, " : ", before, ")
             << event.nItemCount << " items}";
}

// A frame that records the announcements of the bars menus and commands it receives.
class CBarsTestFrame : public CFrameWnd
{
public:
    std::vector<MenuEvent> m_events;
    std::vector<UINT> m_commands;
    // For each command: whether a pop-up menu was still open when it arrived.
    std::vector<bool> m_menuOpenAtCommand;
    bool m_bHandleFirstAnnouncement = false;
    // Enables every command, as a frame with a handler for each would (menus disable the others).
    bool m_bEnableAllCommands = false;
    // The item-covering notices of bar buttons (their events), each answered with m_bSuppressButtonTips.
    std::vector<int> m_buttonCoveringEvents;
    bool m_bSuppressButtonTips = false;
    // The dynamic bar site the frame hosts (the frame answers its find message), or null.
    CVzDynamicBarSite* m_pDynamicBarSite = nullptr;
    // The tracked areas the bars offered the frame to draw; with m_bDrawTrackedAreas it takes them.
    std::vector<VzTrackedArea::Record> m_trackedAreas;
    bool m_bDrawTrackedAreas = false;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

class BarsFrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CBarsTestFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
};
