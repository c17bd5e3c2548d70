// CDlg_MeterInfo. Sections: construction, column widths, meter state and timer, grid actions, graph
// settings, closing.
#include "app/meterinfo/Dlg_MeterInfo.h"
// The grid window before the headers whose macros clash with the tree node's member names.
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

#include "app/res/AppResource.h"
#include "app/frame/MainFrame.h"
#include "meter/MeterFunctions.h"
#include "app/meterinfo/MeterInfoTarget.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/ShowMessageBox.h"
#include "app/frame/FramePane.h"
#include "app/shell/SubclassControls.h"
#include "app/shell/TimerIds.h"
#include "app/shell/UserSettings.h"
#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDlg_MeterInfo, CVzResizableDialog)

namespace {

constexpr LPARAM kMeterStateCheck = CMeterStore::kMeterStateCheck;
// Sharing the grid action's number made the deferred rebuild an ignored action: the grid kept showing
// "Start" and editable settings rows while the log ran.
static_assert(CDlg_MeterInfo::kDeferredRebuildMessage != kGridActionMessage);

} // namespace

BEGIN_MESSAGE_MAP(CDlg_MeterInfo, CVzResizableDialog)
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(kGridActionMessage, OnGridAction)
    ON_MESSAGE(CDlg_MeterInfo::kDeferredRebuildMessage, OnDeferredRebuild)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_MeterInfo::CDlg_MeterInfo(CWnd* pParent) : CVzResizableDialog(IDD_METER_INFO, pParent)
{
    // No tool bar: the view has one store in one order.
    m_wndGrid.m_nStateBits &= static_cast<BYTE>(~CVzPropertyGridCtrl::kOptToolBar);
    m_wndGrid.m_pStore = &m_store;
    m_wndGrid.m_pView = this;
}

void CDlg_MeterInfo::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_METER_INFO_GRID, m_wndGrid);
}

BOOL CDlg_MeterInfo::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    AnchorControlById(IDC_METER_INFO_GRID, {0, 0}, {100, 100});
    // The grid made from the template builds its children when its posted start-up arrives; the view
    // needs them now (finding a child makes them).
    CWnd* pComboBar = m_wndGrid.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridComboBoxBar));

    const CUserSettings& settings = UserSettings();
    LogSettings log;
    log.m_path = settings.logFolder + L"\\" + settings.logFileName;
    log.m_nOnStartMode = static_cast<int>(settings.logAppendMode);
    log.m_bSaveFromConnect = settings.logStartMode != 0;
    m_store.SetLogSettings(log);

    // In the store's order from the start: the rows are built once, as the store is attached.
    m_wndGrid.KeepStoreOrder();
    m_wndGrid.SetPropertyStore(&m_store);
    m_wndGrid.FocusFirstRow();
    // The view shows its one store: the store list stays hidden.
    if (pComboBar != nullptr)
        pComboBar->ShowWindow(SW_HIDE);
    m_wndGrid.RecalcLayout();
    FitNameColumn();
    UpdateData(FALSE);

    g_hMeterInfoTarget = m_hWnd;
    m_nTimerId = NextAppTimerId();
    if (SetTimer(m_nTimerId, kTimerPeriodMs, nullptr) == 0)
        m_nTimerId = 0;
    return TRUE;
}

BOOL CDlg_MeterInfo::PreTranslateMessage(MSG* pMsg)
{
    if (IsKeyForTheFrame(*this, *pMsg))
        return FALSE;
    return CVzResizableDialog::PreTranslateMessage(pMsg);
}

// ---- Column widths ----

