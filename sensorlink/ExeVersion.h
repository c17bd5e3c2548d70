// Version texts: this program's file version for the database's version checks and the About
// box, and the conversions of hexadecimal version texts into the decimal form shown to users.
#pragma once

#include "framework/include/afx.h"

#include <cstddef>

// "0x%04X.0x%04X.0x%04X.0x%04X" of the executable's file version; empty when any step fails.
CString GetExeVersion();
// The file version of a version-information block as GetExeVersion formats it; empty when the
// block is malformed.
CString FormatVersionBlock(const BYTE* block, size_t size);

// "0x1F" gives "31"; a text that does not scan comes back unchanged.
CString FormatVersionHex(const CString& version);
// "0x0001.0x0002.0x000A.0x0000" gives "1.2.10.0"; a text that does not scan comes back unchanged.
CString FormatVersion4(const CString& version);
