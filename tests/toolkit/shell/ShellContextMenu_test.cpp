// The shell context menu of an item: the shell fills the menu within the id range, the range is the
// one it used, and the owner's window procedure is put back when the menu is unbound.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/pidl/VzPIDL.h"
#include "toolkit/shell/menu/VzSCM.h"
#include "toolkit/shell/base/VzShellBase.h"

#include <gtest/gtest.h>

TEST(ShellContextMenuTest, TheShellFillsTheMenuWithinTheRange)
{
    CVzShellLock lock;
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 3));
    const CVzPIDL pidl(folder.PathOf(_T("a.txt")), NULL);
    IShellFolder* pParent = pidl.GetParentFolder();
    ASSERT_NE(pParent, nullptr);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const LONG_PTR procBefore = ::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC);
    {
        CVzSCM scm;
        scm.SetOwner(&owner);
        EXPECT_NE(::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC), procBefore);
        EXPECT_FALSE(scm.IsOwnCommand(CVzSCM::kFirstCommand));
        ASSERT_TRUE(scm.CreateForItem(pParent, pidl));
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(scm.QueryContextMenu(menu, 0, CVzSCM::kFirstCommand, CVzSCM::kLastCommand, CMF_NORMAL));
        ASSERT_GT(menu.GetMenuItemCount(), 0);
        EXPECT_TRUE(scm.IsOwnCommand(CVzSCM::kFirstCommand));
        EXPECT_FALSE(scm.IsOwnCommand(CVzSCM::kFirstCommand - 1));
        EXPECT_FALSE(scm.IsOwnCommand(CVzSCM::kLastCommand));
        EXPECT_FALSE(scm.InvokeCommand(CVzSCM::kLastCommand));
        // Every command the menu holds is one of the shell's.
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT nId = menu.GetMenuItemID(i);
            if (nId != 0 && nId != static_cast<UINT>(-1)) {
                EXPECT_TRUE(scm.IsOwnCommand(nId)) << nId;
            }
        }
        scm.SetOwner(nullptr);
        EXPECT_EQ(::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC), procBefore);
    }
    pParent->Release();
    owner.DestroyWindow();
}
