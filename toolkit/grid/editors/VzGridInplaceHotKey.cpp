#include "VzGridInplaceHotKey.h"

#include "VzGridCellHotKey.h"

CVzGridInplaceHotKey::CVzGridInplaceHotKey(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                           const CRect& rcEditor, int nPrevColumn, int nPrevRow)
    : CVzGIE<CVzEditHotKeyBase>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

DWORD CVzGridInplaceHotKey::GetKeyValue() const
{
    return CVzGridCellHotKey::stat_MakeValue(GetKeyCode(), GetModifierFlags());
}

bool CVzGridInplaceHotKey::CreateEditor()
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !m_pCell) {
        delete this;
        return false;
    }
    LOGFONT lf = {};
    HFONT hFont = m_pGrid->GetItemFont();
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!hFont || ::GetObject(hFont, sizeof(lf), &lf) != sizeof(lf) || !m_font.CreateFontIndirect(&lf)) {
        delete this;
        return false;
    }
    m_bCreating = true;
    const HWND hWnd = ::CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, m_rcEditor.left, m_rcEditor.top, m_rcEditor.Width(),
        m_rcEditor.Height(), m_pGrid->GetSafeHwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!hWnd) {
        delete this;
        return false;
    }
    if (!(this->SubclassWindow)(hWnd)) {
        ::DestroyWindow(hWnd);
        delete this;
        return false;
    }
    SetFont(&m_font, TRUE);
    if (const auto* pHotKey = dynamic_cast<const CVzGridCellHotKey*>(m_pCell)) {
        ACCEL accel = {};
        accel.fVirt = BYTE(pHotKey->GetValue() >> 16);
        accel.key = WORD(pHotKey->GetValue());
        SetAccel(accel);
    }
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    SetFocus();
    m_bCreating = false;
    return true;
}

void CVzGridInplaceHotKey::EndEdit(bool bApply, UINT nKey)
{
    if (m_nState & kStateEnding)
        return;
    m_nState |= kStateEnding;
    const HWND hWnd = m_hWnd;
    if (m_pGrid)
        m_pGrid->SetEditorExitKey(nKey);
    if (auto* pHotKey = dynamic_cast<CVzGridCellHotKey*>(m_pCell))
        pHotKey->OnHotKeyEditComplete(m_place, hWnd, bApply, GetKeyValue());
    // Destroying the window deletes this object.
    if (::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

BOOL CVzGridInplaceHotKey::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN && !(m_nState & kStateEnding) &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB) &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_SHIFT) >= 0) {
        EndEdit(pMsg->wParam == VK_RETURN, UINT(pMsg->wParam));
        return TRUE;
    }
    return CVzGIE<CVzEditHotKeyBase>::PreTranslateMessage(pMsg);
}

LRESULT CVzGridInplaceHotKey::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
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
        const LRESULT lResult = CVzGIE<CVzEditHotKeyBase>::WindowProc(message, wParam, lParam);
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
    default:
        return CVzGIE<CVzEditHotKeyBase>::WindowProc(message, wParam, lParam);
    }
}