void CDlg_MeterInfo::FitNameColumn()
{
    CVzPropertyGridWnd* pGrid = m_wndGrid.GetSafeHwnd() != nullptr ? m_wndGrid.GetActiveGridWnd() : nullptr;
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr ||
        pGrid->GetColumnCount() != CVzPropertyGridWnd::kColumnCount)
        return;
    const int nNeeded = pGrid->MeasureColumnContent(CVzPropertyGridWnd::kNameColumn, false);
    int nBefore = 0;
    int nAfter = 0;
    const int nTotal = pGrid->GetColumnExtent(CVzPropertyGridWnd::kNameColumn, nBefore, nAfter) +
                       pGrid->GetColumnExtent(CVzPropertyGridWnd::kValueColumn, nBefore, nAfter);
    if (nNeeded <= 0 || nTotal <= 0)
        return;
    const int nName = std::min(nNeeded, nTotal * 2 / 3);
    // Half a pixel over, so that the grid's truncation lands on the width itself.
    pGrid->SetNameColumnProportion((nName + 0.5) / nTotal);
}

LRESULT CDlg_MeterInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CVzResizableDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        FitNameColumn();
    return lResult;
}

// ---- Meter state and timer ----

// Inside a grid action the rebuild is only remembered: the action's own message box runs a message
// loop, and a rebuild posted from there would come back to find the action still open, over and over.
// The outermost action's end posts it once.
void CDlg_MeterInfo::RebuildGrid()
{
    if (m_nActionDepth > 0) {
        m_bRebuildWanted = true;
        return;
    }
    m_bRebuildWanted = false;
    m_wndGrid.RebuildFromStore();
    FitNameColumn();
}

LRESULT CDlg_MeterInfo::OnDeferredRebuild(WPARAM, LPARAM)
{
    RebuildGrid();
    return 0;
}

void CDlg_MeterInfo::RefreshChangedRows()
{
    std::vector<CVzPropertyItem*> changed;
    m_store.TakeChangedItems(changed);
    for (CVzPropertyItem* pItem : changed)
        m_wndGrid.RefreshItemCells(pItem, false, false);
}

LRESULT CDlg_MeterInfo::OnMeterState(WPARAM code, LPARAM check)
{
    if (check != kMeterStateCheck)
        return 0;
    // Connect, loss and refresh change the tree: the grid lets go of the store meanwhile.
    const bool structural = code == 1 || code == 2 || code == 5;
    if (structural)
        m_wndGrid.SetPropertyStore(nullptr);
    const bool changed = m_store.OnMeterState(static_cast<int>(code), kMeterStateCheck);
    if (structural)
        m_wndGrid.SetPropertyStore(&m_store);

    CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    if (code == 1 || code == 2) {
        m_store.SetLogState(false, false);
        m_bLogStateShown = false;
        std::vector<CString> names;
        std::vector<CString> graphable;
        history.RegisterVariables(names, graphable, false);
        m_store.SetValueNames(names, graphable, code == 1);
        RebuildGrid();
    }
    if (code == 3 && !m_bLogStateShown && history.m_connected != 0 && history.m_filled != 0) {
        m_bLogStateShown = true;
        m_store.SetLogState(history.m_loggingActive == 0, history.m_connected != 0);
        RebuildGrid();
        return 0;
    }
    if (changed) {
        if (code == 3)
            RefreshChangedRows();
        else
            RebuildGrid();
    }
    return 0;
}

void CDlg_MeterInfo::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nTimerId && m_nTimerId != 0) {
        CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
        if (history.m_loggingActive != 0 && history.m_logError != 0) {
            history.CloseLogFile();
            ShowMessageBox(m_hWnd, L"Logger error,\nlog closed.", L"Error", MB_ICONWARNING);
            m_store.SetLogState(history.m_loggingActive == 0, history.m_connected != 0);
            RebuildGrid();
        }
        if (m_store.RefreshConnection())
            RefreshChangedRows();
    }
    CWnd::OnTimer(nIDEvent);
}

// ---- Grid actions ----

LRESULT CDlg_MeterInfo::OnGridAction(WPARAM wParam, LPARAM lParam)
{
    if (lParam != kGridActionCheck)
        return 0;
    ++m_nActionDepth;
    switch (wParam) {
    case kActionLogStartStop:
        StartStopLog();
        break;
    case kActionGraphSettings:
        if (m_pMainFrame != nullptr) {
            m_pMainFrame->NotifyGraph(kActionGraphSettings);
            RebuildGrid();
        }
        break;
    case kActionNetworkAddress:
        ChangeNetworkAddress();
        break;
    default:
        break;
    }
    // The grid goes on working on the rows it handed over once this returns: the rebuild follows later.
    // A post the queue refused stays wanted: the next rebuild outside an action makes it.
    if (--m_nActionDepth == 0 && m_bRebuildWanted)
        m_bRebuildWanted = !PostMessage(kDeferredRebuildMessage);
    return 0;
}

