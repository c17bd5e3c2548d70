// Regions cut out of a CVzBitmap by colour or by alpha: the shapes of skinned windows.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Rectangles gathered into RGNDATA batches and OR-ed into one region; a batch is made into a
// region once it holds kFlushCount rectangles (one at a time on NT 4, whose ExtCreateRegion
// refuses large batches).
class RegionBuilder
{
public:
    RegionBuilder() : m_flushCount((g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt4) ? 1 : 2000) {}
    ~RegionBuilder()
    {
        // Frees a region that Finish did not hand over, as happens after a failed batch.
        if (m_region)
            DeleteObject(m_region);
    }
    // Two builders holding the same HRGN would both delete it.
    RegionBuilder(const RegionBuilder&) = delete;
    RegionBuilder& operator=(const RegionBuilder&) = delete;

    void Add(const RECT& rect)
    {
        // A rectangle may wait here until the batch is full, so the region is complete only after
        // Finish.
        m_rects.push_back(rect);
        if (m_rects.size() >= m_flushCount)
            Flush();
    }

    // The region built (owned by the caller), or null when nothing was added or GDI failed.
    HRGN Finish()
    {
        // Turns the last, partly filled batch into region data before the result is judged.
        Flush();
        // A partial region would give a wrong window shape, so one failed batch spoils the whole
        // result; the destructor frees what was built.
        if (m_failed)
            return nullptr;
        HRGN region = m_region;
        // Clearing the member passes ownership to the caller and keeps the destructor from
        // deleting the handle.
        m_region = nullptr;
        return region;
    }

private:
    void Flush()
    {
        // After a failure further batches are pointless, because Finish returns null anyway.
        if (m_rects.empty() || m_failed)
            return;
        // Left and top start at the largest LONG so that the first rectangle replaces them.
        RECT bounds{LONG(0x7FFFFFFF), LONG(0x7FFFFFFF), 0, 0};
        for (const RECT& r : m_rects) {
            bounds.left = std::min(bounds.left, r.left);
            bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
        // ExtCreateRegion expects one block with the header first and the rectangles directly
        // after it.
        std::vector<BYTE> buffer(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        data->rdh.dwSize = sizeof(RGNDATAHEADER);
        data->rdh.iType = RDH_RECTANGLES;
        data->rdh.nCount = DWORD(m_rects.size());
        data->rdh.rcBound = bounds;
        std::memcpy(data->Buffer, m_rects.data(), m_rects.size() * sizeof(RECT));
        m_rects.clear();
        HRGN batch = ExtCreateRegion(nullptr, DWORD(buffer.size()), data);
        if (!batch) {
            m_failed = true;
            return;
        }
        if (!m_region) {
            // The first batch becomes the region itself, so there is nothing to combine yet.
            m_region = batch;
            return;
        }
        // CombineRgn accepts its destination as a source, so the union grows in place. The batch
        // is only read and must be deleted whether or not the call succeeded.
        m_failed = CombineRgn(m_region, m_region, batch, RGN_OR) == ERROR;
        DeleteObject(batch);
    }

    std::size_t m_flushCount;
    std::vector<RECT> m_rects;
    HRGN m_region = nullptr;
    bool m_failed = false;
};

} // namespace

// Builds the region from the pixels outside the colour range, so the keyed colour becomes the
// cut-away part. Each row is split into runs of such pixels, one rectangle per run. The caller
// owns the result, which is null when no pixel is left.
HRGN CVzBitmap::CreateRegionFromColorRange(bool mirror, COLORREF lowest, COLORREF tolerance) const
{
    if (IsEmpty())
        return nullptr;
    if (GetBitsPerPixel() != 32) {
        // The scan below reads four bytes per pixel, so other depths are converted in a temporary
        // copy and this bitmap stays unchanged.
        CVzBitmap copy(*this);
        if (!copy.Make32(false))
            return nullptr;
        return copy.CreateRegionFromColorRange(mirror, lowest, tolerance);
    }
    const LONG width = m_pImage->biWidth;
    RegionBuilder builder;
    // Runs include start and exclude end. Mirrored in a width of 10, the run 2 to 5 becomes 5 to
    // 8, with the same length.
    auto addRun = [&](LONG start, LONG end, LONG y) {
        builder.Add(mirror ? RECT{width - end, y, width - start, y + 1} : RECT{start, y, end, y + 1});
    };
    for (LONG y = m_pImage->biHeight - 1; y >= 0; --y) {
        const BYTE* p = ImageRowPointer(m_pImage, y);
        // Holds -1 while outside a run, since 0 is a valid start column.
        LONG runStart = -1;
        for (LONG x = 0; x < width; ++x, p += 4) {
            // Red is compared with red: the pixel's bytes are stored blue, green, red.
            const bool keyed = IsRgbInRange(RGB(p[2], p[1], p[0]), lowest, tolerance);
            if (!keyed && runStart < 0)
                runStart = x;
            else if (keyed && runStart >= 0) {
                addRun(runStart, x, y);
                runStart = -1;
            }
        }
        // A run that reaches the right edge meets no keyed pixel to close it, so it is closed
        // here.
        if (runStart >= 0)
            addRun(runStart, width, y);
    }
    return builder.Finish();
}

// Collects the corner pixels whose alpha lies within both limits, inclusive, as rectangles of one
// pixel each. CreateSkinFrameRegion subtracts them from the window's rectangle.
HRGN CVzBitmap::CreateSkinCornerRegion(bool mirror, const RECT& destination, const RECT& source,
                                       const RECT& padding, bool left, bool top, BYTE lowestAlpha,
                                       BYTE highestAlpha) const
{
    if (IsEmpty())
        return nullptr;
    const LONG width = left ? padding.left : padding.right, height = top ? padding.top : padding.bottom;
    // Corners are drawn unscaled, so one offset pair x, y serves both source and target; only the
    // origins differ.
    const LONG sourceX = left ? source.left : source.right - padding.right;
    const LONG sourceY = top ? source.top : source.bottom - padding.bottom;
    const LONG targetX = left ? destination.left : destination.right - padding.right;
    const LONG targetY = top ? destination.top : destination.bottom - padding.bottom;
    RegionBuilder builder;
    RGBQUAD pixel;
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            // A pixel that GetPixel cannot deliver is left out, so it is not cut from the frame.
            if (!GetPixel(sourceX + x, sourceY + y, pixel) || pixel.rgbReserved < lowestAlpha ||
                pixel.rgbReserved > highestAlpha)
                continue;
            LONG at = targetX + x;
            // Reflects the column within the destination: with edges 0 and 100, column 3 becomes
            // 96. The extra 1 is needed because right is exclusive.
            if (mirror)
                at = destination.right + destination.left - at - 1;
            builder.Add(RECT{at, targetY + y, at + 1, targetY + y + 1});
        }
    return builder.Finish();
}

