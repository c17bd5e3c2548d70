// The shell list over a temporary folder: rows, folders first, column texts, sorting, the file-type
// filter, special rows, moving into folders and back, live refresh after files are created or deleted,
// rename, and deletion without the special rows.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/list/ShellListScrollBars.h"
#include "toolkit/shell/list/VzShellListCtrl.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The themed-bars test gives its second list kListId + 1, so the two children of the one host
// never share an id.
constexpr UINT kListId = 300;

// Returns the one host window that the fixture's tests share. It is made on first use and kept for
// the rest of the run. Each call clears the notice count, so a test that takes the host through
// the fixture starts counting at zero.
ShellTest::CHostWindow& SharedHost()
{
    static ShellTest::CHostWindow host;
    // The handle is tested, not a "done" flag, so a failed creation is tried again by the next
    // test. EXPECT is used because ASSERT needs a function that returns void.
    if (host.m_hWnd == NULL) {
        EXPECT_TRUE(host.CreateShown(640, 300))
            << "the shared host was not made or did not become the foreground window";
    }
    host.m_nLocationMessage = CVzShellListCtrl::g_nMsgShellLocationChanged;
    host.m_nLocationNotices = 0;
    return host;
}

// Gives each test a fresh folder with two subfolders and three files, and a list that is sorted by
// name but has not navigated anywhere yet. A test sets options or patterns first and then calls
// NavigateTo, which fills the rows.
class ShellListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Made in reverse order, so the rows can't come out sorted just because they were created
        // that way.
        ASSERT_TRUE(folder.MakeFolder(_T("zdir")) && folder.MakeFolder(_T("adir")));
        // The sizes are chosen for the Size column: 3000 bytes show as 3KB, 1024 as 2KB and 0 as
        // 1KB. The upper-case extension of a.TXT serves the tests of case in sorting, filtering
        // and searching.
        ASSERT_TRUE(folder.MakeFile(_T("b.txt"), 3000) && folder.MakeFile(_T("a.TXT"), 1024) &&
                    folder.MakeFile(_T("c.log"), 0));
        // LVS_EDITLABELS is needed by the tests that open the in-place editor with EditLabel.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS,
                                CRect(0, 0, 640, 300), &host, kListId));
        WindowTest::PumpUntilIdle();
        // Set while the list is still empty. The order stays in the header, and the rows of a
        // later NavigateTo come out in it.
        SortBy(0, true);
        pidlFolder.ParseFromPath(folder.GetPath(), NULL);
        ASSERT_FALSE(pidlFolder.IsEmpty());
    }
    // Destroys the window while the list object is still whole, and before the folder member
    // deletes the directory the list is showing.
    void TearDown() override { list.DestroyWindow(); }

    // Replaces the header's sort order with a single rule and sorts the present rows by it.
    // Storing the rule and sorting the rows are two separate calls, and both are made here.
    void SortBy(int nColumn, bool bAscending)
    {
        CVzListCtrlDataSortOrder order;
        CVzListCtrlDataSortOrder::COLUMN_INFO rule;
        rule.m_nColNo = nColumn;
        rule.SetAscending(bAscending);
        order.Add(rule);
        list.GetHeaderCtrl()->SetSortOrder(order);
        list.SortByCurrentOrder(0, -1);
    }

    // Joins one column's texts from top to bottom with single blanks, so a test can compare all
    // rows at once. An empty text still leaves its blank: two folders without a size and then 2KB
    // give two blanks before "2KB".
    std::string Column(int nColumn)
    {
        std::string text;
        for (int i = 0; i < list.GetItemCount(); ++i)
            text += (i ? " " : "") + std::string(CStringA(list.GetItemText(i, nColumn)).GetString());
        return text;
    }

    // Members are built in this order and destroyed in reverse, so the list object goes before the
    // temporary folder. The host is only a reference and outlives the test.
    ShellTest::CHostWindow& host = SharedHost();
    ShellTest::CTempFolder folder;
    CVzPIDL pidlFolder;
    CVzShellListCtrl list;
};

} // namespace

