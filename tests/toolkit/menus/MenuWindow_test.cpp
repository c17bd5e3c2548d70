// The menu window: built from a menu resource, placed, created and painted in several themes, and the
// button layout's background. The pictures go under the build tree (tests/toolkit/menus/) for a person
// to look at.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/ScopedValue.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <filesystem>
#include <functional>
#include <string>

using MenuTest::CProfileWindow;

// A theme the menu is painted in, by name.
struct MenuThemeCase
{
    // Ends up in the picture's file name and, through the generator at the end of the file, in the
    // test's name. Each value must therefore be unique in the suite and hold only letters and
    // digits, as GoogleTest requires.
    const char* name;
    // A factory, so the painter is built when SetUp runs and not when the parameter list is
    // registered. The new object goes straight to g_PaintManagerHolder; the tests never delete it.
    std::function<CVzPaintManager*()> create;
};

namespace {

// Compared exactly with a captured pixel, so the icon has to be one flat colour.
constexpr COLORREF kIconColor = RGB(220, 30, 30);

class MenuWindowTest : public ::testing::TestWithParam<MenuThemeCase>
{
protected:
    void SetUp() override
    {
        // The option is a static shared by all menus, so its value is kept before it is changed
        // and TearDown can put it back.
        m_bShadows = CVzPopupMenuWnd::g_OptShadows;
        // The shadow belongs to the shadow engine: the picture shows the menu alone.
        CVzPopupMenuWnd::g_OptShadows = false;
        // A failure here skips the test body, but GoogleTest still runs TearDown, so the shadow
        // option is restored either way.
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(GetParam().create()));
    }
    void TearDown() override { CVzPopupMenuWnd::g_OptShadows = m_bShadows; }

    bool m_bShadows = true;
};

COLORREF Pixel(const WindowTest::CCapture& capture, const POINT& pt)
{
    return capture.Pixel(pt.x, pt.y);
}

// The right and bottom edges are exclusive, so for a non-empty rectangle at non-negative
// coordinates the result lies inside it: a band from 10 to 30 gives 20.
POINT Centre(const RECT& rc)
{
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

} // namespace

TEST_P(MenuWindowTest, MenuFromAResourceIsPlacedCreatedAndPainted)
{
    CProfileWindow window;
    CVzPopupMenuWnd menu;
    // The indices used below depend on this resource: at least eight entries, with number 4
    // disabled and number 5 carrying a submenu.
    ASSERT_TRUE(MenuTest::LoadTestMenuUnbound(menu, window.Get()));
    CVzCmdIcon icon;
    ASSERT_TRUE(MenuTest::MakeSolidIcon(icon, kIconColor, 16));
    ASSERT_TRUE(menu.ItemSetIcon(0, icon));
    ASSERT_TRUE(menu.ItemSetIcon(5, icon));
    menu.ItemSetDefault(0, true);
    // Entry 1 is made current before the window is painted, because the capture below is compared
    // with entry 7, which stays plain.
    menu.SetCurrentIndex(1);

    menu.SetTrackPoint({40, 40});
    // Works from the track point just set, so it comes after SetTrackPoint and before the window
    // is created.
    menu.CalcTrackPosition(false);
    ASSERT_TRUE(menu.CreatePopupWindow(window.Get()));
    // SW_SHOWNA shows the window without activating it.
    menu.ShowWindow(SW_SHOWNA);
    RECT rcWindow;
    menu.GetWindowRect(&rcWindow);
    // The menu's corner must land exactly on the track point.
    EXPECT_EQ(rcWindow.left, 40);
    EXPECT_EQ(rcWindow.top, 40);

    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(menu.GetSafeHwnd(), capture, TRUE));
    const std::filesystem::path path =
        zem8test::BinaryPath(std::string("tests/toolkit/menus/menu-") + GetParam().name + ".png");
    // The folder must exist before the picture is written. The result is ignored because
    // create_directories also returns false when the folder is already there.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

    // Every entry has its band, in order, and hit tests find them.
    RECT rcItem[8];
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(menu.GetItemRect(i, rcItem[i], true)) << i;
        if (i > 0) {
            // Bottom edges are exclusive, so equal values mean touching bands that share no pixel.
            // A gap is allowed, an overlap is not.
            EXPECT_GE(rcItem[i].top, rcItem[i - 1].bottom) << i;
        }
        // Separators must have a band too, but they are left out of the hit test check.
        if (!menu.ItemGetInfo(i).IsSeparator()) {
            EXPECT_EQ(menu.HitTestItem(Centre(rcItem[i])), i) << i;
        }
    }
    EXPECT_FALSE(menu.ItemIsEnabled(4));
    EXPECT_NE(menu.ItemGetSubMenu(5), nullptr);
    // The icon sits in the icon column; the current item is highlighted, the next one is not.
    RECT rcIconColumn = rcItem[0];
    // Cuts the band down to the icon column, so that its centre falls on the icon. A column 24
    // wide starting at 2 is sampled at x = 14.
    rcIconColumn.right = rcIconColumn.left + menu.ItemGetInfo(0).m_nIconColumnWidth;
    EXPECT_EQ(Pixel(capture, Centre(rcIconColumn)), kIconColor);
    // Both samples lie 30 pixels in from the right edge, so the two points differ only in their
    // row.
    const POINT ptSelected = {rcItem[1].right - 30, Centre(rcItem[1]).y};
    const POINT ptPlain = {rcItem[7].right - 30, Centre(rcItem[7]).y};
    // Only a difference is required, since each theme picks its own highlight colour.
    EXPECT_NE(Pixel(capture, ptSelected), Pixel(capture, ptPlain));
    menu.DestroyWindow();
}

