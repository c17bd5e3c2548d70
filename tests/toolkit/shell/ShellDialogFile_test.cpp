// Scripted runs of the file dialog over a temporary folder: typed names resolved against the folder
// and the file type, several names, typed folders, the overwrite question, the type change swapping the
// typed extension, collapse, the folder and layout kept in the profile; and, driven by real keys and
// clicks, nothing saved from My Computer, Enter on the starting name and on a name typed just now, a
// name from the root of a drive, the place it opens at.
#include "tests/toolkit/shell/ShellDialogScript.h"
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/dialogs/VzShellDialogCreateFolder.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>

namespace {

using ShellTest::CScriptedDialog;

// The process's current directory, set for a test and given back after it.
class CCurrentDirectory
{
public:
    explicit CCurrentDirectory(LPCTSTR lpszPath)
    {
        ::GetCurrentDirectoryW(MAX_PATH, m_szSaved);
        EXPECT_TRUE(::SetCurrentDirectoryW(lpszPath)) << CStringA(lpszPath).GetString();
    }
    CCurrentDirectory(const CCurrentDirectory&) = delete;
    CCurrentDirectory& operator=(const CCurrentDirectory&) = delete;
    ~CCurrentDirectory() { ::SetCurrentDirectoryW(m_szSaved); }

private:
    WCHAR m_szSaved[MAX_PATH] = {};
};
constexpr LPCTSTR kFilter = _T("Text files (*.txt)|*.txt|Tables (*.csv)|*.csv;*.tsv|All files|*.*||");

class ShellDialogFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 10) && folder.MakeFile(_T("b.txt"), 20) &&
                    folder.MakeFile(_T("c.csv"), 30) && folder.MakeFolder(_T("sub")));
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests"); }

    void Prepare(CScriptedDialog& dialog)
    {
        dialog.m_strFilter = kFilter;
        dialog.m_strInitialFolder = folder.GetPath();
        dialog.m_strStateCompany = _T("Zem8Tests");
        dialog.m_strStateProduct = _T("ShellDialog");
        // The fixture's folder, not the process's current directory, and the process's left alone.
        dialog.m_bStartInCurrentDirectory = false;
        dialog.m_bFollowCurrentDirectory = false;
    }

    // An Open dialog for existing files only, starting with the name.
    void PrepareToOpenAnExistingFile(CScriptedDialog& dialog, LPCTSTR lpszStartName)
    {
        Prepare(dialog);
        dialog.m_strInitialFileName = lpszStartName;
        dialog.m_bPathMustExist = true;
        dialog.m_bFileMustExist = true;
    }

    ShellTest::CTempFolder folder;
};

} // namespace

TEST_F(ShellDialogFileTest, OpenResolvesTypedNamesAgainstTheFolderAndType)
{
    const struct {
        const char* name;
        CVzShellDialogFile::Mode eMode;
        LPCTSTR typed;
        INT_PTR nResult;
        std::initializer_list<LPCTSTR> paths;
    } rows[] = {
        {"name without the type's extension", CVzShellDialogFile::OpenSingle, _T("b"), IDOK, {_T("b.txt")}},
        {"full name in another case", CVzShellDialogFile::OpenSingle, _T("A.TXT"), IDOK, {_T("a.txt")}},
        {"two names in one-file mode", CVzShellDialogFile::OpenSingle, _T("\"a.txt\" \"b.txt\""), IDCANCEL, {}},
        {"two names", CVzShellDialogFile::OpenMultiple, _T("\"a.txt\" b.txt"), IDOK, {_T("a.txt"), _T("b.txt")}},
        // Names are kept in a string map and come back in its order, not as typed.
        {"names in the map's order", CVzShellDialogFile::OpenMultiple, _T("b.txt c.csv A.txt"), IDOK,
         {_T("c.csv"), _T("a.txt"), _T("b.txt")}},
        {"a wildcard is no result", CVzShellDialogFile::OpenSingle, _T("*.txt"), IDCANCEL, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CScriptedDialog dialog(row.eMode);
        Prepare(dialog);
        dialog.m_bFileMustExist = true;
        dialog.m_script = [&](CScriptedDialog& d) {
            d.Type(row.typed);
            d.PressOk();
        };
        ASSERT_EQ(dialog.DoModal(), row.nResult);
        if (row.nResult != IDOK)
            continue;
        ASSERT_EQ(static_cast<size_t>(dialog.m_arrResultPaths.GetSize()), row.paths.size());
        int i = 0;
        for (LPCTSTR path : row.paths) {
            EXPECT_EQ(dialog.m_arrResultPaths[i].CompareNoCase(folder.PathOf(path)), 0)
                << CStringA(dialog.m_arrResultPaths[i]).GetString();
            ++i;
        }
        EXPECT_EQ(dialog.m_arrSelectedPidls.GetCount(), dialog.m_arrResultPaths.GetSize());
        EXPECT_EQ(dialog.m_strResultText, CString(row.typed)) << "existing files come back as named";
    }
}

TEST_F(ShellDialogFileTest, TypedFolderOpensInsteadOfClosing)
{
    CScriptedDialog dialog(CVzShellDialogFile::Save);
    Prepare(dialog);
    CString strFolderAfter;
    dialog.m_script = [&](CScriptedDialog& d) {
        ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "file-dialog-save", true));
        d.Type(_T("sub"));
        d.PressOk();
        ShellTest::PumpUntil([&] {
            return d.m_wndList.GetCurrentFolder().GetFileSystemPath().CompareNoCase(folder.PathOf(_T("sub"))) == 0;
        });
        strFolderAfter = d.m_wndList.GetCurrentFolder().GetFileSystemPath();
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_bLeftOpen);
    EXPECT_EQ(strFolderAfter.CompareNoCase(folder.PathOf(_T("sub"))), 0);
}

