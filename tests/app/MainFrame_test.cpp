// The main frame against a fake link: creation with splash and status panes, the timer, the meter-state
// message, the application's keys, the consent command and closing.
#include "tests/app/AppTestSupport.h"
#include "sensorlink/link/LinkStatus.h"

#include "app/res/AppResource.h"
#include "meter/MeterFunctions.h"
#include "app/shell/ProgramFolder.h"
#include "app/frame/SplashWnd.h"
#include "app/shell/UserSettings.h"
#include "app/shell/Zem8App.h"
#include "framework/include/ole/AfxDialogControls.h"
#include "sensorlink/ShowMessageBox.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/grid/cells/text/VzGridPathDialogs.h"
#include "tests/support/ScopedValue.h"

#include <cstdio>
#include <iterator>
#include <vector>

namespace apptest {
namespace {

// Check values the frame must refuse: a meter-state message is acted on only when it carries
// kMeterStateCheck.
constexpr LPARAM kWrongChecks[] = {0x3218, 0};

using FrameObjectTest = FrameTestBase;

// The splash comes with the frame's window, owned by it from the start; the frame is made enabled,
// with the meter information already the active pane before it first shows.
TEST_F(FrameObjectTest, TheSplashComesWithTheFramesWindowWhichIsMadeEnabledWithTheMeterInformationActive)
{
    // The frame is built by hand here, since the test looks at it before it has a window and
    // before it shows. The link must be set first, because LoadFrame already starts it.
    ResetSettings();
    s_link = CFakeAppLink();
    SetAppLink(&s_link);
    CMainFrame* frame = new CMainFrame;
    EXPECT_EQ(frame->GetSplash(), nullptr) << "no splash before the frame has a window";
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    const HWND hFrame = frame->m_hWnd;
    ASSERT_NE(frame->GetSplash(), nullptr);
    // The handle is kept in a local, as it is tested again after DestroyFrame, when the frame and
    // its splash object can no longer be asked.
    const HWND splash = frame->GetSplash()->GetSafeHwnd();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(::IsWindowVisible(splash));
    // Windows destroys an owned window together with its owner, which is why the splash is gone
    // once the frame is destroyed.
    EXPECT_EQ(::GetWindow(splash, GW_OWNER), hFrame);
    EXPECT_FALSE(::IsWindowVisible(hFrame));
    EXPECT_TRUE(::IsWindowEnabled(hFrame)) << "the frame is not made disabled";
    const HWND pane = frame->GetOuterSplitter().GetPane(0, 0)->GetSafeHwnd();
    const HWND focus = ::GetFocus();
    // The focus may sit on the pane itself or on a control inside it; both count as the pane being
    // active.
    EXPECT_TRUE(focus == pane || ::IsChild(pane, focus)) << "the meter information is the active pane";
    DestroyFrame(frame, hFrame);
    EXPECT_FALSE(::IsWindow(splash));
    SetAppLink(nullptr);
}

// Start-up switches the control container on, sets the pop-up menu options, makes the frame the main
// window in the overlapped style with the document title, loads the application's keys and shows the
// frame with the start's show command.
TEST_F(FrameObjectTest, StartUpShowsTheFrameWithTheApplicationsKeysAndMenuOptions)
{
    // Every option start-up should set is first given the opposite value, so a check below can't
    // pass on a value left by an earlier test.
    ResetSettings();
    s_link = CFakeAppLink();
    SetAppLink(&s_link);
    AfxEnableControlContainer(FALSE);
    // Start-up sets these for the whole program: the test gives the other tests theirs back.
    WindowTest::CScopedValue shadows(CVzPopupMenuWnd::g_OptShadows, false);
    WindowTest::CScopedValue tips(CVzPopupMenuWnd::g_OptMenuScreenTips, false);
    WindowTest::CScopedValue hide(CVzPopupMenuWnd::g_OptHideRarelyUsed, true);
    WindowTest::CScopedValue highlight(CVzPopupMenuWnd::g_OptHighlightRarelyUsed, true);
    WindowTest::CScopedValue expand(CVzPopupMenuWnd::g_OptAnimateExpanding, false);
    WindowTest::CScopedValue workArea(CVzPopupMenuWnd::g_OptUseWorkArea, false);
    WindowTest::CScopedValue animation(CVzPopupMenuWnd::g_DefaultAnimation, 0);
    // The setter returns what it replaces, so the present value is read by setting an empty one
    // and putting it straight back. The message box shower below is read in the same way.
    const VzGridPathDialogs previousPathDialogs = VzSetGridPathDialogs(VzGridPathDialogs());
    VzSetGridPathDialogs(previousPathDialogs);
    // Start-up installs the toolkit's box; the test's recorder still answers first.
    const MessageBoxShower previousShower = SetMessageBoxShower(nullptr);
    SetMessageBoxShower(previousShower);
    {
        // The application lives in its own block: it is gone before the process-wide settings are
        // put back below.
        CZem8App app;
        // InitInstance is called directly here, so the show command that program start normally
        // supplies has to be set by hand.
        app.m_nCmdShow = SW_SHOWNORMAL;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        const HWND hFrame = frame->m_hWnd;
        EXPECT_TRUE(::IsWindowVisible(hFrame));
        EXPECT_EQ(frame->GetStyle() & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
        EXPECT_TRUE(frame->GetStyle() & FWS_ADDTOTITLE);
        EXPECT_NE(app.GetAcceleratorTable(), nullptr);
        EXPECT_TRUE(AfxIsControlContainerEnabled());
        EXPECT_TRUE(CVzPopupMenuWnd::g_OptShadows);
        EXPECT_TRUE(CVzPopupMenuWnd::g_OptMenuScreenTips);
        EXPECT_FALSE(CVzPopupMenuWnd::g_OptHideRarelyUsed) << "menus show all their items";
        EXPECT_FALSE(CVzPopupMenuWnd::g_OptHighlightRarelyUsed);
        EXPECT_TRUE(CVzPopupMenuWnd::g_OptAnimateExpanding);
        EXPECT_TRUE(CVzPopupMenuWnd::g_OptUseWorkArea);
        EXPECT_EQ(CVzPopupMenuWnd::g_DefaultAnimation, CZem8App::kMenuAnimationFade);
        // The application must not keep pointing at the frame while it is destroyed; the pointer
        // is cleared first.
        app.m_pMainWnd = nullptr;
        DestroyFrame(frame, hFrame);
    }
    // InitInstance replaced these process-wide handlers, and the scoped values don't cover them,
    // so they are put back by hand.
    SetMessageBoxShower(previousShower);
    VzSetGridPathDialogs(previousPathDialogs);
    AfxEnableControlContainer(FALSE);
    SetAppLink(nullptr);
}

// The link starts inside the frame's client creation, before the frame shows; an installed database that
// asks for a newer program is reported there and start-up goes on.
TEST_F(FrameObjectTest, TheLinkStartsAsTheClientIsMadeAndANewerProgramRequiredIsReported)
{
    ResetSettings();
    s_link = CFakeAppLink();
    // The flag has to be set before LoadFrame, since the link starts and the database is checked
    // inside that call.
    s_link.m_newerProgramRequired = true;
    SetAppLink(&s_link);
    CMainFrame* frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    const HWND hFrame = frame->m_hWnd;
    EXPECT_FALSE(::IsWindowVisible(hFrame));
    EXPECT_EQ(s_link.m_starts, 1);
    EXPECT_EQ(s_link.m_mainWindow, hFrame);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].text, L"The installed database requires a newer version of Zem8\nthan the version "
                                       L"currently installed.\nPlease check for updates.");
    EXPECT_EQ(m_boxes.m_shown[0].caption, L"Error");
    EXPECT_EQ(m_boxes.m_shown[0].style, static_cast<UINT>(MB_ICONERROR));
    EXPECT_NE(frame->GetOuterSplitter().GetPane(0, 0), nullptr) << "start-up went on";
    // Handling the messages queued during creation must not start the link a second time.
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(s_link.m_starts, 1);
    DestroyFrame(frame, hFrame);
}

// The fixture hands over a frame already made and shown, with reset settings, so the values
// checked first are the defaults. The rest follows the splash from its place on the screen to the
// tick that closes it.
TEST_F(FreshFrameTest, StartsTheLinkShowsItsPanesAndClosesTheSplashOnTheEighthTick)
{
    EXPECT_EQ(s_link.m_starts, 1);
    EXPECT_EQ(s_link.m_mainWindow, m_hFrame);
    EXPECT_EQ(s_link.m_comPort, -1) << "the maker's cable by default";
    EXPECT_EQ(s_link.m_baudRate, 9600);
    EXPECT_EQ(s_link.m_parity, 0);
    EXPECT_EQ(s_link.m_periodMs, 0);

    CStatusBar& bar = m_pFrame->GetStatusBar();
    // Index 0 belongs to another pane, so the error pane comes second and the link state third.
    EXPECT_EQ(bar.CommandToIndex(ID_PANE_ERROR), 1);
    EXPECT_EQ(bar.CommandToIndex(ID_PANE_LINK_STATE), 2);
    EXPECT_EQ(m_pFrame->GetLinkStateText(), L"Disconnected");
    // With no error the pane holds a single blank; an error text is written after that same blank,
    // as in " error text 3".
    EXPECT_EQ(m_pFrame->GetStatusPaneText(ID_PANE_ERROR), L" ");
    EXPECT_NE(m_pFrame->GetOuterSplitter().GetPane(0, 0), nullptr);
    EXPECT_NE(m_pFrame->GetInnerSplitter().GetPane(1, 0), nullptr);
    // With no folder stored in the settings, the frame chooses LogData under the program's folder.
    EXPECT_EQ(UserSettings().logFolder, ProgramFolder + L"\\LogData");
    EXPECT_TRUE(m_boxes.m_shown.empty());

    CSplashWnd* splash = m_pFrame->GetSplash();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(::IsWindow(splash->GetSafeHwnd()));
    // Owned by the frame: the frame, shown and active, would cover it otherwise.
    EXPECT_EQ(::GetWindow(splash->GetSafeHwnd(), GW_OWNER), m_hFrame);
    // Centred in the work area of the frame's monitor.
    MONITORINFO monitor = {sizeof(monitor)};
    // GetMonitorInfoW needs the structure's size filled in beforehand, as the initializer above
    // does.
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(m_hFrame, MONITOR_DEFAULTTONEAREST), &monitor));
    CRect splashRect;
    ::GetWindowRect(splash->GetSafeHwnd(), &splashRect);
    const CRect work(monitor.rcWork);
    // A work area from 0 to 1920 and a splash 400 wide put its left edge at (1920 - 400) / 2 =
    // 760. Adding the work area's own left and top keeps this right on a second monitor or beside
    // a docked taskbar.
    EXPECT_EQ(splashRect.TopLeft(), CPoint(work.left + (work.Width() - splashRect.Width()) / 2,
                                           work.top + (work.Height() - splashRect.Height()) / 2));
    ASSERT_GT(splash->GetLineCount(), 0);
    // Five texts were added; only as many as fit are kept, the newest last.
    ASSERT_LE(static_cast<int>(splash->GetTexts().size()), splash->GetLineCount());
    // When the splash runs out of lines the older texts go, so only the last one is certain to be
    // there.
    EXPECT_EQ(splash->GetTexts().back(), L"Initialization complete.");
    WriteScreenPng(splash->GetSafeHwnd(), "splash.png");

    ::SendMessageW(splash->GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(splash->GetSafeHwnd())) << "WM_CLOSE does not close the splash";
    // One tick short of the count leaves the window up and the next one closes it, so the limit is
    // checked from both sides.
    Tick(CMainFrame::kSplashTicks - 1);
    EXPECT_TRUE(::IsWindow(splash->GetSafeHwnd()));
    Tick();
    EXPECT_FALSE(::IsWindow(splash->GetSafeHwnd()));
    // Only the window is gone: the object stays reachable through the frame, so code that asks for
    // the splash must test its window, not just the pointer.
    EXPECT_EQ(m_pFrame->GetSplash(), splash)
        << "the countdown closes the window; the object goes with the frame";
    EXPECT_EQ(m_pFrame->GetSplashCountdown(), 0);
}

