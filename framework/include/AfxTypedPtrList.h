// CTypedPtrList: a type-safe face over CPtrList or CObList, so callers store and read their own
// pointer type without casts.
#pragma once

// Forwards to the base list and casts the pointers, adding no data of its own. Non-const readers
// return references into the nodes, so callers can replace an element in place; const readers
// return the pointer by value. The methods declared here hide the base's overloads of the same
// name, which keeps untyped pointers out of ordinary calls.
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS
{
public:
    using typename BASE_CLASS::BASE_TYPE;

    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    // Returned by value, since the node that held it leaves the list. The object is not deleted,
    // so the caller still has to dispose of it.
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }

    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead((BASE_TYPE)newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail((BASE_TYPE)newElement); }
    // Accepting only a list of the same instantiation prevents elements of another TYPE from
    // slipping in.
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }

    // The base advances rPosition while the element just passed is returned, so the position no
    // longer names that element afterwards.
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }

    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
    // The pointer being replaced is not deleted; fetch it first if the list held the last
    // reference.
    void SetAt(POSITION position, TYPE newElement) { BASE_CLASS::SetAt(position, (BASE_TYPE)newElement); }

    POSITION InsertBefore(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertBefore(position, (BASE_TYPE)newElement);
    }
    POSITION InsertAfter(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertAfter(position, (BASE_TYPE)newElement);
    }
    POSITION Find(TYPE searchValue, POSITION startAfter = NULL) const
    {
        return BASE_CLASS::Find((BASE_TYPE)searchValue, startAfter);
    }
};
