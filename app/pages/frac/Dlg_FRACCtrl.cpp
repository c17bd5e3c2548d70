// CDlg_FRACCtrl. Sections: construction, meter state, row display, commands.
#include "app/pages/frac/Dlg_FRACCtrl.h"

#include "meter/MeterFunctions.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"

using namespace pages;

namespace {

// These numbers are compared with m_mode and handed to SetMode unchanged, so they have to agree
// with the values FRACCtrl uses.
constexpr int kModeOff = 0;
constexpr int kModeStatic = 1;
constexpr int kModeDynamic = 2;
// The row as the page names it, for the refusal of a text that is no number.
constexpr wchar_t kFracValueField[] = L"Static FRAC Value";

} // namespace

// A click on a radio button or a keystroke only enables the Set and Revert buttons of its row. The
// choice stays in the controls until Set passes it to FRACCtrl, and Revert loads the row again
// from there.
BEGIN_MESSAGE_MAP(CDlg_FRACCtrl, CVzResizableDialog)
    ON_BN_CLICKED(IDC_FRAC_MODE_SET, OnSetMode)
    ON_BN_CLICKED(IDC_FRAC_MODE_REVERT, OnRevertMode)
    ON_BN_CLICKED(IDC_FRAC_VALUE_SET, OnSetValue)
    ON_BN_CLICKED(IDC_FRAC_VALUE_REVERT, OnRevertValue)
    ON_BN_CLICKED(IDC_FRAC_DYNAMIC, OnClickMode)
    ON_BN_CLICKED(IDC_FRAC_STATIC, OnClickMode)
    ON_BN_CLICKED(IDC_FRAC_OFF, OnClickMode)
    ON_EN_UPDATE(IDC_FRAC_VALUE, OnChangeValue)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_FRACCtrl::CDlg_FRACCtrl(CWnd* pParent) : CVzResizableDialog(IDD_PAGE_FRAC, pParent), m_display(true, kValueColor)
{
}

void CDlg_FRACCtrl::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FRAC_DISPLAY, m_display);
    DDX_Control(pDX, IDC_FRAC_MODE_SET, m_btnModeSet);
    DDX_Control(pDX, IDC_FRAC_MODE_REVERT, m_btnModeRevert);
    DDX_Control(pDX, IDC_FRAC_VALUE_SET, m_btnValueSet);
    DDX_Control(pDX, IDC_FRAC_VALUE_REVERT, m_btnValueRevert);
    DDX_Control(pDX, IDC_FRAC_VALUE, m_editValue);
    DDX_Control(pDX, IDC_FRAC_DYNAMIC, m_radioDynamic);
    DDX_Control(pDX, IDC_FRAC_STATIC, m_radioStatic);
    DDX_Control(pDX, IDC_FRAC_OFF, m_radioOff);
}

BOOL CDlg_FRACCtrl::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    // The base call above runs DoDataExchange, so the member controls are already attached to
    // their windows here.
    SubclassAllControlsDynamically(m_hWnd);
    AnchorControlById(IDC_FRAC_DISPLAY, {0, 0}, {100, 100});
    m_display.m_bUnitLayout = false;
    // UpdateControls reads through this pointer, so it has to be set before the first call.
    m_pFunctions = &GetMeterFunctions();
    UpdateControls(false);
    return TRUE;
}

// ---- Meter state ----

LRESULT CDlg_FRACCtrl::OnMeterState(WPARAM code, LPARAM check)
{
    // Until OnInitDialog has run, m_pFunctions is null and there are no controls to fill, so a
    // message without a window is dropped.
    if (check != kMeterStateCheck || m_hWnd == nullptr)
        return 0;
    // The full update reloads both rows and so discards a mode or text the user has entered but
    // not yet set. Code 3 leaves such input alone, and other codes do nothing.
    if (code == 1 || code == 2 || code == 5)
        UpdateControls(false);
    else if (code == 3)
        UpdateControls(true);
    return 0;
}

void CDlg_FRACCtrl::UpdateControls(bool bNewValuesOnly)
{
    const FRACCtrl& frac = m_pFunctions->m_FRACCtrl;
    if (!bNewValuesOnly) {
        ShowMode(frac.m_modeWritable, frac.m_staticNotOffered);
        ShowStaticValue(frac.m_staticWritable);
    }
    // An unchanged reading is not painted again unless the display reports a colour change.
    // m_strLastValue holds the text shown last and is written only here.
    if (frac.m_valueText == m_strLastValue && !m_display.IsColorChanged())
        return;
    m_display.m_strValue = frac.m_valueText;
    m_strLastValue = frac.m_valueText;
    if (m_display.m_hWnd != nullptr)
        m_display.Invalidate(TRUE);
}

// ---- Row display ----

