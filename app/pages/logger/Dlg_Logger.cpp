// CDlg_Logger. Sections: construction, meter state, display, commands, the tree, export.
#include "app/pages/logger/Dlg_Logger.h"

#include "app/pages/logger/Dlg_ReadLog.h"
#include "app/pages/logger/Dlg_WriteLog.h"
#include "meter/MeterFunctions.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "sensorlink/ShowMessageBox.h"
#include "app/shell/UserSettings.h"
#include "app/shell/SubclassControls.h"

#include "framework/include/afxdlgs.h"

using namespace pages;

namespace {

constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(255, 255, 255);
// FillTree divides a kind by 16 to get its image index, so 0x20 shows image 2, 0x30 image 3 and
// 0xF0 image 15. The images from 16 on (kImageLog and its neighbours) belong to items that are no
// record.
constexpr int kKindData = 0x00;
constexpr int kKindPowerOn = 0x20;
constexpr int kKindMeasurementStart = 0x30;
constexpr int kKindEndMarker = 0xF0;
constexpr wchar_t kDefaultExportName[] = L"log.log";
// The fields as the page names them, for the refusal of a text that is no number.
constexpr wchar_t kLogStartDelayField[] = L"Start sleep";
constexpr wchar_t kLogPeriodField[] = L"Log period";

} // namespace

BEGIN_MESSAGE_MAP(CDlg_Logger, CVzResizableDialog)
    ON_BN_CLICKED(IDC_LOG_SET, OnSet)
    ON_BN_CLICKED(IDC_LOG_REVERT, OnRevert)
    ON_BN_CLICKED(IDC_LOG_SET_CLOCK, OnSetClock)
    ON_BN_CLICKED(IDC_LOG_START, OnStart)
    ON_BN_CLICKED(IDC_LOG_STOP, OnStop)
    ON_BN_CLICKED(IDC_LOG_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_LOG_READ, OnRead)
    ON_BN_CLICKED(IDC_LOG_EXPORT, OnExport)
    ON_EN_UPDATE(IDC_LOG_START_DELAY, OnChangePeriods)
    ON_EN_UPDATE(IDC_LOG_PERIOD, OnChangePeriods)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_Logger::CDlg_Logger(CWnd* pParent) : CVzResizableDialog(IDD_PAGE_LOGGER, pParent) {}

void CDlg_Logger::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG_TREE, m_tree);
}

BOOL CDlg_Logger::OnInitDialog()
{
    // The base call comes first: its data exchange binds m_tree, which the image list and
    // ResetTree need below. m_pFunctions likewise has to be set before ShowSettings and ShowStatus
    // read it.
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    AnchorControlById(IDC_LOG_TREE, {0, 0}, {100, 100});
    AnchorControlById(IDC_LOG_DATA_GROUP, {0, 0}, {100, 100});
    // The buttons beside the tree keep to the group's right edge, or the growing tree covers them.
    for (UINT id : {IDC_LOG_READ, IDC_LOG_EXPORT, IDC_LOG_CLEAR})
        AnchorControlById(id, {100, 0}, {100, 0});
    m_pFunctions = &GetMeterFunctions();
    ShowSettings(false);
    ShowStatus();
    EnableControl(*this, IDC_LOG_BY_PROGRAM, false);
    EnableControl(*this, IDC_LOG_BY_JUMPER, false);
    if (m_images.Create(IDB_LOGGER_IMAGES, kImageSize, kImageCount, kImageMask))
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    ResetTree();
    return TRUE;
}

// ---- Meter state ----

LRESULT CDlg_Logger::OnMeterState(WPARAM code, LPARAM check)
{
    // m_pFunctions is null until OnInitDialog has run, so a state that comes before the window
    // exists is dropped here.
    if (check != kMeterStateCheck || m_hWnd == nullptr)
        return 0;
    // States 1, 2 and 5 rewrite the whole page, which discards text typed but not yet set, and
    // they give up on a cancelled read; state 1 also drops the tree. State 3 passes true to
    // ShowSettings, so half-typed periods survive it.
    switch (code) {
    case 1:
        ResetTree();
        [[fallthrough]];
    case 2:
    case 5:
        ShowSettings(false);
        ShowStatus();
        m_bCancelPending = false;
        break;
    case 3:
        ShowSettings(true);
        ShowStatus();
        break;
    default:
        break;
    }
    // A cancelled read winds up with the link's next events.
    if (m_bCancelPending && m_pFunctions->m_LogCtrl.PollLogRead(true))
        m_bCancelPending = false;
    return 0;
}

