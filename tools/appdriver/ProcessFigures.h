// The figures a long run of the program is watched by, read from outside its process: private
// bytes, kernel handles, and GDI and USER objects. Wine answers the GUI-resource query with 0, so
// there the GDI objects are counted in the process's GDI handle table, which its PEB points to as on
// Windows, and the USER objects are the windows the process owns.
#pragma once

#include <windows.h>

#include <cstdint>

struct ProcessFigures
{
    uint64_t privateBytes = 0;
    DWORD handles = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
};

// false when the process cannot be asked (it has gone, or refuses the access).
bool ReadProcessFigures(DWORD processId, ProcessFigures& figures);
