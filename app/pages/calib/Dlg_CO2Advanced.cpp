// CDlg_CO2Advanced and CDlg_TempAdvanced. Sections: construction, meter state, block display,
// commands, editing.
#include "app/pages/calib/Dlg_CO2Advanced.h"

#include "meter/MeterFunctions.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"

using namespace pages;

namespace {

// The target's text before any meter, and while none is connected.
constexpr wchar_t kNoMeterTarget[] = L"0";
// The fields as the page names them, for the refusal of a text that is no number.
constexpr wchar_t kCalibTargetField[] = L"Target";
constexpr wchar_t kCalibOverrideField[] = L"Override";
constexpr wchar_t kCalibOosField[] = L"Out of Service Override";

} // namespace

BEGIN_MESSAGE_MAP(CDlg_CO2Advanced, CVzResizableDialog)
    ON_BN_CLICKED(IDC_CALIB_CALIBRATE, OnCalibrate)
    ON_BN_CLICKED(IDC_CALIB_RESTORE, OnRestore)
    ON_BN_CLICKED(IDC_CALIB_OVERRIDE_SET, OnSetOverride)
    ON_BN_CLICKED(IDC_CALIB_OVERRIDE_REVERT, OnRevertOverride)
    ON_BN_CLICKED(IDC_CALIB_OOS_SET, OnSetOos)
    ON_BN_CLICKED(IDC_CALIB_OOS_REVERT, OnRevertOos)
    ON_BN_CLICKED(IDC_CALIB_OVERRIDE_OFF, OnClickOverride)
    ON_BN_CLICKED(IDC_CALIB_OVERRIDE_ON, OnClickOverride)
    ON_BN_CLICKED(IDC_CALIB_OOS_OFF, OnClickOos)
    ON_BN_CLICKED(IDC_CALIB_OOS_ON, OnClickOos)
    ON_EN_UPDATE(IDC_CALIB_OVERRIDE_VALUE, OnChangeOverride)
    ON_EN_UPDATE(IDC_CALIB_OOS_VALUE, OnChangeOos)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_CO2Advanced::CDlg_CO2Advanced(CWnd* pParent)
    : CDlg_CO2Advanced(IDD_PAGE_CO2, IDC_CALIB_DISPLAY_CO2, [](CMeterFunctions& f) -> CValueCalib& { return f.m_CO2Calib; }, pParent)
{
}

// The CO2 and temperature pages share all their behaviour. What differs is passed in here: the
// dialog template, the id of the value display, and a function that picks the calibration object
// out of the meter functions.
CDlg_CO2Advanced::CDlg_CO2Advanced(UINT nIDTemplate, int nDisplayId, CalibOf pCalib,
                                   CWnd* pParent)
    : CVzResizableDialog(nIDTemplate, pParent), m_display(true, kValueColor), m_nDisplayId(nDisplayId),
      m_pCalib(pCalib)
{
}

// The inherited data exchange and handlers address controls by the common IDC_CALIB ids, so this
// template needs the same controls; only the display has an id of its own.
CDlg_TempAdvanced::CDlg_TempAdvanced(CWnd* pParent)
    : CDlg_CO2Advanced(IDD_PAGE_TEMP, IDC_CALIB_DISPLAY_TEMP, [](CMeterFunctions& f) -> CValueCalib& { return f.m_TempCalib; }, pParent)
{
}

// The object is looked up on each call through m_pFunctions, so this may be used only once
// OnInitDialog has set that pointer.
CValueCalib& CDlg_CO2Advanced::Calib() const
{
    return m_pCalib(*m_pFunctions);
}

