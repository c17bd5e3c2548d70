// Every dialog of the application calls this in its initialisation, after its data exchange has bound
// its member controls: the dialog's plain child controls become the toolkit's themed controls.
#pragma once

#include <windows.h>

// Direct children only; controls that already have a window object stay as they are. The toolkit's walk
// also takes scroll bars, progress bars and spin buttons, which the application's dialogs do not have.
void SubclassAllControlsDynamically(HWND hDialog);
