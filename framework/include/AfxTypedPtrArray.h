// CTypedPtrArray: a type-safe face over CPtrArray or CObArray, so callers store and read their
// own pointer type without casts.
#pragma once

// Forwards to the base array, casting on the way in and out, and adds no storage. Values are cast
// one by one, while ElementAt and GetData reinterpret the base's slots in place, so TYPE must be a
// pointer with the same representation as BASE_TYPE. Nothing here deletes the objects pointed to.
template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS
{
public:
    using typename BASE_CLASS::BASE_TYPE;

    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    // Assigning through the result writes the slot itself without converting the pointer. Over
    // CObArray, the CObject part must therefore sit at the start of the element's class.
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, (BASE_TYPE)ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, (BASE_TYPE)newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add((BASE_TYPE)newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, (BASE_TYPE)newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray)
    {
        BASE_CLASS::InsertAt(nStartIndex, pNewArray);
    }

    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    // Chosen on a non-const array, which makes a[i] = p work; a const array gets a copy of the
    // pointer.
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};
