// CStatusBar, in sections: creation; panes (the element array, indicators, info and texts); layout
// and hit testing; the frame's prompt text (WM_SETTEXT); idle update of the panes.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <new>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {
// A pane is its text width plus three edges: the sunken border on both sides and the text inset.
const int kPaneBorderEdges = 3;
// Default width of an id-0 pane: a quarter of the screen.
const int kSeparatorPaneScreenDivisor = 4;

// Enables (clears SBPS_DISABLED), checks (SBPS_POPOUT) and retitles one pane.
class CStatusCmdUI : public CCmdUI
{
public:
    explicit CStatusCmdUI(CStatusBar* pStatusBar) : m_pStatusBar(pStatusBar) {}

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const int nIndex = int(m_nIndex);
        const UINT nOldStyle = m_pStatusBar->GetPaneStyle(nIndex);
        const UINT nNewStyle = bOn ? nOldStyle & ~SBPS_DISABLED : nOldStyle | SBPS_DISABLED;
        m_pStatusBar->SetPaneStyle(nIndex, nNewStyle);
    }
    void SetCheck(int nCheck) override
    {
        const int nIndex = int(m_nIndex);
        const UINT nOldStyle = m_pStatusBar->GetPaneStyle(nIndex);
        const UINT nNewStyle = nCheck != 0 ? nOldStyle | SBPS_POPOUT : nOldStyle & ~SBPS_POPOUT;
        m_pStatusBar->SetPaneStyle(nIndex, nNewStyle);
    }
    void SetText(LPCTSTR lpszText) override { m_pStatusBar->SetPaneText(int(m_nIndex), lpszText); }

private:
    CStatusBar* m_pStatusBar;
};
} // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCHITTEST()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

// ---- creation ----

CStatusBar::CStatusBar() : m_nMinHeight(0)
{
    // The control draws its own pane borders.
    SetBorders(0, 0, 0, 0);
}

CStatusBar::~CStatusBar()
{
    FreePanes();
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (!AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG))
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    // A size grip exactly when the parent can be sized by the user.
    if (pParentWnd != NULL && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwCtrlStyle |= SBARS_SIZEGRIP;
    else
        dwCtrlStyle &= ~SBARS_SIZEGRIP;
    dwStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle;
    return CWnd::Create(STATUSCLASSNAME, NULL, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CControlBar::PreCreateWindow(cs))
        return FALSE;
    // The frame's layout places the bar; the control must not move or size itself.
    cs.style |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    return TRUE;
}

// ---- panes ----

AFX_STATUSPANE* CStatusBar::GetPanePtr(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    return static_cast<AFX_STATUSPANE*>(m_pData) + nIndex;
}

void CStatusBar::FreePanes()
{
    for (int i = 0; i < m_nCount; i++)
        GetPanePtr(i)->~AFX_STATUSPANE();
    CControlBar::AllocElements(0, sizeof(AFX_STATUSPANE));
}

