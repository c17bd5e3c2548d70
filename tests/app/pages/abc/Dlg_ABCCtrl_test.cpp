// The ABC page driven against the QV210 map: rows shown and enabled from the meter, Set and Revert,
// the elapsed time that follows the meter except while the user types, and failures reported.
#include "app/pages/abc/Dlg_ABCCtrl.h"

#include "meter/MeterFunctions.h"
#include "app/pages/res/PagesResource.h"
#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using namespace pagestest;

namespace {

// Drives a shown ABC page with meter events, typed text and clicks, then checks its controls and
// what its Set buttons send. A MapLink stands in for the meter during one test, and its m_writes
// list grows in the order of the Set clicks. Event passes a state to the global meter functions
// and then to the page. This constant is the check value that goes with such a state; a state sent
// with 0x3218 must leave the page unchanged.
constexpr LPARAM kCheck = 0x3217;

// The meter functions are global and outlive each test, so the fixture has to leave them without a
// meter. A failed ASSERT in SetUp keeps the test body from running on missing windows.
class AbcPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(460, 200));
        ASSERT_TRUE(page.Create(IDD_PAGE_ABC, &host));
        page.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The child page goes before the host, as destroying a parent window destroys its children
        // too.
        page.DestroyWindow();
        host.DestroyWindow();
        // The test's MapLink was a local of the body and is gone by now. Reporting the loss keeps
        // the next test from starting with this one's meter, which the check "before any meter"
        // relies on.
        GetMeterFunctions().OnMeterState(CAnyCalib::kEventConnectionLost);
    }

    void Event(int code, LPARAM check = kCheck)
    {
        // The functions hear of the state first, so that the page finds them up to date when it
        // refreshes its rows.
        GetMeterFunctions().OnMeterState(code);
        page.OnMeterState(WPARAM(code), check);
        WindowTest::PumpUntilIdle();
    }

    const int rowIds[12] = {IDC_ABC_ON,         IDC_ABC_OFF,           IDC_ABC_ENABLE_SET, IDC_ABC_ENABLE_REVERT,
                            IDC_ABC_PERIOD,     IDC_ABC_PERIOD_SET,    IDC_ABC_PERIOD_REVERT,
                            IDC_ABC_TARGET,     IDC_ABC_TARGET_SET,    IDC_ABC_TARGET_REVERT,
                            IDC_ABC_TIME,       IDC_ABC_TIME_SET};

    // Declared before the page, so the page object is destroyed first, while its host still
    // exists.
    CPageHost host;
    CDlg_ABCCtrl page;
};

} // namespace

TEST_F(AbcPageTest, ShowsTheMetersRowsAndDisablesEverythingWithoutAMeter)
{
    for (int id : rowIds)
        EXPECT_FALSE(Enabled(page, id)) << id << " before any meter";

    metertest::MapLink link(MakeQv210());
    Event(CAnyCalib::kEventConnected);
    EXPECT_TRUE(Checked(page, IDC_ABC_ON));
    EXPECT_FALSE(Checked(page, IDC_ABC_OFF));
    EXPECT_EQ(Text(page, IDC_ABC_PERIOD), "24");
    EXPECT_EQ(Text(page, IDC_ABC_TARGET), "400");
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "5");
    for (int id : {IDC_ABC_ON, IDC_ABC_OFF, IDC_ABC_PERIOD, IDC_ABC_TARGET, IDC_ABC_TIME})
        EXPECT_TRUE(Enabled(page, id)) << id;
    for (int id : {IDC_ABC_ENABLE_SET, IDC_ABC_ENABLE_REVERT, IDC_ABC_PERIOD_SET, IDC_ABC_PERIOD_REVERT,
                   IDC_ABC_TARGET_SET, IDC_ABC_TARGET_REVERT, IDC_ABC_TIME_SET, IDC_ABC_TIME_REVERT})
        EXPECT_FALSE(Enabled(page, id)) << id << " is enabled only by editing";
    WriteScreenPng(host.m_hWnd, "abc_page.png");

    // Another check value, and code 4, change nothing.
    TypeText(page, IDC_ABC_PERIOD, L"12");
    // The map is gone and the functions know of the loss, but the page has not been told. Had it
    // acted on either call below, it would have dropped the typed "12".
    link.SetMap(nullptr);
    GetMeterFunctions().OnMeterState(CAnyCalib::kEventConnectionLost);
    page.OnMeterState(2, 0x3218);
    page.OnMeterState(4, kCheck);
    EXPECT_EQ(Text(page, IDC_ABC_PERIOD), "12");
    EXPECT_TRUE(Enabled(page, IDC_ABC_PERIOD_SET));

    // Losing the meter empties and disables every row.
    Event(CAnyCalib::kEventConnectionLost);
    for (int id : rowIds)
        EXPECT_FALSE(Enabled(page, id)) << id << " after the loss";
    for (int id : {IDC_ABC_PERIOD, IDC_ABC_TARGET, IDC_ABC_TIME})
        EXPECT_EQ(Text(page, id), "") << id;
    EXPECT_FALSE(Checked(page, IDC_ABC_ON) || Checked(page, IDC_ABC_OFF));
}

