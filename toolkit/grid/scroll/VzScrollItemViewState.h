// CVzScrollItemViewState: the scroll situation a scroll-item window last accepted (positions,
// largest positions and pages per axis, and whether each axis is at its first or last item). Derived
// windows compare it to tell a data source which items came into view.
#pragma once

class CVzScrollItemViewState
{
public:
    // Members Compare may leave out.
    enum : unsigned
    {
        kPosH = 0x001,
        kMaxH = 0x002,
        kPageH = 0x004,
        kPosV = 0x008,
        kMaxV = 0x010,
        kPageV = 0x020,
        kFirstH = 0x040,
        kLastH = 0x080,
        kFirstV = 0x100,
        kLastV = 0x200,
        kNumbers = 0x03F,
        kAll = 0x3FF
    };

    CVzScrollItemViewState() = default;
    CVzScrollItemViewState(int nPosH, int nMaxH, int nPageH, int nPosV, int nMaxV, int nPageV, bool bFirstH,
                           bool bLastH, bool bFirstV, bool bLastV);

    void CopyHorz(const CVzScrollItemViewState& other);
    void CopyVert(const CVzScrollItemViewState& other);
    void ClearHorz();
    void ClearVert();
    // Equal in every member named in the mask.
    bool Compare(const CVzScrollItemViewState& other, unsigned nMask) const;
    bool operator==(const CVzScrollItemViewState& other) const { return Compare(other, kNumbers); }
    bool operator!=(const CVzScrollItemViewState& other) const { return !Compare(other, kNumbers); }

    int m_nPosH = 0, m_nMaxH = 0, m_nPageH = 0;
    int m_nPosV = 0, m_nMaxV = 0, m_nPageV = 0;
    bool m_bFirstH = false, m_bLastH = false, m_bFirstV = false, m_bLastV = false;
};
