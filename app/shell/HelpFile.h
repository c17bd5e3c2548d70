// Opens the program's help file "Zem8.chm" in the program folder through HTML Help.
#pragma once

#include <windows.h>

// HTML Help commands the application uses.
constexpr UINT kHelpDisplayTopic = 0x0000;
constexpr UINT kHelpContext = 0x000F;

// False when the program folder is still unknown, HTML Help is missing or refuses the file.
bool OpenHelpFile(HWND owner, UINT command, DWORD_PTR data);
