// CVzGridCell: the common interface of every grid value, as far as the data providers use it today:
// the owning provider, copying and comparing content, cloning into an allocator and giving the
// memory back. The cell kinds and the painting, editing and hit-test operations join it later.
#pragma once

#include <afx.h>

#include <objbase.h>

#include <new>

class CVzGridDataProvider;

class CVzGridCell : public CObject
{
    DECLARE_DYNCREATE(CVzGridCell)
public:
    CVzGridCell() = default;
    ~CVzGridCell() override = default;

    CVzGridDataProvider* GetDataProvider() const { return m_pDataProvider; }
    void SetDataProvider(CVzGridDataProvider* pDataProvider) { m_pDataProvider = pDataProvider; }

    // Copies another cell's content; the base cell has none yet.
    virtual void Assign(const CVzGridCell& other);
    // -1, 0 or 1; the masks choose which style bits take part.
    virtual int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const;
    // Compare with leading and trailing arguments left to overriding classes.
    virtual int CompareEx(int nLeading, const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask,
                          int nTrailing) const;
    // A new cell of this class with this content, from the allocator (the heap when null); null when
    // no memory is given. An exception raised by Assign gives the block back and passes on.
    virtual CVzGridCell* Clone(IMalloc* pMalloc) const;

    // A cell of a registered cell class made in the allocator; null (or a memory exception when
    // bThrow is set) when the class is no cell class or the memory is not given.
    static CVzGridCell* stat_InstantiateCell(CRuntimeClass* pClass, IMalloc* pMalloc, bool bThrow);
    // Runs the destructor and gives the block back to the allocator it came from (the heap when null).
    static void stat_DestroyAndFree(CVzGridCell* pCell, IMalloc* pMalloc);

protected:
    // The Clone of a class T: constructs a T in a block of the allocator and assigns this content.
    template <class T> static T* stat_CloneAs(const T& source, IMalloc* pMalloc);

private:
    CVzGridDataProvider* m_pDataProvider = nullptr;
};

template <class T> T* CVzGridCell::stat_CloneAs(const T& source, IMalloc* pMalloc)
{
    T* pCell;
    if (pMalloc) {
        void* pBlock = pMalloc->Alloc(sizeof(T));
        if (!pBlock)
            return nullptr;
        try {
            pCell = new (pBlock) T;
        } catch (...) {
            pMalloc->Free(pBlock);
            throw;
        }
    } else {
        pCell = new (std::nothrow) T;
        if (!pCell)
            return nullptr;
    }
    pCell->SetDataProvider(source.GetDataProvider());
    try {
        pCell->Assign(source);
    } catch (...) {
        stat_DestroyAndFree(pCell, pMalloc);
        throw;
    }
    return pCell;
}
