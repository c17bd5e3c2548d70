// Cell creation and release through an allocator: clones keep their class, owner and content,
// blocks go back to the allocator they came from, and only cell classes are made; run-time classes.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/TestValueCell.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDown.h"
#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/data/VzGridDataSortOrder.h"
#include "toolkit/grid/data/VzGridJoinManager.h"

#include <memory>

namespace {

// A cell lives either in a CVzAlloc or on the heap, and whoever releases it must name the same
// place it was made in. The test walks both routes and a third where the cell is made from its
// run-time class alone.
TEST(VzGridCell, ClonesLiveInTheAllocatorAndGoBackToIt)
{
    CVzAlloc* pAllocator = new CVzAlloc(16, false, nullptr, true, 1);
    CTestValueCell source(12);
    CVzGridCell* pClone = source.Clone(pAllocator);
    ASSERT_NE(nullptr, pClone);
    EXPECT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CTestValueCell)));
    EXPECT_EQ(12, ValueOf(pClone));
    // DidAlloc answers 1 for a block of this allocator and, further down, 0 for a clone made on
    // the heap.
    EXPECT_EQ(1, pAllocator->DidAlloc(pClone));
    CVzGridCell::stat_DestroyAndFree(pClone, pAllocator);
    // Freeing the last cell does not drop its page: the count stays at 1 until HeapMinimize is
    // called, as the next tests do.
    EXPECT_EQ(1u, pAllocator->GetPageCount());

    // Without an allocator the clone goes to the heap, so it is also released with nullptr.
    CVzGridCell* pHeapClone = source.Clone(nullptr);
    ASSERT_NE(nullptr, pHeapClone);
    EXPECT_EQ(0, pAllocator->DidAlloc(pHeapClone));
    EXPECT_EQ(12, ValueOf(pHeapClone));
    CVzGridCell::stat_DestroyAndFree(pHeapClone, nullptr);

    CVzGridCell* pMade = CVzGridCell::stat_InstantiateCell(RUNTIME_CLASS(CTestValueCell), pAllocator, false);
    ASSERT_NE(nullptr, pMade);
    // A cell made by class starts with its default content, here 0, not the 12 of the source cell.
    EXPECT_EQ(0, ValueOf(pMade));
    CVzGridCell::stat_DestroyAndFree(pMade, pAllocator);
    pAllocator->Release();
}

TEST(VzGridCell, FailuresGiveNothingOrRaiseAsAsked)
{
    CVzAlloc* pAllocator = new CVzAlloc(16, false, nullptr, true, 1);
    // CObject is a valid run-time class but not a cell class, so it is refused just like a null
    // class. The last argument picks the form of failure: false answers null, true throws.
    EXPECT_EQ(nullptr, CVzGridCell::stat_InstantiateCell(RUNTIME_CLASS(CObject), pAllocator, false));
    EXPECT_EQ(nullptr, CVzGridCell::stat_InstantiateCell(nullptr, pAllocator, false));
    EXPECT_THROW(CVzGridCell::stat_InstantiateCell(RUNTIME_CLASS(CObject), pAllocator, true), CMemoryException*);

    // A clone whose content cannot be copied answers null and gives its block back; on the heap too.
    CTestValueCell failing(CTestValueCell::kThrowOnAssign);
    EXPECT_EQ(nullptr, failing.Clone(pAllocator));
    EXPECT_EQ(nullptr, failing.Clone(nullptr));
    // Only pages with no block in use can be dropped, so a count of 0 shows that the failed clone
    // kept nothing.
    pAllocator->HeapMinimize();
    EXPECT_EQ(0u, pAllocator->GetPageCount());
    pAllocator->Release();
}

TEST(VzGridCell, BlocksOnlyGoBackToTheirOwnAllocator)
{
    CVzAlloc* pAllocator = new CVzAlloc(16, false, nullptr, true, 1);
    CVzAlloc* pOther = new CVzAlloc(16, false, nullptr, true, 1);
    // Zero bytes and a null allocator are both refused. Unlike Clone, stat_NewFromAllocator does
    // not fall back to the heap when the allocator is null.
    EXPECT_EQ(nullptr, CVzGridCell::stat_NewFromAllocator(0, pAllocator, false));
    EXPECT_EQ(nullptr, CVzGridCell::stat_NewFromAllocator(8, nullptr, false));
    EXPECT_THROW(CVzGridCell::stat_NewFromAllocator(8, nullptr, true), CMemoryException*);
    void* pBlock = CVzGridCell::stat_NewFromAllocator(24, pAllocator, true);
    ASSERT_NE(nullptr, pBlock);
    // A refused delete must leave the block alone, because the same pointer is offered again below
    // and its own allocator still has to accept it.
    EXPECT_EQ(0, CVzGridCell::stat_DeleteToAllocator(pBlock, pOther, false));
    EXPECT_THROW(CVzGridCell::stat_DeleteToAllocator(pBlock, pOther, true), CMemoryException*);
    EXPECT_EQ(1, CVzGridCell::stat_DeleteToAllocator(pBlock, pAllocator, false));
    pAllocator->HeapMinimize();
    EXPECT_EQ(0u, pAllocator->GetPageCount());
    pOther->Release();
    pAllocator->Release();
}

} // namespace

// Class tests see the recorded run-time bases; the sort order and the join manager are made by class.
TEST(VzGridCell, RunTimeClassesAndDynamicCreation)
{
    CVzGridCellUpDown upDown;
    EXPECT_TRUE(upDown.IsKindOf(RUNTIME_CLASS(CVzGridCellVariant)));
    EXPECT_FALSE(upDown.IsKindOf(RUNTIME_CLASS(CVzGridCellNumber)));
    EXPECT_FALSE(upDown.IsKindOf(RUNTIME_CLASS(CVzGridCellNumberBase)));

    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CVzGridDataSortOrder), RUNTIME_CLASS(CVzGridJoinManager)}) {
        // CreateObject hands over ownership as a CObject pointer; the virtual destructor of
        // CObject lets unique_ptr delete the real class through it.
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        ASSERT_NE(nullptr, pObject) << pClass->m_lpszClassName;
        // Comparing the class pointers demands the exact class, where IsKindOf would also accept a
        // derived one.
        EXPECT_EQ(pClass, pObject->GetRuntimeClass());
    }
}
