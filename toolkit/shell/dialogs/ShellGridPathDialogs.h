// The toolkit's own file and folder dialogs for the grid's file and folder cells. The grid cannot see
// the shell library; VzRegisterShellPathDialogs puts these runs where the cells look for their dialogs
// (toolkit/grid/cells/text/VzGridPathDialogs.h). The application calls it once at start.
#pragma once

#include "toolkit/grid/cells/text/VzGridPathDialogs.h"
#include "toolkit/shell/dialogs/VzShellDialogBrowseFor.h"
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

void VzRegisterShellPathDialogs();

// ---- File cells ----
// Open with several names for OFN_ALLOWMULTISELECT, save for a save cell, else open.
CVzShellDialogFile::FileDialogMode VzShellFileDialogModeFor(const VzGridFileDialogRequest& request);
// Types, name checks and the start folder and name from the cell's text.
void VzPrepareShellFileDialog(CVzShellDialogFile& dialog, const VzGridFileDialogRequest& request,
                              const CString& strPath);
// The chosen names after OK, several quoted and separated by one blank; false when there are none.
bool VzTakeShellFileDialogChoice(const CVzShellDialogFile& dialog, CString& strPath);
bool VzRunShellFileDialog(const VzGridFileDialogRequest& request, CString& strPath);

// ---- Folder cells ----
void VzPrepareShellFolderDialog(CVzShellDialogBrowseFor& dialog, const VzGridFolderDialogRequest& request,
                                const CString& strPath);
// The chosen folder's path after OK; false for a folder without one.
bool VzTakeShellFolderDialogChoice(const CVzShellDialogBrowseFor& dialog, CString& strPath);
bool VzRunShellFolderDialog(const VzGridFolderDialogRequest& request, CString& strPath);
