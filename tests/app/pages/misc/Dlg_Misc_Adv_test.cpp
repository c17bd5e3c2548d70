// The miscellaneous parameters page and its property grid against a meter with a choice of two, a list
// (type 3), a number, a choice of three that holds no valid choice and a parameter of an unknown type:
// rows from the meter, edits in the grid that Set writes (choices where they changed, numbers always), Load,
// polling, a refused write, and the loss of the meter.
#include "app/pages/misc/Dlg_Misc_Adv.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxMemFile.h"
#include "tests/app/pages/PageFixture.h"
#include "app/pages/res/PagesResource.h"
#include "app/pages/misc/PropSelectMisc.h"
#include "app/pages/misc/PropValueMisc.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"
#include "tests/support/WaitUntil.h"

#include <functional>
#include <optional>

using namespace pagestest;
using metertest::CustomMap;
using metertest::Feed;

namespace {

constexpr uint32_t kChoiceAddress = 0x10, kListAddress = 0x12, kPressureAddress = 0x14, kModeAddress = 0x16;

// Compensation "On", filter "Normal", 1013.2 hPa, mode 3 (none of its three choices).
std::unique_ptr<CDeviceMmAny> MakeMeter()
{
    auto map = CustomMap()
                   .Variable(L"Choice", kChoiceAddress)
                   .Variable(L"Filter", kListAddress)
                   .Variable(L"Pressure", kPressureAddress)
                   .Variable(L"Mode", kModeAddress)
                   .Text(L"Misc1_Description", L"Pressure compensation")
                   .Text(L"Misc1_Text", L"Off|On")
                   .Text(L"Misc1_Details", L"Corrects the reading for the air pressure.")
                   .Value(L"Misc1_Type", "1")
                   .Value(L"Misc1_Value", "Choice", "Choice = x")
                   .Text(L"Misc2_Description", L"Filter")
                   .Text(L"Misc2_Text", L"Slow|Normal|Fast")
                   .Value(L"Misc2_Type", "3")
                   .Value(L"Misc2_Value", "Filter", "Filter = z")
                   .Text(L"Misc3_Description", L"Air pressure")
                   .Text(L"Misc3_Text", L"hPa")
                   .Value(L"Misc3_Type", "4")
                   .Value(L"Misc3_Value", "Pressure / 10", "Pressure = y * 10")
                   .Text(L"Misc4_Description", L"Unknown kind")
                   .Text(L"Misc4_Text", L"t")
                   .Value(L"Misc4_Type", "9")
                   .Value(L"Misc4_Value", "0")
                   .Text(L"Misc5_Description", L"Mode")
                   .Text(L"Misc5_Text", L"A|B|C")
                   .Value(L"Misc5_Type", "2")
                   .Value(L"Misc5_Value", "Mode", "Mode = x")
                   .Build();
    Feed(*map, kChoiceAddress, {0x00, 0x01, 0x00, 0x01, 0x27, 0x94, 0x00, 0x03});
    return map;
}

// Runs posted steps from inside whatever message loop is running then, such as a grid editor's.
class CProbeWnd : public CWnd
{
public:
    static constexpr UINT kRunStep = WM_APP + 7;

    bool CreateMessageOnly()
    {
        return CreateEx(0, _T("Static"), _T(""), 0, CRect(), CWnd::FromHandle(HWND_MESSAGE), 0);
    }
    void Post(std::function<void()> step)
    {
        m_steps.push_back(std::move(step));
        PostMessage(kRunStep);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRunStep || m_steps.empty())
            return CWnd::WindowProc(message, wParam, lParam);
        std::function<void()> step = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        step();
        return 0;
    }

private:
    std::vector<std::function<void()>> m_steps;
};

