// The one message box of the link, the device database and the application. The application installs
// the toolkit's box as the shower; without one a plain Win32 message box stands behind the signature.
#pragma once

#include <windows.h>

// Shows a modal box and returns the code of the button pressed; the last three integers are the
// toolkit box's help context and reserved words, always 0 here.
int ShowMessageBox(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style, int helpContext = 0,
                   int reserved1 = 0, int reserved2 = 0);

// Replaces the box (tests record the message instead of blocking); returns the previous handler.
// Null restores the Win32 box.
using MessageBoxHandler = int (*)(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The box itself, with the help context: the application's toolkit box. Null restores the Win32 box.
// A handler set above still comes first. Returns the previous shower.
using MessageBoxShower = int (*)(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style, int helpContext);
MessageBoxShower SetMessageBoxShower(MessageBoxShower shower);