void CDlg_FRACCtrl::ShowMode(bool bWritable, bool bNoStatic)
{
    const FRACCtrl& frac = m_pFunctions->m_FRACCtrl;
    // Without a mode from the meter none of the three radio buttons is checked, instead of one
    // that would claim a state.
    const bool bHasMode = frac.m_modePresent != 0;
    SetChecked(*this, IDC_FRAC_OFF, bHasMode && frac.m_mode == kModeOff);
    SetChecked(*this, IDC_FRAC_STATIC, bHasMode && frac.m_mode == kModeStatic);
    SetChecked(*this, IDC_FRAC_DYNAMIC, bHasMode && frac.m_mode == kModeDynamic);
    EnableControl(*this, IDC_FRAC_OFF, bWritable);
    EnableControl(*this, IDC_FRAC_DYNAMIC, bWritable);
    // Static needs both conditions: with a writable mode and bNoStatic set, Off and Dynamic can be
    // chosen while Static stays grey.
    EnableControl(*this, IDC_FRAC_STATIC, bWritable && !bNoStatic);
    // The row now matches FRACCtrl, so there is nothing to set or revert until the next click.
    EnableControl(*this, IDC_FRAC_MODE_SET, false);
    EnableControl(*this, IDC_FRAC_MODE_REVERT, false);
}

void CDlg_FRACCtrl::ShowStaticValue(bool bWritable)
{
    // Setting the text of a single-line edit control raises EN_UPDATE, and OnChangeValue then
    // enables both buttons. They are therefore disabled after the text is set; the other order
    // would leave them enabled. A value that cannot be written shows as an empty field.
    SetDlgItemText(IDC_FRAC_VALUE, bWritable ? m_pFunctions->m_FRACCtrl.m_staticText : CString());
    EnableControl(*this, IDC_FRAC_VALUE, bWritable);
    EnableControl(*this, IDC_FRAC_VALUE_SET, false);
    EnableControl(*this, IDC_FRAC_VALUE_REVERT, false);
}

// ---- Commands ----

void CDlg_FRACCtrl::OnSetMode()
{
    FRACCtrl& frac = m_pFunctions->m_FRACCtrl;
    if (!frac.m_modeWritable)
        return;
    // Off is what remains when neither of the other two is checked. The Set button is enabled only
    // by a click on a radio button, so a choice has been made by then.
    const int mode = IsChecked(*this, IDC_FRAC_DYNAMIC)  ? kModeDynamic
                     : IsChecked(*this, IDC_FRAC_STATIC) ? kModeStatic
                                                         : kModeOff;
    const bool bDone = frac.SetMode(mode);
    // Both rows are loaded again whether or not the command succeeded, with the flags as they
    // stand after it. After a failure the radio buttons go back to the mode FRACCtrl holds, and
    // the static row follows if its writability changed.
    ShowMode(frac.m_modeWritable, frac.m_staticNotOffered);
    ShowStaticValue(frac.m_staticWritable);
    if (!bDone)
        ShowCommandFailed(*this);
}

void CDlg_FRACCtrl::OnRevertMode()
{
    const FRACCtrl& frac = m_pFunctions->m_FRACCtrl;
    ShowMode(frac.m_modeWritable, frac.m_staticNotOffered);
}

// The static value follows the same reading as every other page: "2,5" is two and a half.
void CDlg_FRACCtrl::OnSetValue()
{
    FRACCtrl& frac = m_pFunctions->m_FRACCtrl;
    if (!frac.m_staticWritable)
        return;
    double value = 0.0;
    CString refusal;
    // The field has to be read before ShowStaticValue below overwrites it with the stored text.
    const bool bParsed = ReadFieldNumber(*this, IDC_FRAC_VALUE, kFracValueField, value, refusal);
    // A text that is no number never reaches SetStaticValue, because the second operand is then
    // not evaluated.
    const bool bDone = bParsed && frac.SetStaticValue(value);
    ShowStaticValue(frac.m_staticWritable);
    // The reason comes from the step that failed: the reader's refusal for an unreadable text,
    // FRACCtrl's own text for a number it did not accept.
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? frac.m_refusalText : refusal);
}

void CDlg_FRACCtrl::OnRevertValue()
{
    ShowStaticValue(m_pFunctions->m_FRACCtrl.m_staticWritable);
}

void CDlg_FRACCtrl::OnChangeValue()
{
    // This also runs when the page itself sets the text, which is why ShowStaticValue disables the
    // buttons last.
    EnableControl(*this, IDC_FRAC_VALUE_SET, true);
    EnableControl(*this, IDC_FRAC_VALUE_REVERT, true);
}

void CDlg_FRACCtrl::OnClickMode()
{
    EnableControl(*this, IDC_FRAC_MODE_SET, true);
    EnableControl(*this, IDC_FRAC_MODE_REVERT, true);
}
