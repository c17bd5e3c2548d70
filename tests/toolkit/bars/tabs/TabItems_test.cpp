// Item bookkeeping of the tab strip without a window: selection through insertions, deletions and
// moves, visible counts, group-active bits and the mnemonic search.
#include "toolkit/bars/tabs/VzTabWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Item = CVzTabWnd::TAB_ITEM_INFO;

void Fill(CVzTabWnd& tabs, const std::vector<std::pair<LPCTSTR, DWORD>>& items)
{
    for (const auto& [text, style] : items)
        tabs.InsertItem(text, CVzCmdIcon(), style, -1, LPARAM(tabs.GetItemCount() + 100), false);
}

std::wstring Texts(const CVzTabWnd& tabs)
{
    std::wstring texts;
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        texts += std::wstring(tabs.GetItemAt(i)->GetText()) + L" ";
    return texts;
}

TEST(TabItems, SelectionFollowsItsItemThroughInsertionsAndDeletions)
{
    CVzTabWnd tabs;
    Fill(tabs, {{_T("A"), 0}, {_T("B"), 0}, {_T("C"), 0}, {_T("D"), 0}});
    tabs.SelectItem(2, false, false);
    tabs.InsertItem(_T("X"), CVzCmdIcon(), 0, 2, 0, false);
    EXPECT_EQ(tabs.GetSelectedIndex(), 3);
    EXPECT_EQ(tabs.GetSelectedItem()->GetText(), CString(_T("C")));
    EXPECT_EQ(tabs.DeleteItems(0, 2, false), 2);
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    EXPECT_EQ(tabs.GetSelectedItem()->GetText(), CString(_T("C")));
    // Deleting the selected item leaves none; a count beyond the end is cut.
    EXPECT_EQ(tabs.DeleteItems(1, 10, false), 2);
    EXPECT_EQ(tabs.GetSelectedIndex(), -1);
    EXPECT_EQ(Texts(tabs), L"X ");
    EXPECT_EQ(tabs.DeleteItems(5, 1, false), 0);
    // Links stay in array order.
    Fill(tabs, {{_T("E"), 0}});
    EXPECT_EQ(tabs.GetItemAt(0)->GetNext(), tabs.GetItemAt(1));
    EXPECT_EQ(tabs.GetItemAt(1)->GetPrev(), tabs.GetItemAt(0));
}

TEST(TabItems, VisibleCountFollowsTheHiddenBit)
{
    CVzTabWnd tabs;
    Fill(tabs, {{_T("A"), 0}, {_T("B"), CVzTabWnd::kItemHidden}, {_T("C"), 0}});
    EXPECT_EQ(tabs.m_nVisibleItemCount, 2);
    EXPECT_TRUE(tabs.GetItemAt(0)->SetVisible(false));
    EXPECT_FALSE(tabs.GetItemAt(0)->SetVisible(false));
    EXPECT_EQ(tabs.m_nVisibleItemCount, 1);
    EXPECT_FALSE(tabs.GetItemAt(1)->SetVisible(true));
    EXPECT_EQ(tabs.m_nVisibleItemCount, tabs.GetVisibleItemCount());
    tabs.DeleteItems(1, 1, false);
    EXPECT_EQ(tabs.m_nVisibleItemCount, 1);
}

TEST(TabItems, DisabledItemsCannotBeSelected)
{
    CVzTabWnd tabs;
    Fill(tabs, {{_T("A"), 0}, {_T("B"), CVzTabWnd::kItemDisabled}});
    tabs.SelectItem(0, false, false);
    EXPECT_EQ(tabs.SelectItem(1, false, false), 0);
    EXPECT_EQ(tabs.GetSelectedIndex(), 0);
    EXPECT_EQ(tabs.SelectItem(-5, false, false), 0);
    EXPECT_EQ(tabs.GetSelectedIndex(), -1);
    EXPECT_FALSE(tabs.GetItemAt(0)->IsSelected());
}

TEST(TabItems, MovesKeepTheMovedItemSelectedWithItsData)
{
    const struct
    {
        int from, to;
        const wchar_t* order;
    } rows[] = {{0, 2, L"B C A D "}, {3, 1, L"A D B C "}, {1, 3, L"A C D B "}};
    for (const auto& row : rows) {
        CVzTabWnd tabs;
        Fill(tabs, {{_T("A"), 0}, {_T("B"), 0}, {_T("C"), 0}, {_T("D"), 0}});
        Item* pMoved = tabs.GetItemAt(row.from);
        pMoved->SetExtraData(77);
        pMoved->ModifyItemStyleEx(0, CVzTabWnd::kItemExNoClose);
        const LPARAM data = pMoved->GetData();
        const int to = row.to;
        ASSERT_TRUE(tabs.MoveItem(row.from, to, false)) << row.from << "->" << row.to;
        EXPECT_EQ(Texts(tabs), row.order) << row.from << "->" << row.to;
        EXPECT_EQ(tabs.GetSelectedIndex(), to);
        const Item* pAtTarget = tabs.GetItemAt(to);
        EXPECT_TRUE(pAtTarget->IsSelected());
        EXPECT_EQ(pAtTarget->GetExtraData(), 77u);
        EXPECT_EQ(pAtTarget->GetItemStyleEx(), CVzTabWnd::kItemExNoClose);
        EXPECT_EQ(pAtTarget->GetData(), data);
        EXPECT_EQ(tabs.FindItemByStyle(CVzTabWnd::kItemSelected), to);
        EXPECT_EQ(tabs.FindItemByStyle(CVzTabWnd::kItemSelected, 0, to), -1);
    }
    CVzTabWnd tabs;
    Fill(tabs, {{_T("A"), 0}, {_T("B"), 0}});
    EXPECT_FALSE(tabs.MoveItem(1, 1, false));
    EXPECT_FALSE(tabs.MoveItem(0, 3, false));
    EXPECT_FALSE(tabs.MoveItem(-1, 0, false));
}

