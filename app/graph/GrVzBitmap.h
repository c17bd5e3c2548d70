// CGrVzBitmap: the value graph's band image. Each pixel column says which series' minimum-to-maximum
// bands cover each row; a row covered by several shows the average of their colours, half transparent.
// Columns are marked one at a time into a byte-per-row buffer and written out eight at a time.
#pragma once

#include "toolkit/core/images/VzBitmap.h"

#include <cstdint>
#include <vector>

class CGrVzBitmap : public CVzBitmap
{
public:
    static constexpr int kMaxSeries = 8;
    static constexpr int kColumnsPerFlush = 8;

    // Blends the image over 32-bit top-down pixels (width by height, a row every `width` pixels) with
    // its top left at x, y, clipped to them, with the same results as GDI's blend of a premultiplied
    // image. false when the image is not a premultiplied 32-bit one.
    bool BlendInto(uint32_t* pixels, int width, int height, int x, int y) const;

    // A new transparent image when the size changed and is positive.
    void Create(int width, int height);
    // The colour of every combination of up to kMaxSeries series at the alpha.
    void SetColors(int count, BYTE alpha, const COLORREF* colors);
    void Reset();
    // Marks rows first..last (clamped to the image) of the pending column as covered by the slot.
    void MarkRows(int slot, int first, int last);
    // Ends the pending column; writes the pending columns once eight are pending or when forced.
    int FlushColumns(bool force);
    void FillRest();
    void Finish();

    int GetWritePosition() const { return m_nWritePosition; }
    uint32_t GetTableEntry(int index, bool premultiplied) const;

private:
    std::vector<uint32_t> m_colors;
    std::vector<uint32_t> m_premultiplied;
    // One 8-byte group per row: byte c is pending column c, bit s series slot s.
    std::vector<uint8_t> m_rows;
    int m_nWritePosition = 0;
    int m_nPending = 0;
    BYTE m_nAlpha = 0;
    int m_nHeight = 0;
};
