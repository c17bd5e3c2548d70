// The logger page's Read through its progress dialog against the simulated J58 meter over the real link:
// the log memory comes in chunks through the link's extra reads while the dialog's timer polls, the tree
// shows the records by measurement, and a cancelled read leaves no log and lets the next read run.
#include "app/pages/logger/Dlg_Logger.h"
#include "app/pages/logger/Dlg_ReadLog.h"

#include "tests/meter/LinkedMeter.h"
#include "app/pages/res/PagesResource.h"
#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"

#include <commctrl.h>

namespace {

using metertest::kEepromBase;

constexpr LPARAM kCheck = 0x3217;
constexpr uint32_t kLogStart = 0x0400;
constexpr size_t kRecordSize = 16;
// A power on, a measurement of 180 data records over several chunks, its end and the end marker.
constexpr size_t kDataRecords = 180;
constexpr int kMaximumTicks = 200;

std::vector<BYTE> SampleLog()
{
    std::vector<BYTE> log;
    const auto record = [&](BYTE kind, uint32_t stamp, uint16_t co2, uint16_t temperature) {
        const BYTE bytes[kRecordSize] = {kind,        BYTE(stamp >> 24), BYTE(stamp >> 16), BYTE(stamp >> 8),
                                         BYTE(stamp), BYTE(co2 >> 8),    BYTE(co2),         BYTE(temperature >> 8),
                                         BYTE(temperature)};
        log.insert(log.end(), bytes, bytes + kRecordSize);
    };
    record(0x20, 0, 0, 0);
    record(0x30, 1000, 0, 0);
    for (size_t i = 0; i < kDataRecords; ++i)
        record(0x00, uint32_t(1000 + 60 * i), uint16_t(400 + i), uint16_t(2150 + i));
    record(0x40, 1000 + 60 * kDataRecords, 0, 0);
    record(0xF0, 0, 0, 0);
    return log;
}

class LoggerReadTest : public metertest::LinkedMeterTest
{
protected:
    void SetUp() override
    {
        UseMeter(L"QV58");
        metertest::Poke(m_meter->Memory(), {{kEepromBase | kLogStart, SampleLog()}});
        ASSERT_TRUE(Connect());
        ASSERT_TRUE(m_host.CreateShown(660, 200));
        ASSERT_TRUE(m_page.Create(IDD_PAGE_LOGGER, &m_host));
        // The page works on the functions the link's events reach.
        m_page.m_pFunctions = &m_functions;
        m_page.OnMeterState(1, kCheck);
        m_page.ShowWindow(SW_SHOW);
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        m_host.DestroyWindow();
    }

    // Presses Read; while the progress dialog runs, the action gets it once it shows.
    using Action = void (*)(LoggerReadTest& test, HWND dialog);
    void Read(Action action)
    {
        s_test = this;
        s_action = action;
        m_bActionRun = false;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &LoggerReadTest::OnThreadTimer);
        ASSERT_NE(timer, 0u);
        pagestest::Click(m_page, IDC_LOG_READ);
        ::KillTimer(nullptr, timer);
        s_test = nullptr;
        EXPECT_TRUE(m_bActionRun) << "the progress dialog did not show";
    }

public:
    // Runs the link and ticks the dialog until the read has finished or the ticks are used up.
    void RunRead(HWND dialog, int ticks)
    {
        for (int tick = 0; tick < ticks && m_functions.m_LogCtrl.m_readRunning != 0; ++tick) {
            for (int pass = 0; pass < 50; ++pass) {
                Pump();
                TheLink().GetWorker().RunPass();
            }
            ::SendMessageW(dialog, WM_TIMER, CDlg_ReadLog::TimerId(), 0);
            m_progressSeen.push_back(
                int(::SendDlgItemMessageW(dialog, IDC_READ_LOG_PROGRESS, PBM_GETPOS, 0, 0)));
        }
    }
    int LastProgress() const { return m_progressSeen.empty() ? 0 : m_progressSeen.back(); }
    // The meter goes away; the frame hands the lost connection to the page while the dialog runs.
    void LoseConnection()
    {
        ComDisconnect();
        EXPECT_TRUE(RunUntil([&] { return Saw(2); }));
        m_page.OnMeterState(2, kCheck);
    }

protected:
    std::vector<CString> RootChildren()
    {
        std::vector<CString> texts;
        const HTREEITEM root = m_page.m_tree.GetRootItem();
        for (HTREEITEM item = m_page.m_tree.GetChildItem(root); item;
             item = m_page.m_tree.GetNextSiblingItem(item))
            texts.push_back(m_page.m_tree.GetItemText(item));
        return texts;
    }

    pagestest::CPageHost m_host;
    CDlg_Logger m_page;
    bool m_bActionRun = false;
    std::vector<int> m_progressSeen;

private:
    static void CALLBACK OnThreadTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        LoggerReadTest* test = s_test;
        if (test == nullptr || test->m_bActionRun)
            return;
        const HWND dialog = ::FindWindowW(nullptr, L"Reading log...");
        // The modal loop shows the dialog once its queue is empty: until then the timer keeps coming.
        if (dialog == nullptr || !::IsWindowVisible(dialog))
            return;
        test->m_bActionRun = true;
        s_action(*test, dialog);
    }

    static LoggerReadTest* s_test;
    static Action s_action;
};

