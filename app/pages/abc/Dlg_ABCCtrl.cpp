// CDlg_ABCCtrl. Sections: construction, meter state, row display, commands, editing.
#include "app/pages/abc/Dlg_ABCCtrl.h"

#include "meter/MeterFunctions.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"

using namespace pages;

namespace {

// The rows as the page names them, for the refusal of a text that is no number.
constexpr wchar_t kAbcPeriodField[] = L"ABC Interval";
constexpr wchar_t kAbcTargetField[] = L"ABC Target";
constexpr wchar_t kAbcTimeField[] = L"Time since last update";

} // namespace

// Both radio buttons share one handler, because a click only marks the row as pending; which one
// is checked is read when Set is pressed.
BEGIN_MESSAGE_MAP(CDlg_ABCCtrl, CVzResizableDialog)
    ON_BN_CLICKED(IDC_ABC_ENABLE_SET, OnSetEnable)
    ON_BN_CLICKED(IDC_ABC_ENABLE_REVERT, OnRevertEnable)
    ON_BN_CLICKED(IDC_ABC_PERIOD_SET, OnSetPeriod)
    ON_BN_CLICKED(IDC_ABC_PERIOD_REVERT, OnRevertPeriod)
    ON_BN_CLICKED(IDC_ABC_TARGET_SET, OnSetTarget)
    ON_BN_CLICKED(IDC_ABC_TARGET_REVERT, OnRevertTarget)
    ON_BN_CLICKED(IDC_ABC_TIME_SET, OnSetTime)
    ON_BN_CLICKED(IDC_ABC_TIME_REVERT, OnRevertTime)
    ON_BN_CLICKED(IDC_ABC_ON, OnClickEnable)
    ON_BN_CLICKED(IDC_ABC_OFF, OnClickEnable)
    ON_EN_UPDATE(IDC_ABC_PERIOD, OnChangePeriod)
    ON_EN_UPDATE(IDC_ABC_TARGET, OnChangeTarget)
    ON_EN_UPDATE(IDC_ABC_TIME, OnChangeTime)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_ABCCtrl::CDlg_ABCCtrl(CWnd* pParent) : CVzResizableDialog(IDD_PAGE_ABC, pParent) {}

void CDlg_ABCCtrl::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABC_TIME, m_editTime);
    DDX_Control(pDX, IDC_ABC_TARGET, m_editTarget);
    DDX_Control(pDX, IDC_ABC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_ABC_ON, m_radioOn);
    DDX_Control(pDX, IDC_ABC_OFF, m_radioOff);
    DDX_Control(pDX, IDC_ABC_TIME_SET, m_btnSetTime);
    DDX_Control(pDX, IDC_ABC_TARGET_SET, m_btnSetTarget);
    DDX_Control(pDX, IDC_ABC_PERIOD_SET, m_btnSetPeriod);
    DDX_Control(pDX, IDC_ABC_ENABLE_SET, m_btnSetEnable);
    DDX_Control(pDX, IDC_ABC_TIME_REVERT, m_btnRevertTime);
    DDX_Control(pDX, IDC_ABC_TARGET_REVERT, m_btnRevertTarget);
    DDX_Control(pDX, IDC_ABC_PERIOD_REVERT, m_btnRevertPeriod);
    DDX_Control(pDX, IDC_ABC_ENABLE_REVERT, m_btnRevertEnable);
}

BOOL CDlg_ABCCtrl::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    // Has to be set before UpdateControls, which reads the meter's values through this pointer.
    m_pFunctions = &GetMeterFunctions();
    UpdateControls(false);
    return TRUE;
}

// ---- Meter state ----

LRESULT CDlg_ABCCtrl::OnMeterState(WPARAM code, LPARAM check)
{
    // The handle test also turns away state messages that come before the dialog is created, when
    // m_pFunctions is still null.
    if (check != kMeterStateCheck || m_hWnd == nullptr)
        return 0;
    if (code == 1 || code == 2 || code == 5)
        UpdateControls(false);
    else if (code == 3)
        UpdateControls(true);
    return 0;
}

// Set and Revert are switched as a pair. Enabled, they mark a row with an edit that has not been
// sent; UpdateControls reads the time row's Set button in that sense.
void CDlg_ABCCtrl::EnableRow(int setId, int revertId, bool bEnable)
{
    EnableControl(*this, setId, bEnable);
    EnableControl(*this, revertId, bEnable);
}

// ---- Row display ----

