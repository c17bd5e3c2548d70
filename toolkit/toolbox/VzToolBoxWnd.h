// CVzToolBoxWnd: a themed scrolling window showing a two-level tree of groups with captions and their
// items. In accordion mode every caption stays visible and the one active group's items fill the
// space between the captions, scrolled with arrow buttons on the captions; in tree mode each expanded
// group is followed by its items and the whole content scrolls. Items are shown as rows (icon and
// text) or as wrapped tiles (icons only). Nodes fade between their looks when they are hovered,
// selected or pressed.
#pragma once

#include "framework/include/afxcmn.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/core/animation/VzAnimationClient.h"
#include "toolkit/core/animation/VzAnimationSite.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/grid/scroll/VzScrollWnd.h"

class CVzToolBoxWnd : public CVzScrollWnd
{
    DECLARE_DYNCREATE(CVzToolBoxWnd)
public:
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-ToolBoxWnd");
    // Toolbox style bits.
    static constexpr DWORD kStyleTipCaption = 0x1, kStyleTipTile = 0x2, kStyleTipListItem = 0x4,
                           kStyleExpandListItem = 0x8, kStyleExpandCaption = 0x10, kStyleDragCaptions = 0x20,
                           kStyleDragItems = 0x40, kStyleTreeMode = 0x80, kStyleExpandGlyphs = 0x100,
                           kStyleTreeScrollBar = 0x200, kStyleBoldCaptions = 0x400, kStyleBoldItems = 0x800,
                           kStyleFlatCaptions = 0x1000, kStyleGlyphIcons = 0x2000, kStylePushButtonItems = 0x4000,
                           kStyleOneSelection = 0x8000, kStyleHiddenCaptions = 0x10000,
                           kStyleTilesCrossGroups = 0x80000000;
    static constexpr DWORD kDefaultStyle = 31;
    // Tile margins, horizontal and vertical.
    static constexpr int kTileMarginX = 6, kTileMarginY = 5;

    // The nodes' state fades: five steps of 40 ms unless the theme says otherwise.
    static constexpr int kNodeAnimationSteps = 5, kNodeAnimationStepMs = 40;
    // Animation types of a node's fade: into a lit look (hovered, selected or active), and out of it.
    static constexpr int kNodeAnimLit = 0, kNodeAnimUnlit = 1;

    // The animation site of the nodes: it runs their timers on the toolbox's window.
    class CNodeAnimationSite : public CVzAnimationSite
    {
    public:
        explicit CNodeAnimationSite(CVzToolBoxWnd& box) : m_box(box) {}
        HWND GetAnimationSiteWindow() const override { return m_box.GetSafeHwnd(); }

    private:
        CVzToolBoxWnd& m_box;
    };

    // One node: the invisible root, a group (a child of the root) or an item (a child of a group).
    class TOOLBOX_ITEM_DATA : public CVzAnimationClient
    {
    public:
        static constexpr DWORD kVisible = 0x1, kEnabled = 0x2, kHovered = 0x4, kSelected = 0x8, kActive = 0x10,
                               kCollapsing = 0x20, kPressed = 0x40, kLayoutActiveOrCollapsing = 0x80,
                               kLayoutAfterActive = 0x100, kList = 0x200, kRowEnd = 0x400, kDark = 0x800,
                               kShaded = 0x1000, kEditable = 0x2000, kExpanded = 0x4000;
        static constexpr DWORD kInitialFlags = kVisible | kEnabled | kList;
        // Navigation codes of GetRelative.
        enum Relative
        {
            kSibling = 1,
            kChildThenSibling = 2,
            kParent = 3,
            kFirstSibling = 4,
            kLastSibling = 5,
            kFirstChild = 6,
            kLastChild = 7,
            kTileVertical = 8,
            kFirstInRow = 9,
            kLastInRow = 10,
            kPageUp = 11,
            kPageDown = 12
        };

