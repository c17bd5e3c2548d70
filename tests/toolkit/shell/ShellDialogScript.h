// Scripted runs of the shell dialogs: a script runs inside the modal loop once the dialog is shown; a
// dialog the script left open is cancelled, so a refused OK ends the run with IDCANCEL instead of hanging.
#pragma once

#include "toolkit/shell/dialogs/VzShellDialogFile.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>

namespace ShellTest {

constexpr UINT kMsgRunScript = WM_APP + 41;

// TSelf is the scripted class the script is handed.
template <class TDialog, class TSelf> class CScriptRunner : public TDialog
{
public:
    using TDialog::TDialog;
    std::function<void(TSelf&)> m_script;
    bool m_bLeftOpen = false;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = TDialog::OnInitDialog();
        this->PostMessage(kMsgRunScript);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgRunScript) {
            this->ShowWindow(SW_SHOWNORMAL);
            WindowTest::PumpUntilIdle();
            if (m_script)
                m_script(static_cast<TSelf&>(*this));
            if (this->ContinueModal()) {
                m_bLeftOpen = true;
                this->EndDialog(IDCANCEL);
            }
            return 0;
        }
        return TDialog::WindowProc(message, wParam, lParam);
    }
};

template <class TDialog> class CScripted : public CScriptRunner<TDialog, CScripted<TDialog>>
{
public:
    using CScriptRunner<TDialog, CScripted<TDialog>>::CScriptRunner;
};

// The file dialog with the name edit and OK at hand.
class CScriptedDialog : public CScriptRunner<CVzShellDialogFile, CScriptedDialog>
{
public:
    using CScriptRunner<CVzShellDialogFile, CScriptedDialog>::CScriptRunner;

    void Type(LPCTSTR lpszText) { m_wndName.SetWindowText(lpszText); }
    void PressOk() { SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    void Click(UINT nId) { SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    CString Typed()
    {
        CString strText;
        m_wndName.GetWindowText(strText);
        return strText;
    }
    // In the dialog's client coordinates; the tree and the list may sit inside the splitter.
    CRect ChildRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }
    CWnd& Child(UINT nId)
    {
        return nId == kIdList ? static_cast<CWnd&>(m_wndList) : nId == kIdTree ? m_wndTree : *GetDlgItem(nId);
    }
    CRect ChildRect(UINT nId) { return ChildRect(Child(nId)); }

    // Real input, as a user gives it: a left click at the middle of a child window, and characters
    // typed into whatever has the focus, each handled before the next.
    void ClickOn(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        ASSERT_TRUE(WindowTest::Activate(m_hWnd)) << "the dialog did not become the foreground window";
        WindowTest::SendMouse(rect.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(rect.CenterPoint(), MOUSEEVENTF_LEFTUP);
    }
    static void TypeKeys(LPCWSTR lpszText)
    {
        for (LPCWSTR p = lpszText; *p != 0; ++p) {
            INPUT input[2] = {};
            input[0].type = input[1].type = INPUT_KEYBOARD;
            input[0].ki.wScan = input[1].ki.wScan = *p;
            input[0].ki.dwFlags = KEYEVENTF_UNICODE;
            input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            ::SendInput(2, input, sizeof(INPUT));
            WindowTest::PumpUntilIdle();
        }
    }
    bool OkEnabled() { return GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }
    // The name timer fired now rather than waited for.
    void SettleTyping() { SendMessage(WM_TIMER, kNameTimerId, 0); }
};

} // namespace ShellTest
