// The toolkit's version, stamped into the data it stores in the registry.
#pragma once

#include "framework/include/afx.h"

// 0x02080900, one byte per part, highest first; the short form is 0x208.
DWORD GetToolkitVersion(bool bShortForm = false);
// The four parts highest first with the separator between them.
void GetToolkitVersionText(CString& strText, TCHAR chSeparator);
// "2.8.9.0".
void GetToolkitVersionTextDotted(CString& strText);
