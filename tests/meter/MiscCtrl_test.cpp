// The miscellaneous parameters against the QV210 and inline maps.
#include "meter/MeterFunctions.h"
#include "tests/meter/MeterTestSupport.h"

using metertest::CustomMap;
using metertest::Feed;
using metertest::MapLink;

namespace {

// Combined with an offset to address the EEPROM area: with 0x40 it gives 0x01000040.
constexpr uint32_t kEeprom = 0x01000000;

} // namespace

TEST(MiscCtrl, ReadsAndSetsTheQv210Parameters)
{
    auto map = metertest::MakeQv210Map();
    // Pressure compensation on, altitude -120 m, 1013.2 hPa.
    Feed(*map, kEeprom | 0x40, {0x01, 0x00, 0xFF, 0x88, 0x27, 0x94});
    // The bytes above hold 0xFF88, which is -120 as a signed 16-bit number, and 0x2794, which is
    // 10132 and reads as 1013.2 in tenths.
    MapLink link(std::move(map));
    MiscCtrl misc;
    misc.OnMeterState(CAnyCalib::kEventConnected);
    ASSERT_EQ(misc.m_paramCount, 3);
    const MiscParam& choice = misc.m_params[0];
    EXPECT_EQ(TextToAnsi(choice.m_description), "Pressure compensation");
    EXPECT_EQ(TextToAnsi(choice.m_choiceText), "Off|On");
    EXPECT_EQ(choice.m_choiceCount, 2);
    // The choice is a zero-based index into the text split at the bars, so 1 stands for "On".
    EXPECT_EQ(choice.m_choice, 1u);
    EXPECT_EQ(misc.GetDetails(0), choice.m_details);
    EXPECT_FALSE(misc.GetDetails(0).IsEmpty());
    EXPECT_EQ(misc.m_params[1].m_isReal, 1);
    EXPECT_DOUBLE_EQ(misc.m_params[1].m_realValue, -120.0);
    EXPECT_TRUE(misc.m_params[1].m_details.IsEmpty());
    EXPECT_EQ(misc.m_params[2].m_isReal, 1);
    EXPECT_EQ(TextToAnsi(misc.m_params[2].m_realText), "hPa");
    EXPECT_DOUBLE_EQ(misc.m_params[2].m_realValue, 1013.2);
    // The text follows the display format and drops the decimal, while m_realValue keeps 1013.2.
    // Code that needs the number must not take it from the text.
    EXPECT_EQ(TextToAnsi(misc.m_params[2].m_realValueText), "1013");

    // The first argument is the position in the list; the next ones become x and y of the write,
    // as the recorded write below shows. The new value is visible without another event.
    EXPECT_TRUE(misc.SetValue(1, 3, 250.0, -1));
    EXPECT_DOUBLE_EQ(misc.m_params[1].m_realValue, 250.0);
    EXPECT_TRUE(misc.SetValue(2, 3, 990.5, -1));
    EXPECT_DOUBLE_EQ(misc.m_params[2].m_realValue, 990.5);
    // With three parameters the valid positions are 0 to 2. The refused call never reaches the
    // link, so the count below stays at two.
    EXPECT_FALSE(misc.SetValue(3, 0, 0, 0)) << "an index equal to the count";
    ASSERT_EQ(link.m_writes.size(), 2u);
    EXPECT_EQ(link.m_writes[0].name, "Misc2_Value");
    EXPECT_EQ(link.m_writes[0].x, 3.0);
    EXPECT_EQ(link.m_writes[0].y, 250.0);
}

