// CVzBarMdiDocButton and CVzBarMdiRightButton, in sections: the child and its icon; the document
// button's layout, menu and double click; the right button's layout, painting, clicks and tips.
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzWindowIcon.h"

// Serves a maximized MDI child from the menu bar: one button for its icon and system menu, another
// for its row of caption buttons. Both reach the child through GetMdiActiveWnd, which prefers the
// remembered handle and otherwise asks the MDI client. The handle and the icon are a mutable cache
// that const getters refresh and SetMdiActiveWnd invalidates. The right button keeps no geometry
// of its own: painting, clicks and tips each get the layout info from the menu bar and must call
// PlaceRects with m_rc before they use a part's rectangle or HitTest.
IMPLEMENT_DYNCREATE(CVzBarMdiDocButton, CVzBarButton)
IMPLEMENT_DYNCREATE(CVzBarMdiRightButton, CVzBarMdiDocButton)

namespace {
// Draw-text flags of a caption button: centred.
constexpr int kCaptionButtonAlignment = 9;

// Null both for a button without a bar and for one on a bar of another class, so callers handle
// the two cases alike.
CVzMenuControlBar* MenuBarOf(const CVzBarButton& button)
{
    CVzToolControlBar* pBar = button.GetBar();
    return pBar ? DYNAMIC_DOWNCAST(CVzMenuControlBar, pBar) : nullptr;
}

// The alignment of the child's system menu against the bar's dock side.
DWORD SystemMenuAlignment(const CVzMenuControlBar& bar, bool bRightToLeft)
{
    // Only the side docks depend on the reading direction: a left dock gives kAlignRight, or
    // kAlignLeft when right to left, and a right dock mirrors that. Any id not listed, a floating
    // bar's included, falls to kAlignBelow.
    switch (bar.GetDockBarCtrlId()) {
    case CVzControlBar::kDockBarLeft:
        return bRightToLeft ? CVzPopupMenuWnd::kAlignLeft : CVzPopupMenuWnd::kAlignRight;
    case CVzControlBar::kDockBarRight:
        return bRightToLeft ? CVzPopupMenuWnd::kAlignRight : CVzPopupMenuWnd::kAlignLeft;
    case CVzControlBar::kDockBarBottom:
        return CVzPopupMenuWnd::kAlignAbove;
    default:
        return CVzPopupMenuWnd::kAlignBelow;
    }
}
} // namespace

// ---- The child and its icon ----

CVzBarMdiDocButton::CVzBarMdiDocButton(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle)
    : CVzBarButton(pBar, nCmdId, dwStyle)
{
}

