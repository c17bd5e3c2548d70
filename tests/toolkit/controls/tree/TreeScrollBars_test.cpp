// The tree with the toolkit's themed scroll bars laid over its own: where the bars stand, that they
// follow the tree's scrolling, that scrolling by the bar scrolls the tree, and a picture.
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/toolkit/controls/tree/TreeTestSupport.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "tests/support/WindowTestHarness.h"

#include <filesystem>
#include <string>

namespace {

using CThemedTree = CVzNCSB<CVzTreeCtrl>;

// Holds a tree with both scroll bars needed, under an Office 2007 theme. The tests compare the
// tree's own scroll state and geometry with those of the toolkit's bars.
class TreeScrollBarsTest : public ::testing::Test
{
protected:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                    TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES;

    // The theme is set before the tree is created, and the messages are pumped at the end so that
    // layout has settled before a test measures anything.
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R3_LunaBlue));
        ASSERT_TRUE(m_tree.Create(kStyle, CRect(10, 10, 230, 190), &m_parent, 100));
        // More rows than the tree shows and one label wider than it: both bars are needed.
        HTREEITEM hBlock = m_tree.InsertItem(L"Outputs of block 1");
        // Only the third label is long; one is enough to call for the horizontal bar, while 30
        // rows in a tree 180 pixels high call for the vertical one.
        for (int i = 1; i <= 30; ++i) {
            CString strLabel;
            strLabel.Format(i == 3 ? L"Analogue output %d with a label too long for the tree" : L"Output %d",
                            i);
            m_tree.InsertItem(strLabel, hBlock);
        }
        // Until the block is expanded its rows take up no space, and neither bar would be needed.
        m_tree.Expand(hBlock, TVE_EXPAND);
        m_tree.UpdateWindow();
        WindowTest::PumpUntilIdle();
    }
    // The tree goes before the theme is replaced, so no live window is left to paint with a
    // manager that was exchanged.
    void TearDown() override
    {
        m_tree.DestroyWindow();
        WindowTest::PumpUntilIdle();
        g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
    }
    // The client area excludes the border and the native scroll bars, so its right and bottom
    // edges are where those bars begin.
    CRect ClientScreenRect() const
    {
        CRect rc;
        m_tree.GetClientRect(&rc);
        m_tree.ClientToScreen(&rc);
        return rc;
    }
    static CRect ScreenRect(const CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc;
    }
    // Reads the position from the toolkit's bar and not from the tree, so that comparing the two
    // shows whether they agree.
    int BarPos(bool bHorizontal) const
    {
        SCROLLINFO info = {sizeof(info), SIF_ALL};
        m_tree.GetToolkitScrollBar(bHorizontal)->GetScrollInfo(&info, SIF_ALL);
        return info.nPos;
    }

    // Asking for the shared parent also clears what earlier tests recorded in it. The window
    // itself outlives the fixture.
    TreeTest::CTreeParent& m_parent = TreeTest::SharedParent();
    CThemedTree m_tree;
};

TEST_F(TreeScrollBarsTest, BarsStandOverTheTreesOwn)
{
    // The native bars must exist first; without them the expected places below would mean nothing.
    ASSERT_TRUE(m_tree.GetStyle() & WS_VSCROLL);
    ASSERT_TRUE(m_tree.GetStyle() & WS_HSCROLL);
    // Expected places follow from the client area and the system's bar sizes. With a client area
    // ending at x = 200 and bars 17 wide, the vertical bar must cover 200 to 217, and the corner
    // the same columns below it.
    const CRect client = ClientScreenRect();
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL), cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    const struct
    {
        const char* name;
        int nPart;
        CRect expected;
    } rows[] = {
        {"vertical",
         CThemedTree::kPartVertBar,
         {client.right, client.top, client.right + cxBar, client.bottom}},
        {"horizontal",
         CThemedTree::kPartHorzBar,
         {client.left, client.bottom, client.right, client.bottom + cyBar}},
        {"corner",
         CThemedTree::kPartCorner,
         {client.right, client.bottom, client.right + cxBar, client.bottom + cyBar}},
    };
    for (const auto& row : rows) {
        CVzNCSB_ScrollContainer* pPart = m_tree.GetNcScrollPart(row.nPart);
        // This one is fatal because the next lines use the pointer.
        ASSERT_NE(pPart, nullptr) << row.name;
        EXPECT_TRUE(pPart->IsWindowVisible()) << row.name;
        EXPECT_EQ(ScreenRect(pPart), row.expected) << row.name;
    }
}

