// Command profiles: id allocation, registration, icons and their indexes, removal by mask, basic
// commands, copying, the usage statistics record and its registry key, and the imports from a menu
// resource, a toolbar resource and a live toolbar.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdProfile.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The default size of 4x4 is large enough for the pixel at (1, 1) that IconColor samples.
CVzCmdIcon SolidIcon(COLORREF clr, int cx = 4, int cy = 4)
{
    CVzCmdIcon icon;
    icon.GetNormalImage().CreateFilled(clr, SIZE{cx, cy});
    return icon;
}

// Returns COLORREF(-1) for a missing icon. RGB() leaves the top byte zero, so this value cannot
// equal an expected colour.
COLORREF IconColor(const CVzCmdIcon* pIcon)
{
    return pIcon ? pIcon->GetNormalImage().GetPixelColor(1, 1) : COLORREF(-1);
}

TEST(CmdProfile, AllocationHandsOutTheHighestUnusedIdAndRefusesTakenOnes)
{
    CVzCmdProfile profile(L"alloc");
    EXPECT_STREQ(profile.m_sName, L"alloc");
    EXPECT_EQ(profile.m_nUsageThreshold, 10u);
    CVzCmdItem* pFirst = profile.CmdAllocPtr();
    ASSERT_NE(pFirst, nullptr);
    // Automatic ids start at 0xFFFE and go downwards, so the next one is 0xFFFD.
    EXPECT_EQ(pFirst->m_nCmdId, 0xFFFEu);
    EXPECT_EQ(profile.CmdAllocPtr()->m_nCmdId, 0xFFFDu);
    EXPECT_EQ(profile.CmdAllocPtr(0xFFFE), nullptr);
    // An explicit id with its top bit set is refused even though it is free.
    EXPECT_EQ(profile.CmdAllocPtr(0x80000005), nullptr);
    EXPECT_EQ(profile.CmdAllocPtr(42)->m_nCmdId, 42u);

    // Occupies the whole automatic range. CmdSetup is used because it accepts ids that are already
    // registered, such as 42 and 0xFFFE, where CmdAllocPtr would return null.
    for (UINT nId = 1; nId <= 0xFFFE; ++nId)
        profile.CmdSetup(CVzCmdItem(nId));
    EXPECT_EQ(profile.CmdAllocPtr(), nullptr);
    EXPECT_NE(profile.CmdAllocPtr(0x10000), nullptr) << "explicit ids above the automatic range";
}

TEST(CmdProfile, SetupStoresACopyOnceAndRefusesIdsNeverRegistered)
{
    CVzCmdProfile profile;
    CVzCmdItem item(7);
    item.m_sMenuText = L"&Seven";
    bool bAdded = false;
    ASSERT_TRUE(profile.CmdSetup(item, false, &bAdded));
    EXPECT_TRUE(bAdded);
    CVzCmdItem* pStored = profile.CmdGetPtr(7);
    ASSERT_NE(pStored, nullptr);
    // The profile keeps its own object, so later changes to item do not reach it until CmdSetup is
    // called again.
    EXPECT_NE(pStored, &item);
    EXPECT_EQ(pStored->m_pProfile, &profile);

    item.m_sMenuText = L"&Other";
    item.m_sAccelText = L"F7";
    // Without replacing, a second setup fills only what is still empty: "&Seven" stays, while the
    // missing accelerator becomes "F7". The stored object keeps its address, so pointers to it
    // remain usable.
    ASSERT_TRUE(profile.CmdSetup(item, false, &bAdded));
    EXPECT_FALSE(bAdded);
    EXPECT_EQ(profile.CmdGetPtr(7), pStored);
    EXPECT_STREQ(pStored->m_sMenuText, L"&Seven");
    EXPECT_STREQ(pStored->m_sAccelText, L"F7");
    // With the second argument true the texts are overwritten, again within the same object, as
    // pStored shows.
    ASSERT_TRUE(profile.CmdSetup(item, true));
    EXPECT_STREQ(pStored->m_sMenuText, L"&Other");

    // Zero and ids with the top bit set are outside the range for commands. Removing them is a
    // failure too, unlike removing an ordinary id that is merely unknown.
    for (UINT nId : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(profile.CmdSetup(CVzCmdItem(nId), false, &bAdded)) << nId;
        EXPECT_FALSE(profile.CmdRemove(nId)) << nId;
    }
    EXPECT_EQ(profile.GetCmdCount(), 1);
}

