// The ribbon's part of the customize state on a ribbon bar whose page carries its customize site: the
// stored bytes of a default and a customized toolbar, replaying onto a fresh ribbon, the page's two
// settings, and damaged or odd archives (truncated, foreign class, stale ids, more added entries than
// nodes) leaving the ribbon as it was or taking only what fits.
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"

#include "framework/include/afx.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/ribbon/res/RibbonResources.h"

#include <cstring>
#include <functional>
#include <string>

namespace ribbon_test {
namespace {

using Bytes = std::vector<BYTE>;

Bytes Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const auto nSize = size_t(file.GetLength());
    BYTE* pData = file.Detach();
    Bytes bytes(pData, pData + nSize);
    free(pData);
    return bytes;
}

void Append(Bytes& bytes, DWORD dw)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&dw);
    bytes.insert(bytes.end(), p, p + 4);
}

// The list of 32-bit values as the framework stores it: a 16-bit count, then the values.
void AppendList(Bytes& bytes, const std::vector<DWORD>& values)
{
    const WORD nCount = WORD(values.size());
    bytes.push_back(BYTE(nCount));
    bytes.push_back(BYTE(nCount >> 8));
    for (DWORD dw : values)
        Append(bytes, dw);
}

class RibbonCustomizeState : public RibbonFrameTest
{
protected:
    Bytes Store() { return Stored([&](CArchive& ar) { EXPECT_TRUE(Bar().SerializeCustomizeState(ar, false)); }); }
    // The site's own part, which the ribbon's follows.
    Bytes SitePart()
    {
        auto& site = static_cast<CVzRibbonPageCustomizeSite&>(Bar().GetCustomizeSite());
        return Stored([&](CArchive& ar) { EXPECT_TRUE(site.SerializeSiteState(ar, false)); });
    }
    bool Load(Bytes bytes)
    {
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CArchive ar(&file, CArchive::load);
        return Bar().SerializeCustomizeState(ar, false);
    }
    // The site's part, the page word and the quick access part with the given entries and node bytes.
    Bytes Compose(DWORD dwPage, const std::vector<DWORD>& entries, DWORD dwNodes, const Bytes& nodes)
    {
        Bytes bytes = SitePart();
        Append(bytes, dwPage);
        Append(bytes, DWORD(entries.size() / 2));
        AppendList(bytes, entries);
        Append(bytes, dwNodes);
        bytes.insert(bytes.end(), nodes.begin(), nodes.end());
        return bytes;
    }
    void RunBarCommand(UINT nCmd, CVzBarButton* pContext)
    {
        Bar().SetContextButtonIndex(Bar().FindButtonIndex(pContext));
        Bar().SendMessage(WM_COMMAND, nCmd);
        WindowTest::PumpUntilIdle();
    }
    // Undo hidden and Cut added.
    void Customize()
    {
        RunBarCommand(ID_VZ_RIBBON_QATB_REMOVE, ButtonOf(901));
        RunBarCommand(ID_VZ_RIBBON_QATB_ADD, ButtonOf(102));
        ASSERT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, -901, 902, 102}));
    }
    static Bytes Tail(const Bytes& bytes, size_t nFrom) { return Bytes(bytes.begin() + ptrdiff_t(nFrom), bytes.end()); }
};

TEST_F(RibbonCustomizeState, ADefaultRibbonStoresEveryDefaultShownAndNoNodes)
{
    Open();
    const Bytes site = SitePart();
    const Bytes stored = Store();
    ASSERT_GT(stored.size(), site.size());
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + ptrdiff_t(site.size())), site);
    const Bytes golden = {3, 0, 0, 0,                           // above, expanded
                          3, 0, 0, 0,                           // three default entries
                          6, 0,                                 // six values
                          0x84, 3, 0, 0, 1, 0, 0, 0,            // 900 shown
                          0x85, 3, 0, 0, 1, 0, 0, 0,            // 901 shown
                          0x86, 3, 0, 0, 1, 0, 0, 0,            // 902 shown
                          0, 0, 0, 0};                          // no added nodes
    EXPECT_EQ(Tail(stored, site.size()), golden);
}

