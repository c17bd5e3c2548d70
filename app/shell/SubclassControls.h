// Every dialog of the application calls this in its initialisation, after its data exchange has bound
// its member controls: the dialog's plain child controls become the toolkit's themed controls.
#pragma once

#include <windows.h>

// Direct children only, in Z order: statics, edits, combo boxes, and push buttons, check boxes, radio
// buttons and group boxes. Children of other classes (progress bars, scroll bars, ...), user and
// owner-draw buttons, and controls that already have a window object stay as they are. The group boxes
// wrapped go beneath the other children.
void SubclassAllControlsDynamically(HWND hDialog);
