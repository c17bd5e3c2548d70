// The logger page over the logger's state: what the state enables, the record tree grouped by
// measurement, the selected part of the export against a golden file, and the export's default name.
#include "app/pages/logger/Dlg_Logger.h"

#include "tests/app/pages/PageFixture.h"
#include "app/pages/res/PagesResource.h"
#include "sensorlink/ShowMessageBox.h"
#include "tests/TestPaths.h"

#include <filesystem>

using namespace pagestest;

namespace {

using LoggerPageTest = PageFixture<CDlg_Logger, IDD_PAGE_LOGGER, 660, 200>;

LogRecord Record(BYTE kind, BYTE a = 0, BYTE b = 0)
{
    LogRecord record(12, 0);
    record[0] = kind;
    record[2] = a;
    record[3] = b;
    return record;
}

// Two data records whose measurement start was overwritten, a power on, a measurement of two data
// records and its end, a second measurement of one record, and the end marker.
void LoadSampleLog(LogCtrl& log)
{
    log.m_records = {Record(0x00, 1), Record(0x00, 2), Record(0x20), Record(0x30), Record(0x00, 3), Record(0x00, 4),
                     Record(0x40), Record(0x30), Record(0x00, 5), Record(0xF0)};
    log.m_logLoaded = 1;
}

std::vector<std::string> Children(const CTreeCtrl& tree, HTREEITEM parent)
{
    std::vector<std::string> labels;
    for (HTREEITEM item = tree.GetChildItem(parent); item != nullptr; item = tree.GetNextSiblingItem(item))
        labels.push_back(std::to_string(int(tree.GetItemData(item))));
    return labels;
}

// Cancels the dialogs of the title as they are created, for its lifetime: the cancel waits in the
// queue of the modal loop that shows the dialog. Counts them.
class CDialogCanceller
{
public:
    explicit CDialogCanceller(const wchar_t* title)
    {
        s_title = title;
        s_count = 0;
        m_hook = ::SetWindowsHookExW(WH_CBT, &Proc, nullptr, ::GetCurrentThreadId());
    }
    ~CDialogCanceller() { ::UnhookWindowsHookEx(m_hook); }
    CDialogCanceller(const CDialogCanceller&) = delete;
    CDialogCanceller& operator=(const CDialogCanceller&) = delete;

    static int Count() { return s_count; }

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
            if (create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName) && s_title == create->lpszName) {
                ++s_count;
                ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDCANCEL, 0);
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline CString s_title;
    static inline int s_count = 0;
    HHOOK m_hook;
};

// Answers every box with Yes and records its text, for its lifetime.
class CYesAnswerer
{
public:
    CYesAnswerer()
    {
        s_texts.clear();
        SetMessageBoxHandler(&Answer);
    }
    ~CYesAnswerer() { SetMessageBoxHandler(nullptr); }
    CYesAnswerer(const CYesAnswerer&) = delete;
    CYesAnswerer& operator=(const CYesAnswerer&) = delete;

    static std::vector<std::string>& Texts() { return s_texts; }

private:
    static int Answer(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        s_texts.push_back(TextToAnsi(CString(text)));
        return IDYES;
    }

    static inline std::vector<std::string> s_texts;
};

} // namespace

// Set asks before it erases the log; periods that are no number are not written, and a write that
// fails is reported as the command's failure, with the field's reason below it where there is one.
TEST_F(LoggerPageTest, SettingThePeriodsReportsAFailedWriteWithItsReason)
{
    LogCtrl& log = GetMeterFunctions().m_LogCtrl;
    log.m_connected = 1;
    log.m_periodsWritable = 1;
    log.m_startDelayText = L"10";
    log.m_logPeriodText = L"60";
    page.OnMeterState(5, kCheck);
    CYesAnswerer boxes;
    const std::string question = "This will erase the log!\n Continue?";
    const struct
    {
        const wchar_t* startDelay;
        const wchar_t* period;
        const char* message;
    } rows[] = {
        {L"10", L"x", "Command could not be executed.\n\nLog period needs a number; \"x\" is none."},
        {L"", L"60", "Command could not be executed.\n\nStart sleep needs a number; the field is empty."},
        // No meter takes the write.
        {L"10", L"60", "Command could not be executed."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(TextToAnsi(CString(row.startDelay)) + "|" + TextToAnsi(CString(row.period)));
        boxes.Texts().clear();
        TypeText(page, IDC_LOG_START_DELAY, row.startDelay);
        TypeText(page, IDC_LOG_PERIOD, row.period);
        Click(page, IDC_LOG_SET);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{question, row.message}));
    }
}

