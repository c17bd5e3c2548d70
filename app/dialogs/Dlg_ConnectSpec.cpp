/*
 * Lets the user pick interfaces and an address mode for a single connection, and refuses to close
 * on an address out of range. The caller's members go into the controls at initialisation and come
 * back in OnOK, where the mode decides which of the two address texts is checked.
 * IsValidAddressText does that check, so both texts follow one rule.
 */
#include "app/dialogs/Dlg_ConnectSpec.h"

#include "app/res/AppResource.h"
#include "app/dialogs/InterfaceTree.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/ShowMessageBox.h"
#include "app/shell/SubclassControls.h"

bool IsValidAddressText(const CString& text)
{
    const int address = ParseInteger(text);
    return address >= 0 && address <= CDlg_ConnectSpec::kMaxAddress;
}

CDlg_ConnectSpec::CDlg_ConnectSpec(CWnd* pParent) : CVzNCW<CVzResizableDialog>(IDD_CONNECT_SPEC, pParent) {}

void CDlg_ConnectSpec::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INTERFACE_TREE, m_treeInterfaces);
    DDX_Text(pDX, IDC_EDIT_SPECIFIED_ADDRESS, m_strSpecifiedAddress);
    DDX_Text(pDX, IDC_EDIT_SCAN_FROM, m_strScanFromAddress);
    DDX_Radio(pDX, IDC_RADIO_ANY_ADDRESS, m_nAddressMode);
}

BOOL CDlg_ConnectSpec::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    FillInterfaceTree(m_treeInterfaces, m_dwInterfaceMask);
    UpdateData(FALSE);
    return TRUE;
}

void CDlg_ConnectSpec::OnOK()
{
    ReadInterfaceTree(m_treeInterfaces, m_dwInterfaceMask);
    // Must precede the check, which reads the mode and the texts from the members.
    if (!UpdateData(TRUE))
        return;
    // An address beyond the bus's range would otherwise be cut to its low byte: a different meter.
    const int editId = m_nAddressMode == 1   ? IDC_EDIT_SPECIFIED_ADDRESS
                       : m_nAddressMode == 3 ? IDC_EDIT_SCAN_FROM
                                             : 0;
    // In modes 0 and 2 this picks a text too, but editId is 0 then and it goes unchecked.
    const CString& text = m_nAddressMode == 1 ? m_strSpecifiedAddress : m_strScanFromAddress;
    if (editId != 0 && !IsValidAddressText(text)) {
        ShowMessageBox(m_hWnd, L"The address must be a number from 0 to 255.", L"Error", MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(editId))
            edit->SetFocus();
        return;
    }
    CVzResizableDialog::OnOK();
}
