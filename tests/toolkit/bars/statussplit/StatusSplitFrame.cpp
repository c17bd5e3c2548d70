/*
 * Builds a frame window with a three-pane status bar and two nested static splitters, and logs the
 * commands sent to it. Creating the window drives the rest: the base class's creation handler
 * calls back for the client area, so the splitters and their panes exist before the status bar is
 * added. A failure in either step makes window creation fail, which the caller sees as false.
 */
#include "tests/toolkit/bars/statussplit/StatusSplitFrame.h"

#include "framework/include/afxext.h"

namespace statussplit_test {

BEGIN_MESSAGE_MAP(CStatusSplitFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

bool CStatusSplitFrame::CreateFrame(const RECT& rect, DWORD dwStyle)
{
    return Create(nullptr, L"Status and splitters", dwStyle, rect) != FALSE;
}

int CStatusSplitFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base handler must run first because it is what calls OnCreateClient.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    const DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
    if (!m_wndStatusBar.Create(this, dwBarStyle, AFX_IDW_STATUS_BAR))
        return -1;
    // Id 0 is the plain text pane at index 0; the panes added below take indexes 1 and 2.
    const UINT nTextPane = 0;
    if (!m_wndStatusBar.SetIndicatorIds(&nTextPane, 1))
        return -1;
    m_wndStatusBar.SendMessage(SB_SETMINHEIGHT, kStatusMinHeight);
    m_wndStatusBar.SetOption0x08(false);
    if (!m_wndStatusBar.AddPane(kPaneMeter, 1))
        return -1;
    m_wndStatusBar.SetPaneWidth(1, kMeterPaneWidth);
    if (!m_wndMeterButton.Create(L"Meter", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0),
                                 &m_wndStatusBar, kMeterButtonId))
        return -1;
    if (!m_wndStatusBar.AddPane(kPaneButton, 2))
        return -1;
    m_wndStatusBar.SetPaneWidth(2, kButtonPaneWidth);
    // The button has to exist by now, and it is already a child of the status bar.
    if (!m_wndStatusBar.SetPaneControl(&m_wndMeterButton, kPaneButton, true))
        return -1;
    return 0;
}

BOOL CStatusSplitFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    if (!m_wndOuterSplitter.CreateStatic(this, 1, 2, kOuterSplitterStyle, AFX_IDW_PANE_FIRST))
        return FALSE;
    m_wndOuterSplitter.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    // The inner splitter is itself the pane of column 1, so it takes the outer splitter as parent
    // and that cell's id.
    if (!m_wndInnerSplitter.CreateStatic(&m_wndOuterSplitter, 2, 1, kInnerSplitterStyle,
                                         m_wndOuterSplitter.IdFromRowCol(0, 1)))
        return FALSE;
    m_wndInnerSplitter.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_wndOuterSplitter.SetColumnInfo(0, kLeftColumnWidth, kLeftColumnMin);
    m_wndOuterSplitter.SetColumnInfo(1, 0, kRightColumnMin);
    m_wndInnerSplitter.SetRowInfo(0, kTopRowHeight, kTopRowMin);
    // Panes start empty; each one's id ties it to its cell, and the splitter sizes it from there.
    const CRect rectNone(0, 0, 0, 0);
    if (!m_wndLeftPane.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"Left pane", WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                                rectNone, &m_wndOuterSplitter, m_wndOuterSplitter.IdFromRowCol(0, 0)))
        return FALSE;
    if (!m_wndTopPane.Create(L"Top pane", WS_CHILD | WS_VISIBLE | SS_CENTER, rectNone, &m_wndInnerSplitter,
                             m_wndInnerSplitter.IdFromRowCol(0, 0)))
        return FALSE;
    if (!m_wndBottomPane.Create(L"Bottom pane", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rectNone,
                                &m_wndInnerSplitter, m_wndInnerSplitter.IdFromRowCol(1, 0)))
        return FALSE;
    return TRUE;
}

LRESULT CStatusSplitFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base runs first so that the limits written below are the last word.
    const LRESULT lResult = CFrameWnd::WindowProc(message, wParam, lParam);
    if (message == WM_GETMINMAXINFO && m_bFixedTrackSize) {
        CRect rect;
        GetWindowRect(rect);
        MINMAXINFO* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        // Equal minimum and maximum leave no room to size: a 400 by 300 window gets 400 by 300 for
        // both.
        pInfo->ptMinTrackSize = {rect.Width(), rect.Height()};
        pInfo->ptMaxTrackSize = pInfo->ptMinTrackSize;
    }
    return lResult;
}

BOOL CStatusSplitFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the command id; it is recorded before routing, so unhandled commands are
    // listed too.
    m_commands.push_back(LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
}

} // namespace statussplit_test
