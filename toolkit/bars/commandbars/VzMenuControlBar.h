// CVzMenuControlBar: the frame's menu bar. A tool bar whose buttons are the top-level items of the
// frame's window menu, each carrying its pop-up, so that menus open as toolkit pop-up menus. It takes
// the menu away from the frame when it is created, watches the frame (and in an MDI frame the MDI
// client and the active child) through a window hook, translates the keyboard the way a window menu
// behaves (a lone Alt, mnemonics, arrows on to the system menus) and shows the system menus itself;
// while an MDI child is maximized it carries the child's document and caption buttons.
//
// Frames create it with CreateBar while they handle WM_CREATE and pass their messages to
// TranslateMenuMessage from PreTranslateMessage.
#pragma once

#include "toolkit/core/hooks/VzHookSink.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

class CustomizeAccelTable;
class CVzBarMdiDocButton;
class CVzBarMdiRightButton;

class CVzMenuControlBar : public CVzToolControlBar, public CVzHookSink
{
    DECLARE_DYNCREATE(CVzMenuControlBar)
public:
    struct MDI_RIGHT_BUTTONS_INFO;

    // Options A.
    static constexpr BYTE kOptAllocUnknownCmds = 0x01, kOptMdiFrame = 0x02, kOptNoContentExpand = 0x04,
                          kOptPostTrackMenu = 0x08, kOptMdiSyncPending = 0x10, kOptRebuildPending = 0x20,
                          kOptMenusWithoutPoint = 0x40, kOptFrameSysMenu = 0x80;
    static constexpr BYTE kDefaultOptionsA = 0xCC;
    // Options B (bit 0x04 is state: an Alt+keypad character is being typed).
    static constexpr BYTE kOptChildSysMenu = 0x01, kOptDocButtonCloses = 0x02, kStateAltNumpad = 0x04,
                          kOptKeepTrackingOnFrameMessages = 0x08;
    static constexpr BYTE kDefaultOptionsB = kOptChildSysMenu | kOptDocButtonCloses;
    // State flags.
    static constexpr BYTE kStateKeyboardMode = 0x01, kStateSystemMenu = 0x02;
    // Delayed work: the posted WM_TIMER ids and the timer that looks for the MDI client.
    static constexpr UINT kTimerMdiSync = 13, kTimerRebuild = 14, kTimerFindMdiClient = 15,
                          kTimerDropFrameMenu = 16;
    static constexpr UINT kFindMdiClientPeriodMs = 10;
    // Rebuilds mark the commands they allocate for pop-up items with this command state bit.
    static constexpr DWORD kPopupCmdState = 0x40;
    // Default button size docked horizontally (swapped when vertical).
    static constexpr int kMenuButtonWidth = 22, kMenuButtonHeight = 19;

    static const UINT g_nMsgPrepareSystemMenu;
    // Set when anything but a lone Alt press and release happens between Alt down and Alt up.
    static bool g_bAltUsed;
    // Whether F1 asks the application's help for the command of the tool-bar button under the cursor.
    static bool g_bContextHelpAccel;

    CVzMenuControlBar();
    ~CVzMenuControlBar() override;

