// CVzPageContainerWnd: the page container, a window that stacks captioned pages (each a child window)
// top to bottom, or side by side with vertical captions. A click on a caption expands or collapses its
// page. In scrolling mode the stack may be longer than the window and scrolls by the wheel, by dragging
// the background, by its own scroll area or by a scroll-bar control; in fit mode the pages after the
// expanded one stand at the far end and the expanded page takes the rest, like a navigation pane.
// Callers add pages with InsertPage; the themes read the pages through PAGE_ITEM_INFO's getters.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/hooks/VzHookSink.h"
#include "toolkit/core/hooks/VzMouseCaptureSink.h"

#include <memory>
#include <vector>

class CVzContentExpandWnd;
class CVzPmHolderBridge;
class CVzScrollBar;
class CToolTipCtrl;

// The theme's bridge is a member, not a base: the theme's header includes this one before the bridge's.
class CVzPageContainerWnd : public CWnd, public CVzHookSink, public CVzMouseCaptureSink
{
    DECLARE_DYNCREATE(CVzPageContainerWnd)
public:
    // ---- Container style bits ----
    static constexpr DWORD kStyleSideBySide = 0x1, kStyleExclusive = 0x2, kStyleFit = 0x4,
                           kStyleKeepOneExpanded = 0x8, kStyleScrollArea = 0x10, kStylePageFrames = 0x20,
                           kStyleNoDragScroll = 0x40, kStyleDraggableCaptions = 0x80,
                           kStyleHoverHighlight = 0x100, kStyleFlatCaptions = 0x200, kStyleContentExpand = 0x400,
                           kStyleToolTips = 0x800, kStyleExpandGlyph = 0x1000, kStyleCenteredCaptionText = 0x2000,
                           kStyleNoPressedCaptions = 0x4000, kStyleFocusPageWindow = 0x8000,
                           kStyleReversedVerticalText = 0x10000, kStyleEditableCaptions = 0x20000,
                           kStyleNoExpandAnimation = 0x40000, kStyleNoFocusOnClick = 0x80000,
                           kStyleScrollBarCtrl = 0x200000;
    static constexpr DWORD kDefaultStyle = 0xA250E;
    // ---- Hit codes ----
    static constexpr DWORD kHitScrollArea = 1, kHitCaption = 2, kHitCaptionIcon = 4, kHitCaptionGlyph = 8,
                           kHitOnCaption = kHitCaption | kHitCaptionIcon | kHitCaptionGlyph, kHitBandLeft = 16,
                           kHitBandRight = 32, kHitBandTop = 64, kHitBandBottom = 128, kHitPageWindow = 256;
    // ---- Timers, ids and steps ----
    static constexpr UINT_PTR kTimerHoverCheck = 666, kTimerRedraw = 667;
    static constexpr UINT kHoverCheckMs = 20;
    static constexpr UINT kEditorId = 32766, kScrollBarId = 32766, kToolId = 1;
    static constexpr int kWheelStep = 16, kDragStartDistance = 9, kOwnScrollThickness = 6;
    // The 9 x 5 filled triangles of the glyph table: down for an expanded page, right for a collapsed one.
    static constexpr int kGlyphExpanded = 57, kGlyphCollapsed = 59;
    // The expand animation of fit mode, process-wide.
    static int g_nExpandAnimationSteps;
    static bool g_bExpandAnimationEasing;
    static UINT g_nExpandAnimationStepMs;
    // Sent to a page window to ask whether a press on it may start drag-scrolling (wParam: HitTestInfo*).
    static const UINT g_nMsgQueryCancelResetDragCursor;

    struct PAGE_ITEM_INFO
    {
        static constexpr BYTE kFlagExpanded = 0x01, kFlagVisible = 0x02, kFlagHot = 0x04, kFlagPressed = 0x08;

        CVzPageContainerWnd* m_pContainer = nullptr;
        HWND m_hWndPage = nullptr;
        CVzCmdIcon m_iconCaption;
        CString m_strCaptionText;
        BYTE m_nFlags = kFlagVisible;
        // The last measured caption size, and the text size with its margins: the theme places vertical
        // text by the text size (the first extent places its start, half the second shifts it across).
        CSize m_sizeCaption;
        int m_nCaptionExtent1 = 0, m_nCaptionExtent2 = 0;
        CRect m_rcCaption, m_rcBand, m_rcPage;
        // The page window's natural size; its extent along the stacking direction is the page's.
        CRect m_rcContent;

