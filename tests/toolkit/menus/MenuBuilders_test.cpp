// Building menus: from Win32 menus (bound and unbound), the recent-file list and the MDI window list.
#include "tests/toolkit/menus/MenuTestIds.h"
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

#include "framework/include/afxadv.h"
#include "framework/include/afxext.h"

#include <vector>

using MenuTest::CProfileWindow;

namespace {

// New and Exit frame the recent-file placeholder in Build; A and B are the two entries of the
// separator test.
constexpr UINT kCmdNew = 2201, kCmdExit = 2202, kCmdA = 2203, kCmdB = 2204;

// The texts of the menu's items, "-" for a separator.
std::vector<CString> Texts(const CVzPopupMenuWnd& menu)
{
    std::vector<CString> texts;
    // A separator is written as "-" before its text is asked for, so one list comparison checks
    // the order, the texts and the separators together.
    for (int i = 0; i < menu.ItemGetCount(); ++i)
        texts.push_back(menu.ItemGetInfo(i).IsSeparator() ? CString(L"-") : menu.ItemGetText(i));
    return texts;
}

std::vector<CString> Expect(std::initializer_list<LPCWSTR> texts)
{
    return std::vector<CString>(texts.begin(), texts.end());
}

// Owns its menu handle for the length of a scope. Pass it by reference: a copy would destroy the
// same handle a second time.
class CTempMenu
{
public:
    CTempMenu() : m_hMenu(::CreatePopupMenu()) {}
    ~CTempMenu() { ::DestroyMenu(m_hMenu); }
    // Returns the object itself so that entries can be chained in menu order. The defaults let a
    // separator be added with its flag alone.
    CTempMenu& Add(UINT nFlags, UINT_PTR nId = 0, LPCWSTR lpszText = nullptr)
    {
        ::AppendMenuW(m_hMenu, nFlags, nId, lpszText);
        return *this;
    }
    HMENU Get() const { return m_hMenu; }

private:
    HMENU m_hMenu;
};

} // namespace

TEST(MenuBuildersTest, SeparatorsInARowCollapseAndTheLayoutHidesTheEdges)
{
    CProfileWindow window;
    CVzPopupMenuWnd menu;
    MenuTest::MakeRoot(menu, window.Get());
    CTempMenu source;
    // Six entries go in: separator, A, two separators in a row, B, separator.
    source.Add(MF_SEPARATOR).Add(MF_STRING, kCmdA, L"A").Add(MF_SEPARATOR).Add(MF_SEPARATOR);
    source.Add(MF_STRING, kCmdB, L"B").Add(MF_SEPARATOR);
    ASSERT_TRUE(menu.UpdateFromMenuHandle(source.Get(), true, true));
    // Five items come out. Only the pair between A and B shrinks to one; the separators at the two
    // ends stay in the item list.
    EXPECT_EQ(Texts(menu), Expect({L"-", L"A", L"-", L"B", L"-"}));
    // The end separators exist as items 0 and 4 but are not displayed, so code that counts items
    // must not take the count for the number of visible rows.
    const bool displayed[] = {false, true, true, true, false};
    for (int i = 0; i < menu.ItemGetCount(); ++i)
        EXPECT_EQ(menu.ItemIsDisplayed(i), displayed[i]) << i;
}

TEST(MenuBuildersTest, UnboundEntriesKeepTheirStatesAndLeaveTheProfileAlone)
{
    // Declared before the menu, so the menu is destroyed first, while its window and profile still
    // exist.
    CProfileWindow window;
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(menu, window.Get()));
    EXPECT_EQ(Texts(menu),
              Expect({L"&Open...", L"&Save", L"-", L"Show &grid", L"&Print", L"&Export", L"-", L"E&xit"}));
    // The item text compared above holds no shortcut: the key is kept apart as the accelerator
    // text.
    EXPECT_EQ(menu.ItemGetAccelText(0), L"Ctrl+O");
    EXPECT_TRUE(menu.ItemGetInfo(3).m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked);
    EXPECT_FALSE(menu.ItemIsEnabled(4));
    EXPECT_TRUE(menu.ItemIsEnabled(0));
    ASSERT_NE(menu.ItemGetSubMenu(5), nullptr);
    EXPECT_EQ(menu.ItemGetSubMenu(5)->ItemGetText(0), L"As &text");
    // Building unbound must not create a command item. The bound test below expects the opposite
    // for the same id.
    EXPECT_EQ(g_CmdManager->CmdGetPtr(window.Profile(), ID_TEST_OPEN), nullptr);
}

