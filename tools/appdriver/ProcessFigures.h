// The figures a long run of the program is watched by, read from outside its process: private
// bytes, kernel handles, and GDI and USER objects. Wine answers the counters of another process and
// the GUI-resource query with 0, so there the private bytes are the committed private regions of its
// address space, the handles those of the system's handle list it owns, the GDI objects the used
// entries of its GDI handle table (which its PEB points to, as on Windows), and the USER objects the
// windows it owns.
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
