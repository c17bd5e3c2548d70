// The themed non-client frame: a mix-in that lets the current theme size, hit-test, paint and run the
// borders, caption and caption buttons of a top-level window, with its own move and size loops. It
// derives from no window class; CVzNCW joins it to one. Main frames and pop-up dialogs use it.
// MDI frames and MDI children keep their own rules (VzNcFrameImplMdi.cpp). A bar that takes part in the
// caption joins through IVzNcFrameImplBridge (VzNcFrameBridge.cpp).
#pragma once

#include "framework/include/afxwin.h"

#include <uxtheme.h>

#include <map>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzPaintManager;

class CVzNcFrameImpl
{
public:
    // Option bits.
    static constexpr BYTE kOptionThemed = 0x01, kOptionDwmCaptionAllowed = 0x02, kOptionOwnSizing = 0x04,
                          kOptionOwnMoving = 0x08, kOptionSizingRunning = 0x10, kOptionMovingRunning = 0x20;
    // A drag of the caption starts once the cursor left this square around the press point.
    static constexpr int kDragThreshold = 5;
    // "CVzNcFrameImpl::g_nMsgFindVzNcFrameImpl": wParam points at a CVzNcFrameImpl* answer slot.
    static const UINT g_nMsgFindVzNcFrameImpl;

    // A bar that takes part in the caption, registered with stat_FindNcFrameImpl(window, bridge) and
    // taken off with a null bridge. Regions it answers become the frame's to delete.
    class IVzNcFrameImplBridge
    {
    public:
        virtual HWND GetBridgeWindow() const = 0;
        // The bar lies over the caption: the frame leaves the caption's height to the client area.
        virtual bool IsCaptionShared() const = 0;
        // Paints the bar's part of the frame after the theme (window coordinates).
        virtual void PaintNcPart(CDC& dc, const RECT& rcWindow, const RECT& rcClient) = 0;
        virtual bool IsDrawingInDwmCaption() const = 0;
        // Paints the caption text the bar took over.
        virtual void PaintCaptionText(CDC& dc, const CString& strText, const RECT& rcText) = 0;
        // A region joined to the frame's window region, or null.
        virtual HRGN GetRegion() = 0;
        // Where the frame answers HTTOPLEFT (window coordinates), or null.
        virtual HRGN GetHitRegion() = 0;
        // True when the bar supplies the rectangle of a caption button or frame part.
        virtual bool QueryCaptionButtonRect(UINT nSysCommand, RECT& rc) = 0;
        virtual bool QueryFramePartRect(RECT& rc, UINT nHitTest, DWORD dwFlags, const RECT* pWindowRect) = 0;
        // True when the frame draws the caption icon or text; the bar may move their rectangles.
        virtual bool QueryIconArea(RECT& rcIcon) = 0;
        virtual bool QueryTextArea(RECT& rcText, UINT& nTextFlags) = 0;
        // Around extending the system's frame into the client area.
        virtual void OnBeforeDwmExtend(WINDOWPLACEMENT& placement) = 0;
        virtual void OnAfterDwmExtend(WINDOWPLACEMENT& placement) = 0;
        virtual void QueryDwmMargins(MARGINS& margins) = 0;

    protected:
        // The frame never deletes the bar.
        ~IVzNcFrameImplBridge() = default;
    };

    CVzNcFrameImpl();
    CVzNcFrameImpl(const CVzNcFrameImpl&) = delete;
    CVzNcFrameImpl& operator=(const CVzNcFrameImpl&) = delete;
    virtual ~CVzNcFrameImpl();

