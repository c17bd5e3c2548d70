// CRange. Sections: construction, merging, lookup, comparison and copying, splitting.
// Block ends are computed in 64 bits so a block at the top of the address space cannot wrap.
#include "sensorlink/Range.h"

#include "sensorlink/LinkError.h"

#include <algorithm>
#include <iterator>

namespace {

// The exclusive end of a block: start 0xFFFFFFF0 with length 0x10 gives 0x100000000, where 32 bits
// would wrap to 0.
uint64_t EndOf(uint32_t start, uint32_t length)
{
    return uint64_t{start} + length;
}

void CheckAlignment(uint32_t alignment)
{
    // A power of two equals its own lowest set bit, so 16 passes and 24 (lowest bit 8) throws. 0
    // passes too and means no alignment.
    if (alignment != (alignment & (0u - alignment)))
        throw CLinkError("CRange::SimpleRangeTestSplit: Bad alignment specified");
}

// The longest first piece the maximum size and alignment allow; 0 counts as no limit.
uint32_t PieceLimit(uint32_t alignment, uint32_t maximumSize, uint32_t length)
{
    uint32_t limit = length;
    if (alignment != 0)
        limit = std::min(limit, alignment);
    if (maximumSize != 0)
        limit = std::min(limit, maximumSize);
    return limit;
}

} // namespace

// ---- Construction ----

CRange::CRange(uint32_t start, uint32_t length, const BYTE* bytes)
{
    // AddBlock ignores a length of 0, so a zero-length block gives an empty range.
    AddBlock(start, length, bytes);
}

void CRange::Clear()
{
    m_blocks.clear();
    m_data.clear();
}

void CRange::ClearData()
{
    m_data.clear();
}

void CRange::ZeroFill()
{
    m_data.clear();
    for (const auto& [start, length] : m_blocks)
        m_data[start].assign(length, 0);
}

// ---- Merging ----

void CRange::AddBlock(uint32_t start, uint32_t length, const BYTE* bytes)
{
    if (length == 0)
        return;
    // Bytes are kept for all blocks or for none. A block without bytes, or one joining blocks that
    // have none, leaves only addresses.
    const bool carryData = bytes != nullptr && !(!m_blocks.empty() && m_data.empty());
    if (!carryData)
        m_data.clear();
    std::vector<BYTE> buffer;
    if (carryData)
        buffer.assign(bytes, bytes + length);

    // Absorb the blocks that start inside or right at the end of the new one.
    for (auto next = m_blocks.lower_bound(start);
         next != m_blocks.end() && uint64_t{next->first} <= EndOf(start, length);
         next = m_blocks.lower_bound(start)) {
        const uint64_t nextEnd = EndOf(next->first, next->second);
        // The old block reaches past the new one, so its tail is kept while the new bytes win in
        // the overlap. Adding [0x10, 0x20) over [0x18, 0x28) appends the old bytes from offset 8
        // on and raises length to 0x18.
        if (nextEnd > EndOf(start, length)) {
            if (carryData) {
                const std::vector<BYTE>& old = m_data[next->first];
                buffer.insert(buffer.end(),
                              old.begin() + static_cast<ptrdiff_t>(EndOf(start, length) - next->first),
                              old.end());
            }
            length = static_cast<uint32_t>(nextEnd - start);
        }
        m_data.erase(next->first);
        // Erasing invalidates the iterator, so the loop looks up its next block afresh, now
        // against the grown length.
        m_blocks.erase(next);
    }

    // Absorb the block that starts before the new one and reaches or touches it.
    auto previous = m_blocks.lower_bound(start);
    // Only the nearest earlier block can reach the new one, because merged blocks neither overlap
    // nor touch.
    if (previous != m_blocks.begin()) {
        --previous;
        const uint32_t previousStart = previous->first;
        const uint64_t previousEnd = EndOf(previousStart, previous->second);
        if (previousEnd >= start) {
            if (carryData) {
                // An old block around the new one gives both tail and head: with [0, 0x10) and new
                // bytes for [4, 8), 8 old bytes go behind and 4 in front, 16 in all.
                const std::vector<BYTE>& old = m_data[previousStart];
                if (previousEnd > EndOf(start, length))
                    buffer.insert(buffer.end(),
                                  old.begin() + static_cast<ptrdiff_t>(EndOf(start, length) - previousStart),
                                  old.end());
                buffer.insert(buffer.begin(), old.begin(), old.begin() + (start - previousStart));
            }
            // start and length change only now because the offsets above are relative to the block
            // before this merge.
            length = static_cast<uint32_t>(std::max(previousEnd, EndOf(start, length)) - previousStart);
            start = previousStart;
            m_data.erase(previousStart);
            m_blocks.erase(previous);
        }
    }

    m_blocks[start] = length;
    if (carryData)
        m_data[start] = std::move(buffer);
}

