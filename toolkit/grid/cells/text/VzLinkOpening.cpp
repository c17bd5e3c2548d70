// The grid's link ways are the toolkit's hyperlink opener's, so a cell and a control open an address
// the same way (one quoting rule, one set of result texts).
#include "toolkit/grid/cells/text/VzLinkOpening.h"

#include "toolkit/controls/hyperlink/VzHyperlinkOpener.h"

LPCTSTR VzLinkVerbText(int nVerb)
{
    return CVzHyperlinkOpener::stat_GetVerb(nVerb);
}

bool VzIsWebAddress(const CString& strAddress)
{
    return CVzHyperlinkOpener::stat_IsWebAddress(strAddress);
}

CString VzLinkErrorText(int nCode)
{
    return CVzHyperlinkOpener::stat_GetResultDescription(static_cast<UINT_PTR>(nCode));
}

CString VzHtmlCommandLine(const CString& strCommand, const CString& strAddress)
{
    return CVzHyperlinkOpener::stat_AssembleCommand(static_cast<LPCWSTR>(strCommand),
                                                    static_cast<LPCWSTR>(strAddress))
        .c_str();
}

bool VzOpenByInternetShortcut(const CString& strAddress, int nVerb)
{
    CVzHyperlinkOpener opener;
    return opener.OpenByInternetShortcut(strAddress, nVerb, false);
}

bool VzOpenByShellExecute(const CString& strAddress, int nVerb, bool bShowErrors)
{
    CVzHyperlinkOpener opener;
    return opener.OpenByShellExecute(strAddress, nVerb, bShowErrors);
}

bool VzOpenByHtmlCommand(const CString& strAddress, int nVerb, bool bShowErrors)
{
    CVzHyperlinkOpener opener;
    return opener.OpenByHtmlAssociation(strAddress, nVerb, bShowErrors);
}
