// The in-place edit field of a menu item and the item's operations around it: the field's rectangle,
// its creation (the owner may supply its own field) and the text the painter shows while it is hidden.
//
// Sections: the item's field, the edit window, keys and validation.
#include "toolkit/menus/edit/VzPopupMenuInplaceEdit.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"

// Lets the user edit a string inside a menu item and writes it back on Enter. The item creates the
// field, its own or one supplied by the command target, and the field works on a buffer it does
// not own. Keys pass through the message callback first, then through EditValidated, which undoes
// an edit the validator refuses. Enter commits and cancels the menu, Escape returns to the menu,
// and losing the focus hides the field and discards text that was not committed.
const UINT CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection");
const UINT CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgSelectAll =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::CInPlaceEditWnd::g_nMsgSelectAll");

namespace {

// The field sits 2 px inside the item's top and bottom, 1 px from its end.
constexpr int kEditInsetY = 2, kEditInsetX = 1;
// WM_GETDLGCODE: all keys, Tab and characters.
constexpr LRESULT kEditDlgCode = DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTCHARS;

} // namespace

// ---- The item's field ----

void CVzPopupMenuWnd::MENUITEMDATA::GetContentRect(RECT& rcEdit, const RECT& rcItem, bool bRightToLeft) const
{
    // The sub-menu arrow keeps the theme's strip at the end of the item, the strip hit tests answer.
    CVzPaintManager* pPM = IsSubMenu() ? GetPaintManager() : nullptr;
    // The arrow's width is taken out of the field. For an item from 0 to 200, an edit width of 80
    // and an arrow of 15, the left-to-right field runs from 119 to 184, 65 pixels wide.
    const int a = pPM ? pPM->GetMenuSubMenuArrowWidth(m_pOwner) : 0;
    rcEdit = rcItem;
    rcEdit.top += kEditInsetY;
    rcEdit.bottom -= kEditInsetY;
    if (bRightToLeft) {
        rcEdit.left = rcItem.left + kEditInsetX;
        rcEdit.right = rcEdit.left + m_nEditWidth - a;
    } else {
        rcEdit.right = rcItem.right - kEditInsetX - a;
        rcEdit.left = rcItem.right - kEditInsetX - m_nEditWidth;
    }
}

CString CVzPopupMenuWnd::MENUITEMDATA::GetInplaceEditText() const
{
    // Text set by SetInplaceEditText hides the bound value without changing it. An item with
    // neither gives an empty string.
    if (m_nInplaceFlags & kEditOwnText)
        return m_sOwnEditText;
    return m_pBoundValue ? *m_pBoundValue : CString();
}

void CVzPopupMenuWnd::MENUITEMDATA::SetInplaceEditText(LPCTSTR lpszText)
{
    // Null and empty text both mean going back to the bound value, so an item cannot be made to
    // show an empty text of its own this way.
    if (lpszText == nullptr || *lpszText == 0) {
        m_nInplaceFlags &= BYTE(~kEditOwnText);
        m_sOwnEditText.Empty();
        return;
    }
    m_nInplaceFlags |= kEditOwnText;
    m_sOwnEditText = lpszText;
}

bool CVzPopupMenuWnd::MENUITEMDATA::CreateInplaceEdit(CVzPopupMenuWnd* pMenu, const RECT& rcEdit)
{
    if (!m_pBoundValue || !pMenu)
        return false;
    m_pInplaceEdit = nullptr;
    if (::IsWindow(m_hWndCmdTarget)) {
        // The record lives on the stack and points at m_pInplaceEdit, so the message must be sent
        // and not posted: the target fills the pointer before the call returns. If it stays null,
        // the standard field is created below.
        CreateInplaceEditData data{&m_pInplaceEdit, pMenu->GetSafeHwnd(), this, m_pBoundValue, m_pfnValidate,
                                   m_pfnCommit, m_pfnMessage, m_pHandlerCookie, rcEdit};
        ::SendMessage(m_hWndCmdTarget, g_nMsgCreateInplaceEdit, reinterpret_cast<WPARAM>(&data), 0);
        if (m_pInplaceEdit)
            return true;
    }
    auto* pEdit = new CInPlaceEditWnd(m_pBoundValue, m_pfnValidate, m_pfnCommit, m_pfnMessage, m_pHandlerCookie);
    // A field whose window cannot be created is deleted by the framework's PostNcDestroy on the way out.
    if (!pEdit->Create(pMenu, rcEdit, UINT(GetEffectiveCmdId())))
        return false;
    m_pInplaceEdit = pEdit;
    return true;
}

