/*
 * Supplies a fixed locale, a host window and input helpers, so that editor tests do not depend on
 * the machine's regional settings. The locale object replaces the global resource manager and has
 * to exist before an editor that reads its separators from it. The host stores the editor's change
 * notices and button commands in lists, and its stored answer can veto a change. Key presses are
 * sent synchronously, so a test can check the result at once. Text and pictures are read back from
 * the live editor.
 */
#include "tests/toolkit/pickers/partedit/PartEditTestHost.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace PartEditTest {

namespace {

constexpr RECT kHostRect = {40, 40, 440, 200};

class CLocaleResourceManager : public CVzResourceManager
{
public:
    explicit CLocaleResourceManager(const CScopedLocale::Items& items) : m_items(items) {}

    // Follows the Win32 convention: the result counts the terminating null, and a buffer that is
    // too small yields 0. For ":" a size of 2 returns 2, while a size of 1 returns 0 and writes
    // nothing.
    int GetLocaleInfo(LCTYPE lcType, LPTSTR lpszData, int nSize) const override
    {
        const auto found = m_items.find(lcType);
        if (found == m_items.end())
            return CVzResourceManager::GetLocaleInfo(lcType, lpszData, nSize);
        const int nLength = found->second.GetLength();
        if (nSize <= nLength)
            return 0;
        ::lstrcpyn(lpszData, found->second, nSize);
        return nLength + 1;
    }

private:
    CScopedLocale::Items m_items;
};

} // namespace

CScopedLocale::CScopedLocale(const Items& changes)
{
    Items items = {
        {LOCALE_STIME, _T(":")},     {LOCALE_SDATE, _T("/")},     {LOCALE_ITLZERO, _T("1")},
        {LOCALE_IDAYLZERO, _T("1")}, {LOCALE_IMONLZERO, _T("1")}, {LOCALE_ICENTURY, _T("1")},
        {LOCALE_S1159, _T("AM")},    {LOCALE_S2359, _T("PM")},    {LOCALE_ITIMEMARKPOSN, _T("0")},
        {LOCALE_IDATE, _T("0")},     {LOCALE_ITIME, _T("1")},
    };
    // The caller's entries win over the defaults above and may add types not listed there.
    for (const auto& [lcType, strText] : changes)
        items[lcType] = strText;
    g_ResourceManager.InstallResourceManager(new CLocaleResourceManager(items));
}

CScopedLocale::~CScopedLocale()
{
    g_ResourceManager.InstallResourceManager(nullptr);
}

CHostWnd::CHostWnd() : m_recordedMessages{CVzDurationWnd::g_nMsgChangingNotification}
{
    CreateEx(0, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(kHostRect), nullptr, 0);
    // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(WindowTest::Activate(m_hWnd)) << "the editor's host did not become the foreground window";
}

CHostWnd::~CHostWnd()
{
    if (m_hWnd)
        DestroyWindow();
    WindowTest::PumpUntilIdle();
}

LRESULT CHostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each message in this list must carry a CHANGING_NOTIFICATION in wParam. The record is
    // copied, as the sender's structure need not outlive the call.
    if (std::find(m_recordedMessages.begin(), m_recordedMessages.end(), message) !=
        m_recordedMessages.end()) {
        CNotice notice;
        notice.nMessage = message;
        notice.record = *reinterpret_cast<const CVzDurationWnd::CHANGING_NOTIFICATION*>(wParam);
        notice.lParam = lParam;
        m_notices.push_back(notice);
        return notice.record.m_bFinal ? 0 : m_nChangingAnswer;
    }
    // A zero lParam means no control sent it, so a real button click is not recorded.
    if (message == WM_COMMAND && lParam == 0)
        m_commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

void CreateEditor(CVzDurationWnd& editor, CHostWnd& host, const RECT& rect, UINT nId)
{
    editor.Create(&host, rect, nId, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    WindowTest::PumpUntilIdle();
}

void PressKey(CWnd& wnd, UINT nKey, bool bCtrl, bool bShift)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    BYTE saved[256];
    // Saved before the modifiers are set, so the thread's key state is put back exactly as it was.
    memcpy(saved, state, sizeof(state));
    if (bCtrl)
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (bShift)
        state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    ::SetKeyboardState(state);
    // Sent, not posted: the handler must run while the changed key state is in force.
    wnd.SendMessage(WM_KEYDOWN, nKey, 1);
    ::SetKeyboardState(saved);
}

void PressKeys(CWnd& wnd, std::initializer_list<UINT> keys)
{
    for (UINT nKey : keys)
        PressKey(wnd, nKey);
}

std::vector<CString> VisibleEntries(const CVzDurationWnd& editor)
{
    std::vector<CString> entries;
    for (INT_PTR i = 0; i < editor.GetItemCount(); ++i) {
        CVzDurationWnd::ITEM_INFO* pItem = editor.GetItemAt(i);
        if (pItem->m_bVisible)
            entries.push_back(editor.GetItemText(pItem));
    }
    return entries;
}

CString VisibleText(const CVzDurationWnd& editor)
{
    CString strText;
    for (const CString& strEntry : VisibleEntries(editor))
        strText += strEntry;
    return strText;
}

bool WritePicture(CWnd& wnd, const char* pszName)
{
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    if (!WindowTest::CaptureWindow(wnd.m_hWnd, capture, TRUE))
        return false;
    const std::string path =
        zem8test::BinaryPath(std::string("tests/toolkit/pickers/pictures/") + pszName + ".png");
    return WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())) != FALSE;
}

} // namespace PartEditTest
