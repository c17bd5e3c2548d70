// The shell tree over a temporary folder: lazy expansion, collapse, selecting a deep location (found by
// item-id list among same-named folders), new folders (with refused names), a folder made on disk
// showing up in an expanded item, renaming in place, the refresh key, the shell's context menu (and its greyed entry under Ctrl), which items may
// be deleted, the caret of a deleted item, and the icons: the system's, faded for hidden and read-only
// items, links with the shell's arrow where it names one.
#include "toolkit/shell/base/ShellDeletion.h"
#include "toolkit/shell/tree/ShellFolderName.h"
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/watch/VzSWDC_ThreadPool.h"
#include "toolkit/shell/tree/VzShellTreeCtrl.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

namespace {

ShellTest::CHostWindow& TreeHost()
{
    static ShellTest::CHostWindow host;
    if (host.m_hWnd == NULL) {
        EXPECT_TRUE(host.CreateShown(300, 300))
            << "the shared host was not made or did not become the foreground window";
    }
    return host;
}

class ShellTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.MakeFolder(_T("adir")) && folder.MakeFolder(_T("adir\\deep")) &&
                    folder.MakeFolder(_T("adir\\deep\\deeper")) && folder.MakeFolder(_T("zdir")));
        ASSERT_TRUE(folder.MakeFile(_T("file.txt")));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                    TVS_SHOWSELALWAYS,
                                CRect(0, 0, 300, 300), &TreeHost(), 400));
        tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
        root = tree.GetChildItem(TVI_ROOT);
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { tree.DestroyWindow(); }

    std::string Children(HTREEITEM hItem)
    {
        std::string text;
        for (HTREEITEM h = tree.GetChildItem(hItem); h != NULL; h = tree.GetNextSiblingItem(h))
            text += (text.empty() ? "" : " ") + std::string(CStringA(tree.GetItemText(h)).GetString());
        return text;
    }
    HTREEITEM Child(HTREEITEM hParent, LPCTSTR lpszName)
    {
        for (HTREEITEM h = tree.GetChildItem(hParent); h != NULL; h = tree.GetNextSiblingItem(h)) {
            if (tree.GetItemText(h) == lpszName)
                return h;
        }
        return NULL;
    }
    bool HasButton(HTREEITEM hItem)
    {
        TVITEMW item{};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = hItem;
        return tree.GetItem(&item) && item.cChildren != 0;
    }

    ShellTest::CTempFolder folder;
    CVzShellTreeCtrl tree;
    HTREEITEM root = NULL;
};

} // namespace

TEST_F(ShellTreeTest, ItemInfoFillsOnlyWhatTheMaskAsks)
{
    const struct
    {
        LPCTSTR name;
        int nChildren;
    } cases[] = {{_T("adir"), 1}, {_T("file.txt"), 0}};
    for (const auto& c : cases) {
        const CVzPIDL list(folder.GetPath() + _T("\\") + c.name, NULL);
        CString strText = _T("old");
        TVITEMW item{};
        item.mask = TVIF_TEXT | TVIF_CHILDREN;
        item.cChildren = -1;
        item.iImage = -7;
        tree.FillItemInfo(item, list, CVzShellBase::g_pShellFolderDesktop, list, strText);
        EXPECT_EQ(CString(c.name), strText);
        EXPECT_EQ(CString(c.name), CString(item.pszText));
        EXPECT_EQ(c.nChildren, item.cChildren) << c.name;
        EXPECT_EQ(-7, item.iImage) << "no image was asked for";
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        item.pszText = nullptr;
        tree.FillItemInfo(item, list, CVzShellBase::g_pShellFolderDesktop, list, strText);
        EXPECT_EQ(list.GetSysIconIndex(SHGFI_SMALLICON), item.iImage);
        // The open picture is a folder's only.
        EXPECT_EQ(list.GetSysIconIndex(SHGFI_SMALLICON | (c.nChildren ? SHGFI_OPENICON : 0)), item.iSelectedImage);
        EXPECT_EQ(nullptr, item.pszText);
    }
}

