// CVzSkinStretchCache index: the destination's state and pixel format; keys; parts; the process's
// cache; drawing; making and dropping entries.
//
// Why a cached draw equals the direct one: GDI stretches a source in the destination's pixel format
// (StretchDIBits) or in the source's own 32-bit format (AlphaBlend) and then applies the raster operation
// or the blend to each destination pixel alone. An entry is the stretched pixels, made by the same
// drawing code into a bitmap of that format, so copying it 1:1 with the same raster operation, or
// blending it 1:1 (transparent black blended over is itself), gives the same bits, as long as no
// destination pixel is drawn twice. The tests compare both ways bit for bit.
#include "toolkit/core/images/VzSkinStretchCache.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/core/images/VzImageBlock.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// Tiled skins report a rectangle per tile; more than this many after merging neighbours is a pattern
// too fine to be worth a cached copy.
constexpr std::size_t kMostParts = 256;

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}
LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// ---- The destination's pixel format and state ----

bool IsStandard32(const DWORD masks[3])
{
    return masks[0] == kStandardRedMask && masks[1] == kStandardGreenMask && masks[2] == kStandardBlueMask;
}

// Only an unmirrored DC drawing in pixels, untransformed, maps a rectangle 1:1 to device pixels.
bool IsPlainDc(HDC dc)
{
    if ((GetLayout(dc) & LAYOUT_RTL) != 0 || GetMapMode(dc) != MM_TEXT)
        return false;
    XFORM transform{};
    return GetWorldTransform(dc, &transform) && transform.eM11 == 1 && transform.eM22 == 1 &&
           transform.eM12 == 0 && transform.eM21 == 0 && transform.eDx == 0 && transform.eDy == 0;
}

