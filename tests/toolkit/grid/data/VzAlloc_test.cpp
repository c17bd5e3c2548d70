// Cell allocator: bitmap sizes and rounding, paged slots and page life cycle, foreign and repeated
// frees, reallocation with zero fill, and the COM identity rules.
#include <gtest/gtest.h>

#include "toolkit/grid/data/VzAlloc.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

namespace {

// Releases an allocator at the end of a test.
struct AllocatorRef
{
    // Takes over the reference that new hands out, so the one Release in the destructor balances
    // it and no test has to clean up on an early return.
    explicit AllocatorRef(CVzAlloc* p) : p(p) {}
    ~AllocatorRef() { p->Release(); }
    CVzAlloc* operator->() const { return p; }
    CVzAlloc* p;
};

// Scans byte by byte and stops at the first one set. A length of 0 counts as all zero.
bool AllZero(const void* pBlock, size_t nBytes)
{
    const BYTE* p = static_cast<const BYTE*>(pBlock);
    for (size_t i = 0; i < nBytes; i++)
        if (p[i])
            return false;
    return true;
}

TEST(VzAlloc, BitmapSizesAndRounding)
{
    // A page keeps one bit per slot, rounded up to whole bytes, so 9 and 10 slots both need 2
    // bytes. With 1 or 0 slots there are no pages and so no bitmap. The 200000 of the last row is
    // cut to kVzAllocMaxPageSlots before the bytes are worked out.
    struct Row
    {
        ULONG nSlots, nBitmap;
    } rows[] = {{256, 32}, {10, 2}, {8, 1}, {9, 2}, {1, 0}, {0, 0}, {200000, kVzAllocMaxPageSlots / 8}};
    for (const Row& row : rows) {
        AllocatorRef allocator(new CVzAlloc(row.nSlots, false, nullptr, false, 1));
        EXPECT_EQ(row.nBitmap, allocator->GetBitmapSize()) << row.nSlots;
    }
    // The last constructor argument is the step that sizes are rounded up to. With 1024, a size of
    // 10 becomes 1024 and 1025 becomes 2048, while 0 stays 0. With a step of 1 a size is left as
    // it is.
    AllocatorRef coarse(new CVzAlloc(1, false, nullptr, false, 1024));
    EXPECT_EQ(1024u, coarse->AlignSize(10));
    EXPECT_EQ(0u, coarse->AlignSize(0));
    EXPECT_EQ(2048u, coarse->AlignSize(1025));
    AllocatorRef fine(new CVzAlloc(1, false, nullptr, false, 1));
    EXPECT_EQ(10u, fine->AlignSize(10));
}

TEST(VzAlloc, PagedSlotsFillPagesAndEmptyPagesGo)
{
    // Ten slots to a page, so the 20 blocks below need exactly two pages. The fourth argument asks
    // for zero-filled blocks.
    AllocatorRef allocator(new CVzAlloc(10, false, nullptr, true, 1));
    std::vector<void*> blocks;
    for (int i = 0; i < 20; i++) {
        void* p = allocator->Alloc(24);
        ASSERT_NE(nullptr, p);
        EXPECT_TRUE(AllZero(p, 24));
        // Dirties the block, so that the zero check on the reused slot further down can pass only
        // if the allocator clears it again.
        std::memset(p, 0xAB, 24);
        blocks.push_back(p);
    }
    // A set drops duplicates, so 20 entries mean that no slot was handed out twice.
    EXPECT_EQ(20u, std::set<void*>(blocks.begin(), blocks.end()).size());
    EXPECT_EQ(2u, allocator->GetPageCount());
    EXPECT_EQ(24u, allocator->GetSize(blocks[7]));
    EXPECT_EQ(1, allocator->DidAlloc(blocks[19]));

    // With both pages full, a freed slot is the next one handed out, zero-filled again.
    allocator->Free(blocks[3]);
    void* pAgain = allocator->Alloc(24);
    EXPECT_EQ(blocks[3], pAgain);
    EXPECT_TRUE(AllZero(pAgain, 24));
    EXPECT_EQ(2u, allocator->GetPageCount());

    // Emptying one of several pages frees it; the only page of a size stays without bit 0.
    for (int i = 0; i < 10; i++)
        allocator->Free(blocks[i]);
    // Block 3 is in use again through pAgain, so the ten frees above match ten live blocks and
    // empty one page.
    EXPECT_EQ(1u, allocator->GetPageCount());
    for (int i = 10; i < 20; i++)
        allocator->Free(blocks[i]);
    EXPECT_EQ(1u, allocator->GetPageCount());
    // An empty page kept back for reuse goes only on this call. Without it the count would stay at
    // 1.
    allocator->HeapMinimize();
    EXPECT_EQ(0u, allocator->GetPageCount());

    // With the second argument true even the only page of a size goes as soon as its last block is
    // freed, with no call to HeapMinimize.
    AllocatorRef eager(new CVzAlloc(10, true, nullptr, false, 1));
    void* p = eager->Alloc(8);
    eager->Free(p);
    EXPECT_EQ(0u, eager->GetPageCount());
}

TEST(VzAlloc, SlotsAreAsFarApartAsTheirSizeNeeds)
{
    // Sizes a multiple of the largest alignment keep it; others stand 8-aligned without padding.
    constexpr SIZE_T kLargest = alignof(std::max_align_t);
    // The stride is the distance between neighbouring slots. A size of 12 is padded to 16 and 1 to
    // 8, while 104 and 88 are already multiples of 8 and get no padding.
    struct Row
    {
        SIZE_T nSize, nStride, nAlignment;
    } rows[] = {{104, 104, 8}, {88, 88, 8}, {96, 96, kLargest}, {32, 32, kLargest}, {12, 16, 8}, {1, 8, 8}};
    for (const Row& row : rows) {
        AllocatorRef allocator(new CVzAlloc(16, false, nullptr, true, 1));
        std::vector<BYTE*> blocks;
        for (int i = 0; i < 3; i++)
            blocks.push_back(static_cast<BYTE*>(allocator->Alloc(row.nSize)));
        // Slots need not be handed out in address order, so the addresses are sorted before their
        // distances are taken.
        std::sort(blocks.begin(), blocks.end());
        EXPECT_EQ(row.nStride, SIZE_T(blocks[1] - blocks[0])) << row.nSize;
        EXPECT_EQ(row.nStride, SIZE_T(blocks[2] - blocks[1])) << row.nSize;
        for (BYTE* p : blocks)
            EXPECT_EQ(0u, reinterpret_cast<UINT_PTR>(p) % row.nAlignment) << row.nSize;
        EXPECT_EQ(1, allocator->DidAlloc(blocks[1])) << row.nSize;
        // An address half a stride into a slot belongs to the page but starts no block, so it must
        // not count as allocated.
        EXPECT_EQ(0, allocator->DidAlloc(blocks[1] + row.nStride / 2)) << row.nSize;
    }
}

TEST(VzAlloc, ForeignAndRepeatedFreesAreIgnored)
{
    // One slot selects direct allocation and 256 selects pages. Both must obey the same rules,
    // although they find a block in different ways.
    for (ULONG nSlots : {1u, 256u}) {
        AllocatorRef allocator(new CVzAlloc(nSlots, false, nullptr, false, 1));
        AllocatorRef other(new CVzAlloc(nSlots, false, nullptr, false, 1));
        BYTE* p = static_cast<BYTE*>(allocator->Alloc(40));
        BYTE* q = static_cast<BYTE*>(allocator->Alloc(40));
        void* pForeign = other->Alloc(40);
        int nLocal = 0;

        // Three pointers this allocator never handed out: another allocator's block, a stack
        // address and the inside of a live block. Each must leave both allocators unchanged.
        allocator->Free(pForeign);
        allocator->Free(&nLocal);
        allocator->Free(p + 1);
        // DidAlloc has three answers: 1 for a live block of this allocator, 0 for any other
        // address and -1 for null.
        EXPECT_EQ(0, allocator->DidAlloc(pForeign)) << nSlots;
        EXPECT_EQ(0, allocator->DidAlloc(p + 8)) << nSlots;
        EXPECT_EQ(-1, allocator->DidAlloc(nullptr)) << nSlots;
        // A paged allocator answers no size for a foreign block, a direct one -1.
        const SIZE_T nNoSize = nSlots > 1 ? 0 : SIZE_T(-1);
        EXPECT_EQ(nNoSize, allocator->GetSize(&nLocal)) << nSlots;
        EXPECT_EQ(nNoSize, allocator->GetSize(pForeign)) << nSlots;
        EXPECT_EQ(nullptr, allocator->Realloc(pForeign, 80)) << nSlots;
        EXPECT_EQ(1, other->DidAlloc(pForeign)) << nSlots;

        allocator->Free(p);
        // The second free of p must do nothing. If it released a slot or a page again, q would
        // suffer, which the next two checks would show.
        allocator->Free(p);
        EXPECT_EQ(1, allocator->DidAlloc(q)) << nSlots;
        EXPECT_EQ(40u, allocator->GetSize(q)) << nSlots;
        allocator->Free(q);
        other->Free(pForeign);
    }
}

TEST(VzAlloc, ReallocKeepsContentAndZeroesTheGrownPart)
{
    for (ULONG nSlots : {1u, 16u}) {
        AllocatorRef allocator(new CVzAlloc(nSlots, false, nullptr, true, 1));
        BYTE* p = static_cast<BYTE*>(allocator->Alloc(16));
        std::memset(p, 0x5A, 16);
        BYTE* q = static_cast<BYTE*>(allocator->Realloc(p, 64));
        // From here on q stands for the block and p must not be used, since growing from 16 to 64
        // bytes may move it.
        ASSERT_NE(nullptr, q);
        EXPECT_EQ(64u, allocator->GetSize(q)) << nSlots;
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(0x5A, q[i]) << nSlots;
        EXPECT_TRUE(AllZero(q + 16, 48)) << nSlots;
        // Shrinking to 8 bytes keeps the front of the block, so byte 7 is the last one that must
        // survive.
        BYTE* r = static_cast<BYTE*>(allocator->Realloc(q, 8));
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(0x5A, r[7]) << nSlots;
        // None of these calls yields a block. A null source does not turn Realloc into Alloc, and
        // a size of 0 gives null in both.
        EXPECT_EQ(nullptr, allocator->Realloc(r, 0)) << nSlots;
        EXPECT_EQ(nullptr, allocator->Realloc(nullptr, 8)) << nSlots;
        EXPECT_EQ(nullptr, allocator->Alloc(0)) << nSlots;
        allocator->Free(r);
    }
}

TEST(VzAlloc, DupString)
{
    AllocatorRef allocator(new CVzAlloc(1, false, nullptr, false, 1));
    LPWSTR psz = allocator->DupString(L"Sensor");
    EXPECT_STREQ(L"Sensor", psz);
    // Six letters and the terminator make 7 characters, so the copy is sized in bytes with its
    // terminator included.
    EXPECT_EQ(7 * sizeof(WCHAR), allocator->GetSize(psz));
    allocator->Free(psz);
    EXPECT_EQ(nullptr, allocator->DupString(nullptr));
    LPWSTR pszEmpty = allocator->DupString(L"");
    EXPECT_STREQ(L"", pszEmpty);
    allocator->Free(pszEmpty);
}

TEST(VzAlloc, InterfacesAndParent)
{
    // The parent is declared first and therefore released last, after the allocator that refers to
    // it.
    AllocatorRef parent(new CVzAlloc(1, false, nullptr, false, 1));
    AllocatorRef allocator(new CVzAlloc(1, false, parent.p, false, 1));
    IUnknown* pUnknown = nullptr;
    // COM identity requires one IUnknown for the whole object, so a child answers with its
    // parent's, while IMalloc below is its own.
    ASSERT_EQ(S_OK, allocator->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)));
    EXPECT_EQ(static_cast<IUnknown*>(parent.p), pUnknown) << "IUnknown is the parent's";
    pUnknown->Release();
    IMalloc* pMalloc = nullptr;
    ASSERT_EQ(S_OK, allocator->QueryInterface(IID_IMalloc, reinterpret_cast<void**>(&pMalloc)));
    EXPECT_EQ(static_cast<IMalloc*>(allocator.p), pMalloc);
    pMalloc->Release();
    IStream* pStream = nullptr;
    EXPECT_EQ(E_NOINTERFACE, allocator->QueryInterface(IID_IStream, reinterpret_cast<void**>(&pStream)));
    // A null result pointer is refused with the same code as an unknown interface, not with
    // E_POINTER.
    EXPECT_EQ(E_NOINTERFACE, allocator->QueryInterface(IID_IMalloc, nullptr));
    // The count starts at 1 for the creator. It goes to 2 and back, which leaves one reference for
    // AllocatorRef to release.
    EXPECT_EQ(2u, allocator->AddRef());
    EXPECT_EQ(1u, allocator->Release());
}

} // namespace