TEST_F(ShellDialogFileTest, SaveBuildsNewNamesAndAsksBeforeOverwriting)
{
    {
        CScriptedDialog dialog(CVzShellDialogFile::Save);
        Prepare(dialog);
        dialog.m_script = [](CScriptedDialog& d) {
            d.Type(_T("report"));
            d.PressOk();
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(dialog.m_arrResultPaths.GetSize(), 1);
        EXPECT_EQ(dialog.m_arrResultPaths[0].CompareNoCase(folder.PathOf(_T("report.txt"))), 0);
    }
    for (const UINT nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer == IDYES ? "replace" : "keep");
        ShellTest::CVzMsgBoxAnswerer closer(nAnswer);
        CScriptedDialog dialog(CVzShellDialogFile::Save);
        Prepare(dialog);
        dialog.m_script = [](CScriptedDialog& d) {
            d.Type(_T("a.txt"));
            d.PressOk();
        };
        EXPECT_EQ(dialog.DoModal(), nAnswer == IDYES ? IDOK : IDCANCEL);
        ASSERT_EQ(closer.Texts().size(), 1u);
        EXPECT_GE(closer.Texts()[0].Find(_T("Overwrite this file?")), 0);
    }
}

TEST_F(ShellDialogFileTest, ModesShowTheirCaptionAndTexts)
{
    const struct {
        CVzShellDialogFile::Mode eMode;
        LPCTSTR caption, ok, nameLabel, typeLabel;
    } rows[] = {
        {CVzShellDialogFile::OpenSingle, _T("Open"), _T("&Open"), _T("File &name:"), _T("Files of &type:")},
        {CVzShellDialogFile::OpenMultiple, _T("Open"), _T("&Open"), _T("File &names:"), _T("Files of &type:")},
        {CVzShellDialogFile::Save, _T("Save"), _T("&Save"), _T("File &name:"), _T("Save as &type:")},
        {CVzShellDialogFile::SaveAs, _T("Save As"), _T("&Save"), _T("File &name:"), _T("Save as &type:")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.caption).GetString());
        CScriptedDialog dialog(row.eMode);
        Prepare(dialog);
        CString strCaption, strOk, strNameLabel, strTypeLabel;
        dialog.m_script = [&](CScriptedDialog& d) {
            d.GetWindowText(strCaption);
            d.GetDlgItemText(IDOK, strOk);
            d.GetDlgItemText(CVzShellDialogFile::kIdNameLabel, strNameLabel);
            d.GetDlgItemText(CVzShellDialogFile::kIdTypeLabel, strTypeLabel);
        };
        dialog.DoModal();
        EXPECT_EQ(strCaption, CString(row.caption));
        EXPECT_EQ(strOk, CString(row.ok));
        EXPECT_EQ(strNameLabel, CString(row.nameLabel));
        EXPECT_EQ(strTypeLabel, CString(row.typeLabel));
    }
}

