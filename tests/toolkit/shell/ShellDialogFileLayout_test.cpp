// The file dialog's layout and kept state: collapse and expand, the anchored controls following the
// size, the profile names by file-type set, the start folder and current-directory options, the window
// placement and the view style kept in the profile.
#include "tests/toolkit/shell/ShellDialogScript.h"
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/core/commands/VzCmdManager.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using ShellTest::CScriptedDialog;
// Prepare gives this to each dialog of the fixture. The text type comes first, and the closing
// double bar ends the list.
constexpr LPCTSTR kFilter = _T("Text files (*.txt)|*.txt|All files|*.*||");

// Gives each test a temporary folder holding a.txt, sub and other, and one registry branch for
// stored state. A test that stores state elsewhere must clean up after itself, since TearDown
// deletes only that branch.
class ShellDialogFileLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 10) && folder.MakeFolder(_T("sub")) &&
                    folder.MakeFolder(_T("other")));
        ::GetCurrentDirectoryW(MAX_PATH, m_szCurrent);
    }
    // The current directory goes back before the folder member is destroyed, because Windows does
    // not remove a directory that is some process's current one. The deleted key has to match the
    // company name given in Prepare and in the direct store and load calls.
    void TearDown() override
    {
        ::SetCurrentDirectoryW(m_szCurrent);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests");
    }
    // Common settings, to be applied before a test's own: a call made later would overwrite the
    // filter, the folder, the state names and both current-directory options.
    void Prepare(CScriptedDialog& dialog)
    {
        dialog.m_strFilter = kFilter;
        dialog.m_strInitialFolder = folder.GetPath();
        dialog.m_strStateCompany = _T("Zem8Tests");
        dialog.m_strStateProduct = _T("ShellDialogLayout");
        dialog.m_bStartInCurrentDirectory = false;
        dialog.m_bFollowCurrentDirectory = false;
    }
    // A drive root is reported with a trailing backslash and other directories without one, so
    // "C:\" becomes "C:" and comparisons need no special case.
    CString CurrentDirectory() const
    {
        WCHAR sz[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, sz);
        CString str(sz);
        str.TrimRight(_T('\\'));
        return str;
    }

    ShellTest::CTempFolder folder;
    // The process's directory as SetUp found it. The directory belongs to the whole process, so a
    // change left behind would reach later tests.
    WCHAR m_szCurrent[MAX_PATH] = {};
};

// The combo box is never created as a window; only the type list that parsing leaves in it feeds
// the checksum.
CString ProfileNameOf(LPCTSTR lpszFilter)
{
    CVzShellExtensionsComboBox types;
    types.ParseFilterString(lpszFilter);
    return CVzShellDialogFile::stat_ChecksumFilterSet(types);
}

} // namespace

