// The inherited background: a transparent window asks itself and then its parent chain, through the
// registered request, to paint its background, so that an ancestor's gradient or skin shows through.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintRecords.h"

bool CVzPaintManager::PaintInheritedBackground(bool bClientArea, CDC& dc, CObject* pObject, LPARAM lParam)
{
    if (!pObject || !IsTransparentBackgroundFor(pObject, lParam) || !dc.GetSafeHdc())
        return false;
    CWnd* pTarget = nullptr;
    if (pObject->IsKindOf(RUNTIME_CLASS(CWnd)))
        pTarget = static_cast<CWnd*>(pObject);
    else if (pObject->IsKindOf(RUNTIME_CLASS(CVzBarButton)))
        pTarget = static_cast<CVzBarButton*>(pObject)->GetBar();
    if (!pTarget || !pTarget->GetSafeHwnd())
        return false;
    PAINTINHERITEDBACKGROUNDDATA request(bClientArea, dc, pTarget, pObject, lParam);
    for (HWND hWnd = pTarget->GetSafeHwnd(); hWnd;) {
        ::SendMessageW(hWnd, g_nMsgPaintInheritedBackground, WPARAM(&request), 0);
        if (request.m_bStop) {
            request.m_bPainted = 0;
            request.m_pWndPainted = nullptr;
            return false;
        }
        if (request.m_bPainted) {
            if (!request.m_pWndPainted)
                request.m_pWndPainted = CWnd::FromHandle(hWnd);
            return true;
        }
        // A top-level window ends the walk.
        if (!(::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
            break;
        hWnd = ::GetParent(hWnd);
    }
    return false;
}

bool CVzPaintManager::ExtensionHook(CDC* pDC, UINT nCode, const RECT& rect, CObject* pSource, WPARAM wParam,
                                    LPARAM lParam)
{
    return false;
}