TEST_F(ShellDialogFileTest, OkAndTheListSelectionFollowTheTypedNames)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    // Existing files only (with the path check as well, a new name in an existing folder would pass).
    dialog.m_bPathMustExist = false;
    dialog.m_bFileMustExist = true;
    dialog.m_script = [&](CScriptedDialog& d) {
        const auto okEnabled = [&d] { return d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; };
        // The name timer is fired here rather than waited for.
        const auto settle = [&d] { d.SendMessage(WM_TIMER, 999, 0); };
        EXPECT_FALSE(okEnabled());
        d.Type(_T("missing"));
        settle();
        EXPECT_FALSE(okEnabled());
        d.Type(_T("b"));
        settle();
        EXPECT_TRUE(okEnabled());
        const int nRow = d.m_wndList.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_GE(nRow, 0);
        EXPECT_EQ(d.m_wndList.GetItemText(nRow, 0), CString(_T("b.txt")));
        EXPECT_EQ(d.m_wndList.GetNextItem(nRow, LVNI_SELECTED), -1);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ShellDialogFileTest, BackAndForwardFollowTheFoldersVisited)
{
    ASSERT_TRUE(folder.MakeFolder(_T("other")) && folder.MakeFolder(_T("sub\\inner")));
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    dialog.m_script = [&](CScriptedDialog& d) {
        const auto click = [&d](UINT nId) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(d.GetDlgItem(nId)->m_hWnd));
        };
        const auto enabled = [&d](UINT nId) { return d.GetDlgItem(nId)->IsWindowEnabled() != FALSE; };
        const auto at = [&d, this](LPCTSTR lpszRelative) {
            const CString strWanted = lpszRelative[0] == 0 ? folder.GetPath() : folder.PathOf(lpszRelative);
            return d.m_wndList.GetCurrentFolder().GetFileSystemPath().CompareNoCase(strWanted) == 0;
        };
        const auto moveTo = [&d, this](LPCTSTR lpszRelative) {
            d.m_wndList.NavigateTo(CVzPIDL(folder.PathOf(lpszRelative), NULL), true);
        };
        ASSERT_TRUE(at(_T("")));
        EXPECT_FALSE(enabled(CVzShellDialogFile::kIdBack));
        moveTo(_T("sub"));
        moveTo(_T("other"));
        EXPECT_TRUE(enabled(CVzShellDialogFile::kIdBack));
        EXPECT_FALSE(enabled(CVzShellDialogFile::kIdForward));

        click(CVzShellDialogFile::kIdBack);
        EXPECT_TRUE(at(_T("sub")));
        EXPECT_TRUE(enabled(CVzShellDialogFile::kIdForward));
        click(CVzShellDialogFile::kIdBack);
        EXPECT_TRUE(at(_T("")));
        EXPECT_FALSE(enabled(CVzShellDialogFile::kIdBack));
        click(CVzShellDialogFile::kIdForward);
        EXPECT_TRUE(at(_T("sub")));
        EXPECT_EQ(d.GetHistoryCount(), 3);

        // A new folder from there drops the folders ahead.
        moveTo(_T("sub\\inner"));
        EXPECT_EQ(d.GetHistoryCount(), 3);
        EXPECT_EQ(d.GetHistoryPosition(), 2);
        EXPECT_FALSE(enabled(CVzShellDialogFile::kIdForward));
        click(CVzShellDialogFile::kIdUp);
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(at(_T("sub")));
        EXPECT_EQ(d.GetHistoryCount(), 4);
        // The tree and the location combo follow the moves.
        WindowTest::PumpUntilIdle();
        CVzPIDL pidlCaret;
        ASSERT_TRUE(d.m_wndTree.GetItemPidl(d.m_wndTree.GetSelectedItem(), pidlCaret));
        EXPECT_TRUE(pidlCaret.IsEqual(d.m_wndList.GetCurrentFolder()));
        EXPECT_TRUE(d.m_wndLocation.GetCurrentLocation().IsEqual(d.m_wndList.GetCurrentFolder()));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ShellDialogFileTest, ChangingTheTypeSwapsTheTypedExtension)
{
    CScriptedDialog dialog(CVzShellDialogFile::Save);
    Prepare(dialog);
    std::vector<CString> typed;
    int nRowsShown = -1;
    dialog.m_script = [&](CScriptedDialog& d) {
        d.Type(_T("report.txt"));
        d.m_wndTypes.SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogFile::kIdTypeCombo, CBN_SELENDOK),
                      reinterpret_cast<LPARAM>(d.m_wndTypes.m_hWnd));
        typed.push_back(d.Typed());
        nRowsShown = d.m_wndList.GetItemCount();
        d.m_wndTypes.SetCurSel(2);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogFile::kIdTypeCombo, CBN_SELENDOK),
                      reinterpret_cast<LPARAM>(d.m_wndTypes.m_hWnd));
        typed.push_back(d.Typed());
    };
    dialog.DoModal();
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0], CString(_T("report.csv")));
    // "All files" has no extension to give: the name stays.
    EXPECT_EQ(typed[1], CString(_T("report.csv")));
    // The list shows the folder and the table file only.
    EXPECT_EQ(nRowsShown, 2);
}

