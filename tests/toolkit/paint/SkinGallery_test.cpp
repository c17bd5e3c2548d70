// Skinned parts drawn from each skinned variant's skins: pixel checks of the scroll-bar skins'
// state lookup, nine-part edges and turned glyphs, and one gallery sheet per variant (frames, push
// buttons, tabs, scroll bars, zoom sliders) written under the build tree for a person to look at.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/skins/VzPaintScrollBarData.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/themes/VzRgbHex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Skin = CVzPaintManager::SCROLLBARSKINDATA;
using Impl = CVzPaintManagerOffice2007_Impl;

constexpr COLORREF kSheetBackground = RGB(255, 255, 255);

// A surface cleared to white, as the gallery sheets show.
class Surface : public PaintTest::Surface
{
public:
    Surface(int width, int height) : PaintTest::Surface(width, height)
    {
        Dc().FillSolidRect(0, 0, width, height, kSheetBackground);
    }
    HDC Hdc() { return Dc().m_hDC; }
    void WritePng(const std::string& name) const
    {
        WindowTest::CCapture capture;
        capture.nWidth = Width();
        capture.nHeight = Height();
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                const COLORREF color = Pixel(x, y);
                capture.pixels.push_back(DWORD(GetRValue(color)) << 16 | DWORD(GetGValue(color)) << 8 |
                                         GetBValue(color));
            }
        }
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/paint/gallery/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
};

