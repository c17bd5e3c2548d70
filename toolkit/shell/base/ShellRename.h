// Renames a shell item through its parent folder; the shell list and tree call it when a label edit
// ends.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"

// The item's new id, relative to its parent, lands in relativeNew (which owns whatever the shell
// handed back); the folder's answer is returned as it came.
HRESULT ShellRenameItem(LPCITEMIDLIST pidl, LPCWSTR lpszNewName, CVzPIDL& relativeNew);
