// CDlg_ConnectSpec: a one-off connect ("Connection to meter") with an address mode and its own choice
// of interfaces. The frame fills the members, runs it and connects with what it returns.
#pragma once

#include "framework/include/afxcmn.h"

#include "toolkit/controls/frame/VzNCW.h"

class CDlg_ConnectSpec : public CVzNCW<CVzResizableDialog>
{
public:
    // Addresses a meter can have on the bus.
    static constexpr int kMaxAddress = 255;

    explicit CDlg_ConnectSpec(CWnd* pParent);

    DWORD m_dwInterfaceMask = 0;
    CString m_strSpecifiedAddress;
    CString m_strScanFromAddress;
    // 0 any address, 1 the specified address, 2 scan all, 3 scan from the address.
    int m_nAddressMode = -1;
    CTreeCtrl m_treeInterfaces;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Whether an address text names a bus address: decimal, or hexadecimal after "0x"; text that does not
// parse counts as 0.
bool IsValidAddressText(const CString& text);
