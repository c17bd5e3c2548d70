/*
 * Keeps the sort order in two parallel arrays, columns and directions, where one index names one
 * entry, plus a count that marks the leading entries as group columns. Each insertion or removal
 * touches both arrays, so they stay equally long. The group count moves only through
 * SetGroupCount, Assign and Empty. Find backs the rule that a column appears once, which SetAt and
 * InsertAt enforce.
 */
#include "toolkit/grid/report/VzReportGridSortOrder.h"

#include "toolkit/grid/report/VzReportGridColumn.h"

IMPLEMENT_DYNCREATE(CVzReportGridSortOrder, CObject)

void CVzReportGridSortOrder::Assign(const CVzReportGridSortOrder& other)
{
    if (&other == this)
        return;
    m_arrColumns.Copy(other.m_arrColumns);
    m_arrAscending.Copy(other.m_arrAscending);
    m_nGroupCount = other.m_nGroupCount;
}

bool CVzReportGridSortOrder::IsEqual(const CVzReportGridSortOrder& other) const
{
    const int nCount = GetCount();
    if (nCount != other.GetCount())
        return false;
    // RemoveAt leaves the group count alone, so two empty orders count as equal whatever their
    // counts say.
    if (nCount == 0)
        return true;
    if (m_nGroupCount != other.m_nGroupCount)
        return false;
    for (int i = 0; i < nCount; ++i) {
        if (m_arrColumns[i] != other.m_arrColumns[i] || m_arrAscending[i] != other.m_arrAscending[i])
            return false;
    }
    return true;
}

void CVzReportGridSortOrder::Empty()
{
    m_arrColumns.RemoveAll();
    m_arrAscending.RemoveAll();
    m_nGroupCount = 0;
}

bool CVzReportGridSortOrder::SetGroupCount(int nCount)
{
    if (nCount < 0 || nCount > GetCount())
        return false;
    // The entries themselves stay. With A, B, C and a count of 2, setting 1 turns B from a group
    // column into a plain sort column.
    m_nGroupCount = nCount;
    return true;
}

CVzReportGridColumn* CVzReportGridSortOrder::GetAt(int nPosition, bool* pbAscending) const
{
    if (nPosition < 0 || nPosition >= GetCount())
        return nullptr;
    if (pbAscending)
        *pbAscending = m_arrAscending[nPosition] != 0;
    return m_arrColumns[nPosition];
}

bool CVzReportGridSortOrder::SetAt(CVzReportGridColumn* pColumn, int nPosition, bool bAscending)
{
    if (!pColumn || nPosition < 0 || nPosition >= GetCount())
        return false;
    const int nFound = Find(pColumn);
    // Finding the column at this same position is allowed: that is how an entry's direction is
    // changed in place.
    if (nFound >= 0 && nFound != nPosition)
        return false;
    m_arrColumns[nPosition] = pColumn;
    m_arrAscending[nPosition] = bAscending ? 1 : 0;
    pColumn->SetSortAscending(bAscending);
    return true;
}

bool CVzReportGridSortOrder::InsertAt(CVzReportGridColumn* pColumn, int nPosition, bool bAscending)
{
    if (!pColumn || Find(pColumn) >= 0)
        return false;
    if (nPosition < 0 || nPosition > GetCount())
        nPosition = GetCount();
    m_arrColumns.InsertAt(nPosition, pColumn);
    m_arrAscending.InsertAt(nPosition, BYTE(bAscending ? 1 : 0));
    pColumn->SetSortAscending(bAscending);
    return true;
}

bool CVzReportGridSortOrder::RemoveAt(int nPosition, int nCount)
{
    if (nCount == 0)
        return true;
    // The range is compared by subtraction, so a huge nCount cannot overflow a sum. With 3
    // entries, position 1 and nCount 3, 3 - 1 = 2 is less than 3 and nothing is removed.
    if (nPosition < 0 || nCount < 0 || nPosition >= GetCount() || GetCount() - nPosition < nCount)
        return false;
    m_arrColumns.RemoveAt(nPosition, nCount);
    m_arrAscending.RemoveAt(nPosition, nCount);
    return true;
}

int CVzReportGridSortOrder::Find(const CVzReportGridColumn* pColumn) const
{
    if (!pColumn)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrColumns[i] == pColumn)
            return i;
    }
    return -1;
}

bool CVzReportGridSortOrder::IsValid(const CVzReportGridWnd* pGrid, bool bCheckUnique, bool) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (pGrid && m_arrColumns[i]->GetReportGrid() != pGrid)
            return false;
        if (bCheckUnique) {
            // Only later entries are compared, as each earlier pair has been checked already.
            for (int j = i + 1; j < GetCount(); ++j) {
                if (m_arrColumns[j] == m_arrColumns[i])
                    return false;
            }
        }
    }
    return true;
}

// Removes nCount entries starting at the column's own, not nCount occurrences of it.
bool CVzReportGridSortOrder::RemoveColumn(const CVzReportGridColumn* pColumn, int nCount)
{
    const int nPosition = Find(pColumn);
    return nPosition >= 0 && RemoveAt(nPosition, nCount);
}
