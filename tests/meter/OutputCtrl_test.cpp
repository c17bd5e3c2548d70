// The outputs of an ordinary meter against the QV210's channel and inline maps: the channel list,
// each channel's record, and the setters with their preconditions.
#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"

using metertest::CustomMap;
using metertest::Feed;
using metertest::MapLink;

namespace {

// Offsets are combined with it: 0x30 becomes 0x01000030, where the output's settings begin.
constexpr uint32_t kEeprom = 0x01000000;

// Output 1 at 5 V (50 %), override off, mode 1 on source 0 (CO2) with flags 1, range 0..2000 ppm,
// CO2 points 400..1000 ppm and temperature points -10..50 °C.
std::unique_ptr<CDeviceMmAny> MakeQv210()
{
    auto map = metertest::MakeQv210Map();
    // 0x1388 is 5000, read as 5.000 V, half of the 0 to 10 V span.
    Feed(*map, 0x10, {0x13, 0x88});
    // 0xFFFF means that no override is active. Any percentage is stored in hundredths: the 0x0BB8
    // used further down is 3000, or 30.0 %.
    Feed(*map, 0x68, {0xFF, 0xFF});
    // From the fifth byte on, the pairs are 0 and 2000 for the range, 400 and 1000 for the CO2
    // points, and 0xFC18 and 0x1388 for the temperature points. The last two are -1000 and 5000 in
    // hundredths, so -10 and 50 °C.
    Feed(*map, kEeprom | 0x30,
         {0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x90, 0x03, 0xE8, 0xFC, 0x18, 0x13, 0x88});
    return map;
}

} // namespace

TEST(OutputCtrl, ReadsTheChannelRecord)
{
    MapLink link(MakeQv210());
    OutputCtrl outputs;
    outputs.OnMeterState(CAnyCalib::kEventConnected);
    // Stops the test if the channel is missing, since everything below uses the first entry.
    ASSERT_EQ(outputs.m_channelCount, 1);
    const OutputChannel& channel = outputs.m_channels[0];
    EXPECT_EQ(channel.m_number, 0);
    EXPECT_EQ(TextToAnsi(channel.m_description), "OUT1: 0-10 V");
    EXPECT_EQ(channel.m_overrideAvailable, 1);
    EXPECT_EQ(channel.m_overrideOn, 0);
    EXPECT_EQ(channel.m_levelPercent, 50);
    EXPECT_EQ(channel.m_valuePresent, 1);
    EXPECT_EQ(channel.m_value, 5.0);
    EXPECT_EQ(channel.m_valueMin, 0.0);
    EXPECT_EQ(channel.m_valueMax, 10.0);
    EXPECT_EQ(TextToAnsi(channel.m_valueUnit), "V");
    // 0x09 has bits 1 and 8 set, so the current mode 1 is one of the modes allowed.
    EXPECT_EQ(channel.m_modeMask, 0x09);
    EXPECT_EQ(channel.m_mode, 1);
    EXPECT_EQ(channel.m_errorIndicationAvailable, 1);
    EXPECT_EQ(channel.m_errorIndicationOn, 0);
    ASSERT_EQ(channel.m_sourceNames.size(), 2u);
    EXPECT_EQ(TextToAnsi(channel.m_sourceNames[1]), "Temperature");
    EXPECT_EQ(channel.m_sourceSettable, 1);
    EXPECT_EQ(channel.m_source, 0);
    EXPECT_EQ(channel.m_minMaxAvailable, 1);
    EXPECT_EQ(channel.m_lowHighAvailable, 1);
    EXPECT_EQ(channel.m_rangeAvailable, 1);
    EXPECT_EQ(channel.m_flags, 1);
    EXPECT_EQ(channel.m_allowedFlags, 1);
    // The range maximum is stored as 2000 and shown as 2.00, while the points are shown in the
    // unit of the selected source, here ppm.
    EXPECT_EQ(TextToAnsi(channel.m_minText + L"|" + channel.m_maxText + L"|" + channel.m_lowText + L"|" +
                         channel.m_highText + L"|" + channel.m_lowHighUnit),
              "0.00|2.00|400|1000|ppm");
    // Two inputs are found, and both are zero because no bytes were fed for them.
    EXPECT_EQ(outputs.m_inputValues, (std::vector<double>{0.0, 0.0}));

    // What the page shows of it: a mode block, and the override's text only while it is on.
    EXPECT_TRUE(outputs.HasModeBlock(0));
    EXPECT_FALSE(outputs.HasModeBlock(1)) << "beyond the list";
    EXPECT_EQ(TextToAnsi(outputs.GetOverrideText(0)), "") << "override off";
    EXPECT_EQ(TextToAnsi(outputs.GetOverrideText(1)), "");
    auto overridden = MakeQv210();
    Feed(*overridden, 0x68, {0x0B, 0xB8});
    // Exchanging the map changes nothing in the record by itself; the refresh event after it makes
    // the channel read the override.
    link.SetMap(std::move(overridden));
    outputs.OnMeterState(CAnyCalib::kEventRefresh);
    EXPECT_EQ(TextToAnsi(outputs.GetOverrideText(0)), "30.0");
}

