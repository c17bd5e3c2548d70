// CVzTabWnd: the toolkit's tab strip, a child window showing a row (or rows) of tab items along one edge
// of its client area, followed by small strip buttons (scroll, help, close, list of all tabs). Each item
// carries a data value the classes built on it give a meaning (the page container keeps its page windows
// there). Everything is drawn through the current paint manager.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"
#include "framework/include/afxcmn.h"
#include "framework/include/afxpriv.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/hooks/VzMouseCaptureSink.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzPopupBaseWnd;
class CVzPopupMenuTipWnd;

// CWnd has to stay the first base, as MFC requires of a window class with several bases. Tab
// styles live in members of their own, apart from the Windows style, and the style, font, size and
// show handlers finish by calling UpdateTabWnd.
class CVzTabWnd : public CWnd, public CVzMouseCaptureSink, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzTabWnd)

public:
    // ---- Styles ----
    static constexpr DWORD kStyleOrientationMask = 0x00000003;
    // Setting this through ModifyStyle also puts the scroll offset back to zero.
    static constexpr DWORD kStyleFit = 0x00000004;
    static constexpr DWORD kStyleShowHelp = 0x00000008;
    static constexpr DWORD kStyleShowClose = 0x00000010;
    static constexpr DWORD kStyleInvertVertText = 0x00000020;
    // Has no effect together with kStyleGroupMode; see IsSelectedItemBold.
    static constexpr DWORD kStyleBoldSelection = 0x00000040;
    static constexpr DWORD kStyleGroupMode = 0x00000080;
    static constexpr DWORD kStyleEnableHelp = 0x00000100;
    // The help, close and tab-list enable bits are not among kStyleButtonEnableBits, so for these
    // three the caller's value counts.
    static constexpr DWORD kStyleEnableClose = 0x00000200;
    static constexpr DWORD kStyleEnableScrollBack = 0x00000400;
    static constexpr DWORD kStyleEnableScrollForward = 0x00000800;
    static constexpr DWORD kStyleCenterText = 0x00001000;
    static constexpr DWORD kStyleFitAlways = 0x00002000;
    static constexpr DWORD kStyleAutoHideScroll = 0x00004000;
    // Bits from here up lie above the low word, so a dialog template cannot supply them;
    // PreSubclassWindow reads only the low 16 bits.
    static constexpr DWORD kStylePageScroll = 0x00010000;
    static constexpr DWORD kStyleShowHome = 0x00080000;
    static constexpr DWORD kStyleShowEnd = 0x00100000;
    static constexpr DWORD kStyleShowTabList = 0x00200000;
    static constexpr DWORD kStyleEnableTabList = 0x00400000;
    static constexpr DWORD kStyleGroupFullSize = 0x00800000;
    static constexpr DWORD kStyleItemDragging = 0x01000000;
    static constexpr DWORD kStyleNoIcons = 0x02000000;
    static constexpr DWORD kStyleEnableHome = 0x04000000;
    static constexpr DWORD kStyleEnableEnd = 0x08000000;
    static constexpr DWORD kStyleMultiRow = 0x10000000;
    static constexpr DWORD kStyleMeasureBothFonts = 0x20000000;
    static constexpr DWORD kStyleSelectOnHover = 0x80000000;
    // Kept by the layout: a caller's value for these is not kept.
    static constexpr DWORD kStyleButtonEnableBits =
        kStyleEnableScrollBack | kStyleEnableScrollForward | kStyleEnableHome | kStyleEnableEnd;

    // These belong to m_dwTabWndStyleEx and go through ModifyTabWndStyleEx. Their values overlap
    // the main styles: 0x04 is kStyleExNoPrefix here but kStyleFit in m_dwTabWndStyle, so a mask
    // passed to the wrong function sets something unrelated.
    static constexpr DWORD kStyleExItemClose = 0x01;
    static constexpr DWORD kStyleExCloseOnSelectedOnly = 0x02;
    static constexpr DWORD kStyleExNoPrefix = 0x04;
    static constexpr DWORD kStyleExDragMarker = 0x08;
    static constexpr DWORD kStyleExDragWindow = 0x10;

    // Item style bits, kept per item and separate from the strip's styles, although the values
    // coincide.
    static constexpr DWORD kItemHidden = 0x01;
    static constexpr DWORD kItemGroupStart = 0x02;
    static constexpr DWORD kItemSelected = 0x04;
    static constexpr DWORD kItemGroupActive = 0x08;
    static constexpr DWORD kItemDisabled = 0x20;
    static constexpr DWORD kItemCenterText = 0x40;
    // Belongs to the item's extended style word; in the ordinary item style the same value is
    // kItemHidden.
    static constexpr DWORD kItemExNoClose = 0x01;

    // ---- Hit codes ----
    static constexpr int kHitNothing = -1, kHitRestArea = -2, kHitItemsArea = -3;
    // Codes of zero and up are item indices, so strip parts use negative values. The button codes
    // must stay one unbroken run from kHitScrollBack down to kHitScrollEnd, because IsButtonCode
    // tests only the two ends.
    static constexpr int kHitScrollBack = -4, kHitScrollForward = -5, kHitHelp = -6, kHitClose = -7,
                         kHitTabList = -8, kHitScrollHome = -9, kHitScrollEnd = -10;
    // kHitClose, -7, lies between -4 and -10 and counts as a button; kHitItemsArea, -3, and any
    // item index do not.
    static bool IsButtonCode(int nCode) { return nCode <= kHitScrollBack && nCode >= kHitScrollEnd; }

    // ---- Metrics ----
    static constexpr int kMinItemLength = 24, kMinItemThickness = 20;
    static constexpr int kGroupGap = 20;
    static constexpr int kDragThreshold = 5;
    static constexpr int kEnsureVisibleMargin = 6;
    static constexpr int kDefaultEdgeMargin = 6;
    static constexpr int kButtonGap = 2;
    static constexpr int kScrollStep = 10;
    static constexpr UINT kScrollTimerMs = 20;
    static constexpr UINT kHoverSelectDelayMs = 200;
    // WindowProc hands just these two ids to OnTimerTick. A new timer of the strip needs its id
    // added to that test as well.
    static constexpr UINT_PTR kTimerScroll = 1, kTimerDelayedSelect = 2;
    static constexpr UINT kCloseGlyphBitmapId = 30547;
    static constexpr UINT kTabListFirstCmd = 0xFFFF;
    static constexpr UINT_PTR kToolId = 1;

    // Mouse buttons as OnMouseClickMsg names them.
    static constexpr int kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 16;

    // One tab's record. It is reachable both by its slot in the strip's m_arrItems and through its
    // neighbours' links, so inserting, moving or deleting an item has to keep the array and the
    // links in step.
    class TAB_ITEM_INFO : public CObject
    {
    public:
        TAB_ITEM_INFO(CVzTabWnd* pWndTab, TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext, LPCTSTR lpszText,
                      const CVzCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam, LPCTSTR lpszTooltipText);
        ~TAB_ITEM_INFO() override;

        // The state tests below read this rather than m_dwItemStyle, so the value returned here
        // decides whether an item counts as visible, enabled or selected.
        DWORD GetItemStyle() const;
        DWORD ModifyItemStyle(DWORD dwRemove, DWORD dwAdd);
        DWORD GetItemStyleEx() const;
        DWORD ModifyItemStyleEx(DWORD dwRemove, DWORD dwAdd);
        bool IsVisible() const { return (GetItemStyle() & kItemHidden) == 0; }
        bool SetVisible(bool bShow);
        bool IsEnabled() const { return (GetItemStyle() & kItemDisabled) == 0; }
        bool IsSelected() const { return (GetItemStyle() & kItemSelected) != 0; }
        bool IsGroupActive() const { return (GetItemStyle() & kItemGroupActive) != 0; }
        bool IsGroupStart() const { return (GetItemStyle() & kItemGroupStart) != 0; }
        TAB_ITEM_INFO* GetGroupFirst();
        TAB_ITEM_INFO* GetGroupLast();
        int GetIndex() const;
        CString GetText() const;
        CString GetTooltipText() const;
        // Null is stored as an empty string. Only the text changes: m_size and the item's
        // rectangle keep their old values until the strip is laid out again.
        void SetText(LPCTSTR lpszText) { m_sText = lpszText ? lpszText : _T(""); }
        void SetTooltipText(LPCTSTR lpszText) { m_sTooltipText = lpszText ? lpszText : _T(""); }
        CVzCmdIcon* GetIconPtr();
        CSize GetIconSize();
        CSize Measure(CDC* pDC);
        // A hidden item or one with an empty rectangle is never hit. The point must be in the same
        // coordinates as m_rcItem, before the scroll offset. Right and bottom edges are outside:
        // in the initial 24 by 20 rectangle (23, 19) hits and (24, 19) does not.
        bool PtInItem(const POINT& pt) const { return IsVisible() && !m_rcItem.IsRectEmpty() && m_rcItem.PtInRect(pt); }
        bool IsShrunk() const { return (m_nLayoutFlags & kLayoutShrunk) != 0; }
        bool IsRowBreak() const { return (m_nLayoutFlags & kLayoutRowBreak) != 0; }
        void SetRowBreak(bool bSet);
        void SetShrunk(bool bSet);
        DWORD GetExtraData() const { return m_dwExtraData; }
        void SetExtraData(DWORD dwData) { m_dwExtraData = dwData; }
        TAB_ITEM_INFO* GetPrev() const { return m_pPrev; }
        TAB_ITEM_INFO* GetNext() const { return m_pNext; }
        LPARAM GetData() const { return m_lParam; }
        CVzTabWnd* GetTabWnd() const { return m_pWndTab; }
        // The rectangle as laid out, without the scroll offset; GetItemClientRect of the strip
        // gives the position on screen within the client area.
        const CRect& GetItemRect() const { return m_rcItem; }
        const CRect& GetCloseButtonRect() const { return m_rcCloseButton; }
        const CSize& GetSize() const { return m_size; }
        const CSize& GetTextSize() const { return m_sizeText; }

        static constexpr BYTE kLayoutShrunk = 0x01, kLayoutRowBreak = 0x02;

        CVzTabWnd* m_pWndTab;
        DWORD m_dwItemStyle;
        DWORD m_dwItemStyleEx = 0;
        CString m_sText;
        CString m_sTooltipText;
        CVzCmdIcon m_icon;
        // Until an item has been measured it has the minimum size, and m_rcItem below starts out
        // with the same extent.
        CSize m_size{kMinItemLength, kMinItemThickness};
        CSize m_sizeText{0, 0};
        CSize m_sizeIcon{0, 0};
        CRect m_rcItem{0, 0, kMinItemLength, kMinItemThickness};
        CRect m_rcCloseButton{0, 0, 0, 0};
        LPARAM m_lParam;
        DWORD m_dwExtraData = 0;
        // Holds kLayoutShrunk and kLayoutRowBreak. They are results of the layout and are kept out
        // of the item style, so changing styles does not disturb them.
        BYTE m_nLayoutFlags = 0;
        TAB_ITEM_INFO* m_pPrev;
        TAB_ITEM_INFO* m_pNext;
    };

    CVzTabWnd();
    ~CVzTabWnd() override;

    // ---- Overrides of CWnd ----
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- Virtual operations, in the order derived classes rely on ----
    virtual bool IsMdiTabs() const { return false; }
    virtual bool IsOneNoteLook() const { return false; }
    // An override changes dwStyle in place; the base leaves it as it came.
    virtual void OnQueryItemStyle(const TAB_ITEM_INFO* pItem, DWORD& dwStyle) const {}
    // An override can change both masks in place, for example to refuse a bit by clearing it from
    // dwAdd. The base lets them through unchanged.
    virtual void OnItemStyleModifying(TAB_ITEM_INFO* pItem, DWORD dwStyle, DWORD& dwRemove, DWORD& dwAdd) {}
    virtual void OnQueryItemStyleEx(const TAB_ITEM_INFO* pItem, DWORD& dwStyleEx) const {}
    virtual void OnItemStyleExModifying(TAB_ITEM_INFO* pItem, DWORD dwStyleEx, DWORD& dwRemove, DWORD& dwAdd) {}
    virtual void RemoveAllItems();
    virtual bool HasScrollRange() const { return m_nScrollMax > 0; }
    virtual bool IsAutoScrolling() const { return m_nScrollPending != 0; }
    // Null makes GetItemFont use the theme's fonts. A handle returned here serves bold and normal
    // items alike, in every orientation; it is only read for its LOGFONT, so it stays the property
    // of the override.
    virtual HFONT OnQueryFont() const { return nullptr; }
    virtual void GetItemFont(CFont& font, bool bBold, int nOrientation = -1) const;
    virtual DWORD GetTabWndStyle() const { return m_dwTabWndStyle; }
    // Hides CWnd::ModifyStyle, which has a similar signature. To change the real window style,
    // call the CWnd version by its qualified name.
    virtual DWORD ModifyStyle(DWORD dwRemove, DWORD dwAdd, bool bRedraw = true);
    virtual DWORD GetTabWndStyleEx() const { return m_dwTabWndStyleEx; }
    virtual DWORD ModifyTabWndStyleEx(DWORD dwRemove, DWORD dwAdd, bool bRedraw = true);
    // The result is 0 to 3 because of the two-bit mask: 0 and 1 are horizontal, 2 and 3 vertical.
    virtual int GetOrientation() const { return int(m_dwTabWndStyle & kStyleOrientationMask); }
    virtual int SetOrientation(int nOrientation, bool bRedraw = true);
    virtual int FindItemByMnemonic(WCHAR chMnemonic, int nStartIndex = -1, bool bWrap = true) const;
    virtual BOOL Create(CWnd* pParentWnd, const RECT& rect = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        DWORD dwTabStyle = 0, CCreateContext* pContext = nullptr);
    virtual bool IsItemDragging() const { return m_bItemDragging; }
    virtual void DoPaint(CDC* pDC, const CRect& rcClient);
    virtual bool PerformItemMove(int nIndexFrom, int nIndexTo);
    // Called while the window is being created, from Create or from PreSubclassWindow. Returning
    // false makes either of them throw a memory exception.
    virtual bool InitAfterCreate();
    virtual bool RecalcLayout();
    virtual void GetLayoutRect(CRect& rect) const;
    virtual bool OnMouseClickMsg(CPoint point, bool bDown, int nButton, UINT nFlags);
    virtual void OnMouseMoveMsg(UINT nFlags, CPoint point);
    virtual int GetMultiRowGap() const { return 0; }
    virtual bool IsMeasureWithBothFonts() const { return (m_dwTabWndStyle & kStyleMeasureBothFonts) != 0; }
    virtual bool IsMultiRow() const { return (m_dwTabWndStyle & kStyleMultiRow) != 0; }
    virtual void OnSizeParentLayout() {}
    virtual bool TrackPressStart(int nButton, int nCode);
    virtual void TrackPressStop(bool bReleaseCapture = true);
    virtual bool TrackHoverStart(int nCode);
    virtual void TrackHoverStop(bool bReleaseCapture = true);
    virtual bool QueryHoverRedraw();
    virtual bool CanStartItemDrag(int nIndex);
    virtual bool TrackItemDrag(int nIndex);
    virtual bool OnButtonClick(int nCode, bool bDown, int nButton, UINT nFlags);
    virtual void OnItemCloseButtonClick(int nIndex) {}
    virtual bool OnItemClick(int nIndex, bool bDown, int nButton, UINT nFlags);
    virtual bool OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore);
    virtual CVzCmdIcon* OnQueryItemIcon(const TAB_ITEM_INFO* pItem) const;
    virtual LPCTSTR OnQueryItemText(const TAB_ITEM_INFO* pItem) const;
    virtual LPCTSTR OnQueryItemTooltipText(const TAB_ITEM_INFO* pItem) const;
    virtual CSize GetItemCloseButtonSize(const TAB_ITEM_INFO* pItem);
    virtual CVzCmdIcon* GetItemCloseButtonIcon(const TAB_ITEM_INFO* pItem);
    virtual int GetItemCloseButtonState(const TAB_ITEM_INFO* pItem) const;
    virtual void OnItemInserted(int nIndex, TAB_ITEM_INFO* pItem) {}
    virtual void OnItemsRemoving(int nIndex, int nCount, bool bBefore) {}
    virtual void OnAllItemsRemoving(bool bBefore) {}
    virtual void QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap);
    virtual void PaintItem(CDC& dc, int nIndex);
    virtual void PaintTabWndContent(CDC& dc, const CRect& rcClient);
    virtual void PaintBackground(CDC& dc, const CRect& rcClient, const CRect& rcItemsArea, const CRect& rcRestArea,
                                 int nOrientation, bool bGroupMode);
    virtual void OnMeasureItemAdjust(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size);
    virtual void OnPaintItem(CDC& dc, const CRect& rcItemsArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                             bool bHorz, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                             bool bInvertedVerticalText, const CRect& rcItem, CSize sizeText, CFont* pFont,
                             LPCTSTR lpszText, CVzCmdIcon* pIcon);
    virtual bool PaintDraggedItem(CDC& dc, const CRect& rcItem);
    virtual void PaintButton(CDC& dc, const CRect& rcButton, int nCode, bool bTopLeft, bool bHorz, bool bEnabled,
                             bool bHover, bool bPressed, bool bGroupMode);
    virtual CSize GetButtonSize(CDC* pDC, int nLargestThickness) const;
    virtual void ScrollStrip(int nStep, bool bAnimate);
    // Asked during creation and again for every message in PreTranslateMessage. If it answers
    // false, no tool-tip control is made and none is fed; an override that later turns true finds
    // no control, because InitAfterCreate has already run.
    virtual bool IsTooltipEnabled() const { return true; }
    virtual bool CanMoveItem(int nIndexFrom, int nIndexTo) { return true; }
    virtual void OnItemMoved(int nIndexFrom, int nIndexTo) {}
    virtual int GetEdgeMargin(int nOrientation);
    virtual int CalcButtonsExtent(int nButtonSize, int nGap) const;
    virtual void PlaceButtons(CRect rcButton, int nButtonSize, int nGap);
    // The menus' shared tip window while the bars' tips are on; null leaves tips to the tool-tip control.
    virtual CVzPopupMenuTipWnd* GetTipWnd();
    virtual void ShowTipWnd(CVzPopupMenuTipWnd* pTipWnd, const CRect& rcScreen, LPCTSTR lpszText);
    // Reads as nothing hovered during an item drag, although m_nHoverCode may still hold a value.
    // GetPressedIndex masks the press code in the same way.
    virtual int GetHoverIndex() const { return IsItemDragging() ? -1 : m_nHoverCode; }
    virtual int GetPressedIndex() const { return IsItemDragging() ? -1 : m_nPressCode; }
    virtual CRect CalcStripRect(const CRect& rcIn);

    // ---- Items ----
    TAB_ITEM_INFO* InsertItem(LPCTSTR lpszText, const CVzCmdIcon& icon, DWORD dwStyle = 0, int nIndex = -1,
                              LPARAM lParam = 0, bool bRedraw = true);
    TAB_ITEM_INFO* InsertItemWithHIcon(LPCTSTR lpszText, HICON hIcon, bool bCopyIcon, DWORD dwStyle = 0,
                                       int nIndex = -1, LPARAM lParam = 0, bool bRedraw = true);
    int DeleteItems(int nIndex, int nCount = 1, bool bRedraw = true);
    // The item ends up selected at the target index; a target equal to the count moves it to the end.
    bool MoveItem(int nIndexFrom, int nIndexTo, bool bRedraw = true);
    int GetItemCount() const { return int(m_arrItems.GetSize()); }
    int GetVisibleItemCount() const;
    TAB_ITEM_INFO* GetItemAt(int nIndex) const;
    TAB_ITEM_INFO* GetItemAtUnchecked(int nIndex) const { return GetItemAt(nIndex); }
    int FindItemIndex(const TAB_ITEM_INFO* pItem) const;
    LPARAM GetItemData(int nIndex) const;
    void SetItemText(int nIndex, LPCTSTR lpszText, bool bRedraw = true);
    int FindItemByData(LPARAM lParam, int nStartIndex = -1, bool bIncludeVisible = true,
                       bool bIncludeHidden = true) const;
    int FindItemByStyle(DWORD dwMustHave, DWORD dwMustNotHave = 0, int nStartIndex = -1) const;
    void GetItemGroupRange(int nIndex, int& nFirst, int& nLast, TAB_ITEM_INFO** ppFirst = nullptr,
                           TAB_ITEM_INFO** ppLast = nullptr) const;
    int GetSelectedIndex() const { return m_nSelIndex; }
    TAB_ITEM_INFO* GetSelectedItem() const { return GetItemAt(m_nSelIndex); }
    int SelectItem(int nIndex, bool bEnsureVisible = true, bool bRedraw = true);
    bool EnsureVisible(int nIndex, bool bRedraw = true);
    int HitTest(CPoint point) const;
    bool StartDelayedSelect(int nIndex, UINT nDelay = kHoverSelectDelayMs);
    // The handlers for a changed style, font, size or visibility end here. Passing false suits a
    // change that another one follows at once, as in SetOrientation, where only the last call
    // carries the caller's choice.
    void UpdateTabWnd(bool bRedraw = true);
    bool IsHorizontal() const { return GetOrientation() <= 1; }
    bool IsVertical() const { return !IsHorizontal(); }
    // Looks at the low bit only, independently of IsHorizontal: orientation 2 is vertical and
    // gives true, orientation 1 is horizontal and gives false.
    bool IsOrientation0Or2() const { return (GetOrientation() & 1) == 0; }
    // Needs the bold style without group mode: 0x40 gives true, 0xC0 gives false. GetItemFont
    // applies this even when the caller asks for bold.
    bool IsSelectedItemBold() const
    {
        return (m_dwTabWndStyle & kStyleBoldSelection) != 0 && (m_dwTabWndStyle & kStyleGroupMode) == 0;
    }
    bool IsLayoutDirty() const { return (m_nStateFlags & kStateLayoutDirty) != 0; }
    bool IsDockBySizeParent() const { return m_bDockBySizeParent; }

    // State read by the paint manager and by tests.
    const CRect& GetItemsArea() const { return m_rcItemsArea; }
    const CRect& GetRestArea() const { return m_rcRestArea; }
    CRect GetButtonRect(int nCode) const;
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollMax() const { return m_nScrollMax; }
    int GetFirstVisibleIndex() const { return m_nFirstVisibleIndex; }
    int GetLastVisibleIndex() const { return m_nLastVisibleIndex; }
    int GetItemsExtent() const { return m_nItemsExtent; }
    // The item's rectangle in client coordinates (scroll offset applied).
    CRect GetItemClientRect(const TAB_ITEM_INFO* pItem) const;
    bool IsButtonPressed(int nCode) const;
    bool IsButtonEnabled(int nCode) const;

    // ---- Paint-manager bridge ----
    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

