// Block allocator behind the framework's lists and maps: each block holds a fixed number of
// nodes and the blocks form a chain owned by the collection, freed all at once when it empties.
// The toolkit's own hash maps allocate their node blocks through it as well.
#pragma once

#include <windows.h>

struct CPlex
{
    CPlex* pNext;

    // The nodes start right after the header.
    void* data() { return this + 1; }

    // Allocates a block of nMax elements of cbElement bytes and links it in front of head.
    // Throws CMemoryException when the size overflows or memory is exhausted.
    static CPlex* PASCAL Create(CPlex*& head, UINT_PTR nMax, UINT_PTR cbElement);

    // Frees this block and every block chained after it.
    void FreeDataChain();
};
