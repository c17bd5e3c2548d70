// CVzNCSB_Part: creation that survives a part deleting itself, and printing.
#include "toolkit/controls/ncscroll/VzNCSB_Part.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

CVzNCSB_Part* CVzNCSB_Part::stat_Create(HWND hWndControl, int nMode, CWnd* pParent)
{
    auto* pPart = new CVzNCSB_Part(hWndControl, nMode);
    bool bDeleted = false;
    pPart->m_pbDeleted = &bDeleted;
    if (pPart->Create(pParent)) {
        pPart->m_pbDeleted = nullptr;
        // The parts of a pop-up control are pop-ups themselves: pressing their bar must neither
        // activate them nor bring them to the foreground, which would close a pop-up list.
        if (!(pPart->GetStyle() & WS_CHILD)) {
            if (CVzScrollBar* pBar = pPart->GetHostedScrollBar()) {
                pBar->m_nMouseActivate = MA_NOACTIVATE;
                pBar->m_dwBarOptions |= CVzScrollBar::kOptionNoForeground;
            }
        }
        return pPart;
    }
    // A part whose window came to exist went with it; one that never had a window is still here.
    if (!bDeleted)
        delete pPart;
    return nullptr;
}

LRESULT CVzNCSB_Part::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEACTIVATE && !(GetStyle() & WS_CHILD))
        return MA_NOACTIVATE;
    if (message == WM_PRINTCLIENT || (message == WM_PRINT && (lParam & PRF_CLIENT))) {
        // The part shows the theme's window background where no bar covers it, as when it paints.
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect rcClient;
        GetClientRect(rcClient);
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (pTheme == nullptr || !pTheme->PaintWindowBackground(true, *pDC, this))
            pDC->FillSolidRect(rcClient, ::GetSysColor(COLOR_3DFACE));
        return 0;
    }
    return CVzNCSB_ScrollContainer::WindowProc(message, wParam, lParam);
}

void CVzNCSB_Part::PostNcDestroy()
{
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = true;
    CVzNCSB_ScrollContainer::PostNcDestroy();
}
