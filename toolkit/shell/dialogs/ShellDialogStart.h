// Start steps the file and browse dialogs share: the current directory kept for restoring, and the
// folder remembered from the last run.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"

#include "framework/include/afxwin.h"

// The process's current directory when either restore option asks for it, else an empty text.
CString CurrentDirectoryToRestore(bool bRestore);

// Reads the folder remembered under the dialog's profile keys; true when there is one whose path
// still parses, which then replaces the candidate (an unusable one empties it).
bool ReadRememberedStartFolder(const CString& strProfile, const CString& strCompany, const CString& strProduct,
                               CVzPIDL& pidlCandidate);
