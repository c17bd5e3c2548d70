// The shell context menu of an item: the shell fills the menu within the id range, the range is the
// one it used, and the owner's window procedure is put back when the menu is unbound.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/pidl/VzPIDL.h"
#include "toolkit/shell/menu/VzSCM.h"
#include "toolkit/shell/base/VzShellBase.h"

#include <gtest/gtest.h>

// Follows one menu from binding the owner to unbinding it, checking the command range before and
// after the shell fills the menu.
TEST(ShellContextMenuTest, TheShellFillsTheMenuWithinTheRange)
{
    CVzShellLock lock;
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 3));
    const CVzPIDL pidl(folder.PathOf(_T("a.txt")), NULL);
    // The folder comes with a reference that this test gives back with Release at the end, after
    // the menu object has gone out of scope.
    IShellFolder* pParent = pidl.GetParentFolder();
    ASSERT_NE(pParent, nullptr);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Read after creation, when MFC has already put its own procedure on the window, so this is
    // the value that unbinding has to restore.
    const LONG_PTR procBefore = ::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC);
    {
        CVzSCM scm;
        scm.SetOwner(&owner);
        EXPECT_NE(::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC), procBefore);
        // Before a menu has been queried no id belongs to the shell, not even the first of the
        // range.
        EXPECT_FALSE(scm.IsOwnCommand(CVzSCM::kFirstCommand));
        ASSERT_TRUE(scm.CreateForItem(pParent, pidl));
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(scm.QueryContextMenu(menu, 0, CVzSCM::kFirstCommand, CVzSCM::kLastCommand, CMF_NORMAL));
        ASSERT_GT(menu.GetMenuItemCount(), 0);
        EXPECT_TRUE(scm.IsOwnCommand(CVzSCM::kFirstCommand));
        EXPECT_FALSE(scm.IsOwnCommand(CVzSCM::kFirstCommand - 1));
        // The range ends with the ids the shell really used, not with the highest one it was
        // offered, so kLastCommand lies outside it and InvokeCommand refuses it.
        EXPECT_FALSE(scm.IsOwnCommand(CVzSCM::kLastCommand));
        EXPECT_FALSE(scm.InvokeCommand(CVzSCM::kLastCommand));
        // Every command the menu holds is one of the shell's.
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT nId = menu.GetMenuItemID(i);
            // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu;
            // neither is a command.
            if (nId != 0 && nId != static_cast<UINT>(-1)) {
                EXPECT_TRUE(scm.IsOwnCommand(nId)) << nId;
            }
        }
        // Unbinds while the window still exists, so its procedure can be read back and compared.
        scm.SetOwner(nullptr);
        EXPECT_EQ(::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC), procBefore);
    }
    pParent->Release();
    owner.DestroyWindow();
}

namespace {

// Notes, as it goes, whether the shell menu's binding is still on the window.
class CDestroyWatchWnd : public CWnd
{
public:
    // Starts as true, so the test also fails if WM_NCDESTROY never arrives here.
    bool m_bBoundAtNcDestroy = true;
    // Set by the test after the window is created and before the menu is bound to it.
    LONG_PTR m_procBefore = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Looked at before the base class handles the message, because CWnd detaches the handle
        // during WM_NCDESTROY and m_hWnd would no longer name the window.
        if (message == WM_NCDESTROY)
            m_bBoundAtNcDestroy = ::GetPropW(m_hWnd, L"ShellContextMenu") != nullptr ||
                                  ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) != m_procBefore;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// Destroys the window without calling SetOwner(nullptr) first, so the binding has to take itself
// off by the time the window's WM_NCDESTROY reaches the class.
TEST(ShellContextMenuTest, DestroyingTheOwnerWhileBoundGivesItsProcedureBack)
{
    CVzSCM scm;
    CDestroyWatchWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    owner.m_procBefore = ::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC);
    scm.SetOwner(&owner);
    ASSERT_NE(::GetWindowLongPtrW(owner.m_hWnd, GWLP_WNDPROC), owner.m_procBefore);
    owner.DestroyWindow();
    EXPECT_FALSE(owner.m_bBoundAtNcDestroy);
}

TEST(ShellContextMenuTest, SelectingAShellCommandShowsItsHelpAndOtherIdsPassOn)
{
    CVzShellLock lock;
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 3));
    const CVzPIDL pidl(folder.PathOf(_T("a.txt")), NULL);
    IShellFolder* pParent = pidl.GetParentFolder();
    ASSERT_NE(pParent, nullptr);
    // Made with new and never deleted here: a CFrameWnd deletes itself once its window is
    // destroyed.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, _T("frame")));
    CWnd owner;
    ASSERT_TRUE(owner.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 10, 10), pFrame, 1));
    CVzSCM scm;
    scm.SetOwner(&owner);
    ASSERT_TRUE(scm.CreateForItem(pParent, pidl));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(scm.QueryContextMenu(menu, 0, CVzSCM::kFirstCommand, CVzSCM::kLastCommand, CMF_NORMAL));
    UINT nShellId = 0;
    // Stops at the first real command of the shell, leaving out separators and submenus.
    for (int i = 0; i < menu.GetMenuItemCount() && nShellId == 0; ++i) {
        const UINT nId = menu.GetMenuItemID(i);
        if (nId != 0 && nId != static_cast<UINT>(-1) && scm.IsOwnCommand(nId))
            nShellId = nId;
    }
    ASSERT_NE(0u, nShellId);
    const HMENU hMenu = menu.GetSafeHmenu();
    // Starts at -1 so that the 0 expected below must have been written by the handler.
    LRESULT lResult = -1;
    // A shell command is the menu's, whether or not the shell has a help text for it.
    EXPECT_TRUE(scm.HandleMenuMsg(WM_MENUSELECT, MAKEWPARAM(nShellId, MF_STRING), LPARAM(hMenu), lResult));
    EXPECT_EQ(0, lResult);
    EXPECT_TRUE(scm.HandleMenuMsg(WM_MENUSELECT, MAKEWPARAM(0, MF_SEPARATOR), LPARAM(hMenu), lResult));
    // False means the message was not taken and lets the owner handle its own commands.
    EXPECT_FALSE(scm.HandleMenuMsg(WM_MENUSELECT, MAKEWPARAM(CVzSCM::kLastCommand, MF_STRING), LPARAM(hMenu),
                                   lResult))
        << "an id of the owner's own";
    scm.SetOwner(nullptr);
    owner.DestroyWindow();
    pFrame->DestroyWindow();
    pParent->Release();
}
