// The colour menu: arrow keys over grids of several shapes, and what a choice reports. A colour is
// never delivered as a command, whatever its value.
#include "tests/toolkit/menus/MenuTestIds.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/TestPaths.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/sound/VzSoundPlayer.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using CColorMenu = CVzPopupColorMenuWnd;

// The cells differ only in their red part, so RGB(i, 0, 0) stays distinct up to 256 colours; the
// cases use at most 40. A count of 0 leaves the table empty, which the no-colours case needs.
void FillColors(CColorMenu& menu, int nCount)
{
    menu.RemoveAllColors();
    for (int i = 0; i < nCount; ++i)
        menu.AddColorEntry(CColorMenu::COLORREF_TABLE_ENTRY(0, RGB(i, 0, 0), L"c"));
}

// One key press: the table size, the hot index before it, the key and the index expected after it.
// Indexes count row by row with eight cells to a row, and -1 stands for no hot cell.
struct NavigationCase
{
    int nColors;
    int nFrom;
    UINT nKey;
    int nTo;
};

} // namespace

TEST(ColorMenuTest, ArrowKeysWrapWithinRowsAndColumnsOfTheGrid)
{
    // With index = row * 8 + column, 35 is row 4, column 3, so Down wraps to 3, and Up from 2
    // gives 4 * 8 + 2 = 34. In short last rows the missing cells are skipped: of 20 colours, Down
    // from 12 would reach 20, which does not exist, so it wraps to 4. A key that is no arrow
    // leaves the index as it was.
    const NavigationCase cases[] = {
        {40, 7, VK_RIGHT, 0},  {40, 0, VK_LEFT, 7},   {40, 35, VK_DOWN, 3}, {40, 2, VK_UP, 34},
        // A row of eight and a row of two.
        {10, 1, VK_UP, 9},     {10, 1, VK_DOWN, 9},   {10, 5, VK_UP, 5},    {10, 5, VK_DOWN, 5},
        {10, 8, VK_LEFT, 9},   {10, 9, VK_RIGHT, 8},
        // Rows of eight, eight and four.
        {20, 12, VK_DOWN, 4},  {20, 3, VK_UP, 19},
        // One row of five.
        {5, 2, VK_UP, 2},      {5, 2, VK_DOWN, 2},    {5, 4, VK_RIGHT, 0},
        // Nothing or a button hot: the first cell; no colours: nothing.
        {40, -1, VK_DOWN, 0},  {40, CColorMenu::kHotCustomButton, VK_LEFT, 0}, {0, -1, VK_DOWN, -1},
        {40, 12, VK_RETURN, 12},
    };
    // No window is needed: NavigateByKey takes the starting index as an argument and returns the
    // new one, so one menu serves all the cases once its table is refilled.
    CColorMenu menu;
    for (const NavigationCase& c : cases) {
        FillColors(menu, c.nColors);
        EXPECT_EQ(menu.NavigateByKey(c.nFrom, c.nKey), c.nTo)
            << c.nColors << " colours, from " << c.nFrom << " key " << c.nKey;
    }
}

TEST(ColorMenuTest, TheDefaultTableHasFortyNamedColoursInEightColumns)
{
    // The table comes with construction; nothing is added here.
    CColorMenu menu;
    EXPECT_EQ(menu.GetColorCount(), 40);
    EXPECT_EQ(menu.GetGridSize().cx, 8);
    EXPECT_EQ(menu.GetGridSize().cy, 5);
    // Index 13 is row 1, column 5. The picture and hover tests further down rely on this blue
    // being there.
    EXPECT_EQ(menu.GetColorAt(13), RGB(0, 0, 255));
    EXPECT_EQ(menu.GetColorNameAt(15), CString(L"Grey - 50"));
    // The trailing blank belongs to the name; string resource 30337 has it too.
    EXPECT_EQ(menu.GetColorNameAt(35), CString(L"Pale green "));
    // One past the last index yields 0, the same value as black, so a caller cannot tell a bad
    // index from black by the colour alone.
    EXPECT_EQ(menu.GetColorAt(40), COLORREF(0));
    EXPECT_TRUE(menu.GetColorNameAt(-1).IsEmpty());
    EXPECT_EQ(menu.FindColorIndex(RGB(255, 255, 255)), 39);
}