TEST_F(ShellDialogFileTest, LastFolderAndCollapseAreKeptInTheProfile)
{
    {
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        Prepare(dialog);
        dialog.m_bEnableCollapse = true;
        dialog.m_script = [&](CScriptedDialog& d) {
            d.m_wndList.NavigateTo(CVzPIDL(folder.PathOf(_T("sub")), NULL), true);
            CRect rcBefore;
            d.GetWindowRect(&rcBefore);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogFile::kIdCollapse, BN_CLICKED), 0);
            CRect rcAfter;
            d.GetWindowRect(&rcAfter);
            EXPECT_TRUE(d.IsCollapsed());
            EXPECT_LT(rcAfter.Height(), rcBefore.Height());
            EXPECT_FALSE(d.m_wndList.IsWindowVisible());
            ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "file-dialog-collapsed", true));
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        };
        dialog.DoModal();
    }
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    dialog.m_bEnableCollapse = true;
    dialog.m_strInitialFolder.Empty();
    CString strStart;
    bool bCollapsed = false;
    dialog.m_script = [&](CScriptedDialog& d) {
        strStart = d.m_wndList.GetCurrentFolder().GetFileSystemPath();
        bCollapsed = d.IsCollapsed();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogFile::kIdExpand, BN_CLICKED), 0);
        ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "file-dialog-open", true));
    };
    dialog.DoModal();
    EXPECT_EQ(strStart.CompareNoCase(folder.PathOf(_T("sub"))), 0);
    EXPECT_TRUE(bCollapsed);
}

TEST_F(ShellDialogFileTest, AShortcutResultIsItsTarget)
{
    ASSERT_TRUE(folder.MakeShortcut(_T("to-b.lnk"), _T("b.txt")));
    for (const bool bResolve : {true, false}) {
        SCOPED_TRACE(bResolve ? "resolved" : "kept");
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        Prepare(dialog);
        dialog.m_strFilter = _T("All files|*.*||");
        dialog.m_bFileMustExist = true;
        dialog.m_bResolveShortcuts = bResolve;
        dialog.m_script = [](CScriptedDialog& d) {
            d.Type(_T("to-b.lnk"));
            d.PressOk();
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(dialog.m_arrResultPaths.GetSize(), 1);
        EXPECT_EQ(dialog.m_arrResultPaths[0].CompareNoCase(folder.PathOf(bResolve ? _T("b.txt") : _T("to-b.lnk"))), 0)
            << CStringA(dialog.m_arrResultPaths[0]).GetString();
    }
}

// A path exists when anything on disk matches it, a mask included; only a shortcut has a target.
TEST_F(ShellDialogFileTest, PathsAndShortcutsAreLookedUpOnDisk)
{
    ASSERT_TRUE(folder.MakeShortcut(_T("to-b.lnk"), _T("b.txt")));
    EXPECT_TRUE(CVzShellDialogFile::stat_PathExists(folder.PathOf(_T("b.txt"))));
    EXPECT_TRUE(CVzShellDialogFile::stat_PathExists(folder.PathOf(_T("*.txt"))));
    EXPECT_FALSE(CVzShellDialogFile::stat_PathExists(folder.PathOf(_T("none.txt"))));
    EXPECT_FALSE(CVzShellDialogFile::stat_PathExists(_T("")));
    // The shell's link object needs COM on the thread, as the dialog has it while it runs.
    const HRESULT hrCom = ::CoInitialize(nullptr);
    WCHAR szTarget[MAX_PATH] = {};
    EXPECT_TRUE(CVzShellDialogFile::stat_ResolveShortcut(nullptr, folder.PathOf(_T("to-b.lnk")), szTarget, MAX_PATH));
    EXPECT_EQ(folder.PathOf(_T("b.txt")).CompareNoCase(szTarget), 0) << CStringA(szTarget).GetString();
    EXPECT_FALSE(CVzShellDialogFile::stat_ResolveShortcut(nullptr, folder.PathOf(_T("b.txt")), szTarget, MAX_PATH));
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
}

TEST_F(ShellDialogFileTest, TheListFollowsTheTreeOnceItsCaretRests)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    dialog.m_script = [&](CScriptedDialog& d) {
        const HTREEITEM hStart = d.m_wndTree.GetSelectedItem();
        HTREEITEM hSub = d.m_wndTree.GetChildItem(hStart);
        while (hSub != NULL && d.m_wndTree.GetItemText(hSub) != _T("sub"))
            hSub = d.m_wndTree.GetNextSiblingItem(hSub);
        ASSERT_NE(hSub, nullptr);
        const auto listAt = [&](LPCTSTR lpszRelative) {
            const CString strWanted = lpszRelative[0] == 0 ? folder.GetPath() : folder.PathOf(lpszRelative);
            return d.m_wndList.GetCurrentFolder().GetFileSystemPath().CompareNoCase(strWanted) == 0;
        };
        // Moving the caret arms the delay: the list stays until the caret rests there.
        d.m_wndTree.FocusItem(hSub, true, true, false);
        EXPECT_TRUE(listAt(_T("")));
        const auto treeWParam = reinterpret_cast<WPARAM>(static_cast<CVzTreeCtrl*>(&d.m_wndTree));
        d.SendMessage(CVzTreeCtrl::g_nMsgTreeItemDelayedFocus, treeWParam, 0);
        EXPECT_TRUE(listAt(_T("sub")));
        // A move the user made is followed at once.
        d.m_wndTree.FocusItem(hStart, true, true, false);
        d.SendMessage(CVzTreeCtrl::g_nMsgTreeItemDelayedFocus, treeWParam, 3);
        EXPECT_TRUE(listAt(_T("")));
    };
    dialog.DoModal();
}

