// The string-table lookup shared by CString::LoadString and AfxFindStringResourceHandle.
#pragma once

#include <windows.h>

// Finds the string nID in the string table of hInstance: its characters (not terminated) and
// length. False when the module has no such string or the string is empty.
bool AfxFindStringInModule(HINSTANCE hInstance, UINT nID, const wchar_t** ppch, int* pnLength);
