/*
 * Builds the entry list of one decoded block and turns its readout into a percentage. The Add
 * operations make a BlockParam through MakeEntry, decode the raw register value into it and append
 * it to m_entries. Writable ones also put their register name into the caller's set, where a
 * register shared by several entries counts once. Channel, input and output operations add signal
 * names to m_inputs or m_outputs as well. AddOutput may also store a readout, which
 * GetOutputLevelPercent reads from the meter link on each call.
 */
#include "meter/ControlBlock.h"

#include "meter/MeterLink.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int32_t kLastChannel = 15;
constexpr int kFullScale = 100;

BlockParam MakeEntry(const CString& name, const CString& registerName, int32_t mask, int32_t shift,
                     bool writable)
{
    BlockParam entry;
    entry.m_name = name;
    entry.m_register = registerName;
    entry.m_mask = mask;
    entry.m_shift = shift;
    entry.m_writable = writable ? 1 : 0;
    return entry;
}

} // namespace

void ControlBlock::AddNumericParam(NameSet& names, const CString& name, const CString& registerName,
                                   int32_t minimum, int32_t maximum, const CString& format, double scale,
                                   int32_t mask, int32_t shift, int32_t raw, bool isSigned, bool writable)
{
    BlockParam entry = MakeEntry(name, registerName, mask, shift, writable);
    uint32_t value = static_cast<uint32_t>(raw) & static_cast<uint32_t>(mask);
    // The zero mask is left out because __builtin_clz(0) is undefined.
    if (isSigned && mask != 0) {
        // Sign-extend from the field's highest bit.
        const uint32_t top = 1u << (31 - __builtin_clz(static_cast<uint32_t>(mask)));
        // With mask 0xFF and raw 0xF0 the top bit is 0x80, so all bits from there up are set and
        // the value becomes -16. This happens before the shift below, while the field is still in
        // its register position.
        if (value & top)
            value |= ~(top - 1);
    }
    entry.m_value = static_cast<int32_t>(value) >> shift;
    entry.m_signed = isSigned ? 1 : 0;
    entry.m_minimum = minimum;
    entry.m_maximum = maximum;
    entry.m_format = format;
    entry.m_scale = scale;
    if (writable)
        names.insert(registerName);
    m_entries.push_back(entry);
}

void ControlBlock::AddChoiceParam(NameSet& names, const CString& name, const CString& registerName,
                                  const CString& choices, int32_t mask, int32_t shift, int32_t raw,
                                  bool writable)
{
    BlockParam entry = MakeEntry(name, registerName, mask, shift, writable);
    entry.m_choice = 1;
    int32_t item = 0;
    int start = 0;
    // Splits at each bar: "no|invert" gives items 0 and 1 and a maximum of 1. A text without a bar
    // is a single item.
    for (;;) {
        const int bar = choices.Find(L'|', start);
        entry.m_choices[item++] = bar < 0 ? choices.Mid(start) : choices.Mid(start, bar - start);
        if (bar < 0)
            break;
        start = bar + 1;
    }
    // Shifted as unsigned so that a field reaching bit 31 gets no sign bits. Raw 0x85 with mask
    // 0x80 and shift 7 gives item 1.
    entry.m_value = static_cast<int32_t>(static_cast<uint32_t>(raw & mask) >> shift);
    entry.m_maximum = item - 1;
    if (writable)
        names.insert(registerName);
    m_entries.push_back(entry);
}

void ControlBlock::AddChannelParam(NameSet& names, const CString& name, const CString& format,
                                   bool startAtOne, const CString& registerName, int32_t mask, int32_t shift,
                                   int32_t raw, bool writable, bool entryOnly)
{
    BlockParam entry = MakeEntry(name, registerName, mask, shift, writable);
    entry.m_choice = 1;
    // When the channels start at 0, the loop replaces this item with the signal numbered 0, so
    // such a choice has no "N/C".
    entry.m_choices[0] = L"N/C";
    for (int32_t i = startAtOne ? 1 : 0; i <= kLastChannel; ++i) {
        CString signal;
        signal.Format(format.GetString(), i);
        entry.m_choices[i] = signal;
    }
    entry.m_value = static_cast<int32_t>(static_cast<uint32_t>(raw & mask) >> shift);
    entry.m_maximum = kLastChannel;
    // The value indexes the choices, which are filled for 0 to 15, so the field must be at most
    // four bits wide. With startAtOne a value of 0 is "N/C" and adds no input.
    if (!entryOnly && (entry.m_value != 0 || !startAtOne))
        m_inputs.push_back(entry.m_choices[entry.m_value]);
    if (writable)
        names.insert(registerName);
    m_entries.push_back(entry);
}

void ControlBlock::AddInput(const CString& name, const CString& signal)
{
    BlockParam entry = MakeEntry(name, CString(), 0, 0, false);
    entry.m_choice = 1;
    entry.m_choices[0] = signal;
    m_entries.push_back(entry);
    m_inputs.push_back(signal);
}

void ControlBlock::AddOutput(const CString& signal, const CString& readoutName, bool isSigned, double scale,
                             bool unclamped, bool readoutIsVariable)
{
    BlockParam entry = MakeEntry(CString(L"Output"), CString(), 0, 0, false);
    entry.m_choice = 1;
    entry.m_choices[0] = signal;
    m_entries.push_back(entry);
    m_outputs.push_back(signal);
    // The signal is already recorded here, so an output without a readout still counts as an
    // output of the block.
    if (readoutName.IsEmpty())
        return;
    CMeasData value;
    const bool exists = readoutIsVariable ? GetMeterLink().HasVariable(readoutName)
                                          : GetMeterLink().ReadValue(readoutName, value);
    if (!exists)
        return;
    // A block has one readout: a later output whose readout exists replaces this one.
    m_hasReadout = 1;
    m_readoutIsVariable = readoutIsVariable ? 1 : 0;
    m_unclamped = unclamped ? 1 : 0;
    m_signed = isSigned ? 1 : 0;
    m_readoutName = readoutName;
    m_readoutScale = scale;
}

// An index past the end returns false and leaves the refusal text as it was.
bool ControlBlock::SetEntryText(size_t entry, const CString& text, CString& refusal)
{
    return entry < m_entries.size() && m_entries[entry].SetFromText(text, refusal);
}

int ControlBlock::GetOutputLevelPercent() const
{
    if (!m_hasReadout)
        return 0;
    double level = 0.0;
    if (m_readoutIsVariable) {
        // The added half makes the later truncation round a positive level to the nearest whole:
        // 49.6 becomes 50.1 and then 50.
        level = GetMeterLink().ReadVariableInt(m_readoutName) * m_readoutScale + 0.5;
    } else {
        CMeasData value;
        if (GetMeterLink().ReadValue(m_readoutName, value))
            level = value.GetValue() * m_readoutScale + 0.5;
    }
    // Limited before it becomes an int: the no-value marker 1e11 or an infinity lies past the int
    // range, where the conversion is undefined. A level that is no number reads as none.
    if (std::isnan(level))
        level = 0.0;
    level = std::trunc(level);
    const double lowest = m_unclamped ? double(INT_MIN) : m_signed ? -kFullScale : 0;
    const double highest = m_unclamped ? double(INT_MAX) : kFullScale;
    return static_cast<int>(std::clamp(level, lowest, highest));
}