TEST_F(ShellTreeTest, ChildrenAreMadeOnExpansionAndDroppedOnCollapse)
{
    EXPECT_EQ(Children(root), "adir zdir");
    HTREEITEM adir = Child(root, _T("adir"));
    ASSERT_NE(adir, nullptr);
    EXPECT_TRUE(HasButton(adir));
    EXPECT_EQ(Children(adir), "");
    ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
    EXPECT_EQ(Children(adir), "deep");
    ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_COLLAPSE));
    EXPECT_EQ(Children(adir), "");
    EXPECT_TRUE(HasButton(adir));
    // The user's expansion through the view fills it as well.
    tree.Expand(adir, TVE_EXPAND);
    EXPECT_EQ(Children(adir), "deep");

    // With files listed the file shows up too, in the order the folder gives them.
    tree.m_dwOptions |= CVzShellTreeCtrl::kListFiles;
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    EXPECT_EQ(Children(tree.GetChildItem(TVI_ROOT)), "adir file.txt zdir");
}

TEST_F(ShellTreeTest, HiddenFoldersAreListedOnlyWhenAskedForAndPaintedFaded)
{
    ASSERT_TRUE(folder.MakeFolder(_T("hdir")));
    ASSERT_TRUE(::SetFileAttributesW(folder.PathOf(_T("hdir")), FILE_ATTRIBUTE_HIDDEN));
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    EXPECT_EQ(Children(tree.GetChildItem(TVI_ROOT)), "adir zdir");
    tree.m_dwAttributesShow |= SFGAO_HIDDEN;
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    root = tree.GetChildItem(TVI_ROOT);
    const HTREEITEM hdir = Child(root, _T("hdir"));
    ASSERT_NE(hdir, nullptr) << Children(root);
    EXPECT_EQ(tree.GetItemIconAlpha(hdir, 255), tree.m_nAlphaHidden);
    EXPECT_EQ(tree.GetItemIconAlpha(Child(root, _T("adir")), 255), 255);
}

TEST_F(ShellTreeTest, SelectingADeepLocationExpandsThePath)
{
    ASSERT_TRUE(tree.SelectPath(folder.PathOf(_T("adir\\deep\\deeper"))));
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CString(_T("deeper")));
    EXPECT_FALSE(tree.SelectPath(folder.PathOf(_T("adir\\missing"))));
    EXPECT_FALSE(tree.SelectPath(_T("C:\\windows")));
    ASSERT_TRUE(ShellTest::WriteWindowPng(tree.m_hWnd, "shell-tree"));
}

// A location too wide for the tree is made visible as the tree makes an item visible, which scrolls
// sideways to its name; selecting it leaves the tree there.
TEST_F(ShellTreeTest, SelectingAWideLocationKeepsTheSidewaysPositionThatShowsIt)
{
    const CString strWide = _T("adir\\deep\\deeper\\a-folder-whose-name-is-far-wider-than-the-tree-it-stands-in");
    ASSERT_TRUE(folder.MakeFolder(strWide));
    const HTREEITEM hWide = tree.SelectPath(folder.PathOf(strWide));
    ASSERT_NE(hWide, nullptr);
    const int nAfterSelect = tree.GetScrollPos(SB_HORZ);
    tree.EnsureVisible(hWide);
    EXPECT_GT(tree.GetScrollPos(SB_HORZ), 0);
    EXPECT_EQ(nAfterSelect, tree.GetScrollPos(SB_HORZ));
}

