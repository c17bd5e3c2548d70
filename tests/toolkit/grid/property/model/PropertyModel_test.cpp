// The property model: modified, apply and reset of values, searching, removing, walking and the
// joined texts of containers.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "tests/toolkit/grid/property/model/PropertyTestItems.h"
#include "toolkit/grid/property/model/VzPropertyValueSingleCell.h"

#include <memory>
#include <vector>

namespace {

// The counting value starts unmodified because its builder takes the default from the freshly set
// text. One apply and one reset then follow, so the counter has to end at 2.
TEST(PropertyValue, ApplyMakesModifiedAndResetRestoresTheDefault)
{
    std::unique_ptr<CCountingValue> value(NewTextValue<CCountingValue>(_T("Name"), _T("first")));
    EXPECT_FALSE(value->IsModified());

    // The edit arrives in a separate cell, as it would from an editor. ApplyFromCell takes over
    // its text and marks the value's own cell with kCellEdited.
    CVzGridCellString edited;
    edited.SetText(_T("second"), false);
    value->ApplyFromCell(&edited);
    EXPECT_TRUE(value->IsModified());
    EXPECT_EQ(CString(_T("second")), value->GetValueText());
    EXPECT_TRUE(value->GetValueCell()->GetStyleEx() & CVzPropertyItem::kCellEdited);

    EXPECT_TRUE(value->ResetToDefault());
    EXPECT_FALSE(value->IsModified());
    EXPECT_EQ(CString(_T("first")), value->GetValueText());
    // The reset went through the overridable apply.
    EXPECT_EQ(2, value->m_nApplied);
}

TEST(PropertyValue, ApplyWithNullOrTheValueCellItselfChangesNothing)
{
    std::unique_ptr<CVzPropertyValue> value(NewTextValue(_T("Name"), _T("text")));
    // The extended style is kept for comparison because an apply that did happen would set
    // kCellEdited in it. Comparing the text alone would not show that.
    const DWORD dwStyleEx = value->GetValueCell()->GetStyleEx();
    value->ApplyFromCell(nullptr);
    value->ApplyFromCell(value->GetValueCell());
    EXPECT_EQ(dwStyleEx, value->GetValueCell()->GetStyleEx());
    EXPECT_FALSE(value->IsModified());
}

TEST(PropertyValue, WithoutValueCellNotModifiedAndResetStillAnswersTrue)
{
    CVzGridCellString defaultCell;
    defaultCell.SetText(_T("default"), false);
    // This value has a default cell but no value cell, so there is nothing to compare and it
    // counts as unmodified. The default cell is declared first and therefore outlives the value.
    CVzPropertyValue value(_T("Name"), nullptr, &defaultCell, false, true);
    EXPECT_FALSE(value.IsModified());
    EXPECT_EQ(nullptr, value.GetValueCell());
    // The answer is true because a default exists, yet the reset creates no value cell. The bare
    // value below has neither cell and answers false.
    EXPECT_TRUE(value.ResetToDefault());
    EXPECT_EQ(nullptr, value.GetValueCell());

    CVzPropertyValue bare(_T("Bare"));
    EXPECT_FALSE(bare.ResetToDefault());
}

TEST(PropertyValue, NewValueStartsCollapsedAndChecked)
{
    CVzPropertyValue value(_T("Name"));
    // Bit 0 starts off for a value and on for a category, while bit 1 starts on for a value.
    EXPECT_FALSE(value.GetFlagBit0());
    EXPECT_TRUE(value.GetFlagBit1());
    CVzPropertyCategory category(_T("Category"));
    EXPECT_TRUE(category.GetFlagBit0());
}

TEST(PropertyValue, CreateValueCellOfANonCellClassLeavesTheCellAsItWas)
{
    std::unique_ptr<CVzPropertyValue> value(NewTextValue(_T("Name"), _T("kept")));
    CVzGridCell* pCell = value->GetValueCell();
    // The call returns the cell the value already has when the class is null or not a cell class.
    // A caller that needs a new cell therefore can't take a non-null result as proof of one.
    EXPECT_EQ(pCell, value->CreateValueCell(RUNTIME_CLASS(CVzPropertyCategory)));
    EXPECT_EQ(pCell, value->CreateValueCell(nullptr));
}

TEST(PropertyValue, SingleCellValueIsNeverModified)
{
    CVzGridCellString cell;
    cell.SetText(_T("info"), false);
    CVzPropertyValueSingleCell value(_T("Name"), &cell, true);
    // One cell serves as both value and default, so a modified check compares the cell with
    // itself. A change to the value is at once a change to the default, and a reset has no older
    // text to bring back.
    EXPECT_EQ(value.GetValueCell(), value.GetDefaultCell());
    value.GetValueCell()->SetText(_T("changed"), false);
    EXPECT_FALSE(value.IsModified());
    EXPECT_TRUE(value.ResetToDefault());
    EXPECT_EQ(CString(_T("changed")), value.GetDefaultText());
}

TEST(PropertyValue, HiddenValueTextIsReadAndStaysHidden)
{
    // The spaces in front and the tab and line break behind show that GetValueText trims both
    // ends. The hidden style must still be set after the read, or reading a value would reveal it
    // on screen.
    std::unique_ptr<CVzPropertyValue> value(NewTextValue(_T("Name"), _T("  secret\t\r\n")));
    value->GetValueCell()->ModifyStyleEx(kVzCellStyleExValueHidden, 0);
    EXPECT_EQ(CString(_T("secret")), value->GetValueText());
    EXPECT_TRUE(value->GetValueCell()->IsValueHidden());
}

TEST(PropertyCategory, InsertRefusesNullDoubleInsertAndCycles)
{
    CVzPropertyStore store(_T("Store"));
    auto* pCategory = new CVzPropertyCategory(_T("A"));
    // The store takes ownership of the category here, so the test never deletes it. ASSERT is used
    // because the refusals below mean nothing unless this insert worked.
    ASSERT_TRUE(store.InsertItem(pCategory, -1));
    EXPECT_FALSE(store.InsertItem(nullptr, -1));
    // Already in the store: a second container would delete it twice.
    CVzPropertyCategory other(_T("Other"));
    EXPECT_FALSE(other.InsertItem(pCategory, -1));
    // The store below its own child.
    EXPECT_FALSE(pCategory->InsertItem(&store, -1));
    EXPECT_FALSE(store.InsertItem(&store, -1));
    // The refused inserts must leave no trace: the store still has its one child, and the child
    // still points to the store.
    EXPECT_EQ(1, store.GetChildCount());
    EXPECT_EQ(&store, pCategory->GetStore());
    EXPECT_EQ(nullptr, other.GetStore());
}

TEST(PropertyCategory, HasContentOnlyWithAValueBelow)
{
    CVzPropertyStore store(_T("Store"));
    // Nested categories alone do not count as content. Only the value added two levels down turns
    // the answer to true, so the check has to descend the whole tree.
    store.InsertItem(NewCategory(_T("A"), {NewCategory(_T("A1"), {})}), -1);
    EXPECT_FALSE(store.HasContent());
    static_cast<CVzPropertyCategory*>(store.GetChildAt(0)->GetChildAt(0))
        ->InsertItem(new CVzPropertyValue(_T("v")), -1);
    EXPECT_TRUE(store.HasContent());
}

// The caller owns the returned category, which in turn owns its children. The children have names
// but no cells, which is enough for searching, removing and sibling tests.
CVzPropertyCategory* NewNamedChildren(std::initializer_list<LPCTSTR> names)
{
    auto* pCategory = new CVzPropertyCategory(_T("Parent"));
    for (LPCTSTR pszName : names)
        pCategory->InsertItem(new CVzPropertyValue(pszName), -1);
    return pCategory;
}

TEST(PropertyCategory, FindChildByNameWalksFromThePosition)
{
    std::unique_ptr<CVzPropertyCategory> category(NewNamedChildren({_T("x"), _T("y"), _T("x")}));
    struct Row
    {
        LPCTSTR pszName;
        int nPosition;
        int nFound; // -1: none
        int nPositionAfter;
    };
    // The search starts one after the given position and leaves the position at the hit. From 0,
    // "x" skips "y" at 1 and is found at 2; from 2 nothing is left, so the position ends at the
    // child count, 3. A start already past the end stays as it was, case matters, and an empty
    // name fails without moving the position.
    const Row rows[] = {
        {_T("x"), -1, 0, 0},  {_T("x"), 0, 2, 2},  {_T("x"), 2, -1, 3},  {_T("x"), 5, -1, 5},
        {_T("X"), -1, -1, 3}, {_T("y"), -1, 1, 1}, {_T(""), -1, -1, -1},
    };
    for (const Row& row : rows) {
        // FindChildByName writes to the position, so each row works on a copy and the table stays
        // constant.
        int nPosition = row.nPosition;
        CVzPropertyItem* pFound = category->FindChildByName(row.pszName, nPosition, nullptr);
        SCOPED_TRACE(testing::Message() << CStringA(row.pszName).GetString() << " from " << row.nPosition);
        EXPECT_EQ(row.nFound < 0 ? nullptr : category->GetChildAt(row.nFound), pFound);
        EXPECT_EQ(row.nPositionAfter, nPosition);
    }
    int nPosition = -1;
    // The name matches twice, but both children are values, so the class filter rejects them.
    EXPECT_EQ(nullptr, category->FindChildByName(_T("x"), nPosition, RUNTIME_CLASS(CVzPropertyCategory)));
}

TEST(PropertyCategory, RemoveItemsFollowsTheCountRules)
{
    struct Row
    {
        int nFirst;
        int nCount;
        bool bAnswer;
        std::vector<LPCTSTR> left;
    };
    // A first index outside the children is refused, a count of -1 removes everything from the
    // first index on, and a count that is too large is cut: 3 with 10 removes only "d" and "e". A
    // count of 0 succeeds even with first index 7, so it is answered before the index is checked.
    const std::vector<Row> rows = {
        {5, 1, false, {_T("a"), _T("b"), _T("c"), _T("d"), _T("e")}},
        {-1, 1, false, {_T("a"), _T("b"), _T("c"), _T("d"), _T("e")}},
        {0, -1, true, {}},
        {3, 10, true, {_T("a"), _T("b"), _T("c")}},
        {1, 2, true, {_T("a"), _T("d"), _T("e")}},
        {7, 0, true, {_T("a"), _T("b"), _T("c"), _T("d"), _T("e")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "remove " << row.nFirst << ", " << row.nCount);
        std::unique_ptr<CVzPropertyCategory> category(
            NewNamedChildren({_T("a"), _T("b"), _T("c"), _T("d"), _T("e")}));
        EXPECT_EQ(row.bAnswer, category->RemoveItems(row.nFirst, row.nCount));
        // A wrong count has to stop the test here, since the loop below would otherwise ask for
        // children that do not exist.
        ASSERT_EQ(static_cast<int>(row.left.size()), category->GetChildCount());
        for (size_t i = 0; i < row.left.size(); ++i)
            EXPECT_EQ(CString(row.left[i]), category->GetChildAt(static_cast<int>(i))->GetName());
    }
}

TEST(PropertyCategory, JoinedTextsKeepTheSeparatorForEmptyTexts)
{
    // The expected texts contain "; ", and the list separator depends on the locale, so the locale
    // is fixed first.
    LocaleScope locale(LocaleScope::kGerman);
    struct Row
    {
        std::vector<LPCTSTR> texts;
        LPCTSTR pszJoined;
    };
    // A separator is added only when the joined text so far is not empty. A leading empty text
    // therefore vanishes, giving "b", while a later one keeps its place: "a", "" and "c" give "a;
    // ; c".
    const std::vector<Row> rows = {
        {{_T("a"), _T(""), _T("c")}, _T("a; ; c")},
        {{_T(""), _T("b")}, _T("b")},
        {{_T("a"), _T("")}, _T("a; ")},
        {{_T("a"), _T("b")}, _T("a; b")},
    };
    for (const Row& row : rows) {
        CVzPropertyCategory category(_T("c"));
        for (LPCTSTR pszText : row.texts)
            category.InsertItem(NewTextValue(_T("v"), pszText), -1);
        EXPECT_EQ(CString(row.pszJoined), category.GetValueText());
        EXPECT_EQ(CString(row.pszJoined), category.GetDefaultText());
    }
}

TEST(PropertyCategory, SiblingsAndIndexes)
{
    std::unique_ptr<CVzPropertyCategory> category(NewNamedChildren({_T("a"), _T("b"), _T("c")}));
    CVzPropertyItem* pB = category->GetChildAt(1);
    EXPECT_EQ(1, pB->GetIndexInParent());
    EXPECT_EQ(category->GetChildAt(2), pB->GetNextSibling());
    EXPECT_EQ(category->GetChildAt(0), pB->GetPrevSibling());
    EXPECT_EQ(nullptr, category->GetChildAt(0)->GetPrevSibling());
    EXPECT_EQ(nullptr, category->GetChildAt(2)->GetNextSibling());
    EXPECT_EQ(-1, category->GetChildIndex(nullptr));
    // The category has no parent, which gives the same -1 as an item that is not found.
    EXPECT_EQ(-1, category->GetIndexInParent());
}

class CStopAtName : public CVzPropertyItemVisitor
{
public:
    explicit CStopAtName(LPCTSTR pszName) : m_strStop(pszName) {}
    bool VisitItem(CVzPropertyItem* pItem, LPARAM) override
    {
        // The name is recorded before the comparison, so the item that stops the walk is still
        // among the visited ones although EnumItems does not count it.
        m_visited.push_back(pItem->GetName());
        return pItem->GetName() != m_strStop;
    }
    CString m_strStop;
    std::vector<CString> m_visited;
};

TEST(PropertyItem, EnumItemsCountsAcceptedItemsAndStops)
{
    CVzPropertyStore store(_T("S"));
    store.InsertItem(NewCategory(_T("A"), {new CVzPropertyValue(_T("a1")), new CVzPropertyValue(_T("a2"))}),
                     -1);
    store.InsertItem(NewCategory(_T("B"), {new CVzPropertyValue(_T("b1"))}), -1);
    struct Row
    {
        LPCTSTR pszStop;
        bool bIncludeSelf;
        int nCount;
        bool bStopped;
    };
    // The walk goes parent first: S, A, a1, a2, B, b1. Stopping at a2 counts S, A and a1, hence 3;
    // stopping at B without the store itself counts A, a1 and a2, also 3.
    const Row rows[] = {
        {_T("none"), true, 6, false}, {_T("none"), false, 5, false}, {_T("a2"), true, 3, true},
        {_T("S"), true, 0, true},     {_T("B"), false, 3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CStringA(row.pszStop).GetString());
        CStopAtName visitor(row.pszStop);
        bool bStopped = false;
        EXPECT_EQ(row.nCount, store.EnumItems(visitor, 0, row.bIncludeSelf, true, &bStopped));
        EXPECT_EQ(row.bStopped, bStopped);
    }
    CPtrList list;
    store.CollectItems(list, true, true);
    std::vector<CString> names;
    // GetNext advances the position and makes it null after the last entry, which ends the loop.
    // The list stores untyped pointers, hence the cast.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(static_cast<CVzPropertyItem*>(list.GetNext(pos))->GetName());
    EXPECT_EQ((std::vector<CString>{_T("S"), _T("A"), _T("a1"), _T("a2"), _T("B"), _T("b1")}), names);
}

TEST(PropertyItem, CheckedWithParentsAndDeepSetting)
{
    CVzPropertyStore store(_T("S"));
    auto* pValue = new CVzPropertyValue(_T("v"));
    auto* pCategory = NewCategory(_T("A"), {pValue});
    store.InsertItem(pCategory, -1);
    pCategory->SetFlagBit1(false);
    // The value's own bit is still on; only the question that includes the parents sees that the
    // category is off.
    EXPECT_TRUE(pValue->GetFlagBit1WithParents(false));
    EXPECT_FALSE(pValue->GetFlagBit1WithParents(true));
    // The first argument chooses whether the items below are set too, the second is the new state.
    // The second call therefore turns on the store alone and leaves the category off.
    store.SetFlagBit1Deep(true, false);
    EXPECT_FALSE(pValue->GetFlagBit1());
    store.SetFlagBit1Deep(false, true);
    EXPECT_TRUE(store.GetFlagBit1());
    EXPECT_FALSE(pCategory->GetFlagBit1());
}

TEST(PropertyCategory, ModifiedAndResetOverTheTree)
{
    CVzPropertyStore store(_T("S"));
    auto* pValue = NewTextValue(_T("v"), _T("old"));
    store.InsertItem(NewCategory(_T("A"), {pValue, NewTextValue(_T("w"), _T("same"))}), -1);
    EXPECT_FALSE(store.IsModified());
    // With nothing modified, a container's reset answers false, unlike a single value that has a
    // default.
    EXPECT_FALSE(store.ResetToDefault());
    // The text goes straight into the cell, without ApplyFromCell, and still counts as a
    // modification.
    pValue->GetValueCell()->SetText(_T("new"), false);
    EXPECT_TRUE(store.IsModified());
    EXPECT_TRUE(store.ResetToDefault());
    EXPECT_EQ(CString(_T("old")), pValue->GetValueText());
    EXPECT_FALSE(store.IsModified());
}

} // namespace
