// The toolbox: its node tree (insertion, the flag rules, navigation, deletion), the accordion and tree
// layouts with their hit test, and a picture of each.
#include "tests/TestPaths.h"
#include "tests/support/HeldTimers.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/toolbox/VzToolBoxWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;

// A toolbox that records the notifications it is given.
class CRecordingToolBox : public CVzToolBoxWnd
{
public:
    // Old and new node are kept as a pair in order of arrival, so a test can check both who
    // changed and how often it was reported. Tests clear the record just before the step they look
    // at.
    void OnSelectionChanged(Item* pOld, Item* pNew) override { m_selections.emplace_back(pOld, pNew); }
    void OnActiveGroupChanged(Item* pOld, Item* pNew) override { m_activations.emplace_back(pOld, pNew); }
    void OnItemDragStart(Item* pItem, int, int, int, int, UINT) override { m_drags.push_back(pItem); }
    bool OnItemEditEnd(Item* pItem, bool bApply) override
    {
        // The base class answers first and its answer can only be narrowed: with m_bVetoEdits set
        // the result is false whatever the base said.
        const bool bAgreed = CVzToolBoxWnd::OnItemEditEnd(pItem, bApply);
        return bAgreed && !m_bVetoEdits;
    }
    void AssignItemText(Item* pItem, CString& strMember, LPCTSTR pszText) override
    {
        // Recorded before the base class stores the text, so m_assigned lists the applied texts in
        // order. Inserting a node does not come through here: the rename test expects its four
        // texts and nothing from the many insertions before them.
        m_assigned.emplace_back(pszText);
        CVzToolBoxWnd::AssignItemText(pItem, strMember, pszText);
    }
    void PaintToolBox(CDC& dc, const CRect& rcClient, const CRect& rcActive, CRgn* pRgnActive,
                      const CRect& rcCollapsing, CRgn* pRgnCollapsing) override
    {
        // Only the arguments of the latest paint are kept, so a test has to force a redraw before
        // it reads them.
        m_paintedActive = rcActive;
        m_bPaintedWithRegion = pRgnActive != nullptr;
        CVzToolBoxWnd::PaintToolBox(dc, rcClient, rcActive, pRgnActive, rcCollapsing, pRgnCollapsing);
    }
    void PaintScrollButtonBackground(CDC& dc, const CRect& rect, bool bUp, bool bEnabled, bool bPressed) override
    {
        // CLR_NONE leaves the arrows to the base class. With a colour set the whole rectangle is
        // filled with it, so that a test can recognise the override by a single pixel.
        if (m_clrArrowBack == CLR_NONE)
            CVzToolBoxWnd::PaintScrollButtonBackground(dc, rect, bUp, bEnabled, bPressed);
        else
            dc.FillSolidRect(rect, m_clrArrowBack);
    }
    // A text shown in place of every node's own, as a window that keeps its texts elsewhere would.
    CString& GetItemTextRef(Item* pItem) override
    {
        // An empty m_strShownText means no replacement, so an empty text cannot be shown this way.
        // The string is a member because the caller receives a reference to it, which a local
        // would not outlive.
        return m_strShownText.IsEmpty() ? CVzToolBoxWnd::GetItemTextRef(pItem) : m_strShownText;
    }
    std::vector<std::pair<Item*, Item*>> m_selections, m_activations;
    std::vector<Item*> m_drags;
    std::vector<std::wstring> m_assigned;
    bool m_bVetoEdits = false;
    CRect m_paintedActive;
    bool m_bPaintedWithRegion = false;
    COLORREF m_clrArrowBack = CLR_NONE;
    CString m_strShownText;
    bool m_bRefuseHover = false;
    // Can forbid hover tracking but not force it: the base class still has to agree when
    // m_bRefuseHover is false.
    bool IsHoverTrackingAllowed() const override { return !m_bRefuseHover && CVzToolBoxWnd::IsHoverTrackingAllowed(); }
};

CRect ActiveArea(const CVzToolBoxWnd& box)
{
    CRect rect;
    box.GetActiveAreaRect(rect);
    return rect;
}

class ToolBox : public testing::Test
{
protected:
    // The expected tile positions depend on this width: eleven tiles of 18 pixels take 198 of the
    // 200, so a twelfth wraps. Another width would move the navigation and key cases that name
    // particular shapes.
    static constexpr int kWidth = 200, kHeight = 300;

    void SetUp() override
    {
        // A popup without a frame, whose client area starts at its own corner. The toolbox
        // therefore fills it exactly, and its screen rectangle runs from (20, 20) to (220, 320),
        // which the tests with real input count on when they move the pointer away.
        m_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, kWidth,
                                      kHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
    }
    void TearDown() override
    {
        // The tests of the bare node tree give m_box no window, hence the check. Where there is
        // one, it goes before its parent, through its own object.
        if (m_box.GetSafeHwnd())
            m_box.DestroyWindow();
        ::DestroyWindow(m_hParent);
        // Handles what this test left in the queue, so that it does not reach the next one.
        WindowTest::PumpUntilIdle();
    }
    // dwStyle holds the toolbox's own kStyle bits and is passed apart from the WS_ bits of the
    // window.
    void CreateBox(DWORD dwStyle)
    {
        ASSERT_TRUE(m_box.Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kWidth, kHeight), 10,
                                 WS_CHILD | WS_VISIBLE, dwStyle));
    }
    // Groups "Tools" (list, eight items), "Shapes" (thirteen tiles) and "Notes" (list, two items).
    void Fill()
    {
        // A null parent puts the node directly below the root, which makes it a group; position -1
        // appends.
        m_pTools = m_box.InsertItem(nullptr, L"Tools", nullptr, -1, false);
        for (int i = 0; i < 8; ++i)
            m_box.InsertItem(m_pTools, (L"Tool " + std::to_wstring(i)).c_str(), nullptr, -1, false);
        m_pShapes = m_box.InsertItem(nullptr, L"Shapes", nullptr, -1, false);
        // ModifyFlags takes the flags to add first and the flags to remove second. New nodes carry
        // kList, so removing it from this group is what turns its children into tiles.
        m_pShapes->ModifyFlags(0, Item::kList);
        for (int i = 0; i < 13; ++i)
            m_box.InsertItem(m_pShapes, (L"Shape " + std::to_wstring(i)).c_str(), nullptr, -1, false);
        m_pNotes = m_box.InsertItem(nullptr, L"Notes", nullptr, -1, false);
        m_box.InsertItem(m_pNotes, L"First note", nullptr, -1, false);
        m_box.InsertItem(m_pNotes, L"Second note", nullptr, -1, false);
    }
    // The child at the index, hidden children counted.
    Item* Child(Item* pGroup, int nIndex) { return pGroup->GetRelative(Item::kChildThenSibling, nIndex, false); }
    // The rectangle comes from the latest layout and is empty for a node that was not laid out.
    // After a change to nodes, styles or the active group, the layout has to be brought up to date
    // before this is asked.
    CRect Rect(const Item* pItem)
    {
        CRect rect;
        m_box.GetItemRect(rect, pItem);
        return rect;
    }
    // The picture is for the eye: no pixel is compared, and only a failed capture or a failed
    // write counts against the test.
    void WritePicture(const std::string& name)
    {
        // Repaints at once, children included, so that the capture does not show an earlier state.
        m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/toolbox/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }

    HWND m_hParent = nullptr;
    CRecordingToolBox m_box;
    // Borrowed from m_box and null until Fill has run. A pointer must not be used again once its
    // group has been removed.
    Item* m_pTools = nullptr;
    Item* m_pShapes = nullptr;
    Item* m_pNotes = nullptr;
};

} // namespace

TEST_F(ToolBox, InsertionPlacesNodesAtTheirPositionAndNegativeOrPastTheEndAppends)
{
    // The node tree works without a window, and none is created in this test.
    Item* pGroup = m_box.InsertItem(nullptr, L"G", nullptr, -1, false);
    const struct
    {
        const wchar_t* pszText;
        int nPosition;
        // The order of all children after this insertion, so each case builds on those before it:
        // "d" at position 2 of "cab" goes between "a" and "b" and gives "cadb".
        const wchar_t* pszOrder;
    } cases[] = {{L"a", -1, L"a"}, {L"b", -5, L"ab"}, {L"c", 0, L"cab"}, {L"d", 2, L"cadb"}, {L"e", 99, L"cadbe"}};
    for (const auto& c : cases) {
        m_box.InsertItem(pGroup, c.pszText, nullptr, c.nPosition, false);
        std::wstring order;
        // Walks the forward links to build the order and compares each backward link on the way,
        // so a half-linked insertion shows even when the order is right.
        for (Item* p = pGroup->GetFirstChild(); p; p = p->GetNextSibling()) {
            order += LPCWSTR(p->GetText());
            EXPECT_EQ(p->GetParent(), pGroup);
            if (p->GetNextSibling()) {
                EXPECT_EQ(p->GetNextSibling()->GetPrevSibling(), p);
            }
        }
        EXPECT_EQ(order, c.pszOrder) << c.pszText << " at " << c.nPosition;
    }
    // Nothing asked for these flags: they are what a node starts with.
    EXPECT_EQ(pGroup->GetFlags(), Item::kVisible | Item::kEnabled | Item::kList);
    EXPECT_EQ(pGroup->GetChildCount(true), 5);
    // Only direct children count; the five nodes inside the group do not add to the root's one.
    EXPECT_EQ(m_box.GetRootItem()->GetChildCount(true), 1);
}

TEST_F(ToolBox, SelectionActivationAndHoverStayUniqueAndReportOnce)
{
    Fill();
    Item* pFirst = Child(m_pTools, 0);
    Item* pSecond = Child(m_pTools, 1);
    // The first selection is made before the record is cleared, so that only the change from the
    // first item to the second is counted.
    pFirst->ModifyFlags(Item::kSelected, 0);
    m_box.m_selections.clear();
    // The answer is the flags as they were before the call, which is why kSelected is absent from
    // it.
    EXPECT_EQ(pSecond->ModifyFlags(Item::kSelected, 0), Item::kVisible | Item::kEnabled | Item::kList);
    EXPECT_FALSE(pFirst->GetFlags() & Item::kSelected) << "the sibling lost its selection";
    ASSERT_EQ(m_box.m_selections.size(), 1u);
    // Losing and gaining the selection arrive as one notification, not as one for each node.
    EXPECT_EQ(m_box.m_selections[0], std::make_pair(pFirst, pSecond));
    EXPECT_EQ(m_pTools->GetSelectedChild(), pSecond);
    // A selection in another group stands beside it, unless the style keeps one across the groups.
    Child(m_pNotes, 0)->ModifyFlags(Item::kSelected, 0);
    EXPECT_TRUE(pSecond->GetFlags() & Item::kSelected);

    m_pTools->ModifyFlags(Item::kActive, 0);
    m_box.m_activations.clear();
    m_pNotes->ModifyFlags(Item::kActive, 0);
    EXPECT_FALSE(m_pTools->GetFlags() & Item::kActive);
    ASSERT_EQ(m_box.m_activations.size(), 1u);
    EXPECT_EQ(m_box.m_activations[0], std::make_pair(m_pTools, m_pNotes));

    pFirst->ModifyFlags(Item::kHovered, 0);
    Child(m_pShapes, 3)->ModifyFlags(Item::kHovered, 0);
    EXPECT_FALSE(pFirst->GetFlags() & Item::kHovered) << "one hovered node in the whole toolbox";
    EXPECT_EQ(m_box.GetHoveredItem(), Child(m_pShapes, 3));
}