TEST_F(ShellDialogFileLayoutTest, CollapseHidesTheUpperRowsAndExpandRestoresThem)
{
    // Both ways of collapsing have to end in exactly the same geometry, so one script serves the
    // two rounds.
    for (const bool bAnimate : {false, true}) {
        SCOPED_TRACE(bAnimate ? "in two animated steps" : "at once");
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        Prepare(dialog);
        dialog.m_bEnableCollapse = true;
        dialog.m_bAnimateCollapse = bAnimate;
        // With layout and placement saving off, the second round does not depend on what the first
        // one left.
        dialog.m_bSaveLayout = false;
        dialog.m_bSaveWindowPosition = false;
        dialog.m_script = [](CScriptedDialog& d) {
            const CRect rcOk = d.ChildRect(IDOK), rcList = d.ChildRect(CVzShellDialogFile::kIdList),
                        rcName = d.ChildRect(CVzShellDialogFile::kIdNameEdit);
            // The height that collapsing takes away: from the top of Back to the top of OK. With
            // Back at 10 and OK at 310 it is 300, so OK rises to 10 and the window loses 300.
            const int nDistance = rcOk.top - d.ChildRect(CVzShellDialogFile::kIdBack).top;
            CRect rcWindow;
            d.GetWindowRect(&rcWindow);
            // The button about to be hidden holds the focus, so the focus check after the click
            // tests a real move.
            d.GetDlgItem(CVzShellDialogFile::kIdCollapse)->SetFocus();

            d.Click(CVzShellDialogFile::kIdCollapse);
            EXPECT_TRUE(d.IsCollapsed());
            for (const UINT nId :
                 {CVzShellDialogFile::kIdList, CVzShellDialogFile::kIdTree, CVzShellDialogFile::kIdBack,
                  CVzShellDialogFile::kIdLocation, CVzShellDialogFile::kIdCollapse})
                EXPECT_FALSE(d.Child(nId).IsWindowVisible()) << nId;
            EXPECT_TRUE(d.GetDlgItem(CVzShellDialogFile::kIdExpand)->IsWindowVisible());
            // Both vertical edges shift by the same distance, so a button that was stretched or
            // squeezed instead of moved fails too.
            EXPECT_EQ(d.ChildRect(IDOK),
                      CRect(rcOk.left, rcOk.top - nDistance, rcOk.right, rcOk.bottom - nDistance));
            EXPECT_EQ(d.ChildRect(CVzShellDialogFile::kIdNameEdit).top, rcName.top - nDistance);
            CRect rcCollapsed;
            d.GetWindowRect(&rcCollapsed);
            EXPECT_EQ(rcCollapsed.Height(), rcWindow.Height() - nDistance);
            EXPECT_EQ(::GetFocus(), d.m_wndName.m_hWnd) << "the focus left the hidden button for the name";
            // The collapsed dialog keeps its height.
            d.SetWindowPos(nullptr, 0, 0, rcCollapsed.Width() + 40, rcCollapsed.Height() + 80,
                           SWP_NOMOVE | SWP_NOZORDER);
            // The attempt asks for 40 more in width and 80 more in height; only the height is
            // required to stay as it was.
            CRect rcTried;
            d.GetWindowRect(&rcTried);
            EXPECT_EQ(rcTried.Height(), rcCollapsed.Height());
            // Undoes the wider size before expanding. Otherwise the expanded window could not
            // equal the rectangle measured at the start.
            d.SetWindowPos(nullptr, 0, 0, rcCollapsed.Width(), rcCollapsed.Height(),
                           SWP_NOMOVE | SWP_NOZORDER);

            d.GetDlgItem(CVzShellDialogFile::kIdExpand)->SetFocus();
            d.Click(CVzShellDialogFile::kIdExpand);
            EXPECT_FALSE(d.IsCollapsed());
            EXPECT_EQ(d.ChildRect(IDOK), rcOk);
            EXPECT_EQ(d.ChildRect(CVzShellDialogFile::kIdList), rcList);
            EXPECT_TRUE(d.m_wndList.IsWindowVisible());
            EXPECT_TRUE(d.GetDlgItem(CVzShellDialogFile::kIdCollapse)->IsWindowVisible());
            EXPECT_FALSE(d.GetDlgItem(CVzShellDialogFile::kIdExpand)->IsWindowVisible());
            CRect rcExpanded;
            d.GetWindowRect(&rcExpanded);
            // Position and size are both compared, so a window that grew back upwards or lost a
            // pixel on the way is noticed.
            EXPECT_EQ(rcExpanded, rcWindow);
        };
        // The script runs inside this call, so the rectangles and the distance are all measured on
        // a live window.
        dialog.DoModal();
    }
}

