// The grid's file and folder cells open the toolkit's own dialogs once the shell has registered them:
// the cell's text, flags and filter set the dialog up (table), and a run from the cell opens the real
// dialog at the cell's file and brings back what was chosen there.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/grid/cells/text/VzGridCellFile.h"
#include "toolkit/grid/cells/text/VzGridCellFolder.h"
#include "toolkit/shell/dialogs/ShellGridPathDialogs.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The types count from 0, so "csv" belongs to index 1, where it is the first of two patterns.
constexpr LPCTSTR kFilter = _T("Text files (*.txt)|*.txt|Tables (*.csv)|*.csv;*.tsv|All files|*.*||");
constexpr DWORD kMultiSelect = 0x200, kOverwritePrompt = 0x2;

// A dialog whose modal loop the test enters: the step runs from a thread timer inside that loop, on the
// dialog then active; a dialog still open afterwards is cancelled.
class CDialogStep
{
public:
    // A thread timer's callback gets no user pointer, so the step is kept in statics. That allows
    // one CDialogStep at a time, and it must exist before the call that enters the modal loop.
    explicit CDialogStep(std::function<void(CDialog&)> step)
    {
        g_step = std::move(step);
        g_bRan = false;
        m_nTimer = ::SetTimer(nullptr, 0, 10, &CDialogStep::OnTimer);
    }
    // Stops the timer if no dialog ever came up, and drops the step because its lambda refers to
    // the test's locals.
    ~CDialogStep()
    {
        ::KillTimer(nullptr, m_nTimer);
        g_step = nullptr;
    }
    // A copy would share the timer and the statics, and the first one destroyed would take the
    // step away from the other.
    CDialogStep(const CDialogStep&) = delete;
    CDialogStep& operator=(const CDialogStep&) = delete;
    bool Ran() const { return g_bRan; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        // Only windows with a permanent MFC object are found. For anything else the cast gives
        // null and the timer stays alive, so the next tick tries again until a visible dialog is
        // active.
        auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (!pDialog || !pDialog->IsWindowVisible() || g_bRan)
            return;
        ::KillTimer(nullptr, nTimer);
        // Set before pumping, because both the pump and the step dispatch messages. A tick already
        // queued when the timer was killed would otherwise run the step a second time.
        g_bRan = true;
        WindowTest::PumpUntilIdle();
        if (g_step)
            g_step(*pDialog);
        // A step that pressed OK or Cancel has already ended the loop, and its result stands. Only
        // a dialog still running is cancelled, so that the call that opened it returns.
        if (pDialog->ContinueModal())
            pDialog->EndDialog(IDCANCEL);
    }

    static std::function<void(CDialog&)> g_step;
    static bool g_bRan;
    UINT_PTR m_nTimer = 0;
};

std::function<void(CDialog&)> CDialogStep::g_step;
bool CDialogStep::g_bRan = false;

class ShellGridPathDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 10) && folder.MakeFile(_T("b.txt"), 20) &&
                    folder.MakeFolder(_T("logs")));
        // Saved before registering, since the registration replaces it and TearDown has to put it
        // back for the tests that follow.
        previous = VzGetGridPathDialogs();
        VzRegisterShellPathDialogs();
    }
    void TearDown() override
    {
        VzSetGridPathDialogs(previous);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests");
    }

    ShellTest::CTempFolder folder;
    VzGridPathDialogs previous;
};

} // namespace

