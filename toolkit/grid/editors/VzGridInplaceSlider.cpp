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
    ShowOnTop();
    SetFocus();
    m_bCreating = false;
    return true;
}

void CVzGridInplaceSlider::EndEdit(bool bApply, UINT nKey)
{
    if (!BeginEnding())
        return;
    const int nPosition = int(SendMessage(TBM_GETPOS));
    FinishEdit(nKey, [&](HWND hWnd) {
        if (auto* pSlider = dynamic_cast<CVzGridCellSlider*>(m_pCell))
            pSlider->OnSliderEditComplete(m_place, hWnd, bApply, nPosition);
    });
}

LRESULT CVzGridInplaceSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (OfferMessageToCell(message, wParam, lParam, lResult) ||
        AnswerEditorMessage(message, wParam, lParam, lResult))
        return lResult;
    switch (message) {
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
