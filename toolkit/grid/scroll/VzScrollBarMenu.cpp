// CVzScrollBar: the context menu of a toolkit-drawn bar, in the toolkit's own pop-up menu: scroll to
// the pressed point, to either end, by a page or by a line.
#include "toolkit/grid/scroll/VzScrollBar.h"

#include "toolkit/grid/scroll/VzNCSB_ScrollContainer.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// The menu's rows; a command of 0 is a separator.
struct MenuRow
{
    UINT nCmd;
    LPCTSTR pszVertical;
    LPCTSTR pszHorizontal;
};
constexpr MenuRow kMenuRows[] = {
    {CVzScrollBar::kCmdScrollHere, _T("Scroll Here"), _T("Scroll Here")},
    {0, nullptr, nullptr},
    {CVzScrollBar::kCmdFirstEnd, _T("Top"), _T("Left Edge")},
    {CVzScrollBar::kCmdLastEnd, _T("Bottom"), _T("Right Edge")},
    {0, nullptr, nullptr},
    {CVzScrollBar::kCmdPageBack, _T("Page Up"), _T("Page Left")},
    {CVzScrollBar::kCmdPageOn, _T("Page Down"), _T("Page Right")},
    {0, nullptr, nullptr},
    {CVzScrollBar::kCmdLineBack, _T("Scroll Up"), _T("Scroll Left")},
    {CVzScrollBar::kCmdLineOn, _T("Scroll Down"), _T("Scroll Right")},
};

// The commands need no update handlers and show no shortcut texts.
constexpr DWORD kMenuTrackFlags =
    CVzPopupMenuWnd::TPMX_SHOW_ALL | CVzPopupMenuWnd::TPMX_NO_CMD_UI | CVzPopupMenuWnd::TPMX_HIDE_ACCEL_TEXT;

// A combo box's drop-down list scrolls by its own keys and clicks only.
bool IsDropDownList(HWND hWnd)
{
    TCHAR szClass[16] = {};
    ::GetClassName(hWnd, szClass, int(std::size(szClass)));
    return ::lstrcmpi(szClass, _T("combolbox")) == 0;
}

} // namespace

bool CVzScrollBar::CanShowContextMenu(SCROLLINFO& info) const
{
    if (!(m_dwMenuFlags & kMenuEnabled) || !m_hWnd || (GetStyle() & SBS_SIZEBOX))
        return false;
    info = {sizeof(SCROLLINFO), SIF_ALL};
    return ::GetScrollInfo(m_hWnd, SB_CTL, &info) != FALSE;
}

HWND CVzScrollBar::GetScrolledWindow() const
{
    HWND hWndParent = ::GetParent(m_hWnd);
    const auto* pContainer = dynamic_cast<const CVzNCSB_ScrollContainer*>(CWnd::FromHandlePermanent(hWndParent));
    if (pContainer && pContainer->GetControlWnd())
        return pContainer->GetControlWnd();
    return hWndParent;
}

void CVzScrollBar::TrackContextMenu(CPoint ptScreen)
{
    SCROLLINFO info;
    if (!IsToolkitDrawn() || !CanShowContextMenu(info) || CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return;
    const HWND hWndScrolled = GetScrolledWindow();
    if (hWndScrolled != ::GetParent(m_hWnd) && IsDropDownList(hWndScrolled))
        return;
    if (!::GetFocus()) {
        CWnd* pParent = GetParent();
        (pParent ? pParent : this)->SetFocus();
    }
    auto* pMenu = new CVzPopupMenuWnd;
    if (!pMenu->CreateRootMenu(m_hWnd)) {
        delete pMenu;
        return;
    }
    const bool bHorizontal = IsHorizontalOrientation();
    for (const MenuRow& row : kMenuRows) {
        if (row.nCmd == 0)
            pMenu->ItemInsert(0);
        else
            pMenu->ItemInsertSpecial(int(row.nCmd), -1, bHorizontal ? row.pszHorizontal : row.pszVertical);
    }
    // The menu's site owns it from here and deletes it when it closes.
    pMenu->TrackPopupMenuEx(kMenuTrackFlags, ptScreen.x, ptScreen.y);
}

void CVzScrollBar::OnContextMenuCommand(UINT nId)
{
    SCROLLINFO info;
    if (!CanShowContextMenu(info))
        return;
    const int nRange = info.nMax - info.nMin;
    if (nRange <= 0 || int(info.nPage) >= nRange)
        return;
    const bool bHorizontal = IsHorizontalOrientation();
    const int nStep = m_nStepSize < 2 ? 1 : m_nStepSize;
    int nTarget = info.nPos;
    switch (nId) {
    case kCmdScrollHere: {
        // The track runs between the two arrow buttons, each as long as the bar is thick.
        const int nButton = bHorizontal ? m_nVertBarWidth : m_nHorzBarHeight;
        CRect rcClient;
        GetClientRect(rcClient);
        const int nTrack = (bHorizontal ? rcClient.Width() : rcClient.Height()) - 2 * nButton;
        if (nTrack < 2)
            return;
        const int nOffset =
            ::MulDiv(nRange, (bHorizontal ? m_ptContextMenu.x : m_ptContextMenu.y) - nButton, nTrack);
        nTarget = info.nMin + (nOffset > 0 ? nOffset : 0);
        break;
    }
    case kCmdFirstEnd:
        nTarget = info.nMin;
        break;
    case kCmdLastEnd:
        nTarget = info.nMax;
        break;
    case kCmdPageBack:
        nTarget = info.nPos - int(info.nPage);
        break;
    case kCmdPageOn:
        nTarget = info.nPos + int(info.nPage);
        break;
    case kCmdLineBack:
        nTarget = info.nPos - nStep;
        break;
    case kCmdLineOn:
        nTarget = info.nPos + nStep;
        break;
    default:
        return;
    }
    nTarget = nTarget < info.nMin ? info.nMin : nTarget > info.nMax ? info.nMax : nTarget;
    if (nTarget == info.nPos)
        return;
    const HWND hWnd = m_hWnd;
    SetScrollPosition(nTarget, false, true, true);
    if (!::IsWindow(hWnd))
        return;
    if (const HWND hWndScrolled = GetScrolledWindow()) {
        ::InvalidateRect(hWndScrolled, nullptr, TRUE);
        ::UpdateWindow(hWndScrolled);
    }
}
