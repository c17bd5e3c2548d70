// The SerializeElements forms for strings and object pointers, shared by CStringArray,
// CStringList, CObArray, CObList, the string and object maps and any template instance over them.
#include "framework/include/AfxCollectionHelpers.h"

template <> void AFXAPI SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (; nCount-- > 0; ++pElements) {
        if (ar.IsStoring())
            ar << *pElements;
        else
            ar >> *pElements;
    }
}

template <> void AFXAPI SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount)
{
    for (; nCount-- > 0; ++pElements) {
        if (ar.IsStoring())
            ar << *pElements;
        else
            ar >> *pElements;
    }
}
