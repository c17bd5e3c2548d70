// The outputs page against the QV210's output channel: the tree with its level bar, the blocks of the
// selected channel, their Set and Revert, and the bars that follow new values.
#include "app/pages/outputs/Dlg_Outputs.h"

#include "tests/app/pages/PageFixture.h"
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "app/pages/res/PagesResource.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include <algorithm>
#include <cstdlib>

using namespace pagestest;

namespace {

constexpr uint32_t kEeprom = 0x01000000;
constexpr uint32_t kOutputLevelAddress = 0x10;

// Output 1 at 5 V (50 %), override off, mode 1 on source 0 (CO2) with flags 1, levels 0..2 V,
// CO2 points 400..1000 ppm.
std::unique_ptr<CDeviceMmAny> MakeMeterWithOutput()
{
    auto map = MakeQv210();
    metertest::Feed(*map, kOutputLevelAddress, {0x13, 0x88});
    metertest::Feed(*map, 0x68, {0xFF, 0xFF});
    metertest::Feed(*map, kEeprom | 0x30, {0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x90, 0x03, 0xE8,
                                           0xFC, 0x18, 0x13, 0x88});
    return map;
}

using OutputsPageTest = PageFixture<CDlg_Outputs, IDD_PAGE_OUTPUTS, 660, 190>;

} // namespace

TEST_F(OutputsPageTest, ShowsTheSingleChannelSelectedWithItsBlocks)
{
    EXPECT_EQ(page.m_tree.GetCount(), 0u);
    for (int id : {IDC_OUT_OVERRIDE_OFF, IDC_OUT_ANALOG, IDC_OUT_SOURCE, IDC_OUT_MIN, IDC_OUT_LOW})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_FALSE(page.m_display.IsActive());

    metertest::MapLink link(MakeMeterWithOutput());
    Event(CAnyCalib::kEventConnected);
    ASSERT_EQ(page.m_tree.GetCount(), 1u);
    EXPECT_EQ(page.m_nSel, 0) << "a single channel is selected at once";
    EXPECT_TRUE(Checked(page, IDC_OUT_OVERRIDE_OFF));
    EXPECT_TRUE(Checked(page, IDC_OUT_ANALOG));
    EXPECT_TRUE(Enabled(page, IDC_OUT_ANALOG));
    EXPECT_FALSE(Enabled(page, IDC_OUT_DIGITAL)) << "mask 0x09 allows analog kinds only";
    EXPECT_EQ(page.m_comboSource.GetCount(), 2);
    EXPECT_EQ(page.m_comboSource.GetCurSel(), 0);
    EXPECT_EQ(Text(page, IDC_OUT_MAX), "2.00");
    EXPECT_EQ(Text(page, IDC_OUT_LOW), "400");
    EXPECT_TRUE(Checked(page, IDC_OUT_INVERT));
    EXPECT_FALSE(Enabled(page, IDC_OUT_HAT)) << "only invert is allowed";
    EXPECT_TRUE(page.m_display.IsActive() && page.m_display.HasCharacteristic());
    const CVzTreeCtrl::TREEITEMINFO_t& info = page.m_tree.ItemInfoRef(page.m_items[0]);
    EXPECT_EQ(info.m_nProgressValue, 50);
    EXPECT_EQ(TextToAnsi(page.m_tree.GetItemText(page.m_items[0])), "OUT1: 0-10 V (5.0)");
    WriteScreenPng(host.m_hWnd, "outputs_page.png");

    // New values move the bar and the label's value.
    metertest::Feed(link.Map(), kOutputLevelAddress, {0x0B, 0xB8});
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(page.m_tree.ItemInfoRef(page.m_items[0]).m_nProgressValue, 30);
    EXPECT_EQ(TextToAnsi(page.m_tree.GetItemText(page.m_items[0])), "OUT1: 0-10 V (3.0)");

    // Only a changed level moves the label's value, and only a value inside its own range; a level that
    // becomes unknown takes the bar away.
    OutputChannel& channel = GetMeterFunctions().m_OutputCtrl.m_channels[0];
    const struct
    {
        int level;
        double value;
        int kind;
        const char* label;
    } steps[] = {
        {30, 4.0, CVzTreeCtrl::editorSolidProgress, "OUT1: 0-10 V (3.0)"},
        {-1, 11.0, CVzTreeCtrl::editorNone, "OUT1: 0-10 V (3.0)"},
        {40, 4.0, CVzTreeCtrl::editorSolidProgress, "OUT1: 0-10 V (4.0)"},
    };
    for (const auto& step : steps) {
        channel.m_levelPercent = step.level;
        channel.m_value = step.value;
        page.OnMeterState(3, pagestest::kCheck);
        EXPECT_EQ(page.m_tree.ItemInfoRef(page.m_items[0]).m_nEditorKind, step.kind) << step.level;
        EXPECT_EQ(TextToAnsi(page.m_tree.GetItemText(page.m_items[0])), step.label) << step.level;
    }

    // Losing the meter empties the tree and clears the selection.
    link.SetMap(nullptr);
    Event(CAnyCalib::kEventConnectionLost);
    EXPECT_EQ(page.m_tree.GetCount(), 0u);
    EXPECT_EQ(page.m_nSel, -1);
    EXPECT_FALSE(page.m_display.IsActive());
}

