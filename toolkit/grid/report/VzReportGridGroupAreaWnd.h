// CVzReportGridGroupAreaWnd: the strip above a report grid that shows its group-by columns as a
// staircase of column buttons, or a hint when there are none. Columns dragged here from the header
// become group columns; a button dragged within the strip changes the grouping order, dragged onto
// the header it ungroups and shows its column, dragged anywhere else it ungroups and hides it; a click
// reverses that group's direction. It edits a copy of the grid's sort order and hands it back.
#pragma once

#include "framework/include/afxwin.h"
#include "toolkit/core/hooks/VzMouseCaptureSink.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"

#include <memory>

class CVzContentExpandWnd;
class CVzReportGridColumn;
class CVzReportGridSortOrder;
class CVzReportGridWnd;

class CVzReportGridGroupAreaWnd : public CWnd, public CVzMouseCaptureSink
{
    DECLARE_DYNAMIC(CVzReportGridGroupAreaWnd)
public:
    static constexpr LPCTSTR kWindowClassName = _T("VaraZER-ReportGroupArea");
    static constexpr int kDefaultMinHeight = 34, kDefaultMaxButtonWidth = 200;
    static constexpr int kButtonSpacingX = 4, kButtonSpacingY = 9, kElbowInset = 6, kElbowDrop = 3;
    static constexpr int kHintPadding = 4, kMinMarkerHeight = 10;

    explicit CVzReportGridGroupAreaWnd(CVzReportGridWnd* pGrid);
    ~CVzReportGridGroupAreaWnd() override;

    bool Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwStyle);

    // The object deletes itself once its window is gone. The grid, which deletes the object when its
    // window cannot be made, clears this until the window exists.
    bool m_bAutoDelete = true;

    virtual bool InitGroupArea() { return true; }
    virtual int GetMinHeight() const { return m_nMinHeight; }
    virtual void SetMinHeight(int nHeight) { m_nMinHeight = nHeight <= 0 ? 1 : nHeight; }
    virtual int GetMaxButtonWidth() const { return m_nMaxButtonWidth; }
    virtual void SetMaxButtonWidth(int nWidth) { m_nMaxButtonWidth = nWidth <= 0 ? 1 : nWidth; }
    virtual void GetMargins(CRect& rcMargins) const { rcMargins = m_rcMargins; }
    virtual void SetMargins(const RECT& rcMargins);
    // Null while the grid or its window does not exist.
    virtual const CVzReportGridSortOrder* GetSortOrder();
    virtual void CalcLayoutSize(CSize& size);
    virtual void MeasureButton(CSize& size, CVzReportGridColumn* pColumn);
    virtual void GetButtonSpacing(CSize& size) { size = CSize(kButtonSpacingX, kButtonSpacingY); }
    virtual int HitTestButton(CPoint point, CRect* prcButton = nullptr);
    // Where a column dropped at the point would be inserted among the group columns, or -1.
    virtual int HitTestInsertPosition(CPoint point);
    virtual bool GetInsertMarker(int nIndex, CPoint& ptTop, int& nHeight);
    virtual void Paint(CDC& dc);
    // (Re)creates the pen of the elbows that join the group buttons, in the button-text colour or the
    // themed grid's connector colour, and answers the elbow's inset from a button's right edge and its
    // drop below the button.
    virtual bool CreateConnectorPen(CPen& pen, int& nElbowInset, int& nElbowDrop);

    // The button of group column nIndex (client coordinates); empty outside.
    CRect GetButtonRect(int nIndex);
    // The button of group column nIndex: the theme's, or the column's header background; then the
    // column's header content.
    void PaintButton(CDC& dc, const CRect& rect, CVzReportGridColumn* pColumn, int nIndex);
    // A dragged column's image, in the grid's text colour and font.
    void PaintDragImage(CDC& dc, const CRect& rect, CVzReportGridColumn* pColumn);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A window subclassed otherwise than by Create is initialised here.
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

private:
    enum class DragTarget
    {
        kNone,
        kHeader,
        kGroup,
        kRemove
    };

    bool IsShownByGrid();
    GridCellPlace HeaderPlace(const CRect& rect, int nIndex, DWORD dwPaintFlags) const;
    // The client area painted through a memory bitmap into the DC.
    void PaintBuffered(CDC& dc);
    LRESULT OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout);
    void OnLeftButtonDown(CPoint point);
    // The press and drag loops: false when the press ended as a click.
    bool RunButtonDrag(CVzReportGridColumn* pColumn, int nIndex, const CRect& rcButton, CPoint ptPress);
    void TrackDragTarget(CPoint point, int nIndex, DragTarget& target, int& nTargetIndex);
    void ApplyDrop(CVzReportGridColumn* pColumn, int nIndex, DragTarget target, int nTargetIndex);
    void ReverseDirection(CVzReportGridColumn* pColumn);

    CVzReportGridWnd* m_pGrid;
    CVzReportGridColumn* m_pDraggedColumn = nullptr;
    bool m_bCreating = false;
    int m_nMinHeight = kDefaultMinHeight;
    int m_nMaxButtonWidth = kDefaultMaxButtonWidth;
    CRect m_rcMargins{10, 8, 10, 7};
    std::unique_ptr<CVzContentExpandWnd> m_pDragImage;
    std::unique_ptr<CVzContentExpandWnd> m_pMarker;
    static bool s_bDragActive;
};
