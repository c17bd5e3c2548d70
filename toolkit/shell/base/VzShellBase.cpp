// CVzShellBase: the shared shell objects and their reference count.
//   ---- Shared objects ----   the statics
//   ---- References ----       ShellAddRef, ShellRelease, ShellReleaseShared, ShellIsValid
//   ---- Overlays and helpers ---- LoadOverlayIcons, stat_SHAutoComplete, stat_AcquireDesktopFolder
#include "toolkit/shell/base/VzShellBase.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <shlwapi.h>

namespace {
constexpr UINT kSmallIconFlags = SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON;
constexpr UINT kLargeIconFlags = SHGFI_SYSICONINDEX | SHGFI_PIDL;
// The overlay kinds of SHGetIconOverlayIndexW.
constexpr int kOverlayShare = 0x0FFFFFFF, kOverlayLink = 0x0FFFFFFE, kOverlaySlowFile = 0x0FFFFFFD;

// Fills the list with the system image list, which SHGetFileInfoW returns as its result for
// SHGFI_SYSICONINDEX. The item asked about is the desktop's id list, so g_pidlDesktop must be set
// first. A list that already has a handle is kept.
bool AttachSystemImageList(CVzImageList& list, UINT nFlags)
{
    if (list.GetSafeHandle() != NULL)
        return true;
    SHFILEINFOW info{};
    const DWORD_PTR result = ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(CVzShellBase::g_pidlDesktop), 0,
                                              &info, sizeof(info), nFlags);
    return result != 0 && list.Attach(reinterpret_cast<HIMAGELIST>(result));
}

void FillOverlayIcon(CVzCmdIcon& icon, const CVzImageList& list, int nIndex)
{
    if (!icon.IsEmpty())
        return;
    HICON hIcon = ::ImageList_GetIcon(list.GetSafeHandle(), nIndex, 0);
    if (hIcon != NULL)
        icon.AssignFromHIcon(hIcon, false);
}
} // namespace

// ---- Shared objects ----

const UINT CVzShellBase::g_nMsgChangeChildrenState =
    ::RegisterWindowMessageW(L"CVzShellBase::g_nMsgChangeChildrenState");
const UINT CVzShellBase::g_nMsgUpdateItemContent = ::RegisterWindowMessageW(L"CVzShellBase::g_nMsgUpdateItemContent");
const UINT CVzShellBase::g_nMsgDelayFocusPIDL = ::RegisterWindowMessageW(L"CVzShellBase::g_nMsgDelayFocusPIDL");
const UINT CVzShellBase::g_nMsgShellItemExecute = ::RegisterWindowMessageW(L"CVzShellBase::g_nMsgShellItemExecute");

// Counts the objects that hold a reference. It is changed with plain ++ and --, so references must
// not be taken or released on two threads at once.
LONG CVzShellBase::g_nShellRefCount = 0;
IMalloc* CVzShellBase::g_pShellMalloc = nullptr;
LPITEMIDLIST CVzShellBase::g_pidlDesktop = nullptr;
IShellFolder* CVzShellBase::g_pShellFolderDesktop = nullptr;
CVzImageList CVzShellBase::g_ilSysSmall;
CVzImageList CVzShellBase::g_ilSysLarge;
CVzCmdIcon CVzShellBase::g_iconShareSmall, CVzShellBase::g_iconShareLarge;
CVzCmdIcon CVzShellBase::g_iconLinkSmall, CVzShellBase::g_iconLinkLarge;
CVzCmdIcon CVzShellBase::g_iconSlowFileSmall, CVzShellBase::g_iconSlowFileLarge;

// ---- References ----

bool CVzShellBase::ShellAddRef(bool bThrow)
{
    // A set m_pShellFolder is the mark that this object already holds its reference.
    if (m_pShellFolder != nullptr)
        return true;
    // Later holders only borrow the shared folder pointer: no COM AddRef is made here, and
    // ShellRelease makes no Release for it. With two objects the count goes 1, 2 and back 1, 0,
    // and only the last step frees the shared objects.
    if (g_nShellRefCount > 0) {
        m_pShellFolder = g_pShellFolderDesktop;
        ++g_nShellRefCount;
        return true;
    }
    // Each step runs only if the ones before it worked. The order matters: the allocator is what
    // later frees the id list, and the image lists are looked up through that id list.
    bool bOk = SUCCEEDED(::SHGetMalloc(&g_pShellMalloc)) && g_pShellMalloc != nullptr;
    bOk = bOk && SUCCEEDED(::SHGetSpecialFolderLocation(ShellGetOwnerWindow(), CSIDL_DESKTOP, &g_pidlDesktop)) &&
          g_pidlDesktop != nullptr;
    bOk = bOk && SUCCEEDED(::SHGetDesktopFolder(&g_pShellFolderDesktop)) && g_pShellFolderDesktop != nullptr;
    bOk = bOk && AttachSystemImageList(g_ilSysSmall, kSmallIconFlags) &&
          AttachSystemImageList(g_ilSysLarge, kLargeIconFlags);
    if (!bOk) {
        // The count is still 0 here, so whatever was created so far is freed directly instead of
        // through ShellRelease.
        ShellReleaseShared();
        if (bThrow)
            AfxThrowUserException();
        return false;
    }
    // The result is ignored on purpose of the count: a reference is valid without the overlay
    // icons.
    LoadOverlayIcons();
    m_pShellFolder = g_pShellFolderDesktop;
    ++g_nShellRefCount;
    return true;
}

