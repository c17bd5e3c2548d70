// Scripted runs of the folder-browse and create-folder dialogs over a temporary folder: the start
// folder, new folders with checked names, the remembered folder, and Cancel clearing the results.
#include "tests/toolkit/shell/ShellDialogScript.h"
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/dialogs/CreateDirectoryPath.h"
#include "toolkit/shell/dialogs/VzShellDialogBrowseFor.h"
#include "toolkit/shell/dialogs/VzShellDialogCreateFolder.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace {

using ShellTest::CScripted;

// Fixture for the dialog tests: a temporary folder with two subfolders and a registry branch of
// its own. Each test sets a script that runs inside DoModal, drives the dialog by messages and
// closes it; the results are checked after DoModal returns.
class ShellDialogBrowseForTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.MakeFolder(_T("adir")) && folder.MakeFolder(_T("zdir"))); }
    // Removes the branch named after the company that Prepare sets, so a folder remembered in one
    // test cannot become the start of another.
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests"); }
    // To be called before DoModal. It points the saved state at the branch TearDown deletes and
    // cuts the tie to the current directory.
    void Prepare(CVzShellDialogBrowseFor& dialog)
    {
        dialog.m_strStateCompany = _T("Zem8Tests");
        dialog.m_strStateProduct = _T("BrowseFor");
        // The fixture's folder, not the process's current directory, and the process's left alone.
        dialog.m_bStartInCurrentDirectory = false;
        dialog.m_bFollowCurrentDirectory = false;
    }

    ShellTest::CTempFolder folder;
};

} // namespace

