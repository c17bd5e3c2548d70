// CFileDialog: the system's open and save file dialogs, centred over their owner once laid out.
#pragma once

#include "framework/include/AfxCommonDialog.h"

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: pairs separated by '|' and ended by "||", as "Config Files (*.QJC)|*.QJC||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // With OFN_ALLOWMULTISELECT: walks the chosen files.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

protected:
    CString m_strDefExt;
    CString m_strFilter;
    CString m_strTitle;
    // Room for many selected names.
    static const int kFileBufferLength = 32768;
    TCHAR m_szFileName[kFileBufferLength];
    TCHAR m_szFileTitle[MAX_PATH];
};