// Frees what is set and nulls it, so it also works on a partly built set. The id list goes before
// the allocator, because it is freed through it.
void CVzShellBase::ShellReleaseShared()
{
    if (g_pShellFolderDesktop != nullptr) {
        g_pShellFolderDesktop->Release();
        g_pShellFolderDesktop = nullptr;
    }
    if (g_pidlDesktop != nullptr && g_pShellMalloc != nullptr)
        g_pShellMalloc->Free(g_pidlDesktop);
    g_pidlDesktop = nullptr;
    if (g_pShellMalloc != nullptr) {
        g_pShellMalloc->Release();
        g_pShellMalloc = nullptr;
    }
}

void CVzShellBase::ShellRelease()
{
    if (m_pShellFolder == nullptr)
        return;
    // A folder other than the shared one carries a reference of its own and is released here; the
    // borrowed desktop folder is left to ShellReleaseShared. The comparison has to come before the
    // count drops, since the last release nulls g_pShellFolderDesktop.
    if (m_pShellFolder != g_pShellFolderDesktop)
        m_pShellFolder->Release();
    m_pShellFolder = nullptr;
    if (--g_nShellRefCount == 0)
        ShellReleaseShared();
}

bool CVzShellBase::ShellIsValid() const
{
    // A live count is not enough: an object that took no reference has a null m_pShellFolder and
    // is not valid, even while others keep the shared objects alive.
    return g_nShellRefCount > 0 && g_pShellMalloc != nullptr && g_pidlDesktop != nullptr &&
           g_pShellFolderDesktop != nullptr && m_pShellFolder != nullptr &&
           g_ilSysSmall.GetSafeHandle() != NULL && g_ilSysLarge.GetSafeHandle() != NULL;
}

HWND CVzShellBase::ShellGetOwnerWindow() const
{
    return ::GetDesktopWindow();
}

// ---- Overlays and helpers ----

bool CVzShellBase::LoadOverlayIcons()
{
    CVzCmdIcon* const icons[] = {&g_iconShareSmall, &g_iconShareLarge, &g_iconLinkSmall,
                                 &g_iconLinkLarge,  &g_iconSlowFileSmall, &g_iconSlowFileLarge};
    bool bAnyEmpty = false;
    for (const CVzCmdIcon* pIcon : icons)
        bAnyEmpty = bAnyEmpty || pIcon->IsEmpty();
    // With all six icons filled nothing is looked up again; while one is missing, each later call
    // tries once more.
    if (!bAnyEmpty)
        return true;
    if (g_ilSysSmall.GetSafeHandle() == NULL || g_ilSysLarge.GetSafeHandle() == NULL)
        return false;
    // Only looked up in an already loaded shell32: the overlays are a nicety, not worth loading it for.
    HMODULE hShell = ::GetModuleHandleA("shell32.dll");
    if (hShell == NULL)
        return false;
    using OverlayIndexProc = int(WINAPI*)(LPCWSTR, int);
    const auto pfnOverlayIndex =
        reinterpret_cast<OverlayIndexProc>(::GetProcAddress(hShell, "SHGetIconOverlayIndexW"));
    if (pfnOverlayIndex == nullptr)
        return false;
    const bool bVista =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater) != 0;
    const struct {
        int nKind;
        CVzCmdIcon* pSmall;
        CVzCmdIcon* pLarge;
    } kinds[] = {{kOverlayShare, &g_iconShareSmall, &g_iconShareLarge},
                 {kOverlayLink, &g_iconLinkSmall, &g_iconLinkLarge},
                 {kOverlaySlowFile, &g_iconSlowFileSmall, &g_iconSlowFileLarge}};
    // An overlay the shell names no image for stays empty.
    for (const auto& kind : kinds) {
        // A kind is skipped only when both sizes are filled. With one missing, FillOverlayIcon
        // fills that one and keeps the other.
        if (!kind.pSmall->IsEmpty() && !kind.pLarge->IsEmpty())
            continue;
        int nIndex = pfnOverlayIndex(nullptr, kind.nKind);
        if (nIndex <= 0)
            continue;
        nIndex += bVista ? 1 : -1;
        FillOverlayIcon(*kind.pSmall, g_ilSysSmall, nIndex);
        FillOverlayIcon(*kind.pLarge, g_ilSysLarge, nIndex);
    }
    return true;
}

HRESULT CVzShellBase::stat_SHAutoComplete(HWND hWnd, DWORD dwFlags)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return E_INVALIDARG;
    using AutoCompleteProc = HRESULT(WINAPI*)(HWND, DWORD);
    // Loaded once and kept: the process may call it for every dialog it opens.
    static const AutoCompleteProc pfnAutoComplete = [] {
        // The initialiser runs once, so a failed lookup is remembered too and later calls return
        // E_NOTIMPL without trying again.
        HMODULE hLib = ::LoadLibraryA("SHLWAPI.DLL");
        return hLib == NULL ? nullptr
                            : reinterpret_cast<AutoCompleteProc>(::GetProcAddress(hLib, "SHAutoComplete"));
    }();
    return pfnAutoComplete == nullptr ? E_NOTIMPL : pfnAutoComplete(hWnd, dwFlags);
}

IShellFolder* CVzShellBase::stat_AcquireDesktopFolder()
{
    // The caller must Release the result in both cases. The AddRef keeps the shared folder alive
    // for the caller even after the last ShellRelease.
    IShellFolder* pFolder = g_pShellFolderDesktop;
    if (pFolder != nullptr) {
        pFolder->AddRef();
        return pFolder;
    }
    return SUCCEEDED(::SHGetDesktopFolder(&pFolder)) ? pFolder : nullptr;
}
