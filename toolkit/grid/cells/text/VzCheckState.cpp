/*
 * Defines the check state texts and a caseless comparison in which a null pointer equals an empty
 * text.
 */
#include "toolkit/grid/cells/text/VzCheckState.h"

#include <cwchar>

const LPCTSTR g_pszVzTrueText = _T("True");
const LPCTSTR g_pszVzFalseText = _T("False");
const LPCTSTR g_pszVzIndeterminateText = _T("Indeterminate");

bool VzSameTextNoCase(LPCTSTR pszLeft, LPCTSTR pszRight)
{
    return _wcsicmp(pszLeft ? pszLeft : L"", pszRight ? pszRight : L"") == 0;
}
