// The framework's non-template lists of pointers, objects and strings: the list template over
// their element type with the run-time class (and archive form) of their namesakes.
#pragma once

#include "framework/include/AfxList.h"

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    typedef void* BASE_TYPE;
    typedef void* BASE_ARG_TYPE;

    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    typedef CObject* BASE_TYPE;
    typedef CObject* BASE_ARG_TYPE;

    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
public:
    typedef CString BASE_TYPE;
    typedef LPCTSTR BASE_ARG_TYPE;

    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
