// CVzGridCellPictureBase: a cell that shows a 32-bit image instead of text, in one of five draw modes.
// It reaches the image through GetBitmap, so CVzGridCellPicture can own its image and
// CVzGridCellPictureRef show somebody else's. Picture cells have no in-place editor.
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzBitmap;

class CVzGridCellPictureBase : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellPictureBase)
public:
    enum DrawMode : int
    {
        kDrawNatural = 0,  // natural size, placed by the style's text alignment
        kDrawNineParts = 1, // nine parts over the cell
        kDrawNinePartsWide = 2, // nine parts over the cell widened by 2 pixels left and right
        kDrawFit = 3,      // scaled into the cell, proportions kept
        kDrawCover = 4,    // scaled over the cell, proportions kept, centred and cut off
    };
    // What the cell measures beyond its image, in each direction.
    static constexpr int kMeasurePad = 4;

    explicit CVzGridCellPictureBase(CVzGridDataProvider* pDataProvider = nullptr);

    // The extended cell, the draw mode, then 1 and the image when the cell owns a non-empty one, else 0.
    void Serialize(CArchive& ar) override;
    // A picture cell always has a value to show.
    bool IsEmpty() const override { return false; }
    // An owning cell takes the draw mode and a copy of another picture cell's image; from any other
    // kind mode 0 and no image. A cell that does not own its image keeps its mode.
    void Assign(const CVzGridCell& other) override;
    // By the images' squared diagonals (a non-empty image above none), then the join layer.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // An OLE picture of the image as VT_DISPATCH; VT_EMPTY without an image or when that fails.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    void PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText) override;
    // The image size for modes 0 and 1; nothing for the scaling modes, which take any size.
    CSize MeasureTextExtent(CDC& dc, const GridCellPlace& place) override;
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override
    {
        return nullptr;
    }
    // The image size and the pad; 0 x 0 for a disabled or hidden cell.
    CSize MeasureCellImpl(CVzGridWnd* pGrid, CDC& dc, const GridCellPlace* pPlace, DWORD dwFlags) override;

    virtual bool IsBitmapOwner() const { return false; }
    virtual CVzBitmap* GetBitmap() const { return nullptr; }

    int GetDrawMode() const { return m_nDrawMode; }
    void SetDrawMode(int nMode) { m_nDrawMode = nMode; }

protected:
    // Whether there is a non-empty image to show.
    bool HasPicture() const;

private:
    // Steps 3 to 7 of the painting, straight into the DC.
    void PaintPicture(CDC& dc, const CRect& rcText);

    int m_nDrawMode = kDrawNatural;
};
