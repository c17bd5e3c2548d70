// The location combo's folder tree: what an expansion keeps under each filter, the chain of a location
// added under the nodes that exist, look-ups by item-id list, and the pre-order the combo shows.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/shell/base/VzShellBase.h"
#include "toolkit/shell/combo/VzShellContentNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for the folder-tree tests: it holds a temporary folder with two visible folders, one
// hidden folder and one file, plus a base filter. The tests build their own tree from a desktop
// root, add the chain down to the temporary folder and compare what the nodes report with what is
// on disk.
class ShellContentNodeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lock.ShellIsValid());
        ASSERT_TRUE(folder.MakeFolder(_T("adir")) && folder.MakeFolder(_T("adir\\deep")) &&
                    folder.MakeFolder(_T("zdir")) && folder.MakeFolder(_T("hdir")) &&
                    folder.MakeFile(_T("file.txt")));
        // The hidden folder tells the filter rows apart: it may show up only where hidden folders
        // are included and not excluded again by attribute.
        ASSERT_TRUE(::SetFileAttributesW(folder.PathOf(_T("hdir")), FILE_ATTRIBUTE_HIDDEN));
        filter.dwAnyOf = 0xFF378177;
    }

    // Joins the display names of the direct children with single blanks, in child order, so one
    // comparison checks both which children exist and how they are ordered. A node without
    // children gives an empty text.
    static std::string Names(const CVzShellContentNode& node)
    {
        std::string text;
        for (int i = 0; i < node.GetChildCount(); ++i)
            text += (text.empty() ? "" : " ") +
                    std::string(CStringA(node.GetChild(i)->GetDisplayName(SHGDN_NORMAL)));
        return text;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    CVzShellLock lock;
    ShellTest::CTempFolder folder;
    CVzShellContentNode::Filter filter;
};

} // namespace

