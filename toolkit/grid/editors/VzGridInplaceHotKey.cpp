#include "VzGridInplaceHotKey.h"

#include "VzGridCellHotKey.h"

CVzGridInplaceHotKey::CVzGridInplaceHotKey(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                           const CRect& rcEditor, int nPrevColumn, int nPrevRow)
    : CVzGIE<CVzEditHotKeyBase>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

DWORD CVzGridInplaceHotKey::GetKeyValue() const
{
    return HasKey() ? CVzGridCellHotKey::stat_MakeValue(GetKeyCode(), GetModifierFlags()) : 0;
}

bool CVzGridInplaceHotKey::CreateEditor()
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !m_pCell || !MakeEditorFont()) {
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
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    const auto* pHotKey = dynamic_cast<const CVzGridCellHotKey*>(m_pCell);
    if (pHotKey && !pHotKey->IsValueHidden() && !pHotKey->IsEmpty())
        m_dwInitial = m_dwAccepted = pHotKey->GetValue();
    ACCEL accel = {};
    accel.fVirt = BYTE(m_dwInitial >> 16);
    accel.key = WORD(m_dwInitial);
    SetAccel(accel);
    ShowOnTop();
    SetFocus();
    m_bCreating = false;
    return true;
}

bool CVzGridInplaceHotKey::ValidateValue(bool bEnding)
{
    DWORD dwValue = GetKeyValue();
    const HWND hWnd = m_hWnd;
    if (!m_pCell || !m_pCell->OnHotKeyEditNotify(m_place, hWnd, m_dwInitial, m_dwAccepted, dwValue, bEnding))
        return false;
    // The cell's hook may have ended the edit and with it this object.
    if (::IsWindow(hWnd))
        m_dwAccepted = dwValue;
    return true;
}

bool CVzGridInplaceHotKey::OnAccelChanging(const ACCEL&, const ACCEL& accelNew)
{
    if (m_bCreating || IsEnding() || !m_pCell)
        return true;
    DWORD dwValue =
        accelNew.key ? CVzGridCellHotKey::stat_MakeValue(accelNew.key, accelNew.fVirt) : 0;
    const HWND hWnd = m_hWnd;
    if (!m_pCell->OnHotKeyEditNotify(m_place, hWnd, m_dwInitial, m_dwAccepted, dwValue, false))
        return false;
    if (::IsWindow(hWnd))
        m_dwAccepted = dwValue;
    return true;
}

void CVzGridInplaceHotKey::EndEdit(bool bApply, UINT nKey)
{
    if (!BeginEnding())
        return;
    if (bApply) {
        const HWND hWnd = m_hWnd;
        bApply = ValidateValue(true);
        if (!::IsWindow(hWnd))
            return;
    }
    FinishEdit(nKey, [&](HWND hWnd) {
        if (auto* pHotKey = dynamic_cast<CVzGridCellHotKey*>(m_pCell))
            pHotKey->OnHotKeyEditComplete(m_place, hWnd, bApply, m_dwAccepted);
    });
}

BOOL CVzGridInplaceHotKey::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN && !(m_nState & kStateEnding) &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
        // Shift+Tab moves to the previous control; Shift with Enter or Escape is a key to capture.
        if (pMsg->wParam == VK_TAB) {
            MoveDialogFocus();
            return TRUE;
        }
        if ((pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && ::GetKeyState(VK_SHIFT) >= 0) {
            EndEdit(pMsg->wParam == VK_RETURN, UINT(pMsg->wParam));
            return TRUE;
        }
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
