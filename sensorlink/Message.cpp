/*
 * Builds byte messages from counted templates, trims trailing check bytes and compares messages
 * with masked patterns. The bytes live in the CArray base, so requests and replies share one form.
 * Trimming does not verify the check bytes it removes.
 */
#include "sensorlink/Message.h"

CMessage::CMessage(const CMessage& other) : CArray<BYTE, BYTE>()
{
    Copy(other);
}

CMessage::CMessage(const BYTE* messageTemplate)
{
    AppendTemplate(messageTemplate);
}

CMessage& CMessage::operator=(const CMessage& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CMessage::AppendTemplate(const BYTE* messageTemplate)
{
    const BYTE count = messageTemplate[0];
    for (BYTE i = 0; i < count; ++i)
        Add(messageTemplate[1 + i]);
}

void CMessage::DropCrc()
{
    if (GetSize() < 3)
        RemoveAll();
    else
        SetSize(GetSize() - 2);
}

void CMessage::DropSum()
{
    if (GetSize() < 2)
        RemoveAll();
    else
        SetSize(GetSize() - 1);
}

bool CMessage::Match(const uint32_t* pattern, uint32_t* capture, bool prefix) const
{
    if (capture != nullptr)
        *capture = 0;
    const uint32_t count = pattern[0];
    const INT_PTR size = GetSize();
    if (prefix ? size < static_cast<INT_PTR>(count) : size != static_cast<INT_PTR>(count))
        return false;
    uint32_t captured = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = pattern[1 + i];
        const BYTE byte = GetAt(static_cast<INT_PTR>(i));
        // XOR marks the differing bits and the compare mask keeps those that matter; a mask of 0
        // accepts any byte.
        if (((byte ^ (entry & 0xFF)) & ((entry >> 8) & 0xFF)) != 0)
            return false;
        // Captured bytes shift in from the right: 12 then 34 give 0x1234. Only the last four fit.
        if (entry >= 0x10000)
            captured = (captured << 8) | (byte & ((entry >> 16) & 0xFF));
    }
    if (capture != nullptr)
        *capture = captured;
    return true;
}
