// The meter-information view in the main frame against the simulated QV210: filled on connect, the
// grid actions by message 0x800B (PC value log start and stop, graph settings, network address), the
// check value, the Start/stop button clicked for real, and pictures of the frame with the view filled.
// The grid window first: a header below defines macros that clash with the tree node's member names.
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "meter/MeterFunctions.h"
#include "app/meterinfo/MeterInfoTarget.h"
#include "app/meterinfo/PropCheckList.h"
#include "app/shell/UserSettings.h"
#include "sensorlink/ShowMessageBox.h"
#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"
#include "toolkit/grid/property/bars/VzPropertyGridToolBar.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"
#include "toolkit/grid/property/windows/VzPropertyGridWndCategorized.h"
#include "toolkit/grid/property/windows/VzPropertyGridWndSorted.h"
#include "toolkit/print/VzPPVW_HostWnd.h"
#include "toolkit/print/VzPPVW_Printable.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace apptest {
namespace {

class MeterInfoViewTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_pView = &m_pFrame->GetMeterInfo();
    }
    void TearDown() override
    {
        History().CloseLogFile();
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        History().Reset();
        s_link.m_connectionInfo = 0;
    }

    static CMeasHistory& History() { return GetMeterFunctions().m_MeasHistory; }
    CMeterStore& Store() { return m_pView->GetStore(); }
    CString Text(CMeterStore::PropId id) { return Store().GetRow(id)->GetValueText(); }
    void Action(WPARAM action, LPARAM check = kGridActionCheck)
    {
        m_pView->SendMessage(kGridActionMessage, action, check);
        WindowTest::PumpUntilIdle();
    }
    // Connected, with the history synchronised: the first values enable the log rows.
    void ConnectAndSynchronise()
    {
        s_link.m_connectionInfo = 2;
        s_link.m_connectionDetails = {2, 15, 3, 1000};
        Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
        History().m_filled = 1;
        Post(CMainFrame::kMeterStateMessage, 3, CMainFrame::kMeterStateCheck);
    }

    meterinfotest::MeterInfoLink m_meterLink;
    CDlg_MeterInfo* m_pView = nullptr;
};

TEST_F(MeterInfoViewTest, FillsOnConnectAndShowsTheMeterInTheLeftPane)
{
    ASSERT_TRUE(::IsWindow(m_pView->GetSafeHwnd()));
    EXPECT_EQ(m_pFrame->GetOuterSplitter().GetPane(0, 0), m_pView);
    EXPECT_EQ(g_hMeterInfoTarget, m_pView->m_hWnd);
    EXPECT_NE(m_pView->GetTimerId(), 0u);
    EXPECT_EQ(m_pView->GetGrid().GetPropertyStore(), &Store());

    ConnectAndSynchronise();
    EXPECT_EQ(Text(CMeterStore::kSerialNumber), L"0012D687");
    EXPECT_EQ(Text(CMeterStore::kLogStartStop), L"Start");
    EXPECT_EQ((Store().GetRow(CMeterStore::kLogStartStop)->GetValueCell()->GetStyle() & kVzCellStyleReadOnly), 0u)
        << "enabled after the first synchronised values";
    GraphSettings settings;
    m_pView->GetGraphSettings(settings);
    EXPECT_FALSE(settings.m_graphed.empty());
    // The grid shows the measured value rows.
    CVzPropertyGridWnd* pGrid = m_pView->GetGrid().GetActiveGridWnd();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_NE(pGrid->FindNodeOfItem(Store().GetMeasuredRow(L"CO2_Value")), nullptr);
    // The one-second timer fills the connection rows.
    m_pView->SendMessage(WM_TIMER, m_pView->GetTimerId());
    EXPECT_EQ(Text(CMeterStore::kInterface), L"ModBus");
    EXPECT_EQ(Text(CMeterStore::kSynchronization), L"Locked");
    WriteScreenPng(m_hFrame, "main_frame_meter_info.png");
}

