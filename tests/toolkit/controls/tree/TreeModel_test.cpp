/*
 * Checks the tree's data and geometry without going through user input: the record kept for each
 * item, the entries and icons it refers to, the rectangles of its parts, and the walks and
 * searches over items. Items are added first, their records are changed in place through the
 * reference the fixture returns, and the tree is then asked for results that follow from both.
 * Records and handles end with their items, so many checks delete something and look for what may
 * still refer to it.
 */
#include "tests/toolkit/controls/tree/TreeTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/core/resources/VzRawCursor.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>

using TreeTest::TreeFixture;
using Tree = CVzTreeCtrl;
using Record = CVzTreeCtrl::TREEITEMINFO_t;

namespace {

// MFC throws exceptions as pointers that the catcher has to release, hence the Delete before
// returning. Other exception types pass through and fail the test.
bool RaisesUserException(const std::function<void()>& call)
{
    try {
        call();
    } catch (CUserException* pException) {
        pException->Delete();
        return true;
    }
    return false;
}

// Builds a square blank icon. The size matters to the callers more than the picture: a width of 16
// reappears in the expected label offsets of the layout test.
CVzCmdIcon MakeIcon(int nSize)
{
    CVzCmdIcon icon;
    icon.CreateBlankIcon(g_PaintManagerHolder.GetPaintManager(), RGB(200, 40, 40), nSize, nSize);
    return icon;
}

class TreeModelTest : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        ASSERT_TRUE(CreateTree());
    }
};

} // namespace

TEST_F(TreeModelTest, RecordsFollowTheItemsTheyDescribe)
{
    // Three of the four items belong to A's subtree, so deleting A later leaves one record, that
    // of B.
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a), a2 = Add(L"A2", a), b = Add(L"B");
    EXPECT_EQ(tree.GetRecordCount(), 4) << "every inserted item gets a record";
    // A reference into A1's record, valid until A is deleted below; it must not be read after
    // that.
    const Record& fresh = Info(a1);
    EXPECT_EQ(fresh.m_clrText, Tree::kNoColor);
    EXPECT_EQ(fresh.m_nProgressMaximum, 100);
    EXPECT_EQ(fresh.m_nDropDownHeight, 200);
    EXPECT_EQ(fresh.m_nIcon, -1);

    // The anchor is put on A2 and the insert mark on A1, both inside the subtree about to go. Each
    // would be left holding a dead handle if deletion cleaned up only after the item it was called
    // for.
    tree.SetSelectionAnchor(a2);
    tree.SendMessage(TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(a1));
    EXPECT_EQ(tree.GetInsertMarkItem(), a1);
    tree.DeleteItem(a);
    EXPECT_EQ(tree.GetRecordCount(), 1) << "the subtree's records go with it";
    EXPECT_EQ(tree.GetSelectionAnchor(), nullptr);
    EXPECT_EQ(tree.GetInsertMarkItem(), nullptr);
    EXPECT_FALSE(tree.ItemExists(a1));
    EXPECT_TRUE(RaisesUserException([&] { tree.ItemInfoRef(a1); })) << "a deleted item has no record";
    EXPECT_TRUE(RaisesUserException([&] { tree.ItemInfoRef(nullptr); }));
    // The lookup that may create a record answers null for a deleted item, where the reference
    // form raises an exception. It must not make a new record for a dead handle.
    EXPECT_EQ(tree.ItemInfoFindOrCreate(a2), nullptr);

    tree.SendMessage(TVM_SETINSERTMARK, FALSE, reinterpret_cast<LPARAM>(a2));
    EXPECT_EQ(tree.GetInsertMarkItem(), nullptr) << "a mark on a deleted item is no mark";
    // TVI_ROOT is a constant and not an inserted item, yet it can own a record. DeleteAllItems
    // removes that one too, as the count of 0 shows.
    tree.ItemInfoRef(TVI_ROOT).m_dwUserData = 5;
    EXPECT_EQ(tree.ItemInfoRef(TVI_ROOT).m_dwUserData, DWORD_PTR(5)) << "the root level may keep a record";
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetRecordCount(), 0);
    EXPECT_FALSE(tree.ItemExists(b));
}