void CRange::Add(const CRange& other)
{
    // Decided once for the whole merge, by the same all-or-none rule as in AddBlock.
    const bool withBytes = other.HasData() && !(!m_blocks.empty() && m_data.empty());
    for (const auto& [start, length] : other.m_blocks) {
        if (withBytes)
            AddBlock(start, length, other.m_data.at(start).data());
        else
            AddBlock(start, length);
    }
}

// ---- Lookup ----

CRange::BlockMap::const_iterator CRange::FindCovering(uint32_t address) const
{
    // Steps back from the first block beyond the address to the last one starting at or before it.
    // The end is exclusive: in [0x10, 0x20) the address 0x1F is found and 0x20 is not.
    auto block = m_blocks.upper_bound(address);
    if (block == m_blocks.begin())
        return m_blocks.end();
    --block;
    return EndOf(block->first, block->second) > address ? block : m_blocks.end();
}

CRange CRange::GetBlock(size_t index) const
{
    if (index >= m_blocks.size())
        return CRange();
    const auto block = std::next(m_blocks.begin(), static_cast<ptrdiff_t>(index));
    CRange result;
    result.m_blocks[block->first] = block->second;
    if (const auto data = m_data.find(block->first); data != m_data.end())
        result.m_data[block->first] = data->second;
    return result;
}

void CRange::RemoveBlock(size_t index)
{
    if (index >= m_blocks.size())
        return;
    const auto block = std::next(m_blocks.begin(), static_cast<ptrdiff_t>(index));
    // The data goes first because its key is read through the iterator that the next line
    // invalidates. Later blocks move down one index.
    m_data.erase(block->first);
    m_blocks.erase(block);
}

std::vector<BYTE> CRange::GetData(uint32_t start, uint32_t length) const
{
    // Once ContainsBlock agrees, a single block holds the whole span, so FindCovering below cannot
    // return the end iterator.
    if (length == 0 || !HasData() || !ContainsBlock(start, length))
        return {};
    const auto block = FindCovering(start);
    const std::vector<BYTE>& bytes = m_data.at(block->first);
    const size_t offset = start - block->first;
    return std::vector<BYTE>(bytes.begin() + offset, bytes.begin() + offset + length);
}

bool CRange::ContainsBlock(uint32_t start, uint32_t length) const
{
    if (length == 0)
        return true;
    const auto block = FindCovering(start);
    // Testing one block is enough: AddBlock merges touching blocks, so a contained span is not
    // spread over two.
    return block != m_blocks.end() && EndOf(block->first, block->second) >= EndOf(start, length);
}

bool CRange::Contains(const CRange& other) const
{
    return std::all_of(other.m_blocks.begin(), other.m_blocks.end(),
                       [this](const auto& block) { return ContainsBlock(block.first, block.second); });
}

