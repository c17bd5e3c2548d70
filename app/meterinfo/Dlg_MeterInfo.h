// CDlg_MeterInfo: the meter-information view, the left pane of the main frame. One property grid shows
// the meter store; the view keeps the store current (meter-state events from the frame, a one-second
// timer for the connection rows and the log size) and carries out the grid's actions: starting and
// stopping the PC value log, graph settings changed, and a new network address. The value graph reads
// its settings here and writes back its display mode.
#pragma once

#include "app/graph/GraphSettings.h"
#include "app/meterinfo/MeterStore.h"
#include "toolkit/grid/property/print/VzPPVW_PropertyGridCtrl.h"
#include "app/meterinfo/VzPropertyGridCtrlMeterInfo.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CMainFrame;

class CDlg_MeterInfo : public CVzResizableDialog, public CGraphSettingsSource
{
    DECLARE_DYNCREATE(CDlg_MeterInfo)
public:
    static constexpr UINT kTimerPeriodMs = 1000;
    // Posted to itself: a grid rebuild asked for while the grid was applying an edit or pressing a
    // button, done once the grid has returned (the rebuild replaces the rows the grid is working on).
    // Posted once, as the outermost grid action ends.
    // Clear of the fixed messages 0x800A to 0x800F that the frame, the view and the trees exchange.
    static constexpr UINT kDeferredRebuildMessage = WM_APP + 0x100;

    explicit CDlg_MeterInfo(CWnd* pParent = nullptr);

    LRESULT OnMeterState(WPARAM code, LPARAM check);

    // ---- Graph settings (CGraphSettingsSource) ----
    void GetGraphSettings(GraphSettings& settings) const override;
    void SetGraphDisplayMode(int mode) override;
    std::set<CString> LockAllScales(bool lock) override;

    CMeterStore& GetStore() { return m_store; }
    CVzPropertyGridCtrlMeterInfo& GetGrid() { return m_wndGrid; }
    UINT_PTR GetTimerId() const { return m_nTimerId; }

    CMainFrame* m_pMainFrame = nullptr;

    // Alt keys go on to the frame, whose menu bar opens its menus with them; everything else is the
    // resizable dialog's.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // After the anchors have resized the grid, the name column is fitted again.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridAction(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeferredRebuild(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RebuildGrid();
    // The name column as wide as the widest shown name, leaving the values at least a third.
    void FitNameColumn();
    void RefreshChangedRows();
    void StartStopLog();
    void ChangeNetworkAddress();

    CVzPPVW<CVzPropertyGridCtrlMeterInfo> m_wndGrid;
    UINT_PTR m_nTimerId = 0;
    CMeterStore m_store;
    bool m_bLogStateShown = false;
    // Inside a grid action: rebuilds wait for the deferred message, posted as the outermost action ends.
    int m_nActionDepth = 0;
    bool m_bRebuildWanted = false;
};
