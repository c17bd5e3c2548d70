// CFuncChildView, scrolling: a page whose own layout is wider than the pane keeps that width, cut at
// neither side; a scroll bar under it moves it sideways, and a control that takes the focus is brought
// into view.
#include "app/pages/container/FuncChildView.h"

#include <algorithm>

namespace {

constexpr int kScrollLinePixels = 16;
// Room left beside a control scrolled into view, so its focus frame shows.
constexpr int kFocusMargin = 4;

} // namespace

void CFuncChildView::RecalcLayout()
{
    // Made at no size, the view has no room until the frame's first layout: the pages inserted and
    // hidden meanwhile would each lay out the first page and its controls for nothing.
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CVzTabPageContainerWnd::RecalcLayout();
    FitSelectedPage();
}

void CFuncChildView::FitSelectedPage()
{
    const int selected = m_hWnd != nullptr ? GetSelectedPageIndex() : -1;
    CWnd* pPage = selected >= 0 ? GetPageWnd(selected) : nullptr;
    // The container's layout has given the page the room beside the tabs.
    CRect area;
    if (pPage != nullptr) {
        pPage->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    // The page's own layout's width.
    const int needed = pPage != nullptr ? Page(selected).m_sizeMinTrack.cx : 0;
    const bool bScroll = needed > area.Width();
    if (bScroll != ((GetStyle() & WS_HSCROLL) != 0)) {
        // The bar takes its height from the page's room: lay out again with it.
        ShowScrollBar(SB_HORZ, bScroll);
        RecalcLayout();
        return;
    }
    if (!bScroll) {
        m_nScrollX = 0;
        return;
    }
    m_nScrollX = std::clamp(m_nScrollX, 0, needed - area.Width());
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, needed - 1, UINT(area.Width()),
                       m_nScrollX};
    SetScrollInfo(SB_HORZ, &info, TRUE);
    pPage->SetWindowPos(nullptr, area.left - m_nScrollX, area.top, needed, area.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFuncChildView::ScrollTo(int x)
{
    CWnd* pPage = SelectedPageWnd();
    if (pPage == nullptr || (GetStyle() & WS_HSCROLL) == 0)
        return;
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE};
    GetScrollInfo(SB_HORZ, &info);
    x = std::clamp(x, 0, std::max(0, info.nMax + 1 - int(info.nPage)));
    if (x == m_nScrollX)
        return;
    CRect page;
    pPage->GetWindowRect(&page);
    ScreenToClient(&page);
    pPage->SetWindowPos(nullptr, page.left + m_nScrollX - x, page.top, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_nScrollX = x;
    SetScrollPos(SB_HORZ, x);
}

void CFuncChildView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        CVzTabPageContainerWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    GetScrollInfo(SB_HORZ, &info);
    switch (nSBCode) {
    case SB_LINELEFT:
        ScrollTo(m_nScrollX - kScrollLinePixels);
        break;
    case SB_LINERIGHT:
        ScrollTo(m_nScrollX + kScrollLinePixels);
        break;
    case SB_PAGELEFT:
        ScrollTo(m_nScrollX - int(info.nPage));
        break;
    case SB_PAGERIGHT:
        ScrollTo(m_nScrollX + int(info.nPage));
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(info.nTrackPos);
        break;
    case SB_LEFT:
        ScrollTo(0);
        break;
    case SB_RIGHT:
        ScrollTo(info.nMax);
        break;
    default:
        break;
    }
}

bool CFuncChildView::OnHookSpyFocusChangeMsg(MSG& msg)
{
    // Told before the focus moves; the control is brought into view once it has it.
    CWnd* pPage = SelectedPageWnd();
    if (msg.message == WM_SETFOCUS && (GetStyle() & WS_HSCROLL) != 0 && pPage != nullptr &&
        ::IsChild(pPage->m_hWnd, msg.hwnd))
        PostMessage(kShowFocusedControlMessage);
    return false;
}

LRESULT CFuncChildView::OnShowFocusedControl(WPARAM, LPARAM)
{
    CWnd* pPage = SelectedPageWnd();
    const HWND hFocus = ::GetFocus();
    if (pPage == nullptr || hFocus == nullptr || !::IsChild(pPage->m_hWnd, hFocus))
        return 0;
    CRect control;
    ::GetWindowRect(hFocus, &control);
    ScreenToClient(&control);
    CRect client;
    GetClientRect(&client);
    if (control.right + kFocusMargin > client.right)
        ScrollTo(m_nScrollX + control.right + kFocusMargin - client.right);
    else if (control.left - kFocusMargin < client.left)
        ScrollTo(m_nScrollX - (client.left - control.left + kFocusMargin));
    return 0;
}
