// CVzGridCellPictureBase sections: construction and archive, copy and order, the VARIANT form,
// painting in the five draw modes, measuring.
#include "toolkit/grid/cells/graphics/VzGridCellPictureBase.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <olectl.h>

#include <algorithm>

IMPLEMENT_SERIAL(CVzGridCellPictureBase, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

// Paint passes (print and drag image) whose DCs do not blend: the picture goes through a buffer.
constexpr DWORD kClassicPaintPasses = 0x1C00;
// Nine-part drawing modes of CVzBitmap the picture modes 1 and 2 use.
constexpr int kNinePartsStretch = 5, kNinePartsWide = 2;
constexpr int kWideningPerSide = 2;

// The squared diagonal orders images as the diagonal would, without a root: 30 x 40 gives 900 +
// 1600 = 2500. The cast comes before each multiplication because a side of 50000 already squares
// to 2.5 billion, more than a 32-bit signed integer holds.
LONGLONG SquaredDiagonal(const CVzBitmap& bitmap)
{
    const SIZE size = bitmap.GetSize();
    return LONGLONG(size.cx) * size.cx + LONGLONG(size.cy) * size.cy;
}

// The stretch mode for scaled pictures, restored when it goes out of scope.
class StretchModeScope
{
public:
    explicit StretchModeScope(CDC& dc)
        : m_hDC(dc.GetSafeHdc()),
          m_nOldMode(::SetStretchBltMode(m_hDC, (g_PaintManagerHolder.m_nOsFlagsA &
                                                 CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt)
                                                    ? HALFTONE
                                                    : COLORONCOLOR))
    {
    }
    ~StretchModeScope() { ::SetStretchBltMode(m_hDC, m_nOldMode); }
    // A copy would restore the old mode a second time, possibly after the DC is gone.
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    // Must stay declared before m_nOldMode: members are initialised in declaration order, and the
    // initialiser of m_nOldMode already uses this handle.
    HDC m_hDC;
    int m_nOldMode;
};

} // namespace

// ---- Construction and archive ----

CVzGridCellPictureBase::CVzGridCellPictureBase(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
    ModifyStyle(kVzCellStyleNoEditor, 0);
}

// The null test matters because the base GetBitmap answers nullptr. Callers rely on a true answer
// before they dereference GetBitmap.
bool CVzGridCellPictureBase::HasPicture() const
{
    const CVzBitmap* pBitmap = GetBitmap();
    return pBitmap != nullptr && !pBitmap->IsEmpty();
}

void CVzGridCellPictureBase::Serialize(CArchive& ar)
{
    CVzGridCellEx::Serialize(ar);
    VzSerializeValue(ar, m_nDrawMode);
    if (ar.IsStoring()) {
        const int nHasImage = IsBitmapOwner() && HasPicture() ? 1 : 0;
        ar << nHasImage;
        if (nHasImage)
            GetBitmap()->Serialize(ar);
        return;
    }
    // The old image is dropped before the flag is read, so loading a record without an image
    // leaves an owning cell with none.
    CVzBitmap* pBitmap = IsBitmapOwner() ? GetBitmap() : nullptr;
    if (pBitmap)
        pBitmap->Empty();
    // Written as an int and read as a DWORD; both take four bytes in the archive, and only the
    // lowest bit decides.
    DWORD dwHasImage = 0;
    ar >> dwHasImage;
    if (!(dwHasImage & 1))
        return;
    if (pBitmap) {
        pBitmap->Serialize(ar);
        return;
    }
    // A cell that shows another's image still reads past the stored one.
    CVzBitmap dropped;
    dropped.Serialize(ar);
}

// ---- Copy and order ----

