// CVzAlloc: construction and COM plumbing, the direct form, the paged form (pages, slots, search) and
// strings.
#include "toolkit/grid/data/VzAlloc.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Bits of m_nFlags, fixed at construction. The first decides whether FreePaged gives up the last
// page of a block size, the second whether new and grown memory is cleared.
enum : BYTE
{
    kFreeEmptyPages = 0x01,
    kZeroFill = 0x02
};

// Blocks are aligned for any type a cell may hold.
constexpr SIZE_T kBlockAlignment = alignof(std::max_align_t);
// An object's size is a multiple of its alignment, so a slot whose size the block alignment does not
// divide holds nothing that needs it: such slots stand this far apart only, as cells of 8 bytes past
// a multiple of 16 are made by the hundred thousand.
constexpr SIZE_T kSmallBlockAlignment = 8;
// Texts with a length this large are taken for damage, not for texts.
constexpr size_t kAbsurdTextLength = 0x40000000;

// Uses division rather than a bit mask, so the alignment need not be a power of two, but it must
// not be 0. AlignUp(13, 8) is 20 / 8 * 8 = 16, and 0 stays 0.
SIZE_T AlignUp(SIZE_T nBytes, SIZE_T nAlignment)
{
    return (nBytes + nAlignment - 1) / nAlignment * nAlignment;
}

} // namespace

// Header at the start of each page's memory. All slots of a page hold blocks of exactly nBlockSize
// bytes, nUsed equals the number of set bits in the bitmap, and the links join the pages of that
// one size.
struct CVzAlloc::Page
{
    Page* pPrev;
    Page* pNext;
    SIZE_T nBlockSize;
    ULONG nUsed;
    // The bitmap of used slots follows (one bit per slot), then the slots.
    BYTE* Bitmap() { return reinterpret_cast<BYTE*>(this + 1); }
};

// ---- Construction and COM ----

CVzAlloc::CVzAlloc(ULONG nPageSlots, bool bFreeEmptyPages, IMalloc* pParent, bool bZeroFill,
                   ULONG nGranularity)
    : m_pParent(pParent), m_nPageSlots(nPageSlots > kVzAllocMaxPageSlots ? kVzAllocMaxPageSlots : nPageSlots),
      m_nGranularity(nGranularity ? nGranularity : 1),
      m_nFlags(BYTE((bFreeEmptyPages ? kFreeEmptyPages : 0) | (bZeroFill ? kZeroFill : 0)))
{
    // One bit per slot, rounded up to whole bytes: 100 slots need 12 + 1 = 13 bytes, 64 need 8.
    // The direct form gets 0. It is computed from the capped slot count, not from the argument.
    m_nBitmapBytes = m_nPageSlots / 8 + (m_nPageSlots > 1 && m_nPageSlots % 8 ? 1 : 0);
    if (m_pParent)
        m_pParent->AddRef();
}

CVzAlloc::~CVzAlloc()
{
    // FreePage removes the page from m_pages, so the loop takes the first entry anew until none is
    // left.
    while (!m_pages.empty())
        FreePage(m_pages.begin()->second);
    for (auto& block : m_directBlocks)
        RawFree(block.first);
    if (m_pParent)
        m_pParent->Release();
}

// The caller receives the object with one reference already counted and gives it back with
// Release.
CVzAlloc* CVzAlloc::stat_CreateInstance(ULONG nPageSlots, bool bFreeEmptyPages, IMalloc* pParent,
                                        bool bZeroFill, ULONG nGranularity)
{
    try {
        return new CVzAlloc(nPageSlots, bFreeEmptyPages, pParent, bZeroFill, nGranularity);
    } catch (...) {
        return nullptr;
    }
}

STDMETHODIMP CVzAlloc::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_NOINTERFACE;
    *ppvObject = nullptr;
    // With a parent, IUnknown is answered by the parent, so the parent supplies the COM identity
    // and the reference counted is the parent's.
    if (IsEqualIID(riid, IID_IMalloc) || (IsEqualIID(riid, IID_IUnknown) && !m_pParent)) {
        AddRef();
        *ppvObject = static_cast<IMalloc*>(this);
        return S_OK;
    }
    return m_pParent ? m_pParent->QueryInterface(riid, ppvObject) : E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CVzAlloc::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CVzAlloc::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const LONG nRefs = InterlockedDecrement(&m_nRefs);
    if (nRefs == 0)
        delete this;
    return (ULONG)nRefs;
}

