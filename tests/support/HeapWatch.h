// The program's operator new and delete, for tests of what a program does with its memory: a test
// program that links HeapWatch.cpp among its sources allocates from the process heap, can have one
// chosen allocation fail, can keep the blocks deleted while it watches, so that a block deleted a
// second time or written after its delete is seen instead of corrupting the heap, and can give blocks
// pages of their own, so that any touch of a deleted object ends the program at once.
#pragma once

namespace HeapWatch {

// Lets the allocation of this thread after nPassing others fail while it lives: the throwing form with
// std::bad_alloc, the non-throwing form with null.
class CFailingAllocation
{
public:
    explicit CFailingAllocation(int nPassing);
    CFailingAllocation(const CFailingAllocation&) = delete;
    CFailingAllocation& operator=(const CFailingAllocation&) = delete;
    ~CFailingAllocation();
    // Whether the chosen allocation was reached.
    bool Happened() const;
};

// While it lives, blocks deleted on this thread stay allocated, each with a copy of its bytes as the
// delete left them; they are given back when it ends. One at a time.
class CFreedBlocks
{
public:
    CFreedBlocks();
    CFreedBlocks(const CFreedBlocks&) = delete;
    CFreedBlocks& operator=(const CFreedBlocks&) = delete;
    ~CFreedBlocks();
    // Deletes of a block already deleted.
    int DeletedAgain() const;
    // Deleted blocks whose bytes changed since.
    int WrittenAfterDelete() const;
};

// While it lives, every block the program allocates (on any thread) gets pages of its own, and deleting
// such a block, then or later, takes its pages away: reading or writing the deleted object ends the
// program at once, named on the error output, instead of reading whatever the heap left there. Blocks
// allocated outside any guard stay on the process heap.
class CGuardedBlocks
{
public:
    CGuardedBlocks();
    CGuardedBlocks(const CGuardedBlocks&) = delete;
    CGuardedBlocks& operator=(const CGuardedBlocks&) = delete;
    ~CGuardedBlocks();
    // False when the pages could not be had: the blocks then come from the process heap.
    bool IsActive() const { return m_bActive; }
    // Whether the block came from the guarded pages.
    static bool IsGuarded(const void* p);

private:
    bool m_bActive = false;
};

} // namespace HeapWatch
