// CVzControlBar: the toolkit's control bar, base of the tool bar and the menu bar. It extends the
// framework's CControlBar with its own size model and row layout, delayed visibility and caption
// flashing, the bars context-menu protocol, command update with status prompts, and the dock-position
// queries. Frames create bars through CreateBar and place them through WM_SIZEPARENT; every live bar is
// listed in the process-wide array of all bars. Each bar is the animation site of the items it paints
// (a tool bar's buttons): their state changes fade on the bar's timers. A bar takes the mouse through
// its capture sink, and is a customize drag's source and target (the tool bar implements both).
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/animation/VzAnimationSite.h"
#include "toolkit/core/hooks/VzMouseCaptureSink.h"
#include "toolkit/menus/site/VzCustomizeDragDrop.h"

class CVzBarNcAreaButton;
class CVzCustomizeSite;
class CVzDynControlBar;
class CVzMiniDockFrameWnd;
class CVzPopupBaseWnd;
class CVzPopupMenuTipWnd;
class CVzPopupMenuWnd;
struct VzToolBarRectRecord;

class CVzControlBar : public CControlBar,
                      public CVzMouseCaptureSink,
                      public ICustomizeDropTarget,
                      public ICustomizeDropSource,
                      public CVzAnimationSite
{
    DECLARE_DYNCREATE(CVzControlBar)
public:
    struct POPUP_MENU_EVENT_DATA;
    struct QueryRepositionCalcEffectData;
    struct CustomNcAreaQuery;
    struct InternalDraggingState_t;

    // ---- Option bits of m_nBarOptions ----
    static constexpr BYTE kOptCaptionAtTop = 0x01, kOptEraseThroughTheme = 0x02, kOptFixedMode = 0x04,
                          kOptInFrameLayout = 0x08, kOptClosing = 0x10, kOptInBarsMenu = 0x40,
                          kOptNcRecalcPending = 0x80;
    static constexpr BYTE kDefaultBarOptions = kOptCaptionAtTop | kOptInFrameLayout | kOptInBarsMenu;
    // ---- Gradient options of m_nGradientOptions: the bar shows the theme's tool-bar gradient itself when
    // it does not lie in a dock bar (kGradientFloating) or while it does (kGradientDocked); themes then
    // leave its frame and grip background to it. Both clear unless the application sets them.
    static constexpr BYTE kGradientFloating = 0x04, kGradientDocked = 0x08;
    // ---- Tracking modes of m_nTrackingModes ----
    static constexpr BYTE kTrackRowResize = 0x01, kTrackInRowResize = 0x02, kTrackDragging = 0x04,
                          kTrackDragPending = 0x08, kTrackFitChild = 0x10, kTrackInternalSizing = 0x20;
    static constexpr BYTE kTrackAnyResizeOrDrag = kTrackRowResize | kTrackInRowResize | kTrackDragging;
    // ---- m_nNcButtonStates ----
    static constexpr BYTE kNcActive = 0x01, kNcRecalcSide = 0x02, kNcOverButton = 0x04, kNcAutoHidden = 0x10;
    // ---- m_nFlashAndUpdateFlags ----
    static constexpr BYTE kFlashHighlighted = 0x01, kInCustomization = 0x02, kUpdateWhileHidden = 0x04;
    // ---- m_nDelayedShowFlags ----
    static constexpr BYTE kDelayPending = 0x01, kDelayShow = 0x02;

    // Framework dock-bar ids and the floating dock bar's.
    static constexpr UINT kDockBarTop = 0xE81B, kDockBarLeft = 0xE81C, kDockBarRight = 0xE81D,
                          kDockBarBottom = 0xE81E, kDockBarFloat = 0xE81F;
    // Timers: caption flashing (default id) and the posted full redraw.
    static constexpr UINT kDefaultFlashTimerId = 99, kRedrawTimerId = 4101;
    // A length that means "the whole row".
    static constexpr int kWholeRowLength = 0x7FFF;
    // The idle prompt of the status bar.
    static constexpr UINT kIdlePromptId = 0xE001;
    static constexpr UINT kStatusBarId = 0xE801;

    static LPCTSTR const kWindowClassName;

    // ---- Registered messages ----
    static const UINT g_nMsgConstructPopupMenu, g_nMsgCreateTabbedBar, g_nMsgCustomNcAreaQuery,
        g_nMsgDrawTrackedArea, g_nMsgPutToPopupMenu, g_nMsgQueryFocusChangingEnabled, g_nMsgQueryIcon,
        g_nMsgQueryRepositionCalcEffect;

    CVzControlBar();
    ~CVzControlBar() override;

    // ---- The array of all bars ----
    static INT_PTR stat_GetBarCount();
    static CVzControlBar* stat_GetBarAt(INT_PTR nIndex);
    static bool stat_IsValidCmdId(int nCmdId) { return nCmdId > 0; }
    static bool RegisterControlBarWindowClass();

    // ---- New virtual operations (in slot order) ----
    virtual bool AppendToBarsMenu(CVzPopupMenuWnd* pPopup);
    virtual int GetGripperWidthAtLeft() const { return m_nGripperWidthAtLeft; }
    virtual void SetGripperWidthAtLeft(int n) { m_nGripperWidthAtLeft = n; }
    virtual int GetGripperHeightAtTop() const { return m_nGripperHeightAtTop; }
    virtual void SetGripperHeightAtTop(int n) { m_nGripperHeightAtTop = n; }
    virtual int GetSeparatorWidth() const { return m_nSeparatorWidth; }
    virtual void SetSeparatorWidth(int n) { m_nSeparatorWidth = n; }
    virtual int GetSeparatorHeight() const { return m_nSeparatorHeight; }
    virtual void SetSeparatorHeight(int n) { m_nSeparatorHeight = n; }
    virtual CRect GetGripRect() const { return m_rcGrip; }
    virtual void SetGripRect(const CRect& rc) { m_rcGrip = rc; }
    virtual CRect GetRowResizeRect() const { return m_rcRowResize; }
    virtual void SetRowResizeRect(const CRect& rc) { m_rcRowResize = rc; }
    virtual CRect GetRowSideRect() const { return m_rcRowSide; }
    virtual void SetRowSideRect(const CRect& rc) { m_rcRowSide = rc; }
    virtual CRect GetRowRecalcRect() const { return m_rcRowRecalc; }
    virtual void SetRowRecalcRect(const CRect& rc) { m_rcRowRecalc = rc; }
    virtual bool IsBarActive() const { return (m_nNcButtonStates & kNcActive) != 0; }
    // A change of the bar's state; nothing here (a dynamic bar takes its document place back).
    virtual void OnStateNotify(bool) {}
    virtual BOOL CreateBar(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID,
                           DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                           CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_HIDE_INPLACE);
    // Without a dock site or in fixed mode false, else whether the docking frame shows print preview.
    virtual bool IsInPrintPreview() const;
    virtual bool MakeVisible();
    virtual void RedrawFlashingCaption();
    // After the bar's text changed: its strip tab, its tab group's strip and caption, or its own caption
    // show the new text.
    void ShowNewText(LPCTSTR lpszText);
    virtual void OnFlashCaptionTimer();
    virtual bool IsCaptionFlashing(bool* pbHighlighted = nullptr) const;
    virtual bool FlashCaption(int nCount, int nPeriodMs, COLORREF clrText = COLORREF(-1),
                              COLORREF clrBack = COLORREF(-1));
    // Disable and enable the window the bar shows (GetContentWindow).
    virtual void DisableChildWindow();
    virtual void EnableChildWindow();
    // The bar's first child, or the slider's while an auto-hidden bar is slid out; none for a nested
    // container.
    CWnd* GetContentWindow() const;
    // A customize site offers itself: a bar that takes part in customization lets the site register it.
    virtual bool OnCustomizeSiteNotify(CVzCustomizeSite* pSite);
    virtual bool IsFixedMode() const { return m_bFixedSizeBar; }
    virtual bool IsFixedDockStyle() const { return IsFixedMode(); }
    // Shows or hides the bar through its docking frame; bOnlySelected asks a tab group to hide only its
    // selected bar (a single bar has nothing else).
    virtual void ShowBarByFrame(bool bShow, bool bDelay, bool bOnlySelected = false);
    // Whether the caption buttons act for a tab group rather than for the bar (process-wide switch, off).
    virtual bool IsTabbedNcButtonsMode() const { return g_bTabbedNcButtonsMode; }
    virtual int GetDelayTime() const { return kDelayTimeMs; }
    virtual void PaintNonClientArea(CDC& dc);
    virtual void PaintBarBackground(CDC& dc);
    // The menu site's shared tip window while the bar shows toolkit tips (CBRS_TOOLTIPS, not
    // suppressed), else null; the framework's tool tips stay quiet while there is one.
    virtual CVzPopupMenuTipWnd* GetBarTipWindow() const;
    // Shows the text in the tip window for a screen rectangle, above it for a bar at the bottom.
    virtual void ShowTipAtRect(CVzPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText);
    virtual bool IsBarOnOwnRow() const { return false; }
    virtual int GetMinExtentHorz() const;
    virtual int GetMinExtentVert() const;
    virtual CSize GetDefaultFloatingSize() const { return CSize(80, 60); }
    virtual CSize GetMinSize() const { return CSize(GetMinExtentHorz(), GetMinExtentVert()); }
    // ---- The tool-bar rectangle record: a tool bar's place in its outer dock-bar row (none here) ----
    virtual VzToolBarRectRecord* GetToolBarRectRecord() { return nullptr; }
    virtual void SetToolBarRectRecord(const VzToolBarRectRecord&) {}
    // With a record, in a toolkit dock bar: the bar goes to the front of its row's order and the frame
    // lays the rows out again.
    virtual void ApplyToolBarRectRecord();
    virtual void ResetToolBarRectRecord();
    // Whether the bar takes the common thickness of its outer row.
    virtual bool IsToolBarRectRecordUsed() const { return false; }
    virtual void RequestFrameRecalc();
    virtual void RefreshNcArea();
    virtual void FitChildWindow(int cx = -1, int cy = -1, bool bRepaint = true);

    // ---- Resizing in rows: the row's thickness from the outer separator, the border to the row
    // neighbour from the separators before and after the bar. Each start runs a modal loop that the
    // stop operation ends; a tracker band shows the new place until the release applies it.
    virtual bool IsRowResizingAllowed() const { return !g_bDockingLocked; }
    virtual bool IsRowResizing() const { return (m_nTrackingModes & kTrackRowResize) != 0; }
    virtual void OnRowResizingStart();
    virtual void OnRowResizingStop(bool bCancel);
    virtual void OnRowResizingUpdate();
    virtual bool IsInRowResizingAllowed() const { return !g_bDockingLocked; }
    virtual bool IsInRowResizing() const { return (m_nTrackingModes & kTrackInRowResize) != 0; }
    virtual void OnInRowResizingStart();
    virtual void OnInRowResizingStop(bool bCancel);
    virtual void OnInRowResizingUpdate();
    virtual bool CanExpandBackward();
    virtual bool CanExpandForward();
    virtual void DrawRowResizeTracker(bool bErase);
    virtual void DrawInRowResizeTracker(bool bErase);

    virtual void OnBarChangeNotify(CVzControlBar* pBar, int nCode, bool bBegin, bool bEnd);
    // Passes OnBarChangeNotify to every bar of the docking frame.
    virtual void BroadcastBarChange(CVzControlBar* pBar, int nCode, bool bBegin, bool bEnd);
    virtual void ToggleVisibility(bool bHideIfVisible);
    virtual void OnUpdateShowBarCmdUI(CCmdUI* pCmdUI, bool bCheck);
    virtual LPARAM GetCookie() const { return m_pCookie; }
    virtual void SetCookie(LPARAM lCookie) { m_pCookie = lCookie; }
    virtual bool CanBeClosedByUser() const { return !g_bDockingLocked; }
    virtual bool IsAutoHidden() const { return (m_nNcButtonStates & kNcAutoHidden) != 0; }
    virtual bool IsActiveWindowRelated() const;
    virtual int GetHelpContextId(int x, int y);
    // The customize site serving the bar's frame; none when the bar is not customizable.
    CVzCustomizeSite* GetCustomizeSite() const;
    virtual bool IsCustomizeMode() const;
    virtual bool IsLayoutResetPending() const { return m_bLayoutResetPending; }
    virtual void SetLayoutResetPending(bool bPending) { m_bLayoutResetPending = bPending; }
    // The mouse moves of the tracking modes; true when a mode took the move.
    virtual bool OnTrackingMouseMove(UINT nFlags, CPoint point);

    // ---- Row share-out when a bar is shown or hidden, and its return from auto-hide ----
    virtual void RedistributeRowOnShowHide();
    virtual void UpdateRowLengthRecord();
    // Takes the bar's length back from the visible resizable bars of its row, one pixel per turn.
    void ReserveRowExtent();
    // Every other resizable bar of the row drops to its least length and this bar takes the room freed;
    // the dock site lays out again.
    void MaximizeOnRow();
    // Visible, resizable and the only such bar in its mini frame.
    bool IsSingleInFloatingFrame() const;

    // ---- Dragging: a modal loop follows the cursor, computes the drop place of every position into
    // the current drag state and shows it as an outline or through the dock markers; the release
    // performs the place, Escape and the other cancelling input leave everything where it was.
    static constexpr UINT kDragTimerId = 0x1004, kDragTimerPeriodMs = 50;
    // "Press the Ctrl key to prevent docking" while a drag runs.
    static constexpr UINT kDragPromptId = 30057;
    virtual bool IsUsingDockMarkers() const { return stat_GetDockMarkerType() > 0; }
    // Live row and in-row resizing (no tracker): never while dock markers are in use.
    // The live drag style: the bar reports dock markers while the theme has none (only a derived class
    // arranges it); the bar is placed as the cursor moves rather than on the drop.
    bool IsLiveDragStyle() const { return IsUsingDockMarkers() && stat_GetDockMarkerType() < 1; }
    virtual bool IsClassicDockingA() const { return stat_GetDockMarkerType() < 1 && IsUsingDockMarkers(); }
    virtual bool IsClassicDockingB() const { return stat_GetDockMarkerType() < 1 && IsUsingDockMarkers(); }
    virtual bool PerformDrop(InternalDraggingState_t& state, bool bFinal);
    virtual bool IsDragAllowed() const { return !g_bDockingLocked; }
    // The code of the frame-wide change running (0: none).
    virtual int GetPendingChangeCode() const { return m_nPendingChangeCode; }
    virtual void RunDragLoop(CPoint ptStart, CPoint ptGrabOffset, int cxThreshold, int cyThreshold);
    virtual void EndDrag(bool bCancel);
    virtual void TrackDragPosition(CPoint ptScreen, bool bCtrl);
    virtual void OnDragStart();
    virtual void OnDragEnd(InternalDraggingState_t& previous, InternalDraggingState_t& current, bool bCancel);
    virtual void SetTrackingCursor(CPoint ptClient);
    // The cursor with no mode running: a caption button's, the move or the arrow cursor over a docked
    // bar's caption, else the window class's.
    HCURSOR IdleCursorAt(CPoint ptClient);
    virtual bool IsDockingAllowed() const { return true; }
    virtual bool CanDockTo(CVzControlBar* pOther) const;
    virtual bool CanDockBesideBar(CVzControlBar*) const { return true; }
    virtual bool CanBeMovedByUser() const { return !g_bDockingLocked; }
    virtual void ActivateOwnerFrame();
    virtual void OnFrameBarCheckUpdate(bool) {}
    // The bar being dragged, or null when no docking drag runs.
    static CVzControlBar* stat_GetDraggingBar();
    // The dock-marker type of the current theme (0: outline feedback).
    static int stat_GetDockMarkerType();
    // Whether the cursor leaves the drag rectangle around the point before the stop message comes.
    static bool stat_WaitMouseMoveFromPoint(CWnd* pWnd, CPoint ptClient, UINT nStopMessage);
    static bool stat_DragDetectLoop(CWnd* pWnd, int xScreen, int yScreen, UINT nStopMessage);
    // The frame's toolkit bars passing the query mask's filters (see the frame bar query).
    static void stat_CollectFrameBars(CVzControlBar* pExclude, CFrameWnd* pFrame,
                                      CArray<CVzControlBar*, CVzControlBar*>& arrBars, DWORD dwMask,
                                      CPoint ptScreen);
    void CollectFrameBars(bool bOnlyThisFrame, CArray<CVzControlBar*, CVzControlBar*>& arrBars, DWORD dwMask,
                          CPoint ptScreen);
    // Appends the outermost nested container that holds the bar (the bar itself outside containers),
    // unless the array holds a bar of that chain already.
    static void stat_AddOutermostContainer(CArray<CVzControlBar*, CVzControlBar*>& arrBars, CVzControlBar* pBar);
    // The window of the first shown resizable bar of the nested container's inner dock bar under the
    // screen point: its tab group's, its own, or inside a nested container the one found there; null
    // for none.
    static HWND stat_FindBarWindowAtPoint(CVzDynControlBar* pContainer, CPoint ptScreen);

    // ---- Programmatic docking ----
    // Docking on the frame with the toolkit's outer dock bars in place of the framework's; with
    // bToolkitFloatingFrames bars float in CVzMiniDockFrameWnd. False when a dock bar cannot be made.
    static bool stat_FrameEnableDocking(CFrameWnd* pFrame, DWORD dwDockStyle, bool bToolkitFloatingFrames);
    virtual CVzMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    // The double-click action: a bar with a fixed dock style toggles docked and floating; any other
    // docked bar floats at its last floating position, a floating one stays.
    virtual void ToggleDockState();
    // Floats the bar with its floating frame's top-left corner at the screen point (x, y).
    virtual void FloatControlBar(int x, int y, DWORD dwStyle);
    // The bar FloatControlBar is floating now, null outside it.
    static CVzControlBar* stat_GetBarBeingFloated();
    void FloatAtLastPosition(DWORD dwStyle) { FloatControlBar(m_ptFloatPos.x, m_ptFloatPos.y, dwStyle); }
    // Docks the bar at a frame side in a new circle just inside the outer dock bars, or (bInner) in a
    // new innermost circle. pFrame null means the dock site.
    virtual bool DockControlBarInnerOuter(UINT nDockBarID, bool bInner, CFrameWnd* pFrame, bool bRecalc);
    // Docks the bar in a new last row of the side's dock bar of the given circle (made when missing).
    virtual bool DockControlBarInCircle(UINT nDockBarID, int nCircle, CFrameWnd* pFrame, bool bRecalc);
    // Gives the bar a row of its own and, when it follows another bar, the whole row's length.
    void PlaceOnOwnRow();

    // ---- Nested and tabbed containers, auto-hide ----
    // Called on a docked bar: puts pOther beside it on the side (a dock-bar id), pOther taking nPercent of
    // this bar's extent, the two in a new nested container at this bar's place. False, and nothing
    // changed, when the container cannot be made.
    virtual bool DockBesideInNewContainer(CVzControlBar* pOther, UINT nSide, int nPercent);
    // Docks this bar beside pTarget (or the tabbed container that shows it) on the side. The last
    // argument is for derived bars; this class reads none.
    virtual bool DockControlBarBeside(int nPercent, CVzControlBar* pTarget, UINT nSide, LPARAM lUnread = 0);
    // Docks pBar beside this bar (or the tabbed container that shows it): along this bar's row, before
    // it with bInwardOrBefore; across the row, toward the frame's client area with it. A floating bar's
    // row runs top to bottom. pFrame null means the dock site.
    virtual bool DockOtherBarBeside(CVzControlBar* pBar, bool bAlongRow, bool bInwardOrBefore, CFrameWnd* pFrame,
                                    bool bRecalc);
    // Joins pBar to this bar's tab group at nIndex (-1: last), making the tabbed container when this
    // bar is in none. pFrame null means the dock site.
    virtual bool DockControlBarIntoTabbedContainer(CVzControlBar* pBar, int nIndex, CFrameWnd* pFrame,
                                                   bool bRecalc);
    // Switches the bar into or out of auto-hide at its frame edge's strip. bTab is handed to the strip:
    // switching on, the bar does not slide out; switching off, it stays hidden (the strip's slider
    // closes and a tab group's bars are hidden with it). lPassedOn goes unread to a tabbed container.
    virtual bool AutoHideModeSet(bool bOn, LPARAM lPassedOn, bool bLayoutUpdate, bool bTab);
    // The tabbed container whose strip shows this bar, else null.
    virtual CVzControlBar* GetParentTabbedBar() const;
    // The nested container (tabbed or not) whose inner dock bar holds this bar, else null.
    virtual CVzControlBar* GetParentDynBar() const;
    virtual bool IsTabShownOnInsert() const { return true; }
    virtual bool IsTabShownOnUpdate() const { return true; }
    // The slider's remembered width (left and right edges) and height (top and bottom); -1 for none.
    virtual int GetAutoHideExtentHorz() const { return m_nAutoHideWidth; }
    virtual void SetAutoHideExtentHorz(int nWidth) { m_nAutoHideWidth = nWidth; }
    virtual int GetAutoHideExtentVert() const { return m_nAutoHideHeight; }
    virtual void SetAutoHideExtentVert(int nHeight) { m_nAutoHideHeight = nHeight; }

    // ---- Row queries (placeholders skipped) ----
    // The bars of this bar's row: toolkit bars (only resizable ones with bResizableOnly), or all visible
    // bars; the row's rectangle (screen), this bar's index in the collection, whether a resizable
    // toolkit bar is among them and whether the row is full.
    void CollectRowToolkitBars(CArray<CVzControlBar*, CVzControlBar*>& arrBars, bool bResizableOnly,
                               CRect* prcRow = nullptr, INT_PTR* pnIndex = nullptr,
                               bool* pbHasResizable = nullptr, bool* pbRowFull = nullptr) const;
    void CollectRowBars(CArray<CControlBar*, CControlBar*>& arrBars, CRect* prcRow = nullptr,
                        INT_PTR* pnIndex = nullptr, bool* pbHasResizable = nullptr,
                        bool* pbRowFull = nullptr) const;
    // The visible bars of the rows beyond this bar's row, up to the first row that has one.
    void CollectNeighbourRowBars(bool bForward, CArray<CControlBar*, CControlBar*>& arrBars,
                                 CRect* prcRow = nullptr, INT_PTR* pnIndex = nullptr,
                                 bool* pbHasResizable = nullptr, bool* pbRowFull = nullptr) const;
    bool IsFirstBarInRow(bool bResizableOnly) const;
    bool IsLastBarInRow(bool bResizableOnly) const;
    static CControlBar* stat_FindRowNeighbour(CControlBar* pBar, bool bForward, bool bOnlyToolkit,
                                              bool bSkipFixed);
    static CControlBar* stat_FindRowEdgeBar(CControlBar* pBar, bool bForward, bool bOnlyToolkit,
                                            bool bSkipFixed);

    // ---- Non-client area ----
    // Whether the non-client metrics query goes to the frame first (process-wide switch, off).
    virtual bool IsCustomNcAreaQueryEnabled() const { return g_bCustomNcAreaQuery; }
    // The edges that carry a resizing separator; none for a bar outside a toolkit dock bar.
    virtual void QueryResizingSeparators(bool& bLeft, bool& bTop, bool& bRight, bool& bBottom) const;
    // Whether the bar shows a caption (at the top, or a grip strip at the left) with its text.
    virtual bool IsBarWithGripper(bool* pbGripperAtTop = nullptr, bool* pbTextOnGripper = nullptr) const;
    // Shrinks the caption text's rectangle by the theme's margins and the caption buttons.
    virtual void NcButtons_CalcGripperTextLocation(CRect& rcText) const;
    virtual void NcButtons_CreateDefault();
    virtual void NcButtons_Reposition();
    // The caption text, asked with the place it shows in: the bar's caption or its floating frame's, a
    // tab group's asking for its bar (those two moved up by 2), a tab strip item, an auto-hide tab, the
    // slider's caption. The bars of this system give the same text everywhere.
    static constexpr int kCaptionModeCaption = 0, kCaptionModeFloating = 1, kCaptionModeTabStrip = 4,
                         kCaptionModeAutoHideTab = 5, kCaptionModeSlider = 6;
    virtual void GetWindowTextForCaption(int nMode, CString& strText) const;
    // Whether the bar's floating frame shortens a title that does not fit by dropping characters from
    // its end, without an ellipsis; the bars of this system keep the ellipsis.
    virtual bool QueryClippedTitle() const { return false; }
    // ---- Caption-button hooks: every operation of a caption button asks its bar first and stops when
    // the bar answers handled (its out value then stands). pBar is the bar the button acts for (a
    // tabbed container names its selected tab's bar); lParam is passed through. None handles here;
    // containers pass them on to the bars they show.
    virtual bool NcButtons_HandleClick(CVzBarNcAreaButton* pButton, CPoint point, CVzControlBar* pBar,
                                       LPARAM lParam);
    // After a button's click was handled by the button itself (or missed it).
    virtual void NcButtons_PostClick(CVzBarNcAreaButton* pButton, CPoint point, CVzControlBar* pBar, LPARAM lParam);
    virtual bool NcButtons_HandleQueryVisibility(bool& bVisible, const CVzBarNcAreaButton* pButton,
                                                 CVzControlBar* pBar, LPARAM lParam);
    virtual bool NcButtons_HandleDraw(CDC& dc, CVzBarNcAreaButton* pButton, CVzControlBar* pBar, LPARAM lParam);
    virtual bool NcButtons_HandleHitTest(int& nHitCode, CPoint point, CVzBarNcAreaButton* pButton,
                                         CVzControlBar* pBar, LPARAM lParam);
    virtual bool NcButtons_HandleQueryCursor(HCURSOR& hCursor, CPoint point, const CVzBarNcAreaButton* pButton,
                                             CVzControlBar* pBar, LPARAM lParam);
    virtual bool NcButtons_HandleReposition(const CVzBarNcAreaButton* pPrevious, CVzBarNcAreaButton* pButton,
                                            CVzControlBar* pBar, LPARAM lParam);
    virtual bool NcButtons_HandleToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                             const CVzBarNcAreaButton* pButton, CVzControlBar* pBar,
                                             LPARAM lParam);
    virtual bool CanShowOptionsMenu() const { return !g_bDockingLocked; }
    virtual bool CanBeAutoHiddenByUser() const { return !g_bDockingLocked; }
    // The hit code of the caption button under the screen point (HTCLIENT for none), and that button.
    int HitTestNcButtons(CPoint ptScreen, CVzBarNcAreaButton** ppButton = nullptr);
    static bool g_bCustomNcAreaQuery;
    static bool g_bTabbedNcButtonsMode;
    // The docking lock (off): the user can neither move, resize, close nor auto-hide a bar, nor find it
    // in the bars context menu.
    static bool g_bDockingLocked;

    // ---- Overrides ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    void DelayShow(BOOL bShow) override;
    BOOL DestroyWindow() override;
    // The bar's own tips, then its nested container, the OLE controls it hosts and the frames that own
    // it without holding it.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // The framework's tips: the caption button under the point, while the bar shows no tips of its own.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // A new theme: the non-client metrics are asked again before the fades are reset.
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    // ---- Animation site ----
    HWND GetAnimationSiteWindow() const override { return m_hWnd; }
    // Every running animation of the bar's items ends at its final look; the items stay clients.
    void StopAllAnimations();
    bool IsAnyAnimationRunning() const;

    // ---- Dock-position queries ----
    UINT GetDockBarCtrlId() const;
    bool IsDocked() const;
    bool IsDockedAtTop() const;
    bool IsDockedAtBottom() const;
    bool IsDockedAtLeft() const;
    bool IsDockedAtRight() const;
    bool IsDockedHorizontally() const;
    bool IsDockedVertically() const;
    bool IsFloating() const;
    bool IsInFixedMode() const { return (m_nBarOptions & kOptFixedMode) != 0; }
    bool HasFloatingGradient() const { return (m_nGradientOptions & kGradientFloating) != 0; }
    bool HasDockedGradient() const { return (m_nGradientOptions & kGradientDocked) != 0; }
    CFrameWnd* GetDockingFrame() const { return stat_GetDockingFrame(this); }
    static CFrameWnd* stat_GetDockingFrame(const CControlBar* pBar);

    // ---- Layout ----
    CSize CalcBarSize(bool bHorz);
    bool IsMinimizedOnRow() const;
    // Whether the bar is the only visible resizable bar of its row.
    bool IsSingleOnRow() const;
    // The toolkit's bar repositioning: WM_SIZEPARENT to the children whose ids lie in the range, each
    // first asked whether it wants to be left out of a query.
    static void stat_RepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, int nMode,
                                    RECT* pRect, const RECT* pRectClient, bool bStretch);

    // Every bar the frame lays out gets its non-client area and (tool bars) its buttons laid out again
    // and is repainted; the mini frames that float the frame's bars recalculate their layout.
    static void stat_RefreshFrameBars(CFrameWnd* pFrame);
    static void stat_RecalcFloatingFrames(CFrameWnd* pFrame);
    // The first child whose class name contains "mdiclient" (any case), null when none.
    static CWnd* stat_FindMdiClient(CWnd* pWnd);

    // ---- Command update, tips and prompts ----
    bool DoUpdateCmdUI(bool bDisableIfNoHandler);
    static void stat_UpdateChildBarsCmdUI(CWnd* pParent, bool bDisableIfNoHandler);
    static LRESULT stat_SetMessageText(CWnd* pWnd, UINT nCmdId);
    static bool stat_IsFrameInHelpMode(CWnd* pWnd);
    // The frame's active view is a print preview.
    static bool stat_IsPrintPreviewMode(CFrameWnd* pFrame);
    // An OLE item is active in place in the frame (null: the thread's main frame); for an MDI frame in
    // its active child frame.
    static bool stat_IsOleInPlaceActive(CFrameWnd* pFrame);
    bool IsOleInPlaceActive() const { return stat_IsOleInPlaceActive(GetDockingFrame()); }
    // Hides the shared tip window when this bar shows it.
    void HideBarTip();
    // The bars' switch of their toolkit tips.
    static bool g_bBarTips;
    // Whether a command's status tip goes straight into the frame's status bar (on).
    static bool g_bCommandPrompts;
    static bool QueryFocusChangingEnabled(CWnd* pBarOrWnd, CWnd* pWndToFocus);

    // ---- Keyboard pre-translation ----
    // Offers the message to each permanent toolkit bar among the parent's children; true at the first
    // that takes it (hosts of bars call it from their own pre-translation).
    static bool stat_PreTranslateChildBars(CWnd* pParent, MSG* pMsg);
    // A keyboard message for the OLE controls on the way from the focus up to the host, when the host
    // holds controls (its OLE-control-container flag) and the focus lies inside it.
    static bool stat_PreTranslateForControls(CWnd* pHost, MSG* pMsg);
    // Marks every window of the tree whose subtree holds an OLE control (WF_OLECTLCONTAINER) and clears
    // the mark elsewhere; a frame's floating frames too. True when the window's subtree holds one.
    static bool stat_UpdateOleCtlContainerFlags(CWnd* pWnd);

    // ---- Visibility ----
    static bool stat_ToggleBarByCtrlId(CFrameWnd* pFrame, UINT nID, bool bHideIfVisible);
    static CVzControlBar* stat_FindBarByCookie(CFrameWnd* pFrame, LPARAM lCookie);
    // The frame's entry in the frame option map (frames that refuse bar drags and updates) into *pnFlag;
    // false when the frame has none, as every frame of this system.
    static bool stat_LookupFrameFlag(CFrameWnd* pFrame, WORD* pnFlag = nullptr);
    static CWnd* stat_GetNonChildAncestor(CWnd* pWnd);
    // A window's placement, kept in the application profile as "%d,%d,%d,%d,%d,%d" (the normal
    // rectangle, the show command and the flags); each false for a window that is not valid.
    static bool stat_GetWindowPlacement(CWnd* pWnd, WINDOWPLACEMENT& placement);
    static bool stat_SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT& placement);
    static bool stat_LoadWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry,
                                         bool bForceHidden);
    static bool stat_SaveWindowPlacement(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry);

    // ---- Context menu ----
    // AppendToBarsMenu with the bar's command set up in the profile first, named by the bar's text.
    bool AppendToBarsMenuAsCommand(CVzPopupMenuWnd* pPopup, LPCTSTR lpszProfile);
    // A bars context menu made for the window with the command target, filled for the event: null (and
    // nothing left behind) when it cannot be made or has no items.
    static CVzPopupMenuWnd* stat_BuildBarsContextMenu(HWND hWndMenuFor, HWND hWndCmdTarget, CFrameWnd* pFrame,
                                                      int nEventType, CWnd* pSource, UINT nMessage);
    // Tracks a built bars context menu at the screen point with the track flags of every bars menu.
    static bool stat_TrackBarsContextMenu(CVzPopupMenuWnd* pPopup, CPoint ptScreen);
    // Tracks a filled bar menu at the screen point for its command target; the menu site owns it from
    // then on. On failure the menu is gone and the answer is false.
    // A menu combined with the button that opens it has the callback paint that button into it.
    static bool stat_ShowBarMenu(CVzPopupMenuWnd* pPopup, DWORD dwTrackFlags, CPoint ptScreen,
                                 const RECT* prcExclude = nullptr,
                                 void (*pfnDrawExcludeArea)(LPARAM, CDC&, CVzPopupBaseWnd*, const RECT&,
                                                            int) = nullptr,
                                 LPARAM lDrawCookie = 0);
    // The bar menu tracked last while it is still open (else null), and closing it.
    static CVzPopupMenuWnd* stat_GetShownBarMenu();
    static void stat_CloseBarMenu();

    // ---- Members, in declaration order ----
    BYTE m_nBarOptions = kDefaultBarOptions;
    BYTE m_nGradientOptions = 0;
    bool m_bFixedSizeBar = false;
    int m_nGripperHeightAtTop;
    int m_nGripperWidthAtLeft;
    int m_nSeparatorHeight;
    int m_nSeparatorWidth;
    int m_nMinHorzNcExtent;
    int m_nMinVertNcExtent;
    int m_nResizeAnchor = 0;
    int m_nResizeOffset = 0;
    CSize m_sizeDockedH = CSize(200, 150);
    CSize m_sizeDockedV = CSize(150, 200);
    CSize m_sizeFloated = CSize(200, 200);
    CRect m_rcGrip = CRect(0, 0, 0, 0);
    CRect m_rcRowResize = CRect(0, 0, 0, 0);
    CRect m_rcRowSide = CRect(0, 0, 0, 0);
    CRect m_rcRowRecalc = CRect(0, 0, 0, 0);
    BYTE m_nTrackingModes = kTrackFitChild;
    bool m_bSuppressTips = false;
    int m_nSavedRowLength = 0;
    CPoint m_ptFloatPos = CPoint(0, 0);
    // The drag geometry: the cursor's offset from the bar's top-left corner while floating, docked
    // horizontally and docked vertically.
    CPoint m_ptGrabFloating = CPoint(0, 0);
    CPoint m_ptGrabHorz = CPoint(0, 0);
    CPoint m_ptGrabVert = CPoint(0, 0);
    // The last tracked screen point of a drag (x, y); -1, -1 when no drag runs.
    int m_nDragRowIndex = -1;
    int m_nDragColumnIndex = -1;
    BYTE m_nNcButtonStates = 0;
    bool m_bKeepObjectOnDestroy = false;
    int m_nFlashCount = 0;
    int m_nFlashPeriod = 0;
    UINT m_nFlashTimerId = kDefaultFlashTimerId;
    COLORREF m_clrFlashText = COLORREF(-1);
    COLORREF m_clrFlashBack = COLORREF(-1);
    BYTE m_nFlashAndUpdateFlags = 0;
    int m_nPendingChangeCode = 0;
    BYTE m_nDelayedShowFlags = 0;
    LPARAM m_pCookie = 0;
    CArray<CVzBarNcAreaButton*, CVzBarNcAreaButton*> m_arrNcButtons;
    bool m_bLayoutResetPending = false;
    int m_nAutoHideWidth = -1;
    int m_nAutoHideHeight = -1;