TEST(CmdProfile, RemovingACommandRemovesItsIconAndLowersTheIndexesAboveIt)
{
    CVzCmdProfile profile;
    for (UINT nId = 1; nId <= 5; ++nId) {
        profile.CmdAllocPtr(nId);
        ASSERT_TRUE(profile.CmdSetIconFromIcon(nId, SolidIcon(RGB(nId, 0, 0))));
        // Icons are appended, so command n first gets index n - 1.
        ASSERT_EQ(profile.CmdGetPtr(nId)->m_nIconIndex, int(nId - 1));
    }
    // An item registered with another's icon index shares that icon; it loses it with its owner
    // instead of inheriting the neighbour that moves into the slot.
    CVzCmdItem sharer(6);
    // Index 2 is the icon of command 3, which is removed next.
    sharer.m_nIconIndex = 2;
    ASSERT_TRUE(profile.CmdSetup(sharer));
    bool bRemoved = false;
    ASSERT_TRUE(profile.CmdRemove(3, &bRemoved));
    EXPECT_EQ(profile.CmdGetPtr(6)->m_nIconIndex, -1);
    EXPECT_EQ(profile.CmdGetIconPtr(6), nullptr);
    EXPECT_TRUE(bRemoved);
    EXPECT_EQ(profile.GetIconCount(), 4);
    // Indexes after the removal: commands 4 and 5 move from 3 and 4 to 2 and 3. The -1 only fills
    // the place of command 3, which the loop skips.
    const int expectedIndexes[] = {0, 1, -1, 2, 3};
    for (UINT nId = 1; nId <= 5; ++nId) {
        if (nId == 3)
            continue;
        EXPECT_EQ(profile.CmdGetPtr(nId)->m_nIconIndex, expectedIndexes[nId - 1]) << nId;
        // The colour check matters as much as the index, since it proves that the icon array and
        // the indexes moved together.
        EXPECT_EQ(IconColor(profile.CmdGetIconPtr(nId)), RGB(nId, 0, 0)) << nId;
    }
    EXPECT_TRUE(profile.CmdRemove(3, &bRemoved)) << "an unknown id is no failure";
    EXPECT_FALSE(bRemoved);

    // Taking an icon away (null) works the same way.
    ASSERT_TRUE(profile.CmdSetIcon(1, nullptr, false));
    EXPECT_EQ(profile.CmdGetPtr(1)->m_nIconIndex, -1);
    // Command 5 drops from 3 to 2, because the icon of command 1 lay at index 0 below it.
    EXPECT_EQ(profile.CmdGetPtr(5)->m_nIconIndex, 2);
    EXPECT_EQ(profile.CmdGetIconPtr(1), nullptr);
}

TEST(CmdProfile, SetIconTakesOwnedIconsAndCopiesBorrowedOnes)
{
    CVzCmdProfile profile;
    profile.CmdAllocPtr(1);
    // With true as the third argument the profile takes over this pointer, so the test must not
    // delete it after a successful call.
    CVzCmdIcon* pOwned = new CVzCmdIcon(SolidIcon(RGB(1, 0, 0)));
    ASSERT_TRUE(profile.CmdSetIcon(1, pOwned, true));
    EXPECT_EQ(profile.CmdGetIconPtr(1), pOwned);

    CVzCmdIcon borrowed = SolidIcon(RGB(2, 0, 0));
    ASSERT_TRUE(profile.CmdSetIcon(1, &borrowed, false));
    // Keeping the address means that pointers handed out by CmdGetIconPtr stay valid when a
    // borrowed icon is set.
    EXPECT_EQ(profile.CmdGetIconPtr(1), pOwned) << "a borrowed icon is assigned into the stored one";
    EXPECT_EQ(IconColor(pOwned), RGB(2, 0, 0));

    // An owned icon, in contrast, replaces the stored pointer itself, so pOwned must not be used
    // from here on.
    CVzCmdIcon* pReplacement = new CVzCmdIcon(SolidIcon(RGB(3, 0, 0)));
    ASSERT_TRUE(profile.CmdSetIcon(1, pReplacement, true));
    EXPECT_EQ(profile.CmdGetIconPtr(1), pReplacement);
    // Passing the stored pointer again must not free it before it is kept. The colour read below
    // would otherwise come from a deleted icon.
    EXPECT_TRUE(profile.CmdSetIcon(1, pReplacement, true)) << "the stored icon itself";
    EXPECT_EQ(IconColor(profile.CmdGetIconPtr(1)), RGB(3, 0, 0));
    EXPECT_EQ(profile.GetIconCount(), 1);

    // Refused: the owned icon stays the caller's.
    CVzCmdIcon* pRefused = new CVzCmdIcon(SolidIcon(RGB(4, 0, 0)));
    // Command 99 is not registered. Ownership passes only on success, which is why the test
    // deletes the icon itself.
    EXPECT_FALSE(profile.CmdSetIcon(99, pRefused, true));
    EXPECT_EQ(IconColor(pRefused), RGB(4, 0, 0));
    delete pRefused;

    // An empty icon counts as none.
    ASSERT_TRUE(profile.CmdSetIcon(1, new CVzCmdIcon, true));
    // The call succeeded, so the empty icon was handed over and is not deleted here. It also took
    // the previous icon away.
    EXPECT_EQ(profile.CmdGetIconPtr(1), nullptr);
    EXPECT_EQ(profile.GetIconCount(), 0);
}

