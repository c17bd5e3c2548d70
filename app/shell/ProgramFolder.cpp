/*
 * Defines the shared folder text, empty until assigned, and two fixed names.
 */
#include "app/shell/ProgramFolder.h"

CString ProgramFolder;
const wchar_t* const kLockOnZoom = L"LockOnZoom";
const wchar_t* const kHelpFileName = L"Zem8.chm";