TEST_F(AbcPageTest, SetWritesWhatWasTypedAndRevertShowsTheMeterAgain)
{
    metertest::MapLink link(MakeQv210());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;

    TypeText(page, IDC_ABC_PERIOD, L"2,5");
    EXPECT_TRUE(Enabled(page, IDC_ABC_PERIOD_SET) && Enabled(page, IDC_ABC_PERIOD_REVERT));
    Click(page, IDC_ABC_PERIOD_SET);
    // ASSERT rather than EXPECT, because the next lines index the list and would read past its
    // end.
    ASSERT_EQ(link.m_writes.size(), 1u);
    EXPECT_EQ(link.m_writes[0].name, "ABC_Period");
    // The comma is read as the decimal point. 2.5 is exact in binary, so the comparison needs no
    // tolerance.
    EXPECT_EQ(link.m_writes[0].x, 2.5);
    EXPECT_FALSE(Enabled(page, IDC_ABC_PERIOD_SET)) << "the row shows the meter's value again";
    EXPECT_TRUE(messages.Texts().empty());

    // Clicking Off and Set switches ABC off with exactly 0.
    ClickRadio(page, IDC_ABC_OFF, {IDC_ABC_ON, IDC_ABC_OFF});
    EXPECT_TRUE(Enabled(page, IDC_ABC_ENABLE_SET));
    Click(page, IDC_ABC_ENABLE_SET);
    ASSERT_EQ(link.m_writes.size(), 2u);
    EXPECT_EQ(link.m_writes[1].name, "ABC_Enable");
    EXPECT_EQ(link.m_writes[1].x, 0.0);
    EXPECT_TRUE(Checked(page, IDC_ABC_OFF));

    // Revert puts the meter's value back and ends the editing.
    TypeText(page, IDC_ABC_TARGET, L"420");
    // Revert sends nothing: the first row of the table below still expects the two writes made so
    // far.
    Click(page, IDC_ABC_TARGET_REVERT);
    EXPECT_EQ(Text(page, IDC_ABC_TARGET), "400");
    EXPECT_FALSE(Enabled(page, IDC_ABC_TARGET_SET));

    // Text that is not a number is not written and the page reports the failure; a refused value is
    // reported with the field and what it accepts.
    struct Row
    {
        const wchar_t* typed;
        // The total after the row, not the number it adds. It stays at 2 for the six texts that
        // are no number, then 700 makes it 3 and 100000000000 makes it 4, because the link also
        // records a value that is refused.
        size_t writes;
        const char* message;
    } rows[] = {
        {L"abc", 2, "Command could not be executed.\n\nABC Target needs a number; \"abc\" is none."},
        {L"", 2, "Command could not be executed.\n\nABC Target needs a number; the field is empty."},
        {L"  ", 2, "Command could not be executed.\n\nABC Target needs a number; the field is empty."},
        {L"0abc", 2, "Command could not be executed.\n\nABC Target needs a number; \"0abc\" is none."},
        {L"4 20", 2, "Command could not be executed.\n\nABC Target needs a number; \"4 20\" is none."},
        {L"1e999", 2, "Command could not be executed.\n\nABC Target needs a number; \"1e999\" is none."},
        {L"700", 3,
         "Command could not be executed.\n\nABC Target: 700 is out of range; the meter takes 300 to 600 ppm. "
         "Nothing was written."},
        {L"100000000000", 4,
         "Command could not be executed.\n\nABC Target: 100000000000 is out of range; "
         "the meter takes 300 to 600 ppm. Nothing was written."}};
    // Empties the queue of what the earlier Set clicks may have left, so that a pending write
    // found in the loop can only come from the row being tried.
    while (link.Map().HasPendingWrites())
        link.Map().TakePendingWrite();
    for (const Row& row : rows) {
        // Each row expects exactly one message, so those of the row before must go.
        messages.Texts().clear();
        TypeText(page, IDC_ABC_TARGET, row.typed);
        Click(page, IDC_ABC_TARGET_SET);
        EXPECT_EQ(link.m_writes.size(), row.writes) << TextToAnsi(CString(row.typed));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{row.message});
        // A refusal also ends the edit and brings back the meter's value, so every row starts from
        // 400.
        EXPECT_EQ(Text(page, IDC_ABC_TARGET), "400");
        EXPECT_FALSE(link.Map().HasPendingWrites());
    }
}