class MiscPageTest : public PageFixture<CDlg_Misc_Adv, IDD_PAGE_MISC, 600, 180>
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // As large as the function-page pane shows it.
        CRect rcHost;
        host.GetClientRect(&rcHost);
        page.MoveWindow(&rcHost);
        ASSERT_TRUE(probe.CreateMessageOnly());
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        probe.DestroyWindow();
        PageFixture::TearDown();
    }

    CVzPropertyGridWnd& Grid() { return *page.m_grid.GetActiveGridWnd(); }
    CVzPropertyItem* Row(int index) { return page.m_store.GetChildAt(index); }
    CPropSelectMisc* Select(int index) { return DYNAMIC_DOWNCAST(CPropSelectMisc, Row(index)); }
    CPropValueMisc* Number(int index) { return DYNAMIC_DOWNCAST(CPropValueMisc, Row(index)); }

    std::wstring Shown(int index)
    {
        CString text;
        if (CVzGridCell* pCell =
                Grid().GetRowCell(Grid().FindNodeOfItem(Row(index)), CVzPropertyGridWnd::kValueColumn))
            pCell->GetText(text);
        return LPCWSTR(text);
    }

    // Enter on the row's value opens its editor; the text typed there is applied by Enter.
    void EditRow(int index, const wchar_t* text)
    {
        CVzPropertyGridWnd& grid = Grid();
        grid.SetFocusedNode(grid.FindNodeOfItem(Row(index)), CVzPropertyGridWnd::kValueColumn, true);
        grid.SetFocus();
        WindowTest::PumpUntilIdle();
        const HWND hFocus = ::GetFocus();
        ::PostMessage(hFocus, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessage(hFocus, WM_KEYUP, VK_RETURN, 0xC0000001);
        probe.Post([&grid, text]() {
            const HWND hEditor = grid.GetActiveEditorWindow();
            ASSERT_NE(nullptr, hEditor);
            ::SetWindowText(hEditor, text);
            ::PostMessage(hEditor, WM_KEYDOWN, VK_RETURN, 1);
        });
        WindowTest::PumpUntilIdle();
    }

    CProbeWnd probe;
};

} // namespace

TEST_F(MiscPageTest, RowsShowTheMetersParameters)
{
    metertest::MapLink link(MakeMeter());
    EXPECT_EQ(page.m_store.GetName(), CString(L"All parameters"));
    EXPECT_EQ(page.m_grid.GetPropertyStore(), &page.m_store);
    EXPECT_EQ(page.m_store.GetChildCount(), 0) << "empty until the meter is connected";

    Event(CAnyCalib::kEventConnected);
    ASSERT_EQ(page.m_store.GetChildCount(), 4) << "the unknown type takes no row";
    EXPECT_EQ(Grid().GetRowCount(), 4);

    struct Expected
    {
        const wchar_t* caption;
        std::vector<const wchar_t*> entries;
        // Number rows show their value as the locale formats it.
        const wchar_t* shown;
        double number;
    };
    const Expected expected[] = {{L"Pressure compensation", {L"Off", L"On"}, L"On", 0},
                                 {L"Filter", {L"Slow", L"Normal", L"Fast"}, L"Normal", 0},
                                 {L"Air pressure", {}, nullptr, 1013.2},
                                 {L"Mode", {L"A", L"B", L"C"}, L"", 0}};
    for (int i = 0; i < 4; ++i) {
        const Expected& row = expected[i];
        EXPECT_EQ(Row(i)->GetName(), CString(row.caption)) << i;
        EXPECT_EQ(Shown(i), row.shown ? row.shown : LPCWSTR(Row(i)->GetValueText())) << i;
        EXPECT_FALSE(Row(i)->IsModified()) << i;
        EXPECT_EQ(Row(i)->GetData(), 0u) << i;
        EXPECT_FALSE(Row(i)->GetValueCell()->GetStyle() & kVzCellStyleReadOnly) << i;
        if (row.entries.empty()) {
            ASSERT_NE(Number(i), nullptr);
            EXPECT_DOUBLE_EQ(Number(i)->GetNumber(), row.number);
            EXPECT_NE(Shown(i), L"");
            continue;
        }
        ASSERT_NE(Select(i), nullptr) << i;
        const std::vector<MiscChoice>& entries = Select(i)->GetEntries();
        ASSERT_EQ(entries.size(), row.entries.size()) << i;
        for (size_t j = 0; j < entries.size(); ++j) {
            EXPECT_EQ(entries[j].m_text, CString(row.entries[j])) << i << " " << j;
            EXPECT_EQ(entries[j].m_dwData, DWORD(j)) << i << " " << j;
        }
    }
    EXPECT_EQ(Row(0)->GetDescription(), CString(L"Corrects the reading for the air pressure."));
    EXPECT_EQ(Row(1)->GetDescription(), Row(1)->GetName()) << "no details: the caption stands in";
    EXPECT_FALSE(Select(3)->HasSelection()) << "mode 3 is none of the three choices";

    // A check value that is not the frame's changes nothing.
    Event(CAnyCalib::kEventConnectionLost, 0x3218);
    EXPECT_EQ(page.m_store.GetChildCount(), 4);
    Event(CAnyCalib::kEventConnectionLost);
    EXPECT_EQ(page.m_store.GetChildCount(), 0);
    EXPECT_EQ(Grid().GetRowCount(), 0);
}

