// The lazy tree layer under the shell tree: children are made when an item expands and deleted when it
// collapses, which keeps the button; an item found empty loses its button, one that cannot be read
// stays closed; reloading refills only items that have children.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/controls/tree/VzTreeCtrl.h"
#include "toolkit/shell/tree/VzWTC.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Children by the parent's text; "?" items cannot be read.
class CFixtureTree : public CVzWTC<CVzTreeCtrl>
{
public:
    // Every call is logged by the parent's text, with "" standing for the root. The entry is made
    // before the "?" check, so a failed read still shows in m_fills.
    bool FillItemChildren(HTREEITEM hItem, bool bRefill) override
    {
        const std::string strParent = hItem == TVI_ROOT ? "" : std::string(CStringA(GetItemText(hItem)));
        m_fills.push_back(strParent);
        // Returning before the refill step leaves the tree as it was: nothing is deleted and
        // nothing inserted.
        if (strParent == "?")
            return false;
        // New children are appended, so a refill has to drop the old ones first or both sets would
        // show. The root is left out, so its old items must be cleared by the caller.
        if (bRefill && hItem != TVI_ROOT)
            DeleteChildItems(hItem);
        // A parent with no entry, such as "a2", gets an empty list from operator[] and counts as
        // readable but without children.
        for (const std::string& strChild : m_children[strParent]) {
            TVINSERTSTRUCTW insert{};
            insert.hParent = hItem;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
            CString strText(strChild.c_str());
            insert.item.pszText = strText.GetBuffer();
            // Each item claims children before anyone has looked, which gives it a button to
            // expand by. Whether the claim holds is found out only at the first fill.
            insert.item.cChildren = 1;
            ::SendMessageW(m_hWnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
            strText.ReleaseBuffer();
        }
        // True means the parent could be read, even when nothing was inserted. This is what tells
        // the empty "b" from the unreadable "?".
        return true;
    }
    void OnBeforeReload(HTREEITEM hItem) override { m_reloads.push_back(hItem); }

    std::map<std::string, std::vector<std::string>> m_children;
    std::vector<std::string> m_fills;
    std::vector<HTREEITEM> m_reloads;
};

class LazyTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(200, 200));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &host, 1));
        // The map has to be in place before the first expansion, as the fills read from it. "b" is
        // listed with no children on purpose.
        tree.m_children = {{"", {"a", "b", "?"}}, {"a", {"a1", "a2"}}, {"b", {}}, {"a1", {"x"}}};
    }
    void TearDown() override
    {
        tree.DestroyWindow();
        host.DestroyWindow();
    }
    // Looks at direct children only and returns the first whose text is the same, or NULL. A
    // handle goes stale once its item is deleted, so items are looked up again after a reload.
    HTREEITEM Find(HTREEITEM hParent, const char* lpszText)
    {
        for (HTREEITEM h = tree.GetChildItem(hParent); h != NULL; h = tree.GetNextSiblingItem(h)) {
            if (CStringA(tree.GetItemText(h)) == lpszText)
                return h;
        }
        return NULL;
    }
    // Reads the stored child flag, not the real children: 1 with a button, 0 without, and -1 if
    // the item cannot be read.
    int ButtonOf(HTREEITEM hItem)
    {
        TVITEMW item{};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = hItem;
        return tree.GetItem(&item) ? item.cChildren : -1;
    }
    int CountChildren(HTREEITEM hItem)
    {
        int nCount = 0;
        for (HTREEITEM h = tree.GetChildItem(hItem); h != NULL; h = tree.GetNextSiblingItem(h))
            ++nCount;
        return nCount;
    }

    ShellTest::CHostWindow host;
    CFixtureTree tree;
};

} // namespace

TEST_F(LazyTreeTest, ItemsAreFilledWhenTheyExpandAndEmptiedWhenTheyCollapse)
{
    tree.ExpandRootAndShowFirst();
    ASSERT_EQ(tree.m_reloads, std::vector<HTREEITEM>{TVI_ROOT});
    ASSERT_EQ(CountChildren(TVI_ROOT), 3);
    const HTREEITEM a = Find(TVI_ROOT, "a");
    // "a" has its button already, but its children are not made until it is expanded.
    EXPECT_EQ(CountChildren(a), 0);
    // The steps run in order on one item, each starting from the state the last one left. The two
    // toggles therefore go opposite ways.
    const struct {
        const char* name;
        UINT nCode;
        bool bExpanded;
        int nChildren;
    } steps[] = {
        {"expand", TVE_EXPAND, true, 2},
        {"collapse", TVE_COLLAPSE, false, 0},
        {"toggle open", TVE_TOGGLE, true, 2},
        {"toggle closed", TVE_TOGGLE, false, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(tree.ExpandWithNotify(a, step.nCode));
        EXPECT_EQ(tree.IsItemExpanded(a), step.bExpanded);
        EXPECT_EQ(CountChildren(a), step.nChildren);
        // The flag stays 1 even with no children left after a collapse. Otherwise the item could
        // not be opened again.
        EXPECT_EQ(ButtonOf(a), 1);
    }
    // One fill for the root and one for each of the two openings of "a"; the collapses ask for
    // none.
    EXPECT_EQ(tree.m_fills, (std::vector<std::string>{"", "a", "a"}));
}

TEST_F(LazyTreeTest, AnEmptyItemLosesItsButtonAndAnUnreadableOneStaysClosed)
{
    tree.ExpandRootAndShowFirst();
    const HTREEITEM b = Find(TVI_ROOT, "b");
    const HTREEITEM unreadable = Find(TVI_ROOT, "?");
    tree.ExpandWithNotify(b, TVE_EXPAND);
    EXPECT_EQ(ButtonOf(b), 0);
    EXPECT_FALSE(tree.IsItemExpanded(b));
    tree.ExpandWithNotify(unreadable, TVE_EXPAND);
    EXPECT_FALSE(tree.IsItemExpanded(unreadable));
    EXPECT_EQ(CountChildren(unreadable), 0);
}

TEST_F(LazyTreeTest, ReloadingRefillsOnlyItemsWithChildren)
{
    tree.ExpandRootAndShowFirst();
    const HTREEITEM a = Find(TVI_ROOT, "a");
    const HTREEITEM b = Find(TVI_ROOT, "b");
    tree.ExpandWithNotify(b, TVE_EXPAND);
    // The logs are cleared so that what follows shows only the calls made by reloading.
    tree.m_reloads.clear();
    tree.m_fills.clear();
    tree.ReloadItem(b);
    EXPECT_TRUE(tree.m_fills.empty());
    // "a" has not been expanded in this test, so it has a button but no children yet. Reloading it
    // both fills and opens it.
    tree.m_children["a"] = {"a3"};
    tree.ReloadItem(a);
    // Only "a" is listed, so reloading the empty "b" skipped the hook as well as the fill.
    EXPECT_EQ(tree.m_reloads, std::vector<HTREEITEM>{a});
    EXPECT_TRUE(tree.IsItemExpanded(a));
    EXPECT_NE(Find(a, "a3"), nullptr);
    EXPECT_EQ(CountChildren(a), 1);
    // The whole tree: every item made anew.
    tree.ReloadItem(TVI_ROOT);
    // Three and not six: the old root items are gone before or after the new ones are appended,
    // never kept beside them.
    EXPECT_EQ(CountChildren(TVI_ROOT), 3);
    EXPECT_EQ(Find(TVI_ROOT, "a"), tree.GetChildItem(TVI_ROOT));
}
