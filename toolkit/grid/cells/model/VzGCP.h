// CVzGCP: the proportion layer. Stacked over a cell class, it keeps one 64-bit value that the grid
// reads as a double when it shares extents out proportionally.
#pragma once

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

#include <bit>

template <class TBase> class CVzGCP : public TBase
{
public:
    static constexpr double kDefaultProportion = 0.5;

    explicit CVzGCP(CVzGridDataProvider* pDataProvider = nullptr) : TBase(pDataProvider) {}

    void Serialize(CArchive& ar) override
    {
        TBase::Serialize(ar);
        if (ar.IsStoring()) {
            ar.Write(&m_value, sizeof(m_value));
        } else if (ar.Read(&m_value, sizeof(m_value)) != sizeof(m_value)) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
    }
    void Assign(const CVzGridCell& other) override
    {
        TBase::Assign(other);
        ULONGLONG value;
        // Reading through the get-or-set operation leaves the other cell as it is.
        if (const_cast<CVzGridCell&>(other).GetData64(value))
            m_value = value;
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }

    bool Data64(bool bSet, ULONGLONG& value) override
    {
        if (bSet)
            m_value = value;
        else
            value = m_value;
        return true;
    }

private:
    ULONGLONG m_value = std::bit_cast<ULONGLONG>(kDefaultProportion);
};
