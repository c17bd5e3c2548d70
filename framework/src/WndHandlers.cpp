// CWnd's default message handlers: each hands its message to the window's original procedure.
#include "framework/include/afxwin.h"

// Gives each message a fallback that an override can call for the standard behaviour. Each handler
// ignores its parameters and calls Default(), which takes none, so altered values given to a base
// handler are not passed on. Where the message has an answer, the result is cast to the handler's
// return type. The notes below describe windows whose original procedure is DefWindowProc. A -1
// from this handler makes window creation fail.
int CWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return int(Default());
}

// FALSE here stops the creation before WM_CREATE is sent.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT lpCreateStruct)
{
    return BOOL(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

// DefWindowProc destroys the window, so an override that wants to keep it open must not call this.
void CWnd::OnClose()
{
    Default();
}

// DefWindowProc validates the update region. An override that paints through its own CPaintDC has
// already done so and needs no call here.
void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnNcPaint()
{
    Default();
}

// Nonzero means the background is erased; zero leaves that to the later paint.
BOOL CWnd::OnEraseBkgnd(CDC* pDC)
{
    return BOOL(Default());
}

void CWnd::OnSize(UINT nType, int cx, int cy)
{
    Default();
}

void CWnd::OnMove(int x, int y)
{
    Default();
}

void CWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    Default();
}

void CWnd::OnMoving(UINT fwSide, LPRECT pRect)
{
    Default();
}

void CWnd::OnEnterSizeMove()
{
    Default();
}

void CWnd::OnExitSizeMove()
{
    Default();
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    Default();
}

void CWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    Default();
}

// DefWindowProc sends WM_SIZE and WM_MOVE from this message, so an override that skips the base
// call also silences OnSize and OnMove.
void CWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    Default();
}

void CWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
}

void CWnd::OnEnable(BOOL bEnable)
{
    Default();
}

void CWnd::OnSetFocus(CWnd* pOldWnd)
{
    Default();
}

void CWnd::OnKillFocus(CWnd* pNewWnd)
{
    Default();
}

void CWnd::OnCaptureChanged(CWnd* pWnd)
{
    Default();
}

void CWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    Default();
}

void CWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    Default();
}

int CWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    return int(Default());
}

// TRUE ends the search for a cursor; the parent gets its chance before the child's class cursor is
// used.
BOOL CWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return BOOL(Default());
}

// The hit code decides which mouse messages follow: HTCLIENT leads to client ones, other areas to
// the OnNc handlers.
LRESULT CWnd::OnNcHitTest(CPoint point)
{
    return Default();
}

void CWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    Default();
}

BOOL CWnd::OnNcActivate(BOOL bActive)
{
    return BOOL(Default());
}

void CWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnMButtonUp(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnMButtonDblClk(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnMouseHover(UINT nFlags, CPoint point)
{
    Default();
}

void CWnd::OnMouseLeave()
{
    Default();
}

// DefWindowProc passes an unhandled wheel message up the parent chain.
BOOL CWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return BOOL(Default());
}

void CWnd::OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt)
{
    Default();
}

void CWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    Default();
}

void CWnd::OnNcMouseHover(UINT nHitTest, CPoint point)
{
    Default();
}

void CWnd::OnNcMouseLeave()
{
    Default();
}

void CWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    Default();
}

void CWnd::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    Default();
}

void CWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    Default();
}

void CWnd::OnNcRButtonDown(UINT nHitTest, CPoint point)
{
    Default();
}

void CWnd::OnNcRButtonUp(UINT nHitTest, CPoint point)
{
    Default();
}

void CWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
}

void CWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
}

void CWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
}

// Alt+F4 and F10 are handled in here, so swallowing the message disables them.
void CWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
}

void CWnd::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
}

void CWnd::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
}

UINT CWnd::OnGetDlgCode()
{
    return UINT(Default());
}

void CWnd::OnTimer(UINT_PTR nIDEvent)
{
    Default();
}

// DefWindowProc forwards the request to the parent of a child window.
void CWnd::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    Default();
}

void CWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    Default();
}

void CWnd::OnSysColorChange()
{
    Default();
}

void CWnd::OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen)
{
    Default();
}

LRESULT CWnd::OnThemeChanged()
{
    return Default();
}

// The low four bits of nID belong to the system; mask them before comparing, as 0xF012 & 0xFFF0
// gives 0xF010, SC_MOVE.
void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    Default();
}

void CWnd::OnInitMenu(CMenu* pMenu)
{
    Default();
}

void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    Default();
}

void CWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    Default();
}

// The high word carries the action and the low word the item, so the full result is returned.
LRESULT CWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    return Default();
}

void CWnd::OnEnterMenuLoop(BOOL bIsTrackPopupMenu)
{
    Default();
}

void CWnd::OnExitMenuLoop(BOOL bIsTrackPopupMenu)
{
    Default();
}

void CWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    Default();
}

void CWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    Default();
}

void CWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    Default();
}

// DefWindowProc passes help requests from a child to its parent.
BOOL CWnd::OnHelpInfo(HELPINFO* pHelpInfo)
{
    return BOOL(Default());
}

BOOL CWnd::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
{
    return BOOL(Default());
}

void CWnd::OnDropFiles(HDROP hDropInfo)
{
    Default();
}

void CWnd::OnCancelMode()
{
    Default();
}

void CWnd::OnChildActivate()
{
    Default();
}

BOOL CWnd::OnQueryNewPalette()
{
    return BOOL(Default());
}

void CWnd::OnPaletteChanged(CWnd* pFocusWnd)
{
    Default();
}

// FALSE refuses the end of the session.
BOOL CWnd::OnQueryEndSession()
{
    return BOOL(Default());
}

void CWnd::OnEndSession(BOOL bEnding)
{
    Default();
}

void CWnd::OnTimeChange()
{
    Default();
}

void CWnd::OnFontChange()
{
    Default();
}

void CWnd::OnCompositionChanged()
{
    Default();
}