namespace {

// Opens a real colour menu for a hidden owner window, then drives it by calling its handlers
// directly. A choice can be seen in two places: m_clrResult, which the menu writes through a
// pointer, and the messages waiting in the owner's queue, which Posted() collects.
class ColorMenuChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window lacks WS_VISIBLE and is never shown; it exists to own the menus and to
        // receive what they post.
        m_hWndOwner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                        nullptr);
        ASSERT_NE(m_hWndOwner, nullptr);
    }
    void TearDown() override
    {
        // Some tests end with their menu still open. It must close while the owner and m_clrResult
        // still exist, since the menu holds a pointer to that member; the pump then handles what
        // closing left in the queue.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        ::DestroyWindow(m_hWndOwner);
    }

    // A colour menu serving the owner (for the node, when given), opened; the site deletes it when it
    // closes.
    CColorMenu* Open(COLORREF clrSelected = COLORREF(-1), CVzCustomizeCmdTreeNode* pNode = nullptr,
                     DWORD dwFlags = 0, const RECT* prcExclude = nullptr)
    {
        // The caller gets a pointer it does not own. Once a choice has closed the menu it must not
        // be used, which is why the tests then look only at the result, the posted messages and
        // static functions.
        auto* pMenu = new CColorMenu;
        pMenu->CreateRootMenu(m_hWndOwner);
        pMenu->SetCmdNode(pNode);
        pMenu->m_pclrResult = &m_clrResult;
        pMenu->m_lCookie = kCookie;
        pMenu->m_clrDefault = RGB(1, 2, 3);
        // COLORREF(-1) means no selected colour, so the menu opens with no hot cell. Black cannot
        // serve for this, as its value 0 is a real choice.
        pMenu->m_clrSelected = clrSelected;
        // With an excluded rectangle the menu is placed at that rectangle's lower left corner,
        // otherwise at (100, 100). A fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(pMenu->TrackPopupMenuEx(dwFlags, prcExclude ? prcExclude->left : 100,
                                            prcExclude ? prcExclude->bottom : 100, prcExclude));
        return pMenu;
    }
    // Clicks the default-colour or custom-colour button, found by hit-testing the client area.
    static void ClickButton(CColorMenu* pMenu, int nHot)
    {
        RECT rcWindow;
        pMenu->GetWindowRect(&rcWindow);
        // An x of -1 marks the button as not found yet and also keeps the scan going; the first
        // matching row from the top ends it.
        POINT ptButton = {-1, -1};
        for (int y = 0; y < rcWindow.bottom - rcWindow.top && ptButton.x < 0; ++y)
            if (pMenu->HitTestColorGrid({20, y}) == nHot)
                ptButton = {20, y};
        ASSERT_GE(ptButton.x, 0) << "no button " << nHot;
        bool bPassOn = false;
        // The release alone makes the choice; no press is sent before it.
        pMenu->HandleMouseClick(WM_LBUTTONUP, ptButton.x, ptButton.y, bPassOn);
    }
    bool Key(CColorMenu* pMenu, UINT nKey)
    {
        // The handler requires this output argument, but the tests judge a key by the return
        // value.
        bool bPassOn = false;
        return pMenu->HandleKeyboard(nKey, 1, 0, bPassOn);
    }
    // The messages posted to the owner: (message, wParam) of the colour notifications and commands.
    std::vector<std::pair<UINT, WPARAM>> Posted()
    {
        // Reading removes the messages, so a second call reports only what was posted since the
        // first. That keeps the cases of a loop apart.
        std::vector<std::pair<UINT, WPARAM>> posted;
        MSG msg;
        // Other messages for the owner are taken out and dropped. WM_COMMAND is collected so that
        // a colour wrongly sent as a command would show up in the result and fail the comparison.
        while (::PeekMessageW(&msg, m_hWndOwner, 0, 0, PM_REMOVE))
            if (msg.message == WM_COMMAND || msg.message == CColorMenu::g_nMsgNotifyColorChanged ||
                msg.message == CColorMenu::g_nMsgNotifyColorChangedFinally ||
                msg.message == CColorMenu::g_nMsgNotifyCustColor) {
                posted.emplace_back(msg.message, msg.wParam);
                // The colour notifications return the cookie given in Open() as lParam.
                EXPECT_EQ(msg.lParam, msg.message == WM_COMMAND ? 0 : kCookie);
            }
        return posted;
    }

    // CColorSite checks for the same number as a literal, so the two must change together.
    static constexpr LPARAM kCookie = 77;
    HWND m_hWndOwner = nullptr;
    // A start value unlike black, COLORREF(-2) or the default colour, so a test expecting one of
    // those fails if the menu writes nothing.
    COLORREF m_clrResult = 12345;
};

} // namespace