TEST_F(ShellDialogFileLayoutTest, AnchoredControlsFollowTheSize)
{
    CScriptedDialog dialog(CVzShellDialogFile::Save);
    Prepare(dialog);
    dialog.m_bSaveLayout = false;
    dialog.m_bSaveWindowPosition = false;
    dialog.m_script = [](CScriptedDialog& d) {
        // The order matters: each control is paired by index with a row of the follow table below.
        const UINT ids[] = {CVzShellDialogFile::kIdBack,      CVzShellDialogFile::kIdLocation,
                            CVzShellDialogFile::kIdUp,        CVzShellDialogFile::kIdList,
                            CVzShellDialogFile::kIdTree,      CVzShellDialogFile::kIdNameEdit,
                            CVzShellDialogFile::kIdTypeLabel, IDOK};
        std::vector<CRect> before;
        // Measured before the resize, since the expected rectangles are built from the old ones.
        for (const UINT nId : ids)
            before.push_back(d.ChildRect(nId));
        constexpr int dx = 100, dy = 80;
        CRect rcWindow;
        d.GetWindowRect(&rcWindow);
        d.SetWindowPos(nullptr, 0, 0, rcWindow.Width() + dx, rcWindow.Height() + dy,
                       SWP_NOMOVE | SWP_NOZORDER);
        // Moved by (dx, dy) shares of the left-top and right-bottom edges.
        const struct
        {
            // A share on one edge only stretches a control; equal shares on opposite edges move
            // it. The list has (0, 0, dx, dy), so (200, 50, 500, 300) becomes (200, 50, 600, 380),
            // while OK has (dx, dy, dx, dy) and keeps its size. The tree grows only in height,
            // which leaves the added width to the list.
            int nLeft, nTop, nRight, nBottom;
        } follow[] = {{0, 0, 0, 0},  {0, 0, dx, 0},   {dx, 0, dx, 0}, {0, 0, dx, dy},
                      {0, 0, 0, dy}, {0, dy, dx, dy}, {0, dy, 0, dy}, {dx, dy, dx, dy}};
        // The bound comes from ids alone, so a control added there needs its row in follow as
        // well.
        for (size_t i = 0; i < std::size(ids); ++i) {
            const CRect& rc = before[i];
            EXPECT_EQ(d.ChildRect(ids[i]), CRect(rc.left + follow[i].nLeft, rc.top + follow[i].nTop,
                                                 rc.right + follow[i].nRight, rc.bottom + follow[i].nBottom))
                << ids[i];
        }
        ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "file-dialog-enlarged", true));
    };
    dialog.DoModal();
}

// Needs neither the folder nor the registry, hence a plain test without the fixture.
TEST(ShellDialogFileStateNames, FollowTheSetOfFileTypesInHashBucketOrder)
{
    // "Text files" and "Tables" fall into different buckets of the name map, "Config" and "Reports" into
    // the same one, where the entry added last comes first.
    const CString strTexts = ProfileNameOf(_T("Text files|*.txt|Tables|*.csv||"));
    // Sixteen bytes as two hex digits each, with fifteen spaces between them: 32 + 15 = 47.
    EXPECT_EQ(strTexts.GetLength(), 47);
    // Entries in different buckets are walked in the same order however they were added, so
    // swapping the types keeps the name.
    EXPECT_EQ(ProfileNameOf(_T("Tables|*.csv|Text files|*.txt||")), strTexts);
    // One changed extension under the same type name is enough for another profile.
    EXPECT_NE(ProfileNameOf(_T("Text files|*.txt|Tables|*.tsv||")), strTexts);
    // In a shared bucket the order of adding shows through, so the same two types swapped give two
    // names.
    EXPECT_NE(ProfileNameOf(_T("Config|*.cfg|Reports|*.rpt||")),
              ProfileNameOf(_T("Reports|*.rpt|Config|*.cfg||")));
    CVzShellExtensionsComboBox none;
    // A set with no types still yields a name of the usual length rather than an empty string.
    EXPECT_EQ(CVzShellDialogFile::stat_ChecksumFilterSet(none),
              CString(_T("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")));
}

