// CDlg_Misc_Adv: the miscellaneous parameters page: every parameter the meter's database defines for
// the connected meter (a choice among texts or a number) as a row of a property grid; Load re-reads
// them, Set writes what the user changed, and "Poll data?" makes the rows follow the meter's values.
// Over MiscCtrl.
#pragma once

#include "app/pages/misc/MiscStore.h"
#include "meter/MiscParam.h"
#include "toolkit/grid/property/print/VzPPVW_PropertyGridCtrl.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

#include <vector>

class CMeterFunctions;

class CDlg_Misc_Adv : public CVzResizableDialog
{
public:
    explicit CDlg_Misc_Adv(CWnd* pParent = nullptr);

    LRESULT OnMeterState(WPARAM code, LPARAM check);
    // Rebuilds the rows from the meter's parameters.
    void FillGrid();
    // Moves the rows to the meter's current values; rows are neither added nor removed.
    void UpdateValues();

    CVzPPVW<CVzPropertyGridCtrl> m_grid;
    int m_bPollData = FALSE;
    CMiscStore m_store;
    CMeterFunctions* m_pFunctions = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnLoad();
    afx_msg void OnSet();
    afx_msg void OnPollData();
    DECLARE_MESSAGE_MAP()

private:
    // One row's MiscCtrl::SetValue arguments.
    struct MiscWrite
    {
        size_t index;
        int32_t x;
        double y;
        int32_t z;
    };

    std::vector<MiscWrite> CollectWrites(const std::vector<MiscParam>& params, CString& refusal);
    // Empties the store while the grid shows none, so that no row or open editor outlives its item.
    void ClearRows();
    // Shows the store's rows anew.
    void ShowStore();
};