TEST_F(RibbonCustomizeState, HiddenAndAddedCommandsComeBackOnAFreshRibbon)
{
    Open();
    Customize();
    const size_t nSite = SitePart().size();
    const Bytes stored = Store();
    const Bytes head = {3, 0, 0, 0, 3, 0, 0, 0, 8, 0,
                        0x84, 3, 0, 0, 1, 0, 0, 0,              // 900 shown
                        0x85, 3, 0, 0, 3, 0, 0, 0,              // 901 hidden
                        0x86, 3, 0, 0, 1, 0, 0, 0,              // 902 shown
                        102, 0, 0, 0, 0, 0, 0, 0,               // 102 added
                        1, 0, 0, 0,                             // one node
                        0xFF, 0xFF};                            // its class by name
    const Bytes tail = Tail(stored, nSite);
    ASSERT_GT(tail.size(), head.size() + 4 + 13);
    EXPECT_EQ(Bytes(tail.begin(), tail.begin() + ptrdiff_t(head.size())), head);
    EXPECT_EQ(std::string(tail.begin() + ptrdiff_t(head.size()) + 4, tail.begin() + ptrdiff_t(head.size()) + 4 + 13),
              "CVzRibbonNode");

    Close();
    Open();
    ASSERT_TRUE(Load(stored));
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, -901, 902, 102}));
    const CVzBarButton* pLast = Bar().GetQuickAccessButton(Bar().GetQuickAccessButtonCount(false) - 1, false);
    EXPECT_TRUE(pLast->IsKindOf(RUNTIME_CLASS(CVzRibbonButtonQuickAccessContentExpand)));
    const CVzCustomizeCmdTreeNode* pAdded = m_tree->pQuick->GetNodeAt(3);
    EXPECT_EQ(pAdded->GetCmdID(false), 102u);
    EXPECT_TRUE(pAdded->GetStyle() & CVzRibbonNode::kStyleUserQuickAccess);
    // The state written again is the state read.
    EXPECT_EQ(Store(), stored);
    // Read a second time, the added command is replaced, not doubled.
    ASSERT_TRUE(Load(stored));
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, -901, 902, 102}));
}

TEST_F(RibbonCustomizeState, ThePageWordPlacesTheToolbarAndMinimisesTheRibbon)
{
    Open();
    ASSERT_TRUE(Load(Compose(0, {900, 1, 901, 1, 902, 1}, 0, {})));
    EXPECT_FALSE(Bar().IsQuickAccessToolbarAbove());
    EXPECT_FALSE(Bar().IsExpanded());
    ASSERT_TRUE(Load(Compose(3 | 0xFFFFFFF0, {900, 1, 901, 1, 902, 1}, 0, {})));
    EXPECT_TRUE(Bar().IsQuickAccessToolbarAbove());
    EXPECT_TRUE(Bar().IsExpanded());
}

