// The text field's in-place editor: creation, the frame, keys with verification, and the keys taken
// before translation so that no accelerator of the frame sees them.
#include "toolkit/pickers/toolfields/VzBarTextFieldInPlaceEditWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

// GetKeyState answers for the moment the current message was taken from the queue, so the
// modifiers match the key being handled; the mask drops the toggle bit.
bool IsDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

} // namespace

// The buffer and button are held by address, so both must outlive the editor. Bar, window handle,
// class and index are noted now so that IsButtonAlive can later compare them without trusting the
// button pointer; without a bar the index is -1.
CVzBarTextFieldButton::CInPlaceEditWnd::CInPlaceEditWnd(CVzBarTextFieldButton& button, CString& strBuffer,
                                                        VerifyProc pfnVerify, KeyProc pfnKey)
    : m_pButton(&button), m_pBuffer(&strBuffer), m_pfnVerify(pfnVerify), m_pfnKey(pfnKey), m_pCookie(&button),
      m_pBar(button.GetBar()), m_hWndBar(m_pBar ? m_pBar->GetSafeHwnd() : nullptr),
      m_pButtonClass(button.GetRuntimeClass()), m_nButtonIndex(m_pBar ? m_pBar->FindButtonIndex(&button) : -1)
{
    CVzBarTextFieldButton::g_pEditWnd = this;
    // The field's own menu offers the clipboard commands; the edit's menu would double them.
    ModifyOptions(kOptEditCommands, 0);
}

CVzBarTextFieldButton::CInPlaceEditWnd::~CInPlaceEditWnd()
{
    // Clears the shared pointer only while it still names this editor, so a late destruction
    // doesn't wipe out a successor that has registered itself.
    if (CVzBarTextFieldButton::g_pEditWnd == this)
        CVzBarTextFieldButton::g_pEditWnd = nullptr;
}

bool CVzBarTextFieldButton::CInPlaceEditWnd::Create()
{
    // Returns before any window exists, so PostNcDestroy doesn't run here and the object stays
    // with the caller.
    if (!m_pBar || !m_hWndBar)
        return false;
    const CRect rcText = m_pButton->GetTextRect(m_pButton->GetRect());
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
    if (!CreateEx(0, _T("EDIT"), *m_pBuffer, kStyle, rcText.left, rcText.top, rcText.Width(), rcText.Height(),
                  m_hWndBar, reinterpret_cast<HMENU>(UINT_PTR(m_pButton->GetCmdID()))))
        return false;
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        SetFont(&pPM->fontNormal, FALSE);
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    if (g_ResourceManager->IsRightToLeftLanguage() == 1)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // From here on losing the focus cancels the edit through WM_KILLFOCUS, so the text, font and
    // selection are set up first.
    SetFocus();
    UpdateWindow();
    return true;
}

void CVzBarTextFieldButton::CInPlaceEditWnd::PostNcDestroy()
{
    CVzEditBase::PostNcDestroy();
    // Must stay last: no member may be touched afterwards. It also means that the editor has to be
    // allocated with new.
    delete this;
}

bool CVzBarTextFieldButton::CInPlaceEditWnd::IsButtonAlive() const
{
    // The bar pointer is only compared, not followed, until the permanent handle map confirms that
    // the handle still belongs to that same object; a destroyed bar, or a reused handle, stops
    // here.
    if (!m_pBar || !::IsWindow(m_hWndBar) || CWnd::FromHandlePermanent(m_hWndBar) != m_pBar)
        return false;
    // The lookup uses the index noted at construction, so a button that has moved to another place
    // counts as gone and the window falls back to plain edit behaviour.
    CVzBarButton* pAtIndex = m_pBar->GetButton(m_nButtonIndex);
    // A button replaced at the same place by another object fails the class or pointer check.
    return pAtIndex == m_pButton && pAtIndex->GetRuntimeClass() == m_pButtonClass &&
           m_pButton->CtrlGet() == this;
}

void CVzBarTextFieldButton::CInPlaceEditWnd::MarkEndingAndPostCancel()
{
    // WindowProc comes here for each message that arrives while a menu is open or a bar is
    // dragged; the flag lets only the first one post a cancel.
    if (IsEnding())
        return;
    m_nEnding |= kEnding;
    // Posted rather than called, so the message in progress finishes before CancelEdit can take
    // the window down.
    PostMessage(kMsgCancelEdit);
}

