// The element helpers the collection templates call for every element: hashing a map key,
// comparing, copying, constructing, destroying and serializing elements. Code that stores its own
// types specializes them (HashKey for a struct key, SerializeElements for a class) exactly as it
// would for the framework it mirrors.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxPosition.h"

#include <cwchar>
#include <cstring>
#include <new>
#include <type_traits>

// Integer and pointer keys: the low four bits of a pointer rarely differ, so they are dropped.
// Integers hash through their 32-bit value (a negative int as the 32-bit program sees it), and
// 64-bit integers fold both halves, so both builds walk such a map alike.
template <class ARG_KEY> inline UINT AFXAPI HashKey(ARG_KEY key)
{
    using KEY = std::remove_cvref_t<ARG_KEY>;
    constexpr bool isInteger = std::is_integral_v<KEY> || std::is_enum_v<KEY>;
    if constexpr (isInteger && sizeof(KEY) > sizeof(DWORD)) {
        const unsigned __int64 value = (unsigned __int64)key;
        return ((DWORD)value >> 4) ^ ((DWORD)(value >> 32) >> 4);
    } else if constexpr (isInteger) {
        return (DWORD)key >> 4;
    } else {
        return (DWORD)(((DWORD_PTR)key) >> 4);
    }
}

// String keys: an FNV-style hash over every k-th code unit from the first, k = length / 10 + 1.
// Every string-keyed map uses it; the shell file dialog's stored filter checksum depends on the
// resulting walk order.
template <class CHAR_TYPE, class UNIT_TYPE> inline UINT AfxHashStringKey(const CHAR_TYPE* key, size_t length)
{
    const size_t stride = length / 10 + 1;
    UINT nHash = 2166136261U;
    for (size_t i = 0; i < length; i += stride)
        nHash = (16777619U * nHash) ^ (UINT)(UNIT_TYPE)key[i];
    return nHash;
}

template <> inline UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key)
{
    if (key == nullptr)
        AfxThrowInvalidArgException();
    return AfxHashStringKey<WCHAR, WORD>(key, wcslen(key));
}

template <> inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key)
{
    if (key == nullptr)
        AfxThrowInvalidArgException();
    return AfxHashStringKey<char, BYTE>(key, strlen(key));
}

template <> inline UINT AFXAPI HashKey<LPWSTR>(LPWSTR key)
{
    return HashKey<LPCWSTR>(key);
}

template <> inline UINT AFXAPI HashKey<LPSTR>(LPSTR key)
{
    return HashKey<LPCSTR>(key);
}

template <> inline UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    return AfxHashStringKey<WCHAR, WORD>((LPCWSTR)key, (size_t)key.GetLength());
}

template <> inline UINT AFXAPI HashKey<CString>(CString key)
{
    return HashKey<const CString&>(key);
}

template <> inline UINT AFXAPI HashKey<const CStringA&>(const CStringA& key)
{
    return AfxHashStringKey<char, BYTE>((LPCSTR)key, (size_t)key.GetLength());
}

template <> inline UINT AFXAPI HashKey<CStringA>(CStringA key)
{
    return HashKey<const CStringA&>(key);
}

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class TYPE> inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    while (nCount-- > 0)
        *pDest++ = *pSrc++;
}

// Elements are value-initialized: numbers and pointers start at zero, classes run their
// default constructor.
template <class TYPE> inline void AFXAPI ConstructElements(TYPE* pElements, INT_PTR nCount)
{
    for (; nCount-- > 0; ++pElements)
        ::new (static_cast<void*>(pElements)) TYPE();
}

template <class TYPE> inline void AFXAPI DestructElements(TYPE* pElements, INT_PTR nCount)
{
    for (; nCount-- > 0; ++pElements)
        pElements->~TYPE();
}

// Default: the elements' bytes as they lie in memory. A short read throws CArchiveException
// (endOfFile) rather than leaving elements half filled.
template <class TYPE> void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    BYTE* pBytes = reinterpret_cast<BYTE*>(pElements);
    ULONGLONG nLeft = (ULONGLONG)nCount * sizeof(TYPE);
    while (nLeft > 0) {
        const UINT nChunk = nLeft > INT_MAX ? (UINT)INT_MAX : (UINT)nLeft;
        if (ar.IsStoring())
            ar.Write(pBytes, nChunk);
        else if (ar.Read(pBytes, nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile, nullptr);
        pBytes += nChunk;
        nLeft -= nChunk;
    }
}

// Strings go through the archive's string form, objects through its class records.
template <> void AFXAPI SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount);
template <> void AFXAPI SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount);