TEST_F(ColorMenuChoiceTest, AColourIsReportedAndNeverRunsAsACommand)
{
    CColorMenu* pMenu = Open();
    // A colour whose value is a command id of the owner.
    pMenu->RemoveAllColors();
    pMenu->AddColorEntry(CColorMenu::COLORREF_TABLE_ENTRY(0, COLORREF(ID_TEST_OPEN), L"Command-like"));
    pMenu->AddColorEntry(CColorMenu::COLORREF_TABLE_ENTRY(0, RGB(0, 0, 0), L"Black"));
    // From no hot cell, Right goes to the first one; this move is what posts the first of the two
    // messages expected below.
    ASSERT_TRUE(Key(pMenu, VK_RIGHT));
    EXPECT_EQ(pMenu->GetHotIndex(), 0);
    ASSERT_TRUE(Key(pMenu, VK_RETURN));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_clrResult, COLORREF(ID_TEST_OPEN));
    using Post = std::pair<UINT, WPARAM>;
    // The order matters: the hovered colour comes first, then the final one. Both carry the colour
    // in wParam, and no WM_COMMAND follows although the value equals a command id.
    EXPECT_EQ(Posted(), (std::vector<Post>{{CColorMenu::g_nMsgNotifyColorChanged, ID_TEST_OPEN},
                                           {CColorMenu::g_nMsgNotifyColorChangedFinally, ID_TEST_OPEN}}));
}

TEST_F(ColorMenuChoiceTest, TheSelectedColourStartsHotAndBlackIsAChoice)
{
    CColorMenu* pMenu = Open(RGB(0, 0, 0));
    EXPECT_EQ(pMenu->GetHotIndex(), 0) << "black is the first cell";
    ASSERT_TRUE(Key(pMenu, VK_RETURN));
    EXPECT_EQ(m_clrResult, RGB(0, 0, 0));
    using Post = std::pair<UINT, WPARAM>;
    // A cell that is hot from the start was not moved to, so there is no change message before the
    // final one.
    EXPECT_EQ(Posted(), (std::vector<Post>{{CColorMenu::g_nMsgNotifyColorChangedFinally, 0}}));
}

TEST_F(ColorMenuChoiceTest, TheButtonsReportTheDefaultColourOrAskForACustomOne)
{
    struct Case
    {
        const char* name;
        int nHot;
        COLORREF clrResult;
        UINT nMessage;
        WPARAM wParam;
    };
    // A request for a custom colour has no colour to report yet: the result becomes COLORREF(-2)
    // and wParam is 0.
    const Case cases[] = {
        {"default", CColorMenu::kHotDefaultButton, RGB(1, 2, 3), CColorMenu::g_nMsgNotifyColorChangedFinally,
         RGB(1, 2, 3)},
        {"custom", CColorMenu::kHotCustomButton, COLORREF(-2), CColorMenu::g_nMsgNotifyCustColor, 0},
    };
    for (const Case& c : cases) {
        // The click closed the previous menu, so each case opens a new one. m_clrResult is not
        // reset between them, but the expected values differ, so a stale one would be noticed.
        CColorMenu* pMenu = Open();
        ClickButton(pMenu, c.nHot);
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << c.name;
        EXPECT_EQ(m_clrResult, c.clrResult) << c.name;
        using Post = std::pair<UINT, WPARAM>;
        EXPECT_EQ(Posted(), (std::vector<Post>{{c.nMessage, c.wParam}})) << c.name;
    }
}

