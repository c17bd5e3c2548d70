// Number texts typed with real keys into every function page, the Misc page's grid and the J58 page's
// parameter tree, Set clicked with the pointer, against the simulated meter over the real link: the bytes
// that reach the meter are those of the number the text reads as (on the function pages a lone "," is the
// decimal point; the grid writes its numbers grouped), and a text that reads as no number is refused with
// its field's name and reaches the meter not at all. The refusals' message boxes are pictured.
#include "app/pages/abc/Dlg_ABCCtrl.h"
#include "app/pages/calib/Dlg_CO2Advanced.h"
#include "app/pages/frac/Dlg_FRACCtrl.h"
#include "app/pages/j58/Dlg_J58Outputs.h"
#include "app/pages/logger/Dlg_Logger.h"
#include "app/pages/misc/Dlg_Misc_Adv.h"
#include "app/pages/outputs/Dlg_Outputs.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/MsgBoxHelp.h"
#include "meter/ConfigFileModel.h"
#include "meter/ConfigTransfer.h"
#include "sensorlink/ShowMessageBox.h"
#include "tests/TestPaths.h"
#include "tests/app/pages/PagesTestSupport.h"
#include "tests/meter/LinkedMeter.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

#include <cmath>
#include <cwctype>
#include <functional>
#include <optional>

// Named, not anonymous: the page tests are compiled in batches, and these names must not meet theirs.
namespace typednumbers {

using metertest::kEepromBase;

constexpr LPARAM kCheck = 0x3217;
// Long enough for the worker to send anything queued and poll the sample meters once more.
constexpr uint32_t kLongerThanAPollMs = 2500;
// What every field holds before a text is typed: no text of the table reads as it.
constexpr double kBaseline = 3.0;

// The QV210's settings as its pages show them: overrides off, ABC every 24 h towards 400 ppm, FRAC
// static at 30, output 1 between 0 and 2 V over 400..1000 ppm, altitude -120 m and 1013.2 hPa.
const std::vector<metertest::MemoryPoke> kConfiguredQv210 = {
    {0x56, {0x00, 0x05}},
    {0x60, {0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x07, 0xD0, 0xFF, 0xFF}},
    {kEepromBase | 0x20, {0x01, 0x00, 0x00, 0x18, 0x01, 0x90, 0x01, 0x1E}},
    {kEepromBase | 0x30, {0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x90, 0x03, 0xE8}},
    {kEepromBase | 0x40, {0x01, 0x00, 0xFF, 0x88, 0x27, 0x94}},
};

// A text and the number it reads as on the function pages; none where it is refused.
struct Reading
{
    const wchar_t* text;
    std::optional<double> number;
};

const Reading kReadings[] = {
    {L"250,5", 250.5},       {L"250.5", 250.5}, {L"1,000", 1.0}, {L"1.000,5", std::nullopt},
    {L" 42 ", 42.0},         {L"4 2", std::nullopt}, {L"1,000.5", std::nullopt}, {L"12,34", 12.34},
    {L"1,0000", 1.0},        {L"-7", -7.0},     {L"2e1", 20.0},  {L"4o", std::nullopt},
    {L"", std::nullopt},
};

// A page window on the host, told of the meter's state as the container tells it.
struct OpenPage
{
    std::unique_ptr<CWnd> window;
    std::function<void(int)> event;

