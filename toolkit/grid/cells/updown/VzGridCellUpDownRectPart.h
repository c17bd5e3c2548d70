// CVzGridCellUpDownRectPart: a number marked with the icon of one of the four parts of a rectangle
// (1 left, 2 top, 3 right, 4 bottom).
#pragma once

#include "toolkit/grid/cells/updown/VzGridCellUpDown.h"

class CVzGridCellUpDownRectPart : public CVzGridCellUpDown
{
    DECLARE_SERIAL(CVzGridCellUpDownRectPart)
public:
    enum PartKind : int
    {
        kPartNone = 0,
        kPartLeft = 1,
        kPartTop = 2,
        kPartRight = 3,
        kPartBottom = 4,
    };
    // The icons' bitmap resources, one per part kind from kPartLeft on.
    static constexpr UINT kFirstPartBitmap = 30970;

    explicit CVzGridCellUpDownRectPart(CVzGridDataProvider* pDataProvider = nullptr);

    // The number cell, then the part kind (one byte).
    void Serialize(CArchive& ar) override;
    // The number cell; the part kind of another rectangle-part cell, else none.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The process-wide icon of the part kind; null for another kind or an icon that could not be made.
    CVzCmdIcon* GetIcon() const override;

    int GetPartKind() const { return m_nPartKind; }
    void SetPartKind(int nKind) { m_nPartKind = nKind; }

private:
    int m_nPartKind = kPartNone;
};
