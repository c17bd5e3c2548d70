// The ribbon frame's answers of each theme: the row metrics and flags, the caption-area regions cut from
// the mask skin (none for a maximised frame, mirrored for a right-to-left one), the dialog launcher's
// visibility and size, the quick access expand button's open look, the classic gallery's defaults and the
// file button frames of the first release and of the Office 2010 looks.
#include "tests/support/ScopedValue.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRibbonGalleryItemData.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using theme_test::DpiOverride;
using theme_test::MakeInstalled;
using MakeTheme = std::function<std::unique_ptr<CVzPaintManager>()>;

template <class Theme> MakeTheme Maker()
{
    return [] { return std::unique_ptr<CVzPaintManager>(MakeInstalled<Theme>().release()); };
}

// A hidden top-level window with the styles given, destroyed with the object.
class CTestWindow
{
public:
    CTestWindow(DWORD dwStyle, DWORD dwExStyle)
        : m_hWnd(::CreateWindowExW(dwExStyle, L"STATIC", L"", dwStyle, 0, 0, 300, 100, nullptr, nullptr, nullptr,
                                   nullptr))
    {
    }
    ~CTestWindow()
    {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

TEST(ThemeRibbonFrame, RowMetricsAndFlagsOfEachTheme)
{
    if (theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>()->IsHighContrast())
        GTEST_SKIP() << "the skinned themes answer as the classic ones in high contrast";
    DpiOverride dpi(96, 96);
    const CRect kSkinnedPopup(-1, 0, -1, -2), kFlatPopup(1, 1, 1, 1), kClassicPopup(2, 2, 2, 2);
    const struct
    {
        const char* name;
        MakeTheme make;
        int nBelowHeight, nTabOverlap;
        bool bIntegrated;
        int nFileMenuOverlap, nRightInset;
        CRect rcPopup;
        bool bTabRowOnGlass;
    } rows[] = {
        {"classic", Maker<CVzPaintManager>(), 24, 0, false, 0, 0, kClassicPopup, false},
        {"visual styles", Maker<CVzPaintManagerNativeXP>(), 24, 0, false, 0, 0, kClassicPopup, false},
        {"XP", Maker<CVzPaintManagerXP>(), 24, 0, false, 0, 0, kFlatPopup, false},
        {"Studio 2005", Maker<CVzPaintManagerStudio2005>(), 24, 0, false, 0, 0, kFlatPopup, false},
        {"2007 first release", Maker<CVzPaintManagerOffice2007_R1>(), 24, 0, false, 0, 0, kFlatPopup, false},
        {"2007 Luna blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), 26, 1, true, 0, 30, kSkinnedPopup, false},
        {"2007 Obsidian", Maker<CVzPaintManagerOffice2007_R2_Obsidian>(), 24, 1, true, 0, 30, kSkinnedPopup, false},
        {"2007 Silver", Maker<CVzPaintManagerOffice2007_R2_Silver>(), 24, 1, true, 0, 30, kSkinnedPopup, false},
        {"2007 third Luna blue", Maker<CVzPaintManagerOffice2007_R3_LunaBlue>(), 26, 1, true, 20, 0, kSkinnedPopup,
         false},
        {"2007 Blue", Maker<CVzPaintManagerOffice2007_Blue>(), 26, 1, true, 20, 0, kSkinnedPopup, false},
        {"2007 third Silver", Maker<CVzPaintManagerOffice2007_R3_Silver>(), 24, 1, true, 20, 0, kSkinnedPopup, false},
        {"2010 Blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), 24, 1, true, 0, 0, kSkinnedPopup, true},
    };
    for (const auto& row : rows) {
        const auto theme = row.make();
        EXPECT_EQ(theme->GetRibbonQuickAccessBelowHeight(nullptr), row.nBelowHeight) << row.name;
        EXPECT_EQ(theme->GetRibbonTabBottomOverlap(nullptr), row.nTabOverlap) << row.name;
        EXPECT_EQ(theme->IsRibbonCaptionIntegrated(), row.bIntegrated) << row.name;
        EXPECT_EQ(theme->GetRibbonFileMenuOverlap(), row.nFileMenuOverlap) << row.name;
        EXPECT_EQ(theme->GetRibbonCaptionQuickAccessRightInset(true, nullptr), row.nRightInset) << row.name;
        EXPECT_EQ(theme->GetRibbonCaptionQuickAccessRightInset(false, nullptr), 0) << row.name;
        EXPECT_EQ(theme->GetRibbonCaptionQuickAccessTrailingExtent(true, nullptr), row.nRightInset)
            << row.name;
        EXPECT_EQ(theme->GetRibbonCaptionQuickAccessTrailingExtent(false, nullptr), 0) << row.name;
        // The margins come back both in the out rectangle and as the answer.
        RECT rcPopup = {-9, -9, -9, -9};
        EXPECT_EQ(CRect(theme->GetRibbonPopupPageMargins(rcPopup, nullptr)), row.rcPopup) << row.name;
        EXPECT_EQ(CRect(rcPopup), row.rcPopup) << row.name;
        EXPECT_EQ(theme->IsRibbonTabRowOnGlass(), row.bTabRowOnGlass) << row.name;
        EXPECT_EQ(theme->HasRibbonQuickAccessSeparator(), row.bTabRowOnGlass) << row.name;
        EXPECT_EQ(theme->GetRibbonCaptionTextFormat(nullptr), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE))
            << row.name;
        EXPECT_EQ(theme->GetRibbonQuickAccessLeft(nullptr), row.bTabRowOnGlass ? 20 : -1) << row.name;
    }
}

TEST(ThemeRibbonFrame, CaptionRowGrowsWithTheDpi)
{
    auto theme = MakeInstalled<CVzPaintManager>();
    int nAt96 = 0, nAt144 = 0;
    {
        DpiOverride dpi(96, 96);
        nAt96 = theme->GetRibbonCaptionRowHeight(nullptr);
    }
    {
        DpiOverride dpi(144, 144);
        nAt144 = theme->GetRibbonCaptionRowHeight(nullptr);
    }
    // The caption font's height and 10 pixels, scaled: only the padding changes with the holder's DPI.
    EXPECT_EQ(nAt144 - nAt96, 5);
    EXPECT_GT(nAt96, 10);
}

// The mask skin's key pixels leave holes in the region: magenta in the caption area's, green in the
// mirror region's, whose holes swap sides for a right-to-left window.
TEST(ThemeRibbonFrame, CaptionAreaRegionsComeFromTheMaskAndNotForAMaximisedFrame)
{
    auto theme = MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "no regions in high contrast";
    CVzBitmap& mask = theme->m_bmpRibbonCaptionAreaInactive;
    ASSERT_FALSE(mask.IsEmpty());
    const SIZE size = mask.GetSize();
    const RGBQUAD magenta = {0xFF, 0x00, 0xFF, 0xFF}, green = {0x00, 0xFF, 0x00, 0xFF};
    ASSERT_TRUE(mask.SetPixel(1, 2, magenta));
    ASSERT_TRUE(mask.SetPixel(2, 2, magenta));
    ASSERT_TRUE(mask.SetPixel(4, 3, green));

    const CTestWindow normal(WS_OVERLAPPEDWINDOW, 0), maximized(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0),
        mirrored(WS_OVERLAPPEDWINDOW, WS_EX_LAYOUTRTL);
    ASSERT_TRUE(normal.Get() && maximized.Get() && mirrored.Get());
    ASSERT_TRUE(::IsZoomed(maximized.Get()));
    EXPECT_EQ(theme->GetRibbonCaptionAreaRegion(maximized.Get()), nullptr);

    const struct
    {
        const char* name;
        HRGN hRegion;
        POINT holes[2], kept[2];
    } rows[] = {
        {"caption area", theme->GetRibbonCaptionAreaRegion(normal.Get()), {{1, 2}, {2, 2}}, {{0, 2}, {4, 3}}},
        {"mirror", theme->GetRibbonCaptionAreaMirrorRegion(normal.Get()), {{4, 3}, {4, 3}}, {{1, 2}, {0, 0}}},
        {"mirror right to left",
         theme->GetRibbonCaptionAreaMirrorRegion(mirrored.Get()),
         {{size.cx - 5, 3}, {size.cx - 5, 3}},
         {{4, 3}, {size.cx - 1, size.cy - 1}}},
        {"mirror of a maximised frame",
         theme->GetRibbonCaptionAreaMirrorRegion(maximized.Get()),
         {{4, 3}, {4, 3}},
         {{1, 2}, {0, 0}}},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.hRegion, nullptr) << row.name;
        for (const POINT& pt : row.holes)
            EXPECT_FALSE(::PtInRegion(row.hRegion, pt.x, pt.y)) << row.name << " " << pt.x << "," << pt.y;
        for (const POINT& pt : row.kept)
            EXPECT_TRUE(::PtInRegion(row.hRegion, pt.x, pt.y)) << row.name << " " << pt.x << "," << pt.y;
        ::DeleteObject(row.hRegion);
    }
    // Each call hands out a region of its own.
    HRGN hFirst = theme->GetRibbonCaptionAreaRegion(normal.Get()), hSecond = theme->GetRibbonCaptionAreaRegion(normal.Get());
    EXPECT_NE(hFirst, hSecond);
    ::DeleteObject(hFirst);
    ::DeleteObject(hSecond);
    EXPECT_EQ(MakeInstalled<CVzPaintManagerXP>()->GetRibbonCaptionAreaRegion(normal.Get()), nullptr);
}

// The third release's glass caption skins end a pixel higher only when the vertical axis scales: with
// vertical scaling off they draw at a higher DPI as they do at 96.
TEST(ThemeRibbonFrame, GlassCaptionSkinsKeepTheirHeightWhenTheVerticalAxisDoesNotScale)
{
    auto theme = MakeInstalled<CVzPaintManagerOffice2007_R3_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "no caption skins in high contrast";
    ASSERT_FALSE(theme->m_bmpRibbonCaptionR3a.IsEmpty());
    const auto paint = [&](int nDpiY, bool bScaleY) {
        auto surface = std::make_unique<PaintTest::Surface>(240, 48);
        DpiOverride dpi(96, nDpiY);
        if (!bScaleY)
            g_PaintManagerHolder.m_nScalingFlags &= ~BYTE(2);
        theme->PaintRibbonFrameCaption(surface->Dc(), true, 120, true, CRect(0, 0, 0, 0), CString(), nullptr, 0);
        return surface;
    };
    const auto atNinetySix = paint(96, true), unscaled = paint(144, false), scaled = paint(144, true);
    const auto differ = [](const PaintTest::Surface& a, const PaintTest::Surface& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return true;
        return false;
    };
    EXPECT_FALSE(differ(*atNinetySix, *unscaled));
    EXPECT_TRUE(differ(*atNinetySix, *scaled));
}

// A page of one group dropped down from a collapsed group hides the launcher in the classic themes.
// A visual style whose text is ten pixels a character wide, measured only while the extent entry point
// is there, and whose composited text call remembers the text it was given. Put back when it goes.
class MeasuringGlassStyle
{
    static auto Functions()
    {
        CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
        return std::tie(ux.m_pfnOpenThemeData, ux.m_pfnCloseThemeData, ux.m_pfnGetThemeTextExtent,
                        ux.m_pfnDrawThemeTextEx);
    }

public:
    explicit MeasuringGlassStyle(bool bMeasures) : m_saved(Functions())
    {
        s_strDrawn.Empty();
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = std::make_tuple(Open, Close, bMeasures ? Extent : nullptr, DrawEx);
    }
    MeasuringGlassStyle(const MeasuringGlassStyle&) = delete;
    MeasuringGlassStyle& operator=(const MeasuringGlassStyle&) = delete;
    ~MeasuringGlassStyle()
    {
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = m_saved;
    }
    static CString Drawn() { return s_strDrawn; }

private:
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(INT_PTR(1)); }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI Extent(HTHEME, HDC, int, int, LPCWSTR lpszText, int, DWORD, LPCRECT, LPRECT pExtent)
    {
        *pExtent = RECT{0, 0, 10 * ::lstrlenW(lpszText), 16};
        return S_OK;
    }
    static HRESULT WINAPI DrawEx(HTHEME, HDC, int, int, LPCWSTR lpszText, int, DWORD, LPRECT, const DTTOPTS*)
    {
        s_strDrawn = lpszText;
        return S_OK;
    }

    static inline CString s_strDrawn;
    std::tuple<decltype(CVzUxTheme::m_pfnOpenThemeData), decltype(CVzUxTheme::m_pfnCloseThemeData),
               decltype(CVzUxTheme::m_pfnGetThemeTextExtent), decltype(CVzUxTheme::m_pfnDrawThemeTextEx)>
        m_saved;
};

// A visual style for controls that is on or off and opens its classes or not; what it draws it fills in
// one colour. Put back when it goes.
class SwitchedStyle
{
    static auto Functions()
    {
        CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
        return std::tie(ux.m_pfnIsThemeActive, ux.m_pfnGetThemeAppProperties, ux.m_pfnOpenThemeData,
                        ux.m_pfnCloseThemeData, ux.m_pfnDrawThemeBackground);
    }

public:
    static constexpr COLORREF kStyled = RGB(200, 190, 180);

