// Scroll bars painted by every theme: which skin and metrics each theme answers, the classic and
// zoom-slider looks pixel by pixel, and one sheet per theme of bars in each state for a person to look at.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/skins/VzPaintScrollBarData.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

#include <gtest/gtest.h>
#include <uxtheme.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
using Skin = CVzPaintManager::SCROLLBARSKINDATA;
using Impl = CVzPaintManagerOffice2007_Impl;

// Rows of themes by runtime class name, from which MakeTheme builds the object. A row with
// bSkinned set must name a class derived from CVzPaintManagerOffice2007_Impl, because the tests
// cast such a theme to Impl without a check.
const struct ThemeRow
{
    const wchar_t* name;
    bool bSkinned;
} kThemes[] = {{L"CVzPaintManager", false},
               {L"CVzPaintManagerXP", false},
               {L"CVzPaintManagerNativeXP", false},
               {L"CVzPaintManagerOffice2003", false},
               {L"CVzPaintManagerOffice2003NoThemes", false},
               {L"CVzPaintManagerStudio2005", false},
               {L"CVzPaintManagerStudio2008", false},
               {L"CVzPaintManagerStudio2010", false},
               {L"CVzPaintManagerOffice2007_R1", true},
               {L"CVzPaintManagerOffice2007_R2_LunaBlue", true},
               {L"CVzPaintManagerOffice2007_R3_Obsidian", true},
               {L"CVzPaintManagerOffice2007_Silver", true},
               {L"CVzPaintManagerOffice2010_R1", true},
               {L"CVzPaintManagerOffice2010_R2_Black", true}};

// The theme's name after the common prefix ("Base" for the base theme).
std::string ShortName(const wchar_t* name)
{
    const std::wstring full(name);
    // The prefix is cut by its length of 15 characters and not compared, so "CVzPaintManagerXP"
    // gives "XP". A name shorter than the prefix would make substr throw.
    const std::wstring rest = full.substr(std::wstring(L"CVzPaintManager").size());
    // Narrowing character by character suits the ASCII class names. The result also becomes the
    // file name of the theme's sheet, so two themes must not share it.
    return rest.empty() ? "Base" : std::string(rest.begin(), rest.end());
}

// Builds a theme from its runtime class name and hands ownership to the caller. The result is null
// when no creatable class of that name is registered.
std::unique_ptr<CVzPaintManager> MakeTheme(const wchar_t* name)
{
    std::unique_ptr<CVzPaintManager> theme(static_cast<CVzPaintManager*>(CRuntimeClass::CreateObject(name)));
    // Colour tables and derived brushes, as the holder builds them when it installs a theme.
    if (theme)
        theme->OnSysColorChange();
    return theme;
}

// Reads the colour back from the brush itself, so a test compares pixels with what the theme
// really holds and not with a fixed system colour.
COLORREF SolidColor(const CBrush& brush)
{
    LOGBRUSH info = {};
    ::GetObjectW(brush.GetSafeHandle(), sizeof(info), &info);
    // lbColor means a colour for a solid brush but not for a pattern one, hence the style check.
    // It is an EXPECT because an ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(UINT(BS_SOLID), info.lbStyle);
    return info.lbColor;
}

// A bar laid out over the rectangle with a range of 0 to 100, a page of 20, at the position.
Bar MakeBar(CWnd* pSource, const RECT& rect, bool bHorizontal, bool bEnabled, int nHotPart, bool bPressed,
            int nPos = 40, bool bZoom = false)
{
    Bar bar(bPressed, nHotPart);
    bar.m_pSource = pSource;
    Bar::BarMetrics metrics;
    metrics.rcBar = rect;
    metrics.nSide = bHorizontal ? Bar::kSideTop : Bar::kSideLeft;
    metrics.bEnabled = bEnabled;
    metrics.info.nMax = 100;
    // The zoom slider is laid out with no page, while a plain bar gets 20 of the range.
    metrics.info.nPage = bZoom ? 0 : 20;
    // Both positions get the same value, so the thumb's place does not depend on which of them is
    // read.
    metrics.info.nPos = metrics.info.nTrackPos = nPos;
    // The button is as long as the bar is thick: a bar 17 wide and 200 high gets 17-pixel buttons,
    // a slider 21 high gets 21.
    metrics.nButtonExtent = bHorizontal ? rect.bottom - rect.top : rect.right - rect.left;
    metrics.nMinThumbLength = 9;
    metrics.bZoomSlider = bZoom;
    metrics.nZoomThumbLength = 9;
    // The metrics must be complete before this call. The tests then take their sample points from
    // the laid-out rectangles, such as m_rcTrack and m_rcPageAfter.
    bar.Layout(metrics);
    return bar;
}