TEST_F(ShellGridPathDialogsTest, TheFileCellsSettingsSetTheDialogUp)
{
    const CString strB = folder.PathOf(_T("b.txt"));
    // The first row's path is stripped of blanks and quotes, then split after the last backslash
    // into folder and name. "report" has no folder, so it stays a plain name. With kMultiSelect
    // the text is not split at all.
    const struct
    {
        const char* name;
        bool bOpen;
        DWORD dwFlags;
        LPCTSTR pszDefExt;
        CString strText;
        CVzShellDialogFile::Mode eMode;
        CString strFolder, strName;
        // -1 where the cell gives no default extension. "csv" is looked up in kFilter and gives 1.
        int nFilterIndex;
        bool bPathMustExist, bFileMustExist, bPromptOverwrite, bStartInCurrentDirectory;
    } rows[] = {
        {"a path with blanks and quotes around it", true, CVzGridCellFile::kDefaultDialogFlags, nullptr,
         _T(" \t\"") + strB + _T("\"\r\n"), CVzShellDialogFile::OpenSingle, folder.GetPath() + _T("\\"),
         _T("b.txt"), -1, true, true, false, false},
        {"a save cell starting on its extension's type", false, kOverwritePrompt, _T("csv"), _T("report"),
         CVzShellDialogFile::Save, _T(""), _T("report"), 1, false, false, true, true},
        {"several names: the text whole", true, kMultiSelect, nullptr, _T("\"a.txt\" \"b.txt\""),
         CVzShellDialogFile::OpenMultiple, _T(""), _T("\"a.txt\" \"b.txt\""), -1, false, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VzGridFileDialogRequest request;
        request.bOpen = row.bOpen;
        request.dwFlags = row.dwFlags;
        request.pszDefExt = row.pszDefExt;
        request.pszFilter = kFilter;
        // kMultiSelect turns an open request into OpenMultiple, and a request that is not for
        // opening becomes Save.
        EXPECT_EQ(VzShellFileDialogModeFor(request), row.eMode);
        CVzShellDialogFile dialog(VzShellFileDialogModeFor(request));
        VzPrepareShellFileDialog(dialog, request, row.strText);
        // Windows paths ignore case, so the folder is compared without it. The expected folder
        // keeps its closing backslash.
        EXPECT_EQ(dialog.m_strInitialFolder.CompareNoCase(row.strFolder), 0)
            << CStringA(dialog.m_strInitialFolder).GetString();
        EXPECT_EQ(dialog.m_strInitialFileName, row.strName);
        EXPECT_EQ(dialog.m_strFilter, CString(kFilter));
        EXPECT_EQ(dialog.m_nInitialFilterIndex, row.nFilterIndex);
        EXPECT_EQ(dialog.m_bPathMustExist, row.bPathMustExist);
        EXPECT_EQ(dialog.m_bFileMustExist, row.bFileMustExist);
        EXPECT_EQ(dialog.m_bPromptOverwrite, row.bPromptOverwrite);
        EXPECT_EQ(dialog.m_bStartInCurrentDirectory, row.bStartInCurrentDirectory);
        // Both settings are on only when the text names no folder. Otherwise a remembered or
        // current directory could displace the one from the cell.
        EXPECT_EQ(dialog.m_bRememberFolder, row.bStartInCurrentDirectory) << "the cell's folder wins";
    }
}

TEST_F(ShellGridPathDialogsTest, AFileCellOpensTheToolkitsDialogAtItsFileAndTakesTheChosenNames)
{
    CVzGridCellFile cell;
    cell.SetFilter(kFilter);
    cell.SetText(_T("\"") + folder.PathOf(_T("b.txt")) + _T("\""), false);
    CString strStartName, strStartFolder;
    {
        // The inner block ends this step before the next is made, as they share the statics. The
        // captured strings live outside it so they can be checked afterwards.
        CDialogStep step([&](CDialog& dialog) {
            // A cast to a reference throws if some other dialog came up, so the step also proves
            // the class.
            auto& file = dynamic_cast<CVzShellDialogFile&>(dialog);
            file.m_wndName.GetWindowText(strStartName);
            strStartFolder = file.m_wndList.GetCurrentFolder().GetFileSystemPath();
            // A bare name is resolved against the folder the dialog shows, so the result is the
            // full path of a.txt.
            file.m_wndName.SetWindowText(_T("a.txt"));
            file.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        // strPath goes both ways: the quoted path of b.txt goes in as the starting text, and the
        // chosen path comes out.
        CString strPath;
        cell.GetText(strPath);
        ASSERT_TRUE(cell.ShowFileDialog(cell.IsOpenDialog(), strPath, cell.GetDefExtOrNull(),
                                        cell.GetDialogFlags(), cell.GetFilterOrNull(), nullptr));
        ASSERT_TRUE(step.Ran()) << "no toolkit file dialog came up";
        EXPECT_EQ(strPath.CompareNoCase(folder.PathOf(_T("a.txt"))), 0) << CStringA(strPath).GetString();
    }
    EXPECT_EQ(strStartName, CString(_T("b.txt")));
    EXPECT_EQ(strStartFolder.CompareNoCase(folder.GetPath()), 0) << CStringA(strStartFolder).GetString();

    // Several chosen names come back quoted, one blank between them; Cancel keeps the text.
    cell.SetDialogFlags(cell.GetDialogFlags() | kMultiSelect);
    CString strPath = folder.PathOf(_T("a.txt"));
    {
        CDialogStep step([&](CDialog& dialog) {
            auto& file = dynamic_cast<CVzShellDialogFile&>(dialog);
            file.m_wndName.SetWindowText(_T("\"a.txt\" \"b.txt\""));
            file.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        ASSERT_TRUE(cell.ShowFileDialog(true, strPath, nullptr, cell.GetDialogFlags(), kFilter, nullptr));
        ASSERT_TRUE(step.Ran());
    }
    // Each name comes back as a full path, although only bare names were typed.
    const CString strBoth =
        _T("\"") + folder.PathOf(_T("a.txt")) + _T("\" \"") + folder.PathOf(_T("b.txt")) + _T("\"");
    EXPECT_EQ(strPath.CompareNoCase(strBoth), 0) << CStringA(strPath).GetString();
    {
        CDialogStep step(
            [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
        // strPath still holds both names here, so a cancelled run that wrote to it would show in
        // the comparison below.
        EXPECT_FALSE(cell.ShowFileDialog(true, strPath, nullptr, cell.GetDialogFlags(), kFilter, nullptr));
        ASSERT_TRUE(step.Ran());
    }
    EXPECT_EQ(strPath.CompareNoCase(strBoth), 0);
}

TEST_F(ShellGridPathDialogsTest, AFolderCellOpensTheToolkitsBrowseDialogAtItsFolder)
{
    CVzGridCellFolder cell;
    cell.SetCaption(_T("Log folder"));
    CString strCaption, strStart;
    CString strPath = folder.PathOf(_T("logs"));
    {
        CDialogStep step([&](CDialog& dialog) {
            auto& browse = dynamic_cast<CVzShellDialogBrowseFor&>(dialog);
            browse.GetWindowText(strCaption);
            // Read before OK is pressed, so this is the folder the dialog started with and not the
            // one it returned.
            strStart = browse.m_strFolderPath;
            browse.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        ASSERT_TRUE(cell.ShowFolderDialog(cell.GetCaptionOrNull(), strPath, nullptr, nullptr));
        ASSERT_TRUE(step.Ran()) << "no toolkit folder dialog came up";
    }
    EXPECT_EQ(strCaption, CString(_T("Log folder")));
    EXPECT_EQ(strStart.CompareNoCase(folder.PathOf(_T("logs"))), 0) << CStringA(strStart).GetString();
    EXPECT_EQ(strPath.CompareNoCase(folder.PathOf(_T("logs"))), 0) << CStringA(strPath).GetString();

    // Without a registration the cell opens nothing and keeps its text.
    VzSetGridPathDialogs(VzGridPathDialogs());
    // No step is waiting here, so a dialog that did open would have nothing to close it. TearDown
    // restores the earlier registration.
    EXPECT_FALSE(cell.ShowFolderDialog(nullptr, strPath, nullptr, nullptr));
    EXPECT_EQ(strPath.CompareNoCase(folder.PathOf(_T("logs"))), 0);
}