// The container makes every page before any meter is connected; a page made later still waits for the
// next connect or refresh to list the parameters.
TEST_F(MiscPageTest, InitialisationFillsNoRows)
{
    metertest::MapLink link(MakeMeter());
    GetMeterFunctions().OnMeterState(CAnyCalib::kEventConnected);
    ASSERT_GT(GetMeterFunctions().m_MiscCtrl.m_paramCount, 0);
    CDlg_Misc_Adv later;
    ASSERT_TRUE(later.Create(IDD_PAGE_MISC, &host));
    EXPECT_EQ(later.m_store.GetChildCount(), 0);
    later.OnMeterState(CAnyCalib::kEventRefresh, pagestest::kCheck);
    EXPECT_EQ(later.m_store.GetChildCount(), 4);
    later.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

TEST_F(MiscPageTest, SetWritesChangedChoicesAndEveryNumber)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;

    // Nothing changed: only the number is written, and the choice without a selection is not a choice
    // of its first entry.
    Click(page, IDC_MISC_SET);
    ASSERT_EQ(link.m_writes.size(), 1u);
    EXPECT_EQ(link.m_writes[0].name, "Misc3_Value");
    EXPECT_EQ(link.m_writes[0].x, 3.0);
    EXPECT_DOUBLE_EQ(link.m_writes[0].y, 1013.2);
    EXPECT_EQ(link.m_writes[0].z, -1.0);
    link.m_writes.clear();
    WriteScreenPng(host.m_hWnd, "misc_page.png");

    EditRow(0, L"Off");
    EditRow(1, L"Fast");
    EditRow(2, L"990.5");
    EXPECT_TRUE(Row(0)->IsModified());
    EXPECT_TRUE(Row(2)->IsModified());
    EXPECT_TRUE(link.m_writes.empty()) << "an edit stays in its row until Set";
    WriteScreenPng(host.m_hWnd, "misc_page_edited.png");

    Click(page, IDC_MISC_SET);
    struct Write
    {
        const char* name;
        double x, y, z;
    };
    const Write writes[] = {
        {"Misc1_Value", 0, kNoValue, -1}, {"Misc2_Value", 3, kNoValue, 2}, {"Misc3_Value", 3, 990.5, -1}};
    ASSERT_EQ(link.m_writes.size(), std::size(writes));
    for (size_t i = 0; i < std::size(writes); ++i) {
        EXPECT_EQ(link.m_writes[i].name, writes[i].name) << i;
        EXPECT_EQ(link.m_writes[i].x, writes[i].x) << i;
        EXPECT_DOUBLE_EQ(link.m_writes[i].y, writes[i].y) << i;
        EXPECT_EQ(link.m_writes[i].z, writes[i].z) << i;
    }
    EXPECT_TRUE(messages.Texts().empty());
    // The rows show what the meter now holds, unmodified.
    EXPECT_EQ(Shown(0), L"Off");
    EXPECT_EQ(Shown(1), L"Fast");
    EXPECT_DOUBLE_EQ(Number(2)->GetNumber(), 990.5);
    EXPECT_EQ(Shown(2), LPCWSTR(Row(2)->GetValueText()));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Row(i)->IsModified()) << i;

    // Choosing an entry of the choice that had none writes it, after the number.
    link.m_writes.clear();
    EditRow(3, L"B");
    Click(page, IDC_MISC_SET);
    ASSERT_EQ(link.m_writes.size(), 2u);
    EXPECT_EQ(link.m_writes[0].name, "Misc3_Value");
    EXPECT_EQ(link.m_writes[1].name, "Misc5_Value");
    EXPECT_EQ(link.m_writes[1].x, 1.0);
}