void CVzGridCellPictureBase::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    // Self-assignment has to stop here, since the code below empties the target image before it
    // copies from the source.
    if (&other == this || !IsBitmapOwner())
        return;
    CVzBitmap* pBitmap = GetBitmap();
    // The cast is to the shared base, so an owning cell also takes a real copy of an image that a
    // reference cell merely points to.
    const auto* pOther = dynamic_cast<const CVzGridCellPictureBase*>(&other);
    if (pOther == nullptr) {
        m_nDrawMode = kDrawNatural;
        pBitmap->Empty();
        return;
    }
    m_nDrawMode = pOther->m_nDrawMode;
    pBitmap->Empty();
    if (const CVzBitmap* pOtherBitmap = pOther->GetBitmap())
        pBitmap->AssignFromOther(*pOtherBitmap);
}

int CVzGridCellPictureBase::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (const auto* pOther = dynamic_cast<const CVzGridCellPictureBase*>(&other)) {
        const bool bThis = HasPicture();
        const bool bOther = pOther->HasPicture();
        if (bThis && !bOther)
            return 1;
        if (!bThis && bOther)
            return -1;
        // Images of different shape can tie: 30 x 40 and 48 x 14 both give 2500, and the base
        // comparison then decides.
        if (bThis && bOther) {
            const LONGLONG nThis = SquaredDiagonal(*GetBitmap());
            const LONGLONG nOther = SquaredDiagonal(*pOther->GetBitmap());
            if (nThis != nOther)
                return nThis < nOther ? -1 : 1;
        }
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellPictureBase::GetVariant(VARIANT& value) const
{
    VariantClear(&value);
    if (!HasPicture())
        return;
    HBITMAP hBitmap = GetBitmap()->CreateDibSection();
    if (hBitmap == nullptr)
        return;
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = hBitmap;
    IPictureDisp* pPicture = nullptr;
    // TRUE hands the bitmap handle to the picture object, which deletes it when it is released.
    // Only on failure does the handle still belong to this method, which is why it is deleted in
    // that branch alone.
    if (FAILED(::OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&pPicture))) ||
        pPicture == nullptr) {
        ::DeleteObject(hBitmap);
        return;
    }
    // The reference received at creation passes to the variant, so whoever clears the variant
    // releases the picture.
    value.vt = VT_DISPATCH;
    value.pdispVal = pPicture;
}

// ---- Painting ----

void CVzGridCellPictureBase::PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText)
{
    // The HasPicture test is also what allows PaintPicture to dereference GetBitmap without
    // checking it.
    if (!dc.RectVisible(rcText) || IsDisabled() || IsValueHidden() || !HasPicture())
        return;
    if ((place.dwPaintFlags & kClassicPaintPasses) == 0) {
        PaintPicture(dc, rcText);
        return;
    }
    CVzMemoryDC buffer(&dc, &place.rcCell);
    PaintPicture(buffer, rcText);
}

