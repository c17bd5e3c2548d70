// Every writable value of the sample database, written over the real link into simulated meters
// below, at, inside and beyond its limits and its storage: the bytes that reach the meter are the
// value asked for, or there are none at all. Nothing a page or a file writes may wrap.
#include "tests/meter/LinkedMeter.h"

#include "sensorlink/DeviceMmAny.h"
#include "tools/metersim/MeterRegister.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using metertest::FirstDifference;
using metertest::MemoryImage;

// As x this marker asks for "off" or "restore": CO2_Override then stores 0x7fff and Out1_Override
// 0xffff. A value that does not take it must refuse it like any number beyond its limits, as the
// Misc2_Value row with the marker in y shows.
constexpr double kNone = 1e11;

// One write and its outcome. An empty register list means refusal, so a row that is accepted must
// name at least one register, even if the integer in it does not change.
struct WriteRow
{
    // The display value's name, passed unchanged to ComCheckWriteValue and ComWriteValue together
    // with x, y and z.
    const wchar_t* value;
    double x;
    double y;
    double z;
    // The registers the write must leave holding these integers; none: the link refuses the write
    // and the meter receives nothing.
    std::vector<std::pair<const wchar_t*, int64_t>> registers;
};

// Precision 12 keeps neighbouring rows apart in the trace: with the stream's default of six digits
// 2147483647 and 2147483648 would both print as 2.14748e+09. The marker 1e11 has twelve digits and
// still prints in full.
std::string Describe(const WriteRow& row)
{
    std::ostringstream text;
    text.precision(12);
    text << TextToAnsi(row.value) << "(" << row.x << ", " << row.y << ", " << row.z << ")";
    return text.str();
}

// The shared blocks of the sample database. Rows that change a register with the scr flag expect
// SCR = 2, the closing bracket; the meter's first contents hold none of the values written.
const std::vector<WriteRow> kIdentityRows = {
    {L"ComAddress", 0, 0, 0, {}},
    {L"ComAddress", 248, 0, 0, {}},
    {L"ComAddress", 300, 0, 0, {}},
    {L"ComAddress", 247, 0, 0, {{L"ComAddr", 247}, {L"SCR", 2}}},
    {L"ComAddress", 1, 0, 0, {{L"ComAddr", 1}}},
};

// Order matters here, as each row starts from the memory the row before it left. The row for 400
// names only the target because the row for 10000 has already set CO2CalCmd to 1. 70000 is there
// since its low 16 bits are 4464, a number within the limits: a check made after the cut to 16
// bits would let it through.
const std::vector<WriteRow> kCo2Rows = {
    {L"CO2_Value", -1, 0, 0, {}},
    {L"CO2_Value", 10001, 0, 0, {}},
    {L"CO2_Value", 70000, 0, 0, {}},
    {L"CO2_Value", 10000, 0, 0, {{L"CO2CalTarget", 10000}, {L"CO2CalCmd", 1}, {L"SCR", 2}}},
    {L"CO2_Value", 400, 0, 0, {{L"CO2CalTarget", 400}}},
    {L"CO2_Value", kNone, 0, 0, {{L"CO2CalTarget", 0}, {L"CO2CalCmd", 2}}},
};

// 0 is a real override and differs from "off", which is stored as 0x7fff (32767). The limit of
// 10000 keeps an ordinary override from ever being taken for "off".
const std::vector<WriteRow> kCo2OverrideRows = {
    {L"CO2_Override", -1, 0, 0, {}},
    {L"CO2_Override", 10001, 0, 0, {}},
    {L"CO2_Override", 40000, 0, 0, {}},
    {L"CO2_Override", 10000, 0, 0, {{L"CO2Override", 10000}}},
    {L"CO2_Override", 0, 0, 0, {{L"CO2Override", 0}}},
    {L"CO2_Override", kNone, 0, 0, {{L"CO2Override", 0x7fff}}},
};

