// Placing menus against a monitor: drop-downs flip above their button, sub-menus flip to the left of
// their item, tall menus are clamped and scroll, combined menus join their button, and resizing stays
// inside its limits.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/pickers/VzPopupControlMenuWnd.h"

using MenuTest::CProfileWindow;

namespace {

constexpr RECT kMonitor = {0, 0, 800, 600};

// A menu placed on a fixed monitor.
class CPlacedMenu : public CVzPopupMenuWnd
{
public:
    void GetPlacementArea(RECT& rcArea) override { rcArea = kMonitor; }
};

// A work area away from the origin, so that a clamp to 0 instead of its edge shows.
constexpr RECT kOffsetArea = {200, 100, 1000, 700};

class COffsetAreaMenu : public CVzPopupMenuWnd
{
public:
    void GetPlacementArea(RECT& rcArea) override { rcArea = kOffsetArea; }
};

class MenuPlacementTest : public ::testing::Test
{
protected:
    void Fill(CVzPopupMenuWnd& menu, int nItems)
    {
        for (int i = 0; i < nItems; ++i)
            ASSERT_TRUE(menu.ItemInsertSpecial(10 + i, -1, L"Menu item"));
    }
    RECT Place(CVzPopupMenuWnd& menu, DWORD dwAlign, const RECT& rcExclude, bool bCombined = false)
    {
        menu.SetTrackFlags(dwAlign);
        menu.SetExcludeArea(rcExclude, bCombined);
        menu.SetTrackPoint({rcExclude.left, rcExclude.bottom});
        menu.CalcTrackPosition(false);
        RECT rcWindow;
        menu.CalcWindowRect(rcWindow);
        return rcWindow;
    }
    // A shown menu of three items with the resize flags; the cursor waits 30 x 20 beyond the gripper
    // point, which is answered.
    POINT ShowResizable(CVzPopupMenuWnd& menu, DWORD dwFlags)
    {
        MenuTest::MakeRoot(menu, m_window.Get());
        Fill(menu, 3);
        menu.SetTrackFlags(dwFlags);
        menu.SetTrackPoint({50, 50});
        menu.CalcTrackPosition(false);
        EXPECT_TRUE(menu.CreatePopupWindow(m_window.Get()));
        menu.ShowWindow(SW_SHOWNA);
        RECT rc;
        menu.GetWindowRect(&rc);
        const POINT ptStart = {rc.right - 3, rc.bottom - 3};
        ::SetCursorPos(ptStart.x + 30, ptStart.y + 20);
        return ptStart;
    }

    CProfileWindow m_window;
};

} // namespace

TEST_F(MenuPlacementTest, DropDownOpensBelowOrFlipsAbove)
{
    const struct
    {
        RECT rcButton;
        bool bAbove;
    } rows[] = {{{100, 100, 160, 122}, false}, {{100, 560, 160, 582}, true}};
    for (const auto& row : rows) {
        CPlacedMenu menu;
        MenuTest::MakeRoot(menu, m_window.Get());
        Fill(menu, 5);
        const RECT rc = Place(menu, CVzPopupMenuWnd::kAlignBelow, row.rcButton);
        if (row.bAbove) {
            EXPECT_EQ(rc.bottom, row.rcButton.top) << "flipped above";
            EXPECT_EQ(int(menu.GetTrackFlags() & CVzPopupMenuWnd::TPMX_ALIGN_MASK),
                      CVzPopupMenuWnd::kAlignAbove);
        } else {
            EXPECT_EQ(rc.top, row.rcButton.bottom);
        }
        EXPECT_EQ(rc.left, row.rcButton.left);
    }
}

