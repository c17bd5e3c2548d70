// CVzToolControlBar: the toolkit's command bar. It owns an ordered array of CVzBarButton objects (the
// trailing content-expand button among them), builds them from a tool-bar resource or a list of command
// ids, lays them out in a row that hides what does not fit behind the content-expand button or in
// wrapped rows, paints them through the theme, tracks the mouse over them and routes command updates
// to them. Frames create it with CreateBar and LoadToolBar.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/controlbar/VzToolBarRectRecord.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"

class CVzBarButton;
class CVzBarContentExpandButton;
class CVzCustomizeCmdTreeNode;
class CVzPaintManager;
class CVzPopupBaseWnd;
class CVzPopupMenuWnd;
class ToolbarChildPaintContext;

class CVzToolControlBar : public CVzControlBar
{
    DECLARE_DYNCREATE(CVzToolControlBar)
public:
    class CVzToolControlBarCmdUI;
    // The bar's place in its outer dock-bar row.
    using ToolBarRectRecord = VzToolBarRectRecord;

    // Bar flags. kBarInheritBackground: the bar takes its parent's inherited background first and is
    // no host of its children's backgrounds while docked.
    static constexpr BYTE kBarKeepContentExpand = 0x01, kBarPanelMode = 0x02, kBarThemedBackground = 0x04,
                          kBarInheritBackground = 0x08, kBarKeyTipsShown = 0x10, kBarKeyTipsAllowed = 0x20;
    // The content-expand button's command id (-66).
    static constexpr UINT kContentExpandCmdId = 0xFFFFFFBE;
    // Timers: hover watch; the frame's layout after the add-or-remove list showed or hid a button, which
    // waits until no menu is open and no bar is dragged.
    static constexpr UINT kHoverTimerId = 9950, kHoverTimerPeriodMs = 100, kRelayoutTimerId = 1092;
    // The key-tip windows placed in one deferred-position batch.
    static constexpr int kKeyTipBatchSize = 64;
    // Default button size.
    static constexpr int kDefaultButtonWidth = 23, kDefaultButtonHeight = 22;
    // The bar's own border widths, where the theme gives none.
    static constexpr int kBorderLeft = 1, kBorderTop = 0, kBorderRight = 1, kBorderBottom = 0;
    // A length that means "no limit".
    static constexpr int kNoLimit = 0x7FFF;

    // Process-wide options and the menu-tracking state shared by every tool bar.
    static bool g_bLargeIcons, g_bScreenTips, g_bShortcutKeysInTips, g_bMenuTracking;
    // An open menu was expanded to all its items: the drop-downs that follow show all theirs too, until
    // a press, a key or a system menu opens a menu anew.
    static bool g_bMenuExpanded;
    // The button whose drop-down menu is open (null when none); buttons forget themselves when deleted.
    static CVzBarButton* g_pTrackingMenuButton;
    static const UINT g_nMsgTrackButtonMenu, g_nMsgContinueTrackMenu;

    CVzToolControlBar();
    ~CVzToolControlBar() override;