        explicit TOOLBOX_ITEM_DATA(CVzToolBoxWnd* pOwner);
        ~TOOLBOX_ITEM_DATA();
        TOOLBOX_ITEM_DATA(const TOOLBOX_ITEM_DATA&) = delete;
        TOOLBOX_ITEM_DATA& operator=(const TOOLBOX_ITEM_DATA&) = delete;

        const CVzCmdIcon& GetIcon() const { return m_icon; }
        void SetIcon(const CVzCmdIcon& icon) { m_icon.AssignFromOther(icon); }
        const CString& GetText() const { return m_strText; }
        void SetText(LPCTSTR pszText) { m_strText = pszText ? pszText : _T(""); }
        DWORD_PTR GetData() const { return m_dwData; }
        void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
        DWORD GetFlags() const { return m_dwFlags; }
        // new = add | (old & ~remove), keeping selection, activation and hover unique; the old flags.
        DWORD ModifyFlags(DWORD dwAdd, DWORD dwRemove);
        // The node the navigation code leads to, or null.
        TOOLBOX_ITEM_DATA* GetRelative(int nCode, int nCount, bool bVisibleOnly);
        // The (visible) siblings before this node back to the previous row end.
        int GetColumnInRow(bool bVisibleOnly) const;
        int GetSiblingIndex(bool bVisibleOnly) const;
        int GetChildCount(bool bVisibleOnly) const;
        int GetSiblingCount(bool bVisibleOnly) const;
        TOOLBOX_ITEM_DATA* GetParent() const { return m_pParent; }
        TOOLBOX_ITEM_DATA* GetFirstChild() const { return m_pFirstChild; }
        TOOLBOX_ITEM_DATA* GetNextSibling() const { return m_pNext; }
        TOOLBOX_ITEM_DATA* GetPrevSibling() const { return m_pPrev; }
        TOOLBOX_ITEM_DATA* GetSelectedChild() const;
        CVzToolBoxWnd* GetToolBox() const { return m_pOwner; }
        CSize GetSize() const { return m_size; }
        CSize Measure(CDC& dc);
        // The owning toolbox paints the node into the rectangle; nothing without an owner.
        void Paint(CDC& dc, const CRect& rect);
        // The owning toolbox's font for the node; null without an owner.
        HFONT GetFont() const;
        int GetTop() const { return m_nTop; }
        void SetTop(int nTop) { m_nTop = nTop; }
        int GetLeft() const { return m_nLeft; }
        void SetLeft(int nLeft) { m_nLeft = nLeft; }
        // 0 for the active group, -1 when a previous sibling is active, else 1.
        int GetPlaceVsActiveGroup() const;
        // Visible, with a parent that is the root or visible.
        bool IsShown() const;
        // The window shows less of the text than it needs.
        bool IsTextClipped() const;
        // Whether hovering shows the full text in the content-expand pop-up, or in a tool tip.
        bool WantsContentExpand() const;
        bool WantsToolTip() const;
        // The icon images generated from this node's icon and its visible children's, recursively.
        void DropGeneratedIconImages();

        // ---- Animation ----
        // The toolbox's whole content painted into the capture, this node's present look included.
        void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType) override;
        CVzAnimationParameters* GetAnimationParameters(int nType) const override;
        bool IsGroup() const { return m_pParent && !m_pParent->m_pParent; }
        bool IsItem() const { return m_pParent && m_pParent->m_pParent; }

    private:
        friend class CVzToolBoxWnd;
        // Deletes the children without relinking them.
        void DeleteChildren();
        // Deletes this node and its subtree; relinks its neighbours when asked.
        void DeleteItem(bool bRelink);
        // The sibling carrying the flag among the previous siblings, then the following ones.
        TOOLBOX_ITEM_DATA* FindSiblingWith(DWORD dwFlag) const;
        // Captures the node's look where the toolbox shows it, before (bStart false) or after a change.
        void CaptureLook(bool bStart, int nType);