namespace {

// A top-level window that counts the paints it receives.
class CPaintCountingWnd : public CWnd
{
public:
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++m_nPaints;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// A shown drop-down placed again under a button that has no room below flips above it; the place it
// left is painted before it shows again, not after.
TEST_F(MenuPlacementTest, AMenuFlippingAboveHasThePlaceItLeftPaintedFirst)
{
    CPaintCountingWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0, nullptr, HBRUSH(COLOR_WINDOW + 1)), L"", WS_POPUP | WS_VISIBLE,
                               0, 0, 800, 600, nullptr, nullptr));
    CPlacedMenu menu;
    MenuTest::MakeRoot(menu, owner.m_hWnd);
    Fill(menu, 5);
    Place(menu, CVzPopupMenuWnd::kAlignBelow, {100, 100, 160, 122});
    ASSERT_TRUE(menu.CreatePopupWindow(owner.m_hWnd));
    menu.ShowWindow(SW_SHOWNA);
    WindowTest::PumpUntilIdle();
    const int nPaints = owner.m_nPaints;
    menu.SetExcludeArea({100, 560, 160, 582}, false);
    menu.SetTrackPoint({100, 582});
    menu.CalcTrackPosition(true);
    EXPECT_EQ(int(menu.GetTrackFlags() & CVzPopupMenuWnd::TPMX_ALIGN_MASK), CVzPopupMenuWnd::kAlignAbove);
    EXPECT_GT(owner.m_nPaints, nPaints);
    menu.DestroyWindow();
    owner.DestroyWindow();
}

