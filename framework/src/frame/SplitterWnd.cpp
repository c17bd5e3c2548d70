// CSplitterWnd, in sections: construction and creation (static and dynamic, views, scroll bars);
// rows, columns and panes; layout; painting; activation; commands. Tracking is in
// SplitterTracking.cpp, splitting and shared scrolling in SplitterDynamic.cpp.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <climits>

#include "framework/src/frame/SplitterAxis.h"

// Divides a window into a grid of up to m_nMaxRows by m_nMaxCols child panes, with optional shared
// scroll bars along the right and bottom edges. The two arrays m_pRowInfo and m_pColInfo are the
// shared state: creation allocates them, the Set methods and CreateView store ideal sizes in them,
// RecalcLayout turns those into current sizes, and painting and hit testing read the result. Panes
// and scroll bars are not kept in members but looked up by control id. So a changed size or scroll
// style has no visible effect on positions until RecalcLayout runs, and that needs the arrays from
// CreateCommon.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

namespace {
// Default metrics: a bar (and split box) is seven pixels wide, panes are seven pixels apart and two
// pixels in from the window's edge.
const int kSplitterWidth = 7;
// The distance between panes must equal the bar width plus twice the border share (7 + 2 * 0 = 7):
// layout steps by the gap, while DrawAllSplitBars steps by share, bar and share. If the two
// differ, bars drift away from the panes.
const int kSplitterGap = 7;
// Leaves exactly the room that DeferClientPos needs when it grows a pane by kClientEdge on each
// side.
const int kBorder = 2;
// A window with a client edge (or a nested splitter) has a two-pixel frame around its pane.
const int kClientEdge = 2;
// Child style of the splitter's scroll bars.
const DWORD kScrollBarChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Sizes one dimension: every entry but the last gets its ideal size (none below its minimum), the
// last one the rest; when space runs out later entries get nothing, and one below its minimum hands
// what is left (and its border) to the one before it.
void LayoutRowCol(CSplitterWnd::CRowColInfo* pInfo, int nCount, int nSize, int nGap)
{
    // A window smaller than its borders and scroll bars gives a negative size here. nCount must be
    // at least 1, since the last entry is written without a check.
    if (nSize < 0)
        nSize = 0;
    for (int i = 0; i < nCount - 1; i++) {
        // The zero is written back to the ideal size, so a line that fell below its minimum stays
        // closed in later layouts until someone sets a new ideal size.
        if (pInfo[i].nIdealSize < pInfo[i].nMinSize)
            pInfo[i].nIdealSize = 0;
        pInfo[i].nCurSize = pInfo[i].nIdealSize;
    }
    // The largest int makes the last entry exceed whatever space is left, so the loop below cuts
    // it to the remainder. With 200 pixels, a gap of 7 and a first ideal size of 80, the entries
    // become 80 and 200 - 80 - 7 = 113.
    pInfo[nCount - 1].nCurSize = INT_MAX;
    for (int i = 0; i < nCount; i++) {
        CSplitterWnd::CRowColInfo& info = pInfo[i];
        if (nSize == 0) {
            info.nCurSize = 0;
            continue;
        }
        // The first entry has no neighbour to hand its space to, so it is kept even below its
        // minimum. For later ones, take 100 pixels, a first ideal size of 90 and a second minimum
        // of 10: 100 - 90 - 7 leaves 3, so the second gets 0 and the first 90 + 3 + 2 = 95.
        if (nSize < info.nMinSize && i != 0) {
            info.nCurSize = 0;
            pInfo[i - 1].nCurSize += nSize + kClientEdge;
            nSize = 0;
        } else if (info.nCurSize != 0) {
            if (info.nCurSize > nSize) {
                info.nCurSize = nSize;
                nSize = 0;
            } else {
                nSize -= info.nCurSize;
            }
        }
        if (i == nCount - 1)
            continue;
        if (nSize > nGap) {
            nSize -= nGap;
        } else {
            // There is no room for a full gap and another pane, so this entry takes the rest and
            // gives back the gap less one client edge. With 100 pixels and an ideal size of 97, 3
            // are left: 97 + 3 - 5 = 95, and the following entries get 0.
            info.nCurSize += nSize;
            if (info.nCurSize > nGap - kClientEdge)
                info.nCurSize -= nGap - kClientEdge;
            nSize = 0;
        }
    }
}

// Moves one child within a deferred layout, only when its place changes.
void DeferClientPos(HDWP& hDWP, CWnd* pWnd, int x, int y, int cx, int cy, BOOL bScrollBar)
{
    // A static splitter may be laid out before all its panes exist, so empty cells are skipped.
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return;
    CRect rect(x, y, x + cx, y + cy);
    if (bScrollBar) {
        // A scroll bar too thin to draw itself shows as a line.
        if (rect.Width() < 2 || rect.Height() < 2)
            pWnd->ModifyStyle(0, WS_BORDER);
        else
            pWnd->ModifyStyle(WS_BORDER, 0);
    }
    // Layout sizes describe the inside of a pane, and the frame hangs outside them. A pane 100
    // wide at x = 2 therefore gets a window from 0 to 104.
    if ((pWnd->GetExStyle() & WS_EX_CLIENTEDGE) || pWnd->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        rect.InflateRect(kClientEdge, kClientEdge);
    // GetWindowRect answers in screen coordinates, while the new place is relative to the parent,
    // so the old one is converted before the comparison.
    CRect rectOld;
    pWnd->GetWindowRect(rectOld);
    pWnd->GetParent()->ScreenToClient(rectOld);
    if (rectOld == rect)
        return;
    // DeferWindowPos may return a different handle, or null on failure, which is why hDWP is a
    // reference: the next call must use the latest value.
    if (hDWP != NULL)
        hDWP = ::DeferWindowPos(hDWP, pWnd->m_hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOACTIVATE | SWP_NOZORDER);
    else
        pWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOACTIVATE | SWP_NOZORDER);
}
} // namespace