BOOL CStatusBar::AllocElements(int nElements, int cbElement)
{
    // The records hold strings: they are constructed and destroyed, not only zeroed and freed.
    FreePanes();
    if (!CControlBar::AllocElements(nElements, cbElement))
        return FALSE;
    for (int i = 0; i < m_nCount; i++)
        new (GetPanePtr(i)) AFX_STATUSPANE();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!AllocElements(nIDCount, sizeof(AFX_STATUSPANE)))
        return FALSE;
    BOOL bResult = TRUE;
    if (lpIDArray != NULL) {
        CClientDC dcScreen(NULL);
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dcScreen.m_hDC, hFont) : NULL;
        for (int i = 0; i < nIDCount && bResult; i++) {
            AFX_STATUSPANE* pSBP = GetPanePtr(i);
            pSBP->nID = lpIDArray[i];
            pSBP->nFlags |= SBPF_UPDATE;
            if (pSBP->nID == ID_SEPARATOR) {
                pSBP->cxText = ::GetSystemMetrics(SM_CXSCREEN) / kSeparatorPaneScreenDivisor;
                if (i == 0)
                    pSBP->nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
                continue;
            }
            CString strText;
            if (!strText.LoadString(pSBP->nID)) {
                bResult = FALSE;
                break;
            }
            pSBP->cxText = dcScreen.GetTextExtent(strText).cx;
            bResult = SetPaneText(i, strText, FALSE);
        }
        if (hOldFont != NULL)
            ::SelectObject(dcScreen.m_hDC, hOldFont);
    }
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; i++)
        if (GetPanePtr(i)->nID == nIDFind)
            return i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    const AFX_STATUSPANE* pSBP = GetPanePtr(nIndex);
    return pSBP != NULL ? pSBP->nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (GetPanePtr(nIndex) != NULL)
        GetStatusBarCtrl().GetRect(nIndex, lpRect);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const AFX_STATUSPANE* pSBP = GetPanePtr(nIndex);
    nID = pSBP != NULL ? pSBP->nID : 0;
    nStyle = pSBP != NULL ? pSBP->nStyle : 0;
    cxWidth = pSBP != NULL ? pSBP->cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    AFX_STATUSPANE* pSBP = GetPanePtr(nIndex);
    if (pSBP == NULL)
        return;
    pSBP->nID = nID;
    SetPaneStyle(nIndex, nStyle);
    if (pSBP->cxText != cxWidth) {
        pSBP->cxText = cxWidth;
        UpdateAllPanes(TRUE, FALSE);
    }
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    const AFX_STATUSPANE* pSBP = GetPanePtr(nIndex);
    return pSBP != NULL ? pSBP->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    AFX_STATUSPANE* pSBP = GetPanePtr(nIndex);
    if (pSBP == NULL || pSBP->nStyle == nStyle)
        return;
    const BOOL bStretchChanged = ((pSBP->nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pSBP->nStyle = nStyle;
    // The drawing type and the disabled state travel with the text: send it again.
    pSBP->nFlags |= SBPF_UPDATE;
    SetPaneText(nIndex, pSBP->strText);
    if (bStretchChanged)
        UpdateAllPanes(TRUE, FALSE);
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    const AFX_STATUSPANE* pSBP = GetPanePtr(nIndex);
    if (pSBP != NULL)
        rString = pSBP->strText;
    else
        rString.Empty();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString strText;
    GetPaneText(nIndex, strText);
    return strText;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    AFX_STATUSPANE* pSBP = GetPanePtr(nIndex);
    if (pSBP == NULL)
        return FALSE;
    if (lpszNewText == NULL)
        lpszNewText = _T("");
    if (!(pSBP->nFlags & SBPF_UPDATE) && pSBP->strText == lpszNewText)
        return TRUE; // nothing changed
    pSBP->strText = lpszNewText;
    if (!bUpdate || m_hWnd == NULL) {
        pSBP->nFlags |= SBPF_UPDATE;
        return TRUE;
    }
    pSBP->nFlags &= ~SBPF_UPDATE;
    // A disabled pane shows no text.
    LPCTSTR lpszShown = (pSBP->nStyle & SBPS_DISABLED) ? _T("") : LPCTSTR(pSBP->strText);
    return BOOL(DefWindowProc(SB_SETTEXT, WPARAM(WORD(pSBP->nStyle) | UINT(nIndex)),
                              reinterpret_cast<LPARAM>(lpszShown)));
}

// ---- layout and hit testing ----

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == NULL)
        return;
    if (bUpdateRects && m_nCount > 0) {
        CRect rect;
        GetClientRect(rect);
        rect.left += m_cxLeftBorder;
        rect.right -= m_cxRightBorder;
        // The panes leave the size grip its corner while the parent can be sized.
        CWnd* pParent = GetParent();
        if ((GetStyle() & SBARS_SIZEGRIP) && pParent != NULL && !pParent->IsZoomed())
            rect.right -= ::GetSystemMetrics(SM_CXVSCROLL) + ::GetSystemMetrics(SM_CXBORDER) * 2;
        int rgBorders[3] = {};
        DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(rgBorders));
        const int cxPaneBorder = kPaneBorderEdges * ::GetSystemMetrics(SM_CXEDGE);
        // The stretching panes share what the fixed ones leave.
        int cxExtra = rect.Width() + rgBorders[2];
        int nStretchyCount = 0;
        for (int i = 0; i < m_nCount; i++) {
            const AFX_STATUSPANE* pSBP = GetPanePtr(i);
            if (pSBP->nStyle & SBPS_STRETCH)
                nStretchyCount++;
            cxExtra -= pSBP->cxText + cxPaneBorder + rgBorders[2];
        }
        CArray<int, int> rights;
        rights.SetSize(m_nCount);
        int right = rgBorders[0];
        for (int i = 0; i < m_nCount; i++) {
            const AFX_STATUSPANE* pSBP = GetPanePtr(i);
            if ((pSBP->nStyle & SBPS_STRETCH) && cxExtra > 0) {
                const int cxAddExtra = cxExtra / nStretchyCount;
                right += cxAddExtra;
                nStretchyCount--;
                cxExtra -= cxAddExtra;
            }
            right += pSBP->cxText + cxPaneBorder;
            rights[i] = right;
            right += rgBorders[2];
        }
        // The control recalculates its part rectangles only when the edges change, even when its
        // height did: unchanged edges are first given once with the last one moved.
        CArray<int, int> rightsNow;
        rightsNow.SetSize(m_nCount);
        if (DefWindowProc(SB_GETPARTS, WPARAM(m_nCount), reinterpret_cast<LPARAM>(rightsNow.GetData())) ==
                m_nCount &&
            memcmp(rightsNow.GetData(), rights.GetData(), sizeof(int) * size_t(m_nCount)) == 0) {
            rightsNow[m_nCount - 1]++;
            DefWindowProc(SB_SETPARTS, WPARAM(m_nCount), reinterpret_cast<LPARAM>(rightsNow.GetData()));
        }
        DefWindowProc(SB_SETPARTS, WPARAM(m_nCount), reinterpret_cast<LPARAM>(rights.GetData()));
    }
    if (bUpdateText) {
        for (int i = 0; i < m_nCount; i++) {
            AFX_STATUSPANE* pSBP = GetPanePtr(i);
            if (pSBP->nFlags & SBPF_UPDATE)
                SetPaneText(i, pSBP->strText);
        }
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    TEXTMETRIC tm = {};
    {
        CClientDC dcScreen(NULL);
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dcScreen.m_hDC, hFont) : NULL;
        ::GetTextMetrics(dcScreen.m_hDC, &tm);
        if (hOldFont != NULL)
            ::SelectObject(dcScreen.m_hDC, hOldFont);
    }
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    int rgBorders[3] = {};
    DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(rgBorders));
    // Text height, the control's vertical borders and frame lines, and the bar's own borders.
    CSize size(32767, tm.tmHeight - tm.tmInternalLeading - 1 + rgBorders[1] * 2 +
                          ::GetSystemMetrics(SM_CYBORDER) * 2 - rectInside.Height());
    if (size.cy < m_nMinHeight)
        size.cy = m_nMinHeight;
    return size;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdateAllPanes(TRUE, FALSE);
}