protected:
    // All eight bits of m_nStateFlags are used, four of them for pressed scroll buttons, which is
    // why the other pressed bits are in a second byte.
    static constexpr BYTE kStateCreated = 0x01, kStateLayoutDirty = 0x02, kStatePressTracked = 0x04,
                          kStateHoverTracked = 0x08, kStateShrunk = 0x10, kStatePressedBack = 0x20,
                          kStatePressedForward = 0x40, kStatePressedHome = 0x80;
    // Bits of m_nButtonPressFlags, not of m_nStateFlags. The values repeat, so kPressedEnd tested
    // against the wrong byte would read kStateCreated.
    static constexpr BYTE kPressedEnd = 0x01, kPressedHelp = 0x02, kPressedClose = 0x04, kPressedTabList = 0x08;

    // Message handlers of the window procedure.
    LRESULT OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout);
    void OnTimerTick(UINT_PTR nIdEvent);
    void OnCancelModeMsg();
    void OnCaptureChangedMsg(HWND hWndNew);
    void HideTips();
    // The tip for a client rectangle: the menu tip window over it grown by the margin, else the tool.
    void ShowTip(LPCTSTR lpszText, const CRect& rcClient, int nTipWndMargin);
    // The list of the items in a toolkit menu under the tab-list button; the chosen item is selected.
    void ShowTabList();
    // Paints the tab-list button into the menu joined to it (the cookie is the tab window).
    static void stat_PaintTabListButton(LPARAM lTabWnd, CDC& dc, CVzPopupBaseWnd* pPopup, const RECT& rcExclude,
                                        int nCombineSide);
    bool RegisterWindowClass();
    void SetButtonPressed(int nCode, bool bPressed);
    // Pressed bits are spread over two bytes that differ in content: m_nStateFlags also holds the
    // created, dirty and tracking bits, which clearing the pressed state must leave alone.
    void ClearPressedBits();
    int ButtonEnableBitFor(int nCode) const;
    void LayoutSingleRow(int nFitShare);
    void LayoutRows(int nFitShare);
    void PlaceItem(TAB_ITEM_INFO* pItem, int& nPos, int nCross, int nFitShare);
    void CenterCloseButton(TAB_ITEM_INFO* pItem);
    bool RunDragLoop(int& nIndex, int& nInsertPos, bool bMarker);
    // Makes the record of an item being inserted between its neighbours; variants with richer items
    // make their own kind.
    virtual TAB_ITEM_INFO* CreateItemInfo(TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext, LPCTSTR lpszText,
                                          const CVzCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam);

