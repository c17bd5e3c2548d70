// CVzGCE: the extent layer. Stacked over a cell class, it keeps the size of the row or column a
// header (or tree node) cell stands for, its limits and the extra space before and after it.
#pragma once

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

template <class TBase> class CVzGCE : public TBase
{
public:
    static constexpr int kLargestExtent = 32767;

    explicit CVzGCE(CVzGridDataProvider* pDataProvider = nullptr)
        : TBase(pDataProvider), m_nExtent(GetSystemMetrics(SM_CYHSCROLL) + 1)
    {
    }

    // Current, minimum and maximum extent, the space after and the space before.
    void Serialize(CArchive& ar) override
    {
        TBase::Serialize(ar);
        VzSerializeValue(ar, m_nExtent);
        VzSerializeValue(ar, m_nMinExtent);
        VzSerializeValue(ar, m_nMaxExtent);
        VzSerializeValue(ar, m_nSpaceAfter);
        VzSerializeValue(ar, m_nSpaceBefore);
    }
    // The extents only when the other cell has all three; each extra space it has.
    void Assign(const CVzGridCell& other) override
    {
        TBase::Assign(other);
        // Reading through the get-or-set operations leaves the other cell as it is.
        CVzGridCell& source = const_cast<CVzGridCell&>(other);
        int nMin, nCurrent, nMax;
        if (source.GetExtent(nMin, -1) && source.GetExtent(nCurrent, 0) && source.GetExtent(nMax, 1)) {
            m_nMinExtent = nMin;
            m_nExtent = nCurrent;
            m_nMaxExtent = nMax;
        }
        int nSpace;
        if (source.GetExtraSpace(nSpace, true))
            m_nSpaceBefore = nSpace;
        if (source.GetExtraSpace(nSpace, false))
            m_nSpaceAfter = nSpace;
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }

    bool Extent(bool bSet, int nSelector, int& nValue) override
    {
        int& nStored = nSelector < 0 ? m_nMinExtent : (nSelector > 0 ? m_nMaxExtent : m_nExtent);
        if (bSet)
            nStored = nValue;
        else
            nValue = nStored;
        return true;
    }
    bool ExtraSpace(bool bSet, bool bBefore, int& nValue) override
    {
        int& nStored = bBefore ? m_nSpaceBefore : m_nSpaceAfter;
        if (bSet)
            nStored = nValue;
        else
            nValue = nStored;
        return true;
    }

private:
    int m_nExtent;
    int m_nMinExtent = 0;
    int m_nMaxExtent = kLargestExtent;
    int m_nSpaceBefore = 0;
    int m_nSpaceAfter = 0;
};