TEST_F(ToolBox, DeletingANodeDropsEveryReferenceToIt)
{
    Fill();
    // The group is made active and one of its children hovered, so the removal has to clear a
    // reference to the node itself and another to something beneath it.
    m_box.ActivateItem(m_pShapes, false, false);
    Child(m_pShapes, 2)->ModifyFlags(Item::kHovered, 0);
    ASSERT_EQ(m_box.GetActiveGroup(), m_pShapes);
    EXPECT_TRUE(m_box.RemoveItem(m_pShapes, false, false));
    EXPECT_EQ(m_box.GetActiveGroup(), nullptr);
    EXPECT_EQ(m_box.GetHoveredItem(), nullptr);
    // The two neighbours must be joined in both directions across the gap.
    EXPECT_EQ(m_pTools->GetNextSibling(), m_pNotes);
    EXPECT_EQ(m_pNotes->GetPrevSibling(), m_pTools);
    EXPECT_FALSE(m_box.RemoveItem(m_box.GetRootItem(), false, false)) << "the root stays";
    m_box.RemoveAllItems(false);
    // The root survives the removal of everything below it and can still be asked.
    EXPECT_EQ(m_box.GetRootItem()->GetFirstChild(), nullptr);
}

TEST_F(ToolBox, NavigationCodes)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    m_box.ActivateItem(m_pShapes, false, false);
    m_box.RecalcLayout(false, 0);
    // Hiding Tool 5 shows that the steps count visible nodes only, as the true passed to
    // GetRelative below asks: one step on from Tool 4 is Tool 6, and two back from Tool 6 pass
    // Tool 4 and end at Tool 3.
    Child(m_pTools, 5)->ModifyFlags(0, Item::kVisible);
    // The shapes wrap into rows of eleven tiles at this width (tiles of 18 pixels).
    ASSERT_EQ(Child(m_pShapes, 0)->GetSize(), CSize(18, 28));
    // A vertical step among tiles keeps the column where it can. Shape 3 has no tile beneath it,
    // so the step down ends at the last one, Shape 12; from there, in column 1, the way up leads
    // to Shape 1, and another step up stays there for want of a row. In a list group the same code
    // moves to the neighbouring sibling.
    const struct
    {
        Item* pFrom;
        // The count is signed, and a negative one goes backwards. Codes that name a fixed target,
        // such as kParent or kLastInRow, are given 0. A sibling step beyond the last node answers
        // null.
        int nCode, nCount;
        Item* pExpected;
    } cases[] = {
        {Child(m_pTools, 3), Item::kSibling, 0, Child(m_pTools, 3)},
        {Child(m_pTools, 4), Item::kSibling, 1, Child(m_pTools, 6)},
        {Child(m_pTools, 6), Item::kSibling, -2, Child(m_pTools, 3)},
        {Child(m_pTools, 7), Item::kSibling, 1, nullptr},
        {Child(m_pTools, 4), Item::kTileVertical, 1, Child(m_pTools, 6)},
        {Child(m_pTools, 4), Item::kTileVertical, -1, Child(m_pTools, 3)},
        {m_pTools, Item::kChildThenSibling, 2, Child(m_pTools, 2)},
        {Child(m_pNotes, 1), Item::kParent, 0, m_pNotes},
        {Child(m_pTools, 3), Item::kFirstSibling, 0, Child(m_pTools, 0)},
        {Child(m_pTools, 3), Item::kLastSibling, 0, Child(m_pTools, 7)},
        {m_pNotes, Item::kLastChild, 0, Child(m_pNotes, 1)},
        {m_pShapes, Item::kTileVertical, 1, m_pShapes},
        {Child(m_pShapes, 3), Item::kTileVertical, 1, Child(m_pShapes, 12)},
        {Child(m_pShapes, 12), Item::kTileVertical, -1, Child(m_pShapes, 1)},
        {Child(m_pShapes, 5), Item::kTileVertical, 1, Child(m_pShapes, 12)},
        {Child(m_pShapes, 1), Item::kTileVertical, -1, Child(m_pShapes, 1)},
        {Child(m_pShapes, 4), Item::kFirstInRow, 0, Child(m_pShapes, 0)},
        {Child(m_pShapes, 4), Item::kLastInRow, 0, Child(m_pShapes, 10)},
        {Child(m_pShapes, 12), Item::kFirstInRow, 0, Child(m_pShapes, 11)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A null start would be a failure of the set-up; the test stops before it is dereferenced.
        ASSERT_NE(cases[i].pFrom, nullptr) << i;
        EXPECT_EQ(cases[i].pFrom->GetRelative(cases[i].nCode, cases[i].nCount, true), cases[i].pExpected)
            << "case " << i;
    }
    EXPECT_EQ(Child(m_pShapes, 5)->GetColumnInRow(true), 5);
    // Columns count from zero within the row, so the thirteenth tile, the second of its row, is in
    // column 1.
    EXPECT_EQ(Child(m_pShapes, 12)->GetColumnInRow(true), 1);
}

TEST_F(ToolBox, AccordionLayoutStacksTheCaptionsAroundTheActiveAreaAndHitTests)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    const int cy = m_pTools->GetSize().cy;
    const int nItem = Child(m_pTools, 0)->GetSize().cy;
    // Each caption takes its height and one pixel. U is the top of the active area under the first
    // caption, L the room for the two captions below it, and Y the top of the upper one of those.
    // With captions of 20 pixels, for example, U is 21, L is 42 and Y is 300 - 42 = 258.
    const int U = cy + 1, L = m_pShapes->GetSize().cy + 1 + m_pNotes->GetSize().cy + 1;
    const int Y = kHeight - L;
    EXPECT_EQ(Rect(m_pShapes).top, Y) << "the lower captions end at the bottom";
    EXPECT_EQ(Rect(m_pNotes).top, Y + m_pShapes->GetSize().cy + 1);
    // The area ends two pixels above the next caption; in the example with 20 pixels it runs from
    // 21 to 256.
    EXPECT_EQ(ActiveArea(m_box), CRect(0, U, kWidth, Y - 2));
    EXPECT_EQ(m_box.GetActiveScrollMax(), 0) << "eight rows fit";
    // The arrows: squares plus a pixel at the right of the active caption and of the next one.
    EXPECT_EQ(m_box.GetActiveUpArrowRect(), CRect(kWidth - cy - 1, 0, kWidth, cy));
    EXPECT_EQ(m_box.GetActiveDownArrowRect().top, Y);
    EXPECT_EQ(Rect(m_pTools).right, kWidth - (cy + 1) - 2) << "the caption leaves the arrow its room";
    // Rows follow each other at their height plus one pixel, so the third starts two such steps
    // below the top of the area.
    EXPECT_EQ(Rect(Child(m_pTools, 2)), CRect(0, U + 2 * (nItem + 1), kWidth, U + 2 * (nItem + 1) + nItem));
    EXPECT_TRUE(Rect(Child(m_pNotes, 0)).IsRectEmpty()) << "items of other groups are not laid out";

    // A point on the up arrow hits nothing, although it lies level with the active caption. The
    // point above Y is in the active area but below the last of the eight rows, and the last point
    // is outside the window.
    const struct
    {
        CPoint pt;
        Item* pExpected;
    } hits[] = {
        {CPoint(10, 2), m_pTools},
        {CPoint(kWidth - 3, 2), nullptr},
        {CPoint(30, U + 1), Child(m_pTools, 0)},
        {CPoint(150, U + 7 * (nItem + 1) + 2), Child(m_pTools, 7)},
        {CPoint(30, Y - 10), nullptr},
        {CPoint(30, Y + 3), m_pShapes},
        {CPoint(30, kHeight - 3), m_pNotes},
        {CPoint(30, kHeight + 20), nullptr},
    };
    for (const auto& hit : hits)
        EXPECT_EQ(m_box.HitTestItem(hit.pt.x, hit.pt.y), hit.pExpected) << hit.pt.x << "," << hit.pt.y;
    // The two flags only serve the picture, which shows a selected and a hovered row.
    Child(m_pTools, 1)->ModifyFlags(Item::kSelected, 0);
    Child(m_pTools, 3)->ModifyFlags(Item::kHovered, 0);
    WritePicture("accordion_list");

    // Tiles wrap inside the width; a tile row is hit at its tiles only.
    m_box.ActivateItem(Child(m_pShapes, 12), false, false);
    m_box.RecalcLayout(false, 0);
    // With Shapes active, the captions of Tools and Shapes both stand above the area.
    const int U2 = cy + 1 + m_pShapes->GetSize().cy + 1;
    // A tile is 28 pixels high and the next row starts one pixel below it, hence 29. Shape 11 is
    // the first of the second row, so its left edge is 0.
    EXPECT_EQ(Rect(Child(m_pShapes, 11)), CRect(0, U2 + 29, 18, U2 + 29 + 28));
    EXPECT_EQ(m_box.HitTestItem(20, U2 + 30), Child(m_pShapes, 12));
    // Shape 12 covers x from 18 to 36. At x 60 the fourth column would be, and the second row has
    // only two tiles.
    EXPECT_EQ(m_box.HitTestItem(60, U2 + 30), nullptr);
    WritePicture("accordion_tiles");
}

TEST_F(ToolBox, TheActiveAreaScrollsWithinItsLargestOffsetAndKeepsTheSelectionInView)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    // Thirty items in all, far more than the area can show, so that there is something to scroll.
    for (int i = 8; i < 30; ++i)
        m_box.InsertItem(m_pTools, (L"Tool " + std::to_wstring(i)).c_str(), nullptr, -1, false);
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    const int nItem = Child(m_pTools, 0)->GetSize().cy;
    const CRect rcArea = ActiveArea(m_box);
    // The two corrections of 2 cancel, which leaves thirty rows less the height of the area. Rows
    // of 18 pixels in an area of 200, for example, give 540 - 200 = 340.
    EXPECT_EQ(m_box.GetActiveScrollMax(), std::max(0, 30 * (nItem + 1) - (rcArea.Height() + 2) + 2));
    // The argument true asks about scrolling up, which an offset of 0 rules out; false asks about
    // scrolling down.
    EXPECT_FALSE(m_box.CanScrollActive(true));
    EXPECT_TRUE(m_box.CanScrollActive(false));
    // An offset outside the range is clamped, not refused: -5 becomes 0, and 100000 becomes the
    // largest offset.
    for (const auto& [nAsked, nExpected] : {std::pair{-5, 0}, std::pair{20, 20}, std::pair{100000, m_box.GetActiveScrollMax()}}) {
        m_box.SetActiveScrollPos(nAsked, false);
        EXPECT_EQ(m_box.GetActiveScrollPos(), nExpected) << nAsked;
    }
    // The loop ended at the largest offset, so a known one is set again.
    m_box.SetActiveScrollPos(20, false);
    m_box.RecalcLayout(false, 0);
    EXPECT_EQ(Rect(Child(m_pTools, 0)).top, rcArea.top - 20) << "items move up by the offset";

    // Selecting the last item brings it to the area's bottom.
    m_box.ActivateItem(Child(m_pTools, 29), false, true);
    m_box.RecalcLayout(true, 0);
    // The list scrolls just far enough. By the row positions above, this takes one pixel less than
    // the largest offset, because the gap after the last row may stay out of sight.
    EXPECT_EQ(Rect(Child(m_pTools, 29)).bottom, ActiveArea(m_box).bottom);
    WritePicture("accordion_scrolled");
}

