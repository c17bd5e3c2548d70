#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

constexpr COLORREF kLight = RGB(255, 255, 255), kDark = RGB(0, 0, 0), kFill = RGB(200, 200, 0),
                   kSeparator = RGB(0, 0, 255), kText = RGB(200, 0, 200);
const std::map<COLORREF, char> kLegend = {{kLight, 'L'}, {kDark, 'D'}, {kFill, 'f'}, {kSeparator, 's'}};

// The painter's arguments with the values a plain item leaves them at.
struct Item
{
    RECT rcTabItemsArea = {};
    bool bTopLeft = true, bHorz = true, bSelected = false, bEnabled = true, bCenteredText = false;
    bool bGroupedMode = false, bInGroupActive = false, bInvertedVerticalText = false, bDrawIcon = false;
    RECT rcItem = {};
    int cxText = 0, cyText = 0;
    CFont* pFont = nullptr;
    LPCWSTR sText = nullptr;
    bool bNoPrefix = false;
    CVzCmdIcon* pIcon = nullptr;
    CVzCmdIcon* pCloseIcon = nullptr;
    int nCloseState = 0;
    RECT rcClose = {};
    COLORREF clrText = 0, clrBk = COLORREF(-1), clrBorderLight = COLORREF(-1), clrBorderDark = COLORREF(-1),
             clrBorderDarkest = COLORREF(-1);
    bool bTabWindowItem = false;
    CObject* pHelperSrc = nullptr;
    bool bOnGlass = false;
};

void PaintItem(CDC& dc, const Item& item)
{
    CVzPaintManager::stat_PaintTabItemImpl(
        dc, item.rcTabItemsArea, item.bTopLeft, item.bHorz, item.bSelected, item.bEnabled, item.bCenteredText,
        item.bGroupedMode, item.bInGroupActive, item.bInvertedVerticalText, item.bDrawIcon, item.rcItem,
        item.cxText, item.cyText, item.pFont, item.sText, item.bNoPrefix, item.pIcon, item.pCloseIcon,
        item.nCloseState, item.rcClose, item.clrText, item.clrBk, item.clrBorderLight, item.clrBorderDark,
        item.clrBorderDarkest, item.bTabWindowItem, item.pHelperSrc, item.bOnGlass);
}

Item ColouredItem(RECT rcItem)
{
    Item item;
    item.rcItem = rcItem;
    item.clrText = kText;
    item.clrBk = kFill;
    item.clrBorderLight = kLight;
    item.clrBorderDark = kDark;
    item.clrBorderDarkest = kSeparator;
    return item;
}

TEST(StatTabItemTest, SelectedTopItemIsOutlinedOnThreeSidesAndFilledToThePage)
{
    Surface surface(70, 26);
    Item item = ColouredItem({10, 0, 60, 20});
    item.bSelected = true;
    PaintItem(surface.Dc(), item);
    // Light column 9 from row 1 to row 21 and row 0 from column 9 to 59; dark column 59 rows 0 to 19.
    EXPECT_EQ(surface.Pixel(9, 0), kLight);
    EXPECT_EQ(surface.Pixel(58, 0), kLight);
    EXPECT_EQ(surface.Pixel(59, 0), kDark);
    EXPECT_EQ(surface.Pixel(9, 1), kLight);
    EXPECT_EQ(surface.Pixel(9, 21), kLight);
    EXPECT_EQ(surface.Pixel(9, 22), kBackground);
    EXPECT_EQ(surface.Pixel(60, 0), kBackground);
    EXPECT_EQ(surface.Pixel(59, 1), kDark);
    EXPECT_EQ(surface.Pixel(59, 19), kDark);
    EXPECT_EQ(surface.Pixel(59, 20), kBackground);
    EXPECT_EQ(surface.PaintedBounds(), CRect(9, 0, 60, 22));
    // The fill (10, 1, 59, 21) reaches one row into the page.
    EXPECT_EQ(surface.Pixel(10, 1), kFill);
    EXPECT_EQ(surface.Pixel(58, 20), kFill);
}

