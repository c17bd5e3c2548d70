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
    ShowOnTop();
    SetFocus();
    m_bCreating = false;
    return true;
}

void CVzGridInplaceHotKey::EndEdit(bool bApply, UINT nKey)
{
    if (!BeginEnding())
        return;
    FinishEdit(nKey, [&](HWND hWnd) {
        if (auto* pHotKey = dynamic_cast<CVzGridCellHotKey*>(m_pCell))
            pHotKey->OnHotKeyEditComplete(m_place, hWnd, bApply, GetKeyValue());
    });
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
    LRESULT lResult = 0;
    if (OfferMessageToCell(message, wParam, lParam, lResult) ||
        AnswerEditorMessage(message, wParam, lParam, lResult))
        return lResult;
    return CVzGIE<CVzEditHotKeyBase>::WindowProc(message, wParam, lParam);
}
