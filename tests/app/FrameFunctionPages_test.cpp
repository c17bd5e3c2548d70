// The frame's function pages: the container in the lower-right pane, the page commands, the meter-state
// codes reaching the pages; the About command through the application object; and the configuration
// export and import through the item filter and the file dialog.
#include "tests/app/AppTestSupport.h"

#include "app/res/AppResource.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/UserSettings.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"
#include "app/shell/Zem8App.h"
#include "sensorlink/link/DbUpdate.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace apptest {
namespace {

// Drives the real main frame with posted commands and meter-state messages, then checks the pages,
// the user settings and the message boxes shown. A command that opens a modal dialog does not
// return until the dialog closes, so its CDialogScript has to be armed before Post. The script's
// callback copies what it sees into a struct on the test's stack and posts the button that ends
// the dialog; the test judges the copy afterwards. The export and import tests first set the
// link's connection info to this constant, since export does nothing while idle.
constexpr int kConnected = 2;

CString DialogItemText(HWND dialog, int id)
{
    // Zeroed, so a missing control gives an empty text; a text longer than 255 characters is cut.
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// A modal dialog of the application opens centred over its owner, the main window.
bool CentredOverOwner(HWND dialog)
{
    RECT own = {}, owner = {};
    ::GetWindowRect(dialog, &own);
    ::GetWindowRect(::GetWindow(dialog, GW_OWNER), &owner);
    // Halving drops odd pixels, hence the tolerance of one. With an owner from 0 to 800 and a
    // dialog from 249 to 550, the centres are 400 and 399, so dx is -1 and still counts as
    // centred.
    const int dx = (own.left + own.right) / 2 - (owner.left + owner.right) / 2;
    const int dy = (own.top + own.bottom) / 2 - (owner.top + owner.bottom) / 2;
    return std::abs(dx) <= 1 && std::abs(dy) <= 1;
}

TEST_F(MainFrameTest, LowerRightPaneHoldsTheFunctionPages)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    ASSERT_TRUE(::IsWindow(view.GetSafeHwnd()));
    EXPECT_EQ(m_pFrame->GetInnerSplitter().GetPane(1, 0), &view);
    ASSERT_EQ(view.GetPageCount(), CFuncChildView::kTabCount);
    EXPECT_TRUE(view.IsPageVisible(CFuncChildView::kTabOutputs));
    EXPECT_FALSE(view.IsPageVisible(CFuncChildView::kTabJ58Outputs)) << "no J58 meter connected";
    EXPECT_FALSE(view.IsPageVisible(CFuncChildView::kTabMisc));

    CRect pane;
    view.GetClientRect(&pane);
    EXPECT_GE(pane.Height(), CFuncChildView::kHeight) << "the graph gets only what the pages leave";
    CRect frame;
    m_pFrame->GetClientRect(&frame);
    // The rectangle is in the view's own client coordinates, where left and top are 0; it has to
    // be moved into the frame's before it can be compared with the frame's pane width and height.
    view.MapWindowPoints(m_pFrame, &pane);
    EXPECT_GT(pane.left, CMainFrame::kMeterInfoWidth) << "right of the meter-information pane";
    EXPECT_GT(pane.top, frame.Height() / 2) << "below the graph";

    Post(WM_COMMAND, ID_PAGE_CO2);
    WriteScreenPng(m_hFrame, "main_frame_pages.png");
}

TEST_F(MainFrameTest, PageCommandsSelectTheirPages)
{
    struct Row
    {
        UINT command;
        int tab;
    };
    // Walked twice so that every command has to move the selection away from another page.
    const Row rows[] = {
        {ID_PAGE_ABC, CFuncChildView::kTabABC},       {ID_PAGE_FRAC, CFuncChildView::kTabFRAC},
        {ID_PAGE_TEMP, CFuncChildView::kTabTemp},     {ID_PAGE_OUTPUTS, CFuncChildView::kTabOutputs},
        {ID_PAGE_LOGGER, CFuncChildView::kTabLogger}, {ID_PAGE_CO2, CFuncChildView::kTabCO2}};
    CFuncChildView& view = m_pFrame->GetFuncView();
    // The list ends on CO2, so in the second pass the ABC command starts from CO2 even if ABC was
    // already open when the test began.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            Post(WM_COMMAND, row.command);
            EXPECT_EQ(view.GetSelectedPageIndex(), row.tab) << row.command;
            // The index alone could change without the page's window being shown, so both are
            // checked.
            EXPECT_TRUE(::IsWindowVisible(view.GetPageWnd(row.tab)->GetSafeHwnd())) << row.command;
        }
    }
}