// Putting text into an edit announces an update, which enables the row's buttons: every display
// disables them afterwards, so that only the user's own editing leaves them enabled.
void CDlg_ABCCtrl::ShowEnable(bool bFlag)
{
    // The flag only decides whether the radio buttons can be used. A state that is present but not
    // writable is still shown, and when none is present both buttons stay unchecked, so an unknown
    // state does not look like "off".
    const ABCCtrl& abc = m_pFunctions->m_ABCCtrl;
    SetChecked(*this, IDC_ABC_ON, abc.m_enablePresent && abc.m_enabled);
    SetChecked(*this, IDC_ABC_OFF, abc.m_enablePresent && !abc.m_enabled);
    EnableControl(*this, IDC_ABC_ON, bFlag);
    EnableControl(*this, IDC_ABC_OFF, bFlag);
    EnableRow(IDC_ABC_ENABLE_SET, IDC_ABC_ENABLE_REVERT, false);
}

void CDlg_ABCCtrl::ShowPeriod(bool bFlag)
{
    // Unlike the on/off row, a row that is not writable shows no text at all, even if the function
    // object holds one.
    SetDlgItemText(IDC_ABC_PERIOD, bFlag ? m_pFunctions->m_ABCCtrl.m_periodText : CString());
    EnableControl(*this, IDC_ABC_PERIOD, bFlag);
    EnableRow(IDC_ABC_PERIOD_SET, IDC_ABC_PERIOD_REVERT, false);
}

void CDlg_ABCCtrl::ShowTarget(bool bFlag)
{
    SetDlgItemText(IDC_ABC_TARGET, bFlag ? m_pFunctions->m_ABCCtrl.m_targetText : CString());
    EnableControl(*this, IDC_ABC_TARGET, bFlag);
    EnableRow(IDC_ABC_TARGET_SET, IDC_ABC_TARGET_REVERT, false);
}

// A full update redraws the on/off, interval and target rows and drops pending edits there; a
// new-values update skips them, so typing in those rows survives it. The elapsed time is handled
// below in both cases.
void CDlg_ABCCtrl::UpdateControls(bool bNewValuesOnly)
{
    const ABCCtrl& abc = m_pFunctions->m_ABCCtrl;
    if (!bNewValuesOnly) {
        ShowEnable(abc.m_enableWritable);
        EnableControl(*this, IDC_ABC_TIME, abc.m_timeWritable);
        EnableRow(IDC_ABC_TIME_SET, IDC_ABC_TIME_REVERT, false);
        ShowPeriod(abc.m_periodWritable);
        ShowTarget(abc.m_targetWritable);
    }
    // The elapsed time moves while the meter runs; text the user is typing stays in the edit. An edit
    // the user is at keeps the time last shown, and follows the meter again once left.
    if (abc.m_timeWritable) {
        // m_strLastTime is the meter's time as last taken over, not necessarily the edit's text.
        // Comparing against it ends the common case, an unchanged time, without touching the edit.
        if (abc.m_timeText == m_strLastTime)
            return;
        // An edit that still equals the last time holds nothing of the user's. With "12" last
        // shown and "13" from the meter, an edit of "12" goes on to be refreshed, while a typed
        // "40" stays and only m_strLastTime becomes "13". From then on the edit differs from it
        // until Set or Revert brings the two together.
        if (ControlText(*this, IDC_ABC_TIME) == m_strLastTime) {
            // Read before the text is put in, because that announces an update and OnChangeTime
            // then enables the buttons; the state from before is put back afterwards.
            const bool bEditing = IsControlEnabled(*this, IDC_ABC_TIME_SET);
            // When the text was not shown, m_strLastTime keeps its old value, so the next update
            // still finds the edit matching and tries again.
            if (!ShowPolledText(*this, IDC_ABC_TIME, abc.m_timeText))
                return;
            EnableRow(IDC_ABC_TIME_SET, IDC_ABC_TIME_REVERT, bEditing);
        }
        m_strLastTime = abc.m_timeText;
    } else {
        // Emptied together with the edit, so that the two match and the first time from a writable
        // meter is shown.
        m_strLastTime.Empty();
        // Skips the write, and the update it announces, when the edit is already empty.
        if (!ControlText(*this, IDC_ABC_TIME).IsEmpty()) {
            SetDlgItemText(IDC_ABC_TIME, CString());
            EnableRow(IDC_ABC_TIME_SET, IDC_ABC_TIME_REVERT, false);
        }
    }
}

// ---- Commands ----

