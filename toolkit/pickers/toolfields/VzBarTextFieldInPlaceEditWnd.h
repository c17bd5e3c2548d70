// CVzBarTextFieldButton::CInPlaceEditWnd: the one-line edit a tool-bar text field opens over its text
// while the user types. It asks its button's verify callback before every change and lets the button
// take any message first; Enter applies, Escape, Alt, a lost focus or an opening menu cancel. It
// deletes itself once its window is gone.
#pragma once

#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/controls/edits/VzEditBase.h"

class CVzBarTextFieldButton::CInPlaceEditWnd : public CVzEditBase
{
public:
    using VerifyProc = bool (*)(CInPlaceEditWnd& edit, LPVOID pCookie, LPCTSTR lpszOld, LPCTSTR lpszNew);
    using KeyProc = bool (*)(LRESULT& lResult, UINT nMsg, WPARAM wParam, LPARAM lParam, CInPlaceEditWnd& edit,
                             LPVOID pCookie);
    // The frame the editor keeps on its left, top and bottom (none on the right).
    static constexpr int kFrameWidth = 2;
    // The dialog code: characters, selection, every key, tab.
    static constexpr UINT kDialogCode = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTALLKEYS | DLGC_WANTTAB;

    CInPlaceEditWnd(CVzBarTextFieldButton& button, CString& strBuffer, VerifyProc pfnVerify, KeyProc pfnKey);
    ~CInPlaceEditWnd() override;

    // Creates the window over the button's text area with the buffer's text selected and the focus.
    bool Create();
    CVzBarTextFieldButton* GetButton() const { return m_pButton; }
    bool IsEnding() const { return (m_nEnding & kEnding) != 0; }
    // A press of any mouse button, client or non-client: one that lands elsewhere ends the edit.
    static bool stat_IsMousePress(UINT nMsg);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    static constexpr BYTE kEnding = 0x01;

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // The button still stands at its place in its bar and this is still its editor.
    bool IsButtonAlive() const;
    void MarkEndingAndPostCancel();
    // A key or character through the verify callback: the old text and selection come back when it
    // refuses the new text.
    LRESULT ProcessVerified(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // Enter, Escape, Alt and the keys that open the list; false for the others.
    bool HandleEndingKey(UINT nVirtKey);
    void PaintFrame();

    CVzBarTextFieldButton* m_pButton;
    CString* m_pBuffer;
    VerifyProc m_pfnVerify;
    KeyProc m_pfnKey;
    LPVOID m_pCookie;
    CVzToolControlBar* m_pBar;
    HWND m_hWndBar;
    CRuntimeClass* m_pButtonClass;
    int m_nButtonIndex;
    BYTE m_nEnding = 0;
};
