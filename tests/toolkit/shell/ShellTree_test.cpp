// The shell tree over a temporary folder: lazy expansion, collapse, selecting a deep location, new
// folders (with refused names), and a folder made on disk showing up in an expanded item.
#include "ShellFolderName.h"
#include "ShellTestSupport.h"
#include "VzShellTreeCtrl.h"
#include "WindowTestHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ShellTest::CHostWindow& TreeHost()
{
    static ShellTest::CHostWindow host;
    if (host.m_hWnd == NULL)
        host.CreateShown(300, 300);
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

TEST_F(ShellTreeTest, ChildrenAreMadeOnExpansionAndDroppedOnCollapse)
{
    EXPECT_EQ(Children(root), "adir zdir");
    HTREEITEM adir = Child(root, _T("adir"));
    ASSERT_NE(adir, nullptr);
    EXPECT_TRUE(HasButton(adir));
    EXPECT_EQ(Children(adir), "");
    ASSERT_TRUE(tree.ExpandItem(adir, TVE_EXPAND));
    EXPECT_EQ(Children(adir), "deep");
    ASSERT_TRUE(tree.ExpandItem(adir, TVE_COLLAPSE));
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

TEST_F(ShellTreeTest, SelectingADeepLocationExpandsThePath)
{
    ASSERT_TRUE(tree.SelectPath(folder.PathOf(_T("adir\\deep\\deeper"))));
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CString(_T("deeper")));
    EXPECT_FALSE(tree.SelectPath(folder.PathOf(_T("adir\\missing"))));
    EXPECT_FALSE(tree.SelectPath(_T("C:\\windows")));
    ASSERT_TRUE(ShellTest::WriteWindowPng(tree.m_hWnd, "shell-tree"));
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
    HTREEITEM hNew = tree.CreateFolder(Child(root, _T("zdir")), _T(" New folder "));
    ASSERT_NE(hNew, nullptr);
    EXPECT_EQ(tree.GetItemText(hNew), CString(_T("New folder")));
    EXPECT_EQ(tree.GetSelectedItem(), hNew);
    EXPECT_NE(::GetFileAttributesW(folder.PathOf(_T("zdir\\New folder"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(tree.CreateFolder(root, _T("..\\up")), nullptr);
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
