// The toolkit's splitter window: the framework's splitter (panes in a grid, bars moved by mouse and
// keyboard, shared scroll bars, dynamic splitting) as a control parent that paints off-screen over the
// theme's background and makes its accessors virtual so that derived splitters can adjust the layout;
// commands and notifications it does not handle go to its parent frame, as the framework's do.
#pragma once

#include "framework/include/afxext.h"

#include "toolkit/paint/VzPmHolderBridge.h"

class CVzSplitterBaseWnd : public CSplitterWnd, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzSplitterBaseWnd)
public:
    CVzSplitterBaseWnd();
    ~CVzSplitterBaseWnd() override;

    // A view of the class in the pane, without a border of its own: the splitter draws the panes'.
    BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                    CCreateContext* pContext) override;
    // Draws nothing: the splitter's painting fills its background first; without a DC the part is
    // invalidated.
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;

    // ---- new virtual operations, in slot order ----
    virtual COLORREF GetBackgroundColor() const { return m_clrBackground; }
    virtual int GetRowCount() const { return CSplitterWnd::GetRowCount(); }
    virtual int GetColumnCount() const { return CSplitterWnd::GetColumnCount(); }
    virtual void GetRowInfo(int row, int& cyCur, int& cyMin) const
    {
        CSplitterWnd::GetRowInfo(row, cyCur, cyMin);
    }
    virtual void SetRowInfo(int row, int cyIdeal, int cyMin)
    {
        CSplitterWnd::SetRowInfo(row, cyIdeal, cyMin);
    }
    virtual void GetColumnInfo(int col, int& cxCur, int& cxMin) const
    {
        CSplitterWnd::GetColumnInfo(col, cxCur, cxMin);
    }
    virtual void SetColumnInfo(int col, int cxIdeal, int cxMin)
    {
        CSplitterWnd::SetColumnInfo(col, cxIdeal, cxMin);
    }
    virtual DWORD GetScrollStyle() const { return CSplitterWnd::GetScrollStyle(); }
    virtual void SetScrollStyle(DWORD dwStyle) { CSplitterWnd::SetScrollStyle(dwStyle); }
    virtual CWnd* GetPane(int row, int col) const { return CSplitterWnd::GetPane(row, col); }
    virtual BOOL IsChildPane(CWnd* pWnd, int& row, int& col) { return IsChildPane(pWnd, &row, &col); }
    virtual BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
    {
        return CSplitterWnd::IsChildPane(pWnd, pRow, pCol);
    }
    virtual int IdFromRowCol(int row, int col) const { return CSplitterWnd::IdFromRowCol(row, col); }
    virtual BOOL IsTracking() const { return CSplitterWnd::IsTracking(); }
    BOOL CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID) override;
    virtual CWnd* GetSizingParent() { return CSplitterWnd::GetSizingParent(); }

    HWND GetBridgeWindow() const override { return m_hWnd; }

    // The splitter's background; -1 leaves it to the theme.
    COLORREF m_clrBackground;

protected:
    // The background, the split boxes and the bars and borders, into the DC (client coordinates).
    void PaintSplitter(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