// A move to the item count is a move to the end: the item lands last and is the only one selected.
TEST(TabItems, AMoveToTheCountPutsTheItemLast)
{
    for (const int nSelected : {1, 2}) {
        CVzTabWnd tabs;
        Fill(tabs, {{_T("A"), 0}, {_T("B"), 0}, {_T("C"), 0}, {_T("D"), 0}});
        tabs.SelectItem(nSelected, false, false);
        ASSERT_TRUE(tabs.MoveItem(1, tabs.GetItemCount(), false)) << nSelected;
        EXPECT_EQ(Texts(tabs), L"A C D B ") << nSelected;
        EXPECT_EQ(tabs.GetSelectedIndex(), 3) << nSelected;
        EXPECT_EQ(tabs.FindItemByStyle(CVzTabWnd::kItemSelected), 3) << nSelected;
        EXPECT_EQ(tabs.FindItemByStyle(CVzTabWnd::kItemSelected, 0, 3), -1) << nSelected;
        // The next selection leaves one item marked.
        tabs.SelectItem(0, false, false);
        EXPECT_EQ(tabs.FindItemByStyle(CVzTabWnd::kItemSelected), 0) << nSelected;
        EXPECT_EQ(tabs.FindItemByStyle(CVzTabWnd::kItemSelected, 0, 0), -1) << nSelected;
    }
    CVzTabWnd tabs;
    Fill(tabs, {{_T("A"), 0}, {_T("B"), 0}});
    EXPECT_FALSE(tabs.MoveItem(1, 2, false)) << "the last item is at the end already";
    EXPECT_EQ(Texts(tabs), L"A B ");
}

TEST(TabItems, OnlyOneItemOfAGroupIsActive)
{
    CVzTabWnd tabs;
    constexpr DWORD kStart = CVzTabWnd::kItemGroupStart;
    Fill(tabs, {{_T("A"), kStart}, {_T("B"), 0}, {_T("C"), 0}, {_T("D"), kStart}, {_T("E"), 0}});
    tabs.SelectItem(1, false, false);
    tabs.SelectItem(4, false, false);
    tabs.SelectItem(2, false, false);
    std::wstring active;
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        active += tabs.GetItemAt(i)->IsGroupActive() ? L'1' : L'0';
    // B lost it to C in the first group; E keeps it in the second.
    EXPECT_EQ(active, L"00101");
    int first = -1, last = -1;
    tabs.GetItemGroupRange(2, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    tabs.GetItemGroupRange(3, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);
}

TEST(TabItems, MnemonicSearch)
{
    CVzTabWnd tabs;
    Fill(tabs, {{_T("&Alpha"), 0},
                {_T("&Beta"), 0},
                {_T("&apple"), 0},
                {_T("&Hidden"), CVzTabWnd::kItemHidden},
                {_T("&Off"), CVzTabWnd::kItemDisabled},
                {_T("&0 zero"), 0},
                {_T("End&"), 0},
                {_T("Gamma"), 0}});
    const struct
    {
        wchar_t ch;
        int start;
        bool wrap;
        int found;
    } rows[] = {
        {L'a', -1, true, 0},  // case does not matter
        {L'A', 0, true, 2},   // the search starts after the start item
        {L'a', 2, true, 0},   // and wraps round to the items before it
        {L'a', 2, false, -1}, // unless asked not to
        {L'b', 1, true, -1},  // the start item itself never answers
        {L'h', -1, true, -1}, // hidden items are skipped
        {L'o', -1, true, -1}, // so are disabled ones
        {L'0', -1, true, -1}, // '0' never matches
        {L'e', -1, true, -1}, // a trailing ampersand marks nothing
        {L'g', -1, true, -1}, // nor does text without one
        {L'a', 7, true, 0},   // from the last item the wrap starts at the first
    };
    for (const auto& row : rows)
        EXPECT_EQ(tabs.FindItemByMnemonic(row.ch, row.start, row.wrap), row.found)
            << char(row.ch) << " from " << row.start;
}

TEST(TabItems, FindByDataHonoursTheVisibilityFlags)
{
    CVzTabWnd tabs;
    tabs.InsertItem(_T("A"), CVzCmdIcon(), CVzTabWnd::kItemHidden, -1, 5, false);
    tabs.InsertItem(_T("B"), CVzCmdIcon(), 0, -1, 5, false);
    EXPECT_EQ(tabs.FindItemByData(5, -1, true, false), 1);
    EXPECT_EQ(tabs.FindItemByData(5, -1, false, true), 0);
    EXPECT_EQ(tabs.FindItemByData(5, -1, false, false), 0);
    EXPECT_EQ(tabs.FindItemByData(5, 0, true, true), 1);
    EXPECT_EQ(tabs.FindItemByData(6), -1);
}

} // namespace
