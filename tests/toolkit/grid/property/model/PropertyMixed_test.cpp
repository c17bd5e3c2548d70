// Combined stores: mixed values over the same property of two stores, their texts and edits, pruning
// to what both stores hold, flags reaching the source stores, and mixed compounds.
#include <gtest/gtest.h>

#include "framework/include/AfxArchiveException.h"
#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "tests/toolkit/grid/property/model/PropertyTestItems.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <memory>

namespace {

// Two meters' stores and their combination; the combination goes first, as it points into them.
struct CombinedStores
{
    // Logging exists in both stores, with Period first in one and second in the other, so
    // combining has to match by name and not by position. "Only first", "Only second" and "First
    // alone" each have a single source and are what pruning has to remove.
    CombinedStores(LPCTSTR pszFirstPeriod, LPCTSTR pszSecondPeriod)
    {
        pFirstPeriod = NewTextValue<CCountingValue>(_T("Period"), pszFirstPeriod);
        pSecondPeriod = NewTextValue<CCountingValue>(_T("Period"), pszSecondPeriod);
        first.InsertItem(NewCategory(_T("Logging"), {pFirstPeriod, NewTextValue(_T("Only first"), _T("x"))}),
                         -1);
        first.InsertItem(NewCategory(_T("First alone"), {NewTextValue(_T("v"), _T("1"))}), -1);
        second.InsertItem(
            NewCategory(_T("Logging"), {NewTextValue(_T("Only second"), _T("y")), pSecondPeriod}), -1);
        // The stores are filled before they are combined, so each item inserted above is seen by
        // CombineWith.
        combined = std::make_unique<CVzPropertyStore>(_T("Both"));
        combined->CombineWith(&first);
        combined->CombineWith(&second);
    }
    // Passes a null parent through as null, so lookups can be nested: a missing category gives
    // null instead of a crash in the outer call.
    CVzPropertyItem* Find(CVzPropertyItem* pParent, LPCTSTR pszName)
    {
        int nPosition = -1;
        return pParent ? pParent->FindChildByName(pszName, nPosition, nullptr) : nullptr;
    }
    CVzPropertyItem* CombinedPeriod() { return Find(Find(combined.get(), _T("Logging")), _T("Period")); }

    CVzPropertyStore first{_T("First")};
    CVzPropertyStore second{_T("Second")};
    // Plain pointers to values inside the two stores; they let a test look at the sources without
    // going through the combination.
    CCountingValue* pFirstPeriod;
    CCountingValue* pSecondPeriod;
    // Declared last because members are destroyed in reverse order, which removes the combination
    // while both stores still exist.
    std::unique_ptr<CVzPropertyStore> combined;
};

TEST(PropertyMixed, EqualValuesAreNotMixedAndAnEditReachesEveryMemberOnce)
{
    CombinedStores stores(_T("10"), _T("10"));
    CVzPropertyItem* pMixed = stores.CombinedPeriod();
    ASSERT_NE(nullptr, pMixed);
    ASSERT_TRUE(pMixed->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixed)));
    // The children of a mixed value are its members, here one Period from each store.
    EXPECT_EQ(2, pMixed->GetChildCount());
    // Members stay in their own stores.
    EXPECT_EQ(stores.first.GetChildAt(0), stores.pFirstPeriod->GetParent());
    EXPECT_FALSE(pMixed->AreChildValuesMixed());
    // With members that can all be edited, the first member's cell stands for the row.
    EXPECT_EQ(stores.pFirstPeriod->GetValueCell(), pMixed->GetValueCell());

    CVzGridCellString edited;
    edited.SetText(_T("20"), false);
    pMixed->ApplyFromCell(&edited);
    // The counters show one apply for each member, so the edit is neither skipped because the
    // values were equal nor passed on twice.
    EXPECT_EQ(1, stores.pFirstPeriod->m_nApplied);
    EXPECT_EQ(1, stores.pSecondPeriod->m_nApplied);
    EXPECT_EQ(CString(_T("20")), stores.pFirstPeriod->GetValueText());
    EXPECT_EQ(CString(_T("20")), stores.pSecondPeriod->GetValueText());
    EXPECT_TRUE(pMixed->IsModified());
    // Resetting the mixed value resets the members, which brings the second store back from 20 to
    // its default 10.
    EXPECT_TRUE(pMixed->ResetToDefault());
    EXPECT_EQ(CString(_T("10")), stores.pSecondPeriod->GetValueText());
}

