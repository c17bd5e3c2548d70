// Byte builders for the cells' archive forms: little-endian values and the archive's wide strings.
#pragma once

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class CellBytes
{
public:
    CellBytes& Byte(BYTE value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    CellBytes& Word(WORD value) { return Byte((BYTE)value).Byte((BYTE)(value >> 8)); }
    CellBytes& Dword(DWORD value) { return Word((WORD)value).Word((WORD)(value >> 16)); }
    CellBytes& Dwords(std::initializer_list<DWORD> values)
    {
        for (DWORD value : values)
            Dword(value);
        return *this;
    }
    CellBytes& Double(double value)
    {
        BYTE raw[sizeof(double)];
        memcpy(raw, &value, sizeof(raw));
        m_bytes.insert(m_bytes.end(), raw, raw + sizeof(raw));
        return *this;
    }
    CellBytes& Bytes(const CellBytes& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    CellBytes& Repeat(DWORD value, int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            Dword(value);
        return *this;
    }
    // A wide string shorter than 255 characters: the wide marker, then a length byte, then UTF-16.
    CellBytes& Text(const std::wstring& text)
    {
        Byte(0xFF).Word(0xFFFE).Byte((BYTE)text.size());
        for (wchar_t ch : text)
            Word((WORD)ch);
        return *this;
    }
    // The five base members of a new cell.
    CellBytes& NewBase() { return Dwords({0x40000000, 0x80, 0xFFFFFFFF, 0xFFFFFFFF, 0}); }
    // The colour, font and join layers of a new value cell: ten unset pairs, every font group unset,
    // a 1 x 1 span.
    CellBytes& NewLayers()
    {
        Dword(10).Repeat(0xFFFFFFFF, 20);
        Byte(1).Byte(1).Byte(1);
        for (int i = 0; i < 5; ++i)
            Word(0xFFFF);
        return Byte(1).Dwords({1, 1});
    }
    const std::vector<BYTE>& Get() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};