// Expands the temporary folder's node once per row on a fresh tree. No row lists file.txt, since
// only folders become nodes.
TEST_F(ShellContentNodeTest, ExpansionKeepsTheFoldersTheFilterAccepts)
{
    const CVzPIDL pidlFolder(folder.GetPath(), NULL);
    const struct
    {
        const char* name;
        bool bIncludeHidden;
        // An exclusion wins over an inclusion: with bIncludeHidden true and SFGAO_HIDDEN here,
        // hdir still stays out.
        DWORD dwExcluded;
        // The number of levels an expansion fills: 0 adds nothing, 1 gives adir and zdir, and 2
        // also puts deep under adir.
        int nLimit;
        // With false each new child goes before the earlier ones, so adir followed by zdir ends up
        // as "zdir adir".
        bool bAddAtEnd;
        const char* children;
        const char* underAdir;
    } rows[] = {
        {"defaults", false, 0, 1, true, "adir zdir", ""},
        {"hidden included", true, 0, 1, true, "adir hdir zdir", ""},
        {"hidden excluded by attribute", true, SFGAO_HIDDEN, 1, true, "adir zdir", ""},
        {"each at the front", false, 0, 1, false, "zdir adir", ""},
        {"two levels", false, 0, 2, true, "adir zdir", "deep"},
        {"no level", false, 0, 0, true, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVzShellContentNode top;
        // A limit of 0 leaves the root without children, so the chain added below is all the tree
        // holds before the expansion.
        top.Reset(filter, 0, nullptr, nullptr, true);
        ASSERT_TRUE(top.GetPidl().IsDesktop());
        ASSERT_EQ(top.GetChildCount(), 0);
        top.AddPathNodes(pidlFolder);
        CVzShellContentNode* pNode = top.FindNodeByPidl(pidlFolder);
        ASSERT_NE(pNode, nullptr);
        // A copy, so that one row's settings do not carry over into the next.
        CVzShellContentNode::Filter rowFilter = filter;
        rowFilter.bIncludeHidden = row.bIncludeHidden;
        rowFilter.dwExcluded = row.dwExcluded;
        pNode->Expand(rowFilter, row.nLimit, row.bAddAtEnd);
        EXPECT_EQ(Names(*pNode), row.children);
        const CVzPIDL pidlAdir(folder.PathOf(_T("adir")), NULL);
        // In the row with no level adir has no node, so there is nothing to look under. The
        // comparison of names above has already covered that case.
        if (CVzShellContentNode* pAdir = pNode->FindNodeByPidl(pidlAdir)) {
            EXPECT_EQ(Names(*pAdir), row.underAdir);
        }
    }
}

TEST_F(ShellContentNodeTest, APathChainIsAddedOnceUnderTheNodesThatExist)
{
    CVzShellContentNode top;
    // A limit of 1 loads the desktop's own folders first, so the chain has to fit in among nodes
    // that already exist.
    top.Reset(filter, 1, nullptr, nullptr, true);
    const int nDesktopFolders = top.GetChildCount();
    const CVzPIDL pidlDeep(folder.PathOf(_T("adir\\deep")), NULL), pidlAdir(folder.PathOf(_T("adir")), NULL);
    // The item count of an absolute list is also the level of its node: the desktop has no items
    // and level 0, and each item adds one.
    const int nItems = CVzPIDL::stat_GetItemCount(pidlDeep);
    ASSERT_GE(nItems, 3);
    // The desktop itself adds nothing; then the chain, made once.
    top.AddPathNodes(CVzShellBase::g_pidlDesktop);
    std::vector<CVzShellContentNode*> before;
    top.FlattenInto(before, true);
    EXPECT_EQ(static_cast<int>(before.size()), 1 + nDesktopFolders);
    top.AddPathNodes(pidlDeep);
    std::vector<CVzShellContentNode*> once;
    top.FlattenInto(once, true);
    top.AddPathNodes(pidlDeep);
    // adir is already a link in the chain to deep, so this must add no node either.
    top.AddPathNodes(pidlAdir);
    std::vector<CVzShellContentNode*> nodes;
    top.FlattenInto(nodes, true);
    EXPECT_EQ(nodes.size(), once.size());

    // Each level of the chain one step deeper, under the node of its parent.
    const CVzShellContentNode* pDeep = top.FindNodeByPidl(pidlDeep);
    ASSERT_NE(pDeep, nullptr);
    EXPECT_EQ(pDeep->GetLevel(), nItems);
    EXPECT_EQ(pDeep->GetParent(), top.FindNodeByPidl(pidlAdir));
    EXPECT_EQ(pDeep->GetDisplayName(SHGDN_NORMAL), CString(_T("deep")));
    // The list a node returns from GetPidl is the one its parent finds it by; the comparison with
    // the full list below goes through GetAbsolutePidl.
    EXPECT_EQ(pDeep->GetParent()->FindChildByPidl(CVzPIDL(pDeep->GetPidl())), pDeep);
    CVzPIDL pidlAbsolute;
    ASSERT_TRUE(pDeep->GetAbsolutePidl(pidlAbsolute));
    EXPECT_TRUE(pidlAbsolute.IsEqual(pidlDeep));
    CVzBitmap icon;
    EXPECT_TRUE(pDeep->GetIcon(icon, false));
    EXPECT_FALSE(icon.IsEmpty());

    // Pre-order: the desktop first, every node after its parent and before the next sibling's subtree.
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes.front(), &top);
    // Starts at 1 because the root at index 0 has no parent to look for.
    for (size_t i = 1; i < nodes.size(); ++i) {
        const CVzShellContentNode* pParent = nodes[i]->GetParent();
        size_t nParent = 0;
        // Searches only the nodes before i. If the parent is not among them, nParent stops at i
        // and the assertion below fails.
        while (nParent < i && nodes[nParent] != pParent)
            ++nParent;
        ASSERT_LT(nParent, i) << "node " << i;
        // Whatever stands between a parent and its child must lie deeper than the parent. With
        // levels 0, 1, 2, 1 the last node's parent is at index 0, and the levels 1 and 2 in
        // between are both greater than 0.
        for (size_t j = nParent + 1; j < i; ++j)
            EXPECT_GT(nodes[j]->GetLevel(), pParent->GetLevel())
                << "node " << j << " between " << nParent << " and " << i;
    }
    std::vector<CVzShellContentNode*> reversed;
    top.FlattenInto(reversed, false);
    ASSERT_EQ(reversed.size(), nodes.size());
    EXPECT_EQ(reversed.back(), &top);

    EXPECT_EQ(top.FindNodeByPidl(nullptr), nullptr);
    // zdir exists on disk but was never added to this tree: a look-up finds nodes and does not
    // make them.
    EXPECT_EQ(top.FindNodeByPidl(CVzPIDL(folder.PathOf(_T("zdir")), NULL)), nullptr);
    top.Clear();
    EXPECT_EQ(top.GetChildCount(), 0);
    EXPECT_EQ(top.FindNodeByPidl(pidlDeep), nullptr);
}