namespace {

// A customize site serving one window: it sees the chosen colours and custom-colour requests of colour
// nodes' menus and takes them when told to.
class CColorSite : public CVzMenuNodeSite
{
public:
    // The current lookup function is saved in the initializer, before the body replaces it.
    explicit CColorSite(HWND hWnd) : m_pfnOldFromWindow(pfnFromWindow)
    {
        s_hWnd = hWnd;
        s_pSite = this;
        // A lambda without captures is needed for a plain function pointer, so the window and the
        // site are static. Hence only one such site can be in use at a time. Other windows get no
        // site from it.
        pfnFromWindow = [](HWND h) -> CVzMenuNodeSite* { return h == s_hWnd ? s_pSite : nullptr; };
    }
    ~CColorSite() override
    {
        // The old lookup goes back first, so that nothing finds its way to the site being
        // destroyed.
        pfnFromWindow = m_pfnOldFromWindow;
        s_pSite = nullptr;
    }
    // Records the colour whether or not it takes it. Returning true keeps the final message from
    // the owner; false lets it be posted.
    bool OnPopupColorApplied(CVzCustomizeCmdTreeNode&, COLORREF clr, LPARAM lCookie) override
    {
        m_applied.push_back(clr);
        EXPECT_EQ(lCookie, LPARAM(77));
        return m_bTake;
    }
    bool OnPopupCustomColor(CVzCustomizeCmdTreeNode&) override
    {
        ++m_nCustomRequests;
        return m_bTake;
    }

    bool m_bTake = false;
    std::vector<COLORREF> m_applied;
    int m_nCustomRequests = 0;

private:
    static inline HWND s_hWnd = nullptr;
    static inline CColorSite* s_pSite = nullptr;
    CVzMenuNodeSite* (*m_pfnOldFromWindow)(HWND) = nullptr;
};

} // namespace

TEST_F(ColorMenuChoiceTest, AColourNodesMenuLetsTheCustomizeSiteTakeTheChoice)
{
    using Post = std::pair<UINT, WPARAM>;
    struct Case
    {
        const char* name;
        bool bCustom, bSiteTakes;
        std::vector<Post> posted;
    };
    // The site shows hovered colours itself: only a choice it leaves is posted.
    const Case cases[] = {
        {"colour taken", false, true, {}},
        {"colour left", false, false, {{CColorMenu::g_nMsgNotifyColorChangedFinally, ID_TEST_OPEN}}},
        {"custom taken", true, true, {}},
        {"custom left", true, false, {{CColorMenu::g_nMsgNotifyCustColor, 0}}},
    };
    CColorSite site(m_hWndOwner);
    // The node is declared outside the loop and outlives each menu that is given its address.
    CVzCustomizeCmdTreeNode node(ID_TEST_OPEN, ID_TEST_OPEN, nullptr, CVzCustomizeCmdTreeNode::kStyleColor);
    for (const Case& c : cases) {
        site.m_bTake = c.bSiteTakes;
        site.m_applied.clear();
        site.m_nCustomRequests = 0;
        CColorMenu* pMenu = Open(COLORREF(-1), &node);
        if (c.bCustom) {
            ClickButton(pMenu, CColorMenu::kHotCustomButton);
        } else {
            pMenu->RemoveAllColors();
            pMenu->AddColorEntry(CColorMenu::COLORREF_TABLE_ENTRY(0, COLORREF(ID_TEST_OPEN), L"Command-like"));
            ASSERT_TRUE(Key(pMenu, VK_RIGHT)) << c.name;
            ASSERT_TRUE(Key(pMenu, VK_RETURN)) << c.name;
        }
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << c.name;
        // The result is written even when the site takes the choice; taking it suppresses only the
        // message.
        EXPECT_EQ(m_clrResult, c.bCustom ? COLORREF(-2) : COLORREF(ID_TEST_OPEN)) << c.name;
        // One entry, not two: making the cell hot with Right is not reported as an applied colour.
        EXPECT_EQ(site.m_applied, c.bCustom ? std::vector<COLORREF>{} : std::vector<COLORREF>{ID_TEST_OPEN})
            << c.name;
        EXPECT_EQ(site.m_nCustomRequests, c.bCustom ? 1 : 0) << c.name;
        EXPECT_EQ(Posted(), c.posted) << c.name;
    }
}