TEST_F(OutputsPageTest, SetsTheBlocksOfTheSelectedChannel)
{
    metertest::MapLink link(MakeMeterWithOutput());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;

    TypeText(page, IDC_OUT_OVERRIDE_VALUE, L"4,5");
    EXPECT_TRUE(Checked(page, IDC_OUT_OVERRIDE_ON));
    Click(page, IDC_OUT_OVERRIDE_SET);
    ASSERT_EQ(link.m_writes.size(), 1u);
    EXPECT_EQ(link.m_writes[0].name, "Out1_Override");
    EXPECT_EQ(link.m_writes[0].x, 4.5);

    // Mode, source and error indication in one Set, in that order.
    page.m_comboSource.SetCurSel(1);
    ClickRadio(page, IDC_OUT_ANALOG, {IDC_OUT_ANALOG, IDC_OUT_DIGITAL, IDC_OUT_PWM});
    SetChecked(page, IDC_OUT_ERROR_INDICATION, true);
    Click(page, IDC_OUT_MODE_SET);
    ASSERT_EQ(link.m_writes.size(), 4u);
    EXPECT_EQ(link.m_writes[1].name, "Out1_Mode");
    EXPECT_EQ(link.m_writes[1].x, 1.0);
    EXPECT_EQ(link.m_writes[2].name, "Out1_Src");
    EXPECT_EQ(link.m_writes[2].x, 1.0);
    EXPECT_EQ(link.m_writes[3].name, "Out1_ErrInd");
    EXPECT_EQ(page.m_comboSource.GetCurSel(), 1);

    // The characteristic: levels, then the points of the current source.
    TypeText(page, IDC_OUT_MIN, L"1");
    TypeText(page, IDC_OUT_MAX, L"9,5");
    TypeText(page, IDC_OUT_LOW, L"-5");
    TypeText(page, IDC_OUT_HIGH, L"4,5e1");
    EXPECT_TRUE(Enabled(page, IDC_OUT_CHAR_SET));
    Click(page, IDC_OUT_CHAR_SET);
    ASSERT_EQ(link.m_writes.size(), 6u);
    EXPECT_EQ(link.m_writes[4].name, "Out1_Min");
    EXPECT_EQ(link.m_writes[4].y, 9.5);
    EXPECT_EQ(link.m_writes[5].name, "Out1_2_Low");
    EXPECT_EQ(link.m_writes[5].y, 45.0);
    EXPECT_TRUE(messages.Texts().empty());

    // A failed first write skips the second and is reported.
    TypeText(page, IDC_OUT_MIN, L"none");
    Click(page, IDC_OUT_CHAR_SET);
    EXPECT_EQ(link.m_writes.size(), 6u);
    EXPECT_EQ(
        messages.Texts(),
        std::vector<std::string>{"Command could not be executed.\n\nMin needs a number; \"none\" is none."});

    // A mode write that fails without a meter is reported once, with no reason to give.
    messages.Texts().clear();
    link.SetMap(nullptr);
    ClickRadio(page, IDC_OUT_DIGITAL, {IDC_OUT_ANALOG, IDC_OUT_DIGITAL, IDC_OUT_PWM});
    Click(page, IDC_OUT_MODE_SET);
    EXPECT_EQ(link.m_writes.size(), 6u);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Command could not be executed."});
}

