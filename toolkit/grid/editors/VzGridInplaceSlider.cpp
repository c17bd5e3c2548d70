#include "VzGridInplaceSlider.h"

#include "VzGridCellSlider.h"

#include <commctrl.h>

CVzGridInplaceSlider::CVzGridInplaceSlider(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                           const CRect& rcEditor, int nPrevColumn, int nPrevRow)
    : CVzGIE<CVzSliderWnd>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

bool CVzGridInplaceSlider::CreateEditor()
{
    auto* pSlider = dynamic_cast<CVzGridCellSlider*>(m_pCell);
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !pSlider) {
        delete this;
        return false;
    }
    m_bCreating = true;
    if (!Create(WS_CHILD | TBS_HORZ | TBS_NOTICKS, m_rcEditor, m_pGrid, 0)) {
        delete this;
        return false;
    }
    SendMessage(TBM_SETLINESIZE, 0, pSlider->GetLineSize());
    SendMessage(TBM_SETPAGESIZE, 0, pSlider->GetPageSize());
    SendMessage(TBM_SETRANGEMIN, FALSE, pSlider->GetMinimum());
    SendMessage(TBM_SETRANGEMAX, FALSE, pSlider->GetMaximum());
    SendMessage(TBM_SETPOS, TRUE, pSlider->GetPosition());
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    SetFocus();
    m_bCreating = false;
    return true;
}

void CVzGridInplaceSlider::EndEdit(bool bApply, UINT nKey)
{
    if (m_nState & kStateEnding)
        return;
    m_nState |= kStateEnding;
    const HWND hWnd = m_hWnd;
    const int nPosition = int(SendMessage(TBM_GETPOS));
    if (m_pGrid)
        m_pGrid->SetEditorExitKey(nKey);
    if (auto* pSlider = dynamic_cast<CVzGridCellSlider*>(m_pCell))
        pSlider->OnSliderEditComplete(m_place, hWnd, bApply, nPosition);
    // Destroying the window deletes this object.
    if (::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

LRESULT CVzGridInplaceSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!(m_nState & kStateEnding) && m_pCell) {
        LRESULT lResult = 0;
        if (m_pCell->OnEditorWindowProc(m_place, lResult, message, wParam, lParam, m_hWnd))
            return lResult;
    }
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KILLFOCUS: {
        const LRESULT lResult = CVzGIE<CVzSliderWnd>::WindowProc(message, wParam, lParam);
        if (!m_bCreating)
            EndEdit(true, 0);
        return lResult;
    }
    case WM_CANCELMODE:
        EndEdit(false, 0);
        return 0;
    case WM_ACTIVATEAPP:
        if (!wParam)
            EndEdit(false, 0);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            EndEdit(wParam == VK_RETURN, UINT(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return CVzGIE<CVzSliderWnd>::WindowProc(message, wParam, lParam);
}
