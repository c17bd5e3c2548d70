// CO2 and temperature calibration, ABC and FRAC against the sample meters' memory maps: what each
// object shows, what its setters write and what they refuse.
#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"

using metertest::Feed;
using metertest::MapLink;

namespace {

// Sends meter events to the calibration, ABC and FRAC objects and compares their flags, texts and
// outgoing writes with prepared memory maps. A MapLink holds the map and the objects are never
// handed it, so the link has to be constructed before the first event. After an accepted setter
// call the matching field already shows the new value, with no further event. The link's m_writes
// logs attempts, including those the map refuses. That is how the tests tell a write the map
// turned down from a setter that never tried to write.
constexpr uint32_t kEeprom = 0x01000000;

// The QV210 with CO2 450 ppm, 21.5 °C, both CO2 overrides off, ABC enabled every 24 h towards
// 400 ppm after 5 h, FRAC value 7 in mode 1 with static value 30.
std::unique_ptr<CDeviceMmAny> MakeQv210()
{
    auto map = metertest::MakeQv210Map();
    // Two-byte values are stored high byte first: 0x01C2 is 450 ppm, and 0x0866 is 2150 hundredths
    // of a degree, shown as "21.50". The last byte is the FRAC value 7.
    Feed(*map, 0x06, {0x01, 0xC2, 0x08, 0x66, 0x07});
    Feed(*map, 0x56, {0x00, 0x05});
    // 0x7FFF is the no-value marker. It leaves both CO2 overrides present but off, which is a
    // different state from a meter that lacks them.
    Feed(*map, 0x60, {0x7F, 0xFF, 0x7F, 0xFF});
    Feed(*map, 0x66, {0x7F, 0xFF});
    // The first byte enables ABC; then 0x0018 is the 24 h period, 0x0190 the 400 ppm target, 0x01
    // the FRAC mode and 0x1E the static value 30.
    Feed(*map, kEeprom | 0x20, {0x01, 0x00, 0x00, 0x18, 0x01, 0x90, 0x01, 0x1E});
    return map;
}

// Keeps the order of the calls and includes refused attempts, so a comparison checks the sequence
// as well as the targets.
std::vector<std::string> WrittenNames(const MapLink& link)
{
    std::vector<std::string> names;
    for (const MapLink::Write& write : link.m_writes)
        names.push_back(write.name);
    return names;
}

} // namespace

