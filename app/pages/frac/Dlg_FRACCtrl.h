// CDlg_FRACCtrl: the FRAC page (the meter's signal filter): the filter mode and the static filter
// value as rows with Set and Revert, and a large display of the current filter value, over FRACCtrl.
#pragma once

#include "app/pages/controls/ButtonDigit.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CMeterFunctions;

class CDlg_FRACCtrl : public CVzResizableDialog
{
public:
    explicit CDlg_FRACCtrl(CWnd* pParent = nullptr);

    // Codes 1, 2 and 5 re-read the rows and the display, 3 only the display.
    LRESULT OnMeterState(WPARAM code, LPARAM check);

    CButtonDigit m_display;
    CVzButton m_btnModeSet;
    CVzButton m_btnModeRevert;
    CVzButton m_btnValueSet;
    CVzButton m_btnValueRevert;
    CVzEdit m_editValue;
    CVzRadioButton m_radioDynamic;
    CVzRadioButton m_radioStatic;
    CVzRadioButton m_radioOff;
    CString m_strLastValue;
    CMeterFunctions* m_pFunctions = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void ShowMode(bool bWritable, bool bNoStatic);
    void ShowStaticValue(bool bWritable);
    void UpdateControls(bool bNewValuesOnly);

    afx_msg void OnSetMode();
    afx_msg void OnRevertMode();
    afx_msg void OnSetValue();
    afx_msg void OnRevertValue();
    afx_msg void OnChangeValue();
    afx_msg void OnClickMode();
    DECLARE_MESSAGE_MAP()
};