    ~OpenPage()
    {
        if (window && window->GetSafeHwnd())
            window->DestroyWindow();
    }
};

class TypedNumbersTest;

// A field of a page that takes a typed number, and the register its number goes to.
struct Field
{
    const char* name;
    const wchar_t* meter;
    std::function<void(TypedNumbersTest&, OpenPage&)> open;
    int edit;
    int set;
    uint32_t address;
    int length;
    bool isSigned;
    // Register units per field unit.
    double scale;
    // What the meter takes, in the field's units.
    double minimum;
    double maximum;
    // Writes the number past the page, for the field's value before each text.
    std::function<bool(CMeterFunctions&, double)> write;
};

// The register's bytes, most significant first, of the field's number: the meter's registers take
// the nearest integer, halves towards zero.
std::vector<BYTE> RegisterBytes(const Field& field, double number)
{
    const double scaled = number * field.scale;
    auto integer = static_cast<int64_t>(std::trunc(scaled + std::copysign(0.4999, scaled)));
    std::vector<BYTE> bytes(size_t(field.length));
    for (int i = field.length - 1; i >= 0; --i, integer >>= 8)
        bytes[size_t(i)] = BYTE(integer & 0xFF);
    return bytes;
}

// The virtual key that types the character on the display's keyboard.
WORD KeyOf(wchar_t ch)
{
    switch (ch) {
    case L',':
        return VK_OEM_COMMA;
    case L'.':
        return VK_OEM_PERIOD;
    case L'-':
        return VK_OEM_MINUS;
    case L' ':
        return VK_SPACE;
    default:
        return WORD(std::towupper(ch));
    }
}

// Real keys: the text typed over what is selected, or the selection deleted for an empty text.
void TypeKeys(const std::wstring& text)
{
    std::vector<std::pair<WORD, bool>> keys;
    for (wchar_t ch : text) {
        keys.emplace_back(KeyOf(ch), true);
        keys.emplace_back(KeyOf(ch), false);
    }
    if (keys.empty())
        keys = {{VK_DELETE, true}, {VK_DELETE, false}};
    WindowTest::SendKeys(keys);
    WindowTest::PumpUntilIdle();
}

// A real click in the middle of the screen rectangle.
void ClickAt(const CRect& rect)
{
    const POINT point = rect.CenterPoint();
    WindowTest::SendMouse(point);
    WindowTest::SendMouse(point, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(point, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

CString WindowText(const CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return text;
}

// The window as the screen shows it, under the build tree.
void WritePicture(HWND window, const std::string& name)
{
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::CCapture capture;
    const std::string path = zem8test::BinaryPath("tests/app/pages/" + name);
    EXPECT_TRUE(WindowTest::CaptureWindow(window, capture) &&
                WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())))
        << path;
}

class TypedNumbersTest : public metertest::LinkedMeterTest
{
public:
    template <class Page> void Open(OpenPage& open, UINT templateId)
    {
        auto page = std::make_unique<Page>();
        ASSERT_TRUE(page->Create(templateId, &m_host));
        page->m_pFunctions = &m_functions;
        Page* pPage = page.get();
        open.event = [pPage](int code) { pPage->OnMeterState(WPARAM(code), kCheck); };
        CRect rcHost;
        m_host.GetClientRect(&rcHost);
        page->MoveWindow(&rcHost);
        page->ShowWindow(SW_SHOW);
        open.window = std::move(page);
        open.event(CAnyCalib::kEventConnected);
        WindowTest::PumpUntilIdle();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateShown(760, 240));
        m_previousBox = SetMessageBoxHandler(&RecordAndAgree);
        Messages().clear();
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_previousBox);
        m_host.DestroyWindow();
    }

    // The messages shown meanwhile; a question ("This will erase the log!") is answered Yes, unrecorded.
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }

    bool ConnectTo(const Field& field)
    {
        UseMeter(field.meter);
        if (CString(field.meter) == L"QV210")
            metertest::Poke(m_meter->Memory(), kConfiguredQv210);
        return Connect();
    }

    // The field's value set past the page, and the page shown what the meter now holds.
    void Baseline(const Field& field, OpenPage& page)
    {
        ASSERT_TRUE(field.write(m_functions, kBaseline));
        RunFor(kLongerThanAPollMs);
        page.event(CAnyCalib::kEventRefresh);
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(m_meter->Memory().ReadAt(field.address, size_t(field.length)), RegisterBytes(field, kBaseline));
    }

    // Selects the field's text for typing over.
    void SelectField(const Field& field, CWnd& page)
    {
        ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd));
        CWnd* pEdit = page.GetDlgItem(field.edit);
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetFocus();
        pEdit->SendMessage(EM_SETSEL, 0, -1);
        WindowTest::PumpUntilIdle();
    }

    // Types the text into the field with real keys and clicks Set.
    void TypeAndSet(const Field& field, CWnd& page, const wchar_t* text)
    {
        SelectField(field, page);
        if (::testing::Test::HasFatalFailure())
            return;
        TypeKeys(text);
        CRect rcSet;
        page.GetDlgItem(field.set)->GetWindowRect(&rcSet);
        ClickAt(rcSet);
    }

    pagestest::CPageHost m_host;

private:
    static int RecordAndAgree(HWND, LPCWSTR text, LPCWSTR, UINT style)
    {
        if ((style & MB_TYPEMASK) == MB_YESNO)
            return IDYES;
        Messages().push_back(TextToAnsi(CString(text)));
        return IDOK;
    }

    MessageBoxHandler m_previousBox = nullptr;
};

template <class Page, UINT templateId> void OpenAs(TypedNumbersTest& test, OpenPage& page)
{
    test.Open<Page>(page, templateId);
}

// Output 1 with its source's points: the levels stay 0 to 2 V, flags none.
bool WriteLow(CMeterFunctions& functions, double low)
{
    return functions.m_OutputCtrl.SetLowHigh(0, low, 1000, 0);
}

