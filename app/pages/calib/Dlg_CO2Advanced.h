// CDlg_CO2Advanced: the CO2 page: the override, the out-of-service override and the calibration of the
// meter's CO2 value, with a large display of the calibration value, over the CO2Calib function object.
// CDlg_TempAdvanced is the same page over TempCalib on its own template.
#pragma once

#include "app/pages/controls/ButtonDigit.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CMeterFunctions;
class CValueCalib;

class CDlg_CO2Advanced : public CVzResizableDialog
{
public:
    explicit CDlg_CO2Advanced(CWnd* pParent = nullptr);

    // Codes 1, 2 and 5 re-read every block, 3 refreshes the display and the override block the user
    // is not editing; other check values are ignored.
    LRESULT OnMeterState(WPARAM code, LPARAM check);

    CVzButton m_btnRestore;
    CVzButton m_btnCalibrate;
    CVzEdit m_editTarget;
    CVzRadioButton m_radioOverrideOff;
    CVzRadioButton m_radioOverrideOn;
    CVzRadioButton m_radioOosOff;
    CVzRadioButton m_radioOosOn;
    CVzEdit m_editOverride;
    CVzEdit m_editOos;
    CVzButton m_btnOosRevert;
    CVzButton m_btnOosSet;
    CVzButton m_btnOverrideSet;
    CVzButton m_btnOverrideRevert;
    CButtonDigit m_display;
    CString m_strLastValue;
    CMeterFunctions* m_pFunctions = nullptr;

protected:
    using CalibOf = CValueCalib& (*)(CMeterFunctions& functions);
    // The temperature page: its template, its display's id and its function object.
    CDlg_CO2Advanced(UINT nIDTemplate, int nDisplayId, CalibOf pCalib, CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void ShowTarget();
    // bPolled: new values of a poll, which leave an edit the user is at alone.
    void ShowOverride(bool bFlag, bool bPolled = false);
    void ShowOosOverride(bool bFlag);
    void UpdateControls(bool bNewValuesOnly);

    afx_msg void OnCalibrate();
    afx_msg void OnRestore();
    afx_msg void OnSetOverride();
    afx_msg void OnRevertOverride();
    afx_msg void OnSetOos();
    afx_msg void OnRevertOos();
    afx_msg void OnChangeOverride();
    afx_msg void OnChangeOos();
    afx_msg void OnClickOverride();
    afx_msg void OnClickOos();
    DECLARE_MESSAGE_MAP()

private:
    CValueCalib& Calib() const;
    void ShowBlock(bool bFlag, bool bOn, const CString& text, int offId, int onId, int editId, int setId,
                   int revertId, bool bPolled);
    void OnChangeBlock(int editId, const CString& current, int offId, int onId, int setId, int revertId);
    void ShowValue();

    const int m_nDisplayId;
    const CalibOf m_pCalib;
};

class CDlg_TempAdvanced : public CDlg_CO2Advanced
{
public:
    explicit CDlg_TempAdvanced(CWnd* pParent = nullptr);
};
