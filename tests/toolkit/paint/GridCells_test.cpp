// Grid cell buttons, sort arrows and the Office grid backgrounds.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzGridPaintSite.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <uxtheme.h>

#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>

namespace {

using PaintTest::Surface;

constexpr COLORREF kFace = RGB(200, 200, 200), kLight = RGB(250, 250, 250), kShadow = RGB(120, 120, 120),
                   kWindow = RGB(240, 240, 255), kText = RGB(0, 0, 90);

struct ButtonCall
{
    int type;
    bool pressed, hot, focused, enabled;
    DWORD flags = 0;
};

bool PaintButton(CVzPaintManager& theme, Surface& surface, const ButtonCall& call, CObject* pSource)
{
    return theme.PaintGridCellButton(surface.Dc(), RECT{0, 0, 17, 17}, call.type, call.pressed, call.hot,
                                     call.focused, call.enabled, kFace, kLight, kShadow, kWindow, kText,
                                     call.flags, pSource);
}

// The rows (top, bottom) holding the colour; (-1, -1) when none.
std::pair<int, int> RowsWith(const Surface& surface, COLORREF color)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) == color) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return {top, bottom};
}

// Visual styles kept off the controls of this process while it lives, so the classic faces are drawn.
class ClassicControls
{
public:
    ClassicControls()
    {
        const HMODULE uxTheme = ::GetModuleHandleW(L"uxtheme.dll");
        m_set = uxTheme ? reinterpret_cast<SetProperties>(::GetProcAddress(uxTheme, "SetThemeAppProperties")) : nullptr;
        const auto get =
            uxTheme ? reinterpret_cast<GetProperties>(::GetProcAddress(uxTheme, "GetThemeAppProperties")) : nullptr;
        if (m_set && get) {
            m_saved = get();
            m_set(m_saved & ~STAP_ALLOW_CONTROLS);
        }
    }
    ClassicControls(const ClassicControls&) = delete;
    ClassicControls& operator=(const ClassicControls&) = delete;
    ~ClassicControls()
    {
        if (m_set)
            m_set(m_saved);
    }

private:
    using SetProperties = void(WINAPI*)(DWORD);
    using GetProperties = DWORD(WINAPI*)();
    SetProperties m_set = nullptr;
    DWORD m_saved = 0;
};

TEST(GridCellButtonTest, ClassicFacesGlyphsAndImageButtons)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const ClassicControls classic;
    if (CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles cannot be switched off";
    CWnd source;
    Surface none(17, 17);
    EXPECT_FALSE(PaintButton(*theme, none, {CVzPaintManager::kGridButtonEllipsis, false, false, false, true}, nullptr));
    EXPECT_TRUE(none.PaintedBounds().IsRectEmpty());

    // A raised face; pressed, the edges swap and the glyph drops one pixel.
    Surface normal(17, 17), pressed(17, 17);
    PaintButton(*theme, normal, {CVzPaintManager::kGridButtonEllipsis, false, false, false, true}, &source);
    PaintButton(*theme, pressed, {CVzPaintManager::kGridButtonEllipsis, true, true, false, true}, &source);
    EXPECT_EQ(normal.Pixel(0, 0), kLight);
    EXPECT_EQ(normal.Pixel(16, 16), kShadow);
    EXPECT_EQ(pressed.Pixel(0, 0), kShadow);
    const auto up = RowsWith(normal, kText), down = RowsWith(pressed, kText);
    ASSERT_GE(up.first, 0);
    EXPECT_EQ(down.first, up.first + 1);

    // Disabled: embossed in the light and shadow colours, never the text colour.
    Surface disabled(17, 17);
    PaintButton(*theme, disabled, {CVzPaintManager::kGridButtonDropDown, false, false, false, false}, &source);
    EXPECT_EQ(RowsWith(disabled, kText).first, -1);
    const auto glyph = disabled.Picture(2, 2, 13, 13, {{kShadow, 's'}, {kLight, 'l'}});
    const std::string inside = std::accumulate(glyph.begin(), glyph.end(), std::string());
    EXPECT_NE(inside.find('s'), std::string::npos);
    EXPECT_NE(inside.find('l'), std::string::npos);

    // The paint flags leave out the glyphs.
    Surface bare(17, 17);
    PaintButton(*theme, bare,
                {CVzPaintManager::kGridButtonEllipsis, false, false, false, true, CVzPaintManager::kGridPaintNoEllipsis},
                &source);
    EXPECT_EQ(RowsWith(bare, kText).first, -1);

    // An idle image button draws no background or frame; a hot one does.
    for (int type : {CVzPaintManager::kGridButtonImage1, CVzPaintManager::kGridButtonImage2}) {
        Surface idle(17, 17), hot(17, 17);
        PaintButton(*theme, idle, {type, false, false, false, true}, &source);
        PaintButton(*theme, hot, {type, false, true, false, true}, &source);
        EXPECT_EQ(idle.Pixel(0, 0), PaintTest::kBackground) << type;
        EXPECT_EQ(idle.Pixel(16, 16), PaintTest::kBackground) << type;
        EXPECT_EQ(hot.Pixel(0, 0), kLight) << type;
    }
}

