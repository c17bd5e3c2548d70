// CFileDialog: the filter and buffers of OPENFILENAME, the run, and the chosen names.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// The explorer-style dialog hooks a child dialog of its own; once the dialog is laid out it is centred
// over its owner, as the framework's file dialog does when its initialisation is done.
UINT_PTR CALLBACK FileDialogHook(HWND hChild, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE)
        if (CWnd* pDialog = CWnd::FromHandle(::GetParent(hChild)))
            pDialog->CenterWindow();
    return 0;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_szFileName(), m_szFileTitle()
{
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = kFileBufferLength;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = &FileDialogHook;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != NULL) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != NULL)
        lstrcpyn(m_szFileName, lpszFileName, kFileBufferLength);
    if (lpszFilter != NULL) {
        // The system wants the pairs separated by characters 0, the list ended by two.
        m_strFilter = lpszFilter;
        m_strFilter += _T('|');
        LPTSTR pch = m_strFilter.GetBuffer();
        for (LPTSTR p = pch; *p != 0; p++)
            if (*p == _T('|'))
                *p = 0;
        m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    // The name buffer may have been filled by the caller; the title is always the dialog's answer.
    m_szFileTitle[0] = 0;
    return m_bOpenFileDialog ? RunCommonDialog(&::GetOpenFileName, &m_ofn, &OPENFILENAME::hwndOwner)
                             : RunCommonDialog(&::GetSaveFileName, &m_ofn, &OPENFILENAME::hwndOwner);
}

CString CFileDialog::GetPathName() const
{
    // With several files chosen the buffer holds the folder, then the names.
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
        m_szFileName[m_ofn.nFileOffset - 1] == 0) {
        CString strPath = m_szFileName;
        if (strPath.Right(1) != _T("\\"))
            strPath += _T('\\');
        return strPath + (m_szFileName + m_ofn.nFileOffset);
    }
    return m_szFileName;
}

CString CFileDialog::GetFileName() const
{
    return m_ofn.nFileOffset < kFileBufferLength ? CString(m_szFileName + m_ofn.nFileOffset) : CString();
}

CString CFileDialog::GetFileExt() const
{
    return m_ofn.nFileExtension > 0 && m_ofn.nFileExtension < kFileBufferLength
               ? CString(m_szFileName + m_ofn.nFileExtension)
               : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    const int nDot = strName.ReverseFind(_T('.'));
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_szFileName[0] != 0 ? reinterpret_cast<POSITION>(const_cast<LPTSTR>(m_szFileName)) : NULL;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    LPCTSTR lpsz = reinterpret_cast<LPCTSTR>(pos);
    const BOOL bMulti = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
                        m_szFileName[m_ofn.nFileOffset - 1] == 0;
    if (!bMulti) {
        pos = NULL;
        return m_szFileName;
    }
    if (lpsz == m_szFileName)
        lpsz += m_ofn.nFileOffset;
    CString strPath = m_szFileName;
    if (strPath.Right(1) != _T("\\"))
        strPath += _T('\\');
    strPath += lpsz;
    lpsz += lstrlen(lpsz) + 1;
    pos = *lpsz != 0 ? reinterpret_cast<POSITION>(const_cast<LPTSTR>(lpsz)) : NULL;
    return strPath;
}
