// The test frame: built like the application's main frame, with its status bar recipe (a stretching
// text pane, pane 5018 of width 240 and pane 5019 of width 100 holding the meter-status button 1143).
// It records the commands that reach it.
#pragma once

#include <afxwin.h>

#include <vector>

#include "VzStatusControlBar.h"

namespace statussplit_test {

constexpr UINT kPaneMeter = 5018;
constexpr UINT kPaneButton = 5019;
constexpr UINT kMeterButtonId = 1143;
constexpr int kMeterPaneWidth = 240;
constexpr int kButtonPaneWidth = 100;
constexpr int kStatusMinHeight = 24;

class CStatusSplitFrame : public CFrameWnd
{
public:
    // Creates the frame visible at the rectangle (screen coordinates) with the style given.
    bool CreateFrame(const RECT& rect, DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE);

    CVzStatusControlBar m_wndStatusBar;
    CButton m_wndMeterButton;
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

} // namespace statussplit_test
