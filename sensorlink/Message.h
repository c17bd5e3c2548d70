// CMessage: the byte message in which every bus builds its requests and checks its replies.
// Fixed requests are stored as templates (a count byte followed by the bytes); expected replies as
// patterns of masked 32-bit entries (a count followed by one entry per reply byte) that can also
// capture fields of the reply. The stored templates and patterns are in BusTemplates.h.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/afxtempl.h"

#include <cstdint>

// Pattern entry bits: 0-7 expected byte, 8-15 compare mask, 16-23 capture mask.
constexpr uint32_t PatternExpect(BYTE value)
{
    return 0xFF00u | value;
}
constexpr uint32_t PatternExpectCapture(BYTE value)
{
    return 0xFFFF00u | value;
}
constexpr uint32_t kPatternAny = 0;
constexpr uint32_t kPatternCapture = 0xFF0000u;

class CMessage : public CArray<BYTE, BYTE>
{
public:
    CMessage() = default;
    CMessage(const CMessage& other);
    // The template's bytes: byte 0 is the count, bytes 1..count the message.
    explicit CMessage(const BYTE* messageTemplate);

    CMessage& operator=(const CMessage& other);

    void AppendTemplate(const BYTE* messageTemplate);

    // Removes the two CRC bytes; a message of fewer than 3 bytes becomes empty.
    void DropCrc();
    // Removes the sum byte; a message of fewer than 2 bytes becomes empty.
    void DropSum();

    // Matches the message against a pattern (entry 0 is the count). Without prefix the message must
    // have exactly count bytes, with it at least count. Captured bytes accumulate most significant
    // first into capture, which stays 0 when the match fails.
    bool Match(const uint32_t* pattern, uint32_t* capture = nullptr, bool prefix = false) const;
};
