/*
 * Shows a bitmap held by plain pointer; assigning from another such cell shares that pointer after
 * the base copy, so the bitmap must outlive every cell that uses it.
 */
#include "toolkit/grid/cells/graphics/VzGridCellPictureRef.h"

IMPLEMENT_SERIAL(CVzGridCellPictureRef, CVzGridCellPictureBase, VERSIONABLE_SCHEMA | 1)

CVzGridCellPictureRef::CVzGridCellPictureRef(CVzGridDataProvider* pDataProvider, CVzBitmap* pBitmap)
    : CVzGridCellPictureBase(pDataProvider), m_pBitmap(pBitmap)
{
}

void CVzGridCellPictureRef::Assign(const CVzGridCell& other)
{
    CVzGridCellPictureBase::Assign(other);
    if (const auto* pOther = dynamic_cast<const CVzGridCellPictureRef*>(&other))
        SetBitmapRef(pOther->GetBitmap());
}
