// CGrVzBitmap: the value graph's band image. Each pixel column says which series' minimum-to-maximum
// bands cover each row; a row covered by several shows the average of their colours, half transparent.
// Columns are marked one at a time into a byte-per-row buffer and written out eight at a time.
#pragma once

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzGdiSupport.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGrVzBitmap : public CVzBitmap
{
public:
    static constexpr int kMaxSeries = 8;
    static constexpr int kColumnsPerFlush = 8;

    // Blends from a DIB section kept while the size stays (a section made for each draw cost as much
    // fresh memory as the image, every time); other DCs and systems are drawn as any image is.
    int AlphaBlendTo(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                     BYTE constantAlpha = 255) override;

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
    // The kept section with the image's pixels copied in; false when none can be made.
    bool UpdateSection(HDC dc);

    std::vector<uint32_t> m_colors;
    std::vector<uint32_t> m_premultiplied;
    // One 8-byte group per row: byte c is pending column c, bit s series slot s.
    std::vector<uint8_t> m_rows;
    int m_nWritePosition = 0;
    int m_nPending = 0;
    BYTE m_nAlpha = 0;
    int m_nHeight = 0;
    std::unique_ptr<CVzScopedMemoryDc> m_sectionDc;
    void* m_sectionBits = nullptr;
};