    SwitchedStyle(bool bOn, bool bOpens) : m_saved(Functions())
    {
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = std::make_tuple(bOn ? Yes : No, AllowControls, bOpens ? Open : Refuse, Close, Draw);
    }
    SwitchedStyle(const SwitchedStyle&) = delete;
    SwitchedStyle& operator=(const SwitchedStyle&) = delete;
    ~SwitchedStyle()
    {
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = m_saved;
    }

private:
    static BOOL WINAPI Yes() { return TRUE; }
    static BOOL WINAPI No() { return FALSE; }
    static DWORD WINAPI AllowControls() { return STAP_ALLOW_CONTROLS; }
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(INT_PTR(1)); }
    static HTHEME WINAPI Refuse(HWND, LPCWSTR) { return nullptr; }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI Draw(HTHEME, HDC hDC, int, int, const RECT* pRect, const RECT*)
    {
        ::SetBkColor(hDC, kStyled);
        ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, pRect, nullptr, 0, nullptr);
        return S_OK;
    }

    std::tuple<decltype(CVzUxTheme::m_pfnIsThemeActive), decltype(CVzUxTheme::m_pfnGetThemeAppProperties),
               decltype(CVzUxTheme::m_pfnOpenThemeData), decltype(CVzUxTheme::m_pfnCloseThemeData),
               decltype(CVzUxTheme::m_pfnDrawThemeBackground)>
        m_saved;
};

