// CVzListCtrlDataSortOrder: a multi-column sort order, an ordered list of rules (column, direction)
// where the first rule decides and later ones break ties. The header control keeps the current one
// and draws its arrows; the list control sorts its rows by it and stores it with its column state.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxtempl.h"

class CVzListCtrlDataSortOrder : public CObject
{
    DECLARE_SERIAL(CVzListCtrlDataSortOrder)
public:
    struct COLUMN_INFO
    {
        static constexpr BYTE kAscending = 0x01;

        LONG m_nColNo = -1;
        BYTE m_nFlags = kAscending;

        bool IsAscending() const { return (m_nFlags & kAscending) != 0; }
        void SetAscending(bool bAscending)
        {
            m_nFlags = bAscending ? BYTE(m_nFlags | kAscending) : BYTE(m_nFlags & ~kAscending);
        }
        // By column first; of two rules of one column the descending one orders first.
        bool operator<(const COLUMN_INFO& other) const;
        bool operator==(const COLUMN_INFO& other) const
        {
            return m_nColNo == other.m_nColNo && IsAscending() == other.IsAscending();
        }
        // The column as a DWORD, then the flags byte; loading keeps only the ascending bit.
        void Serialize(CArchive& ar);
    };

    CVzListCtrlDataSortOrder() = default;
    CVzListCtrlDataSortOrder(const CVzListCtrlDataSortOrder& other);
    CVzListCtrlDataSortOrder& operator=(const CVzListCtrlDataSortOrder& other);
    bool operator==(const CVzListCtrlDataSortOrder& other) const;

    // A rule count, then each rule. Loading empties the order first.
    void Serialize(CArchive& ar) override;
    // Loading refuses (as a bad schema) an archive that claims more rules than nMaxRules, so a damaged
    // count cannot make it read on or allocate for rules that cannot be valid.
    void SerializeBounded(CArchive& ar, int nMaxRules);

    int GetCount() const { return int(m_arrItems.GetSize()); }
    bool IsEmpty() const { return m_arrItems.IsEmpty() != FALSE; }
    void RemoveAll() { m_arrItems.RemoveAll(); }
    const COLUMN_INFO& GetAt(int nIndex) const { return m_arrItems[nIndex]; }
    void Add(const COLUMN_INFO& item) { m_arrItems.Add(item); }
    // The position of the first rule of the column, -1 when none.
    int IndexOfColumn(int nColNo) const;
    // An empty order becomes a copy of the other. Otherwise each rule of the other whose column is absent
    // is appended; a present column takes the other rule's direction, or with bInvert flips its own.
    void Merge(const CVzListCtrlDataSortOrder& other, bool bInvert);

    CArray<COLUMN_INFO, const COLUMN_INFO&> m_arrItems;
};
