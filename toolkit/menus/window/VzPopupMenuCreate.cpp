// Creating the menu window over its computed rectangle, and the resizing of resizable menus by the
// gripper at their bottom (a modal loop started by the private message kMsgStartResize).
//
// Sections: creation, resizing.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/menus/window/VzScreenCopy.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// CS_VREDRAW | CS_HREDRAW | the save-bits style | CS_GLOBALCLASS.
constexpr UINT kMenuClassStyle = 0x4803;
constexpr DWORD kMenuWindowStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Whether a mouse button is down on the device this moment.
bool IsMouseButtonDown()
{
    return ::GetAsyncKeyState(VK_LBUTTON) < 0 || ::GetAsyncKeyState(VK_RBUTTON) < 0 ||
           ::GetAsyncKeyState(VK_MBUTTON) < 0;
}

} // namespace

// ---- Creation ----

bool CVzPopupMenuWnd::CreatePopupWindow(HWND hWndParent)
{
    // Field items get their fields anew below, and button rows are measured as buttons: both relaid first.
    bool bRelayout = IsButtonLayout();
    for (int i = 0; i < ItemGetCount(); ++i) {
        if (m_arrItems[i].IsInplaceEdit()) {
            m_arrItems[i].m_pInplaceEdit = nullptr;
            bRelayout = true;
        }
    }
    if (bRelayout)
        PrepareItems();
    RECT rcWindow;
    CalcWindowRect(rcWindow);
    if (::IsRectEmpty(&rcWindow))
        return false;
    LPCTSTR lpszClass = AfxRegisterWndClass(kMenuClassStyle, ::LoadCursor(nullptr, IDC_ARROW),
                                            HBRUSH(COLOR_BTNFACE + 1), nullptr);
    if (::IsWindow(hWndParent))
        ::SendMessage(hWndParent, g_nMsgPrepareDesktopBk, reinterpret_cast<WPARAM>(this), 0);
    // A menu that fades out, or shows without animation, is layered from the start and stays transparent
    // until it is shown whole.
    const bool bLayeredWindows =
        g_PaintManagerHolder.m_bLayeredWindowsPossible && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes;
    const bool bFade = IsFadeOutWanted();
    const bool bLayered = bFade || (bLayeredWindows && (m_nAnimationKind == kAnimationNone ||
                                                        m_nAnimationKind == kAnimationInstant));
    DWORD dwExStyle = 0;
    if (!IsCustomizeMode())
        dwExStyle = WS_EX_TOPMOST | (bLayered ? WS_EX_LAYERED : 0) |
                    (g_PaintManagerHolder.m_bLayeredWindowsPossible ? WS_EX_NOINHERITLAYOUT : 0);
    if (!CreateEx(dwExStyle, lpszClass, nullptr, kMenuWindowStyle, rcWindow.left, rcWindow.top,
                  rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, hWndParent, nullptr))
        return false;
    if (dwExStyle & WS_EX_LAYERED)
        ::SetLayeredWindowAttributes(m_hWnd, 0, 0, LWA_ALPHA);
    if (m_hWindowRegion) {
        // The window owns the region from here on.
        ::SetWindowRgn(m_hWnd, m_hWindowRegion, FALSE);
        m_hWindowRegion = nullptr;
    }
    // In customize mode commands are dropped into the menu.
    if (IsCustomizeMode() && !IsButtonLayout())
        if (CVzMenuNodeSite* pSite = GetCustomizeSite())
            pSite->RegisterDropTarget(this, this);
    if (IsResizableOrFileMenu())
        PrepareItems();
    CalcItemGeometry();
    // Every in-place edit item gets its hidden field; a hidden item's field waits with an empty one.
    for (int i = 0; i < ItemGetCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        if (!item.IsInplaceEdit())
            continue;
        RECT rcEdit = {}, rcInner;
        if (item.IsDisplayed() && GetItemRect(i, rcInner, true))
            item.GetContentRect(rcEdit, rcInner, IsRightToLeft());
        item.CreateInplaceEdit(this, rcEdit);
    }
    if (!IsHelpMode())
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return true;
}

// ---- Resizing ----

SIZE CVzPopupMenuWnd::CalcResizedSize(SIZE sizeStart, POINT ptStart, POINT ptNow, bool bVerticalOnly) const
{
    SIZE size = sizeStart;
    if (!bVerticalOnly)
        size.cx += ptNow.x - ptStart.x;
    size.cy += ptNow.y - ptStart.y;
    size.cx = std::clamp(size.cx, m_sizeMinResize.cx, std::max(m_sizeMinResize.cx, m_sizeMaxResize.cx));
    size.cy = std::clamp(size.cy, m_sizeMinResize.cy, std::max(m_sizeMinResize.cy, m_sizeMaxResize.cy));
    return size;
}

UINT CVzPopupMenuWnd::HitTestResizeGripper(POINT ptScreen)
{
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM || !(m_dwTrackFlags & TPMX_RESIZABLE) || !m_hWnd)
        return HTNOWHERE;
    int nBarHeight = 0, nGripperWidth = 0;
    pPM->GetMenuResizeBarMetrics(nBarHeight, nGripperWidth, this);
    RECT rcBorders = {};
    pPM->GetMenuBorderMetrics(rcBorders, this);
    RECT rcGripper = {m_rcClient.left + rcBorders.left, m_rcClient.bottom - rcBorders.bottom - nBarHeight,
                      m_rcClient.right - rcBorders.right, m_rcClient.bottom - rcBorders.bottom};
    ClientToScreen(&rcGripper);
    if (!::PtInRect(&rcGripper, ptScreen))
        return HTNOWHERE;
    if (m_dwTrackFlags & TPMX_RESIZABLE_VERTICAL)
        return HTBOTTOM;
    return ptScreen.x >= rcGripper.right - nGripperWidth ? HTBOTTOMRIGHT : HTNOWHERE;
}