TEST(GridSortArrowTest, ClassicDeclinesWithoutColoursOthersUseFilledTriangles)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    Surface declined(20, 20), classic(20, 20), filled(20, 20);
    EXPECT_FALSE(base->PaintGridSortArrow(declined.Dc(), RECT{0, 0, 20, 20}, false, true, nullptr, nullptr));
    EXPECT_TRUE(declined.PaintedBounds().IsRectEmpty());
    const COLORREF colors[4] = {0, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    EXPECT_TRUE(base->PaintGridSortArrow(classic.Dc(), RECT{0, 0, 20, 20}, false, true, colors, nullptr));
    EXPECT_EQ(classic.PaintedBounds(), CRect(5, 5, 15, 15)); // the 10 x 10 outlined triangle
    EXPECT_TRUE(native->PaintGridSortArrow(filled.Dc(), RECT{0, 0, 20, 20}, true, false, nullptr, nullptr));
    const CRect bounds = filled.PaintedBounds();
    EXPECT_EQ(bounds.Size(), CSize(5, 9)); // the 9 x 5 triangle turned: pointing right
    EXPECT_EQ(filled.Pixel(bounds.left, bounds.top), ::GetSysColor(COLOR_3DSHADOW));
}

// A grid whose every cell has the colour given (-1: none) and whose first group has three columns.
class FakeGrid : public CObject, public CVzGridPaintSite
{
public:
    explicit FakeGrid(COLORREF cellColor) : m_cellColor(cellColor) {}
    COLORREF QueryCellBackgroundColor(LONG, LONG, int, int, DWORD, DWORD) const override { return m_cellColor; }
    HBRUSH GetStateBrush(int) const override { return nullptr; }
    COLORREF GetGridColor(int nColorIndex) const override { return ::GetSysColor(nColorIndex); }
    LONG GetGroupColumnCount(bool) const override { return 3; }

private:
    COLORREF m_cellColor;
};

TEST(GridCellBackgroundTest, OfficeCellsFramesAndSeparators)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    if (office->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    const COLORREF cell = RGB(255, 250, 200), line = office->m_arrScrollHeaderColors[2],
                   shortLine = office->m_arrScrollHeaderColors[3];
    FakeGrid grid(cell);
    CWnd notAGrid;
    const RECT rect = {0, 0, 30, 20};
    Surface declined(30, 20);
    EXPECT_FALSE(base->PaintGridCellBackground(declined.Dc(), rect, 0, 0, 0, 0, 260, 0, &grid));
    EXPECT_FALSE(office->PaintGridCellBackground(declined.Dc(), rect, 0, 0, 0, 0, 260, 0, &notAGrid));
    EXPECT_TRUE(declined.PaintedBounds().IsRectEmpty());

    const struct
    {
        const char* name;
        LONG column;
        DWORD code, state;
        COLORREF left, right, rightEnd, bottom;
    } rows[] = {
        // Frame only: the fill and a frame, no short separator.
        {"frame only", 1, 260, 0x200, line, line, line, line},
        // A middle data column: a short right line stopping 3 pixels from both ends, a bottom line.
        {"middle column", 1, 260, 0, cell, shortLine, cell, line},
        // The first column gets a left line, the last one a full right line.
        {"first column", 0, 260, 0, line, shortLine, cell, line},
        {"last column", 2, 260, 0, cell, line, line, line},
        // Codes outside the lists get the fill alone.
        {"other code", 1, 999, 0, cell, cell, cell, cell},
    };
    for (const auto& row : rows) {
        Surface surface(30, 20);
        EXPECT_TRUE(office->PaintGridCellBackground(surface.Dc(), rect, row.column, 1, 0, 0, row.code, row.state, &grid))
            << row.name;
        EXPECT_EQ(surface.Pixel(0, 10), row.left) << row.name;
        EXPECT_EQ(surface.Pixel(29, 10), row.right) << row.name;
        EXPECT_EQ(surface.Pixel(29, 1), row.rightEnd) << row.name;
        EXPECT_EQ(surface.Pixel(15, 19), row.bottom) << row.name;
        EXPECT_EQ(surface.Pixel(15, 10), cell) << row.name;
    }
}