TEST_F(TreeModelTest, ItemsInsertedBeforeAttachingGetDefaultRecordsOnDemand)
{
    // Frees the C++ object from its window so that it can be attached to another one.
    tree.DestroyWindow();
    // A plain system tree, filled before the toolkit class takes it over.
    const HWND hWnd = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                        parent.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    TVINSERTSTRUCTW insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(L"early");
    // The item is inserted while the window still runs the system's own procedure, so the toolkit
    // class does not see the insertion and can make no record for it.
    const auto early = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(hWnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_NE(early, nullptr);
    ASSERT_TRUE(tree.SubclassWindow(hWnd));
    EXPECT_EQ(tree.GetRecordCount(), 0);
    // Attaching leaves the record count at 0. The first request for the item creates a record with
    // default values, so code working on an attached tree must be ready for items that have none
    // yet.
    Record* pInfo = tree.ItemInfoFindOrCreate(early);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->m_nCheckKind, Tree::checkNone);
    EXPECT_EQ(tree.GetRecordCount(), 1);
}

TEST_F(TreeModelTest, ComboEntriesInsertAndRemoveWithinTheList)
{
    Record& info = Info(Add(L"x"));
    for (LPCWSTR text : {L"a", L"b", L"c"})
        info.AddComboItem(Tree::COMBOBOXITEMDATA_t(text));
    // With a, b and c in place, both -1 and the far too large 99 append, which gives the indexes 3
    // and 4. The return value is the place the entry really got.
    EXPECT_EQ(info.InsertComboItem(-1, new Tree::COMBOBOXITEMDATA_t(L"end"), false), 3);
    EXPECT_EQ(info.InsertComboItem(99, new Tree::COMBOBOXITEMDATA_t(L"end2"), false), 4);
    Tree::COMBOBOXITEMDATA_t copied(nullptr, 7);
    EXPECT_EQ(info.InsertComboItem(0, &copied, true), 0);
    EXPECT_EQ(info.GetComboItem(0)->m_strText, L"") << "a null text becomes empty";
    // A null entry is refused with -1 and changes nothing. The list holds six entries by now, so 6
    // is the first index outside it: the pointer form answers null, the reference form raises.
    EXPECT_EQ(info.InsertComboItem(0, nullptr, false), -1);
    EXPECT_EQ(info.GetComboItem(6), nullptr);
    EXPECT_TRUE(RaisesUserException([&] { info.GetComboItemRef(6); }));

    // The rows work on one shrinking list, so their order matters. A start outside the list
    // removes nothing. Start 1, count 2 takes a and b; start 2 with 99 is cut to the two entries
    // left, end and end2; start 1 with -1 takes c, the last one after the empty entry.
    struct Case
    {
        int start, count, removed;
        const char* left;
    } cases[] = {{9, 1, 0, ",a,b,c,end,end2"},
                 {-1, 1, 0, ",a,b,c,end,end2"},
                 {1, 2, 2, ",c,end,end2"},
                 {2, 99, 2, ",c"},
                 {1, -1, 1, ""}};
    for (const Case& row : cases) {
        EXPECT_EQ(info.RemoveComboItems(row.start, row.count), row.removed) << row.start << "," << row.count;
        std::string left;
        // Entry 0 has an empty text, which is why the joined string begins with a comma as long as
        // others follow it.
        for (int i = 0; i < info.GetComboItemCount(); ++i)
            left += (i ? "," : "") + std::string(CStringA(info.GetComboItem(i)->m_strText));
        EXPECT_EQ(left, row.left) << row.start << "," << row.count;
    }
}