const Field kFields[] = {
    {"ABC Interval", L"QV210", OpenAs<CDlg_ABCCtrl, IDD_PAGE_ABC>, IDC_ABC_PERIOD, IDC_ABC_PERIOD_SET,
     kEepromBase | 0x22, 2, false, 1, 1, 720, [](CMeterFunctions& f, double v) { return f.m_ABCCtrl.SetPeriod(v); }},
    {"Time since last update", L"QV210", OpenAs<CDlg_ABCCtrl, IDD_PAGE_ABC>, IDC_ABC_TIME, IDC_ABC_TIME_SET,
     0x56, 2, false, 1, 0, 720, [](CMeterFunctions& f, double v) { return f.m_ABCCtrl.SetElapsedTime(v); }},
    {"Static FRAC Value", L"QV210", OpenAs<CDlg_FRACCtrl, IDD_PAGE_FRAC>, IDC_FRAC_VALUE, IDC_FRAC_VALUE_SET,
     kEepromBase | 0x27, 1, false, 1, 1, 255,
     [](CMeterFunctions& f, double v) { return f.m_FRACCtrl.SetStaticValue(v); }},
    {"Override", L"QV210", OpenAs<CDlg_CO2Advanced, IDD_PAGE_CO2>, IDC_CALIB_OVERRIDE_VALUE,
     IDC_CALIB_OVERRIDE_SET, 0x60, 2, true, 1, 0, 10000,
     [](CMeterFunctions& f, double v) { return f.m_CO2Calib.SetOverride(v, true); }},
    // The QV210 shows no temperature override.
    {"Out of Service Override", L"QV210", OpenAs<CDlg_TempAdvanced, IDD_PAGE_TEMP>, IDC_CALIB_OOS_VALUE,
     IDC_CALIB_OOS_SET, 0x66, 2, true, 100, -40, 85,
     [](CMeterFunctions& f, double v) { return f.m_TempCalib.SetOosOverride(v, true); }},
    {"Low", L"QV210", OpenAs<CDlg_Outputs, IDD_PAGE_OUTPUTS>, IDC_OUT_LOW, IDC_OUT_CHAR_SET,
     kEepromBase | 0x38, 2, false, 1, 0, 10000, WriteLow},
    {"Start sleep", L"QV58", OpenAs<CDlg_Logger, IDD_PAGE_LOGGER>, IDC_LOG_START_DELAY, IDC_LOG_SET,
     kEepromBase | 0x172, 2, false, 1, 0, 65535,
     [](CMeterFunctions& f, double v) { return f.m_LogCtrl.SetPeriods(v, 60); }},
};

const Field kAbcTarget = {
    "ABC Target", L"QV210", OpenAs<CDlg_ABCCtrl, IDD_PAGE_ABC>, IDC_ABC_TARGET, IDC_ABC_TARGET_SET,
    kEepromBase | 0x24, 2, false, 1, 300, 600,
    [](CMeterFunctions& f, double v) { return f.m_ABCCtrl.SetTarget(v); }};

} // namespace typednumbers

using typednumbers::TypedNumbersTest;

TEST_F(TypedNumbersTest, EveryFieldWritesTheNumberItsTextReadsAsOrNothing)
{
    for (const typednumbers::Field& field : typednumbers::kFields) {
        SCOPED_TRACE(field.name);
        ASSERT_TRUE(ConnectTo(field));
        typednumbers::OpenPage page;
        field.open(*this, page);
        ASSERT_TRUE(page.window);
        for (const typednumbers::Reading& reading : typednumbers::kReadings) {
            SCOPED_TRACE(TextToAnsi(CString(L"\"") + reading.text + L"\""));
            Baseline(field, page);
            Messages().clear();
            const size_t writesBefore = m_meter->Meter().GetWriteLog().size();
            TypeAndSet(field, *page.window, reading.text);
            const std::optional<double>& number = reading.number;
            const bool bTaken = number && *number >= field.minimum && *number <= field.maximum;
            RunFor(typednumbers::kLongerThanAPollMs);
            if (bTaken) {
                EXPECT_EQ(Messages(), std::vector<std::string>());
                EXPECT_EQ(m_meter->Memory().ReadAt(field.address, size_t(field.length)),
                          typednumbers::RegisterBytes(field, *number));
                continue;
            }
            ASSERT_EQ(Messages().size(), 1u) << "one refusal";
            EXPECT_NE(Messages()[0].find(field.name), std::string::npos) << Messages()[0];
            EXPECT_EQ(m_meter->Meter().GetWriteLog().size(), writesBefore) << "nothing reached the meter";
            EXPECT_EQ(m_meter->Memory().ReadAt(field.address, size_t(field.length)), typednumbers::RegisterBytes(field, typednumbers::kBaseline));
        }
        page.window->DestroyWindow();
        Disconnect();
    }
}