TEST(CmdProfile, IconsFromBitmapPartsMakeTheKeyColourTransparent)
{
    CVzCmdProfile profile;
    profile.CmdAllocPtr(1);
    CVzBitmap strip;
    ASSERT_TRUE(strip.CreateFilled(kMagenta, SIZE{8, 4}));
    // Blue covers x from 5 to 7 and y from 1 to 3. In the part that starts at x = 4, pixel (0, 0)
    // is therefore still magenta, and (2, 2), which is (6, 2) in the strip, is blue.
    strip.FillRectColorAlpha(RGB(0, 0, 255), RECT{5, 1, 8, 4}, 255);
    ASSERT_TRUE(profile.CmdSetIconFromBitmapPart(1, strip, kMagenta, RECT{4, 0, 8, 4}));
    const CVzCmdIcon* pIcon = profile.CmdGetIconPtr(1);
    ASSERT_NE(pIcon, nullptr);
    // Starts with a value other than 0, so the zero checked below must have been written by the
    // call.
    BYTE alpha = 0xCC;
    pIcon->GetNormalImage().GetPixelColor(0, 0, &alpha);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(pIcon->GetNormalImage().GetPixelColor(2, 2, &alpha), RGB(0, 0, 255));
    EXPECT_EQ(alpha, 255);
    // The strip is 8 pixels wide, and a part reaching to x = 10 is refused instead of being
    // clipped.
    EXPECT_FALSE(profile.CmdSetIconFromBitmapPart(1, strip, kNoColor, RECT{6, 0, 10, 4}));
    // An empty bitmap is no error. Like a null icon, it takes the command's icon away.
    EXPECT_TRUE(profile.CmdSetIconFromBitmapPart(1, CVzBitmap(), kNoColor, RECT{0, 0, 4, 4}));
    EXPECT_EQ(profile.CmdGetIconPtr(1), nullptr);
}

TEST(CmdProfile, RemoveByMaskMatchesAnyOrAllBits)
{
    const DWORD kA = 0x100, kB = 0x200;
    // Commands 1 to 5 carry the states A, B, A and B, none, none, and command 5 also has the extra
    // bit. In the fourth row B matches 2 and 3 and the extra bit matches 5, which leaves 1 and 4.
    // Two zero masks must match nothing.
    const struct
    {
        const char* name;
        DWORD stateMask, extraMask;
        bool allState, allExtra;
        std::vector<UINT> remaining;
    } rows[] = {
        {"any of two state bits", kA | kB, 0, false, false, {4, 5}},
        {"both state bits", kA | kB, 0, true, false, {1, 2, 4, 5}},
        {"extra bit", 0, 1, false, false, {1, 2, 3, 4}},
        {"state or extra", kB, 1, false, false, {1, 4}},
        {"nothing", 0, 0, false, false, {1, 2, 3, 4, 5}},
    };
    for (const auto& row : rows) {
        CVzCmdProfile profile;
        const DWORD states[] = {kA, kB, kA | kB, 0, 0};
        for (UINT nId = 1; nId <= 5; ++nId) {
            profile.CmdAllocPtr(nId)->m_dwStateFlags = states[nId - 1];
            profile.CmdSetIconFromIcon(nId, SolidIcon(RGB(nId, 0, 0)));
        }
        profile.CmdGetPtr(5)->m_dwExtraFlags = 1;
        profile.CmdRemoveByMask(row.stateMask, row.extraMask, row.allState, row.allExtra);
        std::vector<UINT> remaining;
        for (UINT nId = 1; nId <= 5; ++nId)
            if (profile.CmdIsRegistered(nId)) {
                remaining.push_back(nId);
                // Each survivor must still show its own colour, which fails if removing several
                // commands in one pass leaves a stale icon index.
                EXPECT_EQ(IconColor(profile.CmdGetIconPtr(nId)), RGB(nId, 0, 0)) << row.name << " " << nId;
            }
        EXPECT_EQ(remaining, row.remaining) << row.name;
        EXPECT_EQ(profile.GetIconCount(), INT_PTR(row.remaining.size())) << row.name;
    }
}