// A list of its own, because the QV-I2C entry of kMeters joins the other CO2 lists without this
// one.
const std::vector<WriteRow> kCo2OosRows = {
    {L"CO2_OOS", 10001, 0, 0, {}},
    {L"CO2_OOS", 10000, 0, 0, {{L"CO2Oos", 10000}}},
    {L"CO2_OOS", kNone, 0, 0, {{L"CO2Oos", 0x7fff}}},
};

const std::vector<WriteRow> kTemperatureRows = {
    {L"Temp_Value", -40.01, 0, 0, {}},
    {L"Temp_Value", 85.01, 0, 0, {}},
    {L"Temp_Value", 400, 0, 0, {}},
    {L"Temp_Value", -40, 0, 0, {{L"TempCalTarget", -4000}, {L"SCR", 2}}},
    {L"Temp_Value", 85, 0, 0, {{L"TempCalTarget", 8500}}},
    {L"Temp_Value", kNone, 0, 0, {{L"TempCalTarget", 0x7fff}}},
    {L"Temp_OOS", -41, 0, 0, {}},
    {L"Temp_OOS", 86, 0, 0, {}},
    {L"Temp_OOS", -40, 0, 0, {{L"TempOos", -4000}}},
    {L"Temp_OOS", 85, 0, 0, {{L"TempOos", 8500}}},
    {L"Temp_OOS", kNone, 0, 0, {{L"TempOos", 0x7fff}}},
};

// Separate from kTemperatureRows so that the QV210 entry can leave it out; the QV-LP4 and QV-I2C
// entries join both.
const std::vector<WriteRow> kTemperatureOverrideRows = {
    {L"Temp_Override", 85.5, 0, 0, {}},
    {L"Temp_Override", -40, 0, 0, {{L"TempOverride", -4000}}},
    {L"Temp_Override", kNone, 0, 0, {{L"TempOverride", 0x7fff}}},
};

// Most values are tried one step outside a limit and then exactly on it, such as 721 and 720 for
// the period. The row that writes 0 to ABC_Enable finds the register already cleared by the test,
// so it holds whether or not bytes are sent; the row for 1 after it needs a real change.
const std::vector<WriteRow> kAbcFracRows = {
    {L"ABC_Enable", 2, 0, 0, {}},
    {L"ABC_Enable", -1, 0, 0, {}},
    {L"ABC_Enable", 0, 0, 0, {{L"AbcFlags", 0}}},
    {L"ABC_Enable", 1, 0, 0, {{L"AbcFlags", 1}}},
    {L"ABC_Period", 0, 0, 0, {}},
    {L"ABC_Period", 721, 0, 0, {}},
    {L"ABC_Period", 70000, 0, 0, {}},
    {L"ABC_Period", 1, 0, 0, {{L"AbcPeriod", 1}}},
    {L"ABC_Period", 720, 0, 0, {{L"AbcPeriod", 720}}},
    {L"ABC_Time", -1, 0, 0, {}},
    {L"ABC_Time", 721, 0, 0, {}},
    {L"ABC_Time", 720, 0, 0, {{L"AbcTime", 720}}},
    {L"ABC_Time", 0, 0, 0, {{L"AbcTime", 0}}},
    {L"ABC_Target", 299, 0, 0, {}},
    {L"ABC_Target", 601, 0, 0, {}},
    {L"ABC_Target", 300, 0, 0, {{L"AbcTarget", 300}}},
    {L"ABC_Target", 600, 0, 0, {{L"AbcTarget", 600}}},
    {L"FRAC_Mode", -1, 0, 0, {}},
    {L"FRAC_Mode", 3, 0, 0, {}},
    {L"FRAC_Mode", 2, 0, 0, {{L"FracMode", 2}}},
    {L"FRAC_Mode", 0, 0, 0, {{L"FracMode", 0}}},
    {L"FRAC_Static", 0, 0, 0, {}},
    {L"FRAC_Static", 256, 0, 0, {}},
    {L"FRAC_Static", 255, 0, 0, {{L"FracStatic", 255}}},
    {L"FRAC_Static", 1, 0, 0, {{L"FracStatic", 1}}},
};