TEST_F(ColorMenuChoiceTest, PictureOfTheColourMenuWithItsSelectedColour)
{
    CColorMenu* pMenu = Open(RGB(0, 0, 255));
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(pMenu->GetSafeHwnd(), capture, TRUE));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/color-menu.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    // The swatch of every cell shows its colour.
    RECT rcWindow;
    pMenu->GetWindowRect(&rcWindow);
    // The first and last cells, the selected one (13) and one from row 3 (26 = 3 * 8 + 2).
    for (int i : {0, 13, 26, 39}) {
        const RECT rc = pMenu->CalcCellRect(i);
        EXPECT_EQ(capture.Pixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), pMenu->GetColorAt(i)) << i;
    }
}

TEST(ColorMenuTest, TheColourNamesAndButtonTextsAreStringResources)
{
    const struct
    {
        UINT nId;
        LPCWSTR text;
    } rows[] = {{30010, L"Custom Color ..."},
                {30011, L"Default Color"},
                {30302, L"Black"},
                {30317, L"Grey - 40"},
                {30337, L"Pale green "},
                {30341, L"White"},
                {30402, L"Drag to make this menu float"}};
    // The colour names follow the cell order from 30302 on: 30317 is cell 15, 30337 cell 35 and
    // 30341 cell 39.
    for (const auto& row : rows) {
        CString strText;
        EXPECT_TRUE(g_ResourceManager->LoadString(strText, row.nId)) << row.nId;
        EXPECT_EQ(strText, CString(row.text)) << row.nId;
    }
}

TEST(ColorMenuTest, NoColourGridOpensInsideAHelpOrCustomizeMenu)
{
    const struct
    {
        DWORD dwParentFlags;
        bool bOpens;
    } rows[] = {
        {0, true}, {CVzPopupMenuWnd::TPMX_HELP_MODE, false}, {CVzPopupMenuWnd::TPMX_CUSTOMIZE_MODE, false}};
    for (const auto& row : rows) {
        // Neither menu has a window; the parent's tracking flags alone decide the answer.
        CVzPopupMenuWnd parent;
        parent.SetTrackFlags(row.dwParentFlags);
        CColorMenu colors;
        EXPECT_EQ(colors.CanOpenAsSubMenuOf(parent), row.bOpens) << std::hex << row.dwParentFlags;
    }
}

TEST_F(ColorMenuChoiceTest, LeavingTheCellsWithNothingSelectedReportsNoColourNotBlack)
{
    CColorMenu* pMenu = Open();
    const RECT rcCell = pMenu->CalcCellRect(13);
    bool bPassOn = false;
    ASSERT_TRUE(
        pMenu->HandleMouseMove((rcCell.left + rcCell.right) / 2, (rcCell.top + rcCell.bottom) / 2, bPassOn));
    ASSERT_EQ(pMenu->GetHotIndex(), 13);
    // Just inside the window, on the border: no cell, no button.
    ASSERT_TRUE(pMenu->HandleMouseMove(1, 1, bPassOn));
    ASSERT_EQ(pMenu->GetHotIndex(), -1);
    using Post = std::pair<UINT, WPARAM>;
    // The cast to COLORREF comes first because wParam holds the 32-bit value: in a 64-bit build
    // this is 0xFFFFFFFF, not WPARAM(-1). Black would arrive as 0.
    EXPECT_EQ(Posted(), (std::vector<Post>{{CColorMenu::g_nMsgNotifyColorChanged, RGB(0, 0, 255)},
                                           {CColorMenu::g_nMsgNotifyColorChanged, WPARAM(COLORREF(-1))}}));
}

