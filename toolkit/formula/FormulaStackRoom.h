// The room left on the running thread's stack. Formula computations nest as deep as the sheet's data
// makes them (a cell reading a cell whose formula reads another, and so on), so they look before they
// nest once more.
#pragma once

#include <cstddef>

// Bytes between the current stack position and the low end of the thread's reserved stack.
std::size_t FormulaStackRoom();
