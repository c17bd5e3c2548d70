// CVzPopupControlMenuWnd sections: size and layout around the control, the control's creation, the
// hand-over of the input the menu site catches, and the tear-off bar above the control.
#include "toolkit/pickers/VzPopupControlMenuWnd.h"

#include <algorithm>
#include <iterator>

#include "toolkit/menus/site/VzPopupMenuSite.h"

IMPLEMENT_DYNCREATE(CVzPopupControlMenuWnd, CVzPopupMenuWnd)

const UINT CVzPopupControlMenuWnd::g_nMsgControlInputRetranslate =
    ::RegisterWindowMessage(_T("CVzPopupControlMenuWnd::g_nMsgControlInputRetranslate"));
bool CVzPopupControlMenuWnd::g_bUseShadows = true;

// ---- Size and layout ----

void CVzPopupControlMenuWnd::AdjustAnimationKind(int& nKind)
{
    nKind = kAnimationInstant;
}

bool CVzPopupControlMenuWnd::UseBitmapShadow()
{
    return g_bUseShadows && CVzPopupMenuWnd::UseBitmapShadow();
}

bool CVzPopupControlMenuWnd::UseShadowWindow()
{
    return g_bUseShadows && CVzPopupMenuWnd::UseShadowWindow();
}

SIZE CVzPopupControlMenuWnd::CalcPopupSize()
{
    RECT m;
    ApplyBorderMetrics(m);
    const int s = GetShadowSize();
    return {m_sizeControl.cx + m.left + m.right + s + GetLeftAreaWidth(),
            m_sizeControl.cy + m.top + m.bottom + s};
}

bool CVzPopupControlMenuWnd::GetFileMenuPanel(RECT& rcPanel, SIZE& sizeMin)
{
    rcPanel = {};
    sizeMin = {};
    return false;
}

void CVzPopupControlMenuWnd::AdjustResizeLimits()
{
    // A resize changes the menu's client area and its control by the same amounts, so the control's
    // limits become the client area's by what stands around the control (borders, items, the resize
    // bar): measured on the windows once they exist, else estimated from the popup size (computed
    // first: it may widen the control).
    SIZE sizeAround;
    if (m_hWnd && IsControlAlive()) {
        const SIZE sizeControl = GetControlSize();
        RECT rcClient;
        CVzPopupMenuWnd::GetPopupClientRect(rcClient);
        sizeAround = {rcClient.right - rcClient.left - sizeControl.cx, rcClient.bottom - rcClient.top - sizeControl.cy};
    } else {
        const SIZE sizeWindow = CalcPopupSize();
        const int s = GetShadowSize();
        sizeAround = {sizeWindow.cx - s - m_sizeControl.cx, sizeWindow.cy - s - m_sizeControl.cy};
    }
    const int cxAround = sizeAround.cx, cyAround = sizeAround.cy;
    if (m_sizeMinControl.cx >= 0 && m_sizeMinControl.cy >= 0) {
        const SIZE current = GetMinResizeSize();
        SetMinResizeSize(std::max<int>(cxAround + m_sizeMinControl.cx, current.cx),
                         std::max<int>(cyAround + m_sizeMinControl.cy, current.cy));
    }
    if (m_sizeMaxControl.cx >= 0 && m_sizeMaxControl.cy >= 0) {
        const SIZE current = GetMaxResizeSize();
        SetMaxResizeSize(std::min<int>(cxAround + m_sizeMaxControl.cx, current.cx),
                         std::min<int>(cyAround + m_sizeMaxControl.cy, current.cy));
    }
}

void CVzPopupControlMenuWnd::GetControlRect(RECT& rect)
{
    RECT q, m;
    GetPopupClientRect(q);
    ApplyBorderMetrics(m);
    // The tear-off bar, when the menu has one, stands above the control.
    const int x = q.left + GetLeftAreaWidth() + m.left, y = q.top + m.top + GetTearOffBarHeight();
    rect = {x, y, x + m_sizeControl.cx, y + m_sizeControl.cy};
}