struct PixelFormatInfo
{
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

// The format of the bitmap a DC draws into, when it is one GDI converts sources to exactly: 16, 24 or
// 32 bits per pixel with known masks. Palette formats and DCs of unknown format are left out.
bool ReadDestinationFormat(HDC dc, WORD& bitsPerPixel, DWORD masks[3])
{
    const DWORD standard[3] = {kStandardRedMask, kStandardGreenMask, kStandardBlueMask};
    const DWORD rgb555[3] = {kRgb555RedMask, kRgb555GreenMask, kRgb555BlueMask};
    switch (GetObjectType(dc)) {
    case OBJ_MEMDC: {
        HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        DIBSECTION section{};
        const int got = bitmap ? GetObjectW(bitmap, sizeof section, &section) : 0;
        if (got == int(sizeof(DIBSECTION))) {
            bitsPerPixel = section.dsBmih.biBitCount;
            if (section.dsBmih.biCompression == BI_BITFIELDS && bitsPerPixel != 24)
                std::copy(section.dsBitfields, section.dsBitfields + 3, masks);
            else if (section.dsBmih.biCompression == BI_RGB)
                std::copy(bitsPerPixel == 16 ? rgb555 : standard, (bitsPerPixel == 16 ? rgb555 : standard) + 3,
                          masks);
            else
                return false;
        } else if (got == int(sizeof(BITMAP)) && section.dsBm.bmBitsPixel == 32) {
            // A device-dependent bitmap of the display: the display's 32-bit format.
            bitsPerPixel = 32;
            std::copy(standard, standard + 3, masks);
        } else {
            return false;
        }
        break;
    }
    case OBJ_DC:
        if (GetDeviceCaps(dc, BITSPIXEL) != 32)
            return false;
        bitsPerPixel = 32;
        std::copy(standard, standard + 3, masks);
        break;
    default:
        return false;
    }
    return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// A bottom-up DIB of the format; bit fields only where the masks are not the format's default.
PixelFormatInfo MakeFormatInfo(WORD bitsPerPixel, const DWORD masks[3], SIZE size)
{
    PixelFormatInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = size.cx;
    info.header.biHeight = size.cy;
    info.header.biPlanes = 1;
    info.header.biBitCount = bitsPerPixel;
    const bool defaultMasks = bitsPerPixel == 24 || (bitsPerPixel == 32 && IsStandard32(masks)) ||
                              (bitsPerPixel == 16 && masks[0] == kRgb555RedMask &&
                               masks[1] == kRgb555GreenMask && masks[2] == kRgb555BlueMask);
    info.header.biCompression = defaultMasks ? BI_RGB : BI_BITFIELDS;
    std::copy(masks, masks + 3, info.masks);
    return info;
}

// Whether nothing of the destination is clipped away, by the clip region or the bitmap's edges.
bool IsWhollyVisible(HDC dc, const RECT& destination)
{
    RECT box;
    return GetClipBox(dc, &box) == SIMPLEREGION && box.left <= destination.left && box.top <= destination.top &&
           box.right >= destination.right && box.bottom >= destination.bottom;
}

// ---- Keys ----

template <class Value> void Put(std::string& key, const Value& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything the drawn pixels depend on: the drawing's parameters, the destination's size and (for
// copies) format, the image's format, and the source pixels with a one-pixel margin, which smooth
// stretching may blend in at the part's edges. False when the source is not wholly inside the image.
bool MakeKey(std::string& key, bool blend, WORD bitsPerPixel, const DWORD masks[3], SIZE size,
             const VzSkinStretch& skin)
{
    const BITMAPINFOHEADER* image = skin.image;
    const RECT& s = skin.source;
    if (!image || (image->biBitCount != 16 && image->biBitCount != 24 && image->biBitCount != 32) ||
        s.left < 0 || s.top < 0 || s.right > image->biWidth || s.bottom > image->biHeight || s.left >= s.right ||
        s.top >= s.bottom)
        return false;
    const RECT margin{std::max(s.left - 1, 0L), std::max(s.top - 1, 0L), std::min(s.right + 1, image->biWidth),
                      std::min(s.bottom + 1, image->biHeight)};
    const std::size_t bytesPerPixel = image->biBitCount / 8,
                      rowBytes = std::size_t(Width(margin)) * bytesPerPixel;
    key.clear();
    key.reserve(128 + rowBytes * std::size_t(Height(margin)));
    Put(key, blend);
    Put(key, bitsPerPixel);
    for (int i = 0; i < 3; ++i)
        Put(key, masks[i]);
    Put(key, size);
    Put(key, skin.parameters);
    Put(key, image->biBitCount);
    Put(key, GetImageRedMask(image));
    Put(key, GetImageGreenMask(image));
    Put(key, GetImageBlueMask(image));
    Put(key, GetImageAlphaMask(image));
    Put(key, GetImageFlagsWord(image));
    Put(key, RECT{s.left - margin.left, s.top - margin.top, margin.right - s.left, margin.bottom - s.top});
    for (LONG y = margin.top; y < margin.bottom; ++y)
        key.append(reinterpret_cast<const char*>(ImageRowPointer(image, y) + margin.left * bytesPerPixel),
                   rowBytes);
    return true;
}

// ---- Parts ----

bool MergeInto(RECT& into, const RECT& other)
{
    const bool sideBySide = into.top == other.top && into.bottom == other.bottom &&
                            (into.right == other.left || other.right == into.left);
    const bool stacked = into.left == other.left && into.right == other.right &&
                         (into.bottom == other.top || other.bottom == into.top);
    if (!sideBySide && !stacked)
        return false;
    into = {std::min(into.left, other.left), std::min(into.top, other.top), std::max(into.right, other.right),
            std::max(into.bottom, other.bottom)};
    return true;
}

// Merges neighbouring rectangles (tiles, the parts of a row) into one; false when a part lies outside
// the destination or two parts overlap, which a 1:1 copy cannot repeat (the direct drawing applies
// the raster operation or the blend twice there).
bool CompactParts(std::vector<RECT>& parts, SIZE size)
{
    std::vector<RECT> merged;
    for (const RECT& part : parts) {
        if (part.left >= part.right || part.top >= part.bottom)
            continue;
        if (part.left < 0 || part.top < 0 || part.right > size.cx || part.bottom > size.cy)
            return false;
        if (merged.empty() || !MergeInto(merged.back(), part))
            merged.push_back(part);
    }
    if (merged.size() > kMostParts)
        return false;
    for (std::size_t i = 0; i < merged.size(); ++i)
        for (std::size_t j = i + 1; j < merged.size(); ++j) {
            RECT overlap;
            if (IntersectRect(&overlap, &merged[i], &merged[j]))
                return false;
        }
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < merged.size() && !again; ++i)
            for (std::size_t j = i + 1; j < merged.size() && !again; ++j)
                if (MergeInto(merged[i], merged[j])) {
                    merged.erase(merged.begin() + std::ptrdiff_t(j));
                    again = true;
                }
    }
    parts = std::move(merged);
    return true;
}

} // namespace

// ---- The process's cache ----

CVzSkinStretchCache& CVzSkinStretchCache::Process()
{
    static CVzSkinStretchCache cache;
    return cache;
}

CVzSkinStretchCache::~CVzSkinStretchCache()
{
    Clear();
}

// ---- Drawing ----

bool CVzSkinStretchCache::DrawCopy(HDC dc, const RECT& destination, const VzSkinStretch& skin,
                                   DWORD rasterOperation, const PaintParts& paint)
{
    return Draw(dc, destination, skin, false, rasterOperation, 255, paint);
}

bool CVzSkinStretchCache::DrawBlend(HDC dc, const RECT& destination, const VzSkinStretch& skin,
                                    BYTE constantAlpha, const PaintParts& paint)
{
    // Without AlphaBlend the bitmap blends in software, which this cache does not repeat.
    if (!g_PaintManagerHolder.m_pfnAlphaBlend)
        return false;
    return Draw(dc, destination, skin, true, SRCCOPY, constantAlpha, paint);
}

bool CVzSkinStretchCache::Draw(HDC dc, const RECT& destination, const VzSkinStretch& skin, bool blend,
                               DWORD rasterOperation, BYTE constantAlpha, const PaintParts& paint)
{
    const SIZE size{Width(destination), Height(destination)};
    if (!dc || size.cx <= 0 || size.cy <= 0 || !IsPlainDc(dc) ||
        (!blend && skin.smooth && !IsWhollyVisible(dc, destination)))
        return false;
    // A blend's entry is 32-bit whatever the destination: AlphaBlend stretches in the source's format.
    WORD bitsPerPixel = 32;
    DWORD masks[3] = {kStandardRedMask, kStandardGreenMask, kStandardBlueMask};
    if (!blend && !ReadDestinationFormat(dc, bitsPerPixel, masks))
        return false;
    const std::size_t bytes = std::size_t(ImageRowStride(size.cx, bitsPerPixel)) * std::size_t(size.cy);
    std::lock_guard<std::mutex> guard(m_lock);
    if (bytes > m_budget / kLargestEntryShare || !MakeKey(m_probe, blend, bitsPerPixel, masks, size, skin))
        return false;
    const Entry* entry = Find(m_probe);
    if (entry) {
        ++m_hits;
    } else {
        PixelFormat format;
        format.bitsPerPixel = bitsPerPixel;
        std::copy(masks, masks + 3, format.masks);
        entry = Build(dc, size, format, blend, bytes, paint);
        if (!entry)
            return false;
    }
    return DrawEntry(dc, POINT{destination.left, destination.top}, *entry, blend, rasterOperation,
                     constantAlpha);
}

bool CVzSkinStretchCache::DrawEntry(HDC dc, POINT origin, const Entry& entry, bool blend,
                                    DWORD rasterOperation, BYTE constantAlpha) const
{
    if (blend) {
        // Without a DC to blend from, nothing is drawn and the caller draws directly.
        CVzScopedMemoryDc source(dc);
        if (!source.SelectBorrowedBitmap(entry.bitmap))
            return false;
        const BLENDFUNCTION function{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
        for (const RECT& part : entry.parts) {
            RECT at = part;
            OffsetRect(&at, origin.x, origin.y);
            if (RectVisible(dc, &at))
                g_PaintManagerHolder.m_pfnAlphaBlend(dc, at.left, at.top, Width(at), Height(at), source.GetDc(),
                                                     part.left, part.top, Width(part), Height(part), function);
        }
        return true;
    }
    const PixelFormatInfo info = MakeFormatInfo(entry.format.bitsPerPixel, entry.format.masks, entry.size);
    for (const RECT& part : entry.parts) {
        RECT at = part;
        OffsetRect(&at, origin.x, origin.y);
        // The entry is bottom-up, and StretchDIBits counts the source y from the bottom.
        if (RectVisible(dc, &at))
            StretchDIBits(dc, at.left, at.top, Width(at), Height(at), part.left, entry.size.cy - part.bottom,
                          Width(part), Height(part), entry.bits, reinterpret_cast<const BITMAPINFO*>(&info),
                          DIB_RGB_COLORS, rasterOperation);
    }
    return true;
}

// ---- Making and dropping entries ----

const CVzSkinStretchCache::Entry* CVzSkinStretchCache::Find(const std::string& key)
{
    auto found = m_index.find(std::string_view(key));
    if (found == m_index.end())
        return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return &m_entries.front();
}

const CVzSkinStretchCache::Entry* CVzSkinStretchCache::Build(HDC dc, SIZE size, const PixelFormat& format,
                                                             bool blend, std::size_t bitmapBytes,
                                                             const PaintParts& paint)
{
    void* bits = nullptr;
    HBITMAP bitmap = nullptr;
    if (blend) {
        // Zero-filled: transparent black, on which each blended part leaves its own premultiplied pixels.
        bitmap = CreateDibSection32(dc, size.cx, size.cy, &bits, true);
    } else {
        const PixelFormatInfo info = MakeFormatInfo(format.bitsPerPixel, format.masks, size);
        bitmap = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                  nullptr, 0);
    }
    CVzGdiObject<HBITMAP> owner(bitmap);
    std::vector<RECT> parts;
    {
        CVzScopedMemoryDc scratch(dc);
        if (!bitmap || !scratch.SelectBorrowedBitmap(bitmap))
            return nullptr;
        paint(scratch.GetDc(), RECT{0, 0, size.cx, size.cy}, parts);
    }
    GdiFlush();
    if (!CompactParts(parts, size))
        return nullptr;
    Entry& entry = m_entries.emplace_front();
    entry.key = m_probe;
    entry.bitmap = owner.Detach();
    entry.bits = bits;
    entry.format = format;
    entry.size = size;
    entry.parts = std::move(parts);
    entry.bytes = bitmapBytes + entry.key.size() + entry.parts.size() * sizeof(RECT) + sizeof(Entry);
    m_index.emplace(std::string_view(entry.key), m_entries.begin());
    m_bytes += entry.bytes;
    ++m_builds;
    // The new entry is first and never larger than the budget, so trimming keeps it.
    TrimTo(m_budget);
    return &m_entries.front();
}

void CVzSkinStretchCache::TrimTo(std::size_t bytes)
{
    while (m_bytes > bytes && !m_entries.empty()) {
        Entry& oldest = m_entries.back();
        m_index.erase(std::string_view(oldest.key));
        DeleteObject(oldest.bitmap);
        m_bytes -= oldest.bytes;
        m_entries.pop_back();
    }
}

void CVzSkinStretchCache::SetBudget(std::size_t bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_budget = bytes;
    TrimTo(bytes);
}

std::size_t CVzSkinStretchCache::GetBudget() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_budget;
}

void CVzSkinStretchCache::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    TrimTo(0);
    m_hits = m_builds = 0;
}

CVzSkinStretchCache::Statistics CVzSkinStretchCache::GetStatistics() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    Statistics statistics;
    statistics.hits = m_hits;
    statistics.builds = m_builds;
    statistics.entries = m_entries.size();
    statistics.bytes = m_bytes;
    return statistics;
}