// Sorts the themes into three cases: unskinned ones answer nothing, skinned ones without images
// also answer no skin, and the rest must answer their own skins and the sizes of their slider
// images.
TEST(ScrollBarPaint, ThemesAnswerSkinsAndZoomMetrics)
{
    CVzScrollBar plain;
    CVzZoomScrollBar zoom;
    // Docked at the right, the slider is vertical and must get the SliderRight skin below, not the
    // one for the left.
    zoom.m_eOrientation = Bar::kSideRight;
    for (const ThemeRow& row : kThemes) {
        SCOPED_TRACE(ShortName(row.name));
        const std::unique_ptr<CVzPaintManager> theme = MakeTheme(row.name);
        ASSERT_NE(theme, nullptr);
        int values[6] = {};
        EXPECT_FALSE(theme->GetScrollBarMetrics(&values[0], &values[1], &values[2], &values[3], &values[4],
                                                &values[5], &plain));
        // The answer is kept and judged later, since the right one depends on whether the theme is
        // skinned and has slider images.
        const bool zoomMetrics = theme->GetScrollBarMetrics(&values[0], &values[1], &values[2], &values[3],
                                                            &values[4], &values[5], &zoom);
        if (!row.bSkinned) {
            EXPECT_FALSE(zoomMetrics);
            EXPECT_EQ(nullptr, theme->GetScrollBarSkin(true, &plain, 0, true));
            EXPECT_EQ(nullptr, theme->GetScrollBarSkin(false, &zoom, 0, true));
            continue;
        }
        auto* skinned = static_cast<Impl*>(theme.get());
        // The thumb of the first skin stands for the whole set: if it is empty, the variant is
        // taken to have no scroll-bar images.
        if (skinned->m_arrScrollBarSkins[Impl::ScrollBarHorizontal1].GetPart(Skin::StateOtherHot, Skin::PartThumb).IsEmpty()) {
            // A variant without scroll-bar images leaves its bars to the unskinned look.
            EXPECT_EQ(nullptr, theme->GetScrollBarSkin(true, &plain, 0, true));
            EXPECT_EQ(nullptr, theme->GetScrollBarSkin(false, &zoom, 0, true));
            continue;
        }
        // Direction and variant together pick one of four skins. A horizontal bar with the variant
        // flag set takes ScrollBarHorizontal1, and without it ScrollBarHorizontal2.
        const struct
        {
            bool bHorizontal, bVariant;
            int nSkin;
        } skins[] = {{true, true, Impl::ScrollBarHorizontal1},
                     {true, false, Impl::ScrollBarHorizontal2},
                     {false, true, Impl::ScrollBarVertical1},
                     {false, false, Impl::ScrollBarVertical2}};
        // Addresses are compared, so the theme must answer the very skin it stores; an equal copy
        // would fail.
        for (const auto& s : skins)
            EXPECT_EQ(&skinned->m_arrScrollBarSkins[s.nSkin],
                      theme->GetScrollBarSkin(s.bHorizontal, &plain, 0, s.bVariant));
        // A slider docked at the right takes the skin whose thumb is turned a quarter.
        EXPECT_EQ(&skinned->m_arrZoomSliderSkins[Impl::SliderRight], theme->GetScrollBarSkin(false, &zoom, 0, true));
        // The sizes come from the top slider's images although the slider asked about is docked at
        // the right: the metrics are given for the unturned images.
        const SIZE button =
            skinned->m_arrZoomSliderSkins[Impl::SliderTop].GetPart(Skin::StateOtherHot, Skin::PartSecondButton).GetSize();
        const SIZE thumb =
            skinned->m_arrZoomSliderSkins[Impl::SliderTop].GetPart(Skin::StateOtherHot, Skin::PartThumb).GetSize();
        // A variant without slider images answers nothing.
        ASSERT_EQ(button.cx > 0 && thumb.cx > 0, zoomMetrics);
        if (!zoomMetrics)
            continue;
        // The first two values are the button's height and width, in that order, with 2 added. A
        // button 19 wide and 18 high with a thumb of 11 x 15 gives 20, 21, 19, 18, 11, 15.
        const int expected[6] = {int(button.cy) + 2, int(button.cx) + 2, int(button.cx),
                                 int(button.cy), int(thumb.cx),      int(thumb.cy)};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(expected[i], values[i]) << i;
        // Nothing asked, nothing answered.
        EXPECT_FALSE(theme->GetScrollBarMetrics(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &zoom));
    }
}

