// The dialogs the file and folder cells open from their ellipsis button. The toolkit's own file and
// folder dialogs belong to the shell library, which stands above the grid: the shell registers them here
// (VzRegisterShellPathDialogs) and the cells call through what is registered. Without a registration no
// dialog opens and the cell keeps its text; a class derived from a cell may still run a dialog of its own.
#pragma once

#include "framework/include/afxwin.h"

// What a file cell asks of its dialog: strPath holds the cell's text going in and the chosen names
// (several quoted and separated by one blank) coming out.
struct VzGridFileDialogRequest
{
    bool bOpen = true;
    LPCTSTR pszDefExt = nullptr;
    // OPENFILENAME option bits.
    DWORD dwFlags = 0;
    LPCTSTR pszFilter = nullptr;
    CWnd* pParent = nullptr;
};

// What a folder cell asks: strPath holds the start folder going in and the chosen one coming out.
struct VzGridFolderDialogRequest
{
    LPCTSTR pszCaption = nullptr;
    LPCTSTR pszRoot = nullptr;
    // BROWSEINFO option bits.
    DWORD dwBrowseFlags = 0;
    CWnd* pParent = nullptr;
};

// Each answers true with the choice in strPath; false, strPath unchanged, when the user cancels.
using VzGridFileDialogRun = bool (*)(const VzGridFileDialogRequest& request, CString& strPath);
using VzGridFolderDialogRun = bool (*)(const VzGridFolderDialogRequest& request, CString& strPath);

struct VzGridPathDialogs
{
    VzGridFileDialogRun pfnFile = nullptr;
    VzGridFolderDialogRun pfnFolder = nullptr;
};

// Registers the dialogs (null members: none) and answers the registration they replace.
VzGridPathDialogs VzSetGridPathDialogs(const VzGridPathDialogs& dialogs);
const VzGridPathDialogs& VzGetGridPathDialogs();

// Runs the registered dialog for the request; false, strPath unchanged, when none is registered.
bool VzRunGridPathDialog(const VzGridFileDialogRequest& request, CString& strPath);
bool VzRunGridPathDialog(const VzGridFolderDialogRequest& request, CString& strPath);
