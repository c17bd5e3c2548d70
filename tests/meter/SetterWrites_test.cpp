// Every writable value of the sample database, written by the setter of its function object as the
// pages call it: the markers the setters send for "off", "restore" and "none" (1e11 in x where the
// value takes it, the miscellaneous page's y = 1e11 and z = -1 in the arguments a parameter does
// not use) are never refused by the map's range checks.
#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"
#include "tools/metersim/MeterMemory.h"
#include "tools/metersim/MeterModel.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

using metertest::MapLink;

namespace {

constexpr double kNone = 1e11;

struct SetterRow
{
    const char* value;
    // marker: the value takes the no-value marker 1e11.
    std::function<bool(CMeterFunctions& f, bool marker)> set;
};

const SetterRow kSetters[] = {
    {"ComAddress", [](CMeterFunctions& f, bool) { return f.m_MeterID.SetNetworkAddress(5); }},
    {"CO2_Value", [](CMeterFunctions& f, bool marker) { return f.m_CO2Calib.Calibrate(400, marker); }},
    {"CO2_Override", [](CMeterFunctions& f, bool marker) { return f.m_CO2Calib.SetOverride(400, !marker); }},
    {"CO2_OOS", [](CMeterFunctions& f, bool marker) { return f.m_CO2Calib.SetOosOverride(400, !marker); }},
    {"Temp_Value", [](CMeterFunctions& f, bool marker) { return f.m_TempCalib.Calibrate(20, marker); }},
    {"Temp_Override", [](CMeterFunctions& f, bool marker) { return f.m_TempCalib.SetOverride(20, !marker); }},
    {"Temp_OOS", [](CMeterFunctions& f, bool marker) { return f.m_TempCalib.SetOosOverride(20, !marker); }},
    {"ABC_Enable", [](CMeterFunctions& f, bool) { return f.m_ABCCtrl.SetEnable(true); }},
    {"ABC_Period", [](CMeterFunctions& f, bool) { return f.m_ABCCtrl.SetPeriod(180); }},
    {"ABC_Time", [](CMeterFunctions& f, bool) { return f.m_ABCCtrl.SetElapsedTime(10); }},
    {"ABC_Target", [](CMeterFunctions& f, bool) { return f.m_ABCCtrl.SetTarget(400); }},
    {"FRAC_Mode", [](CMeterFunctions& f, bool) { return f.m_FRACCtrl.SetMode(1); }},
    {"FRAC_Static", [](CMeterFunctions& f, bool) { return f.m_FRACCtrl.SetStaticValue(10); }},
    {"Out1_Override", [](CMeterFunctions& f, bool marker) { return f.m_OutputCtrl.SetOverride(0, 50, !marker); }},
    {"Out1_Mode", [](CMeterFunctions& f, bool) { return f.m_OutputCtrl.SetMode(0, 1); }},
    {"Out1_ErrInd", [](CMeterFunctions& f, bool) { return f.m_OutputCtrl.SetErrorIndication(0, true); }},
    {"Out1_Min", [](CMeterFunctions& f, bool) { return f.m_OutputCtrl.SetMinMax(0, 2, 8, 1); }},
    {"Out1_1_Low", [](CMeterFunctions& f, bool) { return f.m_OutputCtrl.SetLowHigh(0, 400, 2000, 1); }},
    {"Out1_Src", [](CMeterFunctions& f, bool) { return f.m_OutputCtrl.SetSource(0, 1); }},
    {"Out1_2_Low", [](CMeterFunctions& f, bool) { return f.m_OutputCtrl.SetLowHigh(0, -5, 45, 1); }},
    // The page sends the markers in the arguments the parameter's kind leaves unused.
    {"Misc1_Value", [](CMeterFunctions& f, bool) { return f.m_MiscCtrl.SetValue(0, 1, kNone, -1); }},
    {"Misc2_Value", [](CMeterFunctions& f, bool) { return f.m_MiscCtrl.SetValue(1, 3, 250, -1); }},
    {"Misc3_Value", [](CMeterFunctions& f, bool) { return f.m_MiscCtrl.SetValue(2, 3, 1013.2, -1); }},
    {"Log_ClearLog", [](CMeterFunctions& f, bool) { return f.m_LogCtrl.ClearLog(); }},
    {"Log_LogPeriod", [](CMeterFunctions& f, bool) { return f.m_LogCtrl.SetPeriods(10, 60); }},
    {"Log_LogRTC", [](CMeterFunctions& f, bool) { return f.m_LogCtrl.SetClockNow(); }},
    // Last: a logger that runs takes no other setting.
    {"Log_ActivePgm", [](CMeterFunctions& f, bool) { return f.m_LogCtrl.SetActiveByProgram(true); }},
};

} // namespace

TEST(SetterWrites, NoMarkerASetterSendsIsRefused)
{
    int markersSent = 0;
    for (const wchar_t* model : {L"QV210", L"QV-LP4", L"QV-I2C", L"QV58", L"QV-QJ5"}) {
        SCOPED_TRACE(TextToAnsi(model));
        // The meter as it leaves the factory, read whole.
        const CMeterModel& meter = *FindMeterModel(model);
        std::unique_ptr<CDeviceMmAny> map = MakeModelMap(metertest::SampleDb(), meter);
        const CMeterMemory memory(metertest::SampleDb(), meter);
        const std::map<uint32_t, uint32_t> blocks = map->GetInitialReadRange().GetBlocks();
        for (const auto& [start, length] : blocks)
            metertest::Feed(*map, start, memory.ReadAt(start, length));
        MapLink link(std::move(map));
        CMeterFunctions functions;
        functions.OnMeterState(CAnyCalib::kEventConnected);
        std::set<std::string> settable;
        std::set<std::string> takingMarker;
        for (const auto& [name, value] : link.Map().GetDisplayValueMap()) {
            if (value.m_settable != 0)
                settable.insert(TextToAnsi(name));
            if (value.m_noval != 0)
                takingMarker.insert(TextToAnsi(name));
        }
        std::set<std::string> written;
        for (const SetterRow& row : kSetters) {
            if (settable.count(row.value) == 0)
                continue;
            SCOPED_TRACE(row.value);
            link.m_writes.clear();
            EXPECT_TRUE(row.set(functions, takingMarker.count(row.value) != 0));
            ASSERT_FALSE(link.m_writes.empty()) << "the setter wrote nothing";
            EXPECT_EQ(link.m_writes.back().name, row.value);
            EXPECT_TRUE(link.m_writes.back().accepted);
            const MapLink::Write& write = link.m_writes.back();
            markersSent += (write.x == kNone) + (write.y == kNone) + (write.z == -1);
            written.insert(row.value);
        }
        EXPECT_EQ(written, settable) << "every writable value has its setter in the table";
    }
    EXPECT_GE(markersSent, 20) << "the markers were sent";
}
