// The tab page container as the application uses it: eight pages of which three are hidden, page ids
// 257 + index, one page shown at the page area, Ctrl+PgUp/PgDn and Alt+mnemonic switching, removal and
// orientation.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr UINT kContainerId = 1000;
const LPCTSTR kTexts[] = {_T("&Alpha"), _T("&Bravo"), _T("&Charlie"), _T("&Delta"),
                          _T("&Echo"),  _T("&Foxtrot"), _T("&Golf"), _T("&Apex")};

// Holds the keys down in this thread's key state, the way the framework's key checks read it.
class CHeldKeys
{
public:
    explicit CHeldKeys(std::initializer_list<int> keys)
    {
        BYTE state[256] = {};
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~CHeldKeys()
    {
        BYTE state[256] = {};
        ::SetKeyboardState(state);
    }
};

class TabPageContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
        CWnd& host = TabTest::Host(420, 300);
        ASSERT_TRUE(WindowTest::Activate(host.m_hWnd)) << "the host did not become the foreground window";
        ASSERT_TRUE(container.Create(&host, CRect(10, 10, 410, 290), kContainerId));
        ASSERT_NE(container.GetSafeTabWindow(), nullptr);
        container.SetOrientation(0);
    }

    void TearDown() override
    {
        if (container.m_hWnd)
            container.DestroyWindow();
        pages.clear();
    }

    // The application's recipe: eight pages appended without selecting, pages 4, 5 and 7 hidden,
    // scroll buttons only when the tabs overflow.
    void AddPages(int nCount = 8)
    {
        for (int i = 0; i < nCount; ++i) {
            auto page = std::make_unique<TabTest::CPageWnd>();
            ASSERT_TRUE(page->Create(&container, kTexts[i] + 1, 10 + i));
            ASSERT_TRUE(container.InsertPageWithHIcon(page->m_hWnd, kTexts[i], nullptr, false));
            pages.push_back(std::move(page));
        }
    }

    void ApplyRecipe()
    {
        AddPages();
        container.ShowPage(4, false);
        container.ShowPage(5, false);
        container.ShowPage(7, false);
        container.SetTabStyle0x4000(true);
        WindowTest::PumpUntilIdle();
    }

    std::vector<int> ShownPages()
    {
        std::vector<int> shown;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->GetStyle() & WS_VISIBLE)
                shown.push_back(int(i));
        return shown;
    }

    CRect PageRect(int nIndex)
    {
        CRect rect;
        pages[nIndex]->GetWindowRect(&rect);
        container.ScreenToClient(&rect);
        return rect;
    }

    // A key pressed on the focused page, through the message loop's pre-translation.
    void PressKey(UINT nKey)
    {
        ::PostMessage(::GetFocus(), WM_KEYDOWN, nKey, 1);
        WindowTest::PumpUntilIdle();
    }

    bool HookKey(UINT nKey, bool bDown)
    {
        MSG msg = {::GetFocus(), UINT(bDown ? WM_KEYDOWN : WM_KEYUP), nKey,
                   LPARAM(::MapVirtualKey(nKey, MAPVK_VK_TO_VSC) << 16)};
        return container.OnHookSpyKeyMsg(msg);
    }

    CVzTabPageContainerWnd container;
    std::vector<std::unique_ptr<TabTest::CPageWnd>> pages;
};

TEST_F(TabPageContainerTest, TheApplicationsRecipe)
{
    ApplyRecipe();
    EXPECT_EQ(container.GetPageCount(), 8);
    EXPECT_EQ(container.GetSelectedPageIndex(), 0);
    EXPECT_EQ(ShownPages(), std::vector<int>{0});
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pages[i]->GetDlgCtrlID(), 257 + i);
        EXPECT_EQ(container.GetPageHwnd(i), pages[i]->m_hWnd);
        EXPECT_EQ(container.IsPageVisible(i), i != 4 && i != 5 && i != 7);
    }
    EXPECT_EQ(container.FindPageByHwnd(pages[5]->m_hWnd), -1);
    EXPECT_EQ(container.FindPageByHwnd(pages[6]->m_hWnd), 6);
    // The strip docks at the top; the selected page fills the rest.
    CRect rcStrip, rcClient;
    container.GetSafeTabWindow()->GetWindowRect(&rcStrip);
    container.ScreenToClient(&rcStrip);
    container.GetClientRect(&rcClient);
    EXPECT_EQ(rcStrip.top, 0);
    EXPECT_EQ(PageRect(0), CRect(0, rcStrip.bottom, rcClient.right, rcClient.bottom));
    // Selecting shows that page alone, at the same place.
    container.SelectPage(2);
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
    EXPECT_EQ(PageRect(2), CRect(0, rcStrip.bottom, rcClient.right, rcClient.bottom));
    EXPECT_EQ(PageRect(6), PageRect(2));
    // Hiding the selected page leaves none selected and none shown.
    EXPECT_TRUE(container.ShowPage(2, false));
    EXPECT_EQ(container.GetSelectedPageIndex(), -1);
    EXPECT_EQ(ShownPages(), std::vector<int>{});
    container.SelectPage(3);
    EXPECT_EQ(ShownPages(), std::vector<int>{3});
    EXPECT_FALSE(container.ShowPage(2, true));
    EXPECT_EQ(container.GetSelectedPageIndex(), 3);
}

