#include "toolkit/grid/editors/VzGridInplaceEditIPAddress.h"

#include "toolkit/grid/cells/text/VzGridCellIPAddress.h"

#include <commctrl.h>

CVzGridInplaceEditIPAddress* CVzGridInplaceEditIPAddress::g_pCurrent = nullptr;

namespace {

// Each field keeps its own procedure in a window property, so that it reaches it even after the
// editor object is gone.
constexpr LPCWSTR kFieldProcProperty = L"VzGridIPAddressFieldProc";
// The widest address the editor makes room for, and the height it adds to the text's.
constexpr LPCTSTR kWidestAddress = _T("   000 . 000 . 000 . 000   ");
constexpr int kExtraHeight = 2;
// The keys a field edit wants: characters, all keys and Tab.
constexpr LRESULT kFieldDialogCodes = DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;

} // namespace

CVzGridInplaceEditIPAddress::CVzGridInplaceEditIPAddress(HWND hWndParent, const GridCellPlace& place,
                                                         CVzGridCell* pCell, const CRect& rcEditor,
                                                         int nPrevColumn, int nPrevRow)
    : CVzGIE<CIPAddressCtrl>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

CVzGridInplaceEditIPAddress::~CVzGridInplaceEditIPAddress()
{
    if (g_pCurrent == this)
        g_pCurrent = nullptr;
}

bool CVzGridInplaceEditIPAddress::CreateEditor()
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !m_pCell) {
        delete this;
        return false;
    }
    if (!MakeEditorFont()) {
        delete this;
        return false;
    }
    FitAddressIntoGrid();
    m_bCreating = true;
    if (!Create(WS_CHILD, m_rcEditor, m_pGrid, kEditorControlId)) {
        delete this;
        return false;
    }
    SetFont(&m_font, TRUE);
    // The control has no read-only look: an address the grid or the cell keeps from change is shown
    // disabled.
    bool bReadOnly = false, bPassword = false;
    COLORREF clrBack = COLORREF(-1), clrText = COLORREF(-1);
    m_pCell->QueryEditorOptions(m_place, nullptr, bReadOnly, bPassword, clrBack, clrText);
    if (bReadOnly || (m_pCell->GetStyle() & kVzCellStyleReadOnly))
        EnableWindow(FALSE);
    const auto* pAddress = dynamic_cast<const CVzGridCellIPAddress*>(m_pCell);
    if (pAddress && !pAddress->IsValueHidden() && !pAddress->IsEmpty())
        m_dwInitial = m_dwAccepted = pAddress->GetValue();
    SetAddress(m_dwInitial);
    g_pCurrent = this;
    for (HWND hField = ::GetWindow(m_hWnd, GW_CHILD); hField; hField = ::GetWindow(hField, GW_HWNDNEXT)) {
        const LONG_PTR pOld =
            ::SetWindowLongPtrW(hField, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&stat_FieldWndProc));
        ::SetPropW(hField, kFieldProcProperty, reinterpret_cast<HANDLE>(pOld));
    }
    ShowOnTop();
    // A disabled control's fields take no focus: the control keeps it, as a disabled slider does.
    if (IsWindowEnabled())
        SetFieldFocus(0);
    else
        SetFocus();
    m_bCreating = false;
    return true;
}

void CVzGridInplaceEditIPAddress::FitAddressIntoGrid()
{
    CClientDC dc(m_pGrid);
    CFont* pOldFont = dc.SelectObject(&m_font);
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(kWidestAddress, rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(pOldFont);
    if (m_rcEditor.Width() < rcText.Width())
        m_rcEditor.right = m_rcEditor.left + rcText.Width();
    if (m_rcEditor.Height() < rcText.Height() + kExtraHeight)
        m_rcEditor.bottom = m_rcEditor.top + rcText.Height() + kExtraHeight;
    // Moved, not shrunk, back into the grid: right edge first, then left, bottom, top.
    CRect rcClient;
    m_pGrid->GetClientRect(rcClient);
    if (m_rcEditor.right > rcClient.right)
        m_rcEditor.OffsetRect(rcClient.right - m_rcEditor.right, 0);
    if (m_rcEditor.left < rcClient.left)
        m_rcEditor.OffsetRect(rcClient.left - m_rcEditor.left, 0);
    if (m_rcEditor.bottom > rcClient.bottom)
        m_rcEditor.OffsetRect(0, rcClient.bottom - m_rcEditor.bottom);
    if (m_rcEditor.top < rcClient.top)
        m_rcEditor.OffsetRect(0, rcClient.top - m_rcEditor.top);
}

bool CVzGridInplaceEditIPAddress::IsOwnWindow(HWND hWnd) const
{
    return hWnd && (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd));
}

