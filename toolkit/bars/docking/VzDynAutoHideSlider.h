// CVzDynAutoHideSlider: the window in which an auto-hidden bar's content slides out over its frame's
// client area from the edge of its strip (CVzDynAutoHideArea). One per frame, shared by the four
// strips, showing one bar at a time; it draws the bar's caption and caption buttons, resizes from its
// inner edge and slides back when the mouse stays away. A frame creates it before its strips; the
// object deletes itself with its window.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

class CVzBarNcAreaButton;
class CVzControlBar;
class CVzDynAutoHideArea;
class CVzPopupMenuTipWnd;

class CVzDynAutoHideSlider : public CWnd
{
    DECLARE_DYNCREATE(CVzDynAutoHideSlider)
public:
    static LPCTSTR const kWindowClassName;
    static constexpr UINT kSliderId = 0x7FFE;
    // A slide takes kSlideSteps steps of kSlideStepMs each.
    static constexpr int kSlideSteps = 5, kSlideStepMs = 10;
    // The clock that paces the steps and the wait for the rest of a step; tests put in their own.
    using ClockProc = DWORD(WINAPI*)();
    using WaitProc = void(WINAPI*)(DWORD);
    static ClockProc g_pfnClock;
    static WaitProc g_pfnWait;
    // The smallest placed area and bar size that can slide out; the margin resizing keeps inside.
    static constexpr int kMinExtent = 20;
    // State bits.
    static constexpr BYTE kStateShown = 0x01, kStateFocusInside = 0x02, kStateCloseTimer = 0x04,
                          kStateAnimating = 0x08;
    // Timers: the 100 ms poll of the cursor and the 500 ms confirmation of its leaving.
    static constexpr UINT_PTR kTimerPoll = 1, kTimerClose = 2;
    static constexpr UINT kPollMs = 100, kCloseMs = 500;
    // The border around the content, and the inner edge's extra thickness (the resizing band is 5).
    static constexpr int kBorder = 2, kInnerExtra = 3;

    CVzDynAutoHideSlider() = default;

    // ---- New virtual operations ----
    virtual void OnAutoHideAreaNotify1(CVzDynAutoHideArea*) {}
    virtual void OnAutoHideAreaNotify2(CVzDynAutoHideArea*) {}
    virtual bool Create(CFrameWnd* pFrame);
    virtual CVzPopupMenuTipWnd* GetTipWindow() const;

    // Shows the bar's content sliding out of its strip's edge, or (bShow false) slides it back.
    void SlideWindow(CVzControlBar* pBar, bool bShow, bool bAnimate);
    CVzControlBar* GetBar() const;
    CVzDynAutoHideArea* GetArea() const;
    bool IsShown() const { return (m_nState & kStateShown) != 0; }
    bool IsFocusInside() const { return (m_nState & kStateFocusInside) != 0; }
    bool IsAnimating() const { return (m_nState & kStateAnimating) != 0; }
    bool IsResizing() const { return m_nResizeCode != HTCLIENT; }
    // The remembered available rectangle (frame client coordinates) of the present slide-out.
    const CRect& GetAvailableRect() const { return m_rcAvailable; }
    void CalcNcInsets(int& nLeft, int& nTop, int& nRight, int& nBottom) const;
    void CalcNcRects(CRect* prcInner, CRect* prcBorder, CRect* prcCaption) const;
    static bool stat_RegisterWindowClass();
    // The frame's slider while it shows the bar, else null.
    static CVzDynAutoHideSlider* stat_FindSliderShowing(const CVzControlBar* pBar);

    // ---- The thread hooks: while a slider is shown, the thread's mouse and keys reach it first ----
    static LRESULT CALLBACK stat_MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK stat_KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    // True when the slider took the event (the hook swallows it).
    bool HandleMouseMove(CPoint ptScreen);
    // nButton: 1 left, 2 right, 16 middle.
    bool HandleMouseButton(int nButton, bool bDown, CPoint ptScreen);
    static constexpr int kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 16;

    // ---- Overrides ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The framework's tips: never one of its own; on the way the caption button under the cursor
    // becomes the tool of the slider's tip control when the bar has no tip window.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // The edge id of the strip shown (top, bottom, left, right dock-bar ids), 0 without one.
    UINT GetEdge() const;
    // The edge whose role the strip plays in the frame's client coordinates (left and right exchanged
    // in a right-to-left frame).
    UINT GetEdgeInFrame() const;
    // The part of the frame's client area inside the strips and dock bars of the four edges.
    CRect CalcAvailableRect(CFrameWnd* pFrame) const;
    // The slider's rectangle of the given thickness across its edge, from the edge inward.
    CRect SliderRectAt(const CRect& rcFull, int nThickness) const;
    void PlaceContent(const CRect& rcSlider, UINT nFlags);
    // Ends a slide step begun at dwStart: the slider painted, the thread's pending paints passed so
    // that every window shows the step, then the rest of the step's time waited.
    void FinishSlideStep(DWORD dwStart);
    void PaintNc();
    LRESULT HitTest(CPoint ptScreen) const;
    CVzBarNcAreaButton* ButtonAt(CPoint ptWindow) const;
    void OnTimerTick(UINT_PTR nIDEvent);
    // WM_CONTEXTMENU over the caption or edges: the bars context menu of the bar's frame.
    void OnSliderContextMenu();
    bool IsCursorAway() const;
    // The slider becomes the hooks' current slider (installing them), or stops being it (removing them).
    void InstallHooks();
    void RemoveHooks();
    // The shown slider whose window is visible: the one the hooks serve, else null.
    static CVzDynAutoHideSlider* stat_GetHookSlider();
    // The caption button under the cursor hovers and shows its tip; the one left loses its hover.
    void UpdateNcHover();
    // Whether tips may show now: a bar shown, no menu tracked or open, no docking drag.
    bool CanShowTips() const;
    void ResizeTo(CPoint ptScreen);

    HWND m_hWndArea = nullptr;
    HWND m_hWndBar = nullptr;
    CSize m_sizeContent = CSize(0, 0);
    BYTE m_nState = 0;
    int m_nResizeCode = HTCLIENT;
    CVzBarNcAreaButton* m_pHoveredButton = nullptr;
    CVzBarNcAreaButton* m_pPressedButton = nullptr;
    // The button whose tip the slider's own tip control holds last.
    mutable CVzBarNcAreaButton* m_pTipButton = nullptr;
    // Used when the bar has no tip window of its own.
    mutable CToolTipCtrl m_wndToolTip;
    CRect m_rcAvailable = CRect(0, 0, 0, 0);
    CRect m_rcFull = CRect(0, 0, 0, 0);
};