void CVzGridCellPictureBase::PaintPicture(CDC& dc, const CRect& rcText)
{
    CVzBitmap& bitmap = *GetBitmap();
    const CSize size = bitmap.GetSize();
    const CRect rcNoPadding(0, 0, 0, 0);
    switch (m_nDrawMode) {
    case kDrawNatural: {
        // Starts at the top left and is then shifted by the alignment. In a text area 100 wide, an
        // image 40 wide moves by 60 for right and 30 for centre; one 140 wide gets -20 for centre
        // and begins left of the area.
        CRect rcImage(rcText.TopLeft(), size);
        const DWORD dwHorz = GetStyle() & kVzCellStyleAlignHorzMask;
        const DWORD dwVert = GetStyle() & kVzCellStyleAlignVertMask;
        if (dwHorz == kVzCellStyleAlignRight)
            rcImage.OffsetRect(rcText.Width() - size.cx, 0);
        else if (dwHorz == kVzCellStyleAlignCenter)
            rcImage.OffsetRect((rcText.Width() - size.cx) / 2, 0);
        // Vertical centring is the value with all bits of the mask set, hence the comparison with
        // the mask itself; any remaining value keeps the image at the top.
        if (dwVert == kVzCellStyleAlignBottom)
            rcImage.OffsetRect(0, rcText.Height() - size.cy);
        else if (dwVert == kVzCellStyleAlignVertMask)
            rcImage.OffsetRect(0, (rcText.Height() - size.cy) / 2);
        CRect rcShown;
        if (rcShown.IntersectRect(rcImage, rcText) && dc.RectVisible(rcShown)) {
            // An image larger than the cell is shrunk into the part that shows.
            StretchModeScope stretch(dc);
            // The source is the whole image while the target is only the visible part, so a 140 x
            // 50 image in a 100 x 50 area is squeezed to 100 wide with its height unchanged.
            bitmap.AlphaBlendRects(dc.GetSafeHdc(), rcShown, CRect(CPoint(0, 0), size), 255);
        }
        break;
    }
    case kDrawNineParts:
        bitmap.AlphaBlendNinePartsWhole(dc.GetSafeHdc(), rcText, rcNoPadding, kNinePartsStretch, true, true, 255);
        break;
    case kDrawNinePartsWide: {
        // Works on a copy, as rcText is const; an area 100 wide becomes 104, with the height
        // unchanged.
        CRect rcWide = rcText;
        rcWide.InflateRect(kWideningPerSide, 0);
        bitmap.AlphaBlendNinePartsWhole(dc.GetSafeHdc(), rcWide, rcNoPadding, kNinePartsWide, true, true, 255);
        break;
    }
    case kDrawFit:
    case kDrawCover: {
        // Both sizes are divisors below, so a degenerate image leaves before the division.
        if (size.cx <= 0 || size.cy <= 0)
            break;
        // The buffer over the text rectangle clips the picture to it.
        CVzMemoryDC buffer(&dc, &rcText);
        StretchModeScope stretch(buffer);
        const double dHorz = double(rcText.Width()) / size.cx;
        const double dVert = double(rcText.Height()) / size.cy;
        // For a 100 x 100 image in a 200 x 100 area the ratios are 2 and 1. Fit takes 1 and draws
        // 100 x 100; cover takes 2 and draws 200 x 200.
        const double dFactor = m_nDrawMode == kDrawFit ? std::min(dHorz, dVert) : std::max(dHorz, dVert);
        const CSize scaled(int(size.cx * dFactor), int(size.cy * dFactor));
        CRect rcScaled(rcText.TopLeft(), scaled);
        // Only cover is centred; in that example it shifts by (0, -50), cutting 50 pixels off the
        // top and bottom. Fit stays at the top left corner.
        if (m_nDrawMode == kDrawCover)
            rcScaled.OffsetRect((rcText.Width() - scaled.cx) / 2, (rcText.Height() - scaled.cy) / 2);
        bitmap.AlphaBlendWhole(buffer.GetSafeHdc(), rcScaled, 255);
        break;
    }
    // SetDrawMode and the archive accept any number; one outside the enum paints nothing.
    default:
        break;
    }
}

// ---- Measuring ----

CSize CVzGridCellPictureBase::MeasureTextExtent(CDC& dc, const GridCellPlace& place)
{
    if (IsDisabled() || IsValueHidden() || !HasPicture())
        return CSize(0, 0);
    if (m_nDrawMode != kDrawNatural && m_nDrawMode != kDrawNineParts)
        return CSize(0, 0);
    return GetBitmap()->GetSize();
}

CSize CVzGridCellPictureBase::MeasureCellImpl(CVzGridWnd* pGrid, CDC& dc, const GridCellPlace* pPlace,
                                              DWORD dwFlags)
{
    if (IsDisabled() || IsValueHidden())
        return CSize(0, 0);
    // The draw mode plays no part here, unlike in MeasureTextExtent: a 16 x 16 image measures 20 x
    // 20 in every mode, and a cell without an image still measures 4 x 4.
    CSize size = HasPicture() ? CSize(GetBitmap()->GetSize()) : CSize(0, 0);
    return CSize(size.cx + kMeasurePad, size.cy + kMeasurePad);
}