// WM_COMMAND and WM_NOTIFY have no entry because OnCommand and OnNotify override virtual functions
// of CWnd.
BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_CANCELMODE()
ON_WM_NCCREATE()
ON_WM_SYSCOMMAND()
ON_WM_DISPLAYCHANGE()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

// ---- construction and creation ----

CSplitterWnd::CSplitterWnd()
    : m_pDynamicViewClass(NULL), m_nMaxRows(0), m_nMaxCols(0), m_cxSplitter(kSplitterWidth),
      m_cySplitter(kSplitterWidth), m_cxBorderShare(0), m_cyBorderShare(0), m_cxSplitterGap(kSplitterGap),
      m_cySplitterGap(kSplitterGap), m_cxBorder(kBorder), m_cyBorder(kBorder), m_nRows(0), m_nCols(0),
      m_bHasHScroll(FALSE), m_bHasVScroll(FALSE), m_pColInfo(NULL), m_pRowInfo(NULL), m_bTracking(FALSE),
      m_bTracking2(FALSE), m_ptTrackOffset(0, 0), m_rectLimit(0, 0, 0, 0), m_rectTracker(0, 0, 0, 0),
      m_rectTracker2(0, 0, 0, 0), m_htTrack(noHit)
{
}

CSplitterWnd::~CSplitterWnd()
{
    FreeInfo();
}

// Clearing the pointers lets this run again, from a second creation or the destructor, and makes
// RecalcLayout and DrawAllSplitBars return early while there are no arrays.
void CSplitterWnd::FreeInfo()
{
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    m_pRowInfo = NULL;
    m_pColInfo = NULL;
}

// Equal counts and maxima mean nothing more can be split off, so a static splitter shows no split
// boxes. The counts are set before CreateCommon, which sizes the arrays from them.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (nRows < 1 || nRows > AFX_SPLITTER_MAX_PANES || nCols < 1 || nCols > AFX_SPLITTER_MAX_PANES)
        return FALSE;
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    // The panes come afterwards, through CreateView or any window given a pane id.
    return CreateCommon(pParentWnd, CSize(0, 0), dwStyle, nID);
}

