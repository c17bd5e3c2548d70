/*
 * Computes the two frame checksums and appends or verifies them at a message's end. Each Append
 * function and its Check counterpart share one calculation, Crc16Update or Sum8, so both sides
 * agree on start value and byte order. The CRC runs bytewise over a table built at compile time.
 */
#include "sensorlink/FrameChecksum.h"

#include <array>

namespace {

// The standard Modbus table, generated from the reflected polynomial at compile time.
constexpr std::array<uint16_t, 256> MakeCrc16Table()
{
    std::array<uint16_t, 256> table{};
    for (unsigned index = 0; index < 256; ++index) {
        // Index 1 passes through 0xA001, 0xF001 and 0xD801 and ends after eight shifts at 0xC0C1,
        // the value asserted below.
        uint16_t crc = static_cast<uint16_t>(index);
        for (int bit = 0; bit < 8; ++bit)
            crc =
                (crc & 1) != 0 ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        table[index] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrc16Table = MakeCrc16Table();
static_assert(kCrc16Table[1] == 0xC0C1 && kCrc16Table[255] == 0x4040, "not the Modbus CRC table");

BYTE Sum8(const CMessage& message, INT_PTR count)
{
    BYTE sum = 0;
    for (INT_PTR i = 0; i < count; ++i)
        sum = static_cast<BYTE>(sum + message[i]);
    return sum;
}

} // namespace

uint16_t Crc16Update(const BYTE* bytes, uint16_t initial, size_t count)
{
    // Passing an earlier result as initial continues that CRC over further bytes; a count of 0
    // returns initial unchanged.
    uint16_t crc = initial;
    for (size_t i = 0; i < count; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ kCrc16Table[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

void AppendCrc16(CMessage& message)
{
    const uint16_t crc =
        Crc16Update(message.GetData(), kCrc16Initial, static_cast<size_t>(message.GetSize()));
    message.Add(static_cast<BYTE>(crc & 0xFF));
    message.Add(static_cast<BYTE>(crc >> 8));
}

bool CheckCrc16(const CMessage& message)
{
    const INT_PTR size = message.GetSize();
    // Two bytes would be a CRC over nothing, which FF FF would satisfy.
    if (size <= 2)
        return false;
    const uint16_t crc = Crc16Update(message.GetData(), kCrc16Initial, static_cast<size_t>(size - 2));
    return message[size - 2] == (crc & 0xFF) && message[size - 1] == (crc >> 8);
}

void AppendSum8(CMessage& message)
{
    message.Add(Sum8(message, message.GetSize()));
}

bool CheckSum8(const CMessage& message)
{
    const INT_PTR size = message.GetSize();
    // The minimum of 2 keeps a lone zero byte from passing as the sum of nothing.
    return size >= 2 && message[size - 1] == Sum8(message, size - 1);
}
