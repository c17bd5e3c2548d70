// The context menu of a page container's strip: the tab under the cursor is selected, the frame hears
// the page-container menu event before and after filling, and only a menu that got items shows.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr UINT kClosePageCmd = 0x7100;

// The menu tracks in its own loop; a thread timer looks at it from inside and closes it.
std::vector<UINT> g_shownItems;
bool g_bMenuSeen = false;

void CALLBACK InspectAndCloseMenu(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(nullptr, nTimer);
    if (CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu()) {
        g_bMenuSeen = true;
        for (int i = 0; i < pMenu->ItemGetCount(); ++i)
            g_shownItems.push_back(pMenu->ItemGetCmdID(i));
    }
    CVzPopupMenuWnd::stat_CloseOpenMenus();
}

// The strip's parent hears the menu events: it fills the menu when m_bFill is set.
class CMenuContainer : public CVzTabPageContainerWnd
{
public:
    bool m_bFill = true;
    std::vector<std::pair<int, bool>> events;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CVzControlBar::g_nMsgConstructPopupMenu) {
            auto* pData = reinterpret_cast<CVzControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
            events.emplace_back(pData->m_nEventType, pData->m_bAfterFilling);
            if (!m_bFill || pData->m_bAfterFilling)
                return 0;
            pData->m_pPopup->ItemInsertSpecial(int(kClosePageCmd), -1, _T("Close page"));
            return 1;
        }
        return CVzTabPageContainerWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(TabStripMenuTest, RightClickedTabIsSelectedAndTheFramesMenuShows)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    CWnd& host = TabTest::Host(420, 300);
    CMenuContainer container;
    ASSERT_TRUE(container.Create(&host, CRect(10, 10, 410, 290), 1002));
    container.SetOrientation(0);
    std::vector<std::unique_ptr<TabTest::CPageWnd>> pages;
    for (LPCTSTR text : {_T("Readings"), _T("Log"), _T("Settings")}) {
        pages.push_back(std::make_unique<TabTest::CPageWnd>());
        ASSERT_TRUE(pages.back()->Create(&container, text, 0));
        ASSERT_TRUE(container.InsertPage(pages.back()->m_hWnd, CVzCmdIcon(), text));
    }
    WindowTest::PumpUntilIdle();
    CVzTabWnd* pStrip = container.GetSafeTabWindow();
    ASSERT_NE(pStrip, nullptr);
    const auto pointOf = [&](int nIndex) {
        CPoint point = pStrip->GetItemClientRect(pStrip->GetItemAt(nIndex)).CenterPoint();
        pStrip->ClientToScreen(&point);
        return point;
    };
    using Event = CVzControlBar::POPUP_MENU_EVENT_DATA;

    // Nobody fills the menu: the tab is still selected, no menu shows.
    container.m_bFill = false;
    CPoint point = pointOf(1);
    pStrip->SendMessage(WM_CONTEXTMENU, WPARAM(pStrip->m_hWnd), MAKELPARAM(point.x, point.y));
    EXPECT_EQ(container.GetSelectedPageIndex(), 1);
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_EQ(container.events, (std::vector<std::pair<int, bool>>{{Event::kPageContainerMenu, false}}));

    container.m_bFill = true;
    container.events.clear();
    // A repeated run starts from what the last one saw.
    g_shownItems.clear();
    g_bMenuSeen = false;
    point = pointOf(2);
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 1, InspectAndCloseMenu);
    ASSERT_NE(nTimer, 0u);
    pStrip->SendMessage(WM_CONTEXTMENU, WPARAM(pStrip->m_hWnd), MAKELPARAM(point.x, point.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(container.GetSelectedPageIndex(), 2);
    EXPECT_TRUE(g_bMenuSeen);
    EXPECT_EQ(g_shownItems, std::vector<UINT>{kClosePageCmd});
    EXPECT_EQ(container.events, (std::vector<std::pair<int, bool>>{{Event::kPageContainerMenu, false},
                                                                   {Event::kPageContainerMenu, true}}));
    container.DestroyWindow();
}

} // namespace