// A page command gives the keyboard to the page it shows, wherever the focus was: in another page, in
// the meter-information pane, or nowhere.
TEST_F(MainFrameTest, PageCommandsGiveTheFocusToTheirPage)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    struct Row
    {
        const char* name;
        UINT focusCommand; // 0: the focus stays where the row before left it
        bool dropFocus;
        UINT command;
        int tab;
    };
    const Row rows[] = {
        {"from another page", 0, false, ID_PAGE_TEMP, CFuncChildView::kTabTemp},
        {"from the meter information", ID_FOCUS_METER_INFO, false, ID_PAGE_ABC, CFuncChildView::kTabABC},
        {"from nowhere", 0, true, ID_PAGE_LOGGER, CFuncChildView::kTabLogger},
    };
    // Gives the first row a known page to leave: the focus goes from CO2 to Temp.
    Post(WM_COMMAND, ID_PAGE_CO2);
    for (const Row& row : rows) {
        if (row.focusCommand != 0)
            Post(WM_COMMAND, row.focusCommand);
        if (row.dropFocus)
            ::SetFocus(nullptr);
        // Proves that the row's preparation took the focus out of the pages; otherwise the check
        // below could pass without the command moving it. The first row is exempt because its
        // focus is meant to start inside a page.
        if (row.focusCommand != 0 || row.dropFocus) {
            ASSERT_FALSE(view.IsFocusInside()) << row.name;
        }
        Post(WM_COMMAND, row.command);
        const HWND hPage = view.GetPageHwnd(row.tab);
        const HWND hFocus = ::GetFocus();
        // The focus may rest on the page itself or on a control within it, so both are accepted.
        EXPECT_TRUE(hFocus == hPage || ::IsChild(hPage, hFocus)) << row.name;
    }
}

TEST_F(MainFrameTest, MeterStateCodesReachTheFunctionPages)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    // The Misc page is chosen although hidden; losing the connection moves the selection to the logger.
    Post(WM_COMMAND, ID_PAGE_MISC);
    // The selection must start away from the logger, or the move expected below would prove
    // nothing.
    ASSERT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabMisc);
    Post(CMainFrame::kMeterStateMessage, 2, 0x3218);
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabMisc) << "a wrong check value reaches nobody";
    Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabLogger);
    // Two messages were posted but one acknowledgement is counted, so the one with the wrong check
    // value is not acknowledged either.
    EXPECT_EQ(s_link.m_acks, 1);
}

// The logger page's buttons beside its tree stay clear of it, at the frame's size and maximized.
TEST_F(MainFrameTest, LoggerPageTreeLeavesItsButtonsFreeAtEverySize)
{
    Post(WM_COMMAND, ID_PAGE_LOGGER);
    CWnd* pPage = m_pFrame->GetFuncView().GetPageWnd(CFuncChildView::kTabLogger);
    ASSERT_NE(pPage, nullptr);
    // Screen coordinates for every control, so the rectangles can be compared directly.
    auto rectOf = [&](int id) {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(pPage->m_hWnd, id), &rect);
        return rect;
    };
    struct Size
    {
        UINT command;
        const char* picture;
    };
    // Maximized comes first so that the restore both tests the normal size and leaves the frame at
    // it.
    const Size sizes[] = {{SC_MAXIMIZE, "logger_page_maximized.png"}, {SC_RESTORE, "logger_page.png"}};
    for (const Size& size : sizes) {
        Post(WM_SYSCOMMAND, size.command);
        SCOPED_TRACE(size.picture);
        const CRect tree = rectOf(IDC_LOG_TREE);
        const CRect group = rectOf(IDC_LOG_DATA_GROUP);
        for (int id : {IDC_LOG_READ, IDC_LOG_EXPORT, IDC_LOG_CLEAR}) {
            const CRect button = rectOf(id);
            CRect overlap;
            // IntersectRect returns FALSE when the rectangles share no area. The two checks after
            // it are stricter about the side: the button must lie between the tree's right edge
            // and the group's right edge.
            EXPECT_FALSE(overlap.IntersectRect(&tree, &button)) << id;
            EXPECT_LT(button.right, group.right) << id;
            EXPECT_GT(button.left, tree.right) << id;
        }
        WriteScreenPng(m_hFrame, size.picture);
    }
}

// Filled while the box is open, because its controls and position can no longer be read once the
// command has returned.
struct AboutSeen
{
    CString program;
    CString database;
    bool closeVisible = false;
    bool centred = false;
};