TEST_F(RibbonCustomizeState, OddAndDamagedArchivesTakeOnlyWhatFits)
{
    Open();
    Customize();
    const Bytes stored = Store();
    const size_t nSite = SitePart().size();
    // The node's bytes, class reference included, as the customized ribbon wrote them.
    const Bytes node = Tail(stored, nSite + 4 + 4 + 2 + 32 + 4);
    Close();
    Open();
    const std::vector<int> fresh = {900, 901, 902};
    Bytes foreign = node;
    std::memcpy(foreign.data() + 6, "CVzRibbonNodX", 13);
    const struct
    {
        const char* pszCase;
        Bytes bytes;
        bool bTaken;
        std::vector<int> state;
    } cases[] = {
        {"a stale id hides nothing", Compose(3, {900, 1, 999, 3, 902, 1}, 0, {}), true, fresh},
        {"entries past the buttons are ignored", Compose(3, {900, 3, 901, 1, 902, 1, 903, 3}, 0, {}), true,
         {-900, 901, 902}},
        {"added entries without nodes are skipped", Compose(3, {900, 1, 901, 1, 902, 1, 102, 0, 103, 0}, 1, node),
         true, {900, 901, 902, 102}},
        {"nodes without entries are dropped", Compose(3, {900, 1, 901, 1, 902, 1}, 1, node), true, fresh},
        {"an odd entry list", Compose(3, {900, 1, 901}, 0, {}), false, fresh},
        {"an unknown node class", Compose(3, {900, 1, 901, 1, 902, 1, 102, 0}, 1, foreign), false, fresh},
        {"more nodes than stored", Compose(3, {900, 1, 901, 3, 902, 1, 102, 0}, 2, node), false, fresh},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        Close();
        Open();
        EXPECT_EQ(Load(test.bytes), test.bTaken);
        EXPECT_EQ(QuickAccessState(Bar()), test.state);
        EXPECT_TRUE(Bar().IsExpanded());
        EXPECT_TRUE(Bar().IsQuickAccessToolbarAbove());
    }
    // Cut short anywhere in the ribbon's part, the state is refused and the ribbon, its page settings
    // included, stays as it was.
    Close();
    Open();
    Bytes minimised = stored;
    minimised[nSite] = 0;
    for (size_t nLength = nSite; nLength < minimised.size(); ++nLength) {
        SCOPED_TRACE(nLength);
        EXPECT_FALSE(Load(Bytes(minimised.begin(), minimised.begin() + ptrdiff_t(nLength))));
        EXPECT_EQ(QuickAccessState(Bar()), fresh);
        EXPECT_TRUE(Bar().IsExpanded());
        EXPECT_TRUE(Bar().IsQuickAccessToolbarAbove());
    }
}

// The page's keyboard table "Default" is the site's first table and travels in the site's part: a key
// given to a command comes back on a fresh ribbon, which keeps its buttons while the site reads its
// menu trees; an archive written while the page had no table does not fit it: the load fails.
TEST_F(RibbonCustomizeState, TheDefaultKeyboardTableTravelsWithTheSitePart)
{
    Open();
    CVzCustomizeSite& site = Bar().GetCustomizeSite();
    ASSERT_EQ(site.GetAccelTableCount(), 1);
    CustomizeAccelTable* pTable = site.GetFirstAccelTableIfActive();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetName(), CString(L"Default"));
    const Bytes fresh = SitePart();
    ASSERT_GT(fresh.size(), size_t(CVzCustomizeSite::kReservedStateWords * 4 + 4));
    EXPECT_EQ(Bytes(fresh.begin() + CVzCustomizeSite::kReservedStateWords * 4,
                    fresh.begin() + CVzCustomizeSite::kReservedStateWords * 4 + 4),
              (Bytes{1, 0, 0, 0}))
        << "one table";

    CVzCustomizeCmdKeyInfo key;
    key.m_bCtrl = true;
    key.m_nKey = 'K';
    pTable->AssignKey(102, key);
    Customize();
    const Bytes stored = Store();
    Close();
    Open();
    const int nGroups = Bar().GetGroupCount();
    ASSERT_GT(nGroups, 0);
    ASSERT_TRUE(Load(stored));
    EXPECT_EQ(Bar().GetCustomizeSite().GetFirstAccelTableIfActive()->GetCommandForKey(key), 102u);
    EXPECT_EQ(Bar().GetGroupCount(), nGroups) << "the page keeps its buttons";
    EXPECT_EQ(QuickAccessState(Bar()), (std::vector<int>{900, -901, 902, 102}));

    // The same state as it was written before the page had a table does not fit the page's one table:
    // the load fails and changes nothing.
    Bar().GetCustomizeSite().RemoveAccelTables(0);
    const Bytes before = Store();
    Close();
    Open();
    CVzCustomizeCmdKeyInfo own;
    own.m_bCtrl = true;
    own.m_nKey = 'J';
    Bar().GetCustomizeSite().GetFirstAccelTableIfActive()->AssignKey(900, own);
    const std::vector<int> quickAccessBefore = QuickAccessState(Bar());
    EXPECT_FALSE(Load(before));
    EXPECT_EQ(QuickAccessState(Bar()), quickAccessBefore);
    EXPECT_EQ(Bar().GetGroupCount(), nGroups);
    EXPECT_EQ(Bar().GetCustomizeSite().GetFirstAccelTableIfActive()->GetCommandForKey(own), 900u)
        << "the keys stay as they were";
}

} // namespace
} // namespace ribbon_test