TEST_F(ShellDialogFileLayoutTest, LayoutBytesGoToTheProfilesFileDialogKeyAndComeBack)
{
    // The bytes are treated as opaque here; the test asks only that all sixteen return unchanged.
    static const BYTE kBytes[] = {1, 0, 0, 0, 0xC8, 0, 0, 0, 0x2C, 1, 0, 0, 3, 0, 0, 0};
    CMemFile stored;
    stored.Write(kBytes, sizeof(kBytes));
    // Writing leaves the position at the end of the memory file, so it is rewound before being
    // handed over to be stored.
    stored.SeekToBegin();
    ASSERT_TRUE(ShellDialogStateStore(stored, _T("Types"), _T("Zem8Tests"), _T("Layout"), HKEY_CURRENT_USER,
                                      false));
    HKEY hKey = nullptr;
    // The key path is written out in full, spelling included. Store and load could agree on a
    // different key and still pass the round trip, but state already kept under this one would no
    // longer be found.
    EXPECT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER,
                                             L"Software\\Zem8Tests\\Layout\\VaraZER\\Profiles\\Types\\"
                                             L"FileDialogInterrior",
                                             0, KEY_READ, &hKey));
    if (hKey)
        ::RegCloseKey(hKey);
    CMemFile loaded;
    ASSERT_TRUE(ShellDialogStateLoad(loaded, _T("Types"), _T("Zem8Tests"), _T("Layout"), HKEY_CURRENT_USER,
                                     false));
    // Fatal on a mismatch, because the read below fills a buffer of exactly this size.
    ASSERT_EQ(sizeof(kBytes), loaded.GetLength());
    BYTE read[sizeof(kBytes)] = {};
    loaded.SeekToBegin();
    loaded.Read(read, sizeof(read));
    EXPECT_EQ(0, memcmp(kBytes, read, sizeof(kBytes)));
    CMemFile missing;
    // A profile name that was never stored has to report failure, so a caller can tell it from a
    // stored state.
    EXPECT_FALSE(ShellDialogStateLoad(missing, _T("Other types"), _T("Zem8Tests"), _T("Layout"),
                                      HKEY_CURRENT_USER, false));
}