// The visual-styles look draws the quick-access row below the ribbon as the style's rebar background;
// without visual styles, or when the style cannot open the class, it draws nothing and the bar's own
// background stays.
TEST(ThemeRibbonFrame, NativeXpQuickAccessRowBelowIsTheRebarBackgroundOrNothing)
{
    if (!g_PaintManagerHolder.m_uxTheme.GetModule())
        GTEST_SKIP() << "no visual-style library";
    auto native = MakeInstalled<CVzPaintManagerNativeXP>();
    const struct
    {
        const char* name;
        bool bOn, bOpens, bDrawn;
    } rows[] = {
        {"visual styles on", true, true, true},
        {"visual styles off", false, true, false},
        {"the class cannot be opened", true, false, false},
    };
    for (const auto& row : rows) {
        SwitchedStyle style(row.bOn, row.bOpens);
        PaintTest::Surface surface(60, 26);
        native->PaintRibbonQuickAccessBelowBackground(surface.Dc(), RECT{0, 0, 60, 26}, nullptr);
        if (row.bDrawn)
            EXPECT_EQ(surface.Pixel(30, 13), SwitchedStyle::kStyled) << row.name;
        else
            EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty()) << row.name;
    }
}

// On glass the caption text is shortened a character at a time with "..." until it fits the caption less
// 20 pixels, down to "..." alone; a text the style cannot measure stays whole.
TEST(ThemeRibbonFrame, GlassCaptionTextIsShortenedDownToTheEllipsisAlone)
{
    auto theme = MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "no glass caption in high contrast";
    const struct
    {
        const char* name;
        int nCaptionWidth;
        bool bMeasures;
        const wchar_t* drawn;
    } rows[] = {
        {"fits", 200, true, L"Readings"},
        {"shortened", 80, true, L"Rea..."},
        {"no character fits", 40, true, L"..."},
        {"cannot be measured", 40, false, L"Readings"},
    };
    for (const auto& row : rows) {
        MeasuringGlassStyle style(row.bMeasures);
        PaintTest::Surface surface(220, 26);
        theme->PaintRibbonFrameCaption(surface.Dc(), true, row.nCaptionWidth, true, CRect(0, 0, 200, 26),
                                       CString(L"Readings"), nullptr, 0);
        EXPECT_STREQ(MeasuringGlassStyle::Drawn().GetString(), row.drawn) << row.name;
    }
}