TEST_F(MiscPageTest, ARefusedWriteIsReportedAndTheRowsReloaded)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;
    EditRow(2, L"1000");
    link.SetMap(nullptr);
    Click(page, IDC_MISC_SET);
    EXPECT_TRUE(link.m_writes.empty()) << "the check before the writes refused them";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Command could not be executed."});
    EXPECT_FALSE(Row(2)->IsModified()) << "the edit gave way to what the meter reports";
}

// A number the meter's register cannot hold is refused with its row and range; the choice changed
// beside it is not written either, and both rows show the meter's values again.
TEST_F(MiscPageTest, AValueTheMeterCannotHoldWritesNoRow)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;
    EditRow(0, L"Off");
    EditRow(2, L"7000");
    Click(page, IDC_MISC_SET);
    EXPECT_TRUE(link.m_writes.empty());
    EXPECT_FALSE(link.Map().HasPendingWrites());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Command could not be executed.\n\nAir pressure: 7000 does not fit the meter's memory, "
                  "which holds "
                  "-3276.8 to 3276.7 hPa. Nothing was written."});
    EXPECT_EQ(Shown(0), L"On");
    EXPECT_EQ(Shown(2), L"1,013.20");
    WriteScreenPng(host.m_hWnd, "misc_refused.png");
}

TEST_F(MiscPageTest, LoadAndPollingShowTheMetersValues)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    EditRow(0, L"Off");
    EditRow(2, L"1000");

    // Another program changes the meter: compensation stays on, the pressure becomes 1020.0.
    ASSERT_TRUE(link.WriteValue(L"Misc3_Value", 3, 1020.0, -1));
    GetMeterFunctions().OnMeterState(CAnyCalib::kEventNewValues);

    // Not polling: new values leave the rows and the user's edits alone.
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Shown(0), L"Off");
    EXPECT_DOUBLE_EQ(Number(2)->GetNumber(), 1000.0);

    // Polling: edits that differ from the meter give way to its values.
    SetChecked(page, IDC_MISC_POLL, true);
    Click(page, IDC_MISC_POLL);
    EXPECT_TRUE(page.m_bPollData);
    Event(CAnyCalib::kEventNewValues);
    EXPECT_EQ(Shown(0), L"On");
    EXPECT_DOUBLE_EQ(Number(2)->GetNumber(), 1020.0);
    EXPECT_EQ(Shown(2), LPCWSTR(Row(2)->GetValueText()));
    EXPECT_FALSE(Row(0)->IsModified());
    EXPECT_FALSE(Row(2)->IsModified());

    // Load re-reads every row: a changed value and the user's edit.
    ASSERT_TRUE(link.WriteValue(L"Misc2_Value", 3, kNoValue, 0));
    GetMeterFunctions().OnMeterState(CAnyCalib::kEventNewValues);
    SetChecked(page, IDC_MISC_POLL, false);
    Click(page, IDC_MISC_POLL);
    EditRow(0, L"Off");
    Click(page, IDC_MISC_LOAD);
    EXPECT_EQ(page.m_store.GetChildCount(), 4);
    EXPECT_EQ(Shown(0), L"On");
    EXPECT_EQ(Shown(1), L"Slow");
    EXPECT_FALSE(Row(0)->IsModified());
}