TEST(StatTabItemTest, ShapesOfTheOtherStripsAndStates)
{
    const struct
    {
        const char* name;
        bool horz, topLeft, selected, grouped;
        CRect bounds;
        POINT light, dark, fill;
    } rows[] = {
        // Below the page: open at the top, which reaches one row up.
        {"bottom strip", true, false, true, false, CRect(9, 8, 60, 30), {9, 20}, {30, 29}, {30, 9}},
        // Left of the page: open to the right.
        {"left strip", false, true, true, false, CRect(10, 9, 61, 30), {10, 20}, {30, 29}, {60, 20}},
        // Right of the page: open to the left.
        {"right strip", false, false, true, false, CRect(9, 9, 60, 30), {30, 9}, {59, 20}, {9, 20}},
        // Grouped: a raised button one pixel longer and two pixels wider on both sides.
        {"grouped", true, true, false, true, CRect(10, 8, 61, 32), {10, 20}, {60, 20}, {30, 20}},
    };
    for (const auto& row : rows) {
        Surface surface(70, 40);
        Item item = ColouredItem({10, 10, 60, 30});
        item.bHorz = row.horz;
        item.bTopLeft = row.topLeft;
        item.bSelected = row.selected;
        item.bGroupedMode = row.grouped;
        PaintItem(surface.Dc(), item);
        EXPECT_EQ(surface.PaintedBounds(), row.bounds) << row.name;
        EXPECT_EQ(surface.Pixel(row.light.x, row.light.y), kLight) << row.name;
        EXPECT_EQ(surface.Pixel(row.dark.x, row.dark.y), kDark) << row.name;
        EXPECT_EQ(surface.Pixel(row.fill.x, row.fill.y), kFill) << row.name;
    }
}

TEST(StatTabItemTest, UnselectedItemsGetOnlyTheirSeparator)
{
    Surface surface(70, 70);
    Item item = ColouredItem({10, 0, 60, 20});
    PaintItem(surface.Dc(), item);
    EXPECT_EQ(surface.PaintedBounds(), CRect(59, 2, 60, 18));
    EXPECT_EQ(surface.Pixel(59, 2), kSeparator);

    Surface vertical(70, 70);
    item.rcItem = {0, 10, 20, 60};
    item.bHorz = false;
    PaintItem(vertical.Dc(), item);
    EXPECT_EQ(vertical.PaintedBounds(), CRect(2, 59, 18, 60));
}

TEST(StatTabItemTest, WithoutShapeColoursOnlyTheContentIsDrawn)
{
    for (bool selected : {false, true})
        for (bool grouped : {false, true}) {
            Surface surface(70, 30);
            Item item;
            item.rcItem = {10, 0, 60, 20};
            item.bSelected = selected;
            item.bGroupedMode = grouped;
            PaintItem(surface.Dc(), item);
            EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty()) << selected << grouped;
        }
}

// The text's painted columns: where the text colour shows.
CRect TextBounds(const Surface& surface)
{
    CRect bounds(surface.Width(), surface.Height(), 0, 0);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != kBackground) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    return bounds;
}

TEST(StatTabItemTest, CentredTextThatDoesNotFitStartsAtTheLeft)
{
    auto paint = [](LPCWSTR text, bool centered, bool tabWindow) {
        auto surface = std::make_unique<Surface>(120, 24);
        Item item;
        item.rcItem = {0, 0, 60, 20};
        item.clrText = kText;
        item.sText = text;
        item.bCenteredText = centered;
        item.bTabWindowItem = tabWindow;
        item.pFont = CFont::FromHandle(HFONT(::GetStockObject(DEFAULT_GUI_FONT)));
        PaintItem(surface->Dc(), item);
        return TextBounds(*surface);
    };
    const CRect shortLeft = paint(L"ab", false, false), shortCentred = paint(L"ab", true, false);
    EXPECT_LT(shortLeft.left, 6);
    EXPECT_GT(shortCentred.left, 15);
    const CRect longCentred = paint(L"abcdefghijklmnopqrstuvwxyz", true, false);
    EXPECT_LT(longCentred.left, 6);
    // Clipped to the text rectangle (content less 2 pixels) either way.
    EXPECT_LE(longCentred.right, 58);
    EXPECT_LE(paint(L"abcdefghijklmnopqrstuvwxyz", true, true).right, 58);
}

