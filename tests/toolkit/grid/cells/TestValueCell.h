// A cell holding one number, for provider tests; a value of kThrowOnAssign makes Assign raise the
// framework's memory exception, as a cell whose copy runs out of memory does.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"

class CTestValueCell : public CVzGridCell
{
    DECLARE_DYNCREATE(CTestValueCell)
public:
    static constexpr int kThrowOnAssign = -999;

    CTestValueCell() = default;
    explicit CTestValueCell(int nValue) : m_nValue(nValue) {}

    void Assign(const CVzGridCell& other) override
    {
        if (!other.IsKindOf(RUNTIME_CLASS(CTestValueCell)))
            return;
        const CTestValueCell* pOther = static_cast<const CTestValueCell*>(&other);
        if (pOther->m_nValue == kThrowOnAssign)
            AfxThrowMemoryException();
        m_nValue = pOther->m_nValue;
    }
    int Compare(const CVzGridCell& other, DWORD, DWORD) const override
    {
        const int nOther = static_cast<const CTestValueCell&>(other).m_nValue;
        return m_nValue < nOther ? -1 : (m_nValue > nOther ? 1 : 0);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    int m_nValue = 0;
};

// The value of a cell, or -1 for none.
inline int ValueOf(const CVzGridCell* pCell)
{
    return pCell ? static_cast<const CTestValueCell*>(pCell)->m_nValue : -1;
}
