// Password cells order by length before their texts and equal to any other kind.
#include <gtest/gtest.h>

#include "toolkit/grid/cells/text/VzGridCellPassword.h"

namespace {

TEST(VzGridCellPassword, OrderByLengthFirst)
{
    struct Row
    {
        const wchar_t* pszLeft;
        const wchar_t* pszRight;
        int nOrder;
    };
    for (const Row& row : {Row{L"xy", L"abc", -1}, Row{L"abc", L"xy", 1}, Row{L"abd", L"abc", 1},
                           Row{L"same", L"same", 0}}) {
        CVzGridCellPassword left;
        left.SetText(row.pszLeft, false);
        CVzGridCellPassword right;
        right.SetText(row.pszRight, false);
        EXPECT_EQ(row.nOrder, left.Compare(right, 0, 0)) << row.pszLeft << " " << row.pszRight;
    }
    CVzGridCellPassword secret;
    secret.SetText(_T("a"), false);
    CVzGridCellString text;
    text.SetText(_T("z"), false);
    EXPECT_EQ(0, secret.Compare(text, 0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_EQ(_T('*'), secret.GetPasswordChar());
}

} // namespace
