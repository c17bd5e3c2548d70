// Join manager: blocks set and cleared, and blocks following inserted and removed columns and rows,
// with the notifications each change sends.
#include <gtest/gtest.h>

#include "toolkit/grid/data/VzGridJoinManager.h"

#include <string>

namespace {

// Records the notifications instead of passing them to a provider.
class CRecordingJoinManager : public CVzGridJoinManager
{
public:
    // The provider argument is ignored in all four overrides, so the tests can pass null for it.
    void NotifyJoined(ULONG c, ULONG r, ULONG w, ULONG h, CVzGridDataProvider*) override
    {
        m_log += "joined " + Block(c, r, w, h) + "; ";
    }
    void NotifyUnjoined(ULONG c, ULONG r, ULONG w, ULONG h, CVzGridDataProvider*) override
    {
        m_log += "unjoined " + Block(c, r, w, h) + "; ";
    }
    // The old position comes first, then the new one and the unchanged size. The second parameter
    // is orow since C++ reserves the word or as an operator.
    void NotifyMoved(ULONG oc, ULONG orow, ULONG c, ULONG r, ULONG w, ULONG h, CVzGridDataProvider*) override
    {
        m_log +=
            "moved " + std::to_string(oc) + "," + std::to_string(orow) + " to " + Block(c, r, w, h) + "; ";
    }
    // The old size precedes the new one; the top left cell stays where it is.
    void NotifyResized(ULONG c, ULONG r, ULONG ow, ULONG oh, ULONG w, ULONG h, CVzGridDataProvider*) override
    {
        m_log +=
            "resized " + Block(c, r, ow, oh) + " to " + std::to_string(w) + "x" + std::to_string(h) + "; ";
    }
    static std::string Block(ULONG c, ULONG r, ULONG w, ULONG h)
    {
        return std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(w) + "x" +
               std::to_string(h);
    }
    // Entries are appended in call order, so comparing the whole string also catches notifications
    // that are missing, extra or out of order.
    std::string m_log;
};

TEST(VzGridJoinManager, SetAndClear)
{
    CRecordingJoinManager joins;
    // A cell without a block reports 1x1 instead of an error, so 1x1 stands for "not joined"
    // throughout.
    EXPECT_EQ(CSize(1, 1), joins.GetJoin(4, 4));
    joins.SetJoin(4, 4, 2, 3, nullptr);
    EXPECT_EQ(CSize(2, 3), joins.GetJoin(4, 4));
    // Changing the size of an existing block through SetJoin sends an unjoin for the old size and
    // then a join for the new one, not a resize.
    joins.SetJoin(4, 4, 3, 3, nullptr);
    // Setting 1x1 removes the entry and sends only the unjoin.
    joins.SetJoin(4, 4, 1, 1, nullptr);
    EXPECT_EQ(CSize(1, 1), joins.GetJoin(4, 4));
    EXPECT_EQ(0, joins.GetJoinCount());
    EXPECT_EQ("joined 4,4 2x3; unjoined 4,4 2x3; joined 4,4 3x3; unjoined 4,4 3x3; ", joins.m_log);
}

TEST(VzGridJoinManager, BlocksFollowStructuralChanges)
{
    struct Row
    {
        const char* name;
        void (*change)(CVzGridJoinManager&);
        // Sizes read after the change at (1, 2), where the block starts out, and at (3, 2), where
        // an insertion of two columns moves it.
        CSize expectedAt1, expectedAt3;
        const char* log;
    } rows[] = {
        {"insert inside widens", [](CVzGridJoinManager& j) { j.OnColumnsInserted(3, 2, nullptr); },
         CSize(6, 2), CSize(1, 1), "resized 1,2 4x2 to 6x2; "},
        {"insert at start moves", [](CVzGridJoinManager& j) { j.OnColumnsInserted(1, 2, nullptr); },
         CSize(1, 1), CSize(4, 2), "moved 1,2 to 3,2 4x2; "},
        {"insert after leaves", [](CVzGridJoinManager& j) { j.OnColumnsInserted(5, 2, nullptr); },
         CSize(4, 2), CSize(1, 1), ""},
        {"remove before moves", [](CVzGridJoinManager& j) { j.OnColumnsRemoved(0, 1, nullptr); }, CSize(1, 1),
         CSize(1, 1), "moved 1,2 to 0,2 4x2; "},
        {"remove inside shrinks", [](CVzGridJoinManager& j) { j.OnColumnsRemoved(2, 2, nullptr); },
         CSize(2, 2), CSize(1, 1), "resized 1,2 4x2 to 2x2; "},
        {"remove the start splits off the rest",
         [](CVzGridJoinManager& j) { j.OnColumnsRemoved(0, 2, nullptr); }, CSize(1, 1), CSize(1, 1),
         "unjoined 1,2 4x2; joined 0,2 3x2; "},
        {"remove all of it", [](CVzGridJoinManager& j) { j.OnColumnsRemoved(1, 4, nullptr); }, CSize(1, 1),
         CSize(1, 1), "unjoined 1,2 4x2; "},
        {"rows inserted above move", [](CVzGridJoinManager& j) { j.OnRowsInserted(0, 1, nullptr); },
         CSize(1, 1), CSize(1, 1), "moved 1,2 to 1,3 4x2; "},
        {"row removed inside shrinks", [](CVzGridJoinManager& j) { j.OnRowsRemoved(3, 1, nullptr); },
         CSize(4, 1), CSize(1, 1), "resized 1,2 4x2 to 4x1; "},
    };
    for (const Row& row : rows) {
        CRecordingJoinManager joins;
        joins.SetJoin(1, 2, 4, 2, nullptr);
        // Drops the entry for the setup join, leaving only what the change itself sends.
        joins.m_log.clear();
        row.change(joins);
        EXPECT_EQ(row.expectedAt1, joins.GetJoin(1, 2)) << row.name;
        EXPECT_EQ(row.expectedAt3, joins.GetJoin(3, 2)) << row.name;
        EXPECT_EQ(row.log, joins.m_log) << row.name;
    }
}

// The blocks lie side by side, and a shift by 2 moves each one to the key its neighbour held.
// Updating the keys in place could overwrite a block that has not moved yet.
TEST(VzGridJoinManager, NeighbouringBlocksNeverOverwriteEachOther)
{
    CVzGridJoinManager joins;
    for (ULONG nColumn = 0; nColumn < 20; nColumn += 2)
        joins.SetJoin(nColumn, 0, 2, 1, nullptr);
    joins.OnColumnsInserted(0, 2, nullptr);
    EXPECT_EQ(10, joins.GetJoinCount());
    for (ULONG nColumn = 2; nColumn < 22; nColumn += 2)
        EXPECT_EQ(CSize(2, 1), joins.GetJoin(nColumn, 0)) << nColumn;
    // The shift now runs the other way, so an update order that suits insertion only would fail
    // here. Columns 0 and 1 are free at this point, so no block is lost.
    joins.OnColumnsRemoved(0, 2, nullptr);
    for (ULONG nColumn = 0; nColumn < 20; nColumn += 2)
        EXPECT_EQ(CSize(2, 1), joins.GetJoin(nColumn, 0)) << nColumn;

    // A block shrunk to one cell is dropped.
    joins.OnColumnsRemoved(1, 1, nullptr);
    EXPECT_EQ(CSize(1, 1), joins.GetJoin(0, 0));
    // The block at 0 loses one of its two columns and becomes 1x1, which leaves nine of the ten.
    EXPECT_EQ(9, joins.GetJoinCount());
}

} // namespace