// The QV210's output and miscellaneous parameters: the pairs carry their second level in y and the
// flags in z; the misc parameters take x (a choice) or y (a number), the page sending the no-value
// markers in the others.
const std::vector<WriteRow> kOutputMiscRows = {
    {L"Out1_Override", -0.01, 0, 0, {}},
    {L"Out1_Override", 100.01, 0, 0, {}},
    {L"Out1_Override", 100, 0, 0, {{L"Out1Override", 10000}}},
    {L"Out1_Override", 0, 0, 0, {{L"Out1Override", 0}}},
    {L"Out1_Override", kNone, 0, 0, {{L"Out1Override", 0xffff}}},
    {L"Out1_Mode", 0, 0, 0, {}},
    {L"Out1_Mode", 9, 0, 0, {}},
    {L"Out1_Mode", 8, 0, 0, {{L"Out1Mode", 8}}},
    {L"Out1_Mode", 1, 0, 0, {{L"Out1Mode", 1}}},
    {L"Out1_ErrInd", 2, 0, 0, {}},
    {L"Out1_ErrInd", 0, 0, 0, {{L"Out1Flags", 0}}},
    {L"Out1_ErrInd", 1, 0, 0, {{L"Out1Flags", 1}}},
    {L"Out1_Src", 2, 0, 0, {}},
    {L"Out1_Src", 1, 0, 0, {{L"Out1Src", 1}}},
    {L"Out1_Src", 0, 0, 0, {{L"Out1Src", 0}}},
    {L"Out1_Min", 0, 12, 0, {}},
    {L"Out1_Min", 0, 70, 0, {}},
    {L"Out1_Min", -1, 10, 0, {}},
    {L"Out1_Min", 0, 10, 11, {}},
    {L"Out1_Min", 0, 10, 3, {{L"Out1Min", 0}, {L"Out1Max", 10000}, {L"Out1Spec", 3}}},
    {L"Out1_Min", 2, 8, 1, {{L"Out1Min", 2000}, {L"Out1Max", 8000}, {L"Out1Spec", 1}}},
    {L"Out1_1_Low", 0, 20000, 0, {}},
    {L"Out1_1_Low", 0, 70000, 0, {}},
    {L"Out1_1_Low", -1, 100, 0, {}},
    {L"Out1_1_Low", 0, 10000, 0, {{L"Out1Low1", 0}, {L"Out1High1", 10000}, {L"Out1Spec", 0}}},
    {L"Out1_1_Low", 400, 2000, 1, {{L"Out1Low1", 400}, {L"Out1High1", 2000}, {L"Out1Spec", 1}}},
    {L"Out1_2_Low", -41, 0, 0, {}},
    {L"Out1_2_Low", 0, 86, 0, {}},
    {L"Out1_2_Low", -40, 85, 0, {{L"Out1Low2", -4000}, {L"Out1High2", 8500}, {L"Out1Spec", 0}}},
    {L"Misc1_Value", 4, kNone, -1, {}},
    {L"Misc1_Value", 3, kNone, -1, {{L"MiscChoice", 3}}},
    {L"Misc1_Value", 1, kNone, -1, {{L"MiscChoice", 1}}},
    {L"Misc2_Value", 3, 9000, -1, {}},
    {L"Misc2_Value", 3, 70000, -1, {}},
    {L"Misc2_Value", 3, -40000, -1, {}},
    {L"Misc2_Value", 3, -501, -1, {}},
    {L"Misc2_Value", 3, kNone, -1, {}},
    {L"Misc2_Value", 3, -500, -1, {{L"MiscAltitude", -500}}},
    {L"Misc2_Value", 3, 5000, -1, {{L"MiscAltitude", 5000}}},
    {L"Misc3_Value", 3, 1000001, -1, {}},
    {L"Misc3_Value", 3, 6553.6, -1, {}},
    {L"Misc3_Value", 3, -0.1, -1, {}},
    {L"Misc3_Value", 3, 6553.5, -1, {{L"MiscPressure", 65535}}},
    {L"Misc3_Value", 3, 1013.2, -1, {{L"MiscPressure", 10132}}},
};