// The visual-styles entry points the glass text goes through, replaced while it lives: a style that
// opens for any window and whose composited text answers the given result, marking its box when it
// says it drew; like the library, it answers E_HANDLE for no style data.
class GlassTextStyle
{
public:
    static constexpr COLORREF kStyledText = RGB(0, 160, 160);

    // Without the entry point the binding answers S_FALSE for the composited text.
    GlassTextStyle(HRESULT hrDraw, bool bEntryPoint)
        : m_pfnOpen(Ux().m_pfnOpenThemeData), m_pfnClose(Ux().m_pfnCloseThemeData),
          m_pfnDrawEx(Ux().m_pfnDrawThemeTextEx)
    {
        s_hrDraw = hrDraw;
        Ux().CloseCurrentTheme(false);
        Ux().m_pfnOpenThemeData = Open;
        Ux().m_pfnCloseThemeData = Close;
        Ux().m_pfnDrawThemeTextEx = bEntryPoint ? DrawEx : nullptr;
    }
    GlassTextStyle(const GlassTextStyle&) = delete;
    GlassTextStyle& operator=(const GlassTextStyle&) = delete;
    ~GlassTextStyle()
    {
        Ux().CloseCurrentTheme(false);
        Ux().m_pfnOpenThemeData = m_pfnOpen;
        Ux().m_pfnCloseThemeData = m_pfnClose;
        Ux().m_pfnDrawThemeTextEx = m_pfnDrawEx;
    }

private:
    static CVzUxTheme& Ux() { return g_PaintManagerHolder.m_uxTheme; }
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(1); }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI DrawEx(HTHEME hTheme, HDC hDC, int, int, LPCWSTR, int, DWORD, LPRECT pRect,
                                 const DTTOPTS*)
    {
        if (!hTheme)
            return E_HANDLE;
        if (s_hrDraw == S_OK) {
            ::SetBkColor(hDC, kStyledText);
            ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, pRect, nullptr, 0, nullptr);
        }
        return s_hrDraw;
    }

    static inline HRESULT s_hrDraw = S_OK;
    decltype(CVzUxTheme::m_pfnOpenThemeData) m_pfnOpen;
    decltype(CVzUxTheme::m_pfnCloseThemeData) m_pfnClose;
    decltype(CVzUxTheme::m_pfnDrawThemeTextEx) m_pfnDrawEx;
};

// On glass the label is drawn by the visual style; whenever the style did not draw it, because no
// style data is open (the library then answers its error), the entry point is missing (the binding's
// S_FALSE, no failure code) or the drawing failed, the plain text stands in.
TEST(StatTabItemTest, OnGlassThePlainTextStandsInWheneverTheStyleDidNotDrawTheLabel)
{
    const struct
    {
        const char* name;
        bool bOpen;
        bool bEntryPoint;
        HRESULT hrDraw;
        bool bStyled;
    } rows[] = {
        {"no style data", false, true, S_OK, false},
        {"no entry point", true, false, S_OK, false},
        {"styled text failed", true, true, E_FAIL, false},
        {"styled text drawn", true, true, S_OK, true},
    };
    for (const auto& row : rows) {
        GlassTextStyle style(row.hrDraw, row.bEntryPoint);
        if (row.bOpen) {
            ASSERT_NE(g_PaintManagerHolder.m_uxTheme.OpenThemeForWindow(::GetDesktopWindow(), L"WINDOW"),
                      nullptr);
        }
        Surface surface(80, 24);
        Item item;
        item.rcItem = {0, 0, 70, 20};
        item.clrText = kText;
        item.sText = L"Home";
        item.bOnGlass = true;
        item.pFont = CFont::FromHandle(HFONT(::GetStockObject(DEFAULT_GUI_FONT)));
        PaintItem(surface.Dc(), item);
        int styled = 0, plain = 0;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                styled += surface.Pixel(x, y) == GlassTextStyle::kStyledText;
                plain += surface.Pixel(x, y) == kText;
            }
        }
        EXPECT_EQ(styled > 0, row.bStyled) << row.name;
        EXPECT_EQ(plain > 0, !row.bStyled) << row.name;
    }
}

