// CVzScrollContainerWnd. Sections: creation and messages, layout and scrolling, painting.
#include "toolkit/grid/scroll/VzScrollContainerWnd.h"

#include <algorithm>

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Hosts one child window and scrolls it by moving it within the client area. OnCreate makes the
// two bars and the corner as siblings of that child, so GetContentWnd has to tell them apart; the
// focus, enable, command and layout handlers all start from what it finds. CalcClientLayout stores
// the child's own size in m_sizeContent, which GetScrollTotalSize reports as the extent to scroll.
// A layout then goes through PlaceContent and a scroll through ScrollByDelta, and both set the
// child at the negated bar positions.
IMPLEMENT_DYNCREATE(CVzScrollContainerWnd, CVzScrollWnd)

BEGIN_MESSAGE_MAP(CVzScrollContainerWnd, CVzScrollWnd)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_ENABLE()
END_MESSAGE_MAP()

// ---- Creation and messages ----

bool CVzScrollContainerWnd::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    // A CWnd holds one window handle at a time, so a second call on a live object is refused.
    if (m_hWnd)
        return false;
    // The null class name is filled in by PreCreateWindow, which MFC calls before the window is
    // made.
    return CWnd::Create(nullptr, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent,
                        nID) != FALSE;
}

BOOL CVzScrollContainerWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CVzScrollWnd::PreCreateWindow(cs))
        return FALSE;
    // WS_EX_CONTROLPARENT lets Tab navigation in a dialog reach the controls inside the content.
    cs.dwExStyle = (cs.dwExStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) | WS_EX_CONTROLPARENT;
    cs.style = (cs.style & ~WS_BORDER) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // No background brush is given, so the class itself erases nothing and PaintContent has to
    // cover the whole client area.
    cs.lpszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return cs.lpszClass != nullptr;
}

int CVzScrollContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVzScrollWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
    m_wndScrollBarH.m_eOrientation = Bar::kSideBottom;
    m_wndScrollBarV.m_eOrientation = Bar::kSideRight;
    const CRect rcEmpty(0, 0, 0, 0);
    // Returning -1 from WM_CREATE makes the system destroy the window, so a container never stays
    // alive with only some of its three helpers.
    if (!m_wndScrollBarV.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT | SBS_RIGHTALIGN, rcEmpty, this,
                                kIdVertBar) ||
        !m_wndScrollBarH.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_HORZ | SBS_BOTTOMALIGN, rcEmpty, this,
                                kIdHorzBar))
        return -1;
    // The bars are introduced to each other only now, when both have windows.
    m_wndScrollBarV.SyncSiblingBar(&m_wndScrollBarH);
    m_wndScrollBarH.SyncSiblingBar(&m_wndScrollBarV);
    if (!m_wndCorner.Create(_T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rcEmpty, this, kIdCorner))
        return -1;
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    return 0;
}

CScrollBar* CVzScrollContainerWnd::GetScrollBarCtrl(int nBar) const
{
    if (!m_hWnd)
        return nullptr;
    // Every value other than SB_VERT selects the horizontal bar. A bar without a window gives
    // null, so calls that arrive during creation see no control instead of an unattached object.
    const CVzScrollBar& bar = nBar == SB_VERT ? m_wndScrollBarV : m_wndScrollBarH;
    return bar.m_hWnd ? const_cast<CVzScrollBar*>(&bar) : nullptr;
}

CWnd* CVzScrollContainerWnd::GetContentWnd() const
{
    if (!m_hWnd)
        return nullptr;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // A helper not yet created has a null handle, which never equals a live child, so this
        // test also holds during OnCreate.
        if (hChild == m_wndScrollBarH.m_hWnd || hChild == m_wndScrollBarV.m_hWnd || hChild == m_wndCorner.m_hWnd)
            continue;
        // Further toolkit bars among the children are skipped as well. The lookup yields null for
        // a window that has no permanent MFC object, and such a window is accepted as content.
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild && pChild->IsKindOf(RUNTIME_CLASS(CVzScrollBar)))
            continue;
        // FromHandle may return a temporary object that MFC discards at idle time, so callers must
        // use the pointer at once and not store it.
        return CWnd::FromHandle(hChild);
    }
    return nullptr;
}