// Starts with a single pane, but the arrays are allocated for the maxima, so adding lines later
// needs no new allocation. sizeMin serves as both the minimum and the first ideal size of each
// line. The context must name a view class.
BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin,
                          CCreateContext* pContext, DWORD dwStyle, UINT nID)
{
    if (pContext == NULL || pContext->m_pNewViewClass == NULL || nMaxRows < 1 ||
        nMaxRows > AFX_SPLITTER_MAX_PANES || nMaxCols < 1 || nMaxCols > AFX_SPLITTER_MAX_PANES)
        return FALSE;
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    m_nRows = m_nCols = 1;
    if (!CreateCommon(pParentWnd, sizeMin, dwStyle, nID))
        return FALSE;
    m_pDynamicViewClass = pContext->m_pNewViewClass;
    // Needs the window and the arrays, so it follows CreateCommon. A failure destroys the window
    // again, leaving no splitter without its first pane.
    if (!CreateView(0, 0, m_pDynamicViewClass, sizeMin, pContext)) {
        DestroyWindow();
        return FALSE;
    }
    m_pColInfo[0].nIdealSize = sizeMin.cx;
    m_pRowInfo[0].nIdealSize = sizeMin.cy;
    return TRUE;
}

// The caller must have set the row and column counts and maxima: the maxima size the arrays and
// the counts decide how many scroll bars are made.
BOOL CSplitterWnd::CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID)
{
    if (!AfxDeferRegisterClass(AFX_WND_REG))
        return FALSE;
    // The scroll bars are the splitter's own children, not the window's.
    const DWORD dwCreateStyle = dwStyle & ~(WS_HSCROLL | WS_VSCROLL | WS_BORDER);
    // The window starts with zero size, so OnSize does not ask for a layout while the arrays are
    // still missing. The real layout comes with the first nonzero size or an explicit
    // RecalcLayout.
    if (!CreateEx(0, _afxWnd, NULL, dwCreateStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(UINT_PTR(nID)), NULL))
        return FALSE;
    FreeInfo();
    m_pColInfo = new CRowColInfo[m_nMaxCols];
    m_pRowInfo = new CRowColInfo[m_nMaxRows];
    for (int col = 0; col < m_nMaxCols; col++)
        m_pColInfo[col] = {sizeMin.cx, sizeMin.cx, -1};
    for (int row = 0; row < m_nMaxRows; row++)
        m_pRowInfo[row] = {sizeMin.cy, sizeMin.cy, -1};
    // A scroll bar that cannot be created throws. The exception ends here, so callers of both
    // creation methods only have to test for FALSE.
    try {
        SetScrollStyle(dwStyle);
    } catch (CException* e) {
        e->Delete();
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CSplitterWnd::OnNcCreate(LPCREATESTRUCT lpcs)
{
    if (!CWnd::OnNcCreate(lpcs))
        return FALSE;
    // The splitter draws the sunken look of its panes itself; the parent's own edge would double it.
    if (CWnd* pParent = GetParent())
        pParent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_DRAWFRAME);
    return TRUE;
}

// Fills one cell. The control id given to the new window is what ties it to its row and column, as
// GetPane and IsChildPane work from that id alone. A caller that passes its own context must see
// to the initial update itself.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == NULL ||
        !pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return FALSE;
    // Sizes belong to whole lines, so the view created last in a row or column decides its ideal
    // size. They are stored before creation and stay changed if that fails.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;

    // Without a context the new view shows the active view's document and is initialised here.
    BOOL bSendInitialUpdate = FALSE;
    // Declared at function level because pContext may point to it until the view has been created.
    CCreateContext contextActive;
    if (pContext == NULL) {
        if (CView* pOldView = DYNAMIC_DOWNCAST(CView, GetActivePane())) {
            contextActive.m_pCurrentFrame = pOldView->GetParentFrame();
            contextActive.m_pCurrentDoc = pOldView->GetDocument();
            if (contextActive.m_pCurrentDoc != NULL)
                contextActive.m_pNewDocTemplate = contextActive.m_pCurrentDoc->GetDocTemplate();
        }
        bSendInitialUpdate = TRUE;
        pContext = &contextActive;
    }
    // CreateObject returns null for a class without dynamic creation support.
    CWnd* pWnd = static_cast<CWnd*>(pViewClass->CreateObject());
    if (pWnd == NULL)
        return FALSE;
    // A view that fails to be created deletes itself in PostNcDestroy.
    if (!pWnd->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(CPoint(0, 0), sizeInit), this,
                      UINT(IdFromRowCol(row, col)), pContext))
        return FALSE;
    if (bSendInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

// The bar is a plain window without a CWnd object and goes away with its parent. The size of one
// pixel is a placeholder until RecalcLayout places it.
BOOL CSplitterWnd::CreateScrollBarCtrl(DWORD dwStyle, UINT nID)
{
    return ::CreateWindow(_T("SCROLLBAR"), NULL, dwStyle | kScrollBarChildStyle, 0, 0, 1, 1, m_hWnd,
                          reinterpret_cast<HMENU>(UINT_PTR(nID)), AfxGetInstanceHandle(), NULL) != NULL;
}

// ---- rows, columns and panes ----

namespace {
void GetLineInfo(const CSplitterWnd& wnd, const SplitterAxis& axis, int nLine, int& nCur, int& nMin)
{
    // A line outside the current count reports 0 for both values, so callers need no range check
    // of their own.
    const bool bValid = nLine >= 0 && nLine < wnd.*axis.pnCount;
    nCur = bValid ? (wnd.*axis.ppInfo)[nLine].nCurSize : 0;
    nMin = bValid ? (wnd.*axis.ppInfo)[nLine].nMinSize : 0;
}

// The sizes asked for; the next layout applies them.
void SetLineInfo(CSplitterWnd& wnd, const SplitterAxis& axis, int nLine, int nIdeal, int nMin)
{
    if (nLine < 0 || nLine >= wnd.*axis.pnCount)
        return;
    (wnd.*axis.ppInfo)[nLine].nIdealSize = nIdeal;
    (wnd.*axis.ppInfo)[nLine].nMinSize = nMin;
}
} // namespace

// Reports the size from the last layout, so a value just passed to SetRowInfo shows up only after
// RecalcLayout.
void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    GetLineInfo(*this, kSplitterRows, row, cyCur, cyMin);
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    SetLineInfo(*this, kSplitterRows, row, cyIdeal, cyMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    GetLineInfo(*this, kSplitterColumns, col, cxCur, cxMin);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    SetLineInfo(*this, kSplitterColumns, col, cxIdeal, cxMin);
}

// Built from the flags, as CreateCommon strips the scroll bits from the window's own style.
DWORD CSplitterWnd::GetScrollStyle() const
{
    return (m_bHasVScroll ? WS_VSCROLL : 0) | (m_bHasHScroll ? WS_HSCROLL : 0);
}

// Creates, shows or hides the shared bars for the rows and columns now in use, and throws a
// resource exception if one cannot be made. It does not move anything: a caller changing the style
// of a visible splitter has to call RecalcLayout afterwards.
void CSplitterWnd::SetScrollStyle(DWORD dwStyle)
{
    dwStyle &= WS_HSCROLL | WS_VSCROLL;
    if (GetScrollStyle() == dwStyle)
        return;
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
    m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
    // One shared bar under each column and beside each row, made when first needed.
    const auto showBar = [this](UINT nID, DWORD dwBarStyle, BOOL bShow) {
        HWND hWndBar = ::GetDlgItem(m_hWnd, int(nID));
        if (hWndBar == NULL) {
            if (!CreateScrollBarCtrl(dwBarStyle, nID))
                AfxThrowResourceException();
            hWndBar = ::GetDlgItem(m_hWnd, int(nID));
        }
        ::ShowWindow(hWndBar, bShow ? SW_SHOW : SW_HIDE);
    };
    // Both kinds of bar are visited whichever was asked for: changing from no bars to WS_VSCROLL
    // also creates the horizontal ones, hidden.
    for (int col = 0; col < m_nCols; col++)
        showBar(AFX_IDW_HSCROLL_FIRST + col, SBS_HORZ, m_bHasHScroll);
    for (int row = 0; row < m_nRows; row++)
        showBar(AFX_IDW_VSCROLL_FIRST + row, SBS_VERT, m_bHasVScroll);
    if (m_bHasVScroll && m_bHasHScroll) {
        showBar(AFX_IDW_SIZE_BOX, SBS_SIZEBOX | WS_DISABLED, TRUE);
    } else if (HWND hWndBox = ::GetDlgItem(m_hWnd, AFX_IDW_SIZE_BOX)) {
        // A size box cannot be hidden, only destroyed.
        ::DestroyWindow(hWndBox);
    }
}

// Gives null for a cell without a window. The CWnd may be a temporary one made by FromHandle, so
// it should not be stored.
CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return CWnd::FromHandle(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    // Only direct children: the panes of a nested splitter carry pane ids as well, for their own grid.
    if (pWnd != NULL && pWnd->m_hWnd != NULL && ::GetParent(pWnd->m_hWnd) == m_hWnd) {
        const UINT nID = UINT(pWnd->GetDlgCtrlID());
        if (nID >= AFX_IDW_PANE_FIRST && nID <= AFX_IDW_PANE_LAST) {
            // Ids advance by 16 per row, which has to match IdFromRowCol. An offset of 18 is row
            // 18 / 16 = 1, column 18 % 16 = 2.
            if (pRow != NULL)
                *pRow = int(nID - AFX_IDW_PANE_FIRST) / 16;
            if (pCol != NULL)
                *pCol = int(nID - AFX_IDW_PANE_FIRST) % 16;
            return TRUE;
        }
    }
    // Callers that pass pointers get -1 rather than stale values when the window is not a pane.
    if (pRow != NULL)
        *pRow = -1;
    if (pCol != NULL)
        *pCol = -1;
    return FALSE;
}

// ---- layout ----

void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(rect);
    // With a border of 2, a client area of 300 by 200 becomes 2, 2 to 298, 198. A vertical scroll
    // bar 17 wide then moves the right edge to 281.
    rect.InflateRect(-m_cxBorder, -m_cyBorder);
    if (m_bHasVScroll)
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_bHasHScroll)
        rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
}

