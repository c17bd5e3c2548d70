// CVzDynControlBar's painting: docked, a container paints as any bar; floating, it has no bar look of
// its own and shows as its floating frame's client area around and behind its bars.
#include "toolkit/bars/docking/VzDynControlBar.h"

#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// The theme colour of a window's client background.
constexpr int kWindowBackgroundColor = 1000;
} // namespace

bool CVzDynControlBar::IsInToolkitDockBar() const
{
    return m_hWnd && DYNAMIC_DOWNCAST(CVzDockBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd))) != nullptr;
}

void CVzDynControlBar::PaintFloatingBackground(CDC& dc, bool bClientArea, const CRect& rcArea)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM && pPM->QueryBackgroundTransparency(this, 0) && pPM->PaintWindowBackground(bClientArea, dc, this))
        return;
    dc.FillSolidRect(rcArea, pPM ? pPM->ColorByIndex(kWindowBackgroundColor) : ::GetSysColor(COLOR_3DFACE));
}

void CVzDynControlBar::DoPaint(CDC* pDC)
{
    if (IsInToolkitDockBar()) {
        CVzControlBar::DoPaint(pDC);
        return;
    }
    PaintBarBackground(*pDC);
}

void CVzDynControlBar::PaintBarBackground(CDC& dc)
{
    if (IsInToolkitDockBar()) {
        CVzControlBar::PaintBarBackground(dc);
        return;
    }
    CRect rcClient;
    GetClientRect(rcClient);
    PaintFloatingBackground(dc, true, rcClient);
}

void CVzDynControlBar::PaintNonClientArea(CDC& dc)
{
    if (IsInToolkitDockBar()) {
        CVzControlBar::PaintNonClientArea(dc);
        return;
    }
    // The ring between the window and its client area, in window coordinates.
    CRect rcWindow, rcClient;
    GetWindowRect(rcWindow);
    GetClientRect(rcClient);
    ClientToScreen(rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(rcClient);
    PaintFloatingBackground(dc, false, rcWindow);
    dc.RestoreDC(nSaved);
}
