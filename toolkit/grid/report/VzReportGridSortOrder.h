// CVzReportGridSortOrder: a report grid's sorting and grouping as an ordered list of (column, ascending)
// entries, most significant first; the first group-count entries are the group-by columns. A value
// object: the data provider keeps the current one, everybody else edits a copy and hands it back to
// the report grid, which applies it only when it validates and differs.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxArray.h"

class CVzReportGridColumn;
class CVzReportGridWnd;

class CVzReportGridSortOrder : public CObject
{
    DECLARE_DYNCREATE(CVzReportGridSortOrder)
public:
    CVzReportGridSortOrder() = default;
    CVzReportGridSortOrder(const CVzReportGridSortOrder& other) { Assign(other); }
    CVzReportGridSortOrder& operator=(const CVzReportGridSortOrder& other)
    {
        Assign(other);
        return *this;
    }
    ~CVzReportGridSortOrder() override { Empty(); }

    bool operator==(const CVzReportGridSortOrder& other) const { return IsEqual(other); }
    bool operator!=(const CVzReportGridSortOrder& other) const { return !IsEqual(other); }

    // Copies entries and group count without touching the columns' own directions.
    virtual void Assign(const CVzReportGridSortOrder& other);
    virtual bool IsEqual(const CVzReportGridSortOrder& other) const;
    virtual void Empty();
    virtual bool IsEmpty() const { return m_arrColumns.IsEmpty(); }
    virtual int GetCount() const { return int(m_arrColumns.GetSize()); }
    virtual int GetGroupCount() const { return m_nGroupCount; }
    // False outside 0..count.
    virtual bool SetGroupCount(int nCount);
    // Null outside the entries (pbAscending untouched then).
    virtual CVzReportGridColumn* GetAt(int nPosition, bool* pbAscending = nullptr) const;
    // Replaces an entry; false for null, a bad position or a column stored elsewhere. Sets the
    // column's own direction.
    virtual bool SetAt(CVzReportGridColumn* pColumn, int nPosition, bool bAscending);
    // Inserts at the position (appends outside 0..count); false for null or a column already present.
    // Sets the column's own direction.
    virtual bool InsertAt(CVzReportGridColumn* pColumn, int nPosition, bool bAscending);
    // Leaves the group count alone: a caller removing a group-by entry lowers it first.
    virtual bool RemoveAt(int nPosition, int nCount = 1);
    virtual int Find(const CVzReportGridColumn* pColumn) const;
    // With a grid every column must be registered with it; with uniqueness no column twice.
    virtual bool IsValid(const CVzReportGridWnd* pGrid, bool bCheckUnique = true, bool bReserved = false) const;

    bool RemoveColumn(const CVzReportGridColumn* pColumn, int nCount = 1);
    bool IsAscendingAt(int nPosition) const { return m_arrAscending.GetAt(nPosition) != 0; }

private:
    CArray<CVzReportGridColumn*, CVzReportGridColumn*> m_arrColumns;
    CArray<BYTE, BYTE> m_arrAscending;
    int m_nGroupCount = 0;
};
