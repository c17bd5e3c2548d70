// Runs a shell dialog modally from the in-memory template: the dialogs' shell objects are COM objects,
// so the run sets COM up for the thread itself rather than relying on its caller.
#pragma once

#include <afxwin.h>

#include <vector>

// The template is kept in the caller's buffer, which must outlive the run; -1 when the dialog could
// not be started.
INT_PTR RunShellDialogModal(CDialog& dialog, std::vector<BYTE>& dialogTemplate, WORD cxDlu, WORD cyDlu,
                            CWnd* pParent);