TEST_F(ToolBox, TreeModeShowsExpandedGroupsAndItsScrollBarOnlyWhenTheContentOverflows)
{
    CreateBox(CVzToolBoxWnd::kStyleTreeMode | CVzToolBoxWnd::kStyleTreeScrollBar | CVzToolBoxWnd::kStyleExpandGlyphs);
    Fill();
    // In the calls of this test 2 expands a group, 1 collapses it and 3 toggles it.
    m_box.ExpandGroup(m_pNotes, 2, false, false);
    m_box.InvalidateLayout(true, false);
    const int cy = m_pTools->GetSize().cy;
    EXPECT_TRUE(Rect(Child(m_pTools, 0)).IsRectEmpty()) << "collapsed";
    // The two collapsed groups above take one caption each and nothing more, and the items of
    // Notes follow directly under its own caption.
    EXPECT_EQ(Rect(m_pNotes).top, 2 * (cy + 1));
    EXPECT_EQ(Rect(Child(m_pNotes, 0)).top, 3 * (cy + 1));
    EXPECT_FALSE(m_box.GetScrollBarCtrl(SB_VERT)->IsWindowVisible()) << "everything fits";
    EXPECT_EQ(m_box.HitTestItem(10, 3 * (cy + 1) + 2), Child(m_pNotes, 0));
    EXPECT_FALSE(m_box.ExpandGroup(Child(m_pNotes, 0), 2, false, false)) << "items do not expand";

    m_box.ExpandGroup(m_pTools, 2, false, false);
    // Toggled from collapsed to expanded; the same call further down toggles it back.
    m_box.ExpandGroup(m_pShapes, 3, false, false);
    m_box.InvalidateLayout(true, false);
    EXPECT_GT(m_box.GetTreeContentHeight(), kHeight);
    EXPECT_TRUE(m_box.GetScrollBarCtrl(SB_VERT)->IsWindowVisible()) << "the content overflows";
    WritePicture("tree");
    m_box.ExpandGroup(m_pTools, 1, false, false);
    m_box.ExpandGroup(m_pShapes, 3, false, false);
    // The scroll bar is shown or hidden by the layout, so it is tested only after the layout has
    // been redone.
    m_box.InvalidateLayout(true, false);
    EXPECT_FALSE(m_box.GetScrollBarCtrl(SB_VERT)->IsWindowVisible()) << "fits again";
}

TEST_F(ToolBox, AnEmptyToolBoxLaysOutNothingAndHitsNothing)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    m_box.InvalidateLayout(true, true);
    EXPECT_EQ(m_box.GetActiveGroup(), nullptr);
    EXPECT_TRUE(ActiveArea(m_box).IsRectEmpty());
    EXPECT_EQ(m_box.HitTestItem(10, 10), nullptr);
    // The root is not a group that can be activated, and the refusal leaves the toolbox without an
    // active group.
    EXPECT_FALSE(m_box.ActivateItem(m_box.GetRootItem(), false, false));
    WritePicture("empty");
}

namespace {

// A user's clicks, wheel turns and typing, sent as real input.
class ToolBoxInput : public ToolBox
{
protected:
    void SetUp() override
    {
        // The base set-up must come first: it makes the parent that CreateBox puts the toolbox in.
        ToolBox::SetUp();
        CreateBox(CVzToolBoxWnd::kDefaultStyle);
        Fill();
        // Thirty tools are more than the area holds, so that the wheel and the arrows have
        // something to scroll.
        for (int i = 8; i < 30; ++i)
            m_box.InsertItem(m_pTools, (L"Tool " + std::to_wstring(i)).c_str(), nullptr, -1, false);
        for (Item* p = Child(m_pTools, 0); p; p = p->GetNextSibling())
            p->ModifyFlags(Item::kEditable, 0);
        m_box.ActivateItem(m_pTools, false, false);
        // Injected keys go to the foreground window. Without the activation they would end up in
        // some other program, so the test stops here if it fails.
        ASSERT_TRUE(WindowTest::Activate(m_hParent))
            << "the box's parent did not become the foreground window";
        m_box.SetFocus();
        WindowTest::PumpUntilIdle();
    }
    void Click(const Item* pItem)
    {
        // An earlier click may have switched the group, so the rectangles are brought up to date
        // before one is used.
        m_box.RecalcLayout(false, 0);
        CRect rect = Rect(pItem);
        // Twenty pixels from the left hit a caption well clear of the arrows at its right end, and
        // a list row anywhere. A tile is only 18 pixels wide and would be missed, so this helper
        // does not suit tiles.
        CPoint pt(rect.left + 20, rect.CenterPoint().y);
        m_box.ClientToScreen(&pt);
        // The pointer arrives before the button goes down, as it would with a real mouse.
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        // The pointer leaves, so the hover ends and its timer stops.
        WindowTest::SendMouse(CPoint(kWidth + 100, kHeight + 100));
        WindowTest::WaitForQuietDisplay();
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t ch : text) {
            // The low byte of the result is the key, and bit 0x100 says that Shift is needed: "H"
            // and "h" share a key, and only the first has the bit. The mapping follows the active
            // keyboard layout, and the helper handles no modifier besides Shift.
            const SHORT vk = ::VkKeyScanW(ch);
            const bool bShift = (vk & 0x100) != 0;
            // Shift is pressed and released around the single key, so that it does not carry over
            // to the next character.
            if (bShift)
                WindowTest::SendKeys({{VK_SHIFT, true}});
            WindowTest::SendKeys({{WORD(vk & 0xFF), true}, {WORD(vk & 0xFF), false}});
            if (bShift)
                WindowTest::SendKeys({{VK_SHIFT, false}});
        }
        WindowTest::WaitForQuietDisplay();
    }
    void Key(WORD vk)
    {
        WindowTest::SendKeys({{vk, true}, {vk, false}});
        WindowTest::WaitForQuietDisplay();
    }
};

} // namespace

TEST_F(ToolBoxInput, ClicksActivateGroupsAndSelectItems)
{
    // Tools is active after the set-up, so both this click and the next one really change the
    // group.
    Click(m_pShapes);
    EXPECT_EQ(m_box.GetActiveGroup(), m_pShapes);
    Click(m_pTools);
    EXPECT_EQ(m_box.GetActiveGroup(), m_pTools);
    Click(Child(m_pTools, 2));
    EXPECT_TRUE(Child(m_pTools, 2)->GetFlags() & Item::kSelected);
    EXPECT_EQ(m_box.GetPressedItem(), nullptr) << "the release ends the press";
    // The second selection replaces the first within the group.
    Click(Child(m_pTools, 4));
    EXPECT_EQ(m_pTools->GetSelectedChild(), Child(m_pTools, 4));
    EXPECT_EQ(m_box.GetEditorHwnd(), nullptr) << "a click on an unselected item renames nothing";
    WritePicture("clicked");
}

TEST_F(ToolBoxInput, TheWheelScrollsTheActiveAreaByOneItemAndCtrlSwitchesTheGroup)
{
    m_box.RecalcLayout(false, 0);
    // One step is the height of a row and the pixel between two rows.
    const int nStep = Child(m_pTools, 0)->GetSize().cy + 1;
    CPoint pt = ActiveArea(m_box).CenterPoint();
    m_box.ClientToScreen(&pt);
    // The wheel only scrolls while the cursor is over the toolbox, so the pointer is put there
    // first.
    WindowTest::SendMouse(pt);
    WindowTest::QueueWheel(-WHEEL_DELTA);
    WindowTest::WaitForQuietDisplay();
    EXPECT_EQ(m_box.GetActiveScrollPos(), nStep) << "one notch, one item";
    // From here on the handler is called directly, because its answer is under test too: true when
    // the turn had an effect, false when it did not.
    EXPECT_TRUE(m_box.HandleMouseWheel(0, WHEEL_DELTA, false));
    EXPECT_EQ(m_box.GetActiveScrollPos(), 0);
    EXPECT_FALSE(m_box.HandleMouseWheel(0, WHEEL_DELTA, false)) << "nothing above the top";
    EXPECT_TRUE(m_box.HandleMouseWheel(MK_CONTROL, -WHEEL_DELTA, false));
    EXPECT_EQ(m_box.GetActiveGroup(), m_pShapes) << "Ctrl and a notch down: the next group";
    EXPECT_TRUE(m_box.HandleMouseWheel(MK_CONTROL, WHEEL_DELTA, false));
    EXPECT_EQ(m_box.GetActiveGroup(), m_pTools);
    // Well outside the toolbox, which ends at (220, 320) on the screen.
    WindowTest::SendMouse(CPoint(kWidth + 300, kHeight + 100));
    EXPECT_FALSE(m_box.HandleMouseWheel(0, -WHEEL_DELTA, false)) << "the cursor is elsewhere";
    // The third argument skips the test of the cursor, so the same turn that was just refused now
    // scrolls.
    EXPECT_TRUE(m_box.HandleMouseWheel(0, -WHEEL_DELTA, true)) << "the wheel handler has checked the cursor";
}

TEST_F(ToolBoxInput, AHeldArrowStepsOnEachTickWhileTheCursorStaysOnIt)
{
    // With the real timers held back, the area moves only on the ticks played by the lambda below,
    // and the number of steps can be checked exactly.
    WindowTest::CHeldTimers held(m_box.GetSafeHwnd());
    ASSERT_TRUE(held.IsHeld());
    m_box.RecalcLayout(false, 0);
    const int nStep = Child(m_pTools, 0)->GetSize().cy + 1;
    // Plays one tick of timer 102, on which a held arrow steps.
    const auto tick = [&] { m_box.SendMessage(WM_TIMER, 102); };
    CPoint ptArrow = m_box.GetActiveDownArrowRect().CenterPoint();
    m_box.ClientToScreen(&ptArrow);
    WindowTest::SendMouse(ptArrow);
    WindowTest::SendMouse(ptArrow, MOUSEEVENTF_LEFTDOWN);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_box.GetActiveScrollPos(), 0) << "the press waits for the first tick";
    tick();
    tick();
    EXPECT_EQ(m_box.GetActiveScrollPos(), 2 * nStep);
    WritePicture("arrow_held");
    // Off the arrow the area rests; back on it, the first tick only presses the arrow again.
    WindowTest::SendMouse(ptArrow - CSize(60, 0));
    tick();
    tick();
    EXPECT_EQ(m_box.GetActiveScrollPos(), 2 * nStep);
    WindowTest::SendMouse(ptArrow);
    // One tick with the pointer back on the arrow leaves the position alone; only the tick after
    // it scrolls.
    tick();
    EXPECT_EQ(m_box.GetActiveScrollPos(), 2 * nStep);
    tick();
    EXPECT_EQ(m_box.GetActiveScrollPos(), 3 * nStep);
    WindowTest::SendMouse(ptArrow, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    // A tick that arrives late, after the release, must find nothing left to do.
    tick();
    EXPECT_EQ(m_box.GetActiveScrollPos(), 3 * nStep) << "no steps after the release";
    // No window of this thread may still hold the mouse once the button is up.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ToolBox, TheArrowsStepFasterOverAnEmptyGroup)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    Item* pEmpty = m_box.InsertItem(nullptr, L"Empty", nullptr, -1, false);
    m_box.ActivateItem(m_pTools, false, false);
    // A period of 50 over a group with items against 20 over an empty one means two and a half
    // times as many ticks.
    EXPECT_EQ(m_box.GetAutoScrollPeriod(false), 50u);
    m_box.ActivateItem(pEmpty, false, false);
    m_box.RecalcLayout(false, 0);
    EXPECT_EQ(m_box.GetAutoScrollPeriod(true), 20u);
}