// A refresh while the user types in a row ends the editor and shows the meter's values, writing nothing.
TEST_F(MiscPageTest, ARefreshDuringAnEditReplacesTheRowsSafely)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    CVzPropertyGridWnd& grid = Grid();
    grid.SetFocusedNode(grid.FindNodeOfItem(Row(2)), CVzPropertyGridWnd::kValueColumn, true);
    grid.SetFocus();
    WindowTest::PumpUntilIdle();
    ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
    bool bEditing = false;
    probe.Post([&]() {
        const HWND hEditor = grid.GetActiveEditorWindow();
        bEditing = hEditor != nullptr;
        ::SetWindowText(hEditor, L"5");
        Event(CAnyCalib::kEventRefresh);
    });
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(bEditing);
    EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr);
    ASSERT_EQ(page.m_store.GetChildCount(), 4);
    EXPECT_EQ(Grid().GetRowCount(), 4);
    EXPECT_DOUBLE_EQ(Number(2)->GetNumber(), 1013.2);
    EXPECT_FALSE(Row(2)->IsModified());
    EXPECT_TRUE(link.m_writes.empty());
}

namespace {

// Runs a step inside the loop of the editor that real input opens: a thread timer ticks while the
// thread waits for input, and its first tick that finds the grid's editor open runs the step.
class CWhenEditing
{
public:
    CWhenEditing(CVzPropertyGridWnd& grid, std::function<void()> step)
    {
        s_pGrid = &grid;
        s_step = std::move(step);
        s_nTimer = ::SetTimer(nullptr, 0, 1, &Tick);
    }
    ~CWhenEditing()
    {
        if (s_nTimer != 0)
            ::KillTimer(nullptr, s_nTimer);
        s_nTimer = 0;
        s_step = nullptr;
        s_pGrid = nullptr;
    }
    CWhenEditing(const CWhenEditing&) = delete;
    CWhenEditing& operator=(const CWhenEditing&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        if (nTimer != s_nTimer || !s_step || s_pGrid == nullptr ||
            s_pGrid->GetActiveEditorWindow() == nullptr)
            return;
        ::KillTimer(nullptr, s_nTimer);
        s_nTimer = 0;
        const std::function<void()> step = std::move(s_step);
        s_step = nullptr;
        step();
    }

    static inline CVzPropertyGridWnd* s_pGrid = nullptr;
    static inline std::function<void()> s_step;
    static inline UINT_PTR s_nTimer = 0;
};

} // namespace

