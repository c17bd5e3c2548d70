// Texts of the customize site and dialog: a string of the toolkit's resources with its built-in
// default, and the questions and warnings they show in the toolkit message box.
#pragma once

#include "framework/include/afxwin.h"

// The toolkit's string, or the default when the resources lack it.
CString VzCustomizeLoadText(UINT nStringId, LPCTSTR lpszDefault);
// Asks the question (its "%s" filled with the argument when one is given); true for Yes.
bool VzCustomizeAskYesNo(HWND hWndParent, UINT nStringId, LPCTSTR lpszDefault, LPCTSTR lpszArgument = nullptr);
// Shows the message with OK only.
void VzCustomizeShowMessage(HWND hWndParent, UINT nStringId, LPCTSTR lpszDefault);