TEST(CmdProfile, BasicCommandsSkipUnknownAndSystemIds)
{
    CVzCmdProfile profile;
    profile.CmdAllocPtr(1);
    profile.CmdAllocPtr(2);
    profile.CmdAllocPtr(SC_CLOSE);
    // The list of ids ends with a zero, so no count is passed.
    const UINT known[] = {1, 2, 0};
    EXPECT_TRUE(profile.SetBasicCommands(known));
    EXPECT_TRUE(profile.CmdGetPtr(2)->m_dwStateFlags & CVzCmdItem::kBasic);
    const UINT mixed[] = {1, 77, SC_CLOSE, 0};
    // The unknown id 77 and the system command SC_CLOSE make the result false, yet the valid id 1
    // in the same list is still processed and loses its flag.
    EXPECT_FALSE(profile.SetBasicCommands(mixed, false));
    EXPECT_FALSE(profile.CmdGetPtr(1)->m_dwStateFlags & CVzCmdItem::kBasic);
    EXPECT_FALSE(profile.CmdGetPtr(SC_CLOSE)->m_dwStateFlags & CVzCmdItem::kBasic);
    EXPECT_FALSE(profile.SetBasicCommands(nullptr));
}

TEST(CmdProfile, AssignFromOtherCopiesItemsAndIconsDeeply)
{
    CVzCmdProfile source(L"source");
    source.m_nUsageThreshold = 33;
    source.m_nTotalUsage = 12;
    source.m_dwValue = 0xABCD;
    source.CmdAllocPtr(1)->m_sMenuText = L"One";
    source.CmdAllocPtr(2);
    source.CmdSetIconFromIcon(2, SolidIcon(RGB(9, 9, 9)));
    CVzCmdProfile copy(L"copy");
    // A command that exists only in the target. It must be gone afterwards, because assigning
    // replaces the contents and does not merge them.
    copy.CmdAllocPtr(50);
    copy.AssignFromOther(source);
    EXPECT_STREQ(copy.m_sName, L"source");
    EXPECT_EQ(copy.m_nUsageThreshold, 33u);
    EXPECT_EQ(copy.m_nTotalUsage, 12u);
    EXPECT_EQ(copy.m_dwValue, 0xABCDu);
    EXPECT_FALSE(copy.CmdIsRegistered(50));
    ASSERT_NE(copy.CmdGetPtr(1), source.CmdGetPtr(1));
    // The copied item must point back to its new profile. A plain copy of the pointer would still
    // name the source.
    EXPECT_EQ(copy.CmdGetPtr(1)->m_pProfile, &copy);
    EXPECT_STREQ(copy.CmdGetPtr(1)->m_sMenuText, L"One");
    ASSERT_NE(copy.CmdGetIconPtr(2), nullptr);
    // Separate icon objects keep the two profiles from freeing or changing each other's images.
    EXPECT_NE(copy.CmdGetIconPtr(2), source.CmdGetIconPtr(2));
    EXPECT_EQ(IconColor(copy.CmdGetIconPtr(2)), RGB(9, 9, 9));
}

// ---- Usage statistics ----

std::vector<DWORD> StoreState(CVzCmdProfile& profile)
{
    CMemFile file;
    {
        // The archive buffers its output and flushes it when it is destroyed. The inner scope
        // makes that happen before the file's length is read.
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(profile.SerializeState(ar));
    }
    std::vector<DWORD> words(size_t(file.GetLength() / 4));
    file.SeekToBegin();
    file.Read(words.data(), UINT(words.size() * 4));
    return words;
}