// The first click on the frame or key press anywhere closes the splash; later ones post nothing more.
TEST_F(FreshFrameTest, FirstClickOrKeyClosesTheSplashOnce)
{
    // A splash closes only once, so the key pass needs a new frame. It is stored in the fixture's
    // members, so the later steps and the clean-up work on the frame that exists.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "click");
        if (byKey) {
            DestroyFrame(m_pFrame, m_hFrame);
            m_pFrame = CreateFrame();
            m_hFrame = m_pFrame->GetSafeHwnd();
        }
        const HWND splash = m_pFrame->GetSplash()->GetSafeHwnd();
        CZem8App app;
        // The key goes through the application, which finds the frame through its main window
        // pointer; the click goes to the frame directly.
        app.m_pMainWnd = m_pFrame;
        MSG click = {m_hFrame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)};
        MSG key = {m_hFrame, WM_KEYDOWN, 'Q', 0};
        for (int press = 0; press < 2; ++press) {
            if (byKey)
                app.PreTranslateMessage(&key);
            else
                m_pFrame->PreTranslateMessage(&click);
        }
        app.m_pMainWnd = nullptr;
        // The flag drops at the press itself, before the posted message is handled. That is what
        // keeps the second press from posting again.
        EXPECT_FALSE(m_pFrame->IsSplashClosable());
        int posted = 0;
        MSG message;
        // The close messages are taken out by their number and counted before the general pump
        // runs, which would dispatch them uncounted. Each is still dispatched here, as it is what
        // closes the splash.
        while (::PeekMessageW(&message, m_hFrame, CMainFrame::kCloseSplashMessage,
                              CMainFrame::kCloseSplashMessage, PM_REMOVE)) {
            ++posted;
            ::DispatchMessageW(&message);
        }
        EXPECT_EQ(posted, 1) << "a second press posts nothing more";
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(splash));
        EXPECT_EQ(m_pFrame->GetSplashCountdown(), 0);
    }
}