// Paints the same bar pressed and released and compares the middle of its two page areas.
TEST(ScrollBarPaint, ClassicBarShowsThePressedPage)
{
    // Controls without visual styles for this test: the classic frame controls draw the parts.
    const DWORD properties = ::GetThemeAppProperties();
    ::SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
    // Confirms that the holder sees the changed setting; with themed controls the colours expected
    // below would not apply.
    ASSERT_FALSE(g_PaintManagerHolder.m_uxTheme.IsControlsThemed(false));
    const std::unique_ptr<CVzPaintManager> pTheme = MakeTheme(L"CVzPaintManager");
    CVzPaintManager& theme = *pTheme;
    PaintTest::Surface surface(17, 200);
    Bar bar = MakeBar(nullptr, {0, 0, 17, 200}, false, true, Bar::PartPageAfter, true);
    bar.Paint(surface.Dc().m_hDC, theme);
    // Column 8 is the middle of a bar 17 pixels wide, and the height is halfway down the page
    // area, clear of the thumb and the buttons.
    const POINT before = {8, (bar.m_rcPageBefore.top + bar.m_rcPageBefore.bottom) / 2};
    const POINT after = {8, (bar.m_rcPageAfter.top + bar.m_rcPageAfter.bottom) / 2};
    // Just the page under the press turns dark; the one before the thumb must keep its normal
    // look.
    EXPECT_EQ(SolidColor(theme.brushLightFaceSys), surface.Pixel(before.x, before.y));
    EXPECT_EQ(SolidColor(theme.brushDarkShadowSys), surface.Pixel(after.x, after.y));
    // Released, the page area takes the bar's half-tone like the other one.
    PaintTest::Surface released(17, 200);
    // Rectangle, range and position are unchanged, so the layout is the same and the point taken
    // from the first bar still lies in the page after the thumb.
    MakeBar(nullptr, {0, 0, 17, 200}, false, true, Bar::PartPageAfter, false).Paint(released.Dc().m_hDC, theme);
    EXPECT_EQ(SolidColor(theme.brushLightFaceSys), released.Pixel(after.x, after.y));
    ::SetThemeAppProperties(properties);
}