// ---- Display ----

void CDlg_Logger::ShowSettings(bool bNewValuesOnly)
{
    const LogCtrl& log = m_pFunctions->m_LogCtrl;
    if (!bNewValuesOnly) {
        // Setting an edit's text can raise EN_UPDATE, and OnChangePeriods then enables Set and
        // Revert. Both are therefore disabled after the texts are in; the other way round they
        // would light up with nothing changed.
        SetDlgItemText(IDC_LOG_START_DELAY, log.m_startDelayText);
        SetDlgItemText(IDC_LOG_PERIOD, log.m_logPeriodText);
        EnableControl(*this, IDC_LOG_CLOCK, log.m_clockPresent);
        EnableControl(*this, IDC_LOG_SET, false);
        EnableControl(*this, IDC_LOG_REVERT, false);
    }
    SetDlgItemText(IDC_LOG_CLOCK, log.m_clockText);
    const bool bPeriods = log.m_periodsWritable && !log.m_active;
    EnableControl(*this, IDC_LOG_START_DELAY, bPeriods);
    EnableControl(*this, IDC_LOG_PERIOD, bPeriods);
    EnableControl(*this, IDC_LOG_SET_CLOCK, log.m_clockWritable && !log.m_active);
}

void CDlg_Logger::ShowStatus()
{
    const LogCtrl& log = m_pFunctions->m_LogCtrl;
    SetChecked(*this, IDC_LOG_BY_PROGRAM, log.m_activeByProgram);
    SetChecked(*this, IDC_LOG_BY_JUMPER, log.m_activeByJumper);
    // Start and Stop follow m_activeByProgram alone, so Start stays available while only the
    // jumper keeps the log active. Reading and clearing look at m_active instead, and wait for a
    // running read as well.
    EnableControl(*this, IDC_LOG_START, log.m_startStopWritable && !log.m_activeByProgram);
    EnableControl(*this, IDC_LOG_STOP, log.m_startStopWritable && log.m_activeByProgram);
    EnableControl(*this, IDC_LOG_READ,
                  log.m_connected && log.m_memoryReadable && !log.m_active && !log.m_readRunning);
    EnableControl(*this, IDC_LOG_EXPORT, log.m_logLoaded);
    EnableControl(*this, IDC_LOG_CLEAR, log.m_clearWritable && !log.m_active && !log.m_readRunning);
}

void CDlg_Logger::Refresh()
{
    ShowSettings(false);
    ShowStatus();
}

void CDlg_Logger::Fail(const wchar_t* text)
{
    ShowMessageBox(m_hWnd, text, kErrorCaption, MB_OK | MB_ICONWARNING);
}

// ---- Commands ----

void CDlg_Logger::OnChangePeriods()
{
    EnableControl(*this, IDC_LOG_SET, true);
    EnableControl(*this, IDC_LOG_REVERT, true);
}