namespace {

// A theme that paints every window's background in one colour.
class CWindowPaintingTheme : public CVzPaintManagerXP
{
public:
    static constexpr COLORREF kColor = RGB(0, 160, 160);
    // Returning true reports the background as painted, which is what the painting-theme row
    // depends on. The rectangle is filled in only for the client area; otherwise it stays empty.
    bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM) override
    {
        RECT rc = {};
        if (bClientArea)
            pWnd->GetClientRect(&rc);
        dc.FillSolidRect(&rc, kColor);
        return true;
    }
};

} // namespace

// In the button layout, track flag 0x20000 puts the buttons on the theme's window background (the 3D
// face where the theme paints none) instead of the menu's background colour.
TEST(MenuBackgroundTest, TheButtonLayoutFlagTakesTheThemesWindowBackground)
{
    // Restores the option when the scope ends, including when a failed ASSERT returns early.
    WindowTest::CScopedValue<bool> noShadows(CVzPopupMenuWnd::g_OptShadows, false);
    // Its destructor also runs on an early return. Each row's menu and window are locals of the
    // loop, so they are gone before the theme is reset.
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    enum class Expected
    {
        MenuColor,
        Face,
        Painted
    };
    constexpr DWORD kButtons = CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT;
    constexpr DWORD kButtonsOnBackground = kButtons | CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT_BACKGROUND;
    // The first two rows differ only in the flag and the last two only in the theme, so a failure
    // points to one cause.
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> create;
        DWORD dwFlags;
        Expected expected;
    } rows[] = {
        {"xp-menu-colour", [] { return new CVzPaintManagerXP; }, kButtons, Expected::MenuColor},
        {"xp-window-background", [] { return new CVzPaintManagerXP; }, kButtonsOnBackground, Expected::Face},
        {"painting-theme", [] { return new CWindowPaintingTheme; }, kButtonsOnBackground, Expected::Painted},
    };
    CVzCmdIcon icon;
    ASSERT_TRUE(MenuTest::MakeSolidIcon(icon, kIconColor, 16));
    for (const auto& row : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(row.create())) << row.name;
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        CProfileWindow window;
        CVzPopupMenuWnd menu;
        MenuTest::MakeRoot(menu, window.Get());
        // Three image buttons, then a row of one wide button: the first row leaves background beside it.
        for (UINT nId : {10, 11, 12})
            ASSERT_TRUE(menu.ItemInsertSpecial(nId, -1, L"", L"", &icon)) << row.name;
        ASSERT_TRUE(menu.ItemInsertSpecial(13, -1, L"A button as wide as four", L"", &icon)) << row.name;
        // Ends the first row after the third button, index 2, which puts the wide button, index 3,
        // on a row of its own.
        menu.ItemSetRowBreak(2, true);
        menu.SetTrackFlags(row.dwFlags);
        menu.PrepareItems();
        menu.SetTrackPoint({40, 40});
        menu.CalcTrackPosition(false);
        ASSERT_TRUE(menu.CreatePopupWindow(window.Get())) << row.name;
        menu.ShowWindow(SW_SHOWNA);
        const COLORREF clrMenu = pTheme->GetMenuBackgroundColor(&menu);
        const COLORREF clrFace = pTheme->ColorByIndex(1000, &menu);
        // If both colours were equal, the first two rows would pass even with the flag ignored.
        ASSERT_NE(clrMenu, clrFace) << row.name << ": the theme tells the two apart";
        RECT rcThird, rcWide;
        ASSERT_TRUE(menu.GetItemRect(2, rcThird, true)) << row.name;
        ASSERT_TRUE(menu.GetItemRect(3, rcWide, true)) << row.name;
        // Guarantees at least 9 pixels of free background, so the sample point keeps clear of the
        // third button's edge.
        ASSERT_GT(rcWide.right, rcThird.right + 8) << row.name << ": room beside the first row";
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(menu.GetSafeHwnd(), capture, TRUE)) << row.name;
        const std::filesystem::path path =
            zem8test::BinaryPath(std::string("tests/toolkit/menus/menu-background-") + row.name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << row.name;
        // The first two colours are read from the active theme, while the painted one is the
        // constant that CWindowPaintingTheme fills with.
        const COLORREF clrExpected = row.expected == Expected::MenuColor ? clrMenu
                                     : row.expected == Expected::Face    ? clrFace
                                                                         : CWindowPaintingTheme::kColor;
        // Halfway between the right edges of the two rows, at the height of the first. With edges
        // at 70 and 110 the sample is at x = 90, where no button lies.
        const POINT ptBeside = {(rcThird.right + rcWide.right) / 2, Centre(rcThird).y};
        EXPECT_EQ(Pixel(capture, ptBeside), clrExpected) << row.name << ": beside the first row";
        menu.DestroyWindow();
    }
}

// The last argument replaces GoogleTest's numeric suffixes with the theme names, so one theme can
// be selected by filter.
INSTANTIATE_TEST_SUITE_P(
    Themes, MenuWindowTest,
    ::testing::Values(MenuThemeCase{"xp", [] { return new CVzPaintManagerXP; }},
                      MenuThemeCase{"office2003", [] { return new CVzPaintManagerOffice2003; }},
                      MenuThemeCase{"office2010", [] { return new CVzPaintManagerOffice2010_R2_Blue; }},
                      MenuThemeCase{"classic", [] { return new CVzPaintManager; }}),
    [](const ::testing::TestParamInfo<MenuThemeCase>& info) { return std::string(info.param.name); });