// ---- The edit window ----

CVzPopupMenuWnd::CInPlaceEditWnd::CInPlaceEditWnd(CString* pBuffer, MENUITEMDATA::ValidateProc pfnValidate,
                                                  MENUITEMDATA::CommitProc pfnCommit,
                                                  MENUITEMDATA::MessageProc pfnMessage, LPVOID pCookie)
    : m_pfnValidate(pfnValidate), m_pfnCommit(pfnCommit), m_pfnMessage(pfnMessage), m_pCookie(pCookie),
      m_pBuffer(pBuffer)
{
}

bool CVzPopupMenuWnd::CInPlaceEditWnd::Create(CVzPopupMenuWnd* pMenu, const RECT& rect, UINT nId)
{
    m_nState &= ~kCommitted;
    m_sSaved = m_pBuffer ? *m_pBuffer : CString();
    // Created without WS_VISIBLE, so the field stays hidden until it is shown explicitly.
    if (!CreateEx(0, L"EDIT", m_sSaved, WS_CHILD | ES_AUTOHSCROLL, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pMenu->GetSafeHwnd(), reinterpret_cast<HMENU>(UINT_PTR(nId))))
        return false;
    if (CVzPaintManager* pPM = GetPaintManager())
        SetFont(&pPM->fontNormal);
    SetSel(0, -1);
    if (pMenu->IsRightToLeft())
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    return true;
}

CVzPopupMenuWnd* CVzPopupMenuWnd::CInPlaceEditWnd::GetMenu() const
{
    // The permanent lookup finds only windows that already have a lasting object, so no temporary
    // wrapper is cast to a menu. Any other parent gives null, which callers check.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)) ? static_cast<CVzPopupMenuWnd*>(pParent)
                                                                        : nullptr;
}

// ---- Keys and validation ----

LRESULT CVzPopupMenuWnd::CInPlaceEditWnd::EditValidated(UINT message, WPARAM wParam, LPARAM lParam)
{
    CString strOld;
    GetWindowText(strOld);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    SetRedraw(FALSE);
    LRESULT lResult = 0;
    if (message == g_nMsgDeleteSelection) {
        // Without a selection the character after the caret goes, as with the Delete key: with the
        // caret at 2 in "abcd" the "c" is removed.
        if (nStart == nEnd)
            SetSel(nStart, nStart + 1);
        ReplaceSel(L"");
    } else {
        lResult = CEdit::WindowProc(message, wParam, lParam);
    }
    CString strNew;
    GetWindowText(strNew);
    // Every edited key is checked, a caret move too: a refusal keeps the old selection as well.
    if (m_pfnValidate && !m_pfnValidate(this, m_pCookie, strOld, strNew)) {
        SetWindowText(strOld);
        SetSel(nStart, nEnd);
    }
    SetRedraw(TRUE);
    Invalidate();
    UpdateWindow();
    return lResult;
}

void CVzPopupMenuWnd::CInPlaceEditWnd::OnEnter()
{
    // Set before anything can take the focus away, because WM_KILLFOCUS puts the buffer's text
    // back into a field that is not committed.
    m_nState |= kCommitted;
    CString strText;
    GetWindowText(strText);
    const HWND hWnd = m_hWnd;
    const bool bAccepted = !m_pfnValidate || m_pfnValidate(this, m_pCookie, strText, strText);
    // The callbacks may destroy the window, so its handle was copied beforehand and is tested
    // before members are used again. With a commit callback the buffer is not written here;
    // storing the text is then up to the callback.
    if (bAccepted && ::IsWindow(hWnd)) {
        if (m_pfnCommit)
            m_pfnCommit(this, m_pCookie, strText);
        else if (m_pBuffer)
            *m_pBuffer = strText;
    }
    if (::IsWindow(hWnd))
        if (CVzPopupMenuWnd* pMenu = GetMenu())
            pMenu->PostMessage(WM_CANCELMODE);
}