SIZE_T CVzAlloc::AlignSize(SIZE_T nBytes) const
{
    return AlignUp(nBytes, m_nGranularity);
}

void* CVzAlloc::RawAlloc(SIZE_T nBytes)
{
    return std::malloc(nBytes);
}

void CVzAlloc::RawFree(void* pBlock)
{
    std::free(pBlock);
}

void* CVzAlloc::RawRealloc(void* pBlock, SIZE_T nBytes)
{
    return std::realloc(pBlock, nBytes);
}

// ---- IMalloc: both forms ----

STDMETHODIMP_(void*) CVzAlloc::Alloc(SIZE_T nBytes)
{
    if (nBytes == 0)
        return nullptr;
    if (IsPaged())
        return AllocPaged(nBytes);
    // The heap block has the rounded size, but the registry keeps the size asked for. With
    // granularity 16 a request for 20 bytes takes 32 from the heap, and GetSize answers 20.
    void* pBlock = RawAlloc(AlignSize(nBytes));
    if (!pBlock)
        return nullptr;
    try {
        m_directBlocks.emplace(pBlock, nBytes);
    } catch (...) {
        // A block that cannot be registered would be unknown to Free, so it is given back. The
        // catch also keeps the exception from crossing the COM boundary.
        RawFree(pBlock);
        return nullptr;
    }
    if (m_nFlags & kZeroFill)
        std::memset(pBlock, 0, nBytes);
    return pBlock;
}

STDMETHODIMP_(void) CVzAlloc::Free(void* pBlock)
{
    if (!pBlock)
        return;
    if (IsPaged()) {
        if (Page* pPage = FindPage(pBlock))
            FreePaged(pPage, pBlock);
        return;
    }
    auto found = m_directBlocks.find(pBlock);
    if (found == m_directBlocks.end())
        return;
    m_directBlocks.erase(found);
    RawFree(pBlock);
}

STDMETHODIMP_(void*) CVzAlloc::Realloc(void* pBlock, SIZE_T nBytes)
{
    // Null is not treated as a new allocation, nor size 0 as a release: both answer null and leave
    // the block as it was.
    if (!pBlock || nBytes == 0)
        return nullptr;
    SIZE_T nOldBytes;
    if (IsPaged()) {
        Page* pPage = FindPage(pBlock);
        if (!pPage)
            return nullptr;
        nOldBytes = pPage->nBlockSize;
        // A page holds one block size only, so any other size means a slot in a different page and
        // a copy of the smaller length. If no slot can be had, the old block stays valid.
        if (nOldBytes == nBytes)
            return pBlock;
        void* pNew = AllocPaged(nBytes);
        if (!pNew)
            return nullptr;
        std::memcpy(pNew, pBlock, nOldBytes < nBytes ? nOldBytes : nBytes);
        FreePaged(pPage, pBlock);
        pBlock = pNew;
    } else {
        auto found = m_directBlocks.find(pBlock);
        if (found == m_directBlocks.end())
            return nullptr;
        nOldBytes = found->second;
        // The heap is asked only when the rounded size changes. With granularity 16, going from 20
        // to 30 bytes stays within 32, so the address is kept and just the recorded size changes.
        if (AlignSize(nOldBytes) != AlignSize(nBytes)) {
            void* pNew = RawRealloc(pBlock, AlignSize(nBytes));
            if (!pNew)
                return nullptr;
            m_directBlocks.erase(found);
            // Erasing never fails; the entry for the new address reuses the freed node's memory.
            try {
                m_directBlocks.emplace(pNew, nBytes);
            } catch (...) {
                RawFree(pNew);
                return nullptr;
            }
            pBlock = pNew;
        } else {
            found->second = nBytes;
        }
    }
    // Clears only the grown part: from 20 to 30 bytes, that is bytes 20 to 29.
    if ((m_nFlags & kZeroFill) && nBytes > nOldBytes)
        std::memset(static_cast<BYTE*>(pBlock) + nOldBytes, 0, nBytes - nOldBytes);
    return pBlock;
}

STDMETHODIMP_(SIZE_T) CVzAlloc::GetSize(void* pBlock)
{
    // Paged, a block that is not one of ours has no size (0); direct, none has -1.
    if (IsPaged()) {
        const Page* pPage = pBlock ? FindPage(pBlock) : nullptr;
        return pPage ? pPage->nBlockSize : 0;
    }
    if (!pBlock)
        return SIZE_T(-1);
    auto found = m_directBlocks.find(pBlock);
    return found != m_directBlocks.end() ? found->second : SIZE_T(-1);
}

