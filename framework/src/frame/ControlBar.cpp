// CControlBar, in sections: construction and creation; layout (sizes, WM_SIZEPARENT, delayed
// visibility); painting (client, borders, gripper); idle update and message forwarding.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <algorithm>

// Keeps a bar window at a side of its frame and paints its edges. On creation the bar joins its
// parent frame's list; it answers WM_SIZEPARENT by cutting a strip from the shared rectangle and
// adding to the running totals. Show and hide requests wait in m_nStateFlags until a layout that
// moves windows or an idle update applies them, whichever comes first. m_dwStyle drives border
// lines, gripper and orientation, so measuring and painting must agree on the same metrics.
// Teardown unlinks the bar from its dock bar and frame before its memory goes.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {
// Border metrics: each CBRS_BORDER_* side is a two-pixel etched line; the gripper is two bars of
// three pixels with a border of two on either side.
const int kBorderLine = 2;
const int kGripperBorder = 2;
const int kGripperWidth = 3;
// 2 + 3 + 2 = 7 pixels. CalcInsideRect reserves this much and DrawGripper draws within it, so the
// two must change together.
const int kGripperExtent = kGripperBorder + kGripperWidth + kGripperBorder;
// Default insets of a bar's contents.
const int kDefaultSideBorder = 6;
const int kDefaultEndBorder = 2;
const int kDefaultGap = 2;
// "Unlimited" length of a stretched bar.
const int kStretchLength = 32767;

// Takes the CBRS_BORDER_* lines of dwStyle off rect.
void DeflateByBorderLines(RECT& rect, DWORD dwStyle)
{
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += kBorderLine;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += kBorderLine;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= kBorderLine;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= kBorderLine;
}
} // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// ---- construction and creation ----

CControlBar::CControlBar()
    : m_cxLeftBorder(kDefaultSideBorder), m_cxRightBorder(kDefaultSideBorder),
      m_cyTopBorder(kDefaultEndBorder), m_cyBottomBorder(kDefaultEndBorder), m_cxDefaultGap(kDefaultGap),
      m_nMRUWidth(kStretchLength), m_bAutoDelete(FALSE), m_nStateFlags(0), m_dwStyle(0), m_dwDockStyle(0),
      m_pDockSite(NULL), m_pDockBar(NULL), m_pDockContext(NULL), m_nCount(0), m_pData(NULL)
{
}

CControlBar::~CControlBar()
{
    // During this call the object is already only a CControlBar: overrides in derived classes no
    // longer run, but OnDestroy here still does.
    if (m_hWnd != NULL)
        DestroyWindow();
    // A bar destroyed without its window (or before WM_DESTROY reached it) leaves the frame's list too.
    if (m_pDockSite != NULL) {
        if (POSITION pos = m_pDockSite->m_listControlBars.Find(this))
            m_pDockSite->m_listControlBars.RemoveAt(pos);
    }
    // The member is cleared before the delete, so code reached from the context's destructor finds
    // NULL in the bar instead of a dying object.
    CDockContext* pDockContext = m_pDockContext;
    m_pDockContext = NULL;
    delete pDockContext;
    free(m_pData);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // A class chosen by the caller or a derived bar is kept; the shared one is registered only
    // when none was given.
    if (cs.lpszClass == NULL) {
        if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG))
            return FALSE;
        cs.lpszClass = _afxWndControlBar;
    }
    // Bars draw their own background and must not flicker their children.
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    CWnd* pParent = GetParent();
    // Only a direct CFrameWnd parent becomes the dock site. A bar created inside another kind of
    // window keeps m_pDockSite NULL here and joins no list.
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // A bar destroyed while docked leaves its dock bar's rows; the rows' owner tidies them later.
    if (m_pDockBar != NULL) {
        CPtrArray& arrBars = m_pDockBar->m_arrBars;
        // NULL entries separate the rows. The search starts at 1, which also keeps nPos - 1 valid
        // in the test below.
        for (INT_PTR nPos = 1; nPos < arrBars.GetSize(); nPos++) {
            if (arrBars[nPos] != this)
                continue;
            arrBars.RemoveAt(nPos);
            // Removing the only bar of a row leaves two separators side by side, so one goes too:
            // NULL, A, NULL, B, NULL becomes NULL, NULL, B, NULL and then NULL, B, NULL.
            if (nPos < arrBars.GetSize() && arrBars[nPos] == NULL && arrBars[nPos - 1] == NULL)
                arrBars.RemoveAt(nPos);
            break;
        }
        m_pDockBar = NULL;
    }
    if (m_pDockSite != NULL) {
        m_pDockSite->RemoveControlBar(this);
        // Cleared so that the destructor does not search the frame's list again.
        m_pDockSite = NULL;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // Such a bar must have been made with new, and nothing may touch it after this call.
    if (m_bAutoDelete)
        delete this;
}