void CDlg_ABCCtrl::OnSetEnable()
{
    ABCCtrl& abc = m_pFunctions->m_ABCCtrl;
    if (!abc.m_enableWritable)
        return;
    // Only the On button is asked, so with neither button checked the command switches ABC off.
    const bool bDone = abc.SetEnable(IsChecked(*this, IDC_ABC_ON));
    // Both rows are redrawn from the function object whether or not the command succeeded. An
    // interval typed but not yet set is lost here.
    ShowEnable(abc.m_enableWritable);
    ShowPeriod(abc.m_periodWritable);
    if (!bDone)
        ShowCommandFailed(*this);
}

void CDlg_ABCCtrl::OnRevertEnable()
{
    ShowEnable(m_pFunctions->m_ABCCtrl.m_enableWritable);
}

void CDlg_ABCCtrl::OnSetPeriod()
{
    ABCCtrl& abc = m_pFunctions->m_ABCCtrl;
    if (!abc.m_periodWritable)
        return;
    double period = 0.0;
    CString refusal;
    const bool bParsed = ReadFieldNumber(*this, IDC_ABC_PERIOD, kAbcPeriodField, period, refusal);
    // A text that is no number does not reach SetPeriod. The reason shown below then comes from
    // the parser, otherwise from the function object.
    const bool bDone = bParsed && abc.SetPeriod(period);
    ShowEnable(abc.m_enableWritable);
    ShowPeriod(abc.m_periodWritable);
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? abc.m_refusalText : refusal);
}

void CDlg_ABCCtrl::OnRevertPeriod()
{
    ShowPeriod(m_pFunctions->m_ABCCtrl.m_periodWritable);
}

void CDlg_ABCCtrl::OnSetTarget()
{
    ABCCtrl& abc = m_pFunctions->m_ABCCtrl;
    if (!abc.m_targetWritable)
        return;
    double target = 0.0;
    CString refusal;
    const bool bParsed = ReadFieldNumber(*this, IDC_ABC_TARGET, kAbcTargetField, target, refusal);
    const bool bDone = bParsed && abc.SetTarget(target);
    // Puts the held target back over the typed text, also after a refusal, and disables the row's
    // buttons.
    ShowTarget(true);
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? abc.m_refusalText : refusal);
}

void CDlg_ABCCtrl::OnRevertTarget()
{
    ShowTarget(m_pFunctions->m_ABCCtrl.m_targetWritable);
}

void CDlg_ABCCtrl::OnSetTime()
{
    ABCCtrl& abc = m_pFunctions->m_ABCCtrl;
    if (!abc.m_timeWritable)
        return;
    double time = 0.0;
    CString refusal;
    const bool bParsed = ReadFieldNumber(*this, IDC_ABC_TIME, kAbcTimeField, time, refusal);
    const bool bDone = bParsed && abc.SetElapsedTime(time);
    // The edit and m_strLastTime are given the same text, which lets the next update follow the
    // meter again after typing.
    m_strLastTime = abc.m_timeText;
    SetDlgItemText(IDC_ABC_TIME, m_strLastTime);
    EnableRow(IDC_ABC_TIME_SET, IDC_ABC_TIME_REVERT, false);
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? abc.m_refusalText : refusal);
}

void CDlg_ABCCtrl::OnRevertTime()
{
    const ABCCtrl& abc = m_pFunctions->m_ABCCtrl;
    EnableControl(*this, IDC_ABC_TIME, abc.m_timeWritable);
    // As in OnSetTime, both get one value; for a row that is not writable, both become empty.
    m_strLastTime = abc.m_timeWritable ? abc.m_timeText : CString();
    SetDlgItemText(IDC_ABC_TIME, m_strLastTime);
    EnableRow(IDC_ABC_TIME_SET, IDC_ABC_TIME_REVERT, false);
}

// ---- Editing ----

void CDlg_ABCCtrl::OnChangePeriod()
{
    EnableRow(IDC_ABC_PERIOD_SET, IDC_ABC_PERIOD_REVERT, true);
}

void CDlg_ABCCtrl::OnChangeTarget()
{
    EnableRow(IDC_ABC_TARGET_SET, IDC_ABC_TARGET_REVERT, true);
}

void CDlg_ABCCtrl::OnChangeTime()
{
    EnableRow(IDC_ABC_TIME_SET, IDC_ABC_TIME_REVERT, true);
}

void CDlg_ABCCtrl::OnClickEnable()
{
    // Nothing is sent yet: the choice waits for Set, and Revert restores the meter's state.
    EnableRow(IDC_ABC_ENABLE_SET, IDC_ABC_ENABLE_REVERT, true);
}