void CDlg_Logger::OnSet()
{
    LogCtrl& log = m_pFunctions->m_LogCtrl;
    // ShowSettings(true) leaves the Set button as it is, so the button can still be enabled after
    // logging became active; the condition is checked again here.
    if (!log.m_periodsWritable || log.m_active)
        return;
    if (ShowMessageBox(m_hWnd, L"This will erase the log!\n Continue?", L"Erase log?", MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
        double startDelay = 0.0, period = 0.0;
        CString refusal;
        const bool bParsed =
            ReadFieldNumber(*this, IDC_LOG_START_DELAY, kLogStartDelayField, startDelay, refusal) &&
            ReadFieldNumber(*this, IDC_LOG_PERIOD, kLogPeriodField, period, refusal);
        if (!bParsed)
            ShowCommandFailed(*this, refusal);
        else if (!log.SetPeriods(startDelay, period))
            ShowCommandFailed(*this, log.m_refusalText);
    }
    // Also reached after No or a refusal: the fields return to the texts LogCtrl holds, and Set
    // and Revert go off.
    Refresh();
}

void CDlg_Logger::OnRevert()
{
    ShowSettings(false);
}

void CDlg_Logger::OnSetClock()
{
    LogCtrl& log = m_pFunctions->m_LogCtrl;
    if (!log.m_clockWritable || log.m_active)
        return;
    if (!log.SetClockNow())
        Fail(L"Could not set RTC.");
    Refresh();
}

void CDlg_Logger::OnStart()
{
    LogCtrl& log = m_pFunctions->m_LogCtrl;
    if (!log.m_startStopWritable || log.m_activeByProgram)
        return;
    if (!log.SetActiveByProgram(true))
        Fail(L"Could not start log.");
    Refresh();
}

void CDlg_Logger::OnStop()
{
    LogCtrl& log = m_pFunctions->m_LogCtrl;
    if (!log.m_startStopWritable || !log.m_activeByProgram)
        return;
    if (!log.SetActiveByProgram(false))
        Fail(L"Could not stop log.");
    Refresh();
}

void CDlg_Logger::OnClear()
{
    LogCtrl& log = m_pFunctions->m_LogCtrl;
    if (!log.m_clearWritable || log.m_active || log.m_readRunning)
        return;
    // No is the default button, so a stray Enter keeps the log. The && skips ClearLog on No, which
    // then is not reported as a failure either.
    if (ShowMessageBox(m_hWnd, L"Clear all log data?", L"Clear log...", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
            IDYES &&
        !log.ClearLog())
        Fail(L"Could not clear log.");
    Refresh();
}

void CDlg_Logger::OnRead()
{
    LogCtrl& log = m_pFunctions->m_LogCtrl;
    if (!log.m_connected || !log.m_memoryReadable || log.m_active || log.m_readRunning)
        return;
    // The tree is emptied before the read starts, so its record indexes cannot be applied to the
    // records of the new read. A failed start or a cancel leaves the placeholder root.
    ResetTree();
    if (!log.StartReadLog()) {
        Fail(L"Could not read log.");
        Refresh();
        return;
    }
    CDlg_ReadLog progress(*m_pFunctions, this);
    if (progress.DoModal() == IDOK) {
        // The dialog also ends when the connection is lost during the read: then no log came.
        if (!log.m_logLoaded)
            Fail(L"Could not read log.");
        else if (!log.m_parseMessage.IsEmpty())
            Fail(L"Read Error: " + log.m_parseMessage);
        FillTree();
    } else {
        // The read still has to wind up: OnMeterState calls PollLogRead(true) at later states
        // until it reports the end. The flag is set before the message box, whose modal loop goes
        // on dispatching messages.
        m_bCancelPending = true;
        Fail(L"Read Canceled.");
    }
    Refresh();
}

// ---- The tree ----

void CDlg_Logger::ResetTree()
{
    // Deleting the items invalidates m_hRoot, so it is replaced at once; if the insert fails it is
    // null, which GetSelectedPartStart checks.
    m_tree.DeleteAllItems();
    m_hRoot = m_tree.InsertItem(L"No log loaded", kImageNoLog, kImageNoLog);
    if (m_hRoot != nullptr)
        m_tree.SetItemData(m_hRoot, kItemRoot);
}

// Walks the records in order with parent as the open group. Kinds 0x00, 0x00, 0x20, 0x30, 0x00,
// 0xF0 put records 0 and 1 under "Start of log overwritten", record 2 on the top level, record 3
// on the top level with record 4 under it, and record 5 on the top level again. Kinds not named
// here stay in whatever group is open.
void CDlg_Logger::FillTree()
{
    const LogCtrl& log = m_pFunctions->m_LogCtrl;
    if (!log.m_logLoaded || log.m_records.empty())
        return;
    m_tree.DeleteAllItems();
    m_hRoot = m_tree.InsertItem(L"Log", kImageLog, kImageLog);
    if (m_hRoot == nullptr)
        return;
    m_tree.SetItemData(m_hRoot, kItemRoot);
    HTREEITEM parent = m_hRoot;
    for (size_t i = 0; i < log.m_records.size(); ++i) {
        const int kind = log.GetRecordKind(i);
        if (parent == m_hRoot && kind == kKindData) {
            parent = m_tree.InsertItem(L"Start of log overwritten", kImageOverwritten, kImageOverwritten, m_hRoot);
            if (parent == nullptr)
                return;
            m_tree.SetItemData(parent, kItemOverwritten);
        } else if (kind == kKindPowerOn || kind == kKindMeasurementStart || kind == kKindEndMarker) {
            parent = m_hRoot;
        }
        const int image = kind / 16;
        const HTREEITEM item = m_tree.InsertItem(log.GetRecordText(i), image, image, parent);
        if (item == nullptr)
            continue;
        // The index links the item back to its record for GetSelectedPartStart. kItemRoot and
        // kItemOverwritten are the two highest DWORD_PTR values, so no index reaches them.
        m_tree.SetItemData(item, DWORD_PTR(i));
        if (kind == kKindMeasurementStart)
            parent = item;
    }
    m_tree.Expand(m_hRoot, TVE_EXPAND);
}

// ---- Export ----

bool CDlg_Logger::GetSelectedPartStart(size_t& first) const
{
    const LogCtrl& log = m_pFunctions->m_LogCtrl;
    const HTREEITEM selected = m_tree.GetSelectedItem();
    // A part is a direct child of the root. The root itself and records inside a measurement give
    // false.
    if (selected == nullptr || m_hRoot == nullptr || m_tree.GetParentItem(selected) != m_hRoot)
        return false;
    DWORD_PTR data = m_tree.GetItemData(selected);
    // The overwritten group carries no record index, so its first child supplies it. With that
    // child at record 0, first becomes 0.
    if (data == kItemOverwritten) {
        const HTREEITEM child = m_tree.GetChildItem(selected);
        if (child == nullptr)
            return false;
        data = m_tree.GetItemData(child);
        if (data >= log.m_records.size())
            return false;
    } else if (data >= log.m_records.size() || log.GetRecordKind(size_t(data)) != kKindMeasurementStart) {
        return false;
    }
    first = size_t(data);
    return true;
}

CString CDlg_Logger::DefaultExportName(const CString& meterId)
{
    if (meterId.IsEmpty())
        return kDefaultExportName;
    // "0x1A2B" becomes "1A2B". The length check keeps a bare "0x" as it is, since cutting it would
    // leave no name; "0X" with a capital X is not cut.
    if (meterId.GetLength() >= 3 && meterId.Left(2) == L"0x")
        return meterId.Mid(2);
    return meterId;
}

bool CDlg_Logger::ExportTo(const CString& path, bool bComplete, bool bDataOnly)
{
    LogCtrl& log = m_pFunctions->m_LogCtrl;
    size_t first = 0;
    // The range starts as the whole log, from 0 to the record count. GetSelectedPartStart leaves
    // first alone when it returns false, so a request for a part without a usable selection
    // exports everything.
    size_t end = log.m_records.size();
    if (!bComplete && GetSelectedPartStart(first))
        end = log.GetSelectedPartEnd(first);
    const LogExportResult result = log.ExportLog(path, m_pFunctions->m_MeterID.m_meterId, first, end, bDataOnly);
    switch (result) {
    case LogExportResult::Written:
        ShowMessageBox(m_hWnd, L"Log written to file " + path, L"Save done", MB_OK | MB_ICONINFORMATION);
        return true;
    case LogExportResult::NotCreated:
        // Nothing was written, so whatever is at the path stays.
        Fail(L"Could not create file.");
        return false;
    case LogExportResult::NotWritten:
    case LogExportResult::NotEncoded:
        break;
    }
    // No partial file is left behind.
    ::DeleteFileW(path);
    Fail(result == LogExportResult::NotWritten ? L"Save log failed: Could not write data." : L"Write failed.");
    return false;
}

void CDlg_Logger::OnExport()
{
    if (!m_pFunctions->m_LogCtrl.m_logLoaded)
        return;
    RunExport();
    // However the export ended, the page shows the sensor's state again, as after every command.
    Refresh();
}

void CDlg_Logger::RunExport()
{
    size_t first = 0;
    CDlg_WriteLog options(GetSelectedPartStart(first), this);
    if (options.DoModal() != IDOK)
        return;
    CFileDialog dialog(FALSE, L"*.LOG", DefaultExportName(m_pFunctions->m_MeterID.m_meterId),
                       OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"Log Files (*.LOG)|*.LOG|All Files (*.*)|*.*|", this);
    CUserSettings& settings = UserSettings();
    // m_ofn keeps the bare pointer, so logFolder must not change until DoModal has returned.
    if (!settings.logFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = settings.logFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty())
        return;
    // Stored before the export, so the path is remembered even when ExportTo fails.
    settings.sensorLogFile = path;
    SaveSettings();
    ExportTo(path, options.m_bComplete, options.m_bDataOnly);
}
