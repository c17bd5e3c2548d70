// The tree's in-place combo box: drop-down values with commit on Enter or focus loss.
#include "toolkit/controls/tree/VzTreeInplaceEditors.h"

CVzTreeCtrl::CInplaceComboBox* CVzTreeCtrl::CInplaceComboBox::stat_Create(DWORD dwStyle, const RECT& rect,
                                                                          CVzTreeCtrl* pTree)
{
    auto* pCombo = new CInplaceComboBox;
    // A window that fails half-way still gets its PostNcDestroy: the object is freed here, once.
    if (!pCombo->Create(dwStyle, rect, pTree, UINT(-1))) {
        delete pCombo;
        return nullptr;
    }
    pCombo->m_nFlags |= kDeleteWithWindow;
    return pCombo;
}

void CVzTreeCtrl::CInplaceComboBox::PostNcDestroy()
{
    CVzComboBox::PostNcDestroy();
    if (m_nFlags & kDeleteWithWindow)
        delete this;
}

bool CVzTreeCtrl::CInplaceComboBox::HasFocusInside() const
{
    const HWND hFocus = ::GetFocus();
    return hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

void CVzTreeCtrl::CInplaceComboBox::ApplyOnce()
{
    if (m_nFlags & kApplied)
        return;
    m_nFlags |= kApplied;
    // A list with nothing chosen has no value to report: its empty text would erase the item's.
    if ((GetStyle() & 0x3) == CBS_DROPDOWNLIST && GetCurSel() == CB_ERR)
        return;
    CString strText;
    GetWindowText(strText);
    if (auto* pTree = dynamic_cast<CVzTreeCtrl*>(GetParent()))
        pTree->ApplyEditedText(strText, false);
}

void CVzTreeCtrl::CInplaceComboBox::Close()
{
    if (m_nFlags & kClosing)
        return;
    m_nFlags |= kClosing;
    ::DestroyWindow(m_hWnd);
}

bool CVzTreeCtrl::CInplaceComboBox::OnHookSpyKeyMsg(MSG& msg)
{
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) && m_hWnd &&
        HasFocusInside() && IsWindowVisible() && !(m_nFlags & kClosing)) {
        const HWND hSelf = m_hWnd;
        if (msg.wParam == VK_RETURN)
            ApplyOnce();
        if (!::IsWindow(hSelf))
            return true;
        if (const HWND hParent = ::GetParent(hSelf))
            ::InvalidateRect(hParent, nullptr, FALSE);
        Close();
        return true;
    }
    return CVzComboBox::OnHookSpyKeyMsg(msg);
}

LRESULT CVzTreeCtrl::CInplaceComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KILLFOCUS: {
        if (const HWND hParent = ::GetParent(m_hWnd))
            ::InvalidateRect(hParent, nullptr, FALSE);
        // Closing (after Enter or Escape) moves the focus away too; that reports nothing more.
        const auto hNewFocus = reinterpret_cast<HWND>(wParam);
        if ((m_nFlags & kClosing) || (hNewFocus && (hNewFocus == m_hWnd || ::IsChild(m_hWnd, hNewFocus))))
            break;
        PostMessage(WM_CANCELMODE);
        ApplyOnce();
        return 0;
    }
    case WM_ACTIVATEAPP:
        if (!wParam)
            SendMessage(WM_CANCELMODE);
        return 0;
    case WM_CANCELMODE:
        if (m_nFlags & kClosing)
            return 0;
        {
            const HWND hSelf = m_hWnd;
            ApplyOnce();
            if (::IsWindow(hSelf))
                Close();
        }
        return 0;
    case WM_GETDLGCODE:
        return CVzComboBox::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    default:
        break;
    }
    return CVzComboBox::WindowProc(message, wParam, lParam);
}
