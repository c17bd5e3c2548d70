// The tool-bar name dialog of the customize dialog.
#include "toolkit/bars/customize/VzCustomizeDlgToolbarName.h"

#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizeTexts.h"

// Exchanges m_strName with the edit field: the caller may set it beforehand to prefill the field
// and reads the trimmed name after IDOK.
IMPLEMENT_DYNCREATE(CVzCustomizeDlgToolbarName, CVzResDlg)

CVzCustomizeDlgToolbarName::CVzCustomizeDlgToolbarName()
    : CVzResDlg(IDD_VZ_CUSTOMIZE_NEW_TOOLBAR, nullptr)
{
}

CVzCustomizeDlgToolbarName::CVzCustomizeDlgToolbarName(UINT nTemplateId, CWnd* pParent)
    : CVzResDlg(nTemplateId, pParent)
{
}

void CVzCustomizeDlgToolbarName::DoDataExchange(CDataExchange* pDX)
{
    CVzResDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VZ_CUSTOMIZE_TOOLBAR_NAME, m_strName);
}

BOOL CVzCustomizeDlgToolbarName::OnInitDialog()
{
    CVzResDlg::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CVzCustomizeDlgToolbarName::OnOK()
{
    // A failed exchange leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    // Spaces and tabs are cut at both ends only: " Main " closes the dialog with "Main", while a
    // lone tab becomes empty and is refused.
    m_strName.Trim(_T(" \t"));
    if (!m_strName.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    VzCustomizeShowMessage(m_hWnd, IDS_VZ_CUSTOMIZE_BLANK_NAME, _T("Toolbar name can not be blank. Type a name."));
    GetDlgItem(IDC_VZ_CUSTOMIZE_TOOLBAR_NAME)->SetFocus();
}