TEST(MenuBuildersTest, BoundEntriesRegisterTheirCommands)
{
    CProfileWindow window;
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(menu.LoadMenuResource(window.Get(), IDR_TEST_MENU));
    ASSERT_EQ(menu.ItemGetCount(), 8);
    EXPECT_NE(g_CmdManager->CmdGetPtr(window.Profile(), ID_TEST_OPEN), nullptr);
    EXPECT_EQ(menu.ItemGetCmdID(0), UINT(ID_TEST_OPEN));
    // The access character is reported in upper case, taken from the letter after the ampersand in
    // "&Open...".
    EXPECT_EQ(menu.ItemGetInfo(0).GetAccessChar(), L'O');
    EXPECT_TRUE(menu.IsRoot());
}

namespace {

// Puts its own recent-file list behind the menus' static pointer, and builds a menu whose
// placeholder is replaced by the entries of that list. A test calls SetFiles first, if it wants
// files, and then Build, because the list is read during the build.
class RecentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WCHAR szDir[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, szDir);
        // The files are placed in the current folder, so the menu can show them by bare name, such
        // as "a.txt".
        m_strDir = szDir;
        CVzPopupMenuWnd::g_pRecentFileList = &m_list;
    }
    // The static pointer refers to a member of this fixture, so it has to be cleared before the
    // fixture goes away.
    void TearDown() override { CVzPopupMenuWnd::g_pRecentFileList = nullptr; }
    // Files named by their letters, in the current folder; an empty letter leaves the entry empty.
    void SetFiles(LPCWSTR lpszLetters)
    {
        // The position of a letter is the index of its entry: " bc" empties entry 0 and puts b.txt
        // into entry 1 and c.txt into entry 2. The list has room for 16 letters.
        for (int i = 0; lpszLetters[i]; ++i)
            m_list[i] =
                lpszLetters[i] == L' ' ? CString() : m_strDir + L"\\" + CString(lpszLetters[i]) + L".txt";
    }
    bool Build(CVzPopupMenuWnd& menu)
    {
        CTempMenu source;
        // The entry with id 0xE110 is the placeholder; its own text never appears in the built
        // menu.
        source.Add(MF_STRING, kCmdNew, L"&New").Add(MF_SEPARATOR).Add(MF_STRING, 0xE110, L"Recent File");
        source.Add(MF_SEPARATOR).Add(MF_STRING, kCmdExit, L"E&xit");
        CMenu wrapper;
        wrapper.Attach(source.Get());
        const bool bBuilt = menu.UpdateFromMenu(m_window.Get(), &wrapper, false, true, false);
        // The wrapper's destructor would destroy an attached menu, and CTempMenu destroys it as
        // well. Detaching leaves CTempMenu as the single owner.
        wrapper.Detach();
        return bBuilt;
    }

    CRecentFileList m_list{0, L"Recent File List", L"File%d", 16};
    CProfileWindow m_window;
    CString m_strDir;
};

} // namespace

TEST_F(RecentFilesTest, EmptyListLeavesNothingAtThePlaceholder)
{
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(Build(menu));
    // The placeholder goes together with one of the two separators around it, so no double
    // separator is left.
    EXPECT_EQ(Texts(menu), Expect({L"&New", L"-", L"E&xit"}));
}

TEST_F(RecentFilesTest, ThreeFilesAreNumberedAndFollowedByOneSeparator)
{
    SetFiles(L"abc");
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(Build(menu));
    EXPECT_EQ(Texts(menu), Expect({L"&New", L"-", L"&1 a.txt", L"&2 b.txt", L"&3 c.txt", L"-", L"E&xit"}));
    EXPECT_EQ(menu.ItemGetCmdID(2), 0xE110u);
    // Ids run on from the placeholder's: the second file has 0xE110 + 1 = 0xE111, and its texts
    // say "Recent file 2".
    const CVzCmdItem* pCmdItem = g_CmdManager->CmdGetPtr(m_window.Profile(), 0xE111);
    ASSERT_NE(pCmdItem, nullptr);
    EXPECT_EQ(pCmdItem->m_sToolbarText, L"Recent file 2");
    EXPECT_EQ(pCmdItem->m_sTipTool, L"Recent file 2 (\"b.txt\")");
    EXPECT_EQ(pCmdItem->m_sTipStatus, pCmdItem->m_sTipTool);
}