TEST_F(ShellDialogFileTest, APathTypedIntoTheLocationFieldMovesTheListAndTheTree)
{
    ASSERT_TRUE(folder.MakeFolder(_T("sub\\inner")) && folder.MakeFile(_T("sub\\inner\\x.txt")));
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    dialog.m_script = [&](CScriptedDialog& d) {
        // A name that the folder typed next would resolve: Enter pressing OK would end the dialog with it.
        d.Type(_T("x.txt"));
        const auto enter = [&d](const CString& strText) {
            d.m_wndLocation.SetWindowText(strText);
            ASSERT_TRUE(WindowTest::Activate(d.m_hWnd)) << "the dialog did not become the foreground window";
            d.m_wndLocation.SetFocus();
            WindowTest::SendChord({VK_RETURN});
            WindowTest::PumpUntilIdle();
        };
        ASSERT_TRUE(d.m_wndLocation.IsPathMode());
        enter(folder.PathOf(_T("sub\\inner")));
        // Enter stays with the field: the dialog is still open, not answered by its default button.
        ASSERT_TRUE(d.ContinueModal());
        EXPECT_EQ(d.m_wndList.GetCurrentFolder().GetFileSystemPath().CompareNoCase(folder.PathOf(_T("sub\\inner"))), 0);
        CVzPIDL pidlCaret;
        ASSERT_TRUE(d.m_wndTree.GetItemPidl(d.m_wndTree.GetSelectedItem(), pidlCaret));
        EXPECT_TRUE(pidlCaret.IsEqual(d.m_wndList.GetCurrentFolder()));
        EXPECT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "file-dialog-typed-location", true));

        // A path that does not parse leaves every control where it was.
        enter(folder.PathOf(_T("missing")));
        ASSERT_TRUE(d.ContinueModal());
        EXPECT_EQ(d.m_wndList.GetCurrentFolder().GetFileSystemPath().CompareNoCase(folder.PathOf(_T("sub\\inner"))), 0);
        // The list moving on brings the field along.
        d.m_wndList.NavigateTo(CVzPIDL(folder.GetPath(), NULL), true);
        WindowTest::PumpUntilIdle();
        CString strText;
        d.m_wndLocation.GetWindowText(strText);
        EXPECT_EQ(strText.CompareNoCase(folder.GetPath()), 0) << CStringA(strText).GetString();
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_bLeftOpen);
}

