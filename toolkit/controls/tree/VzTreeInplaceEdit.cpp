// The tree's in-place edit: label and edit-value editing with commit on Enter or focus loss.
#include "toolkit/controls/tree/VzTreeInplaceEditors.h"

// A child edit window that hands its text to the tree at most once and then destroys itself. Enter
// and Escape arrive through the key hook, focus loss and WM_CANCELMODE through WindowProc; both
// routes end in Close, with ApplyOnce before it unless Escape was pressed. These steps can
// re-enter one another, so bits in m_nFlags block repeats, and a saved window handle is tested
// before the object is touched again.
CVzTreeCtrl::CInplaceEdit::CInplaceEdit(bool bLabelMode) : m_nFlags(bLabelMode ? kLabelMode : 0) {}

CVzTreeCtrl::CInplaceEdit* CVzTreeCtrl::CInplaceEdit::stat_Create(bool bLabelMode, DWORD dwStyle,
                                                                  const RECT& rect, CVzTreeCtrl* pTree)
{
    auto* pEdit = new CInplaceEdit(bLabelMode);
    // A window that fails half-way still gets its PostNcDestroy: the object is freed here, once.
    if (!pEdit->Create(dwStyle, rect, pTree, UINT(-1))) {
        delete pEdit;
        return nullptr;
    }
    // From here on PostNcDestroy deletes the object, so callers must neither delete the pointer
    // nor use it once the window has gone.
    pEdit->m_nFlags |= kDeleteWithWindow;
    return pEdit;
}

void CVzTreeCtrl::CInplaceEdit::PreSubclassWindow()
{
    CVzEdit::PreSubclassWindow();
    m_nFlags &= ~kCancelled;
    RegisterSpy(kKeyboard, true);
}

void CVzTreeCtrl::CInplaceEdit::PostNcDestroy()
{
    UnregisterSpy(kAllBits);
    CVzEdit::PostNcDestroy();
    if (m_nFlags & kDeleteWithWindow)
        delete this;
}

void CVzTreeCtrl::CInplaceEdit::ApplyOnce()
{
    if (m_nFlags & (kApplied | kCancelled))
        return;
    // Set before the tree is called, because ApplyEditedText may move the focus and bring
    // WM_KILLFOCUS back here.
    m_nFlags |= kApplied;
    CString strText;
    GetWindowText(strText);
    if (auto* pTree = dynamic_cast<CVzTreeCtrl*>(GetParent()))
        pTree->ApplyEditedText(strText, IsLabelMode());
}

void CVzTreeCtrl::CInplaceEdit::Close()
{
    if (m_nFlags & kClosing)
        return;
    // Destroying a focused window sends it WM_KILLFOCUS, which WindowProc must not answer with a
    // second close. The handles are copied first because PostNcDestroy may delete this object.
    m_nFlags |= kClosing;
    const HWND hParent = ::GetParent(m_hWnd);
    const HWND hSelf = m_hWnd;
    ::DestroyWindow(hSelf);
    if (hParent)
        ::SendMessage(hParent, WM_CANCELMODE, 0, 0);
}

bool CVzTreeCtrl::CInplaceEdit::OnHookSpyKeyMsg(MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) || !m_hWnd ||
        ::GetFocus() != m_hWnd || !IsWindowVisible() || (m_nFlags & kClosing))
        return false;
    const HWND hSelf = m_hWnd;
    // Escape only sets the flag, so that no later ApplyOnce reports the text.
    if (msg.wParam == VK_ESCAPE)
        m_nFlags |= kCancelled;
    else
        ApplyOnce();
    if (!::IsWindow(hSelf))
        return true;
    if (const HWND hParent = ::GetParent(hSelf))
        ::InvalidateRect(hParent, nullptr, FALSE);
    Close();
    return true;
}

LRESULT CVzTreeCtrl::CInplaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        RECT* pRect =
            wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        // Either form of lParam starts with the window rectangle, which is shrunk to the client
        // area: 100 by 20 pixels become 95 by 16.
        pRect->left += kMarginLeft;
        pRect->top += kMarginTop;
        pRect->right -= kMarginRight;
        pRect->bottom -= kMarginBottom;
        return 0;
    }
    case WM_NCPAINT: {
        CWindowDC dc(this);
        RECT window = {};
        GetWindowRect(&window);
        ::OffsetRect(&window, -window.left, -window.top);
        // The client area is cut out so that the filled rectangle paints only the margins and
        // leaves the text alone.
        dc.ExcludeClipRect(kMarginLeft, kMarginTop, window.right - kMarginRight,
                           window.bottom - kMarginBottom);
        dc.Rectangle(&window);
        return 0;
    }
    case WM_GETDLGCODE:
        return CVzEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_ACTIVATEAPP:
        if (!wParam) {
            const HWND hSelf = m_hWnd;
            SendMessage(WM_CANCELMODE);
            // Cancelling ends this editor, and with its window this object.
            if (!::IsWindow(hSelf))
                return 0;
        }
        break;
    case WM_KILLFOCUS:
    case WM_CANCELMODE: {
        const HWND hSelf = m_hWnd;
        const LRESULT lResult = CVzEdit::WindowProc(message, wParam, lParam);
        // The edit's own handling tells the tree, which may have closed this editor already.
        if (!::IsWindow(hSelf) || (m_nFlags & kClosing))
            return lResult;
        if (const HWND hParent = ::GetParent(hSelf))
            ::InvalidateRect(hParent, nullptr, FALSE);
        ApplyOnce();
        if (::IsWindow(hSelf))
            Close();
        return lResult;
    }
    default:
        break;
    }
    return CVzEdit::WindowProc(message, wParam, lParam);
}