// Replaces the element array with a zeroed one; old contents are not carried over. The new block
// is obtained before the old is freed, so a failure leaves m_pData and m_nCount as they were. Zero
// elements is valid and leaves m_pData NULL. Elements that own something must be released by the
// caller first, as only the raw block is freed.
BOOL CControlBar::AllocElements(int nElements, int cbElement)
{
    if (nElements < 0 || cbElement <= 0)
        return FALSE;
    void* pData = NULL;
    if (nElements > 0) {
        pData = calloc(size_t(nElements), size_t(cbElement));
        if (pData == NULL)
            return FALSE;
    }
    free(m_pData);
    m_pData = pData;
    m_nCount = nElements;
    return TRUE;
}

// The values are meant for a horizontal bar; CalcInsideRect turns them for a vertical one. They
// are only stored, without a new layout or repaint.
void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    const DWORD dwOldStyle = m_dwStyle;
    // Stored before the hook runs, so an override of OnBarStyleChange already reads the new style
    // from the member.
    m_dwStyle = dwStyle;
    OnBarStyleChange(dwOldStyle, dwStyle);
    // The borders live in the non-client area: let the system ask for them again.
    if (m_hWnd != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != NULL && m_pDockBar->m_bFloating;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // The parent chain comes first because a floating bar may sit under a different frame from the
    // one that created it; m_pDockSite serves when the chain has no frame.
    CFrameWnd* pFrameWnd = GetParentFrame();
    if (pFrameWnd == NULL)
        pFrameWnd = m_pDockSite;
    return pFrameWnd;
}