HWND CVzBarMdiDocButton::GetMdiActiveWnd() const
{
    // The child can be destroyed without this button being told, so the handle is tested at each
    // use; a dead one is passed over here and left in place.
    if (m_hWndMdiChild && ::IsWindow(m_hWndMdiChild))
        return m_hWndMdiChild;
    if (!m_pBar)
        return nullptr;
    // The MDI frame's own client; in another frame the one the menu bar found.
    const CFrameWnd* pFrame = m_pBar->GetDockingFrame();
    const auto* pMdiFrame = pFrame ? DYNAMIC_DOWNCAST(CMDIFrameWnd, const_cast<CFrameWnd*>(pFrame)) : nullptr;
    const CVzMenuControlBar* pMenuBar = MenuBarOf(*this);
    const HWND hWndClient =
        pMdiFrame ? pMdiFrame->m_hWndMDIClient : pMenuBar ? pMenuBar->GetMdiClientHandle() : nullptr;
    const HWND hWndChild =
        hWndClient ? reinterpret_cast<HWND>(::SendMessage(hWndClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
    if (!hWndChild)
        return nullptr;
    // The style bit tells the child's own state; IsWindowVisible would also answer false when only
    // a parent is hidden.
    const bool bVisible = (::GetWindowLong(hWndChild, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!pMdiFrame)
        return bVisible ? hWndChild : nullptr;
    // A child still being created hidden is active only for the MDI client.
    const auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWndChild));
    // The handle is held back only for a hidden CMDIChildWnd marked pseudo-inactive. A child with
    // no permanent CMDIChildWnd object is returned whether visible or not.
    return pChild && pChild->m_bPseudoInactive && !bVisible ? nullptr : hWndChild;
}

// Passing the same handle again keeps the fetched icon. The returned handle may belong to a window
// that is already gone.
HWND CVzBarMdiDocButton::SetMdiActiveWnd(HWND hWnd)
{
    const HWND hWndOld = m_hWndMdiChild;
    if (hWnd != m_hWndMdiChild) {
        m_hWndMdiChild = hWnd;
        m_icon.Empty();
    }
    return hWndOld;
}

void CVzBarMdiDocButton::stat_QueryWindowIcon(HWND hWnd, CVzCmdIcon& icon)
{
    icon.Empty();
    if (!hWnd || !::IsWindow(hWnd))
        return;
    // A window that does not know the message answers 0, which leads to the search among its own
    // icons. The icon was emptied first, so a null or dead window leaves it empty.
    HICON hIcon = HICON(::SendMessage(hWnd, CVzControlBar::g_nMsgQueryIcon, 0, 0));
    if (!hIcon)
        hIcon = FindWindowIcon(hWnd);
    AssignWindowIcon(hIcon, icon, kIconSize);
}

// The cached icon counts only while a living child is remembered. With none remembered, each call
// queries the active child again. The result points to the member, so it is not the caller's to
// delete and changes with the next fetch.
CVzCmdIcon* CVzBarMdiDocButton::GetIcon() const
{
    if (m_hWndMdiChild && ::IsWindow(m_hWndMdiChild) && !m_icon.IsEmpty())
        return &m_icon;
    HWND hWndChild = GetMdiActiveWnd();
    if (!hWndChild)
        return nullptr;
    // GetMdiActiveWnd returns a living remembered child as it is, so a difference here means that
    // the remembered handle was null or dead; clearing it drops the stale value.
    if (hWndChild != m_hWndMdiChild)
        m_hWndMdiChild = nullptr;
    stat_QueryWindowIcon(hWndChild, m_icon);
    return m_icon.IsEmpty() ? nullptr : &m_icon;
}

// FromHandle may make a temporary object, so the pointer must not be kept beyond the current
// message.
CWnd* CVzBarMdiDocButton::GetCmdTargetWnd() const
{
    HWND hWndChild = GetMdiActiveWnd();
    return hWndChild ? CWnd::FromHandle(hWndChild) : nullptr;
}

// ---- Document button ----

CSize CVzBarMdiDocButton::CalculateLayout(CDC&, CSize, bool)
{
    // The default size stands in when there is no icon. The margin is added once per axis, not per
    // side: a 16 by 16 icon gives 19 by 19.
    CSize size(kIconSize, kIconSize);
    if (const CVzCmdIcon* pIcon = GetIcon(); pIcon && !pIcon->IsEmpty())
        size = pIcon->GetSize();
    size += CSize(kIconMargin, kIconMargin);
    m_size = size;
    return size;
}

int CVzBarMdiDocButton::OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation)
{
    CVzMenuControlBar* pBar = MenuBarOf(*this);
    if (!m_pBar || m_pBar->IsCustomizeMode())
        return -1;
    // Elsewhere than on a menu bar the button's menu opens as any button's does.
    if (!pBar)
        return CVzBarButton::OnTrackPopup(point, bSelectFirst, bNoAnimation);
    const int nIndex = pBar->FindButtonIndex(this);
    // The menu of this very button is already open, so a repeated request must not start it a
    // second time.
    if (CVzToolControlBar::g_bMenuTracking && pBar->GetPressedButton() == nIndex)
        return -1;
    // The flag is written back after the release, so SetPressedButton runs with the tracking state
    // found on entry, whatever the release did to it.
    const bool bWasTracking = CVzToolControlBar::g_bMenuTracking;
    CVzToolControlBar::stat_ReleasePressedButtons();
    if (pBar->IsFloating()) {
        CWnd* pTopLevel = CVzControlBar::stat_GetNonChildAncestor(pBar);
        HWND hWndForeground = ::GetForegroundWindow();
        // The top-level window is activated only when the foreground window is neither the bar nor
        // one of its ancestors.
        if (pTopLevel && hWndForeground != pBar->m_hWnd && !::IsChild(hWndForeground, pBar->m_hWnd))
            pTopLevel->SetForegroundWindow();
        if (CFrameWnd* pFrame = pBar->GetParentFrame())
            pFrame->BringWindowToTop();
    }
    CWnd* pChild = GetCmdTargetWnd();
    const bool bRightToLeft = pChild && (pChild->GetExStyle() & WS_EX_LAYOUTRTL);
    DWORD dwAlignment = SystemMenuAlignment(*pBar, bRightToLeft);
    if (bNoAnimation)
        dwAlignment |= CVzPopupMenuWnd::TPMX_NO_ANIMATION;
    // The button's rectangle goes to the menu in screen coordinates as the area to keep clear, and
    // its centre is the anchor point.
    CRect rcExclude = m_rc;
    pBar->ClientToScreen(rcExclude);
    const CPoint ptCentre = rcExclude.CenterPoint();
    CVzToolControlBar::g_bMenuTracking = bWasTracking;
    pBar->SetPressedButton(nIndex);
    CVzToolControlBar::g_pTrackingMenuButton = this;
    const bool bCombine = (m_nDocOptions & kOptDblClickCloses) == 0;
    const bool bTracked =
        pChild && pBar->TrackSystemMenu(pChild, &ptCentre, true, rcExclude, int(dwAlignment), bCombine);
    pBar->SetSystemMenuTracked(bTracked);
    CVzToolControlBar::g_bMenuTracking = true;
    return -1;
}