// A menu window without animation is layered and fully transparent when created; shown by tracking, it
// becomes opaque.
TEST_F(MenuPlacementTest, AMenuWindowStaysTransparentUntilTrackingShowsIt)
{
    const auto alphaOf = [](HWND hWnd) {
        BYTE nAlpha = 1;
        DWORD dwFlags = 0;
        EXPECT_TRUE(::GetLayeredWindowAttributes(hWnd, nullptr, &nAlpha, &dwFlags));
        return int(nAlpha);
    };
    CVzPopupMenuWnd created;
    MenuTest::MakeRoot(created, m_window.Get());
    Fill(created, 3);
    created.SetAnimationKind(CVzPopupBaseWnd::kAnimationNone);
    created.SetTrackPoint({50, 50});
    created.CalcTrackPosition(false);
    ASSERT_TRUE(created.CreatePopupWindow(m_window.Get()));
    ASSERT_TRUE(created.GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(alphaOf(created.GetSafeHwnd()), 0);
    created.DestroyWindow();

    auto* pTracked = new CVzPopupMenuWnd;
    ASSERT_TRUE(pTracked->CreateRootMenu(m_window.Get()));
    Fill(*pTracked, 3);
    ASSERT_TRUE(pTracked->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, 50, 50));
    ASSERT_TRUE(pTracked->GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(pTracked->IsWindowVisible());
    EXPECT_EQ(alphaOf(pTracked->GetSafeHwnd()), 255);
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
}

// Drop-downs whose button sits at each edge of a work area that does not start at the origin, the
// exclude area reaching left by the menu's width as a header filter's does: every menu stays inside.
TEST_F(MenuPlacementTest, DropDownNearEachEdgeStaysInsideTheWorkArea)
{
    const RECT& area = kOffsetArea;
    const struct
    {
        const char* pszEdge;
        RECT rcButton;
        bool bReachLeft;
    } rows[] = {
        {"left", {201, 300, 217, 316}, true},       {"left, no reach", {190, 300, 206, 316}, false},
        {"right", {980, 300, 996, 316}, false},     {"top left", {201, 101, 217, 117}, true},
        {"bottom", {500, 680, 516, 696}, true},     {"bottom right", {984, 684, 1000, 700}, false},
        {"top right", {984, 100, 1000, 116}, true},
    };
    for (const auto& row : rows) {
        COffsetAreaMenu menu;
        MenuTest::MakeRoot(menu, m_window.Get());
        Fill(menu, 5);
        menu.PrepareItems();
        RECT rcExclude = row.rcButton;
        if (row.bReachLeft)
            rcExclude.left = row.rcButton.right - menu.CalcPopupSize().cx;
        const RECT rc = Place(menu, CVzPopupMenuWnd::kAlignBelow, rcExclude);
        EXPECT_GE(rc.left, area.left) << row.pszEdge;
        EXPECT_GE(rc.top, area.top) << row.pszEdge;
        EXPECT_LE(rc.right, area.right) << row.pszEdge;
        EXPECT_LE(rc.bottom, area.bottom) << row.pszEdge;
        EXPECT_GT(rc.right - rc.left, 0) << row.pszEdge;
        // Above or below its button, never over it.
        EXPECT_TRUE(rc.top >= row.rcButton.bottom || rc.bottom <= row.rcButton.top) << row.pszEdge;
    }
}

TEST_F(MenuPlacementTest, SubMenuFlipsToTheLeftOfItsItem)
{
    CVzPopupMenuWnd root;
    MenuTest::MakeRoot(root, m_window.Get());
    CPlacedMenu* pSubMenu = new CPlacedMenu;
    ASSERT_TRUE(root.ItemInsertSubMenu(pSubMenu, -1, L"Sub"));
    Fill(*pSubMenu, 3);
    const struct
    {
        RECT rcItem;
        bool bLeft;
    } rows[] = {{{100, 100, 300, 122}, false}, {{600, 100, 790, 122}, true}};
    for (const auto& row : rows) {
        pSubMenu->SetExcludeArea(row.rcItem, false);
        pSubMenu->SetTrackFlags(0);
        pSubMenu->SetTrackPoint({row.rcItem.right, row.rcItem.top});
        pSubMenu->CalcTrackPosition(false);
        RECT rc;
        pSubMenu->CalcWindowRect(rc);
        if (row.bLeft) {
            EXPECT_EQ(rc.right, row.rcItem.left);
        } else {
            EXPECT_EQ(rc.left, row.rcItem.right);
        }
        EXPECT_LE(rc.right, kMonitor.right);
        EXPECT_GE(rc.left, kMonitor.left);
    }
}

TEST_F(MenuPlacementTest, TallMenuIsClampedAndScrolls)
{
    CPlacedMenu menu;
    MenuTest::MakeRoot(menu, m_window.Get());
    Fill(menu, 60);
    const RECT rc = Place(menu, CVzPopupMenuWnd::kAlignBelow, {100, 50, 160, 72});
    EXPECT_EQ(rc.top, kMonitor.top);
    EXPECT_EQ(rc.bottom, kMonitor.bottom);
    EXPECT_TRUE(menu.GetMenuState() & CVzPopupMenuWnd::kStateScrolling);
    EXPECT_LT(menu.GetMinScrollOffset(), 0);
}

TEST_F(MenuPlacementTest, CombinedMenuJoinsItsButton)
{
    // At the far right the menu is pushed inside the monitor and still meets the button from below.
    const struct
    {
        RECT rcButton;
        int nRight;
    } rows[] = {{{100, 100, 160, 122}, -1}, {{770, 100, 800, 122}, kMonitor.right}};
    for (const auto& row : rows) {
        CPlacedMenu menu;
        MenuTest::MakeRoot(menu, m_window.Get());
        Fill(menu, 3);
        const RECT rc = Place(menu, CVzPopupMenuWnd::kAlignBelow, row.rcButton, true);
        EXPECT_EQ(menu.GetPlacementFlags(),
                  CVzPopupBaseWnd::kPlacementHasExcludeArea | CVzPopupBaseWnd::kPlacementCombined);
        EXPECT_EQ(menu.GetCombineSide(), CVzPopupBaseWnd::kCombineBelow);
        // The window covers the button and the menu.
        EXPECT_LE(rc.top, row.rcButton.top);
        EXPECT_GE(rc.bottom, row.rcButton.bottom + 10);
        if (row.nRight >= 0) {
            EXPECT_LE(rc.right, row.nRight + menu.GetShadowSize());
        }
    }
}

TEST_F(MenuPlacementTest, AJoinedRootMenuLeavesRoomForItsButtonsShadow)
{
    // A root menu's window reaches the shadow's width beyond the button to the right and below; a
    // sub-menu joined below its item needs no room to the right.
    // The room is for a painted shadow: a shadow window stands outside the menu's window.
    const MenuTest::CNoLayeredWindows noLayered;
    const RECT rcWide = {100, 100, 500, 122}, rcLow = {100, 400, 160, 422};
    const struct
    {
        const char* pszCase;
        bool bRoot;
        int nAlign;
        RECT rcButton;
        bool bRightOfButton, bBelowButton;
    } rows[] = {{"root below a wide button", true, CVzPopupMenuWnd::kAlignBelow, rcWide, true, false},
                {"root above its button", true, CVzPopupMenuWnd::kAlignAbove, rcLow, false, true},
                {"sub-menu below a wide item", false, CVzPopupMenuWnd::kAlignBelow, rcWide, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCase);
        CPlacedMenu menu;
        if (row.bRoot)
            MenuTest::MakeRoot(menu, m_window.Get());
        Fill(menu, 3);
        const RECT rc = Place(menu, DWORD(row.nAlign), row.rcButton, true);
        ASSERT_TRUE(menu.GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined);
        const int s = menu.GetShadowSize();
        ASSERT_GT(s, 0);
        if (row.bRightOfButton) {
            EXPECT_EQ(rc.right, row.rcButton.right + s);
        } else if (!row.bRoot) {
            EXPECT_EQ(rc.right, row.rcButton.right);
        }
        if (row.bBelowButton) {
            EXPECT_EQ(rc.bottom, row.rcButton.bottom + s);
        }
    }
}

TEST_F(MenuPlacementTest, ResizingStaysInsideItsLimits)
{
    CVzPopupMenuWnd menu;
    const SIZE start = {200, 150};
    const struct
    {
        POINT ptNow;
        bool bVerticalOnly;
        SIZE expected;
    } rows[] = {{{130, 120}, false, {230, 170}},
                {{130, 120}, true, {200, 170}},
                {{-500, -500}, false, {10, 10}},
                {{40000, 40000}, false, {32767, 32767}}};
    for (const auto& row : rows) {
        const SIZE size = menu.CalcResizedSize(start, {100, 100}, row.ptNow, row.bVerticalOnly);
        EXPECT_EQ(size.cx, row.expected.cx) << row.ptNow.x;
        EXPECT_EQ(size.cy, row.expected.cy) << row.ptNow.y;
    }
    menu.SetMinResizeSize(50, 60);
    EXPECT_EQ(menu.CalcResizedSize(start, {100, 100}, {0, 0}, false).cy, 60);
}

TEST_F(MenuPlacementTest, GripperDragResizesTheWindow)
{
    const struct
    {
        DWORD dwFlags;
        SIZE change;
    } rows[] = {{CVzPopupMenuWnd::TPMX_RESIZABLE, {30, 20}},
                {CVzPopupMenuWnd::TPMX_RESIZABLE | CVzPopupMenuWnd::TPMX_RESIZABLE_VERTICAL, {0, 20}}};
    const bool bShadowWindow = CVzShadowCtrl().IsSupported();
    for (const auto& row : rows) {
        CVzPopupMenuWnd menu;
        const POINT ptStart = ShowResizable(menu, row.dwFlags);
        // Where the system can, the shadow window is drawn again for every new size.
        if (bShadowWindow)
            menu.CreateShadowWindow();
        RECT rcBefore;
        menu.GetWindowRect(&rcBefore);
        menu.PostMessage(CVzPopupMenuWnd::kMsgStartResize, 0, MAKELPARAM(ptStart.x, ptStart.y));
        menu.PostMessage(WM_MOUSEMOVE);
        menu.PostMessage(WM_LBUTTONUP);
        WindowTest::PumpUntilIdle();
        RECT rcAfter;
        menu.GetWindowRect(&rcAfter);
        EXPECT_EQ(rcAfter.right - rcAfter.left, rcBefore.right - rcBefore.left + row.change.cx)
            << row.dwFlags;
        EXPECT_EQ(rcAfter.bottom - rcAfter.top, rcBefore.bottom - rcBefore.top + row.change.cy)
            << row.dwFlags;
        EXPECT_FALSE(menu.IsResizing());
        if (bShadowWindow)
            MenuTest::ExpectShadowWindowAround(menu);
        menu.DestroyWindow();
    }
}

// A drag on the gripper first lets go of the current item: no highlighted item is left over a menu that
// changes size.
TEST_F(MenuPlacementTest, GripperDragReleasesTheCurrentItemFirst)
{
    CVzPopupMenuWnd menu;
    const POINT ptStart = ShowResizable(menu, CVzPopupMenuWnd::TPMX_RESIZABLE);
    menu.TrackItem(1, false, false, false, false);
    ASSERT_EQ(menu.GetCurrentIndex(), 1);
    menu.PostMessage(CVzPopupMenuWnd::kMsgStartResize, 0, MAKELPARAM(ptStart.x, ptStart.y));
    menu.PostMessage(WM_LBUTTONUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(menu.GetCurrentIndex(), -1);
    EXPECT_FALSE(menu.IsResizing());
    menu.DestroyWindow();
}

TEST_F(MenuPlacementTest, GripperDragFollowsWhereEachMoveHappenedNotWhereThePointerIsNow)
{
    CVzPopupMenuWnd menu;
    const POINT ptStart = ShowResizable(menu, CVzPopupMenuWnd::TPMX_RESIZABLE);
    RECT rcBefore;
    menu.GetWindowRect(&rcBefore);
    // Real input queued ahead of the loop (over the menu, whose thread takes it): a move 30 x 20 back and
    // the release; by the time the loop reads the move the pointer is at the gripper again, as when the
    // display echoes an earlier move late.
    ::SetCursorPos(ptStart.x, ptStart.y);
    menu.PostMessage(CVzPopupMenuWnd::kMsgStartResize, 0, MAKELPARAM(ptStart.x, ptStart.y));
    const POINT ptMoved = {ptStart.x - 30, ptStart.y - 20};
    WindowTest::QueueMouse(ptMoved);
    WindowTest::QueueMouse(ptMoved, MOUSEEVENTF_LEFTUP);
    ::SetCursorPos(ptStart.x, ptStart.y);
    WindowTest::PumpUntilIdle();
    RECT rcAfter;
    menu.GetWindowRect(&rcAfter);
    EXPECT_EQ(rcAfter.right - rcAfter.left, rcBefore.right - rcBefore.left - 30);
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, rcBefore.bottom - rcBefore.top - 20);
    EXPECT_FALSE(menu.IsResizing());
    menu.DestroyWindow();
}

namespace {

// A window that takes the mouse capture when asked by a posted WM_APP.
LRESULT CALLBACK CaptureTakerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP) {
        ::SetCapture(hWnd);
        return 0;
    }
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

} // namespace

