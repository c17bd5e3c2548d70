#include "toolkit/formula/FormulaStackRoom.h"

#include <windows.h>

std::size_t FormulaStackRoom()
{
    // The stack is one reservation: its allocation base is the lowest address the stack can reach.
    MEMORY_BASIC_INFORMATION info{};
    const char* pHere = reinterpret_cast<const char*>(&info);
    if (::VirtualQuery(pHere, &info, sizeof(info)) != sizeof(info))
        return 0;
    return std::size_t(pHere - static_cast<const char*>(info.AllocationBase));
}