    // ---- Buttons ----
    virtual void RemoveAllButtons();
    virtual int GetButtonCount() const { return int(m_arrButtons.GetSize()); }
    virtual void RedrawToolBar();
    // Registers the resource's commands with their icons and makes one button per entry.
    virtual bool LoadToolBar(LPCTSTR lpszResourceName, COLORREF clrTransparent = COLORREF(-1));
    bool LoadToolBar(UINT nResourceId, COLORREF clrTransparent = COLORREF(-1))
    {
        return LoadToolBar(MAKEINTRESOURCE(nResourceId), clrTransparent);
    }
    virtual bool InsertButton(int nPos = -1, UINT nCmdId = 0, bool bRecalc = true);
    virtual bool InsertButtonObject(int nPos, CVzBarButton* pButton, bool bRecalc = true);
    virtual bool RemoveButton(int nIndex, bool bRecalc = true);
    virtual bool IsDisabledHoverAllowed(const CVzBarButton* pButton) const { return true; }
    // Whether moving onto the button while a button menu is open switches the menu to it.
    virtual bool IsHoverMenuSwitchAllowed(const CVzBarButton* pButton) const { return true; }
    // Whether the bar lives in a pop-up menu: its buttons then keep their hover look while a button
    // menu or a top-level pop-up menu is open.
    virtual bool IsHostedInPopup() const { return false; }
    // The text colour of the button (CVzBarButton::QueryColor); -1 for the theme's.
    virtual COLORREF QueryButtonColour(CDC& dc, const CVzBarButton* pButton) const { return COLORREF(-1); }
    virtual bool SetButtons(const UINT* pIds = nullptr, int nCount = 0);
    virtual CRect GetButtonRect(int nIndex) const;
    virtual bool IsKeyTipMode() const { return (m_nBarFlags & kBarKeyTipsShown) != 0; }
    virtual void SetKeyTipMode(bool bOn);
    // Offers a typed key-tip character to the buttons; the index of the first that takes it (appending
    // it to the typed tip and, when that is complete and bExecute is set, invoking it), else -1.
    virtual int KeyTipTranslateChar(TCHAR ch, CVzCustomizeCmdKeyTip& typed, bool bExecute, bool& bExecuted);
    // Hides the key tips that do not start with the typed characters.
    virtual void KeyTipFilter(const CVzCustomizeCmdKeyTip& typed);
    // Key-tip mode on with nothing typed yet and every button's key tip shown (in the caller's batch
    // when one is given); nothing while the bar's window is not related to the active one.
    virtual void ShowKeyTips(HDWP* phDwp = nullptr);
    virtual void HideKeyTips();
    // The characters typed so far while key tips are shown.
    CVzCustomizeCmdKeyTip& GetKeyTip() { return m_keyTip; }
    void SetKeyTip(const CVzCustomizeCmdKeyTip& keyTip) { m_keyTip.AssignFrom(keyTip); }
    void ClearKeyTip() { m_keyTip.RemoveAllKeys(); }
    virtual bool IsLargeIcons() const { return g_bLargeIcons; }
    virtual bool IsScreenTipsEnabled() const { return g_bScreenTips; }
    virtual bool IsShortcutKeysInTips() const { return g_bShortcutKeysInTips; }
    virtual CVzBarButton* OnCreateBarButton(UINT nCmdId);
    virtual CVzBarContentExpandButton* OnCreateContentExpandButton();
    // Whether the content-expand button's menu shows the hidden buttons as a grid of buttons.
    virtual bool QueryContentExpandMenuFlag() const { return true; }
    virtual bool TrackButtonMenu(int nIndex, bool bSelectFirst = false, bool bPost = false,
                                 bool bFromKeyboard = false);
    virtual CVzBarButton* GetButton(int nIndex) const;
    virtual void RedrawButton(int nIndex);
    // The height of the frame's caption that the bar draws at the top of its client area (a ribbon's);
    // 0 for bars that draw none.
    virtual int GetCaptionHeight(int* pnFrameBorder) const
    {
        if (pnFrameBorder)
            *pnFrameBorder = 0;
        return 0;
    }
    // Whether the bar stands in its frame's caption: the mouse over the parent's caption is then over
    // the bar too.
    virtual bool IsInCaption() const { return false; }
    virtual void UpdateButtonCmdUI(int nIndex);
    virtual bool TrackHover(CPoint point, bool bUpdateNow = false);
    // Whether rows are aligned to the right (the menu bar answers for right-to-left languages).
    virtual bool IsRightToLeftLayout() const { return false; }
    virtual bool IsRightToLeftOrder() const { return false; }
    virtual void RecalcButtonLayout();
    // Runs after every placing of the buttons; derived bars hook in here.
    virtual void OnLayoutHook() {}
    virtual void CalcInsideRect(CRect& rect, bool bHorz) const;
    virtual CSize CalcLayoutSize(DWORD dwMode, int nLength);
    virtual CSize CalcButtonsSize(bool bVertical);
    virtual void SizeToLength(int nLength, bool bVertical);
    virtual int WrapToWidth(int nWidth, int nLimit);
    // Wrap flags for columns of at most the height (full-row vertical layout); the number of columns.
    virtual int WrapToHeight(int nHeight);
    virtual CSize GetDefaultButtonSize() const { return CSize(kDefaultButtonWidth, kDefaultButtonHeight); }
    virtual bool IsMenuBar() const { return false; }
    // Whether the bar is a ribbon page: its buttons then measure and paint as ribbon buttons.
    virtual bool IsRibbonPage() const { return false; }
    // A ribbon page's area of groups and, within it, the band whose three rows place the key tips of
    // small and medium buttons (the area less the caption band of the button's group), in client
    // coordinates; false on a bar without groups.
    virtual bool GetKeyTipRowArea(const CVzBarButton&, CRect&, CRect&) const { return false; }
    // While locked, hosted controls are not placed, shown or enabled by their buttons.
    virtual void LockUpdates() { ++m_nUpdateLock; }
    virtual void UnlockUpdates() { --m_nUpdateLock; }
    virtual bool IsUpdateLocked() const { return m_nUpdateLock != 0; }
    virtual bool IsUpdateUnlocked() const { return m_nUpdateLock == 0; }
    // Every button places, shows and enables its hosted control.
    virtual void SyncButtonControls();
    // The same after a layout that placed the buttons with their controls held (the ribbon's groups).
    void PlaceButtonControls() { SyncButtonControls(); }
    // The theme's borders and gripper sizes for the bar (true), or the bar's own borders (false).
    virtual bool QueryBorderMetrics();
    // Whether the bar fills its whole dock row and wraps its buttons into rows instead of hiding them:
    // a docked bar in customize mode (the menu bar answers its own setting).
    virtual bool IsFullRowLayout() const;
    virtual CFont* GetButtonFont(bool bHorz) const;
    // What the buttons are painted over (the bar's background and its rows' bands), with the DC's text
    // colour and mode set for them.
    virtual void PaintButtonsBackground(CDC& dc);
    // The row bands of the theme's row background, added to the context and painted into the DC (either
    // may be null); false when the theme gives this bar no row background.
    bool CollectRowBands(ToolbarChildPaintContext* pContext, CDC* pDC);
    virtual int HitTestButton(CPoint point) const;
    // The shown button under the point (separators too when asked); -1 while the bar holds the mouse
    // and another window is under the point.
    int HitTestShownButton(CPoint point, bool bWithSeparators) const;
    // The mouse over the buttons: hover, the held button's pressed look and the hot button's tip; the
    // control bar's tracking modes otherwise.
    bool OnTrackingMouseMove(UINT nFlags, CPoint point) override;
    virtual bool OnButtonCommand(CVzBarButton* pButton) { return false; }