        CVzToolBoxWnd* m_pOwner;
        TOOLBOX_ITEM_DATA* m_pParent = nullptr;
        TOOLBOX_ITEM_DATA* m_pFirstChild = nullptr;
        TOOLBOX_ITEM_DATA* m_pNext = nullptr;
        TOOLBOX_ITEM_DATA* m_pPrev = nullptr;
        CVzCmdIcon m_icon;
        CString m_strText;
        DWORD_PTR m_dwData = 0;
        DWORD m_dwFlags = kInitialFlags;
        CSize m_size{0, 0};
        int m_nLeft = 0;
        int m_nTop = 0;
    };

    CVzToolBoxWnd();
    ~CVzToolBoxWnd() override;

    // Moves that start a drag: more than this many pixels from the press along one axis.
    static constexpr int kDragStartDistance = 9;
    // The tool the hovered node's tip is registered as.
    static constexpr UINT_PTR kToolTipToolId = 1;
    static constexpr DWORD kStyleTips = kStyleTipCaption | kStyleTipTile | kStyleTipListItem;
    // Flags of the content-expand pop-up over a hovered node.
    static constexpr DWORD kContentExpandFlags = 0x84F;
    // The one-shot timer that redraws the window with its frame after the tracking ended.
    static constexpr UINT_PTR kTimerFrameRedraw = 103;

    // The clock of the group switch animation: milliseconds, and a wait that lets them pass.
    class IAnimationClock
    {
    public:
        virtual ~IAnimationClock() = default;
        virtual DWORD NowMs() = 0;
        virtual void WaitMs(DWORD nMs) = 0;
    };
    // A frame of the group switch lasts at least this long; the percentage steps by 4 below 32, then 8.
    static constexpr DWORD kAnimationFrameMs = 10;
    static constexpr int kAnimationSlowStep = 4, kAnimationFastStep = 8, kAnimationSlowBelow = 32;
    // Null restores the system clock; the clock stays the caller's.
    void SetAnimationClock(IAnimationClock* pClock) { m_pClock = pClock; }
    // The group switch's percentage, -1 when none runs.
    int GetAnimationPercent() const { return m_nAnimationPercent; }
    TOOLBOX_ITEM_DATA* GetCollapsingGroup() const { return m_pCollapsing; }
    CRect GetCollapsingAreaRect() const { return m_rcCollapsingArea; }

    // ---- background ----
    // A gradient background from colour A to colour B (top to bottom; with bSwap from B to A, left to
    // right), one colour when they are equal; kThemeBackground for either leaves the background to the
    // theme.
    static constexpr COLORREF kThemeBackground = COLORREF(-1);
    void SetBackgroundColors(COLORREF clrA, COLORREF clrB, bool bSwap);

    // ---- window ----
    // After creation or subclassing: the tool tips and the scroll bar; false when one cannot be made.
    virtual bool OnToolBoxCreated();
    // The vertical scroll bar of tree mode; false when it cannot be made.
    virtual bool CreateScrollBarCtrl();
    // A press gives the toolbox the focus.
    virtual void FocusToolBox()
    {
        if (m_hWnd)
            SetFocus();
    }
    virtual CToolTipCtrl* GetToolTipCtrl() { return m_wndToolTip.GetSafeHwnd() ? &m_wndToolTip : nullptr; }
    virtual CVzContentExpandWnd& GetContentExpandWnd() { return m_wndContentExpand; }
    // Whether a move from the press point to (x, y) drags the node; and the drag's start, which the
    // toolbox itself leaves to derived windows.
    virtual bool IsItemDragStart(TOOLBOX_ITEM_DATA* pItem, int xPress, int yPress, int x, int y, UINT nKeyFlags);
    virtual void OnItemDragStart(TOOLBOX_ITEM_DATA* pItem, int xPress, int yPress, int x, int y, UINT nKeyFlags) {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual bool Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwWindowStyle, DWORD dwToolBoxStyle);
    virtual DWORD GetToolBoxStyle() const { return m_dwToolBoxStyle; }
    virtual DWORD ModifyToolBoxStyle(DWORD dwAdd, DWORD dwRemove, bool bUpdateNow);
    virtual void InvalidateLayout(bool bUpdateNow, bool bEnsureVisible);

    // ---- nodes ----
    // A null parent means the root; a negative position or one past the end appends.
    virtual TOOLBOX_ITEM_DATA* InsertItem(TOOLBOX_ITEM_DATA* pParent, LPCTSTR pszText, const CVzCmdIcon* pIcon,
                                          int nPosition, bool bUpdateNow);
    virtual bool RemoveItem(TOOLBOX_ITEM_DATA* pItem, bool bChildrenOnly, bool bUpdateNow);
    virtual void RemoveAllItems(bool bUpdateNow);
    virtual TOOLBOX_ITEM_DATA* GetRootItem() { return &m_root; }
    virtual TOOLBOX_ITEM_DATA* GetActiveGroup() const { return m_pActiveGroup; }
    TOOLBOX_ITEM_DATA* GetHoveredItem() const { return m_pHovered; }
    TOOLBOX_ITEM_DATA* GetPressedItem() const { return m_pPressed; }
    CVzAnimationSite& GetNodeAnimationSite() { return m_animationSite; }
    // Activates a group, or selects an item and activates its group; false for the root.
    virtual bool ActivateItem(TOOLBOX_ITEM_DATA* pItem, bool bAnimate, bool bEnsureVisible);
    virtual bool IsGroupExpanded(const TOOLBOX_ITEM_DATA* pItem) const;
    // Action 1 collapses, 2 expands, 3 toggles; tree mode and groups only.
    virtual bool ExpandGroup(TOOLBOX_ITEM_DATA* pGroup, int nAction, bool bUpdateNow, bool bEnsureVisible);
    // ExpandGroup on every visible group; false outside tree mode or when a group refused.
    virtual bool ExpandAllGroups(int nAction, bool bUpdateNow, bool bEnsureVisible);
    // Nodes light up under the pointer only while no name is edited and the toolbox shares an ancestor
    // with the active window (no menu open), so an inactive application's toolbox stays still.
    virtual bool IsHoverTrackingAllowed() const;

    // ---- keyboard selection ----
    // The active group afterwards; null when there is no group that way.
    virtual TOOLBOX_ITEM_DATA* SelectNextGroup(bool bBackwards);
    virtual TOOLBOX_ITEM_DATA* SelectEdgeGroup(bool bFirst);
    // The selected item afterwards, or null.
    virtual TOOLBOX_ITEM_DATA* MoveSelection(bool bBackwards, bool bVertical, bool bListsOnly, bool bTilesOnly);
    virtual TOOLBOX_ITEM_DATA* SelectEdgeItem(bool bFirst);
    virtual TOOLBOX_ITEM_DATA* MoveSelectionByPage(bool bUp);
    // True when the active group or its selected item changed.
    virtual bool HandleKeyDown(UINT nKey);

    // ---- rename editor ----
    // The in-place editor of a node's text. Enter applies; Escape gives the toolbox the focus, which
    // applies too; Page Up, Page Down, Up, Down and Ctrl+Home or End apply and go on to the toolbox as
    // keys. Losing the focus to another window, or the application's deactivation, drops the text.
    // The object deletes itself once its window is gone.
    class CItemTextEditWnd : public CEdit
    {
    public:
        explicit CItemTextEditWnd(TOOLBOX_ITEM_DATA* pItem) : m_pItem(pItem) {}
        // On failure the object deletes itself and answers false.
        bool Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId);
        // Runs once: with apply the toolbox is asked, then the edited text becomes the node's text.
        // The window is destroyed, and this object with it.
        void EndEdit(bool bApply);
        TOOLBOX_ITEM_DATA* GetItem() const { return m_pItem; }

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
        void PostNcDestroy() override { delete this; }

    private:
        TOOLBOX_ITEM_DATA* m_pItem;
        bool m_bDone = false;
    };
    static constexpr UINT kEditorId = 32766;

    // Selects the node and opens the editor on it; false for the root, a hidden toolbox or a node
    // CreateItemEditor refuses.
    virtual bool EditItemText(TOOLBOX_ITEM_DATA* pItem);
    virtual HWND GetEditorHwnd() const { return m_hWndEditor; }
    // The editor on a visible caption or an item of the active list group that may be edited (flag
    // kEditable); null when the node may not be edited or has no room for it.
    virtual HWND CreateItemEditor(TOOLBOX_ITEM_DATA* pItem);
    virtual void DestroyItemEditor(HWND hWndEditor);
    // An edit ends with apply: the editor is closed and forgotten; false keeps the node's text.
    virtual bool OnItemEditEnd(TOOLBOX_ITEM_DATA* pItem, bool bApply);
    // Stores an edited text in the node's text member; null gives an empty text.
    virtual void AssignItemText(TOOLBOX_ITEM_DATA* pItem, CString& strMember, LPCTSTR pszText);
    // The node's icon and text, as painting, measuring and editing use them.
    virtual CVzCmdIcon& GetItemIconRef(TOOLBOX_ITEM_DATA* pItem) { return pItem->m_icon; }
    virtual CString& GetItemTextRef(TOOLBOX_ITEM_DATA* pItem) { return pItem->m_strText; }

    // ---- scrolling the active area ----
    // The signed step of one arrow tick or wheel notch: the first visible item's height plus one. The
    // tick number of a held arrow is there for derived windows that speed up.
    virtual int GetScrollStep(bool bUp, int nTick) const;
    // The period of a held arrow's steps: slower over items than over an empty area.
    virtual UINT GetAutoScrollPeriod(bool bUp) const;
    // The wheel over the active area: Ctrl switches the group, else the area scrolls by one step.
    // Tree mode leaves it to the scroll window. Unless it comes from the wheel handler, the cursor must
    // be over the toolbox or its pop-up.
    virtual bool HandleMouseWheel(UINT nFlags, short zDelta, bool bFromWheel);
    bool DoMouseWheel(UINT nFlags, short zDelta, int x, int y) override;

    // ---- notifications ----
    virtual void OnItemClick(TOOLBOX_ITEM_DATA* pItem) {}
    virtual void OnItemInserted(TOOLBOX_ITEM_DATA* pItem) {}
    virtual void OnItemRemoved(TOOLBOX_ITEM_DATA* pItem) {}
    virtual void OnActiveGroupChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) {}
    virtual void OnSelectionChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) {}
    // Shows the hovered node's full text in the content-expand pop-up or a tool tip.
    virtual void OnHoverChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew);

    // ---- layout ----
    virtual void RecalcLayout(bool bEnsureVisible, int nPass);
    virtual HFONT GetItemFont(const TOOLBOX_ITEM_DATA* pItem) const;
    virtual void MeasureItem(CSize& size, TOOLBOX_ITEM_DATA* pItem, CDC& dc);
    virtual bool GetItemRect(CRect& rect, const TOOLBOX_ITEM_DATA* pItem) const;
    virtual TOOLBOX_ITEM_DATA* HitTestItem(int x, int y) const;
    virtual CSize GetTileMargins(const TOOLBOX_ITEM_DATA* pItem) const { return CSize(kTileMarginX, kTileMarginY); }
    virtual void GetActiveAreaRect(CRect& rect) const { rect = m_rcActiveArea; }
    virtual void SetActiveScrollPos(int nPos, bool bUpdateNow);
    virtual int GetActiveScrollPos() const { return m_nActiveScroll; }
    virtual int GetActiveScrollMax() const { return m_nActiveScrollMax; }
    virtual bool CanScrollActive(bool bUp) const;
    // The arrow buttons of the active area.
    CRect GetActiveUpArrowRect() const { return m_rcActiveUp; }
    CRect GetActiveDownArrowRect() const { return m_rcActiveDown; }
    // The closing group's arrows during a group switch; its offset within its largest value.
    CRect GetCollapsingUpArrowRect() const { return m_rcCollapsingUp; }
    CRect GetCollapsingDownArrowRect() const { return m_rcCollapsingDown; }
    virtual bool CanScrollCollapsing(bool bUp) const;
    // The expand glyphs of the style kStyleGlyphIcons: the icon of expanded groups and of collapsed
    // ones; an empty icon leaves the theme's glyph.
    void SetGlyphIcon(bool bExpanded, const CVzCmdIcon& icon) { m_glyphIcons[bExpanded ? 0 : 1].AssignFromOther(icon); }
    const CVzCmdIcon& GetGlyphIcon(bool bExpanded) const { return m_glyphIcons[bExpanded ? 0 : 1]; }
    int GetTreeContentHeight() const { return m_nTreeHeight; }

    // ---- scroll window ----
    void GetScrollTotalSize(CSize& size) const override;
    void GetScrollPageSize(CSize& size, int nDirection) const override;
    void GetScrollLineSize(CSize& size, int nDirection) const override;
    void GetScrollPosPointOut(CPoint& pt) const override { pt = CPoint(0, 0); }
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    void PaintContent(CDC& dc) override;
    // The icons' images made for the old theme (disabled, hot) go; the new theme makes its own.
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

