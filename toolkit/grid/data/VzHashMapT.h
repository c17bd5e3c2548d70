// CVzHashMapT: the grid's hash map from 64-bit cell positions or pointers to cells, positions or
// sizes. The sparse provider keeps its cells in it, the join manager its joined blocks and the range
// walkers the cells they collect. Nodes come from blocks and go back to a free list; the bucket
// table has 17 buckets and keeps them however many nodes it holds (a grid that needs fast access to
// many cells takes the dense provider). Iteration, and so the archive, visits the buckets in order
// and each chain from its head.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxPosition.h"
#include "framework/include/AfxSize.h"

#include <cstdint>
#include <new>
#include <type_traits>

// The bucket count of every table.
constexpr UINT kHashMapBuckets = 17;
// Nodes allocated at a time.
constexpr INT_PTR kHashMapNodeBlock = 10;

// A 64-bit cell key from its halves: low the column part, high the row part.
inline __int64 VzMakeKey64(DWORD dwLow, DWORD dwHigh)
{
    return (__int64)(((ULONGLONG)dwHigh << 32) | dwLow);
}
inline DWORD VzKeyLow(__int64 nKey)
{
    return (DWORD)(ULONGLONG)nKey;
}
inline DWORD VzKeyHigh(__int64 nKey)
{
    return (DWORD)((ULONGLONG)nKey >> 32);
}

// The bucket of a key: a 64-bit key by the sum of its halves' sixteenths, a pointer by its sixteenth.
inline UINT VzHashBucket(__int64 nKey, UINT nBuckets)
{
    return (VzKeyLow(nKey) / 16 + VzKeyHigh(nKey) / 16) % nBuckets;
}
template <class T> UINT VzHashBucket(T* pKey, UINT nBuckets)
{
    return (UINT)(((uintptr_t)pKey / 16) % nBuckets);
}

