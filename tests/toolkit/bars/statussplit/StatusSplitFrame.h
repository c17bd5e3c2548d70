// The test frame: built like the application's main frame, with its status bar recipe (a stretching
// text pane, pane 5018 of width 240 and pane 5019 of width 100 holding the meter-status button 1143)
// and its nested static splitters (one row by two columns, the second column split again into two
// rows). It records the commands that reach it.
#pragma once

#include "framework/include/afxwin.h"

#include <vector>

#include "toolkit/bars/splitter/VzSplitterWnd.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"

namespace statussplit_test {

constexpr UINT kPaneMeter = 5018;
constexpr UINT kPaneButton = 5019;
constexpr UINT kMeterButtonId = 1143;
constexpr int kMeterPaneWidth = 240;
constexpr int kButtonPaneWidth = 100;
constexpr int kStatusMinHeight = 24;

// Splitter layout of the frame: the left column's width and the top row's height asked for, their
// minimums, and the gap the application's splitters use.
constexpr int kLeftColumnWidth = 200, kLeftColumnMin = 50, kRightColumnMin = 50;
constexpr int kTopRowHeight = 120, kTopRowMin = 40;
constexpr int kSplitterGap = 4;
constexpr DWORD kOuterSplitterStyle = 0x56000000;
constexpr DWORD kInnerSplitterStyle = 0x50800000;

// The application's splitter: the toolkit splitter with narrower gaps.
class CTestSplitter : public CVzSplitterWnd
{
public:
    CTestSplitter()
    {
        m_cxSplitterGap = kSplitterGap;
        m_cySplitterGap = kSplitterGap;
    }
};

class CStatusSplitFrame : public CFrameWnd
{
public:
    // Creates the frame visible at the rectangle (screen coordinates) with the style given.
    bool CreateFrame(const RECT& rect, DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE);

    CVzStatusControlBar m_wndStatusBar;
    CButton m_wndMeterButton;
    CTestSplitter m_wndOuterSplitter;
    CTestSplitter m_wndInnerSplitter;
    // The panes: an edit with a client edge at the left, a text and a button on the right.
    CEdit m_wndLeftPane;
    CStatic m_wndTopPane;
    CButton m_wndBottomPane;
    std::vector<UINT> m_commands;
    // Fixes the frame's tracking size to its size when set: the frame can no longer be sized.
    bool m_bFixedTrackSize = false;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

} // namespace statussplit_test