// Every framework message box goes to the toolkit's box over the active window, its caption left to
// the box (the application's name).
TEST_F(MainFrameTest, FrameworkMessageBoxesAreTheToolkitsBox)
{
    // AfxMessageBox goes through the application object, so one has to exist for the call to reach
    // the toolkit's box.
    CZem8App app;
    app.m_pMainWnd = m_pFrame;
    // The recorder answers in place of a user. IDNO must come back as the result of AfxMessageBox,
    // which shows that the answer is passed through.
    m_boxes.m_answers = {IDNO};
    EXPECT_EQ(::AfxMessageBox(L"Replace the file?", MB_YESNO | MB_ICONQUESTION), IDNO);
    app.m_pMainWnd = nullptr;
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].text, L"Replace the file?");
    EXPECT_EQ(m_boxes.m_shown[0].caption, L"");
    EXPECT_EQ(m_boxes.m_shown[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

// The splash is created first and could keep the activation; after showing, the frame must hold it
// and the focus must be within the first pane.
TEST_F(FreshFrameTest, ShownTheFrameIsEnabledActiveAndTheMeterInformationHasTheFocus)
{
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
    EXPECT_EQ(::GetActiveWindow(), m_hFrame) << "the frame takes the activation from the splash as it shows";
    const HWND pane = m_pFrame->GetOuterSplitter().GetPane(0, 0)->GetSafeHwnd();
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == pane || ::IsChild(pane, focus));
}

TEST_F(MainFrameTest, PictureOfTheFrame)
{
    // The splash is ticked away first, or it would cover part of the picture.
    Tick(CMainFrame::kSplashTicks);
    s_link.m_linkState = 1;
    s_link.m_pendingError = 0;
    Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
    EXPECT_EQ(m_pFrame->GetLinkStateText(), L"Ok");
    WriteScreenPng(m_hFrame, "main_frame.png");
}

// The message only tells the frame to look again: its code is 3 in every row, while the state and
// error shown are read from the link.
TEST_F(MainFrameTest, MeterStateCodesChangeTheStatusTexts)
{
    struct Row
    {
        int linkState;
        int error;
        const wchar_t* button;
        const wchar_t* errorPane;
    };
    // States 1 and 2 both read Ok, and 9 stands for a state without a text of its own, which falls
    // back to Disconnected. Error 0 leaves the pane at its blank.
    const Row rows[] = {{0, 0, L"Connecting", L" "},     {1, 0, L"Ok", L" "},
                        {2, 3, L"Ok", L" error text 3"}, {3, 7, L"Com Error", L" error text 7"},
                        {4, 0, L"Disconnected", L" "},   {9, 0, L"Disconnected", L" "}};
    for (const Row& row : rows) {
        s_link.m_linkState = row.linkState;
        s_link.m_pendingError = row.error;
        // The count is taken before each message, so every single one must be acknowledged exactly
        // once.
        const int acks = s_link.m_acks;
        Post(CMainFrame::kMeterStateMessage, 3, CMainFrame::kMeterStateCheck);
        EXPECT_EQ(s_link.m_acks, acks + 1) << "state " << row.linkState;
        EXPECT_EQ(m_pFrame->GetLinkStateText(), row.button) << "state " << row.linkState;
        EXPECT_EQ(m_pFrame->GetStatusPaneText(ID_PANE_ERROR), row.errorPane) << "state " << row.linkState;
    }
}

TEST_F(MainFrameTest, ErrorPaneChangesOnlyWithTheErrorCode)
{
    CStatusBar& bar = m_pFrame->GetStatusBar();
    const int pane = bar.CommandToIndex(ID_PANE_ERROR);
    s_link.m_pendingError = 5;
    Tick();
    EXPECT_EQ(m_pFrame->GetStatusPaneText(ID_PANE_ERROR), L" error text 5");
    // A text the frame never writes: if it outlasts the next tick, the frame did not write the
    // pane again.
    bar.SetPaneText(pane, L"marked");
    Tick();
    EXPECT_EQ(m_pFrame->GetStatusPaneText(ID_PANE_ERROR), L"marked") << "the same code is not written again";
    // Going to code 6 and back makes 5 a change again, so its text replaces the mark.
    s_link.m_pendingError = 6;
    Tick();
    s_link.m_pendingError = 5;
    Tick();
    EXPECT_EQ(m_pFrame->GetStatusPaneText(ID_PANE_ERROR), L" error text 5");
}

// Every error text of the link shows whole: the pane keeps its width of 240 and grows for longer texts.
TEST_F(MainFrameTest, ErrorPaneFitsEveryErrorText)
{
    CVzStatusControlBar& bar = m_pFrame->GetStatusBar();
    const int pane = bar.CommandToIndex(ID_PANE_ERROR);
    ASSERT_GE(pane, 0);
    // The search starts with code 1 as the longest so far and compares from 2 on; of two equally
    // long texts the lower code is kept for the picture.
    int longest = 1;
    for (int code = 2; code <= CLinkStatus::kErrorCount; ++code) {
        if (CLinkStatus::GetErrorText(code).GetLength() > CLinkStatus::GetErrorText(longest).GetLength())
            longest = code;
    }
    for (int code = 1; code <= CLinkStatus::kErrorCount; ++code) {
        s_link.m_errorText = CLinkStatus::GetErrorText(code);
        // A change of the code brings the new text.
        s_link.m_pendingError = code % 2 == 0 ? 2 : 3;
        // Codes 1, 2, 3 and so on set the pending error to 3, 2, 3, so every tick sees a new
        // number. With a constant number the pane would keep the first text.
        Tick();
        const CString shown = m_pFrame->GetStatusPaneText(ID_PANE_ERROR);
        ASSERT_EQ(shown, L" " + s_link.m_errorText) << code;
        const CRect rect = bar.GetPaneDrawRect(pane);
        // The text is painted one pixel inside the pane on each side.
        EXPECT_GE(rect.Width() - 2, bar.MeasurePaneText(shown)) << CStringA(shown).GetString();
        EXPECT_GE(rect.Width(), CMainFrame::kErrorPaneWidth) << CStringA(shown).GetString();
        if (code == longest)
            WriteScreenPng(m_hFrame, "main_frame_longest_error.png");
    }
    // The link object is shared between tests, and the others expect its numbered "error text"
    // strings.
    s_link.m_errorText.Empty();
}

TEST_F(MainFrameTest, WrongCheckValueIsIgnoredAndNotAcknowledged)
{
    // State 1 would turn the text to Ok if the message were acted on, so an unchanged Disconnected
    // proves that it was dropped.
    s_link.m_linkState = 1;
    for (LPARAM check : kWrongChecks) {
        Post(CMainFrame::kMeterStateMessage, 3, check);
        EXPECT_EQ(s_link.m_acks, 0) << check;
        EXPECT_EQ(m_pFrame->GetLinkStateText(), L"Disconnected") << check;
    }
}

// Both messages with code 4 are acknowledged, but only the first asks. The Yes starts an update
// check, whose result is reported later by the timer, not by the message.
TEST_F(MainFrameTest, UnknownMeterQuestionIsAskedOnceAndItsCheckReported)
{
    m_boxes.m_answers = {IDYES};
    Post(CMainFrame::kMeterStateMessage, 4, CMainFrame::kMeterStateCheck);
    Post(CMainFrame::kMeterStateMessage, 4, CMainFrame::kMeterStateCheck);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].caption, L"Check for updates?");
    EXPECT_EQ(m_boxes.m_shown[0].style, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_EQ(s_link.m_updateChecks, 1);
    EXPECT_EQ(s_link.m_acks, 2);
    // The flag stays false while the check runs; it is what lets a later tick report the result,
    // and report it once.
    EXPECT_FALSE(m_pFrame->IsUpdateResultReported());

    Tick();
    EXPECT_EQ(m_boxes.m_shown.size(), 1u) << "the check is still running";
    // State 3 means the check ended without an answer from the server. The next tick says so, and
    // the tick after that adds no further box.
    s_link.m_updateState = 3;
    Tick();
    ASSERT_EQ(m_boxes.m_shown.size(), 2u);
    EXPECT_EQ(m_boxes.m_shown[1].text, L"Could not retreive program versions from server");
    EXPECT_TRUE(m_pFrame->IsUpdateResultReported());
    Tick();
    EXPECT_EQ(m_boxes.m_shown.size(), 2u);
}