TEST_F(MenuPlacementTest, GripperDragEndsWhenAnotherWindowTakesTheCapture)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CaptureTakerProc;
    wc.hInstance = ::GetModuleHandle(nullptr);
    wc.lpszClassName = L"Zem8CaptureTaker";
    ::RegisterClassW(&wc);
    const HWND hTaker = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          wc.hInstance, nullptr);
    ASSERT_NE(hTaker, nullptr);
    CVzPopupMenuWnd menu;
    const POINT ptStart = ShowResizable(menu, CVzPopupMenuWnd::TPMX_RESIZABLE);
    RECT rcBefore;
    menu.GetWindowRect(&rcBefore);
    // The move queued after the capture went elsewhere no longer belongs to the drag.
    menu.PostMessage(CVzPopupMenuWnd::kMsgStartResize, 0, MAKELPARAM(ptStart.x, ptStart.y));
    ::PostMessage(hTaker, WM_APP, 0, 0);
    menu.PostMessage(WM_MOUSEMOVE);
    menu.PostMessage(WM_LBUTTONUP);
    WindowTest::PumpUntilIdle();
    RECT rcAfter;
    menu.GetWindowRect(&rcAfter);
    EXPECT_EQ(rcAfter.right - rcAfter.left, rcBefore.right - rcBefore.left);
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, rcBefore.bottom - rcBefore.top);
    EXPECT_FALSE(menu.IsResizing());
    EXPECT_EQ(::GetCapture(), hTaker);
    ::ReleaseCapture();
    menu.DestroyWindow();
    ::DestroyWindow(hTaker);
}

