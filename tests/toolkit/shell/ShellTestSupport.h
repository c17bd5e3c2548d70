// Shell test fixtures: a temporary folder tree deleted at the end, a message-only window that
// collects what is posted to it, and a bounded wait for a posted message.
#pragma once

#include <afxwin.h>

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