TEST_F(TabPageContainerTest, CtrlPageKeysSwitchToVisibleEnabledPages)
{
    ApplyRecipe();
    pages[1]->EnableWindow(FALSE);
    container.SelectPage(3);
    pages[3]->SetFocus();
    ASSERT_EQ(::GetFocus(), pages[3]->m_hWnd);
    const struct
    {
        UINT key;
        int selected;
    } rows[] = {
        {VK_NEXT, 6},  // 4 and 5 are hidden
        {VK_NEXT, 0},  // 7 is hidden: round to the first
        {VK_NEXT, 2},  // 1 is disabled
        {VK_PRIOR, 0}, //
        {VK_PRIOR, 6}, // backwards round the end
    };
    CHeldKeys keys({VK_CONTROL});
    for (const auto& row : rows) {
        PressKey(row.key);
        EXPECT_EQ(container.GetSelectedPageIndex(), row.selected);
        // The focus moves with the page.
        EXPECT_EQ(::GetFocus(), pages[row.selected]->m_hWnd);
    }
    // Ctrl+Tab stays off unless enabled.
    PressKey(VK_TAB);
    EXPECT_EQ(container.GetSelectedPageIndex(), 6);
    container.SetKeyboardOptions(container.GetContainerOptions() | CVzTabPageContainerWnd::kOptionCtrlTab);
    PressKey(VK_TAB);
    EXPECT_EQ(container.GetSelectedPageIndex(), 0);
}

TEST_F(TabPageContainerTest, NothingSwitchesWithASinglePageOrWithoutTheFocusInside)
{
    AddPages(1);
    pages[0]->SetFocus();
    CHeldKeys keys({VK_CONTROL});
    EXPECT_FALSE(container.SelectNextPage(true));
    PressKey(VK_NEXT);
    EXPECT_EQ(container.GetSelectedPageIndex(), 0);
}

TEST_F(TabPageContainerTest, AltMnemonicSelectsTheNextTabWithThatCharacterOnThePressOnly)
{
    ApplyRecipe();
    container.ShowPage(7, true);
    container.SelectPage(6);
    pages[6]->SetFocus();
    CHeldKeys keys({VK_MENU});
    EXPECT_TRUE(HookKey('A', true));
    EXPECT_EQ(container.GetSelectedPageIndex(), 7);
    // The release does not search again: the press already took the user to "&Apex".
    EXPECT_FALSE(HookKey('A', false));
    EXPECT_EQ(container.GetSelectedPageIndex(), 7);
    EXPECT_TRUE(HookKey('A', true));
    EXPECT_EQ(container.GetSelectedPageIndex(), 0);
    EXPECT_TRUE(HookKey('D', true));
    EXPECT_EQ(container.GetSelectedPageIndex(), 3);
    // Hidden tabs are no targets; a character no tab has is left alone.
    EXPECT_FALSE(HookKey('E', true));
    EXPECT_FALSE(HookKey('Z', true));
    EXPECT_EQ(container.GetSelectedPageIndex(), 3);
}

// Real key presses reach the container through its keyboard hook, whatever window inside it has the focus.
TEST_F(TabPageContainerTest, TypedKeysSwitchPagesThroughTheKeyboardHook)
{
    ApplyRecipe();
    ASSERT_TRUE(WindowTest::Activate(TabTest::Host().m_hWnd))
        << "the host did not become the foreground window";
    pages[0]->SetFocus();
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(::GetFocus(), pages[0]->m_hWnd);
    auto type = [](std::initializer_list<std::pair<WORD, bool>> keys) {
        for (const auto& [key, down] : keys) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            ::SendInput(1, &input, sizeof(INPUT));
            WindowTest::PumpUntilIdle();
        }
    };
    type({{VK_CONTROL, true}, {VK_NEXT, true}, {VK_NEXT, false}, {VK_CONTROL, false}});
    EXPECT_EQ(container.GetSelectedPageIndex(), 1);
    type({{VK_MENU, true}, {'D', true}, {'D', false}, {VK_MENU, false}});
    EXPECT_EQ(container.GetSelectedPageIndex(), 3);
    EXPECT_EQ(::GetFocus(), pages[3]->m_hWnd);
}

