/*
 * Keeps the bitmap as a member that points back to its cell, so a content change clears the cell's
 * empty mark. While the value is hidden, nothing is painted and both measuring calls skip the
 * picture layer.
 */
#include "toolkit/grid/cells/graphics/VzGridCellPicture.h"

IMPLEMENT_SERIAL(CVzGridCellPicture, CVzGridCellPictureBase, VERSIONABLE_SCHEMA | 1)

void CVzGridCellPicture::CVzBitmapInternal::OnContentChanged()
{
    CVzBitmap::OnContentChanged();
    if (m_pCell)
        m_pCell->ModifyStyleEx(0, kVzCellStyleExEmpty);
}

CVzGridCellPicture::CVzGridCellPicture(CVzGridDataProvider* pDataProvider)
    : CVzGridCellPictureBase(pDataProvider), m_bitmap(this)
{
}

CVzGridCellPicture::~CVzGridCellPicture()
{
    m_bitmap.Empty();
}

void CVzGridCellPicture::Empty()
{
    // The image goes first, because a content change it reports clears the empty mark; the base
    // call afterwards has the last word on the mark.
    m_bitmap.Empty();
    CVzGridCellPictureBase::Empty();
}

void CVzGridCellPicture::PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText)
{
    if (IsDisabled() || IsValueHidden())
        return;
    CVzGridCellPictureBase::PaintText(dc, place, rcText);
}

CSize CVzGridCellPicture::MeasureTextExtent(CDC& dc, const GridCellPlace& place)
{
    if (IsValueHidden())
        return CVzGridCell::MeasureTextExtent(dc, place);
    return CVzGridCellPictureBase::MeasureTextExtent(dc, place);
}

CSize CVzGridCellPicture::MeasureCellImpl(CVzGridWnd* pGrid, CDC& dc, const GridCellPlace* pPlace, DWORD dwFlags)
{
    if (IsValueHidden())
        return CVzGridCell::MeasureCellImpl(pGrid, dc, pPlace, dwFlags);
    return CVzGridCellPictureBase::MeasureCellImpl(pGrid, dc, pPlace, dwFlags);
}