// ---- layout ----

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Only the stretched direction gets a length: a stretched horizontal bar yields 32767 by 0.
    // The base has no thickness of its own, so a bar with contents has to override this.
    // OnSizeParent later cuts the length to the space available.
    return CSize(bStretch && bHorz ? kStretchLength : 0, bStretch && !bHorz ? kStretchLength : 0);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // The requested length is ignored, so the base size depends only on stretch and orientation.
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// Shrinks rect from the bar's outline to the area for its contents. With the default insets, a
// gripper and no border lines, a horizontal bar loses 13 (6 + 7) on the left, 2 on top, 6 on the
// right and 2 below; a vertical one loses 2, 13, 2 and 6.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    DeflateByBorderLines(rect, m_dwStyle);
    // True only with the gripper bit set and the floating bit clear.
    const bool bGripper = (m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
    // Across a vertical bar the side borders turn with it.
    if (bHorz) {
        rect.left += m_cxLeftBorder + (bGripper ? kGripperExtent : 0);
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder + (bGripper ? kGripperExtent : 0);
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// Records the wish without touching the window. Old wishes are dropped first, so the last call
// wins and at most one flag is set; asking for the state the window already has leaves none.
void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~(delayHide | delayShow);
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= delayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= delayHide;
}

BOOL CControlBar::IsVisible() const
{
    // Answers for the state to come: a pending hide or show outweighs the window's present style.
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) != 0 || (GetStyle() & WS_VISIBLE) != 0;
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    // Combines the window's own visibility bit with the bar's alignment and border bits, so
    // OnSizeParent can test both in one value.
    DWORD dwStyle = (GetStyle() & WS_VISIBLE) | (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
    if ((m_nStateFlags & (delayHide | delayShow)) == 0)
        return dwStyle;
    UINT nShowFlag = 0;
    if ((m_nStateFlags & delayHide) && (dwStyle & WS_VISIBLE))
        nShowFlag = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) && !(dwStyle & WS_VISIBLE))
        nShowFlag = SWP_SHOWWINDOW;
    if (nShowFlag != 0) {
        // Flips the bit to the visibility after the change. This happens for a query too, so its
        // measurements match the layout that will follow.
        dwStyle ^= WS_VISIBLE;
        if (lpLayout->hDWP != NULL)
            lpLayout->hDWP =
                ::DeferWindowPos(lpLayout->hDWP, m_hWnd, NULL, 0, 0, 0, 0,
                                 nShowFlag | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A query only looks: the change stays pending until a layout that moves windows.
    if (lpLayout->hDWP != NULL)
        m_nStateFlags &= ~(delayHide | delayShow);
    return dwStyle;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    // A hidden or unaligned bar takes no space and leaves the layout's rectangle to the bars after
    // it.
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(lpLayout->rect);
    const CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    // This turns the 32767 of a stretched bar into the real width or height that remains.
    size.cx = std::min(size.cx, sizeAvail.cx);
    size.cy = std::min(size.cy, sizeAvail.cy);

    // Across its side the bar takes its thickness from the layout's rectangle, from the near edge
    // (top, left) or the far one.
    const bool bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    const LONG nThickness = bHorz ? size.cy : size.cx;
    const LONG nLength = bHorz ? size.cx : size.cy;
    LONG& nTotalThickness = bHorz ? lpLayout->sizeTotal.cy : lpLayout->sizeTotal.cx;
    LONG& nTotalLength = bHorz ? lpLayout->sizeTotal.cx : lpLayout->sizeTotal.cy;
    // Thicknesses add up while the length keeps its maximum. In a rectangle of 800 by 600, a top
    // bar 28 high adds 28 to sizeTotal.cy and moves the layout's top to 28. A bottom bar 20 high
    // then occupies 580 to 600 and leaves 28 to 580 for the rest.
    nTotalThickness += nThickness;
    nTotalLength = std::max(nTotalLength, nLength);
    if (dwStyle & (bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT)) {
        (bHorz ? lpLayout->rect.top : lpLayout->rect.left) += nThickness;
    } else {
        (bHorz ? rect.top : rect.left) = (bHorz ? rect.bottom : rect.right) - nThickness;
        (bHorz ? lpLayout->rect.bottom : lpLayout->rect.right) -= nThickness;
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // With no hDWP this was a query: the totals and the rectangle are updated, but the window
    // stays put.
    if (lpLayout->hDWP != NULL)
        AfxRepositionWindow(lpLayout, m_hWnd, rect);
    return 0;
}

// ---- painting ----

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The first rectangle is valid for both forms of the message. It arrives as the window's
    // outline and leaves as the client area.
    RECT& rect = lpncsp->rgrc[0];
    DeflateByBorderLines(rect, m_dwStyle);
    // A bar thinner than its border lines would give an inverted rectangle; it becomes an empty
    // one instead.
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

void CControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    ClientToScreen(rectClient);
    // A window DC has its origin at the window's corner, so screen coordinates are shifted by that
    // corner.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.ExcludeClipRect(rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    // DrawBorders shrinks rectWindow past the lines it drew, so the fill that follows does not
    // paint over them.
    DrawBorders(&dc, rectWindow);
    dc.FillSolidRect(rectWindow, ::GetSysColor(COLOR_BTNFACE));
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    // Each border is an etched line: shadow outside, highlight inside.
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // The highlight is the shadow line moved one pixel right or down. The far edges start at -2 so
    // that both lines stay inside, filling the two pixels DeflateByBorderLines takes.
    const auto etch = [&](CRect rectShadow, int dxInside, int dyInside) {
        pDC->FillSolidRect(rectShadow, clrShadow);
        rectShadow.OffsetRect(dxInside, dyInside);
        pDC->FillSolidRect(rectShadow, clrHilite);
    };
    if (m_dwStyle & CBRS_BORDER_TOP)
        etch(CRect(rect.left, rect.top, rect.right, rect.top + 1), 0, 1);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        etch(CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom - 1), 0, 1);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        etch(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), 1, 0);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        etch(CRect(rect.right - 2, rect.top, rect.right - 1, rect.bottom), 1, 0);
    DeflateByBorderLines(rect, m_dwStyle);
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if ((m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) != CBRS_GRIPPER)
        return;
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The gripper runs across the bar, between the end borders: a client height of 26 with borders
    // of 2 and 2 gives a bar 22 high.
    if (m_dwStyle & CBRS_ORIENT_HORZ)
        pDC->Draw3dRect(rect.left + kGripperBorder, rect.top + m_cyTopBorder, kGripperWidth,
                        rect.Height() - m_cyTopBorder - m_cyBottomBorder, clrHilite, clrShadow);
    else
        pDC->Draw3dRect(rect.left + m_cyTopBorder, rect.top + kGripperBorder,
                        rect.Width() - m_cyTopBorder - m_cyBottomBorder, kGripperWidth, clrHilite, clrShadow);
}

