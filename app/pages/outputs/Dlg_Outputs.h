// CDlg_Outputs: the outputs page of every meter but the J58. A tree lists the output channels with a
// level bar each; for the selected channel the page shows and changes the override, the mode, source
// and error indication, and the characteristic, which the characteristic display draws. Over the
// OutputCtrl function object.
#pragma once

#include "app/pages/controls/ButtonOutput.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "app/pages/tree/VzTreeCtrlRA.h"

#include <vector>

class CMeterFunctions;
struct OutputChannel;

class CDlg_Outputs : public CVzResizableDialog
{
public:
    // The channels' level bars.
    static constexpr COLORREF kBarColor = RGB(166, 198, 58);
    static constexpr int kBarWidth = 50;

    explicit CDlg_Outputs(CWnd* pParent = nullptr);

    // Codes 1, 2 and 5 re-read everything, 3 moves the bars, labels and markers only.
    LRESULT OnMeterState(WPARAM code, LPARAM check);

    CVzCheckBox m_checkErrorIndication;
    CButtonOutput m_display;
    CVzComboBox m_comboSource;
    CVzButton m_btnCharRevert;
    CVzButton m_btnCharSet;
    CVzButton m_btnModeRevert;
    CVzButton m_btnModeSet;
    CVzEdit m_editMin;
    CVzEdit m_editMax;
    CVzEdit m_editLow;
    CVzEdit m_editHigh;
    CVzCheckBox m_checkInvert;
    CVzCheckBox m_checkHat;
    CVzTreeCtrlRA m_tree;
    CVzRadioButton m_radioOverrideOff;
    CVzRadioButton m_radioOverrideOn;
    CVzRadioButton m_radioAnalog;
    CVzRadioButton m_radioDigital;
    CVzRadioButton m_radioPwm;
    CVzEdit m_editOverride;
    CVzButton m_btnOverrideSet;
    CVzButton m_btnOverrideRevert;
    CMeterFunctions* m_pFunctions = nullptr;
    int m_nChannels = 0;
    int m_nSel = -1;
    std::vector<HTREEITEM> m_items;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void ShowOverride(bool bFlag);
    void ShowMode(bool bFlag);
    void ShowCharacteristics(bool bFlag);
    void UpdateControls(bool bNewValuesOnly);

    afx_msg void OnSelChangedTree(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnSetOverride();
    afx_msg void OnRevertOverride();
    afx_msg void OnSetMode();
    afx_msg void OnRevertMode();
    afx_msg void OnSetCharacteristics();
    afx_msg void OnRevertCharacteristics();
    afx_msg void OnClickOverride();
    afx_msg void OnChangeOverride();
    afx_msg void OnClickMode();
    afx_msg void OnChangeCharacteristics();
    DECLARE_MESSAGE_MAP()

private:
    // The selected channel; null without one.
    OutputChannel* Selected() const;
    bool HasOverride() const;
    void RebuildTree(int nChannels);
    void UpdateNewValues();
    void EnablePair(int setId, int revertId, bool bEnable);
    void ShowAfterCommand();
};
