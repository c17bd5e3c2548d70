// The themes' menu operations: where the highlight goes, the icon column's floor, the caption and the
// resizing bar metrics.
#include "tests/toolkit/menus/MenuTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A 32-bit surface to paint on.
class CSurface
{
public:
    // The bitmap is a 32-bit DIB section selected into a memory DC, so a theme can paint without a
    // window and the test can read exact colours back.
    CSurface(int cx, int cy)
    {
        m_dc.CreateCompatibleDC(nullptr);
        BITMAPINFO bmi = {};
        // The negative height makes the bitmap top-down, with its first row in memory at the top.
        // BI_RGB at 32 bits needs no colour table.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB};
        // CreateDIBSection hands back the address of the pixels here. The class reads pixels
        // through the DC instead, so the pointer isn't kept.
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
    }
    // GDI won't delete a bitmap that is still selected into a DC, so the old object goes back
    // first. m_dc is destroyed after this body has run and is still usable here.
    ~CSurface()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    CDC& Dc() { return m_dc; }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

TEST(MenuPaintOpsTest, ClassicHighlightLeavesTheIconColumnOfItemsWithAnIconOrMark)
{
    CVzPaintManager theme;
    // This theme is a local object that never goes to g_PaintManagerHolder, so the test runs its
    // set-up steps itself before asking it for a colour or painting with it.
    theme.InitFontsAndSystemColors();
    theme.InitColorMap();
    theme.InitDerivedColorsAndBrushes();
    CVzPopupMenuWnd menu;
    CVzCmdIcon icon;
    ASSERT_TRUE(MenuTest::MakeSolidIcon(icon, RGB(0, 200, 0), 16));
    const COLORREF clrHighlight = theme.ColorByIndex(COLOR_HIGHLIGHT);
    // The highlight covers the icon column only when the item has neither an icon nor a mark;
    // either one alone is enough to keep it out.
    const struct
    {
        bool bIcon, bChecked, bColumnHighlighted;
    } rows[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& row : rows) {
        CSurface surface(200, 24);
        const RECT rc = {0, 0, 200, 24};
        CVzPaintManager::PAINTMENUITEMDATA data(&menu, rc, rc, 24, L"Item", L"", row.bIcon ? &icon : nullptr,
                                                false, true, row.bChecked, false, false, true, false, false,
                                                false, 0, nullptr);
        theme.PaintMenuItem(surface.Dc(), data);
        // The column's top row lies outside the icon box and the mark area.
        EXPECT_EQ(surface.Pixel(1, 0) == clrHighlight, row.bColumnHighlighted) << row.bIcon << row.bChecked;
        // The probe at x = 150 is the control: it shows that the row was highlighted at all, so a
        // plain column can't pass merely because no highlight was drawn.
        EXPECT_EQ(surface.Pixel(150, 1), clrHighlight) << row.bIcon << row.bChecked;
    }
}

// The skinned themes draw a ribbon menu's mark area from their skin; the tick still goes on it.
TEST(MenuPaintOpsTest, SkinnedMarkAreaOfACheckedRibbonMenuItemCarriesTheTick)
{
    CVzPopupMenuWnd menu;
    menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BAR_OWNED);
    using Theme = CVzPaintManager* (*)();
    const struct
    {
        const char* pszName;
        // A theme is built only when its row runs. The casts in the lambdas matter: a captureless
        // lambda converts to this pointer type only if its return type is exactly
        // CVzPaintManager*.
        Theme pfnTheme;
    } rows[] = {
        {"office2007", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
        {"office2010", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2010_R2_Blue); }},
    };
    // Pixels as dark as text inside the icon column (the item's text starts right of it).
    const auto DarkPixels = [](CSurface& surface) {
        int n = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 22; ++x) {
                const COLORREF clr = surface.Pixel(x, y);
                // A pixel counts when its channels sum to less than 330, an average below 110.
                // Black (0) counts, RGB(110, 110, 110) with exactly 330 doesn't, and white (765)
                // doesn't.
                n += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 3 * 110;
            }
        return n;
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(row.pfnTheme())) << row.pszName;
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        // Indexed by bChecked: element 0 holds the unchecked count, element 1 the checked one.
        int nDark[2] = {};
        for (const bool bChecked : {false, true}) {
            CSurface surface(200, 22);
            // On a white ground, whatever the theme leaves unpainted counts as light and can't be
            // taken for part of the tick.
            surface.Dc().FillSolidRect(0, 0, 200, 22, RGB(255, 255, 255));
            const RECT rc = {0, 0, 200, 22};
            CVzPaintManager::PAINTMENUITEMDATA data(&menu, rc, rc, 22, L"Minimize", L"", nullptr, false, false,
                                                    bChecked, false, false, true, false, false, false, 30522,
                                                    nullptr);
            pTheme->PaintMenuItem(surface.Dc(), data);
            nDark[bChecked] = DarkPixels(surface);
        }
        // The skin may have dark pixels of its own, so the unchecked painting serves as the
        // baseline. With 10 dark pixels there, the checked one needs at least 15.
        EXPECT_GT(nDark[1], nDark[0] + 4) << row.pszName;
    }
    // The holder is global and outlives the test, so the last row's theme is taken out of it here.
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

