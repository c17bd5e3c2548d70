// CIPAddressCtrl: the common "SysIPAddress32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Reads and writes a four-part address as one DWORD through IPM_ messages, with the first field in
// the highest byte.
class CIPAddressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsBlank() const { return BOOL(SendMessage(IPM_ISBLANK)); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    // The number of non-blank fields.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const;
    // Blank fields count as 0 in dwAddress.
    int GetAddress(DWORD& dwAddress) const
    {
        return int(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
    }
    void SetAddress(DWORD dwAddress) { SendMessage(IPM_SETADDRESS, 0, LPARAM(dwAddress)); }
    // 1, 2, 3, 4 is packed as 0x01020304.
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3)
    {
        SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(nField0, nField1, nField2, nField3));
    }
    // Fields are numbered from 0 to 3.
    void SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField); }
    // The lower bound goes into the low byte: 10 to 20 becomes 0x140A.
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper)
    {
        SendMessage(IPM_SETRANGE, WPARAM(nField), MAKEIPRANGE(nLower, nUpper));
    }
};