TEST_F(ShellTreeTest, LocationsAreFoundByTheirItemIdListsNotTheirNames)
{
    // The same name under two parents, below a root folder that is not the desktop.
    ASSERT_TRUE(folder.MakeFolder(_T("adir\\same")) && folder.MakeFolder(_T("zdir\\same")) &&
                folder.MakeFolder(_T("zdir\\same\\adir")));
    const CVzPIDL pidlZSame(folder.PathOf(_T("zdir\\same")), NULL), pidlAdir(folder.PathOf(_T("adir")), NULL);
    const struct {
        const char* name;
        LPCTSTR path;
        LPCTSTR parent;
    } rows[] = {
        {"second of two same-named folders", _T("zdir\\same"), _T("zdir")},
        {"first of them", _T("adir\\same"), _T("adir")},
        {"a name the root level also has", _T("zdir\\same\\adir"), _T("same")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CVzPIDL pidl(folder.PathOf(row.path), NULL);
        const HTREEITEM hItem = tree.SelectPidl(pidl);
        ASSERT_NE(hItem, nullptr);
        EXPECT_EQ(tree.GetSelectedItem(), hItem);
        EXPECT_EQ(tree.GetItemText(tree.GetParentItem(hItem)), CString(row.parent));
        CVzPIDL pidlCaret;
        ASSERT_TRUE(tree.GetItemPidl(hItem, pidlCaret));
        EXPECT_TRUE(pidlCaret.IsEqual(pidl));
    }
    // A child is looked up under its own parent only; the root level is the root folder's item.
    const HTREEITEM adir = Child(root, _T("adir"));
    ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
    EXPECT_EQ(tree.FindChildItemByPidl(adir, pidlZSame), nullptr);
    EXPECT_EQ(tree.FindChildItemByPidl(root, pidlAdir), adir);
    EXPECT_EQ(tree.FindChildItemByPidl(NULL, CVzPIDL(folder.GetPath(), NULL)), root);
    // Another control's request lands on the same item.
    ASSERT_TRUE(tree.DelayFocusPIDL(pidlZSame));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(tree.GetItemText(tree.GetParentItem(tree.GetSelectedItem())), CString(_T("zdir")));
    // The pseudo root has a record of its own without a list; it is no location.
    const CVzShellItemData* pRootRecord = tree.GetItemRecord(TVI_ROOT);
    ASSERT_NE(pRootRecord, nullptr);
    EXPECT_TRUE(pRootRecord->m_pidl.IsEmpty());
    CVzPIDL pidlNone;
    EXPECT_FALSE(tree.GetItemPidl(TVI_ROOT, pidlNone));
}

TEST_F(ShellTreeTest, NewFoldersWithRefusedNames)
{
    const struct {
        LPCTSTR name;
        bool bValid;
    } rows[] = {
        {_T("New folder"), true}, {_T("   "), false},     {_T("a:b"), false},   {_T(".."), false},
        {_T("dots."), false},     {_T("..\\up"), false}, {_T(" ok "), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.name).GetString());
        EXPECT_EQ(IsValidNewFolderName(row.name), row.bValid);
    }
    // The name is taken as given, a leading blank too.
    HTREEITEM hNew = tree.CreateFolder(_T(" New folder"), Child(root, _T("zdir")));
    ASSERT_NE(hNew, nullptr);
    EXPECT_EQ(tree.GetItemText(hNew), CString(_T(" New folder")));
    EXPECT_EQ(tree.GetSelectedItem(), hNew);
    EXPECT_NE(::GetFileAttributesW(folder.PathOf(_T("zdir\\ New folder"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(tree.CreateFolder(_T("..\\up"), root), nullptr);
}

TEST_F(ShellTreeTest, ChangesOnDiskShowInTheExpandedItem)
{
    tree.m_dwOptions |= CVzShellTreeCtrl::kListFiles;
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    root = tree.GetChildItem(TVI_ROOT);
    ASSERT_TRUE(folder.MakeFolder(_T("mdir")));
    ASSERT_TRUE(ShellTest::PumpUntil([&] { return Children(root) == "adir file.txt zdir mdir"; }))
        << Children(root);
    ASSERT_TRUE(::DeleteFileW(folder.PathOf(_T("file.txt"))));
    EXPECT_TRUE(ShellTest::PumpUntil([&] { return Children(root) == "adir zdir mdir"; })) << Children(root);
}

TEST_F(ShellTreeTest, RenameInPlaceMovesTheFolderAndItsWatch)
{
    tree.ModifyStyle(0, TVS_EDITLABELS);
    const struct {
        const char* name;
        LPCTSTR typed;
        LPCTSTR expected;
        bool bRenamed;
    } rows[] = {
        {"same name with blanks", _T("  adir\t"), _T("adir"), false},
        {"new name", _T(" bdir "), _T("bdir"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HTREEITEM adir = Child(root, _T("adir"));
        ASSERT_NE(adir, nullptr);
        ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
        // Activated before the editor opens: a focus lost to the activation would end the edit.
        ASSERT_TRUE(WindowTest::Activate(tree.GetParent()->m_hWnd))
            << "the tree's host did not become the foreground window";
        CEdit* pEdit = tree.EditLabel(adir);
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetWindowText(row.typed);
        // Enter as the user presses it: the tree's label editor takes it on its way to the window.
        pEdit->SetFocus();
        WindowTest::SendChord({VK_RETURN});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(tree.GetItemText(adir), CString(row.expected));
        EXPECT_EQ(::GetFileAttributesW(folder.PathOf(_T("bdir\\deep"))) != INVALID_FILE_ATTRIBUTES, row.bRenamed);
        const CVzShellItemData* pData = tree.GetItemRecord(adir);
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(pData->m_pidl.GetFileSystemPath().CompareNoCase(folder.PathOf(row.expected)), 0);
        const auto pWatch = static_cast<CVzShellTreeCtrl::CVzSWDCTI*>(pData->m_pWatch);
        ASSERT_NE(pWatch, nullptr);
        EXPECT_EQ(pWatch->m_strPath.CompareNoCase(folder.PathOf(row.expected)), 0);
        // The renamed folder still opens, with its children under the new path.
        ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
        EXPECT_EQ(Children(adir), "deep");
    }
    // The root item's label opens read-only, so its name cannot be changed.
    CEdit* pEdit = tree.EditLabel(root);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->GetStyle() & ES_READONLY);
    const CString strRoot = tree.GetItemText(root);
    pEdit->SetFocus();
    WindowTest::SendChord({VK_RETURN});
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(tree.GetItemText(root), strRoot);
}

TEST_F(ShellTreeTest, RefreshKeyReadsTheExpandedItemsAgain)
{
    // Without watches, which would also keep a removed folder open until they let go of it.
    tree.m_dwOptions &= ~CVzShellTreeCtrl::kWatching;
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    root = tree.GetChildItem(TVI_ROOT);
    HTREEITEM adir = Child(root, _T("adir"));
    ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
    ASSERT_TRUE(folder.MakeFolder(_T("adir\\fresh")) && folder.MakeFolder(_T("new")));
    ASSERT_TRUE(::RemoveDirectoryW(folder.PathOf(_T("zdir"))));
    // Nothing is pumped: the watchers' notices wait in the queue, the key alone brings the changes.
    tree.SendMessage(WM_KEYDOWN, VK_F5, 0);
    EXPECT_EQ(Children(root), "adir new");
    EXPECT_EQ(Children(adir), "deep fresh");
}

// From an item, the refresh reads that item and the siblings after it again (and what is open below
// them), not the siblings before it.
TEST_F(ShellTreeTest, RefreshFromAnItemReadsItAndTheSiblingsAfterIt)
{
    tree.m_dwOptions &= ~CVzShellTreeCtrl::kWatching;
    const struct {
        const char* name;
        LPCTSTR lpszStart;
        const char* adir;
        const char* zdir;
    } rows[] = {{"from adir", _T("adir"), "deep fresh", "old late"}, {"from zdir", _T("zdir"), "deep", "old late"}};
    ASSERT_TRUE(folder.MakeFolder(_T("zdir\\old")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
        root = tree.GetChildItem(TVI_ROOT);
        const HTREEITEM adir = Child(root, _T("adir")), zdir = Child(root, _T("zdir"));
        ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
        ASSERT_TRUE(tree.ExpandWithNotify(zdir, TVE_EXPAND));
        ASSERT_TRUE(folder.MakeFolder(_T("adir\\fresh")) && folder.MakeFolder(_T("zdir\\late")));
        tree.RefreshExpandedItems(Child(root, row.lpszStart));
        EXPECT_EQ(Children(adir), row.adir);
        EXPECT_EQ(Children(zdir), row.zdir);
        ASSERT_TRUE(::RemoveDirectoryW(folder.PathOf(_T("adir\\fresh"))) &&
                    ::RemoveDirectoryW(folder.PathOf(_T("zdir\\late"))));
    }
}

TEST(ShellDeletionTest, OnlyOrdinaryItemsWithAPathMayBeDeleted)
{
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFile(_T("a.txt")));
    CVzPIDL desktop, drives, recycle;
    ASSERT_TRUE(desktop.GetSpecialFolderLocation(NULL, CSIDL_DESKTOP));
    ASSERT_TRUE(drives.GetSpecialFolderLocation(NULL, CSIDL_DRIVES));
    recycle.GetSpecialFolderLocation(NULL, CSIDL_BITBUCKET);
    const struct {
        const char* name;
        CVzPIDL pidl;
        CString expected;
    } rows[] = {
        {"the desktop", CVzPIDL(desktop), CString()},
        {"My Computer", CVzPIDL(drives), CString()},
        {"the Recycle Bin", CVzPIDL(recycle), CString()},
        {"a drive", CVzPIDL(_T("C:\\"), NULL), CString()},
        {"a folder", CVzPIDL(folder.GetPath(), NULL), folder.GetPath()},
        {"a file", CVzPIDL(folder.PathOf(_T("a.txt")), NULL), folder.PathOf(_T("a.txt"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DeletableShellPath(NULL, row.pidl).CompareNoCase(row.expected), 0);
    }
    for (LPCTSTR root : {_T("C:\\"), _T("D:"), _T("\\\\server\\share"), _T("\\\\server\\share\\")})
        EXPECT_TRUE(IsVolumeRoot(root)) << CStringA(root).GetString();
    for (LPCTSTR path : {_T("C:\\a"), _T("\\\\server\\share\\a")})
        EXPECT_FALSE(IsVolumeRoot(path)) << CStringA(path).GetString();
}

TEST_F(ShellTreeTest, ContextMenuIsTheShellsWithRenameOnlyWhenLabelsAreEditable)
{
    HTREEITEM adir = Child(root, _T("adir"));
    ASSERT_NE(adir, nullptr);
    for (const bool bEditable : {false, true}) {
        SCOPED_TRACE(bEditable ? "editable labels" : "fixed labels");
        tree.ModifyStyle(bEditable ? 0 : TVS_EDITLABELS, bEditable ? TVS_EDITLABELS : 0);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(tree.BuildItemContextMenu(adir, menu, CMF_EXPLORE | CMF_CANRENAME | CMF_NODEFAULT));
        ASSERT_GT(menu.GetMenuItemCount(), 0);
        bool bRename = false;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT nId = menu.GetMenuItemID(i);
            bRename = bRename || nId == CVzShellTreeCtrl::kRenameCommand;
            if (nId != 0 && nId != static_cast<UINT>(-1)) {
                EXPECT_GE(nId, CVzSCM::kFirstCommand);
                EXPECT_LE(nId, CVzSCM::kLastCommand);
            }
        }
        if (!bEditable) {
            EXPECT_FALSE(bRename);
        }
    }
    // A selected item stands for the selection, which must share one folder.
    HTREEITEM zdir = Child(root, _T("zdir"));
    ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
    HTREEITEM deep = Child(adir, _T("deep"));
    ASSERT_NE(zdir, nullptr);
    ASSERT_NE(deep, nullptr);
    const struct {
        const char* name;
        HTREEITEM hClicked, hOther;
        bool bShown;
    } rows[] = {{"siblings", adir, zdir, true}, {"two folders", deep, zdir, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tree.FocusItem(row.hClicked, true, true, false);
        tree.MarkItemSelected(row.hOther, true);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        EXPECT_EQ(tree.BuildItemContextMenu(row.hClicked, menu, CMF_EXPLORE | CMF_NODEFAULT), row.bShown);
    }
    // The items' menu itself: none, siblings, and items of two folders.
    CVzSCM scm;
    EXPECT_FALSE(tree.BuildItemsContextMenu({}, scm));
    EXPECT_TRUE(tree.BuildItemsContextMenu({adir, zdir}, scm));
    EXPECT_FALSE(tree.BuildItemsContextMenu({deep, zdir}, scm));
}

// The greyed entry under Ctrl stands for a shell that could not be asked; a shell that offers nothing
// for an item gives no menu, Ctrl or not.
TEST_F(ShellTreeTest, AnItemTheShellOffersNothingForGetsNoMenuEvenWithCtrlHeld)
{
    HTREEITEM adir = Child(root, _T("adir"));
    ASSERT_NE(adir, nullptr);
    // Asked for its default command only, the shell adds nothing for a plain folder.
    constexpr UINT kNothingOffered = CMF_DEFAULTONLY | CMF_NODEFAULT;
    constexpr UINT kOffered = CMF_EXPLORE | CMF_CANRENAME | CMF_NODEFAULT;
    const struct {
        const char* name;
        UINT nFlags;
        bool bCtrlDown, bShown, bGreyedEntry;
    } rows[] = {
        {"nothing offered", kNothingOffered, false, false, false},
        {"nothing offered, Ctrl", kNothingOffered, true, false, false},
        {"shell commands, Ctrl", kOffered, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        EXPECT_EQ(tree.BuildItemContextMenu(adir, menu, row.nFlags, row.bCtrlDown), row.bShown);
        const UINT nState = menu.GetMenuState(CVzShellTreeCtrl::kNoCommandsItem, MF_BYCOMMAND);
        EXPECT_EQ(nState != static_cast<UINT>(-1), row.bGreyedEntry);
        if (row.bGreyedEntry) {
            EXPECT_EQ(menu.GetMenuItemCount(), 1);
            EXPECT_TRUE(nState & MF_GRAYED);
            CString strText;
            menu.GetMenuString(CVzShellTreeCtrl::kNoCommandsItem, strText, MF_BYCOMMAND);
            EXPECT_EQ(strText, _T("---"));
        }
    }
}

TEST_F(ShellTreeTest, ReleasingAnItemStopsItsWatchAndThoseOfItsOpenSubfolders)
{
    ASSERT_TRUE(tree.SelectPath(folder.PathOf(_T("adir\\deep"))));
    HTREEITEM adir = Child(root, _T("adir"));
    HTREEITEM deep = Child(adir, _T("deep"));
    ASSERT_NE(deep, nullptr);
    ASSERT_TRUE(tree.ExpandWithNotify(deep, TVE_EXPAND));
    CVzSWDC_ThreadPool* pPool = GetWatchThreadPool();
    ASSERT_NE(pPool, nullptr);
    CVzSWDC* pWatch = tree.GetItemRecord(adir)->m_pWatch;
    CVzSWDC* pDeepWatch = tree.GetItemRecord(deep)->m_pWatch;
    ASSERT_NE(pPool->FindThreadOf(pWatch), nullptr);
    ASSERT_NE(pPool->FindThreadOf(pDeepWatch), nullptr);
    EXPECT_TRUE(tree.ReleaseItemWatches(adir));
    EXPECT_EQ(pPool->FindThreadOf(pWatch), nullptr);
    // The subfolders' items went with their watches.
    EXPECT_EQ(Children(adir), "");
    EXPECT_TRUE(HasButton(adir));
}

TEST_F(ShellTreeTest, IconsAreTheSystemsFadedForHiddenAndReadOnlyItems)
{
    // Read-only folders are read-only in name only, so the read-only items are files.
    ASSERT_TRUE(folder.MakeFolder(_T("hdir")) && folder.MakeFile(_T("r.txt")) && folder.MakeFile(_T("hr.txt")));
    ASSERT_TRUE(folder.MakeShortcut(_T("to-file.lnk"), _T("file.txt")));
    const struct {
        LPCTSTR name;
        DWORD dwFileAttributes;
        BYTE nAlpha;
    } rows[] = {
        {_T("adir"), FILE_ATTRIBUTE_NORMAL, 255},
        {_T("r.txt"), FILE_ATTRIBUTE_READONLY, 0x90},
        {_T("hdir"), FILE_ATTRIBUTE_HIDDEN, 0x48},
        {_T("hr.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, 0x48},
    };
    for (const auto& row : rows)
        ASSERT_TRUE(::SetFileAttributesW(folder.PathOf(row.name), row.dwFileAttributes));
    tree.m_dwOptions |= CVzShellTreeCtrl::kListFiles;
    tree.m_dwAttributesShow |= SFGAO_HIDDEN;
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    root = tree.GetChildItem(TVI_ROOT);
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.name).GetString());
        const HTREEITEM hItem = Child(root, row.name);
        ASSERT_NE(hItem, nullptr) << Children(root);
        EXPECT_EQ(tree.GetItemIconAlpha(hItem, 255), row.nAlpha);
        // The item's icon is the system's own image for it.
        const CVzCmdIcon* pIcon = tree.GetItemIcon(hItem);
        ASSERT_NE(pIcon, nullptr);
        EXPECT_FALSE(pIcon->IsEmpty());
    }
    // The shell names a shortcut without its extension.
    const HTREEITEM hLink = Child(root, _T("to-file"));
    ASSERT_NE(hLink, nullptr) << Children(root);
    EXPECT_TRUE(tree.GetItemRecord(hLink)->m_dwAttributes & SFGAO_LINK);
    // The shell's arrow is painted over it when the shell names one.
    EXPECT_EQ(CVzShellBase::g_iconLinkSmall.IsEmpty(), ::SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_LINK) <= 0);
    EXPECT_EQ(tree.GetIconCount(), ::ImageList_GetImageCount(CVzShellBase::g_ilSysSmall.GetSafeHandle()));
    // With both alphas opaque nothing is faded.
    tree.m_nAlphaHidden = tree.m_nAlphaReadOnly = 0xFF;
    EXPECT_EQ(tree.GetItemIconAlpha(Child(root, _T("hdir")), 200), 200);
    tree.m_nAlphaHidden = 0x48;
    tree.m_nAlphaReadOnly = 0x90;
    tree.FocusItem(Child(root, _T("adir")), true, true, false);
    EXPECT_TRUE(ShellTest::WriteWindowPng(tree.m_hWnd, "shell-tree-icons"));
    for (const auto& row : rows)
        ::SetFileAttributesW(folder.PathOf(row.name), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ShellTreeTest, DeletingTheCaretItemMovesTheCaretToItsParent)
{
    ASSERT_TRUE(tree.SelectPath(folder.PathOf(_T("adir\\deep"))));
    const HTREEITEM adir = Child(root, _T("adir"));
    const HTREEITEM deep = Child(adir, _T("deep"));
    ASSERT_EQ(tree.GetSelectedItem(), deep);
    // The caret's own location answers the caret; one outside the root answers nothing and moves nothing.
    EXPECT_EQ(tree.SelectPidl(CVzPIDL(folder.PathOf(_T("adir\\deep")), NULL)), deep);
    EXPECT_EQ(tree.SelectPath(_T("C:\\windows")), nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), deep);
    // Without apply the item is found, and the caret stays.
    EXPECT_EQ(tree.SelectPath(folder.PathOf(_T("zdir")), true, true, true, false), Child(root, _T("zdir")));
    EXPECT_EQ(tree.GetSelectedItem(), deep);

    ASSERT_TRUE(tree.DeleteItem(deep));
    EXPECT_EQ(tree.GetSelectedItem(), adir);
    EXPECT_FALSE(HasButton(adir));
    // A second child keeps the parent's button.
    const HTREEITEM zdir = Child(root, _T("zdir"));
    tree.FocusItem(zdir, true, true, false);
    ASSERT_TRUE(tree.DeleteItem(zdir));
    EXPECT_EQ(tree.GetSelectedItem(), root);
    EXPECT_TRUE(HasButton(root));
}

TEST_F(ShellTreeTest, ListingFilesRebuildsOnlyOnAChange)
{
    const HTREEITEM hFirstRoot = root;
    tree.SetFlag0AndRebuild(false, true);
    EXPECT_EQ(tree.GetChildItem(TVI_ROOT), hFirstRoot);
    tree.SetFlag0AndRebuild(true, true);
    EXPECT_TRUE(tree.GetFlag0());
    EXPECT_EQ(Children(tree.GetChildItem(TVI_ROOT)), "adir file.txt zdir");
    // Without the rebuild the items stay as they are until they are filled again.
    tree.SetFlag0AndRebuild(false, false);
    EXPECT_EQ(Children(tree.GetChildItem(TVI_ROOT)), "adir file.txt zdir");
    tree.ReloadItem(tree.GetChildItem(TVI_ROOT));
    EXPECT_EQ(Children(tree.GetChildItem(TVI_ROOT)), "adir zdir");
}

TEST_F(ShellTreeTest, ACaretWhoseFolderGoesOnDiskMovesToItsParent)
{
    ASSERT_TRUE(tree.SelectPath(folder.PathOf(_T("adir\\deep\\deeper"))));
    const HTREEITEM deep = Child(Child(root, _T("adir")), _T("deep"));
    const HTREEITEM deeper = tree.GetSelectedItem();
    ASSERT_EQ(tree.GetItemText(deeper), CString(_T("deeper")));
    // The folder's own watch holds it open; the shell lets go of it before it is removed.
    tree.ReleaseItemWatches(deeper);
    ASSERT_TRUE(::RemoveDirectoryW(folder.PathOf(_T("adir\\deep\\deeper"))));
    EXPECT_TRUE(ShellTest::PumpUntil([&] { return tree.GetSelectedItem() == deep; }));
    EXPECT_EQ(Children(deep), "");
    EXPECT_FALSE(HasButton(deep));
}

TEST_F(ShellTreeTest, DelayedFocusEndsAtTheLastLocationAskedEvenWhenThatIsTheCaret)
{
    const HTREEITEM adir = tree.SelectPath(folder.PathOf(_T("adir")));
    ASSERT_NE(adir, nullptr);
    const CVzPIDL pidlZdir(folder.PathOf(_T("zdir")), NULL), pidlAdir(folder.PathOf(_T("adir")), NULL);
    ASSERT_TRUE(tree.DelayFocusPIDL(pidlZdir));
    EXPECT_FALSE(tree.DelayFocusPIDL(pidlAdir)) << "the caret's own location posts nothing";
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(tree.GetSelectedItem(), adir) << "the burst ends at the caret";
    // The withdrawn location may be asked for again.
    ASSERT_TRUE(tree.DelayFocusPIDL(pidlZdir));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(tree.GetSelectedItem(), Child(root, _T("zdir")));
}

TEST_F(ShellTreeTest, DeleteAndEnterWithNothingSelected)
{
    tree.m_dwOptions &= ~CVzShellTreeCtrl::kWatching;
    const HTREEITEM zdir = Child(root, _T("zdir"));
    ASSERT_NE(zdir, nullptr);
    // The caret stands on zdir, but nothing is selected (as after a Ctrl-click).
    tree.FocusItem(zdir, false, true, false);
    tree.MarkItemSelected(zdir, false);
    ASSERT_EQ(tree.GetSelectedItem(), zdir);
    ASSERT_FALSE(tree.IsItemSelected(zdir));
    tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_NE(::GetFileAttributesW(folder.PathOf(_T("zdir"))), INVALID_FILE_ATTRIBUTES)
        << "the unselected caret's folder was deleted";
    EXPECT_EQ(Child(root, _T("zdir")), zdir);
    // Enter is the tree's key with or without a selection: a dialog's default button never gets it.
    tree.SetFocus();
    ASSERT_EQ(::GetFocus(), tree.m_hWnd);
    EXPECT_TRUE(tree.OnHookKeyDown(VK_RETURN));
}

TEST_F(ShellTreeTest, RefreshDropsTheButtonOfAnOpenFolderLeftEmptyAndANewWindowForgetsThePendingPlace)
{
    tree.m_dwOptions &= ~CVzShellTreeCtrl::kWatching;
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    root = tree.GetChildItem(TVI_ROOT);
    const HTREEITEM adir = Child(root, _T("adir"));
    ASSERT_TRUE(tree.ExpandWithNotify(adir, TVE_EXPAND));
    ASSERT_TRUE(::RemoveDirectoryW(folder.PathOf(_T("adir\\deep\\deeper"))) &&
                ::RemoveDirectoryW(folder.PathOf(_T("adir\\deep"))));
    tree.SendMessage(WM_KEYDOWN, VK_F5, 0);
    EXPECT_EQ(Children(adir), "");
    EXPECT_FALSE(HasButton(adir)) << "the open folder kept its button";

    // A request left pending when the window goes is not taken for one asked of the next window.
    const CVzPIDL pidlZdir(folder.PathOf(_T("zdir")), NULL);
    ASSERT_TRUE(tree.DelayFocusPIDL(pidlZdir));
    tree.DestroyWindow();
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                            CRect(0, 0, 300, 300), &TreeHost(), 400));
    tree.SetRootFolder(CVzPIDL(folder.GetPath(), NULL));
    EXPECT_TRUE(tree.DelayFocusPIDL(pidlZdir));
    WindowTest::PumpUntilIdle();
    CVzPIDL pidlCaret;
    ASSERT_TRUE(tree.GetItemPidl(tree.GetSelectedItem(), pidlCaret));
    EXPECT_TRUE(pidlCaret.IsEqual(pidlZdir));
}
