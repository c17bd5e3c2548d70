// CVzShellBase: reference-counted access to the process-wide shell objects (allocator, desktop list
// and folder, system image lists, overlay icons) that every shell control and dialog works through.
// The objects are created by the first reference and freed with the last; the image lists and the
// overlay icons stay for the life of the process once they are filled.
#pragma once

#include "framework/include/afxwin.h"
#include <shlobj.h>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/images/VzImageList.h"

class CVzShellBase
{
public:
    CVzShellBase() = default;
    CVzShellBase(const CVzShellBase&) = delete;
    CVzShellBase& operator=(const CVzShellBase&) = delete;
    virtual ~CVzShellBase() = default;

    // Taking a reference twice on one object counts once, so that one release frees the shared objects.
    virtual bool ShellAddRef(bool bThrow);
    virtual void ShellReleaseShared();
    virtual void ShellRelease();
    virtual bool ShellIsValid() const;
    virtual HWND ShellGetOwnerWindow() const;

    static bool LoadOverlayIcons();
    // SHAutoComplete, looked up at run time: E_INVALIDARG for no window, E_NOTIMPL when missing.
    static HRESULT stat_SHAutoComplete(HWND hWnd, DWORD dwFlags);
    // The desktop folder with a reference of the caller's own: the shared one while the shell is
    // referenced, else a fresh one; null when the shell gives none.
    static IShellFolder* stat_AcquireDesktopFolder();

    IShellFolder* m_pShellFolder = nullptr;

    // Registered at program start; the watcher threads post the first two.
    static const UINT g_nMsgChangeChildrenState;
    static const UINT g_nMsgUpdateItemContent;
    static const UINT g_nMsgDelayFocusPIDL;
    static const UINT g_nMsgShellItemExecute;

    static LONG g_nShellRefCount;
    static IMalloc* g_pShellMalloc;
    static LPITEMIDLIST g_pidlDesktop;
    static IShellFolder* g_pShellFolderDesktop;
    static CVzImageList g_ilSysSmall;
    static CVzImageList g_ilSysLarge;
    static CVzCmdIcon g_iconShareSmall, g_iconShareLarge;
    static CVzCmdIcon g_iconLinkSmall, g_iconLinkLarge;
    static CVzCmdIcon g_iconSlowFileSmall, g_iconSlowFileLarge;
};

// Holds one reference for the lifetime of its object; a failed reference leaves it usable but not
// valid (ShellIsValid is false).
class CVzShellLock : public CVzShellBase
{
public:
    CVzShellLock() { ShellAddRef(false); }
    ~CVzShellLock() override { ShellRelease(); }
};