bool CVzBarMdiDocButton::OnDblClick(CPoint point)
{
    // False is for a double click this button does not take. Once the option is on the answer is
    // true, even when there is no child or its Close command is unavailable.
    if (IsDisabled() || !(m_nDocOptions & kOptDblClickCloses))
        return false;
    HWND hWndChild = GetMdiActiveWnd();
    HMENU hSysMenu = hWndChild ? ::GetSystemMenu(hWndChild, FALSE) : nullptr;
    if (!hSysMenu)
        return true;
    MENUITEMINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    // The item is looked up by command id, so a system menu without Close fails the call and
    // nothing is sent. The command is posted, which lets this handler return before the child
    // begins to close.
    if (::GetMenuItemInfo(hSysMenu, SC_CLOSE, FALSE, &info) && !(info.fState & (MFS_GRAYED | MFS_DISABLED))) {
        CPoint ptScreen = point;
        if (m_pBar)
            m_pBar->ClientToScreen(&ptScreen);
        ::PostMessage(hWndChild, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    return true;
}

// ---- Right button ----

CSize CVzBarMdiRightButton::CalculateLayout(CDC&, CSize sizeDefault, bool bHorz)
{
    if (!IsVisible() || (CVzBarButton::GetStyle() & kStyleHidden)) {
        m_size = CSize(0, 0);
        return m_size;
    }
    CVzMenuControlBar* pBar = MenuBarOf(*this);
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    if (!pBar || !pBar->GetMdiRightButtonsInfo(info, this, bHorz))
        return CSize(1, 1);
    CSize size(info.m_cxTotal, info.m_cyTotal);
    // Only the size across the bar is raised to the default. With parts of 54 by 18 and a default
    // of 23 by 22, a horizontal bar gets 54 by 22.
    if (bHorz)
        size.cy = std::max(size.cy, sizeDefault.cy);
    else
        size.cx = std::max(size.cx, sizeDefault.cx);
    m_size = size;
    return size;
}

void CVzBarMdiRightButton::Paint(CDC& dc)
{
    CVzMenuControlBar* pBar = MenuBarOf(*this);
    if (!pBar || !IsPaintAble(dc) || PaintAnimationFrame(dc))
        return;
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    if (!pBar->GetMdiRightButtonsInfo(info, this, IsHorizontalLayout()))
        return;
    info.PlaceRects(m_rc, IsHorizontalLayout());
    // Stays at (-1, -1) when the cursor position cannot be read, so that no part inside the bar's
    // client area counts as under the cursor.
    CPoint ptCursor(-1, -1);
    if (::GetCursorPos(&ptCursor))
        pBar->ScreenToClient(&ptCursor);
    struct Part
    {
        BYTE nFlag;
        const CRect& rc;
        UINT nCmd;
    };
    // Restore and minimize share one flag, so the empty-rectangle test in the loop is what can
    // leave out just one of them. The entries refer to the rectangles inside info, which must
    // outlive the table.
    const Part parts[] = {
        {CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::kContextHelp, info.m_rcHelp, SC_CONTEXTHELP},
        {CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::kMinimizeBox, info.m_rcRestore, SC_RESTORE},
        {CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::kMinimizeBox, info.m_rcMinimize, SC_MINIMIZE},
        {CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::kMaximizeBox, info.m_rcMaximize, SC_MAXIMIZE},
        {CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO::kClose, info.m_rcClose, SC_CLOSE},
    };
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return;
    for (const Part& part : parts) {
        if (!(info.m_nFlags & part.nFlag) || part.rc.IsRectEmpty())
            continue;
        // Hover and pressed states belong to the whole button; the cursor test narrows them to the
        // single part beneath it.
        const bool bUnder = part.rc.PtInRect(ptCursor) != FALSE;
        const bool bHover = IsHover() && bUnder;
        const bool bPushed = IsPressed() && bUnder;
        CVzPaintManager::PAINTPUSHBUTTONDATA data(
            this, IsHorizontalLayout(), part.rc, L"", nullptr, true, bHover, bPushed, false, true, true,
            false, false, kCaptionButtonAlignment, nullptr, false, part.nCmd, !bHover && !bPushed);
        data.m_bChecked = (CVzBarButton::GetStyle() & kStyleChecked) != 0;
        pPM->PaintPushButtonMdiRight(dc, data);
    }
}

void CVzBarMdiRightButton::OnClick(CPoint point, bool bDown)
{
    CVzMenuControlBar* pBar = MenuBarOf(*this);
    // The parts act on release, so the press is ignored here.
    if (bDown || !pBar || pBar->IsCustomizeMode())
        return;
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    if (!pBar->GetMdiRightButtonsInfo(info, this, !pBar->IsDockedVertically()))
        return;
    info.PlaceRects(m_rc, !pBar->IsDockedVertically());
    const UINT nCmd = info.HitTest(point);
    CWnd* pChild = GetCmdTargetWnd();
    if (nCmd == 0 || !pChild)
        return;
    if (nCmd == SC_RESTORE || nCmd == SC_MINIMIZE) {
        // Both MDI buttons go at once; the next synchronisation removes them.
        SetVisible(false);
        // The right button derives from the document button and IsKindOf accepts derived classes,
        // hence the second class test: without it a right button standing first would be taken for
        // the document button.
        if (CVzBarButton* pFirst = pBar->GetButton(0); pFirst && pFirst->IsVisible() &&
                                                       pFirst->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)) &&
                                                       !pFirst->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton)))
            pFirst->SetVisible(false);
    }
    if (nCmd == SC_MAXIMIZE) {
        ::PostMessage(::GetParent(pChild->m_hWnd), WM_MDIRESTORE, WPARAM(pChild->m_hWnd), 0);
        return;
    }
    CPoint ptScreen = point;
    pBar->ClientToScreen(&ptScreen);
    // The update is requested before the send because SendMessage returns only after the child has
    // handled the command, and SC_CLOSE may destroy it. Nothing here may touch the child
    // afterwards.
    pBar->PostDelayedUpdate();
    pChild->SendMessage(WM_SYSCOMMAND, nCmd, MAKELPARAM(ptScreen.x, ptScreen.y));
}

