// CDlg_ABCCtrl: the ABC page (automatic background calibration): on/off, interval, target and the
// time since the last ABC update, each a row with Set and Revert over the ABCCtrl function object.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CMeterFunctions;

class CDlg_ABCCtrl : public CVzResizableDialog
{
public:
    explicit CDlg_ABCCtrl(CWnd* pParent = nullptr);

    // Codes 1, 2 and 5 re-read every row, 3 only the elapsed time; other check values are ignored.
    LRESULT OnMeterState(WPARAM code, LPARAM check);

    CVzEdit m_editTime;
    CVzEdit m_editTarget;
    CVzEdit m_editPeriod;
    CVzRadioButton m_radioOn;
    CVzRadioButton m_radioOff;
    CVzButton m_btnSetTime;
    CVzButton m_btnSetTarget;
    CVzButton m_btnSetPeriod;
    CVzButton m_btnSetEnable;
    CVzButton m_btnRevertTime;
    CVzButton m_btnRevertTarget;
    CVzButton m_btnRevertPeriod;
    CVzButton m_btnRevertEnable;
    CString m_strLastTime;
    CMeterFunctions* m_pFunctions = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void ShowEnable(bool bFlag);
    void ShowPeriod(bool bFlag);
    void ShowTarget(bool bFlag);
    void UpdateControls(bool bNewValuesOnly);

    afx_msg void OnSetEnable();
    afx_msg void OnRevertEnable();
    afx_msg void OnSetPeriod();
    afx_msg void OnRevertPeriod();
    afx_msg void OnSetTarget();
    afx_msg void OnRevertTarget();
    afx_msg void OnSetTime();
    afx_msg void OnRevertTime();
    afx_msg void OnChangePeriod();
    afx_msg void OnChangeTarget();
    afx_msg void OnChangeTime();
    afx_msg void OnClickEnable();
    DECLARE_MESSAGE_MAP()

private:
    void EnableRow(int setId, int revertId, bool bEnable);
};