TEST_F(TreeScrollBarsTest, BarsFollowTheTreeAndScrollIt)
{
    // The message goes to the tree without a bar handle, as if its own bar were used. This tests
    // the direction from the tree to the toolkit's bar.
    m_tree.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    m_tree.UpdateWindow();
    const int nTreePos = m_tree.GetScrollPos(SB_VERT);
    EXPECT_GT(nTreePos, 0);
    EXPECT_EQ(BarPos(false), nTreePos) << "the bar follows the tree";

    // The bar tells the tree where to go, as a drag of its thumb ends.
    CVzScrollBar* pBar = m_tree.GetToolkitScrollBar(false);
    // The opposite direction: the bar is set first, then the tree is told. The message carries the
    // position 2 in its high word and the bar's handle as the sender, which is how a scroll bar
    // control reports.
    pBar->SetScrollPos(2, FALSE);
    m_tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), reinterpret_cast<LPARAM>(pBar->m_hWnd));
    m_tree.UpdateWindow();
    EXPECT_EQ(m_tree.GetScrollPos(SB_VERT), 2);
    EXPECT_EQ(BarPos(false), 2);

    // The enabled state must pass to the bar both ways, so it is also checked after the tree is
    // enabled again.
    m_tree.EnableWindow(FALSE);
    EXPECT_FALSE(pBar->IsWindowEnabled()) << "a disabled tree's bar is disabled";
    m_tree.EnableWindow(TRUE);
    EXPECT_TRUE(pBar->IsWindowEnabled());
}

TEST_F(TreeScrollBarsTest, PictureOfTheTreeWithThemedBars)
{
    // Selects the block's first child, so the picture also shows a selected row.
    m_tree.SelectItem(m_tree.GetNextItem(m_tree.GetRootItem(), TVGN_CHILD));
    // The capture reads the screen, so painting must be finished first. RDW_UPDATENOW paints at
    // once, and the bars and the corner get calls of their own.
    m_tree.RedrawWindow(nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (int nPart : {CThemedTree::kPartHorzBar, CThemedTree::kPartVertBar, CThemedTree::kPartCorner})
        m_tree.GetNcScrollPart(nPart)->RedrawWindow(
            nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    // A screen rectangle is captured, not the tree window alone, so that what is laid over the
    // tree is in the picture too.
    ASSERT_TRUE(WindowTest::CaptureScreenRect(ScreenRect(&m_tree), capture));
    // The toolkit bar paints the theme's colours, not the system's scroll-bar face.
    const CRect window = ScreenRect(&m_tree);
    const CRect bar = ScreenRect(m_tree.GetNcScrollPart(CThemedTree::kPartVertBar));
    // Both rectangles are in screen coordinates, so the window's origin is taken off to index the
    // capture. A window at x = 10 with a 17-pixel bar at 200 gives 200 - 10 + 8 = 198.
    const COLORREF clrMiddle =
        capture.Pixel(bar.left - window.left + bar.Width() / 2, bar.top - window.top + bar.Height() / 2);
    EXPECT_NE(clrMiddle, ::GetSysColor(COLOR_SCROLLBAR));
    const std::string path =
        zem8test::BinaryPath("tests/toolkit/controls/pictures/tree_themed_scroll_bars.png");
    // Run first, this test makes the pictures folder itself.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
}

} // namespace