// The grid is made with its store list and both views but no tool bar: the store list is hidden and
// takes no room, the categorized view fills the grid and shows its rows in the store's own order, the
// first of them focused; the alphabetical view stays hidden.
TEST_F(MeterInfoViewTest, ShowsTheStoreInItsOwnOrderUnderAHiddenStoreList)
{
    CVzPropertyGridCtrl& ctrl = m_pView->GetGrid();
    CWnd* pComboBar = ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridComboBoxBar));
    ASSERT_NE(pComboBar, nullptr) << "the store list is made";
    EXPECT_FALSE(pComboBar->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridToolBar)), nullptr);
    CTypedPtrArray<CPtrArray, CVzPropertyGridWnd*> windows;
    ctrl.GetGridWindows(windows);
    ASSERT_EQ(windows.GetSize(), 2);
    CVzPropertyGridWnd* pGrid = windows[0];
    EXPECT_TRUE(pGrid->IsKindOf(RUNTIME_CLASS(CVzPropertyGridWndCategorized)));
    EXPECT_TRUE(pGrid->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(windows[1]->IsKindOf(RUNTIME_CLASS(CVzPropertyGridWndSorted)));
    EXPECT_FALSE(windows[1]->GetStyle() & WS_VISIBLE);
    CRect rcCtrl;
    ctrl.GetClientRect(&rcCtrl);
    CRect rcGrid;
    pGrid->GetWindowRect(&rcGrid);
    ctrl.ScreenToClient(&rcGrid);
    EXPECT_EQ(rcGrid.top, rcCtrl.top) << "the hidden store list leaves the top to the rows";
    CVzTreeGridCellNode* pRoot = pGrid->GetRootNode();
    ASSERT_NE(pRoot, nullptr);
    ASSERT_GT(pRoot->GetChildCount(), 1);
    // Each shown category comes after the one before it in the store (a category without shown rows is
    // left out).
    std::vector<int> storeOrder;
    for (int row = 0; row < pRoot->GetChildCount(); ++row) {
        CVzPropertyItem* pItem = pGrid->FindItemOfNode(pRoot->GetChildAt(row));
        int index = 0;
        while (index < Store().GetChildCount() && Store().GetChildAt(index) != pItem)
            ++index;
        ASSERT_LT(index, Store().GetChildCount()) << "row " << row;
        storeOrder.push_back(index);
    }
    EXPECT_TRUE(std::is_sorted(storeOrder.begin(), storeOrder.end()) &&
                std::adjacent_find(storeOrder.begin(), storeOrder.end()) == storeOrder.end());
    EXPECT_EQ(pGrid->GetFocusedItem(), pGrid->FindItemOfNode(pRoot->GetChildAt(0)));
}

// Connecting lays out only the graph's and the pages' rows again: the pane keeps its width, and in it the
// name column takes the widest shown name.
constexpr int kRoomyFrameWidth = 1100;