// Saving from a place without a file-system path (the dialog's last resort, My Computer): a name has no
// folder to go into, so Save stays disabled whatever is typed, a full path too, and Enter, the key of
// that button, does no more. A bare name is not put into the process's current folder, where a file of
// that name would be overwritten after a question that does not say where it is.
TEST_F(ShellDialogFileTest, SaveInMyComputerTakesNoNameByButtonOrEnter)
{
    CScriptedDialog dialog(CVzShellDialogFile::Save);
    Prepare(dialog);
    dialog.m_strInitialFolder.Empty();
    dialog.m_bPathMustExist = true;
    dialog.m_bRememberFolder = false;
    const CCurrentDirectory current(folder.GetPath());
    ShellTest::CVzMsgBoxAnswerer closer(IDYES);
    dialog.m_script = [&](CScriptedDialog& d) {
        ASSERT_TRUE(d.m_wndList.GetCurrentFolder().GetFileSystemPath().IsEmpty()) << "starts in My Computer";
        d.ClickOn(d.m_wndName);
        ASSERT_EQ(::GetFocus(), d.m_wndName.m_hWnd);
        for (const CString& strTyped : {CString(_T("a.txt")), folder.PathOf(_T("report.txt"))}) {
            SCOPED_TRACE(CStringA(strTyped).GetString());
            d.m_wndName.SetSel(0, -1);
            d.TypeKeys(strTyped);
            ASSERT_EQ(d.Typed(), strTyped);
            d.SettleTyping();
            EXPECT_FALSE(d.OkEnabled()) << "a folder without a path disables Save";
            WindowTest::SendChord({VK_RETURN});
            ASSERT_TRUE(d.ContinueModal()) << "Enter saved where Save could not";
        }
        ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "file-dialog-save-full-path", true));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_bLeftOpen);
    EXPECT_TRUE(closer.Texts().empty()) << "asked to overwrite a file";
}

// Enter checks the names as they stand: a file name typed just now opens, though the check of the name
// before it had disabled Open and the name timer has not run since.
TEST_F(ShellDialogFileTest, EnterTakesTheNameTypedJustNow)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    // Existing files only (with the path check as well, a new name in an existing folder would pass).
    dialog.m_bFileMustExist = true;
    dialog.m_script = [&](CScriptedDialog& d) {
        d.ClickOn(d.m_wndName);
        ASSERT_EQ(::GetFocus(), d.m_wndName.m_hWnd);
        d.TypeKeys(L"missing");
        d.SettleTyping();
        ASSERT_FALSE(d.OkEnabled());
        d.m_wndName.SetSel(0, -1);
        d.TypeKeys(L"b.txt");
        WindowTest::SendChord({VK_RETURN});
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_arrResultPaths.GetSize(), 1);
    EXPECT_EQ(dialog.m_arrResultPaths[0].CompareNoCase(folder.PathOf(_T("b.txt"))), 0);
}

// A name from the root of a drive ("\dir\file") is on the list's drive: it names the file there, wherever
// the process stands, and selects its row.
TEST_F(ShellDialogFileTest, ARootRelativeNameIsTheFileOnTheListsDrive)
{
    const CString strFull = folder.PathOf(_T("b.txt"));
    ASSERT_TRUE(strFull.GetLength() > 2 && strFull[1] == _T(':')) << CStringA(strFull).GetString();
    // Another drive of the prefix, when there is one.
    CString strOtherDrive;
    const DWORD dwDrives = ::GetLogicalDrives();
    for (TCHAR ch = _T('Z'); ch >= _T('C') && strOtherDrive.IsEmpty(); --ch) {
        if ((dwDrives & (1u << (ch - _T('A')))) && _totupper(strFull[0]) != ch)
            strOtherDrive.Format(_T("%c:\\"), ch);
    }
    const struct {
        const char* name;
        CString strCurrent;
    } rows[] = {{"the process in the list's folder", folder.GetPath()},
                {"the process on another drive", strOtherDrive}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.strCurrent.IsEmpty())
            continue;
        const CCurrentDirectory current(row.strCurrent);
        CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
        PrepareToOpenAnExistingFile(dialog, strFull.Mid(2));
        CString strSelected;
        dialog.m_script = [&](CScriptedDialog& d) {
            EXPECT_TRUE(d.OkEnabled()) << "the starting name is an existing file";
            const int nRow = d.m_wndList.GetNextItem(-1, LVNI_SELECTED);
            if (nRow >= 0)
                strSelected = d.m_wndList.GetItemText(nRow, 0);
            d.PressOk();
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(dialog.m_arrResultPaths.GetSize(), 1);
        EXPECT_EQ(dialog.m_arrResultPaths[0].CompareNoCase(strFull), 0)
            << CStringA(dialog.m_arrResultPaths[0]).GetString();
        EXPECT_EQ(strSelected, CString(_T("b.txt")));
    }
}

