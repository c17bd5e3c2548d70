// The header of an extended dialog template (DLGTEMPLATEEX) up to its size: the fields the plain
// DLGTEMPLATE keeps elsewhere. The system headers do not declare it.
#pragma once

#include <windows.h>

struct DLGTEMPLATEEX_HEADER
{
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    short x, y, cx, cy;
};