    // ---- New virtual operations ----
    virtual bool GetMdiRightButtonsInfo(MDI_RIGHT_BUTTONS_INFO& info, CVzBarMdiRightButton* pButton,
                                        bool bHorz);
    virtual bool IsKeyboardMode() const { return (m_nStateFlags & kStateKeyboardMode) != 0; }
    virtual void SetKeyboardModeFlag(bool bOn);
    virtual int GetKeyboardSelection() const { return m_nKeyboardSelection; }
    virtual void SetKeyboardSelection(int nIndex) { m_nKeyboardSelection = nIndex; }
    virtual void UpdateKeyboardSelection(bool bRedraw);
    virtual void LeaveKeyboardMode(bool bRedraw);
    virtual bool IsMdiFrame() const { return (m_nOptionsA & kOptMdiFrame) != 0; }
    virtual int RebuildMenuBar(bool bRecalcFrame);
    virtual HMENU GetCurrentMenu() const;
    virtual HWND GetActiveMdiChild(bool* pbMaximized) const;
    virtual bool SyncMdiDocButtons(bool bRecalcFrame);
    virtual bool SyncMdiChildHook();
    virtual bool TrackSystemMenu(CWnd* pWnd, const POINT* pptScreen, bool bSelectFirst,
                                 const RECT* prcExclude, int nAlignment, bool bCombine);
    virtual bool HookMdiClient(HWND hWndMdiClient);
    virtual void PostDelayedMdiSync();
    virtual void PostDelayedUpdate();
    virtual void SetMdiWindowPopupName(LPCTSTR lpszName);
    virtual bool LoadMenuBar(UINT nResourceId);
    virtual bool TranslateMenuMessage(MSG* pMsg);
    virtual bool TrackFrameSystemMenu(const POINT* pptScreen, bool bSelectFirst);
    virtual bool TrackChildSystemMenu(const POINT* pptScreen, bool bSelectFirst);
    virtual void DropFrameWindowMenu();
    virtual bool IsTrackingKeptOnFrameMessages() const
    {
        return (m_nOptionsB & kOptKeepTrackingOnFrameMessages) != 0;
    }
    virtual bool IsMdiDocButtonsAllowed() const { return true; }
    // Whether the bar hooks the windows it lives in (its frame, or in fixed mode its parent) and takes
    // the frame's menu; a bar whose host hands it its keys itself stays out of their way.
    virtual bool IsHostHookWanted() const { return true; }
    // F1 with ID_HELP while the context-help option is on, else null.
    virtual const ACCEL* GetContextHelpAccel() const;

    // ---- Customization ----
    // The customize site's table whose current menu tree replaces the menus as the source of the
    // buttons; null for none (not owned).
    virtual CustomizeAccelTable* GetAccelTable() const { return m_pAccelTable; }
    // The table, which the bar then forgets.
    virtual CustomizeAccelTable* DetachAccelTable()
    {
        CustomizeAccelTable* pTable = m_pAccelTable;
        m_pAccelTable = nullptr;
        return pTable;
    }
    virtual void SetAccelTable(CustomizeAccelTable* pTable);
    // Takes the site's active table when it differs from the bar's.
    virtual void SyncAccelTableFromSite();

    // ---- Non-virtual operations ----
    HWND GetFrameWindowHandle() const;
    HWND GetMdiClientHandle() const;
    HWND GetHookedChildHandle() const { return IsInFixedMode() ? nullptr : m_hWndHooked; }
    HWND GetHookedParentHandle() const { return IsInFixedMode() ? m_hWndHooked : nullptr; }
    // Keyboard mode or a system menu opened by the bar: the themes then paint the keyboard selection.
    bool TestStateBits() const { return (m_nStateFlags & (kStateKeyboardMode | kStateSystemMenu)) != 0; }
    bool IsSystemMenuTracked() const { return (m_nStateFlags & kStateSystemMenu) != 0; }
    void SetSystemMenuTracked(bool bOn)
    {
        m_nStateFlags =
            bOn ? BYTE(m_nStateFlags | kStateSystemMenu) : BYTE(m_nStateFlags & ~kStateSystemMenu);
    }
    CString GetMdiWindowPopupName() const { return m_strMdiWindowPopupName; }

