// CVzBitmap index: construction and queries; filling from other images; pixel access; filling
// with colours and gradients; Make32. Loading from GDI objects and files is in VzBitmapLoad.cpp.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzBitmapFailure.h"

#include <algorithm>

namespace {

// Palette depths are refused, as their pixels are indexes rather than colours. Whatever is
// accepted beyond 15, 16 and 24 is handled by the callers as four bytes per pixel.
bool IsReadableDepth(int bitsPerPixel)
{
    return bitsPerPixel == 15 || bitsPerPixel == 16 || bitsPerPixel >= 24;
}

// Undoes premultiplication: a stored 64 at alpha 128 gives 64 * 255 / 128 = 127. Alpha 0 would
// divide by zero, so the channel is returned as it is; the cap at 255 catches a channel larger
// than its alpha.
BYTE StraightChannel(BYTE channel, BYTE alpha)
{
    return alpha == 0 ? channel : BYTE(std::min(255, channel * 255 / alpha));
}

// Rounds down, so a round trip can lose a step: 127 at alpha 128 gives 63, where 64 was read.
BYTE PremultipliedChannel(BYTE channel, BYTE alpha)
{
    return BYTE(channel * alpha / 255);
}

} // namespace

// ---- construction and queries ----

CVzBitmap::CVzBitmap() = default;

// Does not throw through the flag: if the block cannot be cloned, the new bitmap is simply empty.
// During construction the virtual notifications reach this class only, not a derived override.
CVzBitmap::CVzBitmap(const CVzBitmap& other)
{
    AssignFromOther(other, false);
}

CVzBitmap& CVzBitmap::operator=(const CVzBitmap& other)
{
    if (this != &other)
        AssignFromOther(other, false);
    return *this;
}

CVzBitmap::~CVzBitmap()
{
    // Virtual calls from a destructor reach this class only; a derived class empties itself first.
    CVzBitmap::Empty();
}

// The block goes first and the notification second, so an override of OnContentChanged finds the
// image already empty.
void CVzBitmap::Empty()
{
    ReplaceImageBlock(nullptr);
    OnContentChanged();
}

bool CVzBitmap::IsEmpty() const
{
    return m_pImage == nullptr;
}

// The bitmap owns the block it is given and frees the one before. Passing the current block again
// is harmless, because it is not freed then. Callers must notify themselves.
void CVzBitmap::ReplaceImageBlock(BITMAPINFOHEADER* image)
{
    if (m_pImage != image)
        FreeImageBlock(m_pImage);
    m_pImage = image;
}

// Called once a new picture is complete. It forwards to OnContentChanged, so a derived class that
// overrides only that one hears of loads as well as edits.
void CVzBitmap::OnLoaded()
{
    OnContentChanged();
}
// For derived classes to drop what they derived from the pixels. It also runs from Empty, when
// there is no block.
void CVzBitmap::OnContentChanged() {}

SIZE CVzBitmap::GetSize() const
{
    return m_pImage ? SIZE{m_pImage->biWidth, m_pImage->biHeight} : SIZE{0, 0};
}

int CVzBitmap::GetBitsPerPixel() const
{
    return m_pImage ? m_pImage->biBitCount : 0;
}
DWORD CVzBitmap::GetAlphaMask() const
{
    return m_pImage ? GetImageAlphaMask(m_pImage) : 0;
}
DWORD CVzBitmap::GetImageFlags() const
{
    return m_pImage ? GetImageFlagsWord(m_pImage) : 0;
}

// Flags live in the block, so on an empty bitmap they are dropped, and a newly installed block
// brings its own.
void CVzBitmap::SetImageFlags(DWORD flags)
{
    if (m_pImage)
        SetImageFlagsWord(m_pImage, flags);
}

bool CVzBitmap::IsPreMultiplied() const
{
    return m_pImage && IsImagePreMultiplied(m_pImage);
}

