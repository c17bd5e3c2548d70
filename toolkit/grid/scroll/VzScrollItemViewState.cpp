/*
 * Holds a snapshot of both scroll axes that can be copied, cleared and compared one part at a
 * time. The horizontal and vertical halves are independent, so one can be reset while the other
 * keeps its values. Comparison goes through a bit mask, and the equality operators pass kNumbers,
 * which leaves the first and last flags out.
 */
#include "toolkit/grid/scroll/VzScrollItemViewState.h"

CVzScrollItemViewState::CVzScrollItemViewState(int nPosH, int nMaxH, int nPageH, int nPosV, int nMaxV, int nPageV,
                                               bool bFirstH, bool bLastH, bool bFirstV, bool bLastV)
    : m_nPosH(nPosH), m_nMaxH(nMaxH), m_nPageH(nPageH), m_nPosV(nPosV), m_nMaxV(nMaxV), m_nPageV(nPageV),
      m_bFirstH(bFirstH), m_bLastH(bLastH), m_bFirstV(bFirstV), m_bLastV(bLastV)
{
}

void CVzScrollItemViewState::CopyHorz(const CVzScrollItemViewState& other)
{
    m_nPosH = other.m_nPosH;
    m_nMaxH = other.m_nMaxH;
    m_nPageH = other.m_nPageH;
    m_bFirstH = other.m_bFirstH;
    m_bLastH = other.m_bLastH;
}

void CVzScrollItemViewState::CopyVert(const CVzScrollItemViewState& other)
{
    m_nPosV = other.m_nPosV;
    m_nMaxV = other.m_nMaxV;
    m_nPageV = other.m_nPageV;
    m_bFirstV = other.m_bFirstV;
    m_bLastV = other.m_bLastV;
}

void CVzScrollItemViewState::ClearHorz()
{
    // Copying from a default object keeps the reset values in one place, the member initialisers
    // in the class.
    CopyHorz(CVzScrollItemViewState());
}

void CVzScrollItemViewState::ClearVert()
{
    CopyVert(CVzScrollItemViewState());
}

bool CVzScrollItemViewState::Compare(const CVzScrollItemViewState& other, unsigned nMask) const
{
    const struct
    {
        // Each row ties a mask bit to a pair of values, with the bools widened to int. A new
        // member needs a row here besides its bit, or Compare will ignore it.
        unsigned nBit;
        int nThis, nOther;
    } members[] = {{kPosH, m_nPosH, other.m_nPosH},       {kMaxH, m_nMaxH, other.m_nMaxH},
                   {kPageH, m_nPageH, other.m_nPageH},    {kPosV, m_nPosV, other.m_nPosV},
                   {kMaxV, m_nMaxV, other.m_nMaxV},       {kPageV, m_nPageV, other.m_nPageV},
                   {kFirstH, m_bFirstH, other.m_bFirstH}, {kLastH, m_bLastH, other.m_bLastH},
                   {kFirstV, m_bFirstV, other.m_bFirstV}, {kLastV, m_bLastV, other.m_bLastV}};
    for (const auto& member : members) {
        // A mask of kPosH | kFirstH, 0x041, checks just those two rows. A mask of 0 checks none
        // and gives true.
        if ((nMask & member.nBit) && member.nThis != member.nOther)
            return false;
    }
    return true;
}