public:
    CRuntimeClass* m_pLayoutPmClass = nullptr;
    // Created in InitAfterCreate only when tips are enabled, so its handle has to be tested before
    // use, as the window procedure and the destructor do.
    CToolTipCtrl m_wndToolTip;
    // When set, the strip asks to be left out of a reposition query, but only of a query-only one
    // whose parent is a CFrameWnd.
    bool m_bExcludeFromFrameQuery = false;
    // The handle last sent with WM_SETFONT and returned for WM_GETFONT. It is stored without a
    // copy and not deleted by the destructor, so the sender has to keep the font alive.
    HFONT m_hFont = nullptr;
    // Comes from Create's dwTabStyle, or from the low word of the window style for a window made
    // by a dialog template.
    DWORD m_dwTabWndStyle = 0;
    DWORD m_dwTabWndStyleEx = 0;
    // -1 means that no item is selected.
    int m_nSelIndex = -1;
    int m_nFirstVisibleIndex = 0;
    int m_nLastVisibleIndex = 0;
    int m_nDelayedSelIndex = -1;
    int m_nTipCode = -1;
    int m_nVisibleItemCount = 0;
    int m_nItemsExtent = 0;
    // Offset between the layout rectangles of the items and their place in the client area.
    int m_nScrollPos = 0;
    int m_nScrollMax = 0;
    // Anything but zero means that scrolling is in progress, which is what IsAutoScrolling
    // reports.
    int m_nScrollPending = 0;
    CRect m_rcItemsArea{0, 0, 0, 0};
    CRect m_rcRestArea{0, 0, 0, 0};
    CRect m_rcBtnScrollBack{0, 0, 0, 0};
    CRect m_rcBtnScrollForward{0, 0, 0, 0};
    CRect m_rcBtnScrollHome{0, 0, 0, 0};
    CRect m_rcBtnScrollEnd{0, 0, 0, 0};
    CRect m_rcBtnHelp{0, 0, 0, 0};
    CRect m_rcBtnClose{0, 0, 0, 0};
    CRect m_rcBtnTabList{0, 0, 0, 0};
    // The array holds plain pointers and frees only its own slots; the destructor calls
    // RemoveAllItems for the records themselves. The reference argument type means Add and
    // InsertAt need a named pointer variable, not a temporary such as a function result.
    CArray<TAB_ITEM_INFO*, TAB_ITEM_INFO*&> m_arrItems;
    bool m_bDockBySizeParent = true;
    CVzCmdIcon m_iconItemClose;
    // Starts dirty, so the rectangles above, all empty at first, are not taken for a finished
    // layout.
    BYTE m_nStateFlags = kStateLayoutDirty;
    BYTE m_nButtonPressFlags = 0;
    // -1, the value of kHitNothing, stands for no press; m_nHoverCode uses the same convention.
    int m_nPressCode = -1;
    int m_nPressButton = -1;
    bool m_bPressOnItemClose = false;
    int m_nHoverCode = -1;
    CRect m_rcLayoutOverride{0, 0, 0, 0};
    CPoint m_ptPress{-1, -1};
    CRect m_rcLastDragSwap{0, 0, 0, 0};
    // While this is set, GetHoverIndex and GetPressedIndex answer -1, so a drag has to clear it on
    // every way out or the strip would stop reporting hover and press.
    bool m_bItemDragging = false;

    // The window class every tab strip uses.
    static const TCHAR kWindowClassName[];
};