TEST_F(MainFrameTest, FinishedUpdateCheckReportsItsResult)
{
    struct Row
    {
        bool newerDatabase;
        const wchar_t* caption;
    };
    const Row rows[] = {{false, L"Update test"}, {true, L"New database downloaded"}};
    for (const Row& row : rows) {
        // The recorder keeps adding to its list, so it is emptied for each row to make index 0
        // that row's box.
        m_boxes.m_shown.clear();
        m_boxes.m_answers = {IDNO};
        s_link.m_newerDatabase = row.newerDatabase;
        // The state is set to finished before the command, so the first tick after it finds a
        // result. The command begins a new check, which is why the second row is reported although
        // the first already was.
        s_link.m_updateState = 2;
        Post(WM_COMMAND, ID_CHECK_FOR_UPDATES);
        Tick();
        ASSERT_EQ(m_boxes.m_shown.size(), 1u) << row.caption;
        EXPECT_EQ(m_boxes.m_shown[0].caption, row.caption);
    }
}

// An installed database ends the program; the application, as it goes, starts it again from its own
// path in the current folder. A failed install starts nothing.
TEST_F(MainFrameTest, AnInstalledDatabaseStartsTheProgramAgainAsTheApplicationGoes)
{
    // One recorded call of the program starter: what would have been run, and in which folder.
    struct Start
    {
        CString program;
        CString folder;
    };
    // Being static, the list can be used by the starter lambda without a capture. It also outlives
    // each pass, so it is cleared at the start of the next.
    static std::vector<Start> starts;
    wchar_t program[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    ASSERT_NE(::GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, folder), 0u);
    for (const bool installs : {false, true}) {
        SCOPED_TRACE(installs ? "installed" : "install failed");
        starts.clear();
        {
            // The block's end is part of the test: the restart happens as the application object
            // is destroyed, so the starts are counted only after the closing brace.
            CZem8App app;
            app.SetProgramStarter([](const CString& path, const CString& workingFolder) {
                starts.push_back({path, workingFolder});
            });
            app.m_pMainWnd = m_pFrame;
            s_link.m_newerDatabase = true;
            s_link.m_installSucceeds = installs;
            s_link.m_updateState = 2;
            // Yes accepts the downloaded database; whether the install then works is decided by
            // m_installSucceeds.
            m_boxes.m_answers = {IDYES};
            Post(WM_COMMAND, ID_CHECK_FOR_UPDATES);
            Tick();
            app.m_pMainWnd = nullptr;
            s_link.m_installSucceeds = false;
            MSG quit;
            // WM_QUIT is posted to the thread, not to a window, hence the null handle. It is
            // removed from the queue here, or the next message loop of the test program would end
            // at once.
            EXPECT_EQ(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, installs)
                << "the program ends after the install";
            // The install only arms the restart. Starting at this point would run a second program
            // beside the one still closing.
            EXPECT_EQ(app.IsRestartArmed(), installs);
            EXPECT_TRUE(starts.empty()) << "nothing starts while the application lives";
        }
        // This stops the test before starts[0] is read from an empty list.
        ASSERT_EQ(starts.size(), installs ? 1u : 0u);
        if (installs) {
            EXPECT_EQ(starts[0].program, CString(program));
            EXPECT_EQ(starts[0].folder, CString(folder));
        }
    }
}

