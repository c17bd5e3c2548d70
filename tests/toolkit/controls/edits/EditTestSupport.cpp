/*
 * Shows edits in a real window on the screen and drives them with messages, focus and clipboard
 * data. A test creates a CHost, adds its edits to it, and then sends them characters or keys,
 * whose results it reads back as text and selection. Characters and keys are sent straight to the
 * window given, so only input that follows FocusForInput depends on the focus. The language switch
 * works on the one resource manager that all edits share, so it has to be open while an edit reads
 * its locale.
 */
#include "tests/toolkit/controls/edits/EditTestSupport.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

// The first call only measures and the second one fills the string. The length is passed
// explicitly, so no terminator is counted; an empty text gives 0 bytes and prints as two quotes.
void PrintTo(const CString& text, std::ostream* stream)
{
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), NULL, 0, NULL, NULL);
    std::string utf8(size_t(nBytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), utf8.data(), nBytes, NULL, NULL);
    *stream << '"' << utf8 << '"';
}

namespace EditTest {

namespace {

// An edit is 4 pixels lower than its row, which keeps neighbours apart. Eight rows fit the host:
// the last one ends at 8 + 7 * 26 + 22 = 212 of 240 pixels.
constexpr int kRowHeight = 26;
constexpr int kEditHeight = 22;
constexpr int kMargin = 8;
constexpr int kHostLeft = 960, kHostTop = 700, kHostSize = 240;

} // namespace

CHost::CHost()
{
    // Topmost and away from the corner where other tests' windows open: the screen pictures of these
    // tests must show the host uncovered.
    m_wnd.CreateEx(WS_EX_TOPMOST,
                   AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE)),
                   _T("Edits"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kHostLeft, kHostTop, kHostSize,
                   kHostSize, NULL, NULL);
}

// Messages left over from the closed window are handled here, so that they do not run into the
// next test.
CHost::~CHost()
{
    if (m_wnd.GetSafeHwnd() != NULL)
        m_wnd.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

// Row 2, for example, starts at 8 + 2 * 26 = 60 and gets the control ID 102, so two edits in one
// row would share place and ID. The result is false when the window cannot be created.
bool CHost::Add(CEdit& edit, int nRow, DWORD dwStyle, LPCTSTR lpszText, int nWidth)
{
    const CRect rc(kMargin, kMargin + nRow * kRowHeight, kMargin + nWidth,
                   kMargin + nRow * kRowHeight + kEditHeight);
    if (!edit.CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), lpszText,
                       WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | dwStyle, rc, &m_wnd, UINT(100 + nRow)))
        return false;
    // A stock font belongs to the system and is never deleted here.
    edit.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    return true;
}

// The initialisers read the old state before the body changes it. Nested scopes must therefore end
// in reverse order, as local objects do.
CScopedLocale::CScopedLocale(WORD wLanguage)
    : m_wOldLanguage(g_ResourceManager->GetLanguageId()), m_bOldOwn(g_ResourceManager->IsOwnLanguageAllowed())
{
    g_ResourceManager->SetLanguageId(wLanguage);
    g_ResourceManager->AllowOwnLanguage(true);
}

CScopedLocale::~CScopedLocale()
{
    g_ResourceManager->SetLanguageId(m_wOldLanguage);
    g_ResourceManager->AllowOwnLanguage(m_bOldOwn);
}

CString TextOf(const CWnd& wnd)
{
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

std::pair<int, int> SelectionOf(const CWnd& wnd)
{
    DWORD dwStart = 0, dwEnd = 0;
    // The positions come through the two pointers because the return value of EM_GETSEL has only
    // 16 bits for each. Equal numbers mean a caret without a selection.
    wnd.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return {int(dwStart), int(dwEnd)};
}

void TypeChars(CWnd& wnd, LPCTSTR lpszChars)
{
    for (; *lpszChars; ++lpszChars)
        wnd.SendMessage(WM_CHAR, WPARAM(*lpszChars), 1);
}

// No WM_CHAR follows, since the message does not pass through TranslateMessage: Backspace sent
// this way tests the key-down handling alone.
void PressKey(CWnd& wnd, UINT nVirtKey)
{
    wnd.SendMessage(WM_KEYDOWN, nVirtKey, 1);
}

void FocusForInput(CWnd& wnd)
{
    CWnd* pTop = wnd.GetTopLevelParent();
    // A failed ASSERT leaves only this function; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(WindowTest::Activate(pTop->m_hWnd)) << "the edit's host did not become the foreground window";
    // The focus may move the display's focus too: its notices come in before the keys.
    wnd.SetFocus();
    WindowTest::WaitForQuietDisplay();
}

bool SetClipboardText(LPCTSTR lpszText)
{
    if (!::OpenClipboard(NULL))
        return false;
    ::EmptyClipboard();
    // The terminator is copied too, because readers of CF_UNICODETEXT find the end of the text by
    // it.
    const size_t nBytes = (_tcslen(lpszText) + 1) * sizeof(TCHAR);
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    bool bSet = false;
    if (hData != NULL) {
        memcpy(::GlobalLock(hData), lpszText, nBytes);
        ::GlobalUnlock(hData);
        // After success the system owns the memory and it must not be freed; after a failure it is
        // still ours.
        bSet = ::SetClipboardData(CF_UNICODETEXT, hData) != NULL;
        if (!bSet)
            ::GlobalFree(hData);
    }
    ::CloseClipboard();
    return bSet;
}

CString GetClipboardText()
{
    CString strText;
    if (!::OpenClipboard(NULL))
        return strText;
    // The handle stays the clipboard's property, so the text is copied while it is locked and the
    // handle is not freed. A clipboard that cannot be opened or holds no text gives an empty
    // string.
    const HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    if (hData != NULL) {
        strText = static_cast<LPCWSTR>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return strText;
}

} // namespace EditTest
