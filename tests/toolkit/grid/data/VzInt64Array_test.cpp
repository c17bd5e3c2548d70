// The sortable array of 64-bit integers: its sort orders signed values either way, and every exchange
// goes through the element swap a class over it can follow.
#include <gtest/gtest.h>

#include "toolkit/grid/data/VzInt64Array.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Keeps each exchange the sort asks for.
class CRecordingArray : public CVzInt64Array
{
public:
    std::vector<std::pair<int, int>> m_swaps;
    void SwapElements(int nFirst, int nSecond) override
    {
        m_swaps.emplace_back(nFirst, nSecond);
        CVzInt64Array::SwapElements(nFirst, nSecond);
    }
};

std::vector<LONGLONG> Values(const CVzInt64Array& array)
{
    std::vector<LONGLONG> values;
    for (int i = 0; i < array.GetCount(); ++i)
        values.push_back(array.GetAt(i));
    return values;
}

TEST(VzInt64Array, SortsThroughTheElementSwap)
{
    constexpr LONGLONG kBig = 0x123456789ALL;
    struct Row
    {
        const char* pszName;
        std::vector<LONGLONG> values;
    } const rows[] = {
        {"empty", {}},
        {"one", {7}},
        {"values beyond 32 bits", {kBig, -kBig, kBig + 1, 0, kBig - 1}},
        {"extremes", {LLONG_MAX, LLONG_MIN, -1, 1, LLONG_MIN + 1}},
        {"repeats", {5, 3, 5, 3, 5, 1, 5}},
        {"already in order", {1, 2, 3, 4, 5, 6}},
        {"reversed", {6, 5, 4, 3, 2, 1}},
    };
    for (const Row& row : rows) {
        for (const bool bAscending : {true, false}) {
            CRecordingArray array;
            for (LONGLONG nValue : row.values)
                array.Add(nValue);
            array.Sort(bAscending);

            std::vector<LONGLONG> expected = row.values;
            if (bAscending)
                std::sort(expected.begin(), expected.end());
            else
                std::sort(expected.begin(), expected.end(), std::greater<LONGLONG>());
            EXPECT_EQ(Values(array), expected) << row.pszName << (bAscending ? ", ascending" : ", descending");

            // The recorded exchanges alone turn the values into the result, and none exchanges equals.
            std::vector<LONGLONG> replayed = row.values;
            for (const auto& swap : array.m_swaps) {
                EXPECT_NE(replayed[size_t(swap.first)], replayed[size_t(swap.second)]) << row.pszName;
                std::swap(replayed[size_t(swap.first)], replayed[size_t(swap.second)]);
            }
            EXPECT_EQ(replayed, expected) << row.pszName << (bAscending ? ", ascending" : ", descending");
        }
    }
}

} // namespace