namespace {

// Atomic so that the count also holds when the callback runs on a thread other than the test's.
std::atomic<int> g_nCommandSounds = 0;

// Stands in for the system's PlaySound: it plays nothing and reports success. The name is tested
// for null first, since a std::wstring must not be built from a null pointer, and is compared by
// its text rather than its address.
BOOL WINAPI CountCommandSounds(LPCWSTR pszSound, HMODULE, DWORD)
{
    if (pszSound && std::wstring(pszSound) == L"MenuCommand")
        ++g_nCommandSounds;
    return TRUE;
}

} // namespace

TEST_F(ColorMenuChoiceTest, ChoosingBlackPlaysTheCommandSound)
{
    const CVzSoundPlayer::PlaySoundProc pfnOld = CVzSoundPlayer::stat_SetPlaySoundProc(CountCommandSounds);
    g_nCommandSounds = 0;
    CColorMenu* pMenu = Open(RGB(0, 0, 0));
    ASSERT_EQ(pMenu->GetHotIndex(), 0);
    ASSERT_TRUE(Key(pMenu, VK_RETURN));
    EXPECT_EQ(m_clrResult, RGB(0, 0, 0));
    // Wait before restoring the real function and reading the count, or a sound still pending
    // would miss the counter.
    ASSERT_TRUE(CVzSoundPlayer::stat_WaitUntilIdle(10000)) << "the sound did not end";
    CVzSoundPlayer::stat_SetPlaySoundProc(pfnOld);
    // The menu and the end of its tracking both ask for it; one asked for while another plays is dropped.
    EXPECT_GE(g_nCommandSounds, 1);
}

TEST_F(ColorMenuChoiceTest, ATearOffBarStandsAboveTheButtonsAndCellsAndStartsTheTearOff)
{
    CColorMenu* pMenu = Open(COLORREF(-1), nullptr, CVzPopupMenuWnd::TPMX_TEAROFF);
    ASSERT_TRUE(pMenu->HasTearOffBar());
    RECT rcBar;
    ASSERT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaTearOffBar, rcBar, false));
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(pMenu->GetSafeHwnd(), capture, TRUE));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/color-menu-tear-off.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

    // The bar's rectangle is in client coordinates, as hit-testing and the mouse handlers expect.
    const POINT ptBar = {(rcBar.left + rcBar.right) / 2, (rcBar.top + rcBar.bottom) / 2};
    EXPECT_EQ(pMenu->HitTestColorGrid(ptBar), -1) << "the default button lies below the bar";
    EXPECT_EQ(pMenu->HitTestColorGrid({ptBar.x, rcBar.bottom + 4}), CColorMenu::kHotDefaultButton);
    const RECT rcCell = pMenu->CalcCellRect(0);
    EXPECT_GE(rcCell.top, rcBar.bottom);
    RECT rcClient;
    pMenu->GetPopupClientRect(rcClient);
    // The last cell is the lowest one, so if it fits in the client area the whole grid was moved
    // down without being cut off.
    const RECT rcLast = pMenu->CalcCellRect(pMenu->GetColorCount() - 1);
    EXPECT_LE(rcLast.bottom, rcClient.bottom) << "the window grows by the bar";

    bool bPassOn = false;
    ASSERT_TRUE(pMenu->HandleMouseMove(ptBar.x, ptBar.y, bPassOn));
    CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
    ASSERT_NE(pTip, nullptr);
    // The tip keeps its target in screen coordinates, so a copy is converted and rcBar stays
    // usable for the client area.
    RECT rcBarScreen = rcBar;
    pMenu->ClientToScreen(&rcBarScreen);
    EXPECT_TRUE(::EqualRect(&pTip->GetTarget(), &rcBarScreen)) << "the tip stands over the bar";
    EXPECT_EQ(pTip->GetText(), CString(L"Drag to make this menu float"));

    ASSERT_TRUE(pMenu->HandleMouseClick(WM_LBUTTONDOWN, ptBar.x, ptBar.y, bPassOn));
    MSG msg;
    // The filter picks out this one message. Removing it also keeps the pump in TearDown from
    // dispatching it and starting a real tear-off.
    EXPECT_TRUE(::PeekMessageW(&msg, pMenu->GetSafeHwnd(), kMsgStartTearOff, kMsgStartTearOff, PM_REMOVE))
        << "a press on the bar starts the tear-off";
}

