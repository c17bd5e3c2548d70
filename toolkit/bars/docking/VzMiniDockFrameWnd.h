// The floating frame of toolkit bars: the framework's mini dock frame with its whole non-client area
// drawn by the current theme (borders, the caption with the bar's text and caption buttons), its own
// border hit test and resize loop, the toolkit drag when its caption is pressed, and a correction that
// keeps it on the screen. The paint manager's holder finds it by its run-time class to look past a
// floating bar to its owning frame. Which bar it floats is read from its window tree, not stored.
#pragma once

#include "framework/include/afxcmn.h"
#include "framework/include/afxext.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzControlBar;

class CVzMiniDockFrameWnd : public CMiniDockFrameWnd, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzMiniDockFrameWnd)
public:
    static LPCTSTR const kWindowClassName;
    // Timers, by ids of the frame's own: the delayed refresh after creation, resizing and setting
    // changes; the system button's hover; the bar's caption buttons losing the cursor; the off-screen
    // correction. A timer of the bar's control id (any other id) brings a focused frame to the top.
    static constexpr UINT_PTR kRefreshTimerId = 1, kHoverTimerId = 2, kButtonsTimerId = 4,
                              kCorrectionTimerId = 5;
    static constexpr UINT kRefreshDelayMs = 1, kHoverPeriodMs = 20, kButtonsPeriodMs = 20,
                          kCorrectionDelayMs = 1;
    static constexpr int kNoResizePoint = -32767;
    // Posted by PostDestroyWhenEmpty.
    static constexpr UINT kMsgDestroyWhenEmpty = WM_USER + 0x0D1;

    CVzMiniDockFrameWnd();
    ~CVzMiniDockFrameWnd() override;

    static bool RegisterMiniDockFrameWindowClass();

    // ---- New virtual operations ----
    // The single visible bar of the floating dock bar, looked for inside nested containers and, in a
    // tabbed one, its selected tab's bar; null when there is none or more than one.
    virtual CVzControlBar* GetFloatingBarForNcButtons();
    virtual void PaintNonClientArea(CDC& dc);
    // The theme's border width and height and caption height for this frame.
    virtual void GetNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight);

    // The bar in the frame's dock bar (its first child), of any class or a toolkit bar.
    CControlBar* GetFloatingBar() const;
    CVzControlBar* GetFloatingVzBar() const;
    // The bar whose caption buttons the caption shows: the single bar inside, else the floating toolkit
    // bar itself; null without a toolkit bar (the caption then has a close button of its own).
    CVzControlBar* GetCaptionButtonsBar();
    // The floating frame whose caption shows the bar's caption buttons; null when the bar shows them
    // itself (or nowhere).
    static CVzMiniDockFrameWnd* stat_FindCaptionFrame(const CVzControlBar* pBar);
    // The caption's text: the text of the bar whose buttons it shows (a container holding a single bar
    // is captioned with that bar's text), the frame's own without a toolkit bar.
    void GetCaptionText(CString& strText);
    bool IsResizing() const { return m_nResizeMode != 0; }
    // The frame goes once the messages before this one are handled, when its dock bar then holds no
    // bar: a bar leaving from inside its own WM_DESTROY cannot destroy its parent frame there.
    void PostDestroyWhenEmpty() { PostMessage(kMsgDestroyWhenEmpty); }

    // ---- Overrides ----
    BOOL Create(CWnd* pParent, DWORD dwBarStyle) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // Every message goes by the frame's tip control first.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A tip the floating bar gives for the point shows through the frame's tip control, at the bar's
    // tool rectangle; the framework shows none of its own (-1).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

    // ---- Members ----
    static constexpr BYTE kFlagMovingItself = 0x01, kFlagActive = 0x02;
    BYTE m_nFlags = 0;
    // The tips of the bar's tools (its caption buttons), kept under the one tool id kBarToolId.
    CToolTipCtrl m_wndToolTip;
    static constexpr UINT_PTR kBarToolId = 1;
    CRect m_rcSystemButton = CRect(0, 0, 0, 0);
    bool m_bSystemButtonHover = false;
    CRect m_rcCaption = CRect(0, 0, 0, 0);
    CPoint m_ptLastResize = CPoint(kNoResizePoint, kNoResizePoint);
    CSize m_sizeResizeOffset = CSize(0, 0);
    int m_nResizeMode = 0;
    CRect m_rcResizeStart = CRect(0, 0, 0, 0);
    // The bar the caption named at the last layout: a bar named or no longer named gains or loses a
    // gripper of its own.
    HWND m_hWndCaptionBar = nullptr;

protected:
    // Hit test, presses and the resize loop.
    LRESULT OnNcHitTest(CPoint ptScreen);
    void OnNcLButtonDown(UINT nHitTest, CPoint ptScreen);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint ptScreen);
    void OnNcLButtonUp(CPoint ptScreen);
    void OnNcMouseMove(CPoint ptScreen);
    // A right press ends a resize; on the caption it opens the bars context menu (VzMiniDockFrameMenu.cpp).
    void OnNcRButtonDown(UINT nHitTest);
    // The caption buttons of the bar under the cursor no more: their hover goes.
    void OnButtonsTimer();
    // With the cursor and the focus inside the frame and no menu open, the frame comes to the top.
    void OnBarTimer();
    void RunResizeLoop(UINT nHitTest, CPoint ptScreen);
    void ResizeStep(CPoint ptScreen);
    void EndResize();
    // WM_NCCALCSIZE, WM_NCPAINT and WM_PAINT through the theme.
    void OnNcCalcSize(NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnPaint();
    // Keeps the frame, or at least its caption, on the monitor's work area.
    void OnSizeChanged();
    void OnPositionChanged(const WINDOWPOS* lpwp);
    void CorrectPosition();
    void OnTimer(UINT_PTR nIDEvent);
    void LayoutCaption();
    CRect GetMonitorArea() const;
};