void CDlg_CO2Advanced::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALIB_RESTORE, m_btnRestore);
    DDX_Control(pDX, IDC_CALIB_CALIBRATE, m_btnCalibrate);
    DDX_Control(pDX, IDC_CALIB_TARGET, m_editTarget);
    DDX_Control(pDX, IDC_CALIB_OVERRIDE_OFF, m_radioOverrideOff);
    DDX_Control(pDX, IDC_CALIB_OVERRIDE_ON, m_radioOverrideOn);
    DDX_Control(pDX, IDC_CALIB_OOS_OFF, m_radioOosOff);
    DDX_Control(pDX, IDC_CALIB_OOS_ON, m_radioOosOn);
    DDX_Control(pDX, IDC_CALIB_OVERRIDE_VALUE, m_editOverride);
    DDX_Control(pDX, IDC_CALIB_OOS_VALUE, m_editOos);
    DDX_Control(pDX, IDC_CALIB_OOS_REVERT, m_btnOosRevert);
    DDX_Control(pDX, IDC_CALIB_OOS_SET, m_btnOosSet);
    DDX_Control(pDX, IDC_CALIB_OVERRIDE_SET, m_btnOverrideSet);
    DDX_Control(pDX, IDC_CALIB_OVERRIDE_REVERT, m_btnOverrideRevert);
    // The one control whose id depends on the page, which is why it comes from a member.
    DDX_Control(pDX, m_nDisplayId, m_display);
}

BOOL CDlg_CO2Advanced::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    AnchorControlById(UINT(m_nDisplayId), {0, 0}, {100, 100});
    m_display.m_bUnitLayout = false;
    SetDlgItemText(IDC_CALIB_TARGET, kNoMeterTarget);
    // Needed before UpdateControls, whose first step goes through Calib().
    m_pFunctions = &GetMeterFunctions();
    UpdateControls(false);
    return TRUE;
}

// ---- Meter state ----

LRESULT CDlg_CO2Advanced::OnMeterState(WPARAM code, LPARAM check)
{
    // Without a window there are no controls to update, and m_pFunctions may still be null.
    if (check != kMeterStateCheck || m_hWnd == nullptr)
        return 0;
    if (code == 1 || code == 2 || code == 5)
        UpdateControls(false);
    else if (code == 3)
        UpdateControls(true);
    return 0;
}

// A full update redraws the target and both override blocks, dropping whatever was typed there. A
// new-values update leaves the target and the out-of-service block alone and refreshes at most the
// override. The value display is brought up to date either way.
void CDlg_CO2Advanced::UpdateControls(bool bNewValuesOnly)
{
    const CValueCalib& calib = Calib();
    if (!bNewValuesOnly) {
        EnableControl(*this, IDC_CALIB_TARGET, calib.m_calibrationWritable);
        EnableControl(*this, IDC_CALIB_CALIBRATE, calib.m_calibrationWritable);
        EnableControl(*this, IDC_CALIB_RESTORE, calib.m_restorePossible);
        ShowTarget();
        ShowOverride(calib.m_overrideAvailable);
        ShowOosOverride(calib.m_oosAvailable);
    } else if (!IsControlEnabled(*this, IDC_CALIB_OVERRIDE_SET)) {
        // An enabled Set button means the user has an override pending, so new values refresh the
        // block only while it is disabled. Without that condition, each update would wipe the
        // typing and the chosen radio button.
        ShowOverride(calib.m_overrideAvailable, true);
    }
    ShowValue();
}

void CDlg_CO2Advanced::ShowValue()
{
    const CString& value = Calib().m_calibrationText;
    // Avoids repainting on each update when the text is the same; a changed colour still needs a
    // repaint even then.
    if (value == m_strLastValue && !m_display.IsColorChanged())
        return;
    m_display.m_strValue = value;
    // Remembered for the comparison above, which would otherwise repaint with each call.
    m_strLastValue = value;
    if (m_display.m_hWnd != nullptr)
        m_display.Invalidate(TRUE);
}

// ---- Block display ----

// The target shows the value the meter holds for it: a number typed or refused for one meter is never
// offered for the next, and Calibrate untouched keeps the meter where it is.
void CDlg_CO2Advanced::ShowTarget()
{
    const CString& value = Calib().m_calibrationText;
    // An empty calibration text, as without a meter, is shown as the placeholder.
    SetDlgItemText(IDC_CALIB_TARGET, value.IsEmpty() ? CString(kNoMeterTarget) : value);
}

