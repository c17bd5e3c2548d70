// COleException: a failure carried as an OLE status code (SCODE), as OLE and automation code raises
// it. Thrown as a heap pointer like every framework exception. MFC's Process (any exception to a
// status code) is not provided.
#pragma once

#include "framework/include/AfxException.h"

class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}

    // The system's text of the status code; FALSE when it has none.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) override;

    SCODE m_sc;
};

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);
