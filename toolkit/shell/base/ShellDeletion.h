// What the shell list and tree may hand to the shell's delete: never a special place (My Computer,
// Network, Network Connections, the Recycle Bin, Control Panel, a drive) and never a volume root; and the
// delete itself, to the Recycle Bin.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"

#include "framework/include/afxwin.h"

bool ShellSpecialFolderEquals(HWND hWnd, int nCsidl, LPCITEMIDLIST pidl);
// One of the special places above, or a drive under My Computer.
bool IsSpecialShellLocation(HWND hWnd, LPCITEMIDLIST pidl);
// "C:\" or a share root such as "\\server\share".
bool IsVolumeRoot(const CString& strPath);
// The file-system path of an item that may be deleted; empty for anything else.
CString DeletableShellPath(HWND hWnd, const CVzPIDL& pidl);
// Moves the paths to the Recycle Bin with the shell's progress and questions, hWndOwner their owner;
// true when the shell reported success and the user cancelled nothing.
bool DeleteToRecycleBin(HWND hWndOwner, const CStringArray& paths);
