// The ribbon bar's rows as each theme paints them on a themed frame: the bottom lines of a minimised
// ribbon in the theme's page colours, the round file button placed in the caption by the skinned
// releases, and pictures of the ribbon in each theme, normal and maximised.
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"
#include "toolkit/controls/frame/VzNcFrameImpl.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using ribbon_test::RibbonFrameTest;
using MakeTheme = std::function<CVzPaintManager*()>;

template <class Theme> MakeTheme Maker()
{
    return [] { return new Theme; };
}

class RibbonFramePaint : public RibbonFrameTest
{
protected:
    void OpenIn(CVzPaintManager* pTheme)
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        Open();
        Relayout();
    }
    void Relayout()
    {
        m_pFrame->RecalcLayout();
        Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
    }
    // With the quick access toolbar above and below the ribbon: a frame caption the bar shares shows
    // the frame's title and buttons as the frame paints them, and the file button keeps its place.
    void CheckBothPlacements(const std::string& name, const CRect& rcFile)
    {
        for (const bool bAbove : {true, false}) {
            SCOPED_TRACE(bAbove ? "toolbar above" : "toolbar below");
            Bar().SetQuickAccessToolbarAbove(bAbove, true);
            Relayout();
            m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            WindowTest::PumpUntilIdle();
            WindowTest::WaitForQuietDisplay();
            if (Bar().IsCaptionIntegrated()) {
                EXPECT_EQ(ribbon_test::CaptionDifference(Bar()), "");
            }
            EXPECT_EQ(Bar().GetFileButton()->GetRect(), rcFile);
            WritePicture(bAbove ? name : name + "_below");
        }
        Bar().SetQuickAccessToolbarAbove(true, true);
        Relayout();
    }
    bool Skinned() const
    {
        return !g_PaintManagerHolder.GetPaintManager()->IsHighContrast();
    }
    // The frame as the screen shows it.
    void WritePicture(const std::string& name)
    {
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        CRect rcShot;
        m_pFrame->GetWindowRect(&rcShot);
        CRect rcScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        rcShot.IntersectRect(rcShot, rcScreen);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/ribbon/frame_" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
};

