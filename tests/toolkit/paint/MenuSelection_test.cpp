// Menu selections: the Studio 2008 selection image of the system's look, a selection hook under a split
// item's hot arrow part, and the visual-style theme's fallback highlight, also after the style failed
// part-way.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

TEST(MenuSelectionTest, Studio2008ImageByTheSystemsLook)
{
    const struct
    {
        bool vista;
        int level, image;
    } cases[] = {{true, 1, 0},  {true, 0, 0},  {false, 1, 1}, {false, 2, 2}, {false, 4, 3},
                 {false, 3, 4}, {false, 5, 4}, {false, 6, 4}, {false, 0, 5}};
    for (const auto& row : cases)
        EXPECT_EQ(CVzPaintManagerStudio2008::SelectionImageIndex(row.vista, row.level), row.image)
            << row.vista << " " << row.level;
}

TEST(MenuSelectionTest, Studio2008SelectionStretchesItsImageOverTheItem)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast keeps the XP selection";
    const bool vista =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater) != 0;
    CVzBitmapCache& image = theme->m_arrImageCache[CVzPaintManagerStudio2008::SelectionImageIndex(
        vista, theme->QueryVisualStyleLevel())];
    const RECT item = {0, 0, 80, 22};
    CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 0, L"", L"", nullptr, false, true, false,
                                            false, false, true, false, false, false, 0, nullptr);
    Surface surface(80, 22);
    const bool painted = theme->PaintMenuItemSelection(surface.Dc(), data, item);
    // Only the image of the first look is among the program's resources.
    ASSERT_EQ(painted, !image.IsEmpty());
    if (!painted)
        GTEST_SKIP() << "this system's look has no selection image";
    // Stretched: the image's middle column fills the item's middle, its keyed corners stay clear.
    EXPECT_EQ(surface.Pixel(40, 11), image.GetPixelColor(3, 11));
    EXPECT_EQ(surface.Pixel(0, 0), kBackground);
    EXPECT_EQ(surface.Pixel(79, 21), kBackground);
    // Not selected: nothing.
    data.m_bSelected = false;
    Surface unselected(80, 22);
    EXPECT_FALSE(theme->PaintMenuItemSelection(unselected.Dc(), data, item));
    EXPECT_TRUE(unselected.PaintedBounds().IsRectEmpty());
}

// A selection hook's highlight stays under the hot arrow part of a selected split item: the part is not
// filled over it.
TEST(MenuSelectionTest, HookedSelectionCoversTheHotArrowPart)
{
    constexpr COLORREF kHook = RGB(12, 34, 56);
    class CHookTheme : public CVzPaintManagerXP
    {
    public:
        bool PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA&, const RECT& rcItem) override
        {
            dc.FillSolidRect(&rcItem, kHook);
            return true;
        }
    };
    CHookTheme theme;
    theme_test::Install(theme);
    const RECT item = {0, 0, 120, 22};
    CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 24, L"", L"", nullptr, true, true, false,
                                            false, false, true, false, false, false, 0, nullptr);
    data.m_bSplitArrow = true;
    data.m_bHotDropDownPart = true;
    Surface surface(120, 22);
    theme.PaintMenuItem(surface.Dc(), data);
    EXPECT_EQ(surface.Pixel(110, 2), kHook);
    EXPECT_EQ(surface.Pixel(60, 2), kHook);
}

// Where the visual style cannot draw an item (here its source has no window), the visual-style theme
// draws the classic steps in the system's menu colours: no background of its own, the highlight inside
// the item's outer pixels, and a split item's arrow part left out while its body is the hot part.
TEST(MenuSelectionTest, VisualStyleFallbackHighlightsInTheSystemColours)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: the classic item";
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const RECT item = {0, 0, 120, 22};
    const struct
    {
        bool selected, split, hotArrow, arrowPartHighlighted;
        int arrowColor;
    } rows[] = {{true, false, false, true, COLOR_HIGHLIGHTTEXT},
                {true, true, false, false, COLOR_BTNTEXT},
                {true, true, true, true, COLOR_HIGHLIGHTTEXT},
                {false, false, false, false, COLOR_MENUTEXT}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.selected << row.split << row.hotArrow);
        CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 0, L"", L"", nullptr, true, row.selected,
                                                false, false, false, true, false, false, false, 0, nullptr);
        data.m_bSplitArrow = row.split;
        data.m_bHotDropDownPart = row.hotArrow;
        Surface surface(120, 22);
        native->PaintMenuItem(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 11), kBackground);
        EXPECT_EQ(surface.Pixel(119, 11), kBackground);
        EXPECT_EQ(surface.Pixel(60, 0), kBackground);
        EXPECT_EQ(surface.Pixel(60, 11) == highlight, row.selected);
        EXPECT_EQ(surface.Pixel(110, 2) == highlight, row.arrowPartHighlighted);
        // The sub-menu arrow in its box at the item's end.
        int arrowPixels = 0;
        for (int y = 3; y < 19; ++y)
            for (int x = 99; x < 117; ++x)
                arrowPixels += surface.Pixel(x, y) == ::GetSysColor(row.arrowColor);
        EXPECT_GT(arrowPixels, 0);
    }
}