TEST_F(MainFrameTest, CtrlDConnectsWhenIdleAndDisconnectsOtherwise)
{
    // The mask ends in binary 1010, so bits 0 and 2 are cleared. A connect with 2 shows that the
    // frame combines the setting with the interfaces the link supports, instead of passing either
    // one alone.
    UserSettings().interfaceMask = 0xFFFFFFFA;
    ASSERT_TRUE(TranslateKey(m_pFrame, WM_KEYDOWN, 'D', true, false));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(s_link.m_connects.size(), 1u);
    EXPECT_EQ(s_link.m_connects[0].interfaceMask, 2u) << "the supported interfaces and IfMask";
    EXPECT_EQ(s_link.m_connects[0].addressMode, 0u);
    EXPECT_EQ(s_link.m_connects[0].address, 0);

    // Connection info 1 is a connect still under way. The same button that connects when idle must
    // then disconnect and must not begin a second connect.
    s_link.m_connectionInfo = 1;
    Post(WM_COMMAND, ID_STATUS_BUTTON);
    EXPECT_EQ(s_link.m_disconnects, 1) << "the status button disconnects while connecting";
    EXPECT_EQ(s_link.m_connects.size(), 1u);
}

// Closing and connecting both end a running log, so both ask first, and Cancel must leave
// everything as it was. Without a log the frame closes unasked, and its end stops the link and
// saves the settings.
TEST_F(FreshFrameTest, ClosingAsksOnlyWhileALogRunsAndSavesTheSettings)
{
    CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    // A real temporary file stands in for the log, since the history holds an open file while
    // logging is active.
    FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    history.m_logFile = log;
    history.m_loggingActive = 1;
    m_boxes.m_answers = {IDCANCEL};
    Post(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_hFrame));
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].caption, L"Close Zem8?");
    EXPECT_EQ(m_boxes.m_shown[0].style, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_EQ(history.m_loggingActive, 1) << "the log runs on";

    m_boxes.m_answers = {IDCANCEL};
    Post(WM_COMMAND, ID_CONNECT_ANY);
    // The box from the close attempt is still in the list, so the newest one is looked at.
    EXPECT_EQ(m_boxes.m_shown.back().caption, L"Stop logging?");
    EXPECT_TRUE(s_link.m_connects.empty()) << "the logging question cancelled the connect";

    // The history lets go of the file before it is closed, so nothing the frame does on its way
    // out can reach a closed file.
    history.m_logFile = nullptr;
    history.m_loggingActive = 0;
    std::fclose(log);
    m_boxes.m_shown.clear();
    // This value is changed in memory only; it reaches the stored settings solely through the
    // frame's own saving.
    UserSettings().ownMeasPeriod = 1500;
    // With Alt held, Windows reports a key as WM_SYSKEYDOWN, so F4 has to arrive as that message
    // to match the accelerator.
    ASSERT_TRUE(TranslateKey(m_pFrame, WM_SYSKEYDOWN, VK_F4, false, true));
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(m_hFrame)) << "Alt+F4 closes at once without a log";
    EXPECT_TRUE(m_boxes.m_shown.empty());
    EXPECT_EQ(s_link.m_stops, 1) << "the frame's end stops the link";

    // The value in memory is wiped first, so 1500 can only come back from what was stored.
    UserSettings().ownMeasPeriod = 0;
    LoadSettingsAtStartup();
    EXPECT_EQ(UserSettings().ownMeasPeriod, 1500u) << "the destroyed frame saved the settings";
    EXPECT_FALSE(UserSettings().logFolder.IsEmpty()) << "with the log folder the frame chose";
}

