// The window classes of the bars, their dock bars, floating frames and dock markers: each registered
// once per process on first need, in the module's instance.
#pragma once

#include "framework/include/afxwin.h"

namespace VzBarWindowClass {
// Registers the class (the default window procedure, the arrow cursor, no icon, brush or extra bytes)
// unless it is already there; bRegistered remembers success. False when the system refuses it.
bool Register(LPCTSTR lpszClassName, UINT nClassStyle, bool& bRegistered);
} // namespace VzBarWindowClass
