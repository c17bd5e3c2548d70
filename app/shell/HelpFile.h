// Shows the program's help file "Zem8.chm" from the program folder in the system's HTML Help viewer,
// run as a process of its own. Its window is then a top-level window of its own that closes alone, keys
// typed into it stay there, and however long the viewer takes to start (it waits for system services
// on some machines), the program's windows keep working. The frame's Help command and the Help button of
// the message boxes call it.
#pragma once

#include <windows.h>

// The help context of the contents page.
constexpr DWORD kHelpContents = 0;

// The topic of the help context, or the contents for kHelpContents. A viewer of the program still
// open on the same topic comes to the front; one open on another topic is closed for the new one, so
// requests never pile up viewers. False when the program folder is still unknown, the file is missing
// or the viewer did not start.
bool OpenHelpTopic(DWORD context);
