/*
 * Exercises the device map on small maps built by hand, without a link. A test adds variables,
 * which are typed places in the meter's memory, and display values, whose get and set expressions
 * read and assign those variables. It then calls SetValue or CheckValue and compares the queued
 * writes and the value read back. Load stands in for data read from the meter, and TakeAllWrites
 * empties the queue, so a second call sees only what was queued since. The later tests cover
 * refusals: which limit or variable width caused them and the range they quote.
 */
#include "sensorlink/LinkError.h"
#include "tests/sensorlink/MapFixture.h"
#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t kTargetAddress = 0x20;
constexpr int32_t kOtherAddress = 0x22;
// Addresses from 0x01000000 up are EEPROM and the small ones RAM, which is the split
// GetWritableRamRange goes by.
constexpr int32_t kScrAddress = 0x01000000;
constexpr int32_t kCalAddress = 0x01000010;
constexpr int32_t kArrayAddress = 0x40;

// Builds an expected write; the block's length follows from the number of bytes, so a queued write
// of another width does not compare equal.
CRange WriteOf(uint32_t address, std::vector<BYTE> bytes)
{
    return CRange(address, static_cast<uint32_t>(bytes.size()), bytes.data());
}

// target holds 400, arr holds 1 2 3 4; cal is an EEPROM variable with the scr flag.
void BuildStandardMap(MapFixture& fixture)
{
    // The fields after the address are the length in bytes, the element count, then the writable,
    // signed and scr flags. With the address alone a variable is one writable, unsigned element of
    // two bytes.
    fixture.AddVariable(L"target", {kTargetAddress});
    fixture.AddVariable(L"other", {kOtherAddress});
    fixture.AddVariable(L"SCR", {kScrAddress, 1});
    fixture.AddVariable(L"cal", {kCalAddress, 2, 1, true, true, true});
    fixture.AddVariable(L"arr", {kArrayAddress, 1, 4});
    fixture.AddValue(L"Target", "target", "target = x");
    fixture.AddValue(L"TargetTenths", "target / 10", "target = x * 10");
    fixture.AddValue(L"Other", "other", "other = x");
    fixture.AddValue(L"OtherOrOff", "other", "other = if(equal(x, noVal), 0x7fff, x)");
    fixture.AddValue(L"Cal", "cal", "cal = x + y + z");
    fixture.AddValue(L"ArrayShift", "array_get(0, &arr)", "array_add(x, &arr)");
    // The assignment succeeds before the division by zero throws, which leaves a changed variable
    // that has to be undone.
    fixture.AddValue(L"FailsAfterAssigning", "0", "target = x; 1 / 0");
    fixture.AddValue(L"ArrayFailsAfterAdding", "0", "array_add(x, &arr); 1 / 0");
    fixture.Finish();
    fixture.Load(kTargetAddress, {0x01, 0x90});
    fixture.Load(kArrayAddress, {1, 2, 3, 4});
}

class DeviceMmAnyTest : public ::testing::Test, public MapFixture
{
protected:
    void SetUp() override { BuildStandardMap(*this); }
};

} // namespace

// The comparison is made on the variable, not on the value shown. 40.03 in TargetTenths becomes
// 400.3, too close to the stored 400 to be written, while 40.1 becomes 401 and is sent. An
// accepted call can therefore queue nothing. A tie goes to the lower integer here: 2.5 is stored
// as 2.
TEST_F(DeviceMmAnyTest, SetWritesOnlyChangesBeyondTheTolerance)
{
    const struct
    {
        const wchar_t* value;
        double x;
        std::vector<CRange> writes;
        double readBack;
    } rows[] = {
        {L"Target", 399.6, {}, 400},
        {L"Target", 400.4, {}, 400},
        {L"Target", 401, {WriteOf(kTargetAddress, {0x01, 0x91})}, 401},
        {L"Target", 400.6, {WriteOf(kTargetAddress, {0x01, 0x91})}, 401},
        {L"Target", 2.5, {WriteOf(kTargetAddress, {0x00, 0x02})}, 2},
        {L"TargetTenths", 40.1, {WriteOf(kTargetAddress, {0x01, 0x91})}, 40.1},
        {L"TargetTenths", 40.03, {}, 40},
    };
    for (const auto& row : rows) {
        // Each row needs its own map, since a write changes the number the next one would be
        // compared with.
        MapFixture fresh;
        BuildStandardMap(fresh);
        EXPECT_TRUE(fresh.map.SetValue(row.value, row.x, 0, 0)) << TextToAnsi(row.value) << " " << row.x;
        EXPECT_EQ(row.writes, fresh.TakeAllWrites()) << TextToAnsi(row.value) << " " << row.x;
        EXPECT_NEAR(row.readBack, fresh.Read(row.value), 1e-9) << "the map shows the write at once";
    }
}