// Enter on the name the dialog starts with opens that file, whatever state the checks left OK in.
TEST_F(ShellDialogFileTest, EnterOnTheStartingNameOpensIt)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    PrepareToOpenAnExistingFile(dialog, _T("b.txt"));
    dialog.m_script = [&](CScriptedDialog& d) {
        WindowTest::WaitForQuietDisplay();
        ASSERT_EQ(::GetFocus(), d.m_wndName.m_hWnd) << "the name takes the focus";
        EXPECT_TRUE(d.OkEnabled()) << "the starting name is an existing file";
        ASSERT_TRUE(ShellTest::WriteWindowPng(d.m_hWnd, "file-dialog-open-start-name", true));
        WindowTest::SendChord({VK_RETURN});
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_arrResultPaths.GetSize(), 1);
    EXPECT_EQ(dialog.m_arrResultPaths[0].CompareNoCase(folder.PathOf(_T("b.txt"))), 0);
}

// A file written into the folder while the dialog shows fills the list anew; Open stays enabled beside
// the starting name, which still names a file.
TEST_F(ShellDialogFileTest, AFileWrittenBesideKeepsOpenEnabledForTheStartingName)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    PrepareToOpenAnExistingFile(dialog, _T("b.txt"));
    dialog.m_script = [&](CScriptedDialog& d) {
        WindowTest::WaitForQuietDisplay();
        ASSERT_TRUE(d.OkEnabled()) << "the starting name is an existing file";
        ASSERT_TRUE(folder.MakeFile(_T("d.txt"), 5));
        LVFINDINFOW find{};
        find.flags = LVFI_STRING;
        find.psz = _T("d.txt");
        const DWORD dwStart = ::GetTickCount();
        while (d.m_wndList.FindItem(&find) < 0 && ::GetTickCount() - dwStart < 60000) {
            if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) != WAIT_TIMEOUT)
                WindowTest::PumpUntilIdle();
        }
        ASSERT_GE(d.m_wndList.FindItem(&find), 0) << "the list did not show the file written beside";
        EXPECT_TRUE(d.OkEnabled()) << "the list filled anew left Open disabled";
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Without a placement kept from an earlier run, the dialog opens centred over the window that opened it.
TEST_F(ShellDialogFileTest, OpensCentredOverItsParent)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("Parent"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 260, 180,
                                760, 560, NULL, NULL));
    CScriptedDialog dialog(CVzShellDialogFile::Save, &parent);
    Prepare(dialog);
    CRect rcParent, rcDialog;
    parent.GetWindowRect(&rcParent);
    dialog.m_script = [&](CScriptedDialog& d) { d.GetWindowRect(&rcDialog); };
    dialog.DoModal();
    parent.DestroyWindow();
    EXPECT_LE(std::abs(rcDialog.CenterPoint().x - rcParent.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rcDialog.CenterPoint().y - rcParent.CenterPoint().y), 1);
}

// Up One Level goes to the tree's parent item, so a dialog rooted in a folder never leaves it; a typed
// name is cleared when the list moves on, the name the dialog was given is not; with the path-must-exist
// option a new name is taken only in a folder that exists.
TEST_F(ShellDialogFileTest, UpStaysBelowTheRootAndTheNameClearsOnEveryMove)
{
    CScriptedDialog dialog(CVzShellDialogFile::Save);
    Prepare(dialog);
    dialog.m_pidlRoot = CVzPIDL(folder.GetPath(), NULL);
    dialog.m_bPathMustExist = true;
    ASSERT_TRUE(folder.MakeFolder(_T("sub\\inner")));
    dialog.m_script = [&](CScriptedDialog& d) {
        const auto at = [&d, this](LPCTSTR lpszRelative) {
            const CString strWanted = lpszRelative[0] == 0 ? folder.GetPath() : folder.PathOf(lpszRelative);
            return d.m_wndList.GetCurrentFolder().GetFileSystemPath().CompareNoCase(strWanted) == 0;
        };
        ASSERT_TRUE(at(_T("")));
        d.Click(CVzShellDialogFile::kIdUp);
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(at(_T(""))) << "Up left the root folder";

        d.Type(_T("report"));
        d.m_wndList.NavigateTo(CVzPIDL(folder.PathOf(_T("sub\\inner")), NULL), true);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(d.Typed(), CString()) << "the typed name survived the move";
        d.Click(CVzShellDialogFile::kIdUp);
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(at(_T("sub")));

        d.Type(_T("nosuch\\new.txt"));
        d.PressOk();
        ASSERT_TRUE(d.ContinueModal()) << "a name in a missing folder was taken";
        d.Type(_T("inner\\new.txt"));
        d.PressOk();
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_arrResultPaths.GetSize(), 1);
    EXPECT_EQ(dialog.m_arrResultPaths[0].CompareNoCase(folder.PathOf(_T("sub\\inner\\new.txt"))), 0)
        << CStringA(dialog.m_arrResultPaths[0]).GetString();
}

