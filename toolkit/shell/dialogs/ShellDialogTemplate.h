// The in-memory template the shell dialogs start from: a caption, the dialog font and no controls;
// each dialog makes its controls itself.
#pragma once

#include <afxwin.h>

#include <vector>

std::vector<BYTE> MakeShellDialogTemplate(WORD cxDlu, WORD cyDlu, bool bResizable);
