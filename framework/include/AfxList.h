// CList: the framework's doubly linked list template with POSITION iteration, storage for
// CPtrList, CObList and CStringList and for the toolkit's own lists. Nodes come from blocks of
// nBlockSize (CPlex) and go back to a free list; the blocks are released when the list empties.
#pragma once

#include "framework/include/AfxCollectionHelpers.h"
#include "framework/include/afxplex_.h"

// Keeps elements in nodes whose address serves as the POSITION, so a position stays valid while
// other elements come and go and ends with its own element. Single insertions take a node from
// NewNode and then hook up its neighbours; single removals unlink the node first and then pass it
// to FreeNode. An element is constructed only while its node is in use, and nodes on the free list
// hold raw memory in data. In an empty list both end pointers are null.
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
protected:
    // pNext has two uses: the next element while the node is in the list, the next spare node
    // while it is on the free list.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // A block size of zero or less would give blocks without nodes, so it falls back to 10.
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Head and tail accessors throw CInvalidArgException on an empty list.
    TYPE& GetHead() { return CheckedNode(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return CheckedNode(m_pNodeHead)->data; }
    TYPE& GetTail() { return CheckedNode(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return CheckedNode(m_pNodeTail)->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();

    POSITION AddHead(ARG_TYPE newElement);
    POSITION AddTail(ARG_TYPE newElement);
    // Copies the elements; the nodes of pNewList stay in their own list.
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // Return the element at rPosition and move rPosition to its neighbour (NULL past the end).
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true)->data; }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, true)->data; }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false)->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, false)->data; }

    TYPE& GetAt(POSITION position) { return CheckedNode((CNode*)position)->data; }
    const TYPE& GetAt(POSITION position) const { return CheckedNode((CNode*)position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { CheckedNode((CNode*)position)->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

protected:
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    // Counts linked nodes, not the spare ones on the free list.
    INT_PTR m_nCount = 0;
    // Null means that the next NewNode call has to allocate a block.
    CNode* m_pNodeFree = nullptr;
    // Chain of allocated blocks. Memory is released by the whole chain, not node by node.
    CPlex* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;

    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement);
    void FreeNode(CNode* pNode);

private:
    static CNode* CheckedNode(CNode* pNode);
    static CNode* Step(POSITION& rPosition, bool bForward);
};

// Only null is detected. A position from another list, or of an element already removed, must not
// be passed.
template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::CheckedNode(CNode* pNode)
{
    if (pNode == nullptr)
        AfxThrowInvalidArgException();
    return pNode;
}

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::Step(POSITION& rPosition, bool bForward)
{
    CNode* pNode = CheckedNode((CNode*)rPosition);
    // The position moves on before the element is returned, so a caller may remove that element
    // with a saved copy of the old position and continue the loop.
    rPosition = (POSITION)(bForward ? pNode->pNext : pNode->pPrev);
    return pNode;
}

// A fresh block is chained onto the free list so that its first node is handed out first.
template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext,
                                                                      ARG_TYPE newElement)
{
    if (m_pNodeFree == nullptr) {
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CNode));
        // Starts at the last node and pushes backwards. With a block size of 10 the nodes go on in
        // the order 9 to 0, which leaves node 0 at the front of the free list.
        CNode* pNode = static_cast<CNode*>(pNewBlock->data()) + m_nBlockSize - 1;
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i, --pNode) {
            pNode->pNext = m_pNodeFree;
            m_pNodeFree = pNode;
        }
    }
    // The node stays on the free list while the element is copied into it. If the copy constructor
    // throws, the list, its count and the free list are unchanged.
    CNode* pNode = m_pNodeFree;
    ::new (static_cast<void*>(&pNode->data)) TYPE(newElement);
    // Must come before pNext is overwritten below, as it still links to the next spare node. The
    // neighbours are not touched here; the caller links them.
    m_pNodeFree = pNode->pNext;
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    ++m_nCount;
    return pNode;
}

// The node must already be unlinked. When the last one goes, RemoveAll walks from m_pNodeHead, and
// a head still pointing here would destroy the element twice.
template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    DestructElements<TYPE>(&pNode->data, 1);
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    // Reaching zero releases the blocks, including the memory of pNode, so callers must not use
    // the node after this call.
    if (--m_nCount == 0)
        RemoveAll();
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    // Walks the linked nodes only, since spare ones hold no element. Reading pNext after the
    // destruction works because just data was destroyed.
    for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
        DestructElements<TYPE>(&pNode->data, 1);
    m_nCount = 0;
    // The free list has to go too: its nodes lie in the blocks released next.
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    // Lets NewNode start a fresh chain, and keeps a second RemoveAll from releasing the same
    // blocks again.
    m_pBlocks = nullptr;
}