// Answers the string id of the part under the point, or -1 between parts. OnHelpHitTest relies on
// a null pTI being accepted.
INT_PTR CVzBarMdiRightButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    CVzMenuControlBar* pBar = MenuBarOf(*this);
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    if (!pBar || !pBar->GetMdiRightButtonsInfo(info, this, !pBar->IsDockedVertically()))
        return -1;
    info.PlaceRects(m_rc, !pBar->IsDockedVertically());
    UINT nStringId = 0;
    CRect rcPart;
    switch (info.HitTest(point)) {
    case SC_CONTEXTHELP:
        nStringId = kTipHelp;
        rcPart = info.m_rcHelp;
        break;
    case SC_RESTORE:
        nStringId = kTipRestore;
        rcPart = info.m_rcRestore;
        break;
    case SC_MINIMIZE:
        nStringId = kTipMinimize;
        rcPart = info.m_rcMinimize;
        break;
    case SC_MAXIMIZE:
        nStringId = kTipMaximize;
        rcPart = info.m_rcMaximize;
        break;
    case SC_CLOSE:
        nStringId = kTipClose;
        rcPart = info.m_rcClose;
        break;
    default:
        return -1;
    }
    if (!pTI)
        return INT_PTR(nStringId);
    pTI->rect = rcPart;
    pTI->hwnd = pBar->m_hWnd;
    // Each part has its own id, so moving from one part to the next counts as reaching another
    // tool.
    pTI->uId = nStringId;
    CString strTip;
    if (g_ResourceManager->LoadString(strTip, nStringId)) {
        // One more for the terminator. The copy comes from malloc because MFC releases a tip text
        // with free; a five-character text takes six TCHARs.
        const size_t nChars = size_t(strTip.GetLength()) + 1;
        LPTSTR lpszCopy = static_cast<LPTSTR>(malloc(nChars * sizeof(TCHAR)));
        if (lpszCopy)
            _tcscpy_s(lpszCopy, nChars, strTip);
        pTI->lpszText = lpszCopy ? lpszCopy : LPSTR_TEXTCALLBACK;
    } else if (!pTI->lpszText) {
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return INT_PTR(nStringId);
}