// Finds the window that dragging the size box should resize: the splitter if it has a sizing
// frame, else its parent. Null means the box has nothing to size, as when that window is
// maximized.
CWnd* CSplitterWnd::GetSizingParent()
{
    CWnd* pWnd = (GetStyle() & WS_THICKFRAME) ? this : GetParent();
    if (pWnd == NULL || !(pWnd->GetStyle() & WS_THICKFRAME) || pWnd->IsZoomed())
        return NULL;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    CRect rectParent;
    pWnd->GetClientRect(rectParent);
    pWnd->ClientToScreen(rectParent);
    // The box stands for the window's corner only if the two client areas end at the same screen
    // point. With a status bar below the splitter, for example, they do not.
    return rectClient.BottomRight() == rectParent.BottomRight() ? pWnd : NULL;
}

// Computes the current sizes first, then places size box, scroll bars and panes in one batch, and
// finally invalidates the bars. The batch is opened with room for every child: a 2 by 2 grid has 4
// panes, 4 scroll bars and a size box, and 3 * 3 + 1 = 10 covers these 9.
void CSplitterWnd::RecalcLayout()
{
    if (m_pColInfo == NULL || m_pRowInfo == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    CRect rectInside;
    GetInsideRect(rectInside);
    LayoutRowCol(m_pColInfo, m_nCols, rectInside.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, rectInside.Height(), m_cySplitterGap);

    // A failed batch leaves hDWP null: the windows then move one by one.
    HDWP hDWP = ::BeginDeferWindowPos((m_nCols + 1) * (m_nRows + 1) + 1);
    const int cxScroll = rectClient.right - rectInside.right;
    const int cyScroll = rectClient.bottom - rectInside.bottom;
    if (m_bHasHScroll && m_bHasVScroll) {
        CWnd* pSizeBox = GetDlgItem(AFX_IDW_SIZE_BOX);
        if (pSizeBox != NULL) {
            // The grip look and the enabled state follow GetSizingParent and are checked at each
            // layout, because maximizing the window or moving the splitter changes the answer.
            const BOOL bSizingParent = GetSizingParent() != NULL;
            const DWORD dwBoxStyle = bSizingParent ? SBS_SIZEGRIP : SBS_SIZEBOX;
            if ((pSizeBox->GetStyle() & (SBS_SIZEGRIP | SBS_SIZEBOX)) != dwBoxStyle) {
                pSizeBox->ModifyStyle(SBS_SIZEGRIP | SBS_SIZEBOX, dwBoxStyle);
                pSizeBox->Invalidate();
            }
            pSizeBox->EnableWindow(bSizingParent);
            DeferClientPos(hDWP, pSizeBox, rectInside.right, rectInside.bottom, cxScroll, cyScroll, TRUE);
        }
    }
    // The shared scroll bars: under each column, beside each row.
    for (const SplitterAxis* pAxis : {&kSplitterColumns, &kSplitterRows}) {
        const SplitterAxis& axis = *pAxis;
        if (!(this->*axis.pbHasScroll))
            continue;
        int nPos = axis.bRows ? rectClient.top : rectClient.left;
        for (int n = 0; n < this->*axis.pnCount; n++) {
            int nSize = (this->*axis.ppInfo)[n].nCurSize;
            // Room for the split box while more can be split off.
            if (n == 0 && this->*axis.pnCount < this->*axis.pnMax) {
                // What is added to the position is taken off the length, so the next bar still
                // lines up with its pane. For a first column of 100 at x = 2 and a box of 7, the
                // bar starts at 9 and is 93 long; the next starts at 9 + 93 + 7 = 109, as does the
                // second pane.
                nPos += this->*axis.pnSplitter;
                nSize -= this->*axis.pnSplitter;
            }
            CWnd* pBar = GetDlgItem(axis.nScrollFirst + n);
            if (axis.bRows)
                DeferClientPos(hDWP, pBar, rectInside.right, nPos, cxScroll, nSize, TRUE);
            else
                DeferClientPos(hDWP, pBar, nPos, rectInside.bottom, nSize, cyScroll, TRUE);
            nPos += nSize + this->*axis.pnGap;
        }
    }
    int x = rectClient.left;
    for (int col = 0; col < m_nCols; col++) {
        const int cx = m_pColInfo[col].nCurSize;
        int y = rectClient.top;
        for (int row = 0; row < m_nRows; row++) {
            const int cy = m_pRowInfo[row].nCurSize;
            DeferClientPos(hDWP, GetPane(row, col), x, y, cx, cy, FALSE);
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
    // With no device context this only invalidates the bar and border areas; the next paint draws
    // them at their new places.
    DrawAllSplitBars(NULL, rectInside.right, rectInside.bottom);
}

// Minimized or empty sizes are skipped, since a layout for them would squeeze the panes to
// nothing.
void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
    CWnd::OnSize(nType, cx, cy);
}

// The layout depends on system metrics such as the scroll bar width, which can change here without
// any WM_SIZE.
void CSplitterWnd::OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen)
{
    if (IsWindowVisible() && !IsIconic())
        RecalcLayout();
    CWnd::OnDisplayChange(nImageDepth, cxScreen, cyScreen);
}

void CSplitterWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    if (IsWindowVisible() && !IsIconic())
        RecalcLayout();
    CWnd::OnSettingChange(uFlags, lpszSection);
}

