// The shell list's and tree's Delete keys, and the file dialog's Delete button, move the selection to
// the recycle bin through the shell, which asks first. A program of its own: the shell's file operation leaves state behind that later modal
// dialogs of the same process trip over.
#include "tests/support/MessageBoxCloser.h"
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"
#include "toolkit/shell/list/VzShellListCtrl.h"
#include "toolkit/shell/tree/VzShellTreeCtrl.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <functional>

#include <shlobj.h>

namespace {

// Private to the scripted dialog. WindowProc takes this number for itself, so it must not be one
// that the dialog's own code uses.
constexpr UINT kMsgRunScript = WM_APP + 43;

// Runs a script inside the modal loop once the dialog is up, then cancels it.
class CScriptedFileDialog : public CVzShellDialogFile
{
public:
    using CVzShellDialogFile::CVzShellDialogFile;
    // Must be set before DoModal, since calling an empty std::function throws.
    std::function<void(CScriptedFileDialog&)> m_script;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVzShellDialogFile::OnInitDialog();
        // Posted rather than sent, so that the script starts from the modal loop, after
        // OnInitDialog has returned.
        PostMessage(kMsgRunScript);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgRunScript) {
            // MFC shows a modal dialog when its loop falls idle, and the posted message is handled
            // before that, so the dialog is shown here by hand.
            ShowWindow(SW_SHOWNORMAL);
            WindowTest::PumpUntilIdle();
            // A failed ASSERT inside the script leaves only the script. EndDialog still follows,
            // so DoModal returns in that case too.
            m_script(*this);
            EndDialog(IDCANCEL);
            return 0;
        }
        return CVzShellDialogFile::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// First of the program: the dialog runs before any file operation of the shell.
TEST(RecycleBinTest, FileDialogDeleteButtonSendsTheSelectedFolderToTheRecycleBin)
{
    ShellTest::CTempFolder folder;
    // The file gives the list a second entry, so the folder's row has to be looked up by its PIDL.
    ASSERT_TRUE(folder.MakeFolder(_T("gone")) && folder.MakeFile(_T("a.txt")));
    CScriptedFileDialog dialog(CVzShellDialogFile::OpenSingle);
    dialog.m_strInitialFolder = folder.GetPath();
    // Company and product name a registry branch of the test's own, which is deleted again after
    // DoModal.
    dialog.m_strStateCompany = _T("Zem8Tests");
    dialog.m_strStateProduct = _T("RecycleDialog");
    // With both current directory options off, m_strInitialFolder decides where the dialog opens.
    dialog.m_bStartInCurrentDirectory = false;
    dialog.m_bFollowCurrentDirectory = false;
    dialog.m_script = [&](CScriptedFileDialog& d) {
        const int nRow = d.m_wndList.FindItemByPidl(CVzPIDL(folder.PathOf(_T("gone")), NULL), false, -1);
        ASSERT_GE(nRow, 0);
        d.m_wndList.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The closer must exist before the command is sent: the confirmation runs inside
        // SendMessage, and nothing after that line could answer it.
        WindowTest::CMessageBoxCloser closer(IDYES);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CVzShellDialogFile::kIdDelete, BN_CLICKED), 0);
        WindowTest::PumpUntilIdle();
    };
    dialog.DoModal();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests");
    // What is checked is that the folder has left its place; the bin itself is not looked into.
    EXPECT_EQ(::GetFileAttributesW(folder.PathOf(_T("gone"))), INVALID_FILE_ATTRIBUTES);
}

TEST(RecycleBinTest, DeleteKeySendsTheSelectionToTheRecycleBin)
{
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 1) && folder.MakeFile(_T("b.txt"), 1));
    ShellTest::CHostWindow host;
    ASSERT_TRUE(host.CreateShown(400, 300));
    CVzShellListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &host, 300));
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(list.NavigateTo(CVzPIDL(folder.GetPath(), NULL), true));
    const int nRow = list.FindItemByPidl(CVzPIDL(folder.PathOf(_T("b.txt")), NULL), false, -1);
    ASSERT_GE(nRow, 0);
    list.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    {
        // The shell asks before it moves the file; the question is answered yes.
        WindowTest::CMessageBoxCloser closer(IDYES);
        // The deletion is over when SendMessage returns, so the file can be tested at once. The
        // row in the list may follow later.
        list.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    }
    EXPECT_EQ(::GetFileAttributesW(folder.PathOf(_T("b.txt"))), INVALID_FILE_ATTRIBUTES);
    // Messages are pumped until the list has dropped the row, since its update need not happen
    // within the key press.
    EXPECT_TRUE(ShellTest::PumpUntil([&] { return list.GetItemCount() == 1; }));
    EXPECT_EQ(list.GetItemText(0, 0), CString(_T("a.txt")));
    // The child window goes before its host, while both C++ objects are still alive.
    list.DestroyWindow();
    host.DestroyWindow();
}