// Text put into the edit announces an update: the buttons are disabled after it.
void CDlg_CO2Advanced::ShowBlock(bool bFlag, bool bOn, const CString& text, int offId, int onId, int editId,
                                 int setId, int revertId, bool bPolled)
{
    // Three states are possible: flag and on check the On button, flag without on checks Off, and
    // no flag clears both. In the last case the edit is emptied and the controls are disabled too.
    SetChecked(*this, onId, bFlag && bOn);
    SetChecked(*this, offId, bFlag && !bOn);
    // New values go through ShowPolledText, as the ABC page's elapsed time does. Set, Revert and
    // full updates overwrite the edit outright, so a refused text does not stay.
    if (bPolled)
        ShowPolledText(*this, editId, bFlag ? text : CString());
    else
        SetDlgItemText(editId, bFlag ? text : CString());
    for (int id : {offId, onId, editId})
        EnableControl(*this, id, bFlag);
    // Disabling Set also ends the pending state that UpdateControls tests, so new values may
    // refresh the override again.
    EnableControl(*this, setId, false);
    EnableControl(*this, revertId, false);
}

void CDlg_CO2Advanced::ShowOverride(bool bFlag, bool bPolled)
{
    const CValueCalib& calib = Calib();
    ShowBlock(bFlag, calib.m_overrideAvailable && calib.m_overrideOn, calib.GetOverrideText(),
              IDC_CALIB_OVERRIDE_OFF, IDC_CALIB_OVERRIDE_ON, IDC_CALIB_OVERRIDE_VALUE, IDC_CALIB_OVERRIDE_SET,
              IDC_CALIB_OVERRIDE_REVERT, bPolled);
}

void CDlg_CO2Advanced::ShowOosOverride(bool bFlag)
{
    const CValueCalib& calib = Calib();
    ShowBlock(bFlag, calib.m_oosAvailable && calib.m_oosOn, calib.GetOosOverrideText(), IDC_CALIB_OOS_OFF,
              IDC_CALIB_OOS_ON, IDC_CALIB_OOS_VALUE, IDC_CALIB_OOS_SET, IDC_CALIB_OOS_REVERT, false);
}

// ---- Commands ----

// Calibrate and Restore act at once; the new value reaches the display with the next new values.
void CDlg_CO2Advanced::OnCalibrate()
{
    CValueCalib& calib = Calib();
    if (!calib.m_calibrationWritable)
        return;
    double target = 0.0;
    CString refusal;
    const bool bParsed = ReadFieldNumber(*this, IDC_CALIB_TARGET, kCalibTargetField, target, refusal);
    // On success the typed target stays in the edit. Only a failure goes on, to put the meter's
    // value back and give the reason.
    if (bParsed && calib.Calibrate(target, false))
        return;
    // Done before the failure is reported, so the page already shows the held value by then.
    ShowTarget();
    ShowCommandFailed(*this, bParsed ? calib.m_refusalText : refusal);
}

void CDlg_CO2Advanced::OnRestore()
{
    CValueCalib& calib = Calib();
    if (!calib.m_calibrationWritable)
        return;
    // The true argument tells a restore from OnCalibrate's call, which passes false; the target
    // edit is not read here.
    if (!calib.Calibrate(0.0, true))
        ShowCommandFailed(*this);
}