HRGN CVzBitmap::CreateSkinFrameRegion(bool mirror, const RECT& destination, const RECT& source,
                                      const RECT& padding, BYTE lowestAlpha, BYTE highestAlpha) const
{
    if (IsEmpty())
        return nullptr;
    HRGN corners[4] = {
        CreateSkinCornerRegion(mirror, destination, source, padding, true, true, lowestAlpha, highestAlpha),
        CreateSkinCornerRegion(mirror, destination, source, padding, true, false, lowestAlpha, highestAlpha),
        CreateSkinCornerRegion(mirror, destination, source, padding, false, true, lowestAlpha, highestAlpha),
        CreateSkinCornerRegion(mirror, destination, source, padding, false, false, lowestAlpha, highestAlpha),
    };
    HRGN frame = nullptr;
    // Without a corner to cut, the result stays null in place of a plain rectangle.
    if (corners[0] || corners[1] || corners[2] || corners[3]) {
        frame = CreateRectRgnIndirect(&destination);
        // Once a subtraction fails, frame is null and the remaining corners are passed over.
        for (HRGN corner : corners)
            if (frame && corner && CombineRgn(frame, frame, corner, RGN_DIFF) == ERROR) {
                DeleteObject(frame);
                frame = nullptr;
            }
    }
    // The corner regions belong to this function and are freed on success and failure alike; only
    // frame goes to the caller.
    for (HRGN corner : corners)
        if (corner)
            DeleteObject(corner);
    return frame;
}

HRGN CVzBitmap::CreateSkinFrameRegionWhole(bool mirror, const RECT& destination, const RECT& padding,
                                           BYTE lowestAlpha, BYTE highestAlpha) const
{
    const SIZE size = GetSize();
    return CreateSkinFrameRegion(mirror, destination, RECT{0, 0, size.cx, size.cy}, padding, lowestAlpha,
                                 highestAlpha);
}