void CStatusBar::OnPaint()
{
    // The control paints itself; pending texts reach it first.
    UpdateAllPanes(FALSE, TRUE);
    Default();
}

BOOL CStatusBar::OnEraseBkgnd(CDC*)
{
    return BOOL(Default());
}

LRESULT CStatusBar::OnNcHitTest(CPoint point)
{
    // The size grip sizes the frame, unless the frame is maximized and cannot be sized.
    if (GetStyle() & SBARS_SIZEGRIP) {
        CWnd* pParent = GetParent();
        if (pParent != NULL && (pParent->GetStyle() & WS_THICKFRAME) && !pParent->IsZoomed()) {
            CRect rect;
            GetClientRect(rect);
            rect.left = rect.right - ::GetSystemMetrics(SM_CXVSCROLL);
            rect.top = rect.bottom - ::GetSystemMetrics(SM_CYVSCROLL);
            ScreenToClient(&point);
            if (rect.PtInRect(point))
                return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        }
    }
    return HTCLIENT;
}

// ---- the frame's prompt text ----

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return FALSE;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam)) ? TRUE : FALSE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nMaxLength = int(wParam);
    LPTSTR lpszDest = reinterpret_cast<LPTSTR>(lParam);
    if (nMaxLength <= 0 || lpszDest == NULL)
        return 0;
    CString strText;
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex >= 0)
        GetPaneText(nIndex, strText);
    lstrcpyn(lpszDest, strText, nMaxLength);
    return lstrlen(lpszDest);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex >= 0 ? GetPanePtr(nIndex)->strText.GetLength() : 0;
}

LRESULT CStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM)
{
    const LRESULT lResult = Default();
    m_nMinHeight = int(wParam);
    return lResult;
}

// ---- idle update of the panes ----

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state(this);
    state.m_pOther = this;
    state.m_nIndexMax = UINT(m_nCount);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = GetPanePtr(int(state.m_nIndex))->nID;
        if (state.m_nID == ID_SEPARATOR)
            continue; // the prompt pane belongs to the frame
        // The bar's own handlers first, then the frame's routing; indicators without a handler stay.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, NULL))
            continue;
        state.DoUpdate(pTarget, FALSE);
    }
    UpdateAllPanes(FALSE, TRUE);
}