// The captions are string resources 30780 to 30786, one per column kind from Name to Attributes.
TEST(ShellListColumns, CaptionsAreStringResources)
{
    const LPCTSTR captions[] = {_T("Name"),         _T("Size"),          _T("Type"),      _T("Date Modified"),
                                _T("Date Created"), _T("Date Accessed"), _T("Attributes")};
    CVzShellListCtrl list;
    for (int i = 0; i < int(std::size(captions)); ++i) {
        CString strText;
        EXPECT_TRUE(g_ResourceManager->LoadString(strText, CVzShellListCtrl::kCaptionBaseId + i)) << i;
        EXPECT_EQ(CString(captions[i]), strText) << i;
        // Negative column numbers ask for a caption by kind instead of by position: -1 is Name, -2
        // is Size, and so on to -7 for Attributes. This works on a list that has no window yet.
        EXPECT_EQ(CString(captions[i]), list.GetColumnCaption(-1 - i)) << i;
    }
    // One past the last kind, so the placeholder comes back instead of a caption.
    EXPECT_EQ(CString(_T("---")), list.GetColumnCaption(-8));
}

TEST_F(ShellListTest, FoldersFirstWithColumnTextsAndSorting)
{
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    // Exactly one notice: creating and sorting the empty list in SetUp sent none, and one
    // navigation sends one.
    EXPECT_EQ(host.m_nLocationNotices, 1);
    EXPECT_EQ(Column(0), "adir zdir a.TXT b.txt c.log");
    // Sizes are whole KB plus one (1024 bytes are 2KB, an empty file 1KB); folders show none.
    EXPECT_EQ(Column(1), "  2KB 3KB 1KB");
    // 5 << 30 is 5368709120 bytes, or 5242880 whole KB, plus one. Cut to 32 bits it would be 1 GB
    // and give 1048577KB.
    EXPECT_EQ(FormatShellSize(5ULL << 30), CString(_T("5242881KB"))) << "no wrap past 2 GB";
    EXPECT_EQ(list.GetColumnCaption(kShellColumnModified), CString(_T("Date Modified")));
    // Only checked for being filled, since the text depends on the clock and the user's regional
    // settings.
    EXPECT_FALSE(list.GetItemText(2, 3).IsEmpty());

    // Folders stay first whatever the order; equal names never happen, so Size decides alone.
    SortBy(1, false);
    // By falling size the files are 3000, 1024 and 0 bytes. The two folders have no size to tell
    // them apart and stay in name order.
    EXPECT_EQ(Column(0), "adir zdir b.txt a.TXT c.log");
    SortBy(0, false);
    // Falling names reverse each group on its own: the folders swap places but still come before
    // every file.
    EXPECT_EQ(Column(0), "zdir adir c.log b.txt a.TXT");
    ASSERT_TRUE(ShellTest::WriteWindowPng(list.m_hWnd, "shell-list"));
}