TEST(MiscCtrl, ListsOnlyCompleteParametersUnderTheirOwnNumbers)
{
    // Of the six parameters, number 2 lacks its text and number 4 its type, so both are left out.
    // Number 6 has everything, if with a type of 9, and stays.
    MapLink link(CustomMap()
                     .Text(L"Misc1_Description", L"Kept")
                     .Text(L"Misc1_Text", L"a|b")
                     .Value(L"Misc1_Type", "1")
                     .Value(L"Misc1_Value", "1.85")
                     .Text(L"Misc2_Description", L"No text")
                     .Value(L"Misc2_Type", "1")
                     .Value(L"Misc2_Value", "0")
                     .Text(L"Misc3_Description", L"Real")
                     .Text(L"Misc3_Text", L"unit")
                     .Value(L"Misc3_Type", "4")
                     .Value(L"Misc3_Value", "12.4")
                     .Text(L"Misc4_Description", L"No type")
                     .Text(L"Misc4_Text", L"t")
                     .Value(L"Misc4_Value", "0")
                     .Text(L"Misc5_Description", L"List")
                     .Text(L"Misc5_Text", L"slow|normal|fast")
                     .Value(L"Misc5_Type", "3")
                     .Value(L"Misc5_Value", "1.85")
                     .Text(L"Misc6_Description", L"Odd type")
                     .Text(L"Misc6_Text", L"t")
                     .Value(L"Misc6_Type", "9")
                     .Value(L"Misc6_Value", "0.85")
                     .Build());
    MiscCtrl misc;
    misc.OnMeterState(CAnyCalib::kEventConnected);
    ASSERT_EQ(misc.m_paramCount, 4);
    EXPECT_EQ(misc.m_params[0].m_number, 0);
    // Position and number differ once a parameter is skipped: position 1 holds Misc3, whose
    // zero-based number is 2. Names have to be built from m_number and not from the position.
    EXPECT_EQ(misc.m_params[1].m_number, 2);
    EXPECT_EQ(misc.m_params[2].m_number, 4);
    EXPECT_EQ(misc.m_params[3].m_number, 5);
    EXPECT_EQ(misc.m_params[0].m_choice, MiscParam::kNoChoice) << "1.85 rounds to 2, beyond two choices";
    EXPECT_EQ(TextToAnsi(misc.m_params[2].m_integerText), "slow|normal|fast");
    EXPECT_EQ(misc.m_params[2].m_integerValue, 2) << "1.85 rounds to the list's third entry";
    // An unsupported type does not remove the parameter; it is listed with no type.
    EXPECT_EQ(misc.m_params[3].m_type, MiscParam::kTypeNone);
    EXPECT_EQ(TextToAnsi(misc.m_params[1].m_realValueText), "12");

    // The page's reading by position: each text of its record, empty at and beyond the list's end.
    const struct
    {
        // The rows cover a choice, a list, the first position past the four entries and one far
        // beyond. They also show that the choice text is filled only for the choice and the list
        // text only for the list.
        size_t index;
        const char* description;
        const char* choices;
        const char* list;
    } texts[] = {{0, "Kept", "a|b", ""}, {2, "List", "", "slow|normal|fast"}, {4, "", "", ""}, {99, "", "", ""}};
    for (const auto& row : texts) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(TextToAnsi(misc.GetDescription(row.index)), row.description);
        EXPECT_EQ(TextToAnsi(misc.GetChoiceText(row.index)), row.choices);
        EXPECT_EQ(TextToAnsi(misc.GetListText(row.index)), row.list);
        EXPECT_EQ(TextToAnsi(misc.GetDetails(row.index)), "");
    }

    // The meter reporting no value leaves the real text as it was; a partial refresh keeps the list.
    link.SetMap(CustomMap()
                    .Text(L"Misc1_Description", L"Kept")
                    .Value(L"Misc1_Value", "0.85")
                    .Value(L"Misc3_Value", "noVal")
                    .Build());
    misc.OnMeterState(CAnyCalib::kEventNewValues);
    ASSERT_EQ(misc.m_paramCount, 4);
    // 0.85 rounds to 1, which lies within the two choices, so the entry recovers from kNoChoice.
    EXPECT_EQ(misc.m_params[0].m_choice, 1u);
    // The number falls to -1 while the text still says "12", so after a missing value the two no
    // longer agree.
    EXPECT_EQ(misc.m_params[1].m_realValue, -1.0);
    EXPECT_EQ(TextToAnsi(misc.m_params[1].m_realValueText), "12");
}
