// CVzGridCellEx: the base of the value cells. It completes the colour, font and join layers and adds
// the text-length limit an in-place editor receives and a mouse cursor of the cell's own.
#pragma once

#include "toolkit/grid/cells/model/VzGCC.h"
#include "toolkit/grid/cells/model/VzGCF.h"
#include "toolkit/grid/cells/model/VzGCJ.h"

using CVzGridCellExBase = CVzGCJ<CVzGCF<CVzGCC<CVzGridCell>>>;

class CVzGridCellEx : public CVzGridCellExBase
{
    DECLARE_SERIAL(CVzGridCellEx)
public:
    static constexpr int kNoTextLimit = -1;

    explicit CVzGridCellEx(CVzGridDataProvider* pDataProvider = nullptr);
    ~CVzGridCellEx() override;
    CVzGridCellEx(const CVzGridCellEx&) = delete;
    CVzGridCellEx& operator=(const CVzGridCellEx&) = delete;

    // The layers, then the text limit and the cursor.
    void Serialize(CArchive& ar) override;
    // Takes the limit and a copy of the cursor of another extended cell; any other kind clears both.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    int GetTextLimit() const { return m_nTextLimit; }
    void SetTextLimit(int nLimit) { m_nTextLimit = nLimit; }
    HCURSOR GetCursor() const { return m_hCursor; }
    // The cell owns the cursor from now on; the previous one is destroyed.
    void SetCursor(HCURSOR hCursor);

private:
    int m_nTextLimit = kNoTextLimit;
    HCURSOR m_hCursor = nullptr;
};
