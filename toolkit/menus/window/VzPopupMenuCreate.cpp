// Creating the menu window over its computed rectangle, and the resizing of resizable menus by the
// gripper at their bottom.
//
// Sections: creation, resizing.
#include "VzPopupMenuWnd.h"

#include "VzPaintManager.h"

#include <algorithm>

namespace {

// CS_VREDRAW | CS_HREDRAW | the save-bits style | CS_GLOBALCLASS.
constexpr UINT kMenuClassStyle = 0x4803;
constexpr DWORD kMenuWindowStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

} // namespace

// ---- Creation ----

bool CVzPopupMenuWnd::CreatePopupWindow(HWND hWndParent)
{
    RECT rcWindow;
    CalcWindowRect(rcWindow);
    if (::IsRectEmpty(&rcWindow))
        return false;
    LPCTSTR lpszClass = AfxRegisterWndClass(kMenuClassStyle, ::LoadCursor(nullptr, IDC_ARROW),
                                            HBRUSH(COLOR_BTNFACE + 1), nullptr);
    if (::IsWindow(hWndParent))
        ::SendMessage(hWndParent, g_nMsgPrepareDesktopBk, reinterpret_cast<WPARAM>(this), 0);
    // Menus show without fading in and without fading out here, so no layered style is asked for.
    const DWORD dwExStyle = IsCustomizeMode() ? 0 : WS_EX_TOPMOST;
    if (!CreateEx(dwExStyle, lpszClass, nullptr, kMenuWindowStyle, rcWindow.left, rcWindow.top,
                  rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, hWndParent, nullptr))
        return false;
    if (m_hWindowRegion) {
        // The window owns the region from here on.
        ::SetWindowRgn(m_hWnd, m_hWindowRegion, FALSE);
        m_hWindowRegion = nullptr;
    }
    if (IsResizableOrFileMenu())
        PrepareItems();
    CalcItemGeometry();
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
