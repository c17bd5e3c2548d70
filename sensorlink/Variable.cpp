/*
 * Reads and writes a variable's integers in its byte buffer and turns its address into memory
 * ranges. The fields are public and can disagree, so the readers first check the form and that the
 * buffer holds exactly count times element length bytes, and otherwise give NaN or an empty
 * result. MakeWriteRange builds its bytes from the value passed in and leaves the buffer as it
 * was.
 */
#include "sensorlink/Variable.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

CVariable::CVariable(const CString& text)
{
    const std::string bytes = TextToAnsi(text);
    if (bytes.empty())
        throw CLinkError("CVariable::CVariable: Empty string");
    // Checked before the size is narrowed to 16 bits below.
    if (bytes.size() > kMaxCount)
        throw CLinkError("CVariable::CVariable: Too long string");
    m_data.assign(bytes.begin(), bytes.end());
    m_count = static_cast<uint16_t>(bytes.size());
}

bool CVariable::IsScalar() const
{
    // A text of one character passes too, as its element length is 1.
    return m_count == 1 && HasIntegerElements();
}

bool CVariable::IsArray() const
{
    return m_count > 1 && HasIntegerElements();
}

bool CVariable::IsComplete() const
{
    return m_data.size() == ByteLength();
}

CRange CVariable::GetRange() const
{
    if (m_address == kNoAddress)
        return CRange();
    return CRange(static_cast<uint32_t>(m_address), ByteLength());
}

CRange CVariable::GetDataRange() const
{
    if (m_address == kNoAddress || !IsComplete())
        return CRange();
    return CRange(static_cast<uint32_t>(m_address), ByteLength(), m_data.data());
}

double CVariable::GetScalar() const
{
    if (!IsScalar() || !IsComplete())
        return kNotANumber;
    return BytesToInt(m_data, m_signed != 0, 0, m_elementLength);
}

double CVariable::GetElement(size_t index) const
{
    if (!IsArray() || !IsComplete() || index >= m_count)
        return kNotANumber;
    // With 2-byte elements, index 3 starts at byte 6.
    return BytesToInt(m_data, m_signed != 0, index * m_elementLength, m_elementLength);
}

void CVariable::SetElement(size_t index, double value)
{
    if (!IsArray() || !IsComplete() || index >= m_count)
        return;
    const std::vector<BYTE> bytes = IntToBytes(RoundToInt(value), m_elementLength);
    std::copy(bytes.begin(), bytes.end(), m_data.begin() + static_cast<ptrdiff_t>(index * m_elementLength));
}

CString CVariable::GetText() const
{
    if (m_elementLength != 1 || m_count == 0 || !IsComplete())
        return CString();
    return BytesToText(m_data.data(), m_data.size());
}

CRange CVariable::MakeWriteRange(int32_t value) const
{
    if (m_writable == 0 || !IsScalar() || m_address == kNoAddress)
        return CRange();
    const std::vector<BYTE> bytes = IntToBytes(value, m_elementLength);
    CRange range(static_cast<uint32_t>(m_address), m_elementLength, bytes.data());
    // Shadow blocks that touch or overlap the main one merge with it, so the result can have fewer
    // blocks than addresses.
    for (const int32_t shadow : m_shadowAddresses)
        range.AddBlock(static_cast<uint32_t>(shadow), m_elementLength, bytes.data());
    return range;
}

double CVariable::StorageMinimum() const
{
    return m_signed != 0 ? -std::ldexp(1.0, 8 * m_elementLength - 1) : 0.0;
}

double CVariable::StorageMaximum() const
{
    // A signed element gives one bit to the sign: 2 bytes hold -32768 to 32767, unsigned 0 to
    // 65535.
    return std::ldexp(1.0, 8 * m_elementLength - (m_signed != 0 ? 1 : 0)) - 1.0;
}