TEST_F(DeviceMmAnyTest, WritesIntoScrVariablesAreBracketed)
{
    // The arguments add up to 6. SCR must be set to 1 ahead of the data and to 2 after it, so the
    // order of the three ranges is part of the test.
    EXPECT_TRUE(map.SetValue(L"Cal", 1, 2, 3));
    EXPECT_EQ((std::vector<CRange>{WriteOf(kScrAddress, {1}), WriteOf(kCalAddress, {0x00, 0x06}),
                                   WriteOf(kScrAddress, {2})}),
              TakeAllWrites());

    // This variable has no scr flag, so the write goes out alone, and -1 is sent as the bit
    // pattern 0xFFFF.
    EXPECT_TRUE(map.WriteVariableInt(L"other", -1));
    EXPECT_EQ((std::vector<CRange>{WriteOf(kOtherAddress, {0xFF, 0xFF})}), TakeAllWrites());
}

TEST_F(DeviceMmAnyTest, ArrayChangesAreWrittenWhole)
{
    // Adding 10 to 1, 2, 3, 4 changes every element, and all four leave in one block.
    EXPECT_TRUE(map.SetValue(L"ArrayShift", 10, 0, 0));
    EXPECT_EQ((std::vector<CRange>{WriteOf(kArrayAddress, {11, 12, 13, 14})}), TakeAllWrites());
    EXPECT_EQ(11, Read(L"ArrayShift"));
}

// A set expression that throws part-way must not write what it assigned before the throw, neither
// now nor with the next write.
TEST_F(DeviceMmAnyTest, FailingSetExpressionQueuesNothing)
{
    EXPECT_FALSE(map.SetValue(L"FailsAfterAssigning", 999, 0, 0));
    EXPECT_FALSE(map.SetValue(L"ArrayFailsAfterAdding", 10, 0, 0));
    EXPECT_TRUE(TakeAllWrites().empty());
    EXPECT_EQ(400, Read(L"Target"));
    EXPECT_EQ(1, Read(L"ArrayShift"));

    // An unrelated write picks up leftovers: had 999 or the shifted array stayed marked as
    // changed, it would be queued along with these two bytes.
    EXPECT_TRUE(map.SetValue(L"Other", 5, 0, 0));
    EXPECT_EQ((std::vector<CRange>{WriteOf(kOtherAddress, {0x00, 0x05})}), TakeAllWrites());
}