TEST_F(TreeModelTest, IconListRefusesIndexesOutsideIt)
{
    tree.AddIcon(MakeIcon(16));
    tree.AddIcon(MakeIcon(12));
    // Two icons occupy the indexes 0 and 1. Inserting at 3 would leave a hole, and reading at 2 is
    // past the end, so both raise.
    EXPECT_TRUE(RaisesUserException([&] { tree.InsertIcon(MakeIcon(8), 3); }));
    EXPECT_TRUE(RaisesUserException([&] { tree.GetIcon(2); }));
    const HTREEITEM parentItem = Add(L"folder"), child = Add(L"child", parentItem);
    Info(parentItem).m_nIcon = 0;
    Info(parentItem).m_nIconExpanded = 1;
    // An item may carry an index that has no icon. Unlike GetIcon, looking up an item's icon must
    // not raise for it but answer null.
    Info(child).m_nIcon = 5;
    // Addresses are compared, so the item's icon has to be the very object in the tree's list and
    // not an equal copy.
    EXPECT_EQ(tree.GetItemIcon(parentItem), &tree.GetIcon(0));
    tree.Expand(parentItem, TVE_EXPAND);
    EXPECT_EQ(tree.GetItemIcon(parentItem), &tree.GetIcon(1)) << "an expanded item shows its expanded icon";
    EXPECT_EQ(tree.GetItemIcon(child), nullptr) << "an index outside the list is no icon";
    // Ten are asked for from index 1, but just one is there. The two calls after it, with a
    // negative start and with a count of zero, must leave the remaining icon alone.
    tree.RemoveIcons(1, 10);
    EXPECT_EQ(tree.GetIconCount(), 1) << "the count is clamped to the list";
    tree.RemoveIcons(-1, 1);
    tree.RemoveIcons(0, 0);
    EXPECT_EQ(tree.GetIconCount(), 1);
}

// Parts relative to the native label rectangle, with gaps 1..8 so that each one shows where it counts.
TEST_F(TreeModelTest, LayoutPlacesCheckIconLabelAndValueByTheGaps)
{
    for (int i = 0; i < Tree::gapCount; ++i)
        tree.m_arrGaps[i] = i + 1;
    tree.AddIcon(MakeIcon(16));
    // Asked of the control, so the expected offsets hold whatever width its check box has.
    const int check = tree.GetCheckBoxWidth();
    // A number in a sum is a gap's value unless it is the icon width 16. With check and icon, the
    // icon starts at 1 + check + 3 + 2 and the label 16 + 4 + 5 further on. With a value text the
    // value lies 6 + 7 after the label and the remainder 8 after the value; without text the 7 and
    // the 8 drop out, though the width of 50 stays.
    struct Case
    {
        const char* name;
        int checkKind;
        bool icon;
        int valueWidth;
        LPCWSTR valueText;
        int checkLeft, iconLeft, labelLeft; // offsets from the native label left; -1: part fails
        int valueGap, rightGap;             // value left - label right, right left - value right
        // The width the rectangle really has: a negative m_nValueWidth counts as 0.
        int valueWidthSeen;
    } cases[] = {
        {"plain", 0, false, 0, L"", -1, -1, 5, 6, 0, 0},
        {"check only: after-check gap twice", 2, false, 0, L"", 1, -1, 1 + check + 2 + 2 + 5, 6, 0, 0},
        {"check and icon", 3, true, 0, L"", 1, 1 + check + 3 + 2, 1 + check + 3 + 2 + 16 + 4 + 5, 6, 0, 0},
        {"icon only", 0, true, 0, L"", -1, 3, 3 + 16 + 4 + 5, 6, 0, 0},
        {"value shown", 0, false, 50, L"v", -1, -1, 5, 6 + 7, 8, 50},
        {"value without text", 0, false, 50, L"", -1, -1, 5, 6, 0, 50},
        {"negative value width", 0, false, -20, L"v", -1, -1, 5, 6, 0, 0},
    };
    for (const Case& row : cases) {
        const HTREEITEM item = Add(L"Label");
        Record& info = Info(item);
        info.m_nCheckKind = row.checkKind;
        info.m_nIcon = row.icon ? 0 : -1;
        info.m_nValueWidth = row.valueWidth;
        info.m_strValue = row.valueText;
        RECT native = {}, part = {}, label = {}, value = {}, right = {};
        // TRUE asks for the rectangle of the text alone, whose left edge is the origin for the
        // offsets in the table.
        ASSERT_TRUE(tree.GetItemRect(item, &native, TRUE)) << row.name;
        const int l = native.left;
        // An item without a check box or icon has no rectangle for it, and the call returns false.
        // The table marks that case with -1.
        EXPECT_EQ(tree.GetItemPartRect(item, part, Tree::partCheck), row.checkLeft >= 0) << row.name;
        if (row.checkLeft >= 0) {
            EXPECT_EQ(part.left - l, row.checkLeft) << row.name;
        }
        EXPECT_EQ(tree.GetItemPartRect(item, part, Tree::partIcon), row.iconLeft >= 0) << row.name;
        if (row.iconLeft >= 0) {
            EXPECT_EQ(part.left - l, row.iconLeft) << row.name;
        }
        ASSERT_TRUE(tree.GetItemPartRect(item, label, Tree::partLabel));
        EXPECT_EQ(label.left - l, row.labelLeft) << row.name;
        EXPECT_EQ(label.right - label.left, tree.GetItemLabelWidth(item)) << row.name;
        ASSERT_TRUE(tree.GetItemPartRect(item, value, Tree::partValue));
        EXPECT_EQ(value.left - label.right, row.valueGap) << row.name;
        EXPECT_EQ(value.right - value.left, row.valueWidthSeen) << row.name;
        EXPECT_EQ(value.bottom, native.bottom + 1) << row.name;
        ASSERT_TRUE(tree.GetItemPartRect(item, right, Tree::partRight));
        EXPECT_EQ(right.left - value.right, row.rightGap) << row.name;
        EXPECT_FALSE(tree.GetItemPartRect(item, part, 8)) << "no ninth part";
        // Each row's item goes before the next is added, so all rows are measured with a single
        // item in the tree.
        tree.DeleteItem(item);
    }
    const HTREEITEM empty = Add(L"");
    EXPECT_EQ(tree.GetItemLabelWidth(empty), 6) << "an empty label is just its two insets";
}

