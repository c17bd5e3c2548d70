// CPlex: the node blocks of the framework's lists and maps.
#include "framework/include/afx.h"
#include "framework/include/afxplex_.h"

#include <cstdint>
#include <new>

// Hands out raw element blocks, each headed by a CPlex and linked newest first, and frees a chain
// from the given block onward.
CPlex* PASCAL CPlex::Create(CPlex*& head, UINT_PTR nMax, UINT_PTR cbElement)
{
    // Dividing instead of multiplying keeps the size check itself from overflowing.
    if (nMax == 0 || cbElement == 0 || nMax > (SIZE_MAX - sizeof(CPlex)) / cbElement)
        AfxThrowMemoryException();
    void* block = ::operator new(sizeof(CPlex) + nMax * cbElement, std::nothrow);
    if (block == nullptr)
        AfxThrowMemoryException();
    CPlex* plex = static_cast<CPlex*>(block);
    plex->pNext = head;
    head = plex;
    return plex;
}

void CPlex::FreeDataChain()
{
    CPlex* plex = this;
    while (plex != nullptr) {
        // The link must be read before its block is freed.
        CPlex* next = plex->pNext;
        ::operator delete(plex);
        plex = next;
    }
}