template <class Theme> std::unique_ptr<CVzPaintManager> Installed()
{
    return theme_test::MakeInstalled<Theme>();
}

// A header cell without a colour of its own shows the theme's header gradient, light above, darker below.
TEST(GridCellBackgroundTest, OfficeHeaderCellsShowTheirThemesGradient)
{
    constexpr COLORREF kGreyTop = RGB(0xFD, 0xFD, 0xFD), kGreyBottom = RGB(0xD4, 0xD7, 0xDC);
    const struct
    {
        const char* name;
        std::unique_ptr<CVzPaintManager> (*make)();
        COLORREF top, bottom;
    } themes[] = {
        {"2007 R1", Installed<CVzPaintManagerOffice2007_R1>, kGreyTop, kGreyBottom},
        {"2007 R2 blue", Installed<CVzPaintManagerOffice2007_R2_LunaBlue>, RGB(0xFC, 0xFD, 0xFF), RGB(0xC5, 0xDE, 0xFF)},
        {"2010 R1", Installed<CVzPaintManagerOffice2010_R1>, kGreyTop, kGreyBottom},
        {"2010 blue", Installed<CVzPaintManagerOffice2010_R2_Blue>, kGreyTop, kGreyBottom},
        {"2010 black", Installed<CVzPaintManagerOffice2010_R2_Black>, kGreyTop, kGreyBottom},
    };
    const auto close = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 8;
    };
    FakeGrid grid(COLORREF(-1));
    for (const auto& theme : themes) {
        const std::unique_ptr<CVzPaintManager> office = theme.make();
        if (office->IsHighContrast())
            GTEST_SKIP() << "the desktop is in high contrast";
        Surface surface(30, 40);
        EXPECT_TRUE(office->PaintGridCellBackground(surface.Dc(), RECT{0, 0, 30, 40}, 1, 1, 0, 0, 257, 0, &grid))
            << theme.name;
        EXPECT_TRUE(close(surface.Pixel(15, 1), theme.top)) << theme.name << ": " << std::hex << surface.Pixel(15, 1);
        EXPECT_TRUE(close(surface.Pixel(15, 38), theme.bottom))
            << theme.name << ": " << std::hex << surface.Pixel(15, 38);
    }
}

// A real grid window is what the Office looks paint the backgrounds of: its selection-state brushes fill
// its cells, its outer column counts decide the last column's full line.
TEST(GridCellBackgroundTest, OfficeLooksPaintTheBackgroundsOfAGridWindow)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (office->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    CVzGridWnd grid;
    grid.SetOuterColumnCountLeft(2, false);
    const COLORREF line = office->m_arrScrollHeaderColors[2];
    const auto brushColor = [](HBRUSH hBrush) {
        LOGBRUSH info = {};
        ::GetObjectW(hBrush, sizeof(info), &info);
        return info.lbColor;
    };
    const RECT rect = {0, 0, 30, 20};
    // The whole outer left area: gradient and its side lines.
    Surface area(30, 20);
    EXPECT_TRUE(office->PaintGridCellBackground(area.Dc(), rect, -1, -1, 0, 0, 260, 0, &grid));
    EXPECT_EQ(area.Pixel(0, 10), line);
    EXPECT_EQ(area.Pixel(29, 10), line);
    const struct
    {
        const char* name;
        DWORD state;
        int brush;
    } rows[] = {{"strong", 0x10, -3}, {"middle", 0x04, -2}, {"light", 0x01, -1}};
    for (const auto& row : rows) {
        Surface surface(30, 20);
        // The last of the two outer left columns, its cell in the given selection state.
        EXPECT_TRUE(office->PaintGridCellBackground(surface.Dc(), rect, 1, 3, -1, 0, 260, row.state, &grid))
            << row.name;
        EXPECT_EQ(surface.Pixel(15, 10), brushColor(grid.GetItemBrush(row.brush))) << row.name;
        EXPECT_EQ(surface.Pixel(29, 1), line) << row.name << ": the last column's full right line";
    }
}

} // namespace
