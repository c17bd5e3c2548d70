/*
 * Supplies the defaults of a grid cell without content, which compares equal to any other, and the
 * making and freeing of cells in a caller's allocator.
 */
#include "VzGridCell.h"

#include <memory>

IMPLEMENT_DYNCREATE(CVzGridCell, CObject)

void CVzGridCell::Assign(const CVzGridCell&) {}

int CVzGridCell::Compare(const CVzGridCell&, DWORD, DWORD) const
{
    return 0;
}

int CVzGridCell::CompareEx(int, const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask, int) const
{
    return Compare(other, dwStyleMask, dwExStyleMask);
}

CVzGridCell* CVzGridCell::Clone(IMalloc* pMalloc) const
{
    return stat_CloneAs(*this, pMalloc);
}

CVzGridCell* CVzGridCell::stat_InstantiateCell(CRuntimeClass* pClass, IMalloc* pMalloc, bool bThrow)
{
    // Only cell classes: the class may come from an archive or from another process's data.
    CVzGridCell* pCell = nullptr;
    if (pClass && pClass->IsDerivedFrom(RUNTIME_CLASS(CVzGridCell)) && pClass->m_pfnCreateObject) {
        // The runtime class can create on the heap alone, so a temporary is made there and its
        // virtual Clone builds the lasting cell in the allocator.
        std::unique_ptr<CObject> pTemporary(pClass->CreateObject());
        if (pTemporary)
            pCell = static_cast<CVzGridCell*>(pTemporary.get())->Clone(pMalloc);
    }
    if (!pCell && bThrow)
        AfxThrowMemoryException();
    return pCell;
}

void CVzGridCell::stat_DestroyAndFree(CVzGridCell* pCell, IMalloc* pMalloc)
{
    if (!pCell)
        return;
    if (!pMalloc) {
        delete pCell;
        return;
    }
    // A block from IMalloc must not meet delete: the virtual destructor runs first, then the same
    // allocator takes the memory back.
    pCell->~CVzGridCell();
    pMalloc->Free(pCell);
}