// A poll that changes another row leaves an editor open in the number row, with the text typed there:
// the editor is opened by the Enter key and typed into by real keys; the changed row shows the meter's
// value.
TEST_F(MiscPageTest, AnOpenEditorKeepsItsTypedTextAcrossAPoll)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    SetChecked(page, IDC_MISC_POLL, true);
    Click(page, IDC_MISC_POLL);
    ASSERT_TRUE(page.m_bPollData);
    ASSERT_TRUE(WindowTest::Activate(host.m_hWnd));
    CVzPropertyGridWnd& grid = Grid();
    grid.SetFocusedNode(grid.FindNodeOfItem(Row(2)), CVzPropertyGridWnd::kValueColumn, true);
    grid.SetFocus();
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(::GetFocus(), grid.m_hWnd) << "the keys go to the grid";
    HWND hEditor = nullptr, hEditorAfterPoll = nullptr;
    std::wstring typed, afterPoll, shownChanged;
    const auto text = [&hEditor] {
        wchar_t buffer[64] = {};
        ::GetWindowTextW(hEditor, buffer, 64);
        return std::wstring(buffer);
    };
    CWhenEditing whenEditing(grid, [&]() {
        hEditor = grid.GetActiveEditorWindow();
        if (!WindowTest::WaitUntil([&] { return ::GetFocus() == hEditor; }))
            return;
        WindowTest::SendKeys({{VK_CONTROL, true},
                              {'A', true},
                              {'A', false},
                              {VK_CONTROL, false},
                              {'9', true},
                              {'9', false},
                              {'8', true},
                              {'8', false},
                              {'7', true},
                              {'7', false}});
        WindowTest::WaitUntil([&] { return text() == L"987"; });
        typed = text();
        // The meter's compensation goes off; the poll shows it.
        if (link.WriteValue(L"Misc1_Value", 0, 0, 0)) {
            GetMeterFunctions().OnMeterState(CAnyCalib::kEventNewValues);
            Event(CAnyCalib::kEventNewValues);
        }
        hEditorAfterPoll = grid.GetActiveEditorWindow();
        if (hEditorAfterPoll != nullptr)
            afterPoll = text();
        shownChanged = Shown(0);
        ::PostMessage(hEditor, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    // The editor's loop runs inside the handling of the key.
    WindowTest::SendKeys({{VK_RETURN, true}, {VK_RETURN, false}});
    WindowTest::PumpUntilIdle();
    ASSERT_NE(hEditor, nullptr) << "Enter opened the editor";
    ASSERT_EQ(typed, L"987") << "the keys reached the editor";
    EXPECT_EQ(hEditorAfterPoll, hEditor) << "the poll left the editor open";
    EXPECT_EQ(afterPoll, L"987") << "with the typed text";
    EXPECT_EQ(shownChanged, L"Off") << "the changed row shows the meter's value";
    EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr);
    EXPECT_EQ(link.m_writes.size(), 1u) << "the page wrote nothing, only the meter's own change";
}

// The rows are archived and created again by their class names, with their entries and values.
TEST_F(MiscPageTest, RowsSurviveAnArchiveRoundTrip)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    EditRow(2, L"1000");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        page.m_store.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    CMiscStore loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    ASSERT_EQ(loaded.GetChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
        CVzPropertyItem* pRow = loaded.GetChildAt(i);
        EXPECT_EQ(pRow->GetRuntimeClass(), Row(i)->GetRuntimeClass()) << i;
        EXPECT_EQ(pRow->GetName(), Row(i)->GetName()) << i;
        EXPECT_EQ(pRow->GetValueText(), Row(i)->GetValueText()) << i;
        EXPECT_EQ(pRow->IsModified(), Row(i)->IsModified()) << i;
    }
    auto* pFilter = DYNAMIC_DOWNCAST(CPropSelectMisc, loaded.GetChildAt(1));
    ASSERT_NE(pFilter, nullptr);
    EXPECT_EQ(pFilter->GetEntries().size(), 3u);
    EXPECT_EQ(pFilter->GetSelectedData(0), 1u);
    EXPECT_TRUE(loaded.GetChildAt(2)->IsModified());
}