TEST_F(ToolBoxInput, RenamingAppliesOnEnterOnEscapeAndOnTheKeysThatMoveTheSelection)
{
    // Escape applies the text just as Enter does, and a text of blanks is accepted unchanged. Down
    // applies it too and then moves the selection on from Tool 1 to Tool 2.
    const struct
    {
        const wchar_t* pszTyped;
        WORD nEndKey;
        const wchar_t* pszExpected;
        int nSelectedAfter;
    } cases[] = {
        {L"Hammer", VK_RETURN, L"Hammer", 1},
        {L"Saw", VK_ESCAPE, L"Saw", 1},
        {L"   ", VK_RETURN, L"   ", 1},
        {L"Drill", VK_DOWN, L"Drill", 2},
    };
    Item* pItem = Child(m_pTools, 1);
    for (const auto& c : cases) {
        // Opening the editor takes a click on an item that is already selected. The first round
        // therefore clicks twice, while after Enter or Escape the item is still selected and one
        // click is enough.
        if (!(pItem->GetFlags() & Item::kSelected))
            Click(pItem);
        ASSERT_TRUE(pItem->GetFlags() & Item::kSelected);
        Click(pItem);
        ASSERT_NE(m_box.GetEditorHwnd(), nullptr) << "a click on the selected item renames it";
        EXPECT_EQ(::GetFocus(), m_box.GetEditorHwnd());
        EXPECT_EQ(::GetDlgCtrlID(m_box.GetEditorHwnd()), int(CVzToolBoxWnd::kEditorId));
        // The expected results are the typed texts alone, so typing has to replace whatever the
        // editor opened with.
        Type(c.pszTyped);
        // The picture must be taken before the end key, while the editor is still there; one of
        // the rows is enough for it.
        if (c.nEndKey == VK_ESCAPE)
            WritePicture("renaming");
        Key(c.nEndKey);
        EXPECT_EQ(m_box.GetEditorHwnd(), nullptr);
        EXPECT_EQ(::GetFocus(), m_box.GetSafeHwnd()) << "the toolbox has the focus back";
        EXPECT_EQ(std::wstring(LPCWSTR(pItem->GetText())), c.pszExpected) << c.pszTyped;
        EXPECT_EQ(m_pTools->GetSelectedChild(), Child(m_pTools, c.nSelectedAfter)) << c.pszTyped;
    }
    // Each edit assigned its text exactly once, whichever key ended it.
    EXPECT_EQ(m_box.m_assigned, (std::vector<std::wstring>{L"Hammer", L"Saw", L"   ", L"Drill"}));
    // Items that may not be edited, and the root, get no editor.
    EXPECT_FALSE(m_box.EditItemText(Child(m_pNotes, 0)));
    EXPECT_FALSE(m_box.EditItemText(m_box.GetRootItem()));
}

TEST_F(ToolBoxInput, AWindowThatRefusesTheEditKeepsTheTextAndTheEditorCanBeDestroyed)
{
    Item* pItem = Child(m_pTools, 1);
    m_box.m_bVetoEdits = true;
    ASSERT_TRUE(m_box.EditItemText(pItem));
    // The keys go to the editor, which EditItemText has left with the focus.
    Type(L"Saw");
    Key(VK_RETURN);
    EXPECT_EQ(std::wstring(LPCWSTR(pItem->GetText())), L"Tool 1");
    // The refusal comes before the assignment, so AssignItemText was not even reached.
    EXPECT_TRUE(m_box.m_assigned.empty());
    // The veto rejects the text but does not keep the editor open.
    EXPECT_EQ(m_box.GetEditorHwnd(), nullptr);
    // Losing the focus to another window drops the text.
    m_box.m_bVetoEdits = false;
    const HWND hWndEditor = m_box.CreateItemEditor(pItem);
    ASSERT_NE(hWndEditor, nullptr);
    EXPECT_EQ(m_box.GetEditorHwnd(), hWndEditor);
    Type(L"Saw");
    ::SetFocus(m_hParent);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_box.GetEditorHwnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hWndEditor));
    // The veto is off by now, so the lost focus alone is what dropped "Saw".
    EXPECT_EQ(std::wstring(LPCWSTR(pItem->GetText())), L"Tool 1");
    // The set-up gave kEditable to the items of Tools, not to the caption.
    const HWND hWndAgain = m_box.CreateItemEditor(m_pTools);
    EXPECT_EQ(hWndAgain, nullptr) << "the caption may not be edited";
    const HWND hWndThird = m_box.CreateItemEditor(pItem);
    ASSERT_NE(hWndThird, nullptr);
    m_box.DestroyItemEditor(hWndThird);
    EXPECT_FALSE(::IsWindow(hWndThird));
    EXPECT_EQ(m_box.GetEditorHwnd(), nullptr);
    // Activating a node ends the edit first: the editor would sit where the node no longer is.
    ASSERT_TRUE(m_box.EditItemText(Child(m_pTools, 2)));
    // The handle is kept so that the window itself can be tested: an editor that was merely
    // forgotten would pass the check on GetEditorHwnd alone.
    const HWND hWndActivated = m_box.GetEditorHwnd();
    ASSERT_TRUE(m_box.ActivateItem(m_pNotes, false, false));
    EXPECT_EQ(m_box.GetEditorHwnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hWndActivated));
    // Only the items of the active group are laid out, so Tools is activated again before one of
    // its items is edited.
    ASSERT_TRUE(m_box.ActivateItem(m_pTools, false, false));
    // Removing the edited node ends the edit first: the editor never outlives its node.
    ASSERT_NE(m_box.CreateItemEditor(pItem), nullptr);
    // The node is gone after this call, and pItem must not be used any more. Child(m_pTools, 1) is
    // then the former Tool 2.
    m_box.RemoveItem(pItem, false, true);
    EXPECT_EQ(m_box.GetEditorHwnd(), nullptr);
    ASSERT_NE(m_box.CreateItemEditor(Child(m_pTools, 1)), nullptr);
    m_box.RemoveAllItems(true);
    EXPECT_EQ(m_box.GetEditorHwnd(), nullptr);
}

TEST_F(ToolBox, DerivedWindowsPaintTheArrowsBackgroundAndShowTheirOwnTexts)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    m_box.ActivateItem(m_pTools, false, false);
    // At a height of 120 the eight tools no longer fit between the captions, so the area can
    // scroll.
    m_box.SetWindowPos(nullptr, 0, 0, kWidth, 120, SWP_NOMOVE | SWP_NOZORDER);
    // An offset of one pixel gives both arrows something to do: there is a little to go up and
    // more to go down.
    m_box.SetActiveScrollPos(1, true);
    m_box.m_clrArrowBack = RGB(255, 0, 255);
    m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(m_box.m_paintedActive, ActiveArea(m_box));
    EXPECT_TRUE(m_box.m_bPaintedWithRegion) << "the items are clipped to the area's region";
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
    // The sample lies two pixels inside each arrow, near the corner, where the triangle in the
    // middle does not reach.
    for (const CRect& rcArrow : {m_box.GetActiveUpArrowRect(), m_box.GetActiveDownArrowRect()}) {
        ASSERT_FALSE(rcArrow.IsRectEmpty());
        EXPECT_EQ(capture.Pixel(rcArrow.left + 2, rcArrow.top + 2), RGB(255, 0, 255));
    }
    // Without an override the icon comes from the node itself.
    EXPECT_EQ(&m_box.GetItemIconRef(m_pTools), &m_pTools->GetIcon());
    const int nOwnWidth = m_pTools->GetSize().cx;
    m_box.m_strShownText = L"A text that is much longer than the caption's own";
    // The replaced text changes nothing in the nodes, so the sizes measured before have to be
    // discarded by hand.
    m_box.InvalidateLayout(false, false);
    m_box.RecalcLayout(false, 0);
    EXPECT_GT(m_pTools->GetSize().cx, nOwnWidth) << "the caption is measured with the shown text";
}

namespace {

// A theme that records the glyphs it is asked to centre: the glyph, where, and in which colour.
class CGlyphRecordingTheme : public CVzPaintManager
{
public:
    // The glyph is kept by address and compared with the one stat_GetGlyph returns for an index.
    // The rectangle and the colour are copied, because the arguments may be gone when the test
    // reads them.
    struct Call
    {
        const GLYPHDATA* pGlyph;
        CRect rect;
        COLORREF clr;
    };
    void PaintGlyphCentered(CDC& dc, const RECT& rect, const GLYPHDATA& glyph, const COLORREF* pColors) override
    {
        // Of the colours handed in, the second is the one the test compares. The base class still
        // paints, so the recording does not change the picture.
        m_calls.push_back({&glyph, rect, pColors[1]});
        CVzPaintManager::PaintGlyphCentered(dc, rect, glyph, pColors);
    }
    std::vector<Call> m_calls;
};

} // namespace

// The arrows' triangles are the theme's small glyphs: the enabled one in the glyph colour, the disabled
// one embossed (a light copy one pixel right and down, then the grey one).
TEST_F(ToolBox, TheArrowsAreTheThemesSmallTriangles)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    // Nothing here deletes the theme: it is handed to the holder, so pTheme is used only as long
    // as it is the global theme.
    auto* pTheme = new CGlyphRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    m_box.ActivateItem(m_pTools, false, false);
    m_box.SetWindowPos(nullptr, 0, 0, kWidth, 120, SWP_NOMOVE | SWP_NOZORDER);
    m_box.SetActiveScrollPos(0, true);
    // Resizing and scrolling may have painted already; only the glyphs of the one full redraw
    // below are to be counted.
    pTheme->m_calls.clear();
    m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect rcUp = m_box.GetActiveUpArrowRect(), rcDown = m_box.GetActiveDownArrowRect();
    std::vector<CGlyphRecordingTheme::Call> arrows;
    // Other glyphs may be painted in the same pass, so only the two arrows' are kept: 36 for up
    // and 37 for down.
    for (const auto& call : pTheme->m_calls)
        if (call.pGlyph == &CVzPaintManager::stat_GetGlyph(36) || call.pGlyph == &CVzPaintManager::stat_GetGlyph(37))
            arrows.push_back(call);
    // At the top the up arrow cannot scroll: disabled; the down arrow can.
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(arrows[0].pGlyph, &CVzPaintManager::stat_GetGlyph(36));
    EXPECT_EQ(arrows[0].rect, CRect(rcUp.left + 1, rcUp.top + 1, rcUp.right + 1, rcUp.bottom + 1));
    // Colour 20 belongs to the light copy, 17 to the grey one over it, and 1015 to the enabled
    // triangle.
    EXPECT_EQ(arrows[0].clr, pTheme->ColorByIndex(20, &m_box));
    EXPECT_EQ(arrows[1].rect, rcUp);
    EXPECT_EQ(arrows[1].clr, pTheme->ColorByIndex(17, &m_box));
    EXPECT_EQ(arrows[2].pGlyph, &CVzPaintManager::stat_GetGlyph(37));
    EXPECT_EQ(arrows[2].rect, rcDown);
    EXPECT_EQ(arrows[2].clr, pTheme->ColorByIndex(1015, &m_box));
    // The default theme comes back for the other tests; pTheme is not used after this.
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

