// The CO2, temperature and outputs pages' calibrations, overrides and output settings over the real
// link, against a simulated meter whose sensor acts on them: what the meter then reports is what
// the page asked for, again and again, and back to the room's value once undone.
#include "tests/meter/LinkedMeter.h"

#include "sensorlink/DeviceMmAny.h"
#include "tools/metersim/MeterSensor.h"

#include <functional>
#include <memory>

namespace {

// Long enough for the worker to send anything queued and poll the sample meters once more.
constexpr uint32_t kLongerThanAPollMs = 2500;

class LiveMeterCalib : public metertest::LinkedMeterTest
{
protected:
    // A QV210 in a steady room (415 ppm, 21.50 °C), connected.
    void ConnectSteadyMeter()
    {
        metertest::SimulatedMeter& meter = UseMeter(L"QV210");
        const CMeterModel& model = *FindMeterModel(L"QV210");
        meter.Meter().AttachSensor(
            std::make_unique<CMeterSensor>(TheDeviceDb(), model, CRoomClimate::Steady()));
        m_map = MakeModelMap(TheDeviceDb(), model);
        ASSERT_TRUE(Connect()) << "link error " << ComGetPendingError();
    }
    // Lets the link send a setter's writes and poll again; the register as the meter reports it.
    int64_t Reported(const wchar_t* name)
    {
        RunFor(kLongerThanAPollMs);
        return CMeterRegister::Find(*m_map, name).Read(m_meter->Memory());
    }

    std::unique_ptr<CDeviceMmAny> m_map;
};

TEST_F(LiveMeterCalib, CalibrationsAndOverridesActOnWhatTheMeterReports)
{
    ConnectSteadyMeter();
    CO2Calib& co2 = m_functions.m_CO2Calib;
    TempCalib& temperature = m_functions.m_TempCalib;
    struct Step
    {
        const char* what;
        std::function<bool()> apply;
        // The register as the meter holds it, and the page's value once the link has polled it.
        const wchar_t* reported;
        int64_t expected;
        const CValueCalib& page;
        const char* shown;
    };
    const Step steps[] = {
        {"calibrated", [&] { return co2.Calibrate(600, false); }, L"CO2Raw", 600, co2, "600"},
        {"calibrated again", [&] { return co2.Calibrate(700, false); }, L"CO2Raw", 700, co2, "700"},
        {"restored", [&] { return co2.Calibrate(0, true); }, L"CO2Raw", 415, co2, "415"},
        {"calibrated after a restore", [&] { return co2.Calibrate(650, false); }, L"CO2Raw", 650, co2, "650"},
        {"overridden", [&] { return co2.SetOverride(900, true); }, L"CO2Raw", 900, co2, "900"},
        {"override off", [&] { return co2.SetOverride(0, false); }, L"CO2Raw", 650, co2, "650"},
        {"out-of-service value while in service", [&] { return co2.SetOosOverride(800, true); }, L"CO2Raw",
         650, co2, "650"},
        {"out of service",
         [&] {
             CMeterRegister::Find(*m_map, L"ErrorStatus")
                 .Write(m_meter->Memory(), CMeterSensor::kFatalErrorBit);
             return true;
         },
         L"CO2Raw", 800, co2, "800"},
        {"out-of-service value off", [&] { return co2.SetOosOverride(0, false); }, L"CO2Raw", 650, co2,
         "650"},
        {"temperature calibrated", [&] { return temperature.Calibrate(19.5, false); }, L"TempRaw", 1950,
         temperature, "19.50"},
        {"temperature restored", [&] { return temperature.Calibrate(0, true); }, L"TempRaw", 2150,
         temperature, "21.50"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.apply());
        EXPECT_EQ(Reported(step.reported), step.expected);
        EXPECT_EQ(TextToAnsi(step.page.m_calibrationText), step.shown);
    }
}

TEST_F(LiveMeterCalib, TheOutputFollowsItsSettingsAndOverride)
{
    ConnectSteadyMeter();
    OutputCtrl& outputs = m_functions.m_OutputCtrl;
    ASSERT_EQ(outputs.m_channelCount, 1);
    struct Step
    {
        const char* what;
        std::function<bool()> apply;
        // Output 1 in millivolts, and its level on the page in percent.
        int64_t millivolts;
        int32_t percent;
    };
    // The fresh meter's 0..10 V over 0..2000 ppm at 415 ppm.
    const Step steps[] = {
        {"fresh", [] { return true; }, 2075, 21},
        {"overridden at 50 %", [&] { return outputs.SetOverride(0, 50, true); }, 5000, 50},
        {"levels 2..10 V under the override", [&] { return outputs.SetMinMax(0, 2, 10, 0); }, 5000, 50},
        {"override off", [&] { return outputs.SetOverride(0, 0, false); }, 2000 + 415 * 4, 37},
        {"on the temperature (0..50 °C)", [&] { return outputs.SetSource(0, 1); }, 2000 + 2150 * 8 / 5, 54},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.apply());
        EXPECT_EQ(Reported(L"Out1Raw"), step.millivolts);
        EXPECT_EQ(outputs.m_channels[0].m_levelPercent, step.percent);
    }
}

} // namespace
