// CVzGridCellPictureRef: a picture cell that shows an image somebody else owns; copies share it.
#pragma once

#include "toolkit/grid/cells/graphics/VzGridCellPictureBase.h"

class CVzGridCellPictureRef : public CVzGridCellPictureBase
{
    DECLARE_SERIAL(CVzGridCellPictureRef)
public:
    explicit CVzGridCellPictureRef(CVzGridDataProvider* pDataProvider = nullptr, CVzBitmap* pBitmap = nullptr);
    // The image is not the cell's: nothing is freed.
    ~CVzGridCellPictureRef() override { m_pBitmap = nullptr; }

    // The base, then the image of another reference cell, shared.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    CVzBitmap* GetBitmap() const override { return m_pBitmap; }
    virtual void SetBitmapRef(CVzBitmap* pBitmap) { m_pBitmap = pBitmap; }

private:
    CVzBitmap* m_pBitmap = nullptr;
};
