// CMainFrame: the application's only top-level window. It installs the application theme, shows the
// menu and the status bar, starts the link, splits its client area into the meter-information view on
// the left and the value graph above the function pages on the right, and runs the application's
// periodic work: the splash countdown, fatal link errors, the status panes and update-check results
// on a 500 ms timer, and the dispatch of the link's meter-state message to every view.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxwin.h"

#include "app/graph/Dlg_Graph.h"
#include "app/meterinfo/Dlg_MeterInfo.h"
#include "app/pages/container/FuncChildView.h"
#include "app/frame/FramePane.h"
#include "app/frame/MeterStatusBarButton.h"
#include "app/frame/SplashWnd.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/controls/frame/VzWRB.h"
#include "app/theme/Y7SplitterWnd.h"
#include "toolkit/controls/frame/VzNCW.h"

#include <memory>

class CMeterFunctions;

class CMainFrame : public CVzNCW<CFrameWnd>
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    static constexpr UINT kMeterStateMessage = 0x800A;
    static constexpr LPARAM kMeterStateCheck = 0x3217;
    static constexpr UINT kCloseSplashMessage = 0x800C;
    static constexpr UINT kTimerPeriodMs = 500;
    static constexpr int kSplashTicks = 8;
    static constexpr SIZE kMinTrackSize = {860, 600};
    static constexpr int kErrorPaneWidth = 240;
    static constexpr int kLinkStatePaneWidth = 100;
    static constexpr int kStatusBarMinHeight = 24;
    static constexpr UINT kMenuBarId = 59397;
    // Child, visible, clipping, gripper, top, tips, fly-by, hidden in place, dynamic size.
    static constexpr DWORD kMenuBarStyle = 0x5640283C;
    // Grey (192, 192, 192) shows through in the hidden toolbar's images.
    static constexpr COLORREF kToolBarTransparent = RGB(192, 192, 192);
    // Frame, menu and status bar together, for the graph's share of the height.
    static constexpr int kFrameChromeHeight = 100;
    static constexpr int kMeterInfoWidth = 230;
    static constexpr SIZE kGraphMinSize = CButtonGraph::kMinSize;
    // Bit 0 of the connect options: non-standard Modbus requests allowed until the program ends.
    static constexpr DWORD kAllowNonStandard = 0x01;
    static constexpr const wchar_t* kDownloadPage = L"https://www.quorvane.com/software";

    CMainFrame();
    ~CMainFrame() override;

    // ---- Framework overrides ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool GetMinMaxInfo(MINMAXINFO& info) override;
    // While the frame is being made, its bars and panes are laid out once, when all of them are in.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // ---- Operations ----
    void RelayoutPanes();
    void UpdateStatusPanes();
    bool HasStatusPane(UINT nPaneId) const;
    void NotifyGraph(int nCode);
    DWORD GetConnectOptions() const { return m_dwConnectOptions; }

    // ---- State the application and tests read ----
    int GetSplashCountdown() const { return m_nSplashCountdown; }
    bool IsSplashClosable() const { return m_bSplashClosable; }
    // The first key press or click while the splash shows asks the frame, once, to close it.
    void RequestSplashClose();
    // False for a key the frame's menu keys and accelerators must leave alone: one while a modal dialog
    // of the program disables the frame, or one for another top-level window of the program. True for
    // every other message.
    bool MayTranslateKey(const MSG& msg) const;
    CSplashWnd* GetSplash() { return m_pSplash.get(); }
    UINT_PTR GetTimerId() const { return m_nTimerId; }
    bool IsUpdateResultReported() const { return m_bUpdateResultReported; }
    CString GetStatusPaneText(UINT nPaneId) const;
    CString GetLinkStateText() const;
    CVzStatusControlBar& GetStatusBar() { return m_wndStatusBar; }
    CVzMenuControlBar& GetMenuBar() { return m_wndMenuBar; }
    CVzToolControlBar& GetToolBar() { return m_wndToolBar; }
    CY7SplitterWnd& GetOuterSplitter() { return m_wndSplitterOuter; }
    CY7SplitterWnd& GetInnerSplitter() { return m_wndSplitterInner; }
    CMeterStatusBarButton& GetStatusButton() { return m_btnStatus; }
    CFuncChildView& GetFuncView() { return m_wndFuncView; }
    CDlg_Graph& GetGraph() { return m_wndGraph; }
    CDlg_MeterInfo& GetMeterInfo() { return m_wndMeterInfo; }
    HACCEL GetAppAccelerators() const { return m_hAppAccelerators; }

    // Set once per process when the unknown-meter question has been asked.
    static bool s_bUnknownMeterAsked;

