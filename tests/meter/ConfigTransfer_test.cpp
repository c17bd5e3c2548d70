// Configuration export, file round trip and apply against the sample meters: the file a QV210
// exports (compared byte for byte with a golden file), its re-import, and applying it to the same
// kind of meter and to another kind.
#include "meter/ConfigFileModel.h"
#include "meter/ConfigTransfer.h"
#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"

using metertest::CustomMap;
using metertest::Feed;
using metertest::MapLink;
using metertest::TempFile;

namespace {

// Address bit 24, combined with a register address by OR: kEeprom | 0x20 is 0x01000020, so it
// cannot collide with the plain addresses such as 0x28 or 0x56.
constexpr uint32_t kEeprom = 0x01000000;

// Identity of a QV210 (map 0x0a, type 0x000101), every setting zero.
std::unique_ptr<CDeviceMmAny> MakeBlankQv210()
{
    auto map = metertest::MakeQv210Map();
    // The last four bytes carry the identity, high byte first: 00 01 01 is the type, exported as
    // "000101" or 257, and 0A is map version 10. Both values are exported as restrictions, so
    // changing a byte here makes the golden file fail to apply.
    Feed(*map, 0x28, {0x00, 0x12, 0xD6, 0x87, 0x00, 0x01, 0x01, 0x0A});
    return map;
}

// A configured QV210: CO2 out-of-service override off, temperature one at 20 °C, ABC on every 24 h
// towards 400 ppm, FRAC mode 1 with static value 30, output 1 in mode 1 on CO2 with range
// 0..2 V and points 400..1000 ppm, and the three miscellaneous parameters set.
std::unique_ptr<CDeviceMmAny> MakeConfiguredQv210()
{
    auto map = MakeBlankQv210();
    // Comes back as ABC_Time 5, a value that is collected but unticked.
    Feed(*map, 0x56, {0x00, 0x05});
    // 0x7FFF marks an override that is off, which the export shows as 1e11. 0x07D0 is 2000
    // hundredths of a degree, exported as Temp_OOS 20.
    Feed(*map, 0x60, {0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x07, 0xD0, 0xFF, 0xFF});
    // 0x0018 is the 24 h period, 0x0190 the 400 ppm target, and the last two bytes are FRAC mode 1
    // and static value 0x1E, which is 30.
    Feed(*map, kEeprom | 0x20, {0x01, 0x00, 0x00, 0x18, 0x01, 0x90, 0x01, 0x1E});
    // The byte at 0x33 holds the output flags that OutputFlagsGoAlongOnlyWhileSet clears. After it
    // come the range 0 and 0x07D0, 2000 mV exported as 2.0, and the points 0x0190 and 0x03E8, 400
    // and 1000 ppm.
    Feed(*map, kEeprom | 0x30, {0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x90, 0x03, 0xE8});
    // Signed and scaled words: 0xFF88 is -120 for the altitude, and 0x2794 is 10132 tenths,
    // exported as 1013.2 for the air pressure.
    Feed(*map, kEeprom | 0x40, {0x01, 0x00, 0xFF, 0x88, 0x27, 0x94});
    return map;
}

// What the export command does: collect from a connected meter, keep the ticked values.
ConfigFileModel Export(CMeterFunctions& functions)
{
    // The functions object is handed no link, so the caller must have its MapLink in place before
    // this event tells it that a meter is there. Collecting comes after the event.
    functions.OnMeterState(CAnyCalib::kEventConnected);
    ConfigFileModel model;
    CollectConfigFromMeter(functions, model);
    model.DropUnselected();
    return model;
}

// Flattens a model into one text, so a single comparison covers order, names, ids, ticks and
// values, and a failure prints as a readable difference. std::to_string writes six decimals, so
// smaller differences between two models do not show.
std::string Describe(const ConfigFileModel& model)
{
    std::string text;
    for (const ConfigRestriction& restriction : model.m_restrictions)
        text += "R " + TextToAnsi(restriction.m_name) + "=" + TextToAnsi(restriction.m_valueText) + "/" +
                std::to_string(restriction.m_value) + "\n";
    for (const ConfigBlock& block : model.m_blocks) {
        text += "B " + TextToAnsi(block.m_name) + " " + std::to_string(block.m_id) + "\n";
        for (const ConfigValue& value : block.m_values) {
            text += " V " + TextToAnsi(value.m_name) + " (" + TextToAnsi(value.m_description) + ")" +
                    (value.m_selected ? "" : " unselected") + "\n";
            // The two kinds of write differ: m_devVals sets a display value with three numbers,
            // while m_devData puts one integer into a raw variable.
            for (const ConfigDevVal& write : value.m_devVals)
                text += "  " + TextToAnsi(write.m_name) + " " + std::to_string(write.m_x) + " " +
                        std::to_string(write.m_y) + " " + std::to_string(write.m_z) + "\n";
            for (const ConfigDevData& write : value.m_devData)
                text += "  " + TextToAnsi(write.m_name) + " = " + std::to_string(write.m_data) + "\n";
        }
    }
    return text;
}

} // namespace

