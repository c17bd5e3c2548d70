// CVzShellDialogCreateFolder: asks for the name of a new folder. The caller makes the folder; OK is
// refused, with a message, for a name that cannot be a folder's.
#pragma once

#include <afxwin.h>

#include <vector>

class CVzShellDialogCreateFolder : public CDialog
{
public:
    static constexpr UINT kIdLabel = 30717, kIdName = 30718;

    explicit CVzShellDialogCreateFolder(CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    // The name OK accepted, trimmed; empty otherwise.
    CString GetFolderName() const { return m_strName; }

    CEdit m_wndName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    std::vector<BYTE> m_template;
    CString m_strName;
    CStatic m_wndLabel;
    CButton m_wndOk;
    CButton m_wndCancel;
};