bool LoadState(CVzCmdProfile& profile, const std::vector<DWORD>& words, bool bThrow = false)
{
    CMemFile file;
    file.Write(words.data(), UINT(words.size() * 4));
    // Writing left the position at the end of the file, and the archive reads from the current
    // position.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return profile.SerializeState(ar, bThrow);
}

TEST(CmdProfile, StatisticsRecordHoldsTheTotalAndTheCountedCommands)
{
    CVzCmdProfile profile;
    profile.m_nTotalUsage = 9;
    profile.CmdAllocPtr(3);
    // The record is five zero words, the total, pairs of id and count, and a zero id as its end.
    // Command 3 has no usage yet and is left out.
    EXPECT_EQ(StoreState(profile), (std::vector<DWORD>{0, 0, 0, 0, 0, 9, 0}));

    profile.CmdGetPtr(3)->m_nUsageCount = 4;
    profile.CmdAllocPtr(4)->m_nUsageCount = 5;
    profile.CmdGetPtr(4)->SetBasic(true);
    profile.CmdAllocPtr(SC_MOVE)->m_nUsageCount = 6;
    // Only command 3 is written with its count of 4: command 4 is basic and SC_MOVE is a system
    // command. The total of 9 is stored as it stands, not computed from the counts.
    EXPECT_EQ(StoreState(profile), (std::vector<DWORD>{0, 0, 0, 0, 0, 9, 3, 4, 0}));
}

TEST(CmdProfile, LoadingStatisticsSetsOnlyOrdinaryKnownCommands)
{
    CVzCmdProfile profile;
    profile.CmdAllocPtr(3)->m_nUsageCount = 1;
    profile.CmdAllocPtr(4)->SetExcludedFromUsage(true);
    profile.CmdAllocPtr(5)->m_nUsageCount = 8;
    profile.CmdAllocPtr(SC_MOVE);
    // The five leading words are not zero here and the record is still accepted. Of the pairs only
    // 3 with 11 takes effect: 4 is excluded from usage, 99 is unknown and SC_MOVE is a system
    // command.
    ASSERT_TRUE(LoadState(profile, {7, 7, 7, 7, 7, 40, 3, 11, 4, 12, 99, 13, SC_MOVE, 14, 0}));
    EXPECT_EQ(profile.m_nTotalUsage, 40u);
    EXPECT_EQ(profile.CmdGetPtr(3)->GetUsage(), 11u);
    EXPECT_EQ(profile.CmdGetPtr(4)->GetUsage(), 0u);
    EXPECT_EQ(profile.CmdGetPtr(5)->GetUsage(), 8u) << "not named: kept";
    EXPECT_EQ(profile.CmdGetPtr(SC_MOVE)->GetUsage(), 0u);
    // Loading sets counts but does not register commands that the record names.
    EXPECT_FALSE(profile.CmdIsRegistered(99));
}

TEST(CmdProfile, AShortStatisticsRecordFailsAndChangesNothing)
{
    // The records break off before the total, between an id and its count, and just before the
    // closing zero. The last one holds a complete pair, so values may be applied only after the
    // end mark has been read.
    const std::vector<DWORD> shortRecords[] = {{0, 0, 0}, {0, 0, 0, 0, 0, 40, 3}, {0, 0, 0, 0, 0, 40, 3, 11}};
    for (const auto& words : shortRecords) {
        CVzCmdProfile profile;
        profile.m_nTotalUsage = 2;
        profile.CmdAllocPtr(3)->m_nUsageCount = 1;
        EXPECT_FALSE(LoadState(profile, words)) << words.size();
        EXPECT_EQ(profile.m_nTotalUsage, 2u) << words.size();
        EXPECT_EQ(profile.CmdGetPtr(3)->GetUsage(), 1u) << words.size();
        bool bThrown = false;
        try {
            // The same record is loaded again with throwing switched on, where the failure must
            // arrive as an exception instead of false.
            LoadState(profile, words, true);
        } catch (CException* pException) {
            bThrown = pException->IsKindOf(RUNTIME_CLASS(CArchiveException));
            // MFC exceptions are caught by pointer, and the handler has to release them with
            // Delete.
            pException->Delete();
        }
        EXPECT_TRUE(bThrown) << words.size();
    }
}

} // namespace