TEST_F(MeterInfoViewTest, ConnectingKeepsThePaneWidthAndShowsTheNamesWhole)
{
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    m_pFrame->SetWindowPos(nullptr, 0, 0, kRoomyFrameWidth, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
    WindowTest::PumpUntilIdle();
    int widthBefore = 0, minimum = 0;
    m_pFrame->GetOuterSplitter().GetColumnInfo(0, widthBefore, minimum);
    ConnectAndSynchronise();
    int widthAfter = 0;
    m_pFrame->GetOuterSplitter().GetColumnInfo(0, widthAfter, minimum);
    EXPECT_EQ(widthAfter, widthBefore);
    EXPECT_EQ(minimum, CMainFrame::kMeterInfoWidth);
    CVzPropertyGridWnd* pGrid = m_pView->GetGrid().GetActiveGridWnd();
    ASSERT_NE(pGrid, nullptr);
    CClientDC dc(pGrid);
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(pGrid->GetItemFont()));
    int checked = 0;
    for (int nRow = 0; nRow < pGrid->GetRowCount(); ++nRow) {
        CVzPropertyItem* pItem = pGrid->FindItemOfNode(pGrid->GetNodeAtRow(nRow));
        if (pItem == nullptr || !pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue)))
            continue;
        CString text;
        pGrid->GetCell(CVzPropertyGridWnd::kNameColumn, nRow)->GetText(text);
        GridCellLayout layout;
        ASSERT_TRUE(pGrid->CalcCellPartRects(CVzPropertyGridWnd::kNameColumn, nRow, 0, 0, nullptr, nullptr, &layout));
        EXPECT_LE(dc.GetTextExtent(text).cx, layout.rcText.Width()) << CStringA(text).GetString();
        ++checked;
    }
    dc.SelectObject(pOldFont);
    EXPECT_GT(checked, 10);
    WriteScreenPng(m_hFrame, "meter_info_after_connect.png");
    m_pFrame->SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(MeterInfoViewTest, GraphSettingsActionReachesTheGraph)
{
    ConnectAndSynchronise();
    auto* pValues = static_cast<CPropCheckList*>(Store().GetRow(CMeterStore::kGraphValues));
    pValues->CheckAll(false);
    pValues->SetCheck(0, true);
    Action(kActionGraphSettings, 0x3217);
    EXPECT_NE(m_pFrame->GetGraph().m_graph.GetGraphedValues().size(), 1u) << "another check value: ignored";
    Action(kActionGraphSettings);
    ASSERT_EQ(m_pFrame->GetGraph().m_graph.GetGraphedValues().size(), 1u);
}

TEST_F(MeterInfoViewTest, StartStopActionRunsThePcLogAndReportsAFailedStart)
{
    Action(kActionLogStartStop);
    EXPECT_EQ(History().m_loggingActive, 0) << "not connected: nothing";

    ConnectAndSynchronise();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"zem8_meter_info_log";
    std::filesystem::create_directories(folder);
    Store().SetLogSettings({(folder / L"values.log").wstring().c_str(), 0, false, {}});
    Action(kActionLogStartStop);
    EXPECT_NE(History().m_loggingActive, 0);
    EXPECT_EQ(Text(CMeterStore::kLogStartStop), L"Stop");
    EXPECT_EQ(CString(UserSettings().logFileName), L"values.log");
    Action(kActionLogStartStop);
    EXPECT_EQ(History().m_loggingActive, 0);
    EXPECT_EQ(Text(CMeterStore::kLogStartStop), L"Start");

    // A folder that does not exist: the history's reason under "Could not start logging", "Start" again
    // and the settings unchanged.
    Store().SetLogSettings({(folder / L"missing" / L"other.log").wstring().c_str(), 0, false, {}});
    Action(kActionLogStartStop);
    EXPECT_EQ(History().m_loggingActive, 0);
    ASSERT_FALSE(m_boxes.m_shown.empty());
    EXPECT_EQ(m_boxes.m_shown.back().caption, L"Could not start logging");
    EXPECT_EQ(Text(CMeterStore::kLogStartStop), L"Start");
    EXPECT_EQ(CString(UserSettings().logFileName), L"values.log");
    std::filesystem::remove_all(folder);
}

// A write error met while logging: the view's timer closes the log, says so under "Error" and puts
// "Start" back on the button; the timer of another id does none of it.
TEST_F(MeterInfoViewTest, ALogWriteErrorClosesTheLogOnTheNextTick)
{
    ConnectAndSynchronise();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"zem8_meter_info_error";
    std::filesystem::create_directories(folder);
    Store().SetLogSettings({(folder / L"values.log").wstring().c_str(), 0, false, {}});
    Action(kActionLogStartStop);
    ASSERT_NE(History().m_loggingActive, 0);
    ASSERT_EQ(Text(CMeterStore::kLogStartStop), L"Stop");
    History().m_logError = 1;
    const size_t nBoxes = m_boxes.m_shown.size();
    m_pView->SendMessage(WM_TIMER, m_pView->GetTimerId() + 1);
    WindowTest::PumpUntilIdle();
    EXPECT_NE(History().m_loggingActive, 0) << "another timer's tick";
    m_pView->SendMessage(WM_TIMER, m_pView->GetTimerId());
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(History().m_loggingActive, 0);
    EXPECT_EQ(History().m_logError, 0);
    ASSERT_EQ(m_boxes.m_shown.size(), nBoxes + 1);
    EXPECT_EQ(m_boxes.m_shown.back().caption, L"Error");
    EXPECT_EQ(m_boxes.m_shown.back().text, L"Logger error,\nlog closed.");
    EXPECT_EQ(Text(CMeterStore::kLogStartStop), L"Start");
    std::filesystem::remove_all(folder);
}

