// CVzGridCellEx: the base of the value cells. It completes the colour, font and join layers and adds
// the text-length limit an in-place editor receives and a mouse cursor of the cell's own.
#pragma once

#include "toolkit/grid/cells/model/VzGCC.h"
#include "toolkit/grid/cells/model/VzGCF.h"
#include "toolkit/grid/cells/model/VzGCJ.h"

#include <memory>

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
    // The cell's own cursor, unless the cell is disabled or has none.
    bool OnSetCursor(CVzGridWnd& grid, const GridHitInfo& hit) override;
    // The base's editor, limited to the cell's text limit when it has one.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor, int nPrevColumn,
                             int nPrevRow) override;

    int GetTextLimit() const { return m_pExtras ? m_pExtras->nTextLimit : kNoTextLimit; }
    void SetTextLimit(int nLimit);
    HCURSOR GetCursor() const { return m_pExtras ? m_pExtras->hCursor : nullptr; }
    // The cell owns the cursor from now on; the previous one is destroyed.
    void SetCursor(HCURSOR hCursor);

private:
    // Made with the first limit or cursor of the cell's own, which few cells have.
    struct Extras
    {
        int nTextLimit = kNoTextLimit;
        HCURSOR hCursor = nullptr;
    };
    Extras& ExtrasToSet();

    std::unique_ptr<Extras> m_pExtras;
};