// The notch across the groove: at the middle of a horizontal track, a pixel below the middle of a
// vertical one; with a skin it marks where the middle of the skin's thumb stands instead.
TEST(ScrollBarPaint, ZoomSliderGrooveAndNotch)
{
    const struct
    {
        const wchar_t* theme;
        bool bHorizontal;
        bool bSkinned;
    } rows[] = {{L"CVzPaintManager", true, false},
                {L"CVzPaintManager", false, false},
                {L"CVzPaintManagerOffice2007_R2_LunaBlue", true, true},
                {L"CVzPaintManagerOffice2007_R2_LunaBlue", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << ShortName(row.theme) << (row.bHorizontal ? " horizontal" : " vertical"));
        const std::unique_ptr<CVzPaintManager> theme = MakeTheme(row.theme);
        CVzZoomScrollBar zoom;
        zoom.m_eOrientation = row.bHorizontal ? Bar::kSideTop : Bar::kSideLeft;
        const RECT rect = row.bHorizontal ? RECT{0, 0, 200, 21} : RECT{0, 0, 21, 200};
        PaintTest::Surface surface(rect.right, rect.bottom);
        // At the start of its range the thumb leaves the middle of the groove free.
        Bar bar = MakeBar(&zoom, rect, row.bHorizontal, true, Bar::PartNone, false, 0, true);
        bar.Paint(surface.Dc().m_hDC, *theme);
        const RECT& t = bar.m_rcTrack;
        // These are the colours of the unskinned look; a skinned row replaces both with its skin's
        // own below.
        COLORREF dark = theme->ColorByIndex(COLOR_BTNSHADOW), light = theme->ColorByIndex(COLOR_BTNHIGHLIGHT);
        // Along the bar: the groove's middle, the notch's place; across it: the groove, the notch's start.
        int nAlong = row.bHorizontal ? t.left + (t.right - t.left) / 2 : t.top + (t.bottom - t.top) / 2 + 1;
        if (row.bSkinned) {
            const Skin& skin = static_cast<Impl*>(theme.get())
                                   ->m_arrZoomSliderSkins[row.bHorizontal ? Impl::SliderTop : Impl::SliderLeft];
            // Entry 1 of the track colours is the dark line and entry 0 the light one, the reverse
            // of the order in which they are read here.
            dark = skin.m_arrZoomTrackColors[1];
            light = skin.m_arrZoomTrackColors[0];
            const SIZE thumb = skin.GetPart(Skin::StateOtherHot, Skin::PartThumb).GetSize();
            // The offset from the track's middle depends on the thumb image. With a track from 30
            // to 170 and a thumb 11 long, a horizontal notch is at 100 + 5 - 4 = 101 and a
            // vertical one at 100 + 5 - 3 = 102.
            nAlong = row.bHorizontal ? t.left + (t.right - t.left) / 2 + int(thumb.cx) / 2 - 4
                                     : t.top + (t.bottom - t.top) / 2 + int(thumb.cy) / 2 - 3;
        }
        // Swaps the coordinates for a vertical bar, so the checks below are written once in terms
        // of along and across.
        const auto pixel = [&](int along, int across) {
            return row.bHorizontal ? surface.Pixel(along, across) : surface.Pixel(across, along);
        };
        const int nGroove = row.bHorizontal ? t.top + (t.bottom - t.top) / 2 : t.left + (t.right - t.left) / 2;
        // Centres a span of 7 pixels across the track, with one more pixel for a vertical bar. For
        // a track from 0 to 21 that gives 7 when horizontal and 8 when vertical.
        const int nNotchStart =
            row.bHorizontal ? t.top + (t.bottom - t.top - 7) / 2 : t.left + (t.right - t.left - 7) / 2 + 1;
        // Thirty pixels before the track's end is clear of the thumb, which stands at the start,
        // and of the notch near the middle.
        const int nGrooveAlong = row.bHorizontal ? t.right - 30 : t.bottom - 30;
        EXPECT_EQ(dark, pixel(nGrooveAlong, nGroove));
        // The light line runs one pixel further along and across than the dark one, which gives
        // the groove its etched look.
        EXPECT_EQ(light, pixel(nGrooveAlong + 1, nGroove + 1));
        EXPECT_EQ(dark, pixel(nAlong, nNotchStart));
        // Without this check a notch drawn one pixel too early and too wide could still pass.
        EXPECT_NE(dark, pixel(nAlong - 1, nNotchStart)) << "the notch is a pixel further along";
        EXPECT_EQ(light, pixel(nAlong + 1, nNotchStart + 1));
    }
}