void CVzBarTextFieldButton::CInPlaceEditWnd::PaintFrame()
{
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(rc);
    // Moves the screen rectangle to the origin that a window DC uses: an editor 80 by 20 anywhere
    // on the screen becomes (0,0)-(80,20), and its bottom strip starts at y = 18.
    rc.OffsetRect(-rc.left, -rc.top);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const COLORREF color = pPM ? pPM->ColorByIndex(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW);
    dc.FillSolidRect(rc.left, rc.top, kFrameWidth, rc.Height(), color);
    dc.FillSolidRect(rc.left, rc.top, rc.Width(), kFrameWidth, color);
    dc.FillSolidRect(rc.left, rc.bottom - kFrameWidth, rc.Width(), kFrameWidth, color);
}

// Every change goes past the verify callback: refused, the old text and selection come back, and the
// edit repaints once at the end rather than showing the refused text.
LRESULT CVzBarTextFieldButton::CInPlaceEditWnd::ProcessVerified(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The edit applies the change by itself, so text and selection are noted beforehand; comparing
    // afterwards is what tells a real change from a mere caret move.
    CString strOld;
    GetWindowText(strOld);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    SetRedraw(FALSE);
    const LRESULT lResult = CVzEditBase::WindowProc(nMsg, wParam, lParam);
    CString strNew;
    GetWindowText(strNew);
    if (strNew != strOld) {
        // Without a callback each change is accepted. If "12" with the caret at 2 becomes "12x"
        // and the callback refuses, the window gets "12" and the caret at 2 back, and the buffer
        // isn't touched.
        if (!m_pfnVerify || m_pfnVerify(*this, m_pCookie, strOld, strNew)) {
            *m_pBuffer = strNew;
        } else {
            SetWindowText(strOld);
            SetSel(nStart, nEnd);
        }
    }
    // Turning redraw on again paints nothing by itself, hence the explicit invalidation and
    // update.
    SetRedraw(TRUE);
    Invalidate();
    UpdateWindow();
    return lResult;
}

bool CVzBarTextFieldButton::CInPlaceEditWnd::HandleEndingKey(UINT nVirtKey)
{
    // Kept in a local because CancelEdit and ApplyEdit may destroy this editor, after which its
    // members can't be read.
    CVzBarTextFieldButton* pButton = m_pButton;
    const bool bAlt = IsDown(VK_MENU), bCtrl = IsDown(VK_CONTROL);
    // Alt with Ctrl is let through because AltGr reports itself that way, and it is needed to type
    // characters on many keyboard layouts.
    if (nVirtKey == VK_ESCAPE || (bAlt && !bCtrl)) {
        pButton->CancelEdit();
        return true;
    }
    if (pButton->IsComboField() && (nVirtKey == VK_UP || nVirtKey == VK_DOWN || nVirtKey == VK_F4)) {
        // Bar and handle are copied before ApplyEdit for the check that the button is still in its
        // bar; applying may have changed the bar.
        CVzToolControlBar* pBar = m_pBar;
        const HWND hWndBar = m_hWndBar;
        pButton->ApplyEdit();
        // The editor is gone; the list opens at the bar's origin with the applied text selected.
        if (stat_IsInBar(pButton, pBar, hWndBar))
            pButton->OnTrackPopup(CPoint(0, 0), true, false);
        return true;
    }
    if (nVirtKey == VK_RETURN) {
        CString strText;
        GetWindowText(strText);
        // The comparison is with the last accepted text, so text that reached the window without
        // ProcessVerified is checked here too. When refused, the buffer keeps its accepted text
        // and the edit is still applied.
        if (!m_pfnVerify || m_pfnVerify(*this, m_pCookie, *m_pBuffer, strText))
            *m_pBuffer = strText;
        pButton->ApplyEdit();
        return true;
    }
    return false;
}

