// The toolkit's scroll bar and its zoom-slider kind: the system scroll-bar control that, when the
// toolkit draws it, paints itself through the current theme and tracks the mouse itself (hover with a
// cross-fade between the looks, press with auto-repeat, thumb drag), and places itself in the parent's
// layout pass next to a sibling bar. A bar beside a window that keeps the mouse capture (a top-level
// control's) can follow the mouse through the hook spy instead of taking the capture.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/animation/VzAnimationSingleton.h"
#include "toolkit/core/hooks/VzHookSpy.h"
#include "toolkit/paint/skins/VzPaintScrollBarData.h"

class CVzPopupMenuTipWnd;

class CVzScrollBar : public CScrollBar, public CVzAnimationSingleton, public CVzHookSpy
{
    DECLARE_DYNCREATE(CVzScrollBar)
public:
    using PaintData = CVzPaintManager::PAINTSCROLLBARDATA;
    // m_dwBarFlags bits.
    static constexpr BYTE kBarDeleteOnDestroy = 0x01;
    static constexpr BYTE kBarPlacesItself = 0x02;
    static constexpr BYTE kBarNoSiblingLink = 0x04;
    static constexpr BYTE kBarSkinVariant = 0x08;
    static constexpr BYTE kBarSiblingAtStart = 0x10;
    static constexpr BYTE kBarSiblingAtEnd = 0x20;
    static constexpr BYTE kBarToolkitDraws = 0x40;
    static constexpr BYTE kBarBuffered = 0x80;
    // The orientation value that takes the side from the window style.
    static constexpr int kOrientationFromStyle = 4;
    // m_dwBarOptions bits.
    static constexpr BYTE kOptionHideStartCompanion = 0x01, kOptionHideEndCompanion = 0x02;
    static constexpr BYTE kOptionTips = 0x04, kOptionTipsWhilePressed = 0x08;
    // The mouse is followed through the hook spy; the capture is only a flag (kOptionHasCapture).
    static constexpr BYTE kOptionHookSpy = 0x10;
    static constexpr BYTE kOptionHasCapture = 0x20;
    static constexpr BYTE kOptionNotifySteps = 0x40;
    static constexpr BYTE kOptionNoForeground = 0x80;
    // m_dwTrackState bits.
    static constexpr BYTE kTrackPressed = 0x01, kTrackOutside = 0x02, kTrackHover = 0x04, kTrackCancelling = 0x08,
                          kTrackThumb = 0x10;
    // m_dwNotifyFlags and m_dwMenuFlags bits.
    static constexpr BYTE kNotifyAlways = 0x01;
    static constexpr BYTE kMenuNotifyPositions = 0x01, kMenuEnabled = 0x02;
    // Commands of the context menu: scroll to the pressed point, to either end, by a page and by a line.
    static constexpr UINT kCmdScrollHere = 256, kCmdFirstEnd = 257, kCmdLastEnd = 258, kCmdPageBack = 259,
                          kCmdPageOn = 260, kCmdLineBack = 261, kCmdLineOn = 262;
    // Timers of a press: the first step, the 400 ms delay and the 100 ms repeat.
    static constexpr UINT_PTR kTimerFirstStep = 401, kTimerDelay = 402, kTimerRepeat = 403;
    static constexpr UINT kDelayMs = 400, kRepeatMs = 100;
    // The hover fade's default steps; the theme's animation parameters may replace them.
    static constexpr int kAnimationStepCount = 5, kAnimationStepTime = 40;
    // Kinds of look change the fade runs for: to a hovered part, out of the bar, into a press, and a
    // pressed look turned on or off.
    static constexpr int kAnimToHover = 0, kAnimToNormal = 1, kAnimToPressed = 2, kAnimPressedToggle = 3;
    // What the hook spy listens to in hook-spy mode: every mouse move and button message of the thread.
    // The fade's timers need no window-procedure hook: they come to the bar's own window procedure.
    static constexpr DWORD kHookSpyMask = CVzHookSpy::kMouseMove | CVzHookSpy::kNcMouseMove |
                                          CVzHookSpy::kMouseClick | CVzHookSpy::kNcMouseClick;

    CVzScrollBar();
    ~CVzScrollBar() override;

    virtual int GetStepSize() const { return m_nStepSize; }
    // The side the bar is docked at (PAINTSCROLLBARDATA::kSideTop...); without one set, a vertical
    // bar (SBS_VERT) lies at the left and any other at the top.
    virtual int GetBarSide() const;
    // The side the layout pass docks the bar at: the owner's side, else from the alignment style
    // (vertical bars at the right unless left-aligned, horizontal ones at the bottom unless top-aligned).
    virtual int GetOrientation() const;
    bool IsHorizontalOrientation() const { return GetOrientation() <= PaintData::kSideBottom; }
    // Links this bar with the other one when the other follows it in the z-order: this bar (the first)
    // leaves the corner where the two meet to the other.
    void SyncSiblingBar(CVzScrollBar* pOther);
    // The length of an arrow button and the shortest thumb, along the bar.
    virtual int GetButtonExtent(bool bHorizontal) const;
    virtual int GetMinThumbLength(bool bHorizontal) const;
    // What the layout reads: client rectangle, side, enabled state and scroll information (the range
    // and position when the full information cannot be read).
    PaintData::BarMetrics GetBarMetrics() const;
    // The laid-out record of the bar as it is now: its tracked part and pressed look included.
    PaintData MakePaintData() const;