void CVzGridInplaceEditIPAddress::EndEdit(bool bApply, UINT nKey)
{
    if (!BeginEnding())
        return;
    if (bApply) {
        DWORD dwAddress = 0;
        GetAddress(dwAddress);
        const HWND hWnd = m_hWnd;
        bApply = m_pCell && m_pCell->OnIPAddressEditNotify(m_place, hWnd, m_dwInitial, m_dwAccepted, dwAddress,
                                                           true);
        // The cell's hook may have ended the edit and with it this object.
        if (!::IsWindow(hWnd))
            return;
        if (bApply)
            m_dwAccepted = dwAddress;
    }
    FinishEdit(nKey, [&](HWND hWnd) {
        if (m_pCell)
            m_pCell->OnIPAddressEditComplete(m_place, hWnd, m_dwAccepted, bApply);
    });
}

LRESULT CVzGridInplaceEditIPAddress::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The cell sees every message, also while the edit is ending.
    if (OfferMessageToCell(message, wParam, lParam, lResult, true))
        return lResult;
    switch (message) {
    case WM_DESTROY:
        ReleaseFields();
        break;
    // Focus moving between the address's own fields does not end the edit.
    case WM_KILLFOCUS:
        if (!m_bCreating && !IsOwnWindow(HWND(wParam)))
            EndEdit(true, 0);
        return 0;
    case WM_KEYDOWN:
        // The fields move the caret themselves: where the grid allows, the arrows leave at once.
        if (HandleLeavingKey(wParam, lParam))
            return 0;
        break;
    default:
        if (AnswerEditorMessage(message, wParam, lParam, lResult))
            return lResult;
        break;
    }
    return CVzGIE<CIPAddressCtrl>::WindowProc(message, wParam, lParam);
}

void CVzGridInplaceEditIPAddress::ReleaseFields()
{
    for (HWND hField = ::GetWindow(m_hWnd, GW_CHILD); hField; hField = ::GetWindow(hField, GW_HWNDNEXT)) {
        if (const HANDLE hOld = ::RemovePropW(hField, kFieldProcProperty))
            ::SetWindowLongPtrW(hField, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hOld));
    }
}

LRESULT CALLBACK CVzGridInplaceEditIPAddress::stat_FieldWndProc(HWND hWnd, UINT message, WPARAM wParam,
                                                                LPARAM lParam)
{
    const auto pfnOld =
        reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(::GetPropW(hWnd, kFieldProcProperty)));
    if (message == WM_NCDESTROY)
        ::RemovePropW(hWnd, kFieldProcProperty);
    CVzGridInplaceEditIPAddress* pEditor = g_pCurrent;
    if (pEditor && !(pEditor->m_nState & kStateEnding)) {
        switch (message) {
        case WM_GETDLGCODE:
            return kFieldDialogCodes;
        case WM_KILLFOCUS:
            if (!pEditor->IsOwnWindow(HWND(wParam))) {
                pEditor->EndEdit(true, 0);
                return 0;
            }
            break;
        case WM_KEYDOWN: {
            // The editor sees the key first: Enter, Escape, Tab and the arrows may end the edit there.
            const HWND hWndEditor = pEditor->m_hWnd;
            ::SendMessage(hWndEditor, message, wParam, lParam);
            if (!::IsWindow(hWnd) || g_pCurrent != pEditor || (pEditor->m_nState & kStateEnding))
                return 0;
            break;
        }
        default:
            break;
        }
    }
    return pfnOld ? ::CallWindowProcW(pfnOld, hWnd, message, wParam, lParam)
                  : ::DefWindowProcW(hWnd, message, wParam, lParam);
}
