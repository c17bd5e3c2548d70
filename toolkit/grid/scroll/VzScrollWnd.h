// CVzScrollWnd: the base of the toolkit's scrolling windows (scroll-item windows and grids, scroll
// containers). It keeps the two scroll positions, decides after every size or content change which
// axis needs a bar, scrolls on bar actions, scroll codes and the wheel, and paints its content through
// an off-screen buffer. Each axis uses the scroll-bar control a derived class supplies
// (GetScrollBarCtrl), else the window's own bar.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/hooks/VzMouseCaptureSink.h"
#include "toolkit/grid/scroll/VzOwnScrollBarPaint.h"
#include "toolkit/paint/VzBackBuffer.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzScrollWnd : public CWnd, public CVzMouseCaptureSink, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzScrollWnd)
public:
    // m_dwScrollPaintFlags bits.
    static constexpr DWORD kScrollMovesContent = 0x01;
    static constexpr DWORD kEraseBkgndDone = 0x02;
    static constexpr DWORD kBufferWholeClient = 0x04;
    static constexpr DWORD kPaintBuffered = 0x08;
    static constexpr DWORD kScrollInvalidates = 0x10;
    static constexpr DWORD kScrollInvalidateErases = 0x20;
    static constexpr DWORD kScrollUpdatesNow = 0x40;
    static constexpr DWORD kRedrawUpdatesNow = 0x80;
    // m_dwRedrawFlags bits.
    static constexpr DWORD kRedrawInvalidates = 0x01;
    static constexpr DWORD kRedrawErases = 0x02;
    static constexpr DWORD kRedrawScrollInfo32 = 0x04;
    // Code meaning "no change on this axis" in either byte of a scroll code.
    static constexpr UINT kNoScrollCode = 0xFF;

    CVzScrollWnd();
    ~CVzScrollWnd() override;

    // ---- sizes the derived class supplies (direction -1 backwards, 1 forwards, 0 any) ----
    virtual void GetScrollTotalSize(CSize& size) const;
    virtual void GetScrollPageSize(CSize& size, int nDirection) const;
    virtual void GetScrollLineSize(CSize& size, int nDirection) const;

    // ---- layout ----
    virtual void CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase);
    virtual void GetClientLayoutRect(CRect& rcLayout);

    // ---- bars ----
    virtual bool CanHideScrollBar(bool bHorz) const;
    virtual bool IsScrollBarVisible(bool bHorz) const;
    virtual void EnableScrollBarCtrl(int nBar, bool bEnable);
    virtual bool SetScrollBarInfo(int nBar, SCROLLINFO& info, bool bRedraw);
    virtual bool SetScrollBarRange(int nBar, int nMin, int nMax, bool bRedraw);
    virtual bool IsThumbTrackEnabled(bool bHorz) const;
    virtual int GetScrollBarLimit(int nBar) const;
    virtual void QueryScrollBarInfo(int nBar, int* pnMin, int* pnMax, int* pnPage, int* pnPos,
                                    int* pnTrackPos) const;
    virtual int GetScrollBarPos(int nBar, bool bTrack) const;
    virtual void SetScrollBarPos(int nBar, int nPos, bool bRedraw);
    virtual void GetScrollPosPoint(CPoint& pt) const;
    virtual void GetScrollPosPointOut(CPoint& pt) const;
    virtual void ScrollToPosition(int x, int y);
    virtual void GetScrollBarState(const CSize& sizeClient, CSize& sizeNeedBars, CSize& sizeRange,
                                   CPoint& ptMoveTo, bool bInsideClient);
    virtual void GetScrollBarSizes(CSize& sizeBars) const;
    virtual bool GetTrueClientSize(CSize& sizeClient, CSize& sizeBars);

    // ---- scrolling ----
    virtual int GetMouseWheelScrollLines(UINT nFlags, short zDelta, CPoint point);
    virtual bool DoMouseWheel(UINT nFlags, short zDelta, int x, int y);
    virtual bool DoScroll(UINT nScrollCode, int nPos, bool bDoScroll);
    virtual bool ScrollByDelta(int dx, int dy, bool bDoScroll);
    virtual void UpdateScrollBars();
    virtual void ScrollWindowContent(int dx, int dy, const RECT* pScroll, const RECT* pClip);
    virtual void EnsurePointVisible(int x, int y);

    // ---- painting ----
    virtual void InvalidateContent(bool bErase);
    virtual void UpdateNow();
    virtual void RedrawContent();
    virtual void PaintContent(CDC& dc);
    virtual void PaintSizeBoxCorner(CDC& dc, const CRect& rect);

    // ---- framework ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    DWORD m_dwScrollPaintFlags = kEraseBkgndDone | kPaintBuffered | kScrollInvalidates;
    DWORD m_dwRedrawFlags = kRedrawInvalidates | kRedrawScrollInfo32;
    HFONT m_hFont = nullptr;
    int m_nUpdateScrollBarsLevel = 0;

protected:
    // The bar of an axis (0 horizontal, 1 vertical) that is a toolkit scroll bar with a window, else null.
    class CVzScrollBar* GetVzScrollBar(int nBar) const;
    // Whether the axis's control exists as a window and is visible.
    bool IsBarCtrlShown(int nBar) const;
    // Links the two toolkit bars so the first leaves the corner to the second.
    void SyncSiblingBars();
    // The corner between two visible bar controls, in client coordinates; empty without both.
    CRect GetSizeBoxCornerRect() const;
    // The client size the bars are decided for: the parent's answer to WM_RECALCPARENT, else the true
    // client size. bParentAnswered tells which; false when there is no room (a derived class's answer).
    bool QueryBarClientSize(CSize& sizeClient, CSize& sizeBars, bool& bParentAnswered);
    // The window and bar code of an axis: the control's SB_CTL, else the window's own bar.
    void GetBarTarget(int nBar, HWND& hWnd, int& nCode) const;
    // The axis's target and, with the 32-bit flag, the asked scroll information; false when not read.
    bool ReadScrollInfo32(int nBar, UINT nMask, SCROLLINFO& info, HWND& hWnd, int& nCode) const;
    // Sets the window's own bar; with bRedraw the bar is repainted only if it then looks different.
    void SetOwnScrollInfo(int nBar, const SCROLLINFO& info, bool bRedraw);
    // Moves the window's own bar's thumb, drawing the bar at once only if it then looks different.
    void SetOwnScrollPos(int nBar, int nPos);
    // Repaints the window's own bars that look different now from look (CVzOwnScrollBarLook::
    // RepaintChanged).
    void RepaintChangedBars(const class CVzOwnScrollBarLook& look);
    // old + delta within 0 .. limit, without overflowing.
    static int ClampedPosition(int nOld, int nDelta, int nLimit);
    // Runs the two painting steps (content, then the corner) on one DC.
    void PaintContentAndCorner(CDC& dc, const CPoint& ptOffset, const CRect& rcCorner);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg LRESULT OnThemeChanged();
    DECLARE_MESSAGE_MAP()

    // The position one axis aims at for a scroll code (bHandled false for a code that means nothing
    // on this axis); item windows change a few codes.
    virtual int ScrollTarget(bool bHorz, UINT nCode, int nPos, int nThumbPos, bool& bHandled);

private:
    void HandleBarMessage(bool bHorz, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // The buffered paints' bitmap, kept while the window lives; the window's own bars are drawn
    // through it too.
    CVzBackBuffer m_backBuffer;
    CVzOwnScrollBarPaint m_ownBarPaint;
};