TEST_F(ShellDialogFileLayoutTest, StartFolderAndCurrentDirectoryOptions)
{
    const struct
    {
        // Each row starts with the process in sub. With moves followed, the list's move to other
        // takes the process along and Cancel leaves it there; with the restore option as well,
        // Cancel brings it back to sub.
        const char* name;
        bool bStartInCurrent, bFollow, bRestoreOnCancel;
        // An empty start stands for the temporary folder itself; afterCancel is relative to that
        // folder.
        LPCTSTR start, afterCancel;
    } rows[] = {
        {"the initial folder", false, false, false, _T(""), _T("sub")},
        {"the current directory first", true, false, false, _T("sub"), _T("sub")},
        {"moves followed", false, true, false, _T(""), _T("other")},
        {"restored at cancel", false, true, true, _T(""), _T("sub")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew for each row, since the row that follows moves leaves the process in other.
        ASSERT_TRUE(::SetCurrentDirectoryW(folder.PathOf(_T("sub"))));
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        Prepare(dialog);
        // Keeps the folder visited by an earlier row from deciding where this one opens.
        dialog.m_bRememberFolder = false;
        dialog.m_bStartInCurrentDirectory = row.bStartInCurrent;
        dialog.m_bFollowCurrentDirectory = row.bFollow;
        dialog.m_bRestoreDirectoryOnCancel = row.bRestoreOnCancel;
        CString strStart;
        dialog.m_script = [&](CScriptedDialog& d) {
            // Has to be read before the navigation on the next line changes the folder.
            strStart = d.m_wndList.GetCurrentFolder().GetFileSystemPath();
            d.m_wndList.NavigateTo(CVzPIDL(folder.PathOf(_T("other")), NULL), true);
            d.Click(IDCANCEL);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        const CString strWanted = row.start[0] == 0 ? folder.GetPath() : folder.PathOf(row.start);
        // Paths are compared without regard to case, as Windows treats file names; the narrow copy
        // is there for the failure message.
        EXPECT_EQ(strStart.CompareNoCase(strWanted), 0) << CStringA(strStart).GetString();
        EXPECT_EQ(CurrentDirectory().CompareNoCase(folder.PathOf(row.afterCancel)), 0)
            << CStringA(CurrentDirectory()).GetString();
    }
}

TEST_F(ShellDialogFileLayoutTest, PlacementAndViewStyleAreKeptInTheProfile)
{
    CRect rcPlaced;
    {
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        Prepare(dialog);
        dialog.m_script = [&](CScriptedDialog& d) {
            CRect rcWindow;
            d.GetWindowRect(&rcWindow);
            // Moved and enlarged, so the placement differs from the one the dialog opened with: a
            // 500 by 400 window becomes 560 by 430 at (40, 50).
            rcPlaced = CRect(CPoint(40, 50), CSize(rcWindow.Width() + 60, rcWindow.Height() + 30));
            d.MoveWindow(&rcPlaced);
            d.SendMessage(WM_COMMAND, CVzShellDialogFile::kIdViewDetails, 0);
            d.Click(IDCANCEL);
        };
        dialog.DoModal();
    }
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    // Asks for list view on purpose: report view in the second run can then come only from the
    // stored state.
    dialog.m_nListViewStyle = LVS_LIST;
    CRect rcStart;
    DWORD dwView = 0;
    dialog.m_script = [&](CScriptedDialog& d) {
        d.GetWindowRect(&rcStart);
        dwView = d.m_wndList.GetStyle() & LVS_TYPEMASK;
    };
    dialog.DoModal();
    EXPECT_TRUE(rcStart == rcPlaced) << rcStart.left << "," << rcStart.top << " " << rcStart.Width() << "x"
                                     << rcStart.Height() << " placed " << rcPlaced.left << "," << rcPlaced.top
                                     << " " << rcPlaced.Width() << "x" << rcPlaced.Height();
    EXPECT_EQ(dwView, static_cast<DWORD>(LVS_REPORT));
}

namespace {
// Records what an update handler says about one command.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn != FALSE; }
    void SetRadio(BOOL bOn) override { m_bRadio = bOn != FALSE; }
    void SetCheck(int) override {}
    void SetText(LPCTSTR) override {}
    // Both flags start false, so a command for which nothing is reported counts as disabled and
    // unmarked.
    bool m_bEnabled = false;
    bool m_bRadio = false;
};
} // namespace

TEST_F(ShellDialogFileLayoutTest, ViewMenuCommandsLiveInTheDialogsOwnProfile)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    dialog.m_bSaveLayout = false;
    CString strProfile;
    dialog.m_script = [&](CScriptedDialog& d) {
        // Copied to a variable outside the script, because the name is needed again once the
        // window is gone.
        strProfile = g_CmdManager->ProfileNameFromWnd(d.m_hWnd);
        EXPECT_EQ(strProfile.Find(_T("CVzShellDialogFile-")), 0);
        EXPECT_NE(g_CmdManager->CmdGetPtr(strProfile, CVzShellDialogFile::kIdViewDetails), nullptr);
        // The permanent map holds only objects attached to their windows. A temporary wrapper
        // would be a plain CWnd, and the cast would fail whatever the control is.
        auto pButton = dynamic_cast<CVzButton*>(
            CWnd::FromHandlePermanent(d.GetDlgItem(CVzShellDialogFile::kIdViewMenu)->m_hWnd));
        ASSERT_NE(pButton, nullptr);
        EXPECT_TRUE(pButton->HasMenu());
        // The list of the template, made in list view, draws the system's icons.
        EXPECT_EQ(ListView_GetImageList(d.m_wndList.m_hWnd, LVSIL_SMALL), CVzShellBase::g_ilSysSmall.GetSafeHandle());
        // A chosen command switches the view, with the list's columns; the menu marks the view shown.
        d.SendMessage(WM_COMMAND, CVzShellDialogFile::kIdViewDetails, 0);
        EXPECT_EQ(d.m_wndList.GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
        EXPECT_GT(Header_GetItemCount(ListView_GetHeader(d.m_wndList.m_hWnd)), 1);
        for (const UINT nId : {CVzShellDialogFile::kIdViewDetails, CVzShellDialogFile::kIdViewList}) {
            CRecordingCmdUI cmdUI;
            cmdUI.m_nID = nId;
            // With TRUE, MFC also looks for a command handler and reports the outcome through
            // Enable, so both view commands must have one to count as enabled.
            cmdUI.DoUpdate(&d, TRUE);
            EXPECT_TRUE(cmdUI.m_bEnabled) << nId;
            EXPECT_EQ(cmdUI.m_bRadio, nId == CVzShellDialogFile::kIdViewDetails) << nId;
        }
        d.Click(IDCANCEL);
    };
    dialog.DoModal();
    // Fails when the script never obtained a name; the lookup below would otherwise find no
    // profile and pass for the wrong reason.
    ASSERT_FALSE(strProfile.IsEmpty());
    EXPECT_EQ(g_CmdManager->ProfileGetPtr(strProfile), nullptr) << "the profile goes with the dialog";
}

TEST_F(ShellDialogFileLayoutTest, TheThemedBarsOfTheTreeAndTheListFollowThemIntoTheSplitter)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    dialog.m_bSaveLayout = false;
    dialog.m_script = [](CScriptedDialog& d) {
        ASSERT_NE(d.m_wndSplitter.m_hWnd, nullptr);
        using Bars = CVzNCSB<CVzShellListCtrl>;
        for (const int nPart : {Bars::kPartCorner, Bars::kPartHorzBar, Bars::kPartVertBar}) {
            // Three parts for each of two controls, six windows in all; the part numbers taken
            // from the list's type serve for the tree too.
            for (CWnd* pPart : {d.m_wndTree.GetNcScrollPart(nPart), d.m_wndList.GetNcScrollPart(nPart)}) {
                ASSERT_NE(pPart, nullptr) << nPart;
                // Bars left as children of the dialog when their control moved into a splitter
                // pane would fail here.
                EXPECT_EQ(d.m_wndSplitter.m_hWnd, ::GetParent(pPart->m_hWnd)) << "part " << nPart;
            }
        }
    };
    dialog.DoModal();
}