bool CRange::IntersectsBlock(uint32_t start, uint32_t length) const
{
    if (length == 0)
        return false;
    if (FindCovering(start) != m_blocks.end())
        return true;
    // With start itself uncovered, an overlap needs a block that begins later but before the end.
    // One beginning right at the end only touches and does not count.
    const auto next = m_blocks.upper_bound(start);
    return next != m_blocks.end() && uint64_t{next->first} < EndOf(start, length);
}

bool CRange::Intersects(const CRange& other) const
{
    return std::any_of(other.m_blocks.begin(), other.m_blocks.end(),
                       [this](const auto& block) { return IntersectsBlock(block.first, block.second); });
}

// ---- Comparison and copying ----

bool CRange::operator==(const CRange& other) const
{
    // Ranges with equal blocks still differ when only one of them has bytes.
    return m_blocks == other.m_blocks && m_data == other.m_data;
}

size_t CRange::CopyDataFrom(const CRange& other)
{
    if (!HasData() || !other.HasData())
        return 0;
    size_t copied = 0;
    for (const auto& [sourceStart, sourceLength] : other.m_blocks) {
        const uint64_t sourceEnd = EndOf(sourceStart, sourceLength);
        const std::vector<BYTE>& source = other.m_data.at(sourceStart);
        // Every block of this range that overlaps the source block, from the one covering its start.
        auto target = m_blocks.upper_bound(sourceStart);
        // The block before may reach into the source block; if it ends earlier, the from >= to
        // test skips it.
        if (target != m_blocks.begin())
            --target;
        for (; target != m_blocks.end() && uint64_t{target->first} < sourceEnd; ++target) {
            const uint64_t from = std::max<uint64_t>(target->first, sourceStart);
            const uint64_t to = std::min(EndOf(target->first, target->second), sourceEnd);
            if (from >= to)
                continue;
            std::vector<BYTE>& bytes = m_data.at(target->first);
            // Target [0, 0x10) and source [8, 0x18) share [8, 0x10): 8 bytes go from source offset
            // 0 to target offset 8.
            std::copy(source.begin() + (from - sourceStart), source.begin() + (to - sourceStart),
                      bytes.begin() + (from - target->first));
            copied += static_cast<size_t>(to - from);
        }
    }
    return copied;
}

// ---- Splitting ----

bool CRange::SimpleRangeTestSplit(uint32_t alignment, uint32_t maximumSize) const
{
    CheckAlignment(alignment);
    if (m_blocks.size() != 1)
        return false;
    const auto [start, length] = *m_blocks.begin();
    if (length > PieceLimit(alignment, maximumSize, length))
        return true;
    // First and last address must agree in the bits above the alignment. Start 0x1C with length 8
    // ends at 0x23, so with alignment 0x10 it crosses a boundary. Alignment 0 makes the mask 0,
    // and this test then asks for no split.
    const uint32_t last = static_cast<uint32_t>(EndOf(start, length) - 1);
    return ((start ^ last) & (0u - alignment)) != 0;
}

std::pair<CRange, CRange> CRange::Split(uint32_t alignment, uint32_t maximumSize) const
{
    CheckAlignment(alignment);
    if (m_blocks.size() != 1)
        return {};
    const auto [start, length] = *m_blocks.begin();
    uint32_t piece = PieceLimit(alignment, maximumSize, length);
    // Shortens the piece to end at the next boundary: start 0x1C, piece 8 and alignment 0x10 give
    // 0x1F - 0x1C + 1 = 4, and the second range starts at 0x20. A piece already ending on the
    // first boundary keeps its size.
    if (alignment != 0 && ((start ^ static_cast<uint32_t>(start + piece)) & (0u - alignment)) != 0)
        piece = ((alignment - 1) | start) - start + 1;
    const BYTE* bytes = m_data.size() == 1 ? m_data.begin()->second.data() : nullptr;
    // When the piece is the whole block, the second range gets length 0 and stays empty.
    return {CRange(start, piece, bytes),
            CRange(start + piece, length - piece, bytes ? bytes + piece : nullptr)};
}