// A way of switching pages and the page it selects.
struct SwitchRow
{
    const char* name;
    int selected;
    void (*select)(CVzTabPageContainerWnd&);
};

// A switch in a shown container leaves the strip to be drawn with the new page once the switch is over
// (a burst of page keys draws the strip once, not once per key), and the screen then shows the strip
// with its new tab selected.
TEST_F(TabPageContainerTest, ASwitchDrawsTheStripWithThePageAndTheScreenShowsIt)
{
    ApplyRecipe();
    CVzTabWnd& strip = *container.GetSafeTabWindow();
    CRect rcStrip;
    strip.GetClientRect(&rcStrip);
    pages[0]->SetFocus();
    const SwitchRow rows[] = {
        {"SelectPage", 2, [](CVzTabPageContainerWnd& c) { c.SelectPage(2); }},
        {"CtrlPgDn", 3, [](CVzTabPageContainerWnd& c) { c.SelectNextPage(true); }},
        {"CtrlPgUp", 2, [](CVzTabPageContainerWnd& c) { c.SelectNextPage(false); }},
        {"AltA", 0,
         [](CVzTabPageContainerWnd& c) {
             CHeldKeys keys({VK_MENU});
             MSG msg = {::GetFocus(), WM_KEYDOWN, 'A', LPARAM(::MapVirtualKey('A', MAPVK_VK_TO_VSC) << 16)};
             c.OnHookSpyKeyMsg(msg);
         }},
    };
    for (const auto& row : rows) {
        WindowTest::PumpUntilIdle();
        row.select(container);
        EXPECT_EQ(container.GetSelectedPageIndex(), row.selected) << row.name;
        CRect rcUpdate;
        EXPECT_TRUE(strip.GetUpdateRect(&rcUpdate) && rcUpdate == rcStrip) << row.name << ": drawn at once";
        EXPECT_TRUE(
            TabTest::ScreenShowsWhatItPrints(strip.m_hWnd, std::string("container_strip_after_") + row.name))
            << row.name;
    }
}

// A switch shows the new page and hides the old one at once, placed where the strip leaves room, also
// while the next switch's message waits ahead of the paint.
TEST_F(TabPageContainerTest, ASwitchShowsTheNewPageAtOnceInThePageArea)
{
    ApplyRecipe();
    const HWND hWndHost = ::GetAncestor(container.m_hWnd, GA_ROOT);
    pages[0]->SetFocus();
    WindowTest::PumpUntilIdle();
    CRect rcArea;
    pages[0]->GetWindowRect(&rcArea);
    const SwitchRow rows[] = {
        {"SelectPage2", 2, [](CVzTabPageContainerWnd& c) { c.SelectPage(2); }},
        {"CtrlPgDn", 3, [](CVzTabPageContainerWnd& c) { c.SelectNextPage(true); }},
        {"SelectPage6", 6, [](CVzTabPageContainerWnd& c) { c.SelectPage(6); }},
    };
    int nOld = 0;
    for (const auto& row : rows) {
        ::PostMessage(hWndHost, WM_NULL, 0, 0);
        row.select(container);
        ASSERT_EQ(container.GetSelectedPageIndex(), row.selected) << row.name;
        EXPECT_TRUE(pages[size_t(row.selected)]->IsWindowVisible()) << row.name;
        EXPECT_FALSE(pages[size_t(nOld)]->IsWindowVisible()) << row.name;
        CRect rcPage;
        pages[size_t(row.selected)]->GetWindowRect(&rcPage);
        EXPECT_EQ(rcPage, rcArea) << row.name;
        MSG msg;
        ::PeekMessage(&msg, hWndHost, WM_NULL, WM_NULL, PM_REMOVE);
        nOld = row.selected;
    }
}