TEST(PropertyMixed, DifferentValuesAreMixedUntilAnEditSetsBoth)
{
    CombinedStores stores(_T("10"), _T("30"));
    CVzPropertyItem* pMixed = stores.CombinedPeriod();
    EXPECT_TRUE(pMixed->AreChildValuesMixed());
    CVzGridCellString edited;
    edited.SetText(_T("15"), false);
    // Applying 15 replaces both 10 and 30, so the members agree afterwards.
    pMixed->ApplyFromCell(&edited);
    EXPECT_FALSE(pMixed->AreChildValuesMixed());
    // The read-only member's cell is the one the row shows.
    stores.pSecondPeriod->GetValueCell()->ModifyStyle(kVzCellStyleReadOnly, 0);
    // Without the read-only style this would be the first member's cell, as in the test before. A
    // read-only member takes precedence wherever it stands in the order.
    EXPECT_EQ(stores.pSecondPeriod->GetValueCell(), pMixed->GetValueCell());
}

TEST(PropertyMixed, PruningKeepsWhatEveryStoreHolds)
{
    CombinedStores stores(_T("1"), _T("2"));
    CVzPropertyItem* pLogging = stores.Find(stores.combined.get(), _T("Logging"));
    // The three are the shared Period, "Only first" and "Only second"; at the top level there are
    // Logging and "First alone".
    ASSERT_EQ(3, pLogging->GetChildCount());
    ASSERT_EQ(2, stores.combined->GetChildCount());
    // The argument is the number of sources an item needs to stay. Period has two members and
    // Logging two source categories; the other items have one and go.
    stores.combined->PruneCombined(2);
    ASSERT_EQ(1, stores.combined->GetChildCount());
    // Reads through the pointer taken before pruning, so pruning has to keep the surviving items
    // and not build new ones.
    ASSERT_EQ(1, pLogging->GetChildCount());
    EXPECT_EQ(CString(_T("Period")), pLogging->GetChildAt(0)->GetName());
    // The sources keep everything.
    EXPECT_EQ(2, stores.first.GetChildAt(0)->GetChildCount());
    EXPECT_EQ(2, stores.first.GetChildCount());
}

// The items of a plain store have no sources, since they never went through CombineWith. Even a
// threshold of 1 is therefore not met, and nested items go along with their category.
TEST(PropertyMixed, PruningAPlainStoreRemovesEverything)
{
    CVzPropertyStore store(_T("S"));
    store.InsertItem(NewCategory(_T("A"), {NewTextValue(_T("v"), _T("1")), NewCategory(_T("B"), {})}), -1);
    store.PruneCombined(1);
    EXPECT_EQ(0, store.GetChildCount());
}

TEST(PropertyMixed, FlagsOfACombinedCategoryReachTheSourceCategories)
{
    CombinedStores stores(_T("1"), _T("2"));
    CVzPropertyItem* pLogging = stores.Find(stores.combined.get(), _T("Logging"));
    // Setting the flag on the combined category writes it to the Logging category of each source
    // store, in both directions as the next lines show.
    pLogging->SetFlagBit0(false);
    EXPECT_FALSE(stores.first.GetChildAt(0)->GetFlagBit0());
    EXPECT_FALSE(stores.second.GetChildAt(0)->GetFlagBit0());
    pLogging->SetFlagBit0(true);
    EXPECT_TRUE(stores.second.GetChildAt(0)->GetFlagBit0());
    // Bit 1 is clear afterwards both in a source category and in the Period value below it, so the
    // call goes down the combined tree and through it into the sources.
    pLogging->SetFlagBit1Deep(true, false);
    EXPECT_FALSE(stores.pFirstPeriod->GetFlagBit1());
    EXPECT_FALSE(stores.second.GetChildAt(0)->GetFlagBit1());
    // A collapsed source collapses the combined item.
    CVzPropertyStore third(_T("Third"));
    auto* pCollapsed = NewCategory(_T("Logging"), {});
    pCollapsed->SetFlagBit0(false);
    third.InsertItem(pCollapsed, -1);
    CVzPropertyStore combined(_T("C"));
    // Here the flag travels the other way: the combined category takes it over from its source
    // when it is created.
    combined.CombineWith(&third);
    EXPECT_FALSE(combined.GetChildAt(0)->GetFlagBit0());
}

