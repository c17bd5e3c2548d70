/*
 * Checks how a multi-column sort order merges, is stored and compares its rules. Orders are
 * written as short strings: Parse builds the object from one and Print turns it back, so a test
 * can state input and expected result as text. Both helpers go through the public Add and GetAt,
 * so a fault there would show in these tests too.
 */
#include "toolkit/controls/list/VzListCtrlDataSortOrder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "0+ 2-": column 0 ascending, then column 2 descending.
CVzListCtrlDataSortOrder Parse(const std::string& text)
{
    CVzListCtrlDataSortOrder order;
    // A rule takes two characters and a separator, hence the step of three: "0+ 2-" has length 5,
    // so i is 0 and 3. Columns are single digits, and empty text gives no rules.
    for (size_t i = 0; i + 1 < text.size(); i += 3) {
        CVzListCtrlDataSortOrder::COLUMN_INFO rule;
        rule.m_nColNo = text[i] - '0';
        rule.SetAscending(text[i + 1] == '+');
        order.Add(rule);
    }
    return order;
}

std::string Print(const CVzListCtrlDataSortOrder& order)
{
    std::string text;
    for (int i = 0; i < order.GetCount(); ++i)
        text += (i ? " " : "") + std::to_string(order.GetAt(i).m_nColNo) +
                (order.GetAt(i).IsAscending() ? "+" : "-");
    return text;
}

TEST(SortOrder, MergeAppendsNewColumnsAndSetsOrFlipsPresentOnes)
{
    const struct
    {
        const char *start, *other;
        bool invert;
        const char* expected;
    } rows[] = {
        {"", "1-", false, "1-"},         {"", "1+ 2-", true, "1+ 2-"},   {"0+", "1+", true, "0+ 1+"},
        {"0+ 1+", "1+", true, "0+ 1-"},  {"0+ 1-", "1+", true, "0+ 1+"}, {"0+ 1-", "1+", false, "0+ 1+"},
        {"0+ 1+", "1+", false, "0+ 1+"},
    };
    for (const auto& row : rows) {
        CVzListCtrlDataSortOrder order = Parse(row.start);
        order.Merge(Parse(row.other), row.invert);
        EXPECT_EQ(Print(order), row.expected) << row.start << " merged with " << row.other;
    }
}

TEST(SortOrder, ArchiveKeepsRulesAndRefusesMoreRulesThanAllowed)
{
    CMemFile file;
    {
        // The archive buffers its output, so the inner scope closes it before the file length is
        // read.
        CArchive ar(&file, CArchive::store);
        Parse("3- 0+ 2-").Serialize(ar);
    }
    EXPECT_EQ(file.GetLength(), ULONGLONG(4 + 3 * 5)) << "a count, then five bytes a rule";

    file.SeekToBegin();
    // Starts with a rule of its own to show that loading replaces the contents instead of adding
    // to them.
    CVzListCtrlDataSortOrder loaded = Parse("9+");
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(Print(loaded), "3- 0+ 2-");

    file.SeekToBegin();
    bool refused = false;
    try {
        CArchive ar(&file, CArchive::load);
        loaded.SerializeBounded(ar, 2);
    } catch (CArchiveException* e) {
        refused = e->m_cause == CArchiveException::badSchema;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(SortOrder, RulesOrderByColumnThenDescendingFirst)
{
    const auto a = Parse("1+").GetAt(0), b = Parse("1-").GetAt(0), c = Parse("2-").GetAt(0);
    EXPECT_TRUE(b < a);
    EXPECT_FALSE(a < b);
    EXPECT_TRUE(a < c);
    EXPECT_FALSE(a == b);
}

} // namespace
