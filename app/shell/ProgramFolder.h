// Process-wide texts the application's windows share.
#pragma once

#include "framework/include/afx.h"

// The folder of the program file without a trailing separator; filled when the main frame creates its
// client area. The help file "Zem8.chm" is looked up in it.
extern CString ProgramFolder;
// The first entry of the graph's "Lock scale" list, shared by the meter-information view and the graph.
extern const wchar_t* const kLockOnZoom;
// The help file's name inside ProgramFolder.
extern const wchar_t* const kHelpFileName;