    // ---- Overrides ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PreSubclassWindow() override;
    bool IsBarOnOwnRow() const override { return true; }
    void RequestFrameRecalc() override;
    CVzBarContentExpandButton* OnCreateContentExpandButton() override;
    bool TrackButtonMenu(int nIndex, bool bSelectFirst = false, bool bPost = false,
                         bool bFromKeyboard = false) override;
    bool IsRightToLeftOrder() const override;
    bool IsRightToLeftLayout() const override { return IsRightToLeftOrder(); }
    void RecalcButtonLayout() override;
    CSize GetDefaultButtonSize() const override;
    bool IsMenuBar() const override { return true; }
    // A drag of the bar ends keyboard mode and the open menus; afterwards an MDI frame's document
    // buttons are brought up to date (they do not change while the bar is dragged).
    void OnDragStart() override;
    void OnDragEnd(InternalDraggingState_t& previous, InternalDraggingState_t& current,
                   bool bCancel) override;
    // Docked, the menu bar wraps its titles into rows unless it offers a content-expand button.
    bool IsFullRowLayout() const override;
    bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                      LPARAM& lParam) override;

    BYTE m_nOptionsA = kDefaultOptionsA;
    BYTE m_nOptionsB = kDefaultOptionsB;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnTrackButtonMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // ---- Hook tables (VzMenuControlBarHook.cpp) ----
    bool OnFrameHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam);
    bool OnChildHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam);
    bool OnMdiClientHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam);
    // Offers a hooked window's message to the keyboard translation; false goes on to the base sink.
    bool TranslateHookedMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Right or Left pressed where the open menu has nowhere to go: the neighbouring menu opens.
    bool NavigateBetweenMenus(bool bNext);
    // Opens the menu of the next button unless it is the current one; always consumes.
    bool OpenNeighbourMenu(int nCurrent, int nNext);
    // The next navigable, enabled button round the bar; backward from -1 is the last one.
    int NextMenuButton(int nFrom, bool bForward) const;
    // Frame messages that end menu tracking and keyboard mode.
    void EndTrackingForFrameMessage(bool bFromChild);

    // ---- Keyboard (VzMenuControlBarKeyboard.cpp) ----
    bool TranslateKeyMessage(MSG* pMsg);
    bool HandleLoneAlt(bool bRelease);
    // The context-help key: a press asks the application's help for the command of the tool-bar button
    // under the cursor; both press and release are swallowed.
    bool HandleContextHelpKey(bool bRelease);
    // That command: a button of one of this frame's tool bars whose command the profile holds and no
    // rebuild made for a pop-up item; 0 for none.
    UINT HelpCommandUnderCursor() const;
    bool HandleSystemMenuKey(UINT nKey, UINT nMessage, bool bRelease);
    bool HandleMnemonic(UINT nKey, bool bAlt, bool bRelease);
    bool HandleKeyboardModeKey(UINT nKey, bool bAlt, bool bShift, bool bRelease);
    // The tool bars of the same frame (or, outside a frame, the visible sibling tool bars) in order.
    void CollectOtherToolBars(CArray<CVzToolControlBar*, CVzToolControlBar*>& arrBars) const;
    static bool IsDropDownOpen();
    static void CancelFocusMode();

    // ---- MDI buttons (VzMenuControlBarMdiButtons.cpp) ----
    CVzBarMdiDocButton* GetDocButton() const;
    int FindRightButton(int& nPlace) const;

    // Installs the bar's hook on the window at the tail of its chain (unless it has it already).
    bool HookWindow(HWND hWnd);
    bool IsFrameWindowOf(HWND hWnd) const;
    static bool stat_IsAnyBarDragging();
    int FirstNavigableButton() const;

    UINT m_nMdiButtonCmdId = 0;
    HWND m_hWndHooked = nullptr;
    CString m_strMdiWindowPopupName;
    BYTE m_nStateFlags = 0;
    int m_nKeyboardSelection = -1;
    int m_nShownSelection = -1;
    CMenu m_menuFrame;
    CMenu m_menuMdi;
    CustomizeAccelTable* m_pAccelTable = nullptr;
};

// The layout record of the MDI right button: which caption buttons the child has, their size and
// their rectangles. Filled anew for every use.
struct CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO
{
    static constexpr BYTE kValid = 0x01, kClose = 0x02, kMaximizeBox = 0x04, kMinimizeBox = 0x08,
                          kContextHelp = 0x10;
    // Gap between caption buttons and the margin round them.
    static constexpr int kGap = 2;
    // Smallest caption button side (with the frame pixel).
    static constexpr int kMinCaptionButton = 18;

    MDI_RIGHT_BUTTONS_INFO();
    void EmptyRects();
    void PlaceRects(const CRect& rcButton, bool bHorz);
    bool IsValid() const { return (m_nFlags & kValid) != 0; }
    // The system command of the caption button under the point, 0 for none.
    UINT HitTest(CPoint point) const;

    CWnd* m_pChild = nullptr;
    CVzMenuControlBar* m_pBar = nullptr;
    int m_cxCaptionButton = 0;
    int m_cyCaptionButton = 0;
    int m_cxTotal = 0;
    int m_cyTotal = 0;
    BYTE m_nFlags = 0;
    CRect m_rcClose, m_rcMaximize, m_rcRestore, m_rcMinimize, m_rcHelp;
};
