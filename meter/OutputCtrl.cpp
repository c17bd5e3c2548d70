// OutputCtrl. Sections: refresh, setters, configuration.
#include "meter/OutputCtrl.h"

#include "meter/ConfigFileModel.h"
#include "sensorlink/LinkUtil.h"
#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"

#include <algorithm>
#include <cwchar>

using namespace MeterValueNames;

namespace {

// The modes that let mode 1 be chosen as well.
constexpr int32_t kModesImplyingModeOne = 0x01 | 0x08 | 0x10 | 0x20;
// Stands for a channel without a percent value, and is the lower bound of the clamp so that it
// passes through unchanged.
constexpr int32_t kLevelNone = -1;
constexpr int32_t kLevelMax = 100;

// The page's names of the characteristic's fields.
constexpr const wchar_t* kMinLabel = L"Min";
constexpr const wchar_t* kMaxLabel = L"Max";
constexpr const wchar_t* kLowLabel = L"Low";
constexpr const wchar_t* kHighLabel = L"High";
constexpr const wchar_t* kOverrideLabel = L"Override";

// An undefined name gives a cleared record, so callers test for presence where the difference
// matters. ReadInputValues uses it too, with an input number in place of the channel.
CMeasData ReadChannelValue(const wchar_t* pattern, int32_t channel)
{
    CMeasData value;
    ReadValueByName(NumberedName(pattern, channel), value);
    return value;
}

} // namespace

// ---- Refresh ----

void OutputCtrl::ClearAll()
{
    m_channelCount = 0;
    m_channels.clear();
    m_inputValues.clear();
}

// A partial refresh keeps the channel list and rereads the changing fields. On a full one the list
// is rebuilt before the loop, as new channels hold only their number and description until
// ReadChannel fills them.
void OutputCtrl::Refresh(bool full)
{
    if (m_connected == 0) {
        ClearAll();
        return;
    }
    if (full)
        ReadChannelList();
    ReadInputValues();
    for (OutputChannel& channel : m_channels)
        ReadChannel(channel, full);
}

void OutputCtrl::ReadChannelList()
{
    m_channels.clear();
    // A missing description skips the number without ending the search, so list position and
    // channel number can differ: with descriptions for numbers 0 and 2, m_channels[1] has number 2
    // and its value names start with Out3_.
    for (int32_t number = 0; number < kMaxChannels; ++number) {
        const CString description = ReadValueText(NumberedName(kOutDescription, number));
        if (!description.IsEmpty())
            m_channels.emplace_back(number, description);
    }
    m_channelCount = static_cast<int32_t>(m_channels.size());
}

void OutputCtrl::ReadInputValues()
{
    m_inputValues.clear();
    // Stops at the first missing input, so a position in m_inputValues is also the zero-based
    // input number: OutN_1_Input is at 0. With inputs 1, 2 and 4 defined, only two values are
    // kept.
    for (int number = 0; number < kMaxInputs; ++number) {
        const CMeasData input = ReadChannelValue(kOutInput, number);
        if (!IsValuePresent(input))
            break;
        m_inputValues.push_back(input.GetValue());
    }
}