// The Start/stop button pressed as a user presses it: real clicks on its cell in the grid, the grid not
// focused before the first one. Each click turns the log and the caption over and the settings rows with
// them.
TEST_F(MeterInfoViewTest, ClickingStartStopRunsThePcLogAndLocksItsSettings)
{
    ConnectAndSynchronise();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"zem8_meter_info_click";
    std::filesystem::create_directories(folder);
    Store().SetLogSettings({(folder / L"values.log").wstring().c_str(), 0, false, {}});
    m_pView->GetGrid().RebuildFromStore();
    CVzPropertyGridWnd* pGrid = m_pView->GetGrid().GetActiveGridWnd();
    ASSERT_NE(pGrid, nullptr);
    CVzTreeGridCellNode* pLogCategory =
        pGrid->FindNodeOfItem(Store().GetRow(CMeterStore::kLogStartStop)->GetParent());
    ASSERT_NE(pLogCategory, nullptr);
    pGrid->ExpandNode(pLogCategory, CVzTreeGridDataProvider::kExpand, true);
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    m_pFrame->SetFocus();
    WindowTest::PumpUntilIdle();
    ASSERT_NE(::GetFocus(), pGrid->m_hWnd);

    // What the grid shows of a row: its own copy of the row's cell.
    const auto shownCell = [&](CMeterStore::PropId id) {
        return pGrid->GetRowCell(pGrid->FindNodeOfItem(Store().GetRow(id)), CVzPropertyGridWnd::kValueColumn);
    };
    const CMeterStore::PropId settingsRows[] = {CMeterStore::kLogFile, CMeterStore::kLogOnStart,
                                                CMeterStore::kLogSaveFrom, CMeterStore::kLogValues};
    for (const bool bStarts : {true, false, true, false}) {
        const int nRow =
            pGrid->GetNodeRowIndex(pGrid->FindNodeOfItem(Store().GetRow(CMeterStore::kLogStartStop)));
        ASSERT_GE(nRow, 0);
        GridCellLayout layout;
        ASSERT_TRUE(pGrid->CalcCellPartRects(CVzPropertyGridWnd::kValueColumn, nRow, 0, 0, nullptr, nullptr,
                                             &layout));
        CPoint ptButton = layout.rcEllipsis.CenterPoint();
        pGrid->ClientToScreen(&ptButton);
        WindowTest::SendMouse(ptButton);
        // The press runs the button's own loop until the release: both are queued first.
        WindowTest::QueueMouse(ptButton, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(ptButton, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(History().m_loggingActive != 0, bStarts);
        CVzGridCell* pButton = shownCell(CMeterStore::kLogStartStop);
        ASSERT_NE(pButton, nullptr);
        CString caption;
        pButton->GetText(caption);
        EXPECT_EQ(CStringA(caption).GetString(), std::string(bStarts ? "Stop" : "Start"));
        for (const CMeterStore::PropId id : settingsRows) {
            CVzGridCell* pCell = shownCell(id);
            ASSERT_NE(pCell, nullptr) << "row " << id;
            EXPECT_EQ((pCell->GetStyle() & kVzCellStyleReadOnly) != 0, bStarts) << "row " << id;
        }
        WriteScreenPng(m_hFrame, bStarts ? "meter_info_log_running.png" : "meter_info_log_stopped.png");
    }
    std::filesystem::remove_all(folder);
}

TEST_F(MeterInfoViewTest, NetworkAddressActionAsksAndWritesOnlyANewAddress)
{
    ConnectAndSynchronise();
    CVzPropertyValue* pRow = Store().GetRow(CMeterStore::kMeterAddress);
    // Each row: the edited text, the answer, whether the question is asked and the write made.
    const struct
    {
        const wchar_t* text;
        int answer;
        bool asked;
        bool written;
    } rows[] = {{L"15", IDYES, false, false},
                {L"abc", IDYES, false, false},
                {L"", IDYES, false, false},
                {L"42", IDNO, true, false},
                {L"42", IDYES, true, true}};
    for (const auto& row : rows) {
        m_boxes.m_shown.clear();
        m_boxes.m_answers = {row.answer};
        const size_t writes = m_meterLink.m_writes.size();
        pRow->GetValueCell()->SetText(row.text, false);
        Action(kActionNetworkAddress);
        EXPECT_EQ(!m_boxes.m_shown.empty(), row.asked) << CStringA(row.text).GetString();
        if (row.asked) {
            EXPECT_EQ(m_boxes.m_shown[0].text,
                      L"Are you sure you want to change meeter network id from 15 to 42?");
        }
        EXPECT_EQ(m_meterLink.m_writes.size() > writes, row.written) << CStringA(row.text).GetString();
        if (!row.written) {
            EXPECT_EQ(Text(CMeterStore::kMeterAddress), L"15") << "the meter's address again";
        }
    }
    EXPECT_EQ(Text(CMeterStore::kMeterAddress), L"42");
}

// A rebuild asked for while an action's message box is open (the meter lost meanwhile) waits for the
// action to end: the box's own message loop finds the queue quiet, and the rebuild comes once after.
TEST_F(MeterInfoViewTest, ARebuildDuringAnActionsBoxWaitsForTheActionToEnd)
{
    ConnectAndSynchronise();
    Store().GetRow(CMeterStore::kMeterAddress)->GetValueCell()->SetText(L"42", false);
    static HWND s_hFrame = nullptr;
    static int s_nHandled = 0;
    s_hFrame = m_hFrame;
    s_nHandled = 0;
    const auto question = [](HWND, LPCWSTR, LPCWSTR, UINT) {
        ::PostMessageW(s_hFrame, CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        // What the box's loop would handle meanwhile; a queue that never empties stops the count.
        constexpr int kEnough = 1000;
        MSG msg;
        while (s_nHandled < kEnough && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++s_nHandled;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        return IDNO;
    };
    const MessageBoxHandler previous = SetMessageBoxHandler(question);
    s_link.m_connectionInfo = 0;
    Action(kActionNetworkAddress);
    SetMessageBoxHandler(previous);
    EXPECT_GT(s_nHandled, 0);
    EXPECT_LT(s_nHandled, 1000) << "the queue never went quiet while the box was open";
    EXPECT_TRUE(m_meterLink.m_writes.empty());
    WriteScreenPng(m_hFrame, "meter_info_lost_during_question.png");
}

// The meter-information grid prints its rows as the property grid does: a few pages, not the 65 535
// blank pages of a window with no renderer.
TEST_F(MeterInfoViewTest, MeterInformationPreviewsItsRows)
{
    ConnectAndSynchronise();
    auto* pPrintable = dynamic_cast<CVzPPVW_Printable*>(&m_pView->GetGrid());
    ASSERT_NE(pPrintable, nullptr);
    ASSERT_TRUE(pPrintable->DoPrintPreview(true, false));
    WindowTest::PumpUntilIdle();
    CVzPPVW_HostWnd* pHost = pPrintable->GetPreviewHost();
    ASSERT_NE(pHost, nullptr);
    EXPECT_GE(pPrintable->GetPageCount(), 1);
    EXPECT_LE(pPrintable->GetPageCount(), 3);
    EXPECT_EQ(UINT(pPrintable->GetPageCount()), pHost->GetPrintInfo()->GetMaxPage());
    WriteScreenPng(m_hFrame, "meter_info_preview.png");
    pPrintable->EndPrintPreview();
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pPrintable->GetPreviewHost(), nullptr);
}

} // namespace
} // namespace apptest