TEST_F(ToolBox, PicturesInThreeThemes)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStyleExpandGlyphs);
    Fill();
    CVzCmdIcon icon;
    // All three themes are built before the first round, and each is handed to the holder in its
    // own round.
    for (const auto& [pszName, pTheme] :
         {std::pair{"base", static_cast<CVzPaintManager*>(new CVzPaintManager)},
          std::pair{"office2003", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2003)},
          std::pair{"office2007", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R3_LunaBlue)}}) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme)) << pszName;
        // The bullet is drawn with the help of the theme, so the icon is emptied and made anew in
        // each round.
        icon.Empty();
        icon.CreateRoundBulletIcon(pTheme, RGB(40, 110, 200), RGB(255, 255, 255), 16, 16);
        for (Item* p = Child(m_pShapes, 0); p; p = p->GetNextSibling())
            p->SetIcon(icon);
        Child(m_pTools, 0)->SetIcon(icon);
        m_box.ActivateItem(Child(m_pTools, 1), false, false);
        Child(m_pTools, 3)->ModifyFlags(Item::kHovered, 0);
        // One picture shows a selected, a hovered and a disabled row together. The flags carry
        // over to the next round, where setting them again changes nothing.
        Child(m_pTools, 6)->ModifyFlags(0, Item::kEnabled);
        m_box.InvalidateLayout(true, false);
        WritePicture(std::string("theme_") + pszName + "_list");
        m_box.ActivateItem(Child(m_pShapes, 4), false, false);
        m_box.InvalidateLayout(true, false);
        WritePicture(std::string("theme_") + pszName + "_tiles");
    }
    // The default theme again for the tests after this one.
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

TEST_F(ToolBox, BackgroundColoursPaintAGradientWhoseSwapTurnsIt)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    constexpr COLORREF kRed = RGB(220, 30, 30), kBlue = RGB(30, 30, 220), kTheme = CVzToolBoxWnd::kThemeBackground;
    const COLORREF clrThemeBackground = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(1000, &m_box);
    // The colour near each edge of an empty toolbox.
    const struct
    {
        const char* name;
        COLORREF clrA, clrB;
        bool bSwap;
        // A 0 marks an edge that is not compared, because along it the gradient runs from one
        // colour to the other. Black can therefore not be an expected colour in this table.
        COLORREF top, bottom, left, right;
    } rows[] = {
        {"A over B", kRed, kBlue, false, kRed, kBlue, 0, 0},
        {"swapped: B left of A", kRed, kBlue, true, 0, 0, kBlue, kRed},
        {"one colour", kBlue, kBlue, false, kBlue, kBlue, kBlue, kBlue},
        {"only A: the theme's", kRed, kTheme, false, clrThemeBackground, clrThemeBackground, 0, 0},
    };
    // Each channel may be off by 8. From 220 to 30 over the 300 rows, a channel changes by less
    // than one step per pixel, so a sample one pixel inside the edge stays well within that.
    const auto isNear = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 8;
    };
    for (const auto& r : rows) {
        // With only one colour given, the pair does not count and the theme's background is
        // painted, as the last row expects. No nodes are inserted, so nothing covers the
        // background.
        m_box.SetBackgroundColors(r.clrA, r.clrB, r.bSwap);
        m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
        const int cx = capture.nWidth, cy = capture.nHeight;
        // Each sample lies one pixel inside an edge, half-way along it.
        const std::pair<COLORREF, POINT> samples[] = {
            {r.top, {cx / 2, 1}}, {r.bottom, {cx / 2, cy - 2}}, {r.left, {1, cy / 2}}, {r.right, {cx - 2, cy / 2}}};
        for (const auto& [clrExpected, pt] : samples) {
            if (clrExpected) {
                EXPECT_TRUE(isNear(capture.Pixel(pt.x, pt.y), clrExpected))
                    << r.name << " at (" << pt.x << ", " << pt.y << "): " << std::hex << capture.Pixel(pt.x, pt.y)
                    << " for " << clrExpected;
            }
        }
    }
}

TEST_F(ToolBox, PushButtonItemsShowTheThemesButtonOnlyWhileHoveredPressedOrSelected)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStylePushButtonItems);
    Fill();
    m_box.ActivateItem(m_pTools, false, false);
    // The items' states, from Tool 1 on; Tool 0 stays plain.
    const struct
    {
        const char* name;
        DWORD dwFlags;
        bool bButton;
    } rows[] = {{"plain", 0, false}, {"hovered", Item::kHovered, true}, {"pressed", Item::kPressed, true},
                {"selected", Item::kSelected, true}, {"disabled", 0, false}};
    for (const auto& [pszTheme, pTheme] :
         {std::pair{"base", static_cast<CVzPaintManager*>(new CVzPaintManager)},
          std::pair{"office2007", static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R3_LunaBlue)}}) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme)) << pszTheme;
        // Row i goes to the tool at i + 1. Hover, press and selection each occur in one row only,
        // so no row takes its flag away from another.
        for (int i = 0; i < int(std::size(rows)); ++i)
            Child(m_pTools, i + 1)->ModifyFlags(rows[i].dwFlags, 0);
        // The size of the table is 5, so this is Tool 5, the "disabled" row. Its state is a
        // missing flag, which dwFlags, a list of flags to add, cannot express.
        Child(m_pTools, int(std::size(rows)))->ModifyFlags(0, Item::kEnabled);
        m_box.InvalidateLayout(true, false);
        m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
        // The button's left border (the row is inset by two pixels), and a pixel beside it.
        const auto edge = [&](const Item* p) {
            const CRect rc = Rect(p);
            return capture.Pixel(rc.left + 2, rc.CenterPoint().y);
        };
        const auto beside = [&](const Item* p) {
            const CRect rc = Rect(p);
            return capture.Pixel(rc.left, rc.CenterPoint().y);
        };
        for (int i = 0; i < int(std::size(rows)); ++i) {
            const Item* pItem = Child(m_pTools, i + 1);
            // A button shows as a difference between its border and the pixel beside it; without
            // one both show the same background. The comparison needs no colours of its own and so
            // holds for either theme.
            EXPECT_EQ(edge(pItem) != beside(pItem), rows[i].bButton) << pszTheme << ", " << rows[i].name;
        }
        WritePicture(std::string("push_button_items_") + pszTheme);
        // Puts the flags back, kEnabled included, so that the next theme starts with plain items.
        for (int i = 0; i < int(std::size(rows)); ++i)
            Child(m_pTools, i + 1)->ModifyFlags(Item::kEnabled, rows[i].dwFlags);
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

// In a tree a selected item sinks only in the active group; elsewhere its selection shows a raised
// frame while it is hovered or pressed, and no frame otherwise.
TEST_F(ToolBox, ATreesSelectionOutsideTheActiveGroupRisesOnlyWhileTouched)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStyleTreeMode);
    Fill();
    // Items of a collapsed group have no rectangle, so Notes has to be expanded before its item
    // can be looked at.
    ASSERT_TRUE(m_box.ExpandAllGroups(2, false, false));
    m_box.ActivateItem(m_pTools, false, false);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const COLORREF clrRaised = pTheme->ColorByIndex(20, &m_box), clrSunken = pTheme->ColorByIndex(16, &m_box);
    // The frames are told apart by the colour at the corner, which says nothing if the theme uses
    // the same one for both.
    ASSERT_NE(clrRaised, clrSunken);
    enum Frame { kNone, kRaised, kSunken };
    // It is the selection that makes the difference outside the active group: a pressed item there
    // sinks like any other, while one that is pressed and selected rises.
    const struct
    {
        const char* name;
        bool bActiveGroup;
        DWORD dwFlags;
        Frame frame;
    } rows[] = {{"selected in the active group", true, Item::kSelected, kSunken},
                {"selected and pressed in the active group", true, Item::kSelected | Item::kPressed, kSunken},
                {"selected elsewhere", false, Item::kSelected, kNone},
                {"selected and hovered elsewhere", false, Item::kSelected | Item::kHovered, kRaised},
                {"selected and pressed elsewhere", false, Item::kSelected | Item::kPressed, kRaised},
                {"pressed elsewhere", false, Item::kPressed, kSunken}};
    for (const auto& r : rows) {
        Item* pItem = Child(r.bActiveGroup ? m_pTools : m_pNotes, 1);
        pItem->ModifyFlags(r.dwFlags, 0);
        m_box.InvalidateLayout(true, false);
        m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
        const CRect rc = Rect(pItem);
        // The top left pixel belongs to the frame if there is one. Any colour but the two known
        // ones counts as no frame.
        const COLORREF clrCorner = capture.Pixel(rc.left, rc.top);
        const Frame frame = clrCorner == clrRaised ? kRaised : clrCorner == clrSunken ? kSunken : kNone;
        EXPECT_EQ(frame, r.frame) << r.name << ": corner " << std::hex << clrCorner;
        // Takes back what this row set, so that the next one starts from a plain item.
        pItem->ModifyFlags(0, r.dwFlags);
    }
}

// A text row's text is drawn as it is measured, an ampersand marking the next letter; a caption's frame
// encloses its expand glyph too.
TEST_F(ToolBox, ATextRowDrawsItsTextAsMeasuredAndACaptionsFrameTakesInItsGlyph)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStyleTreeMode | CVzToolBoxWnd::kStyleExpandGlyphs);
    Fill();
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const COLORREF clrRaised = pTheme->ColorByIndex(20, &m_box);
    // The rightmost column of the caption's content that is not its background.
    const auto inkRight = [&](LPCTSTR pszText) {
        // The replacement is shown by every node, but only the caption of Notes is measured.
        m_box.m_strShownText = pszText;
        m_box.InvalidateLayout(true, false);
        m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
        const CRect rc = Rect(m_pNotes);
        // The reference for the background has to lie clear of both the frame and the text, hence
        // the few pixels in from the corner at the right end.
        const COLORREF clrBack = capture.Pixel(rc.right - 4, rc.top + 3);
        // Goes from right to left, so the first differing pixel is the end of the text. The loop
        // stops one caption height from the left, before the expand glyph, and the rows leave out
        // two pixels at the top and bottom for the frame.
        for (int x = rc.right - 4; x > rc.left + rc.Height(); --x)
            for (int y = rc.top + 2; y < rc.bottom - 2; ++y)
                if (capture.Pixel(x, y) != clrBack)
                    return x;
        return -1;
    };
    const int nPlain = inkRight(L"Notes W");
    // Were the ampersand drawn, the text would end about a character further right, far more than
    // the one pixel of tolerance below.
    const int nMarked = inkRight(L"Notes &W");
    ASSERT_GT(nPlain, 0);
    EXPECT_NEAR(nMarked, nPlain, 1) << "the ampersand was drawn";
    // The empty string brings the nodes' own texts back.
    m_box.m_strShownText.Empty();
    m_box.InvalidateLayout(true, false);
    m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
    const CRect rc = Rect(m_pNotes);
    // Both points lie on the frame at the height or width of the glyph: one on the left edge
    // half-way down, the other on the top edge two pixels in. A frame around the text alone would
    // miss them.
    for (const CPoint pt : {CPoint(rc.left, rc.CenterPoint().y), CPoint(rc.left + 2, rc.top)})
        EXPECT_EQ(capture.Pixel(pt.x, pt.y), clrRaised) << pt.x << ", " << pt.y << ": " << std::hex
                                                        << capture.Pixel(pt.x, pt.y);
}

