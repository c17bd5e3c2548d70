// Shared pieces of the slider, colour and undo-redo button tests: a window that records what the
// buttons and their pop-ups send it, a tool bar that counts the releases offered to its hook, and a
// fixture that puts the bar into that window with the test tool bar's commands.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/bars/commandbars/VzToolControlBar.h"

// One registered message the host received.
struct HostMessage
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    // For the list's accepted selection: how many entries were selected then.
    int nSelCount;
};

class CRecordingHost : public CWnd
{
public:
    std::vector<HostMessage> m_messages;
    // Pop-ups made for the host's windows are plain menus, of no special kind.
    bool m_bPlainMenus = false;
    // The messages of one kind, in order.
    std::vector<HostMessage> Received(UINT nMsg) const;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

class CCountingToolBar : public CVzToolControlBar
{
public:
    // A site a test puts in charge of the bar's buttons, none by default.
    CVzCustomizeSite* m_pTestSite = nullptr;
    CVzCustomizeSite* GetBarCustomizeSite() const override
    {
        return m_pTestSite ? m_pTestSite : CVzToolControlBar::GetBarCustomizeSite();
    }
    int m_nButtonCommands = 0;
    bool OnButtonCommand(CVzBarButton*) override
    {
        ++m_nButtonCommands;
        return false;
    }
};

class BarVariantsTest : public ::testing::Test
{
protected:
    static constexpr int kBarWidth = 560, kBarHeight = 30;
    void SetUp() override;
    void TearDown() override;
    // Shows the host on the screen for real input.
    void ShowHost();
    // A bar client point in screen coordinates.
    POINT ToScreen(CPoint pt) const;
    void LayOut();

    CRecordingHost m_host;
    CCountingToolBar* m_pBar = nullptr;
};
