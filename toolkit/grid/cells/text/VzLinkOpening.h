// The ways a hyperlink cell opens an address: the shell's Internet shortcut object, ShellExecute,
// and the program registered for HTML documents. Each answers success; failures may be shown.
#pragma once

#include "framework/include/afx.h"

enum VzLinkVerb
{
    kVzLinkOpen = 0,
    kVzLinkEdit = 1,
    kVzLinkPrint = 2,
};

// "open", "edit", "print"; null for another number.
LPCTSTR VzLinkVerbText(int nVerb);
// Whether the address names a web or file location ("http://", "file://", "www.", "web.").
bool VzIsWebAddress(const CString& strAddress);
// The reason text of a ShellExecute or process-start result code.
CString VzLinkErrorText(int nCode);
// The HTML program's command line with the address as its one argument: the line is cut at its
// first quoted %1, else at its first %1, and the address follows quoted (its quotes escaped); empty
// when the line would be too long.
CString VzHtmlCommandLine(const CString& strCommand, const CString& strAddress);

bool VzOpenByInternetShortcut(const CString& strAddress, int nVerb);
bool VzOpenByShellExecute(const CString& strAddress, int nVerb, bool bShowErrors);
bool VzOpenByHtmlCommand(const CString& strAddress, int nVerb, bool bShowErrors);