// Stands in for kCo2Rows in the QV-LP4 entry, where the same value ends at 5000 instead of 10000.
const std::vector<WriteRow> kLowPowerRows = {
    {L"CO2_Value", 5001, 0, 0, {}},
    {L"CO2_Value", 5000, 0, 0, {{L"CO2CalTarget", 5000}, {L"CO2CalCmd", 1}, {L"SCR", 2}}},
};

// Log_ClearLog takes only 0 and stores the fixed code 0xa5 whatever the argument, so its register
// never holds x. Log_LogPeriod carries two settings in one write, x for LogStartSleep and y for
// LogPeriod; each is tried at 65536 while the other is in range, and either one refuses both. The
// clock ends at the largest signed 32-bit integer.
const std::vector<WriteRow> kJ58LoggerRows = {
    {L"Log_ActivePgm", 2, 0, 0, {}},
    {L"Log_ActivePgm", 1, 0, 0, {{L"LogFlags", 1}}},
    {L"Log_ActivePgm", 0, 0, 0, {{L"LogFlags", 0}}},
    {L"Log_ClearLog", 1, 0, 0, {}},
    {L"Log_ClearLog", 0, 0, 0, {{L"LogClear", 0xa5}}},
    {L"Log_LogPeriod", -1, 0, 0, {}},
    {L"Log_LogPeriod", 65536, 0, 0, {}},
    {L"Log_LogPeriod", 0, 65536, 0, {}},
    {L"Log_LogPeriod", 65535, 65535, 0, {{L"LogStartSleep", 65535}, {L"LogPeriod", 65535}}},
    {L"Log_LogPeriod", 10, 60, 0, {{L"LogStartSleep", 10}, {L"LogPeriod", 60}}},
    {L"Log_LogRTC", -1, 0, 0, {}},
    {L"Log_LogRTC", 2147483648.0, 0, 0, {}},
    {L"Log_LogRTC", 2147483647, 0, 0, {{L"LogRtc", 2147483647}}},
    {L"Log_LogRTC", 7, 0, 0, {{L"LogRtc", 7}}},
};

// 70000 cut to 16 bits is 4464, which lies below this meter's limit of 5000, so only a check of
// the number as asked for can refuse it.
const std::vector<WriteRow> kQjBusRows = {
    {L"CO2_Value", 5001, 0, 0, {}},
    {L"CO2_Value", 70000, 0, 0, {}},
    {L"CO2_Value", 5000, 0, 0, {{L"CO2CalTarget", 5000}, {L"SCR", 2}}},
};

// Copies the groups one after another and keeps the order of their rows, which the test relies on
// because a row may build on what an earlier one wrote.
std::vector<WriteRow> Join(std::initializer_list<const std::vector<WriteRow>*> groups)
{
    std::vector<WriteRow> rows;
    for (const std::vector<WriteRow>* group : groups)
        rows.insert(rows.end(), group->begin(), group->end());
    return rows;
}

// The parameter of one test run: a model name for UseMeter and FindMeterModel, and the rows
// written to that meter in sequence.
struct MeterRows
{
    const wchar_t* model;
    std::vector<WriteRow> rows;
};

// Must stay below the row lists. Objects at namespace scope in one source file are initialised in
// the order of their definitions, and Join copies the lists while kMeters is being built, so a
// list defined further down would not exist yet.
const MeterRows kMeters[] = {
    {L"QV210", Join({&kIdentityRows, &kCo2Rows, &kCo2OverrideRows, &kCo2OosRows, &kTemperatureRows,
                     &kAbcFracRows, &kOutputMiscRows})},
    {L"QV-LP4", Join({&kIdentityRows, &kLowPowerRows, &kCo2OverrideRows, &kCo2OosRows, &kTemperatureRows,
                      &kTemperatureOverrideRows})},
    {L"QV-I2C",
     Join({&kIdentityRows, &kCo2Rows, &kCo2OverrideRows, &kTemperatureRows, &kTemperatureOverrideRows})},
    {L"QV58", kJ58LoggerRows},
    {L"QV-QJ5", kQjBusRows},
};

