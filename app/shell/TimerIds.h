// Timer ids of the application's windows come from one process-wide counter, so no two windows of the
// application ever share one.
#pragma once

#include <windows.h>

// The next id: 2002 first (the counter starts at 2001 and is incremented before each use).
UINT_PTR NextAppTimerId();
