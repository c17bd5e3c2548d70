// OutputCtrl: the outputs page's function object for an ordinary meter (a J58 meter's outputs are
// J58BlockCtrl's): up to 16 output channels with override, mode, source, error indication and
// range, and the values the sources take. Channels may have gaps: the list holds only the channels
// the meter describes.
#pragma once

#include "meter/AnyCalib.h"
#include "meter/OutputChannel.h"

#include <vector>

class OutputCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = 4;
    static constexpr int kMaxChannels = 16;
    static constexpr int kMaxSources = 16;
    static constexpr int kMaxInputs = 16;
    static constexpr int32_t kModeBits = 0x3F;
    static constexpr int32_t kFlagBits = 3;

    OutputCtrl() : CAnyCalib(kKind, nullptr) {}

    void AddToConfig(ConfigFileModel& model) override;
    void Refresh(bool full) override;

    // Each setter takes a list index and refuses one beyond the list.
    bool SetOverride(size_t index, double value, bool on);
    // The channel's override text while its override is writable and on; empty otherwise and beyond
    // the list.
    CString GetOverrideText(size_t index) const;
    // Whether the channel has a mode block to show: a mode mask, a settable source or an error
    // indication; false beyond the list.
    bool HasModeBlock(size_t index) const;
    // One of the allowed modes, a single bit; mode 1 counts as allowed beside modes 8, 16 and 32.
    bool SetMode(size_t index, int32_t mode);
    bool SetSource(size_t index, int32_t source);
    bool SetErrorIndication(size_t index, bool on);
    // The flags are masked with the channel's allowed flags. The pair goes out in either order: a
    // meter may define a falling output.
    bool SetMinMax(size_t index, double minimum, double maximum, int32_t flags);
    // Writes the points of the channel's current source.
    bool SetLowHigh(size_t index, double low, double high, int32_t flags);
    // Whether SetMinMax and SetLowHigh would write, so that a page writes both pairs or neither; a
    // refusal sets the refusal text.
    bool CheckMinMax(size_t index, double minimum, double maximum, int32_t flags);
    bool CheckLowHigh(size_t index, double low, double high, int32_t flags);
    // For a configuration file's write: the fields of a channel's levels or break points as the page
    // names them (Min and Max, Low and High); empty for every other value.
    static WriteLabels PairLabels(const CString& name);

    int32_t m_channelCount = 0;
    std::vector<OutputChannel> m_channels;
    std::vector<double> m_inputValues;

private:
    void ClearAll();
    void ReadChannelList();
    void ReadInputValues();
    void ReadChannel(OutputChannel& channel, bool full);
    void ReadRange(OutputChannel& channel);
    // The levels' or break points' write, checked only or made.
    bool WritePair(size_t index, bool lowHigh, double first, double second, int32_t flags, bool checkOnly);
};