// A failing row names its meter.
void PrintTo(const MeterRows& meter, std::ostream* out)
{
    *out << TextToAnsi(meter.model);
}

// The registers whose earlier bits the flag values keep: cleared, so the rows can name the result.
const wchar_t* const kFlagRegisters[] = {L"AbcFlags", L"Out1Flags", L"LogFlags"};

class WriteRangeLink : public metertest::LinkedMeterTest, public testing::WithParamInterface<MeterRows>
{
};

// For each row the test copies the simulated memory, sets the named registers in the copy, sends
// the write over the link and compares both memories whole. A register the row does not name must
// therefore keep its content.
TEST_P(WriteRangeLink, OnlyValuesTheMeterCanHoldReachIt)
{
    const MeterRows& meter = GetParam();
    metertest::SimulatedMeter& simulated = UseMeter(meter.model);
    // This map belongs to the test alone: it supplies register positions and the list of writable
    // values, while the writes themselves go through the link's Com functions.
    const std::unique_ptr<CDeviceMmAny> map = MakeModelMap(TheDeviceDb(), *FindMeterModel(meter.model));
    // Done in the simulated memory before Connect, so the link meets cleared flags from its first
    // read.
    for (const wchar_t* name : kFlagRegisters)
        CMeterRegister::Find(*map, name).Write(simulated.Memory(), 0);
    ASSERT_TRUE(Connect()) << "link error " << ComGetPendingError();

    // The table covers every value the meter's map lets a page or a file write.
    std::set<std::wstring> covered;
    // A new writable value in the database fails here, by name, until the meter's list has a row
    // for it.
    for (const WriteRow& row : meter.rows)
        covered.insert(row.value);
    for (const auto& [name, value] : map->GetDisplayValueMap())
        EXPECT_TRUE(value.m_settable == 0 || covered.count(name.GetString()) != 0) << TextToAnsi(name);

    for (const WriteRow& row : meter.rows) {
        SCOPED_TRACE(Describe(row));
        // Taken afresh for each row, so earlier accepted writes are part of what is expected.
        CMeterMemory expected = simulated.Memory();
        for (const auto& [name, integer] : row.registers) {
            const CMeterRegister target = CMeterRegister::Find(*map, name);
            // A register the model does not have stops the test here instead of leaving the
            // expected memory without the row's change.
            ASSERT_TRUE(target.IsPresent()) << TextToAnsi(name);
            target.Write(expected, integer);
        }
        const size_t writesBefore = simulated.Meter().GetWriteLog().size();
        const bool refused = row.registers.empty();
        // The check and the write must agree: the check comes first and has to foretell what
        // ComWriteValue returns for the same arguments.
        EXPECT_EQ(ComCheckWriteValue(row.value, row.x, row.y, row.z).IsRefused(), refused);
        EXPECT_EQ(ComWriteValue(row.value, row.x, row.y, row.z), !refused);
        // Refused rows go through the refresh and the wait as well, so that a write queued in
        // spite of the refusal is looked for after the link has had its turn.
        ComRequestRefresh();
        ASSERT_TRUE(RunUntilWritten());
        // An empty string means that no byte differs.
        EXPECT_EQ(FirstDifference(MemoryImage::Of(expected), MemoryImage::Of(simulated.Memory())), "");
        if (refused) {
            // The memory comparison alone would miss a write that sends the bytes the meter
            // already holds; the log also counts those.
            EXPECT_EQ(simulated.Meter().GetWriteLog().size(), writesBefore)
                << "a refused write sends nothing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Meters, WriteRangeLink, testing::ValuesIn(kMeters),
                         [](const testing::TestParamInfo<MeterRows>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "QV-LP4" becomes "QVLP4". Names must also stay distinct
                             // once the hyphens are gone.
                             std::string name = TextToAnsi(info.param.model);
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
