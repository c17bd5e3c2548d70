// CVzSWDC: one watch of one folder on disk for one window. The shared pool of watcher threads waits
// on the folder's change notification and posts CVzShellBase::g_nMsgChangeChildrenState or
// g_nMsgUpdateItemContent (by the notice bit) to the watch's window, with the watch as wParam. The
// shell tree (one watch per expanded folder) and the shell list (its current folder) derive from it.
#pragma once

#include "framework/include/afxwin.h"

#include <atomic>

class CVzSWDC
{
public:
    // Names, attributes, size, creation and security; not last write or last access.
    static constexpr DWORD kDefaultNotifyFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                                  FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                                  FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_SECURITY;

    CVzSWDC() = default;
    CVzSWDC(const CVzSWDC&) = delete;
    CVzSWDC& operator=(const CVzSWDC&) = delete;
    // Derived classes stop watching in their own destructor, before what GetWatchPath reads is gone.
    virtual ~CVzSWDC();

    // False for an empty path and for a shell-namespace object ("::{...}" of five or more characters).
    virtual bool CanWatch();
    virtual bool StartWatching(bool bStopFirst, bool bChildrenStateNotice);
    // Once this returns, no watcher thread uses the watch any more.
    virtual void StopWatching();
    // Both are called from a watcher thread as well: they must answer without touching state the
    // user-interface thread changes while the watch is registered.
    virtual CString GetWatchPath() = 0;
    virtual HWND GetNotifyWindow() = 0;

    // Read by the watcher thread at every signal, set by the user-interface thread.
    std::atomic<bool> m_bChildrenStateNotice{false};
    DWORD m_dwNotifyFilter = kDefaultNotifyFilter;
};
