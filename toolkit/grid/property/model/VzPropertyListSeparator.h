// The separator between the parts of a joined property text: the locale's list separator, or ";".
#pragma once

#include "framework/include/afx.h"

CString VzPropertyListSeparator();