void CVzBitmap::SetPreMultipliedFlag(bool premultiplied)
{
    if (m_pImage)
        SetImagePreMultiplied(m_pImage, premultiplied);
}

// For a 100 x 50 image, the rectangle (-10, 10, 30, 80) becomes (0, 10, 30, 50). Without an image
// clipped is left unset, so callers must test the result before using it.
bool CVzBitmap::ClipToImage(const RECT* rect, RECT& clipped) const
{
    if (!m_pImage)
        return false;
    RECT whole{0, 0, m_pImage->biWidth, m_pImage->biHeight};
    if (!rect) {
        clipped = whole;
        return true;
    }
    clipped = {std::max(rect->left, 0L), std::max(rect->top, 0L), std::min(rect->right, whole.right),
               std::min(rect->bottom, whole.bottom)};
    return clipped.left < clipped.right && clipped.top < clipped.bottom;
}

// ---- filling from other images ----

bool CVzBitmap::AssignFromOther(const CVzBitmap& other, bool throwOnFailure)
{
    // Must come before Empty, which would destroy the source along with the target.
    if (&other == this)
        return true;
    // The old picture is released before the clone is made, so a failure leaves the bitmap empty
    // rather than unchanged.
    Empty();
    if (other.IsEmpty())
        return true;
    BITMAPINFOHEADER* copy = CloneImageBlock(other.m_pImage);
    if (!copy)
        return ImageFailure(throwOnFailure);
    ReplaceImageBlock(copy);
    OnLoaded();
    return true;
}

bool CVzBitmap::AssignFromOtherPart(const CVzBitmap& source, const RECT* rect, bool throwOnFailure)
{
    // Emptying the target would destroy the source, so a part of the bitmap itself is taken from a
    // temporary copy.
    if (&source == this) {
        CVzBitmap copy(source);
        return AssignFromOtherPart(copy, rect, throwOnFailure);
    }
    SIZE size = source.GetSize();
    // A null or full rectangle is a plain copy of the block, whereas a true part always becomes a
    // 32-bit image.
    if (!rect || (rect->left == 0 && rect->top == 0 && rect->right == size.cx && rect->bottom == size.cy))
        return AssignFromOther(source, throwOnFailure);
    Empty();
    // A rectangle reaching outside the source is a failure here, not clipped. The bitmap has
    // already been emptied.
    if (source.IsEmpty() || rect->left < 0 || rect->top < 0 || rect->right > size.cx ||
        rect->bottom > size.cy || rect->left >= rect->right || rect->top >= rect->bottom)
        return ImageFailure(throwOnFailure);
    // A 32-bit source is read in place (a part per button of a strip would copy the strip each time);
    // other depths are read from a 32-bit copy.
    CVzBitmap converted;
    const CVzBitmap* pWhole = &source;
    if (source.GetBitsPerPixel() != 32) {
        if (!converted.AssignFromOther(source, throwOnFailure) || !converted.Make32(throwOnFailure))
            return ImageFailure(throwOnFailure);
        pWhole = &converted;
    }
    BITMAPINFOHEADER* part =
        AllocImageBlock(rect->right - rect->left, rect->bottom - rect->top, 32, kStandardRedMask,
                        kStandardGreenMask, kStandardBlueMask, kStandardAlphaMask, 0);
    if (!part)
        return ImageFailure(throwOnFailure);
    ReplaceImageBlock(part);
    RGBQUAD pixel;
    // GetPixel delivers straight colours, so a premultiplied source needs no special case. The
    // part starts at its own origin: with rect->left at 40, source column 40 lands in column 0.
    for (LONG y = rect->top; y < rect->bottom; ++y)
        for (LONG x = rect->left; x < rect->right; ++x)
            if (pWhole->GetPixel(x, y, pixel))
                StorePixel(x - rect->left, y - rect->top, pixel, true, true, true, true);
    OnLoaded();
    return true;
}

