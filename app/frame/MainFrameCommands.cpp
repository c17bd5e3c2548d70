// CMainFrame's commands: connecting and disconnecting, the connection settings and the special
// connect, the consent to non-standard requests, the update check, configuration export and import,
// the function pages, the graph's display mode, the focus, help and closing, with their update
// handlers.
#include "app/frame/MainFrame.h"

#include "app/link/AppLink.h"
#include "app/res/AppResource.h"
#include "app/frame/ConfigFileChoice.h"
#include "meter/ConfigFileModel.h"
#include "meter/ConfigTransfer.h"
#include "app/pages/config/Dlg_ConfigFilter.h"
#include "app/dialogs/Dlg_ConnectConfig.h"
#include "app/dialogs/Dlg_ConnectSpec.h"
#include "app/shell/HelpFile.h"
#include "sensorlink/LinkUtil.h"
#include "meter/MeterFunctions.h"
#include "sensorlink/ShowMessageBox.h"
#include "app/shell/UserSettings.h"

#include <iterator>

namespace {

constexpr int kConnectionInfoIdle = 0;
constexpr int kConnectionInfoConnected = 2;
constexpr int kConsentHelpContext = 1001;
// Told in the status bar after a configuration file was written, and after one was read and its
// values handed to the link for the meter.
constexpr wchar_t kConfigExportedText[] = L"Configuration written to file ";
constexpr wchar_t kConfigImportedText[] = L"Configuration imported from file ";

// The link's address mode for each address choice of the special connect.
struct AddressModeMapping
{
    DWORD dialogMode;
    uint32_t linkMode;
    bool specified;
    bool scanFrom;
};

constexpr AddressModeMapping kAddressModes[] = {
    {0, 0, false, false}, {1, 3, true, false}, {2, 1, false, false}, {3, 2, false, true}};

} // namespace

// ---- Connecting ----