protected:
    // Measures the group's visible items and wraps its tiles into rows of the width (marking each
    // row's last tile); answers the height of the rows, each followed by one pixel.
    int MeasureGroupItems(TOOLBOX_ITEM_DATA* pGroup, CDC& dc, int nWidth);
    // Gives the group's visible items their tops, row by row from y; answers the y after them.
    int PlaceGroupItems(TOOLBOX_ITEM_DATA* pGroup, int y);
    void RecalcAccordionLayout(bool bEnsureVisible, CDC& dc);
    void RecalcTreeLayout(bool bEnsureVisible, int nPass, CDC& dc);
    // The up and down arrows of a group's area at its caption and the next one.
    void PlaceArrowPair(const TOOLBOX_ITEM_DATA* pGroup, CRect& rcUp, CRect& rcDown) const;
    // The tallest item of the row that holds the item (the item alone in a list group).
    static int RowHeightOf(TOOLBOX_ITEM_DATA* pItem);
    virtual void PaintBackground(CDC& dc, const CRect& rect);
    // The background and the nodes: the areas' items clipped to their regions (either may be null).
    virtual void PaintToolBox(CDC& dc, const CRect& rcClient, const CRect& rcActive, CRgn* pRgnActive,
                              const CRect& rcCollapsing, CRgn* pRgnCollapsing);
    virtual void PaintItemBackground(TOOLBOX_ITEM_DATA* pItem, const CRect& rect, CDC& dc);
    virtual void PaintItem(TOOLBOX_ITEM_DATA* pItem, const CRect& rect, CDC& dc);
    virtual void PaintScrollButtonBackground(CDC& dc, const CRect& rect, bool bUp, bool bEnabled, bool bPressed);
    virtual void PaintScrollButton(CDC& dc, const CRect& rect, bool bUp, bool bEnabled, bool bPressed);
    virtual void PaintExpandGlyph(TOOLBOX_ITEM_DATA* pItem, const CRect& rcItem, const CRect& rcGlyph, bool bExpanded,
                                  CDC& dc);
    // An item of a push-button toolbox: the theme's push button while hovered, pressed or selected in
    // the active group; nothing otherwise.
    void PaintPushButtonItem(TOOLBOX_ITEM_DATA* pItem, const CRect& rect, bool bGroupActive, CDC& dc);
    // A theme colour by index; the system face colour without a theme.
    COLORREF ThemeColor(int nIndex);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    // Removes the tip's tool and dismisses the pop-up.
    void HideTips();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnButtonDown(CPoint point);
    void OnButtonUp(CPoint point);
    void OnArrowTimer();
    // Opens the editor on the node a click or release renames, ending the tracking first.
    bool RenameOnClick(TOOLBOX_ITEM_DATA* pItem);
    // Ends the hover once the cursor left the window or its node.
    void OnHoverTimer();
    // Where a keyboard move starts: the active group's selected item, else its first one; a group is
    // activated first when none is.
    TOOLBOX_ITEM_DATA* SelectionStart();
    // Clears the hover, the press and the editor; releases the capture. A reset redraws the window's
    // frame once the message is over (timer kTimerFrameRedraw).
    void CancelTracking();
    void StartFrameRedraw();
    // A node is hovered or pressed, or an arrow held.
    bool IsTracking() const;
    // The hovered node loses its hover without a repaint of its own.
    void ForgetHover();
    // Every node's fade ends at once and its captured looks go.
    void StopNodeAnimations();
    static bool stat_RegisterWindowClass();

    // Before the root: the nodes leave the site when they go.
    CNodeAnimationSite m_animationSite{*this};
    TOOLBOX_ITEM_DATA m_root;
    DWORD m_dwToolBoxStyle = kDefaultStyle;
    bool m_bLayoutDirty = true;
    TOOLBOX_ITEM_DATA* m_pActiveGroup = nullptr;
    TOOLBOX_ITEM_DATA* m_pPressed = nullptr;
    TOOLBOX_ITEM_DATA* m_pHovered = nullptr;
    mutable CVzScrollBar m_wndScrollBar;
    int m_nUpperHeight = 0, m_nLowerHeight = 0, m_nActiveHeight = 0, m_nTreeHeight = 0, m_nLowerStart = 0;
    CRect m_rcActiveArea, m_rcActiveUp, m_rcActiveDown, m_rcCollapsingUp, m_rcCollapsingDown;
    CVzCmdIcon m_glyphIcons[2];
    int m_nActiveScroll = 0, m_nActiveScrollMax = 0;
    // The client layout rectangle of the last layout.
    CRect m_rcLayout;
    // The arrow pressed: -1 up, 1 down, 0 none; whether the cursor is on it; its ticks while held.
    int m_nPressedArrow = 0;
    bool m_bArrowHeld = false;
    int m_nAutoScrollTicks = 0;
    // The clip regions of the two areas, made with the layout; null handles while an area is empty.
    CRgn m_rgnActiveArea, m_rgnCollapsingArea;
    void UpdateAreaRegions();
    COLORREF m_clrBackgroundA = kThemeBackground, m_clrBackgroundB = kThemeBackground;
    bool m_bSwapBackground = false;
    HWND m_hWndEditor = nullptr;
    // The group switch: the old group closing, its area and offsets, and the percentage.
    TOOLBOX_ITEM_DATA* m_pCollapsing = nullptr;
    CRect m_rcCollapsingArea;
    int m_nCollapsingScroll = 0, m_nCollapsingScrollMax = 0, m_nCollapsingHeight = 0;
    int m_nAnimationPercent = -1;
    IAnimationClock* m_pClock = nullptr;
    // Runs the frames of a switch from the old group to the active one.
    void AnimateGroupSwitch(TOOLBOX_ITEM_DATA* pOld, bool bEnsureVisible);
    // Where the pressed node was pressed.
    CPoint m_ptPress{-1, -1};
    // Set while Create makes the window: the subclassing hook then leaves the set-up to Create.
    bool m_bCreating = false;
    CToolTipCtrl m_wndToolTip;
    CVzContentExpandWnd m_wndContentExpand;

private:
    friend class TOOLBOX_ITEM_DATA;
};