bool CVzBitmap::CreateFilled(COLORREF color, SIZE size, int alpha, bool throwOnFailure)
{
    // Checked before Empty, so a size without area leaves the present picture alone and does not
    // throw.
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    Empty();
    BITMAPINFOHEADER* image = AllocImageBlock(size.cx, size.cy, 32, kStandardRedMask, kStandardGreenMask,
                                              kStandardBlueMask, kStandardAlphaMask, 0);
    if (!image)
        return ImageFailure(throwOnFailure);
    ReplaceImageBlock(image);
    FillRectColorAlpha(color, RECT{0, 0, size.cx, size.cy}, alpha);
    OnLoaded();
    return true;
}

bool CVzBitmap::Make32(bool throwOnFailure)
{
    if (!m_pImage)
        return false;
    // Every other depth gets a new block, so pointers obtained earlier from GetImageBlock are no
    // longer valid after this.
    if (m_pImage->biBitCount != 32) {
        BITMAPINFOHEADER* converted = ConvertImageTo32(m_pImage);
        if (!converted)
            return ImageFailure(throwOnFailure);
        ReplaceImageBlock(converted);
        OnContentChanged();
        return true;
    }
    // Alpha bytes read from a file stay as they were; only the mask says they now count.
    if (GetImageRedMask(m_pImage) == kStandardRedMask && GetImageGreenMask(m_pImage) == kStandardGreenMask &&
        GetImageBlueMask(m_pImage) == kStandardBlueMask &&
        GetImageAlphaMask(m_pImage) != kStandardAlphaMask) {
        SetImageMasks(m_pImage, kStandardRedMask, kStandardGreenMask, kStandardBlueMask, kStandardAlphaMask);
        OnContentChanged();
    }
    return true;
}

// ---- pixel access ----

bool CVzBitmap::GetPixel(int x, int y, RGBQUAD& pixel) const
{
    // The bounds are tested on every call, since the row arithmetic below has no check of its own.
    if (!m_pImage || x < 0 || y < 0 || x >= m_pImage->biWidth || y >= m_pImage->biHeight ||
        !IsReadableDepth(m_pImage->biBitCount))
        return false;
    const BYTE* row = ImageRowPointer(m_pImage, y);
    switch (m_pImage->biBitCount) {
    case 15:
    case 16: {
        // The low byte comes first. Assembling the word from bytes needs no aligned access.
        WORD word = WORD(row[2 * x] | row[2 * x + 1] << 8);
        if (m_pImage->biBitCount == 16 && IsImage565(m_pImage)) {
            // Scaling by 255 / 31 spreads five bits over the full byte: 31 becomes 255 and 16
            // becomes 131, which the shift by 3 in StorePixel turns back into 16.
            pixel.rgbRed = BYTE((word >> 11 & 0x1F) * 255 / 31);
            pixel.rgbGreen = BYTE((word >> 5 & 0x3F) * 255 / 63);
        } else {
            pixel.rgbRed = BYTE((word >> 10 & 0x1F) * 255 / 31);
            pixel.rgbGreen = BYTE((word >> 5 & 0x1F) * 255 / 31);
        }
        pixel.rgbBlue = BYTE((word & 0x1F) * 255 / 31);
        // These depths carry no alpha here, so the pixel counts as opaque.
        pixel.rgbReserved = 255;
        return true;
    }
    case 24:
        pixel = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
        return true;
    default: {
        const BYTE* p = row + 4 * x;
        pixel = {p[0], p[1], p[2], p[3]};
        if (IsImagePreMultiplied(m_pImage)) {
            pixel.rgbBlue = StraightChannel(p[0], p[3]);
            pixel.rgbGreen = StraightChannel(p[1], p[3]);
            pixel.rgbRed = StraightChannel(p[2], p[3]);
        }
        return true;
    }
    }
}

