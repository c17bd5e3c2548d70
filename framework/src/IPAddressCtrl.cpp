// CIPAddressCtrl: creation and the address by fields.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Creates the IP address common control and splits its packed address into four fields.
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG) &&
           CWnd::Create(WC_IPADDRESS, NULL, dwStyle, rect, pParentWnd, nID);
}

int CIPAddressCtrl::GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const
{
    // The first field is the highest byte: 0x01020304 gives 1, 2, 3 and 4. The result is the count
    // of fields that are filled in.
    DWORD dwAddress = 0;
    const int nFields = GetAddress(dwAddress);
    nField0 = BYTE(FIRST_IPADDRESS(dwAddress));
    nField1 = BYTE(SECOND_IPADDRESS(dwAddress));
    nField2 = BYTE(THIRD_IPADDRESS(dwAddress));
    nField3 = BYTE(FOURTH_IPADDRESS(dwAddress));
    return nFields;
}