// ---- painting ----

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawSplitterParts(&dc);
}

// Draws the same parts as OnPaint, but into the device context that the sender passes in wParam.
LRESULT CSplitterWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    DrawSplitterParts(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

// The background fill has to come first, as it covers everything drawn before it. The split boxes
// occupy the space that RecalcLayout kept free at the start of the first scroll bars.
void CSplitterWnd::DrawSplitterParts(CDC* pDC)
{
    CRect rectAll;
    GetClientRect(rectAll);
    pDC->FillSolidRect(rectAll, ::GetSysColor(COLOR_BTNFACE));
    CRect rectClient(rectAll);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    CRect rectInside;
    GetInsideRect(rectInside);
    if (m_bHasVScroll && m_nRows < m_nMaxRows)
        OnDrawSplitter(
            pDC, splitBox,
            CRect(rectInside.right, rectClient.top, rectClient.right, rectClient.top + m_cySplitter));
    if (m_bHasHScroll && m_nCols < m_nMaxCols)
        OnDrawSplitter(
            pDC, splitBox,
            CRect(rectClient.left, rectInside.bottom, rectClient.left + m_cxSplitter, rectClient.bottom));
    DrawAllSplitBars(pDC, rectInside.right, rectInside.bottom);
}

void CSplitterWnd::DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside)
{
    if (m_pColInfo == NULL || m_pRowInfo == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // A bar after each column but the last and below each row but the last, up to the inside edge.
    for (const SplitterAxis* pAxis : {&kSplitterColumns, &kSplitterRows}) {
        const SplitterAxis& axis = *pAxis;
        CRect rect(rectClient);
        // The references point at the edges of rect, so moving nStart and nEnd moves the rectangle
        // itself, and one loop serves both directions.
        LONG& nStart = axis.bRows ? rect.top : rect.left;
        LONG& nEnd = axis.bRows ? rect.bottom : rect.right;
        const int nInside = axis.bRows ? cyInside : cxInside;
        nStart += this->*axis.pnBorder;
        for (int n = 0; n < this->*axis.pnCount - 1; n++) {
            nStart += (this->*axis.ppInfo)[n].nCurSize + this->*axis.pnBorderShare;
            // Lines squeezed out by the layout lie past the inside edge, so the bars from here on
            // have nothing to separate.
            if (nStart > nInside)
                break;
            nEnd = nStart + this->*axis.pnSplitter;
            OnDrawSplitter(pDC, splitBar, rect);
            nStart = nEnd + this->*axis.pnBorderShare;
        }
    }
    // The pane borders, around each pane and its share of the scroll bars.
    int x = rectClient.left;
    // Borders come after the bars because they overlap them. With a first column of 100, the bar
    // covers 102 to 109, the first border ends at 104 and the second starts at 104 + 7 - 4 = 107,
    // leaving 3 pixels of plain bar.
    for (int col = 0; col < m_nCols; col++) {
        int cx = m_pColInfo[col].nCurSize + 2 * m_cxBorder;
        if (col == m_nCols - 1 && m_bHasVScroll)
            cx += ::GetSystemMetrics(SM_CXVSCROLL);
        int y = rectClient.top;
        for (int row = 0; row < m_nRows; row++) {
            int cy = m_pRowInfo[row].nCurSize + 2 * m_cyBorder;
            if (row == m_nRows - 1 && m_bHasHScroll)
                cy += ::GetSystemMetrics(SM_CYHSCROLL);
            OnDrawSplitter(pDC, splitBorder, CRect(x, y, x + cx, y + cy));
            y += cy + m_cySplitterGap - 2 * m_cyBorder;
        }
        x += cx + m_cxSplitterGap - 2 * m_cxBorder;
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rectArg)
{
    // RDW_NOCHILDREN keeps the panes from repainting when only the splitter's own area has
    // changed.
    if (pDC == NULL) {
        ::RedrawWindow(m_hWnd, rectArg, NULL, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CRect rect(rectArg);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    switch (nType) {
    case splitBorder:
        // Sunken twice: shadow and highlight outside, dark shadow and face inside.
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        rect.InflateRect(-1, -1);
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_WINDOWFRAME), clrFace);
        // Returns instead of breaking, because the fill at the end would wipe out the inner frame
        // just drawn.
        return;
    case splitBox:
        pDC->Draw3dRect(rect, clrFace, ::GetSysColor(COLOR_WINDOWFRAME));
        rect.InflateRect(-1, -1);
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        // Two frames of one pixel each are done, so a box 7 wide keeps a face of 3 for the fill.
        rect.InflateRect(-1, -1);
        break;
    case splitBar:
    case splitIntersection:
        break;
    }
    pDC->FillSolidRect(rect, clrFace);
}

// PATINVERT combines the brush with the screen by exclusive or, so a second call with the same
// rectangle restores the picture. Calls must therefore come in pairs, as in MoveTrackers and
// StopTracking. The device context is requested without clipping children, so the tracker shows
// across the panes.
void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    HDC hDC = ::GetDCEx(m_hWnd, NULL, DCX_WINDOW | DCX_CACHE);
    if (hDC == NULL)
        return;
    HGDIOBJ hOldBrush = ::SelectObject(hDC, CDC::GetHalftoneBrush()->m_hObject);
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    ::SelectObject(hDC, hOldBrush);
    ::ReleaseDC(m_hWnd, hDC);
}

// ---- activation ----

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    // The frame's active view takes precedence over the focus window. Whichever is found must be a
    // direct pane, so a view inside a nested splitter gives null. If neither exists, pRow and pCol
    // are left untouched; test the result before using them.
    CWnd* pPane = NULL;
    if (CFrameWnd* pFrame = GetParentFrame())
        pPane = pFrame->GetActiveView();
    if (pPane == NULL)
        pPane = GetFocus();
    if (pPane != NULL && !IsChildPane(pPane, pRow, pCol))
        pPane = NULL;
    return pPane;
}