// Runs two dialogs one after the other: the first makes a folder and is confirmed, the second gets
// no start folder and must open on the one remembered.
TEST_F(ShellDialogBrowseForTest, NewFolderUnderTheChosenOneIsTheResultAndIsRemembered)
{
    {
        // Answers message boxes with OK and keeps their texts, so an empty list at the end proves
        // that none appeared.
        ShellTest::CVzMsgBoxAnswerer closer(IDOK);
        ASSERT_TRUE(folder.MakeFile(_T("adir\\taken")));
        CScripted<CVzShellDialogBrowseFor> dialog;
        Prepare(dialog);
        dialog.m_bShowFolderEdit = dialog.m_bShowNewFolderButton = true;
        dialog.m_strDescription = _T("Choose a folder for the logs.");
        dialog.m_strFolderPath = folder.PathOf(_T("adir"));
        CString strStart;
        // The script must end by sending a command that closes the dialog, since DoModal returns
        // only then. It captures by reference, so the values it notes can be checked afterwards.
        dialog.m_script = [&](CScripted<CVzShellDialogBrowseFor>& d) {
            // Taken before anything is created, because making a folder moves the selection and
            // with it this path.
            strStart = d.m_strFolderPath;
            // A level that exists as a file cannot be made; that fails without a word.
            EXPECT_FALSE(d.MakeNewFolder(_T("taken\\below")));
            EXPECT_TRUE(d.MakeNewFolder(_T("New one")));
            ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "browse-for-folder", true));
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(strStart.CompareNoCase(folder.PathOf(_T("adir"))), 0);
        EXPECT_EQ(dialog.m_strFolderPath.CompareNoCase(folder.PathOf(_T("adir\\New one"))), 0);
        EXPECT_EQ(dialog.m_strDisplayName, CString(_T("New one")));
        EXPECT_NE(::GetFileAttributesW(folder.PathOf(_T("adir\\New one"))), INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(closer.Texts().empty());
    }
    // A new object with no folder path set: the start it reports can come only from the saved
    // state.
    CScripted<CVzShellDialogBrowseFor> dialog;
    Prepare(dialog);
    CString strStart;
    dialog.m_script = [&](CScripted<CVzShellDialogBrowseFor>& d) {
        strStart = d.m_strFolderPath;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(strStart.CompareNoCase(folder.PathOf(_T("adir\\New one"))), 0);
    // The start was a real folder, so empty results show that Cancel clears them rather than
    // leaving the start in place.
    EXPECT_TRUE(dialog.m_strFolderPath.IsEmpty());
    EXPECT_TRUE(dialog.m_pidlFolder.IsEmpty());
}

// A file given as the start, as a list and as a path, is no folder the tree can show: the caret goes to
// the tree's first item rather than to My Computer.
TEST_F(ShellDialogBrowseForTest, AStartThatIsNoFolderLeavesTheCaretOnTheFirstItem)
{
    ASSERT_TRUE(folder.MakeFile(_T("adir\\note.txt")));
    CScripted<CVzShellDialogBrowseFor> dialog;
    Prepare(dialog);
    // Keeps a remembered folder from taking part in the choice of the start.
    dialog.m_bRememberFolder = false;
    dialog.m_strFolderPath = folder.PathOf(_T("adir\\note.txt"));
    dialog.m_pidlFolder = CVzPIDL(dialog.m_strFolderPath, NULL);
    // The list for the file is valid, so the fallback is due to the item being a file and not to
    // an empty list.
    ASSERT_FALSE(dialog.m_pidlFolder.IsEmpty());
    // Stays false if the script does not run, so the test cannot pass by accident.
    bool bOnFirst = false;
    dialog.m_script = [&](CScripted<CVzShellDialogBrowseFor>& d) {
        bOnFirst = d.m_wndTree.GetSelectedItem() == d.m_wndTree.GetChildItem(TVI_ROOT);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bOnFirst);
}

// Leaves the edit field and the new-folder button off, which is how a dialog starts out, and
// confirms with the keyboard alone.
TEST_F(ShellDialogBrowseForTest, ByDefaultOnlyTheTreeShowsAndEnterChoosesItsItem)
{
    CScripted<CVzShellDialogBrowseFor> dialog;
    Prepare(dialog);
    dialog.m_strFolderPath = folder.PathOf(_T("adir"));
    dialog.m_script = [&](CScripted<CVzShellDialogBrowseFor>& d) {
        for (const UINT nHidden : {CVzShellDialogBrowseFor::kIdDescription, CVzShellDialogBrowseFor::kIdFolderLabel,
                                   CVzShellDialogBrowseFor::kIdEdit, CVzShellDialogBrowseFor::kIdNewFolder})
            EXPECT_FALSE(d.GetDlgItem(nHidden)->IsWindowVisible()) << nHidden;
        // The tree takes the room of the hidden controls.
        CRect rcTree, rcOk;
        d.m_wndTree.GetWindowRect(&rcTree);
        d.GetDlgItem(IDOK)->GetWindowRect(&rcOk);
        // Both rectangles are in screen coordinates. The tree must reach to within 20 pixels of
        // the button's top edge: with the button at 300, its bottom has to be below 280.
        EXPECT_GT(rcTree.bottom, rcOk.top - 20);
        // Differs from the start folder adir, so the result shows that Enter took the tree's
        // current item.
        ASSERT_TRUE(d.m_wndTree.SelectPath(folder.PathOf(_T("zdir"))));
        // Sent to the tree itself, so it is the tree's handling of Enter that closes the dialog,
        // not a click on OK.
        d.m_wndTree.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.m_bLeftOpen);
    EXPECT_EQ(dialog.m_strFolderPath.CompareNoCase(folder.PathOf(_T("zdir"))), 0);
}

// Presses OK twice in one run. The empty name brings up the message and leaves the dialog open,
// which lets the second name be tried; that one is accepted with its blanks and its bar.
TEST_F(ShellDialogBrowseForTest, CreateFolderDialogRefusesOnlyAnEmptyNameAndKeepsTheRestAsTyped)
{
    ShellTest::CVzMsgBoxAnswerer closer(IDOK);
    CScripted<CVzShellDialogCreateFolder> dialog;
    dialog.m_script = [&](CScripted<CVzShellDialogCreateFolder>& d) {
        ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "create-folder", true));
        for (LPCTSTR name : {_T(""), _T(" a|b ")}) {
            d.m_wndName.SetWindowText(name);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolderName(), CString(_T(" a|b ")));
    // Exactly one message: the first name was refused, the second passed without a word.
    ASSERT_EQ(closer.Texts().size(), 1u);
    EXPECT_EQ(closer.Texts()[0], CString(_T("Type a name for the new folder.")));
}