// Rows come after the grid was sized: the vertical bar that appears with them stands inside the client
// area, and a right-aligned number must not run under it ("1,013." for 1013.20).
TEST_F(MiscPageTest, ValuesEndBeforeTheVerticalBar)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    WindowTest::PumpUntilIdle();
    CVzPropertyGridWnd& grid = Grid();
    CScrollBar* pBar = grid.GetScrollBarCtrl(SB_VERT);
    ASSERT_TRUE(pBar && pBar->IsWindowVisible()) << "four rows need the bar in this page's height";
    CRect rcBar;
    pBar->GetWindowRect(rcBar);
    grid.ScreenToClient(rcBar);
    for (int i = 0; i < 4; ++i) {
        const int nRow = grid.GetNodeRowIndex(grid.FindNodeOfItem(Row(i)));
        CRect rcCell;
        GridCellLayout layout;
        ASSERT_TRUE(
            grid.CalcCellPartRects(CVzPropertyGridWnd::kValueColumn, nRow, 0, 0, &rcCell, nullptr, &layout))
            << i;
        EXPECT_LE(rcCell.right, rcBar.left) << i;
        EXPECT_LE(layout.rcText.right, rcBar.left) << i;
    }
    // Without rows the bar goes and the value column takes its room again.
    Event(CAnyCalib::kEventConnectionLost);
    WindowTest::PumpUntilIdle();
    CRect rcLayout;
    grid.GetClientLayoutRect(rcLayout);
    EXPECT_FALSE(pBar->IsWindowVisible());
    int nRight = rcLayout.left, nBefore = 0, nAfter = 0;
    for (int i = 0; i < grid.GetColumnCount(); ++i)
        nRight += grid.GetColumnExtent(i, nBefore, nAfter) + nBefore + nAfter;
    EXPECT_EQ(nRight, rcLayout.right);
}

// The grid shows its numbers grouped ("1,013.20"): a typed text is written only when it reads one way,
// "," between groups of exactly three digits and one "." before the decimals. Any other text is refused
// with the row's name and nothing is written, where the number cell alone would drop the "," and write
// "250,5" as 2505.
TEST_F(MiscPageTest, ANumberIsWrittenOnlyWhenItsTextReadsOneWay)
{
    metertest::MapLink link(MakeMeter());
    Event(CAnyCalib::kEventConnected);
    CMessageRecorder messages;
    const char* const kHint = "\" is not a number as the grid writes them (1,013.2: \",\" only between groups of three "
                              "digits, \".\" before the decimals). Nothing was written.";
    const struct
    {
        const wchar_t* typed;
        // The pressure written; none for a refused text.
        std::optional<double> written;
        const char* message;
    } rows[] = {
        {L"250,5", std::nullopt, nullptr},
        {L"250.5", 250.5, nullptr},
        {L"1,000", 1000.0, nullptr},
        {L"1.000,5", std::nullopt, nullptr},
        {L" 42 ", 42.0, nullptr},
        {L"4 2", std::nullopt, nullptr},
        {L"1,000.5", 1000.5, nullptr},
        {L"12,34", std::nullopt, nullptr},
        {L"1,0000", std::nullopt, nullptr},
        {L",5", std::nullopt, nullptr},
        {L"-7.5", -7.5, nullptr},
        {L"2e1", 20.0, nullptr},
        {L"4o", std::nullopt, nullptr},
        {L"", std::nullopt,
         "Command could not be executed.\n\nAir pressure needs a number; the field is empty. Nothing was "
         "written."},
    };
    for (const auto& row : rows) {
        const std::string typed = TextToAnsi(CString(row.typed));
        SCOPED_TRACE(typed);
        link.m_writes.clear();
        messages.Texts().clear();
        EditRow(2, row.typed);
        Click(page, IDC_MISC_SET);
        if (row.written) {
            ASSERT_EQ(link.m_writes.size(), 1u);
            EXPECT_EQ(link.m_writes[0].name, "Misc3_Value");
            EXPECT_DOUBLE_EQ(link.m_writes[0].y, *row.written);
            EXPECT_TRUE(messages.Texts().empty());
            continue;
        }
        EXPECT_TRUE(link.m_writes.empty());
        CString trimmed(row.typed);
        trimmed.Trim();
        const std::string expected =
            row.message ? std::string(row.message)
                        : "Command could not be executed.\n\nAir pressure: \"" + TextToAnsi(trimmed) + kHint;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{expected});
    }
}