TEST(CalibFunctions, CO2ShowsAndChangesCalibrationAndOverrides)
{
    MapLink link(MakeQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    CO2Calib& co2 = functions.m_CO2Calib;

    EXPECT_EQ(co2.m_calibrationWritable, 1);
    EXPECT_EQ(co2.m_restorePossible, 1);
    EXPECT_EQ(co2.m_overrideAvailable, 1);
    EXPECT_EQ(co2.m_oosAvailable, 1);
    EXPECT_EQ(TextToAnsi(co2.m_calibrationText), "450");
    // Present but reading the no-value marker: off, without a text.
    EXPECT_EQ(co2.m_overrideOn, 0);
    EXPECT_TRUE(co2.m_overrideText.IsEmpty());

    EXPECT_TRUE(co2.SetOverride(800, true));
    EXPECT_EQ(co2.m_overrideOn, 1) << "the write reaches the map at once";
    EXPECT_EQ(TextToAnsi(co2.m_overrideText), "800");
    EXPECT_EQ(TextToAnsi(co2.GetOverrideText()), "800");
    EXPECT_TRUE(co2.GetOosOverrideText().IsEmpty()) << "the out-of-service override is still off";
    EXPECT_TRUE(co2.SetOosOverride(900, true));
    EXPECT_EQ(TextToAnsi(co2.m_oosText), "900");
    EXPECT_EQ(TextToAnsi(co2.GetOosOverrideText()), "900");
    // Switching off ignores the number passed in: 123 never reaches the link, which gets kNoValue
    // instead.
    EXPECT_TRUE(co2.SetOverride(123, false));
    EXPECT_EQ(co2.m_overrideOn, 0);
    EXPECT_TRUE(co2.GetOverrideText().IsEmpty());
    EXPECT_TRUE(co2.Calibrate(400, false));
    // With true the call restores the calibration: 555 is dropped and kNoValue goes to the same
    // CO2_Value that a real calibration writes.
    EXPECT_TRUE(co2.Calibrate(555, true));
    EXPECT_FALSE(co2.SetOverride(20000, true)) << "beyond the value's maximum";

    // Six setter calls give six entries: the refused 20000 is logged too, because this setter
    // leaves the range check to the write itself.
    ASSERT_EQ(link.m_writes.size(), 6u);
    const double expectedX[] = {800, 900, kNoValue, 400, kNoValue, 20000};
    for (size_t i = 0; i < link.m_writes.size(); ++i) {
        EXPECT_EQ(link.m_writes[i].x, expectedX[i]) << i;
        EXPECT_EQ(link.m_writes[i].y, 0.0) << i;
        EXPECT_EQ(link.m_writes[i].z, 0.0) << i;
    }
    EXPECT_EQ(WrittenNames(link), (std::vector<std::string>{"CO2_Override", "CO2_OOS", "CO2_Override",
                                                            "CO2_Value", "CO2_Value", "CO2_Override"}));

    // Losing the meter clears everything although nothing can be read any more.
    link.SetMap(nullptr);
    // The flags and texts must be cleared by the event alone, since the link has no map left to
    // read them from.
    functions.OnMeterState(CAnyCalib::kEventConnectionLost);
    EXPECT_EQ(co2.m_calibrationWritable + co2.m_restorePossible + co2.m_overrideAvailable +
                  co2.m_oosAvailable + co2.m_overrideOn + co2.m_oosOn,
              0);
    EXPECT_TRUE(co2.m_calibrationText.IsEmpty() && co2.m_oosText.IsEmpty());
}

TEST(CalibFunctions, MissingValuesAreUnavailableAndTheirWritesFail)
{
    // The QV210's type removes the temperature override; the I2C meter has no out-of-service value.
    MapLink link(MakeQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    EXPECT_EQ(functions.m_TempCalib.m_overrideAvailable, 0);
    // Available although it reads the no-value marker: availability depends on the value existing
    // in the map, not on it being set.
    EXPECT_EQ(functions.m_TempCalib.m_oosAvailable, 1);
    EXPECT_EQ(TextToAnsi(functions.m_TempCalib.m_calibrationText), "21.50");
    EXPECT_FALSE(functions.m_TempCalib.SetOverride(20, true));
    ASSERT_EQ(link.m_writes.size(), 1u) << "attempted all the same";

    link.SetMap(metertest::MakeI2cMap());
    // The event makes the objects read the new map; this meter has no CO2 out-of-service value, so
    // whatever the QV210 left in those fields must go.
    functions.OnMeterState(CAnyCalib::kEventRefresh);
    EXPECT_EQ(functions.m_CO2Calib.m_oosAvailable, 0);
    EXPECT_EQ(functions.m_CO2Calib.m_oosOn, 0);
    EXPECT_TRUE(functions.m_CO2Calib.m_oosText.IsEmpty());
    EXPECT_FALSE(functions.m_CO2Calib.SetOosOverride(500, true));
    EXPECT_EQ(functions.m_CO2Calib.m_overrideAvailable, 1);
}

TEST(CalibFunctions, AbcShowsAndChangesItsValues)
{
    MapLink link(MakeQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    ABCCtrl& abc = functions.m_ABCCtrl;

    EXPECT_EQ(abc.m_enabled, 1);
    // With flags of 0 or 1, a sum of 4 means that all four are set; the sum of 0 further down
    // means that none is.
    EXPECT_EQ(abc.m_enablePresent + abc.m_targetPresent + abc.m_periodPresent + abc.m_timePresent, 4);
    EXPECT_EQ(abc.m_enableWritable + abc.m_targetWritable + abc.m_periodWritable + abc.m_timeWritable, 4);
    EXPECT_EQ(TextToAnsi(abc.m_periodText), "24");
    EXPECT_EQ(TextToAnsi(abc.m_targetText), "400");
    EXPECT_EQ(TextToAnsi(abc.m_timeText), "5");

    EXPECT_TRUE(abc.SetTarget(450));
    EXPECT_EQ(TextToAnsi(abc.m_targetText), "450");
    EXPECT_TRUE(abc.SetPeriod(48));
    EXPECT_EQ(TextToAnsi(abc.m_periodText), "48");
    EXPECT_TRUE(abc.SetElapsedTime(0));
    EXPECT_EQ(TextToAnsi(abc.m_timeText), "0");
    EXPECT_TRUE(abc.SetEnable(false));
    EXPECT_EQ(abc.m_enabled, 0);
    EXPECT_TRUE(abc.SetEnable(true));
    EXPECT_EQ(abc.m_enabled, 1);
    EXPECT_FALSE(abc.SetTarget(700)) << "beyond the value's maximum";
    // Entries 0 to 2 are the target, period and elapsed time, so 3 and 4 are the two SetEnable
    // calls.
    EXPECT_EQ(link.m_writes[3].x, 0.0);
    EXPECT_EQ(link.m_writes[4].x, 1.0) << "exactly 1, never another value";

    // A meter without ABC: every setter refuses without writing.
    link.SetMap(metertest::MakeI2cMap());
    // Drops the QV210's entries so that the final check sees only what the setters do on a meter
    // without ABC.
    link.m_writes.clear();
    functions.OnMeterState(CAnyCalib::kEventRefresh);
    EXPECT_EQ(abc.m_enablePresent + abc.m_targetPresent + abc.m_periodPresent + abc.m_timePresent, 0);
    EXPECT_FALSE(abc.SetEnable(true));
    EXPECT_FALSE(abc.SetPeriod(1));
    EXPECT_FALSE(abc.SetElapsedTime(1));
    EXPECT_FALSE(abc.SetTarget(400));
    EXPECT_TRUE(link.m_writes.empty());
}

TEST(CalibFunctions, FracModeFromTheMetersValue)
{
    struct Row
    {
        const char* mode;
        uint32_t expected;
    };
    // 1.85 gives 2, so the value is rounded, not truncated. 2.9 would round to 3, beyond the
    // highest mode 2, and falls back to 0 like the negative and the missing value.
    const Row rows[] = {{"0", 0}, {"1", 1}, {"1.85", 2}, {"2.9", 0}, {"-1", 0}, {"noVal", 0}};
    for (const Row& row : rows) {
        // Each row gets its own link and a fresh object, so a mode left from the row before cannot
        // hide a wrong result.
        MapLink link(metertest::CustomMap().Value(L"FRAC_Mode", row.mode, "x").Build());
        FRACCtrl frac;
        frac.OnMeterState(CAnyCalib::kEventConnected);
        EXPECT_EQ(frac.m_mode, row.expected) << row.mode;
    }
}

TEST(CalibFunctions, FracStaticOfferedUnlessTheMeterSaysOtherwise)
{
    {
        MapLink link(metertest::CustomMap().Value(L"FRAC_Mode", "1").Value(L"no_static_frac", "1").Build());
        FRACCtrl frac;
        frac.OnMeterState(CAnyCalib::kEventConnected);
        EXPECT_EQ(frac.m_staticNotOffered, 1);
    }
    {
        // Without a mode the marker is ignored.
        MapLink link(metertest::CustomMap().Value(L"no_static_frac", "1").Build());
        // The marker has the same value "1" as in the first block; only the missing FRAC_Mode
        // makes the result differ.
        FRACCtrl frac;
        frac.OnMeterState(CAnyCalib::kEventConnected);
        EXPECT_EQ(frac.m_staticNotOffered, 0);
    }
}

TEST(CalibFunctions, FracShowsAndChangesModeAndStaticValue)
{
    MapLink link(MakeQv210());
    CMeterFunctions functions;
    functions.OnMeterState(CAnyCalib::kEventConnected);
    FRACCtrl& frac = functions.m_FRACCtrl;
    EXPECT_EQ(frac.m_valuePresent + frac.m_modePresent + frac.m_staticPresent, 3);
    EXPECT_EQ(frac.m_staticNotOffered, 0);
    EXPECT_EQ(TextToAnsi(frac.m_valueText), "7 %") << "the type's own format";
    EXPECT_EQ(frac.m_mode, 1u);
    EXPECT_EQ(TextToAnsi(frac.m_staticText), "30");

    EXPECT_TRUE(frac.SetMode(2));
    EXPECT_EQ(frac.m_mode, 2u);
    EXPECT_TRUE(frac.SetStaticValue(40));
    EXPECT_EQ(TextToAnsi(frac.m_staticText), "40");
    // Counted after the accepted writes, so that any attempt by the two refused calls would show.
    // Unlike the CO2 override, SetMode checks its range of 0 to 2 before it calls the link.
    const size_t writes = link.m_writes.size();
    EXPECT_FALSE(frac.SetMode(3));
    EXPECT_FALSE(frac.SetMode(-1));
    EXPECT_EQ(link.m_writes.size(), writes) << "refused modes are never written";
}
