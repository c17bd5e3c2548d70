// Writes the QV210 cannot take, through the function objects the pages call: each is refused with a
// message that names the field and what it accepts, nothing is queued for the meter, and the
// object goes on showing the meter's value.
#include "meter/ConfigFileModel.h"
#include "meter/ConfigTransfer.h"
#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"

#include <algorithm>
#include <functional>

using metertest::Feed;
using metertest::MapLink;

namespace {

// Combined with an offset by a bitwise or, giving 0x01000012 for offset 0x12. It keeps these
// addresses apart from the plain ones such as 0x60.
constexpr uint32_t kEeprom = 0x01000000;

// Every setting within its limits: network address 1, overrides off, ABC every 24 h towards 400 ppm, FRAC
// static 30, altitude -120 m, 1013.2 hPa, output 1 between 0 and 2 V over 400..1000 ppm.
std::unique_ptr<CDeviceMmAny> MakeConfiguredQv210()
{
    // Numbers wider than a byte are fed high byte first: 0xFF88 is -120 as a signed 16-bit
    // integer, the altitude, and 0x2794 is 10132, the pressure in tenths. The rows below read
    // these settings back after a refusal, so a change here must be carried into their meterValue
    // texts.
    auto map = metertest::MakeQv210Map();
    Feed(*map, kEeprom | 0x12, {0x01});
    Feed(*map, 0x60, {0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x07, 0xD0, 0xFF, 0xFF});
    Feed(*map, kEeprom | 0x20, {0x01, 0x00, 0x00, 0x18, 0x01, 0x90, 0x01, 0x1E});
    Feed(*map, kEeprom | 0x30,
         {0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x90, 0x03, 0xE8, 0xFC, 0x18, 0x13, 0x88});
    Feed(*map, kEeprom | 0x40, {0x01, 0x00, 0xFF, 0x88, 0x27, 0x94});
    return map;
}

} // namespace