// A node paints itself and answers its font through its toolbox: bold captions, plain items.
TEST_F(ToolBox, ANodePaintsAndAnswersItsFontThroughItsToolbox)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStyleBoldCaptions);
    Fill();
    Item* pItem = Child(m_pTools, 0);
    EXPECT_EQ(m_pTools->GetFont(), m_box.GetItemFont(m_pTools));
    EXPECT_EQ(pItem->GetFont(), m_box.GetItemFont(pItem));
    EXPECT_NE(m_pTools->GetFont(), pItem->GetFont()) << "the bold caption font";
    // The caption painted into a bitmap of its own shows its raised frame at the corner.
    const CRect rc(0, 0, 120, 20);
    CClientDC screen(&m_box);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The strong colour marks what has not been painted; finding it gone in the middle proves that
    // the caption filled its background.
    dc.FillSolidRect(rc, RGB(255, 0, 255));
    m_pTools->Paint(dc, rc);
    const COLORREF clrCorner = dc.GetPixel(0, 0), clrInside = dc.GetPixel(60, 10);
    // The bitmap was declared after the DC and is destroyed before it, and GDI does not delete a
    // bitmap that is still selected into a DC.
    dc.SelectObject(pOld);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    EXPECT_EQ(clrCorner, pTheme->ColorByIndex(20, &m_box)) << std::hex << clrCorner;
    EXPECT_NE(clrInside, RGB(255, 0, 255));
}

TEST_F(ToolBoxInput, NodesLightUpUnderThePointerOnlyWhileTheToolboxsWindowIsActive)
{
    // Starts at x 240, twenty pixels to the right of the toolbox, so it takes the activation
    // without covering the item the pointer goes to.
    const HWND hOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 40 + kWidth, 20, 100, 100,
                                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    const struct
    {
        const char* name;
        HWND hActive;
        bool bHovered;
    } rows[] = {{"another window active", hOther, false}, {"the box's window active", m_hParent, true}};
    Item* pItem = Child(m_pTools, 2);
    for (const auto& r : rows) {
        ASSERT_TRUE(WindowTest::Activate(r.hActive)) << r.name << ": the window did not become the foreground one";
        CRect rect = Rect(pItem);
        m_box.ClientToScreen(&rect);
        // Two moves a few pixels apart, so that the second is a real movement on the item and not
        // just the arrival.
        WindowTest::SendMouse(rect.CenterPoint() - CSize(3, 0));
        WindowTest::SendMouse(rect.CenterPoint());
        WindowTest::PumpUntilIdle();
        EXPECT_EQ((pItem->GetFlags() & Item::kHovered) != 0, r.bHovered) << r.name;
        // The pointer leaves again, so that each row starts without a hovered node.
        WindowTest::SendMouse(CPoint(kWidth + 300, kHeight + 100));
        WindowTest::WaitForQuietDisplay();
    }
    ::DestroyWindow(hOther);
    WindowTest::PumpUntilIdle();
}

TEST_F(ToolBoxInput, KeysMoveTheSelectionAndCtrlSwitchesTheGroup)
{
    // The rows run in sequence, each from where the last one ended. Up stops at the first item,
    // and Left with nothing selected selects nothing. Down from Shape 0 reaches Shape 11, the tile
    // beneath it. Ctrl with End and Home goes to the last and the first group, and Tools still has
    // its Tool 0 selected on the return.
    const struct
    {
        WORD nKey;
        bool bCtrl;
        const wchar_t* pszGroup;
        const wchar_t* pszSelected;
    } cases[] = {
        // With nothing selected a key moves from the first item.
        {VK_DOWN, false, L"Tools", L"Tool 1"}, {VK_DOWN, false, L"Tools", L"Tool 2"},
        {VK_END, false, L"Tools", L"Tool 29"}, {VK_HOME, false, L"Tools", L"Tool 0"},
        {VK_UP, false, L"Tools", L"Tool 0"},   {VK_DOWN, true, L"Shapes", L""},
        {VK_LEFT, false, L"Shapes", L""},      {VK_RIGHT, false, L"Shapes", L"Shape 1"},
        {VK_LEFT, false, L"Shapes", L"Shape 0"}, {VK_DOWN, false, L"Shapes", L"Shape 11"},
        {VK_END, true, L"Notes", L""},
        {VK_HOME, true, L"Tools", L"Tool 0"},
    };
    for (const auto& c : cases) {
        // The chord keeps Ctrl down while the other key is struck; two separate strokes would only
        // move the selection.
        if (c.bCtrl)
            WindowTest::SendChord({VK_CONTROL, c.nKey});
        else
            Key(c.nKey);
        ASSERT_NE(m_box.GetActiveGroup(), nullptr);
        EXPECT_EQ(std::wstring(LPCWSTR(m_box.GetActiveGroup()->GetText())), c.pszGroup) << c.nKey;
        // The selection is read from the active group, and an empty expected text stands for none
        // there.
        const Item* pSelected = m_box.GetActiveGroup()->GetSelectedChild();
        EXPECT_EQ(pSelected ? std::wstring(LPCWSTR(pSelected->GetText())) : std::wstring(), c.pszSelected)
            << c.nKey;
    }
}

namespace {

int ToolCount(CVzToolBoxWnd& box)
{
    CToolTipCtrl* pTip = box.GetToolTipCtrl();
    // A missing tooltip control gives -1, so that it cannot be mistaken for a control without
    // tips.
    return pTip ? int(pTip->SendMessage(TTM_GETTOOLCOUNT)) : -1;
}

} // namespace

TEST_F(ToolBox, ASubclassedWindowTakesItsStyleFromTheLowWordAndGetsItsTipsAndBar)
{
    // Made by its class name alone, so the toolbox's styles have no argument of their own and
    // share one value with the WS_ bits. Windows leaves the low 16 bits of that value to the
    // window class.
    const HWND hWnd = ::CreateWindowExW(0, CVzToolBoxWnd::kWindowClassName, L"",
                                        WS_CHILD | WS_VISIBLE | CVzToolBoxWnd::kStyleTreeMode | CVzToolBoxWnd::kStyleTipTile,
                                        0, 0, kWidth, kHeight, m_hParent, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_TRUE(m_box.SubclassWindow(hWnd));
    // Adding and removing nothing makes the call a plain query of the current style.
    EXPECT_EQ(m_box.ModifyToolBoxStyle(0, 0, false), CVzToolBoxWnd::kStyleTreeMode | CVzToolBoxWnd::kStyleTipTile);
    // The bits were moved, not copied: after the subclassing they exist only in the toolbox's own
    // style.
    EXPECT_EQ(::GetWindowLongPtr(hWnd, GWL_STYLE) & 0xFFFF, 0);
    EXPECT_NE(m_box.GetToolTipCtrl(), nullptr);
    EXPECT_NE(m_box.GetScrollBarCtrl(SB_VERT), nullptr);
}

// A toolbox whose scroll bar cannot be made answers false and leaves no window behind: its callers test
// the answer, none catches an exception.
TEST_F(ToolBox, CreateAnswersFalseAndLeavesNoWindowWhenItsScrollBarCannotBeMade)
{
    class CBarlessToolBox : public CVzToolBoxWnd
    {
        // Stands in for a failure to make the scroll bar, which would be hard to bring about
        // otherwise.
        bool CreateScrollBarCtrl() override { return false; }
    } box;
    // Starts as true, so that an exception, which would skip the assignment, is not mistaken for
    // the answer false.
    bool bCreated = true;
    EXPECT_NO_THROW(bCreated = box.Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kWidth, kHeight), 10,
                                          WS_CHILD | WS_VISIBLE, 0));
    EXPECT_FALSE(bCreated);
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
    // Asks the parent and not the object, so a window that the object had merely let go of would
    // be found too. The fixture's own m_box has no window in this test.
    EXPECT_EQ(::GetWindow(m_hParent, GW_CHILD), nullptr) << "a half-made toolbox stays in its parent";
}

TEST_F(ToolBox, DragStartsNeedTheStyleAndTenPixelsAlongOneAxis)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    // The distance counts on each axis alone: (9, 9) is almost 13 pixels away in a straight line
    // and still starts nothing, while 10 on one axis does, in either direction. Items and captions
    // each need their own style.
    const struct
    {
        DWORD dwStyle;
        bool bCaption;
        int dx, dy;
        bool bStarts;
    } cases[] = {
        {CVzToolBoxWnd::kStyleDragItems, false, 10, 0, true},   {CVzToolBoxWnd::kStyleDragItems, false, 9, 9, false},
        {CVzToolBoxWnd::kStyleDragItems, false, 0, -10, true},  {CVzToolBoxWnd::kStyleDragItems, true, 20, 0, false},
        {CVzToolBoxWnd::kStyleDragCaptions, true, -10, 0, true}, {CVzToolBoxWnd::kStyleDragCaptions, false, 20, 0, false},
    };
    for (const auto& c : cases) {
        // Both drag styles are cleared first, or the style of an earlier row would still allow the
        // drag.
        m_box.ModifyToolBoxStyle(0, CVzToolBoxWnd::kStyleDragItems | CVzToolBoxWnd::kStyleDragCaptions, false);
        m_box.ModifyToolBoxStyle(c.dwStyle, 0, false);
        Item* pNode = c.bCaption ? m_pTools : Child(m_pTools, 0);
        EXPECT_EQ(m_box.IsItemDragStart(pNode, 50, 50, 50 + c.dx, 50 + c.dy, 0), c.bStarts)
            << c.dwStyle << " " << c.bCaption << " " << c.dx << "," << c.dy;
    }

    // With real input: a press on an item and a move of twelve pixels starts the drag of that item.
    m_box.ModifyToolBoxStyle(CVzToolBoxWnd::kStyleDragItems, 0, true);
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    CPoint pt = Rect(Child(m_pTools, 2)).CenterPoint();
    m_box.ClientToScreen(&pt);
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the box's parent did not become the foreground window";
    WindowTest::SendMouse(pt);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(pt + CPoint(0, 4));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_box.m_drags.empty()) << "four pixels are a press";
    WindowTest::SendMouse(pt + CPoint(0, 12));
    // The button is released at the new place, so the drag has to have been reported by the move
    // and only once.
    WindowTest::SendMouse(pt + CPoint(0, 12), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(m_box.m_drags.size(), 1u);
    EXPECT_EQ(m_box.m_drags[0], Child(m_pTools, 2));
    // Starting the drag or releasing the button has to end the pressed state.
    EXPECT_FALSE(Child(m_pTools, 2)->GetFlags() & Item::kPressed);
}

TEST_F(ToolBox, HoveredNodesShowTheirFullTextAsATipOrInThePopUp)
{
    CreateBox(CVzToolBoxWnd::kStyleTipTile | CVzToolBoxWnd::kStyleTipListItem | CVzToolBoxWnd::kStyleTipCaption);
    Fill();
    // Inserted at position 0, so Child(m_pTools, 1) below is "Tool 0", whose text fits.
    Item* pLong = m_box.InsertItem(m_pTools, L"A tool whose name is far too long for the narrow toolbox", nullptr, 0,
                                   false);
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    ASSERT_TRUE(pLong->IsTextClipped());
    EXPECT_FALSE(Child(m_pTools, 1)->IsTextClipped());
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the box's parent did not become the foreground window";
    // Where hover tracking is not allowed, a hovered node gets no tip.
    m_box.m_bRefuseHover = true;
    pLong->ModifyFlags(Item::kHovered, 0);
    EXPECT_EQ(ToolCount(m_box), 0);
    // The hover is taken off and set again, so that the question about hover tracking comes up
    // afresh with the new answer.
    pLong->ModifyFlags(0, Item::kHovered);
    m_box.m_bRefuseHover = false;
    // A clipped list item gets a tip; a whole one none.
    pLong->ModifyFlags(Item::kHovered, 0);
    EXPECT_EQ(ToolCount(m_box), 1);
    // Hovering this item takes the hover from the long one, and the tip has to go with it.
    Child(m_pTools, 1)->ModifyFlags(Item::kHovered, 0);
    EXPECT_EQ(ToolCount(m_box), 0);
    // A tile always has one.
    m_box.ActivateItem(m_pShapes, false, false);
    m_box.RecalcLayout(false, 0);
    // The tile gets its tip under its own style.
    Child(m_pShapes, 0)->ModifyFlags(Item::kHovered, 0);
    EXPECT_EQ(ToolCount(m_box), 1);
    // Leaving the nodes removes it.
    Child(m_pShapes, 0)->ModifyFlags(0, Item::kHovered);
    EXPECT_EQ(ToolCount(m_box), 0);

    // With content expansion the clipped item shows in the pop-up instead, widened to its text.
    m_box.ModifyToolBoxStyle(CVzToolBoxWnd::kStyleExpandListItem, 0, false);
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    pLong->ModifyFlags(Item::kHovered, 0);
    EXPECT_TRUE(m_box.GetContentExpandWnd().IsShown());
    // The pop-up replaces the tip; the two must not show the same text together.
    EXPECT_EQ(ToolCount(m_box), 0);
    CRect rcPopup;
    m_box.GetContentExpandWnd().GetWindowRect(&rcPopup);
    EXPECT_GE(rcPopup.Width(), pLong->GetSize().cx);
    WindowTest::PumpUntilIdle();
    CRect rcShot;
    m_box.GetWindowRect(&rcShot);
    // The pop-up is a window of its own and may reach beyond the toolbox, so the picture is taken
    // from the screen over both rectangles.
    rcShot.UnionRect(rcShot, rcPopup);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/toolbox/hover_content_expand.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    // Cancel mode ends the hover, and the pop-up must not stay behind without it.
    m_box.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(m_box.GetContentExpandWnd().IsShown());
}