        // The page's window; a handle that no longer names a window counts as none.
        HWND GetPageWindow() const;
        // A page without a window counts as disabled.
        bool IsEnabled() const;
        bool IsExpanded() const { return (m_nFlags & kFlagExpanded) != 0; }
        bool IsVisible() const { return (m_nFlags & kFlagVisible) != 0; }
        bool IsHot() const { return (m_nFlags & kFlagHot) != 0; }
        bool IsPressed() const { return (m_nFlags & kFlagPressed) != 0; }
        // The container the page window lives in, else null.
        CVzPageContainerWnd* GetContainer() const;
        // Through the container: its caption font, the page's icon, text and expand glyph code.
        HFONT GetCaptionFont(bool bVertical) const;
        CVzCmdIcon* GetIcon();
        CString GetCaptionText() const;
        int GetExpandGlyphCode() const;
        void MeasureCaption(CSize& sizeCaption, CDC& dc, bool bVertical, PAGE_ITEM_INFO* pPrevious);
        void SetCaption(LPCTSTR lpszText);
    };

    struct HitTestInfo
    {
        int x = 0, y = 0;
        int nPageIndex = -1;
        PAGE_ITEM_INFO* pPage = nullptr;
        DWORD nHitCode = 0;
    };

    CVzPageContainerWnd();
    ~CVzPageContainerWnd() override;

    // ---- Creation and pages ----
    // Creates the container as a child with the container style (not taken from the window style).
    bool Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwContainerStyle = kDefaultStyle,
                DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    DWORD GetPageContainerStyle() const { return m_dwPageContainerStyle; }
    void SetPageContainerStyle(DWORD dwStyle, bool bRedraw = false);
    // Adds a page for the window at the index (-1: at the end): the window becomes a child of the
    // container, and its current size is the page's natural size. The new index, or -1 for a handle
    // that is not a window or one that is a page already.
    int InsertPage(int nIndex, HWND hWndPage, LPCTSTR lpszCaption, const CVzCmdIcon* pIcon = nullptr,
                   bool bExpanded = false, bool bRedraw = true);
    int GetPageCount() const { return int(m_pages.size()); }
    PAGE_ITEM_INFO* GetPage(int nIndex) const;
    int FindPage(const PAGE_ITEM_INFO* pPage) const;
    int FindPageByHwnd(HWND hWnd) const;
    int FindNextPage(int nStart, bool bExpandedOnly, bool bVisibleOnly, bool bForward, bool bEnabledOnly) const;
    bool GetPageRects(int nIndex, RECT* prcBand, RECT* prcCaption, RECT* prcPage) const;
    bool EnsurePageVisible(int nIndex, bool bRedraw);
    bool ExpandPage(int nIndex, bool bExpand, bool bEnsureVisible, bool bUpdateNow);
    int RemovePages(int nFirst, int nCount, bool bDestroyWindows, bool bRedraw);
    void RemoveAllPages(bool bDestroyWindows, bool bRedraw);
    bool HandleMouseWheel(int nDelta, bool bFromHandler);
    void CancelActions();
    bool IsFitMode() const;
    bool UsesScrollBarCtrl() const;
    int GetScrollPosition() const { return m_nScrollPos; }
    int GetMaxScrollPosition() const { return m_nMaxScrollPos; }
    HWND GetCaptionEditor() const { return m_hWndEditor; }
    PAGE_ITEM_INFO* GetHoveredPage() const { return m_pHoveredPage; }
    PAGE_ITEM_INFO* GetPressedPage() const { return m_pPressedPage; }
    bool IsDragScrolling() const { return (m_nState & kStateDragScrolling) != 0; }
    CVzScrollBar* GetOwnScrollBar() const { return m_pScrollBar.get(); }
    bool HitTestPoint(HitTestInfo& hit, POINT ptClient);

