// Window placement kept as a profile string: the normal rectangle, the show command and the flags,
// written as "%d,%d,%d,%d,%d,%d". The window-state layer of the toolkit's dialogs saves and restores its
// placement through these; control bars forward to them.
#pragma once

#include "framework/include/afxwin.h"

// Each answers false for a null or dead window.
bool GetWindowPlacementSafe(HWND hWnd, WINDOWPLACEMENT& placement);
bool SetWindowPlacementSafe(HWND hWnd, const WINDOWPLACEMENT& placement);
// False for an empty section, entry or stored text. A text without six numbers changes nothing but
// the window is still redrawn and the answer is true.
bool LoadWindowPlacementFromProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry, bool bForceHidden);
bool SaveWindowPlacementToProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry);
