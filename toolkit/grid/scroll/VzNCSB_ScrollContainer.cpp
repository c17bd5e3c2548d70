// CVzNCSB_ScrollContainer. Sections: creation, messages, destruction.
#include "toolkit/grid/scroll/VzNCSB_ScrollContainer.h"

#include "toolkit/grid/scroll/VzGlobalWindowClass.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

namespace {

// WS_EX_NOINHERITLAYOUT: a right-to-left parent does not mirror the container's children.
constexpr DWORD kExNoInheritLayout = 0x100000;

// Shared by all containers, so the system is asked about the class only until it is known to
// exist.
bool g_bNcsbClassRegistered = false;

} // namespace

// ---- Creation ----

CVzNCSB_ScrollContainer::CVzNCSB_ScrollContainer(HWND hWndControl, int nMode)
    : m_hWndControl(hWndControl), m_nMode(nMode)
{
}

CVzNCSB_ScrollContainer::~CVzNCSB_ScrollContainer()
{
    delete m_pScrollBar;
}

// The control can be destroyed independently of the container, so its handle is tested on each
// use.
HWND CVzNCSB_ScrollContainer::GetControlWnd() const
{
    return m_hWndControl && ::IsWindow(m_hWndControl) ? m_hWndControl : nullptr;
}

bool CVzNCSB_ScrollContainer::stat_RegisterWindowClass()
{
    return VzRegisterGlobalWindowClass(kWindowClassName, g_bNcsbClassRegistered);
}

bool CVzNCSB_ScrollContainer::Create(CWnd* pParent)
{
    HWND hWndControl = GetControlWnd();
    if (!hWndControl || !stat_RegisterWindowClass())
        return false;
    const DWORD dwControlStyle = DWORD(::GetWindowLongPtr(hWndControl, GWL_STYLE));
    HWND hWndParent = pParent ? pParent->GetSafeHwnd() : nullptr;
    // A control that is no child, or whose given parent is missing or the desktop, gets a popup
    // container. A popup has no child id, hence the 0 below.
    const bool bChild = (dwControlStyle & WS_CHILD) && hWndParent && hWndParent != ::GetDesktopWindow();
    DWORD dwStyle = bChild ? (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) : (WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    DWORD dwExStyle = kExNoInheritLayout;
    UINT nId = bChild ? kHostId : 0;
    CRect rect(0, 0, 0, 0);
    if (m_nMode == kModeWrap && bChild) {
        // The container takes the control's place, id and visibility.
        ::GetWindowRect(hWndControl, rect);
        ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<POINT*>(&rect), 2);
        nId = UINT(::GetDlgCtrlID(hWndControl));
        dwExStyle |= WS_EX_CONTROLPARENT;
        if (dwControlStyle & WS_VISIBLE)
            dwStyle |= WS_VISIBLE;
    }
    if (!CreateEx(dwExStyle, kWindowClassName, kWindowClassName, dwStyle, rect, pParent, nId))
        return false;
    // While both are still siblings, the container is put right behind the control in the z-order,
    // which is also the tab order; only then does the control move inside. SetParent keeps the
    // control's old coordinates, so it must be moved to the container's origin afterwards.
    if (m_nMode == kModeWrap) {
        ::SetWindowPos(m_hWnd, hWndControl, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                           SWP_NOSENDCHANGING);
        ::SetParent(hWndControl, m_hWnd);
        FillClientWith(hWndControl);
        // Takes over the disabled state, so the container and its control start out alike.
        EnableWindow((dwControlStyle & WS_DISABLED) == 0);
        return true;
    }
    // A corner container hosts nothing and only paints its background.
    if (m_nMode == kModeHorzBar || m_nMode == kModeVertBar) {
        if (!CreateHostedScrollBar(bChild)) {
            // Destroying the window ends in PostNcDestroy, which deletes this object: no member
            // may be used after this call.
            DestroyWindow();
            return false;
        }
    }
    return true;
}

