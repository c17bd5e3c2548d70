// CVzWS, in sections: state and placement; the size gripper; the system menu; the window procedure;
// background painting; control colours. The layer is instantiated once, over CVzADLG with timer 301.
#include "toolkit/controls/dialogs/VzWS.h"

#include "framework/include/afxdlgs.h"

#include "toolkit/controls/dialogs/VzADLG.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/controls/dialogs/VzSubclassChildControls.h"
#include "toolkit/controls/dialogs/VzWindowPlacement.h"

namespace {

// The dialog face of every theme.
constexpr int kDialogFaceColor = 1000;
// GetClassName counts the terminator in this length, so a longer class name is cut to 63
// characters.
constexpr int kClassNameLength = 64;
// The dialog is redrawn without its children, which get their own pass with the flags below. The
// two NOW flags make erasing and painting finish before RedrawWindow returns.
constexpr UINT kRedrawDialogAfterSize =
    RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME;
constexpr UINT kRedrawChildAfterSize =
    RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME;

// One solid brush of the dialog face for every window of the layer, remade when the theme's colour
// changes and freed at process exit.
class CThemedDialogBrush
{
public:
    // The brush belongs to this object, so whoever receives it from Get must not delete it.
    ~CThemedDialogBrush()
    {
        if (m_hBrush != NULL)
            ::DeleteObject(m_hBrush);
    }
    // The wanted colour is looked up on every call, so a theme change takes effect at the next
    // request without any notification. That request deletes the old brush, so callers should ask
    // again and not keep the handle.
    HBRUSH Get()
    {
        CVzPaintManager* pTheme = ::GetPaintManager();
        const COLORREF clrWanted =
            pTheme != NULL ? pTheme->ColorByIndex(kDialogFaceColor) : ::GetSysColor(COLOR_3DFACE);
        if (m_hBrush != NULL && clrWanted != m_clrBrush) {
            ::DeleteObject(m_hBrush);
            m_hBrush = NULL;
        }
        // If creation fails the handle stays null, and the next call tries again.
        if (m_hBrush == NULL) {
            m_clrBrush = clrWanted;
            m_hBrush = ::CreateSolidBrush(clrWanted);
        }
        return m_hBrush;
    }

private:
    HBRUSH m_hBrush = NULL;
    COLORREF m_clrBrush = COLORREF(-1);
};

CThemedDialogBrush g_themedDialogBrush;

// The buffer is zeroed first, so a failed call yields an empty string and the comparisons made
// with it simply do not match.
CString ClassNameOf(HWND hWnd)
{
    TCHAR szName[kClassNameLength + 1] = {};
    ::GetClassName(hWnd, szName, kClassNameLength);
    return szName;
}

// Without a paint manager the answer is false, and callers fall back to the plain face brush or to
// default erasing.
bool IsParentPaintedBackground(CObject* pSource)
{
    CVzPaintManager* pTheme = ::GetPaintManager();
    return pTheme != NULL && pTheme->QueryBackgroundTransparency(pSource, 0);
}

} // namespace

// ---- state and placement ----

template <class TBase, UINT nId> bool CVzWS<TBase, nId>::SaveWindowState()
{
    return SaveWindowPlacementToProfile(this->m_hWnd, m_strProfileSection, m_strProfileEntry);
}

template <class TBase, UINT nId> bool CVzWS<TBase, nId>::LoadWindowState(bool bForceHidden)
{
    return LoadWindowPlacementFromProfile(this->m_hWnd, m_strProfileSection, m_strProfileEntry, bForceHidden);
}

template <class TBase, UINT nId>
bool CVzWS<TBase, nId>::EnableSaveRestore(LPCTSTR lpszSection, LPCTSTR lpszEntry, bool bForceHidden)
{
    m_strProfileSection = lpszSection != NULL ? lpszSection : _T("");
    m_strProfileEntry = lpszEntry != NULL ? lpszEntry : _T("");
    // Saving is switched on before loading, so the placement is written at WM_DESTROY even when
    // this load fails. The result speaks for the load alone.
    m_bSaveAtDestroy = true;
    return LoadWindowState(bForceHidden);
}

template <class TBase, UINT nId> void CVzWS<TBase, nId>::DisableSaveRestore()
{
    // This stops the save at WM_DESTROY. The section and entry are kept, and a direct call of
    // SaveWindowState still uses them.
    m_bSaveAtDestroy = false;
}

