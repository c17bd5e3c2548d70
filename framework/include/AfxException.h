// The exception classes and the MFC exception macros. Exceptions are heap objects thrown as
// pointers (`throw pEx;`, `catch (CException* e)`) and freed with Delete(); TRY/CATCH/END_CATCH
// map onto C++ try/catch and free the caught exception when the handler ends, unless the handler
// passes it on with THROW_LAST().
#pragma once

#include <windows.h>

#include "framework/include/AfxDefs.h"
#include "framework/include/AfxObject.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Frees a heap exception; exceptions made with bAutoDelete FALSE (static ones) stay.
    void Delete();

    // Fills lpszError with the text of the error (at most nMaxError characters with the terminator);
    // FALSE when the exception has no text. The non-const form calls the const one.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);
    // Shows the text in a plain message box; without a text, the string nMessageID or a generic one.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

// An exception with a fixed text (the kinds below).
class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE, LPCTSTR lpszMessage = NULL)
        : CException(bAutoDelete), m_lpszMessage(lpszMessage)
    {
    }
    using CException::GetErrorMessage;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

protected:
    LPCTSTR m_lpszMessage;
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE);
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE);
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE);
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE);
};

// Thrown after the user has already been told about a failure: it carries no text of its own.
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

// The memory and resource exceptions are static objects: throwing them needs no allocation.
[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();

// Frees the caught exception when the handler that caught it ends (see the macros below).
struct AFX_EXCEPTION_LINK
{
    AFX_EXCEPTION_LINK() = default;
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;
    ~AFX_EXCEPTION_LINK()
    {
        if (m_pException != NULL)
            m_pException->Delete();
    }
    CException* m_pException = NULL;
};

#define TRY                                                                                                  \
    {                                                                                                        \
        AFX_EXCEPTION_LINK _afxExceptionLink;                                                                \
        try {
#define CATCH(class_name, e)                                                                                 \
    }                                                                                                        \
    catch (class_name * e)                                                                                   \
    {                                                                                                        \
        _afxExceptionLink.m_pException = e;
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH                                                                                            \
    }                                                                                                        \
    }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH

#define DELETE_EXCEPTION(e)                                                                                  \
    do {                                                                                                     \
        if (e)                                                                                               \
            (e)->Delete();                                                                                   \
    } while (0)
#define THROW(e) throw e
#define THROW_LAST()                                                                                         \
    do {                                                                                                     \
        _afxExceptionLink.m_pException = NULL;                                                               \
        throw;                                                                                               \
    } while (0)