bool CMainFrame::AskStopLogging()
{
    const CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    if (history.m_logFile == nullptr || history.m_loggingActive == 0)
        return true;
    return ShowMessageBox(m_hWnd, L"Ok to stop logging to file?", L"Stop logging?",
                          MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

void CMainFrame::ConnectAny()
{
    CAppLink& link = GetAppLink();
    link.Connect(link.GetSupportedInterfaces() & UserSettings().interfaceMask, 0, 0, m_dwConnectOptions);
}

void CMainFrame::OnConnect()
{
    if (AskStopLogging())
        ConnectAny();
}

void CMainFrame::OnDisconnect()
{
    if (AskStopLogging())
        GetAppLink().Disconnect();
}

void CMainFrame::OnToggleConnection()
{
    if (!AskStopLogging())
        return;
    if (GetAppLink().GetConnectionInfo() != kConnectionInfoIdle)
        GetAppLink().Disconnect();
    else
        ConnectAny();
}

void CMainFrame::OnStatusButton()
{
    OnToggleConnection();
}

// ---- Connection settings ----

void CMainFrame::OnConnectionSettings()
{
    CUserSettings& settings = UserSettings();
    CDlg_ConnectConfig dialog(this);
    dialog.m_nPort = static_cast<int>(settings.comPort);
    dialog.m_nBaudRate = static_cast<int>(settings.baudRate);
    dialog.m_nParity = static_cast<int>(settings.parity);
    dialog.m_dwInterfaceMask = settings.interfaceMask;
    dialog.m_nPortChoice = static_cast<int>(settings.radioCable);
    const BOOL consentBefore = (settings.allowSpecial & kAllowNonStandard) != 0;
    dialog.m_bAllowSpecial = consentBefore;
    dialog.m_nPeriodMs = static_cast<int>(settings.ownMeasPeriod);
    dialog.m_bUsePeriod = settings.ownMeasPeriod != 0;
    if (dialog.DoModal() != IDOK)
        return;

    if (dialog.m_bAllowSpecial != consentBefore) {
        if (dialog.m_bAllowSpecial) {
            settings.allowSpecial |= kAllowNonStandard;
            m_dwConnectOptions |= kAllowNonStandard;
        } else {
            settings.allowSpecial &= ~kAllowNonStandard;
            m_dwConnectOptions &= ~kAllowNonStandard;
        }
    }
    settings.comPort = static_cast<DWORD>(dialog.m_nPort);
    settings.baudRate = static_cast<DWORD>(dialog.m_nBaudRate);
    settings.parity = static_cast<DWORD>(dialog.m_nParity);
    settings.radioCable = static_cast<DWORD>(dialog.m_nPortChoice);
    settings.interfaceMask = dialog.m_dwInterfaceMask;
    settings.ownMeasPeriod = dialog.m_bUsePeriod ? static_cast<DWORD>(dialog.m_nPeriodMs) : 0;
    SaveSettings();

    CAppLink& link = GetAppLink();
    link.SetComPort(settings.radioCable != 0 ? static_cast<int32_t>(settings.comPort) : -1);
    link.SetBaudRate(static_cast<int32_t>(settings.baudRate));
    link.SetParity(static_cast<uint8_t>(settings.parity));
    link.SetOwnMeasPeriod(static_cast<int32_t>(settings.ownMeasPeriod));
}

void CMainFrame::OnSpecialConnect()
{
    if (!AskStopLogging())
        return;
    CUserSettings& settings = UserSettings();
    CDlg_ConnectSpec dialog(this);
    dialog.m_dwInterfaceMask = settings.interfaceMaskSpecial;
    dialog.m_nAddressMode = static_cast<int>(settings.radioAddressMode);
    dialog.m_strSpecifiedAddress.Format(L"%d", settings.specifiedAddress & 0xFF);
    dialog.m_strScanFromAddress.Format(L"%d", settings.scanFromAddress & 0xFF);
    if (dialog.DoModal() != IDOK)
        return;

    settings.radioAddressMode = static_cast<DWORD>(dialog.m_nAddressMode);
    settings.interfaceMaskSpecial = dialog.m_dwInterfaceMask;
    // The dialog refuses an out-of-range address for the chosen mode; the other text keeps the old
    // address when it is out of range.
    if (IsValidAddressText(dialog.m_strSpecifiedAddress))
        settings.specifiedAddress = static_cast<DWORD>(ParseInteger(dialog.m_strSpecifiedAddress));
    if (IsValidAddressText(dialog.m_strScanFromAddress))
        settings.scanFromAddress = static_cast<DWORD>(ParseInteger(dialog.m_strScanFromAddress));
    uint32_t linkMode = 0;
    int32_t address = 0;
    for (const AddressModeMapping& mapping : kAddressModes) {
        if (mapping.dialogMode != settings.radioAddressMode)
            continue;
        linkMode = mapping.linkMode;
        if (mapping.specified)
            address = static_cast<int32_t>(settings.specifiedAddress);
        else if (mapping.scanFrom)
            address = static_cast<int32_t>(settings.scanFromAddress);
    }
    SaveSettings();
    CAppLink& link = GetAppLink();
    link.Connect(link.GetSupportedInterfaces() & settings.interfaceMaskSpecial, linkMode, address,
                 m_dwConnectOptions);
}

void CMainFrame::OnToggleNonStandardRequests()
{
    if (m_dwConnectOptions & kAllowNonStandard) {
        m_dwConnectOptions &= ~kAllowNonStandard;
        return;
    }
    if ((UserSettings().allowSpecial & kAllowNonStandard) == 0 &&
        ShowMessageBox(
            m_hWnd,
            L"I Agree on behalf of my employer that\nnon standard modbus requests may be sent\nfrom "
            L"this program during this session.",
            L"Agree?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_HELP, kConsentHelpContext) != IDYES)
        return;
    m_dwConnectOptions |= kAllowNonStandard;
}

void CMainFrame::OnCheckForUpdates()
{
    GetAppLink().StartDbUpdateCheck();
    m_bUpdateResultReported = false;
}

// ---- Configuration files ----

void CMainFrame::OnExportConfig()
{
    if (GetAppLink().GetConnectionInfo() != kConnectionInfoConnected)
        return;
    ConfigFileModel model;
    CollectConfigFromMeter(GetMeterFunctions(), model);
    CDlg_ConfigFilter filter(model, true, this);
    if (filter.DoModal() != IDOK)
        return;
    model.DropUnselected();
    CUserSettings& settings = UserSettings();
    CString path;
    if (!ChooseConfigFile(this, true, settings.settingsFileSave, path))
        return;
    settings.settingsFile = path;
    settings.settingsFileSave = path;
    SaveSettings();
    const CString error = model.Save(path);
    if (!error.IsEmpty()) {
        ShowMessageBox(m_hWnd, error, L"Error", MB_ICONWARNING);
        return;
    }
    SetMessageText(kConfigExportedText + path);
}

void CMainFrame::OnImportConfig()
{
    // Applying needs a meter: a stale tool or key state while idle does nothing, as for the export.
    if (GetAppLink().GetConnectionInfo() != kConnectionInfoConnected)
        return;
    CUserSettings& settings = UserSettings();
    CString path;
    if (!ChooseConfigFile(this, false, settings.settingsFile, path))
        return;
    settings.settingsFile = path;
    SaveSettings();
    ConfigFileModel model;
    CString error = model.Load(path);
    // A value the meter cannot take refuses the file as a fault of the file does, before any choice.
    if (error.IsEmpty())
        error = CheckConfigValues(model);
    if (!error.IsEmpty()) {
        ShowMessageBox(m_hWnd, error, L"Error", MB_ICONWARNING);
        return;
    }
    CDlg_ConfigFilter filter(model, false, this);
    if (filter.DoModal() != IDOK)
        return;
    model.DropUnselected();
    error = ApplyConfigToMeter(GetMeterFunctions(), model);
    if (!error.IsEmpty()) {
        ShowMessageBox(m_hWnd, error, L"Error", MB_ICONWARNING);
        return;
    }
    SetMessageText(kConfigImportedText + path);
}

// ---- Function pages ----

// The function-page container selects a page by its page command index, and the keyboard goes to the
// page. The container moves a focus it finds anywhere to the page it selects; the panes are only walked
// when there was no focus to move, since every hop through them (splitter, container, the old page and
// its control) costs focus messages and redraws.
void CMainFrame::ShowFunctionPage(int nPage)
{
    m_wndFuncView.SelectPage(nPage);
    if (m_wndFuncView.IsFocusInside())
        return;
    m_wndSplitterOuter.SetActivePane(0, 1);
    m_wndSplitterInner.SetActivePane(1, 0);
}

void CMainFrame::OnPageCo2()
{
    ShowFunctionPage(0);
}

void CMainFrame::OnPageAbc()
{
    ShowFunctionPage(1);
}

void CMainFrame::OnPageFrac()
{
    ShowFunctionPage(2);
}

void CMainFrame::OnPageTemp()
{
    ShowFunctionPage(3);
}

void CMainFrame::OnPageOutputs()
{
    ShowFunctionPage(4);
}

void CMainFrame::OnPageLogger()
{
    ShowFunctionPage(5);
}

void CMainFrame::OnPageMisc()
{
    ShowFunctionPage(6);
}

// ---- Graph display mode ----

void CMainFrame::SetGraphMode(int nMode)
{
    // Before the first values of a connection the graph has no window to choose.
    if (!::IsWindow(m_wndGraph.GetSafeHwnd()) || !m_wndGraph.m_bHasData)
        return;
    m_wndMeterInfo.SetGraphDisplayMode(nMode);
    m_wndGraph.OnGraphSettingsChanged(2);
}

void CMainFrame::OnGraphAllData()
{
    SetGraphMode(CButtonGraph::kModeAllData);
}

void CMainFrame::OnGraphLastHour()
{
    SetGraphMode(CButtonGraph::kModeLastHour);
}

void CMainFrame::OnGraphLastMinute()
{
    SetGraphMode(CButtonGraph::kModeLastMinute);
}

// ---- Focus and help ----

void CMainFrame::OnFocusMeterInfo()
{
    m_wndSplitterOuter.SetActivePane(0, 0);
}

BOOL CMainFrame::OnNextPane(UINT nID)
{
    // In reading order: the meter information on the left, the graph above the function pages.
    CWnd* const panes[] = {&m_wndMeterInfo, &m_wndGraph, &m_wndFuncView};
    constexpr int kPaneCount = static_cast<int>(std::size(panes));
    const HWND hFocus = ::GetFocus();
    int current = -1;
    for (int i = 0; i < kPaneCount; ++i) {
        const HWND hPane = panes[i]->GetSafeHwnd();
        if (hPane != nullptr && (hFocus == hPane || ::IsChild(hPane, hFocus)))
            current = i;
    }
    const int step = nID == ID_PREV_PANE ? kPaneCount - 1 : 1;
    // From outside every pane, F6 starts at the first and Shift+F6 at the last.
    const int next =
        current >= 0 ? (current + step) % kPaneCount : (nID == ID_PREV_PANE ? kPaneCount - 1 : 0);
    // A pane given the focus hands it on to the control it last had, or to its first one.
    if (panes[next]->GetSafeHwnd() != nullptr)
        panes[next]->SetFocus();
    return TRUE;
}

void CMainFrame::OnHelp()
{
    if (!OpenHelpTopic(kHelpContents))
        ShowMessageBox(m_hWnd, L"The help file Zem8.chm could not be opened.", L"Error", MB_ICONWARNING);
}

// ---- Update handlers ----

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CMainFrame::OnUpdateDisconnect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetAppLink().GetConnectionInfo() != kConnectionInfoIdle);
}

void CMainFrame::OnUpdateConnectedOnly(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetAppLink().GetConnectionInfo() == kConnectionInfoConnected);
}

void CMainFrame::OnUpdateNonStandardRequests(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((m_dwConnectOptions & kAllowNonStandard) != 0);
}
