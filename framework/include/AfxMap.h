// CMap: the framework's hash map template and the storage of every non-template map. Code
// persists data in its walk order (GetStartPosition/GetNextAssoc), so that order is part of the
// contract: buckets from index 0 upwards, and within a bucket the association added last first.
// A bucket is HashKey(key) modulo the table size (17 unless InitHashTable says otherwise).
#pragma once

#include "framework/include/AfxCollectionHelpers.h"
#include "framework/include/afxplex_.h"

// Stores associations in a table of singly linked bucket chains, with nodes carved from CPlex
// blocks and recycled through a free list. Insertion goes through operator[], which creates the
// table on first use. Lookup, PLookup and operator[] share GetAssocAt, while RemoveKey walks the
// chain itself because it has to relink the predecessor. Walks run on FirstAssocFrom and
// NextAssoc, which find a node's bucket again from its cached hash. A node keeps its address until
// it is removed, and removing the last one releases the table and all blocks.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject
{
public:
    class CPair
    {
    public:
        // Const because the node's bucket follows from the key's hash; a changed key could no
        // longer be found.
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair
    {
    public:
        explicit CAssoc(ARG_KEY key) : CPair(key) {}

        // Links the bucket chain while the node is in use and the free list afterwards, when key
        // and value are no longer alive.
        CAssoc* pNext;
        UINT nHashValue; // HashKey(key), kept so walking and rehashing need not hash again
    };

public:
    static constexpr UINT kDefaultHashTableSize = 17;

    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    const CPair* PLookup(ARG_KEY key) const;
    CPair* PLookup(ARG_KEY key);

    // The value slot of key, added (at the head of its bucket) with a default value when missing.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    // Frees the table and the node blocks; the table size stays.
    void RemoveAll();

    // NULL for an empty map, else BEFORE_START_POSITION for GetNextAssoc.
    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const;
    CPair* PGetFirstAssoc();
    const CPair* PGetNextAssoc(const CPair* pAssoc) const;
    CPair* PGetNextAssoc(const CPair* pAssoc);

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Picks the number of buckets, best a prime somewhat above the expected count. On a map that
    // already holds associations they are rehashed, bucket by bucket, rather than lost.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

protected:
    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = kDefaultHashTableSize;
    INT_PTR m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    CPlex* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;

    CAssoc* NewAssoc(ARG_KEY key);
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;
    CAssoc* FirstAssocFrom(UINT nBucket) const;
    CAssoc* NextAssoc(const CAssoc* pAssoc) const;

private:
    void AllocateHashTable(UINT hashSize);
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::AllocateHashTable(UINT hashSize)
{
    // The trailing () nulls every bucket, which the chain walks rely on to stop; nothrow lets a
    // failure be raised as the framework's own exception.
    m_pHashTable = new (std::nothrow) CAssoc*[hashSize]();
    if (m_pHashTable == nullptr)
        AfxThrowMemoryException();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    if (hashSize == 0)
        AfxThrowInvalidArgException();
    CAssoc** pOldTable = m_pHashTable;
    const UINT nOldSize = m_nHashTableSize;
    m_pHashTable = nullptr;
    m_nHashTableSize = hashSize;
    // With associations present the table is needed at once, whatever bAllocNow says; an empty map
    // can wait for operator[] to allocate it.
    if (bAllocNow || m_nCount > 0) {
        try {
            AllocateHashTable(hashSize);
        } catch (...) {
            // No node has moved yet, so putting back the old pointer and size restores the map
            // completely.
            m_pHashTable = pOldTable;
            m_nHashTableSize = nOldSize;
            throw;
        }
    }
    if (pOldTable == nullptr)
        return;
    for (UINT nBucket = 0; nBucket < nOldSize; ++nBucket) {
        for (CAssoc* pAssoc = pOldTable[nBucket]; pAssoc != nullptr;) {
            CAssoc* pNext = pAssoc->pNext;
            // The cached hash decides the new bucket: 40 sits in 40 % 17 = 6 and moves to 40 % 31
            // = 9 when hashSize is 31. Nodes are relinked, not copied, so pointers to them stay
            // valid.
            CAssoc*& rHead = m_pHashTable[pAssoc->nHashValue % hashSize];
            pAssoc->pNext = rHead;
            rHead = pAssoc;
            pAssoc = pNext;
        }
    }
    delete[] pOldTable;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != nullptr) {
        // Only chained nodes hold live objects, as FreeAssoc has already destroyed those on the
        // free list; hence the destructors run bucket by bucket and not block by block.
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
            for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
                pAssoc->CAssoc::~CAssoc();
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
    m_pFreeList = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

// A fresh block is chained onto the free list so that its first node is handed out first.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc(ARG_KEY key)
{
    if (m_pFreeList == nullptr) {
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CAssoc));
        CAssoc* pAssoc = static_cast<CAssoc*>(pNewBlock->data()) + m_nBlockSize - 1;
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i, --pAssoc) {
            pAssoc->pNext = m_pFreeList;
            m_pFreeList = pAssoc;
        }
    }
    CAssoc* pAssoc = m_pFreeList;
    // Read before the placement new, since the constructor starts a new object on this memory and
    // does not keep pNext.
    CAssoc* pNextFree = pAssoc->pNext;
    ::new (static_cast<void*>(pAssoc)) CAssoc(key);
    // Head and count change only after the constructor returns, so a key copy that throws leaves
    // the node uncounted and still at the head of the list. The caller must then set nHashValue
    // and link the node into a bucket.
    m_pFreeList = pNextFree;
    ++m_nCount;
    return pAssoc;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc)
{
    // The node must be unlinked from its bucket before this call; otherwise the RemoveAll below
    // could destroy it twice.
    pAssoc->CAssoc::~CAssoc();
    pAssoc->pNext = m_pFreeList;
    m_pFreeList = pAssoc;
    if (--m_nCount == 0)
        RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
{
    // Both outputs are set even when nothing is found or no table exists, because operator[]
    // inserts with them.
    nHashValue = HashKey<ARG_KEY>(key);
    nHashBucket = nHashValue % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        // Different hashes can share a bucket, as 3 and 20 do with 17 buckets, so the cached hash
        // is compared first and spares a CompareElements call; equal hashes still need it.
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key))
            return pAssoc;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nHashBucket, nHashValue;
    const CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
    if (pAssoc == nullptr)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PLookup(ARG_KEY key) const
{
    UINT nHashBucket, nHashValue;
    return GetAssocAt(key, nHashBucket, nHashValue);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PLookup(ARG_KEY key)
{
    UINT nHashBucket, nHashValue;
    return GetAssocAt(key, nHashBucket, nHashValue);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHashBucket, nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
    if (pAssoc != nullptr)
        return pAssoc->value;
    // Allocated with the size that nHashBucket was computed from, so the bucket number stays
    // right; if this throws, no node has been taken.
    if (m_pHashTable == nullptr)
        AllocateHashTable(m_nHashTableSize);
    pAssoc = NewAssoc(key);
    pAssoc->nHashValue = nHashValue;
    pAssoc->pNext = m_pHashTable[nHashBucket];
    m_pHashTable[nHashBucket] = pAssoc;
    // The reference survives later insertions and rehashing because nodes do not move, but ends
    // with the removal of its key.
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    const UINT nHashValue = HashKey<ARG_KEY>(key);
    // Points at the link that leads to the current node, be it the bucket head or a pNext, so the
    // first node is unlinked just like a later one.
    CAssoc** ppAssocPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key)) {
            *ppAssocPrev = pAssoc->pNext;
            FreeAssoc(pAssoc);
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstAssocFrom(UINT nBucket) const
{
    if (m_pHashTable == nullptr)
        return nullptr;
    for (; nBucket < m_nHashTableSize; ++nBucket) {
        if (m_pHashTable[nBucket] != nullptr)
            return m_pHashTable[nBucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NextAssoc(const CAssoc* pAssoc) const
{
    if (pAssoc->pNext != nullptr)
        return pAssoc->pNext;
    // The bucket comes from the cached hash and the current table size; after bucket 16 of 17 the
    // search starts at 17 and returns null at once.
    return FirstAssocFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                        VALUE& rValue) const
{
    const CAssoc* pAssoc =
        rNextPosition == BEFORE_START_POSITION ? FirstAssocFrom(0) : (const CAssoc*)rNextPosition;
    // Reached with a NULL position, as after the end of a walk, or with the start position on an
    // empty map.
    if (pAssoc == nullptr)
        AfxThrowInvalidArgException();
    // Stepping on before the copy-out means the caller may remove the association just returned
    // and continue with the position.
    rNextPosition = (POSITION)NextAssoc(pAssoc);
    rKey = pAssoc->key;
    rValue = pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PGetFirstAssoc() const
{
    return FirstAssocFrom(0);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PGetFirstAssoc()
{
    return FirstAssocFrom(0);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PGetNextAssoc(const CPair* pAssoc) const
{
    if (pAssoc == nullptr)
        AfxThrowInvalidArgException();
    return NextAssoc(static_cast<const CAssoc*>(pAssoc));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PGetNextAssoc(const CPair* pAssoc)
{
    if (pAssoc == nullptr)
        AfxThrowInvalidArgException();
    // Needs pAssoc still in this map, so a loop that removes pairs has to fetch the next one
    // before removing the current.
    return NextAssoc(static_cast<const CAssoc*>(pAssoc));
}

// A count (WriteCount form) followed by key and value of every association in walk order;
// loading adds them with SetAt.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nCount);
        for (CAssoc* pAssoc = FirstAssocFrom(0); pAssoc != nullptr; pAssoc = NextAssoc(pAssoc)) {
            SerializeElements<KEY>(ar, const_cast<KEY*>(&pAssoc->key), 1);
            SerializeElements<VALUE>(ar, &pAssoc->value, 1);
        }
        return;
    }
    // Existing content is kept: loaded pairs are merged in, and a key already present takes the
    // loaded value.
    const DWORD_PTR nCount = ar.ReadCount();
    ar.CheckLoadCount(nCount);
    for (DWORD_PTR nNewCount = nCount; nNewCount > 0; --nNewCount) {
        KEY newKey[1] = {};
        VALUE newValue[1] = {};
        SerializeElements<KEY>(ar, newKey, 1);
        SerializeElements<VALUE>(ar, newValue, 1);
        // New keys go to the head of their bucket, so two that share one and were stored as B, A
        // are walked as A, B after loading into an empty map.
        SetAt(newKey[0], newValue[0]);
    }
}