CVzScrollBar* CVzNCSB_ScrollContainer::CreateHostedScrollBar(bool bChild)
{
    if (!m_hWnd || (m_nMode != kModeHorzBar && m_nMode != kModeVertBar))
        return nullptr;
    // The control learns each new position, not the steps that led there, through this container,
    // which forwards to it. A bar of a top-level control (a dropped list) takes neither the
    // activation, nor the foreground, nor the mouse capture from it: it follows the mouse through the
    // hook spy.
    auto* pBar = new CVzScrollBar;
    pBar->m_dwBarOptions &= ~CVzScrollBar::kOptionNotifySteps;
    pBar->m_dwMenuFlags |= CVzScrollBar::kMenuNotifyPositions;
    if (!bChild) {
        pBar->m_nMouseActivate = MA_NOACTIVATE;
        pBar->m_dwBarOptions |= CVzScrollBar::kOptionHookSpy | CVzScrollBar::kOptionNoForeground;
    }
    // In the bar modes the container is created empty, so the bar starts empty too and gets its
    // size from a later WM_SIZE.
    CRect rcClient;
    GetClientRect(rcClient);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                          (m_nMode == kModeVertBar ? SBS_VERT : SBS_HORZ);
    bool bCreated = false;
    try {
        bCreated = pBar->Create(dwStyle, rcClient, this, kHostId) != FALSE;
    } catch (CException* e) {
        // Raised by a handler while the bar was being made: the half-made bar goes.
        e->Delete();
    }
    // The window goes before its object. m_pScrollBar is still null here, so the destructor cannot
    // delete the failed bar a second time.
    if (!bCreated) {
        if (pBar->m_hWnd)
            pBar->DestroyWindow();
        delete pBar;
        return nullptr;
    }
    // Set only on success; from here the container owns the bar, and WM_SIZE resizes it.
    m_pScrollBar = pBar;
    return pBar;
}

// ---- Messages ----

void CVzNCSB_ScrollContainer::FillClientWith(HWND hWndChild)
{
    CRect rcClient;
    GetClientRect(rcClient);
    ::MoveWindow(hWndChild, 0, 0, rcClient.Width(), rcClient.Height(), TRUE);
}

LRESULT CVzNCSB_ScrollContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (m_nMode == kModeWrap && GetControlWnd())
            FillClientWith(m_hWndControl);
        else if (m_pScrollBar && m_pScrollBar->m_hWnd)
            FillClientWith(m_pScrollBar->m_hWnd);
        break;
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(rcClient);
        CVzMemoryDC dc(&dcPaint, rcClient);
        // The theme may decline to paint, or there may be none; the system's dialog colour then
        // fills the buffer.
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (!pTheme || !pTheme->PaintWindowBackground(true, dc, this))
            dc.FillSolidRect(rcClient, ::GetSysColor(COLOR_3DFACE));
        return 0;
    }
    // The message goes on with lParam 0, which in Windows means a window's own scroll bar; the
    // hosted bar's handle would mark it as a separate control. In the other two modes the message
    // ends here.
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The control takes them as messages of its own bar.
        if ((m_nMode == kModeHorzBar || m_nMode == kModeVertBar) && GetControlWnd())
            return ::SendMessage(m_hWndControl, message, wParam, 0);
        return 0;
    // Leaving the proposed rectangle unchanged makes the whole window client area, without a
    // frame.
    case WM_NCCALCSIZE:
        return 0;
    default:
        break;
    }
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    if (m_nMode == kModeWrap && GetControlWnd()) {
        // The container only stands in for the wrapped control, so focus given to it is handed on,
        // and enabling or disabling it does the same to the control.
        if (message == WM_SETFOCUS)
            ::SetFocus(m_hWndControl);
        else if (message == WM_ENABLE || message == WM_SHOWWINDOW)
            ::EnableWindow(m_hWndControl, (GetStyle() & WS_DISABLED) == 0);
    }
    return lResult;
}

// ---- Destruction ----

void CVzNCSB_ScrollContainer::PostNcDestroy()
{
    if (m_pScrollBar && m_pScrollBar->m_hWnd)
        m_pScrollBar->DestroyWindow();
    // The object deletes itself with its window, so it must be created with new and not be deleted
    // by its creator once the window exists.
    delete this;
}