TEST(OutputCtrl, SettersWriteTheChannelsValues)
{
    MapLink link(MakeQv210());
    OutputCtrl outputs;
    outputs.OnMeterState(CAnyCalib::kEventConnected);

    // Each setter is followed by a look at the channel without any event in between, so the
    // setters themselves must bring the record up to date.
    EXPECT_TRUE(outputs.SetOverride(0, 50, true));
    EXPECT_EQ(TextToAnsi(outputs.m_channels[0].m_overrideText), "50.0");
    EXPECT_TRUE(outputs.SetErrorIndication(0, true));
    EXPECT_EQ(outputs.m_channels[0].m_errorIndicationOn, 1);
    // Flags 3 on a channel that allows only 1: z is 1.
    EXPECT_TRUE(outputs.SetMinMax(0, 1, 9.5, 3));
    EXPECT_EQ(TextToAnsi(outputs.m_channels[0].m_maxText), "9.50");
    // The points follow the source: after switching to temperature its points are shown and set.
    EXPECT_TRUE(outputs.SetSource(0, 1));
    EXPECT_EQ(outputs.m_channels[0].m_source, 1);
    EXPECT_EQ(TextToAnsi(outputs.m_channels[0].m_lowText), "-10.0");
    EXPECT_TRUE(outputs.SetLowHigh(0, -5, 45, 1));
    EXPECT_EQ(TextToAnsi(outputs.m_channels[0].m_highText), "45.0");
    // Compared with the unit in the map's own definition, so the test does not repeat the text.
    // The name holds source number 2, which is index 1.
    EXPECT_EQ(outputs.m_channels[0].m_lowHighUnit, link.Map().GetDisplayValueMap().at(L"Out1_2_Low").m_unit);
    EXPECT_FALSE(outputs.SetOverride(1, 50, true)) << "no second channel";

    // Override, error indication, range, source and points make five writes. The attempt on the
    // absent second channel adds none.
    ASSERT_EQ(link.m_writes.size(), 5u);
    // Both ends of the range travel in one write under the name of the lower one: x is the
    // minimum, y the maximum and z the flags.
    EXPECT_EQ(link.m_writes[2].name, "Out1_Min");
    EXPECT_EQ(link.m_writes[2].y, 9.5);
    EXPECT_EQ(link.m_writes[2].z, 1.0);
    // The middle number is the selected source counted from one, so the points went to temperature
    // and left those for CO2 untouched.
    EXPECT_EQ(link.m_writes[4].name, "Out1_2_Low");
    EXPECT_EQ(link.m_writes[4].x, -5.0);
    EXPECT_EQ(link.m_writes[4].y, 45.0);
}