// Channels not chosen keep their stored value. At 15, 16 and 24 bits setAlpha has no effect, and
// the call still returns true.
bool CVzBitmap::StorePixel(int x, int y, const RGBQUAD& pixel, bool setRed, bool setGreen, bool setBlue,
                           bool setAlpha)
{
    if (!m_pImage || x < 0 || y < 0 || x >= m_pImage->biWidth || y >= m_pImage->biHeight ||
        !IsReadableDepth(m_pImage->biBitCount))
        return false;
    BYTE* row = ImageRowPointer(m_pImage, y);
    switch (m_pImage->biBitCount) {
    case 15:
    case 16: {
        BYTE* p = row + 2 * x;
        // The present word is read first so that the fields not being set survive.
        unsigned word = p[0] | p[1] << 8;
        const bool is565 = m_pImage->biBitCount == 16 && IsImage565(m_pImage);
        const unsigned greenBits = is565 ? 6 : 5, redShift = is565 ? 11 : 10;
        // Green sits at bit 5 in both layouts and only its width differs: the field is 0x7E0 for
        // 565 and 0x3E0 for 555.
        const unsigned greenField = ((1u << greenBits) - 1) << 5;
        if (setRed)
            word = (word & ~(0x1Fu << redShift)) | unsigned(pixel.rgbRed >> 3) << redShift;
        if (setGreen)
            word = (word & ~greenField) | unsigned(pixel.rgbGreen >> (8 - greenBits)) << 5;
        if (setBlue)
            word = (word & ~0x1Fu) | unsigned(pixel.rgbBlue >> 3);
        p[0] = BYTE(word);
        p[1] = BYTE(word >> 8);
        return true;
    }
    case 24: {
        BYTE* p = row + 3 * x;
        if (setBlue)
            p[0] = pixel.rgbBlue;
        if (setGreen)
            p[1] = pixel.rgbGreen;
        if (setRed)
            p[2] = pixel.rgbRed;
        return true;
    }
    default: {
        BYTE* p = row + 4 * x;
        if (!IsImagePreMultiplied(m_pImage)) {
            if (setBlue)
                p[0] = pixel.rgbBlue;
            if (setGreen)
                p[1] = pixel.rgbGreen;
            if (setRed)
                p[2] = pixel.rgbRed;
            if (setAlpha)
                p[3] = pixel.rgbReserved;
            return true;
        }
        // Premultiplied: merge the chosen channels into the pixel's straight colour, then store it
        // premultiplied, so that writing only a colour or only an alpha keeps the pixel consistent.
        RGBQUAD merged;
        // Cannot fail here, as position and depth were already checked above, so merged is filled
        // in.
        GetPixel(x, y, merged);
        if (setBlue)
            merged.rgbBlue = pixel.rgbBlue;
        if (setGreen)
            merged.rgbGreen = pixel.rgbGreen;
        if (setRed)
            merged.rgbRed = pixel.rgbRed;
        if (setAlpha)
            merged.rgbReserved = pixel.rgbReserved;
        // All three colours are rewritten even when only alpha changes, because each depends on
        // it. An alpha of 0 stores them all as 0.
        p[0] = PremultipliedChannel(merged.rgbBlue, merged.rgbReserved);
        p[1] = PremultipliedChannel(merged.rgbGreen, merged.rgbReserved);
        p[2] = PremultipliedChannel(merged.rgbRed, merged.rgbReserved);
        p[3] = merged.rgbReserved;
        return true;
    }
    }
}

// Notifies after each pixel; loops use StorePixel and notify once at the end.
bool CVzBitmap::SetPixel(int x, int y, const RGBQUAD& pixel, bool setRed, bool setGreen, bool setBlue,
                         bool setAlpha)
{
    if (!StorePixel(x, y, pixel, setRed, setGreen, setBlue, setAlpha))
        return false;
    OnContentChanged();
    return true;
}