TEST(MenuPaintOpsTest, IconColumnFloorAndFrameMetrics)
{
    CVzPaintManager base;
    CVzPaintManagerStudio2008 studio;
    // The base theme answers -1, a floor that no real width can fall below, while the Studio 2008
    // theme asks for 28.
    EXPECT_EQ(base.GetMenuIconAreaMinWidth(), -1);
    EXPECT_EQ(studio.GetMenuIconAreaMinWidth(), 28);
    CVzPopupMenuWnd menu;
    RECT borders;
    base.GetMenuBorderMetrics(borders, &menu);
    EXPECT_EQ(borders.bottom, 2);
    CVzPaintManagerXP xp;
    xp.GetMenuBorderMetrics(borders, &menu);
    EXPECT_EQ(borders.left, 1);
    // Measuring a caption takes a DC, and this surface only supplies one; nothing is painted on
    // it.
    CSurface surface(10, 10);
    SIZE caption;
    base.MeasureMenuCaption(caption, surface.Dc(), L"", &menu);
    EXPECT_EQ(caption.cx, 0);
    EXPECT_EQ(caption.cy, 0);
    // Without the resizable flag there is no bar. Resizable both ways gives a bar 10 high with a
    // gripper of 10; vertical resizing alone keeps the bar but drops the gripper.
    const struct
    {
        DWORD dwFlags;
        int nHeight, nGripper;
    } rows[] = {{0, 0, 0},
                {CVzPopupMenuWnd::TPMX_RESIZABLE, 10, 10},
                {CVzPopupMenuWnd::TPMX_RESIZABLE | CVzPopupMenuWnd::TPMX_RESIZABLE_VERTICAL, 10, 0}};
    for (const auto& row : rows) {
        menu.SetTrackFlags(row.dwFlags);
        // Starting from -1 proves that the method writes both values: in the first row, outputs
        // left untouched would fail against the expected 0.
        int nHeight = -1, nGripper = -1;
        base.GetMenuResizeBarMetrics(nHeight, nGripper, &menu);
        EXPECT_EQ(nHeight, row.nHeight) << row.dwFlags;
        EXPECT_EQ(nGripper, row.nGripper) << row.dwFlags;
    }
}

namespace {

// Notes what the menu hands the theme for each item.
class CItemNotingTheme : public CVzPaintManager
{
public:
    struct Noted
    {
        UINT nCmdId;
        bool bToggleBox, bToggledOn;
    };
    // The note is taken before the base class paints, so it holds the data just as the menu passed
    // it, and the item is still drawn as usual.
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override
    {
        m_items.push_back({data.m_nCmdId, data.m_bToggleBox != 0, data.m_bToggledOn != 0});
        CVzPaintManager::PaintMenuItem(dc, data);
    }
    // Kept in painting order and added to by each painting, so a test clears it before the pass it
    // wants to look at.
    std::vector<Noted> m_items;
};

// Does nothing when called; the tests need only a non-null pointer to make an item a toggle item.
void NoToggle(CVzPopupMenuWnd*, CVzPopupMenuWnd::MENUITEMDATA*) {}

} // namespace

