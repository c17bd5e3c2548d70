// The pointer check: null, and blocks that may not be read or written, fail the tests asked for.
#include <gtest/gtest.h>

#include "toolkit/grid/data/VzCheckMemoryAccess.h"

namespace {

// A page of the given protection, freed with the test.
class Page
{
public:
    // VirtualAlloc answers null on failure. The constructor does not report it, so a test must
    // check Get before it relies on the page.
    explicit Page(DWORD dwProtect) : m_pBlock(::VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, dwProtect)) {}
    // A copy would free the same block a second time, so copying is ruled out.
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page()
    {
        // MEM_RELEASE requires a size of 0 and gives back the whole reservation.
        if (m_pBlock)
            ::VirtualFree(m_pBlock, 0, MEM_RELEASE);
    }
    void* Get() const { return m_pBlock; }
    static constexpr SIZE_T kSize = 4096;

private:
    void* m_pBlock;
};

TEST(VzCheckMemoryAccess, FailsOnlyTheTestsAsked)
{
    const Page readOnly(PAGE_READONLY), none(PAGE_NOACCESS), readWrite(PAGE_READWRITE);
    ASSERT_TRUE(readOnly.Get() && none.Get() && readWrite.Get());
    // Null fails even when no access is asked for, while a no-access page then passes. A read-only
    // page passes for reading and fails for writing, so the two tests are independent.
    struct Row
    {
        const char* pszName;
        const void* pBlock;
        bool bRead, bWrite, bAnswer;
    } const rows[] = {
        {"null, nothing asked", nullptr, false, false, false},
        {"null, read", nullptr, true, false, false},
        {"read-write page", readWrite.Get(), true, true, true},
        {"read-only page, read", readOnly.Get(), true, false, true},
        {"read-only page, write", readOnly.Get(), false, true, false},
        {"no-access page, read", none.Get(), true, false, false},
        {"no-access page, nothing asked", none.Get(), false, false, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.bAnswer, CheckMemoryAccess(row.pBlock, Page::kSize, row.bRead, row.bWrite)) << row.pszName;
}

} // namespace
