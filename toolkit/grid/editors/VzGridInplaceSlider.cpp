/*
 * Runs a trackbar over a grid cell and keeps the last position the cell accepted. CreateEditor
 * sets the trackbar up from the cell. After that WindowProc offers each message to the cell first,
 * then to the shared editor handling, and passes the key presses left over to MoveGuarded, which
 * undoes a refused move. EndEdit checks the position a last time and reports the accepted one to
 * the cell. The cell's hooks can destroy the editor, so the window handle is tested after them
 * before a member is touched.
 */
#include "toolkit/grid/editors/VzGridInplaceSlider.h"

#include "toolkit/grid/cells/numbers/VzGridCellSlider.h"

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
    if (!MakeEditorFont()) {
        delete this;
        return false;
    }
    bool bReadOnly = false, bPassword = false;
    COLORREF clrBack = COLORREF(-1), clrText = COLORREF(-1);
    // Asked before Create, so there is no editor window to pass yet.
    m_pCell->QueryEditorOptions(m_place, nullptr, bReadOnly, bPassword, clrBack, clrText);
    // The first colour that is set wins: the cell's two, then the one from the options, then the
    // grid's window colour. With -1, -1 and RGB(255, 255, 225) the third is taken.
    for (const COLORREF clr : {m_pCell->GetBkColor(0), m_pCell->GetBkColor(1), clrBack,
                               m_pGrid->GetItemColor(COLOR_WINDOW)})
        if (clr != COLORREF(-1) && clr != CLR_INVALID) {
            SetBackgroundColor(clr);
            break;
        }
    m_bCreating = true;
    if (!Create(WS_CHILD | TBS_TOOLTIPS, m_rcEditor, m_pGrid, kEditorControlId)) {
        delete this;
        return false;
    }
    SetFont(&m_font, TRUE);
    SendMessage(TBM_SETTIPSIDE, TBTS_BOTTOM);
    // A trackbar has no read-only mode, so it is disabled instead; either source of the setting is
    // enough.
    if (bReadOnly || (m_pCell->GetStyle() & kVzCellStyleReadOnly))
        EnableWindow(FALSE);
    SendMessage(TBM_SETLINESIZE, 0, pSlider->GetLineSize());
    SendMessage(TBM_SETPAGESIZE, 0, pSlider->GetPageSize());
    // The range must be set before the position, because a trackbar cuts TBM_SETPOS to its range:
    // with the default 0 to 100, a position of 150 would end up as 100.
    SendMessage(TBM_SETRANGEMIN, FALSE, pSlider->GetMinimum());
    SendMessage(TBM_SETRANGEMAX, FALSE, pSlider->GetMaximum());
    const bool bNoValue = pSlider->IsValueHidden() || pSlider->IsEmpty();
    m_nInitial = m_nAccepted = bNoValue ? 0 : pSlider->GetPosition();
    SendMessage(TBM_SETPOS, TRUE, m_nInitial);
    ShowOnTop();
    SetFocus();
    m_bCreating = false;
    return true;
}

bool CVzGridInplaceSlider::ValidateValue(bool bEnding)
{
    int nPosition = int(SendMessage(TBM_GETPOS));
    const HWND hWnd = m_hWnd;
    if (!m_pCell || !m_pCell->OnSliderEditNotify(m_place, hWnd, m_nInitial, m_nAccepted, nPosition, bEnding))
        return false;
    // The cell's hook may have ended the edit and with it this object.
    if (::IsWindow(hWnd))
        m_nAccepted = nPosition;
    return true;
}

void CVzGridInplaceSlider::EndEdit(bool bApply, UINT nKey)
{
    if (!BeginEnding())
        return;
    if (bApply) {
        const HWND hWnd = m_hWnd;
        // A refusal only clears bApply. The completion below still runs, so the cell hears of the
        // end and gets the last accepted position with it.
        bApply = ValidateValue(true);
        if (!::IsWindow(hWnd))
            return;
    }
    FinishEdit(nKey, [&](HWND hWnd) {
        if (m_pCell)
            m_pCell->OnSliderEditComplete(m_place, hWnd, m_nAccepted, bApply);
    });
}

LRESULT CVzGridInplaceSlider::MoveGuarded(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int nBefore = int(SendMessage(TBM_GETPOS));
    const HWND hWnd = m_hWnd;
    const LRESULT lResult = CVzGIE<CVzSliderWnd>::WindowProc(message, wParam, lParam);
    // The order of the tests matters: the window is tested before any member is read, and again
    // after ValidateValue, whose hook may end the edit. With 40 accepted and a key moving to 41, a
    // refusal puts the thumb back to 40.
    if (::IsWindow(hWnd) && !IsEnding() && int(SendMessage(TBM_GETPOS)) != nBefore && !ValidateValue(false) &&
        ::IsWindow(hWnd))
        SendMessage(TBM_SETPOS, TRUE, m_nAccepted);
    return lResult;
}

LRESULT CVzGridInplaceSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The cell sees every message, also while the edit is ending.
    if (OfferMessageToCell(message, wParam, lParam, lResult, true) ||
        AnswerEditorMessage(message, wParam, lParam, lResult))
        return lResult;
    if (message != WM_KEYDOWN)
        return CVzGIE<CVzSliderWnd>::WindowProc(message, wParam, lParam);
    // The thumb has no edge to wait for: the arrows leave at once where the grid allows.
    if (HandleLeavingKey(wParam, lParam))
        return 0;
    return MoveGuarded(message, wParam, lParam);
}