// Consent for the session is kept in the connect options: the command sets it after a Yes and
// clears it when used again. A permanent permission in the settings skips the question.
TEST_F(MainFrameTest, SessionConsentAsksUnlessPermanent)
{
    struct Row
    {
        DWORD allowSpecial;
        int answer;
        size_t boxes;
        DWORD options;
    };
    // In the last row the scripted answer is No, yet the option is set: with permanent permission
    // no box is shown and the answer is never used.
    const Row rows[] = {{0, IDNO, 1, 0}, {0, IDYES, 1, 1}, {1, IDNO, 0, 1}};
    for (const Row& row : rows) {
        UserSettings().allowSpecial = row.allowSpecial;
        m_boxes.m_shown.clear();
        m_boxes.m_answers = {row.answer};
        Post(WM_COMMAND, ID_NON_STANDARD_REQUESTS);
        EXPECT_EQ(m_boxes.m_shown.size(), row.boxes) << row.allowSpecial << " " << row.answer;
        EXPECT_EQ(m_pFrame->GetConnectOptions(), row.options) << row.allowSpecial << " " << row.answer;
        if (!m_boxes.m_shown.empty()) {
            // The second button, No, is the default, so pressing Enter by reflex does not give
            // consent.
            EXPECT_EQ(m_boxes.m_shown[0].style,
                      static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_HELP));
        }
        // Using the command again clears the option without a box, and also brings the next row
        // back to the start value of 0 it relies on.
        if (m_pFrame->GetConnectOptions() != 0) {
            Post(WM_COMMAND, ID_NON_STANDARD_REQUESTS);
            EXPECT_EQ(m_pFrame->GetConnectOptions(), 0u) << "clearing never asks";
        }
    }
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// The state of a command in the pop-up after the frame's update handlers ran over it.
UINT CommandState(CMainFrame* frame, int popup, UINT id)
{
    // The pop-up is found by its position in the menu bar: 0 is File, 1 Meter, 2 Help.
    const HMENU menu = ::GetSubMenu(frame->GetMenuBar().GetCurrentMenu(), popup);
    // SendMessage returns only after the update handlers have run, so the state read next is up to
    // date; a posted message would leave the old one.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), popup);
    // For an id the menu lacks, GetMenuState gives -1, which the mask turns into grayed and
    // checked at once. No row expects that pair, so a missing item fails the test.
    return ::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
}

