// A grid base window for tests: column widths and row heights that can differ per line, joined
// ranges, a focus hook that can refuse, and cells painted with their coordinates, so layout, hit
// tests, selection and pictures can be checked without a data provider.
#pragma once

#include <map>
#include <vector>
#include <utility>

#include "toolkit/grid/windows/VzGridBaseWnd.h"

using Grid = CVzGridBaseWnd;
// Both axes scroll by items, the style most tests use.
constexpr DWORD kItems = 0x2 | 0x8;

class CTestGridWnd : public CVzGridBaseWnd
{
public:
    int GetColumnExtent(int nColumn, int& nSpaceBefore, int& nSpaceAfter) const override;
    int GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const override;
    void OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent) override;
    CSize GetCellJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const override;
    bool OnBaseGridFocusChanging(CPoint ptOld, CPoint ptNew, bool& bEnsureColumn, bool& bEnsureRow, bool& bSelect,
                                 bool& bRedraw) override;
    void OnBaseGridSelectionChanged() override { ++m_nSelectionChanges; }
    bool OnBaseGridIsDragEnabled() const override { return m_bDragEnabled; }
    // Records (new cell, old cell) of every hover change that hides the tips.
    void OnBaseGridHoverChanged(const GridHitInfo& hitNew, const GridHitInfo& hitOld, bool bHideTips) override
    {
        if (bHideTips)
            m_hidingHoverChanges.push_back({CPoint(hitNew.m_nCellColumn, hitNew.m_nCellRow),
                                            CPoint(hitOld.m_nCellColumn, hitOld.m_nCellRow)});
        CVzGridBaseWnd::OnBaseGridHoverChanged(hitNew, hitOld, bHideTips);
    }
    bool OnViewStateChanging(const CVzScrollItemViewState&, const CVzScrollItemViewState&) override
    {
        return !m_bRefuseViewChange;
    }
    // On an unlimited axis, the lines of the view that hold data (-1: all of them).
    bool IsColumnOutOfRange(int nColumn, DWORD) const override
    {
        return m_nColumnsWithData >= 0 && nColumn >= m_nColumnsWithData;
    }
    bool IsRowOutOfRange(int nRow, DWORD) const override { return m_nRowsWithData >= 0 && nRow >= m_nRowsWithData; }
    void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                   const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags) override;
    bool OnBaseGridQueryEmptyAreaLines(bool& bVert, bool& bHorz, int& nWidth, int& nHeight) const override
    {
        CVzGridBaseWnd::OnBaseGridQueryEmptyAreaLines(bVert, bHorz, nWidth, nHeight);
        bVert = bHorz = m_bEmptyAreaLines;
        return m_bEmptyAreaLines;
    }

    // Records the unlimited-direction marks each layout pass runs with.
    void CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase) override
    {
        m_layoutMarks.push_back(BYTE(m_nStateFlags & (kStateLayoutUnlimitedColumns | kStateLayoutUnlimitedRows)));
        CVzGridBaseWnd::CalcClientLayout(rcLayout, bWithBars, pBase);
    }

    using CVzGridBaseWnd::FullyVisibleRows;
    HWND ToolTipControl() const { return m_wndToolTip.GetSafeHwnd(); }
    using CVzGridBaseWnd::kStateLayoutUnlimitedColumns;
    using CVzGridBaseWnd::kStateLayoutUnlimitedRows;
    // The cursor over inner cells, which the grid owns from here on.
    void SetInnerCellCursor(HCURSOR hCursor) { SetHitCursor(kCursorInner, hCursor); }
    // Joins the inner block (nColumn, nRow) .. (+cx - 1, +cy - 1).
    void Join(int nColumn, int nRow, int cx, int cy);
    // The stored selection ranges as they are kept (with their direction).
    CRect StoredRange(int nIndex) const { return m_arrSelection[nIndex]; }

    std::map<int, int> m_columnWidths;
    // Extra space of a column before (cx) and after (cy) its content; none when absent.
    std::map<int, CSize> m_columnSpaces;
    std::map<int, int> m_rowHeights;
    std::map<std::pair<int, int>, CSize> m_joins;
    // Paint flags added to the header cells of a column, as a derived window marks a pressed header.
    std::map<int, DWORD> m_headerPaintFlags;
    bool m_bEmptyAreaLines = false;
    bool m_bDragEnabled = false;
    std::vector<std::pair<CPoint, CPoint>> m_hidingHoverChanges;
    int m_nColumnsWithData = -1;
    int m_nRowsWithData = -1;
    bool m_bRefuseFocus = false;
    bool m_bRefuseViewChange = false;
    int m_nSelectionChanges = 0;
    std::vector<BYTE> m_layoutMarks;
};