TEST_F(ShellDialogFileLayoutTest, WithoutTheFolderTreeTheListTakesItsRoom)
{
    for (const bool bSplitter : {true, false}) {
        SCOPED_TRACE(bSplitter ? "in the splitter" : "side by side");
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        Prepare(dialog);
        dialog.m_bSaveLayout = false;
        dialog.m_bShowFolderTree = false;
        dialog.m_bUseSplitter = bSplitter;
        dialog.m_script = [](CScriptedDialog& d) {
            const CRect rcList = d.ChildRect(CVzShellDialogFile::kIdList);
            const CRect rcBack = d.ChildRect(CVzShellDialogFile::kIdBack);
            // The branch follows the window that exists, not the option asked for.
            if (d.m_wndSplitter.m_hWnd != NULL) {
                // The -1 cannot pass for a hidden column if the call leaves the value untouched.
                int cxTree = -1, cxMin = -1;
                d.m_wndSplitter.GetColumnInfo(0, cxTree, cxMin);
                EXPECT_EQ(cxTree, 0);
            } else {
                EXPECT_FALSE(d.m_wndTree.IsWindowVisible());
            }
            // The list starts where the tree did, below the Back button.
            EXPECT_LE(rcList.left, rcBack.right);
        };
        dialog.DoModal();
    }
}