void CVzScrollContainerWnd::OnSetFocus(CWnd* pOldWnd)
{
    CVzScrollWnd::OnSetFocus(pOldWnd);
    CWnd* pContent = GetContentWnd();
    if ((m_dwContainerFlags & kPassFocusToContent) && pContent)
        pContent->SetFocus();
}

void CVzScrollContainerWnd::OnEnable(BOOL bEnable)
{
    CVzScrollWnd::OnEnable(bEnable);
    CWnd* pContent = GetContentWnd();
    if ((m_dwContainerFlags & kEnableContentWithContainer) && pContent)
        pContent->EnableWindow(bEnable);
}

BOOL CVzScrollContainerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWnd* pContent = GetContentWnd();
    // Only a permanent object carries the content's own overrides. A temporary wrapper is a plain
    // CWnd whose handlers know nothing of the content, so routing to it is skipped.
    if ((m_dwContainerFlags & kContentCommandsFirst) && pContent && CWnd::FromHandlePermanent(pContent->m_hWnd) &&
        pContent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CVzScrollWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CVzScrollContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pContent = GetContentWnd();
    if ((m_dwContainerFlags & kContentPreTranslatesFirst) && pContent &&
        CWnd::FromHandlePermanent(pContent->m_hWnd) && pContent->PreTranslateMessage(pMsg))
        return TRUE;
    return CVzScrollWnd::PreTranslateMessage(pMsg);
}

void CVzScrollContainerWnd::PostNcDestroy()
{
    CVzScrollWnd::PostNcDestroy();
    // Has to stay the last step: after the delete no member may be touched. With this flag set the
    // object must have been allocated with new.
    if (m_dwContainerFlags & kDeleteAfterDestroy)
        delete this;
}

// ---- Layout and scrolling ----

void CVzScrollContainerWnd::GetScrollTotalSize(CSize& size) const
{
    // This is the content's stored size, not its present window size, which PlaceContent may have
    // stretched.
    size = m_sizeContent;
}

void CVzScrollContainerWnd::GetScrollPageSize(CSize& size, int) const
{
    size = CSize(kPageStep, kPageStep);
}

void CVzScrollContainerWnd::GetScrollLineSize(CSize& size, int) const
{
    size = CSize(kLineStep, kLineStep);
}