STDMETHODIMP_(int) CVzAlloc::DidAlloc(void* pBlock)
{
    if (!pBlock)
        return -1;
    if (IsPaged())
        return FindPage(pBlock) ? 1 : 0;
    return m_directBlocks.count(pBlock) ? 1 : 0;
}

STDMETHODIMP_(void) CVzAlloc::HeapMinimize()
{
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        // The iterator moves on before FreePage erases the entry it stood on. Empty pages with
        // neighbours were already freed by FreePaged, so only single pages kept for their size
        // remain to be found.
        Page* pPage = (it++)->second;
        if (pPage->nUsed == 0 && !pPage->pPrev && !pPage->pNext)
            FreePage(pPage);
    }
}

// ---- Paged form ----

SIZE_T CVzAlloc::SlotStride(SIZE_T nBlockSize)
{
    // Where the block alignment is 16, blocks of 32 bytes stand 32 apart, blocks of 24 stand 24
    // apart and blocks of 20 also 24.
    return AlignUp(nBlockSize, nBlockSize % kBlockAlignment == 0 ? kBlockAlignment : kSmallBlockAlignment);
}

SIZE_T CVzAlloc::SlotsOffset() const
{
    // The first slot must start on the block alignment, whatever the bitmap's length. On 64-bit
    // Windows the header takes 32 bytes, so a bitmap of 13 bytes puts the slots at 48.
    return AlignUp(sizeof(Page) + m_nBitmapBytes, kBlockAlignment);
}

BYTE* CVzAlloc::SlotAt(Page* pPage, ULONG nSlot) const
{
    return reinterpret_cast<BYTE*>(pPage) + SlotsOffset() + nSlot * SlotStride(pPage->nBlockSize);
}

CVzAlloc::Page* CVzAlloc::FindPage(void* pBlock) const
{
    const UINT_PTR nAddress = reinterpret_cast<UINT_PTR>(pBlock);
    // Finds the last page that starts at or below the address. The address must then be the exact
    // start of a slot: with slots from 4144 and a stride of 24, 4168 passes and 4150 does not. The
    // bitmap is not consulted, which is why FreePaged tests the bit itself.
    auto next = m_pages.upper_bound(nAddress);
    if (next == m_pages.begin())
        return nullptr;
    Page* pPage = std::prev(next)->second;
    const UINT_PTR nSlots = reinterpret_cast<UINT_PTR>(pPage) + SlotsOffset();
    const SIZE_T nStride = SlotStride(pPage->nBlockSize);
    if (nAddress < nSlots || nAddress >= nSlots + m_nPageSlots * nStride ||
        (nAddress - nSlots) % nStride != 0)
        return nullptr;
    return pPage;
}

// Where the page has no neighbour on a side, the chain's head or tail is updated instead. The page
// must belong to this chain.
void CVzAlloc::Unlink(PageChain& chain, Page* pPage)
{
    (pPage->pPrev ? pPage->pPrev->pNext : chain.pHead) = pPage->pNext;
    (pPage->pNext ? pPage->pNext->pPrev : chain.pTail) = pPage->pPrev;
    pPage->pPrev = pPage->pNext = nullptr;
}

void CVzAlloc::LinkFront(PageChain& chain, Page* pPage)
{
    pPage->pPrev = nullptr;
    pPage->pNext = chain.pHead;
    (chain.pHead ? chain.pHead->pPrev : chain.pTail) = pPage;
    chain.pHead = pPage;
}

void CVzAlloc::LinkBack(PageChain& chain, Page* pPage)
{
    pPage->pNext = nullptr;
    pPage->pPrev = chain.pTail;
    (chain.pTail ? chain.pTail->pNext : chain.pHead) = pPage;
    chain.pTail = pPage;
}

CVzAlloc::Page* CVzAlloc::NewPage(SIZE_T nBlockSize)
{
    const SIZE_T nPageBytes = AlignSize(SlotsOffset() + m_nPageSlots * SlotStride(nBlockSize));
    void* pMemory = RawAlloc(nPageBytes);
    if (!pMemory)
        return nullptr;
    // Clears the header and the bitmap, which marks every slot free; the slots themselves are left
    // as the heap delivered them.
    std::memset(pMemory, 0, SlotsOffset());
    Page* pPage = static_cast<Page*>(pMemory);
    pPage->nBlockSize = nBlockSize;
    try {
        m_pages.emplace(reinterpret_cast<UINT_PTR>(pPage), pPage);
        LinkFront(m_mapPages[nBlockSize], pPage);
    } catch (...) {
        // Either insertion may throw. Erasing by key takes back the first one if it succeeded and
        // does nothing otherwise.
        m_pages.erase(reinterpret_cast<UINT_PTR>(pPage));
        RawFree(pPage);
        return nullptr;
    }
    return pPage;
}

