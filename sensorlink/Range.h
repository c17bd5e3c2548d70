// CRange: the value type in which the link speaks of meter memory, a set of address blocks, each
// optionally with its bytes. The memory map keeps its memory image, poll and write-protect ranges
// as CRanges; the bus interfaces take read requests and write jobs as CRanges, split them to the
// meter's alignment and block size, and return what they read as CRanges with data.
//
// Addresses carry the memory kind in their top byte (0 RAM, 1 EEPROM), so blocks of different
// kinds never touch and never merge.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CRange
{
public:
    CRange() = default;
    // One block when length is not 0; with bytes, its data is a copy of the length bytes.
    CRange(uint32_t start, uint32_t length, const BYTE* bytes = nullptr);

    void Clear();
    void ClearData();
    // Replaces the data by zero bytes for every block.
    void ZeroFill();

    // Inserts a block, merging it with the blocks it overlaps or touches. Without bytes, or when
    // this range has blocks but no data, the result carries no data at all; otherwise the new
    // bytes win where they overlap old ones.
    void AddBlock(uint32_t start, uint32_t length, const BYTE* bytes = nullptr);
    // Adds every block of the other range, with its bytes when both ranges carry data.
    void Add(const CRange& other);

    size_t GetBlockCount() const { return m_blocks.size(); }
    bool IsEmpty() const { return m_blocks.empty(); }
    bool HasData() const { return !m_data.empty(); }
    const std::map<uint32_t, uint32_t>& GetBlocks() const { return m_blocks; }

    // The i-th block in address order with its data; empty when i is out of range.
    CRange GetBlock(size_t index) const;
    void RemoveBlock(size_t index);
    // The bytes of [start, start + length) when one block with data covers them; else empty.
    std::vector<BYTE> GetData(uint32_t start, uint32_t length) const;

    bool ContainsBlock(uint32_t start, uint32_t length) const;
    bool Contains(const CRange& other) const;
    bool IntersectsBlock(uint32_t start, uint32_t length) const;
    bool Intersects(const CRange& other) const;

    bool operator==(const CRange& other) const;

    // Copies the other range's bytes into this range's data wherever their blocks overlap;
    // returns the number of bytes copied.
    size_t CopyDataFrom(const CRange& other);

    // Whether a one-block range must be split for the alignment and maximum size. Throws
    // CLinkError when the alignment is not a power of two. 0 means no boundary or no limit.
    bool SimpleRangeTestSplit(uint32_t alignment, uint32_t maximumSize) const;
    // The first piece and the rest of a one-block range: the piece ends at the next alignment
    // boundary and is at most maximumSize long; it is never empty. Other ranges give two empty
    // ranges.
    std::pair<CRange, CRange> Split(uint32_t alignment, uint32_t maximumSize) const;

private:
    using BlockMap = std::map<uint32_t, uint32_t>;

    // The block holding address, or end.
    BlockMap::const_iterator FindCovering(uint32_t address) const;

    BlockMap m_blocks;
    std::map<uint32_t, std::vector<BYTE>> m_data;
};
