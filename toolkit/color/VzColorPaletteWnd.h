// CVzColorPaletteWnd: a scrolling child window that shows a list of colours as a grid of small square
// cells and keeps a foreground colour (left button) and a background colour (right button), shown as
// two overlapping swatches in a header at the grid's top-left. A click on a swatch can open the colour
// dialog; tool tips give a colour's hexadecimal value. The icon editor's palette viewer derives from it.
#pragma once

#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/grid/scroll/VzScrollWnd.h"

#include "framework/include/AfxToolTipCtrl.h"

#include <functional>

class CVzColorPaletteWnd : public CVzScrollWnd
{
    DECLARE_DYNCREATE(CVzColorPaletteWnd)
public:
    // Palette style bits.
    static constexpr DWORD kStyleHeader = 0x0001;
    static constexpr DWORD kStyleBackgroundSwatch = 0x0002;
    static constexpr DWORD kStyleNoDuplicates = 0x0004;
    static constexpr DWORD kStyleNoScrollExtent = 0x0008;
    static constexpr DWORD kStyleToolTips = 0x0010;
    static constexpr DWORD kStyleFocusOnPress = 0x0020;
    static constexpr DWORD kStyleCentered = 0x0040;
    static constexpr DWORD kStyleDialogForForeground = 0x0080;
    static constexpr DWORD kStyleDialogForBackground = 0x0100;
    static constexpr DWORD kStyleDialogForClickedSwatch = 0x0200;
    static constexpr DWORD kStyleAppendChosen = 0x0400;
    static constexpr DWORD kDefaultStyle = 0x57;
    // Pressed buttons.
    static constexpr DWORD kButtonLeft = 0x01, kButtonRight = 0x02, kButtonMiddle = 0x10;
    // Hit-test results besides cell indexes.
    static constexpr int kHitNothing = -1, kHitForeground = -2, kHitBackground = -3;
    static constexpr UINT kIdScrollBar = 1;
    static constexpr UINT_PTR kTipToolId = 1;
    static const TCHAR kWindowClassName[];
    // Where the colour dialog opened from a swatch keeps its position and model.
    static const TCHAR kDialogProfileSection[];

    CVzColorPaletteWnd();
    ~CVzColorPaletteWnd() override;

    static bool RegisterPaletteWndClass();

    CArray<COLORREF, COLORREF>& GetColors() { return m_colors; }
    void SetColors(const CArray<COLORREF, COLORREF>& colors, bool bReplace, bool bRedraw);
    void RemoveDuplicates(bool bRedraw);
    int IndexOfColor(COLORREF colour) const;
    COLORREF GetForegroundColor() const { return m_clrForeground; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    // Both answer the old colour.
    COLORREF SetForegroundColor(COLORREF colour, bool bRedraw);
    COLORREF SetBackgroundColor(COLORREF colour, bool bRedraw);
    DWORD GetPaletteStyle() const { return m_dwPaletteStyle; }
    DWORD ModifyPaletteStyle(DWORD dwRemove, DWORD dwAdd, bool bRedraw);
    // Raised to 2 while the header is on.
    int GetMinColumns() const;
    int GetMaxColumns() const;
    void SetColumnLimits(int nMin, int nMax);
    // A cell index, kHitForeground, kHitBackground or kHitNothing at a client point.
    int HitTest(int x, int y, RECT* pRect, COLORREF* pColor) const;
    int GetPressedIndex() const { return m_nPressedIndex; }
    CToolTipCtrl& GetToolTip() { return m_wndToolTip; }

    // ---- Geometry and behaviour a derived window may replace ----
    virtual void GetCellMetrics(CSize& sizeCell, CSize& sizeGap, CSize& sizeMargin) const;
    virtual void CalcCellRect(int nIndex, RECT& rect, int nColumns, const CSize& sizeCell, const CSize& sizeGap,
                              const CSize& sizeMargin) const;
    virtual void CalcHeaderRects(RECT& rcHeader, RECT& rcForeground, RECT& rcBackground) const;
    virtual int CalcColumnCount(int nMin, int nMax) const;
    virtual int CalcContentHeight() const;
    virtual bool CalcVisibleRows(int& nFirst, int& nLast, bool& bHeaderVisible) const;
    virtual bool GetRowItems(int nRow, int& nFirst, int& nLast) const;
    virtual void GetTipText(CString& strText, int nIndex, int x, int y, const RECT& rect, COLORREF colour) const;
    virtual bool OnCellClick(int nIndex, DWORD dwButtons, bool bPress, int x, int y, const RECT& rect,
                             COLORREF colour);
    virtual bool OnCurrentColorChanged(bool bForeground, COLORREF clrOld, COLORREF clrNew, bool bRedraw);
    virtual void PaintCell(CDC& dc, int nIndex, const RECT& rect, COLORREF colour, COLORREF clrBorder);
    virtual int GetTipMaxWidth(const CString& strText) const;
    virtual bool CreateScrollBar();
    virtual void TakeFocus();
    virtual void UpdateContent();
    virtual void CancelTracking();

    // ---- Scroll window ----
    void GetScrollTotalSize(CSize& size) const override;
    void GetScrollPageSize(CSize& size, int nDirection) const override;
    void GetScrollLineSize(CSize& size, int nDirection) const override;
    void PaintContent(CDC& dc) override;
    bool DoMouseWheel(UINT nFlags, short zDelta, int x, int y) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Set before the window is attached: the owner supplies the scroll bar.
    bool m_bExternalScrollBar = false;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // The displayed item count: the colours, plus four cell places for the header.
    int GetItemCount() const;
    int GetRowCount(int nColumns) const;
    int GetColumnCount() const { return CalcColumnCount(GetMinColumns(), GetMaxColumns()); }
    // The shift of every cell when the grid is centred.
    int GetCenteringShift(int nColumns) const;
    // Each cell of the rows with its unscrolled rectangle, in index order; the visitor's false leaves
    // the row.
    void ForEachCellOfRows(int nFirstRow, int nLastRow, const std::function<bool(int, CRect)>& visit) const;
    CSize GetClientSizeNow() const;
    void OnPress(DWORD dwButton, UINT nFlags, int x, int y);
    void OnRelease(DWORD dwButton, int x, int y);
    void OnSwatchClick(int nIndex, DWORD dwButtons);
    void EditColorInDialog(bool bForeground);
    void UpdateTip(int x, int y);
    void RemoveTip();

    DWORD m_dwPaletteStyle = kDefaultStyle;
    int m_nMinColumns = 1;
    int m_nMaxColumns = 0x7FFF;
    int m_nPressedIndex = kHitNothing;
    DWORD m_dwPressedButtons = 0;
    COLORREF m_clrForeground = RGB(0, 0, 0);
    COLORREF m_clrBackground = RGB(255, 255, 255);
    CArray<COLORREF, COLORREF> m_colors;
    CToolTipCtrl m_wndToolTip;
    bool m_bStyleFromWindow = true;
    CVzScrollBar m_wndScrollBar;
};