// Draws a part as the skinned painting does: its fill colour, then its image in nine parts.
void DrawPart(HDC dc, const Skin& skin, int state, int part, const RECT& rect)
{
    RECT padding = {};
    COLORREF color = kNoColor;
    CVzBitmapCache& image = const_cast<CVzBitmapCache&>(skin.GetPart(state, part, &padding, &color));
    if (color != kNoColor) {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    if (!image.IsEmpty())
        image.AlphaBlendNinePartsWhole(dc, rect, padding, CVzBitmap::NinePartsStretch, true, false);
}

// A bar in one of five looks: disabled, idle, another part hot, thumb hot, thumb pressed.
void DrawBar(HDC dc, const Skin& skin, const RECT& rect, bool horizontal, int look, bool zoomSlider = false)
{
    const bool pressed = look == Skin::StatePressed;
    const int hot = look == Skin::StateOtherHot ? CVzPaintManager::PAINTSCROLLBARDATA::PartPageAfter
                    : look >= Skin::StateHot    ? CVzPaintManager::PAINTSCROLLBARDATA::PartThumb
                                                : CVzPaintManager::PAINTSCROLLBARDATA::PartNone;
    CVzPaintManager::PAINTSCROLLBARDATA bar(pressed, hot);
    CVzPaintManager::PAINTSCROLLBARDATA::BarMetrics metrics;
    metrics.rcBar = rect;
    metrics.nSide = horizontal ? 0 : 2;
    metrics.bEnabled = look != Skin::StateDisabled;
    metrics.info.nMax = 100;
    metrics.info.nPage = 20;
    metrics.info.nPos = metrics.info.nTrackPos = 40;
    metrics.nButtonExtent = horizontal ? rect.bottom - rect.top : rect.right - rect.left;
    metrics.nMinThumbLength = 8;
    if (zoomSlider) {
        const CVzBitmap& button = skin.GetPart(Skin::StateOtherHot, Skin::PartSecondButton);
        const CVzBitmap& thumb = skin.GetPart(Skin::StateOtherHot, Skin::PartThumb);
        metrics.bZoomSlider = true;
        metrics.nButtonExtent = button.GetSize().cx;
        metrics.nZoomThumbLength = thumb.GetSize().cx;
    }
    bar.Layout(metrics);
    bar.PaintSkinned(dc, skin);
}

std::unique_ptr<Impl> MakeVariant(const char* name)
{
    const std::string className = name;
    CObject* object = CRuntimeClass::CreateObject(std::wstring(className.begin(), className.end()).c_str());
    return std::unique_ptr<Impl>(static_cast<Impl*>(object));
}

const char* const kVariants[] = {
    "CVzPaintManagerOffice2007_R1",          "CVzPaintManagerOffice2007_R2_LunaBlue",
    "CVzPaintManagerOffice2007_R2_Obsidian", "CVzPaintManagerOffice2007_R2_Silver",
    "CVzPaintManagerOffice2007_R3_LunaBlue", "CVzPaintManagerOffice2007_R3_Obsidian",
    "CVzPaintManagerOffice2007_R3_Silver",   "CVzPaintManagerOffice2007_Blue",
    "CVzPaintManagerOffice2007_Black",       "CVzPaintManagerOffice2007_Silver",
    "CVzPaintManagerOffice2010_R1",          "CVzPaintManagerOffice2010_R2_Blue",
    "CVzPaintManagerOffice2010_R2_Silver",   "CVzPaintManagerOffice2010_R2_Black"};

TEST(SkinGallery, ScrollBarSkinStatesFallBackToLowerOnes)
{
    CVzPaintManagerOffice2007_R2_LunaBlue theme;
    const Skin& skin = theme.m_arrScrollBarSkins[Impl::ScrollBarHorizontal1];
    // The framed strip: frame 0 is the normal thumb and the other-hot buttons, frame 2 the pressed parts.
    const CVzBitmap& thumbNormal = skin.GetPart(Skin::StateNormal, Skin::PartThumb);
    ASSERT_FALSE(thumbNormal.IsEmpty());
    EXPECT_EQ(21, thumbNormal.GetSize().cx);
    EXPECT_EQ(15, thumbNormal.GetSize().cy);
    // State 2 has no thumb of its own: the state-1 one, with its padding.
    RECT padding = {};
    EXPECT_EQ(&thumbNormal, &skin.GetPart(Skin::StateOtherHot, Skin::PartThumb, &padding));
    EXPECT_EQ(5, padding.left);
    EXPECT_EQ(3, padding.top);
    // State 1 buttons are empty and fall to state 0, which has none either.
    EXPECT_TRUE(skin.GetPart(Skin::StateNormal, Skin::PartFirstButton).IsEmpty());
    EXPECT_FALSE(skin.GetPart(Skin::StatePressed, Skin::PartFirstButton).IsEmpty());
    // The pressed page areas share the pressed-page image; horizontal bars get it turned a quarter.
    const CVzBitmap& page = skin.GetPart(Skin::StatePressed, Skin::PartPageBefore);
    ASSERT_FALSE(page.IsEmpty());
    EXPECT_EQ(32, page.GetSize().cx);
    EXPECT_EQ(18, page.GetSize().cy);
    // The arrow glyphs are drawn for a vertical bar and turned for a horizontal one.
    EXPECT_EQ(4, skin.GetPart(Skin::StateNormal, Skin::PartFirstGlyph).GetSize().cx);
    EXPECT_EQ(7, theme.m_arrScrollBarSkins[Impl::ScrollBarVertical1]
                     .GetPart(Skin::StateNormal, Skin::PartFirstGlyph)
                     .GetSize()
                     .cx);
    // A disabled glyph of its own; a hot glyph falls back to the normal one.
    EXPECT_NE(&skin.GetPart(Skin::StateDisabled, Skin::PartFirstGlyph),
              &skin.GetPart(Skin::StateNormal, Skin::PartFirstGlyph));
    EXPECT_EQ(&skin.GetPart(Skin::StateHot, Skin::PartFirstGlyph),
              &skin.GetPart(Skin::StateNormal, Skin::PartFirstGlyph));
}

TEST(SkinGallery, FallbackKeepsAStateOwnColour)
{
    Skin skin;
    skin.m_arrPartImages[Skin::StateNormal][Skin::PartThumb].CreateFilled(RGB(10, 20, 30), {4, 4});
    skin.m_arrPartPadding[Skin::StateNormal][Skin::PartThumb] = {1, 1, 1, 1};
    skin.m_arrPartColors[Skin::StateNormal][Skin::PartThumb] = RGB(1, 1, 1);
    skin.m_arrPartColors[Skin::StateHot][Skin::PartThumb] = RGB(2, 2, 2);
    RECT padding = {};
    COLORREF color = kNoColor;
    skin.GetPart(Skin::StateHot, Skin::PartThumb, &padding, &color);
    EXPECT_EQ(RGB(2, 2, 2), color);
    EXPECT_EQ(1, padding.left);
    skin.GetPart(Skin::StateOtherHot, Skin::PartThumb, &padding, &color);
    EXPECT_EQ(RGB(1, 1, 1), color);
    skin.Empty();
    EXPECT_TRUE(skin.GetPart(Skin::StatePressed, Skin::PartThumb, nullptr, &color).IsEmpty());
    EXPECT_EQ(kNoColor, color);
}

TEST(SkinGallery, ZoomSliderStatesAndDockSides)
{
    CVzPaintManagerOffice2007_R2_LunaBlue theme;
    const Skin& top = theme.m_arrZoomSliderSkins[Impl::SliderTop];
    // Three frames of 15 x 15: normal (states 1 and 2), hot, pressed; disabled is grey at 75 % alpha.
    const CVzBitmap& normal = top.GetPart(Skin::StateOtherHot, Skin::PartSecondButton);
    ASSERT_EQ(15, normal.GetSize().cy);
    BYTE alpha = 0;
    const COLORREF grey =
        top.GetPart(Skin::StateDisabled, Skin::PartSecondButton).GetPixelColor(7, 7, &alpha);
    EXPECT_EQ(GetRValue(grey), GetBValue(grey));
    EXPECT_NEAR(191, alpha, 1);
    EXPECT_NE(normal.GetPixelColor(2, 7),
              top.GetPart(Skin::StateHot, Skin::PartSecondButton).GetPixelColor(2, 7));
    // The thumb (11 x 17) turns with the dock side; the buttons do not.
    const Skin& left = theme.m_arrZoomSliderSkins[Impl::SliderLeft];
    EXPECT_EQ(11, top.GetPart(Skin::StateNormal, Skin::PartThumb).GetSize().cx);
    EXPECT_EQ(17, left.GetPart(Skin::StateNormal, Skin::PartThumb).GetSize().cx);
    EXPECT_EQ(15, left.GetPart(Skin::StateNormal, Skin::PartFirstButton).GetSize().cx);
    EXPECT_EQ(RgbHex(0x7496C2), top.m_arrZoomTrackColors[1]);
}

TEST(SkinGallery, NinePartScrollButtonKeepsItsEdges)
{
    CVzPaintManagerOffice2007_R2_LunaBlue theme;
    const Skin& skin = theme.m_arrScrollBarSkins[Impl::ScrollBarVertical1];
    const CVzBitmap& pressed = skin.GetPart(Skin::StatePressed, Skin::PartFirstButton);
    ASSERT_EQ(15, pressed.GetSize().cx);
    Surface surface(80, 60);
    const RECT rect = {10, 10, 70, 50};
    DrawPart(surface.Hdc(), skin, Skin::StatePressed, Skin::PartFirstButton, rect);
    // Padding 3,5,3,5: the corners are copied, the edges stretched along, the middle stretched both ways.
    const struct
    {
        const char* what;
        int x, y, sourceX, sourceY;
    } cases[] = {{"top-left corner", 10, 10, 0, 0},   {"bottom-right corner", 69, 49, 14, 20},
                 {"top edge middle", 40, 10, 7, 0},   {"left edge middle", 10, 30, 0, 10},
                 {"inside the corner", 12, 14, 2, 4}, {"right edge", 69, 30, 14, 10}};
    for (const auto& row : cases)
        EXPECT_EQ(pressed.GetPixelColor(row.sourceX, row.sourceY), surface.Pixel(row.x, row.y)) << row.what;
    EXPECT_EQ(kSheetBackground, surface.Pixel(9, 9));
    EXPECT_EQ(kSheetBackground, surface.Pixel(70, 50));
}

TEST(SkinGallery, SheetPerVariant)
{
    for (const char* name : kVariants) {
        SCOPED_TRACE(name);
        const std::unique_ptr<Impl> theme = MakeVariant(name);
        ASSERT_NE(theme, nullptr);
        Surface sheet(560, 330);
        const HDC dc = sheet.Hdc();
        // A window frame and the caption buttons.
        if (!theme->m_bmpNcFrameActive.IsEmpty())
            theme->m_bmpNcFrameActive.AlphaBlendNinePartsWhole(dc, {10, 10, 250, 110}, {8, 30, 8, 8},
                                                               CVzBitmap::NinePartsStretch, true, false);
        CVzBitmapCache* glyphs[] = {&theme->m_bmpGlyphMinimize, &theme->m_bmpGlyphMaximize,
                                    &theme->m_bmpGlyphClose};
        for (int i = 0; i < 3; ++i) {
            // The caption painting draws the glyph cells with magenta as the transparent colour.
            CVzBitmap keyed(*glyphs[i]);
            if (keyed.IsEmpty())
                continue;
            keyed.Make32();
            keyed.SetAlphaInColorRange(RGB(255, 0, 255), 0, 0);
            keyed.AlphaBlendRects(dc, {190 + 18 * i, 14, 207 + 18 * i, 30}, {0, 0, 17, 16});
        }
        // Push-button states and a tab row.
        for (int state = 0; state < 6 && !theme->m_bmpPushButton.IsEmpty(); ++state) {
            const RECT source = {0, 22 * state, 62, 22 * state + 22};
            theme->m_bmpPushButton.DrawNineParts(dc, {270 + 45 * state, 10, 310 + 45 * state, 34}, source,
                                                 {3, 3, 3, 3}, CVzBitmap::NinePartsStretch, true, false,
                                                 SRCCOPY);
        }
        for (int state = 0; state < 5 && !theme->m_arrBmpTabItem[0].IsEmpty(); ++state) {
            const RECT source = {0, 24 * state, 57, 24 * state + 24};
            theme->m_arrBmpTabItem[0].AlphaBlendNineParts(dc, {270 + 55 * state, 50, 320 + 55 * state, 74},
                                                          source, {6, 3, 6, 3}, CVzBitmap::NinePartsStretch,
                                                          true, false);
        }
        // Scroll bars in every state, both variants, both orientations; then the zoom sliders.
        for (int state = 0; state < Skin::StateCount; ++state) {
            const int y = 130 + 22 * state;
            DrawBar(dc, theme->m_arrScrollBarSkins[Impl::ScrollBarHorizontal1], {10, y, 210, y + 17}, true,
                    state);
            DrawBar(dc, theme->m_arrScrollBarSkins[Impl::ScrollBarHorizontal2], {220, y, 420, y + 17}, true,
                    state);
            const int x = 430 + 22 * state;
            if (x + 17 < 560)
                DrawBar(dc, theme->m_arrScrollBarSkins[Impl::ScrollBarVertical1], {x, 130, x + 17, 320},
                        false, state);
            DrawBar(dc, theme->m_arrZoomSliderSkins[Impl::SliderTop],
                    {10, 245 + 17 * state, 210, 262 + 17 * state}, true, state, true);
        }
        sheet.WritePng(name);
    }
}

} // namespace
