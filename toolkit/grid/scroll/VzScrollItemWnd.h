// CVzScrollItemWnd: the scroll window whose axes scroll by pixels or by items (columns, rows), the
// base of every grid. It owns the scroll-item style words, the item arithmetic (items per page,
// visible range), the bar set-up for item axes including an open-ended "virtual" axis, the record of
// the last accepted scroll situation, and a paint walker over the visible items.
#pragma once

#include "toolkit/grid/scroll/VzScrollItemViewState.h"
#include "toolkit/grid/scroll/VzScrollWnd.h"

class CVzScrollItemWnd : public CVzScrollWnd
{
    DECLARE_DYNCREATE(CVzScrollItemWnd)
public:
    // Scroll modes of an axis.
    static constexpr int kModeNone = 0, kModePixels = 1, kModeItems = 2, kModeVirtual = 3;
    // Scroll-item style bits.
    static constexpr DWORD kStyleHorzMask = 0x0003;
    static constexpr DWORD kStyleVertMask = 0x000C;
    static constexpr DWORD kStyleNoHorzThumbTrack = 0x0010;
    static constexpr DWORD kStyleNoVertThumbTrack = 0x0020;
    static constexpr DWORD kStyleKeepHorzBar = 0x0040;
    static constexpr DWORD kStyleKeepVertBar = 0x0080;
    static constexpr DWORD kStyleColumnMajorPaint = 0x0100;
    // Extended style: item colours, brushes and fonts from the theme instead of the system.
    static constexpr DWORD kExStyleThemeColors = 0x80000000;
    // m_dwCreateFlags bits.
    static constexpr DWORD kCreateStyleFromWindow = 0x01;
    static constexpr DWORD kCreateMadeByCreate = 0x02;
    // The window class every scroll-item window is made with.
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-ScrollItemWindow");

    CVzScrollItemWnd() = default;

    // ---- overrides of the scroll window ----
    void GetScrollTotalSize(CSize& size) const override;
    void GetScrollPageSize(CSize& size, int nDirection) const override;
    void GetScrollLineSize(CSize& size, int nDirection) const override;
    bool CanHideScrollBar(bool bHorz) const override;
    bool IsThumbTrackEnabled(bool bHorz) const override;
    void GetScrollPosPointOut(CPoint& pt) const override;
    void GetScrollBarState(const CSize& sizeClient, CSize& sizeNeedBars, CSize& sizeRange, CPoint& ptMoveTo,
                           bool bInsideClient) override;
    bool DoScroll(UINT nScrollCode, int nPos, bool bDoScroll) override;
    bool ScrollByDelta(int dx, int dy, bool bDoScroll) override;
    void UpdateScrollBars() override;
    void PaintContent(CDC& dc) override;
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // ---- styles and creation ----
    virtual DWORD GetScrollItemStyle() const;
    virtual DWORD ModifyStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    virtual DWORD GetScrollItemExStyle() const;
    virtual DWORD ModifyExStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    virtual bool Create(CWnd* pParent, const RECT& rect, UINT nID, DWORD dwScrollItemStyle,
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    virtual bool InitAfterCreate();
    virtual bool SetScrollPositions(int nPosH, int nPosV, bool bApply);

    // ---- item arithmetic ----
    virtual void GetDefaultItemExtent(CSize& size) const;
    virtual void GetItemsPerPage(CSize& size, int nDirection = 0) const;
    virtual bool HasItemRangeBegin(bool bHorz) const;
    virtual bool HasItemRangeEnd(bool bHorz) const;
    virtual void GetVisibleRangeOffset(CRect& rcOffset) const;
    virtual void GetVisibleRange(CRect& rcRange) const;
    virtual int GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const;
    virtual int GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const;
    virtual bool IsColumnOutOfRange(int nColumn, DWORD dwFlags) const;
    virtual bool IsRowOutOfRange(int nRow, DWORD dwFlags) const;

    // ---- painting ----
    virtual bool PaintItem(CDC& dc, LPARAM lContext, int nVisibleColumn, int nVisibleRow, int nColumn, int nRow,
                           const CRect& rcOuter, const CRect& rcItem, const CRect& rcVisibleRange, bool& bStopRow,
                           bool& bStopAll, DWORD dwFlags, bool bFocused);
    virtual bool PaintRowItems(CDC& dc, LPARAM lContext, const CRect& rcRow, const CRect& rcRowItem,
                               int nVisibleRow, int nRow, const CRect& rcVisibleRange, bool& bStop, DWORD dwFlags,
                               bool bFocused);
    virtual bool PaintColumnItems(CDC& dc, LPARAM lContext, const CRect& rcColumn, const CRect& rcColumnItem,
                                  int nVisibleColumn, int nColumn, const CRect& rcVisibleRange, bool& bStop,
                                  DWORD dwFlags, bool bFocused);
    virtual void PaintBackground(CDC& dc, bool bFocused);
    virtual void PaintItems(CDC& dc, bool bFocused);
    virtual bool IsFocused() const;
    virtual void DrawFocusRectOnDc(CDC& dc, const CRect& rect);
    virtual COLORREF GetColorIndex16() const;
    virtual COLORREF GetColorIndex5() const;
    virtual COLORREF GetItemColor(int nIndex) const;
    virtual HBRUSH GetItemBrush(int nKind) const;
    virtual HFONT GetItemFont() const;

    // ---- scroll situation ----
    virtual bool OnViewStateChanging(const CVzScrollItemViewState& stateNew, const CVzScrollItemViewState& stateOld);
    virtual bool UpdateViewState(int nPosH, int nOldPosH, int nMaxH, int nPageH, int nPosV, int nOldPosV, int nMaxV,
                                 int nPageV, bool bFirstH, bool bLastH, bool bFirstV, bool bLastV);

    int GetHorzScrollMode() const { return int(m_dwScrollItemStyle & kStyleHorzMask); }
    int GetVertScrollMode() const { return int((m_dwScrollItemStyle & kStyleVertMask) >> 2); }
    int SetHorzScrollMode(int nMode, bool bRedraw);
    int SetVertScrollMode(int nMode, bool bRedraw);
    bool IsColumnMajorPaint() const { return (m_dwScrollItemStyle & kStyleColumnMajorPaint) != 0; }
    static bool stat_RegisterWindowClass();

    DWORD m_dwCreateFlags = kCreateStyleFromWindow;
    DWORD m_dwScrollItemStyle = 0;
    DWORD m_dwScrollItemExStyle = 0;
    CVzScrollItemViewState m_cacheInfo;

protected:
    int GetScrollMode(bool bHorz) const { return bHorz ? GetHorzScrollMode() : GetVertScrollMode(); }
    int ScrollTarget(bool bHorz, UINT nCode, int nPos, int nThumbPos, bool& bHandled) override;
    // Changes one of the two style words; with bRedraw the bars and the content follow.
    DWORD ModifyStyleWord(DWORD& dwWord, DWORD dwAdd, DWORD dwRemove, bool bRedraw);
    // Whether the walk goes column by column.
    bool IsColumnWalk() const;
    // Sets one axis's bar up from its mode; answers nothing, falls back to a plain range on failure.
    void SetUpItemAxis(int nBar, const CSize& sizeClient, const CSize& sizeNeed, bool bBothVisibleBefore,
                       const CSize& sizeRange);
    DECLARE_MESSAGE_MAP()

private:
    // The focus state of the paint pass under way (-1: none): cells ask for it many times per pass,
    // and every ask is a round trip to the window system.
    int m_nPaintFocus = -1;
};
