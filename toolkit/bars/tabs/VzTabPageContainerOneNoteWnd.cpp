/*
 * Gives the page container a strip of its own kind and answers the requests by which windows
 * inside it ask for the background behind them. A request arrives in WindowProc as a pointer in
 * wParam; PaintPageBackground draws into the request's DC and sets m_bPainted. The colours come
 * from the selected tab, so without a live strip or a selected tab the request stays unanswered.
 * m_nPageBackgroundOptions decides whether requests are taken here or go to the base class, and
 * whether the fill is plain or a gradient.
 */
#include "toolkit/bars/tabs/VzTabPageContainerOneNoteWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/tabs/VzTWPC.h"
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"

IMPLEMENT_DYNCREATE(CVzTabPageContainerOneNoteWnd, CVzTabPageContainerWnd)

namespace {

constexpr int kGradientSteps = 256;

} // namespace

CVzTabWnd* CVzTabPageContainerOneNoteWnd::OnCreateTabWnd()
{
    return new CVzTWPC<CVzTabOneNoteWnd>;
}

LRESULT CVzTabPageContainerOneNoteWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzPaintManager::g_nMsgPaintInheritedBackground &&
        (m_nPageBackgroundOptions & kPageBackgroundTabColor)) {
        if (auto* pRequest = reinterpret_cast<CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA*>(wParam))
            PaintPageBackground(*pRequest);
        // Zero is returned whether or not anything was painted; the result travels in m_bPainted.
        return 0;
    }
    return CVzTabPageContainerWnd::WindowProc(message, wParam, lParam);
}

void CVzTabPageContainerOneNoteWnd::PaintPageBackground(
    CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA& request)
{
    auto* pStrip = DYNAMIC_DOWNCAST(CVzTabOneNoteWnd, m_pWndStrip);
    if (!pStrip || !pStrip->GetSafeHwnd() || !request.m_pDC || !request.m_pWndTarget)
        return;
    const int nSelected = pStrip->GetSelectedIndex();
    const CVzTabWnd::TAB_ITEM_INFO* pSelected = pStrip->GetItemAt(nSelected);
    const HWND hWndTarget = request.m_pWndTarget->GetSafeHwnd();
    if (!pSelected || hWndTarget == m_hWnd || hWndTarget == pStrip->m_hWnd)
        return;
    request.m_bPainted = 1;
    COLORREF clrFill1 = COLORREF(-1), clrFill2 = COLORREF(-1);
    pStrip->GetItemColors(nSelected, true, false, pSelected->IsEnabled(), nullptr, nullptr, &clrFill1,
                          &clrFill2, nullptr);
    CDC& dc = *request.m_pDC;
    if (!(m_nPageBackgroundOptions & kPageBackgroundGradient)) {
        const RECT rcRendering = request.GetRenderingRect();
        dc.FillSolidRect(&rcRendering, clrFill2);
        return;
    }
    // The page area for strips before it, the whole client for strips after it, in the target's terms.
    const int nOrientation = pStrip->GetOrientation();
    CRect rcArea;
    GetClientRect(rcArea);
    // reposQuery only computes the rectangle the bars leave free for the page; no window moves.
    if (nOrientation == 0 || nOrientation == 2)
        RepositionBars(0, 0xFFFF, kFirstPageId, reposQuery, rcArea, nullptr, TRUE);
    ::MapWindowPoints(m_hWnd, hWndTarget, reinterpret_cast<POINT*>(&rcArea), 2);
    // Here the DC starts at the window's corner, not the client's: with a client area 2 pixels in
    // from that corner, the area shifts by 2, 2.
    if (!request.m_bClientArea) {
        CRect rcWindow, rcClient;
        ::GetWindowRect(hWndTarget, &rcWindow);
        ::GetClientRect(hWndTarget, &rcClient);
        ::MapWindowPoints(hWndTarget, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        rcArea.OffsetRect(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top);
    }
    const bool bFirstLight = nOrientation == 0 || nOrientation == 3;
    CVzPaintManager::stat_PaintGradientRect(dc, rcArea, bFirstLight ? clrFill1 : clrFill2,
                                            bFirstLight ? clrFill2 : clrFill1, nOrientation <= 1,
                                            kGradientSteps);
}