TEST(ThemeRibbonFrame, LauncherVisibilityAndSize)
{
    DpiOverride dpi(96, 96);
    CVzRibbonPage page, groupPopup, tabPopup;
    groupPopup.SetPopupKind(CVzRibbonPage::kKindPopup);
    tabPopup.SetPopupKind(CVzRibbonPage::kKindPopup | CVzRibbonPage::kKindTabPagePopup);
    CVzRibbonButtonDialogLauncher onPage(&page), onGroupPopup(&groupPopup), onTabPopup(&tabPopup), loose(nullptr);
    CClientDC dc(nullptr);
    const struct
    {
        const char* name;
        MakeTheme make;
        bool bOnGroupPopup;
        CSize size;
    } rows[] = {
        {"classic", Maker<CVzPaintManager>(), false, CSize(17, 15)},
        {"Office 2003", Maker<CVzPaintManagerOffice2003>(), false, CSize(17, 15)},
        {"2007 first release", Maker<CVzPaintManagerOffice2007_R1>(), false, CSize(17, 15)},
        {"2007 Luna blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), true, CSize(15, 14)},
        {"2010 blue, without its launcher skin", Maker<CVzPaintManagerOffice2010_R2_Blue>(), true, CSize(17, 15)},
    };
    if (theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>()->IsHighContrast())
        GTEST_SKIP() << "the skinned themes answer as the classic ones in high contrast";
    for (const auto& row : rows) {
        const auto theme = row.make();
        EXPECT_TRUE(theme->IsRibbonDialogLauncherVisible(&onPage)) << row.name;
        EXPECT_TRUE(theme->IsRibbonDialogLauncherVisible(&onTabPopup)) << row.name;
        EXPECT_EQ(theme->IsRibbonDialogLauncherVisible(&onGroupPopup), row.bOnGroupPopup) << row.name;
        SIZE size = {-1, -1};
        EXPECT_EQ(CSize(theme->GetRibbonDialogLauncherSize(size, dc, &onPage)), row.size) << row.name;
        EXPECT_EQ(CSize(size), row.size) << row.name;
    }
    EXPECT_FALSE(MakeInstalled<CVzPaintManager>()->IsRibbonDialogLauncherVisible(&loose)) << "no bar";
}

// The skinned launcher and expand button are their skin's frame and nothing more: the glyph is part of
// the picture. With one-colour skins every pixel of either button is that colour, in every state.
TEST(ThemeRibbonFrame, SkinnedLauncherAndExpandButtonDrawTheirSkinFrameAlone)
{
    DpiOverride dpi(96, 96);
    auto theme = MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "the skinned themes answer as the classic ones in high contrast";
    constexpr COLORREF kSkin = RGB(90, 140, 60);
    ASSERT_TRUE(theme->m_bmpRibbonSkinA.CreateFilled(kSkin, SIZE{13, 4 * theme->m_nRibbonSkinAHeight}));
    ASSERT_TRUE(theme->m_bmpRibbonSkinB.CreateFilled(kSkin, SIZE{15, 4 * theme->m_nRibbonSkinBHeight}));
    CVzRibbonPage page;
    CVzRibbonButtonDialogLauncher launcher(&page);
    CVzRibbonButtonQuickAccessContentExpand expand(&page);
    launcher.SetRect(CRect(0, 0, 15, theme->m_nRibbonSkinBHeight));
    expand.SetRect(CRect(0, 0, 13, theme->m_nRibbonSkinAHeight));
    const struct
    {
        const char* name;
        CVzBarButton* pButton;
        bool bHover;
        DWORD dwStyle;
    } rows[] = {
        {"launcher at rest", &launcher, false, 0},
        {"launcher hovered", &launcher, true, 0},
        {"launcher disabled", &launcher, false, CVzBarButton::kStyleDisabled},
        {"expand button at rest", &expand, false, 0},
        {"expand button hovered", &expand, true, 0},
        {"expand button pressed", &expand, false, CVzBarButton::kStylePressed},
    };
    for (const auto& row : rows) {
        row.pButton->SetHover(row.bHover);
        row.pButton->ModifyStyle(row.dwStyle,
                                 (CVzBarButton::kStyleDisabled | CVzBarButton::kStylePressed) & ~row.dwStyle);
        const CRect rc = row.pButton->GetRect();
        PaintTest::Surface surface(rc.Width(), rc.Height());
        if (row.pButton == &launcher)
            theme->PaintRibbonDialogLauncher(surface.Dc(), &launcher);
        else
            EXPECT_TRUE(theme->PaintRibbonQuickAccessExpandButton(surface.Dc(), &expand)) << row.name;
        int others = 0;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                others += surface.Pixel(x, y) != kSkin;
        EXPECT_EQ(others, 0) << row.name;
    }
}

// The classic looks take the expand button's hover from the button alone: while its menu is open the bar
// keeps it pressed, which shows as the pushed look. The skinned looks show the open menu, and a press
// under the pointer, with the frame they show when hovered; their pushed frame is a press the pointer
// has left.
TEST(ThemeRibbonFrame, QuickAccessExpandButtonShowsItsOpenMenuAndItsPressAsItsThemeSays)
{
    CVzRibbonPage page;
    CVzRibbonButtonQuickAccessContentExpand expand(&page);
    const CRect rc(0, 0, 13, 22);
    expand.SetRect(rc);
    struct State
    {
        bool bHover, bPressed, bOpen;
    };
    constexpr State kHover{true, false, false}, kPushed{false, true, false}, kHoverPushed{true, true, false};
    constexpr State kOpen{false, true, true};
    const auto paint = [&](CVzPaintManager& theme, const State& state) {
        expand.SetHover(state.bHover);
        expand.ModifyStyle(state.bPressed ? CVzBarButton::kStylePressed : 0,
                           state.bPressed ? 0 : CVzBarButton::kStylePressed);
        const WindowTest::CScopedValue<CVzBarButton*> tracked(CVzToolControlBar::g_pTrackingMenuButton,
                                                              state.bOpen ? &expand : nullptr);
        PaintTest::Surface surface(rc.Width(), rc.Height());
        theme.PaintRibbonQuickAccessExpandButton(surface.Dc(), &expand);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                pixels.push_back(surface.Pixel(x, y));
        return pixels;
    };
    const struct
    {
        const char* name;
        MakeTheme make;
        State state, looksLike, looksUnlike;
    } rows[] = {
        {"classic, open", Maker<CVzPaintManager>(), kOpen, kPushed, kHoverPushed},
        {"XP, open", Maker<CVzPaintManagerXP>(), kOpen, kPushed, kHoverPushed},
        {"2007 Luna blue, open", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), kOpen, kHover, kPushed},
        {"2007 Luna blue, pressed under the pointer", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), kHoverPushed,
         kHover, kPushed},
        {"2010 blue without its skin, open", Maker<CVzPaintManagerOffice2010_R2_Blue>(), kOpen, kPushed,
         kHoverPushed},
    };
    if (theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>()->IsHighContrast())
        GTEST_SKIP() << "the skinned themes answer as the classic ones in high contrast";
    for (const auto& row : rows) {
        const auto theme = row.make();
        const auto painted = paint(*theme, row.state);
        EXPECT_EQ(painted, paint(*theme, row.looksLike)) << row.name;
        EXPECT_NE(painted, paint(*theme, row.looksUnlike)) << row.name;
    }
}

