// The framework's non-template maps (pointer, word and string keys): the map template over their
// key and value types with the run-time class (and archive form) of their namesakes. String keys
// hash as every other string-keyed map does (HashKey<LPCTSTR>), so their walk order is shared.
#pragma once

#include "framework/include/AfxMap.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    typedef void* BASE_KEY;
    typedef void* BASE_ARG_KEY;
    typedef void* BASE_VALUE;
    typedef void* BASE_ARG_VALUE;

    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    UINT HashKey(void* key) const { return ::HashKey<void*>(key); }
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    typedef void* BASE_KEY;
    typedef void* BASE_ARG_KEY;
    typedef WORD BASE_VALUE;
    typedef WORD BASE_ARG_VALUE;

    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    UINT HashKey(void* key) const { return ::HashKey<void*>(key); }
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    typedef WORD BASE_KEY;
    typedef WORD BASE_ARG_KEY;
    typedef void* BASE_VALUE;
    typedef void* BASE_ARG_VALUE;

    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    UINT HashKey(WORD key) const { return ::HashKey<WORD>(key); }
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    typedef WORD BASE_KEY;
    typedef WORD BASE_ARG_KEY;
    typedef CObject* BASE_VALUE;
    typedef CObject* BASE_ARG_VALUE;

    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    UINT HashKey(WORD key) const { return ::HashKey<WORD>(key); }
};

// The string maps also hand out the stored copy of a key (LookupKey), valid while it stays mapped.
template <class VALUE, class ARG_VALUE>
class CMapStringToValue : public CMap<CString, LPCTSTR, VALUE, ARG_VALUE>
{
public:
    typedef CString BASE_KEY;
    typedef LPCTSTR BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMapStringToValue(INT_PTR nBlockSize) : CMap<CString, LPCTSTR, VALUE, ARG_VALUE>(nBlockSize) {}

    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const
    {
        const auto* pPair = this->PLookup(key);
        if (pPair == nullptr)
            return FALSE;
        rKey = (LPCTSTR)pPair->key;
        return TRUE;
    }
    UINT HashKey(LPCTSTR key) const { return ::HashKey<LPCTSTR>(key); }
};

class CMapStringToPtr : public CMapStringToValue<void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMapStringToValue(nBlockSize) {}
};

class CMapStringToOb : public CMapStringToValue<CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMapStringToValue(nBlockSize) {}
};

class CMapStringToString : public CMapStringToValue<CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMapStringToValue(nBlockSize) {}
};