TEST_F(ShellListTest, FilePatternsFilterFilesOnly)
{
    // The cases run on one list, so each call must replace the patterns before it: if "*.TXT"
    // stayed in force, the second case would still show both text files. That case shows no file
    // because a wildcard inside the extension is not expanded. In the third, "*.*" lets all files
    // through although "*.log" stands beside it.
    const struct {
        const char* name;
        std::initializer_list<LPCTSTR> patterns;
        const char* rows;
    } rows[] = {
        {"extension in any case", {_T("*.TXT")}, "adir zdir a.TXT b.txt"},
        {"wildcard in the extension", {_T("*.t?t")}, "adir zdir"},
        {"all files", {_T("*.log"), _T("*.*")}, "adir zdir a.TXT b.txt c.log"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CStringList patterns;
        for (LPCTSTR pattern : row.patterns)
            patterns.AddTail(pattern);
        // Set before navigating, because the check below reads the rows that NavigateTo fills in.
        list.SetFilePatterns(patterns);
        ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
        EXPECT_EQ(Column(0), row.rows);
    }
}

TEST_F(ShellListTest, SpecialRowsStayOnTopAndBackspaceGoesUp)
{
    // Special rows are switched on before NavigateTo, so that the first fill already includes
    // them.
    list.m_nOptions |= CVzShellListCtrl::kShowParentRow | CVzShellListCtrl::kShowRootRow;
    CVzPIDL pidlSub(folder.PathOf(_T("zdir")), NULL);
    ASSERT_TRUE(folder.MakeFile(_T("zdir\\inner.txt")));
    ASSERT_TRUE(list.NavigateTo(pidlSub, true));
    EXPECT_EQ(Column(0), ".. \\ inner.txt");
    SortBy(0, false);
    // The two special rows keep their places and their own order under a falling sort too; by name
    // alone they would move.
    EXPECT_EQ(Column(0), ".. \\ inner.txt");
    EXPECT_TRUE(list.IsSpecialItem(0));
    EXPECT_FALSE(list.IsSpecialItem(2));
    // Over lists of rows: a special row gets no menu together with others.
    CVzSCM scm;
    CList<int, int> rows;
    // An empty list of rows counts as having no special rows, yet it still gets no menu.
    EXPECT_FALSE(list.HasSpecialItems(rows));
    EXPECT_FALSE(list.PrepareContextMenuForItems(rows, scm)) << "no rows";
    for (int nRow : {0, 1, 2})
        rows.AddTail(nRow);
    // Rows 0 and 1 are the special ones and row 2 is inner.txt, so two of the three count.
    EXPECT_EQ(list.CountSpecialItems(rows), 2);
    EXPECT_FALSE(list.PrepareContextMenuForItems(rows, scm)) << "special rows among several";
    rows.RemoveAll();
    rows.AddTail(2);
    EXPECT_FALSE(list.HasSpecialItems(rows));
    EXPECT_TRUE(list.PrepareContextMenuForItems(rows, scm));
    EXPECT_TRUE(list.PrepareContextMenuForItem(2, scm));
    EXPECT_FALSE(list.PrepareContextMenuForItem(99, scm)) << "no such row";

    // Backspace moves up and selects the folder just left.
    list.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    // The list was in zdir, so one step up is the temporary folder itself.
    EXPECT_TRUE(list.GetCurrentFolder().IsEqual(pidlFolder));
    // The row is looked up by its selection because the special rows above shift the indexes of
    // the folders.
    const int nSelected = list.GetNextItem(-1, LVNI_SELECTED);
    ASSERT_GE(nSelected, 0);
    EXPECT_EQ(list.GetItemText(nSelected, 0), CString(_T("zdir")));
    // Enter on it moves back in; the desktop swallows Backspace.
    list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(list.GetCurrentFolder().IsEqual(pidlSub));
    CVzPIDL desktop;
    ASSERT_TRUE(desktop.GetSpecialFolderLocation(NULL, CSIDL_DESKTOP));
    ASSERT_TRUE(list.NavigateTo(desktop, true));
    // The root row is still switched on in the options, but the desktop is the root itself and so
    // does not show it.
    EXPECT_NE(list.GetItemText(0, 0), CString(_T("\\")));
    list.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    EXPECT_TRUE(list.GetCurrentFolder().IsDesktop());
}

TEST_F(ShellListTest, CreatedAndDeletedFilesRefreshTheRowsInPlace)
{
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    // Row 3 is b.txt. The new file sorts behind c.log, so the selected row should keep its index
    // through the refresh.
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(folder.MakeFile(_T("new.txt"), 5));
    // The list learns of the new file only while messages are pumped, so the test waits for the
    // row count to go from 5 to 6 instead of reading it at once.
    ASSERT_TRUE(ShellTest::PumpUntil([&] { return list.GetItemCount() == 6; }));
    EXPECT_EQ(Column(0), "adir zdir a.TXT b.txt c.log new.txt");
    // The refresh kept the selection and told the parent again.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    // One notice comes from the navigation and at least one from the refresh. The number is left
    // open because the system may report one new file in more than one notification.
    EXPECT_GE(host.m_nLocationNotices, 2);
    // This time a row above the others goes, so the ones below must move up by one.
    ASSERT_TRUE(::DeleteFileW(folder.PathOf(_T("a.TXT"))));
    ASSERT_TRUE(ShellTest::PumpUntil([&] { return list.GetItemCount() == 5; }));
    EXPECT_EQ(Column(0), "adir zdir b.txt c.log new.txt");
}

TEST_F(ShellListTest, RenameInPlace)
{
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    // The list view opens a label editor only while it has the keyboard focus.
    list.SetFocus();
    // Blanks around the typed text are dropped before it is used. "  c.log " therefore equals the
    // old name and renames nothing, while " 0.log" becomes 0.log and moves its row from last place
    // to the first among the files.
    const struct {
        const char* name;
        LPCTSTR typed;
        const char* rows;
        bool bRenamed;
    } rows[] = {
        {"same name with blanks", _T("  c.log "), "adir zdir a.TXT b.txt c.log", false},
        {"new name", _T(" 0.log"), "adir zdir 0.log a.TXT b.txt", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Looked up anew in each case, as the row's index depends on how the names sort.
        const int nItem = list.FindItemByPidl(CVzPIDL(folder.PathOf(_T("c.log")), NULL), false, -1);
        ASSERT_GE(nItem, 0);
        CEdit* pEdit = list.EditLabel(nItem);
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetWindowText(row.typed);
        // Enter ends the edit as a user would. The pump that follows lets the list finish the work
        // that goes with it before the rows are read.
        pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(Column(0), row.rows);
        // Asks the disk and not the list, so a row that merely changed its text would not pass.
        EXPECT_EQ(::GetFileAttributesW(folder.PathOf(_T("0.log"))) != INVALID_FILE_ATTRIBUTES, row.bRenamed);
        // Puts the old name back on disk. With the navigation below, each case starts from the
        // same five rows, whatever the order of the table.
        if (row.bRenamed)
            ::MoveFileW(folder.PathOf(_T("0.log")), folder.PathOf(_T("c.log")));
        ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    }
}

TEST_F(ShellListTest, AnItemTheShellCannotRenameOpensItsNameReadOnly)
{
    // My Computer's and the desktop's items include some the shell does not let rename.
    int nItem = -1;
    // Looks in My Computer first and goes on to the desktop only if no such item was found there,
    // since what these places hold differs between machines.
    for (int nCsidl : {CSIDL_DRIVES, CSIDL_DESKTOP}) {
        CVzPIDL location;
        ASSERT_TRUE(location.GetSpecialFolderLocation(NULL, nCsidl));
        ASSERT_TRUE(list.NavigateTo(location, true));
        for (int i = 0; i < list.GetItemCount() && nItem < 0; ++i) {
            const CVzShellItemData* pData = list.GetItemRecord(i);
            // Rows without a record and special rows are passed over: only a real shell item can
            // prove what the rename attribute does to the editor.
            if (pData != nullptr && pData->m_nKind == CVzShellItemData::kOrdinary &&
                !pData->m_pidl.HasAttributes(SFGAO_CANRENAME))
                nItem = i;
        }
        if (nItem >= 0)
            break;
    }
    ASSERT_GE(nItem, 0) << "no item without the rename attribute";
    const CString strName = list.GetItemText(nItem, 0);
    list.SetFocus();
    CEdit* pEdit = list.EditLabel(nItem);
    ASSERT_NE(pEdit, nullptr) << "the editor did not open";
    EXPECT_TRUE(pEdit->GetStyle() & ES_READONLY);
    // Escape drops the edit, so the name must be the same afterwards.
    pEdit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(strName, list.GetItemText(nItem, 0));
}

TEST_F(ShellListTest, DeletionSkipsSpecialRowsAndVolumeRoots)
{
    list.m_nOptions |= CVzShellListCtrl::kShowParentRow | CVzShellListCtrl::kShowRootRow;
    CVzPIDL pidlSub(folder.PathOf(_T("adir")), NULL);
    ASSERT_TRUE(folder.MakeFile(_T("adir\\gone.txt")));
    ASSERT_TRUE(list.NavigateTo(pidlSub, true));
    CList<int, int> rows;
    // Every row goes in, the parent and root rows too, so leaving them out is the work of
    // CollectDeletablePaths. Of the three rows only gone.txt may come back.
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.AddTail(i);
    CStringArray paths;
    list.CollectDeletablePaths(rows, paths);
    ASSERT_EQ(paths.GetSize(), 1);
    EXPECT_EQ(paths[0].CompareNoCase(folder.PathOf(_T("adir\\gone.txt"))), 0);

    CVzPIDL drives;
    ASSERT_TRUE(drives.GetSpecialFolderLocation(NULL, CSIDL_DRIVES));
    ASSERT_TRUE(list.NavigateTo(drives, true));
    ASSERT_GT(list.GetItemCount(), 0);
    rows.RemoveAll();
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.AddTail(i);
    // All rows here are passed, drives included, and none may be offered for deletion. The array
    // handed in still holds the path from the first half, so the result must also be free of old
    // entries.
    EXPECT_EQ(list.CollectDeletablePaths(rows, paths).GetSize(), 0);
}

TEST_F(ShellListTest, RowsShowTheSystemsIconsHiddenItemsFadedAndLinksWithTheirOverlay)
{
    ASSERT_TRUE(folder.MakeFolder(_T("hdir")) && ::SetFileAttributesW(folder.PathOf(_T("hdir")), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(folder.MakeShortcut(_T("to-b.lnk"), _T("b.txt")));
    // Lets hidden items into the rows. It must be set before NavigateTo, or hdir would be missing.
    list.m_dwAnyOfAttributes |= SFGAO_HIDDEN;
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    std::string icons;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE | LVIF_STATE;
        item.iItem = i;
        // The list view fills in just the state bits named here; without them both state checks
        // below would read zero.
        item.stateMask = LVIS_CUT | LVIS_OVERLAYMASK;
        ASSERT_TRUE(list.GetItem(&item));
        // Every row has an image of the system list.
        EXPECT_GE(item.iImage, 0);
        EXPECT_LT(item.iImage, ::ImageList_GetImageCount(CVzShellBase::g_ilSysSmall.GetSafeHandle()));
        const CString strName = list.GetItemText(i, 0);
        // The cut state is what makes the list view draw an icon faded. It must be set for hdir
        // and for no other row.
        EXPECT_EQ((item.state & LVIS_CUT) != 0, strName == _T("hdir")) << CStringA(strName).GetString();
        // In the system image list the second overlay is the shortcut arrow. INDEXTOOVERLAYMASK(2)
        // is 0x200, which is 2 shifted left by 8 bits.
        EXPECT_EQ(item.state & LVIS_OVERLAYMASK, strName == _T("to-b.lnk") ? INDEXTOOVERLAYMASK(2) : 0)
            << CStringA(strName).GetString();
    }
    // The loop would also pass with no shortcut among the rows, so its presence is checked on its
    // own.
    EXPECT_NE(Column(0).find("to-b.lnk"), std::string::npos) << Column(0);
    EXPECT_TRUE(ShellTest::WriteWindowPng(list.m_hWnd, "shell-list-icons"));
    // The hidden folder's icon is painted faded: lighter than the same icon of an ordinary folder.
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(list.m_hWnd, capture, TRUE));
    // Adds up red, green and blue over the icon's rectangle, clipped to the captured picture. A
    // row that is not found fails the check and leaves the rectangle empty, so the sum is 0. Sums
    // can be compared only between icons of equal size on the same background, as the two folders
    // here are.
    const auto brightness = [&](LPCTSTR lpszName) {
        LVFINDINFOW find{};
        find.flags = LVFI_STRING;
        find.psz = lpszName;
        CRect rcIcon(0, 0, 0, 0);
        const int nRow = list.FindItem(&find);
        EXPECT_TRUE(nRow >= 0 && list.GetItemRect(nRow, &rcIcon, LVIR_ICON)) << CStringA(lpszName).GetString();
        int nSum = 0;
        for (int y = rcIcon.top; y < rcIcon.bottom && y < capture.nHeight; ++y) {
            for (int x = std::max(0L, rcIcon.left); x < rcIcon.right && x < capture.nWidth; ++x) {
                const COLORREF clr = capture.Pixel(x, y);
                nSum += GetRValue(clr) + GetGValue(clr) + GetBValue(clr);
            }
        }
        return nSum;
    };
    EXPECT_GT(brightness(_T("hdir")), brightness(_T("adir")));
}

TEST_F(ShellListTest, ContextMenuOffersRenameOnlyWhenLabelsAreEditableAndRenameEditsInPlace)
{
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    const int nItem = list.FindItemByPidl(CVzPIDL(folder.PathOf(_T("adir")), NULL), false, -1);
    ASSERT_GE(nItem, 0);
    // Focus and selection go to the row under the point used below, as they would after a real
    // right click.
    list.SetItemState(nItem, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    CRect rcItem;
    ASSERT_TRUE(list.GetItemRect(nItem, &rcItem, LVIR_LABEL));
    constexpr UINT kOffered = CMF_EXPLORE | CMF_CANRENAME | CMF_NODEFAULT;
    // Asked for its default command only, the shell adds nothing for a plain folder.
    constexpr UINT kNothingOffered = CMF_DEFAULTONLY | CMF_NODEFAULT;
    // Both label cases pass CMF_CANRENAME, so a missing Rename entry can come only from the list's
    // style. In the last two, Ctrl alone decides: without it an empty menu is not shown, with it a
    // single greyed line is.
    const struct {
        const char* name;
        bool bEditable;
        UINT nFlags;
        bool bCtrlDown, bShown, bGreyedEntry;
    } rows[] = {
        {"editable labels", true, kOffered, false, true, false},
        {"fixed labels", false, kOffered, false, true, false},
        {"nothing offered", true, kNothingOffered, false, false, false},
        {"nothing offered, Ctrl", true, kNothingOffered, true, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // ModifyStyle takes the bits to remove first and the bits to add second, so exactly one of
        // the two is LVS_EDITLABELS.
        list.ModifyStyle(row.bEditable ? 0 : LVS_EDITLABELS, row.bEditable ? LVS_EDITLABELS : 0);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        EXPECT_EQ(list.BuildContextMenu(rcItem.CenterPoint(), menu, row.nFlags, row.bCtrlDown), row.bShown);
        if (!row.bEditable) {
            // GetMenuState returns -1 cast to UINT for a command the menu does not have.
            EXPECT_EQ(menu.GetMenuState(CVzShellListCtrl::kRenameCommand, MF_BYCOMMAND), UINT(-1));
        }
        const UINT nGreyed = menu.GetMenuState(CVzShellListCtrl::kNoCommandsItem, MF_BYCOMMAND);
        EXPECT_EQ(nGreyed != UINT(-1), row.bGreyedEntry);
        if (row.bGreyedEntry) {
            EXPECT_EQ(menu.GetMenuItemCount(), 1);
            EXPECT_TRUE(nGreyed & MF_GRAYED);
            CString strText;
            menu.GetMenuString(CVzShellListCtrl::kNoCommandsItem, strText, MF_BYCOMMAND);
            EXPECT_EQ(strText, _T("---"));
        }
    }
    // The menu's Rename edits the focused row in place instead of asking the shell.
    list.ModifyStyle(0, LVS_EDITLABELS);
    list.SetFocus();
    // Sent straight to the list as the menu's command would be, without opening a menu.
    list.SendMessage(WM_COMMAND, CVzShellListCtrl::kRenameCommand, 0);
    CEdit* pEdit = list.GetEditControl();
    ASSERT_NE(pEdit, nullptr) << "Rename started no in-place editing";
    CString strEdited;
    pEdit->GetWindowText(strEdited);
    EXPECT_EQ(strEdited, _T("adir"));
    pEdit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    WindowTest::PumpUntilIdle();
    // After Escape the editor must be gone and not just hidden, so GetEditControl has nothing to
    // return.
    EXPECT_EQ(list.GetEditControl(), nullptr);
}

// The root row stands for the desktop: its menu is the desktop's own. The parent row gets none, as its
// folder is no item of the folder shown.
TEST_F(ShellListTest, TheRootRowsMenuIsTheDesktopsAndTheParentRowHasNone)
{
    list.m_nOptions |= CVzShellListCtrl::kShowParentRow | CVzShellListCtrl::kShowRootRow;
    ASSERT_TRUE(list.NavigateTo(CVzPIDL(folder.PathOf(_T("zdir")), NULL), true));
    // zdir is empty, so the two special rows are all there is: row 0 is the parent and row 1 the
    // root.
    ASSERT_EQ(Column(0), ".. \\");
    for (const int nRow : {0, 1}) {
        SCOPED_TRACE(CStringA(list.GetItemText(nRow, 0)).GetString());
        // Clears what the navigation or the previous pass selected, so the menu depends on the row
        // under the point alone.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        CRect rcItem;
        ASSERT_TRUE(list.GetItemRect(nRow, &rcItem, LVIR_LABEL));
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        const bool bShown =
            list.BuildContextMenu(rcItem.CenterPoint(), menu, CMF_EXPLORE | CMF_CANRENAME | CMF_NODEFAULT, false);
        EXPECT_EQ(bShown, nRow == 1);
        if (bShown) {
            EXPECT_GT(menu.GetMenuItemCount(), 0);
        }
    }
}

TEST_F(ShellListTest, EnterUnderAnOpenToolkitMenuOpensNothing)
{
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    const int nItem = list.FindItemByPidl(CVzPIDL(folder.PathOf(_T("adir")), NULL), false, -1);
    ASSERT_GE(nItem, 0);
    list.SetItemState(nItem, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    auto* pMenu = new CVzPopupMenuWnd;
    pMenu->CreateRootMenu(host.m_hWnd);
    ASSERT_TRUE(pMenu->ItemInsertSpecial(1000, -1, L"Menu item"));
    CRect rcHost;
    host.GetWindowRect(rcHost);
    // Returns while the menu is still open, which the assertion after the pump confirms. The menu
    // is put near the host's top right corner, away from the rows at the left.
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, rcHost.right - 10, rcHost.top + 10));
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // Sent directly to the list's window, past any handling of keys in the message loop, so the
    // list itself has to notice the open menu.
    list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(list.GetCurrentFolder().IsEqual(pidlFolder)) << "Enter opened the folder under the menu";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    ASSERT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // The same key on the same focused row now opens the folder. This shows that the open menu was
    // what held it back before.
    list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(list.GetCurrentFolder().IsEqual(CVzPIDL(folder.PathOf(_T("adir")), NULL)));
}

// A folder row opens only while a row has the focus; after every try, also one that failed, the list
// marks the row of the folder it came from, else its first row.
TEST_F(ShellListTest, OpeningAFolderRowNeedsAFocusedRowAndMarksWhereTheListCameFrom)
{
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    const int nAdir = list.FindItemByPidl(CVzPIDL(folder.PathOf(_T("adir")), NULL), false, -1);
    ASSERT_GE(nAdir, 0);
    // Navigating may itself leave a row focused, so focus and selection are taken from every row;
    // after that adir is selected without being focused.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetItemState(nAdir, LVIS_SELECTED, LVIS_SELECTED);
    // The result is true although no folder opens, so it does not tell a caller whether the list
    // moved.
    EXPECT_TRUE(list.ExecuteItem(nAdir, WM_KEYDOWN));
    EXPECT_TRUE(list.GetCurrentFolder().IsEqual(pidlFolder)) << "opened without a focused row";

    list.m_nOptions |= CVzShellListCtrl::kShowParentRow;
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    const int nZdir = list.FindItemByPidl(CVzPIDL(folder.PathOf(_T("zdir")), NULL), false, -1);
    ASSERT_GE(nZdir, 0);
    list.SetItemState(nZdir, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // The directory goes while its row is still listed. No messages are pumped before the row is
    // opened, so the index found above still fits.
    ASSERT_TRUE(::RemoveDirectoryW(folder.PathOf(_T("zdir"))));
    EXPECT_TRUE(list.ExecuteItem(nZdir, WM_KEYDOWN));
    // The move into the folder gone meanwhile failed; its parent row, the folder the list came from, is
    // marked all the same.
    EXPECT_EQ(Column(0), "..");
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(ShellListTest, RowsAreFoundByTheirNames)
{
    // SetUp does not navigate, so even a file that exists on disk is not found yet.
    EXPECT_EQ(list.FindItemByName(_T("a.TXT"), -1, true), -1) << "no rows yet";
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    ASSERT_EQ(Column(0), "adir zdir a.TXT b.txt c.log");
    // The search begins after nStart and does not wrap round: c.log at row 4 is found from 3, but
    // adir at row 0 is not found from 0. With -1 all rows are searched. Case matters only when the
    // flag is false, and an empty name matches no row.
    const struct {
        LPCTSTR name;
        int nStart;
        bool bCaseInsensitive;
        int nRow;
    } rows[] = {
        {_T("b.txt"), -1, true, 3},   {_T("A.txt"), -1, true, 2},  {_T("A.txt"), -1, false, -1},
        {_T("a.TXT"), -1, false, 2},  {_T("adir"), -1, true, 0},   {_T("adir"), 0, true, -1},
        {_T("c.log"), 3, true, 4},    {_T("missing"), -1, true, -1}, {_T(""), -1, true, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.name).GetString());
        EXPECT_EQ(list.FindItemByName(row.name, row.nStart, row.bCaseInsensitive), row.nRow);
    }
}

// The themed bars send their thumb's position with the message; the list view itself would read its own
// bar's tracking position, which they never set.
TEST_F(ShellListTest, ThemedBarsThumbScrollsTheListByRows)
{
    // With the two folders and three files of SetUp this makes 45 rows, far more than fit in 200
    // pixels, so row 12 can really become the top row.
    for (int i = 0; i < 40; ++i) {
        CString strName;
        strName.Format(_T("f%02d.dat"), i);
        ASSERT_TRUE(folder.MakeFile(strName));
    }
    CVzNCSB<CVzShellListCtrl> wrapped;
    ASSERT_TRUE(wrapped.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 640, 200), &host, kListId + 1));
    ASSERT_TRUE(wrapped.NavigateTo(pidlFolder, true));
    ASSERT_EQ(wrapped.GetTopIndex(), 0);
    // The low word holds the scroll code and the high word the thumb's position, here row 12. The
    // position is taken as a row number, not as pixels.
    wrapped.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0);
    EXPECT_EQ(wrapped.GetTopIndex(), 12);
    wrapped.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
    EXPECT_EQ(wrapped.GetTopIndex(), 5);
    // The arrows still reach the list.
    wrapped.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(wrapped.GetTopIndex(), 6);
    // Destroyed by hand because this list is local to the test; TearDown closes only the fixture's
    // own.
    wrapped.DestroyWindow();
}

TEST_F(ShellListTest, TheFirstFolderOfAFolderShowsThatFolder)
{
    IShellFolder* pDesktop = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetDesktopFolder(&pDesktop)));
    // Returns a folder interface with a reference that the caller must release, or null if binding
    // failed. Binding from the desktop works because the ids passed in are complete ones that
    // start there.
    const auto Bind = [&](const CVzPIDL& pidl) {
        IShellFolder* pFolder = nullptr;
        EXPECT_TRUE(SUCCEEDED(pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder,
                                                     reinterpret_cast<void**>(&pFolder))));
        return pFolder;
    };
    IShellFolder* pFolder = Bind(pidlFolder);
    ASSERT_NE(pFolder, nullptr);
    // The first folder inside is adir, yet the list must end up in the folder passed in, with adir
    // as one of its rows.
    EXPECT_TRUE(list.NavigateToFirstFolderOf(pFolder));
    EXPECT_TRUE(list.GetCurrentFolder().IsEqual(pidlFolder));
    EXPECT_EQ(Column(0), "adir zdir a.TXT b.txt c.log");
    pFolder->Release();
    // A folder without subfolders has no first folder: the list stays.
    IShellFolder* pEmpty = Bind(CVzPIDL(folder.PathOf(_T("adir")), NULL));
    ASSERT_NE(pEmpty, nullptr);
    // adir is empty. Failing must leave the current folder as it was and not clear it.
    EXPECT_FALSE(list.NavigateToFirstFolderOf(pEmpty));
    EXPECT_TRUE(list.GetCurrentFolder().IsEqual(pidlFolder));
    pEmpty->Release();
    pDesktop->Release();
}