protected:
    static constexpr int kDelayTimeMs = 500;

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The bars context menu of the right-button-up paths (event 1 client, 2 non-client).
    void ShowBarsContextMenu(int nEventType, bool bClientArea);
    // Paints the client area and the non-client area into a printing DC.
    void PrintBar(CDC& dc, UINT nMessage, DWORD dwFlags);
    // Shows the tip of the caption button under the cursor in the bar's tip window.
    void ShowNcButtonTip();
    void NotifyCustomizeSite();
    // WM_SETCURSOR over a caption button: the button's cursor; false when it gives none.
    bool SetNcButtonCursor();
    // The modal loop of a resizing mode: runs until the mode bit is clear.
    void RunResizingLoop(BYTE nModeBit);
    // The part of both resizing starts that closes menus, tips and pressed buttons.
    void PrepareResizing();
    // The threshold phase of a drag: true once the cursor moved far enough, false for a click or a
    // cancelling message (the click focuses the bar's child).
    bool WaitDragThreshold(int cxThreshold, int cyThreshold);
    // The drag's modal loop, until the drag mode ends or the window goes.
    void RunDragTrackingLoop();
    // The modal loops' common dispatch of one message through the thread's pump.
    static void PumpOneMessage();
    // WM_DESTROY: the bar's tab leaves its tabbed container's strip and its auto-hide strip, and a slider
    // that shows the bar closes, so that no strip keeps the bar after it.
    void LeaveStripsOnDestroy();
};

