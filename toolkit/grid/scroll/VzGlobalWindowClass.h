// The registration the toolkit's own window classes share: a global class with the system's default
// window procedure, the arrow cursor and no background, registered once per process on first need.
#pragma once

#include "framework/include/afxwin.h"

// The class style unless the caller names another: it repaints whole on resizing.
constexpr UINT kVzGlobalWindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;

// Registers the class with the given style unless the flag says it is there or the system already
// knows it; answers whether the class exists afterwards.
bool VzRegisterGlobalWindowClass(LPCTSTR lpszClassName, bool& bRegistered,
                                 UINT nClassStyle = kVzGlobalWindowClassStyle);