TEST_F(RibbonFramePaint, AMinimisedRibbonsBottomLinesTakeTheThemesPageColours)
{
    const struct
    {
        const char* name;
        MakeTheme make;
        COLORREF clrLower, clrUpper;
    } rows[] = {
        {"classic", Maker<CVzPaintManagerXP>(), PaintTest::kBackground, PaintTest::kBackground},
        {"Luna blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), RGB(0xD5, 0xE2, 0xF3), RGB(0x9B, 0xBB, 0xE3)},
        {"Obsidian", Maker<CVzPaintManagerOffice2007_R2_Obsidian>(), RGB(0x62, 0x62, 0x62), RGB(0x4F, 0x4F, 0x4F)},
        {"Silver", Maker<CVzPaintManagerOffice2007_R2_Silver>(), RGB(0xDC, 0xE1, 0xEB), RGB(0x80, 0x80, 0x80)},
        {"2010 Blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), RGB(0x80, 0x80, 0x80), RGB(0xDF, 0xEB, 0xF7)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenIn(row.make());
        if (!Skinned())
            GTEST_SKIP() << "the classic look in high contrast";
        Bar().SetExpandedAndRecalc(false);
        Relayout();
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        ASSERT_GT(rcClient.Height(), 3);
        PaintTest::Surface surface(rcClient.Width(), rcClient.Height());
        g_PaintManagerHolder.GetPaintManager()->PaintRibbonBarBottomBorder(surface.Dc(), &Bar());
        const int x = rcClient.Width() / 2;
        EXPECT_EQ(surface.Pixel(x, rcClient.Height() - 1), row.clrLower);
        EXPECT_EQ(surface.Pixel(x, rcClient.Height() - 2), row.clrUpper);
        EXPECT_EQ(surface.Pixel(x, rcClient.Height() - 3), PaintTest::kBackground);
        WritePicture(std::string("minimised_") + row.name);
        Close();
    }
}

// The skinned releases put the round button into the caption, a frame high; the first release and the
// classic themes leave a text button in the tab row. One test per theme, so that they run side by side.
struct FrameTheme
{
    const char* name;
    MakeTheme make;
    bool bRoundButton;
};

// On glass the first release and the 2010 looks draw the frame's small icon at the caption's left; the
// second release does not.
TEST_F(RibbonFramePaint, TheGlassCaptionShowsTheFramesIconInTheLooksThatHaveIt)
{
    const struct
    {
        const char* name;
        MakeTheme make;
        bool icon;
    } rows[] = {
        {"first release", Maker<CVzPaintManagerOffice2007_R1>(), true},
        {"Luna blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), false},
        {"2010 Blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), true},
    };
    constexpr COLORREF kIconColour = RGB(250, 0, 0);
    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    CVzBitmap image;
    ASSERT_TRUE(image.CreateFilled(kIconColour, SIZE{cx, cy}));
    const HICON hIcon = image.CreateHIcon(false);
    ASSERT_TRUE(hIcon);
    for (const auto& row : rows) {
        OpenIn(row.make());
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        m_pFrame->SetIcon(hIcon, FALSE);
        constexpr int kCaptionHeight = 26;
        PaintTest::Surface surface(400, kCaptionHeight);
        pTheme->PaintRibbonFrameCaption(surface.Dc(), true, 300, true, RECT{60, 0, 380, kCaptionHeight}, L"Title",
                                        &Bar(), 0);
        const int x = ::GetSystemMetrics(SM_CXFRAME) + cx / 2, y = (kCaptionHeight - cy) / 2 + cy / 2;
        EXPECT_EQ(surface.Pixel(x, y) == kIconColour, row.icon && !pTheme->IsHighContrast()) << row.name;
        m_pFrame->SetIcon(nullptr, FALSE);
        Close();
    }
    ::DestroyIcon(hIcon);
}

// The frame as a theme finds it: the bar on a frame that draws no caption of its own, sharing the
// frame's caption with the desktop not composing, sharing it while the desktop composes but the frame
// keeps drawing itself, and on the composed glass.
enum class Sharing { NotShared, Shared, SharedComposed, OnGlass };

HRESULT WINAPI CompositionOn(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

class SharingScope
{
public:
    SharingScope(CVzRibbonBar& bar, Sharing sharing)
        : m_frame(*bar.GetNcFrameImpl()), m_nOptions(m_frame.m_nOptions),
          m_pfnComposition(g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled),
          m_nOsFlags(g_PaintManagerHolder.m_nOsFlagsB)
    {
        if (sharing == Sharing::NotShared)
            m_frame.m_nOptions &= ~CVzNcFrameImpl::kOptionThemed;
        if (sharing == Sharing::SharedComposed)
            m_frame.m_nOptions &= ~CVzNcFrameImpl::kOptionDwmCaptionAllowed;
        if (sharing == Sharing::SharedComposed || sharing == Sharing::OnGlass)
            g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled = CompositionOn;
        g_PaintManagerHolder.m_nOsFlagsB |= CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater;
    }
    ~SharingScope()
    {
        m_frame.m_nOptions = m_nOptions;
        g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled = m_pfnComposition;
        g_PaintManagerHolder.m_nOsFlagsB = m_nOsFlags;
    }
    SharingScope(const SharingScope&) = delete;
    SharingScope& operator=(const SharingScope&) = delete;

private:
    CVzNcFrameImpl& m_frame;
    BYTE m_nOptions;
    decltype(CVzDWM::m_pfnDwmIsCompositionEnabled) m_pfnComposition;
    BYTE m_nOsFlags;
};

std::array<LONG, 4> Edges(const RECT& rc)
{
    return {rc.left, rc.top, rc.right, rc.bottom};
}
constexpr const char* kSharingNames[] = {"not shared", "shared", "shared, composed", "on glass"};

// The caption text keeps the frame's place wherever the bar draws the frame; only a bar that does
// not moves it below a maximised frame's top edge. The quick access buttons of a minimised ribbon move
// down wherever the desktop composes and the bar draws the frame, more in a maximised frame.
TEST_F(RibbonFramePaint, CaptionPartsMoveByTheFramesSharing)
{
    OpenIn(new CVzPaintManagerOffice2007_R2_LunaBlue);
    if (!Skinned())
        GTEST_SKIP() << "the classic look in high contrast";
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    Bar().SetExpandedAndRecalc(false);
    Relayout();
    CVzBarButton* pQuick = Bar().GetQuickAccessButton(0, true);
    ASSERT_NE(pQuick, nullptr);
    const struct
    {
        Sharing sharing;
        int nTextMoveMaximised, nButtonMove, nButtonMoveMaximised;
    } rows[] = {
        {Sharing::NotShared, 3, 0, 0},
        {Sharing::Shared, 0, 0, 0},
        {Sharing::SharedComposed, 0, 2, 3},
        {Sharing::OnGlass, 0, 2, 3},
    };
    const CRect rcGiven(10, 20, 110, 40);
    for (const bool bMaximised : {false, true}) {
        if (bMaximised) {
            m_pFrame->ShowWindow(SW_MAXIMIZE);
            WindowTest::PumpUntilIdle();
            ASSERT_TRUE(::IsZoomed(m_pFrame->m_hWnd)) << "the frame did not maximise";
        }
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(kSharingNames[int(row.sharing)]) + (bMaximised ? ", maximised" : ""));
            SharingScope scope(Bar(), row.sharing);
            CRect rcText = rcGiven, rcButton = rcGiven;
            pTheme->AdjustRibbonCaptionRect(rcText, &Bar());
            pTheme->AdjustRibbonCaptionButtonRect(pQuick, rcButton);
            EXPECT_EQ(Edges(rcText), Edges(rcGiven + CPoint(0, bMaximised ? row.nTextMoveMaximised : 0)));
            EXPECT_EQ(Edges(rcButton),
                      Edges(rcGiven + CPoint(0, bMaximised ? row.nButtonMoveMaximised : row.nButtonMove)));
        }
    }
    // An open ribbon's buttons stay.
    Bar().SetExpandedAndRecalc(true);
    SharingScope scope(Bar(), Sharing::OnGlass);
    CRect rcButton = rcGiven;
    pTheme->AdjustRibbonCaptionButtonRect(pQuick, rcButton);
    EXPECT_EQ(Edges(rcButton), Edges(rcGiven));
}

// The Office 2010 tab row: wherever the desktop composes and the bar draws the frame, its glass skin;
// else, for a bar that knows its frame, the frame's fill; the tabs take the glass painting (the glass
// text colours) in the same cases.
TEST_F(RibbonFramePaint, TheTabRowAndItsTabsTakeTheGlassLookWhereTheBarDrawsAComposedFrame)
{
    OpenIn(new CVzPaintManagerOffice2010_R2_Blue);
    if (!Skinned())
        GTEST_SKIP() << "the classic look in high contrast";
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    CVzBarButton* pTab = Bar().GetTabButton(1);
    ASSERT_NE(pTab, nullptr);
    const CRect rcTab = pTab->GetRect();
    ASSERT_FALSE(rcTab.IsRectEmpty());
    const CRect rcTabRow(rcClient.left, rcTab.top, rcClient.right, rcTab.bottom);
    const auto paint = [&](Sharing sharing, bool bTab) {
        SharingScope scope(Bar(), sharing);
        auto surface = std::make_unique<PaintTest::Surface>(rcClient.Width(), rcTab.bottom + 4);
        if (bTab)
            pTab->Paint(surface->Dc());
        else
            pTheme->PaintRibbonTabRowFrame(surface->Dc(), rcClient, rcTabRow,
                                           CRect(rcTabRow.left, rcTabRow.bottom, rcTabRow.right, rcTabRow.bottom + 1),
                                           &Bar());
        return surface;
    };
    const auto same = [](const PaintTest::Surface& a, const PaintTest::Surface& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    };
    // A skin of one colour shows where it is drawn.
    constexpr COLORREF kSkinColour = RGB(250, 0, 0);
    CVzBitmap& skin = static_cast<CVzPaintManagerOffice2007_Impl*>(pTheme)->m_bmpRibbonExtra;
    ASSERT_TRUE(skin.CreateFilled(kSkinColour, SIZE{80, 40}));
    const CPoint ptRow(rcClient.Width() / 2, rcTab.CenterPoint().y);
    const auto glassRow = paint(Sharing::OnGlass, false), glassTab = paint(Sharing::OnGlass, true);
    const COLORREF clrActiveFill = RGB(0xC0, 0xD3, 0xEB);
    EXPECT_EQ(glassRow->Pixel(ptRow.x, ptRow.y), kSkinColour);
    EXPECT_EQ(glassRow->Pixel(ptRow.x, 0), kSkinColour) << "the skin reaches up to the bar's top";
    EXPECT_TRUE(same(*paint(Sharing::SharedComposed, false), *glassRow));
    EXPECT_TRUE(same(*paint(Sharing::SharedComposed, true), *glassTab));
    for (const Sharing sharing : {Sharing::NotShared, Sharing::Shared}) {
        SCOPED_TRACE(kSharingNames[int(sharing)]);
        EXPECT_EQ(paint(sharing, false)->Pixel(ptRow.x, ptRow.y), clrActiveFill);
        EXPECT_FALSE(same(*paint(sharing, true), *glassTab));
    }
}

// The visual-styles entry points of the glass text, replaced while it lives: the "WINDOW" style data
// either cannot be opened, or opens and says it drew the text without drawing anything; like the
// library, the text call answers E_HANDLE for no style data.
class GlassTextStyleScope
{
public:
    explicit GlassTextStyleScope(bool bOpens)
        : m_pfnOpen(Ux().m_pfnOpenThemeData), m_pfnClose(Ux().m_pfnCloseThemeData),
          m_pfnDrawEx(Ux().m_pfnDrawThemeTextEx)
    {
        Ux().CloseCurrentTheme(false);
        Ux().m_pfnOpenThemeData = bOpens ? Open : CannotOpen;
        Ux().m_pfnCloseThemeData = Close;
        Ux().m_pfnDrawThemeTextEx = DrawNothing;
    }
    GlassTextStyleScope(const GlassTextStyleScope&) = delete;
    GlassTextStyleScope& operator=(const GlassTextStyleScope&) = delete;
    ~GlassTextStyleScope()
    {
        Ux().CloseCurrentTheme(false);
        Ux().m_pfnOpenThemeData = m_pfnOpen;
        Ux().m_pfnCloseThemeData = m_pfnClose;
        Ux().m_pfnDrawThemeTextEx = m_pfnDrawEx;
    }

private:
    static CVzUxTheme& Ux() { return g_PaintManagerHolder.m_uxTheme; }
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(1); }
    static HTHEME WINAPI CannotOpen(HWND, LPCWSTR) { return nullptr; }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI DrawNothing(HTHEME hTheme, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*)
    {
        return hTheme ? S_OK : E_HANDLE;
    }

    decltype(CVzUxTheme::m_pfnOpenThemeData) m_pfnOpen;
    decltype(CVzUxTheme::m_pfnCloseThemeData) m_pfnClose;
    decltype(CVzUxTheme::m_pfnDrawThemeTextEx) m_pfnDrawEx;
};

// On the glass a tab's label is the visual style's composited text; where the "WINDOW" style data
// cannot be opened the plain text stands in, so that the tab is not left without its label.
TEST_F(RibbonFramePaint, OnTheGlassATabKeepsItsLabelWhenTheWindowStyleCannotBeOpened)
{
    const struct
    {
        const char* name;
        MakeTheme make;
    } rows[] = {
        {"2007_luna_blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>()},
        {"2010_blue", Maker<CVzPaintManagerOffice2010_R2_Blue>()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenIn(row.make());
        if (!Skinned())
            GTEST_SKIP() << "the classic look in high contrast";
        CRect rcClient;
        Bar().GetClientRect(&rcClient);
        ASSERT_GE(Bar().GetTabButtonCount(), 2);
        CRect rcTabs;
        for (int i = 0; i < Bar().GetTabButtonCount(); ++i)
            rcTabs.UnionRect(rcTabs, Bar().GetTabButton(i)->GetRect());
        ASSERT_FALSE(rcTabs.IsRectEmpty());
        SharingScope glass(Bar(), Sharing::OnGlass);
        // Every tab, the first one chosen, painted alone.
        const auto paint = [&](bool bStyleOpens) {
            GlassTextStyleScope style(bStyleOpens);
            auto surface = std::make_unique<PaintTest::Surface>(rcClient.Width(), rcTabs.bottom + 4);
            for (int i = 0; i < Bar().GetTabButtonCount(); ++i)
                Bar().GetTabButton(i)->Paint(surface->Dc());
            return surface;
        };
        const auto withoutStyle = paint(false), unlabelled = paint(true);
        for (int i = 0; i < Bar().GetTabButtonCount(); ++i) {
            const CRect rcTab = Bar().GetTabButton(i)->GetRect();
            int nLabelPixels = 0;
            for (int y = rcTab.top; y < rcTab.bottom; ++y) {
                for (int x = rcTab.left; x < rcTab.right; ++x)
                    nLabelPixels += withoutStyle->Pixel(x, y) != unlabelled->Pixel(x, y);
            }
            EXPECT_GT(nLabelPixels, 0) << "tab " << i << " has no label";
        }

        WindowTest::CCapture picture;
        picture.nWidth = rcTabs.Width() + 8;
        picture.nHeight = rcTabs.Height() + 8;
        for (int y = 0; y < picture.nHeight; ++y) {
            for (int x = 0; x < picture.nWidth; ++x) {
                const COLORREF clr = withoutStyle->Pixel(rcTabs.left - 4 + x, rcTabs.top - 4 + y);
                picture.pixels.push_back(DWORD(GetRValue(clr)) << 16 | DWORD(GetGValue(clr)) << 8 | GetBValue(clr));
            }
        }
        const std::filesystem::path path =
            zem8test::BinaryPath(std::string("tests/toolkit/ribbon/glass_tabs_without_style_") + row.name + ".png");
        EXPECT_TRUE(WindowTest::WritePng(picture, path.wstring()));
        Close();
    }
}

class RibbonFramePaintInTheme : public RibbonFramePaint, public testing::WithParamInterface<FrameTheme>
{
};

TEST_P(RibbonFramePaintInTheme, DrawsItsRibbonNormalAndMaximised)
{
    const FrameTheme& row = GetParam();
    OpenIn(row.make());
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const bool bRound = row.bRoundButton && Skinned();
    CVzRibbonButtonFile* pFile = Bar().GetFileButton();
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->IsPlacedInCaption(), bRound);
    if (bRound) {
        EXPECT_EQ(pFile->GetRect().Height(), pTheme->ScaleForDpi(45, 1));
    }
    CheckBothPlacements(row.name, pFile->GetRect());
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(::IsZoomed(m_pFrame->m_hWnd)) << "the frame did not maximise";
    Relayout();
    EXPECT_EQ(pFile->IsPlacedInCaption(), bRound);
    if (bRound) {
        CRect rcScreen = pFile->GetRect();
        Bar().ClientToScreen(&rcScreen);
        EXPECT_GE(rcScreen.bottom, 0) << "the round button stays on the screen";
    }
    CheckBothPlacements(row.name + std::string("_maximised"), pFile->GetRect());
    Close();
}

// The black and silver looks find their round button's skin absent: their file button stays in the tab row.
INSTANTIATE_TEST_SUITE_P(EachTheme, RibbonFramePaintInTheme,
                         testing::Values(FrameTheme{"classic", Maker<CVzPaintManagerXP>(), false},
                                         FrameTheme{"2007_first_release", Maker<CVzPaintManagerOffice2007_R1>(), false},
                                         FrameTheme{"2007_luna_blue", Maker<CVzPaintManagerOffice2007_R2_LunaBlue>(), true},
                                         FrameTheme{"2007_obsidian", Maker<CVzPaintManagerOffice2007_R2_Obsidian>(), false},
                                         FrameTheme{"2007_silver", Maker<CVzPaintManagerOffice2007_R2_Silver>(), false},
                                         FrameTheme{"2007_third_luna_blue", Maker<CVzPaintManagerOffice2007_R3_LunaBlue>(), true},
                                         FrameTheme{"2007_third_obsidian", Maker<CVzPaintManagerOffice2007_R3_Obsidian>(), false},
                                         FrameTheme{"2007_third_silver", Maker<CVzPaintManagerOffice2007_R3_Silver>(), false},
                                         FrameTheme{"2010_blue", Maker<CVzPaintManagerOffice2010_R2_Blue>(), false},
                                         FrameTheme{"2010_silver", Maker<CVzPaintManagerOffice2010_R2_Silver>(), false},
                                         FrameTheme{"2010_black", Maker<CVzPaintManagerOffice2010_R2_Black>(), false}),
                         [](const testing::TestParamInfo<FrameTheme>& info) { return std::string(info.param.name); });

} // namespace