// Checks the collected model before anything is dropped, so the unticked values must still be in
// it with their current numbers.
TEST(ConfigTransfer, CollectsTheSelectedSettingsOfTheMeter)
{
    MapLink link(MakeConfiguredQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    ConfigFileModel model;
    CollectConfigFromMeter(functions, model);
    // The order is part of the expectation and does not follow the ids: Misc with id 6 stands
    // before ID with id 5. In the output lines the third number is the flag, 1 here because the
    // byte at 0x33 is set.
    EXPECT_EQ(Describe(model), "R MapVersion=10/10.000000\n"
                               "R TypeId=000101/257.000000\n"
                               "B CO2 0\n"
                               " V OOS (Out of Service Override)\n"
                               "  CO2_OOS 100000000000.000000 0.000000 0.000000\n"
                               "B ABC 1\n"
                               " V Enable/Interval (ABC funnction control)\n"
                               "  ABC_Enable 1.000000 0.000000 0.000000\n"
                               "  ABC_Period 24.000000 0.000000 0.000000\n"
                               " V Time (Currently passed time) unselected\n"
                               "  ABC_Time 5.000000 0.000000 0.000000\n"
                               " V Target (ABC target)\n"
                               "  ABC_Target 400.000000 0.000000 0.000000\n"
                               "B FRAC 2\n"
                               " V Frac setting (FRAC Mode and Static value)\n"
                               "  FRAC_Static 30.000000 0.000000 0.000000\n"
                               "  FRAC_Mode 1.000000 0.000000 0.000000\n"
                               "B Temp 3\n"
                               " V OOS (Out of Service Override)\n"
                               "  Temp_OOS 20.000000 0.000000 0.000000\n"
                               "B Outputs 4\n"
                               " V Chan1 override (Output override setting)\n"
                               "  Out1_Override 100000000000.000000 0.000000 0.000000\n"
                               " V Chan1 setting (Output setting)\n"
                               "  Out1_Mode 1.000000 0.000000 0.000000\n"
                               "  Out1_Src 0.000000 0.000000 0.000000\n"
                               "  Out1_Min 0.000000 2.000000 1.000000\n"
                               "  Out1_1_Low 400.000000 1000.000000 1.000000\n"
                               "B Misc 6\n"
                               " V 1: Pressure compensation (Pressure compensation)\n"
                               "  Misc1_Value 1.000000 100000000000.000000 -1.000000\n"
                               " V 2: Altitude (Altitude)\n"
                               "  Misc2_Value 0.000000 -120.000000 -1.000000\n"
                               " V 3: Air pressure (Air pressure)\n"
                               "  Misc3_Value 0.000000 1013.200000 -1.000000\n"
                               "B ID 5\n"
                               " V Network address (Network address) unselected\n"
                               "  ComAddress 0.000000 0.000000 0.000000\n");

    // Unticked values go, and the block they leave empty with them; restrictions stay.
    model.DropUnselected();
    EXPECT_EQ(model.m_restrictions.size(), 2u);
    ASSERT_EQ(model.m_blocks.size(), 6u);
    // ABC was collected with three values and loses Time. The seven blocks become six because ID
    // held nothing but the unticked network address.
    EXPECT_EQ(model.m_blocks[1].m_values.size(), 2u);
    EXPECT_EQ(TextToAnsi(model.m_blocks.back().m_name), "Misc");
}

TEST(ConfigTransfer, FunctionsTheMeterLacksLeaveNoBlock)
{
    // The I2C meter has no FRAC, no outputs, no miscellaneous parameters and no out-of-service values.
    MapLink link(metertest::MakeI2cMap());
    CMeterFunctions functions;
    ConfigFileModel model = Export(functions);
    // Must be an ASSERT, as the next line indexes the list and would read past the end of an empty
    // one.
    ASSERT_EQ(model.m_blocks.size(), 1u);
    EXPECT_EQ(TextToAnsi(model.m_blocks[0].m_name), "Temp");
}

TEST(ConfigTransfer, OutputFlagsGoAlongOnlyWhileSet)
{
    auto map = MakeConfiguredQv210();
    // Overwrites one byte of the configured map, and has to happen before the map is moved into
    // the link.
    Feed(*map, kEeprom | 0x33, {0x00});
    MapLink link(std::move(map));
    CMeterFunctions functions;
    const ConfigFileModel model = Export(functions);
    // Block 4 is Outputs and its value 1 is "Chan1 setting"; writes 2 and 3 are Out1_Min and
    // Out1_1_Low. All four writes stay in the export, and only the third number drops from 1 to 0.
    const ConfigValue& setting = model.m_blocks[4].m_values[1];
    ASSERT_EQ(setting.m_devVals.size(), 4u);
    EXPECT_EQ(setting.m_devVals[2].m_z, 0.0);
    EXPECT_EQ(setting.m_devVals[3].m_z, 0.0);
}

TEST(ConfigTransfer, ExportedFileMatchesTheGoldenFileAndReadsBack)
{
    MapLink link(MakeConfiguredQv210());
    CMeterFunctions functions;
    const ConfigFileModel model = Export(functions);
    TempFile file(L"qv210.QJC");
    // Save and Load return an error text, so an empty string means success.
    ASSERT_TRUE(model.Save(file.Path()).IsEmpty());
    const std::string golden = metertest::ReadFileBytes(metertest::SourcePath("tests/meter/data/qv210.QJC"));
    const std::string written = metertest::ReadFileBytes(file.Path());
    // Whole files are compared, so a change in number format, element order or line ends fails
    // here even if the file would still load.
    EXPECT_EQ(written, golden);

    ConfigFileModel loaded;
    ASSERT_TRUE(loaded.Load(file.Path()).IsEmpty());
    EXPECT_EQ(Describe(loaded), Describe(model));
}

TEST(ConfigTransfer, AppliesToTheSameKindOfMeter)
{
    ConfigFileModel model;
    ASSERT_TRUE(model.Load(metertest::SourcePath("tests/meter/data/qv210.QJC")).IsEmpty());

    // The blank meter has the identity the file asks for but zero settings, so the values found
    // afterwards must have come from the file.
    MapLink link(MakeBlankQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    EXPECT_TRUE(ApplyConfigToMeter(functions, model).IsEmpty());
    // One refresh is requested for the whole file, not one for each write.
    EXPECT_EQ(link.m_refreshRequests, 1);
    for (const MapLink::Write& write : link.m_writes)
        EXPECT_TRUE(write.accepted) << write.name;

    // The meter now exports what the file holds.
    CMeterFunctions after;
    // A second functions object is used so that the result comes from the meter's map and not from
    // state kept by the first. This comparison also catches a write that was left out, which the
    // loop above would not notice.
    EXPECT_EQ(Describe(Export(after)), Describe(model));
}

TEST(ConfigTransfer, RefusesAnotherKindOfMeterWithoutWriting)
{
    ConfigFileModel model;
    ASSERT_TRUE(model.Load(metertest::SourcePath("tests/meter/data/qv210.QJC")).IsEmpty());
    CMeterFunctions functions;
    const CString mismatch = L"Meter type does not match type in saved file";

    MapLink link(metertest::MakeI2cMap());
    EXPECT_EQ(ApplyConfigToMeter(functions, model), mismatch);

    // The same names and texts in another order.
    ConfigFileModel swapped = model;
    // The meter set next is of the right kind, so the order alone causes the refusal: restrictions
    // are matched position by position.
    std::swap(swapped.m_restrictions[0], swapped.m_restrictions[1]);
    link.SetMap(MakeBlankQv210());
    EXPECT_EQ(ApplyConfigToMeter(functions, swapped), mismatch);

    // A file without restrictions fits only a meter without "verify" values.
    ConfigFileModel unrestricted = model;
    unrestricted.m_restrictions.clear();
    EXPECT_EQ(ApplyConfigToMeter(functions, unrestricted), mismatch);
    // The restrictions are checked before the first write, so a refused file leaves the meter
    // untouched and asks for no refresh.
    EXPECT_TRUE(link.m_writes.empty());
    EXPECT_EQ(link.m_refreshRequests, 0);

    // The unmodified model fits the meter now behind the link, which leaves the lost connection as
    // the only reason to refuse.
    link.m_connected = false;
    EXPECT_EQ(ApplyConfigToMeter(functions, model), CString(L"Device not connected"));
}

TEST(ConfigTransfer, ARefusedWriteDoesNotStopTheOthers)
{
    // No value here is marked "verify", so a model without restrictions passes the type check and
    // reaches the writes.
    MapLink link(CustomMap()
                     .Variable(L"A", 0x10)
                     .Variable(L"B", 0x12)
                     .Value(L"First", "A", "A = x")
                     .Value(L"Third", "B", "B = x")
                     .Build());
    ConfigFileModel model;
    ConfigBlock& block = model.m_blocks.emplace_back();
    ConfigValue& value = block.m_values.emplace_back();
    // The name unknown to the map stands in the middle, so a loop that stopped at the first
    // failure would not reach Third.
    value.m_devVals = {{L"First", 1, 0, 0}, {L"Missing", 2, 0, 0}, {L"Third", 3, 0, 0}};
    CMeterFunctions functions;
    EXPECT_EQ(ApplyConfigToMeter(functions, model), CString(L"Error aplying configuration"));
    // Refused attempts are logged as well, hence three entries with Third at index 2.
    ASSERT_EQ(link.m_writes.size(), 3u);
    EXPECT_TRUE(link.m_writes[2].accepted);
    // The refresh is requested despite the error, because the accepted writes have already changed
    // the meter.
    EXPECT_EQ(link.m_refreshRequests, 1);

    // Nothing left to write still passes the checks and asks for the refresh.
    EXPECT_TRUE(ApplyConfigToMeter(functions, ConfigFileModel()).IsEmpty());
    EXPECT_EQ(link.m_refreshRequests, 2);
}

TEST(ConfigTransfer, VerifyValueWithoutFormatAppliesBackToItsMeter)
{
    // The export saves such a value's "%f" text; the check renders the meter's value the same way.
    MapLink link(CustomMap()
                     .Variable(L"A", 0x10)
                     .Value(L"Model", "42", nullptr, L"", L"verify")
                     .Value(L"ABC_Target", "A", "A = x")
                     .Build());
    CMeterFunctions functions;
    const ConfigFileModel model = Export(functions);
    ASSERT_EQ(model.m_restrictions.size(), 1u);
    EXPECT_EQ(TextToAnsi(model.m_restrictions[0].m_valueText), "42.000000");
    TempFile file(L"unformatted.QJC");
    ASSERT_TRUE(model.Save(file.Path()).IsEmpty());
    // Goes through a file and not straight from the exported model, so it is the reloaded text
    // that has to equal the rendered one.
    ConfigFileModel loaded;
    ASSERT_TRUE(loaded.Load(file.Path()).IsEmpty());
    EXPECT_TRUE(ApplyConfigToMeter(functions, loaded).IsEmpty());

    // The constant 43 renders as "43.000000" against the saved "42.000000". This map has no
    // ABC_Target either, but the type check answers first.
    link.SetMap(CustomMap().Value(L"Model", "43", nullptr, L"", L"verify").Build());
    EXPECT_EQ(ApplyConfigToMeter(functions, loaded),
              CString(L"Meter type does not match type in saved file"));
}

TEST(ConfigTransfer, RawVariableWrites)
{
    auto map = CustomMap().Variable(L"wPar_10", 0x20).Build();
    // Read high byte first as a signed 16-bit number, FF FE is -2.
    Feed(*map, 0x20, {0xFF, 0xFE});
    // Both names share one definition, so the writable flag cleared on the next line is the only
    // thing that tells them apart.
    map->GetVariables()[L"bPar_15"] = map->GetVariables()[L"wPar_10"];
    map->GetVariables()[L"bPar_15"].m_writable = 0;
    MapLink link(std::move(map));
    ConfigValue value;
    // AddDevData gets only a name and reads the register through the link, so the MapLink has to
    // exist by now.
    value.AddDevData(L"wPar_10");
    value.AddDevData(L"bPar_15");
    value.AddDevData(L"Missing");
    // Of three names one remains: the read-only variable and the unknown name are skipped without
    // an error.
    ASSERT_EQ(value.m_devData.size(), 1u);
    EXPECT_EQ(value.m_devData[0].m_data, -2);

    ConfigFileModel model;
    model.m_blocks.push_back({L"Output configuration", 4, {value}});
    // The block holds its own copy of value, so the new number goes into the model. 7 differs from
    // the meter's -2, which shows that the write takes the model's number.
    model.m_blocks[0].m_values[0].m_devData[0].m_data = 7;
    CMeterFunctions functions;
    EXPECT_TRUE(ApplyConfigToMeter(functions, model).IsEmpty());
    EXPECT_EQ(link.Map().GetVariableInt(L"wPar_10"), 7);
}