TEST_F(RecentFilesTest, TheTenthFileHasTheMnemonicZero)
{
    SetFiles(L"abcdefghij");
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(Build(menu));
    // New, a separator, ten files, a separator and Exit make 14 items. The files start at index 2,
    // so the tenth is at 2 + 9 = 11.
    ASSERT_EQ(menu.ItemGetCount(), 14);
    EXPECT_EQ(menu.ItemGetText(11), L"1&0 j.txt");
    EXPECT_EQ(menu.ItemGetInfo(11).GetAccessChar(), L'0');
    CVzPopupMenuWnd::g_OptMruFullPathText = true;
    CVzPopupMenuWnd full;
    ASSERT_TRUE(Build(full));
    // The option counts while the menu is built, so it can be put back before the finished text is
    // compared.
    CVzPopupMenuWnd::g_OptMruFullPathText = false;
    EXPECT_EQ(full.ItemGetText(2), L"&1 " + m_strDir + L"\\a.txt");
}

TEST_F(RecentFilesTest, AnEmptyEntryUsesUpItsNumberButLeavesNoGap)
{
    SetFiles(L" bc");
    CVzPopupMenuWnd menu;
    ASSERT_TRUE(Build(menu));
    // Numbers follow the index in the list, not the row in the menu: with entry 0 empty, the first
    // file shown is number 2.
    EXPECT_EQ(Texts(menu), Expect({L"&New", L"-", L"&2 b.txt", L"&3 c.txt", L"-", L"E&xit"}));
}

namespace {

LPCWSTR RegisterMdiChildClass()
{
    static const LPCWSTR kClass = L"ZemMenuTestMdiChild";
    WNDCLASSW wc = {};
    // An MDI child needs this default procedure in place of DefWindowProc, or the MDI client could
    // not manage it properly.
    wc.lpfnWndProc = ::DefMDIChildProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    ::RegisterClassW(&wc);
    // The name is returned whatever the registration gave, so a repeated call in the same process
    // still yields a usable class.
    return kClass;
}

} // namespace

TEST(MenuBuildersTest, WindowListShowsNineChildrenThenMoreWindows)
{
    // An MFC frame window deletes its own object when its window is destroyed. It therefore lives
    // on the heap and is ended by DestroyWindow, not by delete.
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame"));
    const HWND hWndFrame = pFrame->GetSafeHwnd();
    ASSERT_TRUE(g_CmdManager->OpenCommandProfile(L"menus-mdi", hWndFrame));
    const LPCWSTR lpszClass = RegisterMdiChildClass();
    for (int i = 1; i <= 13; ++i) {
        CString strTitle;
        strTitle.Format(L"Doc %d", i);
        MDICREATESTRUCTW mcs = {lpszClass,  strTitle, ::GetModuleHandleW(nullptr), 0, 0, 100, 80,
                                WS_VISIBLE, 0};
        HWND hWndChild =
            HWND(::SendMessageW(pFrame->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        ASSERT_NE(hWndChild, nullptr);
        // Hiding Doc 2 leaves 12 visible children, more than the nine the list shows, and puts a
        // gap near the start of the numbering.
        if (i == 2)
            ::ShowWindow(hWndChild, SW_HIDE);
    }
    CVzPopupMenuWnd menu;
    MenuTest::MakeRoot(menu, hWndFrame);
    ASSERT_TRUE(menu.ItemInsertSpecial(0xE132, -1, L"&Cascade"));
    ASSERT_TRUE(menu.AppendMdiWindowList());
    // A hidden child takes no number, so Doc 3 becomes entry 2 and Doc 10 entry 9. Docs 11 to 13
    // are reached through the last item.
    EXPECT_EQ(Texts(menu),
              Expect({L"&Cascade", L"-", L"&1 Doc 1", L"&2 Doc 3", L"&3 Doc 4", L"&4 Doc 5", L"&5 Doc 6",
                      L"&6 Doc 7", L"&7 Doc 8", L"&8 Doc 9", L"&9 Doc 10", L"-", L"More Windows"}));
    EXPECT_EQ(menu.ItemGetCmdID(12), UINT(CVzPopupMenuWnd::kMoreWindowsCmd));
    g_CmdManager->ProfileDestroy(L"menus-mdi", true);
    ::DestroyWindow(hWndFrame);
}

TEST(MenuBuildersTest, WindowListNeedsAnMdiFrame)
{
    CProfileWindow window;
    CVzPopupMenuWnd menu;
    MenuTest::MakeRoot(menu, window.Get());
    // The refusal leaves the menu as it was: not even the leading separator is added.
    EXPECT_FALSE(menu.AppendMdiWindowList());
    EXPECT_EQ(menu.ItemGetCount(), 0);
}
