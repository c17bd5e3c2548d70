/*
 * Collects the row bands of the tool bar above a child window, moves them into that child's
 * coordinates and has the theme paint them there. Attach comes first and fills the band arrays
 * through AddBand, then one RectsTo call converts them, then PaintRowBackgrounds draws. The
 * conversion overwrites the bands, so a second one without a new Attach would start from the wrong
 * coordinates.
 */
#include "toolkit/bars/commandbars/ToolbarChildPaintContext.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

void ToolbarChildPaintContext::Reset()
{
    m_arrBands.RemoveAll();
    m_arrLastIndexes.RemoveAll();
    m_hWnd = nullptr;
    m_pBar = nullptr;
    m_pFrame = nullptr;
}

// The frame is the parent frame of the first window on the way that has an object; our frames are the
// framework's, so any CFrameWnd stands for the toolkit's frame here.
bool ToolbarChildPaintContext::Attach(HWND hWnd)
{
    Reset();
    if (!hWnd || !::IsWindow(hWnd))
        return false;
    for (HWND hStep = hWnd; hStep && (::GetWindowLongW(hStep, GWL_STYLE) & WS_CHILD);
         hStep = ::GetParent(hStep)) {
        CWnd* pStep = CWnd::FromHandlePermanent(hStep);
        if (!pStep)
            continue;
        if (!m_pFrame) {
            m_pFrame = pStep->GetParentFrame();
            if (!m_pFrame)
                return false;
        }
        // The starting window itself never counts as the bar; only a window above it does.
        if (hStep != hWnd && pStep->IsKindOf(RUNTIME_CLASS(CVzToolControlBar))) {
            m_hWnd = hWnd;
            m_pBar = static_cast<CVzToolControlBar*>(pStep);
            return m_pBar->CollectRowBands(this, nullptr);
        }
    }
    return false;
}

void ToolbarChildPaintContext::AddBand(const RECT& rcBand, int nLastIndex)
{
    // Both arrays grow together, because painting pairs them by index.
    m_arrBands.Add(CRect(rcBand));
    m_arrLastIndexes.Add(nLastIndex);
}

void ToolbarChildPaintContext::MapBands(HWND hWndTo, POINT offset)
{
    for (INT_PTR i = 0; i < m_arrBands.GetSize(); ++i) {
        CRect& band = m_arrBands[i];
        ::MapWindowPoints(m_pBar->m_hWnd, hWndTo, reinterpret_cast<POINT*>(&band), 2);
        band.OffsetRect(offset);
    }
}

void ToolbarChildPaintContext::RectsToClient()
{
    if (m_pBar && m_hWnd)
        MapBands(m_hWnd, POINT{0, 0});
}

void ToolbarChildPaintContext::RectsToWindow()
{
    if (!m_pBar || !m_hWnd)
        return;
    RECT rcWindow = {};
    ::GetWindowRect(m_hWnd, &rcWindow);
    // A null target maps to screen coordinates, and subtracting the window's corner makes them
    // window-relative: screen x 130 in a window at 100 becomes 30.
    MapBands(nullptr, POINT{-rcWindow.left, -rcWindow.top});
}

void ToolbarChildPaintContext::PaintRowBackgrounds(CDC& dc) const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !m_pBar)
        return;
    for (INT_PTR i = 0; i < m_arrBands.GetSize(); ++i)
        if (dc.RectVisible(&m_arrBands[i]))
            pPM->PaintToolBarRowBackground(dc, m_pBar, m_arrLastIndexes[i], m_arrBands[i]);
}
