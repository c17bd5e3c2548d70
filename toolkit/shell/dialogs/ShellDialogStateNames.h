// The company and product under which a shell dialog keeps its state in the profile: the names the
// caller set, else the application's registry key and profile name, else the dialog's own defaults.
#pragma once

#include "framework/include/afxwin.h"

void ResolveShellDialogStateNames(const CString& strCompanySet, const CString& strProductSet,
                                  LPCTSTR lpszDefaultProduct, CString& strCompany, CString& strProduct);
