// CVzSkinStretchCache: nine-part skins kept as drawn at a destination size, so that the next draw of the
// same skin at the same size is one unstretched copy or blend instead of a stretch per part (under Wine
// the smooth stretching of skins is the largest share of a themed window's paint). CVzBitmap's nine-part
// drawing is its caller. An entry is found by the source pixels themselves, not by the bitmap that holds
// them, so a bitmap changed, reloaded, copied or destroyed can never be drawn from a stale entry. The
// process has one cache, bounded in bytes, least recently used out first.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What a nine-part drawing reads besides the DC: the image, the part of it the drawing reads, and the
// drawing's own parameters (mode, padding, middle, stretch mode, ...), which the cache only compares.
struct VzSkinStretch
{
    const BITMAPINFOHEADER* image = nullptr;
    RECT source{};
    std::array<int, 10> parameters{};
    // Stretched with HALFTONE: GDI's smooth stretch onto a clipped destination blends differently at the
    // clip's edges, so such a copy comes from the cache only where the whole destination is visible.
    bool smooth = false;
};

class CVzSkinStretchCache
{
public:
    // A few themed windows' worth of skins: a tab, button or menu skin is 10-300 KB at its size.
    static constexpr std::size_t kDefaultBudgetBytes = 4 * 1024 * 1024;
    // No entry takes more than this share of the budget, so one large skin cannot flush the small ones.
    static constexpr std::size_t kLargestEntryShare = 4;

    // Draws the skin at the origin of a scratch DC and appends every rectangle it drew.
    using PaintParts = std::function<void(HDC scratch, const RECT& destination, std::vector<RECT>& drawn)>;

    struct Statistics
    {
        std::size_t hits = 0, builds = 0, entries = 0, bytes = 0;
    };

    static CVzSkinStretchCache& Process();

    CVzSkinStretchCache() = default;
    CVzSkinStretchCache(const CVzSkinStretchCache&) = delete;
    CVzSkinStretchCache& operator=(const CVzSkinStretchCache&) = delete;
    ~CVzSkinStretchCache();

    // Draws the skin at the destination from its entry with the raster operation, making the entry first
    // through paint (drawn with SRCCOPY in the destination's pixel format). False when the cache cannot
    // stand in for drawing directly: the caller then draws as without it.
    bool DrawCopy(HDC dc, const RECT& destination, const VzSkinStretch& skin, DWORD rasterOperation,
                  const PaintParts& paint);
    // The same for a skin alpha-blended part by part; the entry is the premultiplied 32-bit result of
    // blending the parts onto transparent black at constant alpha 255 through paint.
    bool DrawBlend(HDC dc, const RECT& destination, const VzSkinStretch& skin, BYTE constantAlpha,
                   const PaintParts& paint);

    // A budget of 0 turns the cache off; a smaller budget drops the oldest entries at once.
    void SetBudget(std::size_t bytes);
    std::size_t GetBudget() const;
    void Clear();
    Statistics GetStatistics() const;

private:
    struct PixelFormat
    {
        WORD bitsPerPixel = 0;
        DWORD masks[3] = {};
    };
    struct Entry
    {
        std::string key;
        HBITMAP bitmap = nullptr;
        void* bits = nullptr;
        PixelFormat format;
        SIZE size{};
        std::vector<RECT> parts;
        std::size_t bytes = 0;
    };
    using EntryList = std::list<Entry>;

    bool Draw(HDC dc, const RECT& destination, const VzSkinStretch& skin, bool blend, DWORD rasterOperation,
              BYTE constantAlpha, const PaintParts& paint);
    const Entry* Find(const std::string& key);
    // bitmapBytes: the entry's pixels, as the caller weighed them against the budget.
    const Entry* Build(HDC dc, SIZE size, const PixelFormat& format, bool blend, std::size_t bitmapBytes,
                       const PaintParts& paint);
    bool DrawEntry(HDC dc, POINT origin, const Entry& entry, bool blend, DWORD rasterOperation,
                   BYTE constantAlpha) const;
    void TrimTo(std::size_t bytes);

    mutable std::mutex m_lock;
    EntryList m_entries; // most recently used first
    std::unordered_map<std::string_view, EntryList::iterator> m_index;
    std::string m_probe; // the key being looked up, kept to reuse its storage
    std::size_t m_budget = kDefaultBudgetBytes;
    std::size_t m_bytes = 0;
    std::size_t m_hits = 0, m_builds = 0;
};