LoggerReadTest* LoggerReadTest::s_test = nullptr;
LoggerReadTest::Action LoggerReadTest::s_action = nullptr;

TEST_F(LoggerReadTest, ReadsTheLogThroughTheProgressDialogIntoTheTree)
{
    const LogCtrl& log = m_functions.m_LogCtrl;
    ASSERT_TRUE(pagestest::Enabled(m_page, IDC_LOG_READ)) << "the J58 log memory is readable";
    pagestest::CMessageRecorder messages;
    Read([](LoggerReadTest& test, HWND dialog) {
        // The progress bar is the system's: the dialogs' control walk leaves it alone.
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_READ_LOG_PROGRESS)), nullptr);
        // A picture of the read about half done.
        for (int tick = 0; tick < kMaximumTicks && test.LastProgress() < 40; ++tick)
            test.RunRead(dialog, 1);
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pagestest::WriteScreenPng(dialog, "read_log_progress.png");
        test.RunRead(dialog, kMaximumTicks);
    });

    EXPECT_TRUE(messages.Texts().empty()) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    EXPECT_EQ(log.m_readRunning, 0);
    ASSERT_EQ(log.m_logLoaded, 1);
    EXPECT_EQ(log.m_records.size(), kDataRecords + 4);
    EXPECT_GT(m_progressSeen.size(), 2u) << "the log came in several chunks";
    EXPECT_TRUE(std::is_sorted(m_progressSeen.begin(), m_progressSeen.end()));
    EXPECT_EQ(RootChildren().size(), 3u) << "power on, the measurement and the end marker";
    const HTREEITEM measurement =
        m_page.m_tree.GetNextSiblingItem(m_page.m_tree.GetChildItem(m_page.m_tree.GetRootItem()));
    int under = 0;
    for (HTREEITEM item = m_page.m_tree.GetChildItem(measurement); item;
         item = m_page.m_tree.GetNextSiblingItem(item))
        ++under;
    EXPECT_EQ(under, int(kDataRecords) + 1) << "the data records and the end of the measurement";
    EXPECT_TRUE(pagestest::Enabled(m_page, IDC_LOG_EXPORT));
    pagestest::WriteScreenPng(m_host.m_hWnd, "logger_read.png");
}

TEST_F(LoggerReadTest, ACancelledReadLeavesNoLogAndTheNextReadRuns)
{
    const LogCtrl& log = m_functions.m_LogCtrl;
    pagestest::CMessageRecorder messages;
    Read([](LoggerReadTest& test, HWND dialog) {
        test.RunRead(dialog, 1);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Read Canceled.");
    EXPECT_EQ(TextToAnsi(m_page.m_tree.GetItemText(m_page.m_tree.GetRootItem())), "No log loaded");
    EXPECT_TRUE(m_page.m_bCancelPending);
    EXPECT_FALSE(pagestest::Enabled(m_page, IDC_LOG_READ)) << "no second read while the first winds down";

    // The page's next meter-state events wind the read down.
    for (int pass = 0; pass < 2000 && m_page.m_bCancelPending; ++pass) {
        Pump();
        TheLink().GetWorker().RunPass();
        m_page.OnMeterState(3, kCheck);
    }
    EXPECT_FALSE(m_page.m_bCancelPending);
    EXPECT_EQ(log.m_logLoaded, 0);
    RunFor(2000);
    m_page.OnMeterState(3, kCheck);
    ASSERT_TRUE(pagestest::Enabled(m_page, IDC_LOG_READ));

    messages.Texts().clear();
    m_progressSeen.clear();
    Read([](LoggerReadTest& test, HWND dialog) { test.RunRead(dialog, kMaximumTicks); });
    EXPECT_TRUE(messages.Texts().empty()) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    EXPECT_EQ(log.m_records.size(), kDataRecords + 4) << "the whole log after the cancelled one";
}

TEST_F(LoggerReadTest, AConnectionLostDuringTheReadIsReportedAndTheNextConnectionReadsAgain)
{
    const LogCtrl& log = m_functions.m_LogCtrl;
    pagestest::CMessageRecorder messages;
    Read([](LoggerReadTest& test, HWND dialog) {
        test.RunRead(dialog, 1);
        test.LoseConnection();
        test.RunRead(dialog, kMaximumTicks);
    });
    ASSERT_EQ(messages.Texts().size(), 1u) << "the dialog ended without a log";
    EXPECT_EQ(messages.Texts()[0], "Could not read log.");
    EXPECT_EQ(log.m_logLoaded, 0);
    EXPECT_EQ(TextToAnsi(m_page.m_tree.GetItemText(m_page.m_tree.GetRootItem())), "No log loaded");

    messages.Texts().clear();
    ASSERT_TRUE(Connect());
    m_page.OnMeterState(1, kCheck);
    ASSERT_TRUE(pagestest::Enabled(m_page, IDC_LOG_READ));
    Read([](LoggerReadTest& test, HWND dialog) { test.RunRead(dialog, kMaximumTicks); });
    EXPECT_TRUE(messages.Texts().empty()) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    EXPECT_EQ(log.m_records.size(), kDataRecords + 4);
}

} // namespace
