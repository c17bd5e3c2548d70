// CSharedFile: a CMemFile in global memory (GlobalAlloc), for clipboard and drag-and-drop data.
// Detach hands the HGLOBAL to the caller; SetHandle takes one over, freed with the file unless
// detached again.
#pragma once

#include "framework/include/AfxMemFile.h"

class CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // The memory handle, unlocked; the file is empty afterwards.
    HGLOBAL Detach();
    // With bAllowGrow FALSE, writing past the block's size throws CMemoryException.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory;
    BOOL m_bAllowGrow;
};