// A field the user is at keeps its text and caret while the meter is polled: a click puts the caret
// after the meter's value, polls arrive, and a typed "0" lands after the value. Set then writes the
// number the field shows, and those bytes reach the meter.
TEST_F(TypedNumbersTest, PollsLeaveAFieldTheUserIsAtAsItIs)
{
    using namespace typednumbers;
    const Field& field = kFields[3];
    const struct
    {
        double shown;
        double typed;
    } rows[] = {{500, 5000}, {50, 500}};
    ASSERT_TRUE(ConnectTo(field));
    OpenPage page;
    field.open(*this, page);
    ASSERT_TRUE(page.window);
    CWnd* pEdit = page.window->GetDlgItem(field.edit);
    ASSERT_NE(pEdit, nullptr);
    for (const auto& row : rows) {
        const CString shown = FormatString(L"%g", row.shown);
        SCOPED_TRACE(TextToAnsi(shown));
        ASSERT_TRUE(field.write(m_functions, row.shown));
        RunFor(kLongerThanAPollMs);
        page.event(CAnyCalib::kEventRefresh);
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(WindowText(*pEdit), shown);

        // A click right of the text puts the caret after it.
        ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd));
        CRect rcEdit;
        pEdit->GetWindowRect(&rcEdit);
        ClickAt(CRect(rcEdit.right - 6, rcEdit.top, rcEdit.right - 2, rcEdit.bottom));
        ASSERT_EQ(::GetFocus(), pEdit->m_hWnd);
        for (int poll = 0; poll < 2; ++poll) {
            m_events.clear();
            ASSERT_TRUE(RunUntil([&] { return Saw(CAnyCalib::kEventNewValues); }));
            page.event(CAnyCalib::kEventNewValues);
            WindowTest::PumpUntilIdle();
        }
        EXPECT_EQ(WindowText(*pEdit), shown) << "a poll rewrote the field";
        DWORD start = 0, end = 0;
        pEdit->SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
        EXPECT_EQ(int(start), shown.GetLength()) << "the caret moved";

        TypeKeys(L"0");
        CRect rcSet;
        page.window->GetDlgItem(field.set)->GetWindowRect(&rcSet);
        ClickAt(rcSet);
        RunFor(kLongerThanAPollMs);
        EXPECT_EQ(m_meter->Memory().ReadAt(field.address, size_t(field.length)),
                  RegisterBytes(field, row.typed));
        WritePicture(m_host.m_hWnd, "typed_while_polled_" + TextToAnsi(shown) + ".png");
    }
}