TEST_F(MainFrameTest, AboutCommandOpensAndClosesTheAboutBox)
{
    // The About command is handled by the application object, not by the frame, so one must exist
    // while the command runs.
    CZem8App app;
    app.m_pMainWnd = m_pFrame;
    AboutSeen seen;
    CDialogScript script(
        L"About Zem8",
        [](HWND dialog, void* context) {
            auto* seen = static_cast<AboutSeen*>(context);
            seen->program = DialogItemText(dialog, IDC_ABOUT_PROGRAM_VERSION);
            seen->database = DialogItemText(dialog, IDC_ABOUT_DATABASE_VERSION);
            seen->closeVisible = ::IsWindowVisible(::GetDlgItem(dialog, IDCANCEL)) != FALSE;
            seen->centred = CentredOverOwner(dialog);
            WriteScreenPng(dialog, "about_from_frame.png");
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        &seen);
    Post(WM_COMMAND, ID_APP_ABOUT);
    // Cleared before the first ASSERT, which can leave the test early, so the application object
    // is never destroyed still pointing at the fixture's frame.
    app.m_pMainWnd = nullptr;
    ASSERT_TRUE(script.HasRun()) << "the application ran the About box";
    // The expected versions come from the same function the program offers, so the test holds no
    // version numbers of its own.
    CString program, database;
    GetVersionTexts(program, database);
    EXPECT_EQ(seen.program, L"Zem 5  Revision: " + program);
    EXPECT_EQ(seen.database, L"Database Revision: " + database);
    EXPECT_TRUE(seen.closeVisible);
    EXPECT_TRUE(seen.centred) << "over the main window, not in the screen's corner";
    EXPECT_EQ(::FindWindowW(nullptr, L"About Zem8"), nullptr) << "Close ended the box";
    // A modal dialog disables its owner while it runs; a frame left disabled would take no more
    // input.
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame)) << "the frame works again";
}

struct FilterSeen
{
    CString title;
    CString label;
    bool centred = false;
};

TEST_F(MainFrameTest, ExportRunsTheItemFilterOnlyWhileConnected)
{
    // A known value, so that the check at the end can tell whether a cancelled export touched it.
    UserSettings().settingsFileSave = L"C:\\before.QJC";
    {
        // Should the filter open against expectation, this script cancels it, and the test fails
        // instead of hanging in a modal dialog. The inner block ends the script before another
        // with the same title is armed.
        CDialogScript idle(
            L"Items to save", [](HWND dialog, void*) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); },
            nullptr);
        Post(WM_COMMAND, ID_EXPORT_CONFIG);
        EXPECT_FALSE(idle.HasRun()) << "export while idle does nothing";
    }

    s_link.m_connectionInfo = kConnected;
    FilterSeen seen;
    CDialogScript script(
        L"Items to save",
        [](HWND dialog, void* context) {
            auto* seen = static_cast<FilterSeen*>(context);
            wchar_t title[256] = {};
            ::GetWindowTextW(dialog, title, 256);
            seen->title = title;
            seen->label = DialogItemText(dialog, IDC_FILTER_LABEL);
            seen->centred = CentredOverOwner(dialog);
            WriteScreenPng(dialog, "item_filter_from_frame.png");
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        &seen);
    Post(WM_COMMAND, ID_EXPORT_CONFIG);
    ASSERT_TRUE(script.HasRun());
    EXPECT_EQ(seen.title, L"Items to save");
    EXPECT_EQ(seen.label, L"&Select items to save:");
    EXPECT_TRUE(seen.centred) << "over the main window, not in the screen's corner";
    EXPECT_EQ(UserSettings().settingsFileSave, L"C:\\before.QJC") << "a cancelled filter chooses no file";
    EXPECT_TRUE(m_boxes.m_shown.empty());
}

// The export's two dialogs in a row: the item filter takes OK, then the file dialog gets a path.
struct ExportRoad
{
    std::wstring path;
    // Created by the filter's callback and deleted by the test; it stays null if that callback
    // never ran.
    CDialogScript* fileScript = nullptr;
    CString startName;
};

