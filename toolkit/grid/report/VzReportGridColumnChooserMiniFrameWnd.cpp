/*
 * Hosts a report grid's column chooser in a floating popup window that the grid owns. Creation
 * registers the window class if needed, makes the frame, trims its system menu, moves the chooser
 * into it and then lays it out. The grid and the chooser must have their windows beforehand. The
 * frame keeps no visibility state of its own: it starts visible or not as the grid says, and a
 * close request goes back to the grid instead of destroying the window.
 */
#include "toolkit/grid/report/VzReportGridColumnChooserMiniFrameWnd.h"

#include "toolkit/grid/report/VzReportGridColumnChooserWnd.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

IMPLEMENT_DYNAMIC(CVzReportGridColumnChooserMiniFrameWnd, CMiniFrameWnd)

namespace {

constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;

bool RegisterFrameClass()
{
    WNDCLASS wc = {};
    if (::GetClassInfo(AfxGetInstanceHandle(), CVzReportGridColumnChooserMiniFrameWnd::kWindowClassName, &wc))
        return true;
    wc.style = kClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = CVzReportGridColumnChooserMiniFrameWnd::kWindowClassName;
    return AfxRegisterClass(&wc) != FALSE;
}

} // namespace

CVzReportGridColumnChooserMiniFrameWnd::CVzReportGridColumnChooserMiniFrameWnd(CVzReportGridWnd* pGrid)
    : m_pGrid(pGrid)
{
}

bool CVzReportGridColumnChooserMiniFrameWnd::CreateChooserFrame()
{
    CVzReportGridColumnChooserWnd* pChooser = m_pGrid && m_pGrid->GetSafeHwnd() ? m_pGrid->GetColumnChooser() : nullptr;
    if (!pChooser || !pChooser->GetSafeHwnd() || !RegisterFrameClass())
        return false;
    const DWORD dwStyle = kFrameStyle | (m_pGrid->IsColumnChooserVisible() ? WS_VISIBLE : 0);
    const CRect rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight);
    if (!CreateEx(0, kWindowClassName, m_pGrid->GetChooserCaption(), dwStyle, rect, m_pGrid, 0))
        return false;
    if (CMenu* pMenu = GetSystemMenu(FALSE)) {
        // Runs from the last item to the first, so that deleting by position does not shift the
        // items still to be checked. Separators report id 0 and go as well.
        for (int i = pMenu->GetMenuItemCount() - 1; i >= 0; --i) {
            const UINT nId = pMenu->GetMenuItemID(i);
            if (nId != SC_SIZE && nId != SC_MOVE && nId != SC_CLOSE)
                pMenu->DeleteMenu(i, MF_BYPOSITION);
        }
    }
    // Must come before RecalcLayout, which returns at once unless this frame is the chooser's
    // parent.
    pChooser->SetParent(this);
    RecalcLayout();
    // The chooser no longer takes a part of the grid's area.
    m_pGrid->RedrawAfterReportChange(true);
    return true;
}

void CVzReportGridColumnChooserMiniFrameWnd::RecalcLayout(BOOL)
{
    // The chooser fills the client area: for the layout it carries the main pane's id.
    CVzReportGridColumnChooserWnd* pChooser = m_pGrid ? m_pGrid->GetColumnChooser() : nullptr;
    if (!pChooser || !pChooser->GetSafeHwnd() || pChooser->GetParent() != this)
        return;
    const int nId = pChooser->GetDlgCtrlID();
    // RepositionBars gives the space left over to the child with this id. The chooser's own id is
    // put back right after.
    pChooser->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    pChooser->SetDlgCtrlID(nId);
}

LRESULT CVzReportGridColumnChooserMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        if (m_pGrid)
            m_pGrid->ShowColumnChooser(false);
        return 0;
    case WM_NCHITTEST:
        // Goes straight to the system's hit test, past the one in CMiniFrameWnd.
        return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    default:
        return CMiniFrameWnd::WindowProc(message, wParam, lParam);
    }
}