void CVzAlloc::FreePage(Page* pPage)
{
    auto chain = m_mapPages.find(pPage->nBlockSize);
    Unlink(chain->second, pPage);
    // A chain without pages is dropped, so m_mapPages holds only sizes that have a page.
    if (!chain->second.pHead)
        m_mapPages.erase(chain);
    m_pages.erase(reinterpret_cast<UINT_PTR>(pPage));
    RawFree(pPage);
}

void* CVzAlloc::AllocPaged(SIZE_T nBytes)
{
    auto chain = m_mapPages.find(nBytes);
    Page* pPage = chain != m_mapPages.end() ? chain->second.pHead : nullptr;
    // Looking at the head is enough: full pages are kept behind those with a free slot, so a full
    // head means all pages of this size are full.
    if (!pPage || pPage->nUsed == m_nPageSlots)
        pPage = NewPage(nBytes);
    if (!pPage)
        return nullptr;
    BYTE* pBitmap = pPage->Bitmap();
    ULONG nSlot = 0;
    // Skips eight used slots at a time, then tests single bits. Bytes 0xFF, 0x07 give slot 8 and
    // then slot 11. The page has a free slot, so the search ends within the bitmap.
    while (pBitmap[nSlot / 8] == 0xFF)
        nSlot += 8;
    while (pBitmap[nSlot / 8] & (1 << (nSlot % 8)))
        nSlot++;
    pBitmap[nSlot / 8] |= BYTE(1 << (nSlot % 8));
    // A page that fills up goes behind the pages with free slots.
    if (++pPage->nUsed == m_nPageSlots) {
        PageChain& pages = m_mapPages[nBytes];
        Unlink(pages, pPage);
        LinkBack(pages, pPage);
    }
    BYTE* pBlock = SlotAt(pPage, nSlot);
    if (m_nFlags & kZeroFill)
        std::memset(pBlock, 0, nBytes);
    return pBlock;
}

void CVzAlloc::FreePaged(Page* pPage, void* pBlock)
{
    const ULONG nSlot =
        ULONG((static_cast<BYTE*>(pBlock) - SlotAt(pPage, 0)) / SlotStride(pPage->nBlockSize));
    BYTE& bits = pPage->Bitmap()[nSlot / 8];
    const BYTE mask = BYTE(1 << (nSlot % 8));
    // A block freed twice finds its bit clear and changes nothing.
    if (!(bits & mask))
        return;
    bits &= BYTE(~mask);
    PageChain& pages = m_mapPages[pPage->nBlockSize];
    // Compares the count before the decrement: a page that was full now has a free slot and must
    // go to the front, or AllocPaged would not find it.
    if (pPage->nUsed-- == m_nPageSlots) {
        Unlink(pages, pPage);
        LinkFront(pages, pPage);
    }
    if (pPage->nUsed > 0)
        return;
    // An empty page is freed if others of its size exist. The only one is kept unless
    // kFreeEmptyPages is set, so allocating and freeing one block in turn does not build a page
    // each time.
    const bool bOnlyPage = !pPage->pPrev && !pPage->pNext;
    if (!bOnlyPage || (m_nFlags & kFreeEmptyPages))
        FreePage(pPage);
}

// ---- Strings ----

LPWSTR CVzAlloc::DupString(LPCWSTR pszText)
{
    if (!pszText)
        return nullptr;
    const size_t nLength = wcsnlen(pszText, kAbsurdTextLength);
    // Reaching the limit means no terminator was found before it; the copy then becomes an empty
    // text. The result belongs to this allocator and is released with its Free.
    const size_t nCopy = nLength >= kAbsurdTextLength ? 0 : nLength;
    LPWSTR pszCopy = static_cast<LPWSTR>(Alloc((nCopy + 1) * sizeof(WCHAR)));
    if (!pszCopy)
        return nullptr;
    std::memcpy(pszCopy, pszText, nCopy * sizeof(WCHAR));
    pszCopy[nCopy] = L'\0';
    return pszCopy;
}
