// CVzBitmap drawing index: premultiplication; raw drawing with a raster operation; alpha drawing
// through AlphaBlend with the software fallback.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// Draws the image's pixels to a device context, either copied under a raster operation or blended
// by alpha. The rectangle, whole-image and position forms only work out coordinates and end in
// DrawRaw or AlphaBlendTo. AlphaBlendTo brings 32-bit pixels into premultiplied form, tries the
// AlphaBlend function held by g_PaintManagerHolder and falls back to SoftwareAlphaBlend. The
// premultiplied flag is shared state that has to match the pixel bytes: PreMultiplyChannels
// changes the bytes alone, so its callers set the flag themselves.
bool IsMirroredDc(HDC dc)
{
    return (GetLayout(dc) & LAYOUT_RTL) != 0;
}

// MulDiv rounds to the nearest value, while PreMultiplyChannels truncates: 3 scaled by 128 is
// 1.506, which gives 2 here and 1 there. Scaling by 255 returns the value unchanged.
BYTE Scale(BYTE value, int by)
{
    return BYTE(MulDiv(value, by, 255));
}

} // namespace

// ---- premultiplication ----

bool CVzBitmap::IsPremultiplyInPlaceEnabled() const
{
    return true;
}

// Converts the colour bytes in place and leaves alpha alone. The round trip loses precision:
// colour 200 at alpha 128 becomes 100, and converting back gives 199. Calling it twice in the same
// direction would scale the colours twice, so check the flag first.
void CVzBitmap::PreMultiplyChannels(bool premultiply)
{
    if (!m_pImage || m_pImage->biBitCount != 32)
        return;
    for (LONG y = 0; y < m_pImage->biHeight; ++y) {
        BYTE* p = ImageRowPointer(m_pImage, y);
        for (LONG x = 0; x < m_pImage->biWidth; ++x, p += 4) {
            const int alpha = p[3];
            for (int c = 0; c < 3; ++c) {
                // With alpha 0 the reverse division is impossible, so such pixels keep their
                // colour bytes. The clamp matters when a colour exceeds its alpha: 200 at alpha
                // 100 works out as 510, which would wrap to 254 in a BYTE.
                if (premultiply)
                    p[c] = BYTE(p[c] * alpha / 255);
                else if (alpha > 0)
                    p[c] = BYTE(std::min(255, p[c] * 255 / alpha));
            }
        }
    }
    OnContentChanged();
}

// The flag test makes a second call harmless, as colours that are already straight are not divided
// again.
void CVzBitmap::MakeStraightAlpha()
{
    if (!IsPreMultiplied())
        return;
    PreMultiplyChannels(false);
    SetPreMultipliedFlag(false);
}

// ---- raw drawing ----

int CVzBitmap::StretchToDc(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                           DWORD rasterOperation) const
{
    if (!m_pImage || !dc)
        return -1;
    VzGdiBitmapInfo storage;
    return StretchDIBits(dc, x, y, cx, cy, sx, sy, scx, scy, ImagePixels(m_pImage),
                         GdiBitmapInfo(m_pImage, storage), DIB_RGB_COLORS, rasterOperation);
}

// Takes sy from the top of the image. With a height of 100, sy 10 and scy 20, the source handed on
// starts at 100 - 10 - 20 = 70 from the bottom. The result is that of StretchDIBits, or -1 without
// an image or DC.
int CVzBitmap::DrawRaw(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                       DWORD rasterOperation) const
{
    if (!m_pImage || !dc)
        return -1;
    // The rows are stored bottom-up, and StretchDIBits counts the source y from the bottom.
    return StretchToDc(dc, x, y, cx, cy, sx, m_pImage->biHeight - sy - scy, scx, scy, rasterOperation);
}

int CVzBitmap::DrawRects(HDC dc, const RECT& destination, const RECT& source, DWORD rasterOperation) const
{
    return DrawRaw(dc, destination.left, destination.top, destination.right - destination.left,
                   destination.bottom - destination.top, source.left, source.top, source.right - source.left,
                   source.bottom - source.top, rasterOperation);
}

int CVzBitmap::DrawWhole(HDC dc, const RECT& destination, DWORD rasterOperation) const
{
    SIZE size = GetSize();
    return DrawRects(dc, destination, RECT{0, 0, size.cx, size.cy}, rasterOperation);
}

int CVzBitmap::DrawAt(HDC dc, int x, int y, int cx, int cy, DWORD rasterOperation) const
{
    SIZE size = GetSize();
    return DrawRaw(dc, x, y, cx, cy, 0, 0, size.cx, size.cy, rasterOperation);
}

// ---- alpha drawing ----