namespace typednumbers {

// The program's box; the test program has no application object, which ShowToolkitMessageBox asks for.
int ShowProgramBox(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style, int helpContext)
{
    CVzMsgBoxHelp box(parent, text, caption, style, UINT(helpContext), nullptr, 0);
    return int(box.DoModal());
}

// The program's box, pictured under the build tree and closed.
void PictureBox(const std::function<void()>& show, const std::string& name, CString& shownText)
{
    const MessageBoxHandler previous = SetMessageBoxHandler(nullptr);
    const MessageBoxShower previousShower = SetMessageBoxShower(&ShowProgramBox);
    msgbox_test::CMsgBoxDriver driver({[&](CVzMsgBox& box) {
        box.ShowWindow(SW_SHOWNORMAL);
        ::RedrawWindow(box.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        shownText = msgbox_test::WindowTextOf(box.GetTextWindow().m_hWnd);
        WindowTest::CCapture capture;
        if (WindowTest::CaptureWindow(box.m_hWnd, capture)) {
            const std::string path = zem8test::BinaryPath("tests/app/pages/" + name);
            EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
        }
        msgbox_test::PostClick(box, IDOK);
    }});
    show();
    EXPECT_EQ(driver.BoxesShown(), 1) << name;
    SetMessageBoxShower(previousShower);
    SetMessageBoxHandler(previous);
}

} // namespace typednumbers

// Each kind of refusal in the box the program shows: the field named beside the system's text, the
// number as typed, the field's own unit.
TEST_F(TypedNumbersTest, RefusalsNameTheirFieldInTheBox)
{
    UseMeter(L"QV210");
    metertest::Poke(m_meter->Memory(), typednumbers::kConfiguredQv210);
    ASSERT_TRUE(Connect());
    struct Row
    {
        const char* picture;
        const typednumbers::Field& field;
        const wchar_t* text;
        const char* message;
    } rows[] = {
        {"refusal_no_number.png", typednumbers::kFields[0], L"4o",
         "Command could not be executed.\n\nABC Interval needs a number; \"4o\" is none."},
        {"refusal_empty.png", typednumbers::kFields[2], L"",
         "Command could not be executed.\n\nStatic FRAC Value needs a number; the field is empty."},
        {"refusal_huge.png", typednumbers::kFields[1], L"100000000000",
         "Command could not be executed.\n\nTime since last update: 100000000000 is out of range; "
         "the meter takes 0 to 720 h. Nothing was written."},
        {"refusal_exponent.png", typednumbers::kAbcTarget, L"1e20",
         "Command could not be executed.\n\nABC Target: 1e20 is out of range; the meter takes 300 to 600 "
         "ppm. Nothing was written."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture);
        typednumbers::OpenPage page;
        row.field.open(*this, page);
        ASSERT_TRUE(page.window);
        CString shown;
        typednumbers::PictureBox([&] { TypeAndSet(row.field, *page.window, row.text); }, row.picture, shown);
        EXPECT_EQ(TextToAnsi(shown), row.message);
    }

    // A file's value out of range names the block, the value and the field of the pair.
    ConfigFileModel model;
    CollectConfigFromMeter(m_functions, model);
    for (ConfigBlock& block : model.m_blocks)
        for (ConfigValue& value : block.m_values)
            for (ConfigDevVal& write : value.m_devVals)
                if (write.m_name == L"Out1_Min")
                    write.m_y = 12;
    const CString refusal = CheckConfigValues(model);
    CString shown;
    typednumbers::PictureBox([&] { ShowMessageBox(m_host.m_hWnd, refusal, L"Error", MB_OK | MB_ICONWARNING); },
               "refusal_file_max.png", shown);
    EXPECT_EQ(TextToAnsi(shown),
              "Outputs, Chan1 setting, Max: 12 is out of range; the meter takes 0 to 10 V. Nothing was written.");
}

namespace typednumbers {

// The Misc page's grid shows its numbers grouped ("1,013.20"), so there "," separates groups of three
// digits and "." the decimals: a text that reads otherwise, or more than one way, is refused.
const Reading kGridReadings[] = {
    {L"250,5", std::nullopt}, {L"250.5", 250.5},        {L"1,000", 1000.0},      {L"1.000,5", std::nullopt},
    {L" 42 ", 42.0},          {L"4 2", std::nullopt},   {L"1,000.5", 1000.5},    {L"12,34", std::nullopt},
    {L"1,0000", std::nullopt}, {L"-7", -7.0},           {L"2e1", 20.0},          {L"4o", std::nullopt},
    {L"", std::nullopt},
};

// A number row of the QV210's Misc page and the register its number goes to.
struct GridRow
{
    const char* name;
    uint32_t address;
    int length;
    // Register units per row unit.
    double scale;
    // What the meter takes, in the row's units: the database's range or the register's, the narrower.
    double minimum;
    double maximum;
};

const GridRow kGridRows[] = {
    {"Altitude", kEepromBase | 0x42, 2, 1, -500, 5000},
    {"Air pressure", kEepromBase | 0x44, 2, 10, 0, 6553.5},
};

// How long a drive of the grid may take before the test gives up on it.
constexpr DWORD kDriveDeadlineMs = 10000;

// Real input queued without handling it: keys for an editor whose own loop reads them.
void QueueKey(WORD nKey, bool bDown)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = nKey;
    input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Types into the grid's in-place editor. The editor runs its own message loop, started by the key that
// opens it, so the test's code does not run while it is open: a timer, whose ticks that loop handles,
// waits for the editor to hold the focus and then types the keys (sent any earlier, the display hands
// them to the grid, and the editor waits for input forever). At the deadline an editor still open is
// cancelled and the drive counts as failed.
class CEditorTyping
{
public:
    CEditorTyping(CVzGridWnd& grid, std::vector<std::pair<WORD, bool>> keys)
        : m_timer(::SetTimer(nullptr, 0, kTickMs, &Tick))
    {
        s_pGrid = &grid;
        s_keys = std::move(keys);
        s_end = ::GetTickCount() + kDriveDeadlineMs;
        s_bTyped = false;
        s_bExpired = false;
        s_state.clear();
    }
    ~CEditorTyping()
    {
        ::KillTimer(nullptr, m_timer);
        s_pGrid = nullptr;
    }
    CEditorTyping(const CEditorTyping&) = delete;
    CEditorTyping& operator=(const CEditorTyping&) = delete;

    bool Armed() const { return m_timer != 0; }
    bool Typed() const { return s_bTyped; }
    bool Expired() const { return s_bExpired || int(::GetTickCount() - s_end) >= 0; }
    // What the editor showed when the deadline cancelled it.
    const std::wstring& State() const { return s_state; }

private:
    static constexpr UINT kTickMs = 50;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        const HWND hEditor = s_pGrid != nullptr ? s_pGrid->GetActiveEditorWindow() : nullptr;
        if (hEditor == nullptr)
            return;
        if (!s_bTyped && ::GetFocus() == hEditor && ::IsWindowVisible(hEditor)) {
            s_bTyped = true;
            WindowTest::SendKeys(s_keys);
            return;
        }
        if (int(::GetTickCount() - s_end) < 0)
            return;
        wchar_t text[64] = {};
        ::GetWindowTextW(hEditor, text, 64);
        s_state = L"editor \"" + std::wstring(text) + L"\"" + (::GetFocus() == hEditor ? L", focused" : L", unfocused");
        s_bExpired = true;
        ::PostMessage(hEditor, WM_CANCELMODE, 0, 0);
    }