TEST_F(TreeModelTest, HitTestNamesThePartUnderThePoint)
{
    tree.AddIcon(MakeIcon(16));
    // The child makes Item show an expand button. Without it the loop below could not get a
    // rectangle for every part. It stays hidden, since Item is not expanded, and serves the last
    // check.
    const HTREEITEM parentItem = Add(L"Parent"), item = Add(L"Item", parentItem),
                    hidden = Add(L"Hidden", item);
    tree.Expand(parentItem, TVE_EXPAND);
    Record& info = Info(item);
    info.m_nCheckKind = Tree::checkBox;
    info.m_nIcon = 0;
    info.m_nValueWidth = 40;
    info.m_strValue = L"12";
    RECT parts[Tree::partCount] = {};
    for (int part = 0; part < Tree::partCount; ++part)
        ASSERT_TRUE(tree.GetItemPartRect(item, parts[part], part)) << part;
    // All parts lie on one row, so a single height is enough and the cases differ in x alone.
    const int y = (parts[0].top + parts[0].bottom) / 2;
    // The points are derived from the part rectangles, not written as fixed pixels. The expand
    // button reports two bits because it lies within the indent, and the gap after the label still
    // names the item although no part is hit.
    struct Case
    {
        const char* name;
        int x;
        UINT hit;
    } cases[] = {
        {"label", (parts[5].left + parts[5].right) / 2, Tree::kHitLabel},
        {"icon", parts[4].left + 2, Tree::kHitIcon},
        {"check box", parts[3].left + 2, Tree::kHitCheck},
        {"expand button", (parts[2].left + parts[2].right) / 2, Tree::kHitIndent | Tree::kHitButton},
        {"indent", parts[2].left - 3, Tree::kHitIndent},
        {"value", parts[6].left + 3, Tree::kHitValue},
        {"right", parts[7].left + 3, Tree::kHitRight},
        {"gap between label and value", parts[5].right + 1, Tree::kHitNowhere},
    };
    for (const Case& row : cases) {
        UINT hit = 0;
        EXPECT_EQ(tree.HitTestItemParts(row.x, y, hit), item) << row.name;
        EXPECT_EQ(hit, row.hit) << row.name;
    }
    UINT hit = 0;
    EXPECT_EQ(tree.HitTestItemParts(5, 200, hit), nullptr) << "below the last item";
    EXPECT_EQ(hit, Tree::kHitNowhere);
    RECT rect = {};
    EXPECT_FALSE(tree.GetItemPartRect(hidden, rect, Tree::partLabel)) << "inside a collapsed parent";
}