    // ---- Operations a derived container may change ----
    virtual void UpdateLayout(bool bRedraw);
    virtual void RecalcLayout();
    virtual void PaintToDC(CDC& dc, const RECT& rect);
    virtual CVzCmdIcon* GetPageIcon(PAGE_ITEM_INFO& page);
    virtual CString GetPageCaptionText(const PAGE_ITEM_INFO& page) const;
    virtual void SetPageCaptionText(PAGE_ITEM_INFO& page, CString& strCaption, LPCTSTR lpszText);
    virtual HFONT GetPageCaptionFont(const PAGE_ITEM_INFO& page, bool bVertical) const;
    virtual void HookPageWindow(HWND hWnd);
    virtual bool OnPageRemoving(int nIndex, bool bDestroy) { return true; }
    virtual void OnPageRemoved(int nIndex, bool bDestroy, PAGE_ITEM_INFO* pPage) {}
    virtual bool OnPageExpanding(int nIndex, bool bExpand) { return true; }
    virtual void OnPageExpanded(int nIndex, bool bExpand) {}
    virtual void GetLayoutMetrics(CDC& dc, RECT& rcFrameInsets, SIZE& sizeCaptionInsets, int& nGap,
                                  int& nScrollThickness, bool bVertical);
    virtual void MeasurePageCaption(CDC& dc, bool bVertical, PAGE_ITEM_INFO& page, PAGE_ITEM_INFO* pPrevious,
                                    CSize& sizeCaption, CSize& sizeText);
    virtual void PaintBackground(CDC& dc, const RECT& rect);
    virtual void PaintPages(CDC& dc, const RECT& rect);
    virtual void PaintPageFrame(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcBand, const RECT& rcCaption,
                                const RECT& rcPage);
    virtual void PaintPageArea(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcBand, const RECT& rcCaption,
                               const RECT& rcPage);
    virtual void PaintCaptionBackground(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption);
    virtual void PaintCaption(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption);
    virtual void PaintScrollArea(CDC& dc, const RECT& rect, int nPos, int nMaxPos);
    virtual void PaintScrollThumb(CDC& dc, const RECT& rect, int nPos, int nMaxPos);
    virtual void HitTest(HitTestInfo& hit);
    virtual bool IsHoverTrackingAllowed();
    virtual void HoverCaption(PAGE_ITEM_INFO* pPage);
    virtual void UnhoverCaption();
    virtual void PressCaption(PAGE_ITEM_INFO* pPage);
    virtual void ReleaseCaption();
    virtual void GetWheelStep(int& nStep);
    virtual bool CanDragScrollAt(POINT ptScreen);
    virtual bool IsPageDragStart(PAGE_ITEM_INFO* pPage, int xPress, int yPress, int x, int y, UINT nFlags);
    virtual void OnPageDragStart(PAGE_ITEM_INFO* pPage, int xPress, int yPress, int x, int y, UINT nFlags) {}
    virtual bool ShowCaptionContentExpand(CVzContentExpandWnd& popup, const RECT& rcCaption, const RECT& rcFull);
    virtual bool SetDragScrollCursor(bool bDragging);
    virtual bool SetCaptionCursor(PAGE_ITEM_INFO* pPage);
    virtual bool OnPageWindowMessage(LRESULT& lResult, PAGE_ITEM_INFO* pPage, UINT message, WPARAM wParam,
                                     LPARAM lParam);
    virtual int GetExpandGlyph(const PAGE_ITEM_INFO& page, bool bExpanded) const;
    virtual bool IsExpandAnimationSuppressed() { return false; }
    virtual HWND CreateCaptionEditor(PAGE_ITEM_INFO* pPage);
    virtual bool OnCaptionEditEnd(PAGE_ITEM_INFO* pPage, bool bApply);
    virtual void ScrollBy(int nDelta, bool bRedraw);

    // ---- Framework ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    class CItemTextEditWnd;

    // State bits.
    static constexpr BYTE kStateOwnCreation = 0x01, kStateLayoutDirty = 0x02, kStateLayoutRunning = 0x04,
                          kStateCancelling = 0x08, kStateDragScrolling = 0x10, kStateAnimating = 0x20;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    bool OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam, LPARAM& lParam) override;
    // Enables tips, makes the tool-tip control, normalises the expansion and lays out; false without tips.
    virtual bool OnPageContainerCreated();
    void NormalizeExpansion();
    void UpdateScrollBarCtrl();

private:
    // Message handlers (VzPageContainerInput.cpp).
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void OnButtonDown(POINT point);
    void OnMouseMoveMsg(POINT point, UINT nFlags);
    void OnButtonUp(POINT point, UINT nFlags);
    void OnTimerMsg(UINT_PTR nIdEvent);
    void OnCancelModeMsg();
    bool OnSetCursorMsg();
    void CloseCaptionEditor(bool bInvalidate);
    void AnimateExpand(int nIndex, int nOldIndex);
    // Moves, shows and hides the page windows as the layout placed them.
    void PlacePageWindows();
    bool IsVertical() const { return (m_dwPageContainerStyle & kStyleSideBySide) != 0; }

    std::unique_ptr<CVzPmHolderBridge> m_pBridge;
    HFONT m_hFont = nullptr;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    std::unique_ptr<CVzContentExpandWnd> m_pContentExpand;
    DWORD m_dwPageContainerStyle = kDefaultStyle;
    BYTE m_nState = 0;
    std::unique_ptr<CVzScrollBar> m_pScrollBar;
    bool m_bScrollBarUpdating = false;
    int m_nScrollPos = 0, m_nMaxScrollPos = 0;
    int m_nDragStartPos = 0;
    CRect m_rcFrameInsets;
    CSize m_sizeCaptionInsets;
    int m_nGap = 1;
    CRect m_rcScrollArea;
    PAGE_ITEM_INFO* m_pHoveredPage = nullptr;
    PAGE_ITEM_INFO* m_pPressedPage = nullptr;
    PAGE_ITEM_INFO* m_pPageToShow = nullptr;
    CPoint m_ptPress = CPoint(-1, -1);
    HWND m_hWndEditor = nullptr;
    std::vector<std::unique_ptr<PAGE_ITEM_INFO>> m_pages;
};