TEST_F(TabPageContainerTest, InsertingAndRemovingRenumbersAndReselects)
{
    AddPages(3);
    container.SelectPage(1);
    auto page = std::make_unique<TabTest::CPageWnd>();
    ASSERT_TRUE(page->Create(&container, _T("New"), 99));
    ASSERT_TRUE(container.InsertPageWithHIcon(page->m_hWnd, _T("New"), nullptr, false, 0, false));
    pages.insert(pages.begin(), std::move(page));
    EXPECT_EQ(container.GetSelectedPageIndex(), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages[i]->GetDlgCtrlID(), 257 + i);
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
    // Removing a run selects the page before it, whatever was selected.
    EXPECT_EQ(container.RemovePages(2, 1, false), 1);
    pages.erase(pages.begin() + 2);
    EXPECT_EQ(container.GetSelectedPageIndex(), 1);
    EXPECT_EQ(pages[2]->GetDlgCtrlID(), 259);
    EXPECT_EQ(container.RemovePages(5, 1, false), 0);
    // Removing everything leaves an empty container with the strip hidden.
    EXPECT_EQ(container.RemovePages(0, 10, false), 3);
    EXPECT_EQ(container.GetPageCount(), 0);
    EXPECT_FALSE(container.GetSafeTabWindow()->GetStyle() & WS_VISIBLE);
}

TEST_F(TabPageContainerTest, ALeftStripPutsThePagesToItsRight)
{
    AddPages(3);
    container.SetOrientation(2);
    CRect rcStrip, rcClient;
    container.GetSafeTabWindow()->GetWindowRect(&rcStrip);
    container.ScreenToClient(&rcStrip);
    container.GetClientRect(&rcClient);
    EXPECT_EQ(rcStrip.left, 0);
    EXPECT_EQ(rcStrip.Height(), rcClient.Height());
    EXPECT_EQ(PageRect(0), CRect(rcStrip.right, 0, rcClient.right, rcClient.bottom));
}

// A container of the application's kind: its own WM_CREATE handler already finds the strip.
class CCheckingContainer : public CVzTabPageContainerWnd
{
public:
    bool bStripAtCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        bStripAtCreate = m_pWndStrip && m_pWndStrip->GetSafeHwnd();
        return CVzTabPageContainerWnd::OnCreate(lpCreateStruct);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckingContainer, CVzTabPageContainerWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(TabPageContainerCreation, TheStripExistsBeforeADerivedCreateHandlerRuns)
{
    CCheckingContainer container;
    ASSERT_TRUE(container.Create(&TabTest::Host(), CRect(0, 0, 200, 100), 7));
    EXPECT_TRUE(container.bStripAtCreate);
    EXPECT_EQ(container.GetSafeTabWindow()->GetDlgCtrlID(), 256);
    // Tabs along the bottom edge until the owner says otherwise; no tabs, no strip shown.
    EXPECT_EQ(container.GetOrientation(), 1);
    EXPECT_FALSE(container.GetSafeTabWindow()->GetStyle() & WS_VISIBLE);
    container.DestroyWindow();
}

// A container with a border prints it through the theme's pane border: the base theme's is sunken
// (the pane-border colour at the top and left, the highlight at the bottom and right), the XP theme's
// a flat line.
TEST(TabPageContainerBorder, ThePrintedBorderIsTheThemesPaneBorder)
{
    const struct
    {
        const char* name;
        bool xp;
        int bottomRightIndex;
    } rows[] = {{"base", false, COLOR_3DHIGHLIGHT}, {"XP", true, 1033}};
    // Whatever fails, the next test finds the default theme and no container left over.
    struct DefaultThemeAfter
    {
        ~DefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    struct DestroyAfter
    {
        CWnd& wnd;
        ~DestroyAfter()
        {
            if (wnd.m_hWnd)
                wnd.DestroyWindow();
        }
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(row.xp ? new CVzPaintManagerXP : new CVzPaintManager));
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        CVzTabPageContainerWnd container;
        DestroyAfter destroyAfter{container};
        ASSERT_TRUE(container.Create(&TabTest::Host(), CRect(0, 0, 120, 80), 7, WS_CHILD | WS_VISIBLE | WS_BORDER));
        CRect rcWindow;
        container.GetWindowRect(&rcWindow);
        CClientDC screen(nullptr);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rcWindow.Width(), rcWindow.Height()));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        container.SendMessage(WM_PRINT, WPARAM(dc.m_hDC), PRF_NONCLIENT | PRF_CLIENT);
        EXPECT_EQ(dc.GetPixel(0, 0), pTheme->ColorByIndex(1033)) << row.name;
        EXPECT_EQ(dc.GetPixel(rcWindow.Width() - 1, rcWindow.Height() - 1), pTheme->ColorByIndex(row.bottomRightIndex))
            << row.name;
        dc.SelectObject(pOld);
    }
}

} // namespace