TEST_F(MainFrameTest, ExportSavesTheFilteredConfigurationToTheChosenFile)
{
    wchar_t folder[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathW(MAX_PATH, folder), 0u);
    ExportRoad road;
    // GetTempPathW returns the folder with its trailing backslash, so the name is appended
    // directly. A file left from an earlier run is deleted, as it would satisfy the existence
    // check without any export.
    road.path = std::wstring(folder) + L"zem8_export_test.QJC";
    ::DeleteFileW(road.path.c_str());
    UserSettings().settingsFileSave = L"C:\\earlier\\old.QJC";
    s_link.m_connectionInfo = kConnected;
    CDialogScript filter(
        L"Items to save",
        [](HWND dialog, void* context) {
            auto* road = static_cast<ExportRoad*>(context);
            // Armed before OK is posted to the filter, so it is waiting when the file dialog
            // appears. It is allocated with new because it must outlive this callback, which
            // returns before that dialog opens.
            road->fileScript = new CDialogScript(
                L"Save",
                [](HWND fileDialog, void* context) {
                    auto* road = static_cast<ExportRoad*>(context);
                    constexpr int kFileNameBox = CVzShellDialogFile::kIdNameEdit;
                    wchar_t name[MAX_PATH] = {};
                    ::GetDlgItemTextW(fileDialog, kFileNameBox, name, MAX_PATH);
                    // Read before the box is overwritten, to keep the name the dialog proposed by
                    // itself.
                    road->startName = name;
                    ::SetDlgItemTextW(fileDialog, kFileNameBox, road->path.c_str());
                    ::PostMessageW(fileDialog, WM_COMMAND, IDOK, 0);
                },
                road);
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
        &road);
    Post(WM_COMMAND, ID_EXPORT_CONFIG);
    ASSERT_TRUE(filter.HasRun());
    ASSERT_NE(road.fileScript, nullptr);
    // The result is taken first and the script deleted before the ASSERT, so a failure does not
    // leak it.
    const bool fileChosen = road.fileScript->HasRun();
    delete road.fileScript;
    ASSERT_TRUE(fileChosen) << "the file dialog followed the filter";
    // Of the stored C:\earlier\old.QJC only the file name is shown in the box.
    EXPECT_EQ(road.startName, L"old.QJC") << "the dialog starts with the last export's name";
    EXPECT_EQ(UserSettings().settingsFileSave, road.path.c_str());
    // An export updates both settings, so the next import also starts from this file; an import
    // leaves the export's setting alone.
    EXPECT_EQ(UserSettings().settingsFile, road.path.c_str());
    EXPECT_NE(::GetFileAttributesW(road.path.c_str()), INVALID_FILE_ATTRIBUTES) << "the file was written";
    EXPECT_TRUE(m_boxes.m_shown.empty());
    ::DeleteFileW(road.path.c_str());
}

struct ImportRoad
{
    std::wstring path;
    CString startName;
};

TEST_F(MainFrameTest, ImportOfAFileThatDoesNotLoadReportsItAndAppliesNothing)
{
    wchar_t folder[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathW(MAX_PATH, folder), 0u);
    ImportRoad road;
    road.path = std::wstring(folder) + L"zem8_import_test.QJC";
    FILE* file = _wfopen(road.path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    // The file exists and can be opened, so the failure comes from its content and not from a
    // missing file.
    std::fputs("not a configuration", file);
    std::fclose(file);
    // The two settings hold different names, so the name the dialog starts with shows which of
    // them import uses: previous.QJC, not saved.QJC.
    UserSettings().settingsFile = L"C:\\earlier\\previous.QJC";
    UserSettings().settingsFileSave = L"C:\\earlier\\saved.QJC";
    s_link.m_connectionInfo = kConnected;
    CDialogScript open(
        L"Open",
        [](HWND dialog, void* context) {
            auto* road = static_cast<ImportRoad*>(context);
            constexpr int kFileNameBox = CVzShellDialogFile::kIdNameEdit;
            wchar_t name[MAX_PATH] = {};
            ::GetDlgItemTextW(dialog, kFileNameBox, name, MAX_PATH);
            road->startName = name;
            ::SetDlgItemTextW(dialog, kFileNameBox, road->path.c_str());
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
        &road);
    Post(WM_COMMAND, ID_IMPORT_CONFIG);
    ASSERT_TRUE(open.HasRun());
    EXPECT_EQ(road.startName, L"previous.QJC") << "the dialog starts with the last file's name";
    // The chosen path is remembered even though the file fails to load.
    EXPECT_EQ(UserSettings().settingsFile, road.path.c_str());
    EXPECT_EQ(UserSettings().settingsFileSave, L"C:\\earlier\\saved.QJC") << "only an export changes it";
    // No script is armed for the item filter, so the import has to stop at the error message for
    // the command to return by itself.
    ASSERT_EQ(m_boxes.m_shown.size(), 1u) << "the load error, and no filter after it";
    EXPECT_EQ(m_boxes.m_shown[0].caption, L"Error");
    // Compared as a whole: MB_OK is 0, so this means a warning icon with a single OK button and no
    // other flags.
    EXPECT_EQ(m_boxes.m_shown[0].style, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_FALSE(m_boxes.m_shown[0].text.IsEmpty());
    ::DeleteFileW(road.path.c_str());
}

} // namespace
} // namespace apptest