    // ---- Customization (VzToolControlBarCustomize.cpp) ----
    // Customize flags: bit 1 the bar takes part in customization; bits 2 and 3 show the bar while
    // customizing and hide it again afterwards.
    static constexpr BYTE kCustomizeLastDropOnSelf = 0x01, kCustomizable = 0x02, kCustomizeShowInMode = 0x04,
                          kCustomizeHideAfterMode = 0x08;
    virtual CVzCustomizeSite* GetBarCustomizeSite() const { return m_pCustomizeSite; }
    // Stores the site; true only for a customizable bar outside panel mode.
    virtual bool SetBarCustomizeSite(CVzCustomizeSite* pSite);
    // Every tool bar holding the site lets it go: the site is going, and a bar it refused still holds it.
    static void stat_ForgetCustomizeSite(const CVzCustomizeSite* pSite);
    bool IsCustomizable() const { return (m_nCustomizeFlags & kCustomizable) != 0; }
    // Only a customizable bar answers a site's offer.
    bool OnCustomizeSiteNotify(CVzCustomizeSite* pSite) override
    {
        return IsCustomizable() && CVzControlBar::OnCustomizeSiteNotify(pSite);
    }
    // Names the bar and, when the record has a node, adds every button's initial node to it.
    virtual void OnCustomizeGetBarInfo(CString& strName, CVzCustomizeCmdTreeNode* pInitialTree);
    // Replaces every button that has an initial node by a fresh one from the site bound to the node's
    // counterpart in the current tree.
    virtual void OnCustomizeUpdateInitialState(CVzCustomizeCmdTreeNode* pCurrentTree, bool bRecalc);
    // How many customizable buttons stand in front of the index; whether a separator is its neighbour.
    virtual int OnCustomizeCalcVisibleIndex(int nIndex, bool& bAfterGroupStart) const;
    virtual bool OnCustomizeCanShowHideButtons() const;
    // The add-or-remove list (VzToolControlBarShowHide.cpp): a check item per listed button, checked
    // while the button shows; a click shows or hides it and keeps the menu open.
    virtual void OnCustomizeInitShowHideButtonMenu(CVzPopupMenuWnd* pPopup);
    // The "Reset Toolbar" item for this bar at nPos (-1 appends): it closes the menu with the bar made
    // its site's active bar, and the site resets that bar on the command.
    bool InsertResetToolbarItem(CVzPopupMenuWnd& popup, int nPos);
    // The buttons made by the site for the node's children (separators before group starts).
    virtual bool SetButtonsFromNode(CVzCustomizeCmdTreeNode* pNode);
    // Customizable, with a site that is in customize mode.
    bool IsCustomizeMode() const override;
    // Customize mode leaves the hosted controls usable: a customizable bar in a toolkit dock bar takes
    // dropped commands instead, and a docked bar hiding buttons has its row repainted.
    void DisableChildWindow() override;
    void EnableChildWindow() override {}