void CVzScrollContainerWnd::CalcClientLayout(CRect& rcLayout, bool bWithBars, const RECT* pBase)
{
    CWnd* pContent = GetContentWnd();
    // The size is taken once, when content first appears, and dropped when it goes. Measuring at
    // each layout would read back the stretched window, and the content could then never shrink
    // with the container. New content put in place of old without a layout in between keeps the
    // old size.
    if (m_sizeContent != CSize(0, 0) && !pContent) {
        m_sizeContent = CSize(0, 0);
    } else if (m_sizeContent == CSize(0, 0) && pContent) {
        CRect rcContent;
        pContent->GetWindowRect(rcContent);
        m_sizeContent = rcContent.Size();
    }
    CVzScrollWnd::CalcClientLayout(rcLayout, bWithBars, pBase);
    if (!bWithBars || m_sizeContent.cx == 0 || m_sizeContent.cy == 0)
        return;
    if (m_wndScrollBarH.m_hWnd && m_wndScrollBarV.m_hWnd && m_wndCorner.m_hWnd) {
        const CRect rcCorner = GetSizeBoxCornerRect();
        // An empty corner rectangle means there is no corner to cover, so the label is hidden.
        if (rcCorner.IsRectEmpty()) {
            if (m_wndCorner.IsWindowVisible())
                m_wndCorner.ShowWindow(SW_HIDE);
        } else {
            m_wndCorner.SetWindowPos(nullptr, rcCorner.left, rcCorner.top, rcCorner.Width(), rcCorner.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    if (m_wndCorner.m_hWnd && m_wndCorner.GetBackgroundColor() != m_clrBackground)
        m_wndCorner.SetBackgroundColor(m_clrBackground);
    // Both results are reduced to bool first, since two BOOL values can both be true and still
    // differ as numbers.
    if ((m_dwContainerFlags & kEnableContentWithContainer) && pContent &&
        (pContent->IsWindowEnabled() != FALSE) != (IsWindowEnabled() != FALSE))
        pContent->EnableWindow(IsWindowEnabled());
    PlaceContent(rcLayout);
    UpdateScrollBars();
}

void CVzScrollContainerWnd::PlaceContent(const CRect& rcLayout)
{
    CWnd* pContent = GetContentWnd();
    if (!pContent || m_sizeContent.cx == 0 || m_sizeContent.cy == 0)
        return;
    // A content narrower than the layout is stretched to it, less a visible bar's room.
    const auto Extent = [](int nContent, int nLayout, int nBar) {
        // With a 17 pixel bar and a layout of 310, content of 100 is stretched to 293, content of
        // 300 stays 300 and runs under the bar, and content of 400 stays 400.
        if (nLayout < nContent)
            return nContent;
        return nContent > nLayout - nBar ? nContent : nLayout - nBar;
    };
    const bool bVertBar = m_wndScrollBarV.m_hWnd && m_wndScrollBarV.IsWindowVisible();
    const bool bHorzBar = m_wndScrollBarH.m_hWnd && m_wndScrollBarH.IsWindowVisible();
    CRect rcBar;
    int cxBar = 0, cyBar = 0;
    if (bVertBar) {
        m_wndScrollBarV.GetWindowRect(rcBar);
        cxBar = rcBar.Width();
    }
    if (bHorzBar) {
        m_wndScrollBarH.GetWindowRect(rcBar);
        cyBar = rcBar.Height();
    }
    CPoint ptPos;
    GetScrollPosPoint(ptPos);
    pContent->SetWindowPos(nullptr, -ptPos.x, -ptPos.y, Extent(m_sizeContent.cx, rcLayout.Width(), cxBar),
                           Extent(m_sizeContent.cy, rcLayout.Height(), cyBar),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool CVzScrollContainerWnd::ScrollByDelta(int dx, int dy, bool bDoScroll)
{
    CVzScrollWnd::ScrollByDelta(dx, dy, bDoScroll);
    CWnd* pContent = GetContentWnd();
    if (m_sizeContent.cx != 0 && m_sizeContent.cy != 0 && pContent) {
        CRect rcLayout;
        GetClientLayoutRect(rcLayout);
        CPoint ptPos;
        // The position is read back after the base call, so the content follows wherever the bars
        // really ended up, not the requested delta.
        GetScrollPosPoint(ptPos);
        pContent->SetWindowPos(nullptr, -ptPos.x, -ptPos.y, std::max(m_sizeContent.cx, LONG(rcLayout.Width())),
                               std::max(m_sizeContent.cy, LONG(rcLayout.Height())),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Setting the flags to 0 turns this redraw off. The default flags repaint the container
        // and its children before the call returns.
        if (m_dwRedrawWindowFlags)
            ::RedrawWindow(m_hWnd, nullptr, nullptr, m_dwRedrawWindowFlags);
    }
    return true;
}

// ---- Painting ----

void CVzScrollContainerWnd::PaintContent(CDC& dc)
{
    CRect rcClient;
    GetClientRect(rcClient);
    // COLORREF(-1) stands for no colour chosen; the theme's inherited background is tried next,
    // and the plain face colour is the last resort.
    if (m_clrBackground != COLORREF(-1)) {
        dc.FillSolidRect(rcClient, m_clrBackground);
        return;
    }
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme && pTheme->PaintInheritedBackground(true, dc, this))
        return;
    dc.FillSolidRect(rcClient, pTheme ? pTheme->ColorByIndex(COLOR_3DFACE, this) : ::GetSysColor(COLOR_3DFACE));
}

void CVzScrollContainerWnd::PaintSizeBoxCorner(CDC& dc, const CRect& rect)
{
    // The corner label over it takes the container's own background.
    CVzPaintManager* pTheme = GetBridgePaintManager();
    dc.FillSolidRect(rect, pTheme ? pTheme->ColorByIndex(COLOR_3DFACE, this) : ::GetSysColor(COLOR_3DFACE));
}