    static inline CVzGridWnd* s_pGrid = nullptr;
    static inline std::vector<std::pair<WORD, bool>> s_keys;
    static inline DWORD s_end = 0;
    static inline bool s_bTyped = false;
    static inline bool s_bExpired = false;
    static inline std::wstring s_state;
    UINT_PTR m_timer;
};

// Handles messages until the condition holds; false when it did not before the deadline.
bool PumpUntil(const std::function<bool()>& condition)
{
    const DWORD end = ::GetTickCount() + kDriveDeadlineMs;
    for (;;) {
        WindowTest::PumpUntilIdle();
        if (condition())
            return true;
        const int left = int(end - ::GetTickCount());
        if (left <= 0)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(std::min(left, 50)), QS_ALLINPUT);
    }
}

} // namespace typednumbers

// The Misc page's number rows with real input: a click selects the row, Enter opens its editor, Ctrl+A
// and the typed text replace what it shows, Enter takes it, and a click on Set writes. The bytes that
// reach the simulated meter are those of the number the text reads as in the grid; any other text is
// refused with the row's name and nothing reaches the meter.
TEST_F(TypedNumbersTest, TheMiscGridWritesTheNumberItsTextReadsAsOrNothing)
{
    using namespace typednumbers;
    UseMeter(L"QV210");
    metertest::Poke(m_meter->Memory(), kConfiguredQv210);
    ASSERT_TRUE(Connect());
    OpenPage open;
    Open<CDlg_Misc_Adv>(open, IDD_PAGE_MISC);
    auto& page = static_cast<CDlg_Misc_Adv&>(*open.window);
    CVzPropertyGridWnd& grid = *page.m_grid.GetActiveGridWnd();
    const std::vector<MiscParam>& params = m_functions.m_MiscCtrl.m_params;

    // Types the text into the named row with real keys and clicks Set; false when the drive stuck.
    auto typeAndSet = [&](const char* rowName, const wchar_t* text) {
        CVzPropertyItem* pRow = nullptr;
        for (int i = 0; i < page.m_store.GetChildCount(); ++i)
            if (page.m_store.GetChildAt(i)->GetName() == CString(rowName))
                pRow = page.m_store.GetChildAt(i);
        EXPECT_NE(pRow, nullptr) << rowName;
        if (pRow == nullptr || !WindowTest::Activate(m_host.m_hWnd))
            return false;
        CRect rcName;
        if (!grid.CalcCellPartRects(CVzPropertyGridWnd::kNameColumn, grid.GetNodeRowIndex(grid.FindNodeOfItem(pRow)),
                                    0, 0, &rcName, nullptr, nullptr))
            return false;
        grid.ClientToScreen(&rcName);
        // Ctrl+A and the text replace what the row's editor shows, Enter takes it.
        std::vector<std::pair<WORD, bool>> keys = {{VK_CONTROL, true}, {'A', true}, {'A', false}, {VK_CONTROL, false}};
        for (const wchar_t ch : std::wstring(text))
            keys.insert(keys.end(), {{KeyOf(ch), true}, {KeyOf(ch), false}});
        if (*text == L'\0')
            keys.insert(keys.end(), {{VK_DELETE, true}, {VK_DELETE, false}});
        keys.insert(keys.end(), {{VK_RETURN, true}, {VK_RETURN, false}});
        CEditorTyping typing(grid, keys);
        EXPECT_TRUE(typing.Armed());
        // A click on the caption selects the row; on the row that has the focus already it opens the editor.
        // The press and the release go together: the grid follows a press in a loop of its own until the
        // release.
        const POINT point = rcName.CenterPoint();
        WindowTest::QueueMouse(point);
        WindowTest::QueueMouse(point, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(point, MOUSEEVENTF_LEFTUP);
        const bool bSelected = PumpUntil([&] {
            const bool bRow = ::GetFocus() == grid.m_hWnd && grid.GetFocusedNode() == grid.FindNodeOfItem(pRow);
            return bRow && grid.GetActiveEditorWindow() == nullptr;
        });
        EXPECT_TRUE(bSelected && !typing.Expired())
            << "the click did not select the row " << TextToAnsi(CString(typing.State().c_str()));
        if (!bSelected || typing.Expired())
            return false;
        // Enter opens the editor of a row the click only selected.
        if (!typing.Typed()) {
            QueueKey(VK_RETURN, true);
            QueueKey(VK_RETURN, false);
        }
        const bool bDone = PumpUntil([&] { return typing.Typed() && grid.GetActiveEditorWindow() == nullptr; });
        EXPECT_TRUE(bDone && !typing.Expired())
            << (typing.Typed() ? "the row's editor did not take the text and close: " : "Enter opened no editor ")
            << TextToAnsi(CString(typing.State().c_str()));
        if (!bDone || typing.Expired())
            return false;
        CRect rcSet;
        page.GetDlgItem(IDC_MISC_SET)->GetWindowRect(&rcSet);
        ClickAt(rcSet);
        return true;
    };

    for (const GridRow& row : kGridRows) {
        SCOPED_TRACE(row.name);
        const auto param = std::find_if(params.begin(), params.end(),
                                        [&](const MiscParam& p) { return p.m_description == CString(row.name); });
        ASSERT_NE(param, params.end());
        const size_t index = size_t(param - params.begin());
        const Field asField{row.name, L"QV210", nullptr, 0, 0, row.address, row.length, true, row.scale,
                            row.minimum, row.maximum, nullptr};
        for (const Reading& reading : kGridReadings) {
            SCOPED_TRACE(TextToAnsi(CString(L"\"") + reading.text + L"\""));
            ASSERT_TRUE(m_functions.m_MiscCtrl.SetValue(index, 3, kBaseline, -1));
            RunFor(kLongerThanAPollMs);
            open.event(CAnyCalib::kEventRefresh);
            WindowTest::PumpUntilIdle();
            ASSERT_EQ(m_meter->Memory().ReadAt(row.address, size_t(row.length)), RegisterBytes(asField, kBaseline));
            Messages().clear();
            const size_t writesBefore = m_meter->Meter().GetWriteLog().size();
            ASSERT_TRUE(typeAndSet(row.name, reading.text));
            RunFor(kLongerThanAPollMs);
            const std::optional<double>& number = reading.number;
            if (number && *number >= row.minimum && *number <= row.maximum) {
                EXPECT_EQ(Messages(), std::vector<std::string>());
                EXPECT_EQ(m_meter->Memory().ReadAt(row.address, size_t(row.length)), RegisterBytes(asField, *number));
                continue;
            }
            ASSERT_EQ(Messages().size(), 1u) << "one refusal";
            EXPECT_NE(Messages()[0].find(row.name), std::string::npos) << Messages()[0];
            EXPECT_EQ(m_meter->Meter().GetWriteLog().size(), writesBefore) << "nothing reached the meter";
            EXPECT_EQ(m_meter->Memory().ReadAt(row.address, size_t(row.length)), RegisterBytes(asField, kBaseline));
        }
    }

    // The refusal as the program shows it.
    CString shown;
    PictureBox([&] { typeAndSet("Altitude", L"250,5"); }, "refusal_misc_grid.png", shown);
    EXPECT_EQ(TextToAnsi(shown),
              "Command could not be executed.\n\nAltitude: \"250,5\" is not a number as the grid "
              "writes them (1,013.2: \",\" only between groups of three digits, \".\" before the decimals). "
              "Nothing was written.");
    // Far beyond the register and the database's wide range alike: the range quoted is what the register
    // holds, the same as for a number only the register refuses.
    const struct
    {
        const wchar_t* text;
        const char* message;
    } ranges[] = {
        {L"99999999999",
         "Command could not be executed.\n\nAir pressure: 99999999999 is out of range; the meter takes 0 to "
         "6553.5 hPa. Nothing was written."},
        {L"7000", "Command could not be executed.\n\nAir pressure: 7000 does not fit the meter's memory, "
                  "which holds 0 to 6553.5 hPa. Nothing was written."},
    };
    for (const auto& range : ranges) {
        PictureBox([&] { typeAndSet("Air pressure", range.text); },
                   "refusal_misc_range_" + TextToAnsi(range.text) + ".png", shown);
        EXPECT_EQ(TextToAnsi(shown), range.message);
    }
}

namespace typednumbers {

// The QV58 with one block: MaxOf4 driving Out_1 from no inputs, its MinLimit at 3 % and its MaxLimit
// at a level its one-decimal text rounds (16000 is 97.66 %, shown "97.7 %").
constexpr uint32_t kMinLimitAddress = kEepromBase | 0x120;
constexpr uint32_t kMaxLimitAddress = kEepromBase | 0x122;
const std::vector<metertest::MemoryPoke> kOneBlockQv58 = {
    {kEepromBase | 0x100, {0x4A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {kMinLimitAddress, {0x01, 0xEB, 0x3E, 0x80}},
    {kEepromBase | 0x130, {0x00, 0x00}},
    {kEepromBase | 0x160, {0x00}},
};

// The percent parameter: 16383 register units are 100 %.
const Field kMinLimit{"MinLimit", L"QV58", nullptr, 0, 0, kMinLimitAddress, 2, false, 163.83, 0, 100, nullptr};

const Reading kTreeReadings[] = {
    {L"20 %", 20.0}, {L"12,5 %", 12.5}, {L"150", std::nullopt}, {L"5 %x", std::nullopt},
};

} // namespace typednumbers

// The J58 outputs page's parameter tree with real input: a click on MinLimit's value opens its editor
// with the value selected, the text is typed over it, Enter applies it and a click on Set writes. The
// bytes that reach the simulated meter are those of the number the text reads as (a lone "," is the
// decimal point, the unit may stay); a text that is not one number, or a number the parameter does not
// take, is refused with the parameter's name, and nothing reaches the meter. The parameter beside it,
// left as shown, keeps its exact value.
TEST_F(TypedNumbersTest, TheJ58ParameterTreeWritesTheNumberItsTextReadsAsOrNothing)
{
    using namespace typednumbers;
    UseMeter(L"QV58");
    metertest::Poke(m_meter->Memory(), kOneBlockQv58);
    ASSERT_TRUE(Connect());
    OpenPage open;
    Open<CDlg_J58Outputs>(open, IDD_PAGE_J58_OUTPUTS);
    auto& page = static_cast<CDlg_J58Outputs&>(*open.window);
    ASSERT_EQ(m_functions.m_J58BlockCtrl.m_blocks.size(), 1u) << TextToAnsi(m_functions.m_J58BlockCtrl.GetStatusText());
    const std::vector<BYTE> maxLimit = m_meter->Memory().ReadAt(kMaxLimitAddress, 2);

    // Clicks MinLimit's value, types the text over it, applies it with Enter and clicks Set.
    auto typeAndSet = [&](const wchar_t* text) {
        HTREEITEM item = page.m_treeParams.GetRootItem();
        while (item != nullptr && page.m_treeParams.GetItemText(item) != L"MinLimit")
            item = page.m_treeParams.GetNextSiblingItem(item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd));
        RECT value = {};
        ASSERT_TRUE(page.m_treeParams.ComputeItemRects(item, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                       &value, nullptr));
        CRect rcValue(value);
        page.m_treeParams.ClientToScreen(&rcValue);
        ClickAt(rcValue);
        ASSERT_NE(page.m_treeParams.GetEditorWindow(), nullptr) << "the click opens the value's editor";
        TypeKeys(text);
        TypeKeys(L"\r");
        CRect rcSet;
        page.GetDlgItem(IDC_J58_SET)->GetWindowRect(&rcSet);
        ClickAt(rcSet);
    };

    std::vector<Reading> readings(std::begin(kReadings), std::end(kReadings));
    readings.insert(readings.end(), std::begin(kTreeReadings), std::end(kTreeReadings));
    for (const Reading& reading : readings) {
        SCOPED_TRACE(TextToAnsi(CString(L"\"") + reading.text + L"\""));
        // MinLimit back at 3 %, written past the page, and the page shown what the meter holds.
        J58BlockCtrl& control = m_functions.m_J58BlockCtrl;
        control.ClearPending();
        CString refusal;
        size_t entry = 0;
        while (entry < control.m_blocks[0].m_entries.size() && control.m_blocks[0].m_entries[entry].m_name != L"MinLimit")
            ++entry;
        if (control.SetEntryText(0, entry, L"3", refusal)) {
            ASSERT_TRUE(control.WritePendingParams());
        }
        RunFor(kLongerThanAPollMs);
        open.event(CAnyCalib::kEventRefresh);
        WindowTest::PumpUntilIdle();
        ASSERT_EQ(m_meter->Memory().ReadAt(kMinLimitAddress, 2), RegisterBytes(kMinLimit, kBaseline));

        Messages().clear();
        const size_t writesBefore = m_meter->Meter().GetWriteLog().size();
        typeAndSet(reading.text);
        if (HasFatalFailure())
            return;
        RunFor(kLongerThanAPollMs);

        const std::optional<double>& number = reading.number;
        if (number && *number >= kMinLimit.minimum && *number <= kMinLimit.maximum) {
            EXPECT_EQ(Messages(), std::vector<std::string>());
            EXPECT_EQ(m_meter->Memory().ReadAt(kMinLimitAddress, 2), RegisterBytes(kMinLimit, *number));
        } else {
            ASSERT_EQ(Messages().size(), 1u) << "one refusal";
            EXPECT_NE(Messages()[0].find("MinLimit"), std::string::npos) << Messages()[0];
            EXPECT_EQ(m_meter->Meter().GetWriteLog().size(), writesBefore) << "nothing reached the meter";
            EXPECT_EQ(m_meter->Memory().ReadAt(kMinLimitAddress, 2), RegisterBytes(kMinLimit, kBaseline));
        }
        EXPECT_EQ(m_meter->Memory().ReadAt(kMaxLimitAddress, 2), maxLimit) << "MaxLimit was left as shown";
    }

    // The refusal as the program shows it.
    CString shown;
    PictureBox([&] { typeAndSet(L"150"); }, "refusal_j58_tree.png", shown);
    EXPECT_EQ(TextToAnsi(shown),
              "Command could not be executed.\n\nMinLimit: 150 is out of range; the meter takes 0 "
              "to 100 %. Nothing was written.");
}
