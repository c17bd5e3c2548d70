// CDlg_ConnectConfig. Sections: construction and data exchange, initialisation, handlers.
#include "app/dialogs/Dlg_ConnectConfig.h"

#include "app/link/AppLink.h"
#include "app/res/AppResource.h"
#include "app/dialogs/InterfaceTree.h"
#include "sensorlink/ShowMessageBox.h"
#include "app/shell/SubclassControls.h"

namespace {

// Pairs the label shown in the parity list with the number kept as that line's item data, so
// reading the choice back does not depend on the order of the lines.
struct ParityChoice
{
    const wchar_t* text;
    int parity;
};

constexpr ParityChoice kParities[] = {{L"NONE", 0}, {L"ODD", 1}, {L"EVEN", 2}};
// Passed with MB_HELP to the consent question, as the context for its Help button.
constexpr int kConsentHelpContext = 1001;

// Selects the line whose item data is the value; none when no line has it.
void SelectByData(CComboBox& combo, DWORD_PTR value)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        if (combo.GetItemData(i) == value) {
            combo.SetCurSel(i);
            return;
        }
    }
}

// With no line selected GetCurSel gives -1 and the fallback comes back. OnOK passes the member's
// own old value, so a stored rate of 4800, which the list lacks, stays 4800 unless the user picks
// a line.
int SelectedData(CComboBox& combo, int fallback)
{
    const int selected = combo.GetCurSel();
    return selected >= 0 ? static_cast<int>(combo.GetItemData(selected)) : fallback;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlg_ConnectConfig, CVzResizableDialog)
    ON_BN_CLICKED(IDC_RADIO_CABLE, OnPortChoiceCable)
    ON_BN_CLICKED(IDC_RADIO_COM_PORT, OnPortChoiceComPort)
    ON_BN_CLICKED(IDC_CHECK_ALLOW_SPECIAL, OnAllowSpecialClicked)
    ON_BN_CLICKED(IDC_CHECK_OWN_PERIOD, OnUsePeriodClicked)
END_MESSAGE_MAP()

// ---- Construction and data exchange ----

CDlg_ConnectConfig::CDlg_ConnectConfig(CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_CONNECT_CONFIG, pParent)
{
}

void CDlg_ConnectConfig::DoDataExchange(CDataExchange* pDX)
{
    // The combo boxes are only bound here. Their values travel through item data in OnInitDialog
    // and OnOK, so UpdateData alone does not carry them.
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INTERFACE_TREE, m_treeInterfaces);
    DDX_Control(pDX, IDC_COMBO_PORT, m_comboPort);
    DDX_Control(pDX, IDC_COMBO_BAUD, m_comboBaud);
    DDX_Control(pDX, IDC_COMBO_PARITY, m_comboParity);
    DDX_Control(pDX, IDC_EDIT_OWN_PERIOD, m_editPeriod);
    // The exchanged number is the button's place in its radio group: 0 for the cable, 1 for the
    // COM port. The two click handlers set the same numbers by hand.
    DDX_Radio(pDX, IDC_RADIO_CABLE, m_nPortChoice);
    DDX_Check(pDX, IDC_CHECK_ALLOW_SPECIAL, m_bAllowSpecial);
    DDX_Check(pDX, IDC_CHECK_OWN_PERIOD, m_bUsePeriod);
    // Stays last: text that is no number stops the exchange here, when the radio choice and both
    // check boxes have already been read.
    DDX_Text(pDX, IDC_EDIT_OWN_PERIOD, m_nPeriodMs);
}

// ---- Initialisation ----

BOOL CDlg_ConnectConfig::OnInitDialog()
{
    // Has to run first, since it binds the control members that the filling below works on.
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    FillInterfaceTree(m_treeInterfaces, m_dwInterfaceMask);

    CArray<device_ComPort> ports;
    GetAppLink().RefreshPortList(ports);
    bool listed = false;
    for (INT_PTR i = 0; i < ports.GetSize(); ++i)
        listed = listed || ports[i].GetPort() == m_nPort;
    // A configured port the machine no longer has stays selectable under its number.
    if (m_nPort != 0 && !listed)
        ports.Add(device_ComPort(m_nPort));
    for (INT_PTR i = 0; i < ports.GetSize(); ++i) {
        const int line = m_comboPort.AddString(ports[i].GetText());
        // The line number comes from AddString because a sorting list may put the text anywhere.
        // Its errors are negative, hence the test.
        if (line >= 0)
            m_comboPort.SetItemData(line, static_cast<DWORD_PTR>(ports[i].GetPort()));
    }
    SelectByData(m_comboPort, static_cast<DWORD_PTR>(m_nPort));

    for (int rate : kBaudRates) {
        CString text;
        text.Format(L"%d", rate);
        const int line = m_comboBaud.AddString(text);
        if (line >= 0)
            m_comboBaud.SetItemData(line, static_cast<DWORD_PTR>(rate));
    }
    SelectByData(m_comboBaud, static_cast<DWORD_PTR>(m_nBaudRate));

    for (const ParityChoice& choice : kParities) {
        const int line = m_comboParity.AddString(choice.text);
        if (line >= 0)
            m_comboParity.SetItemData(line, static_cast<DWORD_PTR>(choice.parity));
    }
    SelectByData(m_comboParity, static_cast<DWORD_PTR>(m_nParity));

    // Works from m_nPortChoice as the caller filled it, before any click.
    EnablePortControls();
    m_editPeriod.EnableWindow(m_bUsePeriod != 0);
    UpdateData(FALSE);
    return TRUE;
}

void CDlg_ConnectConfig::OnOK()
{
    ReadInterfaceTree(m_treeInterfaces, m_dwInterfaceMask);
    m_nPort = SelectedData(m_comboPort, m_nPort);
    m_nBaudRate = SelectedData(m_comboBaud, m_nBaudRate);
    m_nParity = SelectedData(m_comboParity, m_nParity);
    // When the period text does not parse, the dialog stays open for the user to correct it.
    if (!UpdateData(TRUE))
        return;
    CVzResizableDialog::OnOK();
}

// ---- Handlers ----

void CDlg_ConnectConfig::EnablePortControls()
{
    const BOOL comPort = m_nPortChoice == 1;
    m_comboPort.EnableWindow(comPort);
    m_comboBaud.EnableWindow(comPort);
    m_comboParity.EnableWindow(comPort);
}

void CDlg_ConnectConfig::OnPortChoiceCable()
{
    // Sets the member directly instead of calling UpdateData, so half-typed period text brings no
    // error message when the user merely switches the port.
    m_nPortChoice = 0;
    EnablePortControls();
}

void CDlg_ConnectConfig::OnPortChoiceComPort()
{
    m_nPortChoice = 1;
    EnablePortControls();
}

void CDlg_ConnectConfig::OnAllowSpecialClicked()
{
    // Reads the new state of the box. Only switching it on asks for consent; switching it off
    // returns below.
    UpdateData(TRUE);
    if (!m_bAllowSpecial)
        return;
    if (ShowMessageBox(
            m_hWnd,
            L"I Agree on behalf of my employer that\nnon standard modbus requests may be sent\nfrom "
            L"this program on this computer to\nunverified devices.",
            L"Agree?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_HELP, kConsentHelpContext) != IDYES) {
        // Any answer but Yes takes the tick back, and No is the default button. The member must be
        // cleared before UpdateData copies it to the box.
        m_bAllowSpecial = 0;
        UpdateData(FALSE);
    }
}

void CDlg_ConnectConfig::OnUsePeriodClicked()
{
    UpdateData(TRUE);
    m_editPeriod.EnableWindow(m_bUsePeriod != 0);
}
