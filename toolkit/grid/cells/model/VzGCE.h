// CVzGCE: the extent layer. Stacked over a cell class, it keeps the size of the row or column a
// header (or tree node) cell stands for, its limits and the extra space before and after it.
#pragma once

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

#include <memory>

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
        Limits limits = m_pLimits ? *m_pLimits : Limits();
        VzSerializeValue(ar, m_nExtent);
        VzSerializeValue(ar, limits.nMin);
        VzSerializeValue(ar, limits.nMax);
        VzSerializeValue(ar, limits.nSpaceAfter);
        VzSerializeValue(ar, limits.nSpaceBefore);
        if (ar.IsLoading())
            SetLimits(limits);
    }
    // The extents only when the other cell has all three; each extra space it has.
    void Assign(const CVzGridCell& other) override
    {
        TBase::Assign(other);
        // Reading through the get-or-set operations leaves the other cell as it is.
        CVzGridCell& source = const_cast<CVzGridCell&>(other);
        Limits limits = m_pLimits ? *m_pLimits : Limits();
        int nMin, nCurrent, nMax;
        if (source.GetExtent(nMin, -1) && source.GetExtent(nCurrent, 0) && source.GetExtent(nMax, 1)) {
            limits.nMin = nMin;
            m_nExtent = nCurrent;
            limits.nMax = nMax;
        }
        int nSpace;
        if (source.GetExtraSpace(nSpace, true))
            limits.nSpaceBefore = nSpace;
        if (source.GetExtraSpace(nSpace, false))
            limits.nSpaceAfter = nSpace;
        SetLimits(limits);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }

    bool Extent(bool bSet, int nSelector, int& nValue) override
    {
        if (nSelector == 0)
            return Access(bSet, m_nExtent, nValue);
        return AccessLimit(bSet, nSelector < 0 ? &Limits::nMin : &Limits::nMax, nValue);
    }
    bool ExtraSpace(bool bSet, bool bBefore, int& nValue) override
    {
        return AccessLimit(bSet, bBefore ? &Limits::nSpaceBefore : &Limits::nSpaceAfter, nValue);
    }

private:
    // The limits and the spaces around a line, made with the first that differs from its default:
    // a tree makes a node cell for every row, and few rows have limits or spaces of their own.
    struct Limits
    {
        int nMin = 0;
        int nMax = kLargestExtent;
        int nSpaceBefore = 0;
        int nSpaceAfter = 0;
        bool operator==(const Limits& other) const
        {
            return nMin == other.nMin && nMax == other.nMax && nSpaceBefore == other.nSpaceBefore &&
                   nSpaceAfter == other.nSpaceAfter;
        }
    };

    static bool Access(bool bSet, int& nStored, int& nValue)
    {
        if (bSet)
            nStored = nValue;
        else
            nValue = nStored;
        return true;
    }
    bool AccessLimit(bool bSet, int Limits::*pLimit, int& nValue)
    {
        if (!m_pLimits) {
            if (!bSet || nValue == Limits().*pLimit) {
                nValue = Limits().*pLimit;
                return true;
            }
            m_pLimits = std::make_unique<Limits>();
        }
        return Access(bSet, m_pLimits.get()->*pLimit, nValue);
    }
    void SetLimits(const Limits& limits)
    {
        if (m_pLimits)
            *m_pLimits = limits;
        else if (!(limits == Limits()))
            m_pLimits = std::make_unique<Limits>(limits);
    }

    int m_nExtent;
    std::unique_ptr<Limits> m_pLimits;
};
