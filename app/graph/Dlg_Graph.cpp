// CDlg_Graph. Sections: construction, meter state and settings, mouse, closing.
#include "app/graph/Dlg_Graph.h"

#include "app/res/AppResource.h"
#include "meter/MeterFunctions.h"
#include "app/shell/ProgramFolder.h"
#include "app/shell/SubclassControls.h"

namespace {

// OnMeterState ignores an event whose LPARAM differs from this value and returns 0.
constexpr LPARAM kMeterStateCheck = 0x3217;
constexpr int kSettingsChanged = 2;

} // namespace

BEGIN_MESSAGE_MAP(CDlg_Graph, CVzResizableDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_Graph::CDlg_Graph(CWnd* pParent) : CVzResizableDialog(IDD_GRAPH, pParent), m_clock(&::GetTickCount) {}

void CDlg_Graph::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRAPH_SURFACE, m_graph);
}

BOOL CDlg_Graph::OnInitDialog()
{
    // The base call comes first because MFC's dialog initialisation runs DoDataExchange, which
    // binds m_graph to its window; the steps below need that window.
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    AnchorControlById(IDC_GRAPH_SURFACE, {0, 0}, {100, 100});
    // A shared cursor: never destroyed.
    m_hZoomCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_GRAPH_ZOOM_CURSOR));
    // Both pointers are set before ApplySettings, which returns without doing anything while
    // m_pFunctions is null.
    m_pFunctions = &GetMeterFunctions();
    m_graph.SetMeterFunctions(m_pFunctions);
    ApplySettings(true, true);
    return TRUE;
}

void CDlg_Graph::GetMinSize(int& width, int& height)
{
    CButtonGraph::GetMinSize(width, height);
}

void CDlg_Graph::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CVzResizableDialog::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize = {CButtonGraph::kMinSize.cx, CButtonGraph::kMinSize.cy};
}

// ---- Meter state and settings ----

LRESULT CDlg_Graph::OnMeterState(WPARAM code, LPARAM check)
{
    if (check != kMeterStateCheck || m_pMeterInfo == nullptr || m_pFunctions == nullptr)
        return 0;
    switch (code) {
    case 1:
        // Clearing m_bHasData lets the next code 3 with a connected, filled history apply the
        // settings once more.
        ApplySettings(true, true);
        m_bHasData = false;
        break;
    case 2:
        // This code redraws without looking at the throttle, but restarts its interval for the
        // code 3 events that follow.
        m_graph.UpdateTimeWindow(false, false, true);
        m_dwLastRedraw = m_clock();
        break;
    case 3: {
        const CMeasHistory& history = m_pFunctions->m_MeasHistory;
        // Runs once per connect, at the first event with values to show. ApplySettings stamps
        // m_dwLastRedraw, so the throttle below then normally skips a second redraw.
        if (!m_bHasData && history.m_connected != 0 && history.m_filled != 0) {
            m_bHasData = true;
            ApplySettings(true, true);
        }
        const DWORD now = m_clock();
        // The unsigned difference stays right when the tick count wraps: a last redraw at
        // 0xFFFFFF00 and now at 0x00000800 give 0x900, or 2304 ms, so the graph redraws. A
        // difference of exactly 1800 still waits.
        if (now - m_dwLastRedraw <= kRedrawIntervalMs)
            break;
        m_graph.UpdateTimeWindow(false, false, true);
        m_dwLastRedraw = now;
        break;
    }
    default:
        break;
    }
    return 0;
}

LRESULT CDlg_Graph::OnGraphSettingsChanged(int code)
{
    if (code == kSettingsChanged)
        ApplySettings(false, true);
    return 0;
}

void CDlg_Graph::ApplySettings(bool reset, bool rebuildValues)
{
    if (m_pMeterInfo == nullptr || m_pFunctions == nullptr)
        return;
    GraphSettings settings;
    m_pMeterInfo->GetGraphSettings(settings);
    // Leaving a user zoom through the settings releases the locks the zoom set.
    if (m_graph.GetMode() == CButtonGraph::kModeUserZoom &&
        settings.m_nDisplayMode != CButtonGraph::kModeUserZoom && settings.m_locked.count(kLockOnZoom) != 0)
        settings.m_locked = m_pMeterInfo->LockAllScales(false);
    // With reset, Configure can replace the mode inside settings, so the mode is written back from
    // there and not from the value read earlier.
    if (m_graph.Configure(settings, reset, rebuildValues))
        m_pMeterInfo->SetGraphDisplayMode(settings.m_nDisplayMode);
    m_dwLastRedraw = m_clock();
}

// ---- Mouse ----

void CDlg_Graph::Zoom(int button, UINT nFlags, CPoint point)
{
    if (m_pMeterInfo == nullptr)
        return;
    // OnMouseZoom expects screen coordinates. The point is a by-value copy, so the mouse handlers
    // still pass client coordinates to the base class.
    ClientToScreen(&point);
    const int result = m_graph.OnMouseZoom(button, nFlags, point, m_pMeterInfo);
    if (result == CButtonGraph::kZoomStarted)
        m_pMeterInfo->SetGraphDisplayMode(CButtonGraph::kModeUserZoom);
    else if (result == CButtonGraph::kZoomLeft)
        m_pMeterInfo->SetGraphDisplayMode(CButtonGraph::kModeAllData);
}

void CDlg_Graph::OnLButtonDown(UINT nFlags, CPoint point)
{
    Zoom(0, nFlags, point);
    CVzResizableDialog::OnLButtonDown(nFlags, point);
}

void CDlg_Graph::OnRButtonDown(UINT nFlags, CPoint point)
{
    Zoom(1, nFlags, point);
    CVzResizableDialog::OnRButtonDown(nFlags, point);
}

BOOL CDlg_Graph::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT cursor = {};
    if (nHitTest == HTCLIENT && m_hZoomCursor != nullptr && ::GetCursorPos(&cursor) &&
        m_graph.IsOverPlot(cursor)) {
        ::SetCursor(m_hZoomCursor);
        // TRUE ends the cursor handling here; going on to the base class could replace the zoom
        // cursor.
        return TRUE;
    }
    return CVzResizableDialog::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Closing ----

void CDlg_Graph::OnClose()
{
    // Cleared before the base class runs, so a meter event, settings change or click that arrives
    // during or after closing stops at the null checks.
    m_pMeterInfo = nullptr;
    m_pFunctions = nullptr;
    CVzResizableDialog::OnClose();
}

void CDlg_Graph::OnDestroy()
{
    // Repeated here because a window can be destroyed without receiving WM_CLOSE, for example
    // together with its parent.
    m_pMeterInfo = nullptr;
    m_pFunctions = nullptr;
    CVzResizableDialog::OnDestroy();
}
