// The choice of a configuration file for export and import: the one place that asks the user for the
// file, through the toolkit's shell file dialog.
#pragma once

#include "framework/include/afxwin.h"

// Offers one ".QJC" file, starting with the name of startPath in its folder (in the user's documents
// when there is no such folder): in save mode any name in an existing folder (an existing file only
// after the overwrite question), else an existing file. True with the chosen path on OK; false when
// the user cancelled or not exactly one path came back.
bool ChooseConfigFile(CWnd* pParent, bool bSave, const CString& startPath, CString& chosenPath);