TEST_F(AbcPageTest, ElapsedTimeFollowsTheMeterExceptWhileTheUserTypes)
{
    metertest::MapLink link(MakeQv210());
    Event(CAnyCalib::kEventConnected);
    const uint32_t kTimeAddress = 0x56;

    // Feed changes only the map; the page shows the value once the event arrives. The high byte
    // comes first, so {0x00, 0x06} reads as 6.
    metertest::Feed(link.Map(), kTimeAddress, {0x00, 0x06});
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "6");
    EXPECT_FALSE(Enabled(page, IDC_ABC_TIME_SET)) << "a refresh is not an edit";

    TypeText(page, IDC_ABC_TIME, L"1");
    // The 7 reaches the map while "1" is being typed. Revert below shows 7 without another event,
    // so the newer value was held back and not lost.
    metertest::Feed(link.Map(), kTimeAddress, {0x00, 0x07});
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "1") << "typed text stays";
    EXPECT_TRUE(Enabled(page, IDC_ABC_TIME_SET));

    Click(page, IDC_ABC_TIME_REVERT);
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "7");
    metertest::Feed(link.Map(), kTimeAddress, {0x00, 0x08});
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "8") << "after Revert the edit follows the meter again";

    // Zero is a valid elapsed time and must not be taken for an empty field.
    TypeText(page, IDC_ABC_TIME, L"0");
    Click(page, IDC_ABC_TIME_SET);
    ASSERT_FALSE(link.m_writes.empty());
    EXPECT_EQ(link.m_writes.back().name, "ABC_Time");
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "0");
    EXPECT_FALSE(Enabled(page, IDC_ABC_TIME_SET));

    // An edit with the focus keeps its text and caret while the meter moves on, and follows it once left.
    CWnd* pTime = page.GetDlgItem(IDC_ABC_TIME);
    // The text is unedited here and Set is disabled, so the focus alone has to hold off the
    // refresh.
    pTime->SetFocus();
    // Puts the caret after the single character "0". Replacing the text would send it back to 0,
    // which the check for 1 below would catch even if the text were the same.
    pTime->SendMessage(EM_SETSEL, 1, 1);
    metertest::Feed(link.Map(), kTimeAddress, {0x00, 0x09});
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "0") << "the poll rewrote the edit being worked in";
    DWORD start = 0, end = 0;
    pTime->SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 1u) << "the caret moved";
    // Leaving the field does not have to refresh it at once; the next new value, 0x0A, shows as
    // 10.
    page.GetDlgItem(IDC_ABC_ON)->SetFocus();
    metertest::Feed(link.Map(), kTimeAddress, {0x00, 0x0A});
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Text(page, IDC_ABC_TIME), "10");
    EXPECT_FALSE(Enabled(page, IDC_ABC_TIME_SET));
}