// Where a drag would drop the bar: the kind, the would-be window rectangle (screen) and the target.
struct CVzControlBar::InternalDraggingState_t : public CObject
{
    // Drop kinds.
    enum Kind
    {
        kFloat = 0,
        kBesideTop = 1, kBesideBottom = 2, kBesideLeft = 3, kBesideRight = 4,
        kNewRowTop = 5, kNewRowBottom = 6, kNewRowLeft = 7, kNewRowRight = 8,
        kOutermostTop = 9, kOutermostBottom = 10, kOutermostLeft = 11, kOutermostRight = 12,
        kOwnPlace = 13,
        kOuterMarkerTop = 14, kOuterMarkerBottom = 15, kOuterMarkerLeft = 16, kOuterMarkerRight = 17,
        kInnerMarkerTop = 18, kInnerMarkerBottom = 19, kInnerMarkerLeft = 20, kInnerMarkerRight = 21,
        kBarMarkerTop = 22, kBarMarkerBottom = 23, kBarMarkerLeft = 24, kBarMarkerRight = 25,
        kBarMarkerCentre = 26, kTabCaption = 27, kTabContainerCaption = 28, kTabStrip = 29, kTabMarker = 30
    };
    static constexpr BYTE kFlagEmpty = 0x01, kFlagOuterHint = 0x02;