TEST(StatTabItemTest, IconIsCentredWithoutTextAndAtTheStartOfAnInactiveGroupedItem)
{
    // The icon goes through the current theme; the base theme places it without the XP look's lift.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(RGB(0, 128, 0), SIZE{8, 8}));
    const struct
    {
        bool centered, grouped, groupActive;
        int left, top;
    } rows[] = {
        {true, false, false, 26, 6},  // alignment 9: centred both ways
        {false, false, false, 26, 2}, // alignment 5: centred across the strip, at the top
        {true, true, false, 2, 2},    // alignment 4 in a grouped strip's inactive item
        {true, true, true, 26, 6},
    };
    for (const auto& row : rows) {
        Surface surface(70, 30);
        Item item;
        item.rcItem = {0, 0, 60, 20};
        item.bDrawIcon = true;
        item.pIcon = &icon;
        item.bCenteredText = row.centered;
        item.bGroupedMode = row.grouped;
        item.bInGroupActive = row.groupActive;
        PaintItem(surface.Dc(), item);
        const CRect bounds = surface.PaintedBounds();
        EXPECT_EQ(bounds, CRect(row.left, row.top, row.left + 8, row.top + 8))
            << row.centered << row.grouped << row.groupActive << ": " << bounds.left << "," << bounds.top;
    }
    // The next tests start from the default theme.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

// Vertical text underlines its mnemonic itself, the turned font drawing no prefixes: the line runs along
// the text, beside it, from the width of the text before the mnemonic to the width through it.
TEST(StatTabItemTest, VerticalTextUnderlinesItsMnemonicBesideTheText)
{
    LOGFONTW logFont = {};
    ASSERT_TRUE(::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont));
    const struct
    {
        const char* name;
        bool inverted, centered;
    } rows[] = {{"downward", false, false}, {"upward", true, false}, {"downward, centred", false, true}};
    for (const auto& row : rows) {
        logFont.lfEscapement = logFont.lfOrientation = row.inverted ? 900 : 2700;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&logFont));
        Surface plain(60, 130), marked(60, 130);
        // Measured as GDI lays the string along its baseline.
        CDC& dc = plain.Dc();
        HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
        SIZE a = {}, ab = {}, abc = {};
        ::GetTextExtentPoint32W(dc.m_hDC, L"a", 1, &a);
        ::GetTextExtentPoint32W(dc.m_hDC, L"ab", 2, &ab);
        ::GetTextExtentPoint32W(dc.m_hDC, L"abc", 3, &abc);
        RECT whole = {};
        ::DrawTextW(dc.m_hDC, L"abc", 3, &whole, DT_CALCRECT | DT_SINGLELINE);
        dc.SelectObject(old);

        Item item;
        item.bHorz = false;
        item.rcItem = {10, 0, 40, 120};
        item.bInvertedVerticalText = row.inverted;
        item.bCenteredText = row.centered;
        item.cxText = abc.cx;
        item.cyText = 14;
        item.pFont = &font;
        item.clrText = kText;
        item.sText = L"abc";
        PaintItem(plain.Dc(), item);
        item.sText = L"a&bc";
        PaintItem(marked.Dc(), item);

        // The content (12, 2, 38, 118) reaches 6 pixels further on the side the text faces, and moves
        // half the text's height the other way.
        CRect r = row.inverted ? CRect(6 + 7, 2, 38 + 7, 118) : CRect(12 - 7, 2, 44 - 7, 118);
        if (row.centered)
            r.OffsetRect(0, (r.Height() - abc.cx) / 2);
        const int across = r.left + (r.Width() - (whole.bottom - whole.top)) / 2;
        const CRect line = row.inverted ? CRect(across + 14 - 3, r.top + abc.cx - 4 - ab.cx, across + 14 - 3 + 1,
                                                r.top + abc.cx - 4 - a.cx)
                                        : CRect(across + 6, r.top + 4 + a.cx, across + 7, r.top + 4 + ab.cx);
        ASSERT_GT(line.Height(), 0) << row.name;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 60; ++x) {
                if (line.PtInRect({x, y}))
                    EXPECT_EQ(marked.Pixel(x, y), kText) << row.name << " at " << x << "," << y;
                else
                    EXPECT_EQ(marked.Pixel(x, y), plain.Pixel(x, y)) << row.name << " at " << x << "," << y;
            }
    }
}