TEST(ThemeRibbonFrame, ClassicGalleriesMeasureAndPaintTheirOwnItems)
{
    auto theme = MakeInstalled<CVzPaintManagerXP>();
    CVzPaintManager::PAINTRIBBONGALLERYITEMDATA item;
    item.m_lpszText = L"Heading";
    item.m_dwState = CVzPaintManager::PAINTRIBBONGALLERYITEMDATA::kVisible;
    item.m_bCaptionRow = true;
    CVzRibbonGalleryWnd gallery;
    PaintTest::Surface surface;
    SIZE size = {};
    EXPECT_EQ(CSize(theme->MeasureRibbonGalleryItem(size, surface.Dc(), gallery, item)), CSize(-1, -1));
    EXPECT_EQ(CSize(size), CSize(-1, -1));
    EXPECT_FALSE(theme->PaintRibbonGalleryItem(surface.Dc(), gallery, CRect(0, 0, 40, 20), item));
    EXPECT_EQ(theme->GetRibbonGalleryItemFont(gallery, item), nullptr);
}

// The skinned looks measure only caption rows: the text in the bold font plus 20 x 8, nothing when the
// gallery's style hides caption rows; any other item is left to the gallery.
TEST(ThemeRibbonFrame, SkinnedGalleriesMeasureTheirCaptionRows)
{
    auto theme = MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "the classic look in high contrast";
    constexpr DWORD kCaptionRowsHidden = 0x10000;
    CVzRibbonGalleryWnd gallery;
    CVzPaintManager::PAINTRIBBONGALLERYITEMDATA item;
    item.m_lpszText = L"Heading";
    item.m_dwState = CVzPaintManager::PAINTRIBBONGALLERYITEMDATA::kVisible;
    PaintTest::Surface surface;
    CFont* pOld = surface.Dc().SelectObject(&theme->fontBold);
    const CSize text = surface.Dc().GetTextExtent(CString(L"Heading"));
    surface.Dc().SelectObject(pOld);
    const struct
    {
        const char* name;
        bool bCaptionRow;
        DWORD dwStyle;
        CSize size;
    } rows[] = {
        {"caption row", true, 0, CSize(text.cx + 20, text.cy + 8)},
        {"hidden caption row", true, kCaptionRowsHidden, CSize(0, 0)},
        {"other item", false, 0, CSize(-1, -1)},
    };
    for (const auto& row : rows) {
        gallery.ModifyToolBoxStyle(row.dwStyle, kCaptionRowsHidden & ~row.dwStyle, false);
        item.m_bCaptionRow = row.bCaptionRow;
        SIZE size = {-7, -7};
        EXPECT_EQ(CSize(theme->MeasureRibbonGalleryItem(size, surface.Dc(), gallery, item)), row.size)
            << row.name;
        EXPECT_EQ(CSize(size), row.size) << row.name;
        EXPECT_EQ(theme->GetRibbonGalleryItemFont(gallery, item),
                  HFONT((row.bCaptionRow ? theme->fontBold : theme->fontNormal).GetSafeHandle()))
            << row.name;
    }
}

