// The tree with right-aligned values: the value column at the right edge, hits on values, editors of
// disabled items, the parent's notice after an edit, and the level bars it draws itself.
#include "app/pages/tree/VzTreeCtrlRA.h"

#include "tests/app/pages/PagesTestSupport.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"
#include "tests/support/WindowTestHarness.h"

using namespace pagestest;

namespace {

// SetUp gives this exact colour to the tree and the drawing test compares pixels with it for
// equality, so a blended or shaded bar would not count.
constexpr COLORREF kBar = RGB(166, 198, 58);

// Counts the tree's notices after applied edits.
class CNoticeHost : public CPageHost
{
public:
    int m_nEditedNotices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The notice is only counted here and still goes on to the base class, so the host handles
        // it as it would without the counter.
        if (message == CVzTreeCtrlRA::kMsgValueEdited)
            ++m_nEditedNotices;
        return CPageHost::WindowProc(message, wParam, lParam);
    }
};

class TreeRaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(320, 200));
        // The tree is 240 pixels wide including its border, so the client area is narrower; tests
        // read the client rectangle instead of deriving edges from these numbers.
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT,
                                CRect(10, 10, 250, 170), &host, 100));
        tree.m_clrProgressBar = kBar;
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        // The child goes first, because destroying the host would take the tree's window with it.
        tree.DestroyWindow();
        host.DestroyWindow();
    }

    // The position is stored unclamped against the range 0 to 100, which lets a test pass 150 or
    // -100 on purpose.
    HTREEITEM AddBar(const wchar_t* label, int kind, int position, int width = 50)
    {
        const HTREEITEM item = tree.InsertItem(label, TVI_ROOT);
        CVzTreeCtrl::TREEITEMINFO_t& info = tree.ItemInfoRef(item);
        info.m_nEditorKind = kind;
        info.m_nValueWidth = width;
        info.m_nProgressMinimum = 0;
        info.m_nProgressMaximum = 100;
        info.m_nProgressValue = position;
        return item;
    }

    // The part constants index the rectangles in the order ComputeItemRects takes them. A failed
    // computation is recorded but does not stop the test, which then goes on with whatever the
    // zeroed array holds.
    RECT Part(HTREEITEM item, int part)
    {
        RECT parts[CVzTreeCtrl::partCount] = {};
        EXPECT_TRUE(tree.ComputeItemRects(item, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5],
                                          &parts[6], &parts[7]));
        return parts[part];
    }

    CNoticeHost host;
    CVzTreeCtrlRA tree;
};

} // namespace

TEST_F(TreeRaTest, ValuesEndAtTheRightEdgeAndHitAsLabels)
{
    const HTREEITEM shortItem = AddBar(L"Out1", CVzTreeCtrl::editorSolidProgress, 50);
    const HTREEITEM longItem = AddBar(L"A label longer than the whole tree is wide, to be covered", CVzTreeCtrl::editorSolidProgress, 50);
    RECT client = {};
    tree.GetClientRect(&client);
    for (HTREEITEM item : {shortItem, longItem}) {
        const RECT value = Part(item, CVzTreeCtrl::partValue);
        // One pixel stays free at the right, so a value 50 wide runs from client.right - 51 to
        // client.right - 1, however long the label is.
        EXPECT_EQ(value.right, client.right - 1);
        EXPECT_EQ(value.right - value.left, 50);
        EXPECT_EQ(Part(item, CVzTreeCtrl::partLabel).right, value.left) << "the label reaches the value";
    }
    const RECT value = Part(shortItem, CVzTreeCtrl::partValue);
    UINT hit = 0;
    EXPECT_EQ(tree.HitTestItemParts(value.left + 5, (value.top + value.bottom) / 2, hit), shortItem);
    EXPECT_EQ(hit, UINT(CVzTreeCtrl::kHitLabel));
    // The same point is tested twice and only this flag changes, so the switch from label to value
    // comes from it alone.
    tree.m_bValueHit = true;
    tree.HitTestItemParts(value.left + 5, (value.top + value.bottom) / 2, hit);
    EXPECT_EQ(hit, UINT(CVzTreeCtrl::kHitValue));
}

