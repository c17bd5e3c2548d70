// The Office 2007 and 2010 backgrounds: a host's client area cut from the active frame skin where the
// variant says so (the Office 2003 gradient otherwise, and where the skin is absent or cannot be drawn),
// and the document area as the variant's gradient under its skin, its stretched skin or the plain face.
// The variants that draw from their frame or document skin find them absent in the program's resources;
// their tests give them the blue look's pictures to draw with.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PaintTest::IsNear;
using PaintTest::kBackground;
using PaintTest::Surface;

// A top-level window of the given client size, standing in for a document view.
class DocumentWindow
{
public:
    DocumentWindow(int cx, int cy)
        : m_hWnd(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr))
    {
    }
    DocumentWindow(const DocumentWindow&) = delete;
    DocumentWindow& operator=(const DocumentWindow&) = delete;
    ~DocumentWindow()
    {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    CWnd* Wnd() const { return m_hWnd ? CWnd::FromHandle(m_hWnd) : nullptr; }

private:
    HWND m_hWnd;
};

bool Usable(CVzPaintManager& theme)
{
    return !theme.IsHighContrast() &&
           CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

// A stand-in picture for a skin the variant finds absent: the blue look's of the same role.
void GiveSkin(CVzBitmap& skin, UINT nId)
{
    ASSERT_TRUE(skin.IsEmpty()) << "the variant's own skin is absent";
    ASSERT_TRUE(skin.LoadBmpResource(MAKEINTRESOURCEW(nId)));
}
constexpr UINT kBlueFrameSkin = 29331, kBlueDocumentSkin = 29321;

// The middle of the frame skin, below its caption band and inside its borders.
COLORREF FrameSkinMiddle(const CVzPaintManagerOffice2007_Impl& theme)
{
    const SIZE size = theme.m_bmpNcFrameActive.GetSize();
    const RECT& padding = theme.m_rcNcFramePaddingActive;
    const int top = padding.top + theme.m_nCaptionHeightActive;
    return theme.m_bmpNcFrameActive.GetPixelColor(size.cx / 2, (top + size.cy - padding.bottom) / 2);
}

TEST(SkinnedBackgroundsTest, ClientAreaComesFromTheFrameSkinWhereTheVariantSaysSo)
{
    auto blue2010 = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    if (!Usable(*blue2010))
        GTEST_SKIP() << "the skinned looks draw the classic way in high contrast and on palette screens";
    ASSERT_TRUE(blue2010->m_bClientAreaFromFrameSkin);
    GiveSkin(blue2010->m_bmpNcFrameActive, kBlueFrameSkin);
    const COLORREF middle = FrameSkinMiddle(*blue2010);
    // The Office 2003 gradient would start with its leading colour at the left edge.
    ASSERT_NE(middle, blue2010->ColorByIndex(3001));
    Surface surface(300, 40);
    EXPECT_TRUE(blue2010->PaintClientAreaBackground(true, surface.Dc(), RECT{10, 5, 290, 35}, RECT{}));
    EXPECT_EQ(surface.PaintedBounds(), CRect(10, 5, 290, 35));
    for (const POINT point : {POINT{10, 5}, POINT{150, 20}, POINT{289, 34}})
        EXPECT_TRUE(IsNear(surface.Pixel(point.x, point.y), middle, 2))
            << point.x << "," << point.y << ": " << std::hex << surface.Pixel(point.x, point.y);
}

// Before Windows 2000 the skin is blended, which answers 0 when done: the client area stays the skin's.
TEST(SkinnedBackgroundsTest, ClientAreaBlendedFromTheFrameSkinBeforeWindows2000KeepsTheSkin)
{
    auto blue2010 = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    if (!Usable(*blue2010))
        GTEST_SKIP() << "the skinned looks draw the classic way in high contrast and on palette screens";
    GiveSkin(blue2010->m_bmpNcFrameActive, kBlueFrameSkin);
    const COLORREF middle = FrameSkinMiddle(*blue2010);
    const theme_test::OsFlagsOverride before2000(
        BYTE(g_PaintManagerHolder.m_nOsFlagsB & ~CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater));
    Surface surface(300, 40);
    EXPECT_TRUE(blue2010->PaintClientAreaBackground(true, surface.Dc(), RECT{10, 5, 290, 35}, RECT{}));
    for (const POINT point : {POINT{10, 5}, POINT{150, 20}, POINT{289, 34}})
        EXPECT_TRUE(IsNear(surface.Pixel(point.x, point.y), middle, 2))
            << point.x << "," << point.y << ": " << std::hex << surface.Pixel(point.x, point.y);
}

TEST(SkinnedBackgroundsTest, ClientAreaFallsBackToTheOfficeLook)
{
    // A variant without the flag, and one whose frame skin is absent.
    auto luna = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    auto noSkin = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    ASSERT_TRUE(noSkin->m_bmpNcFrameActive.IsEmpty());
    ASSERT_FALSE(luna->m_bClientAreaFromFrameSkin);
    ASSERT_TRUE(noSkin->m_bClientAreaFromFrameSkin);
    for (CVzPaintManagerOffice2007_Impl* theme : {static_cast<CVzPaintManagerOffice2007_Impl*>(luna.get()),
                                                  static_cast<CVzPaintManagerOffice2007_Impl*>(noSkin.get())}) {
        if (!Usable(*theme))
            GTEST_SKIP() << "the skinned looks draw the classic way in high contrast and on palette screens";
        const char* name = theme->GetRuntimeClass()->m_lpszClassName;
        Surface surface(100, 10), office(100, 10);
        EXPECT_TRUE(theme->PaintClientAreaBackground(true, surface.Dc(), RECT{0, 0, 100, 10}, RECT{}));
        theme->CVzPaintManagerOffice2003::PaintClientAreaBackground(true, office.Dc(), RECT{0, 0, 100, 10}, RECT{});
        for (const int x : {0, 50, 99})
            EXPECT_EQ(surface.Pixel(x, 5), office.Pixel(x, 5)) << name << " at " << x;
    }
}

// The second-release variants: the skin in a strip at the top as high as its image, the three-colour
// gradient below it (the middle colour two thirds of the way down).
TEST(SkinnedBackgroundsTest, Office2007DocumentHasItsSkinAtopTheGradient)
{
    auto luna = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (!Usable(*luna))
        GTEST_SKIP() << "the skinned looks draw the classic way in high contrast";
    ASSERT_TRUE(luna->m_bDocumentSkinTopOnly);
    ASSERT_FALSE(luna->m_bmpDocumentBackground.IsEmpty());
    const int strip = luna->m_bmpDocumentBackground.GetSize().cy;
    DocumentWindow window(300, strip + 300);
    ASSERT_TRUE(window.Wnd());
    Surface surface(300, strip + 300);
    EXPECT_TRUE(luna->PaintDocumentBackground(surface.Dc(), window.Wnd()));
    EXPECT_EQ(surface.PaintedBounds(), CRect(0, 0, 300, strip + 300));
    // The skin's top-left corner, stretched along the width only.
    EXPECT_TRUE(IsNear(surface.Pixel(0, 0), luna->m_bmpDocumentBackground.GetPixelColor(0, 0), 8))
        << std::hex << surface.Pixel(0, 0);
    EXPECT_TRUE(IsNear(surface.Pixel(150, strip), luna->m_clrDocumentTop)) << std::hex << surface.Pixel(150, strip);
    EXPECT_TRUE(IsNear(surface.Pixel(150, strip + 200), luna->m_clrDocumentMiddle))
        << std::hex << surface.Pixel(150, strip + 200);
    EXPECT_TRUE(IsNear(surface.Pixel(150, strip + 299), luna->m_clrDocumentBottom))
        << std::hex << surface.Pixel(150, strip + 299);
}

TEST(SkinnedBackgroundsTest, Office2010DocumentIsItsSkinStretchedOrThePlainFace)
{
    auto blue = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    auto first = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R1>();
    auto black = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Black>();
    if (!Usable(*blue))
        GTEST_SKIP() << "the skinned looks draw the classic way in high contrast";
    GiveSkin(blue->m_bmpDocumentBackground, kBlueDocumentSkin);
    DocumentWindow window(200, 120);
    ASSERT_TRUE(window.Wnd());
    Surface stretched(200, 120);
    EXPECT_TRUE(blue->PaintDocumentBackground(stretched.Dc(), window.Wnd()));
    const CVzBitmap& skin = blue->m_bmpDocumentBackground;
    const SIZE size = skin.GetSize();
    EXPECT_TRUE(IsNear(stretched.Pixel(0, 0), skin.GetPixelColor(0, 0), 8)) << std::hex << stretched.Pixel(0, 0);
    EXPECT_TRUE(IsNear(stretched.Pixel(199, 119), skin.GetPixelColor(size.cx - 1, size.cy - 1), 8))
        << std::hex << stretched.Pixel(199, 119);
    EXPECT_TRUE(IsNear(stretched.Pixel(0, 60), skin.GetPixelColor(0, size.cy / 2), 12))
        << std::hex << stretched.Pixel(0, 60);

    // Without a document skin (the first release has none, the others' is absent): the base way, the
    // plain face over the whole client area (not the Office 2007 look's solid document colour).
    ASSERT_NE(first->m_clrDocumentSolid, first->ColorByIndex(COLOR_3DFACE));
    for (CVzPaintManagerOffice2010_Impl* theme : {static_cast<CVzPaintManagerOffice2010_Impl*>(first.get()),
                                                  static_cast<CVzPaintManagerOffice2010_Impl*>(black.get())}) {
        const char* name = theme->GetRuntimeClass()->m_lpszClassName;
        ASSERT_TRUE(theme->m_bmpDocumentBackground.IsEmpty()) << name;
        Surface solid(200, 120);
        EXPECT_TRUE(theme->PaintDocumentBackground(solid.Dc(), window.Wnd())) << name;
        EXPECT_EQ(solid.PaintedBounds(), CRect(0, 0, 200, 120)) << name;
        EXPECT_EQ(solid.Pixel(100, 60), theme->ColorByIndex(COLOR_3DFACE)) << name;
    }
}

} // namespace
