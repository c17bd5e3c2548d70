// Compound values: joined texts, splitting typed texts into the parts (validate-only first), the
// token splitter's trimming, and the texts of enclosing compounds.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "tests/toolkit/grid/property/model/PropertyTestItems.h"

#include <memory>

namespace {

// The members are built in declaration order, so the German locale is set before the compound
// joins its parts for the first time and is restored only after the compound is gone. The expected
// texts rely on that locale's list separator, the semicolon.
struct CompoundFixture
{
    CompoundFixture()
        : compound(NewCompound(_T("Range"),
                               {NewNumberValue(_T("Low"), _T("10")), NewNumberValue(_T("High"), _T("20"))}))
    {
    }
    CString Part(int nIndex) { return compound->GetChildAt(nIndex)->GetValueText(); }

    LocaleScope locale{LocaleScope::kGerman};
    std::unique_ptr<CVzPropertyValueCompound> compound;
};

TEST(PropertyCompound, CellsShowTheJoinedPartTexts)
{
    CompoundFixture fixture;
    EXPECT_EQ(CString(_T("10; 20")), CellText(fixture.compound->GetValueCell()));
    EXPECT_EQ(CString(_T("10; 20")), CellText(fixture.compound->GetDefaultCell()));
    EXPECT_FALSE(fixture.compound->IsModified());
    // Only values become parts.
    CVzPropertyCategory category(_T("c"));
    // The category lives on the stack, so this call depends on the refusal: a compound that
    // accepted it would hold a pointer to a local object.
    EXPECT_FALSE(fixture.compound->InsertItem(&category, -1));
    EXPECT_FALSE(fixture.compound->InsertItem(nullptr, -1));
    EXPECT_EQ(2, fixture.compound->GetChildCount());
    // Takes out High. The joined text shrinks to the one part left without a call to
    // UpdateValueText.
    fixture.compound->RemoveItems(1, 1);
    EXPECT_EQ(CString(_T("10")), CellText(fixture.compound->GetValueCell()));
}

// Each part takes the next piece of the text, and parts the text does not reach keep their value:
// "5" sets Low to 5 and leaves High at 20. An apply is not rolled back: with "5;x" Low is already
// 5 when High refuses x, while the same text in a validate-only call leaves 10 and 20.
TEST(PropertyCompound, ParseSetsThePartsTheTextReaches)
{
    struct Row
    {
        LPCTSTR pszText;
        bool bValidateOnly;
        int nFailedPart; // -1: none
        LPCTSTR pszLow;
        LPCTSTR pszHigh;
    };
    const Row rows[] = {
        {_T("5;6"), false, -1, _T("5"), _T("6")},  {_T("5"), false, -1, _T("5"), _T("20")},
        {_T("5;x"), true, 1, _T("10"), _T("20")},  {_T("5;x"), false, 1, _T("5"), _T("20")},
        {_T("0; 7"), false, -1, _T("0"), _T("7")}, {_T(" 3 \t;\r\n4 "), false, -1, _T("3"), _T("4")},
        {_T("1;2"), true, -1, _T("10"), _T("20")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CStringA(row.pszText).GetString());
        // Built anew for each row, because an applied text would otherwise be the next row's
        // starting value.
        CompoundFixture fixture;
        CVzPropertyValue* pFailed = nullptr;
        LPCTSTR pszRest =
            fixture.compound->ParseValueText(row.pszText, row.bValidateOnly, &pFailed, nullptr, nullptr);
        EXPECT_EQ(row.nFailedPart < 0 ? nullptr : fixture.compound->GetChildAt(row.nFailedPart), pFailed);
        EXPECT_EQ(CString(row.pszLow), fixture.Part(0));
        EXPECT_EQ(CString(row.pszHigh), fixture.Part(1));
        if (row.nFailedPart < 0) {
            // After success the returned pointer stands at the terminating zero of the text, so
            // the parts have used it up.
            EXPECT_EQ(0, *pszRest);
        }
    }
}

// A null separator means the semicolon here and a null trim set means white space, while an empty
// trim set turns trimming off. Only the token is trimmed: " a \t; b" gives "a" and leaves " b".
// Without a separator in the text, all of it is the token and the rest is empty.
TEST(PropertyCompound, NextTextPartTrimsAsAsked)
{
    struct Row
    {
        LPCTSTR pszText;
        LPCTSTR pszSeparator;
        LPCTSTR pszTrimSet;
        LPCTSTR pszToken;
        LPCTSTR pszRest;
    };
    const Row rows[] = {
        {_T(" a \t; b"), nullptr, nullptr, _T("a"), _T(" b")},
        {_T(" a ; b"), nullptr, _T(""), _T(" a "), _T(" b")},
        {_T("  last\r\n"), nullptr, nullptr, _T("last"), _T("")},
        {_T("  last "), nullptr, _T(""), _T("  last "), _T("")},
        {_T(";rest"), nullptr, nullptr, _T(""), _T("rest")},
        {_T("xxaxx|b"), _T("|"), _T("x"), _T("a"), _T("b")},
        {_T("a::b"), _T("::"), nullptr, _T("a"), _T("b")},
        {_T(""), nullptr, nullptr, _T(""), _T("")},
    };
    LocaleScope locale(LocaleScope::kGerman);
    for (const Row& row : rows) {
        SCOPED_TRACE(CStringA(row.pszText).GetString());
        // Starts with old content, so the rows that expect an empty token show that the splitter
        // overwrites the string even when there is nothing to take.
        CString strToken = _T("stale");
        LPCTSTR pszRest = CVzPropertyValueCompound::stat_NextTextPart(row.pszText, strToken, row.pszSeparator,
                                                                      row.pszTrimSet);
        EXPECT_EQ(CString(row.pszToken), strToken);
        EXPECT_EQ(CString(row.pszRest), CString(pszRest));
    }
}

TEST(PropertyCompound, NestedCompoundsParseAndRecomposeTheirTexts)
{
    LocaleScope locale(LocaleScope::kGerman);
    auto* pInner =
        NewCompound(_T("Inner"), {NewNumberValue(_T("b"), _T("2")), NewNumberValue(_T("c"), _T("3"))});
    std::unique_ptr<CVzPropertyValueCompound> outer(
        NewCompound(_T("Outer"), {NewNumberValue(_T("a"), _T("1")), pInner}));
    // The inner parts appear in the outer text without any grouping, which is why a typed text can
    // be handed down the same way.
    EXPECT_EQ(CString(_T("1; 2; 3")), outer->GetValueText());

    CVzPropertyValue* pFailed = nullptr;
    // The first part takes 4, then the inner compound gets the rest and splits it into 5 and 6
    // itself.
    outer->ParseValueText(_T("4;5;6"), false, &pFailed, nullptr, nullptr);
    EXPECT_EQ(nullptr, pFailed);
    // The inner compound took the last of the text and still shows its new parts.
    EXPECT_EQ(CString(_T("5; 6")), CellText(pInner->GetValueCell()));

    outer->ParseValueText(_T("4;5;y"), true, &pFailed, nullptr, nullptr);
    // The failed part is the innermost value that refused y, not the compound around it, so a
    // caller can point at the exact part.
    EXPECT_EQ(pInner->GetChildAt(1), pFailed);

    // A part edited on its own refreshes the enclosing compounds' cells.
    CVzPropertyValue* pC = static_cast<CVzPropertyValue*>(pInner->GetChildAt(1));
    // Writing to the cell directly updates no compound. The inner compound has to rebuild its own
    // text first, then the call to its parents carries it outwards. The 4 and 5 in the result are
    // still there because the check with y changed nothing.
    pC->GetValueCell()->SetText(_T("9"), false);
    static_cast<CVzPropertyValueCompound*>(pInner)->UpdateValueText();
    pInner->UpdateParentValueTexts();
    EXPECT_EQ(CString(_T("4; 5; 9")), CellText(outer->GetValueCell()));
}

TEST(PropertyCompound, ResetRestoresThePartsAndTheCompoundText)
{
    CompoundFixture fixture;
    // The address for the failed part may be null when the caller does not need it.
    fixture.compound->ParseValueText(_T("1;2"), false, nullptr, nullptr, nullptr);
    fixture.compound->UpdateValueText();
    EXPECT_TRUE(fixture.compound->IsModified());
    EXPECT_TRUE(fixture.compound->ResetToDefault());
    EXPECT_FALSE(fixture.compound->IsModified());
    EXPECT_EQ(CString(_T("10; 20")), CellText(fixture.compound->GetValueCell()));
    // Returns false the second time, as nothing differs from the defaults any more.
    EXPECT_FALSE(fixture.compound->ResetToDefault());
}

TEST(PropertyCompound, PartResetRefreshesTheEnclosingCompound)
{
    CompoundFixture fixture;
    auto* pHigh = static_cast<CVzPropertyValue*>(fixture.compound->GetChildAt(1));
    pHigh->GetValueCell()->SetText(_T("99"), false);
    fixture.compound->UpdateValueText();
    EXPECT_EQ(CString(_T("10; 99")), CellText(fixture.compound->GetValueCell()));
    // Unlike the direct SetText above, a part's reset rebuilds the enclosing compound's text
    // itself, so no UpdateValueText follows.
    EXPECT_TRUE(pHigh->ResetToDefault());
    EXPECT_EQ(CString(_T("10; 20")), CellText(fixture.compound->GetValueCell()));
}

} // namespace