TEST_F(DeviceMmAnyTest, WriteLimitsAndNoValue)
{
    // A reference into the map, so the limits and flags set below apply to the calls that follow.
    CMeasData& limited = map.GetDisplayValueMap()[L"OtherOrOff"];
    limited.m_minimum = 0;
    limited.m_maximum = 5000;
    EXPECT_FALSE(map.SetValue(L"OtherOrOff", 6000, 0, 0));
    // Without m_noval the marker is an ordinary number, far above the maximum.
    EXPECT_FALSE(map.SetValue(L"OtherOrOff", 1e11, 0, 0));
    EXPECT_FALSE(map.SetValue(L"OtherOrOff", std::nan(""), 0, 0));
    limited.m_noval = 1;
    EXPECT_TRUE(map.SetValue(L"OtherOrOff", 1e11, 0, 0));
    // The set expression turns the marker into 0x7fff before it reaches the variable, so the width
    // check sees a number that fits.
    EXPECT_EQ((std::vector<CRange>{WriteOf(kOtherAddress, {0x7F, 0xFF})}), TakeAllWrites());
    // Accepting the marker does not lift the limits for ordinary numbers.
    EXPECT_FALSE(map.SetValue(L"OtherOrOff", 6000, 0, 0));
    EXPECT_TRUE(map.SetValue(L"OtherOrOff", 5000, 0, 0));
    EXPECT_EQ((std::vector<CRange>{WriteOf(kOtherAddress, {0x13, 0x88})}), TakeAllWrites());

    // The marker passes the limits, but a set expression that hands it to the variable as it is
    // would send a wrapped number.
    map.GetDisplayValueMap()[L"Other"].m_noval = 1;
    EXPECT_FALSE(map.SetValue(L"Other", 1e11, 0, 0));
    EXPECT_TRUE(TakeAllWrites().empty());

    map.GetDisplayValueMap()[L"Target"].m_settable = 0;
    EXPECT_FALSE(map.SetValue(L"Target", 1, 0, 0));
    EXPECT_FALSE(map.SetValue(L"NoSuchValue", 1, 0, 0));

    CMeasData defaults;
    map.GetDisplayValueMap()[L"Defaults"] = defaults;
    map.GetDisplayValueMap()[L"Defaults"].m_settable = 1;
    EXPECT_FALSE(map.SetValue(L"Defaults", 0.5, 0, 0)) << "a default-built value accepts nothing";
}

TEST_F(DeviceMmAnyTest, ShadowAddressesReceiveTheSameBytes)
{
    AddVariable(L"shadowed", {0x30, 2, 1, true, false, false, {0x01000030, 0x01000040}});
    // One range with three blocks, the variable's own address and its two shadows, so that the
    // copies travel together.
    const CRange write = map.GetVariables()[L"shadowed"].MakeWriteRange(0x0102);
    EXPECT_EQ(3u, write.GetBlockCount());
    for (const uint32_t address : {0x30u, 0x01000030u, 0x01000040u})
        EXPECT_EQ((std::vector<BYTE>{0x01, 0x02}), write.GetData(address, 2)) << address;

    // Once the variable is not writable, no range is made for the shadows either.
    map.GetVariables()[L"shadowed"].m_writable = 0;
    EXPECT_TRUE(map.GetVariables()[L"shadowed"].MakeWriteRange(1).IsEmpty());
}

// The same bytes 0xFF 0xFE read as -2 or 65534 depending on the signed flag. GetVariableInt
// returns 0 for arrays, texts and unknown names alike, so a caller cannot tell these from a stored
// 0; IsIntegerVariable makes the difference.
TEST_F(DeviceMmAnyTest, VariablesByName)
{
    AddVariable(L"signedPair", {0x50, 2, 1, false, true});
    AddVariable(L"unsignedPair", {0x52, 2, 1, false, false});
    Finish();
    Load(0x50, {0xFF, 0xFE, 0xFF, 0xFE});
    Load(kArrayAddress, {1, 2, 3, 4});
    EXPECT_EQ(-2, map.GetVariableInt(L"signedPair"));
    EXPECT_EQ(65534, map.GetVariableInt(L"unsignedPair"));
    EXPECT_EQ(0, map.GetVariableInt(L"arr"));
    EXPECT_EQ(0, map.GetVariableInt(L"ProductCode"));
    EXPECT_EQ(0, map.GetVariableInt(L"nothing"));
    EXPECT_EQ(CString(L"K30"), map.GetVariableText(L"ProductCode"));
    EXPECT_EQ(CString(L"Quorvane AB"), map.GetVariableText(L"VendorName"));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), map.GetVariableBytes(L"arr"));
    EXPECT_TRUE(map.GetVariableRange(L"nothing").IsEmpty());
    EXPECT_EQ(CRange(kArrayAddress, 4), map.GetVariableRange(L"arr"));

    // Starts as true, so the false checked below must have been set by the call.
    bool writable = true;
    EXPECT_TRUE(map.GetVariableWritable(L"signedPair", writable));
    EXPECT_FALSE(writable);
    // The result says whether the question applies, not whether the variable is writable: an array
    // gives false although ArrayShift can write it.
    EXPECT_FALSE(map.GetVariableWritable(L"arr", writable));
    EXPECT_TRUE(map.IsIntegerVariable(L"target"));
    EXPECT_FALSE(map.IsIntegerVariable(L"arr"));
    EXPECT_FALSE(map.WriteVariableInt(L"signedPair", 1));
    EXPECT_FALSE(map.WriteVariableInt(L"arr", 1));
}