template <class TYPE, class ARG_TYPE> POSITION CList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement)
{
    CNode* pNewNode = NewNode(nullptr, m_pNodeHead, newElement);
    // In an empty list the new node becomes the tail as well.
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    m_pNodeHead = pNewNode;
    return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE> POSITION CList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement)
{
    CNode* pNewNode = NewNode(m_pNodeTail, nullptr, newElement);
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    m_pNodeTail = pNewNode;
    return (POSITION)pNewNode;
}

// Adding a list to itself copies the original elements once: the walk stops at the count taken
// before the first insertion.
template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Goes from tail to head because each AddHead puts its element in front: adding {1, 2} to {3}
    // inserts 2, then 1, and gives {1, 2, 3}.
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Walks forwards to keep the order: adding {1, 2} to {3} gives {3, 1, 2}.
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pOldNode = CheckedNode(m_pNodeHead);
    // Copied out before FreeNode destroys the element and perhaps releases its block. An empty
    // list has already thrown in CheckedNode.
    TYPE returnValue = pOldNode->data;
    m_pNodeHead = pOldNode->pNext;
    // The new head must lose its link to the removed node; if there is no new head, the tail is
    // cleared too.
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = nullptr;
    else
        m_pNodeTail = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pOldNode = CheckedNode(m_pNodeTail);
    TYPE returnValue = pOldNode->data;
    // Mirror of RemoveHead: the predecessor becomes the tail, or both ends become null when the
    // list had one element.
    m_pNodeTail = pOldNode->pPrev;
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = nullptr;
    else
        m_pNodeHead = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (position == NULL)
        return AddHead(newElement);
    CNode* pOldNode = (CNode*)position;
    // The new node gets its own two links here; the old neighbours still point at each other until
    // the steps below.
    CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode, newElement);
    if (pOldNode->pPrev != nullptr)
        pOldNode->pPrev->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    // Has to be last, because the predecessor is reached through pOldNode->pPrev. With X inserted
    // before B in {A, B}, A.pNext is set to X first, then B.pPrev.
    pOldNode->pPrev = pNewNode;
    return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (position == NULL)
        return AddTail(newElement);
    CNode* pOldNode = (CNode*)position;
    CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext, newElement);
    if (pOldNode->pNext != nullptr)
        pOldNode->pNext->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    // Changed last for the same reason as in InsertBefore: the old successor is found through this
    // link.
    pOldNode->pNext = pNewNode;
    return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pOldNode = CheckedNode((CNode*)position);
    // Head and tail are tested separately since a sole element is both; then both ends become
    // null, as FreeNode requires. The other branches are reached only when a neighbour exists on
    // that side.
    if (pOldNode == m_pNodeHead)
        m_pNodeHead = pOldNode->pNext;
    else
        pOldNode->pPrev->pNext = pOldNode->pNext;
    if (pOldNode == m_pNodeTail)
        m_pNodeTail = pOldNode->pPrev;
    else
        pOldNode->pNext->pPrev = pOldNode->pPrev;
    FreeNode(pOldNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search begins after startAfter, so passing the previous result finds the next match.
    // Repeating this until NULL visits every equal element.
    CNode* pNode = startAfter == NULL ? m_pNodeHead : ((CNode*)startAfter)->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext) {
        if (CompareElements(&pNode->data, &searchValue))
            return (POSITION)pNode;
    }
    return NULL;
}

template <class TYPE, class ARG_TYPE> POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    // Indexes are zero-based. This check also keeps the walk below from running off the end: index
    // 2 takes two steps from the head and needs at least three elements.
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* pNode = m_pNodeHead;
    // Each call walks from the head, so use GetNext to visit many elements in turn.
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return (POSITION)pNode;
}

// A count (WriteCount form) followed by the elements from head to tail.
template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    // Called in both directions, so the base part sits before the count on storing and loading
    // alike.
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nCount);
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, &pNode->data, 1);
        return;
    }
    // Loading does not clear the list: the elements read are appended to those already there.
    const DWORD_PTR nCount = ar.ReadCount();
    ar.CheckLoadCount(nCount);
    for (DWORD_PTR nNewCount = nCount; nNewCount > 0; --nNewCount) {
        // Made afresh and value-initialized on each pass, so nothing carries over from the
        // previous element; AddTail then stores a copy.
        TYPE newData[1] = {};
        SerializeElements<TYPE>(ar, newData, 1);
        AddTail(newData[0]);
    }
}
