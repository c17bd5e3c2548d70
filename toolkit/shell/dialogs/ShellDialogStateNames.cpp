/*
 * Settles company and product separately, so a company set by the caller can go with the
 * application's profile name.
 */
#include "toolkit/shell/dialogs/ShellDialogStateNames.h"

namespace {
constexpr LPCTSTR kDefaultStateCompany = _T("Vara-ZER");
} // namespace

void ResolveShellDialogStateNames(const CString& strCompanySet, const CString& strProductSet,
                                  LPCTSTR lpszDefaultProduct, CString& strCompany, CString& strProduct)
{
    const CWinApp* pApp = AfxGetApp();
    strCompany = strCompanySet;
    // A null m_pszRegistryKey, as when the application never called SetRegistryKey, leads to the
    // default just as a missing application object does.
    if (strCompany.IsEmpty())
        strCompany = pApp != nullptr && pApp->m_pszRegistryKey != nullptr ? pApp->m_pszRegistryKey
                                                                          : kDefaultStateCompany;
    strProduct = strProductSet;
    if (strProduct.IsEmpty())
        strProduct = pApp != nullptr && pApp->m_pszProfileName != nullptr ? pApp->m_pszProfileName
                                                                          : lpszDefaultProduct;
}