// ---- the size gripper ----

template <class TBase, UINT nId> bool CVzWS<TBase, nId>::IsMirrored() const
{
    return (::GetWindowLong(this->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

template <class TBase, UINT nId> void CVzWS<TBase, nId>::CreateSizeGripper()
{
    // An existing gripper is destroyed first, so this can be called again; OnWindowPosChanged does
    // so when the layout direction changes.
    if (m_wndGripper.GetSafeHwnd() != NULL)
        m_wndGripper.DestroyWindow();
    // The shown state is taken afresh from the frame style, which replaces whatever
    // ShowSizeGripper had set before.
    m_bGripperShown = (this->GetStyle() & WS_THICKFRAME) != 0;
    // Without a sizing frame the gripper is made hidden, ready to be shown.
    MakeGripperWindow();
}

template <class TBase, UINT nId> void CVzWS<TBase, nId>::MakeGripperWindow()
{
    CVzPaintManager* pTheme = ::GetPaintManager();
    // On this and the later early return no gripper window exists. The other methods test its
    // handle before they use it.
    if (pTheme == NULL || !CVzWSGripper::stat_RegisterWindowClass())
        return;
    SIZE size = {};
    pTheme->GetResizingGripperSize(size, this);
    CRect client;
    this->GetClientRect(&client);
    // The gripper sits flush in the bottom right corner: a 16 by 16 gripper in a 300 by 200 client
    // area covers (284, 184) to (300, 200).
    const CRect rect(client.right - size.cx, client.bottom - size.cy, client.right, client.bottom);
    if (!m_wndGripper.CreateEx(0, CVzWSGripper::kClassName, _T(""),
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, this,
                               CVzWSGripper::kControlId))
        return;
    // The direction is remembered so that OnWindowPosChanged can tell when the window has been
    // mirrored since and the gripper must be made anew.
    m_bGripperMirrored = IsMirrored();
    ::SetWindowPos(m_wndGripper.m_hWnd, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED |
                       (m_bGripperShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

template <class TBase, UINT nId> void CVzWS<TBase, nId>::ShowSizeGripper(bool bShow)
{
    if (bShow == m_bGripperShown)
        return;
    m_bGripperShown = bShow;
    if (m_wndGripper.GetSafeHwnd() == NULL)
        return;
    m_wndGripper.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (!bShow && ::IsWindow(this->m_hWnd)) {
        // The corner the gripper covered repaints as dialog background.
        CRect rect;
        // A hidden window keeps its rectangle, so it can still be read after the gripper has been
        // hidden.
        m_wndGripper.GetWindowRect(&rect);
        this->ScreenToClient(&rect);
        this->InvalidateRect(&rect, TRUE);
    }
}

// The gripper window must exist; the caller checks its handle. Its size is asked for just to find
// the corner, as the move leaves the window's own size alone.
template <class TBase, UINT nId> void CVzWS<TBase, nId>::MoveGripperToCorner()
{
    CVzPaintManager* pTheme = ::GetPaintManager();
    if (pTheme == NULL)
        return;
    SIZE size = {};
    pTheme->GetResizingGripperSize(size, this);
    CRect client;
    this->GetClientRect(&client);
    ::SetWindowPos(m_wndGripper.m_hWnd, NULL, client.right - size.cx, client.bottom - size.cy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // Moving a window normally carries its old pixels along, so the gripper is repainted at once
    // to match what lies behind its new place.
    m_wndGripper.Invalidate(TRUE);
    m_wndGripper.UpdateWindow();
}

// ---- the system menu ----

template <class TBase, UINT nId>
bool CVzWS<TBase, nId>::TrackSystemMenu(const POINT* pPoint, bool bFromKeyboard)
{
    // Child windows are refused, since this menu is meant for windows with WS_POPUP.
    if (!(this->GetStyle() & WS_POPUP))
        return false;
    // Toolkit menus left open are closed before a new one is built, so that two do not compete for
    // the mouse and keyboard.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen())
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    m_bSystemMenuOpen = false;
    // FALSE asks for the window's own copy of the menu, with its changes; TRUE would reset it to
    // the system default.
    const HMENU hSystemMenu = ::GetSystemMenu(this->m_hWnd, FALSE);
    if (hSystemMenu == NULL)
        return false;
    CVzPopupMenuWnd* pMenu =
        CVzPopupMenuWnd::stat_InstantiateForWindow(this->m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (pMenu == NULL)
        return false;
    // A window without a command profile still gets its system menu: the entries then keep the
    // system menu's own texts and states instead of the profile's commands.
    const bool bUnbound = g_CmdManager->ProfileNameFromWnd(this->m_hWnd) == NULL;
    // UpdateFromMenu runs just when the root menu was created. If either step fails the menu is
    // not yet tracked, so it is deleted here.
    if (!pMenu->CreateRootMenu(this->m_hWnd) ||
        !pMenu->UpdateFromMenu(this->m_hWnd, CMenu::FromHandle(hSystemMenu), false, true, bUnbound)) {
        delete pMenu;
        return false;
    }
    const bool bMirrored = IsMirrored();
    POINT point = {};
    if (pPoint != NULL) {
        point = *pPoint;
    } else {
        CRect window;
        this->GetWindowRect(&window);
        // With a frame of 4, a window from 100 to 500 puts the menu at x 104, or at 496 when
        // mirrored. A maximised window takes no inset, since its frame lies beyond the visible
        // edge.
        const int nFrame = this->IsZoomed() ? 0 : ::GetSystemMetrics(SM_CXFRAME);
        point.x = bMirrored ? window.right - nFrame : window.left + nFrame;
        // The client origin in screen coordinates gives y, which places the menu directly under
        // the caption.
        POINT clientTop = {0, 0};
        ::ClientToScreen(this->m_hWnd, &clientTop);
        point.y = clientTop.y;
    }
    if (bMirrored)
        point.x += pMenu->GetShadowSize();
    const HWND hFocus = ::GetFocus();
    // Focus that is already on the window or inside it stays where it is; otherwise it is brought
    // here before the menu opens.
    if (hFocus != this->m_hWnd && !::IsChild(this->m_hWnd, hFocus))
        this->SetFocus();
    DWORD dwFlags = CVzPopupMenuWnd::TPMX_PASS_MOUSE |
                    (bMirrored ? CVzPopupMenuWnd::kAlignLeft : CVzPopupMenuWnd::kAlignBelow);
    if (bFromKeyboard)
        dwFlags |= CVzPopupMenuWnd::TPMX_SELECT_FIRST;
    // The exclusion rectangle is a single point with no area, so it reserves no space around the
    // anchor.
    const RECT rcExclude = {point.x, point.y, point.x, point.y};
    m_bSystemMenuOpen = pMenu->TrackPopupMenuEx(dwFlags, point.x, point.y, &rcExclude);
    // A menu the site took over is deleted by it; one refused before that is still this layer's.
    if (!m_bSystemMenuOpen && VzPopupMenuLiveList::Contains(pMenu) &&
        CVzPopupMenuWnd::GetSite().GetTopMenu() != pMenu && pMenu->GetSafeHwnd() == NULL)
        delete pMenu;
    // The timer lets OnTimer notice that the menu has closed and clear the flag; it runs just
    // after a menu was really opened.
    if (m_bSystemMenuOpen)
        this->SetTimer(kSystemMenuTimerId, kSystemMenuTimerPeriod, NULL);
    return m_bSystemMenuOpen;
}

template <class TBase, UINT nId> BOOL CVzWS<TBase, nId>::PreTranslateMessage(MSG* pMsg)
{
    const bool bKeyMessage =
        pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_SYSKEYUP;
    // Bit 29 of lParam is set while Alt is held, which tells Alt+Space from a plain space.
    const bool bAltSpace = bKeyMessage && (pMsg->lParam & (1 << 29)) != 0 && pMsg->wParam == VK_SPACE;
    if (!bAltSpace || !::IsWindow(this->m_hWnd))
        return TBase::PreTranslateMessage(pMsg);
    const bool bPopup = (this->GetStyle() & WS_POPUP) != 0;
    // The key press opens the menu, while the release is merely swallowed. Returning TRUE for both
    // keeps default processing from opening the standard system menu as well.
    if (pMsg->message != WM_SYSKEYUP) {
        const HWND hActive = ::GetActiveWindow();
        // The menu opens if this window is active or if the active window is not a popup. Another
        // active popup, such as a dialog in front, keeps the key from opening a menu here.
        const bool bActiveAllows =
            hActive != NULL && (hActive == this->m_hWnd || !(::GetWindowLong(hActive, GWL_STYLE) & WS_POPUP));
        if (bActiveAllows && bPopup && ::GetSystemMenu(this->m_hWnd, FALSE) != NULL)
            TrackSystemMenu(NULL, true);
    }
    return bPopup;
}

// ---- the window procedure ----

template <class TBase, UINT nId>
LRESULT CVzWS<TBase, nId>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A case that breaks falls through to the base at the end. The cases that return decide for
    // themselves whether and when the base sees the message.
    switch (message) {
    case WM_DESTROY:
        // The placement is saved before the base handles the message, while the window still
        // exists and can report it.
        if (m_bSaveAtDestroy)
            SaveWindowState();
        break;
    case WM_INITDIALOG:
    case WM_CREATE:
        return OnInitialisation(message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        return OnWindowPosChanged(wParam, lParam);
    case WM_TIMER:
        // Timers with other identifiers belong to derived or base code and are passed on.
        if (wParam == kSystemMenuTimerId)
            return OnTimer(wParam, lParam);
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
        if (OnNcMouse(message, UINT(wParam)))
            return 0;
        break;
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        return OnEraseBackground(wParam, lParam);
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return OnPrint(message, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
        return OnControlColor(message, wParam, lParam);
    default:
        break;
    }
    return TBase::WindowProc(message, wParam, lParam);
}

template <class TBase, UINT nId>
LRESULT CVzWS<TBase, nId>::OnInitialisation(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base runs first, so children that its initialisation adds are there to be subclassed.
    const LRESULT lResult = TBase::WindowProc(message, wParam, lParam);
    const bool bDialogKind = this->IsKindOf(RUNTIME_CLASS(CDialog)) ||
                             this->IsKindOf(RUNTIME_CLASS(CPropertyPage)) ||
                             this->IsKindOf(RUNTIME_CLASS(CPropertySheet));
    // A dialog receives WM_CREATE before its template controls exist, so the work waits for
    // WM_INITDIALOG. Other windows get no such message and are set up at WM_CREATE.
    if (message == WM_INITDIALOG || !bDialogKind) {
        CreateSizeGripper();
        // The handle is tested again because code run by the base may have destroyed the window.
        if (m_bSubclassChildren && ::IsWindow(this->m_hWnd))
            SubclassChildControls(this->m_hWnd);
    }
    return lResult;
}

template <class TBase, UINT nId> LRESULT CVzWS<TBase, nId>::OnWindowPosChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = TBase::WindowProc(WM_WINDOWPOSCHANGED, wParam, lParam);
    if (m_wndGripper.GetSafeHwnd() != NULL) {
        if (m_bGripperMirrored != IsMirrored())
            CreateSizeGripper();
        // The second test is needed because CreateSizeGripper may have destroyed the old gripper
        // without managing to make a new one.
        if (m_wndGripper.GetSafeHwnd() != NULL)
            MoveGripperToCorner();
    }
    // The full redraw is limited to visible windows of the system dialog class whose size changed;
    // a mere move leaves the picture intact.
    const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (pPos != NULL && !(pPos->flags & SWP_NOSIZE) && this->IsWindowVisible() &&
        ClassNameOf(this->m_hWnd) == _T("#32770")) {
        // A dialog erases with its class's brush only where the system thinks it must: repaint it and its
        // children whole so the themed background stays in one piece.
        ::RedrawWindow(this->m_hWnd, NULL, NULL, kRedrawDialogAfterSize);
        // This walks the direct children and redraws each visible one with the child flags, since
        // the dialog's own redraw left them out.
        for (HWND hChild = ::GetWindow(this->m_hWnd, GW_CHILD); hChild != NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (::IsWindowVisible(hChild))
                ::RedrawWindow(hChild, NULL, NULL, kRedrawChildAfterSize);
    }
    return lResult;
}

template <class TBase, UINT nId> LRESULT CVzWS<TBase, nId>::OnTimer(WPARAM, LPARAM)
{
    // Each tick asks whether any toolkit menu is open. Once none is, the flag is cleared and the
    // timer stops itself.
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        m_bSystemMenuOpen = false;
        this->KillTimer(kSystemMenuTimerId);
    }
    return 0;
}

// True when the message was taken (answered 0 without default processing).
template <class TBase, UINT nId> bool CVzWS<TBase, nId>::OnNcMouse(UINT message, UINT nHitTest)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
        // A press elsewhere keeps its default meaning, such as moving or sizing. On the icon it is
        // taken, so the standard menu does not open too.
        if (nHitTest != HTSYSMENU)
            return false;
        TrackSystemMenu(NULL, false);
        return true;
    case WM_NCLBUTTONDBLCLK:
        // The system closes the window; open toolkit menus must not outlive it.
        if (nHitTest == HTSYSMENU)
            CVzPopupMenuWnd::stat_CloseOpenMenus();
        return false;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
        if (nHitTest == HTCAPTION) {
            POINT cursor = {};
            // The cursor position is in screen coordinates, as TrackSystemMenu expects. If it
            // cannot be read no menu opens, yet the message still counts as taken.
            if (::GetCursorPos(&cursor))
                TrackSystemMenu(&cursor, false);
            return true;
        }
        if (nHitTest != HTSYSMENU)
            return false;
        // On the icon the menu opens at the release. The press is taken without action, so default
        // processing does not respond to it.
        if (message == WM_NCRBUTTONUP)
            TrackSystemMenu(NULL, false);
        return true;
    default:
        return false;
    }
}

// ---- background painting ----

template <class TBase, UINT nId> void CVzWS<TBase, nId>::PaintBackground(CDC& dc)
{
    CRect client;
    this->GetClientRect(&client);
    CVzPaintManager* pTheme = ::GetPaintManager();
    // A background colour set on the window wins over the theme. With neither a colour nor a
    // transparent theme background nothing is drawn, and the face is left to the erase.
    if (pTheme != NULL && pTheme->QueryBackgroundTransparency(this, 0) && m_clrBackground == COLORREF(-1)) {
        // Excluding the children narrows the clip region of the caller's DC and leaves it so;
        // callers that go on drawing must save and restore it, as OnPrint does.
        CVzPaintManager::stat_ExcludeChildAreas(dc.m_hDC, this->m_hWnd,
                                                &CVzPaintManager::stat_FilterTransparentChildren);
        pTheme->PaintWindowBackground(true, dc, this, 0);
    } else if (m_clrBackground != COLORREF(-1)) {
        dc.FillSolidRect(&client, m_clrBackground);
    }
}

// The class's own handler of the message, found in its message maps (not CWnd's defaults).
template <class TBase, UINT nId> bool CVzWS<TBase, nId>::HasMessageHandler(UINT message) const
{
    // The walk starts at the most derived class and follows the links to the base maps until one
    // has no parent. Code and ID 0 match entries made for the plain message, not for commands or
    // notifications.
    for (const AFX_MSGMAP* pMap = this->GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
        if (AfxFindMessageEntry(pMap->lpEntries, message, 0, 0) != NULL)
            return true;
    return false;
}

template <class TBase, UINT nId> LRESULT CVzWS<TBase, nId>::OnPaint()
{
    // The system dialog class #32770 has a # in its name, so a window of it qualifies even when it
    // is not a CDialog.
    const bool bPaintedFirst =
        this->IsKindOf(RUNTIME_CLASS(CDialog)) || ClassNameOf(this->m_hWnd).Find(_T('#')) >= 0;
    const bool bHandler = HasMessageHandler(WM_PAINT);
    // With no handler the painting is done here and the base does not see the message. CPaintDC
    // sends the pending erase and validates the update region, which stops further WM_PAINT
    // messages.
    if (!bHandler) {
        CPaintDC dc(this);
        PaintBackground(dc);
        return 0;
    }
    if (bPaintedFirst) {
        // The handler begins painting itself, so the background goes through a window DC clipped to
        // what is to be painted (erased first, as a paint would); ending a paint here would leave the
        // handler nothing to paint.
        CRgn update;
        // GetUpdateRgn fills an existing region, so an empty one has to be created first.
        update.CreateRectRgn(0, 0, 0, 0);
        // ERROR is 0 and NULLREGION is 1, so this test passes just when there is something to
        // paint. TRUE sends the pending erase first.
        if (this->GetUpdateRgn(&update, TRUE) > NULLREGION) {
            CClientDC dc(this);
            // The update region is in client coordinates, as is this DC, so it can be used as the
            // clip without shifting.
            dc.SelectClipRgn(&update);
            PaintBackground(dc);
        }
    }
    TBase::WindowProc(WM_PAINT, 0, 0);
    return 0;
}

template <class TBase, UINT nId> LRESULT CVzWS<TBase, nId>::OnEraseBackground(WPARAM wParam, LPARAM lParam)
{
    // A class with its own erase handler gets the message with the DC untouched.
    if (HasMessageHandler(WM_ERASEBKGND))
        return TBase::WindowProc(WM_ERASEBKGND, wParam, lParam);
    const HDC hDC = reinterpret_cast<HDC>(wParam);
    const HWND hDCWindow = ::WindowFromDC(hDC);
    // A memory DC belongs to no window and yields null, so it is treated like the window's own DC.
    // A DC of another window skips the exclusion, since the child positions would not fit it.
    if (hDCWindow == NULL || hDCWindow == this->m_hWnd) {
        // Answering 1 says the background is done: the theme paints it later in PaintBackground,
        // and erasing here first would flicker.
        if ((this->GetStyle() & WS_CLIPCHILDREN) && IsParentPaintedBackground(this))
            return 1;
        CVzPaintManager::stat_ExcludeChildAreas(hDC, this->m_hWnd,
                                                &CVzPaintManager::stat_FilterTransparentChildren);
    }
    return TBase::WindowProc(WM_ERASEBKGND, wParam, lParam);
}

template <class TBase, UINT nId>
LRESULT CVzWS<TBase, nId>::OnPrint(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HDC hDC = reinterpret_cast<HDC>(wParam);
    CDC* pDC = CDC::FromHandle(hDC);
    if (pDC == NULL)
        return TBase::WindowProc(message, wParam, lParam);
    // Everything below changes the caller's DC only between these two points.
    const int nSaved = ::SaveDC(hDC);
    LPARAM nFlags = lParam;
    if (message == WM_PRINT && (lParam & PRF_NONCLIENT)) {
        // The default processing of some platforms neither prints the frame nor moves the client part
        // to its place: the frame is printed here, and the rest is printed in client coordinates.
        PrintNonClient(hDC);
        CRect window, client;
        this->GetWindowRect(&window);
        this->GetClientRect(&client);
        // The shift is the client origin measured from the window's corner. A window at (100, 100)
        // whose client starts at (108, 130) moves the origin by (8, 30).
        POINT shift = {0, 0};
        ::ClientToScreen(this->m_hWnd, &shift);
        ::OffsetViewportOrgEx(hDC, shift.x - window.left, shift.y - window.top, NULL);
        ::IntersectClipRect(hDC, client.left, client.top, client.right, client.bottom);
        // The frame is already printed, so its flag is dropped; otherwise the default processing
        // could draw it a second time, inside the client area.
        nFlags &= ~LPARAM(PRF_NONCLIENT | PRF_CHILDREN);
    }
    // The children flag is withheld from the base because the children are printed at the end by
    // stat_PrintChildWindows, and would otherwise appear twice.
    TBase::WindowProc(message, wParam, nFlags & ~LPARAM(PRF_CHILDREN));
    if (nFlags & (PRF_CLIENT | PRF_ERASEBKGND)) {
        // This inner save limits the child exclusion to the background; without it the cut-out
        // areas would stay in the clip.
        const int nClientSaved = ::SaveDC(hDC);
        for (HWND hChild = ::GetWindow(this->m_hWnd, GW_CHILD); hChild != NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(hChild))
                continue;
            CRect rect;
            ::GetWindowRect(hChild, &rect);
            this->ScreenToClient(&rect);
            ::ExcludeClipRect(hDC, rect.left, rect.top, rect.right, rect.bottom);
        }
        // A printed dialog gets no WM_ERASEBKGND: where the background routine leaves the face to the
        // erase, the face brush fills in for it.
        if (nFlags & PRF_ERASEBKGND) {
            CRect client;
            this->GetClientRect(&client);
            ::FillRect(hDC, &client, g_themedDialogBrush.Get());
        }
        PaintBackground(*pDC);
        ::RestoreDC(hDC, nClientSaved);
    }
    ::RestoreDC(hDC, nSaved);
    // The caller's own flags are tested, since nFlags may have lost this bit. The DC is back in
    // its original state by now, with the origin at the window's corner for a full print.
    if (lParam & PRF_CHILDREN)
        CVzPaintManager::stat_PrintChildWindows(this->m_hWnd, message, hDC, UINT(lParam), false);
    return 1;
}

// The frame as the system draws it: face, raised edge, caption with its text and the close button. A
// themed frame layered above paints over it.
template <class TBase, UINT nId> void CVzWS<TBase, nId>::PrintNonClient(HDC hDC)
{
    CRect window, client;
    this->GetWindowRect(&window);
    this->GetClientRect(&client);
    this->ClientToScreen(&client);
    // Both rectangles are made relative to the window's corner, which is the origin of the printed
    // picture. The client has to be shifted first, while window still holds its screen position.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    // Equal rectangles mean that there is no frame to draw.
    if (client == window)
        return;
    const DWORD dwStyle = this->GetStyle(), dwExStyle = this->GetExStyle();
    const int nSaved = ::SaveDC(hDC);
    ::ExcludeClipRect(hDC, client.left, client.top, client.right, client.bottom);
    ::FillRect(hDC, &window, ::GetSysColorBrush(COLOR_3DFACE));
    // Drawing the edge shrinks this copy to the inside of the border, while window keeps the full
    // size for the caption arithmetic.
    CRect frame = window;
    if ((dwStyle & (WS_THICKFRAME | WS_DLGFRAME)) || (dwExStyle & WS_EX_DLGMODALFRAME))
        ::DrawEdge(hDC, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST);
    else if (dwStyle & WS_BORDER)
        ::FrameRect(hDC, &frame, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the test compares the whole
    // mask; a bordered window without a caption would pass a plain non-zero test.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION && client.top > frame.top) {
        // The caption spans the client's width and fills the band above it, less the frame's own bottom
        // thickness at its top.
        const CRect caption(client.left, window.bottom - client.bottom, client.right, client.top - 1);
        const bool bActive = ::GetActiveWindow() == this->m_hWnd;
        ::DrawCaption(this->m_hWnd, hDC, &caption, DC_TEXT | DC_GRADIENT | (bActive ? DC_ACTIVE : 0));
        if (dwStyle & WS_SYSMENU) {
            // The button is a square set two pixels in from the caption's edges: a caption 21 high
            // gives 17, from right - 19 to right - 2.
            const int nButton = caption.Height() - 4;
            CRect close(caption.right - 2 - nButton, caption.top + 2, caption.right - 2, caption.bottom - 2);
            const HMENU hSystemMenu = ::GetSystemMenu(this->m_hWnd, FALSE);
            // GetMenuState returns -1 for a missing item, which has the grey bit set as well, so a
            // system menu without Close also gives a greyed button.
            const bool bGreyed =
                hSystemMenu != NULL && (::GetMenuState(hSystemMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
            ::DrawFrameControl(hDC, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE | (bGreyed ? DFCS_INACTIVE : 0));
        }
    }
    ::RestoreDC(hDC, nSaved);
}

// ---- control colours ----

template <class TBase, UINT nId>
LRESULT CVzWS<TBase, nId>::OnControlColor(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base runs first so that handlers can set text colours in the DC. Its brush is returned
    // for the kinds not themed below and replaced for the dialog and static text.
    const LRESULT lDefault = TBase::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
        // The system does not delete a brush returned here, so the shared one can be handed out
        // each time.
        return reinterpret_cast<LRESULT>(g_themedDialogBrush.Get());
    case WM_CTLCOLORSTATIC: {
        const HWND hControl = reinterpret_cast<HWND>(lParam);
        // Read-only and disabled edit controls send this message too; they keep the brush from the
        // base. The comparison ignores case because the system registers the class as "Static".
        if (hControl != NULL && ClassNameOf(hControl).CompareNoCase(_T("static")) != 0)
            return lDefault;
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // In a child window over a theme-painted background a hollow brush leaves that background
        // visible behind the text; a solid face brush would cut a plain block out of it.
        if ((this->GetStyle() & WS_CHILD) && IsParentPaintedBackground(this))
            return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
        return reinterpret_cast<LRESULT>(g_themedDialogBrush.Get());
    }
    default:
        return lDefault;
    }
}

// The template's members are defined in this source file, so any other base or timer number needs
// its own instantiation here.
template class CVzWS<CVzADLG, 301>;