// An item with a toggle callback shows its check box, on or off, except in help mode, where activating
// it toggles nothing.
TEST(MenuPaintOpsTest, AToggleItemHandsTheThemeItsCheckBoxAndState)
{
    // The test keeps its own pointer because m_items belongs to this class and can't be reached
    // through CVzPaintManager.
    auto* pTheme = new CItemNotingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    MenuTest::CProfileWindow window;
    const struct
    {
        DWORD dwFlags;
        bool bBox;
    } rows[] = {{0, true}, {CVzPopupMenuWnd::TPMX_HELP_MODE, false}};
    for (const auto& row : rows) {
        CVzPopupMenuWnd menu;
        MenuTest::MakeRoot(menu, window.Get());
        for (UINT nId : {10u, 11u, 12u})
            ASSERT_TRUE(menu.ItemInsertSpecial(nId, -1, L"Item"));
        // The three items cover the cases: item 0 has a callback and is on, item 1 has a callback
        // and is off, item 2 has no callback.
        menu.ItemGetInfo(0).m_pfnToggle = NoToggle;
        menu.ItemGetInfo(0).m_nFlagsC |= CVzPopupMenuWnd::MENUITEMDATA::kC_ToggleOn;
        menu.ItemGetInfo(1).m_pfnToggle = NoToggle;
        menu.SetTrackFlags(row.dwFlags);
        menu.CalcTrackPosition(false);
        RECT rcWindow;
        menu.CalcWindowRect(rcWindow);
        CSurface surface(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        // Without this the second row would find the first row's notes as well, six instead of
        // three.
        pTheme->m_items.clear();
        menu.PaintContent(surface.Dc(), false);
        ASSERT_EQ(pTheme->m_items.size(), 3u) << row.dwFlags;
        // In help mode item 0 must report off although its kC_ToggleOn flag is set: the state is
        // handed over only together with the box.
        const bool bBoxes[] = {row.bBox, row.bBox, false}, bOn[] = {row.bBox, false, false};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(pTheme->m_items[i].bToggleBox, bBoxes[i]) << "item " << i << " flags " << row.dwFlags;
            EXPECT_EQ(pTheme->m_items[i].bToggledOn, bOn[i]) << "item " << i << " flags " << row.dwFlags;
        }
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

namespace {

// Notes the icon size of each push button the menu hands the theme.
class CButtonIconNotingTheme : public CVzPaintManager
{
public:
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        // A button without an icon is noted as 0 by 0, so the list still has one entry per button
        // painted.
        m_sizes.push_back(data.m_pIcon ? data.m_pIcon->GetSize() : SIZE{});
        CVzPaintManager::PaintPushButton(dc, data);
    }
    std::vector<SIZE> m_sizes;
};

} // namespace

// A tool-button item is painted with the icon it was measured for: doubled with large icons.
TEST(MenuPaintOpsTest, AToolButtonItemPaintsTheIconSizeItWasMeasuredFor)
{
    auto* pTheme = new CButtonIconNotingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    MenuTest::CProfileWindow window;
    CVzCmdIcon icon;
    ASSERT_TRUE(MenuTest::MakeSolidIcon(icon, RGB(0, 128, 0), 16));
    for (const bool bLarge : {false, true}) {
        // Declared before the menu and so destroyed after it: the option keeps this pass's value
        // while the menu is built, measured and painted.
        const WindowTest::CScopedValue<bool> large(CVzPopupMenuWnd::g_OptLargeIcons, bLarge);
        CVzPopupMenuWnd menu;
        MenuTest::MakeRoot(menu, window.Get());
        menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT);
        ASSERT_TRUE(menu.ItemInsertSpecial(10, -1, L"", L"", &icon));
        menu.PrepareItems();
        menu.CalcTrackPosition(false);
        RECT rcWindow, rcItem;
        menu.CalcWindowRect(rcWindow);
        ASSERT_TRUE(menu.GetItemRect(0, rcItem, true));
        CSurface surface(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        pTheme->m_sizes.clear();
        menu.PaintContent(surface.Dc(), false);
        ASSERT_EQ(pTheme->m_sizes.size(), 1u) << bLarge;
        // The source icon is 16 by 16, so large icons must reach the theme as 32 by 32.
        const int nSide = bLarge ? 32 : 16;
        EXPECT_EQ(pTheme->m_sizes[0].cx, nSide) << bLarge;
        EXPECT_EQ(pTheme->m_sizes[0].cy, nSide) << bLarge;
        // The item may be taller than its icon but never shorter. An item measured for the small
        // icon, say 22 high, would pass with 16 and fail with 32.
        EXPECT_GE(rcItem.bottom - rcItem.top, nSide) << "measured for the painted icon, large " << bLarge;
        // The large pass also shows the menu in a real window and saves a picture of it. No pixels
        // are compared; only the capture and the writing are checked.
        if (bLarge) {
            ASSERT_TRUE(menu.CreatePopupWindow(window.Get()));
            WindowTest::CCapture capture;
            // EXPECT rather than ASSERT, so that a failed capture doesn't leave the test before
            // DestroyWindow.
            EXPECT_TRUE(WindowTest::CaptureWindow(menu.GetSafeHwnd(), capture));
            const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/menus/menu-tool-button-large-icon.png");
            std::filesystem::create_directories(path.parent_path());
            EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
            menu.DestroyWindow();
        }
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}
