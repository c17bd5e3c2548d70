// CVzReportGridColumn: a report grid's column: the header-filter cell of its header row, with a
// category, five user permissions and its sort direction. It knows the report grid that registered it
// and turns clicks on its header into a changed copy of the grid's sort order.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"

class CVzReportGridWnd;

class CVzReportGridColumn : public CVzGridCellHeaderFilter
{
    DECLARE_SERIAL(CVzReportGridColumn)
public:
    // Permission flags.
    static constexpr BYTE kFlagActive = 0x01, kFlagGrouping = 0x02, kFlagAscending = 0x04,
                          kFlagListedInMenu = 0x08, kFlagAlignmentChangeable = 0x10, kFlagsAll = 0x1F;
    // Extended-style bits of negative permissions.
    static constexpr DWORD kStyleExNoSorting = 0x1, kStyleExNoDragDrop = 0x2;
    // Style bits the data provider writes at every rebuild.
    static constexpr DWORD kStyleSorted = 0x100000, kStyleSortedDescending = 0x200000;
    // Paint state flag: the column is selected.
    static constexpr DWORD kStateSelected = 0x80;
    static constexpr int kDefaultWidth = 10, kUnmeasuredWidth = 75, kUnregisteredButtonHeight = 23;

    explicit CVzReportGridColumn(CVzGridDataProvider* pDataProvider = nullptr);

    virtual CString GetColumnName() const;
    virtual void SetColumnName(LPCTSTR pszName);
    virtual CString GetCategoryName() const { return m_strCategory; }
    virtual void SetCategoryName(LPCTSTR pszCategory);
    // Stores both without telling the report grid (used while it registers the column).
    virtual void AssignNameAndCategory(LPCTSTR pszName, LPCTSTR pszCategory);
    virtual bool IsListedInColumnMenu() const { return (m_nFlags & kFlagListedInMenu) != 0; }
    virtual void SetListedInColumnMenu(bool bListed) { SetFlag(kFlagListedInMenu, bListed); }
    virtual bool IsAlignmentChangeable() const { return (m_nFlags & kFlagAlignmentChangeable) != 0; }
    virtual void SetAlignmentChangeable(bool bChangeable) { SetFlag(kFlagAlignmentChangeable, bChangeable); }
    // Grouping needs sorting too.
    virtual bool IsGroupingEnabled() const { return IsSortingEnabled() && (m_nFlags & kFlagGrouping); }
    virtual void SetGroupingEnabled(bool bEnabled) { SetFlag(kFlagGrouping, bEnabled); }
    virtual bool IsSortingEnabled() const { return !(GetStyleEx() & kStyleExNoSorting); }
    virtual void SetSortingEnabled(bool bEnabled);
    virtual bool IsDragDropEnabled() const { return !(GetStyleEx() & kStyleExNoDragDrop); }
    virtual void SetDragDropEnabled(bool bEnabled);
    virtual bool IsSortAscending() const { return (m_nFlags & kFlagAscending) != 0; }
    virtual void SetSortAscending(bool bAscending) { SetFlag(kFlagAscending, bAscending); }
    // The button's size in the group area.
    virtual void MeasureGroupButton(CSize& size);

    bool IsActive() const { return (m_nFlags & kFlagActive) != 0; }
    CVzReportGridWnd* GetReportGrid() const { return m_pReportGrid; }
    // Set by the report grid that registers the column and by its show and hide operations.
    void SetReportGrid(CVzReportGridWnd* pGrid) { m_pReportGrid = pGrid; }
    void SetActive(bool bActive) { SetFlag(kFlagActive, bActive); }
    UINT GetColumnMenuCommandId() const { return m_nColumnMenuCommandId; }
    void SetColumnMenuCommandId(UINT nId) { m_nColumnMenuCommandId = nId; }
    BYTE GetPermissionFlags() const { return m_nFlags; }

    // The header press ended: sorts through the grid's sort order; true when handled (a started drag
    // is left to the grid).
    bool OnHeaderPressEnd(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                          bool bReleasedInside, bool bDragStarted) override;
    // Refuses the drag of a header that may not be dragged.
    bool OnHeaderDragBegin(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, UINT nKeyFlags) override
    {
        return !IsDragDropEnabled();
    }

    // ---- Cell overrides ----
    // The header-filter cell, then the category and the five flags.
    void Serialize(CArchive& ar) override;
    void Assign(const CVzGridCell& other) override;
    void SetText(LPCTSTR pszText, bool bFlag) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    bool PaintBackground(CDC& dc, const GridCellPlace& place) override;
    void PaintSortArrow(CDC& dc, const GridCellPlace& place, const CRect& rcArrow) override;
    COLORREF GetTextColorForState(const GridCellPlace& place) const override;
    // A right release on the header opens the grid's column menu.
    bool OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags) override;
    // "Sort by: ..." over a header that sorts.
    void GetHoverTipText(CVzGridWnd& grid, const GridHitInfo& hit, CString& strText) override;

    // Key flags of a header press.
    static constexpr UINT kKeyShift = 0x4, kKeyControl = 0x8;

private:
    void SetFlag(BYTE nFlag, bool bSet) { m_nFlags = BYTE(bSet ? (m_nFlags | nFlag) : (m_nFlags & ~nFlag)); }
    bool PaintsThemed() const;

    UINT m_nColumnMenuCommandId = 0;
    BYTE m_nFlags = kFlagsAll;
    CString m_strCategory;
    CVzReportGridWnd* m_pReportGrid = nullptr;
};
