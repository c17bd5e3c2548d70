// Running out of memory in the formula data manager: a range name that cannot be stored and a tint that
// cannot be made are answered with false and null. The program's allocations are counted, so that one
// chosen allocation can fail (the throwing form with std::bad_alloc, the non-throwing form, which the
// framework's arrays use, with null).
#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/formula/data/VzFDP.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <new>

namespace {

// The process heap, which the compiler does not pair with any allocation function of its own.
void* HeapBlock(std::size_t nSize)
{
    return ::HeapAlloc(::GetProcessHeap(), 0, nSize ? nSize : 1);
}

void FreeHeapBlock(void* p)
{
    if (p)
        ::HeapFree(::GetProcessHeap(), 0, p);
}

// Allocations still to pass before one fails; negative: none fails.
int g_nAllocationsBeforeFailure = -1;

bool TakeFailure()
{
    if (g_nAllocationsBeforeFailure < 0)
        return false;
    return g_nAllocationsBeforeFailure-- == 0;
}

// Lets the allocation after nPassing others fail while it lives.
class CFailingAllocation
{
public:
    explicit CFailingAllocation(int nPassing) { g_nAllocationsBeforeFailure = nPassing; }
    ~CFailingAllocation() { g_nAllocationsBeforeFailure = -1; }
    // Whether the chosen allocation was reached.
    bool Happened() const { return g_nAllocationsBeforeFailure < 0; }
};

} // namespace

void* operator new(std::size_t nSize)
{
    if (TakeFailure())
        throw std::bad_alloc();
    if (void* p = HeapBlock(nSize))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return TakeFailure() ? nullptr : HeapBlock(nSize);
}

void operator delete(void* p) noexcept
{
    FreeHeapBlock(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    FreeHeapBlock(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    FreeHeapBlock(p);
}

namespace {

TEST(FormulaDataManagerMemory, ARangeNameThatCannotBeStoredIsRefused)
{
    CVzFDP provider;
    GridRangeSet block(CRect(0, 0, 1, 1));
    ASSERT_TRUE(provider.SetRangeName(L"Kept", &block, true));
    // Each allocation of each way of storing in turn, until the way needs no more.
    const struct
    {
        const char* name;
        LPCTSTR pszName;
        bool bCopy;
    } rows[] = {{"a new name, copied", L"Fresh", true},
                {"a new name, handed over", L"Handed", false},
                {"a known name, copied", L"Kept", true}};
    for (const auto& row : rows) {
        for (int nPassing = 0;; ++nPassing) {
            SCOPED_TRACE(std::string(row.name) + ", allocation " + std::to_string(nPassing));
            GridRangeSet* pSet = new GridRangeSet(CRect(3, 3, 4, 4));
            bool bStored = false, bFailed = false;
            {
                CFailingAllocation failure(nPassing);
                bStored = provider.SetRangeName(row.pszName, pSet, row.bCopy);
                bFailed = failure.Happened();
            }
            if (!bFailed) {
                EXPECT_TRUE(bStored);
                if (row.bCopy)
                    delete pSet;
                break;
            }
            EXPECT_FALSE(bStored);
            // Refused: a handed-over set is still the caller's.
            delete pSet;
        }
    }
}

TEST(FormulaDataManagerMemory, ATintThatCannotBeMadeIsNull)
{
    CVzFDP provider;
    {
        CFailingAllocation failure(0);
        EXPECT_EQ(nullptr, provider.GetTintBitmap(RGB(1, 2, 3)));
    }
    EXPECT_NE(nullptr, provider.GetTintBitmap(RGB(1, 2, 3)));
}

} // namespace
