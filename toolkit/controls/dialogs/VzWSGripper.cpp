// CVzWSGripper: window class, region, hit test and painting of the size gripper.
#include "toolkit/controls/dialogs/VzWSGripper.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"

#include <iterator>

// Presents a small triangular child window that lets the user size its parent by the corner.
// Creation cuts the window to its triangle, hit tests answer with a corner code, and WM_PAINT and
// WM_PRINTCLIENT both end in OnPaintGripper, which draws through the current theme. Whether the
// parent is maximised or mirrored is asked afresh at each hit test or paint, so no state has to be
// kept in step with it.
IMPLEMENT_DYNCREATE(CVzWSGripper, CWnd)

namespace {
// The dialog face of every theme.
constexpr int kDialogFaceColor = 1000;
} // namespace

bool CVzWSGripper::stat_RegisterWindowClass()
{
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS windowClass = {};
    // RegisterClass fails for a name that is already registered, so a class found here counts as
    // success and the call can be repeated.
    if (::GetClassInfo(hInstance, kClassName, &windowClass))
        return true;
    windowClass.style = CS_GLOBALCLASS | CS_DBLCLKS;
    windowClass.lpfnWndProc = ::DefWindowProc;
    windowClass.hInstance = hInstance;
    windowClass.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return ::RegisterClass(&windowClass) != 0;
}

CVzPaintManager* CVzWSGripper::GetBridgePaintManager()
{
    return ::GetPaintManager();
}

bool CVzWSGripper::IsParentMaximized() const
{
    const HWND hParent = ::GetParent(m_hWnd);
    return hParent != NULL && ::IsZoomed(hParent);
}

UINT CVzWSGripper::HitTest() const
{
    if (IsParentMaximized())
        return HTNOWHERE;
    const HWND hParent = ::GetParent(m_hWnd);
    const bool bMirrored = hParent != NULL && (::GetWindowLong(hParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    return bMirrored ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
}

// Only the lower-right half of the square belongs to the window: clicks on the other half reach the
// control below.
void CVzWSGripper::SetTriangleRegion()
{
    CRect client;
    GetClientRect(&client);
    const POINT corners[] = {
        {client.left, client.bottom}, {client.right, client.bottom}, {client.right, client.top}};
    const HRGN hRegion = ::CreatePolygonRgn(corners, int(std::size(corners)), ALTERNATE);
    // The system owns the region once it is set.
    if (hRegion != NULL && !::SetWindowRgn(m_hWnd, hRegion, TRUE))
        ::DeleteObject(hRegion);
}

void CVzWSGripper::OnPaintGripper(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme == NULL)
        return;
    // The background is painted here only if the theme first reports transparency; if either call
    // answers false, the solid fill below covers the area instead.
    const bool bInherited =
        pTheme->QueryBackgroundTransparency(this, 0) && pTheme->PaintWindowBackground(true, dc, this, 0);
    if (!bInherited)
        dc.FillSolidRect(&client, pTheme->ColorByIndex(kDialogFaceColor, this));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    if (!IsParentMaximized())
        pTheme->PaintResizingGripper(dc, client, this, 0);
    dc.SetBkMode(nOldMode);
    pTheme->OnPaintSessionComplete(this, 0);
}

LRESULT CVzWSGripper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The base handles creation first and its result is returned unchanged. The region is cut
        // only here, from the client size at creation.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        SetTriangleRegion();
        return lResult;
    }
    case WM_PAINT: {
        CPaintDC paintDC(this);
        CRect client;
        GetClientRect(&client);
        // Declared after paintDC, so it is destroyed first, while the paint DC still exists.
        CVzMemoryDC memoryDC(&paintDC, &client);
        OnPaintGripper(memoryDC);
        return 0;
    }
    // Nothing is erased, because OnPaintGripper fills the whole client area itself; a separate
    // erase would flicker.
    case WM_ERASEBKGND:
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATEANDEAT;
    case WM_NCHITTEST:
        return HitTest();
    case WM_PRINTCLIENT:
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            OnPaintGripper(*pDC);
        return 1;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
