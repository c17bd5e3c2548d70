/*
 * Fills an otherwise empty child window with the theme's background, or with the system's face
 * colour when there is no theme or it declines to paint.
 */
#include "EmptyPaneWnd.h"

#include "VzPaintManagerAutoPtr.h"

BEGIN_MESSAGE_MAP(CEmptyPaneWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CEmptyPaneWnd::Create(CWnd* pParent, UINT nId, DWORD dwStyle)
{
    const LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, windowClass, L"", dwStyle, CRect(0, 0, 0, 0), pParent, nId);
}

BOOL CEmptyPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because OnPaint covers the whole client area; erasing
    // first would flicker.
    return TRUE;
}

void CEmptyPaneWnd::OnPaint()
{
    CPaintDC dc(this);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    if (pTheme == nullptr || !pTheme->PaintDocumentBackground(dc, this)) {
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
    }
}