void CDlg_MeterInfo::StartStopLog()
{
    CMeasHistory& history = GetMeterFunctions().m_MeasHistory;
    if (history.m_connected == 0)
        return;
    if (history.m_loggingActive != 0) {
        history.CloseLogFile();
        m_store.SetLogState(true, true);
        RebuildGrid();
        return;
    }
    m_store.SetLogState(false, true);
    LogSettings settings;
    m_store.GetLogSettings(settings);
    const int separator = settings.m_path.ReverseFind(L'\\');
    const CString folder = separator < 0 ? CString(L".") : settings.m_path.Left(separator);
    const CString fileName = separator < 0 ? settings.m_path : settings.m_path.Mid(separator + 1);
    const CString error =
        history.StartFileLog(fileName, folder, settings.m_nOnStartMode, settings.m_bSaveFromConnect, settings.m_values);
    if (!error.IsEmpty()) {
        ShowMessageBox(m_hWnd, error, L"Could not start logging", MB_ICONWARNING);
        m_store.SetLogState(true, true);
    } else {
        CUserSettings& user = UserSettings();
        user.logAppendMode = static_cast<DWORD>(settings.m_nOnStartMode);
        user.logStartMode = settings.m_bSaveFromConnect ? 1 : 0;
        user.logFolder = folder;
        user.logFileName = fileName;
        SaveSettings();
    }
    RebuildGrid();
}

void CDlg_MeterInfo::ChangeNetworkAddress()
{
    CMeterID& identity = GetMeterFunctions().m_MeterID;
    if (identity.m_connected != 0) {
        const int address = m_store.GetNetworkAddress();
        const int current = ParseInteger(identity.m_networkAddress);
        if (address >= 0 && address != current) {
            const CString question =
                FormatString(L"Are you sure you want to change meeter network id from %s to %d?",
                             identity.m_networkAddress.GetString(), address);
            if (ShowMessageBox(m_hWnd, question, L"Change Network Address?",
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES &&
                !identity.SetNetworkAddress(static_cast<uint32_t>(address)))
                ShowMessageBox(m_hWnd, L"Command could not be executed.", L"Error", MB_ICONWARNING);
        }
    }
    if (m_store.RefreshNetworkAddress())
        RebuildGrid();
}

// ---- Graph settings ----

void CDlg_MeterInfo::GetGraphSettings(GraphSettings& settings) const
{
    m_store.GetGraphSettings(settings);
}

void CDlg_MeterInfo::SetGraphDisplayMode(int mode)
{
    // The graph hands its mode back after every set-up, at start too: the rows are built again only
    // for a mode they do not show yet.
    if (m_store.SetDisplayMode(mode))
        RebuildGrid();
}

std::set<CString> CDlg_MeterInfo::LockAllScales(bool lock)
{
    std::set<CString> locked = m_store.LockAllScales(lock);
    if (CVzPropertyValue* pRow = m_store.GetRow(CMeterStore::kLockScale))
        m_wndGrid.RefreshItemCells(pRow, false, false);
    return locked;
}

// ---- Closing ----

void CDlg_MeterInfo::OnClose()
{
    // The grid lets go of the store; the rows stay, as the store's row maps point into them.
    m_wndGrid.SetPropertyStore(nullptr);
    if (m_nTimerId != 0) {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    CVzResizableDialog::OnClose();
}

void CDlg_MeterInfo::OnDestroy()
{
    if (g_hMeterInfoTarget == m_hWnd)
        g_hMeterInfoTarget = nullptr;
    if (m_nTimerId != 0) {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    CVzResizableDialog::OnDestroy();
}