LRESULT CVzBarTextFieldButton::CInPlaceEditWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The button's hook comes before everything else, even the alive check; when it takes a
    // message, the result it stored is returned.
    if (m_pfnKey && m_pfnKey(lResult, nMsg, wParam, lParam, *this, m_pCookie))
        return lResult;
    // Once the button is gone the window acts as a plain edit, so the cases below may use
    // m_pButton and m_pBar freely.
    if (!IsButtonAlive())
        return CVzEditBase::WindowProc(nMsg, wParam, lParam);
    // A menu or a bar drag takes the input away: the edit ends as when the focus leaves.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen() || CVzControlBar::stat_GetDraggingBar())
        MarkEndingAndPostCancel();
    switch (nMsg) {
    case WM_NCCALCSIZE: {
        // lParam points to a RECT or to NCCALCSIZE_PARAMS, whose first member is that rectangle,
        // so one cast serves both. An 80 by 20 window gets a client area of 78 by 16.
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        pRect->left += kFrameWidth;
        pRect->top += kFrameWidth;
        pRect->bottom -= kFrameWidth;
        return 0;
    }
    case WM_NCPAINT:
        PaintFrame();
        return 0;
    case WM_GETDLGCODE:
        return kDialogCode;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return 0;
    // Default handling would turn this message into WM_CONTEXTMENU and so open a second menu;
    // returning 0 prevents that.
    case WM_RBUTTONUP: {
        CPoint point;
        ::GetCursorPos(&point);
        m_pBar->ScreenToClient(&point);
        m_pButton->ShowContextMenu(point);
        return 0;
    }
    case WM_CONTEXTMENU: {
        CRect rc;
        GetWindowRect(rc);
        // This message can come from the keyboard, with no useful mouse position, so the menu
        // opens at the editor's centre.
        CPoint point = rc.CenterPoint();
        m_pBar->ScreenToClient(&point);
        m_pButton->ShowContextMenu(point);
        return 0;
    }
    case WM_KEYDOWN:
        if (HandleEndingKey(UINT(wParam)))
            return 0;
        if (IsDown(VK_MENU) && !IsDown(VK_CONTROL)) {
            m_pButton->CancelEdit();
            return 0;
        }
        // Keys such as Delete change the text on the key press itself; a letter changes nothing
        // until its WM_CHAR, so it reaches the callback only there.
        return ProcessVerified(nMsg, wParam, lParam);
    case WM_CHAR:
        return ProcessVerified(nMsg, wParam, lParam);
    case WM_KILLFOCUS:
        // The edit handles the loss of focus first, while its window still exists, since
        // CancelEdit may destroy it.
        CVzEditBase::WindowProc(nMsg, wParam, lParam);
        m_pButton->CancelEdit();
        return 0;
    case WM_CANCELMODE:
    case kMsgCancelEdit:
        m_pButton->CancelEdit();
        return 0;
    default:
        return CVzEditBase::WindowProc(nMsg, wParam, lParam);
    }
}

BOOL CVzBarTextFieldButton::CInPlaceEditWnd::PreTranslateMessage(MSG* pMsg)
{
    if (stat_IsMousePress(pMsg->message) && pMsg->hwnd != m_hWnd) {
        MarkEndingAndPostCancel();
        // FALSE lets the press reach the window it was meant for; the posted cancel follows later.
        return FALSE;
    }
    if (pMsg->hwnd != m_hWnd)
        return CVzEditBase::PreTranslateMessage(pMsg);
    if (!IsEnding() && pMsg->message == WM_KEYDOWN) {
        const bool bCtrl = IsDown(VK_CONTROL), bShift = IsDown(VK_SHIFT);
        const UINT nKey = UINT(pMsg->wParam);
        // Copying leaves the text alone and so skips verification; paste and cut below go through
        // it as one change each.
        if (bCtrl && !bShift && (nKey == 'C' || nKey == VK_INSERT)) {
            Copy();
            return TRUE;
        }
        if ((bCtrl && !bShift && nKey == 'V') || (bShift && !bCtrl && nKey == VK_INSERT)) {
            ProcessVerified(WM_PASTE, 0, 0);
            // TRUE keeps the key from being dispatched, so the edit doesn't perform the same paste
            // again.
            return TRUE;
        }
        if ((bCtrl && !bShift && nKey == 'X') || (bShift && !bCtrl && nKey == VK_DELETE)) {
            ProcessVerified(WM_CUT, 0, 0);
            return TRUE;
        }
        if (bCtrl && !bShift && nKey == 'A') {
            SetSel(0, -1);
            SendMessage(EM_SCROLLCARET);
            return TRUE;
        }
    }
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Straight to the editor, so that no accelerator of the frame takes the key.
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        // The dispatched key may have ended the edit and deleted this object, so only a constant
        // is returned.
        return TRUE;
    default:
        return CVzEditBase::PreTranslateMessage(pMsg);
    }
}

bool CVzBarTextFieldButton::CInPlaceEditWnd::stat_IsMousePress(UINT nMsg)
{
    switch (nMsg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}