// Draws the gripper only; the background comes from OnEraseBkgnd.
void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    DrawGripper(pDC, rect);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    // Tells the system that the erasing is done, so the class brush is not used as well.
    return TRUE;
}

// ---- idle update and message forwarding ----

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A delayed show or hide that no layout has applied yet happens now, and the frame makes room.
    if (m_nStateFlags & (delayHide | delayShow)) {
        const BOOL bShow = (m_nStateFlags & delayShow) != 0;
        // Cleared before the window changes, so that the RecalcLayout below does not apply the
        // same request again.
        m_nStateFlags &= ~(delayHide | delayShow);
        if (bShow != ((GetStyle() & WS_VISIBLE) != 0)) {
            SetWindowPos(NULL, 0, 0, 0, 0,
                         (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                             SWP_NOACTIVATE);
            if (CFrameWnd* pFrame = GetDockingFrame())
                pFrame->RecalcLayout();
        }
    }
    // Command states are refreshed only where they can be seen; a bar in a hidden dock bar is
    // skipped even if its own visible bit is set.
    if ((GetStyle() & WS_VISIBLE) && (m_pDockBar == NULL || (m_pDockBar->GetStyle() & WS_VISIBLE))) {
        CWnd* pOwner = GetOwner();
        // An owner that is a frame handles the commands; otherwise the frame above the bar does.
        CFrameWnd* pTarget = pOwner != NULL && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                                 ? static_cast<CFrameWnd*>(pOwner)
                                 : GetParentFrame();
        if (pTarget != NULL)
            OnUpdateCmdUI(pTarget, BOOL(wParam));
    }
    return 0;
}

LRESULT CControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // The bar's own handlers and its children's reflection first, then the owner (the frame).
        LRESULT lResult = 0;
        // A handled message stops here with its own result, so the owner does not see it a second
        // time.
        if (OnWndMsg(nMsg, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        // These messages bypass CWnd::WindowProc; without an owner, an unhandled one ends with 0.
        return pOwner != NULL ? pOwner->SendMessage(nMsg, wParam, lParam) : 0;
    }
    default:
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
}

// ---- docking ----

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    // Made once and kept until the destructor; later calls only change the permitted sides.
    if (m_pDockContext == NULL)
        m_pDockContext = new CDockContext(this);
    // Gives the bar an explicit owner that stays the target of forwarded commands if docking
    // changes its parent. An owner set earlier is kept.
    if (m_hWnd != NULL && m_hWndOwner == NULL)
        SetOwner(GetParent());
}
