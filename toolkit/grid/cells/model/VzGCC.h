// CVzGCC: the colour-table layer. Stacked over a cell class, it keeps ten text and ten background
// colours, one per paint state (CLR_INVALID: the grid's or the theme's colour).
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"

template <class TBase> class CVzGCC : public TBase
{
public:
    explicit CVzGCC(CVzGridDataProvider* pDataProvider = nullptr) : TBase(pDataProvider)
    {
        ResetTables();
    }

    void Serialize(CArchive& ar) override
    {
        TBase::Serialize(ar);
        this->SerializeColorTables(ar);
    }
    void Assign(const CVzGridCell& other) override
    {
        TBase::Assign(other);
        this->AssignColorTables(other, true, true);
    }
    // The colour tables decide only where everything else is equal.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override
    {
        const int nOrder = TBase::Compare(other, dwStyleMask, dwExStyleMask);
        return nOrder ? nOrder : this->CompareColorTables(other, true, true);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }

    COLORREF SetTextColor(int nIndex, COLORREF color) override { return Replace(m_textColors, nIndex, color); }
    COLORREF GetTextColor(int nIndex) const override { return Entry(m_textColors, nIndex); }
    COLORREF SetBkColor(int nIndex, COLORREF color) override { return Replace(m_bkColors, nIndex, color); }
    COLORREF GetBkColor(int nIndex) const override { return Entry(m_bkColors, nIndex); }

private:
    using Table = COLORREF[CVzGridCell::kColorTableSize];

    void ResetTables()
    {
        for (int nIndex = 0; nIndex < CVzGridCell::kColorTableSize; ++nIndex) {
            m_bkColors[nIndex] = CLR_INVALID;
            m_textColors[nIndex] = CLR_INVALID;
        }
    }
    // A negative index is outside the table too.
    static bool InTable(int nIndex) { return (unsigned)nIndex < (unsigned)CVzGridCell::kColorTableSize; }
    static COLORREF Entry(const Table& table, int nIndex) { return InTable(nIndex) ? table[nIndex] : CLR_INVALID; }
    static COLORREF Replace(Table& table, int nIndex, COLORREF color)
    {
        if (!InTable(nIndex))
            return CLR_INVALID;
        const COLORREF old = table[nIndex];
        table[nIndex] = color;
        return old;
    }

    Table m_bkColors;
    Table m_textColors;
};