    bool IsToolkitDrawn() const { return (m_dwBarFlags & kBarToolkitDraws) != 0; }
    virtual HWND GetCaptureWnd() const;
    virtual void TakeCapture();
    virtual void ReleaseTrackingCapture();
    // A press at the point (client coordinates): tracked in a loop of its own until the button is let go.
    virtual void TrackPress(POINT point);
    virtual void PaintThemed(CDC& dc);
    virtual bool IsRedrawSuspendMessage(UINT message) const;
    virtual int GetScrollPosition(bool bTrack) const;
    virtual void SetScrollPosition(int nPos, bool bTrack, bool bRedraw, bool bNotify);
    // ---- Tips of the parts, shown in the pop-up menus' shared tip window ----
    // The shared tip window when tips are on, else null.
    virtual CVzPopupMenuTipWnd* GetTipWnd();
    // The part's rectangle (screen coordinates) and tip text; false when no tip may show for it.
    virtual bool GetTipInfo(CVzPopupMenuTipWnd* pTipWnd, int nPart, bool bPressed, RECT& rcScreen,
                            CString& strText);
    virtual void ShowTip(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, const CString& strText,
                         bool bPressed);
    virtual void UpdateTip(CVzPopupMenuTipWnd* pTipWnd, int nPart, bool bPressed);
    void UpdateTip(int nPart, bool bPressed) { UpdateTip(GetTipWnd(), nPart, bPressed); }
    // Hides the shared tip while it shows for this bar.
    void HideTip();
    virtual void MeasureMetrics();
    // ---- Context menu (VzScrollBarMenu.cpp), with kMenuEnabled ----
    // Opens the bar's context menu at the screen point; its command comes back as WM_COMMAND.
    virtual void TrackContextMenu(CPoint ptScreen);
    // Runs one of the menu's commands; "Scroll Here" scrolls to the point of the last right press.
    virtual void OnContextMenuCommand(UINT nId);
    // The mouse buttons down now as MK_ flags, the primary button as MK_LBUTTON (after swapping).
    virtual UINT QueryMouseButtons() const;

    // ---- Hover animation: the bar is its own animation site and element ----
    HWND GetAnimationSiteWindow() const override { return m_hWnd; }
    // Both count as enabled only while the toolkit draws the bar.
    bool IsAnimationSiteEnabled() const override;
    bool IsAnimationEnabled() const override;
    // Every captured look is the themed bar.
    void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;
    // The theme is asked about the bar itself: whether and how it fades depends on the look.
    CVzAnimationParameters* GetAnimationParameters(int nType) const override;
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;
    // ---- Hook-spy mode (kOptionHookSpy) ----
    // True when the bar follows the mouse through the hook spy now: the option set on a visible,
    // enabled, toolkit-drawn bar.
    bool IsHookSpyActive() const;
    bool OnHookSpyMouseMoveMsg(MSG& msg) override;
    bool OnHookSpyMouseClickMsg(MSG& msg) override;

    int m_nStepSize = 1;
    // A side set by the owner (PAINTSCROLLBARDATA::kSideTop...); kOrientationFromStyle leaves it to the
    // window style.
    int m_eOrientation = kOrientationFromStyle;
    BYTE m_dwBarFlags;
    BYTE m_dwBarOptions = kOptionNotifySteps;
    BYTE m_dwNotifyFlags = 0;
    // Windows the layout pass places at the start (left or top) and the end of the bar, shortening it,
    // while more than two arrow buttons' length of bar remains; null for none.
    HWND m_hWndCompanionStart = nullptr;
    HWND m_hWndCompanionEnd = nullptr;
    CString m_strTipButtonFirst, m_strTipButtonSecond, m_strTipPageFirst, m_strTipPageSecond, m_strTipThumb;
    int m_nMouseActivate = MA_ACTIVATE;
    int m_nHorzBarHeight = 0, m_nVertBarWidth = 0, m_nHorzButtonWidth = 0, m_nVertButtonHeight = 0;
    int m_nHorzThumbMin = 0, m_nVertThumbMin = 0;
    BYTE m_dwTrackState = 0;
    int m_nTrackedPart = PaintData::PartNone;
    int m_nTrackPos = -1;
    BYTE m_dwMenuFlags = 0;
    // The client point of the last right press, for "Scroll Here".
    CPoint m_ptContextMenu = CPoint(0, 0);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Returns true when the message was handled while the toolkit draws the bar.
    bool HandleToolkitMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void OnPaintBar();
    void OnHover(POINT point);
    void OnCancelModeBar();
    void RedrawNow();
    // Invalidates the bar, and paints it at once while it holds the capture.
    void InvalidateBar();
    // WM_HSCROLL or WM_VSCROLL to the parent.
    void NotifyParent(int nCode, int nPos = 0);
    // Whether a press may go on: the primary button alone is down.
    bool IsPressHeld() const;
    // What a press works with: the parent's sizes, the range and the part being pressed.
    struct PressState;
    void ReadRange(PressState& press) const;
    // One auto-repeat step of a pressed button or page area.
    void StepPress(PressState& press);
    // The thumb follows the cursor at the point (client coordinates).
    void DragThumb(PressState& press, POINT point);
    // Leaves the pressed look on or off as the cursor is inside or outside the pressed part.
    void UpdateOutside(PressState& press);
    void EndPress(PressState& press);
    // Companions in the layout pass: each keeps its length along the bar and sits at its end of it.
    struct CompanionPlace;
    void FitCompanions(const AFX_SIZEPARENTPARAMS& layout, CRect& rcBar, CompanionPlace& start,
                       CompanionPlace& end) const;
    static void PlaceCompanion(const CompanionPlace& place);
    // The menu is on, the bar no size box, and its scroll information readable.
    bool CanShowContextMenu(SCROLLINFO& info) const;
    // The window the bar scrolls: the hosting container's control, else the parent.
    HWND GetScrolledWindow() const;
};

class CVzZoomScrollBar : public CVzScrollBar
{
    DECLARE_DYNCREATE(CVzZoomScrollBar)
};
