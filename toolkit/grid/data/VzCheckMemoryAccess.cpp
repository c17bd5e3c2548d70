/*
 * Runs up to two Win32 pointer probes, read before write; with neither asked, a non-null pointer
 * passes.
 */
#include "toolkit/grid/data/VzCheckMemoryAccess.h"

bool CheckMemoryAccess(const void* pBlock, UINT_PTR nBytes, bool bRead, bool bWrite)
{
    if (!pBlock)
        return false;
    if (bRead && ::IsBadReadPtr(pBlock, nBytes))
        return false;
    return !(bWrite && ::IsBadWritePtr(const_cast<void*>(pBlock), nBytes));
}
