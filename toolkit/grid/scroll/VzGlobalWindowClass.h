// The registration the toolkit's own window classes share: a global class with the system's default
// window procedure, the arrow cursor and no background, registered once per process on first need.
#pragma once

#include <afxwin.h>

// Registers the class (CS_VREDRAW, CS_HREDRAW, CS_DBLCLKS, CS_GLOBALCLASS) unless the flag says it is
// there or the system already knows it; answers whether the class exists afterwards.
bool VzRegisterGlobalWindowClass(LPCTSTR lpszClassName, bool& bRegistered);