    // ---- Commands dropped on the bar and dragged off it (VzToolControlBarCommandDrop.cpp) ----
    // Drop sides of the drop-target button.
    static constexpr int kDropBefore = -1, kDropAfter = 1, kDropOnto = -2, kDropNone = 0;
    DROPEFFECT OnCommandDragOver(const CVzCustomizeSite::DragRecord& record, CPoint point, DWORD dwKeyState) override;
    void OnCommandDragLeave() override;
    bool OnCommandDrop(const CVzCustomizeSite::DragRecord& record, DROPEFFECT dwEffect, CPoint point,
                       DWORD dwKeyState) override;
    void OnCommandDragComplete(DROPEFFECT dwEffect, bool bEscape, bool& bKeepHighlight) override;
    // The button nearest to the point (only those whose extent across the bar holds it, once one does).
    int HitTestButtonNearest(CPoint point) const;
    CVzBarButton* GetCustomizeSelectedButton() const { return m_pCustomizeSelected; }
    CVzBarButton* GetDropTargetButton() const { return m_pDropTargetButton; }
    int GetDropSide() const { return m_nDropSide; }

    // ---- Non-virtual operations ----
    int CommandToIndex(UINT nCmdId) const;
    int FindButtonIndex(const CVzBarButton* pButton) const;
    DWORD GetButtonStyle(int nIndex) const;
    DWORD SetButtonStyle(int nIndex, DWORD dwStyle);
    bool IsContentExpandButtonAt(int nIndex) const;
    bool SetButtonMenu(int nIndex, HMENU hMenu, bool bPopup = true, bool bDestroy = true,
                       bool bRecalc = true);
    // GetButton for callers outside the class.
    CVzBarButton* GetButtonForward(int nIndex) const { return GetButton(nIndex); }
    // Hands a child window of the bar, whose control id is the button's command, to the button (null
    // takes the button's control away); false for a bad index or a window that does not qualify.
    bool SetButtonCtrl(int nIndex, CWnd* pCtrl = nullptr, bool bDeleteWithButton = true);
    // The button's drop-down lists the MDI children after its own items.
    bool SetButtonAppendMdiWindowsMenu(int nIndex, bool bOn = true);
    bool EnsureContentExpandButton();
    CVzBarContentExpandButton* GetContentExpandButton() const { return m_pContentExpand; }
    // 2 for a bar in fixed mode, without a window or floating; 1 docked vertically; 0 docked horizontally.
    int GetWrapKind() const;
    bool IsHorizontalBar() const
    {
        return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_nBarFlags & kBarPanelMode);
    }
    void SetPressedButton(int nIndex);
    int GetPressedButton() const { return m_nPressedIndex; }
    int GetHeldButton() const { return m_nHeldIndex; }
    int GetHotButton() const { return m_nHotIndex; }
    // Clears the menu-tracking flag, every live tool bar releases its pressed button and the open menu
    // is asked to close.
    static void stat_ReleasePressedButtons();
    // Draws the button (the cookie) into the pop-up menu combined with it, at the menu's exclude area;
    // nothing when the button no longer belongs to a live bar.
    static void stat_PaintButtonIntoMenu(LPARAM lButton, CDC& dc, CVzPopupBaseWnd* pPopup,
                                         const RECT& rcExclude, int nCombineSide);
    // Whether the screen point lies on the current menu button of its visible bar.
    static bool stat_IsTrackingMenuButtonAt(POINT ptScreen);
    // The context-help loop run while a button's drop-down is open in the frame's help mode: the help id
    // of the next bar click, menu command or system command; -3 when the frame is not in help mode, the
    // loop already runs, or help mode or a window ends first.
    static int stat_RunHelpModeLoop(CVzToolControlBar* pBar);
    // Pop-up menus closed: every live tool bar closes the pop-ups of its own (CloseRibbonPopups); a call
    // made while one runs returns at once.
    static void stat_BroadcastClosePopups();
    // A top-level menu closed; tool bars themselves keep nothing that depends on it.
    virtual void CloseRibbonPopups() {}
    // A top-level pop-up menu started or was destroyed: every live tool bar hears of it
    // (OnMenuTrackingChanged); a call made while one runs returns at once.
    static void stat_BroadcastMenuTrackingChanged();
    virtual void OnMenuTrackingChanged() {}
    // A negative coordinate means the cursor: the cursor in client coordinates goes into the point;
    // (kNoLimit, kNoLimit) when there is no point to take.
    virtual void ResolvePoint(CPoint& point) const;
    // The next (or previous) button after the index, wrapping round, that keyboard navigation may
    // select; -1 on an empty bar, the index itself when no other button qualifies.
    int GetNextNavigableButton(int nIndex, bool bForward, bool bSkipDisabled) const;

    // ---- Keyboard navigation by position (VzToolControlBarNavigation.cpp) ----
    // Navigation flags: the mouse is over the hot button's separate drop-down arrow; Left and Right, and
    // Up and Down, move the keyboard selection by the buttons' places (plain tool and menu bars leave
    // both off).
    static constexpr BYTE kNavigateOverArrow = 0x01, kNavigateHorizontal = 0x02, kNavigateVertical = 0x04;
    // The index Tab (Shift+Tab backwards) or an arrow key moves to from nCurrent: the nearest button in
    // the key's direction, the current index when none, -1 for other keys or while navigation is off.
    virtual int HandleNavigationKey(UINT nKey, int nCurrent);
    // Confirms a step that HandleNavigationKey found in the pass; a refusal leaves the later passes to
    // find a nearer button.
    virtual bool OnNavigationAccept(UINT nKey, int nPass, CVzBarButton* pFrom, CVzBarButton* pTo)
    {
        return true;
    }
    // The buttons Tab walks through, in order; false sends Tab to the arrow-key search.
    virtual bool CollectNavigableButtons(CArray<CVzBarButton*, CVzBarButton*>& arrButtons) const;
    // Whether an arrow key prefers the button when it lies across from the current one.
    virtual bool IsArrowKeyTarget(const CVzBarButton* pButton, UINT nKey) const { return false; }
    BYTE m_nNavigationFlags = 0;
    // The button whose text carries "&" before the (upper-case) character; the content-expand button
    // when that button is hidden by the layout; -1 when none.
    int FindMnemonicButton(TCHAR chUpper) const;

    // ---- Overrides ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) override;
    void RequestFrameRecalc() override;
    int GetHelpContextId(int x, int y) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // When the tick ends the last fade on its timer, hover follows the cursor again (it may have moved
    // meanwhile); fades stopped by force leave hover alone.
    bool OnAnimationTimer(UINT nTimerId) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    ToolBarRectRecord* GetToolBarRectRecord() override { return &m_rectRecord; }
    void SetToolBarRectRecord(const ToolBarRectRecord& record) override { m_rectRecord = record; }
    bool IsToolBarRectRecordUsed() const override { return (m_nBarFlags & kBarPanelMode) == 0; }
    // A bar in full-row layout whose last size needed more than one row keeps its row to itself.
    bool IsBarOnOwnRow() const override { return (m_nLayoutFlags & kLayoutWrapped) != 0; }
    // The content-expand button and the narrowest button, beside the bar's non-client extent.
    CSize GetMinSize() const override;
    // A tool bar is dragged by the toolkit (docking live where no markers show), never takes another
    // floating bar as its drag target and never forms or joins a tab group.
    bool IsUsingDockMarkers() const override { return true; }
    bool IsDockingAllowed() const override { return false; }
    bool CanDockTo(CVzControlBar*) const override { return false; }
    // Docks a floating bar again, or floats a docked one, through its dock context; the floating frame
    // it leaves is hidden first and the dock site lays out once idle.
    void ToggleDockState() override;

    BYTE m_nBarFlags = kBarKeepContentExpand;
    BYTE m_nCustomizeFlags = kCustomizable;
    // Layout flags: the last size in full-row layout needed more than one row; the size calculation
    // is running again for the bar's own width.
    static constexpr BYTE kLayoutWrapped = 0x01, kLayoutReentered = 0x02;
    BYTE m_nLayoutFlags = 0;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnTrackButtonMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Puts a newly built button at the front (right-to-left order) or the end of the array.
    void PlaceBuiltButton(CVzBarButton* pButton);
    // Appends the bar's content-expand button, when it makes one.
    void AppendNewContentExpandButton();
    // No button is hot any more, the one under a pointer that stays where it is included.
    void ForgetHover();
    // The hot button's tip in the bar's tip window, for the client point; whether one is shown.
    virtual bool ShowHotButtonTip(CPoint point);
    // The button's own cursor at a client point (a text field's I-beam); false when it sets none.
    bool SetButtonCursor(CVzBarButton& button, CPoint point);
    // Customize mode's press on a button: select it and drag its command once the mouse moves.
    bool OnCustomizeLButtonDown(CVzBarButton* pButton, CPoint point);
    // Customize mode's right click on a button: the site's button context menu.
    bool OnCustomizeRButtonUp(CVzBarButton* pButton);
    // Customize mode's press on a field's resize edge: the site tracks the width, the bar lays out again.
    void TrackButtonFieldResize(CVzBarButton* pButton, int nSide);
    // Full-row layout of a vertical request outside panel mode: the buttons stand in columns.
    bool IsFullRowColumns(bool bVertical) const;
    // The length to wrap a full-row bar's buttons at: its client width (height) less a margin when the
    // buttons do not fit in it, else the wrap length as it is.
    int FullRowExtent(bool bHorz, CSize sizeButtons, int nWrap) const;
    // After a size change in full-row layout: the rows for the new width.
    void RewrapFullRow();
    // Whether the add-or-remove list offers the button: a command button with a node that allows it.
    bool IsInShowHideList(const CVzBarButton* pButton) const;
    // The timer's frame layout, once no menu is open and no bar is dragged.
    void OnRelayoutTimer();
    // Real buttons: all but the content-expand button and MDI document buttons at either end.
    int CountRealButtons() const;
    bool IsMdiDocButtonAt(int nIndex) const;
    // Makes the button at the index a group start (a separator in front) or not; false when nothing
    // changed.
    bool SetGroupStartAt(int nIndex, bool bStart);
    // After the button at the index went: a separator left doubled or at either end goes too.
    void RemoveStraySeparator(int nIndex);
    // After the bar's buttons changed: a docked bar re-lays out its frame.
    void AfterCustomizeChange();
    // Customize mode's marks: the drop mark, the frame of the drop highlight (else of the selected
    // button) and of the first button of the field being resized.
    void PaintCustomizeMarks(CDC& dc, CVzBarButton* pDropHighlight);
    // A separator's line; one that ends a row draws the line across the bar between the rows.
    void PaintSeparatorButton(CDC& dc, CVzPaintManager& theme, const CVzBarButton& separator);

    CVzBarContentExpandButton* m_pContentExpand = nullptr;
    CArray<CVzBarButton*, CVzBarButton*> m_arrButtons;
    CVzCustomizeCmdKeyTip m_keyTip;
    CVzCustomizeSite* m_pCustomizeSite = nullptr;
    CVzBarButton* m_pCustomizeSelected = nullptr;
    CVzBarButton* m_pDropTargetButton = nullptr;
    int m_nDropSide = kDropNone;
    CPoint m_ptLastHover = CPoint(-kNoLimit, -kNoLimit);
    int m_nPressedIndex = -1;
    int m_nHeldIndex = -1;
    int m_nHotIndex = -1;
    int m_nUpdateLock = 0;
    ToolBarRectRecord m_rectRecord;
};

// The command update of one button: enable, check and radio states become button styles.
class CVzToolControlBar::CVzToolControlBarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override {}
};
