// The graph rows the frame keeps for the value graph: the lists a connect fills, their limit of four,
// the zoom locks and the display-mode choice.
#include "GraphSettingsRows.h"

#include "ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphSettingsRows, AConnectGraphsTheFirstFourGraphableValuesAndLocksOnlyOnZoom)
{
    CGraphSettingsRows rows;
    const std::vector<CString> names = {L"A", L"B", L"C", L"D", L"E", L"F"};
    rows.SetValueNames(names, {L"B", L"C", L"D", L"E", L"F"}, true);
    GraphSettings settings;
    rows.GetGraphSettings(settings);
    EXPECT_EQ(settings.m_graphed, (std::vector<CString>{L"B", L"C", L"D", L"E"}));
    EXPECT_TRUE(settings.m_zeroOfScale.empty());
    EXPECT_EQ(settings.m_locked, std::set<CString>{kLockOnZoom});
    EXPECT_EQ(rows.GetLockScale().entries.size(), names.size() + 1);

    // A lost connection keeps the lists until the next connect.
    rows.SetValueNames({}, {}, false);
    rows.GetGraphSettings(settings);
    EXPECT_EQ(settings.m_graphed.size(), 4u);

    // Locking checks the first four entries ("LockOnZoom" among them), unlocking keeps only that one.
    EXPECT_EQ(rows.LockAllScales(true), (std::set<CString>{kLockOnZoom, L"A", L"B", L"C"}));
    EXPECT_EQ(rows.LockAllScales(false), std::set<CString>{kLockOnZoom});
}

TEST(GraphSettingsRows, TheDisplayModeTakesOnlyItsFourChoices)
{
    CGraphSettingsRows rows;
    const struct
    {
        int mode;
        int shown;
    } cases[] = {{2, 2}, {4, 2}, {-1, 2}, {3, 3}, {0, 0}};
    for (const auto& row : cases) {
        rows.SetGraphDisplayMode(row.mode);
        EXPECT_EQ(rows.GetDisplayMode(), row.shown) << row.mode;
    }
}

} // namespace
