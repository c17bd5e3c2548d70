// CVzPropertyGridCtrlMeterInfo: the property grid of the meter-information view. An applied edit
// becomes the row's default at once, so an edited setting does not stay drawn as modified.
#pragma once

#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"

class CMeterStore;
class CDlg_MeterInfo;

class CVzPropertyGridCtrlMeterInfo : public CVzPropertyGridCtrl
{
public:
    void OnItemValueApplied(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem) override;
    // In the active grid window: the first top-level row takes the focus when there is one.
    void FocusFirstRow();
    // The active grid window shows categories and rows in the store's order, unsorted.
    void KeepStoreOrder();

    CMeterStore* m_pStore = nullptr;
    CDlg_MeterInfo* m_pView = nullptr;
};
