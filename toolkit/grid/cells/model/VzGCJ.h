// CVzGCJ: the join-span layer. Stacked over a cell class, it keeps how many columns and rows the
// cell covers when the grid joins cells; 1 x 1 joins nothing.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"

template <class TBase> class CVzGCJ : public TBase
{
public:
    explicit CVzGCJ(CVzGridDataProvider* pDataProvider = nullptr) : TBase(pDataProvider) {}

    void Serialize(CArchive& ar) override
    {
        TBase::Serialize(ar);
        this->SerializeJoin(ar);
    }
    void Assign(const CVzGridCell& other) override
    {
        TBase::Assign(other);
        this->AssignJoin(other);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }

    // Unchecked: the join manager validates spans before it stores them.
    CSize SetJoin(int nColumns, int nRows) override
    {
        const CSize previous(m_nJoinColumns, m_nJoinRows);
        m_nJoinColumns = nColumns;
        m_nJoinRows = nRows;
        return previous;
    }
    void GetJoin(int& nColumns, int& nRows) const override
    {
        nColumns = m_nJoinColumns;
        nRows = m_nJoinRows;
    }

private:
    int m_nJoinColumns = 1;
    int m_nJoinRows = 1;
};
