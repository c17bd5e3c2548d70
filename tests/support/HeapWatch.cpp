#include "tests/support/HeapWatch.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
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

// Guarded blocks: one reserved range of addresses, used up page by page and never handed out twice, so
// that a deleted block's pages stay inaccessible for the rest of the run.
constexpr std::size_t kPageSize = 4096;
// Before each guarded block: its length in bytes with the header, page-rounded; keeps the block 16-byte
// aligned.
constexpr std::size_t kGuardHeaderSize = 16;
#ifdef _WIN64
constexpr std::size_t kGuardedRangeSize = std::size_t(16) << 30;
#else
constexpr std::size_t kGuardedRangeSize = std::size_t(256) << 20;
#endif
// The exit code of a program ended by a touch of a deleted guarded block.
constexpr UINT kExitDeletedBlockUsed = 0xDEAD;

char* g_pGuardedRange = nullptr;
std::atomic<std::size_t> g_nGuardedRangeUsed{0};
std::atomic<int> g_nGuards{0};

bool IsInGuardedRange(const void* p)
{
    const char* pc = static_cast<const char*>(p);
    return g_pGuardedRange && pc >= g_pGuardedRange && pc < g_pGuardedRange + kGuardedRangeSize;
}

// A fault on the guarded pages is a use of a deleted block (or a run past a block's end): it is named and
// ends the program at once, before any handler further up (a timer's dispatch swallows faults) can hide
// it and let the test go on.
LONG CALLBACK EndAtGuardedFault(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
    if (pRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && pRecord->NumberParameters >= 2 &&
        IsInGuardedRange(reinterpret_cast<const void*>(pRecord->ExceptionInformation[1]))) {
        std::fprintf(stderr, "guarded heap: access to a deleted block at %p by code at %p\n",
                     reinterpret_cast<void*>(pRecord->ExceptionInformation[1]), pRecord->ExceptionAddress);
        std::fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), kExitDeletedBlockUsed);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Null without a guard, when the range is used up or when the pages cannot be committed: the process
// heap serves then.
void* GuardedBlock(std::size_t nSize)
{
    if (g_nGuards <= 0)
        return nullptr;
    const std::size_t nBytes = (nSize + kGuardHeaderSize + kPageSize - 1) / kPageSize * kPageSize;
    const std::size_t nOffset = g_nGuardedRangeUsed.fetch_add(nBytes);
    if (nOffset + nBytes > kGuardedRangeSize)
        return nullptr;
    auto* pPages =
        static_cast<char*>(::VirtualAlloc(g_pGuardedRange + nOffset, nBytes, MEM_COMMIT, PAGE_READWRITE));
    if (!pPages)
        return nullptr;
    *reinterpret_cast<std::size_t*>(pPages) = nBytes;
    return pPages + kGuardHeaderSize;
}

void FreeGuardedBlock(void* p)
{
    char* pPages = static_cast<char*>(p) - kGuardHeaderSize;
    ::VirtualFree(pPages, *reinterpret_cast<std::size_t*>(pPages), MEM_DECOMMIT);
}

void Release(void* p)
{
    if (!p)
        return;
    // A guarded block deleted again faults on its own header, which names it.
    if (IsInGuardedRange(p)) {
        FreeGuardedBlock(p);
        return;
    }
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
    if (void* p = GuardedBlock(nSize))
        return p;
    if (void* p = HeapBlock(nSize))
        return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t nSize) noexcept
{
    if (TakeFailure())
        return nullptr;
    if (void* p = GuardedBlock(nSize))
        return p;
    return HeapBlock(nSize);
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

CGuardedBlocks::CGuardedBlocks()
{
    if (!g_pGuardedRange) {
        g_pGuardedRange =
            static_cast<char*>(::VirtualAlloc(nullptr, kGuardedRangeSize, MEM_RESERVE, PAGE_NOACCESS));
        if (!g_pGuardedRange)
            return;
        ::AddVectoredExceptionHandler(1, &EndAtGuardedFault);
    }
    m_bActive = true;
    ++g_nGuards;
}

CGuardedBlocks::~CGuardedBlocks()
{
    if (m_bActive)
        --g_nGuards;
}

bool CGuardedBlocks::IsGuarded(const void* p)
{
    return IsInGuardedRange(p);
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