COLORREF CVzBitmap::GetPixelColor(int x, int y, BYTE* alpha) const
{
    RGBQUAD pixel;
    // kNoColor cannot be mistaken for a pixel, since RGB leaves the top byte 0. On this path
    // *alpha is not written.
    if (!GetPixel(x, y, pixel))
        return kNoColor;
    if (alpha)
        *alpha = pixel.rgbReserved;
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

bool CVzBitmap::SetPixelColorAlpha(int x, int y, COLORREF color, int alpha)
{
    // Either half can be left out: kNoColor with alpha 128 changes only the alpha, and a negative
    // alpha changes only the colour. The meaningless bytes this puts into pixel are masked by the
    // set flags.
    const bool setColor = color != kNoColor, setAlpha = alpha >= 0;
    if (!setColor && !setAlpha)
        return false;
    RGBQUAD pixel{GetBValue(color), GetGValue(color), GetRValue(color), BYTE(std::min(alpha, 255))};
    return SetPixel(x, y, pixel, setColor, setColor, setColor, setAlpha);
}

// ---- filling with colours and gradients ----

void CVzBitmap::FillRectColorAlpha(COLORREF color, const RECT& rect, int alpha)
{
    RECT clipped;
    if (!ClipToImage(&rect, clipped))
        return;
    // Here a negative alpha is clamped to 0 and written, unlike in SetPixelColorAlpha, where it
    // means leave alone.
    RGBQUAD pixel{GetBValue(color), GetGValue(color), GetRValue(color), BYTE(std::clamp(alpha, 0, 255))};
    for (LONG y = clipped.top; y < clipped.bottom; ++y)
        for (LONG x = clipped.left; x < clipped.right; ++x)
            StorePixel(x, y, pixel, true, true, true, true);
    OnContentChanged();
}

void CVzBitmap::FillGradient(COLORREF colorFrom, COLORREF colorTo, bool vertical, const RECT& rect, int steps,
                             int alphaFrom, int alphaTo)
{
    RECT area;
    if (steps <= 0 || !ClipToImage(&rect, area))
        return;
    // Measured after clipping, so the gradient is fitted to the part of the rectangle inside the
    // image.
    const int extent = vertical ? area.bottom - area.top : area.right - area.left;
    // No more bands than pixels, so each band gets at least one. Both steps and extent are
    // positive here, so bands is at least 1 and mix never divides by zero.
    const int bands = std::min({steps, 256, extent});
    // Weighted average in whole numbers: from 0 to 200 in 4 bands gives 0, 50, 100 and 150. The
    // first band has exactly the starting value, and the last stops one step short of the end
    // value.
    auto mix = [bands](int from, int to, int band) { return ((bands - band) * from + band * to) / bands; };
    LONG edge = vertical ? area.bottom : area.left; // where the next band starts
    for (int band = 0; band < bands; ++band) {
        COLORREF color = RGB(mix(GetRValue(colorFrom), GetRValue(colorTo), band),
                             mix(GetGValue(colorFrom), GetGValue(colorTo), band),
                             mix(GetBValue(colorFrom), GetBValue(colorTo), band));
        int alpha = mix(alphaFrom, alphaTo, band);
        const bool last = band == bands - 1;
        RECT part = area;
        if (vertical) {
            // Bands run upward from the bottom edge.
            part.bottom = edge;
            // The last band runs to the edge of the area, so rounding in MulDiv leaves no
            // uncovered rows.
            part.top = last ? area.top : area.bottom - 1 - MulDiv(band, extent, bands);
            edge = part.top;
        } else {
            part.left = edge;
            // With an extent of 4 and 4 bands the right edges fall at 1, 2, 3 and 4 from the left,
            // one pixel each.
            part.right = last ? area.right : area.left + 1 + MulDiv(band, extent, bands);
            edge = part.right;
        }
        // Each band raises its own OnContentChanged through this call.
        FillRectColorAlpha(color, part, alpha);
    }
}
