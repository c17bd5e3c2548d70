// The FRAC page against the QV210 map: the mode row and the static value row, and the display.
#include "app/pages/frac/Dlg_FRACCtrl.h"

#include "tests/app/pages/PageFixture.h"
#include "app/pages/res/PagesResource.h"

using namespace pagestest;

namespace {

using FracPageTest = PageFixture<CDlg_FRACCtrl, IDD_PAGE_FRAC, 460, 200>;

} // namespace

TEST_F(FracPageTest, ShowsAndWritesTheModeAndTheStaticValue)
{
    for (int id : {IDC_FRAC_OFF, IDC_FRAC_STATIC, IDC_FRAC_DYNAMIC, IDC_FRAC_VALUE})
        EXPECT_FALSE(Enabled(page, id)) << id;
    metertest::MapLink link(MakeQv210());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;
    EXPECT_TRUE(Checked(page, IDC_FRAC_STATIC));
    EXPECT_FALSE(Checked(page, IDC_FRAC_OFF) || Checked(page, IDC_FRAC_DYNAMIC));
    EXPECT_EQ(Text(page, IDC_FRAC_VALUE), "30");
    EXPECT_EQ(TextToAnsi(page.m_display.m_strValue), "7 %");
    WriteScreenPng(host.m_hWnd, "frac_page.png");

    // The static value reads "," as the decimal point, as every page does.
    TypeText(page, IDC_FRAC_VALUE, L"2,5");
    EXPECT_TRUE(Enabled(page, IDC_FRAC_VALUE_SET));
    Click(page, IDC_FRAC_VALUE_SET);
    ASSERT_EQ(link.m_writes.size(), 1u);
    EXPECT_EQ(link.m_writes[0].name, "FRAC_Static");
    EXPECT_EQ(link.m_writes[0].x, 2.5);
    EXPECT_FALSE(Enabled(page, IDC_FRAC_VALUE_SET));

    // Set with no radio button checked switches the filter off.
    for (int id : {IDC_FRAC_OFF, IDC_FRAC_STATIC, IDC_FRAC_DYNAMIC})
        ::SendDlgItemMessageW(page.m_hWnd, id, BM_SETCHECK, BST_UNCHECKED, 0);
    Click(page, IDC_FRAC_DYNAMIC);
    EXPECT_TRUE(Enabled(page, IDC_FRAC_MODE_SET));
    Click(page, IDC_FRAC_MODE_SET);
    ASSERT_EQ(link.m_writes.size(), 2u);
    EXPECT_EQ(link.m_writes[1].name, "FRAC_Mode");
    EXPECT_EQ(link.m_writes[1].x, 0.0);
    EXPECT_TRUE(Checked(page, IDC_FRAC_OFF));
    EXPECT_TRUE(messages.Texts().empty());

    // A static value that is no number is not written; a mode write that fails is reported alone.
    TypeText(page, IDC_FRAC_VALUE, L"x");
    Click(page, IDC_FRAC_VALUE_SET);
    EXPECT_EQ(link.m_writes.size(), 2u);
    link.SetMap(nullptr);
    Click(page, IDC_FRAC_DYNAMIC);
    Click(page, IDC_FRAC_MODE_SET);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "Command could not be executed.\n\nStatic FRAC Value needs a number; \"x\" is none.",
                  "Command could not be executed."}));
    link.SetMap(MakeQv210());

    // New values refresh only the display.
    TypeText(page, IDC_FRAC_VALUE, L"40");
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Text(page, IDC_FRAC_VALUE), "40");

    link.SetMap(nullptr);
    Event(CAnyCalib::kEventConnectionLost);
    for (int id : {IDC_FRAC_OFF, IDC_FRAC_STATIC, IDC_FRAC_DYNAMIC, IDC_FRAC_VALUE})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_EQ(Text(page, IDC_FRAC_VALUE), "");
}
