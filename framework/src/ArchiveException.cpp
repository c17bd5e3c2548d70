// CArchiveException: the causes' texts and the throw helper.
#include "framework/include/afx.h"

// Carries an archive failure from the point of the throw to a readable message. The helper throws
// a heap-allocated exception holding the cause and the archive name, which the catcher must
// release with Delete. GetErrorMessage later uses the cause to pick a text and puts the name in
// place of %1.
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
// Indexed by cause; %1 is the archive's file name.
const wchar_t* const kArchiveMessages[] = {
    L"No error occurred.",
    L"An unexpected error occurred while accessing %1.",
    L"Tried to write to %1 while it was open for reading.",
    L"An attempt was made to access %1 past its end.",
    L"Tried to read from %1 while it was open for writing.",
    L"%1 has a bad format.",
    L"%1 contained an unexpected object.",
    L"%1 contains an incorrect schema.",
};
const wchar_t kUnnamedArchive[] = L"an unnamed file";
} // namespace

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // Only 0 to 7 index the table; a cause of -1 or 8 gets the generic text.
    int cause = (m_cause >= 0 && m_cause < (int)_countof(kArchiveMessages)) ? m_cause : genericException;
    LPCTSTR lpszName = m_strFileName.IsEmpty() ? kUnnamedArchive : m_strFileName.GetString();
    CString strMessage;
    AfxFormatStrings(strMessage, kArchiveMessages[cause], &lpszName, 1);
    // Cuts the text to nMaxError - 1 characters and terminates it.
    lstrcpynW(lpszError, strMessage, (int)nMaxError);
    return TRUE;
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
