// A check that a block may be read or written before it is touched, for pointers that come from outside
// (another process's data, a caller's buffer).
#pragma once

#include <windows.h>

// False for null, or when the asked read or write test of the nBytes at pBlock fails.
bool CheckMemoryAccess(const void* pBlock, UINT_PTR nBytes, bool bRead, bool bWrite);