protected:
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    // ---- Creation (MainFrame.cpp) ----
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnMeterStateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseSplashMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // A bar's command (its control id) shows or hides it; its update enables and checks it.
    afx_msg BOOL OnBarCommand(UINT nID);
    afx_msg void OnUpdateBarCommand(CCmdUI* pCmdUI);
    bool CreatePaneWindows();
    // The graph's row gets the height the function pages and the frame's bars leave over.
    void SizeGraphRow();
    void CloseSplash();
    void ShowUpdateResult();
    // Tells the user which fields a lost connection left unwritten, if any.
    void ReportUnwrittenFields();

    // ---- Status bar (MainFrameStatus.cpp) ----
    bool CreateStatusBar();
    void CreateStatusPanes();

    // ---- Commands (MainFrameCommands.cpp) ----
    bool AskStopLogging();
    void ConnectAny();
    afx_msg void OnConnect();
    afx_msg void OnDisconnect();
    afx_msg void OnToggleConnection();
    afx_msg void OnStatusButton();
    afx_msg void OnConnectionSettings();
    afx_msg void OnSpecialConnect();
    afx_msg void OnToggleNonStandardRequests();
    afx_msg void OnCheckForUpdates();
    afx_msg void OnExportConfig();
    afx_msg void OnImportConfig();
    void ShowFunctionPage(int nPage);
    afx_msg void OnPageCo2();
    afx_msg void OnPageAbc();
    afx_msg void OnPageFrac();
    afx_msg void OnPageTemp();
    afx_msg void OnPageOutputs();
    afx_msg void OnPageLogger();
    afx_msg void OnPageMisc();
    afx_msg void OnFocusMeterInfo();
    // F6 and Shift+F6: the focus to the next or the previous pane.
    afx_msg BOOL OnNextPane(UINT nID);
    void SetGraphMode(int nMode);
    afx_msg void OnGraphAllData();
    afx_msg void OnGraphLastHour();
    afx_msg void OnGraphLastMinute();
    afx_msg void OnCloseCommand();
    afx_msg void OnHelp();
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisconnect(CCmdUI* pCmdUI);
    afx_msg void OnUpdateConnectedOnly(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNonStandardRequests(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The panes: the meter-information view (which holds the graph's settings), the graph and the pages.
    CDlg_MeterInfo m_wndMeterInfo;
    CFramePane<CVzWRB<CDlg_Graph>> m_wndGraph;
    CFuncChildView m_wndFuncView;
    CVzMenuControlBar m_wndMenuBar;
    CVzStatusControlBar m_wndStatusBar;
    // Created with the frame's commands and kept hidden: the application never shows it.
    CVzToolControlBar m_wndToolBar;
    CY7SplitterWnd m_wndSplitterOuter;
    CY7SplitterWnd m_wndSplitterInner;
    CString m_strProgramPath;
    HACCEL m_hAppAccelerators = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hIconSmall = nullptr;
    bool m_bClientCreated = false;
    bool m_bCreatingFrame = false;
    UINT_PTR m_nTimerId = 0;
    CMeterFunctions* m_pMeterFunctions = nullptr;
    CMeterStatusBarButton m_btnStatus;
    bool m_bUpdateResultReported = true;
    SIZE m_sizeMinTrack = kMinTrackSize;
    int m_nSplashCountdown = 0;
    bool m_bSplashClosable = false;
    // Made once the frame is bound to its commands; its window closes when the countdown ends, the
    // object goes with the frame.
    std::unique_ptr<CSplashWnd> m_pSplash;
    int m_nLastError = -1;
    // The link state the status button shows (-1: none yet).
    int m_nShownLinkState = -1;
    DWORD m_dwConnectOptions = 0;
};