TEST_F(DeviceMmAnyTest, DisplayValueCopiesCarryNoExpressions)
{
    CMeasData value;
    ASSERT_TRUE(map.GetDisplayValue(L"TargetTenths", value));
    EXPECT_DOUBLE_EQ(40.0, value.m_value);
    EXPECT_EQ(nullptr, value.m_getExpression);
    EXPECT_EQ(nullptr, value.m_setExpression);
    EXPECT_EQ(1, value.m_settable);

    // Filled in beforehand to show that a failed lookup resets the whole copy rather than leaving
    // the previous value's fields in it.
    value.m_format = L"%d";
    value.m_display = 1;
    EXPECT_FALSE(map.GetDisplayValue(L"NoSuchValue", value));
    EXPECT_TRUE(value.m_name.IsEmpty());
    EXPECT_TRUE(value.m_format.IsEmpty());
    EXPECT_TRUE(std::isnan(value.m_value));
    EXPECT_EQ(0, value.m_display);
    EXPECT_EQ(0, value.m_settable);
}

TEST_F(DeviceMmAnyTest, DisplayValueListsInNameOrder)
{
    map.GetDisplayValueMap()[L"Target"].m_display = 1;
    map.GetDisplayValueMap()[L"Other"].m_display = 1;
    map.GetDisplayValueMap()[L"Cal"].m_prop = L"verify";
    map.GetDisplayValueMap()[L"Target"].m_prop = L"verify";
    // Starts with three entries to show that the call replaces the content of the vector and does
    // not add to it.
    std::vector<CMeasData> values(3);
    map.GetDisplayValues(values);
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(CString(L"Other"), values[0].m_name);
    EXPECT_EQ(CString(L"Target"), values[1].m_name);
    EXPECT_EQ(400, values[1].m_value);

    map.GetDisplayValuesByProp(values, L"verify");
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(CString(L"Cal"), values[0].m_name);
    // The property is compared with regard to case, and an empty one selects nothing, even though
    // most values here have no property.
    map.GetDisplayValuesByProp(values, L"Verify");
    EXPECT_TRUE(values.empty());
    map.GetDisplayValuesByProp(values, L"");
    EXPECT_TRUE(values.empty());
}

TEST_F(DeviceMmAnyTest, WritableRamRangeLeavesOutProtectedAndEeprom)
{
    // Protecting a single byte of the two-byte variable is enough to leave out all of it.
    map.GetWriteProtectRange().AddBlock(kOtherAddress, 1);
    CRange expected(kTargetAddress, 2);
    expected.AddBlock(kArrayAddress, 4);
    EXPECT_EQ(expected, map.GetWritableRamRange());
}

// %d rounds to the nearest integer, so 400.6 prints as 401. A format that does not suit a number,
// such as %s, falls back to six decimals; an empty one does so only if the default is asked for.
TEST(MeasDataTest, FormatValue)
{
    CMeasData value;
    value.m_value = 400.6;
    const struct
    {
        const wchar_t* format;
        bool useDefault;
        const wchar_t* expected;
    } rows[] = {{L"%d ppm", false, L"401 ppm"},
                {L"%.2f", false, L"400.60"},
                {L"", true, L"400.600000"},
                {L"", false, L""},
                {L"%s", false, L"400.600000"}};
    for (const auto& row : rows) {
        value.m_format = row.format;
        EXPECT_EQ(CString(row.expected), value.FormatValue(row.useDefault)) << TextToAnsi(row.format);
    }

    value.m_format = L"%d";
    value.m_value = 1e11;
    EXPECT_FALSE(value.FormatValue(true).IsEmpty());
    // The same 1e11 is blank only for a value that takes the marker; otherwise it is a number to
    // be shown.
    value.m_noval = 1;
    EXPECT_TRUE(value.FormatValue(true).IsEmpty());
}

