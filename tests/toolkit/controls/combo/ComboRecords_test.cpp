// Item records kept in step with the items, the notifications of programmatic changes, owner-drawn
// combos without strings, item ordering and column widths.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include "tests/support/WindowTestHarness.h"

#include <functional>

using namespace ComboTest;

namespace {

class ComboRecordsTest : public ComboFixture
{
protected:
    // Collects the first text of each record in item order. It reads the records and not the
    // strings held by the combo window, so a record that fell out of step shows up as a
    // difference.
    std::vector<CString> RecordTexts(const CVzComboBoxBase& combo) const
    {
        std::vector<CString> texts;
        for (int i = 0; i < combo.GetItemRecordCount(); ++i)
            texts.push_back(combo.GetItemRecord(i)->FirstText());
        return texts;
    }
};

TEST_F(ComboRecordsTest, RecordsFollowAddInsertDeleteAndReset)
{
    CVzComboBox& combo = Make(CBS_DROPDOWN, {_T("one"), _T("two"), _T("three")});
    combo.DeleteString(1);
    EXPECT_EQ(RecordTexts(combo), (std::vector<CString>{_T("one"), _T("three")}));
    combo.InsertString(1, _T("mid"));
    // Index -1 appends, so "last" comes after "three".
    combo.InsertString(-1, _T("last"));
    EXPECT_EQ(RecordTexts(combo), (std::vector<CString>{_T("one"), _T("mid"), _T("three"), _T("last")}));
    EXPECT_EQ(combo.GetItemRecord(0)->m_arrCells.size(), 1u);
    // Deleting past the end must fail without removing a record.
    EXPECT_EQ(combo.DeleteString(9), CB_ERR);
    EXPECT_EQ(combo.GetItemRecordCount(), 4);
    combo.ResetContent();
    EXPECT_EQ(combo.GetItemRecordCount(), 0);
}

TEST_F(ComboRecordsTest, ProgrammaticChangesNotifyOnlyWhenAsked)
{
    const struct
    {
        const char* name;
        bool bNotify;
        // Run on a fresh combo with the items "a" and "b" and item 0 selected.
        std::function<void(CVzComboBox&)> act;
        std::vector<UINT> expected;
    } rows[] = {
        {"select, quiet", false, [](CVzComboBox& c) { c.SetCurSel(1); }, {}},
        {"select, notifying", true, [](CVzComboBox& c) { c.SetCurSel(1); }, {CBN_SELENDOK, CBN_SELCHANGE}},
        {"same selection", true, [](CVzComboBox& c) { c.SetCurSel(0); }, {}},
        {"selection cleared", true, [](CVzComboBox& c) { c.SetCurSel(-1); }, {}},
        {"no such item", true, [](CVzComboBox& c) { c.SetCurSel(7); }, {}},
        {"reset with nothing selected",
         true,
         [](CVzComboBox& c) {
             // Clearing the selection sends nothing, as the row above shows, so the expected
             // CBN_SELCHANGE comes from the reset, even with nothing selected.
             c.SetCurSel(-1);
             c.ResetContent();
         },
         {CBN_SELCHANGE}},
        {"reset, quiet", false, [](CVzComboBox& c) { c.ResetContent(); }, {}},
    };
    for (const auto& row : rows) {
        CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("a"), _T("b")});
        // Done before the option is set and the codes are cleared, so the starting selection never
        // counts as a notification.
        combo.SetCurSel(0);
        if (row.bNotify)
            combo.m_nOptions |= CVzComboBoxBase::kOptNotifyProgrammatic;
        Host().codes.clear();
        row.act(combo);
        EXPECT_EQ(SelectionCodes(), row.expected) << row.name;
    }
}

TEST_F(ComboRecordsTest, OwnerDrawnWithoutStringsKeepsItemDataOutOfTheRecord)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    // Item data that is no text at all: it must never be read as one.
    ASSERT_EQ(combo.SendMessage(CB_ADDSTRING, 0, 0x1234), 0);
    // Goes in at index 0 and moves the first item to index 1, which is where 0x1234 is looked up
    // below.
    ASSERT_EQ(combo.SendMessage(CB_INSERTSTRING, 0, 0x10), 0);
    ASSERT_EQ(combo.GetItemRecordCount(), 2);
    EXPECT_TRUE(combo.GetItemRecord(0)->FirstText().IsEmpty());
    EXPECT_TRUE(combo.GetItemRecord(1)->FirstText().IsEmpty());
    EXPECT_EQ(combo.GetItemData(1), DWORD_PTR(0x1234));
}

// The order is descending: "beta" against "alpha" gives -1, so "beta" goes first. Equal texts give
// 0, and so does an index without a record, such as -1 or 7.
TEST_F(ComboRecordsTest, CompareItemPutsTheGreaterRecordTextFirst)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("beta"), _T("alpha"), _T("beta")});
    const struct
    {
        int nFirst, nSecond, nExpected;
    } rows[] = {{0, 1, -1}, {1, 0, 1}, {0, 2, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 7, 0}};
    for (const auto& row : rows) {
        // Item data is arbitrary: it is never taken as text.
        COMPAREITEMSTRUCT cis = {ODT_COMBOBOX, 0, combo.m_hWnd, UINT(row.nFirst), 0x1, UINT(row.nSecond),
                                 0x2,          0};
        EXPECT_EQ(combo.CompareItem(&cis), row.nExpected) << row.nFirst << " vs " << row.nSecond;
    }
}

// Widths come from the map alone, so the combo needs no window. A missing entry gives 25, and 10
// and -5 are raised to 25; 60 is kept, and an explicit 0 stays 0 instead of being raised to the
// minimum.
TEST_F(ComboRecordsTest, ColumnWidths)
{
    CVzComboBox combo;
    combo.m_mapColumnWidths[1] = 10;
    combo.m_mapColumnWidths[2] = 0;
    combo.m_mapColumnWidths[3] = 60;
    combo.m_mapColumnWidths[4] = -5;
    const int expected[] = {25, 25, 0, 60, 25};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(combo.GetColumnWidth(i), expected[i]) << "cell " << i;
}

// An index without an item counts as not enabled, both just past the end and at -1, so callers may
// ask without checking the range. GetItemRecord returns null there, and its result has to be
// checked.
TEST_F(ComboRecordsTest, ItemEnabledQueries)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("a"), _T("b")});
    combo.GetItemRecord(1)->m_nFlags &= BYTE(~CVzComboBoxBase::LB_ITEM::kEnabled);
    EXPECT_TRUE(combo.IsItemEnabled(0));
    EXPECT_FALSE(combo.IsItemEnabled(1));
    EXPECT_FALSE(combo.IsItemEnabled(2));
    EXPECT_FALSE(combo.IsItemEnabled(-1));
    EXPECT_EQ(combo.GetItemRecord(2), nullptr);
}

} // namespace
