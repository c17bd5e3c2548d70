// Base macros MFC code expects from afx.h: calling-convention and linkage markers, diagnostics
// (ASSERT, VERIFY, TRACE, ASSERT_VALID) and DEBUG_NEW. Diagnostics are active only with _DEBUG.
#pragma once

#include <windows.h>

#define AFXAPI __stdcall
#define AFX_CDECL __cdecl
#define AFX_API
#define AFX_DATA
#define AFX_CORE_DATA
#define AFX_EXT_CLASS
#define AFX_NOVTABLE
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_COMDAT

#define UNUSED_ALWAYS(x) (void)(x)
#ifndef UNUSED
#ifdef _DEBUG
#define UNUSED(x)
#else
#define UNUSED(x) UNUSED_ALWAYS(x)
#endif
#endif

class CObject;

// Reports a failed assertion (file and line) to the debugger output and stops the process.
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
// Checks a CObject pointer and calls its AssertValid.
void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);
// Formats and writes a diagnostic line to the debugger output.
void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...);

#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)
#define TRACE(...) AfxTrace(__VA_ARGS__)
#define DEBUG_ONLY(f) (f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define TRACE(...) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#endif

#define ASSERT_POINTER(p, type) ASSERT(((p) != NULL) && AfxIsValidAddress((p), sizeof(type), FALSE))
#define ASSERT_NULL_OR_POINTER(p, type) ASSERT(((p) == NULL) || AfxIsValidAddress((p), sizeof(type), FALSE))
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define ENSURE(cond) ((cond) ? (void)0 : AfxThrowInvalidArgException())
#define ENSURE_ARG(cond) ENSURE(cond)
#define ENSURE_VALID(pOb) ENSURE((pOb) != NULL)
#define TRACE0(sz) TRACE(_T("%s"), _T(sz))
#define TRACE1(sz, p1) TRACE(_T(sz), p1)
#define TRACE2(sz, p1, p2) TRACE(_T(sz), p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(_T(sz), p1, p2, p3)

// Heap tracking is not kept: DEBUG_NEW is the ordinary operator new, and a failing new throws
// std::bad_alloc, not CMemoryException.
#define DEBUG_NEW new

// Plain pointer checks: a null pointer or a zero-length block is the only thing recognised as invalid.
inline BOOL AfxIsValidAddress(const void* p, UINT_PTR nBytes, BOOL bReadWrite = TRUE)
{
    (void)bReadWrite;
    return p != NULL || nBytes == 0;
}
inline BOOL AfxIsValidString(LPCWSTR psz, int nLength = -1)
{
    (void)nLength;
    return psz != NULL;
}
inline BOOL AfxIsValidString(LPCSTR psz, int nLength = -1)
{
    (void)nLength;
    return psz != NULL;
}
