// CVariable: one memory variable of a meter's memory map: where it lives, how its bytes read as
// integers, and its current bytes. The database builder fills the fields; the memory map keeps the
// bytes up to date from reads and writes and turns changed values into write ranges.
#pragma once

#include "sensorlink/Range.h"

#include "framework/include/afx.h"

#include <cstdint>
#include <vector>

class CVariable
{
public:
    // The address of a constant that lives only in the map.
    static constexpr int32_t kNoAddress = -1;
    static constexpr uint16_t kMaxCount = 1024;

    CVariable() = default;
    // A constant text variable of 1 to 1024 8-bit characters; throws CLinkError
    // "CVariable::CVariable: Empty string" or "CVariable::CVariable: Too long string".
    explicit CVariable(const CString& text);

    // Forms: a scalar integer has count 1, an array count > 1, both with element length 1 to 4; a text
    // has element length 1 and count = its length.
    bool IsScalar() const;
    bool IsArray() const;
    // The data holds count x element length bytes.
    bool IsComplete() const;

    // [address, address + count x element length) without data; empty for kNoAddress.
    CRange GetRange() const;
    // The same block with the data; empty for kNoAddress or incomplete data.
    CRange GetDataRange() const;

    // The scalar's integer value; NaN for another form or incomplete data.
    double GetScalar() const;
    // Element index of an array; NaN for another form, incomplete data or an index beyond.
    double GetElement(size_t index) const;
    // Writes RoundToInt of value as element index of an array; nothing otherwise.
    void SetElement(size_t index, double value);
    // The bytes as text for element length 1; empty otherwise.
    CString GetText() const;

    // For a writable scalar with an address: value as element-length bytes at the address and again
    // at every shadow address; otherwise an empty range.
    CRange MakeWriteRange(int32_t value) const;
    // The integers an element holds as its signedness reads them: a value beyond them would reach the
    // meter as a different number.
    double StorageMinimum() const;
    double StorageMaximum() const;

    // Current bytes, each element most significant byte first.
    std::vector<BYTE> m_data;
    // Meter address with the memory kind in the top byte (0 RAM, 1 EEPROM), or kNoAddress.
    int32_t m_address = kNoAddress;
    BYTE m_signed = 0;
    // The variable's name is an entry of the map's value list (set by BindVariables).
    BYTE m_bound = 0;
    BYTE m_writable = 0;
    BYTE m_poll = 0;
    // Writes into it are bracketed by writes to the variable "SCR".
    BYTE m_scr = 0;
    BYTE m_elementLength = 1;
    uint16_t m_count = 1;
    // Further addresses that receive every write of a scalar.
    std::vector<int32_t> m_shadowAddresses;

private:
    bool HasIntegerElements() const { return m_elementLength >= 1 && m_elementLength <= 4; }
    uint32_t ByteLength() const { return uint32_t{m_count} * m_elementLength; }
};