// Painted with a skin and no theme, a zoom slider takes its own theme through its bridge for the
// background behind it.
TEST(ScrollBarPaint, SkinnedZoomSliderWithoutAThemeTakesItsOwn)
{
    const std::unique_ptr<CVzPaintManager> theme = MakeTheme(L"CVzPaintManagerOffice2007_R2_LunaBlue");
    // The skin is a reference into the theme, so the theme must stay alive until the painting is
    // done.
    const Skin& skin = static_cast<Impl*>(theme.get())->m_arrZoomSliderSkins[Impl::SliderTop];
    // With a track image the pixel sampled below could come from the image and would prove nothing
    // about the background colour.
    ASSERT_TRUE(skin.m_bmpTrack.IsEmpty());
    CVzZoomScrollBar zoom;
    zoom.m_eOrientation = Bar::kSideTop;
    const RECT rect = {0, 0, 200, 21};
    PaintTest::Surface surface(200, 21);
    Bar bar = MakeBar(&zoom, rect, true, true, Bar::PartNone, false, 0, true);
    // The null theme is the point of the test: the bar has to find one through its source, the
    // zoom slider.
    bar.PaintSkinned(surface.Dc().m_hDC, skin, 255, nullptr);
    // The expected theme is the one installed in the holder, not the local one that merely lends
    // its skin.
    CVzPaintManager* pOwn = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pOwn, nullptr);
    const RECT& t = bar.m_rcTrack;
    // The track's top row lies above the groove, which runs through the middle, so the bare
    // background shows here.
    EXPECT_EQ(surface.Pixel(t.right - 30, t.top), pOwn->ColorByIndex(1000, &zoom));
}

void WritePng(const PaintTest::Surface& surface, const std::string& name)
{
    WindowTest::CCapture capture;
    capture.nWidth = surface.Width();
    capture.nHeight = surface.Height();
    // Pixels are appended row by row from the top, so the capture ends with width times height
    // entries.
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const COLORREF color = surface.Pixel(x, y);
            // A COLORREF keeps red in its lowest byte, while the capture takes it in the third.
            // RGB(200, 0, 0), stored as 0x0000C8, is written as 0xC80000.
            capture.pixels.push_back(DWORD(GetRValue(color)) << 16 | DWORD(GetGValue(color)) << 8 | GetBValue(color));
        }
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/paint/scrollbars/" + name + ".png");
    // The folder has to exist before the file is written; one that is already there is left as it
    // is.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
}

// Checks no pixels: it fails if a sheet cannot be written, and the look is left to the eye.
TEST(ScrollBarPaint, SheetPerTheme)
{
    CVzScrollBar plain;
    CVzZoomScrollBar zoom;
    zoom.m_eOrientation = Bar::kSideTop;
    // Normal, thumb hot, page pressed, thumb pressed, disabled.
    const struct
    {
        int nHot;
        bool bPressed, bEnabled;
    } looks[] = {{Bar::PartNone, false, true},
                 {Bar::PartThumb, false, true},
                 {Bar::PartPageAfter, true, true},
                 {Bar::PartThumb, true, true},
                 {Bar::PartNone, false, false}};
    for (const ThemeRow& row : kThemes) {
        const std::unique_ptr<CVzPaintManager> theme = MakeTheme(row.name);
        // The sheet holds the whole arrangement: the last vertical bar ends at 247 + 96 = 343
        // across and the last slider at 156 + 56 = 212 down.
        PaintTest::Surface sheet(360, 250);
        sheet.Dc().FillSolidRect(0, 0, 360, 250, RGB(255, 255, 255));
        // Five matches the entries in looks. A step of 24 leaves 7 pixels between bars 17 thick.
        for (int i = 0; i < 5; ++i) {
            const auto& look = looks[i];
            CDC& dc = sheet.Dc();
            Bar horizontal = MakeBar(&plain, {10, 10 + 24 * i, 210, 27 + 24 * i}, true, look.bEnabled, look.nHot,
                                     look.bPressed);
            theme->PaintScrollBar(dc, horizontal);
            Bar vertical = MakeBar(&plain, {230 + 24 * i, 10, 247 + 24 * i, 210}, false, look.bEnabled, look.nHot,
                                   look.bPressed);
            theme->PaintScrollBar(dc, vertical);
        }
        // The sliders start at 135, below the last horizontal bar, which ends at 27 + 96 = 123.
        for (int i = 0; i < 3; ++i) {
            const int hot[] = {Bar::PartNone, Bar::PartSecondButton, Bar::PartThumb};
            // The third slider alone is pressed, and at its thumb. Position 50 of 100 puts the
            // thumb in the middle of the range.
            Bar slider = MakeBar(&zoom, {10, 135 + 28 * i, 210, 156 + 28 * i}, true, true, hot[i], i == 2, 50, true);
            theme->PaintScrollBar(sheet.Dc(), slider);
        }
        WritePng(sheet, ShortName(row.name));
    }
}

} // namespace