// The menu states are worked out as a pop-up opens, from the link's connection info and the
// frame's connect options, so each row sets these two and then opens the Meter menu.
TEST_F(MainFrameTest, MenuBarShowsMenu130AndItsItemsFollowTheUpdateHandlers)
{
    CVzMenuControlBar& bar = m_pFrame->GetMenuBar();
    ASSERT_EQ(bar.GetButtonCount(), 3);
    EXPECT_EQ(bar.GetButton(0)->GetText(), L"&File");
    EXPECT_EQ(bar.GetButton(1)->GetText(), L"&Meter");
    EXPECT_EQ(bar.GetButton(2)->GetText(), L"&Help");
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr) << "the menu bar took the window menu";

    struct Row
    {
        int connectionInfo;
        DWORD options;
        UINT connect, disconnect, consent;
    };
    // Connect stays enabled in all three rows, even when connected. Disconnect is gray only with
    // connection info 0, and the check mark follows the options, not the connection.
    const Row rows[] = {{0, 0, 0, MF_GRAYED, 0}, {1, 0, 0, 0, 0}, {2, 1, 0, 0, MF_CHECKED}};
    for (const Row& row : rows) {
        s_link.m_connectionInfo = row.connectionInfo;
        // The command toggles, so it is sent only when the option differs from the row. Permanent
        // permission is set first to keep the consent question from appearing.
        if (m_pFrame->GetConnectOptions() != row.options) {
            UserSettings().allowSpecial = 1;
            Post(WM_COMMAND, ID_NON_STANDARD_REQUESTS);
        }
        EXPECT_EQ(CommandState(m_pFrame, 1, ID_CONNECT_ANY), row.connect) << row.connectionInfo;
        EXPECT_EQ(CommandState(m_pFrame, 1, ID_DISCONNECT), row.disconnect) << row.connectionInfo;
        EXPECT_EQ(CommandState(m_pFrame, 1, ID_NON_STANDARD_REQUESTS), row.consent) << row.connectionInfo;
    }
    // The last row leaves the consent on. It is cleared here because the frame is shared with the
    // tests that follow.
    Post(WM_COMMAND, ID_NON_STANDARD_REQUESTS);
    EXPECT_EQ(m_pFrame->GetConnectOptions(), 0u);
}

