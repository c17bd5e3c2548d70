// CVzAlloc: the toolkit's COM memory allocator, from which the data providers take their cells, texts
// and tables. In its direct form every block is one heap block; in its paged form blocks of one size
// share pages with a bitmap of used slots, so that creating and deleting many small cells costs a bit
// flip. Which blocks and pages are its own the allocator knows from its own registry: foreign
// pointers are recognised without reading memory in front of them.
#pragma once

#include <objbase.h>

#include <map>
#include <unordered_map>

// Page slots beyond this are capped.
constexpr ULONG kVzAllocMaxPageSlots = 100000;

class CVzAlloc : public IMalloc
{
public:
    // nPageSlots 0 or 1 selects the direct form, more the paged form. bFreeEmptyPages frees the only
    // page of a size once its last block is freed; bZeroFill clears new blocks and grown parts; sizes
    // (direct blocks, pages) are rounded up to nGranularity.
    CVzAlloc(ULONG nPageSlots, bool bFreeEmptyPages, IMalloc* pParent, bool bZeroFill, ULONG nGranularity);
    CVzAlloc(const CVzAlloc&) = delete;
    CVzAlloc& operator=(const CVzAlloc&) = delete;

    // Null on any failure.
    static CVzAlloc* stat_CreateInstance(ULONG nPageSlots, bool bFreeEmptyPages, IMalloc* pParent,
                                         bool bZeroFill, ULONG nGranularity);

    // IUnknown: IMalloc is this allocator; IUnknown and other interfaces are the parent's when there
    // is one.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObject) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IMalloc. Blocks this allocator did not hand out are ignored by Free and refused by Realloc;
    // GetSize answers -1 and DidAlloc 0 for them (-1 for null).
    STDMETHODIMP_(void*) Alloc(SIZE_T nBytes) override;
    STDMETHODIMP_(void*) Realloc(void* pBlock, SIZE_T nBytes) override;
    STDMETHODIMP_(void) Free(void* pBlock) override;
    STDMETHODIMP_(SIZE_T) GetSize(void* pBlock) override;
    STDMETHODIMP_(int) DidAlloc(void* pBlock) override;
    STDMETHODIMP_(void) HeapMinimize() override;

    ULONG GetGranularity() const { return m_nGranularity; }
    ULONG GetPageSlots() const { return m_nPageSlots; }
    ULONG GetBitmapSize() const { return m_nBitmapBytes; }
    // Rounded up to the granularity; 0 stays 0.
    virtual SIZE_T AlignSize(SIZE_T nBytes) const;
    // A copy of the text with its terminator; null for null, an empty text for "" or an absurd length.
    LPWSTR DupString(LPCWSTR pszText);
    // Pages held now, of every size (for diagnostics and tests).
    size_t GetPageCount() const { return m_pages.size(); }

protected:
    // Blocks still handed out when the last reference goes are freed with the allocator.
    virtual ~CVzAlloc();

    // The run-time library heap.
    virtual void* RawAlloc(SIZE_T nBytes);
    virtual void RawFree(void* pBlock);
    virtual void* RawRealloc(void* pBlock, SIZE_T nBytes);

private:
    struct Page;

    bool IsPaged() const { return m_nPageSlots > 1; }
    void* AllocPaged(SIZE_T nBytes);
    void FreePaged(Page* pPage, void* pBlock);
    Page* NewPage(SIZE_T nBlockSize);
    void FreePage(Page* pPage);
    Page* FindPage(void* pBlock) const;
    static SIZE_T SlotStride(SIZE_T nBlockSize);
    SIZE_T SlotsOffset() const;
    BYTE* SlotAt(Page* pPage, ULONG nSlot) const;

    LONG m_nRefs = 1;
    IMalloc* m_pParent;
    ULONG m_nPageSlots;
    ULONG m_nBitmapBytes;
    ULONG m_nGranularity;
    BYTE m_nFlags;
    // The paged form: per block size the doubly linked pages, those with a free slot in front, so
    // that finding a slot never walks full pages; and every page by its start address.
    struct PageChain
    {
        Page* pHead = nullptr;
        Page* pTail = nullptr;
    };
    void Unlink(PageChain& chain, Page* pPage);
    void LinkFront(PageChain& chain, Page* pPage);
    void LinkBack(PageChain& chain, Page* pPage);

    std::unordered_map<SIZE_T, PageChain> m_mapPages;
    std::map<UINT_PTR, Page*> m_pages;
    // The direct form: every block handed out, with its requested size.
    std::unordered_map<void*, SIZE_T> m_directBlocks;
};