int CVzBitmap::AlphaBlendTo(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                            BYTE constantAlpha)
{
    if (!m_pImage || !dc)
        return -1;
    // Without an alpha channel there is nothing to blend per pixel, so the image is copied
    // opaquely and constantAlpha plays no part. The result is then DrawRaw's, not the 0 that the
    // blending paths return for success.
    if (m_pImage->biBitCount != 32 || GetImageAlphaMask(m_pImage) == 0)
        return DrawRaw(dc, x, y, cx, cy, sx, sy, scx, scy, SRCCOPY);
    const auto alphaBlend = g_PaintManagerHolder.m_pfnAlphaBlend;
    // A mirrored DC takes the software path unless the image's flag word allows AlphaBlend there.
    if (alphaBlend && ((GetImageFlagsWord(m_pImage) & kImageFlagAlphaBlendInRtl) || !IsMirroredDc(dc))) {
        const CVzBitmap* source = this;
        CVzBitmap copy;
        if (!IsPreMultiplied()) {
            // AC_SRC_ALPHA requires premultiplied colours. Converting in place changes this image
            // for good, which is why the method is not const, but later draws find the flag set
            // and skip the work. The other branch converts a 32-bit copy and leaves this image as
            // it was.
            if (IsPremultiplyInPlaceEnabled()) {
                SetPreMultipliedFlag(true);
                PreMultiplyChannels(true);
            } else {
                copy = *this;
                if (copy.IsEmpty() || !copy.Make32(false))
                    return -1;
                copy.SetPreMultipliedFlag(true);
                copy.PreMultiplyChannels(true);
                source = &copy;
            }
        }
        CVzScopedMemoryDc memoryDc(dc);
        // A section that cannot be made or selected, or a failing AlphaBlend, drops through to the
        // software path, which accepts straight and premultiplied pixels alike.
        if (memoryDc.SelectOwnedBitmap(source->CreateDibSectionOnDc(dc, false))) {
            BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
            if (alphaBlend(dc, x, y, cx, cy, memoryDc.GetDc(), sx, sy, scx, scy, blend))
                return 0;
        }
    }
    return SoftwareAlphaBlend(dc, x, y, cx, cy, sx, sy, scx, scy, constantAlpha);
}

int CVzBitmap::SoftwareAlphaBlend(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                                  BYTE constantAlpha) const
{
    // Besides rejecting empty and negative extents, this keeps cx and cy from being zero divisors
    // in the sampling below.
    if (cx <= 0 || cy <= 0 || scx <= 0 || scy <= 0)
        return -1;
    void* backgroundBits = nullptr;
    CVzScopedMemoryDc background(dc);
    if (!background.SelectOwnedBitmap(CreateDibSection32(dc, cx, cy, &backgroundBits, true)))
        return -1;
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    bool copied = StretchBlt(background.GetDc(), 0, 0, cx, cy, dc, x, y, cx, cy, SRCCOPY) != FALSE;
    if (copied) {
        // The source is sampled here rather than through a second DC so that its alpha bytes
        // survive the stretch; nearest pixel, as COLORONCOLOR stretching does.
        const bool premultiplied = IsImagePreMultiplied(m_pImage);
        // The pointer runs through the whole section without a step between rows, because 32-bit
        // rows need no padding.
        auto* target = static_cast<BYTE*>(backgroundBits);
        for (int row = 0; row < cy; ++row) {
            // Maps each target row to its nearest source row by truncation: two source rows drawn
            // over four give 0, 0, 1, 1. The product is formed in 64 bits so that large extents do
            // not overflow.
            const int imageY = sy + int(std::int64_t(row) * scy / cy);
            for (int column = 0; column < cx; ++column, target += 4) {
                const int imageX = sx + int(std::int64_t(column) * scx / cx);
                // Pixels outside the image keep the background. The loop header still advances
                // target, so skipping does not shift the rest of the row.
                if (imageX < 0 || imageY < 0 || imageX >= m_pImage->biWidth || imageY >= m_pImage->biHeight)
                    continue;
                const BYTE* p = ImageRowPointer(m_pImage, imageY) + 4 * imageX;
                BYTE colour[3] = {p[0], p[1], p[2]};
                BYTE alpha = p[3];
                // Both branches end with premultiplied colour and the combined alpha. At
                // constantAlpha 128, a premultiplied 100 with alpha 128 becomes 50 with alpha 64;
                // the same pixel held straight, 200 with alpha 128, first gets alpha 64 and then
                // colour 50.
                if (premultiplied && constantAlpha != 255) {
                    for (BYTE& c : colour)
                        c = Scale(c, constantAlpha);
                    alpha = Scale(alpha, constantAlpha);
                } else if (!premultiplied) {
                    if (constantAlpha != 255)
                        alpha = Scale(alpha, constantAlpha);
                    for (BYTE& c : colour)
                        c = Scale(c, alpha);
                }
                // Source-over blending: colour 50 with alpha 64 over a background of 100 gives 75
                // + 50 = 125. The sum fits a BYTE as long as no colour exceeds its alpha.
                for (int c = 0; c < 3; ++c)
                    target[c] = BYTE(MulDiv(255 - alpha, target[c], 255) + colour[c]);
            }
        }
        GdiFlush();
        copied = BitBlt(dc, x, y, cx, cy, background.GetDc(), 0, 0, SRCCOPY) != FALSE;
    }
    // A zero oldMode means the mode was never changed, so there is nothing to put back on the
    // caller's DC.
    if (oldMode)
        SetStretchBltMode(dc, oldMode);
    return copied ? 0 : -1;
}

int CVzBitmap::AlphaBlendRects(HDC dc, const RECT& destination, const RECT& source, BYTE constantAlpha)
{
    return AlphaBlendTo(dc, destination.left, destination.top, destination.right - destination.left,
                        destination.bottom - destination.top, source.left, source.top,
                        source.right - source.left, source.bottom - source.top, constantAlpha);
}

int CVzBitmap::AlphaBlendWhole(HDC dc, const RECT& destination, BYTE constantAlpha)
{
    SIZE size = GetSize();
    return AlphaBlendRects(dc, destination, RECT{0, 0, size.cx, size.cy}, constantAlpha);
}

int CVzBitmap::AlphaBlendAt(HDC dc, int x, int y, int cx, int cy, BYTE constantAlpha)
{
    SIZE size = GetSize();
    return AlphaBlendTo(dc, x, y, cx, cy, 0, 0, size.cx, size.cy, constantAlpha);
}