TEST(StatTabItemTest, CloseButtonIsPaintedOnlyWhereVisible)
{
    CVzCmdIcon close;
    ASSERT_TRUE(close.GetNormalImage().CreateFilled(RGB(0, 128, 0), SIZE{6, 6}));
    for (bool clipped : {false, true}) {
        Surface surface(70, 30);
        if (clipped)
            ::IntersectClipRect(surface.Dc().m_hDC, 0, 0, 40, 30);
        Item item;
        item.rcItem = {0, 0, 60, 20};
        item.pCloseIcon = &close;
        item.rcClose = {50, 7, 56, 13};
        PaintItem(surface.Dc(), item);
        EXPECT_EQ(surface.PaintedBounds().IsRectEmpty(), clipped);
    }
}

// A tab-strip button shows the glyph-table entry of its code, by the strip's direction and, for the
// scroll buttons, by whether it is enabled; an unknown code shows no glyph.
TEST(StatTabItemTest, TabButtonsShowTheGlyphOfTheirCode)
{
    using PM = CVzPaintManager;
    const struct
    {
        int code;
        bool horz, enabled;
        int entry; // -1: no glyph
    } rows[] = {
        {PM::kTabButtonScrollStart, true, true, 4},   {PM::kTabButtonScrollStart, true, false, 19},
        {PM::kTabButtonScrollStart, false, true, 2},  {PM::kTabButtonScrollStart, false, false, 17},
        {PM::kTabButtonScrollEnd, true, true, 5},     {PM::kTabButtonScrollEnd, true, false, 20},
        {PM::kTabButtonScrollEnd, false, true, 3},    {PM::kTabButtonScrollEnd, false, false, 18},
        {PM::kTabButtonHelp, true, false, 9},         {PM::kTabButtonClose, false, true, 1},
        {PM::kTabButtonList, true, true, 45},         {PM::kTabButtonHome, true, true, 53},
        {PM::kTabButtonHome, false, true, 52},        {PM::kTabButtonEnd, true, true, 55},
        {PM::kTabButtonEnd, false, true, 54},         {-3, true, true, -1},
        {-11, false, true, -1},
    };
    PM* pTheme = GetPaintManager();
    ASSERT_NE(pTheme, nullptr);
    const RECT rect = {0, 0, 17, 15};
    const COLORREF colors[2] = {0, kText};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.code << (row.horz ? " horizontal" : " vertical")
                                        << (row.enabled ? " enabled" : " disabled"));
        Surface painted(17, 15), expected(17, 15);
        PM::stat_PaintTabButtonGlyph(painted.Dc(), rect, row.code, row.horz, row.enabled, false, false, kText,
                                     kLight, kDark, false);
        if (row.entry < 0) {
            EXPECT_TRUE(painted.PaintedBounds().IsRectEmpty());
            continue;
        }
        pTheme->PaintGlyphCentered(expected.Dc(), rect, PM::stat_GetGlyph(row.entry), colors);
        ASSERT_FALSE(expected.PaintedBounds().IsRectEmpty());
        EXPECT_EQ(painted.Picture(0, 0, 17, 15, kLegend), expected.Picture(0, 0, 17, 15, kLegend));
    }
}

// Hovered or pushed, a tab-strip button is framed in its two colours unless the strip is flat.
TEST(StatTabItemTest, TabButtonFrameShowsWhenHotOrPushedAndNotFlat)
{
    const struct
    {
        bool hover, pushed, flat, framed;
    } rows[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, true},
                {true, true, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "hover " << row.hover << " pushed " << row.pushed << " flat " << row.flat);
        Surface surface(20, 20);
        CVzPaintManager::stat_PaintTabButtonGlyph(surface.Dc(), {2, 2, 18, 18}, -3, true, true, row.hover,
                                                  row.pushed, kText, kLight, kDark, row.flat);
        EXPECT_EQ(surface.Pixel(2, 2), row.framed ? kLight : kBackground);
        EXPECT_EQ(surface.Pixel(17, 17), row.framed ? kDark : kBackground);
        EXPECT_EQ(surface.PaintedBounds(), row.framed ? CRect(2, 2, 18, 18) : CRect());
    }
}

} // namespace
