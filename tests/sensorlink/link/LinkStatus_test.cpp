// The link's error flags: texts, display order, the lists that connecting and connected clear, and
// the error-check flag that silences a status once read.
#include "sensorlink/link/LinkStatus.h"

#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rows sample the mapping rather than list it in full. Code 0 means no error and gives an
// empty text, while 14 and -1, on either side of the valid codes 1 to 13, fall back to the
// unknown-error text.
TEST(LinkStatus, ErrorTexts)
{
    const struct
    {
        int code;
        const wchar_t* text;
    } rows[] = {
        {0, L""},
        {1, L"Hardware driver missing / error"},
        {5, L"Connection to meter was lost"},
        {10, L"Unsuported device (unknown product code)"},
        {13, L"Write protection violation"},
        {14, L"Unknown error"},
        {-1, L"Unknown error"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CLinkStatus::GetErrorText(row.code), CString(row.text)) << "code " << row.code;
}

// Shown in the order 7, 6, 2, 1, 8, 3, 10, 11, 9, 4, 13, 12, 5. A missing database (11) stays raised,
// so it must not hide the port and product-code errors ahead of it.
TEST(LinkStatus, PendingErrorFollowsTheDisplayOrder)
{
    // Neither the raise order nor the number decides which error is shown: {9, 11} shows the later
    // 11, {3, 10} the earlier 3, and {1, 2} shows 2 while {1, 8} shows 1.
    struct Row
    {
        std::vector<int> raised;
        int shown;
    } rows[] = {
        {{5, 6, 7}, 7}, {{7, 11}, 7},   {{11, 6}, 6},   {{11, 2}, 2},   {{11, 1}, 1},
        {{11, 8}, 8},   {{11, 3}, 3},   {{11, 10}, 10}, {{9, 11}, 11},  {{4, 11}, 11},
        {{1, 2}, 2},    {{1, 8}, 1},    {{3, 8}, 8},    {{3, 10}, 3},   {{4, 9}, 9},
        {{4, 13}, 4},   {{12, 13}, 13}, {{5, 12}, 12},  {{5}, 5},
    };
    for (const Row& row : rows) {
        // A fresh status for each row, since raised flags stay set and would leak into the next
        // one.
        CLinkStatus status;
        for (int code : row.raised)
            status.SetError(code);
        // The message reads the first raised code, so a row must raise at least one.
        EXPECT_EQ(status.GetPendingError(false), row.shown) << "first raised " << row.raised[0];
    }
}

TEST(LinkStatus, ClearListsKeepWhatTheyDoNotName)
{
    // SetError also takes the negative clear codes. The value -4 names no list, so all thirteen
    // errors must survive it.
    struct Row
    {
        int clear;
        std::vector<int> survivors;
    } rows[] = {
        {kClearConnectList, {11}},
        {kClearConnectListAgain, {11}},
        {kClearConnectedList, {7, 11, 12, 13}},
        {-4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const Row& row : rows) {
        CLinkStatus status;
        // Every valid code is raised first, so whatever is absent afterwards was removed by the
        // clear code.
        for (int code = 1; code <= 13; ++code)
            status.SetError(code);
        status.SetError(row.clear);
        std::vector<int> survivors;
        // Codes are collected in ascending order and the vectors compare element by element, so
        // survivors must be listed ascending in the rows.
        for (int code = 1; code <= 13; ++code) {
            if (status.IsErrorSet(code))
                survivors.push_back(code);
        }
        EXPECT_EQ(survivors, row.survivors) << "clear " << row.clear;
    }
}

TEST(LinkStatus, ErrorCheckSilencesUntilTheNextChange)
{
    // One status runs through all the steps, so each expectation depends on the calls before it.
    CLinkStatus status;
    EXPECT_EQ(status.GetPendingError(false), 0);
    // 0 and 14 lie just outside the valid codes and must raise nothing.
    status.SetError(0);
    status.SetError(14);
    EXPECT_EQ(status.GetPendingError(false), 0);

    status.SetError(kComErrorNoMeter);
    // Passing true only withholds the error; the flag stays set, and the next call with false
    // returns 4.
    EXPECT_EQ(status.GetPendingError(true), 0) << "nothing is reported while connecting";
    EXPECT_EQ(status.GetPendingError(false), 4);
    EXPECT_EQ(status.GetPendingError(false), 4) << "reading does not clear";
    status.SetError(kClearConnectList);
    EXPECT_EQ(status.GetPendingError(false), 0);
    status.SetError(kComErrorDeviceDefinition);
    EXPECT_EQ(status.GetPendingError(false), 11);
}

TEST(LinkStatus, ClearingOneErrorLeavesTheOthers)
{
    CLinkStatus status;
    status.SetError(kComErrorDeviceDefinition);
    status.SetError(kComErrorNoMeter);
    // 11 comes before 4 in the display order, so 4 shows only once 11 is cleared.
    EXPECT_EQ(status.GetPendingError(false), 11);
    status.ClearError(kComErrorDeviceDefinition);
    EXPECT_FALSE(status.IsErrorSet(kComErrorDeviceDefinition));
    EXPECT_EQ(status.GetPendingError(false), 4);
    status.ClearError(kComErrorNoMeter);
    EXPECT_EQ(status.GetPendingError(false), 0);
    // Clearing codes outside the valid range must leave the status unchanged.
    status.ClearError(0);
    status.ClearError(14);
    EXPECT_EQ(status.GetPendingError(false), 0);
}

TEST(LinkStatus, UnknownDeviceTexts)
{
    CLinkStatus status;
    EXPECT_FALSE(status.HasUnknownDeviceTexts());
    EXPECT_EQ(status.GetUnknownDeviceText(1), CString());
    status.SetUnknownDeviceText(1, L"K99");
    EXPECT_TRUE(status.HasUnknownDeviceTexts());
    // The text set as K99 reads back with a question mark appended.
    EXPECT_EQ(status.GetUnknownDeviceText(1), CString(L"K99 ?"));
    status.ClearUnknownDeviceTexts();
    EXPECT_EQ(status.GetUnknownDeviceText(1), CString());
}

} // namespace