// A caption row of a gallery whose style asks for it starts with the glyph box (its glyph from the
// expanded bit or the item's bit 4, as the style says); ordinary list rows never have one.
TEST(ThemeRibbonFrame, GalleryCaptionRowsHaveTheGlyphBoxTheStyleAsksFor)
{
    // The gallery draws its glyph through the global theme; the test leaves none behind.
    struct GlobalTheme
    {
        ~GlobalTheme() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } restore;
    auto* pTheme = new CVzPaintManagerOffice2007_R2_LunaBlue;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    if (pTheme->IsHighContrast())
        GTEST_SKIP() << "the classic look in high contrast";
    using Data = CVzPaintManager::PAINTRIBBONGALLERYITEMDATA;
    constexpr DWORD kGlyphBox = 0x100, kStateFromExpanded = 0x80, kBit4 = 0x10;
    constexpr int kWidth = 120, kHeight = 20;
    CVzRibbonGalleryWnd gallery;
    // The box's pixels of one row painted with the style and state given.
    const auto paintBox = [&](DWORD dwStyle, DWORD dwState, bool bCaptionRow) {
        gallery.ModifyToolBoxStyle(dwStyle, ~dwStyle, false);
        Data item;
        item.m_lpszText = L"Heading";
        item.m_dwState = Data::kVisible | Data::kEnabled | dwState;
        item.m_bCaptionRow = bCaptionRow;
        item.m_bListRow = true;
        PaintTest::Surface surface(kWidth, kHeight);
        EXPECT_TRUE(
            pTheme->PaintRibbonGalleryItem(surface.Dc(), gallery, CRect(0, 0, kWidth, kHeight), item));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kHeight; ++x)
                pixels.push_back(surface.Pixel(x, y));
        return pixels;
    };
    const auto plainCaption = paintBox(0, 0, true);
    const auto boxExpanded = paintBox(kGlyphBox | kStateFromExpanded, Data::kExpanded, true);
    const auto boxCollapsed = paintBox(kGlyphBox | kStateFromExpanded, 0, true);
    EXPECT_NE(boxExpanded, plainCaption) << "no glyph box on a caption row that asks for one";
    EXPECT_NE(boxExpanded, boxCollapsed) << "the glyph does not follow the expanded bit";
    EXPECT_EQ(paintBox(kGlyphBox, kBit4, true), boxExpanded) << "without bit 7 the item's bit 4 is the state";
    EXPECT_EQ(paintBox(kGlyphBox, Data::kExpanded, true), boxCollapsed) << "without bit 7 the expanded bit counts not";
    EXPECT_EQ(paintBox(kGlyphBox, Data::kExpanded, false), paintBox(0, Data::kExpanded, false))
        << "an ordinary list row got a glyph box";
}