void CVzPopupMenuWnd::CInPlaceEditWnd::OnEscape()
{
    CVzPopupMenuWnd* pMenu = GetMenu();
    if (!pMenu)
        return;
    // Taking the focus may activate the menu and close it (with this field): only handles are trusted.
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    pMenu->SetFocus();
    if (!::IsWindow(hWndMenu))
        return;
    // Remembered before the release, so the same item can be tracked again afterwards and the user
    // is back on it in the menu.
    const int nItem = pMenu->GetTrackedItem();
    pMenu->ReleaseTrackedItem(false, true, false);
    if (pMenu->IsAlive() && nItem >= 0)
        pMenu->TrackItem(nItem, false, true, true, false);
}

LRESULT CVzPopupMenuWnd::CInPlaceEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The callback sees messages ahead of all handling here, the toolkit's own two included, and a
    // nonzero return ends the processing with its result.
    if (m_pfnMessage) {
        LRESULT lResult = 0;
        if (m_pfnMessage(&lResult, message, wParam, lParam, this, m_pCookie))
            return lResult;
    }
    if (message == g_nMsgDeleteSelection)
        return m_pfnValidate ? EditValidated(message, 0, 0) : 0;
    if (message == g_nMsgSelectAll) {
        SetSel(0, -1);
        return 0;
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        // Leaves a margin of 1 pixel at the left and top and 2 at the bottom, so a window 20 high
        // has a client area of 17. WM_NCPAINT fills this margin.
        pRect->left += 1;
        pRect->top += 1;
        pRect->bottom -= 2;
        return 0;
    }
    case WM_NCPAINT: {
        CWindowDC dc(this);
        RECT rcWindow, rcClient;
        GetWindowRect(&rcWindow);
        GetClientRect(&rcClient);
        // Both rectangles are brought to the window's corner as origin, which a window device
        // context uses. The client area is then cut out, so the fill touches the margin only.
        ClientToScreen(&rcClient);
        ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
        ::OffsetRect(&rcWindow, -rcWindow.left, -rcWindow.top);
        dc.ExcludeClipRect(&rcClient);
        CVzPaintManager* pPM = GetPaintManager();
        dc.FillSolidRect(&rcWindow, pPM ? pPM->ColorByIndex(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW));
        return 0;
    }
    case WM_GETDLGCODE:
        return kEditDlgCode;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
            OnEnter();
            return 0;
        // Modifier keys alone change no text and go to the edit control without validation.
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
            break;
        case VK_ESCAPE:
            OnEscape();
            return 0;
        default:
            if (::GetKeyState(VK_MENU) & 0x8000) {
                if (CVzPopupMenuWnd* pMenu = GetMenu())
                    pMenu->PostMessage(WM_CANCELMODE);
                // The cancel is posted, so this handler returns before the menu closes and takes
                // the field with it.
                return 0;
            }
            return EditValidated(message, wParam, lParam);
        }
        break;
    // Dropped so that the edit control's own context menu does not open over the menu.
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return 0;
    case WM_CHAR:
        // Enter was dealt with on key down; a single-line edit control would beep at the
        // character.
        if (wParam == VK_RETURN)
            return 0;
        return EditValidated(message, wParam, lParam);
    case WM_KILLFOCUS:
        ShowWindow(SW_HIDE);
        // The text is taken from the buffer as it stands now, so an abandoned edit is gone when
        // the field is shown again.
        if (!IsCommitted() && m_pBuffer)
            SetWindowText(*m_pBuffer);
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