namespace {

// A clock whose time passes only when the animation waits; it records each step it is read in and each
// frame waited for.
class CFrameClock : public CVzToolBoxWnd::IAnimationClock
{
public:
    explicit CFrameClock(CVzToolBoxWnd& box) : m_box(box) {}
    DWORD NowMs() override
    {
        const int nPercent = m_box.GetAnimationPercent();
        // Several readings in a row at the same step are recorded as one, so m_steps lists the
        // steps and not the calls.
        if (m_steps.empty() || m_steps.back() != nPercent)
            m_steps.push_back(nPercent);
        return m_nNow;
    }
    void WaitMs(DWORD nMs) override
    {
        // Unlike m_steps, this grows with every wait, so a frame that was waited for twice would
        // show up twice.
        m_frames.push_back(m_box.GetAnimationPercent());
        m_activeHeights.push_back(ActiveArea(m_box).Height());
        m_closingHeights.push_back(m_box.GetCollapsingAreaRect().Height());
        // Runs while the frame is standing and before the time moves on, so a test can look at a
        // half-finished switch from here.
        if (m_onFrame)
            m_onFrame();
        // The only place where time passes, by exactly what the animation asked for. The test does
        // not really wait, and the difference between two readings is the sum of all waits.
        m_nNow += nMs;
    }
    CVzToolBoxWnd& m_box;
    DWORD m_nNow = 1000;
    std::vector<int> m_steps, m_frames, m_activeHeights, m_closingHeights;
    std::function<void()> m_onFrame;
};

} // namespace

TEST_F(ToolBox, AGroupSwitchPaintsSeventeenFramesWhileTheAreasTradeTheirHeights)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    CFrameClock clock(m_box);
    m_box.SetAnimationClock(&clock);
    // At the half-way frame the closing group has its own arrow pair at its caption's right.
    CRect rcClosingUp, rcClosingCaption;
    // The closing group's selected item keeps its selected fill while it closes.
    Item* pSelected = Child(m_pTools, 0);
    pSelected->ModifyFlags(Item::kSelected, 0);
    COLORREF clrSelectedClosing = CLR_NONE, clrPlainClosing = CLR_NONE;
    clock.m_onFrame = [&] {
        // The steps go 40, 48, 56, so 48 is the one nearest to the middle; 50 would not be met.
        if (m_box.GetAnimationPercent() == 48) {
            // Copied now because the closing group and its arrows exist only during the switch;
            // afterwards the toolbox answers null and empty rectangles.
            rcClosingUp = m_box.GetCollapsingUpArrowRect();
            rcClosingCaption = Rect(m_box.GetCollapsingGroup());
            WritePicture("group_switch_half");
            WindowTest::CCapture capture;
            ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
            const CRect rcSelected = Rect(pSelected), rcPlain = Rect(Child(m_pTools, 1));
            // Taken near the right end of the row, away from the short texts, so that only the
            // fill is compared.
            clrSelectedClosing = capture.Pixel(rcSelected.right - 4, rcSelected.CenterPoint().y);
            clrPlainClosing = capture.Pixel(rcPlain.right - 4, rcPlain.CenterPoint().y);
        }
    };

    // Downwards: Tools closes above, Shapes opens below it.
    ASSERT_TRUE(m_box.ActivateItem(m_pShapes, true, true));
    // Steps of four up to 32 and of eight from there on: nine frames and eight more make
    // seventeen.
    const std::vector<int> expected = {0, 4, 8, 12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 72, 80, 88, 96};
    EXPECT_EQ(clock.m_frames, expected);
    EXPECT_GE(clock.m_nNow - 1000, 17 * CVzToolBoxWnd::kAnimationFrameMs);
    // Neighbouring frames are compared, so the open area may stay the same or grow but not shrink,
    // and the closing one the other way round.
    for (size_t i = 1; i < clock.m_frames.size(); ++i) {
        EXPECT_GE(clock.m_activeHeights[i], clock.m_activeHeights[i - 1]) << i;
        EXPECT_LE(clock.m_closingHeights[i], clock.m_closingHeights[i - 1]) << i;
    }
    EXPECT_GT(clock.m_closingHeights.front(), 0) << "the closing group starts with the whole area";
    EXPECT_NE(clrSelectedClosing, clrPlainClosing) << "the closing group's selection lost its fill";
    EXPECT_EQ(m_box.GetAnimationPercent(), -1);
    EXPECT_EQ(m_box.GetCollapsingGroup(), nullptr);
    EXPECT_FALSE(m_pTools->GetFlags() & Item::kCollapsing);
    EXPECT_TRUE(m_box.GetCollapsingAreaRect().IsRectEmpty());
    EXPECT_FALSE(rcClosingUp.IsRectEmpty()) << "the closing group had no arrows";
    EXPECT_EQ(rcClosingUp.top, rcClosingCaption.top);
    // The right edge is the toolbox's full width, just as for the arrows of the active group.
    EXPECT_EQ(rcClosingUp.right, kWidth);
    EXPECT_TRUE(m_box.GetCollapsingUpArrowRect().IsRectEmpty() && m_box.GetCollapsingDownArrowRect().IsRectEmpty())
        << "the closing group's arrows outlived the switch";

    // The already active group does not animate; nor does a switch without the flag.
    clock.m_frames.clear();
    // Activating the active group again counts as a success, although there is no old group to
    // close.
    ASSERT_TRUE(m_box.ActivateItem(m_pShapes, true, true));
    ASSERT_TRUE(m_box.ActivateItem(m_pNotes, false, true));
    EXPECT_TRUE(clock.m_frames.empty());

    // Upwards: Notes closes below the opening Tools.
    ASSERT_TRUE(m_box.ActivateItem(m_pTools, true, true));
    EXPECT_EQ(clock.m_frames, expected);
    // After the switch the two other captions stand at the bottom again, as a layout without
    // animation would put them.
    EXPECT_EQ(Rect(m_pShapes).top, kHeight - m_pShapes->GetSize().cy - 1 - m_pNotes->GetSize().cy - 1);
    // The clock is a local and the toolbox outlives it, so the pointer is taken back before the
    // test ends.
    m_box.SetAnimationClock(nullptr);
}

// The switch runs whenever it is asked for with an old group: in tree mode and in a hidden window too. A
// hidden window waits for each of its frames like a shown one.
TEST_F(ToolBox, AGroupSwitchRunsItsTimedFramesInTreeModeAndInAHiddenWindowToo)
{
    struct Case
    {
        DWORD dwStyle;
        bool bHidden;
    };
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    CFrameClock clock(m_box);
    m_box.SetAnimationClock(&clock);
    const std::vector<int> steps = {0, 4, 8, 12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 72, 80, 88, 96};
    for (const Case& c : {Case{CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStyleTreeMode, false},
                          Case{CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStyleTreeMode, true},
                          Case{CVzToolBoxWnd::kDefaultStyle, true}}) {
        // Adds the wanted bits and removes all others, so the style is exactly that of the case,
        // whatever the previous one left.
        m_box.ModifyToolBoxStyle(c.dwStyle, ~c.dwStyle, false);
        m_box.ShowWindow(c.bHidden ? SW_HIDE : SW_SHOW);
        // Returns to Tools without animation, so that each case has an old group to close. The
        // records are cleared only after it.
        ASSERT_TRUE(m_box.ActivateItem(m_pTools, false, false));
        clock.m_steps.clear();
        clock.m_frames.clear();
        const DWORD nStart = clock.m_nNow;
        ASSERT_TRUE(m_box.ActivateItem(m_pShapes, true, false));
        EXPECT_EQ(clock.m_steps, steps) << c.dwStyle << " hidden " << c.bHidden;
        // Every frame takes its time, in a hidden window too.
        EXPECT_EQ(clock.m_frames, steps) << c.dwStyle << " hidden " << c.bHidden;
        EXPECT_GE(clock.m_nNow - nStart, 17 * CVzToolBoxWnd::kAnimationFrameMs) << c.dwStyle;
        EXPECT_EQ(m_box.GetAnimationPercent(), -1);
        EXPECT_FALSE(m_pTools->GetFlags() & Item::kCollapsing);
    }
    m_box.SetAnimationClock(nullptr);
}

// The nodes move under the cursor while a group switch runs: a move then starts no drag of the pressed
// node.
TEST_F(ToolBox, AMoveDuringAGroupSwitchIsIgnored)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle | CVzToolBoxWnd::kStyleDragItems);
    Fill();
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the box's parent did not become the foreground window";
    // Both forms are needed: client coordinates for the message sent during the switch, and screen
    // coordinates for the real input.
    const CPoint ptClient = Rect(Child(m_pTools, 2)).CenterPoint();
    CPoint pt = ptClient;
    m_box.ClientToScreen(&pt);
    WindowTest::SendMouse(pt);
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(Child(m_pTools, 2)->GetFlags() & Item::kPressed);
    CFrameClock clock(m_box);
    m_box.SetAnimationClock(&clock);
    clock.m_onFrame = [&] {
        // Forty pixels are four times what starts a drag, the style allows it, and an item is
        // pressed; so only the running switch can hold it back.
        m_box.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y + 40));
    };
    ASSERT_TRUE(m_box.ActivateItem(m_pShapes, true, true));
    // Taken back before the checks, because the clock and the callback in it end with this test.
    m_box.SetAnimationClock(nullptr);
    EXPECT_TRUE(m_box.m_drags.empty()) << "a move during the switch started a drag";
    // Gives the button back, so that the next test does not start with it held down.
    WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

