// Renaming a shell item through its parent folder, as the list and tree do when a label edit ends.
#include "toolkit/shell/base/ShellRename.h"
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/base/VzShellBase.h"

#include <gtest/gtest.h>

// Checks the rename in two places: on disk, where the old name must be gone and the new one
// present, and in the id handed back.
TEST(ShellRenameTest, RenamesTheFileAndHandsBackItsNewId)
{
    CVzShellLock lock;
    ASSERT_TRUE(lock.ShellIsValid());
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFile(_T("old.txt"), 3));
    CVzPIDL pidlFile(folder.PathOf(_T("old.txt")), NULL);
    ASSERT_FALSE(pidlFile.IsEmpty());

    CVzPIDL relative;
    EXPECT_EQ(ShellRenameItem(pidlFile, L"new.txt", relative), S_OK);
    ASSERT_FALSE(relative.IsEmpty());
    EXPECT_EQ(::GetFileAttributes(folder.PathOf(_T("old.txt"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributes(folder.PathOf(_T("new.txt"))), INVALID_FILE_ATTRIBUTES);
    CVzPIDL parent, renamed;
    // The new id is relative to the parent folder and has no path of its own. It is joined with
    // the parent taken from the old id, which still fits because a rename does not move the file.
    parent.Attach(CVzPIDL::stat_CopyParent(pidlFile));
    renamed.AssignCombined(parent, relative);
    EXPECT_EQ(renamed.GetFileSystemPath().CompareNoCase(folder.PathOf(_T("new.txt"))), 0);
}

// A null id must give a failure code and leave the output id empty.
TEST(ShellRenameTest, AnEmptyIdFailsWithoutAnId)
{
    CVzShellLock lock;
    ASSERT_TRUE(lock.ShellIsValid());
    CVzPIDL relative;
    EXPECT_TRUE(FAILED(ShellRenameItem(nullptr, L"x", relative)));
    EXPECT_TRUE(relative.IsEmpty());
}