TEST_F(LoggerPageTest, ALoggerActiveByJumperRefusesItsSettingsAndCommands)
{
    LogCtrl& log = GetMeterFunctions().m_LogCtrl;
    log.m_connected = 1;
    log.m_periodsWritable = log.m_clockWritable = log.m_clearWritable = log.m_memoryReadable = 1;
    log.m_startStopWritable = 1;
    log.m_active = log.m_activeByJumper = 1;
    log.m_startDelayText = L"10";
    log.m_logPeriodText = L"60";
    page.OnMeterState(5, kCheck);
    CMessageRecorder messages;
    EXPECT_TRUE(Checked(page, IDC_LOG_BY_JUMPER));
    EXPECT_FALSE(Checked(page, IDC_LOG_BY_PROGRAM));
    EXPECT_EQ(Text(page, IDC_LOG_PERIOD), "60");
    for (int id : {IDC_LOG_START_DELAY, IDC_LOG_PERIOD, IDC_LOG_SET_CLOCK, IDC_LOG_READ, IDC_LOG_CLEAR, IDC_LOG_STOP,
                   IDC_LOG_EXPORT, IDC_LOG_SET})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, IDC_LOG_START)) << "starting by program is still possible";
    for (int id : {IDC_LOG_SET, IDC_LOG_SET_CLOCK, IDC_LOG_CLEAR, IDC_LOG_READ})
        Click(page, id);
    EXPECT_TRUE(messages.Texts().empty()) << "the commands did nothing";

    // Not active: the settings open up, and typing enables Set and Revert.
    log.m_active = log.m_activeByJumper = 0;
    page.OnMeterState(5, kCheck);
    EXPECT_TRUE(Enabled(page, IDC_LOG_READ) && Enabled(page, IDC_LOG_CLEAR) && Enabled(page, IDC_LOG_SET_CLOCK));
    TypeText(page, IDC_LOG_PERIOD, L"30");
    EXPECT_TRUE(Enabled(page, IDC_LOG_SET) && Enabled(page, IDC_LOG_REVERT));
    Click(page, IDC_LOG_REVERT);
    EXPECT_EQ(Text(page, IDC_LOG_PERIOD), "60");
}