void OutputCtrl::ReadChannel(OutputChannel& channel, bool full)
{
    const int32_t number = channel.m_number;

    const CMeasData override = ReadChannelValue(kOutOverride, number);
    channel.m_overrideAvailable = IsValueWritable(override) ? 1 : 0;
    // An override is on when it is writable and holds something other than kNoValue, the value
    // SetOverride writes to switch it off.
    channel.m_overrideOn = channel.m_overrideAvailable != 0 && override.GetValue() != kNoValue ? 1 : 0;
    channel.m_overrideText = channel.m_overrideOn != 0 ? ValueText(override) : CString();

    const CMeasData percent = ReadChannelValue(kOutPercent, number);
    // Rounded first and then limited to -1 to 100: 104.6 becomes 105 and then 100, and a missing
    // value gives -1.
    const int32_t level = RoundToInt(IsValuePresent(percent) ? percent.GetValue() : kLevelNone);
    channel.m_levelPercent = std::clamp(level, kLevelNone, kLevelMax);

    const CMeasData value = ReadChannelValue(kOutValue, number);
    if (full) {
        channel.m_valuePresent = IsValuePresent(value) ? 1 : 0;
        channel.m_valueMin = value.m_minimum;
        channel.m_valueMax = value.m_maximum;
        channel.m_valueUnit = value.GetUnit();
    }
    // Presence is the one stored by the last full refresh, so a channel found without a value then
    // stays at -1.0 through the partial refreshes that follow.
    channel.m_value = channel.m_valuePresent != 0 ? value.GetValue() : -1.0;

    // Bits outside kModeBits are dropped from both the mask and the mode, so SetMode compares
    // against known mode bits only.
    channel.m_modeMask = RoundToInt(ReadChannelValue(kOutModeMask, number).GetValue()) & kModeBits;
    channel.m_mode = RoundToInt(ReadChannelValue(kOutMode, number).GetValue()) & kModeBits;

    const CMeasData errorIndication = ReadChannelValue(kOutErrInd, number);
    channel.m_errorIndicationAvailable = IsValueWritable(errorIndication) ? 1 : 0;
    channel.m_errorIndicationOn = errorIndication.GetValue() != 0.0 ? 1 : 0;

    channel.m_sourceNames.clear();
    // The names end at the first empty one, so the index in the list equals the source number. For
    // channel 0, source 2 is read from Out1_3_SrcName.
    for (int source = 0; source < kMaxSources; ++source) {
        const CString name = ReadValueText(NumberedName(kOutSrcName, number, source));
        if (name.IsEmpty())
            break;
        channel.m_sourceNames.push_back(name);
    }

    const CMeasData source = ReadChannelValue(kOutSrc, number);
    channel.m_sourceSettable = source.m_settable != 0 ? 1 : 0;
    const int32_t sourceIndex = RoundToInt(source.GetValue());
    // The cast turns a negative index into a very large number, so one comparison rejects both
    // ends: with three names, 2 is kept while -1 and 3 become 0.
    channel.m_source = static_cast<uint32_t>(sourceIndex) < channel.m_sourceNames.size() ? sourceIndex : 0;

    // Must follow the assignment of m_source, since the low and high names contain the source; any
    // earlier it would read the points of the previous one.
    ReadRange(channel);
}

void OutputCtrl::ReadRange(OutputChannel& channel)
{
    const int32_t number = channel.m_number;
    const CMeasData minimum = ReadChannelValue(kOutMin, number);
    const CMeasData maximum = ReadChannelValue(kOutMax, number);
    const CMeasData spec = ReadChannelValue(kOutSpec, number);
    const CMeasData canSpec = ReadChannelValue(kOutCanSpec, number);
    CMeasData low;
    CMeasData high;
    ReadValueByName(NumberedName(kOutLow, number, channel.m_source), low);
    ReadValueByName(NumberedName(kOutHigh, number, channel.m_source), high);

    // Only the first value of a pair has to be writable, because WritePair sends both ends in one
    // write under the Min or Low name. The second merely has to exist.
    channel.m_minMaxAvailable = IsValueWritable(minimum) && IsValuePresent(maximum) ? 1 : 0;
    channel.m_lowHighAvailable = IsValueWritable(low) && IsValuePresent(high) ? 1 : 0;
    channel.m_rangeAvailable = channel.m_minMaxAvailable != 0 || channel.m_lowHighAvailable != 0 ? 1 : 0;
    // WritePair later uses these as the mask for the flags its caller passes.
    channel.m_allowedFlags = RoundToInt(canSpec.GetValue());
    channel.m_minText = ValueText(minimum);
    channel.m_maxText = ValueText(maximum);
    channel.m_lowText = ValueText(low);
    channel.m_highText = ValueText(high);
    channel.m_lowHighUnit = low.GetUnit();
    channel.m_min = minimum.GetValue();
    channel.m_max = maximum.GetValue();
    channel.m_low = low.GetValue();
    channel.m_high = high.GetValue();
    channel.m_flags = RoundToInt(spec.GetValue()) & kFlagBits;
}

// ---- Setters ----

