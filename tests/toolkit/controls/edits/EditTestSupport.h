// Helpers of the edit tests: a visible host window for edits, a locale switch through the resource
// manager, typing by messages and by real input, and reading an edit's text and selection.
#pragma once

#include "framework/include/afxwin.h"

#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for texts (UTF-8, so that separators such as U+00A0 can be told apart).
void PrintTo(const CString& text, std::ostream* stream);

namespace EditTest {

// A visible top-level framework window that hosts edits (and reflects their notifications).
class CHost
{
public:
    CHost();
    ~CHost();
    CWnd& Window() { return m_wnd; }
    // Creates the edit as a child at the row's place (rows 26 pixels apart).
    bool Add(CEdit& edit, int nRow, DWORD dwStyle = 0, LPCTSTR lpszText = _T(""), int nWidth = 220);

private:
    CWnd m_wnd;
};

// Makes the resource manager use a language of its own (so the number edits read that locale) for its
// lifetime.
class CScopedLocale
{
public:
    explicit CScopedLocale(WORD wLanguage);
    ~CScopedLocale();

private:
    WORD m_wOldLanguage;
    bool m_bOldOwn;
};

CString TextOf(const CWnd& wnd);
std::pair<int, int> SelectionOf(const CWnd& wnd);
// WM_CHAR for every character, as a keyboard would after translation.
void TypeChars(CWnd& wnd, LPCTSTR lpszChars);
// WM_KEYDOWN of a key.
void PressKey(CWnd& wnd, UINT nVirtKey);
// Brings the host to the front and focuses the window.
void FocusForInput(CWnd& wnd);
bool SetClipboardText(LPCTSTR lpszText);
CString GetClipboardText();

} // namespace EditTest