TEST_F(ShellListTest, OneColumnTextAtATimeAndTheDateTextOfTheOptions)
{
    ASSERT_TRUE(list.NavigateTo(pidlFolder, true));
    const int nRow = list.FindItemByName(_T("b.txt"), -1, true);
    ASSERT_GE(nRow, 0);
    CVzShellItemData* pData = list.GetItemRecord(nRow);
    // Made-up file data that differs from the disk: b.txt has 3000 bytes and shows 3KB. 5000 bytes
    // give 4 whole KB plus one, so 5KB can only come from this record.
    WIN32_FIND_DATAW find{};
    find.nFileSizeLow = 5000;
    find.dwFileAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    list.UpdateItemColumnText(nRow, 1, pData, &find);
    EXPECT_EQ(list.GetItemText(nRow, 1), CString(_T("5KB")));
    const CString strName = list.GetItemText(nRow, 0);
    list.UpdateItemColumnText(nRow, 0, pData, &find);
    EXPECT_EQ(list.GetItemText(nRow, 0), strName) << "the name column has no file text";
    list.UpdateItemColumnText(nRow, 1, pData, nullptr);
    EXPECT_EQ(list.GetItemText(nRow, 1), CString(_T("5KB"))) << "without file data nothing is set";

    const COleDateTime time(2026, 3, 4, 5, 6, 7);
    ShellListDateOptions options;
    options.bShowTime = false;
    // The list's method must give the same text as the free function. With the time switched off
    // the date is still there; with both off nothing remains.
    EXPECT_EQ(list.FormatDateTime(time, options), FormatShellDateTime(time, options));
    EXPECT_FALSE(list.FormatDateTime(time, options).IsEmpty());
    options.bShowDate = false;
    EXPECT_TRUE(list.FormatDateTime(time, options).IsEmpty());
}