    InternalDraggingState_t() = default;
    ~InternalDraggingState_t() override = default;

    bool IsEmpty() const { return (m_nFlags & kFlagEmpty) != 0; }
    void SetEmpty(bool bEmpty = true);
    void SetTargetBar(CControlBar* pTarget, bool bKeepPreview = false);
    int GetTabIndex() const { return (m_nKind == kTabStrip || m_nKind == kTabMarker) ? m_nTabIndex : -1; }
    void Assign(const InternalDraggingState_t& other);
    bool IsEqual(const InternalDraggingState_t& other) const;
    // Shows (or with bErase removes) the state's feedback: the inverted outline.
    void DrawFeedback(bool bErase) const;
    // The drop place of a resizable bar at the screen point; Ctrl keeps it floating.
    void ComputeForPoint(CPoint ptScreen, bool bCtrl);
    // The live docking of a fixed-size bar: it re-docks into the frame's outer dock bar near the point
    // at once, or floats under the cursor (always with bForceFloat).
    void ComputeFixedForPoint(CPoint ptScreen, bool bForceFloat);
    void ComputeFixedFloat(CPoint ptScreen);
    bool ComputeFixedInDockBar(CDockBar* pDockBar, CPoint ptScreen);

    BYTE m_nFlags = kFlagEmpty;
    int m_nKind = kFloat;
    UINT m_nAuxiliary = 0;
    UINT m_nRowLevel = 0;
    CRect m_rcTrack = CRect(0, 0, 0, 0);
    CVzControlBar* m_pDraggedBar = nullptr;
    CControlBar* m_pTargetBar = nullptr;
    int m_nTabIndex = -1;
};