bool CVzPopupControlMenuWnd::CanOpenAsSubMenuOf(CVzPopupMenuWnd& parent)
{
    return !(GetTrackFlags() & (TPMX_HELP_MODE | TPMX_CUSTOMIZE_MODE)) && !parent.IsHelpMode() &&
           !parent.IsCustomizeMode();
}

HWND CVzPopupControlMenuWnd::CreateControl(const RECT&)
{
    return nullptr;
}

SIZE CVzPopupControlMenuWnd::GetControlSize()
{
    RECT rc = {};
    if (IsControlAlive())
        ::GetWindowRect(m_hWndControl, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

bool CVzPopupControlMenuWnd::CreatePopupWindow(HWND hWndParent)
{
    if (!CVzPopupMenuWnd::CreatePopupWindow(hWndParent))
        return false;
    GetControlRect(m_rcControl);
    m_hWndControl = CreateControl(m_rcControl);
    // A menu whose control failed shows empty; that is not an error.
    if (!IsControlAlive())
        return true;
    const SIZE size = GetControlSize();
    if (size.cx != m_sizeControl.cx || size.cy != m_sizeControl.cy) {
        m_sizeControl = size;
        CalcTrackPosition(true);
    }
    PlaceControl();
    AdjustResizeLimits();
    return true;
}

void CVzPopupControlMenuWnd::OnResizeDelta(int cxChange, int cyChange)
{
    m_sizeControl.cx += cxChange;
    m_sizeControl.cy += cyChange;
    PlaceControl();
}

void CVzPopupControlMenuWnd::PlaceControl()
{
    if (!IsControlAlive())
        return;
    GetControlRect(m_rcControl);
    ::SetWindowPos(m_hWndControl, nullptr, m_rcControl.left, m_rcControl.top,
                   m_rcControl.right - m_rcControl.left, m_rcControl.bottom - m_rcControl.top,
                   SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (IsWindowVisible()) {
        CClientDC dc(this);
        PaintContent(dc, true);
    }
}

LRESULT CVzPopupControlMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY || message == WM_NCDESTROY) {
        m_hWndControl = nullptr;
        m_rcControl = RECT{};
        m_bTearOffBarHover = false;
    }
    return CVzPopupMenuWnd::WindowProc(message, wParam, lParam);
}

// ---- Input hand-over ----

LRESULT CVzPopupControlMenuWnd::Retranslate(ControlInputRetranslateData& data)
{
    if (!IsControlAlive())
        return 0;
    data.pMenu = this;
    return ::SendMessage(m_hWndControl, g_nMsgControlInputRetranslate, reinterpret_cast<WPARAM>(&data), 0);
}

bool CVzPopupControlMenuWnd::IsInControl(HWND hWnd) const
{
    return hWnd && IsControlAlive() && (hWnd == m_hWndControl || ::IsChild(m_hWndControl, hWnd));
}

bool CVzPopupControlMenuWnd::stat_IsScrollBarKind(HWND hWnd)
{
    TCHAR szClass[16] = {};
    return hWnd && ::GetClassName(hWnd, szClass, int(std::size(szClass))) > 0 &&
           lstrcmpi(szClass, _T("ScrollBar")) == 0;
}

bool CVzPopupControlMenuWnd::IsScrollBarInMenu(HWND hWnd) const
{
    // The control's themed scroll bars stand beside it as children of the menu.
    return stat_IsScrollBarKind(hWnd) && ::IsChild(m_hWnd, hWnd);
}

void CVzPopupControlMenuWnd::CloseLevel()
{
    CVzPopupMenuWnd* pParent = GetParentMenu();
    if (IsRoot() || !pParent) {
        EndTracking(0);
        return;
    }
    // As a plain sub-menu's Escape: the parent's item stays current, releasing it closes this level.
    const int nItem = pParent->FindSubMenuItem(this);
    pParent->TakeSiteCapture();
    pParent->ReleaseTrackedItem(false, true, false);
    if (pParent->IsAlive() && nItem >= 0)
        pParent->TrackItem(nItem, false, true, false, false);
}

// Input during a menu's opening animation is swallowed, as it is without a window.
bool CVzPopupControlMenuWnd::IsInputHeldBack() const
{
    return !IsAlive() || GetSite().GetAnimatingMenu() != nullptr;
}

bool CVzPopupControlMenuWnd::HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn)
{
    if (IsInputHeldBack())
        return true;
    if (IsResizing()) {
        bPassOn = true;
        return false;
    }
    TranslateKeyboardEventData translate(this, bPassOn, nVirtKey, nRepCnt, nFlags);
    if (translate.Notify(g_nMsgTranslateKeyboardEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    if (nVirtKey == VK_ESCAPE && (m_nOptions & kEscapeCloses)) {
        bPassOn = false;
        CloseLevel();
        return true;
    }
    ControlInputRetranslateData data;
    data.nKind = ControlInputRetranslateData::kKeyDown;
    data.nMessageOrFlags = nFlags;
    data.nVirtKey = nVirtKey;
    data.nRepeat = nRepCnt;
    data.pbPassOn = &bPassOn;
    return Retranslate(data) != 0;
}

bool CVzPopupControlMenuWnd::HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn)
{
    if (IsInputHeldBack())
        return true;
    if (IsResizing()) {
        bPassOn = false;
        return true;
    }
    TranslateMouseWheelEventData translate{this, BYTE(bPassOn ? TranslateEventData::kPassOn : 0), message,
                                           pData};
    if (translate.Notify()) {
        bPassOn = (translate.m_nFlags & TranslateEventData::kPassOn) != 0;
        return true;
    }
    if (IsControlAlive()) {
        ControlInputRetranslateData data;
        data.nKind = ControlInputRetranslateData::kMouseWheel;
        data.nWheelValue = message;
        data.pWheelData = pData;
        data.pbPassOn = &bPassOn;
        return Retranslate(data) != 0;
    }
    if (pData && (IsInControl(::WindowFromPoint(pData->pt)) || IsInControl(::GetFocus()) ||
                  IsInControl(::GetCapture()))) {
        bPassOn = true;
        return false;
    }
    return true;
}

bool CVzPopupControlMenuWnd::HandleMouseMove(int x, int y, bool& bPassOn)
{
    if (IsInputHeldBack())
        return true;
    if (IsResizing()) {
        bPassOn = true;
        return false;
    }
    TranslateMouseMoveEventData translate(this, bPassOn, WM_MOUSEMOVE, UINT(x), UINT(y));
    if (translate.Notify(g_nMsgTranslateMouseMoveEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    POINT ptScreen = {x, y};
    ClientToScreen(&ptScreen);
    LRESULT lResult = 0;
    if (IsControlAlive()) {
        POINT ptControl = ptScreen;
        ::ScreenToClient(m_hWndControl, &ptControl);
        ControlInputRetranslateData data;
        data.nKind = ControlInputRetranslateData::kMouseMove;
        data.nMessageOrFlags = WM_MOUSEMOVE;
        data.x = ptControl.x;
        data.y = ptControl.y;
        data.pbPassOn = &bPassOn;
        lResult = Retranslate(data);
    }
    const HWND hWndUnder = ::WindowFromPoint(ptScreen), hWndCapture = ::GetCapture();
    const bool bOnTearOffBar = hWndUnder == m_hWnd && HitTestItem({x, y}) == kAreaTearOffBar;
    // Straight from the bar onto the control is a leave too.
    if (!bOnTearOffBar)
        LeaveTearOffBar();
    if (IsInControl(hWndUnder) || IsInControl(::GetFocus()) || IsInControl(hWndCapture) ||
        stat_IsScrollBarKind(hWndCapture) || IsScrollBarInMenu(hWndUnder)) {
        bPassOn = true;
        return false;
    }
    if (bOnTearOffBar) {
        HoverTearOffBar();
        return true;
    }
    if (hWndUnder != m_hWnd && PassMoveToParent(ptScreen, bPassOn))
        return true;
    return lResult != 0 || hWndUnder == m_hWnd;
}

bool CVzPopupControlMenuWnd::PassMoveToParent(POINT ptScreen, bool& bPassOn)
{
    CVzPopupMenuWnd* pParent = IsRoot() ? nullptr : GetParentMenu();
    if (!pParent || !pParent->IsAlive())
        return false;
    // Only over the menus above: a pointer that leaves for elsewhere keeps the control open, as it has
    // no item of its own to hold its parent's current item.
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    bool bOverParents = false;
    for (CVzPopupMenuWnd* pMenu = pParent; pMenu && !bOverParents; pMenu = pMenu->GetParentMenu())
        bOverParents = pMenu->GetSafeHwnd() == hWndUnder;
    if (!bOverParents)
        return false;
    const int nOpener = pParent->FindSubMenuItem(this);
    POINT ptParent = ptScreen;
    pParent->ScreenToClient(&ptParent);
    bool bParentPassOn = false;
    if (!pParent->HandleMouseMove(ptParent.x, ptParent.y, bParentPassOn)) {
        bPassOn = bPassOn || bParentPassOn;
        return false;
    }
    if (bParentPassOn) {
        bPassOn = true;
        return false;
    }
    // The parent went on to another of its items: this level closes at once, not after the delay of
    // a plain sub-menu, so the control never stays open beside another item's sub-menu.
    if (IsAlive() && pParent->IsAlive() && pParent->GetTrackedItem() != nOpener) {
        KillTimer(kTimerSubMenuClose);
        CloseMenuTree(false);
        if (pParent->IsAlive())
            pParent->TakeSiteCapture();
    }
    return true;
}

bool CVzPopupControlMenuWnd::HandleMouseClick(UINT message, int x, int y, bool& bPassOn)
{
    if (IsInputHeldBack())
        return true;
    TranslateMouseClickEventData translate(this, bPassOn, message, UINT(x), UINT(y));
    if (translate.Notify(g_nMsgTranslateMouseClickEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    POINT ptScreen = {x, y};
    ClientToScreen(&ptScreen);
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    const bool bRelease = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
    const bool bLeftPress = message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN;
    // The sizing border: as the base menu, the press starts the resize loop by a posted message.
    if ((GetTrackFlags() & TPMX_RESIZABLE) && hWndUnder == m_hWnd) {
        const LRESULT nHit = SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
        if (nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT) {
            if (!bRelease)
                PostMessage(kMsgStartResize, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
            return true;
        }
    }
    if (hWndUnder == m_hWnd && HitTestItem({x, y}) == kAreaTearOffBar) {
        OnTearOffBarClick(message);
        return true;
    }
    if (IsInControl(hWndUnder) || IsInControl(::GetFocus()) || IsInControl(::GetCapture()) ||
        IsScrollBarInMenu(hWndUnder)) {
        bPassOn = true;
        return false;
    }
    if (hWndUnder == m_hWnd) {
        const RECT& rcExclude = GetExcludeArea();
        const bool bInExclude = !::IsRectEmpty(&rcExclude) && ::PtInRect(&rcExclude, ptScreen);
        if (!bInExclude) {
            if (!IsControlAlive())
                return false;
            POINT ptControl = ptScreen;
            ::ScreenToClient(m_hWndControl, &ptControl);
            ControlInputRetranslateData data;
            data.nKind = ControlInputRetranslateData::kMouseButton;
            data.nMessageOrFlags = message;
            data.x = ptControl.x;
            data.y = ptControl.y;
            data.pbPassOn = &bPassOn;
            return Retranslate(data) != 0;
        }
        // A press on the area that opened the menu closes it; other clicks there go on as outside.
        if (bLeftPress) {
            CloseLevel();
            return true;
        }
    }
    CVzPopupMenuWnd* pParent = IsRoot() ? nullptr : GetParentMenu();
    if (pParent && pParent->IsAlive())
        return PassClickToParent(*pParent, message, ptScreen, bPassOn);
    if (IsRoot() && (bRelease || message == WM_RBUTTONUP))
        return true;
    CloseLevel();
    return true;
}

bool CVzPopupControlMenuWnd::PassClickToParent(CVzPopupMenuWnd& parent, UINT message, POINT ptScreen,
                                               bool& bPassOn)
{
    POINT ptParent = ptScreen;
    parent.ScreenToClient(&ptParent);
    const int nOpener = parent.FindSubMenuItem(this);
    if (nOpener >= 0 && parent.HitTestItem(ptParent) == nOpener &&
        stat_IsInItemEdit(parent, nOpener, ptParent)) {
        // A click into the opening item's own field closes the control and gives that field the keys.
        // No item of this toolkit carries a header-filter cell, so the click ends here.
        stat_FocusItemEdit(parent, nOpener);
        return true;
    }
    bool bParentPassOn = false;
    if (!parent.HandleMouseClick(message, ptParent.x, ptParent.y, bParentPassOn)) {
        bPassOn = bParentPassOn;
        return false;
    }
    // The parent acted on the click but left this level open: nothing is left to choose in it.
    if (!bParentPassOn && IsAlive())
        stat_CloseOpenMenus();
    bPassOn = bParentPassOn;
    return true;
}

bool CVzPopupControlMenuWnd::stat_IsInItemEdit(CVzPopupMenuWnd& menu, int nItem, POINT ptClient)
{
    const MENUITEMDATA& item = menu.ItemGetInfo(nItem);
    RECT rcInner, rcEdit;
    if (!item.IsInplaceEdit() || !menu.GetItemRect(nItem, rcInner, true))
        return false;
    item.GetContentRect(rcEdit, rcInner, menu.IsRightToLeft());
    return ::PtInRect(&rcEdit, ptClient) != FALSE;
}

void CVzPopupControlMenuWnd::stat_FocusItemEdit(CVzPopupMenuWnd& menu, int nItem)
{
    menu.TakeSiteCapture();
    menu.ReleaseTrackedItem(false, true, false);
    if (!menu.IsAlive())
        return;
    menu.TrackItem(nItem, false, true, false, false);
    MENUITEMDATA& item = menu.ItemGetInfo(nItem);
    CWnd* pEdit = item.m_pInplaceEdit;
    if (!menu.IsAlive() || !item.IsInplaceEditAllowed() || !pEdit || !pEdit->GetSafeHwnd())
        return;
    RECT rcInner, rcEdit;
    if (!pEdit->IsWindowVisible() && menu.GetItemRect(nItem, rcInner, true)) {
        item.GetContentRect(rcEdit, rcInner, menu.IsRightToLeft());
        pEdit->SetWindowPos(nullptr, rcEdit.left, rcEdit.top, rcEdit.right - rcEdit.left,
                            rcEdit.bottom - rcEdit.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    pEdit->SetFocus();
}

// ---- Tear-off bar ----

void CVzPopupControlMenuWnd::HoverTearOffBar()
{
    if (GetTrackedItem() >= 0)
        ReleaseTrackedItem(true, true, false);
    if (!IsAlive())
        return;
    TakeSiteCapture();
    m_bTearOffBarHover = true;
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    ShowTearOffTip();
}

void CVzPopupControlMenuWnd::LeaveTearOffBar()
{
    // Only on leaving: an arrow set on every move would override the control's own cursor.
    if (!m_bTearOffBarHover)
        return;
    m_bTearOffBarHover = false;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    Invalidate(FALSE);
}