// Nothing at rest; the first frame hovered or open, the second pushed, each over the widened button.
TEST(ThemeRibbonFrame, FirstReleaseFileButtonFramesByState)
{
    auto theme = MakeInstalled<CVzPaintManagerOffice2007_R1>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "the classic look in high contrast";
    const CVzBitmap& skin = theme->m_bmpRibbonFileButton;
    ASSERT_TRUE(skin.GetSize().cx == 35 && skin.GetSize().cy == 44);
    // A skin pixel inside the frame's top band, opaque in both frames, where the text does not reach.
    int nProbeX = -1;
    for (int x = 3; x < 32 && nProbeX < 0; ++x) {
        RGBQUAD a = {}, b = {};
        if (skin.GetPixel(x, 1, a) && skin.GetPixel(x, 23, b) && a.rgbReserved == 255 && b.rgbReserved == 255 &&
            (a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue))
            nProbeX = x;
    }
    ASSERT_GE(nProbeX, 0) << "no opaque pixel telling the two frames apart";
    const auto skinColor = [&](int y) {
        RGBQUAD q = {};
        skin.GetPixel(nProbeX, y, q);
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    const struct
    {
        const char* name;
        bool bHover, bPushed;
        COLORREF expected;
    } rows[] = {
        {"rest", false, false, PaintTest::kBackground},
        {"hovered", true, false, skinColor(1)},
        {"pushed", true, true, skinColor(23)},
    };
    for (const auto& row : rows) {
        CVzRibbonButtonFile button;
        // Widened by 2 at the left and 1 at the right, the button is as large as a frame.
        button.SetRect(CRect(12, 5, 12 + 32, 5 + 22));
        button.SetHover(row.bHover);
        button.ModifyStyle(row.bPushed ? CVzBarButton::kStylePressed : 0, 0);
        PaintTest::Surface surface(60, 32);
        EXPECT_TRUE(theme->PaintRibbonFileButton(surface.Dc(), &button)) << row.name;
        EXPECT_EQ(surface.Pixel(10 + nProbeX, 5 + 1), row.expected) << row.name;
    }
}

// The Office 2010 file button is the tab row's first tab: the skin's frame of its state (at rest, hovered,
// pushed) with the button's text over it; a picture the application gave the button takes the text's
// place. The look's own skin is absent; a stand-in of three plain frames takes its place.
TEST(ThemeRibbonFrame, Office2010FileButtonShowsItsTextOverTheFrameOfItsState)
{
    auto theme = MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "the classic look in high contrast";
    DpiOverride dpi(96, 96);
    CVzBitmap& skin = theme->m_bmpRibbonFrame;
    ASSERT_TRUE(skin.IsEmpty()) << "the look's own skin is absent";
    constexpr int kFrameWidth = 54, kFrameHeight = 25;
    ASSERT_TRUE(skin.CreateFilled(RGB(230, 240, 250), SIZE{kFrameWidth, 3 * kFrameHeight}));
    for (int y = kFrameHeight; y < 3 * kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            ASSERT_TRUE(skin.SetPixelColorAlpha(x, y, y < 2 * kFrameHeight ? RGB(250, 220, 120) : RGB(240, 170, 60),
                                                255));
    const SIZE size = {skin.GetSize().cx, skin.GetSize().cy / 3};
    ASSERT_GT(size.cy, 0) << "no file button skin";
    constexpr COLORREF kText = RGB(200, 0, 200), kPicture = RGB(0, 160, 0);
    theme->m_clrRibbonButtonText = kText;
    // A pixel near the frame's top left, clear of the centred text.
    const CPoint ptProbe(3, 2);
    const auto skinColor = [&](int nFrame) {
        RGBQUAD q = {};
        skin.GetPixel(ptProbe.x, nFrame * size.cy + ptProbe.y, q);
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    ASSERT_NE(skinColor(0), skinColor(1));
    ASSERT_NE(skinColor(1), skinColor(2));
    const struct
    {
        const char* name;
        bool bHover, bPushed, bPicture;
        int nFrame;
    } rows[] = {
        {"rest", false, false, false, 0},
        {"hovered", true, false, false, 1},
        {"pushed under the pointer: hovered first", true, true, false, 1},
        {"pushed, the pointer gone", false, true, false, 2},
        {"with a picture", false, false, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVzRibbonButtonFile button;
        if (row.bPicture) {
            ASSERT_TRUE(button.GetOwnIcon().CreateSquareBulletIcon(theme.get(), kPicture, kNoColor, 16, 16));
        }
        const CRect rc(CPoint(4, 4), size);
        button.SetRect(rc);
        button.SetHover(row.bHover);
        button.ModifyStyle(row.bPushed ? CVzBarButton::kStylePressed : 0, 0);
        PaintTest::Surface surface(rc.right + 4, rc.bottom + 4);
        ASSERT_TRUE(theme->PaintRibbonFileButton(surface.Dc(), &button));
        EXPECT_EQ(surface.Pixel(rc.left + ptProbe.x, rc.top + ptProbe.y), skinColor(row.nFrame));
        int nTextPixels = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                nTextPixels += surface.Pixel(x, y) == kText ? 1 : 0;
        EXPECT_EQ(nTextPixels > 0, !row.bPicture) << "the text is drawn exactly when there is no picture";
        EXPECT_EQ(surface.Pixel(rc.CenterPoint().x, rc.CenterPoint().y) == kPicture, row.bPicture);
    }
}

} // namespace
