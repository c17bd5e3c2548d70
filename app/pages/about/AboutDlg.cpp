/*
 * Prepares the About box as it opens: the controls are bound, the picture is given its bitmap and
 * the version texts are added to the labels.
 */
#include "app/pages/about/AboutDlg.h"

#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"
#include "sensorlink/link/DbUpdate.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CVzNCW<CVzResizableDialog>(IDD_ABOUT, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_PICTURE, m_picture);
    DDX_Control(pDX, IDC_ABOUT_PROGRAM_VERSION, m_labelProgram);
    DDX_Control(pDX, IDC_ABOUT_DATABASE_VERSION, m_labelDatabase);
}

BOOL CAboutDlg::OnInitDialog()
{
    // Comes first because the base call runs the data exchange that binds the labels and the
    // picture.
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    // Without its picture the box still shows the versions.
    if (m_bitmap.LoadBmpResource(MAKEINTRESOURCEW(IDB_ABOUT_PICTURE)))
        m_picture.m_pBitmap = &m_bitmap;
    CString program, database;
    GetVersionTexts(program, database);
    CString text;
    m_labelProgram.GetWindowText(text);
    // The template's caption stays as the prefix: "Program" and "1.2" give "Program 1.2". A second
    // run would append the version again.
    m_labelProgram.SetWindowText(text + L" " + program);
    m_labelDatabase.GetWindowText(text);
    m_labelDatabase.SetWindowText(text + L" " + database);
    return TRUE;
}