// A pair whose first value lies above its second is a falling characteristic, which a meter may
// define: it is checked and written like any other, and the channel shows it afterwards.
TEST(OutputCtrl, APairWhoseFirstValueLiesAboveTheSecondIsWritten)
{
    MapLink link(MakeQv210());
    OutputCtrl outputs;
    outputs.OnMeterState(CAnyCalib::kEventConnected);
    const struct
    {
        const char* name;
        // Selects which pair of methods the row drives: the points when true, the range when
        // false.
        bool lowHigh;
        double first;
        double second;
        const char* written;
        const char* shown;
    } rows[] = {
        {"min above max", false, 9, 1, "Out1_Min", "9.00|1.00"},
        {"low above high", true, 2000, 400, "Out1_1_Low", "2000|400"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one link, so the writes of the previous row have to go before this one's
        // are counted.
        link.m_writes.clear();
        // Runs ahead of the setter so that the empty write list can only be the result of the
        // check.
        EXPECT_TRUE(row.lowHigh ? outputs.CheckLowHigh(0, row.first, row.second, 1)
                                : outputs.CheckMinMax(0, row.first, row.second, 1));
        EXPECT_TRUE(link.m_writes.empty()) << "a check writes nothing";
        EXPECT_TRUE(row.lowHigh ? outputs.SetLowHigh(0, row.first, row.second, 1)
                                : outputs.SetMinMax(0, row.first, row.second, 1));
        // The refusal text is printed when it is not empty, so a failing row names the reason.
        EXPECT_TRUE(outputs.m_refusalText.IsEmpty()) << TextToAnsi(outputs.m_refusalText);
        ASSERT_EQ(link.m_writes.size(), 1u);
        EXPECT_EQ(link.m_writes[0].name, row.written);
        EXPECT_EQ(link.m_writes[0].x, row.first);
        EXPECT_EQ(link.m_writes[0].y, row.second);
        const OutputChannel& channel = outputs.m_channels[0];
        // The order given is kept: 9 and 1 come back as "9.00|1.00", not sorted.
        EXPECT_EQ(TextToAnsi(row.lowHigh ? channel.m_lowText + L"|" + channel.m_highText
                                         : channel.m_minText + L"|" + channel.m_maxText),
                  row.shown);
    }
}

TEST(OutputCtrl, ModeMustBeOneAllowedBit)
{
    // With mask 0x08, mode 8 is accepted, 3 is refused for having two bits and 2 for not being in
    // the mask. With 0x02, mode 1 is refused because no bit brings it along, whereas 0x30 holds 16
    // and 32 and so admits 1. Mode 0 has no bit and is refused.
    struct Row
    {
        // Kept as text because it is used as the get expression of the mask value.
        const char* mask;
        int32_t mode;
        bool accepted;
    };
    // Modes 8, 16 and 32 let mode 1 be chosen as well.
    const Row rows[] = {{"0x08", 1, true}, {"0x08", 8, true},  {"0x08", 3, false}, {"0x08", 2, false},
                        {"0x02", 2, true}, {"0x02", 1, false}, {"0x30", 1, true},  {"0x09", 0, false}};
    for (const Row& row : rows) {
        // A new link for each row starts with no recorded writes, so the count after SetMode
        // belongs to that row alone.
        MapLink link(CustomMap()
                         .Text(L"Out1_Description", L"Out")
                         .Value(L"Out1_ModeMask", row.mask)
                         .Value(L"Out1_Mode", "1", "x")
                         .Build());
        OutputCtrl outputs;
        outputs.OnMeterState(CAnyCalib::kEventConnected);
        EXPECT_EQ(outputs.SetMode(0, row.mode), row.accepted) << row.mask << " mode " << row.mode;
        // A refused mode must not reach the link at all; a refused write would still be recorded
        // and make the count 1.
        EXPECT_EQ(link.m_writes.size(), row.accepted ? 1u : 0u) << row.mask << " mode " << row.mode;
    }
}

TEST(OutputCtrl, ChannelsWithGapsLevelsAndSources)
{
    // Only outputs 2 and 4 have a description, and those two make up the list. Output 4 has little
    // besides its level, which shows what a channel looks like when the meter leaves values out.
    MapLink link(CustomMap()
                     .Text(L"Out2_Description", L"Second")
                     .Text(L"Out4_Description", L"Fourth")
                     .Text(L"Out2_1_SrcName", L"A")
                     .Text(L"Out2_2_SrcName", L"B")
                     .Text(L"Out2_3_SrcName", L"C")
                     .Value(L"Out2_Percent", "150")
                     .Value(L"Out2_Src", "5")
                     .Value(L"Out4_Percent", "-20")
                     .Value(L"OutN_1_Input", "3")
                     .Value(L"OutN_3_Input", "4")
                     .Build());
    OutputCtrl outputs;
    outputs.OnMeterState(CAnyCalib::kEventConnected);
    ASSERT_EQ(outputs.m_channelCount, 2);
    // Numbers count from zero, so output 2 is number 1 at position 0 and output 4 is number 3 at
    // position 1.
    EXPECT_EQ(outputs.m_channels[0].m_number, 1);
    EXPECT_EQ(outputs.m_channels[1].m_number, 3);
    // A level above 100 is cut to 100, but one below zero is not raised to 0: -20 becomes -1.
    EXPECT_EQ(outputs.m_channels[0].m_levelPercent, 100);
    EXPECT_EQ(outputs.m_channels[1].m_levelPercent, -1);
    EXPECT_EQ(outputs.m_channels[0].m_source, 0) << "5 is beyond the three source names";
    EXPECT_EQ(outputs.m_channels[1].m_valuePresent, 0);
    // Without a value the number is -1, which could also be a reading, so m_valuePresent has to be
    // asked first.
    EXPECT_EQ(outputs.m_channels[1].m_value, -1.0);
    // Input 2 is absent, so input 3 with its value 4 is not reached and only the 3 is kept.
    EXPECT_EQ(outputs.m_inputValues, std::vector<double>{3.0}) << "the inputs stop at the first gap";
    EXPECT_FALSE(outputs.HasModeBlock(1)) << "no mode mask, source or error indication";
    // Writes go to the channel's own number; an override is attempted even where the meter has none.
    EXPECT_FALSE(outputs.SetOverride(1, 10, true));
    EXPECT_FALSE(outputs.SetSource(1, 0));
    // Both calls failed, yet both are recorded: the setters passed them on and the map, which
    // defines neither name, refused them.
    ASSERT_EQ(link.m_writes.size(), 2u);
    EXPECT_EQ(link.m_writes[0].name, "Out4_Override");
    EXPECT_EQ(link.m_writes[1].name, "Out4_Src");
    // Unlike the override, the range and the error indication are refused before the link is
    // asked, so the count below stays at two.
    EXPECT_FALSE(outputs.SetMinMax(0, 1, 2, 0)) << "no range";
    EXPECT_FALSE(outputs.SetErrorIndication(0, true)) << "no error indication";
    EXPECT_EQ(link.m_writes.size(), 2u);

    // A partial refresh keeps the list even when the meter's descriptions changed.
    link.SetMap(CustomMap().Text(L"Out1_Description", L"Other").Build());
    outputs.OnMeterState(CAnyCalib::kEventNewValues);
    EXPECT_EQ(outputs.m_channelCount, 2);
    // The full refresh builds the list anew from the current descriptions, so the two old channels
    // give way to output 1 with number 0.
    outputs.OnMeterState(CAnyCalib::kEventRefresh);
    ASSERT_EQ(outputs.m_channelCount, 1);
    EXPECT_EQ(outputs.m_channels[0].m_number, 0);
}