// A cell names its colour in a tip only when the colour menu is the top menu, not as another menu's
// sub-menu.
TEST_F(ColorMenuChoiceTest, ACellNamesItsColourInATipOnlyInTheTopMenu)
{
    // The option is shared by all menus; the scoped value puts the old setting back when the test
    // ends.
    const WindowTest::CScopedValue<bool> tips(CVzPopupMenuWnd::g_OptMenuScreenTips, true);
    for (const bool bTop : {false, true}) {
        CColorMenu* pColors = nullptr;
        if (bTop) {
            pColors = Open();
        } else {
            // The colour menu hangs below an ordinary root menu here, and tracking item 0 opens
            // it. It then has a window without being the top menu.
            auto* pParent = new CVzPopupMenuWnd;
            pParent->CreateRootMenu(m_hWndOwner);
            pColors = new CColorMenu;
            ASSERT_TRUE(pParent->ItemInsertSubMenu(pColors, -1, L"Colours"));
            ASSERT_TRUE(pParent->TrackPopupMenuEx(0, 100, 100));
            pParent->TrackItem(0, true, true, false, false);
            ASSERT_NE(pColors->GetSafeHwnd(), nullptr) << "the colour sub-menu opened";
            ASSERT_NE(CVzPopupMenuWnd::GetSite().GetTopMenu(), pColors);
        }
        CVzPopupMenuTipWnd* pTip = pColors->GetMenuTipWnd();
        // Cell 9 is row 1, column 1.
        const int nCell = 9;
        const RECT rcCell = pColors->CalcCellRect(nCell);
        bool bPassOn = false;
        ASSERT_TRUE(pColors->HandleMouseMove((rcCell.left + rcCell.right) / 2, (rcCell.top + rcCell.bottom) / 2,
                                             bPassOn));
        ASSERT_EQ(pColors->GetHotIndex(), nCell) << bTop;
        RECT rcCellScreen = rcCell;
        pColors->ClientToScreen(&rcCellScreen);
        // Comparing with bTop checks both ways: the top menu must show the name over the cell, and
        // a sub-menu must show neither this text nor this target.
        EXPECT_EQ(pTip->GetText() == pColors->GetColorNameAt(nCell), bTop) << bTop;
        EXPECT_EQ(::EqualRect(&pTip->GetTarget(), &rcCellScreen) != FALSE, bTop) << bTop;
        // The first menus must be gone before the next round opens its own root menu for the same
        // owner.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
}

TEST_F(ColorMenuChoiceTest, APressOnTheButtonAJoinedMenuCoversClosesItAndTheReleaseGoesOn)
{
    const RECT rcButton = {140, 140, 170, 164};
    CColorMenu* pMenu = Open(COLORREF(-1), nullptr,
                             CVzPopupMenuWnd::TPMX_COMBINE_DEFAULT | CVzPopupMenuWnd::kAlignBelow, &rcButton);
    // The rest of the test needs the menu to have joined the button; otherwise the point below
    // would not lie in an area the two share.
    ASSERT_TRUE(pMenu->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined);
    // The button's centre is (155, 152) on the screen; the handlers want it relative to the menu's
    // window.
    POINT pt = {(rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2};
    pMenu->ScreenToClient(&pt);
    bool bPassOn = false;
    EXPECT_FALSE(pMenu->HandleMouseClick(WM_LBUTTONUP, pt.x, pt.y, bPassOn))
        << "a release is left to the button";
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(pMenu->GetSafeHwnd(), capture, TRUE));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/color-menu-joined.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    // The same point with a press instead of a release: this one is handled, and pMenu is not used
    // afterwards.
    EXPECT_TRUE(pMenu->HandleMouseClick(WM_LBUTTONDOWN, pt.x, pt.y, bPassOn));
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "a press there closes the menu";
}
