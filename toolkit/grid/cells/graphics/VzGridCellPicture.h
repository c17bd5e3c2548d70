// CVzGridCellPicture: a picture cell that owns its image. Every change of the image marks the cell as
// holding a value.
#pragma once

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/grid/cells/graphics/VzGridCellPictureBase.h"

class CVzGridCellPicture : public CVzGridCellPictureBase
{
    DECLARE_SERIAL(CVzGridCellPicture)
public:
    // The image of the cell: it tells the cell when its content changes.
    class CVzBitmapInternal : public CVzBitmap
    {
    public:
        explicit CVzBitmapInternal(CVzGridCellPicture* pCell) : m_pCell(pCell) {}
        void OnContentChanged() override;

    private:
        CVzGridCellPicture* m_pCell;
    };

    explicit CVzGridCellPicture(CVzGridDataProvider* pDataProvider = nullptr);
    ~CVzGridCellPicture() override;

    // Drops the image and marks the cell empty (which it still does not answer as).
    void Empty() override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // Nothing while disabled or hidden.
    void PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText) override;
    // While the value is hidden, as a plain cell.
    CSize MeasureTextExtent(CDC& dc, const GridCellPlace& place) override;
    CSize MeasureCellImpl(CVzGridWnd* pGrid, CDC& dc, const GridCellPlace* pPlace, DWORD dwFlags) override;
    bool IsBitmapOwner() const override { return true; }
    CVzBitmap* GetBitmap() const override { return const_cast<CVzBitmapInternal*>(&m_bitmap); }

private:
    CVzBitmapInternal m_bitmap;
};