// Creates three folders through the button in one run, then checks the places on disk, the result
// of the dialog and the process's current directory.
TEST_F(ShellDialogBrowseForTest, MakeNewFolderCreatesTheTypedPathWithItsParentsWhereItPoints)
{
    ShellTest::CVzMsgBoxAnswerer closer(IDOK);
    CScripted<CVzShellDialogBrowseFor> dialog;
    Prepare(dialog);
    dialog.m_bRememberFolder = false;
    dialog.m_bShowFolderEdit = dialog.m_bShowNewFolderButton = true;
    dialog.m_strFolderPath = folder.PathOf(_T("adir"));
    WCHAR szBefore[MAX_PATH] = {}, szAfter[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szBefore);
    dialog.m_script = [&](CScripted<CVzShellDialogBrowseFor>& d) {
        // Resolved in the chosen folder as typed: ".." climbs out of it, a full path goes where it names.
        d.m_wndEdit.SetWindowText(_T("x\\..\\..\\up"));
        // Starting in adir, x and the first ".." cancel out, the second ".." leaves adir, and the
        // folder made is up, next to adir. The message carries the button's handle as a real click
        // would.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogBrowseFor::kIdNewFolder, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.m_wndNewFolder.m_hWnd));
        // The leading blank must not turn the full path into a relative one. Its parent "full"
        // does not exist yet either, so two levels are made.
        d.m_wndEdit.SetWindowText(CString(_T(" ")) + folder.PathOf(_T("full\\path")));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogBrowseFor::kIdNewFolder, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.m_wndNewFolder.m_hWnd));
        // The folders made so far may have moved the tree, and a relative text is resolved in the
        // chosen folder, so adir is selected again first.
        ASSERT_TRUE(d.m_wndTree.SelectPath(folder.PathOf(_T("adir"))));
        // The blanks at both ends do not become part of the names: the result expected below is
        // adir\a\b\c.
        d.m_wndEdit.SetWindowText(_T(" a\\b\\c "));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogBrowseFor::kIdNewFolder, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.m_wndNewFolder.m_hWnd));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A nested text is no child's name: the tree goes to the new folder by its path.
    EXPECT_EQ(dialog.m_strFolderPath.CompareNoCase(folder.PathOf(_T("adir\\a\\b\\c"))), 0)
        << CStringA(dialog.m_strFolderPath).GetString();
    EXPECT_NE(::GetFileAttributesW(folder.PathOf(_T("up"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW(folder.PathOf(_T("full\\path"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(closer.Texts().empty());
    ::GetCurrentDirectoryW(MAX_PATH, szAfter);
    EXPECT_STREQ(szAfter, szBefore) << "the current directory is set back";
}

// The rows run in order and build on each other: the second names a folder that the first has
// already made.
TEST_F(ShellDialogBrowseForTest, CreateDirectoryPathMakesEveryMissingLevel)
{
    ASSERT_TRUE(folder.MakeFile(_T("file")));
    const struct {
        LPCTSTR relative;
        // True also stands for a path that already exists, here with a backslash at its end. False
        // is expected where a file stands in place of a parent folder.
        bool bCreated;
    } rows[] = {
        {_T("one\\two\\three"), true},
        {_T("one\\two\\"), true},
        {_T("file\\below"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.relative).GetString());
        EXPECT_EQ(CreateDirectoryPath(folder.PathOf(row.relative)), row.bCreated);
    }
    EXPECT_NE(::GetFileAttributesW(folder.PathOf(_T("one\\two\\three"))) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // An empty path has no level to make and counts as success, while a null pointer is reported
    // as failure.
    EXPECT_TRUE(CreateDirectoryPath(L""));
    EXPECT_FALSE(CreateDirectoryPath(nullptr));
}