TEST(PropertyMixed, CombinedStoreCannotBeArchivedAndCollectSkipsMembers)
{
    CombinedStores stores(_T("1"), _T("1"));
    bool bGeneric = false;
    try {
        StoredBytes([&](CArchive& ar) { stores.CombinedPeriod()->Serialize(ar); });
    } catch (CArchiveException* pException) {
        // A mixed value refuses to be stored with the generic cause, which tells this refusal
        // apart from an archive that is damaged or cut short.
        bGeneric = pException->m_cause == CArchiveException::genericException;
        pException->Delete();
    }
    EXPECT_TRUE(bGeneric);
    bool bStoreRefused = false;
    try {
        StoredBytes([&](CArchive& ar) { stores.combined->Serialize(ar); });
    } catch (CException* pException) {
        // For the whole store any MFC exception will do; the test only requires that storing does
        // not succeed.
        bStoreRefused = true;
        pException->Delete();
    }
    EXPECT_TRUE(bStoreRefused);
    CPtrList list;
    stores.combined->CollectItems(list, false, true);
    // Two categories and the four mixed values, without their members.
    EXPECT_EQ(6, list.GetCount());
}

TEST(PropertyMixed, MixedCompoundsCombinePartsByName)
{
    LocaleScope locale(LocaleScope::kGerman);
    CVzPropertyStore first(_T("First"));
    CVzPropertyStore second(_T("Second"));
    auto* pFirstRange =
        NewCompound(_T("Range"), {NewNumberValue(_T("Low"), _T("0")), NewNumberValue(_T("High"), _T("200"))});
    auto* pSecondRange =
        NewCompound(_T("Range"), {NewNumberValue(_T("Low"), _T("0")), NewNumberValue(_T("High"), _T("500"))});
    first.InsertItem(NewCategory(_T("Output"), {pFirstRange}), -1);
    second.InsertItem(NewCategory(_T("Output"), {pSecondRange}), -1);
    auto combined = std::make_unique<CVzPropertyStore>(_T("Both"));
    combined->CombineWith(&first);
    combined->CombineWith(&second);
    // Category, range and both parts occur in both stores, so pruning with 2 removes nothing here.
    combined->PruneCombined(2);

    auto* pMixed = static_cast<CVzPropertyValueMixedCompound*>(combined->GetChildAt(0)->GetChildAt(0));
    // The cast above is unchecked, so the class is asserted before any member of the mixed
    // compound is used.
    ASSERT_TRUE(pMixed->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)));
    // Parts are not the same as children: the parts are the mixed values Low and High, while the
    // members are the two source ranges.
    ASSERT_EQ(2, pMixed->GetPartCount());
    EXPECT_EQ(pMixed, pMixed->GetPartAt(0)->GetParent());
    // Both stores have 0 for Low, but 200 and 500 for High, so only the second part is mixed.
    EXPECT_FALSE(pMixed->GetPartAt(0)->AreChildValuesMixed());
    EXPECT_TRUE(pMixed->GetPartAt(1)->AreChildValuesMixed());
    // The members disagree, so the common text is empty.
    EXPECT_EQ(CString(), pMixed->GetValueText());

    CVzPropertyValue* pFailed = nullptr;
    pMixed->ParseValueText(_T("1;x"), true, &pFailed, nullptr, nullptr);
    // The answer is the real part in the first source store, not the mixed part that stands for
    // it.
    EXPECT_EQ(pFirstRange->GetChildAt(1), pFailed);
    pMixed->ParseValueText(_T("1;300"), false, &pFailed, nullptr, nullptr);
    // The sources' own compounds have to rebuild their texts too, because the common text is given
    // only when the members' texts agree.
    pMixed->UpdateParentValueTexts();
    pFirstRange->UpdateValueText();
    pSecondRange->UpdateValueText();
    EXPECT_EQ(CString(_T("1; 300")), pMixed->GetValueText());
    EXPECT_TRUE(pMixed->IsModified());
    EXPECT_TRUE(pMixed->ResetToDefault());
    // Each member goes back to its own default, so the second range shows 500 again and not the
    // first store's 200.
    EXPECT_EQ(CString(_T("0; 500")), pSecondRange->GetValueText());
    combined.reset();
}

