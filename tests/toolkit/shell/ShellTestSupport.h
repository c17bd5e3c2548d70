// Shell test fixtures: a temporary folder tree deleted at the end, a message-only window that
// collects what is posted to it, and a bounded wait for a posted message.
#pragma once

#include "framework/include/afxwin.h"

#include <string>
#include <vector>

namespace ShellTest {

// A fresh folder under the user's temporary folder, removed with everything in it on destruction.
class CTempFolder
{
public:
    CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    ~CTempFolder();

    const CString& GetPath() const { return m_strPath; }
    // A path inside the folder ("a\\b.txt").
    CString PathOf(LPCTSTR lpszRelative) const;
    bool MakeFile(LPCTSTR lpszRelative, DWORD nBytes = 0) const;
    bool MakeFolder(LPCTSTR lpszRelative) const;
    // A shell shortcut (.lnk) at lpszRelative to the file or folder lpszTarget inside the folder.
    bool MakeShortcut(LPCTSTR lpszRelative, LPCTSTR lpszTarget) const;

private:
    CString m_strPath;
};

// Deletes a folder and its contents; true when it is gone.
bool RemoveTree(const CString& strPath);

// A message-only window; posted messages land in this thread's queue for it.
class CMessageSink
{
public:
    CMessageSink();
    CMessageSink(const CMessageSink&) = delete;
    CMessageSink& operator=(const CMessageSink&) = delete;
    ~CMessageSink();

    HWND Get() const { return m_hWnd; }

    // Takes messages nMsg addressed to the window from the queue, waiting at most nBoundMs for the
    // first; the bound only stops a broken test from hanging.
    std::vector<MSG> WaitFor(UINT nMsg, DWORD nBoundMs = 5000) const;
    // Takes the messages nMsg already queued, without waiting.
    std::vector<MSG> TakeQueued(UINT nMsg) const;

private:
    HWND m_hWnd = NULL;
};

} // namespace ShellTest

namespace ShellTest {

// Dispatches this thread's messages until the condition holds, waiting for new ones in between; the
// bound only stops a broken test from hanging. True when the condition held.
template <class Condition> bool PumpUntil(Condition condition, DWORD nBoundMs = 5000)
{
    const ULONGLONG nEnd = ::GetTickCount64() + nBoundMs;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (condition())
            return true;
        const ULONGLONG nNow = ::GetTickCount64();
        if (nNow >= nEnd)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(nEnd - nNow), QS_ALLINPUT);
    }
}

// A shown top-level framework window that parents the controls under test (notifications are
// reflected back to them) and counts the shell location notices it gets.
class CHostWindow : public CWnd
{
public:
    // Shows the host and makes it the foreground window; false when either failed.
    bool CreateShown(int nWidth, int nHeight);
    int m_nLocationNotices = 0;
    UINT m_nLocationMessage = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Writes the window's picture as a PNG under the build tree (tests/toolkit/shell/NAME.png): painted
// through WM_PRINT, or as the screen shows it (a shown top-level window with its frame).
bool WriteWindowPng(HWND hWnd, const char* lpszName, bool bFromScreen = false);

// Answers the toolkit message boxes this thread shows while it lives, recording their texts: a thread
// hook sees each box's initialisation and posts the answer, which the box's own modal loop takes.
class CVzMsgBoxAnswerer
{
public:
    explicit CVzMsgBoxAnswerer(UINT nAnswer);
    CVzMsgBoxAnswerer(const CVzMsgBoxAnswerer&) = delete;
    CVzMsgBoxAnswerer& operator=(const CVzMsgBoxAnswerer&) = delete;
    ~CVzMsgBoxAnswerer();

    const std::vector<CString>& Texts() const { return m_texts; }

private:
    static LRESULT CALLBACK CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam);

    UINT m_nAnswer;
    HHOOK m_hHook = NULL;
    std::vector<CString> m_texts;
};

} // namespace ShellTest