// A zeroed array for the map's own use; running out of memory raises the framework's memory
// exception, as every allocation the providers make does.
template <class T> T* VzHashMapAllocate(size_t nCount)
{
    T* pItems = new (std::nothrow) T[nCount]();
    if (!pItems)
        AfxThrowMemoryException();
    return pItems;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CVzHashMapT : public CObject
{
public:
    explicit CVzHashMapT(INT_PTR nBlockSize = kHashMapNodeBlock)
        : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 1)
    {
    }
    ~CVzHashMapT() override { RemoveAll(); }
    CVzHashMapT(const CVzHashMapT&) = delete;
    CVzHashMapT& operator=(const CVzHashMapT&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    // 0 while no table exists.
    UINT GetHashTableSize() const { return m_ppHashTable ? m_nHashTableSize : 0; }

    bool Lookup(ARG_KEY key, VALUE& value) const
    {
        const Node* pNode = Find(key);
        if (!pNode)
            return false;
        value = pNode->value;
        return true;
    }
    // The value slot of a key, a node with a value-initialised value added when missing.
    VALUE& LookupOrAdd(ARG_KEY key)
    {
        if (Node* pNode = Find(key))
            return pNode->value;
        return AddNode(key)->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { LookupOrAdd(key) = value; }
    bool RemoveKey(ARG_KEY key);
    void RemoveAll();

    // The 64-bit key forms, by halves.
    bool Lookup64(DWORD dwLow, DWORD dwHigh, VALUE& value) const
    {
        return Lookup(VzMakeKey64(dwLow, dwHigh), value);
    }
    VALUE& LookupOrAdd(DWORD dwLow, DWORD dwHigh) { return LookupOrAdd(VzMakeKey64(dwLow, dwHigh)); }
    bool RemoveKey64(DWORD dwLow, DWORD dwHigh) { return RemoveKey(VzMakeKey64(dwLow, dwHigh)); }
    // The pointer-key form (cell to position maps).
    bool RemoveKeyPtr(ARG_KEY key)
    {
        static_assert(std::is_pointer<KEY>::value, "a map with pointer keys");
        return RemoveKey(key);
    }

    // Iteration: BEFORE_START_POSITION begins at the first entry; false (and a null position) when no
    // entry is left.
    bool GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const;
    // The same under the name of each form of the map, by the key and value sizes of the 32-bit
    // program: 64-bit key to cell (K8V4), cell to position (K4V8), 64-bit key to position or size (K8V8).
    bool GetNextAssocK8V4(POSITION& pos, KEY& key, VALUE& value) const
    {
        static_assert(std::is_same_v<KEY, __int64> && std::is_pointer_v<VALUE>, "a 64-bit key to pointer map");
        return GetNextAssoc(pos, key, value);
    }
    bool GetNextAssocK4V8(POSITION& pos, KEY& key, VALUE& value) const
    {
        static_assert(std::is_pointer_v<KEY> && sizeof(VALUE) == 8, "a pointer key to 64-bit value map");
        return GetNextAssoc(pos, key, value);
    }
    bool GetNextAssocK8V8(POSITION& pos, KEY& key, VALUE& value) const
    {
        static_assert(std::is_same_v<KEY, __int64> && !std::is_pointer_v<VALUE> && sizeof(VALUE) == 8,
                      "a 64-bit key to 64-bit value map");
        return GetNextAssoc(pos, key, value);
    }

    // The node count (framework count encoding), then every key and value in iteration order.
    // Maps holding pointers do not archive: an address does not survive a restart.
    void Serialize(CArchive& ar) override;

private:
    struct Node
    {
        Node* pNext;
        UINT nBucket;
        KEY key;
        VALUE value;
    };
    struct Block
    {
        Block* pNext;
    };

    Node* Find(ARG_KEY key) const;
    Node* AddNode(ARG_KEY key);
    // A counted node with a cleared key and value from the free list, a block allocated when it is empty.
    Node* NewAssoc();
    // The same under the name of each form with a 64-bit key: to a cell (K8V4 in the 32-bit program), to
    // a 64-bit value (K8V8), to a size (K8Size); NewAssocOfForm picks this map's.
    Node* NewAssocK8V4()
    {
        static_assert(std::is_same_v<KEY, __int64> && std::is_pointer_v<VALUE>, "a 64-bit key to pointer map");
        return NewAssoc();
    }
    Node* NewAssocK8V8()
    {
        static_assert(std::is_same_v<KEY, __int64> && !std::is_pointer_v<VALUE> && sizeof(VALUE) == 8 &&
                          !std::is_same_v<VALUE, CSize>,
                      "a 64-bit key to 64-bit value map");
        return NewAssoc();
    }
    Node* NewAssocK8Size()
    {
        static_assert(std::is_same_v<KEY, __int64> && std::is_same_v<VALUE, CSize>, "a 64-bit key to size map");
        return NewAssoc();
    }
    Node* NewAssocOfForm()
    {
        if constexpr (!std::is_same_v<KEY, __int64>)
            return NewAssoc();
        else if constexpr (std::is_pointer_v<VALUE>)
            return NewAssocK8V4();
        else if constexpr (std::is_same_v<VALUE, CSize>)
            return NewAssocK8Size();
        else
            return NewAssocK8V8();
    }
    const Node* FirstFrom(UINT nBucket) const;

    Node** m_ppHashTable = nullptr;
    Node* m_pFreeList = nullptr;
    UINT m_nHashTableSize = kHashMapBuckets;
    INT_PTR m_nCount = 0;
    Block* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::Node*
CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::Find(ARG_KEY key) const
{
    if (!m_ppHashTable)
        return nullptr;
    for (Node* pNode = m_ppHashTable[VzHashBucket(key, m_nHashTableSize)]; pNode; pNode = pNode->pNext) {
        if (pNode->key == key)
            return pNode;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::Node*
CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc()
{
    static_assert(std::is_trivially_copyable_v<KEY> && std::is_trivially_destructible_v<VALUE>,
                  "nodes hold plain keys and values");
    if (!m_pFreeList) {
        // A block is its link followed by the nodes; nodes are constructed one by one as used.
        BYTE* pBytes = VzHashMapAllocate<BYTE>(sizeof(Block) + alignof(Node) + m_nBlockSize * sizeof(Node));
        Block* pBlock = reinterpret_cast<Block*>(pBytes);
        pBlock->pNext = m_pBlocks;
        m_pBlocks = pBlock;
        const uintptr_t nFirst =
            ((uintptr_t)(pBytes + sizeof(Block)) + alignof(Node) - 1) & ~(alignof(Node) - 1);
        Node* pNodes = reinterpret_cast<Node*>(nFirst);
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--) {
            pNodes[i].pNext = m_pFreeList;
            m_pFreeList = &pNodes[i];
        }
    }
    Node* pNode = m_pFreeList;
    m_pFreeList = pNode->pNext;
    m_nCount++;
    new (&pNode->key) KEY();
    new (&pNode->value) VALUE();
    return pNode;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::Node*
CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::AddNode(ARG_KEY key)
{
    if (!m_ppHashTable)
        m_ppHashTable = VzHashMapAllocate<Node*>(m_nHashTableSize);
    Node* pNode = NewAssocOfForm();
    pNode->nBucket = VzHashBucket(key, m_nHashTableSize);
    pNode->key = key;
    Node*& pBucket = m_ppHashTable[pNode->nBucket];
    pNode->pNext = pBucket;
    pBucket = pNode;
    return pNode;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
bool CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_ppHashTable)
        return false;
    for (Node** ppLink = &m_ppHashTable[VzHashBucket(key, m_nHashTableSize)]; *ppLink;
         ppLink = &(*ppLink)->pNext) {
        Node* pNode = *ppLink;
        if (!(pNode->key == key))
            continue;
        *ppLink = pNode->pNext;
        pNode->pNext = m_pFreeList;
        m_pFreeList = pNode;
        if (--m_nCount == 0)
            RemoveAll();
        return true;
    }
    return false;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    delete[] m_ppHashTable;
    m_ppHashTable = nullptr;
    while (m_pBlocks) {
        Block* pNext = m_pBlocks->pNext;
        delete[] reinterpret_cast<BYTE*>(m_pBlocks);
        m_pBlocks = pNext;
    }
    m_pFreeList = nullptr;
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::Node*
CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstFrom(UINT nBucket) const
{
    for (; m_ppHashTable && nBucket < m_nHashTableSize; nBucket++) {
        if (m_ppHashTable[nBucket])
            return m_ppHashTable[nBucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
bool CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
{
    const Node* pNode = pos == BEFORE_START_POSITION ? FirstFrom(0) : reinterpret_cast<const Node*>(pos);
    if (!pNode) {
        pos = nullptr;
        return false;
    }
    key = pNode->key;
    value = pNode->value;
    const Node* pNext = pNode->pNext ? pNode->pNext : FirstFrom(pNode->nBucket + 1);
    pos = reinterpret_cast<POSITION>(const_cast<Node*>(pNext));
    return true;
}

// Archive forms of the element kinds: 64-bit keys and positions 8 bytes, sizes two 32-bit values.
inline void VzSerializeHashElement(CArchive& ar, __int64& nValue)
{
    if (ar.IsStoring())
        ar << (LONGLONG)nValue;
    else
        ar >> reinterpret_cast<LONGLONG&>(nValue);
}
inline void VzSerializeHashElement(CArchive& ar, CSize& size)
{
    if (ar.IsStoring())
        ar << (LONG)size.cx << (LONG)size.cy;
    else
        ar >> size.cx >> size.cy;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CVzHashMapT<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    if constexpr (std::is_pointer_v<KEY> || std::is_pointer_v<VALUE>) {
        (void)ar;
        AfxThrowNotSupportedException();
    } else if (ar.IsStoring()) {
        ar.WriteCount(m_nCount);
        POSITION pos = BEFORE_START_POSITION;
        KEY key;
        VALUE value;
        while (GetNextAssoc(pos, key, value)) {
            VzSerializeHashElement(ar, key);
            VzSerializeHashElement(ar, value);
        }
    } else {
        for (DWORD_PTR nLeft = ar.ReadCount(); nLeft > 0; nLeft--) {
            KEY key;
            VALUE value;
            VzSerializeHashElement(ar, key);
            VzSerializeHashElement(ar, value);
            LookupOrAdd(key) = value;
        }
    }
}