TEST_F(TreeModelTest, WalksFollowDisplayOrder)
{
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a), a2 = Add(L"A2", a), a2a = Add(L"A2a", a2),
                    b = Add(L"B");
    // A2 is expanded inside the collapsed A. An item is therefore visible only if all its
    // ancestors are open, and the walk limited to visible items goes from A directly to B.
    tree.Expand(a2, TVE_EXPAND);
    EXPECT_EQ(tree.GetNextTreeItem(a, false), a1);
    EXPECT_EQ(tree.GetNextTreeItem(a, true), b) << "A is collapsed";
    EXPECT_EQ(tree.GetNextTreeItem(a2a, false), b);
    EXPECT_EQ(tree.GetPrevTreeItem(b, false), a2a);
    EXPECT_EQ(tree.GetPrevTreeItem(b, true), a);
    EXPECT_EQ(tree.GetPrevTreeItem(a1, false), a);
    EXPECT_TRUE(tree.IsItemAbove(b, a1, false));
    EXPECT_FALSE(tree.IsItemAbove(b, a1, true));
    EXPECT_TRUE(tree.IsAncestorItem(a, a2a));
    // A2a is two levels below A, so a search limited to one level does not find A.
    EXPECT_FALSE(tree.IsAncestorItem(a, a2a, 1));
    EXPECT_TRUE(tree.IsAncestorItem(nullptr, a1)) << "null means the first root";
    Info(a1).m_nFlags |= Record::kDisabled;
    EXPECT_EQ(tree.GetNextEnabledItem(a, false, false), a2);
    int steps = 0;
    // Ten steps are asked for, but only A1, A2, A2a and B follow. The walk stops on B and reports
    // 4 steps, counting the disabled A1 as well.
    EXPECT_EQ(tree.StepItems(a, 10, &steps, false, true), b);
    EXPECT_EQ(steps, 4) << "stops at the end";
    // A negative count walks backwards: from B over A2a to A2.
    EXPECT_EQ(tree.StepItems(b, -2, &steps, false, false), a2);
    EXPECT_EQ(steps, 2);

    // With this style an item counts as disabled when an ancestor is. Its own flag stays
    // untouched, so IsItemEnabled and IsItemEffectivelyEnabled differ for A2a, and taking the
    // style away makes it usable again.
    tree.m_dwTreeStyle |= Tree::kStyleInheritDisabled;
    Info(a2).m_nFlags |= Record::kDisabled;
    EXPECT_FALSE(tree.IsItemEffectivelyEnabled(a2a));
    EXPECT_TRUE(tree.IsItemEnabled(a2a));
    tree.m_dwTreeStyle &= ~Tree::kStyleInheritDisabled;
    EXPECT_TRUE(tree.IsItemEffectivelyEnabled(a2a));

    EXPECT_EQ(tree.FindItemByText(a, L"A2", TVGN_CHILD, TVGN_NEXT), a2);
    EXPECT_EQ(tree.FindItemByText(a, L"a2", TVGN_CHILD, TVGN_NEXT), nullptr) << "case-sensitive";
    EXPECT_EQ(tree.FindItemByText(nullptr, L"B", TVGN_ROOT, TVGN_NEXT), b);

    tree.SelectItem(a2a);
    std::list<HTREEITEM> chain;
    // The chain starts with the caret item itself and ends at its root.
    tree.CollectCaretAncestors(chain);
    EXPECT_EQ(chain, (std::list<HTREEITEM>{a2a, a2, a}));
    tree.DeleteItem(a2a);
    // The search runs from the front and stops at the first item that is gone. With A2a in front
    // it finds nothing; reversed to A, A2, A2a it gets as far as A2. The list must therefore run
    // from the root down to be of use after a deletion.
    EXPECT_EQ(tree.LastExistingItemInList(chain), nullptr) << "the first one is gone";
    chain.reverse();
    EXPECT_EQ(tree.LastExistingItemInList(chain), a2);
}