    virtual bool IsLocked() const;
    virtual void ChangeLockCount(bool bUp);
    virtual DWORD GetSavedStyle() const { return m_dwSavedStyle; }
    virtual DWORD GetSavedExStyle() const { return m_dwSavedExStyle; }
    virtual HWND GetFrameHwnd() const = 0;
    virtual CWnd* GetFrameWnd() const;
    virtual void GetFramePartRect(RECT& rc, UINT nHitTest);
    virtual void GetCaptionButtonRect(RECT& rc, UINT nSysCommand);
    virtual CVzCmdIcon& GetCaptionIcon();
    virtual void RecalcCaptionLayout();
    virtual bool ClearRegionApplied();
    virtual void ApplyWindowRegion(const WINDOWPOS* pPos);
    virtual bool GetMinMaxInfo(MINMAXINFO& info);
    virtual CString GetCaptionButtonTip(UINT nSysCommand);
    virtual bool IsThemedFrameEnabled() const;
    virtual bool IsDwmCaptionMode() const;
    // DWM caption mode with a visible bridge bar that draws into the caption.
    virtual bool IsBridgeInDwmCaption() const;
    virtual bool IsDwmMode() const { return IsDwmCaptionMode(); }
    virtual void GetDwmMargins(RECT& rc) const { rc = {}; }
    virtual bool IsFrameActive() const;
    virtual bool PreFilterMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool PreHandleMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PostHandleMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool IsPlacementSysCommandMode() const;
    virtual bool RecalcFrame();
    virtual void OnSubclassFrame();
    virtual void OnPostNcDestroyFrame();
    virtual bool IsSysCommandEnabled(UINT nSysCommand);
    // Sends WM_SETCURSOR for a hit code the system did not see (the frame answers hit tests itself), once
    // per point and code; with bCheckWindow only while the cursor is over the frame itself.
    virtual void UpdateCursor(POINT ptCursor, UINT nHitTest, bool bCheckWindow);
    virtual CVzPaintManager* GetPaintManager() const;
    virtual void PaintNcArea(CDC& dc, bool bPrinting);
    // Lets the system paint the non-client area under a bridge that draws into the DWM caption.
    virtual void ApplyDwmRenderingPolicy();
    virtual bool GetWindowPlacement(WINDOWPLACEMENT& placement) const;
    virtual bool SetWindowPlacement(const WINDOWPLACEMENT& placement);
    virtual void CalcFrameWindowRect(RECT& rc, UINT nAdjustType);
    // Called with phase 0 before and 1 after the frame is re-applied for a new theme.
    virtual void OnPaintManagerChangeStep(CVzPaintManager* pTheme, int nPhase);

    // The hovered caption button goes cold when the point (screen) is off it: a bridge bar over the
    // caption learns of the pointer first. Its rectangle (screen) is left for the caller to repaint;
    // false when no button was hovered or the point is still over it.
    bool DropHoveredCaptionButton(POINT ptScreen, RECT& rcButtonScreen);
    // The caption button under the point (screen) becomes the hovered one, as the pointer arriving there
    // makes it: a bridge bar over the caption hands the frame its moves and releases.
    void UpdateHoverTracking(POINT ptScreen);
    // After a theme change the caption buttons' looks start again from the pointer: the hover and press
    // taken under the old theme go, with the mouse and the tip, and the button now under the pointer
    // lights when nothing covers the frame there.
    void RefreshAnimationState();

    // SetWindowPlacement on the frame; false for null.
    bool ApplyWindowPlacementChecked(const WINDOWPLACEMENT* pPlacement);

    // The frame object of the window or of its nearest top-level ancestor; null when none answers.
    static CVzNcFrameImpl* stat_FindNcFrameImpl(HWND hWnd, LPARAM lExtra = 0);