// The payload of every bar-related context menu: announced to the bar's frame before the toolkit fills
// the menu and again after it.
struct CVzControlBar::POPUP_MENU_EVENT_DATA
{
    // Event types (part of the protocol).
    static constexpr int kDockBarMenu = 0, kBarMenu = 1, kBarNcMenu = 2, kStatusBarMenu = 3,
                         kAutoHideSliderMenu = 4, kFloatingFrameNcMenu = 5, kMenuBarFrameMenu = 6,
                         kMdiTabsMenu = 7, kAutoHideAreaMenu = 8, kTabbedStripMenu = 9, kNcOptionsMenu = 10,
                         kNcOptionsBarsMenu = 11, kContentExpandMenu = 12, kContentExpandSubMenu = 13,
                         kContentExpandBarsMenu = 14, kDynamicBarMenu = 15, kPageContainerMenu = 16;

    POPUP_MENU_EVENT_DATA(int nEventType, CVzPopupMenuWnd* pPopup, CWnd* pSource, CPoint ptScreen,
                          UINT nMessage, CObject* pExtra = nullptr);
    virtual ~POPUP_MENU_EVENT_DATA() = default;
    virtual bool IsBarsListEvent() const;
    // Sends the announcement of the stage to the target frame; true when it answered non-zero.
    virtual bool NotifyTarget(bool bAfterFilling);