bool OutputCtrl::SetOverride(size_t index, double value, bool on)
{
    if (index >= m_channels.size())
        return false;
    // With on false the given value is ignored and kNoValue is written, which ReadChannel then
    // sees as no override.
    return WriteAndRefresh(WriteLabels{kOverrideLabel},
                           NumberedName(kOutOverride, m_channels[index].m_number), on ? value : kNoValue);
}

bool OutputCtrl::SetMode(size_t index, int32_t mode)
{
    if (index >= m_channels.size())
        return false;
    const OutputChannel& channel = m_channels[index];
    // Extends a copy, so the stored mask keeps the bits the meter reported. A mask of 0x08 becomes
    // 0x09 here, and both mode 8 and mode 1 are accepted.
    int32_t allowed = channel.m_modeMask;
    if ((allowed & kModesImplyingModeOne) != 0)
        allowed |= 0x01;
    // A mode equal to its own lowest set bit has no second bit: 8 passes, while 0x0A has the
    // lowest bit 2 and fails. Mode 0 is turned away by the test against the allowed bits.
    const bool singleBit = mode == static_cast<int32_t>(LowestSetBit(static_cast<uint32_t>(mode)));
    if ((mode & allowed) == 0 || !singleBit)
        return false;
    return WriteAndRefresh(NumberedName(kOutMode, channel.m_number), mode);
}

bool OutputCtrl::SetSource(size_t index, int32_t source)
{
    if (index >= m_channels.size())
        return false;
    return WriteAndRefresh(NumberedName(kOutSrc, m_channels[index].m_number), static_cast<uint32_t>(source));
}

bool OutputCtrl::SetErrorIndication(size_t index, bool on)
{
    // The flag is the writability seen at the last refresh; while it is 0 no write is attempted.
    if (index >= m_channels.size() || m_channels[index].m_errorIndicationAvailable == 0)
        return false;
    return WriteAndRefresh(NumberedName(kOutErrInd, m_channels[index].m_number), on ? 1.0 : 0.0);
}

bool OutputCtrl::SetMinMax(size_t index, double minimum, double maximum, int32_t flags)
{
    return WritePair(index, false, minimum, maximum, flags, false);
}

bool OutputCtrl::SetLowHigh(size_t index, double low, double high, int32_t flags)
{
    return WritePair(index, true, low, high, flags, false);
}

// Shares WritePair with SetMinMax, so the check uses the same availability test, name, labels and
// masked flags as the write it stands for.
bool OutputCtrl::CheckMinMax(size_t index, double minimum, double maximum, int32_t flags)
{
    return WritePair(index, false, minimum, maximum, flags, true);
}

bool OutputCtrl::CheckLowHigh(size_t index, double low, double high, int32_t flags)
{
    return WritePair(index, true, low, high, flags, true);
}

// Sends both ends of a pair in a single write: the first value as x, the second as y and the flags
// as z, all under the name of the first. With checkOnly set the same arguments go to CheckWrite
// and nothing is written.
bool OutputCtrl::WritePair(size_t index, bool lowHigh, double first, double second, int32_t flags,
                           bool checkOnly)
{
    // Cleared before the early returns, so a missing channel or an unavailable pair gives false
    // with an empty text.
    m_refusalText.Empty();
    if (index >= m_channels.size())
        return false;
    const OutputChannel& channel = m_channels[index];
    if ((lowHigh ? channel.m_lowHighAvailable : channel.m_minMaxAvailable) == 0)
        return false;
    // The low and high points belong to a source, so the write goes to the one current at the last
    // refresh, whose points the channel holds.
    const CString name = lowHigh ? NumberedName(kOutLow, channel.m_number, channel.m_source)
                                 : NumberedName(kOutMin, channel.m_number);
    const WriteLabels labels =
        lowHigh ? WriteLabels{kLowLabel, kHighLabel} : WriteLabels{kMinLabel, kMaxLabel};
    // Flags the channel does not allow are dropped rather than refused: flags 3 with only 1
    // allowed sends 1.0.
    const double z = flags & channel.m_allowedFlags;
    if (checkOnly)
        return CheckWrite(labels, name, first, second, z);
    return WriteAndRefresh(labels, name, first, second, z);
}