// The entry points the failing style below replaces.
auto StyleFunctions(CVzUxTheme& ux)
{
    return std::tie(ux.m_pfnIsThemeActive, ux.m_pfnGetThemeAppProperties, ux.m_pfnOpenThemeData,
                    ux.m_pfnCloseThemeData, ux.m_pfnDrawThemeBackground, ux.m_pfnDrawThemeText);
}

auto SavedStyleFunctions(CVzUxTheme& ux)
{
    return std::apply([](auto... pfn) { return std::make_tuple(pfn...); }, StyleFunctions(ux));
}

// A visual style that opens for any window and draws its backgrounds in one colour, but whose text
// drawing fails after it has marked its box. Put back when it goes.
class FailingTextStyle
{
public:
    static constexpr COLORREF kStyleBackground = RGB(200, 190, 180), kFailedText = RGB(250, 0, 250);

    FailingTextStyle() : m_saved(SavedStyleFunctions(g_PaintManagerHolder.m_uxTheme))
    {
        CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
        ux.CloseCurrentTheme(false);
        ux.m_pfnIsThemeActive = Yes;
        ux.m_pfnGetThemeAppProperties = AllowControls;
        ux.m_pfnOpenThemeData = Open;
        ux.m_pfnCloseThemeData = Close;
        ux.m_pfnDrawThemeBackground = DrawBackground;
        ux.m_pfnDrawThemeText = FailText;
    }
    FailingTextStyle(const FailingTextStyle&) = delete;
    FailingTextStyle& operator=(const FailingTextStyle&) = delete;
    ~FailingTextStyle()
    {
        CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
        ux.CloseCurrentTheme(false);
        StyleFunctions(ux) = m_saved;
    }

private:
    static void Fill(HDC hDC, const RECT& rect, COLORREF color)
    {
        ::SetBkColor(hDC, color);
        ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    static BOOL WINAPI Yes() { return TRUE; }
    static DWORD WINAPI AllowControls() { return STAP_ALLOW_CONTROLS; }
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(INT_PTR(1)); }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI DrawBackground(HTHEME, HDC hDC, int, int, const RECT* pRect, const RECT*)
    {
        Fill(hDC, *pRect, kStyleBackground);
        return S_OK;
    }
    static HRESULT WINAPI FailText(HTHEME, HDC hDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT* pRect)
    {
        Fill(hDC, *pRect, kFailedText);
        return E_FAIL;
    }
    decltype(SavedStyleFunctions(std::declval<CVzUxTheme&>())) m_saved;
};

// A style that fails part-way leaves nothing of its own under the classic item: the row is covered with
// the menu background first, so the item's text is not drawn over what the style drew.
TEST(MenuSelectionTest, AStyleFailingPartWayIsCoveredSoTheItemTextIsNeverDrawnTwice)
{
    if (!g_PaintManagerHolder.m_uxTheme.GetModule())
        GTEST_SKIP() << "no visual-style library";
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    FailingTextStyle style;
    ASSERT_TRUE(CVzPaintManager::AreControlsStyled());
    CWnd menu;
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), L"menu", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const RECT item = {0, 0, 120, 22};
    CVzPaintManager::PAINTMENUITEMDATA data(&menu, item, item, 0, L"Open", L"", nullptr, false, false, false,
                                            false, false, true, false, false, false, 0, nullptr);
    Surface surface(120, 22);
    native->PaintMenuItem(surface.Dc(), data);
    EXPECT_EQ(surface.Count(FailingTextStyle::kFailedText), 0);
    EXPECT_EQ(surface.Pixel(0, 11), FailingTextStyle::kStyleBackground);
    // The classic steps drew the text.
    EXPECT_LT(surface.Count(FailingTextStyle::kStyleBackground), 120 * 22);
    menu.DestroyWindow();
}

} // namespace