    BYTE m_nOptions = kOptionThemed | kOptionDwmCaptionAllowed | kOptionOwnSizing | kOptionOwnMoving;

protected:
    // The window's default processing, bypassing its own handlers (CVzNCW answers it).
    virtual LRESULT DefaultFrameProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    // Message handlers of the themed frame (each answers whether it handled the message).
    bool OnNcCalcSize(LRESULT& lResult, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(LPARAM lParam);
    bool OnNcLButtonDown(LRESULT& lResult, WPARAM wParam, LPARAM lParam);
    bool OnNcLButtonDblClk(WPARAM wParam);
    bool OnSysCommand(LRESULT& lResult, WPARAM wParam, LPARAM lParam);
    bool OnCaptionButtonHover(UINT message);
    // The hovered button changes: the frame repaints, and holds the mouse and shows the tip while a
    // button is hovered.
    void SetHoveredButton(UINT nHovered);
    bool OnCaptionButtonRelease();
    // A press activates the window (an MDI child through its client), lays the buttons out anew and
    // presses the button under the cursor, which then holds the mouse.
    void PressCaptionButton();
    void OnActivate(WPARAM wParam, LPARAM lParam);
    // Sends a system command of the frame's own (a caption button, a double click) to its window; false
    // when the command deleted the frame object, which must then not be touched again: a close deletes a
    // main frame with its window.
    bool SendOwnSysCommand(UINT nSysCommand);

    // Learns, for its lifetime, whether the frame object was deleted: a message the frame sends or pumps
    // may close a main frame, which deletes it with its window. Watches nest, and every one further out
    // learns it too.
    class CDeletionWatch
    {
    public:
        explicit CDeletionWatch(CVzNcFrameImpl& frame);
        ~CDeletionWatch();
        CDeletionWatch(const CDeletionWatch&) = delete;
        CDeletionWatch& operator=(const CDeletionWatch&) = delete;
        bool IsDeleted() const { return m_bDeleted; }

    private:
        CVzNcFrameImpl& m_frame;
        bool m_bDeleted = false;
        bool* m_pbOuter;
    };

    // Caption buttons: the command under a point in window coordinates (close, maximise, minimise,
    // help), 0 when none.
    UINT CaptionButtonAt(POINT ptWindow);
    bool IsCaptionButtonEnabled(UINT nSysCommand);
    int CaptionButtonState(UINT nSysCommand, const RECT& rc);
    bool GetCursorInWindow(POINT& pt) const;
    void RepaintFrame();
    // The bridge bar's window, null without a bridge or window.
    HWND GetBridgeHwnd() const;
    // Invalidates the bridge bar's window (a rectangle in window coordinates, or all), and updates it.
    void InvalidateBridge(const RECT* pRectWindow, bool bUpdate);
    // The height the theme gives the caption, above the top border.
    int GetThemeCaptionHeight() const;
    // The system's frame reaches into the client area for a bridge drawing in the DWM caption.
    void ExtendDwmFrameForBridge();
    // Answers for the system's strips of top border and caption when a bridge draws in the DWM caption.
    bool HitTestDwmCaption(LRESULT& lResult, LPARAM lParam);
    // The bridge's client content over the caption the system drew.
    void PrintBridgeIntoDwmCaption();
    // Takes the caption bits off so the system's default processing never draws its caption.
    void RemoveCaptionBits();
    void EmptyPartCache();
    int AutoHideTaskBarEdge();
    void PutCaptionBitsBack();
    void ForgetCursor();
    // No caption button is hovered or pressed any more (a size change, a system command): the capture
    // and the tip go too.
    void ForgetCaptionButtons(bool bDestroyTip);
    // Shows the hovered button's tip below it, or hides the tip when no button is hovered.
    void UpdateCaptionButtonTip();
    void HideCaptionButtonTip(bool bDestroy);
    // A maximised window refits a work area that changed under it.
    void RefitMaximisedToWorkArea();
    // A maximised window that lost its themed frame is maximised again over its monitor's work area,
    // out of sight, with the window told the work area's limits.
    void RemaximiseWithoutThemedFrame();

    // MDI frames and children (VzNcFrameImplMdi.cpp).
    bool IsMdiChild() const;
    // The MDI client of an MDI frame, null for any other window.
    HWND GetMdiClient() const;
    // The MDI client shows the client edge instead of a border of its own.
    void UseClientEdgeOnMdiClient();
    bool IsMaximisedMdiChild() const;
    // The active-caption bit of an MDI child follows the MDI client's active child.
    void TakeMdiActiveState();
    LRESULT MdiChildNcActivate(WPARAM wParam, LPARAM lParam);
    void ActivateMdiChild();
    void OnMdiActivation(UINT message, WPARAM wParam, LPARAM lParam);
    // Minimise, maximise and restore of a child carried out through its placement.
    bool RunPlacementSysCommand(UINT nCommand);
    // Minimising one child of several hands the activation on under a cover.
    bool MinimiseMdiChildBehindCover(LRESULT& lResult, WPARAM wParam, LPARAM lParam);
    void AfterMdiChildSysCommand();

    // The own move and size loops (VzNcFrameDragLoop.cpp).
    // Answers whether the window was moved or sized. A message pumped inside may delete the frame: the
    // caller learns it through a watch of its own.
    bool RunDragLoop(UINT nHitTest, POINT ptStart);
    bool ApplyDragRect(const RECT& rcWindowScreen, bool bSizing, UINT nSizingEdge);
    // A cursor point in screen coordinates kept inside the parent's window rectangle (child windows).
    void ClampToParentWindow(POINT& ptScreen) const;
    void LayoutChildrenForSize(const RECT& rcWindowScreen);

    // Frames the window anew for the theme now installed: region, caption bits, non-client size, and a
    // maximised window that lost its themed frame fitted to the work area again.
    void ReapplyTheme();
    // A top-level frame is framed anew for a new display mode, unless the screen saver runs.
    void OnDisplayChanged();

    class CVzPmBridgeNC : public CVzPmHolderBridge
    {
    public:
        explicit CVzPmBridgeNC(CVzNcFrameImpl& owner) : m_owner(owner) {}
        HWND GetBridgeWindow() const override { return m_owner.GetFrameHwnd(); }
        void OnPaintManagerChanged(CVzPaintManager* pTheme) override;
        void OnDisplayChange(CVzPaintManager*, CWnd*, int, int, int) override { m_owner.OnDisplayChanged(); }

    private:
        CVzNcFrameImpl& m_owner;
    };

    std::map<UINT, RECT> m_partRects;
    bool m_bHitTestBusy = false;
    MINMAXINFO m_savedMinMaxInfo = {};
    // The edge (ABE_*) of an auto-hidden task bar, kNoAutoHideTaskBar without one: asked of the shell,
    // another process, once, and again after a change of the settings or the display.
    static constexpr int kNoAutoHideTaskBar = -1;
    static constexpr int kTaskBarNotAsked = -2;
    int m_nAutoHideTaskBarEdge = kTaskBarNotAsked;
    CVzPmBridgeNC m_bridge;
    IVzNcFrameImplBridge* m_pBridge = nullptr;
    RECT m_rcIcon = {}, m_rcText = {};
    RECT m_rcHelp = {}, m_rcClose = {}, m_rcMaximize = {}, m_rcMinimize = {};
    UINT m_nHoveredButton = 0;
    UINT m_nPressedButton = 0;
    // The flag of the innermost deletion watch; the destructor sets it.
    bool* m_pbDeleted = nullptr;
    CString m_strTips[5];
    CVzPopupMenuTipWnd m_wndTip;

    bool m_bActiveCaption = false;
    bool m_bRegionApplied = false;
    bool m_bSettingRegion = false;
    DWORD m_dwSavedStyle = 0;
    DWORD m_dwSavedExStyle = 0;
    LONG m_nLockCount = 0;
    CVzCmdIcon m_captionIcon;
    bool m_bFirstActivationPassed = false;
    bool m_bCreated = false;
    bool m_bReapplying = false;
    // Set by a system command of an MDI child, until its position changed.
    bool m_bMdiSysCommand = false;
    bool m_bRelayingMdiClient = false;
    // The show command before a minimise in placement mode; 0 = none.
    UINT m_nRememberedShowCmd = 0;
    // Last hit code and cursor point sent by UpdateCursor.
    static constexpr LONG kNoCursor = -32767;
    UINT m_nLastCursorHit = 0;
    POINT m_ptLastCursor = {kNoCursor, kNoCursor};
};

// The tip of a caption button: the system menu's text for the command (ampersands removed, cut at its
// tab), else the default word; nothing when the text is already set.
void GetCaptionButtonDefaultTip(HWND hWnd, UINT nSysCommand, CString& strText);
