/*
 * Captures a key combination for a grid cell in a subclassed edit window. Creation loads the
 * cell's value, later changes are offered to the cell before they are taken, and an applying end
 * asks the cell once more before the result is handed over. The last accepted value is kept as one
 * packed number, with 0 for no key. Calls into the cell may destroy the editor, so the window
 * handle is copied first and tested afterwards.
 */
#include "toolkit/grid/editors/VzGridInplaceHotKey.h"

#include "toolkit/grid/cells/text/VzGridCellHotKey.h"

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
    // The object must come from new, and a caller must not touch it once false is returned.
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !m_pCell || !MakeEditorFont()) {
        delete this;
        return false;
    }
    // The edit is styled and coloured as the text editor of the same cell would be.
    bool bReadOnly = false, bPassword = false;
    COLORREF clrBack = COLORREF(-1), clrText = COLORREF(-1);
    m_pCell->QueryEditorOptions(m_place, nullptr, bReadOnly, bPassword, clrBack, clrText);
    clrText = stat_PickCellColor(m_pCell->GetTextColor(0), m_pCell->GetTextColor(1), clrText);
    clrBack = stat_PickCellColor(m_pCell->GetBkColor(0), m_pCell->GetBkColor(1), clrBack);
    if (clrText != COLORREF(-1))
        SetTextColor(clrText);
    if (clrBack != COLORREF(-1))
        SetBackgroundColor(clrBack);
    const DWORD dwStyle =
        EditStyleForCell(bReadOnly || (m_pCell->GetStyle() & kVzCellStyleReadOnly) != 0, bPassword);
    // While this is set, OnAccelChanging lets changes through without asking the cell or testing
    // ES_READONLY, so the cell's own value can be loaded even into a read-only editor.
    m_bCreating = true;
    const HWND hWnd = ::CreateWindowExW(0, L"EDIT", L"", dwStyle, m_rcEditor.left, m_rcEditor.top,
                                        m_rcEditor.Width(), m_rcEditor.Height(), m_pGrid->GetSafeHwnd(),
                                        nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!hWnd) {
        delete this;
        return false;
    }
    // The parentheses keep the SubclassWindow macro of windowsx.h from expanding in place of the
    // method.
    if (!(this->SubclassWindow)(hWnd)) {
        ::DestroyWindow(hWnd);
        delete this;
        return false;
    }
    SetFont(&m_font, TRUE);
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    if (bPassword)
        SendMessage(EM_SETPASSWORDCHAR, WPARAM(m_pCell->GetPasswordChar()));
    const auto* pHotKey = dynamic_cast<const CVzGridCellHotKey*>(m_pCell);
    if (pHotKey && !pHotKey->IsValueHidden() && !pHotKey->IsEmpty())
        m_dwInitial = m_dwAccepted = pHotKey->GetValue();
    ACCEL accel = {};
    // The value is unpacked: 0x00080041 gives fVirt 0x08, which is FCONTROL, and key 0x41, the A
    // key.
    accel.fVirt = BYTE(m_dwInitial >> 16);
    accel.key = WORD(m_dwInitial);
    SetAccel(accel);
    ShowOnTop();
    SetFocus();
    m_bCreating = false;
    return true;
}

// True does not mean the editor still exists: the caller must test the window handle again before
// touching members, as EndEdit does.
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
    // The edit control would not stop a key being captured into a read-only editor.
    if (GetStyle() & ES_READONLY)
        return false;
    // With no key the cell is offered 0, whatever modifiers fVirt holds.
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
    // A refused value still ends the edit: the cell is told with bApply false and the last
    // accepted value.
    FinishEdit(nKey, [&](HWND hWnd) {
        if (m_pCell)
            m_pCell->OnHotKeyEditComplete(m_place, hWnd, m_dwAccepted, bApply);
    });
}

BOOL CVzGridInplaceHotKey::PreTranslateMessage(MSG* pMsg)
{
    if (IsEnding())
        return FALSE;
    if (m_pCell && m_pCell->OnEditorMessage(m_place, *pMsg, m_hWnd))
        return TRUE;
    // The hot-key edit would capture these keys too: the editor takes them first. Alt combinations
    // arrive as system keys and are always captured.
    if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN) {
        // Tab and Escape are taken with any Ctrl or Shift state, so Ctrl+Tab moves the focus
        // instead of being captured; only Enter looks at Ctrl.
        switch (pMsg->wParam) {
        case VK_TAB:
            MoveDialogFocus();
            return TRUE;
        case VK_ESCAPE:
            EndEdit(false, VK_ESCAPE);
            return TRUE;
        case VK_RETURN:
            // Where the text editor would take Ctrl+Enter as a line break, it is a key to capture.
            if (IsMultiLineCell() && ::GetKeyState(VK_CONTROL) < 0)
                break;
            EndEdit(true, VK_RETURN);
            return TRUE;
        default:
            break;
        }
    }
    return CVzEditHotKeyBase::PreTranslateMessage(pMsg);
}

LRESULT CVzGridInplaceHotKey::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The cell comes first, then the shared editor answers; the edit sees only what both decline.
    if (OfferMessageToCell(message, wParam, lParam, lResult) ||
        AnswerEditorMessage(message, wParam, lParam, lResult))
        return lResult;
    return CVzGIE<CVzEditHotKeyBase>::WindowProc(message, wParam, lParam);
}