    int m_nEventType;
    CVzPopupMenuWnd* m_pPopup;
    CWnd* m_pSource;
    UINT m_nMessage;
    CObject* m_pExtra;
    CFrameWnd* m_pTarget = nullptr;
    bool m_bAfterFilling = false;
    CPoint m_ptScreen;
};

// The payload of the non-client metrics query: a receiver that sets the handled bit has set the bar's
// metrics itself (and, when a DC is given, painted its non-client area).
struct CVzControlBar::CustomNcAreaQuery
{
    static constexpr DWORD kHandled = 0x01;

    CustomNcAreaQuery(CVzControlBar* pBar, HDC hDC) : m_hDC(hDC), m_pBar(pBar) {}
    // Asks the bar's frame (or owner, or parent) when the bar allows it, else the theme; answers the
    // handled bit.
    bool QueryMetrics();

    DWORD m_dwFlags = 0;
    HDC m_hDC;
    CVzControlBar* m_pBar;
};

// The payload with which stat_RepositionBars asks a child whether it is laid out like a bar.
struct CVzControlBar::QueryRepositionCalcEffectData
{
    static constexpr DWORD kModeMask = 0x0F, kExcludeFromQuery = 0x10;
    static constexpr int kModeMove = 0, kModeQuery = 1, kModeMoveInset = 2;

    int GetMode() const { return int(m_dwFlags & kModeMask); }
    bool IsQueryOnly() const { return GetMode() == kModeQuery; }
    void SetExcludeFromQuery(bool bExclude)
    {
        m_dwFlags = bExclude ? (m_dwFlags | kExcludeFromQuery) : (m_dwFlags & ~kExcludeFromQuery);
    }
    bool IsExcludedFromQuery() const { return (m_dwFlags & kExcludeFromQuery) != 0; }

    DWORD m_dwFlags = 0;
    CWnd* m_pParent = nullptr;
    UINT m_nIDFirst = 0;
    UINT m_nIDLast = 0;
    UINT m_nIDLeftOver = 0;
    RECT* m_pRect = nullptr;
    const RECT* m_pRectClient = nullptr;
    bool m_bStretch = false;
};
