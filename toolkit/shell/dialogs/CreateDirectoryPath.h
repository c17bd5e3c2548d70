// Creates a folder and every missing folder above it. The root (drive, or "\\server\share" of a UNC
// path) is never created. True for an empty path and when every level exists as a folder afterwards;
// false for a null path or when a level exists as a file or cannot be made.
#pragma once

#include "framework/include/afxwin.h"

bool CreateDirectoryPath(LPCWSTR lpszPath);
