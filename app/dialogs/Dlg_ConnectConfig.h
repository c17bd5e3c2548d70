// CDlg_ConnectConfig: the lasting connection settings ("Connect Configuration"): the interfaces to try,
// the maker's cable or a COM port, Modbus baud rate and parity, the permanent consent to non-standard
// requests and a preferred measurement period. The frame fills the members, runs it and applies them.
#pragma once

#include "framework/include/afxcmn.h"

#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/frame/VzNCW.h"

class CDlg_ConnectConfig : public CVzNCW<CVzResizableDialog>
{
public:
    static constexpr int kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

    explicit CDlg_ConnectConfig(CWnd* pParent);

    int m_nPort = 0;
    int m_nBaudRate = 9600;
    int m_nParity = 0;
    DWORD m_dwInterfaceMask = 0;
    int m_nPeriodMs = 0;
    // 0 the maker's cable, 1 a COM port.
    int m_nPortChoice = 0;
    int m_bAllowSpecial = 0;
    int m_bUsePeriod = 0;

    CTreeCtrl m_treeInterfaces;
    CVzComboBox m_comboPort;
    CVzComboBox m_comboBaud;
    CVzComboBox m_comboParity;
    CVzEdit m_editPeriod;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPortChoiceCable();
    afx_msg void OnPortChoiceComPort();
    afx_msg void OnAllowSpecialClicked();
    afx_msg void OnUsePeriodClicked();
    DECLARE_MESSAGE_MAP()

private:
    void EnablePortControls();
};