TEST_F(MainFrameTest, TheToolbarHoldsTheFramesCommandsAndStaysHidden)
{
    CVzToolControlBar& bar = m_pFrame->GetToolBar();
    // The window must exist although it is hidden, so being invisible is not just a sign of a bar
    // that was never made.
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(bar.IsWindowVisible());
    const UINT expected[] = {ID_IMPORT_CONFIG, ID_EXPORT_CONFIG,     ID_APP_EXIT,   ID_SEPARATOR,
                             ID_CONNECT_ANY,   ID_SPECIAL_CONNECT,   ID_DISCONNECT, ID_CONNECTION_SETTINGS,
                             ID_SEPARATOR,     ID_CHECK_FOR_UPDATES, ID_APP_ABOUT,  ID_HELP};
    // The bar's own content-expand button follows the loaded entries.
    ASSERT_GE(bar.GetButtonCount(), int(std::size(expected)));
    // The ids are gathered and compared as one list, so the order counts, separators included, and
    // a failure prints both rows in full.
    std::vector<UINT> ids;
    for (int i = 0; i < int(std::size(expected)); ++i)
        ids.push_back(bar.GetButton(i)->GetCmdID(false));
    EXPECT_EQ(ids, std::vector<UINT>(std::begin(expected), std::end(expected)));
}

} // namespace
} // namespace apptest