// Works back from a value name to the labels of its pair: Out2_Min gives Min and Max, Out2_1_Low
// gives Low and High, and other names get default labels.
WriteLabels OutputCtrl::PairLabels(const CString& name)
{
    int channel = 0;
    int source = 0;
    int end = 0;
    // The %n stores how many characters were read and is not counted in the result, so 1 means the
    // channel number was found. Comparing that length with the whole name rejects longer ones:
    // Out2_Minimum matches 8 of its 12 characters and is not taken.
    const bool minMax =
        swscanf(name.GetString(), L"Out%d_Min%n", &channel, &end) == 1 && end == name.GetLength();
    // Set back to 0 so that a second scan stopping before its %n cannot leave the first scan's
    // length in place.
    end = 0;
    const bool lowHigh = !minMax &&
                         swscanf(name.GetString(), L"Out%d_%d_Low%n", &channel, &source, &end) == 2 &&
                         end == name.GetLength();
    if (minMax)
        return WriteLabels{kMinLabel, kMaxLabel};
    if (lowHigh)
        return WriteLabels{kLowLabel, kHighLabel};
    return WriteLabels{};
}

// ---- Configuration ----

void OutputCtrl::AddToConfig(ConfigFileModel& model)
{
    if (m_channelCount == 0)
        return;
    ConfigBlock& block = model.m_blocks.emplace_back();
    block.m_name = L"Outputs";
    block.m_id = m_kind;
    int listNumber = 0;
    for (const OutputChannel& channel : m_channels) {
        // Counts list positions from 1 for the visible names, while device values use the channel
        // number: channels 0 and 2 appear as Chan1 and Chan2 but address Out1_ and Out3_ names.
        ++listNumber;
        const int32_t number = channel.m_number;

        ConfigValue override;
        override.m_name.Format(L"Chan%d override", listNumber);
        override.m_description = L"Output override setting";
        override.m_selected = 1;
        override.AddDevVal(NumberedName(kOutOverride, number), CString(), CString());
        // An entry that gained no device value is left out, so the block holds no empty overrides.
        if (!override.m_devVals.empty())
            block.m_values.push_back(override);

        ConfigValue setting;
        setting.m_name.Format(L"Chan%d setting", listNumber);
        setting.m_description = L"Output setting";
        setting.m_selected = 1;
        // With an empty mask SetMode would accept no mode for this channel, so none is exported.
        if (channel.m_modeMask != 0)
            setting.AddDevVal(NumberedName(kOutMode, number), CString(), CString());
        setting.AddDevVal(NumberedName(kOutSrc, number), CString(), CString());
        // The flags go along only while the meter has some set.
        const CString flagsName = ReadChannelValue(kOutSpec, number).GetValue() != 0.0
                                      ? NumberedName(kOutCanSpec, number)
                                      : CString();
        setting.AddDevVal(NumberedName(kOutMin, number), NumberedName(kOutMax, number), flagsName);
        // Saves the points of the current source only; those of the channel's other sources are
        // not exported.
        setting.AddDevVal(NumberedName(kOutLow, number, channel.m_source),
                          NumberedName(kOutHigh, number, channel.m_source), flagsName);
        if (!setting.m_devVals.empty())
            block.m_values.push_back(setting);
    }
    // The block was added before it was known whether any channel had something to export. It is
    // still the last one here, so removing the last block removes this one.
    if (block.m_values.empty())
        model.m_blocks.pop_back();
}

// ---- What the page shows ----

CString OutputCtrl::GetOverrideText(size_t index) const
{
    if (index >= m_channels.size())
        return CString();
    const OutputChannel& channel = m_channels[index];
    return channel.m_overrideAvailable && channel.m_overrideOn ? channel.m_overrideText : CString();
}

bool OutputCtrl::HasModeBlock(size_t index) const
{
    if (index >= m_channels.size())
        return false;
    const OutputChannel& channel = m_channels[index];
    // Any one of the three is enough: a channel without modes still gets the block when its source
    // can be set or its error indication is writable.
    return channel.m_modeMask != 0 || channel.m_sourceSettable || channel.m_errorIndicationAvailable;
}