namespace {

// A click of the left button on the control's centre, with the real pointer.
void ClickWithMouse(CWnd& page, int id)
{
    CRect rect;
    ::GetWindowRect(::GetDlgItem(page.m_hWnd, id), &rect);
    const POINT centre = rect.CenterPoint();
    WindowTest::SendMouse(centre, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(centre, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

// Clicks into the edit, selects what it holds with the keyboard and types the digits over it.
void TypeWithKeyboard(CWnd& page, int id, const char* digits)
{
    ClickWithMouse(page, id);
    std::vector<std::pair<WORD, bool>> keys = {{VK_END, true},  {VK_END, false},  {VK_SHIFT, true},
                                               {VK_HOME, true}, {VK_HOME, false}, {VK_SHIFT, false}};
    for (const char* digit = digits; *digit != 0; ++digit) {
        keys.push_back({WORD(*digit), true});
        keys.push_back({WORD(*digit), false});
    }
    WindowTest::SendKeys(keys);
    WindowTest::PumpUntilIdle();
}

} // namespace

// Typed and set with real input, as a user does: a characteristic the meter cannot take is refused
// with its field and range, nothing is written, and every field shows the meter's value again.
TEST_F(OutputsPageTest, ARefusedCharacteristicWritesNothingAndShowsTheMetersValues)
{
    metertest::MapLink link(MakeMeterWithOutput());
    Event(CAnyCalib::kEventConnected);
    POINT pointer = {};
    ::GetCursorPos(&pointer);
    ::SetForegroundWindow(host.m_hWnd);
    WindowTest::WaitForQuietDisplay();
    CMessageRecorder messages;
    const struct
    {
        int field;
        const char* typed;
        const char* message;
    } rows[] = {
        {IDC_OUT_MAX, "12",
         "Command could not be executed.\n\nMax: 12 is out of range; the meter takes 0 to 10 V. Nothing was "
         "written."},
        {IDC_OUT_MAX, "70",
         "Command could not be executed.\n\nMax: 70 is out of range; the meter takes 0 to 10 V. Nothing was "
         "written."},
        {IDC_OUT_HIGH, "70000",
         "Command could not be executed.\n\nHigh: 70000 is out of range; "
         "the meter takes 0 to 10000 ppm. Nothing was written."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        messages.Texts().clear();
        TypeWithKeyboard(page, row.field, row.typed);
        ASSERT_EQ(Text(page, row.field), row.typed) << "the keys did not reach the field";
        ASSERT_TRUE(Enabled(page, IDC_OUT_CHAR_SET));
        ClickWithMouse(page, IDC_OUT_CHAR_SET);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{row.message});
        EXPECT_TRUE(link.m_writes.empty());
        EXPECT_FALSE(link.Map().HasPendingWrites());
        EXPECT_EQ(Text(page, IDC_OUT_MIN) + "|" + Text(page, IDC_OUT_MAX) + "|" + Text(page, IDC_OUT_LOW) +
                      "|" + Text(page, IDC_OUT_HIGH),
                  "0.00|2.00|400|1000");
    }
    WriteScreenPng(host.m_hWnd, "outputs_refused.png");
    ::SetCursorPos(pointer.x, pointer.y);
}

// A low point typed above the high one is a falling characteristic, which the meter takes: Set writes
// it as typed and the page shows it back.
TEST_F(OutputsPageTest, AFallingCharacteristicIsWrittenAsTyped)
{
    metertest::MapLink link(MakeMeterWithOutput());
    Event(CAnyCalib::kEventConnected);
    POINT pointer = {};
    ::GetCursorPos(&pointer);
    ::SetForegroundWindow(host.m_hWnd);
    WindowTest::WaitForQuietDisplay();
    CMessageRecorder messages;
    TypeWithKeyboard(page, IDC_OUT_LOW, "3000");
    ASSERT_EQ(Text(page, IDC_OUT_LOW), "3000") << "the keys did not reach the field";
    ASSERT_TRUE(Enabled(page, IDC_OUT_CHAR_SET));
    ClickWithMouse(page, IDC_OUT_CHAR_SET);
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(link.m_writes.size(), 2u);
    EXPECT_EQ(link.m_writes[1].name, "Out1_1_Low");
    EXPECT_EQ(link.m_writes[1].x, 3000.0);
    EXPECT_EQ(link.m_writes[1].y, 1000.0);
    EXPECT_TRUE(link.m_writes[1].accepted);
    EXPECT_EQ(Text(page, IDC_OUT_LOW) + "|" + Text(page, IDC_OUT_HIGH), "3000|1000");
    WriteScreenPng(host.m_hWnd, "outputs_falling.png");
    ::SetCursorPos(pointer.x, pointer.y);
}

// The sample meter as it leaves the factory: 0..10 V over 0..2000 ppm of CO2. The characteristic rises
// across the plot from 0 V at 0 ppm to 10 V at 2000 ppm, so at 5 V the line stands at 1000 ppm.
TEST_F(OutputsPageTest, DrawsTheFactoryCharacteristicAcrossThePlot)
{
    auto map = MakeQv210();
    metertest::Feed(*map, kOutputLevelAddress, {0x13, 0x88});
    metertest::Feed(*map, 0x68, {0xFF, 0xFF});
    metertest::Feed(*map, kEeprom | 0x30, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x27, 0x10, 0x00, 0x00, 0x07, 0xD0});
    metertest::MapLink link(std::move(map));
    Event(CAnyCalib::kEventConnected);
    EXPECT_EQ(Text(page, IDC_OUT_MAX), "10.00");
    EXPECT_EQ(Text(page, IDC_OUT_HIGH), "2000");

    CButtonOutput& display = page.m_display;
    ::RedrawWindow(display.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(display.m_hWnd, capture));
    WriteScreenPng(host.m_hWnd, "outputs_page_factory_characteristic.png");
    const RECT plot = display.GetPlotRect();
    const int x = plot.left + int(display.GetHorizontalScale() * 1000 + 0.5);
    const int y = plot.bottom + int(display.GetVerticalScale() * 5 + 0.5);
    int nearest = capture.nWidth;
    for (int column = plot.left; column <= plot.right; ++column) {
        if (capture.Pixel(column, y) == RGB(0, 0, 0))
            nearest = std::min(nearest, std::abs(column - x));
    }
    EXPECT_LE(nearest, 2) << "the line crosses 5 V at 1000 ppm";
}

// Every source name shows whole in the closed combo box and in its list opened by a real click.
TEST_F(OutputsPageTest, SourceNamesShowWhole)
{
    metertest::MapLink link(MakeMeterWithOutput());
    Event(CAnyCalib::kEventConnected);
    CWnd* pCombo = page.GetDlgItem(IDC_OUT_SOURCE);
    ASSERT_NE(pCombo, nullptr);
    const HWND combo = pCombo->m_hWnd;
    COMBOBOXINFO info = {sizeof(info)};
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    const int count = int(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    ASSERT_GE(count, 2) << "the sample meter's output takes CO2 and the temperature";

    CClientDC dc(pCombo);
    dc.SelectObject(pCombo->GetFont());
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        CString name;
        pCombo->SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name.GetBuffer(64)));
        name.ReleaseBuffer();
        const int width = dc.GetTextExtent(name).cx;
        widest = std::max(widest, width);
        EXPECT_LE(width, info.rcItem.right - info.rcItem.left)
            << CStringA(name).GetString() << " in the closed box";
    }

    host.SetForegroundWindow();
    WindowTest::WaitForQuietDisplay();
    RECT box = {};
    ::GetWindowRect(combo, &box);
    const POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    WindowTest::SendMouse(centre);
    WindowTest::SendMouse(centre, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(centre, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the click did not open the list";
    RECT list = {};
    ::GetClientRect(info.hwndList, &list);
    EXPECT_LE(widest, list.right) << "the widest name in the opened list";
    // The page with the opened list over it.
    RECT shown = {}, dropped = {};
    ::GetWindowRect(host.m_hWnd, &shown);
    ::GetWindowRect(info.hwndList, &dropped);
    ::UnionRect(&shown, &shown, &dropped);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(shown, capture));
    const std::string path = zem8test::BinaryPath("tests/app/pages/outputs_page_source_list.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())));
    WindowTest::SendChord({VK_ESCAPE});
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}
