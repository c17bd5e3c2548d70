/*
 * Makes new fuzz inputs by random edits on raw bytes, knowing nothing of a format beyond the
 * dictionary pieces it is given. Mutate copies an input and passes the copy through MutateOnce one
 * to four times, so edits stack. Edits that add a piece go through Insert, which repeats it as
 * RepeatCount says but stays within m_maxLength. A splice is not bounded that way, so Mutate trims
 * the result at the end.
 */
#include "tools/fuzz/FuzzMutator.h"

#include <cstring>

namespace {

// Values at the edges of the integer types the formats use.
const std::uint32_t kBoundaryValues[] = {0,       1,          0x7F,       0x80,       0xFF,
                                         0x100,   0x7FFF,     0x8000,     0xFFFE,     0xFFFF,
                                         0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};

} // namespace

FuzzInput FuzzMutator::Mutate(const FuzzInput& input, const FuzzInput& other)
{
    // Works on a copy, so input and other may be the same corpus entry.
    FuzzInput data = input;
    const size_t edits = 1 + Below(4);
    for (size_t i = 0; i < edits; ++i)
        MutateOnce(data, other);
    if (data.size() > m_maxLength)
        data.resize(m_maxLength);
    return data;
}

// Mostly one copy; now and then tens or thousands.
size_t FuzzMutator::RepeatCount()
{
    // Six in eight give 1; the others give 2 to 31 or 100 to 10099, which builds long runs and
    // deep nesting.
    switch (Below(8)) {
    case 0:
        return 2 + Below(30);
    case 1:
        return 100 + Below(10000);
    default:
        return 1;
    }
}

void FuzzMutator::Insert(FuzzInput& data, size_t at, const std::uint8_t* piece, size_t length, size_t times)
{
    if (length == 0)
        return;
    const size_t room = m_maxLength > data.size() ? m_maxLength - data.size() : 0;
    // Only whole copies go in: with room for 576 bytes, a 100-byte piece is repeated at most 5
    // times, and with no room not at all.
    times = std::min(times, room / length);
    FuzzInput block;
    block.reserve(length * times);
    for (size_t i = 0; i < times; ++i)
        block.insert(block.end(), piece, piece + length);
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
}

void FuzzMutator::MutateOnce(FuzzInput& data, const FuzzInput& other)
{
    // May equal the size, which lets an insertion append.
    const size_t at = Below(data.size() + 1);
    switch (Below(9)) {
    case 0: // flip a bit
        if (!data.empty())
            data[Below(data.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
    case 1: // a random byte
        if (!data.empty())
            data[Below(data.size())] = static_cast<std::uint8_t>(Below(256));
        break;
    case 2: { // a boundary value, 1, 2 or 4 bytes little-endian
        const std::uint32_t value = kBoundaryValues[Below(std::size(kBoundaryValues))];
        // Width 1, 2 or 4; higher bytes of the value are dropped, as are bytes past the end.
        // 0x7FFF writes FF at width 1 and FF 7F 00 00 at width 4.
        const size_t width = size_t(1) << Below(3);
        for (size_t i = 0; i < width && at + i < data.size(); ++i)
            data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        break;
    }
    case 3: { // erase a range
        // Limited to what follows the position: at 7 of 10 bytes, it erases 0 to 3.
        const size_t length = Below(std::min<size_t>(data.size() - std::min(at, data.size()), 64) + 1);
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
        break;
    }
    case 4: // add or take one
        // Adding 0xFF to a byte takes one off, modulo 256: 0x10 becomes 0x0F, and 0 becomes 0xFF.
        if (!data.empty())
            data[Below(data.size())] += Below(2) ? 1 : 0xFF;
        break;
    // Two case labels give dictionary pieces twice the weight of any other edit.
    case 5:
    case 6: { // a dictionary piece
        if (m_dictionary.empty())
            break;
        const std::string& piece = m_dictionary[Below(m_dictionary.size())];
        Insert(data, at, reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size(), RepeatCount());
        break;
    }
    case 7: { // copy a range of this input elsewhere
        if (data.empty())
            break;
        const size_t from = Below(data.size());
        const size_t length = 1 + Below(std::min<size_t>(data.size() - from, 64));
        const FuzzInput piece(data.begin() + static_cast<std::ptrdiff_t>(from),
                              data.begin() + static_cast<std::ptrdiff_t>(from + length));
        Insert(data, at, piece.data(), piece.size(), RepeatCount());
        break;
    }
    case 8: { // splice: this input's head, the other's tail
        if (other.empty())
            break;
        const size_t from = Below(other.size());
        // Keeps the bytes before the position, possibly none. A 700000-byte head and a 600000-byte
        // tail exceed a limit of 1048576, which Mutate's trim restores.
        data.resize(at);
        data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
    }
    }
}
