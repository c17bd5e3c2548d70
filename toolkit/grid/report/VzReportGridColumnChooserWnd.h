// CVzReportGridColumnChooserWnd: the one-column list of a report grid's hidden columns of one category
// (copies of the columns, the real ones stay with the grid). The user drags a row into the grid's
// header, which shows the column there, or into the group area, which groups by it. It floats in its
// mini frame or stands docked at a side of the grid's client area.
#pragma once

#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include <memory>

class CVzContentExpandWnd;
class CVzReportGridColumn;
class CVzReportGridWnd;

class CVzReportGridColumnChooserWnd : public CVzGridWnd
{
    DECLARE_DYNAMIC(CVzReportGridColumnChooserWnd)
public:
    // Dock positions: the framework's dock-bar ids.
    static constexpr UINT kDockTop = 59419, kDockLeft = 59420, kDockRight = 59421, kDockBottom = 59422,
                          kDockFloat = 59423;
    static constexpr int kDefaultDockedExtent = 150;
    static constexpr int kEmptyTextInset = 5;
    static constexpr UINT kScrollBarId = 1;

    explicit CVzReportGridColumnChooserWnd(CVzReportGridWnd* pGrid);
    ~CVzReportGridColumnChooserWnd() override;

    // Left and right: the docked width; top and bottom: the docked height.
    virtual void GetDockedExtents(CRect& rcExtents) const { rcExtents = m_rcDockedExtents; }
    virtual void SetDockedExtents(const RECT& rcExtents);
    virtual UINT GetDockPosition() const { return m_nDockPosition; }
    // A change moves the chooser to its new place.
    virtual void SetDockPosition(UINT nPosition);
    // Lists the grid's hidden columns of the category, by name; null empties the list.
    void ListCategory(LPCTSTR pszCategory);
    CVzReportGridWnd* GetReportGrid() const { return m_pGrid; }
    // Forgets the grid (it is going away).
    void DetachReportGrid() { m_pGrid = nullptr; }
    // The column of a listed row; null outside.
    CVzReportGridColumn* GetListedColumn(int nRow);

    bool InitAfterCreate() override;
    // The chooser's own themed vertical bar.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    int GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const override;

    // The object deletes itself once its window is gone. The grid, which deletes the object when its
    // window cannot be made, clears this until the window exists.
    bool m_bAutoDelete = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void PaintAreaBackground(CDC& dc, const CRect& rect, DWORD dwArea) override;
    void PaintItems(CDC& dc, bool bFocused) override;
    // The rows are header cells that would take a left press as a sort click: here it only drags.
    bool OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point) override;
    bool OnBaseGridIsDragEnabled() const override { return true; }
    bool OnBaseGridDragTest(const GridHitInfo& hit) override;
    void OnBaseGridDragStart(const GridHitInfo& hit) override;

private:
    enum class DropTarget
    {
        kNone,
        kHeader,
        kGroup
    };

    LRESULT OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout);
    // The drag loop of a listed row; the real column is shown or grouped at the drop.
    void RunDrag(CVzReportGridColumn* pColumn, const GridHitInfo& hitPress);
    void TrackDropTarget(CPoint point, DropTarget& target, int& nTarget, GridHitInfo& hitLast);
    void ApplyDrop(CVzReportGridColumn* pColumn, DropTarget target, int nTarget);

    CVzReportGridWnd* m_pGrid;
    CRect m_rcDockedExtents{kDefaultDockedExtent, kDefaultDockedExtent, kDefaultDockedExtent,
                            kDefaultDockedExtent};
    UINT m_nDockPosition = kDockFloat;
    CVzScrollBar m_wndScrollBar;
    CVzReportGridColumn* m_pDraggedColumn = nullptr;
    std::unique_ptr<CVzContentExpandWnd> m_pDragImage;
    std::unique_ptr<CVzContentExpandWnd> m_pMarker;
    static bool s_bDragActive;
};