void CVzPopupMenuWnd::TrackResize(int x0, int y0, bool bVerticalOnly)
{
    if (!m_hWnd)
        return;
    // The current item and its sub-menus close, and the key tips go, before the menu changes size.
    ReleaseTrackedItem(true, true, false);
    if (!IsAlive())
        return;
    TakeSiteCapture();
    ShowItemKeyTips(false);
    const bool bShadowWindow = HasShadowWindow();
    m_bResizing = true;
    const SIZE sizeStart = {m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top};
    RECT rcWindowStart;
    GetWindowRect(&rcWindowStart);
    SetCapture();
    // A bitmap shadow darkens what lies under its strips, which the window covers once it has grown:
    // the window first takes its new size less the strips, the windows below paint the strips' places,
    // and the shadow is computed over the screen there before the window takes them. False when a
    // message dispatched on the way closed the menu.
    const auto resizeWindow = [this, bShadowWindow](int cx, int cy) {
        constexpr UINT kFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
        const HWND hWndMenu = m_hWnd;
        if (bShadowWindow) {
            // The shadow window's picture fits one size of the menu: it is drawn again for the new one.
            DestroyShadowWindow();
            SetWindowPos(nullptr, 0, 0, cx, cy, kFlags);
            CreateShadowWindow();
            return true;
        }
        const int s = GetShadowSize();
        if (s > 0 && cx > s && cy > s) {
            SetWindowPos(nullptr, 0, 0, cx - s, cy - s, kFlags);
            RECT rcWindow;
            GetWindowRect(&rcWindow);
            const RECT rcStrips[] = {{rcWindow.right, rcWindow.top, rcWindow.right + s, rcWindow.bottom + s},
                                     {rcWindow.left, rcWindow.bottom, rcWindow.right + s, rcWindow.bottom + s}};
            for (const RECT& rc : rcStrips)
                ::RedrawWindow(::GetDesktopWindow(), &rc, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            CVzPaintManager::stat_PassPaintMessagesAll();
            if (!::IsWindow(hWndMenu))
                return false;
            CDC dcCopy;
            CBitmap bmpCopy;
            CBitmap* pOld = nullptr;
            m_shadowPopup.Destroy();
            m_shadowExclude.Destroy();
            if (VzCopyScreenRect(dcCopy, bmpCopy, &pOld, {rcWindow.left, rcWindow.top, rcWindow.left + cx,
                                                          rcWindow.top + cy}))
                PaintBitmapShadow(dcCopy, m_rcClient, s);
            if (pOld)
                dcCopy.SelectObject(pOld);
        }
        SetWindowPos(nullptr, 0, 0, cx, cy, kFlags);
        return true;
    };
    // The loop looks at each message before taking it: deactivation and cancel mode stay queued for
    // whoever closes the menu. A message it dispatches may close the menu, which deletes this object:
    // the loop then ends on the window's handle without touching the object again.
    const HWND hWnd = m_hWnd;
    while (::IsWindow(hWnd) && m_bResizing) {
        MSG msg;
        // Peeking delivers sent messages, which may close the menu too.
        const bool bPeeked = ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
        if (!::IsWindow(hWnd))
            return;
        // Another window took the capture: the drag is over.
        if (::GetCapture() != hWnd)
            break;
        if (!bPeeked) {
            // Nothing queued and no button down: the release went elsewhere (a hook or another loop
            // took it); waiting would wait for input that will not come.
            if (!IsMouseButtonDown())
                break;
            ::WaitMessage();
            continue;
        }
        switch (msg.message) {
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONUP:
        case WM_KEYDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            ::PeekMessage(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
            if (!::IsWindow(hWnd))
                return;
            m_bResizing = false;
            break;
        case WM_ACTIVATEAPP:
        case WM_CANCELMODE:
            m_bResizing = false;
            break;
        case WM_MOUSEMOVE: {
            ::PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
            if (!::IsWindow(hWnd))
                return;
            // Where the pointer was when it moved: by now the pointer's position may be a later one, or
            // an earlier one again, where the display echoes a move late.
            const SIZE size = CalcResizedSize(sizeStart, {x0, y0}, msg.pt, bVerticalOnly);
            const int dx = size.cx - (m_rcClient.right - m_rcClient.left);
            const int dy = size.cy - (m_rcClient.bottom - m_rcClient.top);
            if (dx == 0 && dy == 0)
                break;
            m_rcClient.right += dx;
            m_rcClient.bottom += dy;
            OnResizeDelta(dx, dy);
            RECT rcWindow;
            GetWindowRect(&rcWindow);
            if (!resizeWindow(rcWindow.right - rcWindow.left + dx, rcWindow.bottom - rcWindow.top + dy))
                return;
            PrepareItems();
            CalcItemGeometry();
            ::RedrawWindow(m_hWnd, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            CVzPaintManager::stat_PassPaintMessagesAll();
            break;
        }
        default:
            // Exactly the message looked at: a general pump would take whatever came first by then,
            // which is the release when it arrived behind a paint or a timer, and the loop would miss it.
            if (!::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE))
                break;
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(int(msg.wParam));
                m_bResizing = false;
                break;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            break;
        }
    }
    if (!::IsWindow(hWnd))
        return;
    m_bResizing = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}
