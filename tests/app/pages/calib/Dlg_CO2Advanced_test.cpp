// The CO2 and temperature pages against the QV210 map: override blocks that typing selects and that
// new values leave alone while edited, calibration, restore and the large value display.
#include "app/pages/calib/Dlg_CO2Advanced.h"

#include "tests/app/pages/PageFixture.h"
#include "app/pages/res/PagesResource.h"

using namespace pagestest;

namespace {

using Co2PageTest = PageFixture<CDlg_CO2Advanced, IDD_PAGE_CO2, 620, 200>;
using TempPageTest = PageFixture<CDlg_TempAdvanced, IDD_PAGE_TEMP, 620, 200>;

} // namespace

// Runs the CO2 and temperature pages through one fixture template against a QV210 map whose link
// records every value sent. The first test is a single sequence in which each step starts from the
// state the last one left. Its m_writes list grows from one entry to five and is checked by index,
// so a step added or moved shifts the later checks. The second test shows that the temperature
// page works on its own values and not on those of CO2.
TEST_F(Co2PageTest, OverridesAreSelectedByTypingAndSwitchedOffByInactive)
{
    metertest::MapLink link(MakeQv210());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;
    EXPECT_EQ(TextToAnsi(page.m_display.m_strValue), "450");
    EXPECT_TRUE(Checked(page, IDC_CALIB_OVERRIDE_OFF));
    EXPECT_EQ(Text(page, IDC_CALIB_OVERRIDE_VALUE), "");
    EXPECT_EQ(Text(page, IDC_CALIB_TARGET), "450") << "the target shows the meter's value";
    for (int id : {IDC_CALIB_OVERRIDE_SET, IDC_CALIB_OVERRIDE_REVERT, IDC_CALIB_OOS_SET, IDC_CALIB_OOS_REVERT})
        EXPECT_FALSE(Enabled(page, id)) << id;

    TypeText(page, IDC_CALIB_OVERRIDE_VALUE, L"800");
    EXPECT_TRUE(Checked(page, IDC_CALIB_OVERRIDE_ON)) << "typing a value selects the override";
    EXPECT_FALSE(Checked(page, IDC_CALIB_OVERRIDE_OFF));
    EXPECT_TRUE(Enabled(page, IDC_CALIB_OVERRIDE_SET));
    Click(page, IDC_CALIB_OVERRIDE_SET);
    ASSERT_EQ(link.m_writes.size(), 1u);
    EXPECT_EQ(link.m_writes[0].name, "CO2_Override");
    EXPECT_EQ(link.m_writes[0].x, 800.0);
    EXPECT_EQ(Text(page, IDC_CALIB_OVERRIDE_VALUE), "800");
    EXPECT_TRUE(Checked(page, IDC_CALIB_OVERRIDE_ON));
    EXPECT_EQ(TextToAnsi(page.m_display.m_strValue), "450") << "the display keeps the calibration value";
    WriteScreenPng(host.m_hWnd, "co2_page.png");

    // New values leave the block alone while the user edits it, and refresh it otherwise.
    TypeText(page, IDC_CALIB_OOS_VALUE, L"900");
    // Both blocks are now being edited, so the event below must leave each of them alone.
    TypeText(page, IDC_CALIB_OVERRIDE_VALUE, L"810");
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Text(page, IDC_CALIB_OOS_VALUE), "900");
    EXPECT_EQ(Text(page, IDC_CALIB_OVERRIDE_VALUE), "810");
    Click(page, IDC_CALIB_OVERRIDE_REVERT);
    // Revert returns to the 800 set earlier, which the meter now holds, and not to the empty field
    // the page opened with.
    EXPECT_EQ(Text(page, IDC_CALIB_OVERRIDE_VALUE), "800");

    ClickRadio(page, IDC_CALIB_OVERRIDE_OFF, {IDC_CALIB_OVERRIDE_OFF, IDC_CALIB_OVERRIDE_ON});
    Click(page, IDC_CALIB_OVERRIDE_SET);
    ASSERT_EQ(link.m_writes.size(), 2u);
    // Off is sent as a number too, 1e11, and the page shows it as an empty field with Off checked.
    EXPECT_EQ(link.m_writes[1].x, 1e11) << "the no-value marker switches it off";
    EXPECT_TRUE(Checked(page, IDC_CALIB_OVERRIDE_OFF));
    EXPECT_EQ(Text(page, IDC_CALIB_OVERRIDE_VALUE), "");

    // A decimal comma and an exponent together: 4,2e2 reads as 4.2 times 100, the 420 expected
    // below.
    TypeText(page, IDC_CALIB_TARGET, L"4,2e2");
    Click(page, IDC_CALIB_CALIBRATE);
    Click(page, IDC_CALIB_RESTORE);
    ASSERT_EQ(link.m_writes.size(), 4u);
    EXPECT_EQ(link.m_writes[2].name, "CO2_Value");
    EXPECT_EQ(link.m_writes[2].x, 420.0);
    // Restore sends the same marker, here in place of a calibration target.
    EXPECT_EQ(link.m_writes[3].x, 1e11);
    EXPECT_TRUE(messages.Texts().empty());

    // A refused value and text that is no number are both reported; the latter is never written.
    TypeText(page, IDC_CALIB_OVERRIDE_VALUE, L"20000");
    Click(page, IDC_CALIB_OVERRIDE_SET);
    TypeText(page, IDC_CALIB_TARGET, L"x");
    Click(page, IDC_CALIB_CALIBRATE);
    // The fifth entry is the 20000, recorded although it was refused. The "x" fails while the text
    // is read, so no number is sent for it.
    EXPECT_EQ(link.m_writes.size(), 5u);
    // The recorder was never cleared, so the two messages must be the only ones of the whole test,
    // in the order of the clicks.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "Command could not be executed.\n\nOverride: 20000 is out of range; the meter takes 0 to "
                  "10000 ppm. Nothing was written.",
                  "Command could not be executed.\n\nTarget needs a number; \"x\" is none."}));

    // The map goes before the event, so the page has no old values to read when it handles the
    // loss.
    link.SetMap(nullptr);
    Event(CAnyCalib::kEventConnectionLost);
    for (int id : {IDC_CALIB_OVERRIDE_OFF, IDC_CALIB_OVERRIDE_ON, IDC_CALIB_OVERRIDE_VALUE, IDC_CALIB_OOS_OFF,
                   IDC_CALIB_OOS_ON, IDC_CALIB_OOS_VALUE, IDC_CALIB_TARGET, IDC_CALIB_CALIBRATE, IDC_CALIB_RESTORE})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_EQ(TextToAnsi(page.m_display.m_strValue), "");
}

TEST_F(TempPageTest, WorksOnTheTemperatureValues)
{
    metertest::MapLink link(MakeQv210());
    Event(CAnyCalib::kEventConnected);
    // Without this check the comparison below would also pass with two empty texts.
    EXPECT_FALSE(page.m_display.m_strValue.IsEmpty());
    EXPECT_EQ(page.m_display.m_strValue, GetMeterFunctions().m_TempCalib.m_calibrationText);
    WriteScreenPng(host.m_hWnd, "temp_page.png");
    TypeText(page, IDC_CALIB_TARGET, L"22");
    Click(page, IDC_CALIB_CALIBRATE);
    ASSERT_EQ(link.m_writes.size(), 1u);
    // The name proves that the shared control ids lead to the temperature here: the same click on
    // the CO2 page writes CO2_Value.
    EXPECT_EQ(link.m_writes[0].name, "Temp_Value");
}