namespace {

// Answers the create-folder dialog the file dialog opens with a name, as a user types it and presses OK.
class CNewFolderNameAnswerer
{
public:
    explicit CNewFolderNameAnswerer(LPCTSTR lpszName) : m_strName(lpszName)
    {
        s_pAnswerer = this;
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, CallWndRetProc, nullptr, ::GetCurrentThreadId());
    }
    CNewFolderNameAnswerer(const CNewFolderNameAnswerer&) = delete;
    CNewFolderNameAnswerer& operator=(const CNewFolderNameAnswerer&) = delete;
    ~CNewFolderNameAnswerer()
    {
        if (m_hHook != NULL)
            ::UnhookWindowsHookEx(m_hHook);
        s_pAnswerer = nullptr;
    }

private:
    static LRESULT CALLBACK CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        HWND hName = nCode == HC_ACTION && s_pAnswerer != nullptr && pMsg->message == WM_INITDIALOG
                         ? ::GetDlgItem(pMsg->hwnd, CVzShellDialogCreateFolder::kIdName)
                         : NULL;
        if (hName != NULL) {
            ::SetWindowTextW(hName, s_pAnswerer->m_strName);
            ::PostMessageW(pMsg->hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline CNewFolderNameAnswerer* s_pAnswerer = nullptr;
    CString m_strName;
    HHOOK m_hHook = NULL;
};

} // namespace

// Create New Folder makes the named folder under the tree's caret and moves the caret to it; a folder
// that cannot be made (its name is taken) changes nothing and is reported by no message.
TEST_F(ShellDialogFileTest, CreateNewFolderMakesTheFolderOrQuietlyNothing)
{
    const struct {
        const char* name;
        LPCTSTR lpszFolder;
        bool bMade;
    } rows[] = {{"a new name", _T("fresh"), true}, {"a name taken", _T("sub"), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CScriptedDialog dialog(CVzShellDialogFile::Save);
        Prepare(dialog);
        dialog.m_bRememberFolder = false;
        ShellTest::CVzMsgBoxAnswerer closer(IDOK);
        CString strCaret;
        dialog.m_script = [&](CScriptedDialog& d) {
            const CNewFolderNameAnswerer answerer(row.lpszFolder);
            const CString strBefore = d.m_wndTree.GetItemText(d.m_wndTree.GetSelectedItem());
            d.Click(CVzShellDialogFile::kIdNewFolder);
            strCaret = d.m_wndTree.GetItemText(d.m_wndTree.GetSelectedItem());
            WindowTest::PumpUntilIdle();
            if (!row.bMade) {
                EXPECT_EQ(strCaret, strBefore) << CStringA(strCaret).GetString();
            }
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(dialog.m_bLeftOpen);
        EXPECT_TRUE(closer.Texts().empty()) << "a message about the folder";
        if (row.bMade) {
            EXPECT_EQ(::GetFileAttributesW(folder.PathOf(row.lpszFolder)) & FILE_ATTRIBUTE_DIRECTORY,
                      DWORD(FILE_ATTRIBUTE_DIRECTORY));
            EXPECT_EQ(strCaret, CString(row.lpszFolder)) << CStringA(strCaret).GetString();
        }
    }
}

// A start given as a file, as a list and as a path, is no folder the tree can show: the caret goes to the
// tree's first item rather than to My Computer.
TEST_F(ShellDialogFileTest, AStartThatIsNoFolderLeavesTheCaretOnTheFirstItem)
{
    CScriptedDialog dialog(CVzShellDialogFile::OpenSingle);
    Prepare(dialog);
    dialog.m_bRememberFolder = false;
    dialog.m_strInitialFolder = folder.PathOf(_T("a.txt"));
    dialog.m_pidlInitialFolder = CVzPIDL(dialog.m_strInitialFolder, NULL);
    ASSERT_FALSE(dialog.m_pidlInitialFolder.IsEmpty());
    bool bOnFirst = false;
    dialog.m_script = [&](CScriptedDialog& d) {
        bOnFirst = d.m_wndTree.GetSelectedItem() == d.m_wndTree.GetChildItem(TVI_ROOT);
        d.Click(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bOnFirst);
}