// Each row makes one write that must fail, then looks at the message, the value shown and the
// queue. The lines after the loop check that an accepted check or write removes the message again.
TEST(WriteRefusal, RefusedWritesNameTheFieldAndWriteNothing)
{
    MapLink link(MakeConfiguredQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    MiscCtrl& misc = functions.m_MiscCtrl;
    OutputCtrl& outputs = functions.m_OutputCtrl;
    ABCCtrl& abc = functions.m_ABCCtrl;

    // The functions capture misc, outputs and abc by reference and run only in the loop below,
    // while those objects are alive. The wording follows the cause: 9000 m breaks a limit and is
    // "out of range", whereas 7000 hPa passes the limits but would be stored as 70000, more than
    // 16 bits hold, and so "does not fit".
    const struct
    {
        const char* what;
        std::function<bool()> write;
        // Held as the common base type, because m_refusalText is read through it whichever
        // function object made the write.
        const CAnyCalib& object;
        // Compared in full, so the field's name, the number as echoed, the range and the unit are
        // all part of what is tested.
        const char* message;
        // What the object shows afterwards: the meter's value.
        std::function<CString()> shown;
        // The text expected from shown, equal to what MakeConfiguredQv210 fed. It would differ if
        // the object had kept the refused number.
        const char* meterValue;
    } rows[] = {
        {"altitude beyond its range", [&] { return misc.SetValue(1, 3, 9000, -1); }, misc,
         "Altitude: 9000 is out of range; the meter takes -500 to 5000 m above sea level. Nothing was written.",
         [&] { return FormatString(L"%g", misc.m_params[1].m_realValue); }, "-120"},
        {"altitude beyond 16 bits", [&] { return misc.SetValue(1, 3, 70000, -1); }, misc,
         "Altitude: 70000 is out of range; the meter takes -500 to 5000 m above sea level. Nothing was written.",
         [&] { return FormatString(L"%g", misc.m_params[1].m_realValue); }, "-120"},
        // The register holds tenths of a hectopascal: the message speaks of the field and its unit.
        {"pressure beyond its register", [&] { return misc.SetValue(2, 3, 7000, -1); }, misc,
         "Air pressure: 7000 does not fit the meter's memory, which holds 0 to 6553.5 hPa. Nothing was written.",
         [&] { return FormatString(L"%g", misc.m_params[2].m_realValue); }, "1013.2"},
        {"pressure below its register", [&] { return misc.SetValue(2, 3, -0.5, -1); }, misc,
         "Air pressure: -0.5 does not fit the meter's memory, which holds 0 to 6553.5 hPa. Nothing was written.",
         [&] { return FormatString(L"%g", misc.m_params[2].m_realValue); }, "1013.2"},
        {"maximum level beyond 10 V", [&] { return outputs.SetMinMax(0, 0, 12, 0); }, outputs,
         "Max: 12 is out of range; the meter takes 0 to 10 V. Nothing was written.",
         [&] { return outputs.m_channels[0].m_maxText; }, "2.00"},
        {"high point beyond 16 bits", [&] { return outputs.SetLowHigh(0, 400, 70000, 0); }, outputs,
         "High: 70000 is out of range; the meter takes 0 to 10000 ppm. Nothing was written.",
         [&] { return outputs.m_channels[0].m_highText; }, "1000"},
        {"ABC period beyond a month", [&] { return abc.SetPeriod(800); }, abc,
         "ABC Interval: 800 is out of range; the meter takes 1 to 720 h. Nothing was written.",
         [&] { return abc.m_periodText; }, "24"},
        // A huge number is echoed with its digits, not as "1e+011".
        {"ABC target of eleven zeros", [&] { return abc.SetTarget(1e11); }, abc,
         "ABC Target: 100000000000 is out of range; the meter takes 300 to 600 ppm. Nothing was written.",
         [&] { return abc.m_targetText; }, "400"},
        {"ABC target with many digits", [&] { return abc.SetTarget(123456789012.5); }, abc,
         "ABC Target: 123456789012.5 is out of range; the meter takes 300 to 600 ppm. Nothing was written.",
         [&] { return abc.m_targetText; }, "400"},
        {"time since the last update beyond a month", [&] { return abc.SetElapsedTime(800); }, abc,
         "Time since last update: 800 is out of range; the meter takes 0 to 720 h. Nothing was written.",
         [&] { return abc.m_timeText; }, "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(row.write());
        EXPECT_EQ(TextToAnsi(row.object.m_refusalText), row.message);
        EXPECT_EQ(TextToAnsi(row.shown()), row.meterValue);
        // The queue is looked at after every row, so a stray write is reported under the row that
        // caused it.
        EXPECT_FALSE(link.Map().HasPendingWrites());
    }

    // A write that goes out clears the message; a pair in falling order is one the meter takes.
    EXPECT_TRUE(outputs.CheckLowHigh(0, 2000, 3000, 0));
    // The message removed here is the one the row with the high point of 70000 left; a successful
    // check is enough to clear it, without a write.
    EXPECT_TRUE(outputs.m_refusalText.IsEmpty());
    // Refused on purpose, so that the next check has a message to clear.
    EXPECT_FALSE(outputs.SetMinMax(0, 0, 12, 0));
    EXPECT_TRUE(outputs.CheckMinMax(0, 5, 1, 0));
    EXPECT_TRUE(outputs.m_refusalText.IsEmpty());
    EXPECT_TRUE(outputs.SetLowHigh(0, 3000, 2000, 0));
    EXPECT_TRUE(outputs.m_refusalText.IsEmpty());
    // The new pair is shown at once, in the order given, although nothing has been fed back from
    // the meter.
    EXPECT_EQ(TextToAnsi(outputs.m_channels[0].m_lowText + L"|" + outputs.m_channels[0].m_highText),
              "3000|2000");
    // misc still carries the message of the pressure rows, so this write shows the clearing for a
    // second kind of object.
    EXPECT_TRUE(misc.SetValue(1, 3, 250, -1));
    EXPECT_TRUE(misc.m_refusalText.IsEmpty());
}

// Only names that end exactly in _Min or _Low get a pair of labels. Out12_3_Low covers a channel
// number of two digits, Out1_MinX a name that merely contains the ending, and Misc2_Value one that
// is no output at all. The others give two empty labels.
TEST(WriteRefusal, OutputPairsOfAFileAreNamedAsThePageNamesThem)
{
    const struct
    {
        const wchar_t* name;
        const char* first;
        const char* second;
    } rows[] = {
        {L"Out1_Min", "Min", "Max"},   {L"Out12_3_Low", "Low", "High"}, {L"Out1_1_Low", "Low", "High"},
        {L"Out1_Max", "", ""},         {L"Out1_MinX", "", ""},          {L"Misc2_Value", "", ""},
    };
    for (const auto& row : rows) {
        const WriteLabels labels = OutputCtrl::PairLabels(row.name);
        EXPECT_EQ(TextToAnsi(labels.x), row.first) << TextToAnsi(row.name);
        EXPECT_EQ(TextToAnsi(labels.y), row.second) << TextToAnsi(row.name);
    }
}

// One refused value refuses the file: the values before it are not written either.
TEST(WriteRefusal, AFileWithOneRefusedValueWritesNothing)
{
    MapLink link(MakeConfiguredQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    ConfigFileModel model;
    CollectConfigFromMeter(functions, model);
    // Shows that the unchanged model is accepted, so each refusal below comes from the one value
    // edited. The call does queue writes, which have to be removed before the rows run.
    ASSERT_EQ(TextToAnsi(ApplyConfigToMeter(functions, model)), "") << "the file as exported applies";
    link.m_writes.clear();
    // Empties the queue, otherwise HasPendingWrites would report the writes of the accepted file
    // in every row.
    while (link.Map().HasPendingWrites())
        link.Map().TakePendingWrite();

    // The messages put the place in the file before the field, as in "Outputs, Chan1 setting,
    // Max". The two Out1_Min rows break one half of the pair each, and the name in the message has
    // to follow: 12 in y is the Max, -1 in x the Min.
    const struct
    {
        const wchar_t* name;
        double x, y;
        const char* message;
    } rows[] = {
        {L"Misc2_Value", 0, 70000,
         "Misc, 2: Altitude: 70000 is out of range; the meter takes -500 to 5000. Nothing was written."},
        {L"Out1_Min", 0, 12,
         "Outputs, Chan1 setting, Max: 12 is out of range; the meter takes 0 to 10 V. Nothing was written."},
        {L"Out1_Min", -1, 2,
         "Outputs, Chan1 setting, Min: -1 is out of range; the meter takes 0 to 10 V. Nothing was written."},
        {L"ABC_Period", 0, 0,
         "ABC, Enable/Interval: 0 is out of range; the meter takes 1 to 720 h. Nothing was written."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(TextToAnsi(row.name));
        // A fresh copy for each row, so a file never carries the bad value of an earlier row.
        ConfigFileModel changed = model;
        bool found = false;
        for (ConfigBlock& block : changed.m_blocks)
            for (ConfigValue& value : block.m_values)
                for (ConfigDevVal& write : value.m_devVals)
                    if (write.m_name == row.name) {
                        // Sets x and y and leaves the rest of the stored write as it was collected
                        // from the meter.
                        write.m_x = row.x;
                        write.m_y = row.y;
                        found = true;
                    }
        // Without this a misspelt name would leave the model unchanged and the row would fail with
        // a misleading message.
        ASSERT_TRUE(found);
        // The check alone and the attempt to apply must give the same text.
        EXPECT_EQ(TextToAnsi(CheckConfigValues(changed)), row.message);
        EXPECT_EQ(TextToAnsi(ApplyConfigToMeter(functions, changed)), row.message);
        // m_writes shows that no setter was even tried for the values ahead of the refused one.
        EXPECT_TRUE(link.m_writes.empty());
        EXPECT_FALSE(link.Map().HasPendingWrites());
    }

    // A falling characteristic is no refusal: the file applies with the pair as it stands.
    ConfigFileModel falling = model;
    for (ConfigBlock& block : falling.m_blocks)
        for (ConfigValue& value : block.m_values)
            for (ConfigDevVal& write : value.m_devVals)
                if (write.m_name == L"Out1_1_Low") {
                    // 1000 down to 400, the reverse of the pair the meter was fed.
                    write.m_x = 1000;
                    write.m_y = 400;
                }
    EXPECT_EQ(TextToAnsi(CheckConfigValues(falling)), "");
    EXPECT_EQ(TextToAnsi(ApplyConfigToMeter(functions, falling)), "");
    const auto written = std::find_if(link.m_writes.begin(), link.m_writes.end(),
                                      [](const MapLink::Write& write) { return write.name == "Out1_1_Low"; });
    ASSERT_NE(written, link.m_writes.end());
    // The pair arrives unsorted; swapping the two would turn a falling output into a rising one.
    EXPECT_EQ(written->x, 1000.0);
    EXPECT_EQ(written->y, 400.0);
    EXPECT_TRUE(written->accepted);
}
