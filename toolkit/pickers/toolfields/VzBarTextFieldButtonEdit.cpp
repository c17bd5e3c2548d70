// CVzBarTextFieldButton editing: the editor's creation, the local message loop that runs while it is
// open, and applying or cancelling the edit.
#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"

#include "toolkit/pickers/toolfields/VzBarTextFieldInPlaceEditWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

bool VerifyThroughButton(CVzBarTextFieldButton::CInPlaceEditWnd& edit, LPVOID pCookie, LPCTSTR lpszOld,
                         LPCTSTR lpszNew)
{
    return static_cast<CVzBarTextFieldButton*>(pCookie)->OnVerifyText(&edit, lpszOld, lpszNew);
}

bool KeyThroughButton(LRESULT& lResult, UINT nMsg, WPARAM wParam, LPARAM lParam,
                      CVzBarTextFieldButton::CInPlaceEditWnd& edit, LPVOID pCookie)
{
    return static_cast<CVzBarTextFieldButton*>(pCookie)->OnEditKey(lResult, nMsg, wParam, lParam, edit);
}

bool IsMouseMessage(UINT nMsg)
{
    return (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST) ||
           (nMsg >= WM_NCMOUSEMOVE && nMsg <= WM_NCMBUTTONDBLCLK);
}

// WM_KEYFIRST up to and including WM_KEYFIRST + 9.
bool IsKeyMessage(UINT nMsg)
{
    return nMsg >= WM_KEYFIRST && nMsg <= WM_KEYFIRST + 9;
}

// Runs the thread's messages while the editor exists. A press or key for another window ends the
// edit and stays queued for that window; other mouse messages for other windows are dropped.
void RunEditLoop(HWND hWndEdit)
{
    MSG msg;
    while (::IsWindow(hWndEdit)) {
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            ::PostQuitMessage(0);
            return;
        }
        if (msg.message == WM_ACTIVATEAPP || msg.message == WM_CANCELMODE)
            return;
        const bool bOther = msg.hwnd != hWndEdit;
        using CFieldEdit = CVzBarTextFieldButton::CInPlaceEditWnd;
        if (bOther && (CFieldEdit::stat_IsMousePress(msg.message) || IsKeyMessage(msg.message)))
            return;
        if (!::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE))
            continue;
        if (bOther && IsMouseMessage(msg.message))
            continue;
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

} // namespace

bool CVzBarTextFieldButton::stat_IsInBar(const CVzBarButton* pButton, CVzToolControlBar* pBar, HWND hWndBar)
{
    return pBar && ::IsWindow(hWndBar) && CWnd::FromHandlePermanent(hWndBar) == pBar &&
           pBar->FindButtonIndex(pButton) >= 0;
}

CVzBarTextFieldButton::CInPlaceEditWnd* CVzBarTextFieldButton::CreateInplaceEdit()
{
    auto* pEdit = new CInPlaceEditWnd(*this, m_sEditBuffer, &VerifyThroughButton, &KeyThroughButton);
    if (!pEdit->Create()) {
        m_sEditBuffer.Empty();
        delete pEdit;
        return nullptr;
    }
    return pEdit;
}

void CVzBarTextFieldButton::BeginEdit()
{
    if (g_pEditingField && g_pEditingField->IsEditing())
        g_pEditingField->CancelEdit();
    if (!m_pBar || !m_pBar->m_hWnd)
        return;
    m_sEditBuffer = GetFieldText();
    CInPlaceEditWnd* pEdit = CreateInplaceEdit();
    if (!pEdit)
        return;
    // The editor deletes itself when its window goes.
    CtrlSet(pEdit, true);
    g_pEditingField = this;
    EmptyStateImages();
    RedrawButton();
    CVzToolControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar->m_hWnd;
    RunEditLoop(pEdit->m_hWnd);
    if (!stat_IsInBar(this, pBar, hWndBar)) {
        if (g_pEditingField == this)
            g_pEditingField = nullptr;
        return;
    }
    if (IsEditing() || m_pCtrl)
        CancelEdit();
    if (g_pEditingField == this)
        g_pEditingField = nullptr;
}

void CVzBarTextFieldButton::DetachEditor()
{
    CWnd* pEdit = CtrlDetach();
    if (pEdit && pEdit->m_hWnd)
        pEdit->DestroyWindow();
}

void CVzBarTextFieldButton::FocusAfterEdit(bool bAlways)
{
    if (!m_pBar || !m_pBar->m_hWnd)
        return;
    // Focus that went to another window (the click that ended the edit) stays there.
    const HWND hWndFocus = ::GetFocus();
    if (!bAlways && hWndFocus && hWndFocus != m_pBar->m_hWnd && !::IsChild(m_pBar->m_hWnd, hWndFocus))
        return;
    // The bars keep no focus window of their own: the frame they dock in hands the focus on to its
    // view, which is where typing went before the edit.
    CWnd* pTarget = m_pBar->GetDockingFrame();
    if (!pTarget)
        pTarget = m_pBar->GetParent();
    if (pTarget)
        pTarget->SetFocus();
}

void CVzBarTextFieldButton::ApplyEdit()
{
    CVzToolControlBar* pBar = m_pBar;
    const HWND hWndBar = pBar ? pBar->m_hWnd : nullptr;
    SetFieldText(m_sEditBuffer, true);
    if (!stat_IsInBar(this, pBar, hWndBar))
        return;
    DetachEditor();
    m_sEditBuffer.Empty();
    if (g_pEditingField == this)
        g_pEditingField = nullptr;
    RedrawButton();
    FocusAfterEdit(true);
}

void CVzBarTextFieldButton::CancelEdit()
{
    DetachEditor();
    m_sEditBuffer.Empty();
    if (g_pEditingField == this)
        g_pEditingField = nullptr;
    if (!m_pBar || !m_pBar->m_hWnd)
        return;
    RedrawButton();
    FocusAfterEdit(false);
}
