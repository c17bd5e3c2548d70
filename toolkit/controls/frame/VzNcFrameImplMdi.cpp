// The themed frame of MDI frames and MDI children: the client edge of the MDI client, activation kept
// in step with the MDI client, and system commands of children carried out through their placement.
#include "toolkit/controls/frame/VzNcFrameImpl.h"

#include "framework/include/afxext.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

constexpr WCHAR kCoverClass[] = L"Static";

// The next visible, not minimised MDI sibling of a child, searched after it and then before it.
HWND FindOtherShownChild(HWND hChild)
{
    for (const UINT nDirection : {GW_HWNDNEXT, GW_HWNDPREV})
        for (HWND hWnd = ::GetWindow(hChild, nDirection); hWnd != nullptr; hWnd = ::GetWindow(hWnd, nDirection))
            if ((::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0 && ::IsWindowVisible(hWnd) &&
                !::IsIconic(hWnd))
                return hWnd;
    return nullptr;
}

} // namespace

bool CVzNcFrameImpl::IsMdiChild() const
{
    const HWND hWnd = GetFrameHwnd();
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

HWND CVzNcFrameImpl::GetMdiClient() const
{
    CWnd* pWnd = GetFrameWnd();
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    const HWND hClient = static_cast<CMDIFrameWnd*>(pWnd)->m_hWndMDIClient;
    return hClient != nullptr && ::IsWindow(hClient) ? hClient : nullptr;
}

void CVzNcFrameImpl::UseClientEdgeOnMdiClient()
{
    const HWND hClient = GetMdiClient();
    if (hClient == nullptr)
        return;
    const LONG style = ::GetWindowLongW(hClient, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongW(hClient, GWL_EXSTYLE);
    if ((style & WS_BORDER) != 0)
        ::SetWindowLongW(hClient, GWL_STYLE, style & ~WS_BORDER);
    if ((exStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) != 0)
        ::SetWindowLongW(hClient, GWL_EXSTYLE,
                         (exStyle & ~(WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) | WS_EX_CLIENTEDGE);
}

bool CVzNcFrameImpl::IsMaximisedMdiChild() const
{
    return IsMdiChild() && ::IsZoomed(GetFrameHwnd());
}

void CVzNcFrameImpl::TakeMdiActiveState()
{
    const HWND hWnd = GetFrameHwnd();
    if (!IsMdiChild())
        return;
    const HWND hActive =
        reinterpret_cast<HWND>(::SendMessageW(::GetParent(hWnd), WM_MDIGETACTIVE, 0, 0));
    m_bActiveCaption = hActive == hWnd;
}

void CVzNcFrameImpl::ActivateMdiChild()
{
    // SetActiveWindow does nothing for a child window: the MDI client activates its children.
    const HWND hWnd = GetFrameHwnd();
    const HWND hClient = ::GetParent(hWnd);
    if (hClient != nullptr && reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0)) != hWnd)
        ::SendMessageW(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
}

LRESULT CVzNcFrameImpl::MdiChildNcActivate(WPARAM wParam, LPARAM lParam)
{
    // The system draws a child's caption while it activates it: nothing of that may reach the screen.
    const HWND hWnd = GetFrameHwnd();
    ::SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
    const LRESULT lResult = DefaultFrameProc(WM_NCACTIVATE, wParam, lParam);
    ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
    return lResult;
}

void CVzNcFrameImpl::OnMdiActivation(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    const HWND hParent = ::GetParent(hWnd);
    if (hParent != nullptr && IsMdiChild()) {
        RECT rcClient = {};
        ::GetClientRect(hParent, &rcClient);
        ::SendMessageW(hParent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.right, rcClient.bottom));
    }
    ApplyWindowRegion(nullptr);
    if (message != WM_MDIACTIVATE || !IsMdiChild())
        return;
    // Each child's caption follows the activation once, in order, instead of what paints were queued.
    const HWND hDeactivated = reinterpret_cast<HWND>(wParam);
    const HWND hActivated = reinterpret_cast<HWND>(lParam);
    MSG msg = {};
    for (const HWND hChild : {hDeactivated, hActivated})
        if (hChild != nullptr)
            while (::PeekMessageW(&msg, hChild, WM_NCPAINT, WM_NCPAINT, PM_REMOVE)) {
            }
    if (hDeactivated != nullptr)
        ::PostMessageW(hDeactivated, WM_NCACTIVATE, FALSE, 0);
    if (hActivated != nullptr)
        ::PostMessageW(hActivated, WM_NCACTIVATE, TRUE, 0);
}

bool CVzNcFrameImpl::RunPlacementSysCommand(UINT nCommand)
{
    WINDOWPLACEMENT placement = {};
    if (!GetWindowPlacement(placement))
        return false;
    switch (nCommand) {
    case SC_MINIMIZE:
        m_nRememberedShowCmd = placement.showCmd;
        placement.showCmd = SW_SHOWMINIMIZED;
        break;
    case SC_MAXIMIZE:
        placement.showCmd = SW_SHOWMAXIMIZED;
        break;
    case SC_RESTORE:
        placement.showCmd = m_nRememberedShowCmd != 0 ? m_nRememberedShowCmd : SW_RESTORE;
        if (m_nRememberedShowCmd == SW_SHOWMAXIMIZED && ::IsZoomed(GetFrameHwnd()))
            placement.showCmd = SW_RESTORE;
        m_nRememberedShowCmd = 0;
        break;
    default:
        return false;
    }
    SetWindowPlacement(placement);
    return true;
}

bool CVzNcFrameImpl::MinimiseMdiChildBehindCover(LRESULT& lResult, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    const HWND hClient = ::GetParent(hWnd);
    if (hClient == nullptr || FindOtherShownChild(hWnd) == nullptr)
        return false;
    RECT rcClient = {};
    ::GetClientRect(hClient, &rcClient);
    const HWND hCover = ::CreateWindowExW(0, kCoverClass, L"", WS_CHILD | WS_DISABLED, 0, 0, rcClient.right,
                                          rcClient.bottom, hClient, nullptr, AfxGetInstanceHandle(), nullptr);
    if (hCover != nullptr) {
        ::SetWindowPos(hCover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    ::SendMessageW(hClient, WM_MDINEXT, reinterpret_cast<WPARAM>(hWnd), 0);
    lResult = DefaultFrameProc(WM_SYSCOMMAND, wParam, lParam);
    // The next child takes over the client area the minimised one leaves.
    const HWND hActive = reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0));
    if (hActive != nullptr && hActive != hWnd) {
        ::SendMessageW(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hActive), 0);
        ::SendMessageW(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hActive), 0);
    }
    if (hCover != nullptr)
        ::DestroyWindow(hCover);
    return true;
}

void CVzNcFrameImpl::AfterMdiChildSysCommand()
{
    const HWND hWnd = GetFrameHwnd();
    if (!IsMaximisedMdiChild()) {
        ApplyWindowRegion(nullptr);
        return;
    }
    // A maximised child has no frame of its own: the MDI frame shows its caption buttons.
    ::SetWindowRgn(hWnd, nullptr, FALSE);
    if (CWnd* pWnd = GetFrameWnd(); pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(pWnd)->RecalcLayout();
    ::PostMessageW(::GetParent(hWnd), WM_MDIREFRESHMENU, 0, 0);
}
