#include "tests/support/HeapWatch.h"

#include <windows.h>

#include <cstring>
#include <new>

namespace {

// Only the process heap: the compiler pairs no allocation function of its own with it.
void* HeapBlock(std::size_t nSize)
{
    return ::HeapAlloc(::GetProcessHeap(), 0, nSize ? nSize : 1);
}

void FreeHeapBlock(void* p)
{
    if (p)
        ::HeapFree(::GetProcessHeap(), 0, p);
}

// The thread a failure or a watch belongs to; other threads allocate and free as usual.
DWORD g_nFailingThread = 0;
// Allocations still to pass before one fails; negative: none fails.
int g_nAllocationsBeforeFailure = -1;

bool TakeFailure()
{
    if (g_nAllocationsBeforeFailure < 0 || ::GetCurrentThreadId() != g_nFailingThread)
        return false;
    return g_nAllocationsBeforeFailure-- == 0;
}

// A deleted block kept while the watch lives, with its bytes as the delete left them. The records and
// copies come from the heap directly, so that keeping them allocates nothing through operator new.
struct FreedBlock
{
    void* pBlock;
    SIZE_T nSize;
    void* pCopy;
    FreedBlock* pNext;
};

DWORD g_nWatchingThread = 0;
FreedBlock* g_pFreed = nullptr;
int g_nDeletedAgain = 0;

FreedBlock* FindFreed(const void* p)
{
    for (FreedBlock* pFreed = g_pFreed; pFreed; pFreed = pFreed->pNext) {
        if (pFreed->pBlock == p)
            return pFreed;
    }
    return nullptr;
}

void Release(void* p)
{
    if (!p)
        return;
    if (g_nWatchingThread == 0 || ::GetCurrentThreadId() != g_nWatchingThread) {
        FreeHeapBlock(p);
        return;
    }
    if (FindFreed(p)) {
        ++g_nDeletedAgain;
        return;
    }
    const SIZE_T nSize = ::HeapSize(::GetProcessHeap(), 0, p);
    auto* pFreed = static_cast<FreedBlock*>(HeapBlock(sizeof(FreedBlock)));
    void* pCopy = nSize != SIZE_T(-1) ? HeapBlock(nSize) : nullptr;
    if (!pFreed || !pCopy) {
        FreeHeapBlock(pFreed);
        FreeHeapBlock(pCopy);
        FreeHeapBlock(p);
        return;
    }
    std::memcpy(pCopy, p, nSize);
    *pFreed = {p, nSize, pCopy, g_pFreed};
    g_pFreed = pFreed;
}

void* Allocate(std::size_t nSize)
{
    if (TakeFailure())
        throw std::bad_alloc();
    if (void* p = HeapBlock(nSize))
        return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t nSize) noexcept
{
    return TakeFailure() ? nullptr : HeapBlock(nSize);
}

} // namespace

namespace HeapWatch {

CFailingAllocation::CFailingAllocation(int nPassing)
{
    g_nFailingThread = ::GetCurrentThreadId();
    g_nAllocationsBeforeFailure = nPassing;
}

CFailingAllocation::~CFailingAllocation()
{
    g_nAllocationsBeforeFailure = -1;
    g_nFailingThread = 0;
}

bool CFailingAllocation::Happened() const
{
    return g_nAllocationsBeforeFailure < 0;
}

CFreedBlocks::CFreedBlocks()
{
    g_nWatchingThread = ::GetCurrentThreadId();
    g_nDeletedAgain = 0;
}

CFreedBlocks::~CFreedBlocks()
{
    g_nWatchingThread = 0;
    while (FreedBlock* pFreed = g_pFreed) {
        g_pFreed = pFreed->pNext;
        FreeHeapBlock(pFreed->pBlock);
        FreeHeapBlock(pFreed->pCopy);
        FreeHeapBlock(pFreed);
    }
}

int CFreedBlocks::DeletedAgain() const
{
    return g_nDeletedAgain;
}

int CFreedBlocks::WrittenAfterDelete() const
{
    int nWritten = 0;
    for (const FreedBlock* pFreed = g_pFreed; pFreed; pFreed = pFreed->pNext) {
        if (std::memcmp(pFreed->pBlock, pFreed->pCopy, pFreed->nSize) != 0)
            ++nWritten;
    }
    return nWritten;
}

} // namespace HeapWatch

void* operator new(std::size_t nSize)
{
    return Allocate(nSize);
}

void* operator new[](std::size_t nSize)
{
    return Allocate(nSize);
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(nSize);
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(nSize);
}

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete[](void* p) noexcept
{
    Release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