void CDlg_CO2Advanced::OnSetOverride()
{
    CValueCalib& calib = Calib();
    if (!calib.m_overrideAvailable)
        return;
    double value = 0.0;
    const bool bOn = IsChecked(*this, IDC_CALIB_OVERRIDE_ON);
    CString refusal;
    // The number matters only when the override is being switched on. With Off checked, an edit
    // holding "abc" is not read and the command goes out with 0.0 and false.
    const bool bParsed =
        !bOn || ReadFieldNumber(*this, IDC_CALIB_OVERRIDE_VALUE, kCalibOverrideField, value, refusal);
    // SetOverride is reached only with a parsed number or with Off; a parse failure keeps its own
    // refusal text for the message below.
    const bool bDone = bParsed && calib.SetOverride(value, bOn);
    // Redrawn from the calibration object after success and failure alike, which also discards a
    // refused number.
    ShowOverride(true);
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? calib.m_refusalText : refusal);
}

void CDlg_CO2Advanced::OnRevertOverride()
{
    // Sends nothing: the block is redrawn from the held state, and the pending edit goes with it.
    ShowOverride(Calib().m_overrideAvailable);
}

void CDlg_CO2Advanced::OnSetOos()
{
    CValueCalib& calib = Calib();
    if (!calib.m_oosAvailable)
        return;
    double value = 0.0;
    const bool bOn = IsChecked(*this, IDC_CALIB_OOS_ON);
    CString refusal;
    // Same rule as for the override: switching off succeeds whatever text the edit holds, as far
    // as parsing goes.
    const bool bParsed = !bOn || ReadFieldNumber(*this, IDC_CALIB_OOS_VALUE, kCalibOosField, value, refusal);
    const bool bDone = bParsed && calib.SetOosOverride(value, bOn);
    ShowOosOverride(true);
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? calib.m_refusalText : refusal);
}

void CDlg_CO2Advanced::OnRevertOos()
{
    // Also the only way, besides Set and a full update, by which a pending out-of-service edit is
    // dropped.
    ShowOosOverride(Calib().m_oosAvailable);
}

// ---- Editing ----

// Typing a value selects the override; the text a display puts in equals the meter's and changes nothing.
void CDlg_CO2Advanced::OnChangeBlock(int editId, const CString& current, int offId, int onId, int setId,
                                     int revertId)
{
    // Filters out updates that are not edits. If the meter holds "400", a display putting in "400"
    // stops here, while a typed "410" goes on, enables Set and Revert and selects On. Typing back
    // to "400" stops here again, and the buttons stay enabled from before.
    if (!IsControlEnabled(*this, editId) || ControlText(*this, editId) == current)
        return;
    EnableControl(*this, setId, true);
    EnableControl(*this, revertId, true);
    // Both buttons are written, Off first, so that the pair ends with just On checked.
    SetChecked(*this, offId, false);
    SetChecked(*this, onId, true);
}

void CDlg_CO2Advanced::OnChangeOverride()
{
    // The held text is fetched at the time of the change, so the comparison uses the meter's
    // present value rather than the one last displayed.
    OnChangeBlock(IDC_CALIB_OVERRIDE_VALUE, Calib().GetOverrideText(), IDC_CALIB_OVERRIDE_OFF,
                  IDC_CALIB_OVERRIDE_ON, IDC_CALIB_OVERRIDE_SET, IDC_CALIB_OVERRIDE_REVERT);
}

void CDlg_CO2Advanced::OnChangeOos()
{
    OnChangeBlock(IDC_CALIB_OOS_VALUE, Calib().GetOosOverrideText(), IDC_CALIB_OOS_OFF, IDC_CALIB_OOS_ON,
                  IDC_CALIB_OOS_SET, IDC_CALIB_OOS_REVERT);
}

// A click makes the block pending even if it chose the state already held. From then on new values
// leave the override block alone until Set, Revert or a full update.
void CDlg_CO2Advanced::OnClickOverride()
{
    EnableControl(*this, IDC_CALIB_OVERRIDE_SET, true);
    EnableControl(*this, IDC_CALIB_OVERRIDE_REVERT, true);
}

// Only marks the block as pending; OnSetOos reads which button is checked.
void CDlg_CO2Advanced::OnClickOos()
{
    EnableControl(*this, IDC_CALIB_OOS_SET, true);
    EnableControl(*this, IDC_CALIB_OOS_REVERT, true);
}