TEST_F(TreeRaTest, RefusesEditorsOfDisabledItemsAndTellsTheParentOfAppliedEdits)
{
    const HTREEITEM item = tree.InsertItem(L"Gain", TVI_ROOT);
    CVzTreeCtrl::TREEITEMINFO_t& info = tree.ItemInfoRef(item);
    info.m_nEditorKind = CVzTreeCtrl::editorEdit;
    info.m_nValueWidth = 60;
    info.m_strValue = L"12";
    info.SetFlag(CVzTreeCtrl::TREEITEMINFO_t::kDisabled, true);
    EXPECT_EQ(tree.CreateInplaceEditor(item, Part(item, CVzTreeCtrl::partValue)), nullptr);

    info.SetFlag(CVzTreeCtrl::TREEITEMINFO_t::kDisabled, false);
    const HWND editor = tree.CreateInplaceEditor(item, Part(item, CVzTreeCtrl::partValue));
    ASSERT_NE(editor, nullptr);
    tree.ApplyEditedText(L"15", false);
    // Pumping first lets a notice that waits in the queue reach the host; a duplicate would fail
    // the count as well.
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(host.m_nEditedNotices, 1);
}

TEST_F(TreeRaTest, DrawsLevelBarsOfWholeBlocksAndOnlyTheFrameOutOfRange)
{
    const HTREEITEM solid = AddBar(L"Solid", CVzTreeCtrl::editorSolidProgress, 50);
    // Position 100 fills the whole range, so a gap at the right end comes from the block layout
    // and not from the position.
    const HTREEITEM blocks = AddBar(L"Blocks", CVzTreeCtrl::editorBlockProgress, 100, 53);
    const HTREEITEM outside = AddBar(L"Outside", CVzTreeCtrl::editorSolidProgress, 150);
    const HTREEITEM negative = AddBar(L"Negative", CVzTreeCtrl::editorSolidProgress, -100);
    ::RedrawWindow(tree.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(tree.m_hWnd, capture, TRUE));
    WriteScreenPng(host.m_hWnd, "tree_ra_bars.png");
    const auto middle = [&](HTREEITEM item) {
        const RECT r = Part(item, CVzTreeCtrl::partValue);
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    const auto barPixels = [&](HTREEITEM item) {
        const RECT r = Part(item, CVzTreeCtrl::partValue);
        int count = 0;
        // The scan follows the middle row and leaves out the right edge, which lies outside the
        // rectangle.
        for (int x = r.left; x < r.right; ++x)
            count += capture.Pixel(x, (r.top + r.bottom) / 2) == kBar;
        return count;
    };
    // Half of a 50 pixel value ends near offset 25; probing offsets 20 and 30 leaves room for the
    // frame and rounding.
    EXPECT_EQ(capture.Pixel(middle(solid).x - 5, middle(solid).y), kBar);
    EXPECT_NE(capture.Pixel(middle(solid).x + 5, middle(solid).y), kBar) << "half a bar";
    EXPECT_EQ(barPixels(outside), 0) << "beyond the range: frame and background only";
    EXPECT_GT(barPixels(negative), 40) << "the size of a negative position counts";
    // A full bar of whole blocks ends after its last whole block, before the value's right edge.
    const RECT r = Part(blocks, CVzTreeCtrl::partValue);
    // If no bar pixel is found this stays 0 and the lower bound below fails, so an undrawn bar
    // cannot pass.
    int lastBar = 0;
    for (int x = r.left; x < r.right; ++x)
        if (capture.Pixel(x, (r.top + r.bottom) / 2) == kBar)
            lastBar = x;
    EXPECT_LT(lastBar, r.right - 3);
    // With a width of 53, the two bounds accept a last bar pixel at offsets 42 to 49 from the
    // value's left edge.
    EXPECT_GT(lastBar, r.right - 12);
}
