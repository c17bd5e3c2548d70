// CGrVzBitmap. Sections: image, colours, columns.
#include "app/graph/GrVzBitmap.h"

#include "toolkit/core/images/VzImageBlock.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---- Image ----

namespace {

// A premultiplied pixel over another: each destination channel scaled by the remaining alpha and
// rounded as GDI rounds it ((x + 127) / 255, here exactly as ((x + 128) + ((x + 128) >> 8)) >> 8), two
// channels a multiplication. A transparent source leaves the destination as it is, so no pixel needs a
// test (the test's mispredictions cost more than the arithmetic). Rows are blended four pixels at a
// time where the processor has SSE2 (both builds have), the rest of a row one at a time.
inline uint32_t BlendPixel(uint32_t destination, uint32_t source)
{
    // The source is already multiplied by its alpha, so only the destination is scaled. With alpha
    // 127 the inverse is 128: a destination channel of 200 becomes 100, and a source channel of 50
    // makes it 150.
    const uint32_t inverse = 255 - (source >> 24);
    // Each channel has a 16-bit lane to itself. The largest value, 255 * 255 + 128 = 65153, still
    // fits, so nothing carries into the neighbouring channel.
    uint32_t blueRed = (destination & 0x00FF00FFu) * inverse + 0x00800080u;
    blueRed = ((blueRed + ((blueRed >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t greenAlpha = ((destination >> 8) & 0x00FF00FFu) * inverse + 0x00800080u;
    // No final shift down: the high byte of each lane already sits where green and alpha belong in
    // the pixel.
    greenAlpha = (greenAlpha + ((greenAlpha >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    // A plain addition is enough while no source channel exceeds its alpha, since a scaled
    // destination channel is at most the inverse and the sum stays within 255.
    return source + (blueRed | greenAlpha);
}

#if defined(__SSE2__)
// Each channel of eight 16-bit lanes scaled as BlendPixel scales it.
inline __m128i ScaleChannels(__m128i channels, __m128i inverse)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, inverse), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels at a time, as BlendPixel blends one.
inline __m128i BlendFour(__m128i destination, __m128i source)
{
    const __m128i inverse32 = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(source, 24));
    // Spreads each pixel's inverse over its four channels: a b c d is doubled to a a b b c c d d,
    // and the 32-bit unpacks below turn that into a a a a b b b b for the low half and c c c c d d
    // d d for the high half.
    __m128i inverse16 = _mm_packs_epi32(inverse32, inverse32);
    inverse16 = _mm_unpacklo_epi16(inverse16, inverse16);
    const __m128i zero = _mm_setzero_si128();
    const __m128i low =
        ScaleChannels(_mm_unpacklo_epi8(destination, zero), _mm_unpacklo_epi32(inverse16, inverse16));
    const __m128i high =
        ScaleChannels(_mm_unpackhi_epi8(destination, zero), _mm_unpackhi_epi32(inverse16, inverse16));
    return _mm_add_epi8(source, _mm_packus_epi16(low, high));
}
#endif

} // namespace

bool CGrVzBitmap::BlendInto(uint32_t* pixels, int width, int height, int x, int y) const
{
    const BITMAPINFOHEADER* image = GetImageBlock();
    if (pixels == nullptr || image == nullptr || image->biBitCount != 32 || !IsPreMultiplied())
        return false;
    const SIZE size = GetSize();
    // Clips to the target. An image 100 wide at x = -5 over 50 pixels covers columns 0 to 49 and
    // reads its own columns 5 to 54. An image wholly outside leaves an empty range, and the result
    // is still true.
    const int left = std::max(x, 0);
    const int right = std::min(x + static_cast<int>(size.cx), width);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + static_cast<int>(size.cy), height);
    for (int row = top; row < bottom; ++row) {
        const auto* source = reinterpret_cast<const uint32_t*>(ImageRowPointer(image, row - y));
        uint32_t* destination = pixels + static_cast<size_t>(row) * static_cast<size_t>(width);
        int column = left;
#if defined(__SSE2__)
        // The start column can be any number, so the loads and stores are the unaligned kind. Up
        // to three remaining pixels go through the loop below.
        for (; column + 4 <= right; column += 4) {
            auto* four = reinterpret_cast<__m128i*>(destination + column);
            _mm_storeu_si128(
                four, BlendFour(_mm_loadu_si128(four),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + column - x))));
        }
#endif
        for (; column < right; ++column)
            destination[column] = BlendPixel(destination[column], source[column - x]);
    }
    return true;
}

void CGrVzBitmap::Create(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const SIZE size = GetSize();
    // An unchanged size keeps the pixels, marks and write position, so a new pass over the same
    // image has to begin with Reset.
    if (!IsEmpty() && size.cx == width && size.cy == height)
        return;
    if (!CreateFilled(RGB(0, 0, 0), SIZE{width, height}, 0))
        return;
    // The all-zero fill is valid premultiplied data. The flag makes FlushColumns pick the
    // premultiplied table and is what BlendInto checks for.
    SetPreMultipliedFlag(true);
    m_nHeight = height;
    m_rows.assign(static_cast<size_t>(height) * kColumnsPerFlush, 0);
    Reset();
}

// ---- Colours ----

void CGrVzBitmap::SetColors(int count, BYTE alpha, const COLORREF* colors)
{
    // Eight slots at most, because a row's mask is one byte; that gives up to 256 table entries.
    count = std::clamp(count, 0, kMaxSeries);
    m_nAlpha = alpha;
    const size_t entries = size_t(1) << count;
    m_colors.assign(entries, 0);
    m_premultiplied.assign(entries, 0);
    // Starts at 1: mask 0 has no series to average, would divide by zero, and keeps its
    // transparent entry.
    for (size_t mask = 1; mask < entries; ++mask) {
        unsigned red = 0, green = 0, blue = 0, used = 0;
        for (int slot = 0; slot < count; ++slot) {
            if ((mask & (size_t(1) << slot)) == 0)
                continue;
            red += GetRValue(colors[slot]);
            green += GetGValue(colors[slot]);
            blue += GetBValue(colors[slot]);
            ++used;
        }
        // Slots (0, 138, 201) and (166, 198, 58) average to (83, 168, 129). At alpha 127 the
        // premultiplied entry holds (41, 83, 64), each division rounding down.
        red /= used;
        green /= used;
        blue /= used;
        m_colors[mask] = uint32_t(alpha) << 24 | red << 16 | green << 8 | blue;
        m_premultiplied[mask] = uint32_t(alpha) << 24 | (red * alpha / 255) << 16 |
                                (green * alpha / 255) << 8 | (blue * alpha / 255);
    }
}

uint32_t CGrVzBitmap::GetTableEntry(int index, bool premultiplied) const
{
    const std::vector<uint32_t>& table = premultiplied ? m_premultiplied : m_colors;
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

// ---- Columns ----

void CGrVzBitmap::Reset()
{
    // Only the marks and positions are reset. The old pixels stay until FlushColumns and FillRest
    // overwrite them.
    std::fill(m_rows.begin(), m_rows.end(), 0);
    m_nWritePosition = 0;
    m_nPending = 0;
}

void CGrVzBitmap::MarkRows(int slot, int first, int last)
{
    if (last < 0 || first >= m_nHeight || slot < 0 || slot >= kMaxSeries || m_nPending >= kColumnsPerFlush)
        return;
    // A range lying wholly outside the image was dropped above. Here a reversed range shrinks to
    // its first row, so first 40 and last 38 mark row 40 alone.
    first = std::max(first, 0);
    last = std::min(std::max(first, last), m_nHeight - 1);
    for (int row = first; row <= last; ++row)
        m_rows[static_cast<size_t>(row) * kColumnsPerFlush + static_cast<size_t>(m_nPending)] |=
            static_cast<uint8_t>(1u << slot);
}

int CGrVzBitmap::FlushColumns(bool force)
{
    // The column being ended counts even if nothing was marked in it, which keeps columns without
    // data in step with the x positions.
    m_nPending = std::min(m_nPending + 1, kColumnsPerFlush);
    if (m_nPending < kColumnsPerFlush && !force)
        return 0;
    int written = 0;
    BITMAPINFOHEADER* image = ImageBlock();
    if (image != nullptr && GetBitsPerPixel() == 32) {
        const int width = GetSize().cx;
        // The last group may reach past the right edge: with a width of 100 and 96 columns
        // written, only 4 of 8 pending columns are stored.
        written = std::min(width - m_nWritePosition, m_nPending);
        const std::vector<uint32_t>& table = IsPreMultiplied() ? m_premultiplied : m_colors;
        // Pixels are 32-bit ARGB words, the table's entries as they are.
        for (int row = 0; row < m_nHeight; ++row) {
            auto* pixels = reinterpret_cast<uint32_t*>(ImageRowPointer(image, row)) + m_nWritePosition;
            const uint8_t* masks = &m_rows[static_cast<size_t>(row) * kColumnsPerFlush];
            // A mask beyond the table, from a slot SetColors was not given, becomes a transparent
            // pixel.
            for (int column = 0; column < written; ++column)
                pixels[column] = masks[column] < table.size() ? table[masks[column]] : 0;
        }
    }
    // The marks are cleared even when no image could be written; those columns are lost and the
    // write position stays.
    std::fill(m_rows.begin(), m_rows.end(), 0);
    m_nWritePosition += std::max(written, 0);
    m_nPending = 0;
    return written;
}

void CGrVzBitmap::FillRest()
{
    const int width = GetSize().cx;
    BITMAPINFOHEADER* image = ImageBlock();
    if (image != nullptr && GetBitsPerPixel() == 32 && m_nWritePosition < width) {
        for (int row = 0; row < m_nHeight; ++row) {
            auto* pixels = reinterpret_cast<uint32_t*>(ImageRowPointer(image, row));
            std::fill(pixels + m_nWritePosition, pixels + width, 0u);
        }
    }
    // With the position at the right edge, later flushes write nothing until Reset.
    m_nWritePosition = width;
}

void CGrVzBitmap::Finish()
{
    // The flush must precede FillRest, which clears from the write position onwards. Being forced,
    // it also ends the current column, so after exactly 16 ended columns it writes column 16 as
    // transparent. OnContentChanged follows once the pixels are final.
    FlushColumns(true);
    FillRest();
    OnContentChanged();
}