namespace {

// A file menu whose panel beside the items stands at a fixed place.
class CPanelFileMenu : public CVzPopupControlMenuWnd
{
public:
    bool GetFileMenuPanel(RECT& rcPanel, SIZE& sizeMin) override
    {
        rcPanel = m_rcPanel;
        sizeMin = m_sizeMin;
        return !::IsRectEmpty(&m_rcPanel);
    }
    RECT m_rcPanel = {};
    SIZE m_sizeMin = {};
};

} // namespace

// A sub-menu of a file menu covers the panel beside the file menu's items, at least the file menu's
// minimum size, less the shadow's width; without file-menu style or a panel it is placed as any other.
TEST_F(MenuPlacementTest, AFileMenusSubMenuCoversThePanelBesideItsItems)
{
    const RECT rcPanel = {300, 100, 650, 430};
    const struct
    {
        const char* pszCase;
        DWORD dwRootFlags;
        RECT rcPanel;
        SIZE sizeMin;
        bool bOnPanel;
        SIZE sizeWindow;
    } rows[] = {{"the panel", CVzPopupMenuWnd::TPMX_FILE_MENU, rcPanel, {0, 0}, true, {350, 330}},
                {"a wider minimum", CVzPopupMenuWnd::TPMX_FILE_MENU, rcPanel, {400, 200}, true, {400, 330}},
                {"no panel", CVzPopupMenuWnd::TPMX_FILE_MENU, {}, {0, 0}, false, {}},
                {"no file-menu style", 0, rcPanel, {0, 0}, false, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCase);
        CPanelFileMenu root;
        MenuTest::MakeRoot(root, m_window.Get());
        root.SetTrackFlags(row.dwRootFlags);
        root.m_rcPanel = row.rcPanel;
        root.m_sizeMin = row.sizeMin;
        CPlacedMenu sub;
        Fill(sub, 3);
        sub.SetParentMenu(&root);
        sub.SetTrackPoint({40, 40});
        sub.CalcTrackPosition(false);
        const int s = sub.GetShadowSize();
        RECT rc;
        sub.CalcWindowRect(rc);
        if (row.bOnPanel) {
            EXPECT_EQ(rc.left, row.rcPanel.left);
            EXPECT_EQ(rc.top, row.rcPanel.top);
            EXPECT_EQ(rc.right - rc.left, row.sizeWindow.cx - s);
            EXPECT_EQ(rc.bottom - rc.top, row.sizeWindow.cy - s);
            const SIZE size = sub.CalcPopupSize();
            EXPECT_GE(size.cx, row.sizeMin.cx - s);
            EXPECT_GE(size.cy, row.sizeMin.cy - s);
        } else {
            EXPECT_EQ(rc.left, 40) << "placed at its track point";
            EXPECT_EQ(rc.top, 40);
        }
        sub.SetParentMenu(nullptr);
    }
}
