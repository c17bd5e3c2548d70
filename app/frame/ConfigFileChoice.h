// The choice of a configuration file for export and import. It is the one place that asks the user
// for the file, so that the toolkit's shell file dialog can take over here; until then it is the
// framework's file dialog.
#pragma once

#include <afxwin.h>

// Offers one ".QJC" file, starting in the folder and with the name of startPath (when not empty):
// in save mode any name (an existing file only after the overwrite question), else an existing file.
// True with the chosen path on OK; false when the user cancelled or no path came back.
bool ChooseConfigFile(CWnd* pParent, bool bSave, const CString& startPath, CString& chosenPath);
