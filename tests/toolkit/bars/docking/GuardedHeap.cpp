// The guarded heap and the program's allocation functions that serve it: one reserved range of addresses,
// used up page by page and never handed out twice, so that a deleted block's pages stay inaccessible for
// the rest of the run.
#include "tests/toolkit/bars/docking/GuardedHeap.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kPageSize = 4096;
// Before each block: its length in bytes with the header, page-rounded; keeps the block 16-byte aligned.
constexpr size_t kHeaderSize = 16;
#ifdef _WIN64
constexpr size_t kRangeSize = size_t(16) << 30;
#else
constexpr size_t kRangeSize = size_t(256) << 20;
#endif

char* g_pRange = nullptr;
std::atomic<size_t> g_nRangeUsed{0};
std::atomic<int> g_nGuards{0};

bool InRange(const void* p)
{
    const char* pc = static_cast<const char*>(p);
    return g_pRange && pc >= g_pRange && pc < g_pRange + kRangeSize;
}

// The exit code of a program ended by a use of a deleted block.
constexpr UINT kExitDeletedBlockUsed = 0xDEAD;

// A fault on the guarded pages is a use of a deleted block (or a run past a block's end): it is named and
// ends the program at once, before any handler further up (a timer's dispatch swallows faults) can hide
// it and let the test go on.
LONG CALLBACK EndAtGuardedFault(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
    if (pRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && pRecord->NumberParameters >= 2 &&
        InRange(reinterpret_cast<const void*>(pRecord->ExceptionInformation[1]))) {
        std::fprintf(stderr, "guarded heap: access to a deleted block at %p by code at %p\n",
                     reinterpret_cast<void*>(pRecord->ExceptionInformation[1]), pRecord->ExceptionAddress);
        std::fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), kExitDeletedBlockUsed);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Null when the range is used up or the pages cannot be committed: the ordinary heap serves then.
void* GuardedBlock(size_t nSize)
{
    const size_t nBytes = (nSize + kHeaderSize + kPageSize - 1) / kPageSize * kPageSize;
    const size_t nOffset = g_nRangeUsed.fetch_add(nBytes);
    if (nOffset + nBytes > kRangeSize)
        return nullptr;
    auto* pPages = static_cast<char*>(::VirtualAlloc(g_pRange + nOffset, nBytes, MEM_COMMIT, PAGE_READWRITE));
    if (!pPages)
        return nullptr;
    *reinterpret_cast<size_t*>(pPages) = nBytes;
    return pPages + kHeaderSize;
}

void FreeGuardedBlock(void* p)
{
    char* pPages = static_cast<char*>(p) - kHeaderSize;
    ::VirtualFree(pPages, *reinterpret_cast<size_t*>(pPages), MEM_DECOMMIT);
}

void* Allocate(size_t nSize)
{
    if (g_nGuards > 0)
        if (void* p = GuardedBlock(nSize))
            return p;
    return std::malloc(nSize ? nSize : 1);
}

void Free(void* p)
{
    if (InRange(p))
        FreeGuardedBlock(p);
    else
        std::free(p);
}

} // namespace

CGuardedHeap::CGuardedHeap()
{
    if (!g_pRange) {
        g_pRange = static_cast<char*>(::VirtualAlloc(nullptr, kRangeSize, MEM_RESERVE, PAGE_NOACCESS));
        if (!g_pRange)
            return;
        ::AddVectoredExceptionHandler(1, &EndAtGuardedFault);
    }
    m_bActive = true;
    ++g_nGuards;
}

CGuardedHeap::~CGuardedHeap()
{
    if (m_bActive)
        --g_nGuards;
}

bool CGuardedHeap::IsGuarded(const void* p)
{
    return InRange(p);
}

void* operator new(size_t nSize)
{
    if (void* p = Allocate(nSize))
        return p;
    throw std::bad_alloc();
}

void* operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    return Allocate(nSize);
}

void operator delete(void* p) noexcept
{
    Free(p);
}

void operator delete(void* p, size_t) noexcept
{
    Free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
