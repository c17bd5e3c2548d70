#include "toolkit/shell/base/ShellRename.h"

HRESULT ShellRenameItem(LPCITEMIDLIST pidl, LPCWSTR lpszNewName, CVzPIDL& relativeNew)
{
    IShellFolder* pParent = nullptr;
    LPITEMIDLIST pidlLast = nullptr;
    HRESULT hr =
        CVzPIDL::stat_BindToParent(pidl, IID_IShellFolder, reinterpret_cast<void**>(&pParent), &pidlLast);
    if (FAILED(hr)) {
        // A desktop that could not be bound may still have handed back the item's last part.
        if (pidlLast != nullptr)
            CVzPIDL::stat_Free(pidlLast);
        return hr;
    }
    LPITEMIDLIST pidlNew = nullptr;
    hr = pParent->SetNameOf(NULL, pidlLast, lpszNewName, SHGDN_NORMAL, &pidlNew);
    pParent->Release();
    CVzPIDL::stat_Free(pidlLast);
    if (pidlNew != nullptr)
        relativeNew.Attach(pidlNew);
    return hr;
}
