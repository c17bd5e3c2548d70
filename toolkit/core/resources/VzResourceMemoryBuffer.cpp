/*
 * Owns a heap block and its byte count, either allocated on request or filled with a copy of a
 * module's resource. Both loading methods release the previous block first, so a failed load
 * leaves the buffer empty, and the destructor releases whatever remains.
 */
#include "toolkit/core/resources/VzResourceManager.h"

CVzResourceManager::CVzResourceMemoryBuffer::~CVzResourceMemoryBuffer()
{
    Free();
}

void CVzResourceManager::CVzResourceMemoryBuffer::Free()
{
    free(m_pData);
    m_pData = NULL;
    m_nSize = 0;
}

bool CVzResourceManager::CVzResourceMemoryBuffer::Allocate(DWORD nSize, bool bZero)
{
    // A zero request is refused before Free, so the present contents survive it; a failed
    // allocation has already dropped them.
    if (nSize == 0)
        return false;
    Free();
    m_pData = static_cast<BYTE*>(bZero ? calloc(nSize, 1) : malloc(nSize));
    if (m_pData == NULL)
        return false;
    m_nSize = nSize;
    return true;
}

bool CVzResourceManager::CVzResourceMemoryBuffer::LoadFromResource(HINSTANCE hModule, HRSRC hResource)
{
    Free();
    const DWORD nSize = ::SizeofResource(hModule, hResource);
    if (nSize == 0)
        return true;
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
    if (pData == NULL || !Allocate(nSize, false))
        return false;
    // The locked bytes belong to the loaded module, so the buffer keeps its own copy.
    memcpy(m_pData, pData, nSize);
    return true;
}

bool CVzResourceManager::CVzResourceMemoryBuffer::FindAndLoad(HINSTANCE hModule, LPCTSTR lpszType,
                                                              LPCTSTR lpszName, WORD wLanguage)
{
    Free();
    HRSRC hResource = ::FindResourceEx(hModule, lpszType, lpszName, wLanguage);
    return hResource != NULL && LoadFromResource(hModule, hResource);
}