TEST_F(TreeModelTest, CountsTheItemsWhoseRowsShowWholeFromTheFirstVisibleOne)
{
    for (int i = 0; i < 40; ++i)
        Add(L"Item");
    RECT client = {};
    tree.GetClientRect(&client);
    const int nRowHeight = tree.GetItemHeight(), nClientHeight = client.bottom - client.top;
    ASSERT_GT(nRowHeight, 0);
    // Integer division drops the row that is cut off. A client height of 100 with rows of 18 would
    // give 5 whole rows and 10 pixels of a sixth, so bPart would be true.
    const int nWhole = nClientHeight / nRowHeight;
    const bool bPart = nClientHeight % nRowHeight != 0;
    // The first pass does not scroll at all, so the second one starts at the top and ends five
    // rows down. Forty items should leave rows below the client area in both passes.
    for (int nScrolled : {0, 5}) {
        for (int i = 0; i < nScrolled; ++i)
            tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        // Preset to the opposite of the expected answer, so the check fails if the call leaves the
        // variable unwritten.
        bool bPartlyVisible = !bPart;
        EXPECT_EQ(tree.CountFullyVisibleItems(&bPartlyVisible), nWhole) << nScrolled;
        EXPECT_EQ(bPartlyVisible, bPart) << nScrolled;
    }
    // A short list shows whole with nothing after it.
    tree.DeleteAllItems();
    for (int i = 0; i < 3; ++i)
        Add(L"Item");
    bool bPartlyVisible = true;
    EXPECT_EQ(tree.CountFullyVisibleItems(&bPartlyVisible), 3);
    EXPECT_FALSE(bPartlyVisible);
}

TEST_F(TreeModelTest, CollectingSelectedItemsStopsAtSelectedOnesUnlessAsked)
{
    tree.m_dwTreeStyle |= Tree::kStyleMultiSelect;
    const HTREEITEM a = Add(L"A"), a1 = Add(L"A1", a), b = Add(L"B"), b1 = Add(L"B1", b);
    for (HTREEITEM item : {a, a1, b1})
        tree.MarkItemSelected(item, true);
    std::list<HTREEITEM> items;
    // A, A1 and B1 are selected. By default the walk does not look below a selected item, so A1 is
    // left out, while it does go through the unselected B to reach B1.
    tree.CollectSelectedItems(items);
    EXPECT_EQ(items, (std::list<HTREEITEM>{a, b1}));
    tree.CollectSelectedItems(items, nullptr, true, true, false);
    EXPECT_EQ(items, (std::list<HTREEITEM>{b1, a1, a})) << "descending, at the head";
    // With false here the walk does not descend, so B1 below the unselected B is missed too. The
    // list is emptied by each call, as the results do not pile up.
    tree.CollectSelectedItems(items, nullptr, false);
    EXPECT_EQ(items, (std::list<HTREEITEM>{a}));
    // Starting from B limits the search to its subtree, and A no longer appears.
    tree.CollectSelectedItems(items, b);
    EXPECT_EQ(items, (std::list<HTREEITEM>{b1}));
}

TEST_F(TreeModelTest, LabelEditingOpensOnlyForExistingUnvetoedItems)
{
    const HTREEITEM a = Add(L"A"), gone = Add(L"gone");
    tree.DeleteItem(gone);
    // A null item and a deleted one are turned down before the parent is asked, which is why no
    // begin-edit notice may have arrived.
    EXPECT_EQ(tree.SendMessage(TVM_EDITLABELW, 0, 0), 0);
    EXPECT_EQ(tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(gone)), 0);
    EXPECT_EQ(parent.Count(TVN_BEGINLABELEDITW), 0);
    // A nonzero answer to the begin-edit notice cancels the edit. The parent still receives the
    // notice, with the item's text.
    parent.beginEditAnswer = 1;
    EXPECT_EQ(tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a)), 0);
    ASSERT_EQ(parent.Count(TVN_BEGINLABELEDITW), 1);
    EXPECT_EQ(parent.Last(TVN_BEGINLABELEDITW)->text, L"A");
    EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL), 0) << "a vetoed edit opens nothing";
}

TEST(TreeHandCursor, TheToolkitCarriesItsOwnHandCursor)
{
    // Where the system has no hand cursor the tree shows this one.
    const HCURSOR hHand = LoadRawCursorResource(CVzTreeCtrl::kHandCursorResource);
    ASSERT_NE(hHand, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(hHand, &info));
    // False marks a cursor and not an icon. The hot spot is the point that counts as the mouse
    // position, so it has to sit on the tip of the finger.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 11u) << "the fingertip";
    EXPECT_EQ(info.yHotspot, 2u);
    // GetIconInfo hands out new bitmaps that the caller must delete. A monochrome cursor has no
    // colour bitmap, hence the null checks.
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    ::DestroyCursor(hHand);
}