// A given pWnd overrides row and col, which is why StopTracking can pass -1 for both. Views are
// activated through the frame, so that it knows its active view; other windows just get the focus.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd != NULL ? pWnd : GetPane(row, col);
    if (pPane == NULL)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pPane->IsKindOf(RUNTIME_CLASS(CView)))
        pFrame->SetActiveView(static_cast<CView*>(pPane));
    else
        pPane->SetFocus();
}

BOOL CSplitterWnd::CanActivateNext(BOOL)
{
    return GetActivePane() != NULL && (m_nRows > 1 || m_nCols > 1);
}

// Walks the grid row by row and wraps at both ends. In a 2 by 2 grid, next goes from (0, 1) to (1,
// 0) and from (1, 1) to (0, 0), while previous goes from (0, 0) to (1, 1).
void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0;
    int col = 0;
    if (GetActivePane(&row, &col) == NULL)
        return;
    if (bPrev) {
        if (--col < 0) {
            col = m_nCols - 1;
            if (--row < 0)
                row = m_nRows - 1;
        }
    } else if (++col >= m_nCols) {
        col = 0;
        if (++row >= m_nRows)
            row = 0;
    }
    SetActivePane(row, col);
}

// ---- commands ----

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // What the splitter does not handle is the frame's, handled when the frame handles it.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return FALSE;
    return pFrame->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return FALSE;
    *pResult = pFrame->SendMessage(WM_NOTIFY, wParam, lParam);
    // Unlike a command, a forwarded notification counts as handled whatever the frame answers; its
    // answer travels in pResult.
    return TRUE;
}

void CSplitterWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The size box sizes the window it stands for.
    if ((nID & 0xFFF0) == SC_SIZE) {
        // The low four bits of nID carry the sizing direction: they are masked out for the test
        // above but passed on here, or the other window would not know which edge to size.
        if (CWnd* pParent = GetSizingParent()) {
            pParent->SendMessage(WM_SYSCOMMAND, WPARAM(nID), lParam);
            return;
        }
    }
    CWnd::OnSysCommand(nID, lParam);
}
