// The check a new folder's name passes before a folder is made: not empty once trimmed, none of the
// characters the file system reserves, no "." or ".." and no trailing dot.
#pragma once

#include "framework/include/afx.h"

bool IsValidNewFolderName(LPCTSTR lpszName);
