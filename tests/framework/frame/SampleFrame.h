// The sample frame program: a main frame laid out the way the application's is. A fixed bar along
// the top, a status bar with a stretching prompt pane, a meter pane 240 wide and a pane 100 wide
// holding a button, and a static splitter of one row and two columns (gaps of 4) whose second
// column holds a nested splitter of two rows; every pane is a modeless child dialog.
#pragma once

#include "framework/include/afxext.h"

#include "tests/framework/frame/SampleFrameResources.h"

// A control bar of fixed height stretched along the frame's top.
class CSampleBar : public CControlBar
{
public:
    static constexpr int kHeight = 28;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override { m_nIdleUpdates++; }

    int m_nIdleUpdates = 0;
    int m_nOwnCommands = 0;

protected:
    afx_msg void OnOwnCommand() { m_nOwnCommands++; }
    DECLARE_MESSAGE_MAP()
};

// The status bar and the button it keeps inside the link pane.
class CSampleStatusBar : public CStatusBar
{
public:
    void PlaceMeterButton();

    CButton m_wndMeterButton;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CSampleFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CSampleFrame)
public:
    static constexpr int kStatusMinHeight = 24;
    static constexpr int kSplitterGap = 4;
    static constexpr int kLeftColumnWidth = 200;
    static constexpr int kTopRowHeight = 150;
    // Frames alive right now: a destroyed frame must have deleted itself.
    static int s_nLiveFrames;

    CSampleFrame();
    ~CSampleFrame() override;

    CSampleBar m_wndFixedBar;
    CSampleStatusBar m_wndStatusBar;
    CSplitterWnd m_wndSplitter;
    CSplitterWnd m_wndInnerSplitter;
    CDialog m_dlgLeft;
    CDialog m_dlgTop;
    CDialog m_dlgBottom;

    int m_nSampleCommands = 0;
    int m_nBarCommands = 0;
    BOOL m_bLinkOnline = TRUE;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CreatePane(CDialog& dialog, UINT nIDTemplate, CSplitterWnd& splitter, int row, int col);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSampleCommand() { m_nSampleCommands++; }
    afx_msg void OnBarCommand() { m_nBarCommands++; }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateLink(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// Commands the fixed bar's children send: one the bar handles itself, one that goes to the frame.
#define ID_BAR_OWN_CMD 32110
#define ID_BAR_FRAME_CMD 32111