// Deactivation, a resize, a horizontal scroll and focus lost outside the toolbox end the hover; cancel
// mode redraws the frame (timer 103) once the message is over. Activation and focus kept inside leave it.
TEST_F(ToolBox, WindowChangesEndTheHoverAndRedrawTheFrameAfterwards)
{
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    const HWND hBox = m_box.GetSafeHwnd();
    // Any child of the toolbox will do; it stands for a window inside that receives the focus.
    const HWND hChild = ::GetWindow(hBox, GW_CHILD);
    ASSERT_NE(hChild, nullptr) << "the toolbox has no child window to keep the focus in";
    // The focus rows send the message with a handle of their choice, so the real focus does not
    // have to move. The last row takes the mouse for the toolbox and then gives it to the parent,
    // which makes Windows send the toolbox WM_CAPTURECHANGED.
    const struct
    {
        const char* name;
        std::function<void()> send;
        bool bEnds;
        // Through cancel mode, which redraws the frame; a scroll only drops the hover.
        bool bRedraw;
    } rows[] = {
        {"the application deactivated", [&] { ::SendMessageW(hBox, WM_ACTIVATEAPP, FALSE, 0); }, true, true},
        {"the application activated", [&] { ::SendMessageW(hBox, WM_ACTIVATEAPP, TRUE, 0); }, false, false},
        {"a resize", [&] { m_box.SetWindowPos(nullptr, 0, 0, kWidth - 10, kHeight, SWP_NOMOVE | SWP_NOZORDER); },
         true, true},
        {"a horizontal scroll", [&] { ::SendMessageW(hBox, WM_HSCROLL, SB_LINEDOWN, 0); }, true, false},
        {"focus lost to another window", [&] { ::SendMessageW(hBox, WM_KILLFOCUS, WPARAM(m_hParent), 0); }, true,
         true},
        {"focus kept in a child", [&] { ::SendMessageW(hBox, WM_KILLFOCUS, WPARAM(hChild), 0); }, false, false},
        {"the mouse taken by another window",
         [&] {
             ::SetCapture(hBox);
             ::SetCapture(m_hParent);
         },
         true, true},
    };
    for (const auto& r : rows) {
        // Handles what the previous row left behind, so that its redraw is not counted for this
        // one.
        WindowTest::PumpUntilIdle();
        Item* pItem = Child(m_pTools, 1);
        pItem->ModifyFlags(Item::kHovered, 0);
        ASSERT_EQ(m_box.GetHoveredItem(), pItem) << r.name;
        r.send();
        EXPECT_EQ(m_box.GetHoveredItem() == nullptr, r.bEnds) << r.name;
        EXPECT_EQ((pItem->GetFlags() & Item::kHovered) == 0, r.bEnds) << r.name;
        bool bFrameRedraw = false;
        MSG msg;
        // Waits up to five seconds for the redraw timer. For a row that expects none the loop is
        // not entered, and bFrameRedraw stays false without any timer being looked at.
        for (const DWORD dwStart = ::GetTickCount(); r.bRedraw && !bFrameRedraw && ::GetTickCount() - dwStart < 5000;) {
            // Only timer messages of the toolbox are taken out; anything else stays queued until
            // the next row begins.
            if (!::PeekMessageW(&msg, hBox, WM_TIMER, WM_TIMER, PM_REMOVE)) {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_TIMER);
                continue;
            }
            // Other timers of the toolbox are dispatched as well and do not end the loop.
            bFrameRedraw = msg.wParam == CVzToolBoxWnd::kTimerFrameRedraw;
            ::DispatchMessageW(&msg);
        }
        EXPECT_EQ(bFrameRedraw, r.bRedraw) << r.name << ": the frame was not redrawn after the hover ended";
        // Needed for the rows that leave the hover standing, so that the next row sets it anew.
        pItem->ModifyFlags(0, Item::kHovered);
        if (::GetCapture())
            ::ReleaseCapture();
        // Undoes the resize row, which left the toolbox ten pixels narrower.
        m_box.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
}

// With the glyph-icon style the captions show the toolbox's icons for expanded and collapsed groups;
// without icons, or without the style, the theme's glyph.
TEST_F(ToolBox, GlyphIconsReplaceTheThemesExpandGlyphs)
{
    struct GlobalTheme
    {
        // A destructor restores the default theme even when a failed ASSERT leaves the test early.
        ~GlobalTheme() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } restore;
    auto* pTheme = new CVzPaintManagerOffice2003;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CreateBox(CVzToolBoxWnd::kStyleTreeMode | CVzToolBoxWnd::kStyleExpandGlyphs);
    Fill();
    // Tools is opened and Shapes stays closed, so one picture holds both kinds of glyph.
    m_box.ExpandGroup(m_pTools, 2, false, false);
    constexpr COLORREF kExpandedColor = RGB(220, 20, 20), kCollapsedColor = RGB(20, 20, 220);
    // Solid squares: their colour is all there is to see.
    const auto solidIcon = [](COLORREF clr) {
        CVzCmdIcon icon;
        const HDC hScreen = ::GetDC(nullptr);
        const HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 12, 12);
        const HDC hMemory = ::CreateCompatibleDC(hScreen);
        // The bitmap is selected out again before it is handed to the icon, as it must not stay
        // bound to a DC that is about to be deleted.
        const HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        const HBRUSH hBrush = ::CreateSolidBrush(clr);
        const RECT rc = {0, 0, 12, 12};
        ::FillRect(hMemory, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hMemory, hOld);
        ::DeleteDC(hMemory);
        ::ReleaseDC(nullptr, hScreen);
        // On success the icon keeps the bitmap, so it is deleted here only when the icon did not
        // take it.
        if (!icon.AssignFromHBitmap(hBitmap))
            ::DeleteObject(hBitmap);
        return icon;
    };
    const CVzCmdIcon expanded = solidIcon(kExpandedColor), collapsed = solidIcon(kCollapsedColor);
    ASSERT_FALSE(expanded.IsEmpty() || collapsed.IsEmpty());
    const auto glyphCentre = [&](const Item* pGroup) {
        const CRect rc = Rect(pGroup);
        // The glyph sits in a column as wide as the caption is high, but at least 16 pixels. A
        // caption of 20 pixels puts the centre 10 pixels from its left edge.
        return CPoint(rc.left + std::max<int>(rc.Height(), 16) / 2, rc.CenterPoint().y);
    };
    const struct
    {
        const char* name;
        bool bStyle, bIcons;
    } rows[] = {{"style and icons", true, true}, {"icons without the style", false, true}, {"style without icons", true, false}};
    for (const auto& r : rows) {
        // The argument true names the icon of the expanded groups and false that of the collapsed
        // ones. An empty icon takes away what an earlier row had set.
        m_box.SetGlyphIcon(true, r.bIcons ? expanded : CVzCmdIcon());
        m_box.SetGlyphIcon(false, r.bIcons ? collapsed : CVzCmdIcon());
        // The style is added or removed in each row, so the order of the rows does not matter.
        m_box.ModifyToolBoxStyle(r.bStyle ? CVzToolBoxWnd::kStyleGlyphIcons : 0,
                                 r.bStyle ? 0 : CVzToolBoxWnd::kStyleGlyphIcons, true);
        m_box.RecalcLayout(false, 0);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE)) << r.name;
        const bool bOwn = r.bStyle && r.bIcons;
        const CPoint ptOpen = glyphCentre(m_pTools), ptClosed = glyphCentre(m_pShapes);
        // The comparison works both ways: the icon's colour has to be there when both conditions
        // hold, and must be absent when either is missing.
        EXPECT_EQ(capture.Pixel(ptOpen.x, ptOpen.y) == kExpandedColor, bOwn)
            << r.name << ": the expanded group, " << std::hex << capture.Pixel(ptOpen.x, ptOpen.y);
        EXPECT_EQ(capture.Pixel(ptClosed.x, ptClosed.y) == kCollapsedColor, bOwn)
            << r.name << ": a collapsed group, " << std::hex << capture.Pixel(ptClosed.x, ptClosed.y);
        if (bOwn)
            WritePicture("glyph_icons");
    }
}

// A node that lights up fades into its new look over five ticks of its timer; a flag that changes no
// look starts no fade, and a scroll ends a running one.
TEST_F(ToolBox, ANodeFadesIntoItsHoveredLookOverFiveSteps)
{
    struct GlobalTheme
    {
        ~GlobalTheme() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } restore;
    // The classic looks do not animate; this one fades every toolbox node in five steps.
    class CFadingTheme : public CVzPaintManagerOffice2003
    {
    public:
        CVzAnimationParameters* GetAnimationParameters(int, CObject*, CVzAnimationClient*, LPARAM) override
        {
            return CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kFiveSteps);
        }
    };
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CFadingTheme));
    CreateBox(CVzToolBoxWnd::kDefaultStyle);
    Fill();
    m_box.ActivateItem(m_pTools, false, false);
    m_box.RecalcLayout(false, 0);
    // With the timers held back, the fade advances only on the ticks played below, and two of its
    // five steps can be caught exactly.
    WindowTest::CHeldTimers held(m_box.GetSafeHwnd());
    ASSERT_TRUE(held.IsHeld());
    Item* pItem = Child(m_pTools, 1);
    const CRect rc = Rect(pItem);
    const auto look = [&] {
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(m_box.GetSafeHwnd(), capture, TRUE));
        return capture;
    };
    const WindowTest::CCapture before = look();
    pItem->ModifyFlags(Item::kHovered, 0);
    UINT nTimer = 0;
    CVzAnimationSite& site = m_box.GetNodeAnimationSite();
    // Success means that a fade is running for this node, and nTimer then holds the id that the
    // ticks have to carry.
    ASSERT_TRUE(site.LookupAnimationTimer(pItem, nTimer)) << "hovering started no fade";
    const auto tick = [&] { m_box.SendMessage(WM_TIMER, nTimer); };
    tick();
    tick();
    const WindowTest::CCapture middle = look();
    // Ends with the fade or after as many ticks as it has steps, so a fade that did not stop would
    // fail the next check instead of looping for ever.
    for (int i = 0; i < CVzToolBoxWnd::kNodeAnimationSteps && site.LookupAnimationTimer(pItem, nTimer); ++i)
        tick();
    EXPECT_FALSE(site.LookupAnimationTimer(pItem, nTimer)) << "the fade outlived its five steps";
    const WindowTest::CCapture after = look();

    // Where the two looks differ most, the middle of the fade lies between them.
    CPoint ptMost(-1, -1);
    int nMost = 0;
    const auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    // Looks for the pixel of the row where the resting and the hovered look lie farthest apart,
    // measured as the sum of the three channel differences. There the half-finished fade is
    // easiest to tell from both ends.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (const int d = distance(before.Pixel(x, y), after.Pixel(x, y)); d > nMost) {
                nMost = d;
                ptMost = CPoint(x, y);
            }
    // Below this the margins of the next two checks would be too small to mean anything.
    ASSERT_GT(nMost, 30) << "the hovered look is not told apart from the resting one";
    const COLORREF clrMiddle = middle.Pixel(ptMost.x, ptMost.y);
    // An eighth of the whole difference has to lie on either side: with a difference of 80, the
    // middle must be more than 10 away from both looks.
    EXPECT_GT(distance(clrMiddle, before.Pixel(ptMost.x, ptMost.y)), nMost / 8) << "the fade had not begun";
    EXPECT_GT(distance(clrMiddle, after.Pixel(ptMost.x, ptMost.y)), nMost / 8) << "the fade jumped to its end";

    // No look changes, no fade; a scroll ends the fade that runs.
    pItem->ModifyFlags(Item::kDark, 0);
    // The hover's own fade has run out by now, so a timer found here could only come from kDark.
    EXPECT_FALSE(site.LookupAnimationTimer(pItem, nTimer)) << "a flag without a look of its own faded";
    // Both flags go in one call, but only the end of the hover changes the look.
    pItem->ModifyFlags(0, Item::kDark | Item::kHovered);
    ASSERT_TRUE(site.LookupAnimationTimer(pItem, nTimer)) << "the hover's end started no fade";
    m_box.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_FALSE(site.LookupAnimationTimer(pItem, nTimer)) << "a scroll left the fade running";
}