// Stores whose same-named parts take different texts: the check names the part that refuses, in
// whichever store it is, also when a store after it takes the text, and an apply that one store
// refuses changes no store.
TEST(PropertyMixed, ATextAnyStoreRefusesIsReportedAndChangesNoStore)
{
    LocaleScope locale(LocaleScope::kGerman);
    // Both orders are run because a result taken from the last store alone would hide a refusal by
    // the first one.
    for (const bool bRefusingFirst : {false, true}) {
        SCOPED_TRACE(bRefusingFirst ? "the refusing store first" : "the refusing store last");
        CVzPropertyStore texts(_T("Texts"));
        CVzPropertyStore numbers(_T("Numbers"));
        // High is plain text here and takes x, while the High of the other store is a number and
        // refuses it. Low is a number in both.
        auto* pTextRange =
            NewCompound(_T("Range"), {NewNumberValue(_T("Low"), _T("0")), NewTextValue(_T("High"), _T("top"))});
        auto* pNumberRange =
            NewCompound(_T("Range"), {NewNumberValue(_T("Low"), _T("0")), NewNumberValue(_T("High"), _T("200"))});
        texts.InsertItem(NewCategory(_T("Output"), {pTextRange}), -1);
        numbers.InsertItem(NewCategory(_T("Output"), {pNumberRange}), -1);
        auto combined = std::make_unique<CVzPropertyStore>(_T("Both"));
        combined->CombineWith(bRefusingFirst ? &numbers : &texts);
        combined->CombineWith(bRefusingFirst ? &texts : &numbers);
        combined->PruneCombined(2);
        auto* pMixed = static_cast<CVzPropertyValueMixedCompound*>(combined->GetChildAt(0)->GetChildAt(0));
        ASSERT_TRUE(pMixed->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)));

        // The apply works on the same objects as the check before it, so the shared expectations
        // also depend on the check having changed nothing.
        for (const bool bValidateOnly : {true, false}) {
            SCOPED_TRACE(bValidateOnly ? "check" : "apply");
            // Cleared for each pass, so the apply cannot succeed with the part the check reported.
            CVzPropertyValue* pFailed = nullptr;
            pMixed->ParseValueText(_T("5;x"), bValidateOnly, &pFailed, nullptr, nullptr);
            EXPECT_EQ(pNumberRange->GetChildAt(1), pFailed);
            // Both Low parts would accept 5 yet stay at 0. A single compound keeps the parts set
            // before a refusal; the mixed one has to have every store's agreement before it writes
            // to any.
            EXPECT_EQ(CString(_T("0")), CellText(pTextRange->GetChildAt(0)->GetValueCell()));
            EXPECT_EQ(CString(_T("top")), CellText(pTextRange->GetChildAt(1)->GetValueCell()));
            EXPECT_EQ(CString(_T("0")), CellText(pNumberRange->GetChildAt(0)->GetValueCell()));
        }
        // A text both take reaches both, and the answer is the first store's rest.
        CVzPropertyValue* pFailed = nullptr;
        EXPECT_STREQ(_T(""), pMixed->ParseValueText(_T("5;7"), false, &pFailed, nullptr, nullptr));
        EXPECT_EQ(nullptr, pFailed);
        EXPECT_EQ(CString(_T("7")), CellText(pTextRange->GetChildAt(1)->GetValueCell()));
        EXPECT_EQ(CString(_T("5")), CellText(pNumberRange->GetChildAt(0)->GetValueCell()));
        // Releases the combination while the two stores it points into still exist.
        combined.reset();
    }
}

} // namespace