// Both integer forms go down to the next lower integer: 2.79 gives 2 and -2.85 gives -3. The
// unsigned form of -3 is its two's complement, 0xFFFFFFFD.
TEST(MeasDataTest, IntegerFormsAndLabels)
{
    CMeasData value;
    EXPECT_EQ(0.0, value.GetValue()) << "NaN reads as 0";
    value.m_value = -2.85;
    EXPECT_EQ(-3, value.GetRoundedValue());
    EXPECT_EQ(0xFFFFFFFDu, value.GetValueUInt());
    value.m_value = 2.79;
    EXPECT_EQ(2, value.GetRoundedValue());
    EXPECT_EQ(2u, value.GetValueUInt());

    value.m_name = L"CO2_Value";
    value.m_unit = L"ppm";
    EXPECT_EQ(CString(L"CO2_Value [ppm]"), value.GetLabelWithUnit());
    value.m_shortName = L"CO2";
    EXPECT_EQ(CString(L"CO2 [ppm]"), value.GetLabelWithUnit());
}

// A constant holds 1 to 1024 characters, and the constructor throws outside that. Having no
// address, it yields an empty range and so adds nothing to a read or a write.
TEST(VariableTest, TextConstants)
{
    EXPECT_THROW(CVariable{CString()}, CLinkError);
    EXPECT_THROW(CVariable{CString(L'a', 1025)}, CLinkError);
    const CVariable text(CString(L'a', 1024));
    EXPECT_EQ(1024, text.m_count);
    EXPECT_EQ(CVariable::kNoAddress, text.m_address);
    EXPECT_TRUE(text.GetRange().IsEmpty());
    EXPECT_EQ(1024, text.GetText().GetLength());
}

namespace {

constexpr int32_t kCheckedAddress = 0x30;
// Four bytes after the first address, so that even a variable of four bytes there does not overlap
// this one.
constexpr int32_t kSecondAddress = 0x34;

// One write into a variable of the given width and signedness: the bytes queued, or none when the
// map refuses the integer.
struct WidthRow
{
    BYTE length;
    bool isSigned;
    double x;
    // High byte first; left empty for a number the variable cannot hold.
    std::vector<BYTE> bytes;
};

std::string RowName(const WidthRow& row)
{
    return std::to_string(row.length) + (row.isSigned ? " signed " : " unsigned ") + std::to_string(row.x);
}

} // namespace

