/*
 * Holds the toolkit version as packed constants and formats the long form as text with a chosen
 * separator.
 */
#include "toolkit/core/registry/VzToolkitVersion.h"

namespace {
constexpr DWORD kToolkitVersion = 0x02080900;
constexpr DWORD kToolkitVersionShort = 0x208;
} // namespace

DWORD GetToolkitVersion(bool bShortForm)
{
    return bShortForm ? kToolkitVersionShort : kToolkitVersion;
}

void GetToolkitVersionText(CString& strText, TCHAR chSeparator)
{
    const DWORD dw = GetToolkitVersion();
    strText.Format(_T("%d%c%d%c%d%c%d"), int((dw >> 24) & 0xFF), chSeparator, int((dw >> 16) & 0xFF),
                   chSeparator, int((dw >> 8) & 0xFF), chSeparator, int(dw & 0xFF));
}

void GetToolkitVersionTextDotted(CString& strText)
{
    GetToolkitVersionText(strText, _T('.'));
}