TEST(RecycleBinTest, TreeDeleteKeySendsEverySelectedFolderAndMovesTheCaretToAnUnselectedOne)
{
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFolder(_T("adir")) && folder.MakeFolder(_T("bdir")) && folder.MakeFolder(_T("cdir")));
    ShellTest::CHostWindow host;
    ASSERT_TRUE(host.CreateShown(400, 300));
    CVzShellTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, CRect(0, 0, 400, 300), &host,
                            301));
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    const HTREEITEM hRoot = tree.GetChildItem(TVI_ROOT);
    const HTREEITEM hA = tree.GetChildItem(hRoot);
    ASSERT_NE(hA, nullptr);
    const HTREEITEM hB = tree.GetNextSiblingItem(hA);
    ASSERT_NE(hB, nullptr);
    // The caret goes to "adir" and "bdir" is selected besides it, so one key press has to delete
    // the caret's folder and one that the caret is not on.
    tree.FocusItem(hA, true, true, false);
    tree.MarkItemSelected(hB, true);
    {
        WindowTest::CMessageBoxCloser closer(IDYES);
        tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    }
    EXPECT_EQ(::GetFileAttributesW(folder.PathOf(_T("adir"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::GetFileAttributesW(folder.PathOf(_T("bdir"))), INVALID_FILE_ATTRIBUTES);
    // "cdir" is the one child that was not selected. Stepping to the caret's next sibling would
    // have landed on "bdir", which is deleted in the same go.
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CString(_T("cdir")));
    tree.DestroyWindow();
    host.DestroyWindow();
}

// The caret moves to an unselected item, which is selected besides whatever stayed selected: My
// Computer, selected with a folder on the desktop, is never deleted and stays selected.
TEST(RecycleBinTest, TreeDeleteKeyLeavesWhatItKeptSelected)
{
    WCHAR szDesktop[MAX_PATH] = {};
    // This test works on the user's real desktop, because My Computer and a deletable folder have
    // to stand side by side under one node.
    ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathW(NULL, CSIDL_DESKTOPDIRECTORY, NULL, 0, szDesktop)));
    const CString strFolder = CString(szDesktop) + _T("\\zem8-delete-me");
    // A folder left over from a broken run is taken as it is.
    ASSERT_TRUE(::CreateDirectoryW(strFolder, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    ShellTest::CHostWindow host;
    ASSERT_TRUE(host.CreateShown(400, 300));
    CVzShellTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, CRect(0, 0, 400, 300), &host,
                            301));
    // The option is cleared before the root is set, so that other changes on the real desktop do
    // not reach the tree during the test.
    tree.m_dwOptions &= ~CVzShellTreeCtrl::kWatching;
    tree.SetRootFolder(nullptr);
    const HTREEITEM hDesktop = tree.GetChildItem(TVI_ROOT);
    // Both nodes are looked up among the desktop's children below, so the desktop is expanded
    // first.
    tree.ExpandWithNotify(hDesktop, TVE_EXPAND);
    CVzPIDL computer;
    // My Computer is found by its PIDL, because its displayed name depends on the language of
    // Windows. The folder's name is the test's own and can be compared as text.
    ASSERT_TRUE(computer.GetSpecialFolderLocation(NULL, CSIDL_DRIVES));
    const HTREEITEM hComputer = tree.FindChildItemByPidl(hDesktop, computer);
    HTREEITEM hFolder = tree.GetChildItem(hDesktop);
    while (hFolder != NULL && tree.GetItemText(hFolder) != _T("zem8-delete-me"))
        hFolder = tree.GetNextSiblingItem(hFolder);
    ASSERT_NE(hComputer, nullptr);
    ASSERT_NE(hFolder, nullptr);
    tree.FocusItem(hFolder, true, true, false);
    // My Computer joins the selection without taking the caret, so the key press meets one item it
    // can delete and one it must leave.
    tree.MarkItemSelected(hComputer, true);
    {
        WindowTest::CMessageBoxCloser closer(IDYES);
        tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    }
    EXPECT_EQ(::GetFileAttributesW(strFolder), INVALID_FILE_ATTRIBUTES);
    const HTREEITEM hCaret = tree.GetSelectedItem();
    EXPECT_NE(hCaret, nullptr);
    // My Computer is still selected, so it does not count as the unselected item the caret has to
    // move to.
    EXPECT_NE(hCaret, hComputer);
    EXPECT_TRUE(tree.IsItemSelected(hCaret));
    EXPECT_TRUE(tree.IsItemSelected(hComputer));
    ::RemoveDirectoryW(strFolder);
    tree.DestroyWindow();
    host.DestroyWindow();
}

TEST(RecycleBinTest, TreeDeleteKeySendsTheCaretFolderToTheRecycleBinAndMovesTheCaret)
{
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFolder(_T("adir")) && folder.MakeFolder(_T("bdir")));
    ShellTest::CHostWindow host;
    ASSERT_TRUE(host.CreateShown(400, 300));
    CVzShellTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, CRect(0, 0, 400, 300), &host,
                            301));
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    ASSERT_TRUE(folder.MakeFolder(_T("adir\\open")));
    // Open down to a subfolder: its watch as well as the folder's own must let go first.
    ASSERT_TRUE(tree.SelectPath(folder.PathOf(_T("adir\\open"))));
    // The caret returns to "adir" after its subfolder has been opened, so the folder to be deleted
    // has a child in the tree.
    ASSERT_TRUE(tree.SelectPath(folder.PathOf(_T("adir"))));
    {
        WindowTest::CMessageBoxCloser closer(IDYES);
        tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    }
    EXPECT_EQ(::GetFileAttributesW(folder.PathOf(_T("adir"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CString(_T("bdir")));
    const HTREEITEM hRoot = tree.GetChildItem(TVI_ROOT);
    // Waits until "bdir" is the root's only child: a first child exists, it has no sibling, and it
    // carries that name.
    EXPECT_TRUE(ShellTest::PumpUntil([&] {
        const HTREEITEM hFirst = tree.GetChildItem(hRoot);
        return hFirst != NULL && tree.GetNextSiblingItem(hFirst) == NULL && tree.GetItemText(hFirst) == _T("bdir");
    }));
    // The root folder itself is never handed to the shell.
    tree.FocusItem(hRoot, true, true, false);
    // No closer stands ready here: the key on the root must raise no question, and one that came
    // up would stay unanswered.
    tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_NE(::GetFileAttributesW(folder.GetPath()), INVALID_FILE_ATTRIBUTES);
    tree.DestroyWindow();
    host.DestroyWindow();
}
