// CDlg_Graph: the value graph pane above the function pages. A child dialog whose one control is the
// graph (CButtonGraph); it takes the graph's settings from the meter-information view's graph rows,
// hands the graph the meter-state events (new values redraw it at most every 1800 ms) and turns clicks
// in the plot into zooms.
#pragma once

#include "app/graph/ButtonGraph.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CMeterFunctions;

class CDlg_Graph : public CVzResizableDialog
{
public:
    static constexpr DWORD kRedrawIntervalMs = 1800;
    // The millisecond clock of the redraw throttle; tests install their own.
    using Clock = DWORD(WINAPI*)();

    explicit CDlg_Graph(CWnd* pParent = nullptr);

    LRESULT OnMeterState(WPARAM code, LPARAM check);
    // Code 2: the settings changed; the graph reads them again.
    LRESULT OnGraphSettingsChanged(int code);
    static void GetMinSize(int& width, int& height);
    void ApplySettings(bool reset, bool rebuildValues);
    void SetClock(Clock clock) { m_clock = clock; }

    // Set by the main frame before the window is created; null after close or destroy.
    CGraphSettingsSource* m_pMeterInfo = nullptr;
    CButtonGraph m_graph;
    CMeterFunctions* m_pFunctions = nullptr;
    DWORD m_dwLastRedraw = 0;
    // Values have reached the graph since the last connect; the frame's graph commands wait for it.
    bool m_bHasData = false;
    HCURSOR m_hZoomCursor = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    DECLARE_MESSAGE_MAP()

private:
    void Zoom(int button, UINT nFlags, CPoint point);

    Clock m_clock;
};