// Every changed variable must hold the integer its set expression assigned: anything beyond the
// element would reach the meter as another number (70000 as 4464, -40000 as 25536).
TEST(DeviceMmAnyWriteCheckTest, ChangedVariablesMustHoldTheirIntegers)
{
    // Each width is tried at its last number that fits and the first that does not. Rounding comes
    // before the check: 255.5 is stored as 255 and passes, 255.6 would be 256 and is refused. No
    // accepted row writes 0, because the variable already holds 0 and nothing would be queued.
    const WidthRow rows[] = {
        {1, false, 1, {0x01}},
        {1, false, 255, {0xFF}},
        {1, false, 255.5, {0xFF}},
        {1, false, 255.6, {}},
        {1, false, 256, {}},
        {1, false, -1, {}},
        {1, true, 127, {0x7F}},
        {1, true, 128, {}},
        {1, true, -128, {0x80}},
        {1, true, -129, {}},
        {2, false, 65535, {0xFF, 0xFF}},
        {2, false, 65536, {}},
        {2, false, 70000, {}},
        {2, false, -1, {}},
        {2, true, 32767, {0x7F, 0xFF}},
        {2, true, 32768, {}},
        {2, true, -32768, {0x80, 0x00}},
        {2, true, -40000, {}},
        {4, false, 4294967295.0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {4, false, 4294967296.0, {}},
        {4, false, -1, {}},
        {4, true, 2147483647.0, {0x7F, 0xFF, 0xFF, 0xFF}},
        {4, true, 2147483648.0, {}},
        {4, true, -2147483648.0, {0x80, 0x00, 0x00, 0x00}},
        {4, true, -2147483649.0, {}},
    };
    for (const WidthRow& row : rows) {
        MapFixture fixture;
        fixture.AddVariable(L"v", {kCheckedAddress, row.length, 1, true, row.isSigned});
        fixture.AddValue(L"V", "v", "v = x");
        fixture.Finish();
        // The check runs ahead of the write on the same map. An accepted row then expects exactly
        // one queued write, which also shows that checking queues nothing.
        const CWriteRefusal refusal = fixture.map.CheckValue(L"V", row.x, 0, 0);
        const bool accepted = fixture.map.SetValue(L"V", row.x, 0, 0);
        const std::vector<CRange> writes = fixture.TakeAllWrites();
        if (row.bytes.empty()) {
            EXPECT_EQ(refusal.m_reason, CWriteRefusal::Reason::kTooWide) << RowName(row);
            EXPECT_EQ(TextToAnsi(refusal.m_variable), "v") << RowName(row);
            EXPECT_FALSE(accepted) << RowName(row);
            EXPECT_TRUE(writes.empty()) << RowName(row);
            EXPECT_EQ(fixture.Read(L"V"), 0.0) << RowName(row) << ": the map still shows the meter's value";
        } else {
            EXPECT_FALSE(refusal.IsRefused()) << RowName(row);
            EXPECT_TRUE(accepted) << RowName(row);
            EXPECT_EQ(writes, (std::vector<CRange>{WriteOf(kCheckedAddress, row.bytes)})) << RowName(row);
        }
    }

    MapFixture fixture;
    fixture.AddVariable(L"v", {kCheckedAddress, 2, 1, true, true});
    fixture.AddValue(L"V", "v / 10", "v = x * 10");
    fixture.Finish();
    // 4000 is stored as 40000, above 32767. The quoted range is the variable's own divided by ten,
    // -3276.8 to 3276.7, so it can be shown beside the number that was entered.
    const CWriteRefusal refusal = fixture.map.CheckValue(L"V", 4000, 0, 0);
    EXPECT_EQ(refusal.m_reason, CWriteRefusal::Reason::kTooWide) << "a scaled value is checked as stored";
    EXPECT_EQ(refusal.m_integer, 40000.0);
    // Restated in the field's terms: the argument and the range of it the variable holds.
    EXPECT_TRUE(refusal.m_inFieldTerms);
    EXPECT_EQ(refusal.m_argument, 0);
    EXPECT_EQ(refusal.m_value, 4000.0);
    EXPECT_DOUBLE_EQ(refusal.m_minimum, -3276.8);
    EXPECT_DOUBLE_EQ(refusal.m_maximum, 3276.7);
}

// x is checked always, y and z where the set expression uses them; a refused argument writes
// nothing, not even the variables of the arguments that were in range.
TEST(DeviceMmAnyWriteCheckTest, EveryArgumentTheSetExpressionUsesIsWithinTheLimits)
{
    MapFixture fixture;
    fixture.AddVariable(L"a", {kCheckedAddress});
    fixture.AddVariable(L"b", {kSecondAddress});
    fixture.AddValue(L"Pair", "a", "a = x; b = y").m_maximum = 10;
    fixture.AddValue(L"Third", "a", "a = z").m_maximum = 10;
    fixture.AddValue(L"FirstOnly", "a", "a = x").m_maximum = 10;
    fixture.Finish();
    for (auto* name : {L"Pair", L"Third", L"FirstOnly"})
        fixture.map.GetDisplayValueMap()[name].m_minimum = 0;

    const struct
    {
        const wchar_t* value;
        double x, y, z;
        // The index of the argument the refusal must name, 0 for x, 1 for y and 2 for z, or -1 if
        // the write is accepted. Third with x = 11 is refused although its expression uses only z,
        // while 99 in z passes for Pair, which never reads it.
        int refusedArgument;
    } rows[] = {
        {L"Pair", 1, 10, 0, -1},  {L"Pair", 1, 10.5, 0, 1}, {L"Pair", -1, 5, 0, 0},
        {L"Pair", 1, NAN, 0, 1},  {L"Pair", 1, 2, 99, -1},  {L"Third", 0, 0, 11, 2},
        {L"Third", 0, 0, 10, -1}, {L"Third", 11, 0, 1, 0},  {L"FirstOnly", 5, 1e6, -1e6, -1},
    };
    for (const auto& row : rows) {
        const std::string name = TextToAnsi(row.value) + " " + std::to_string(row.x) + " " +
                                 std::to_string(row.y) + " " + std::to_string(row.z);
        const CWriteRefusal refusal = fixture.map.CheckValue(row.value, row.x, row.y, row.z);
        EXPECT_EQ(fixture.map.SetValue(row.value, row.x, row.y, row.z), row.refusedArgument < 0) << name;
        if (row.refusedArgument < 0) {
            EXPECT_FALSE(refusal.IsRefused()) << name;
            EXPECT_FALSE(fixture.TakeAllWrites().empty()) << name;
            continue;
        }
        EXPECT_EQ(refusal.m_reason, CWriteRefusal::Reason::kOutOfRange) << name;
        EXPECT_EQ(refusal.m_argument, row.refusedArgument) << name;
        EXPECT_EQ(refusal.m_minimum, 0.0) << name;
        EXPECT_EQ(refusal.m_maximum, 10.0) << name;
        // For Pair with y = 10.5 this includes a, whose own argument of 1 was in range.
        EXPECT_TRUE(fixture.TakeAllWrites().empty()) << name;
    }
}

// A refusal quotes what the meter takes: the value's limits cut to the range of the argument that the
// registers it is stored in can hold, whether the argument lies outside the limits or only outside the
// register. A set expression that does not store the argument on a line keeps the limits alone.
TEST(DeviceMmAnyWriteCheckTest, ARefusalQuotesTheLimitsCutToWhatTheRegistersHold)
{
    // The set expression is followed backwards from each register to x. An unsigned 16-bit v = x *
    // 10 allows 0 to 6553.5, and w = x - 100 allows 100 to 65635; the part common to both and to
    // the limits is 100 to 6553.5. The reason still depends on the limits alone: 7000 is too wide
    // under limits of a million, but out of range under a maximum of 6000.
    const struct
    {
        const char* what;
        const char* set;
        double minimum, maximum, x;
        CWriteRefusal::Reason reason;
        double quotedMinimum, quotedMaximum;
    } rows[] = {
        {"far beyond wide limits", "v = x * 10", -1e6, 1e6, 99999999999, CWriteRefusal::Reason::kOutOfRange,
         0, 6553.5},
        {"beyond the register", "v = x * 10", -1e6, 1e6, 7000, CWriteRefusal::Reason::kTooWide, 0, 6553.5},
        {"below the register", "v = x * 10", -100, 6000, -50, CWriteRefusal::Reason::kTooWide, 0, 6000},
        {"beyond limits inside the register", "v = x * 10", 0, 5000, 5500, CWriteRefusal::Reason::kOutOfRange,
         0, 5000},
        {"beyond limits past the register", "v = x * 10", -100, 6000, 7000,
         CWriteRefusal::Reason::kOutOfRange, 0, 6000},
        {"two registers", "v = x * 10; w = x - 100", -1e6, 1e6, 1e9, CWriteRefusal::Reason::kOutOfRange, 100,
         6553.5},
        {"no line", "v = if(equal(x, 11), 1, 0)", 0, 10, 11, CWriteRefusal::Reason::kOutOfRange, 0, 10},
    };
    for (const auto& row : rows) {
        MapFixture fixture;
        fixture.AddVariable(L"v", {kCheckedAddress});
        fixture.AddVariable(L"w", {kSecondAddress});
        fixture.AddValue(L"V", "v / 10", row.set);
        fixture.Finish();
        CMeasData& value = fixture.map.GetDisplayValueMap()[L"V"];
        value.m_minimum = row.minimum;
        value.m_maximum = row.maximum;
        const CWriteRefusal refusal = fixture.map.CheckValue(L"V", row.x, 0, 0);
        EXPECT_EQ(refusal.m_reason, row.reason) << row.what;
        EXPECT_EQ(refusal.m_argument, 0) << row.what;
        EXPECT_EQ(refusal.m_value, row.x) << row.what;
        EXPECT_DOUBLE_EQ(refusal.m_minimum, row.quotedMinimum) << row.what;
        EXPECT_DOUBLE_EQ(refusal.m_maximum, row.quotedMaximum) << row.what;
        EXPECT_FALSE(fixture.map.SetValue(L"V", row.x, 0, 0)) << row.what;
        EXPECT_TRUE(fixture.TakeAllWrites().empty()) << row.what;
        // Finding the quoted range may try numbers in the expression, and none of them may stay
        // behind in the variable.
        EXPECT_EQ(fixture.Read(L"V"), 0.0) << row.what << ": the probes left the map as the meter holds it";
    }
}

// A raw write sets the element's bit pattern: it may be read as signed or unsigned, but no bit may
// lie beyond the element.
TEST(DeviceMmAnyWriteCheckTest, RawWritesMustFitTheElement)
{
    // The signed flag plays no part in a raw write: the unsigned byte takes -128 and the signed
    // word takes 65535. What fits is -128 to 255 for one byte and -32768 to 65535 for two, while
    // four bytes hold every int32_t.
    MapFixture fixture;
    fixture.AddVariable(L"byte", {kCheckedAddress, 1});
    fixture.AddVariable(L"word", {kSecondAddress, 2, 1, true, true});
    fixture.AddVariable(L"long", {0x38, 4});
    fixture.AddVariable(L"fixed", {0x3C, 1, 1, false});
    fixture.Finish();
    const struct
    {
        const wchar_t* variable;
        int32_t value;
        CWriteRefusal::Reason reason;
    } rows[] = {
        {L"byte", 255, CWriteRefusal::Reason::kNone},
        {L"byte", -128, CWriteRefusal::Reason::kNone},
        {L"byte", 256, CWriteRefusal::Reason::kTooWide},
        {L"byte", -129, CWriteRefusal::Reason::kTooWide},
        {L"word", 65535, CWriteRefusal::Reason::kNone},
        {L"word", 70000, CWriteRefusal::Reason::kTooWide},
        {L"word", -32768, CWriteRefusal::Reason::kNone},
        {L"word", -40000, CWriteRefusal::Reason::kTooWide},
        {L"long", INT32_MIN, CWriteRefusal::Reason::kNone},
        {L"fixed", 1, CWriteRefusal::Reason::kNotSettable},
        {L"missing", 1, CWriteRefusal::Reason::kUnknown},
    };
    for (const auto& row : rows) {
        const std::string name = TextToAnsi(row.variable) + " " + std::to_string(row.value);
        EXPECT_EQ(fixture.map.CheckVariableInt(row.variable, row.value).m_reason, row.reason) << name;
        // CheckVariableInt gives the reason and WriteVariableInt only a yes or no, and the two
        // have to agree on every row.
        const bool accepted = row.reason == CWriteRefusal::Reason::kNone;
        EXPECT_EQ(fixture.map.WriteVariableInt(row.variable, row.value), accepted) << name;
        // None of these variables has the scr flag, so an accepted write is a single range without
        // brackets.
        EXPECT_EQ(fixture.TakeAllWrites().size(), accepted ? 1u : 0u) << name;
    }
}