TEST_F(ShellDialogFileLayoutTest, TheLayoutStateGoesThroughTheRegistryAndComesBack)
{
    constexpr LPCTSTR kProfile = _T("Round trip"), kCompany = _T("Zem8Tests"), kProduct = _T("Layout");
    // The state goes only where the script sends it.
    auto run = [&](const std::function<void(CScriptedDialog&)>& script) {
        // A fresh dialog for each run, so nothing but the registry can carry state from one run to
        // the next.
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        Prepare(dialog);
        dialog.m_bUseSplitter = true;
        dialog.m_bSaveLayout = false;
        dialog.m_bSaveWindowPosition = false;
        dialog.m_script = script;
        dialog.DoModal();
    };
    int cxTree = 0;
    run([&](CScriptedDialog& d) {
        d.SendMessage(WM_COMMAND, CVzShellDialogFile::kIdViewDetails, 0);
        int cxColumn = 0, cxMin = 0;
        d.m_wndSplitter.GetColumnInfo(0, cxColumn, cxMin);
        // Shifts the column off its starting width, so a tree that merely opened at the default is
        // not mistaken for a restored one: 200 would become 237.
        cxColumn += 37;
        d.m_wndSplitter.SetColumnInfo(0, cxColumn, cxMin);
        // SetColumnInfo only records the width; the panes are resized here, so both widths below
        // must be measured afterwards.
        d.m_wndSplitter.RecalcLayout();
        cxTree = d.ChildRect(CVzShellDialogFile::kIdTree).Width();
        const int cxList = d.ChildRect(CVzShellDialogFile::kIdList).Width();
        EXPECT_TRUE(
            d.TransferStateThroughRegistry(kProfile, kCompany, kProduct, true, HKEY_CURRENT_USER, false));

        // Earlier versions read these bytes: not collapsed, the tree's splitter column and the list's
        // width, the view style, then the list's column state (version 0; widths, order, sort order and
        // view mode).
        CMemFile stored;
        ASSERT_TRUE(ShellDialogStateLoad(stored, kProfile, kCompany, kProduct, HKEY_CURRENT_USER, false));
        DWORD head[6] = {};
        // Reads on from where the load leaves the position, with no rewind, so the load has to
        // hand the file back at its start.
        ASSERT_EQ(sizeof(head), stored.Read(head, sizeof(head)));
        // The second value is the splitter's column width, not the measured width of the tree
        // window, which later rounds compare instead.
        const DWORD expected[] = {0, DWORD(cxColumn), DWORD(cxList), LVS_REPORT, 0, 15};
        for (size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(head[i], expected[i]) << i;
    });
    // Loaded and stored again, the tree keeps its width.
    for (int nRound = 1; nRound <= 2; ++nRound) {
        // Round one loads what the first run stored and stores it again; round two loads that
        // copy. A width that lost or gained a pixel per cycle would show here.
        SCOPED_TRACE(nRound);
        run([&](CScriptedDialog& d) {
            // The dialog opens in list view, so the report view seen after the load is the load's
            // doing.
            EXPECT_EQ(d.m_wndList.GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_LIST));
            EXPECT_TRUE(
                d.TransferStateThroughRegistry(kProfile, kCompany, kProduct, false, HKEY_CURRENT_USER, false));
            EXPECT_EQ(d.m_wndList.GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
            EXPECT_EQ(d.ChildRect(CVzShellDialogFile::kIdTree).Width(), cxTree);
            EXPECT_TRUE(
                d.TransferStateThroughRegistry(kProfile, kCompany, kProduct, true, HKEY_CURRENT_USER, false));
        });
    }
    run([&](CScriptedDialog& d) {
        // The company and product exist by now, so only the missing profile name can make this
        // load fail.
        EXPECT_FALSE(d.TransferStateThroughRegistry(_T("Never stored"), kCompany, kProduct, false,
                                                    HKEY_CURRENT_USER, false));
    });
}
