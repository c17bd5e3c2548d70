// The report grid: rows under column headers that can be sorted and grouped. So far only what the themes
// read of it exists: its option and style bits, its columns (the last one loses its separator in some
// looks) and the header image all report grids share; the grid itself comes with the report-grid
// windows.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzReportGridColumn;

class CVzReportGridWnd : public CWnd
{
    DECLARE_DYNCREATE(CVzReportGridWnd)
public:
    // Option bits the header painting reads.
    static constexpr DWORD kOptionHeaderFrame1 = 0x1, kOptionHeaderFrame2 = 0x2;
    // Style bit: the last column fills the rest of the header, so it has no right separator.
    static constexpr DWORD kStyleLastColumnFills = 0x1000;

    DWORD m_dwReportOptions = 0;
    DWORD m_dwReportStyle = 0;
    CVzReportGridColumn* m_pLastColumn = nullptr;

    bool HasHeaderFrameOption() const { return (m_dwReportOptions & (kOptionHeaderFrame1 | kOptionHeaderFrame2)) != 0; }
    bool IsLastColumn(const CVzReportGridColumn* pColumn) const { return pColumn && pColumn == m_pLastColumn; }

    // The header image shared by every report grid, drawn in nine parts with this padding.
    static CVzBitmap& GetSharedHeaderImage();
    static RECT GetSharedHeaderPadding();
};

class CVzReportGridColumn : public CObject
{
    DECLARE_DYNCREATE(CVzReportGridColumn)
public:
    // State flag: the column is selected.
    static constexpr DWORD kStateSelected = 0x80;

    CVzReportGridWnd* m_pReportGrid = nullptr;
    CVzReportGridWnd* GetReportGrid() const { return m_pReportGrid; }
};

// The band above a report grid where columns are dropped to group its rows.
class CVzReportGridGroupAreaWnd : public CWnd
{
    DECLARE_DYNCREATE(CVzReportGridGroupAreaWnd)
};