TEST_F(LoggerPageTest, GroupsTheRecordsByMeasurementAndExportsTheSelectedPart)
{
    LogCtrl& log = GetMeterFunctions().m_LogCtrl;
    EXPECT_EQ(TextToAnsi(page.m_tree.GetItemText(page.m_tree.GetRootItem())), "No log loaded");
    LoadSampleLog(log);
    page.FillTree();
    const HTREEITEM root = page.m_tree.GetRootItem();
    EXPECT_EQ(TextToAnsi(page.m_tree.GetItemText(root)), "Log");
    // -2 is the "Start of log overwritten" group.
    EXPECT_EQ(Children(page.m_tree, root), (std::vector<std::string>{"-2", "2", "3", "7", "9"}));
    const HTREEITEM overwritten = page.m_tree.GetChildItem(root);
    EXPECT_EQ(TextToAnsi(page.m_tree.GetItemText(overwritten)), "Start of log overwritten");
    EXPECT_EQ(Children(page.m_tree, overwritten), (std::vector<std::string>{"0", "1"}));
    HTREEITEM firstStart = page.m_tree.GetNextSiblingItem(page.m_tree.GetNextSiblingItem(overwritten));
    EXPECT_EQ(Children(page.m_tree, firstStart), (std::vector<std::string>{"4", "5", "6"}));
    page.m_tree.Expand(firstStart, TVE_EXPAND);
    WriteScreenPng(host.m_hWnd, "logger_page.png");

    // The selected part runs from its start to the next power on, start or end marker.
    size_t first = 99;
    EXPECT_FALSE(page.GetSelectedPartStart(first)) << "nothing selected";
    page.m_tree.SelectItem(page.m_tree.GetChildItem(firstStart));
    EXPECT_FALSE(page.GetSelectedPartStart(first)) << "a data record starts no part";
    page.m_tree.SelectItem(overwritten);
    ASSERT_TRUE(page.GetSelectedPartStart(first));
    EXPECT_EQ(first, 0u);
    page.m_tree.SelectItem(firstStart);
    ASSERT_TRUE(page.GetSelectedPartStart(first));
    EXPECT_EQ(first, 3u);

    CMessageRecorder messages;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / L"zem8_logger_export.log";
    std::filesystem::remove(path);
    ASSERT_TRUE(page.ExportTo(path.wstring().c_str(), false, false));
    const std::string written = metertest::ReadFileBytes(path.wstring().c_str());
    const std::string golden =
        metertest::ReadFileBytes(metertest::SourcePath("tests/app/pages/logger/selected_part.log"));
    EXPECT_EQ(written, golden);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("Log written to file ", 0), 0u);

    // A file that cannot be created, and a text the file cannot carry (a meter id beyond 8 bits), are
    // told apart; neither leaves a file behind.
    const CString meterId = GetMeterFunctions().m_MeterID.m_meterId;
    const struct
    {
        std::filesystem::path path;
        const wchar_t* meterId;
        const char* message;
    } failures[] = {
        {L"Z:\\no\\such\\folder\\x.log", L"", "Could not create file."},
        {path, L"QV-\x0416", "Write failed."},
    };
    for (const auto& failure : failures) {
        messages.Texts().clear();
        GetMeterFunctions().m_MeterID.m_meterId = failure.meterId;
        EXPECT_FALSE(page.ExportTo(failure.path.wstring().c_str(), true, false)) << failure.message;
        ASSERT_EQ(messages.Texts().size(), 1u) << failure.message;
        EXPECT_EQ(messages.Texts()[0], failure.message);
        EXPECT_FALSE(std::filesystem::exists(failure.path)) << failure.message;
    }
    GetMeterFunctions().m_MeterID.m_meterId = meterId;
    std::filesystem::remove(path);
    log.m_records.clear();
    log.m_logLoaded = 0;
}

TEST(LoggerExportName, IsTheMeterIdWithoutItsHexPrefix)
{
    const struct
    {
        const wchar_t* meterId;
        const char* name;
    } rows[] = {{L"0x1A2B", "1A2B"}, {L"AB", "AB"}, {L"", "log.log"}, {L"0x", "0x"}, {L"0xF", "F"}};
    for (const auto& row : rows)
        EXPECT_EQ(TextToAnsi(CDlg_Logger::DefaultExportName(row.meterId)), row.name) << row.name;
}

// An export, however it ends, leaves the page showing the sensor's settings, as every command does.
TEST_F(LoggerPageTest, ACancelledExportShowsTheSettingsAgain)
{
    LogCtrl& log = GetMeterFunctions().m_LogCtrl;
    log.m_connected = 1;
    log.m_periodsWritable = 1;
    log.m_startDelayText = L"10";
    log.m_logPeriodText = L"60";
    LoadSampleLog(log);
    page.OnMeterState(5, kCheck);
    ASSERT_TRUE(Enabled(page, IDC_LOG_EXPORT));
    TypeText(page, IDC_LOG_START_DELAY, L"99");
    ASSERT_TRUE(Enabled(page, IDC_LOG_SET));
    {
        CDialogCanceller canceller(L"Export log...");
        Click(page, IDC_LOG_EXPORT);
        EXPECT_EQ(CDialogCanceller::Count(), 1) << "the export asked its options";
    }
    EXPECT_EQ(Text(page, IDC_LOG_START_DELAY), "10");
    EXPECT_FALSE(Enabled(page, IDC_LOG_SET));
    EXPECT_FALSE(Enabled(page, IDC_LOG_REVERT));
    log.m_records.clear();
    log.m_logLoaded = 0;
}
