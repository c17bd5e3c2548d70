// What the colour window tests share: a visible host that records the colour control's notifications,
// real mouse input at client points, and pictures written under tests/toolkit/color/pictures.
#pragma once

#include "framework/include/afxwin.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class CVzPaintManager;

namespace ColorTest {

// The two themes the pictures are made in.
struct ThemeCase
{
    const char* name;
    CVzPaintManager* (*make)();
};
extern const ThemeCase kPictureThemes[2];

class CHostWnd : public CWnd
{
public:
    // Shows the host and makes it the foreground window; false when either failed.
    bool CreateShown(int nWidth, int nHeight);
    // The current colour of each notification, and the record address it carried.
    std::vector<COLORREF> m_notified;
    std::vector<LPARAM> m_records;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Real pointer input at a point of the window's client area: a move there with the button flags.
void MouseAt(CWnd& wnd, POINT ptClient, DWORD dwButtons = 0);
void ClickAt(CWnd& wnd, POINT ptClient);
// The window's picture (client area only, or with its frame) as pictures/NAME.png.
bool WritePicture(HWND hWnd, const char* pszName, bool bClientOnly);

// A dialog whose script runs inside its modal loop once it is shown; a dialog the script leaves open is
// cancelled, so a failing step ends the run instead of hanging it.
template <class TDialog> class CScripted : public TDialog
{
public:
    static constexpr UINT kMsgRunScript = WM_APP + 65;
    using TDialog::TDialog;
    std::function<void(CScripted&)> m_script;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = TDialog::OnInitDialog();
        this->PostMessage(kMsgRunScript);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kMsgRunScript)
            return TDialog::WindowProc(message, wParam, lParam);
        if (!WindowTest::Activate(this->m_hWnd))
            ADD_FAILURE() << "the dialog did not become the foreground window";
        else if (m_script)
            m_script(*this);
        if (this->ContinueModal())
            this->EndDialog(IDCANCEL);
        return 0;
    }
};

// Answers with OK each toolkit message box the thread shows while it lives, keeping its text: the box
// is told once it is activated, inside its own modal loop.
class CMsgBoxAnswers
{
public:
    CMsgBoxAnswers();
    CMsgBoxAnswers(const CMsgBoxAnswers&) = delete;
    CMsgBoxAnswers& operator=(const CMsgBoxAnswers&) = delete;
    ~CMsgBoxAnswers();
    std::vector<CString> m_texts;

private:
    static LRESULT CALLBACK OnCbt(int nCode, WPARAM wParam, LPARAM lParam);
    HHOOK m_hHook = nullptr;
};

} // namespace ColorTest
