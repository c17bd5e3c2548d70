// CVzGCC: the colour-table layer. Stacked over a cell class, it keeps ten text and ten background
// colours, one per paint state (CLR_INVALID: the grid's or the theme's colour).
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"

#include <memory>

template <class TBase> class CVzGCC : public TBase
{
public:
    explicit CVzGCC(CVzGridDataProvider* pDataProvider = nullptr) : TBase(pDataProvider) {}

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

    COLORREF SetTextColor(int nIndex, COLORREF color) override
    {
        return Replace(&Tables::text, nIndex, color);
    }
    COLORREF GetTextColor(int nIndex) const override { return Entry(&Tables::text, nIndex); }
    COLORREF SetBkColor(int nIndex, COLORREF color) override
    {
        return Replace(&Tables::background, nIndex, color);
    }
    COLORREF GetBkColor(int nIndex) const override { return Entry(&Tables::background, nIndex); }

private:
    using Table = COLORREF[CVzGridCell::kColorTableSize];
    // Made with the first colour of the cell's own: most cells keep the grid's colours, and two tables
    // in every cell were nearly half a text cell.
    struct Tables
    {
        Tables()
        {
            for (int nIndex = 0; nIndex < CVzGridCell::kColorTableSize; ++nIndex)
                text[nIndex] = background[nIndex] = CLR_INVALID;
        }
        Table text;
        Table background;
    };

    // A negative index is outside the table too.
    static bool InTable(int nIndex) { return (unsigned)nIndex < (unsigned)CVzGridCell::kColorTableSize; }
    COLORREF Entry(Table Tables::*pTable, int nIndex) const
    {
        return m_pTables && InTable(nIndex) ? (m_pTables.get()->*pTable)[nIndex] : CLR_INVALID;
    }
    COLORREF Replace(Table Tables::*pTable, int nIndex, COLORREF color)
    {
        if (!InTable(nIndex) || (!m_pTables && color == CLR_INVALID))
            return CLR_INVALID;
        if (!m_pTables)
            m_pTables = std::make_unique<Tables>();
        COLORREF& stored = (m_pTables.get()->*pTable)[nIndex];
        const COLORREF old = stored;
        stored = color;
        return old;
    }

    std::unique_ptr<Tables> m_pTables;
};
