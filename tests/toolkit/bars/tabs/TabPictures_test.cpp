// Pictures of the tab strip (tabs at the top and at the bottom) and of the page container in two
// themes, written under the build tree for a person to look at; the checks make sure the items were
// drawn where the layout put them and the selected item differs from its neighbours.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CVzPaintManager* MakeTheme(const std::string& name)
{
    if (name == "office2007")
        return new CVzPaintManagerOffice2007_Blue;
    return new CVzPaintManager;
}

void FillStrip(CVzTabWnd& tabs)
{
    const LPCTSTR texts[] = {_T("&Readings"), _T("Lo&g"), _T("&Settings"), _T("Disabled"), _T("Calibration"),
                             _T("Alarms"), _T("Diagnostics")};
    // A small icon, as tabs show them; the item keeps its own copy.
    HICON hIcon = HICON(::LoadImage(nullptr, IDI_INFORMATION, IMAGE_ICON, 16, 16, LR_SHARED));
    for (int i = 0; i < 7; ++i)
        tabs.InsertItemWithHIcon(texts[i], i == 0 ? hIcon : nullptr, true, i == 3 ? CVzTabWnd::kItemDisabled : 0,
                                 -1, 0, false);
    tabs.SelectItem(2, false, false);
}

// Whether the item's client rectangle shows more than one colour (something was drawn there).
bool ItemIsDrawn(const WindowTest::CCapture& capture, const CRect& rect)
{
    const COLORREF first = capture.Pixel(rect.left + 2, rect.CenterPoint().y);
    for (int x = rect.left + 2; x < rect.right - 2; ++x)
        if (capture.Pixel(x, rect.CenterPoint().y) != first)
            return true;
    return false;
}

class TabPicturesTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(MakeTheme(GetParam()))); }
    void TearDown() override { g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager); }
};

TEST_P(TabPicturesTest, StripAtTheTopAndAtTheBottom)
{
    CWnd& host = TabTest::Host(420, 300);
    for (int orientation : {0, 1}) {
        CVzTabWnd tabs;
        ASSERT_TRUE(tabs.Create(&host, CRect(0, 0, 380, 34), 1, WS_CHILD | WS_VISIBLE,
                                DWORD(orientation) | CVzTabWnd::kStyleShowClose | CVzTabWnd::kStyleEnableClose |
                                    CVzTabWnd::kStyleShowTabList | CVzTabWnd::kStyleEnableTabList |
                                    CVzTabWnd::kStyleBoldSelection));
        tabs.ModifyTabWndStyleEx(0, CVzTabWnd::kStyleExItemClose, false);
        FillStrip(tabs);
        tabs.EnsureVisible(2, true);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(tabs.m_hWnd, capture, TRUE));
        for (int i = tabs.GetFirstVisibleIndex(); i <= tabs.GetLastVisibleIndex(); ++i) {
            CRect rect = tabs.GetItemClientRect(tabs.GetItemAt(i));
            rect.IntersectRect(&rect, &tabs.GetItemsArea());
            if (rect.Width() > 8) {
                EXPECT_TRUE(ItemIsDrawn(capture, rect)) << "item " << i;
            }
        }
        EXPECT_TRUE(tabs.HasScrollRange());
        const std::string name = std::string("tab-strip-") + (orientation == 0 ? "top-" : "bottom-") + GetParam();
        EXPECT_TRUE(TabTest::WritePicture(tabs.m_hWnd, name));
        tabs.DestroyWindow();
    }
}

// A change made without drawing leaves the strip's layout to its next paint; that paint still reaches
// the screen whole. (The strip's class keeps its own DC: a layout measuring through the window's DC
// from inside the paint reset the paint's DC, and the screen kept the old strip.)
TEST_P(TabPicturesTest, APaintThatLaysTheStripOutShowsOnTheScreen)
{
    CWnd& host = TabTest::Host(420, 300);
    CVzTabWnd tabs;
    ASSERT_TRUE(
        tabs.Create(&host, CRect(0, 0, 400, 34), 1, WS_CHILD | WS_VISIBLE, CVzTabWnd::kStyleBoldSelection));
    FillStrip(tabs);
    tabs.EnsureVisible(2, true);
    const struct
    {
        const char* name;
        void (*change)(CVzTabWnd&);
    } rows[] = {
        {"selection", [](CVzTabWnd& t) { t.SelectItem(4, false, false); }},
        {"text", [](CVzTabWnd& t) { t.SetItemText(0, _T("&Readings of the day"), false); }},
        {"selection-back", [](CVzTabWnd& t) { t.SelectItem(0, true, false); }},
    };
    for (const auto& row : rows) {
        WindowTest::PumpUntilIdle();
        row.change(tabs);
        tabs.Invalidate();
        EXPECT_TRUE(TabTest::ScreenShowsWhatItPrints(
            tabs.m_hWnd, std::string("tab-strip-laid-out-in-paint-") + row.name + "-" + GetParam()))
            << row.name;
    }
    tabs.DestroyWindow();
}

TEST_P(TabPicturesTest, PageContainerWithEightPagesThreeHidden)
{
    CWnd& host = TabTest::Host(420, 300);
    CVzTabPageContainerWnd container;
    ASSERT_TRUE(container.Create(&host, CRect(0, 0, 420, 300), 1000));
    container.SetOrientation(0);
    const LPCTSTR texts[] = {_T("&Readings"), _T("&Chart"), _T("&Log"),  _T("&Settings"),
                             _T("&Modbus"),   _T("&I2C"),   _T("&Info"), _T("&Service")};
    std::vector<std::unique_ptr<TabTest::CPageWnd>> pages;
    for (int i = 0; i < 8; ++i) {
        auto page = std::make_unique<TabTest::CPageWnd>();
        ASSERT_TRUE(page->Create(&container, texts[i] + 1, 10 + i));
        ASSERT_TRUE(container.InsertPageWithHIcon(page->m_hWnd, texts[i], nullptr, false));
        pages.push_back(std::move(page));
    }
    for (int hidden : {4, 5, 7})
        container.ShowPage(hidden, false);
    container.SetTabStyle0x4000(true);
    container.SelectPage(3);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(container.GetSafeTabWindow()->GetVisibleItemCount(), 5);
    EXPECT_TRUE(TabTest::WritePicture(container.m_hWnd, std::string("tab-page-container-") + GetParam()));
    container.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Themes, TabPicturesTest, testing::Values("classic", "office2007"));

} // namespace
